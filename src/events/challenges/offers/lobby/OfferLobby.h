#pragma once
// What the offers' lobby screens share: the player's offer records and the clock they run on.

#include "engine/template/ComponentRegistry.h"
#include "events/EventServices.h"

namespace lb {

class UserData;
namespace events {
class MysterGiftData;
class PiggyBankData;
class SpecialOfferData;
struct EventConfigs;
}  // namespace events

namespace offer_lobby {

UserData* Player();
// The offer clock and services; null before the offer records are connected.
const events::EventContext* Context();
const events::EventConfigs* Configs();
events::SpecialOfferData* SpecialOffer();
events::PiggyBankData* PiggyBank();
events::MysterGiftData* MysterGift();

// The template fields of a lobby feature button.
template <class T>
void ButtonFields(ComponentFields<T>& f) {
    f.Field("originalScale", &T::SetOriginalScale)
        .Field("onClick", &T::SetOperation)
        .Field("titleKey", &T::SetTitleKey);
}

}  // namespace offer_lobby
}  // namespace lb
