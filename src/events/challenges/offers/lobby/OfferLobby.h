#pragma once
// What the offers' lobby screens share: the player's offer records and the clock they run on.

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/template/ComponentRegistry.h"
#include "events/EventServices.h"
#include "framework/rewards/Reward.h"

namespace lb {

class MainScene;
class OfferPurchaseAlert;
class RewardNode;
class UserData;
class VTAlertBase;
class World;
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

// An offer's popup opened by the entry chain: bought through it, the chain ends there; else it resumes 0.2 s after
// the popup has gone. False when there is no popup.
bool ShowAutoOffer(MainScene& scene, OfferPurchaseAlert* alert);

// Rewards handed out by the tap on a reward popup: granted with delayed counters, the player saved, the coins
// among them reported as paid ones, and the popup's nodes flown with the grant's own handles.
void GrantAndFly(MainScene& scene, const std::vector<RewardPtr>& rewards, std::vector<Handle<RewardNode>> nodes,
                 float scale);

// The texts of an offer's popup, which `make` builds as the tap would, laid out over the lobby's first frames in
// the lobby's popup layer, so that the first tap shapes none of them.
void WarmPopup(World& world, std::function<VTAlertBase*(World&)> make);

// The template fields of a lobby feature button.
template <class T>
void ButtonFields(ComponentFields<T>& f) {
    f.Field("originalScale", &T::SetOriginalScale)
        .Field("onClick", &T::SetOperation)
        .Field("titleKey", &T::SetTitleKey);
}

}  // namespace offer_lobby
}  // namespace lb
