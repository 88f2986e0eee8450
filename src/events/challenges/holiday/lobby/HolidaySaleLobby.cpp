// What the holiday sales plug into the lobby: the sale's button in the right column (the HUD's set-up is where
// a due sale starts), the tap that opens the holiday's popup, the entry chain's holiday step (what an ended sale
// or a late purchase still owes, else the sale's popup once a day), the free rewards claimed from the running
// sale, and the popup again after a purchase that unlocks free rewards.

#include <string>
#include <vector>

#include "economy/shop/PurchaseAlert.h"
#include "economy/views/RewardViews.h"
#include "events/challenges/holiday/lobby/ChristmasSaleAlert.h"
#include "events/challenges/holiday/lobby/HolidaySaleButton.h"
#include "events/challenges/holiday/lobby/HolidaySalesAlert.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/challenges/offers/lobby/MysterGiftAlerts.h"
#include "events/challenges/offers/lobby/OfferLobby.h"
#include "framework/ui/PopupPictures.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainLayer.h"
#include "lobby/MainScene.h"
#include "services/store/IAPProduct.h"

namespace lb {
namespace {

using events::HolidaySaleData;
using events::HolidaySaleType;
using events::HolidayType;

constexpr float kRewardsResumeSeconds = 1.3f;
constexpr const char* kBlackFridayFreeKey = "BlackFriday.free";
constexpr const char* kStPatrickFreeKey = "St.Patrick.info_3";

void HideButton(MainScene& scene) {
    if (MainLayer* hud = scene.GetMainLayer()) {
        hud->HideFeatureButton(MainButtonTag::HolidaySale);
    }
}

// The message that comes with free rewards: what is owed names its holiday, else the sale's own holiday does.
const char* GetFreeTextKey(const HolidaySaleData* sale) {
    if (!sale) {
        return nullptr;
    }
    switch (sale->UnclaimedHoliday()) {
        case HolidayType::BlackFriday:
            return kBlackFridayFreeKey;
        case HolidayType::StPatrick:
        case HolidayType::DoublePatrick:
            return kStPatrickFreeKey;
        case HolidayType::None:
            break;
        default:
            return nullptr;
    }
    switch (sale->GetHolidayType()) {
        case HolidayType::BlackFriday:
            return kBlackFridayFreeKey;
        case HolidayType::StPatrick:
            return kStPatrickFreeKey;
        default:
            return nullptr;
    }
}

std::vector<RewardPtr> ToRewards(const std::vector<events::Reward>& owed) {
    std::vector<RewardPtr> rewards;
    for (const events::Reward& r : owed) {
        rewards.push_back(std::make_shared<Reward>(static_cast<RewardType>(r.Type), r.Count));
    }
    return rewards;
}

// The rewards are granted with the tap; the record marks them claimed first, so that they are paid at most once.
void GrantOnClaim(MainScene& scene, MGRewardAlert& alert, std::vector<RewardPtr> rewards, void (*claim)(int),
                  int rewardIndex) {
    alert.OnClaimRewards.Add(&scene,
                             [&scene, rewards, claim, rewardIndex](std::vector<Handle<RewardNode>> nodes, float scale) {
                                 if (!holiday_sale::Sale() || !offer_lobby::Player()) {
                                     return;
                                 }
                                 claim(rewardIndex);
                                 if (MainLayer* hud = scene.GetMainLayer()) {
                                     hud->ReloadActiveButtons();
                                 }
                                 offer_lobby::GrantAndFly(scene, rewards, std::move(nodes), scale);
                             });
}

MGRewardAlert* RewardPopup(MainScene& scene, const std::vector<RewardPtr>& rewards, const char* key, bool show) {
    MGRewardAlert* alert = rewards.empty() ? nullptr : MGRewardAlert::Create(scene.GetWorld(), rewards);
    if (alert && key) {
        alert->SetMessage(key, LocalizedFileTag::Game, show);
    }
    return alert;
}

void ClaimSingle(int isActive) {
    if (HolidaySaleData* sale = holiday_sale::Sale()) {
        sale->ClaimFreeReward(isActive != 0);
    }
}

void ClaimPast(int) {
    if (HolidaySaleData* sale = holiday_sale::Sale()) {
        sale->ClaimFreeReward(false, true, true);
    }
}

void ClaimActively(int index) {
    if (HolidaySaleData* sale = holiday_sale::Sale()) {
        sale->ClaimFreeReward(true, index == 1, index == 2);
    }
}

bool OnClaimHolidaySalesFreeReward(MainScene& scene, std::vector<RewardPtr> rewards, bool showMessage);
bool OnClaimHolidayFreeRewardActively(MainScene& scene, std::vector<RewardPtr> rewards, int rewardIndex);

void ListenToPurchases(MainScene& scene, OfferPurchaseAlert* alert) {
    if (alert) {
        alert->OnPurchaseCompleted.Add(&scene,
                                       [&scene](const IAPTransactionPtr& t) { scene.OnPurchaseCompleted(t.get()); });
    }
}

PlusOneSalesAlert* OpenBlackFriday(MainScene& scene) {
    auto* alert =
        dynamic_cast<PlusOneSalesAlert*>(HolidaySalesAlert::Create(scene.GetWorld(), HolidayType::BlackFriday));
    if (alert) {
        alert->OnClaimReward.Add(&scene, [&scene](std::vector<RewardPtr> rewards, bool showMessage) {
            OnClaimHolidaySalesFreeReward(scene, std::move(rewards), showMessage);
        });
    }
    return alert;
}

PlusTwoSalesAlert* OpenPlusTwo(MainScene& scene, HolidayType holiday) {
    auto* alert = dynamic_cast<PlusTwoSalesAlert*>(HolidaySalesAlert::Create(scene.GetWorld(), holiday));
    if (alert) {
        alert->OnClaimFirstReward.Add(&scene, [&scene](std::vector<RewardPtr> rewards) {
            OnClaimHolidayFreeRewardActively(scene, std::move(rewards), 1);
        });
        alert->OnClaimSecondReward.Add(&scene, [&scene](std::vector<RewardPtr> rewards) {
            OnClaimHolidayFreeRewardActively(scene, std::move(rewards), 2);
        });
    }
    return alert;
}

// The sale's popup of the holiday opens from its button without loading its pictures: the button holds them.
void HoldSalePictures(Object& button, HolidayType holiday) {
    auto& pictures = button.GetOrAdd<PopupPictures>();
    // The atlases every sale's popup draws from, loaded before its template is read.
    pictures.Hold({holiday_sale::kCoinShopAtlas, holiday_sale::kRewardAtlas, holiday_sale::kCountDownAtlas}, {});
    switch (holiday) {
        case HolidayType::Christmas:
            pictures.HoldPopup(holiday_sale::kChristmasAddress, {holiday_sale::kChristmasAtlas});
            break;
        case HolidayType::Autumn:
            pictures.HoldPopup(holiday_sale::kAutumnAddress, {holiday_sale::kAutumnAtlas});
            break;
        case HolidayType::BlackFriday:
            pictures.HoldPopup(holiday_sale::kBlackFridayAddress,
                               {holiday_sale::kAutumnAtlas, holiday_sale::kBlackFridayAtlas});
            break;
        case HolidayType::Halloween:
            pictures.HoldPopup(holiday_sale::kHalloweenAddress,
                               {holiday_sale::kAutumnAtlas, holiday_sale::kHalloweenAtlas});
            break;
        case HolidayType::NewYear:
            pictures.HoldPopup(holiday_sale::kNewYearAddress,
                               {holiday_sale::kAutumnAtlas, "Common/TagRewardNode.png", holiday_sale::kChristmasAtlas});
            break;
        case HolidayType::Spring:
            pictures.HoldPopup(holiday_sale::kSpringAddress, {holiday_sale::kAutumnAtlas});
            break;
        case HolidayType::StPatrick:
            pictures.HoldPopup(holiday_sale::kStPatrickAddress, {holiday_sale::kAutumnAtlas});
            break;
        default:
            break;
    }
}

// The sale's popup for its holiday; the automatic showing also opens a buy-one-get-two sale of another holiday
// as that holiday's popup when it has one.
OfferPurchaseAlert* OpenSale(MainScene& scene, const HolidaySaleData& sale, bool automatic) {
    OfferPurchaseAlert* alert = nullptr;
    switch (sale.GetHolidayType()) {
        case HolidayType::Christmas:
            alert = ChristmasSaleAlert::Create(scene.GetWorld());
            break;
        case HolidayType::Autumn:
            alert = AutumnSaleAlert::Create(scene.GetWorld());
            break;
        case HolidayType::BlackFriday:
            alert = OpenBlackFriday(scene);
            break;
        case HolidayType::StPatrick:
            alert = OpenPlusTwo(scene, HolidayType::StPatrick);
            break;
        case HolidayType::Halloween:
        case HolidayType::NewYear:
        case HolidayType::Spring:
            alert = HolidaySalesAlert::Create(scene.GetWorld(), sale.GetHolidayType());
            break;
        default:
            if (automatic && sale.GetHolidaySaleType() == HolidaySaleType::BuyOneGetTwo) {
                alert = OpenPlusTwo(scene, sale.GetHolidayType());
            }
            break;
    }
    ListenToPurchases(scene, alert);
    return alert;
}

// The free reward of the Black Friday sale (claimed in its popup) or what an ended sale still owes.
bool OnClaimHolidaySalesFreeReward(MainScene& scene, std::vector<RewardPtr> rewards, bool showMessage) {
    HolidaySaleData* sale = holiday_sale::Sale();
    if (!sale) {
        return false;
    }
    if (sale->UnclaimedHoliday() == HolidayType::None && sale->CanClaimFree()) {
        HideButton(scene);
    }
    MGRewardAlert* alert = RewardPopup(scene, rewards, GetFreeTextKey(sale), showMessage);
    if (!alert) {
        return false;
    }
    GrantOnClaim(scene, *alert, std::move(rewards), &ClaimSingle, showMessage ? 0 : 1);
    scene.ShowUI();
    return scene.ShowChainAlert(alert, false, kRewardsResumeSeconds);
}

// The St Patrick's free rewards an ended sale or a late purchase still owes, paid together.
bool OnClaimHolidayPastRewards(MainScene& scene, std::vector<RewardPtr> rewards, int rewardIndex) {
    HolidaySaleData* sale = holiday_sale::Sale();
    if (!sale) {
        return false;
    }
    if (sale->UnclaimedHoliday() == HolidayType::None && sale->CanClaimFree() &&
        sale->ShouldHideMainButtonOnClaim(rewardIndex)) {
        HideButton(scene);
    }
    MGRewardAlert* alert = RewardPopup(scene, rewards, GetFreeTextKey(sale), true);
    if (!alert) {
        return false;
    }
    GrantOnClaim(scene, *alert, std::move(rewards), &ClaimPast, rewardIndex);
    scene.ShowUI();
    return scene.ShowChainAlert(alert, false, kRewardsResumeSeconds);
}

// One of the St Patrick's free rewards claimed in the running sale: the popup opens again for the other one.
bool OnClaimHolidayFreeRewardActively(MainScene& scene, std::vector<RewardPtr> rewards, int rewardIndex) {
    HolidaySaleData* sale = holiday_sale::Sale();
    if (!sale) {
        return false;
    }
    if (sale->ShouldHideMainButtonOnClaim(rewardIndex)) {
        HideButton(scene);
    }
    MGRewardAlert* alert = RewardPopup(scene, rewards, kBlackFridayFreeKey, false);
    if (!alert) {
        return false;
    }
    GrantOnClaim(scene, *alert, std::move(rewards), &ClaimActively, rewardIndex);
    alert->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase*) {
        HolidaySaleData* record = holiday_sale::Sale();
        if (!record || record->HasClaimedAllFree()) {
            scene.DelayCheckAutoPopup(kRewardsResumeSeconds);
            return;
        }
        PlusTwoSalesAlert* reopened = OpenPlusTwo(scene, record->GetHolidayType());
        if (reopened) {
            // Claimed from the entry chain's popup, the chain goes on once this one has gone, claimed from or
            // closed (a chain that has ended stays ended).
            reopened->OnAlertDidDismiss.Add(
                &scene, [&scene](VTAlertBase*) { scene.DelayCheckAutoPopup(MainScene::kChainResumeSeconds); });
        }
        scene.ShowGameAlert(reopened, true);
    });
    scene.ShowUI();
    scene.ShowGameAlert(alert, false);
    return true;
}

// Check 25: what is owed first, on every pass until it is claimed; else the sale's popup once a local day.
bool CheckHolidaySale(MainScene& scene) {
    HolidaySaleData* sale = holiday_sale::Sale();
    if (!sale) {
        return false;
    }
    std::vector<RewardPtr> owed = ToRewards(sale->GetUnclaimedRewards());
    if (!owed.empty()) {
        return sale->IsUnclaimedBuyOneGetTwo() ? OnClaimHolidayPastRewards(scene, std::move(owed), 3)
                                               : OnClaimHolidaySalesFreeReward(scene, std::move(owed), true);
    }
    if (!sale->ShouldAutoPopup()) {
        return false;
    }
    sale->DidAutoPopup();
    return offer_lobby::ShowAutoOffer(scene, OpenSale(scene, *sale, true));
}

void HolidaySaleAction(MainScene& scene) {
    if (HolidaySaleData* sale = holiday_sale::Sale()) {
        if (OfferPurchaseAlert* alert = OpenSale(scene, *sale, false)) {
            scene.ShowGameAlert(alert, true);
        }
    }
}

VTButton* BuildSaleButton(MainLayer&, World& world) {
    HolidaySaleData* sale = holiday_sale::Sale();
    if (!sale) {
        return nullptr;
    }
    sale->CheckActive();
    HolidaySaleButton* button = sale->IsActive() ? HolidaySaleButton::Create(world, sale->GetHolidayType()) : nullptr;
    if (button) {
        HoldSalePictures(button->GetObject(), sale->GetHolidayType());
    }
    return button;
}

// Whether the sale has nothing more to offer: by holiday for the four with popups of their own kind, by sale
// type for the rest.
bool IsUsedUp(const HolidaySaleData& sale) {
    switch (sale.GetHolidayType()) {
        case HolidayType::Christmas:
            return sale.IsBoughtAll();
        case HolidayType::BlackFriday:
            return sale.HasClaimedFree();
        case HolidayType::Autumn:
        case HolidayType::Halloween:
            return sale.DidBoughtAny();
        default:
            break;
    }
    switch (sale.GetHolidaySaleType()) {
        case HolidaySaleType::BuyOneGetOne:
            return sale.HasClaimedFree();
        case HolidaySaleType::ThreeChooseOne:
            return sale.DidBoughtAny();
        case HolidaySaleType::BuyOneGetTwo:
            return sale.HasClaimedAllFree();
        case HolidaySaleType::Single:
        case HolidaySaleType::Double:
            return sale.IsBoughtAll();
        default:
            return false;
    }
}

bool SaleEnded(VTButton&, const IAPTransaction* purchase) {
    HolidaySaleData* sale = holiday_sale::Sale();
    if (!sale) {
        return true;
    }
    if (!purchase) {
        return IsUsedUp(*sale);
    }
    const auto id = static_cast<IAPProductID>(purchase->ProductID);
    if (IAPProduct::IsChristmasSale(id)) {
        return sale->IsBoughtAll();
    }
    if (IAPProduct::IsAutumnSale(id) || IAPProduct::IsHalloweenSale(id)) {
        return sale->DidBoughtAny();
    }
    return false;
}

// A purchase that unlocks free rewards of the running sale: its result, then the sale's popup again with the
// rewards unlocked; once the sale has ended the button goes and the holiday step pays what is owed.
bool FreeRewardsPurchased(MainScene& scene, const IAPTransaction& transaction) {
    HolidaySaleData* sale = holiday_sale::Sale();
    const auto id = static_cast<IAPProductID>(transaction.ProductID);
    const bool blackFriday =
        IAPProduct::IsBuyOneGetOneSale(id) && sale && sale->GetHolidayType() == HolidayType::BlackFriday;
    const bool plusTwo =
        IAPProduct::IsBuyOneGetTwoSale(id) && sale && sale->GetHolidaySaleType() == HolidaySaleType::BuyOneGetTwo;
    if (!blackFriday && !plusTwo) {
        return false;
    }
    PurchaseAlert* result = PurchaseAlert::Create(transaction);
    if (!result) {
        return false;
    }
    result->OnAlertDidDismiss.Add(&scene, [&scene, blackFriday](VTAlertBase*) {
        HolidaySaleData* record = holiday_sale::Sale();
        if (record && record->IsActive()) {
            scene.ShowGameAlert(blackFriday ? static_cast<VTAlertBase*>(OpenBlackFriday(scene))
                                            : OpenPlusTwo(scene, record->GetHolidayType()),
                                true);
            return;
        }
        HideButton(scene);
        CheckHolidaySale(scene);
    });
    scene.ShowGameAlert(result, false);
    return true;
}

const LobbyHudButton kSaleButton(MainButtonTag::HolidaySale, BuildSaleButton, SaleEnded);
const LobbyTapHandler kSaleTap(MainButtonTag::HolidaySale, HolidaySaleAction);
const LobbyChainCheck kSaleCheck(ChainSlot::HolidaySale, CheckHolidaySale);
const LobbyPurchaseResult kSalePurchase(PurchaseFollowUp::HolidaySale, FreeRewardsPurchased);

}  // namespace
}  // namespace lb
