#include "events/challenges/offers/lobby/OfferLobby.h"

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/shop/OfferRows.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/SpecialOfferData.h"

namespace lb::offer_lobby {

UserData* Player() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user.get();
}

const events::EventContext* Context() {
    UserData* user = Player();
    return user ? offer_rows::Context(*user) : nullptr;
}

const events::EventConfigs* Configs() {
    DataConfig* config = DataConfig::Instance();
    return config ? &config->GetEventConfigs() : nullptr;
}

events::SpecialOfferData* SpecialOffer() {
    UserData* user = Player();
    return user && user->PayData() ? user->PayData()->SpecialOfferData().get() : nullptr;
}

events::PiggyBankData* PiggyBank() {
    UserData* user = Player();
    return user && user->PayData() ? user->PayData()->PiggyBankData().get() : nullptr;
}

events::MysterGiftData* MysterGift() {
    UserData* user = Player();
    return user && user->PayData() ? user->PayData()->MysterGiftData() : nullptr;
}

}  // namespace lb::offer_lobby
