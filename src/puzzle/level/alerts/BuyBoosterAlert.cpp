/*
 * Sells one pack of a booster kind for coins. Create fixes the kind and the price and fills the
 * popup from them; BuyAction then charges that same price, adds the pack, saves and closes. When
 * the coins do not suffice, the coin shop opens and the popup keeps its state for another press.
 */
#include "puzzle/level/alerts/BuyBoosterAlert.h"

#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/ShopOpeners.h"
#include "economy/shop/ShopRows.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

BuyBoosterAlert* BuyBoosterAlert::Create(BoosterType type, std::shared_ptr<GameData> gameData) {
    // The template depends on the game data, which is read here before the pointer is moved into
    // the popup below.
    BuyBoosterAlert* alert = Build<BuyBoosterAlert>(TemplateFor(kLooks, gameData.get()));
    if (!alert) {
        return nullptr;
    }
    alert->_type = type;
    alert->_gameData = std::move(gameData);
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // Kept for the popup's lifetime, so the amount on the button is the amount charged. It is 0
    // without a user or when the kind has no configuration row.
    alert->_price = user ? user->GetBoosterWithType(type)->Price() : 0;
    alert->SetTitle(level_ui::Text(BoosterConstant::GetBoosterTitleKey(type), LocalizedFileTag::Booster));
    alert->SetLabel("Container/InfoLabel",
                    level_ui::Text(BoosterConstant::GetBoosterInfoKey(type), LocalizedFileTag::Booster));
    alert->SetLabel("Container/BuyButton/ButtonTitle", CoinsText(alert->_price));
    alert->SetLabel("Container/BoosterBg/Count", "x" + std::to_string(kBoostersPerPurchase));
    if (auto* icon = level_ui::Find<VTImage>(alert->GetObject(), "Container/BoosterBg/BoosterIcon")) {
        icon->SetAtlasName("BoosterButton-Icon-" + std::to_string(static_cast<int>(type)));
    }
    level_ui::SetActive(alert->GetObject(), "Container/ShortLabel", false);
    return alert;
}

void BuyBoosterAlert::BuyAction() {
    // _usedCoins is set once a purchase has been paid, so a further press while the popup closes
    // does not buy a second pack.
    if (!IsEnabled() || _usedCoins > 0) {
        return;
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // The charge happens inside this condition: a true result means the coins are already taken,
    // and a false one leads to the shop with no boosters added.
    if (!user || !user->CoinData()->Use(_price, true)) {
        // The player buys coins and presses buy again.
        shop_openers::OpenCoinShop(*this, shop_openers::BoosterPayScene(_type, _gameData.get()), _gameData, true);
        return;
    }
    _usedCoins = _price;
    user->AddBooster(_type, kBoostersPerPurchase);
    // Saving follows both the charge and the added boosters, so the two are stored together; a
    // save between them could keep the payment without the pack.
    DataManager::SaveUserData();
    DismissAlert();
}

const ComponentRegistrar<BuyBoosterAlert> kBuyBoosterAlert("BuyBoosterAlert", [](ComponentFields<BuyBoosterAlert>& f) {
    f.Field("type", &BuyBoosterAlert::SetType)
        .Operation("BuyAction", &BuyBoosterAlert::BuyAction)
        .Operation("CloseButtonAction", &BuyBoosterAlert::CloseButtonAction);
});

}  // namespace lb
