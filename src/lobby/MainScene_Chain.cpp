// The entry popup chain: a fixed list of checks asked in order whenever the lobby has finished its
// transition and after each popup the chain opened. The first check that shows something stops the run;
// its popup resumes it. A check whose popup cannot be made answers false, so the chain goes on past it.

#include <array>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "data/user/UserData.h"
#include "lobby/LobbyAlerts.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainScene.h"
#include "puzzle/level/alerts/UnlockBoosterAlert.h"
#include "puzzle/model/level/BoosterType.h"
#include "services/ads/PersonalizedAdsAlert.h"
#include "services/promotion/PromoteAlert.h"
#include "services/promotion/PromoteManager.h"

namespace lb {
namespace {

struct ChainCheck {
    const char* name;
    bool (*ask)(MainScene&);
};

// In this order; adding a check is adding its line. The features fill theirs through their slots (ChainSlot):
// 6, 10, 13 to 19 and 24 to 27.
constexpr std::array kChecks = {
    ChainCheck{"begin animation", [](MainScene& s) { return s.CheckBeginAnimation(); }},
    ChainCheck{"plot", [](MainScene& s) { return s.CheckPlot(); }},
    ChainCheck{"design reward", [](MainScene& s) { return s.CheckDesignReward(); }},
    ChainCheck{"new room", [](MainScene& s) { return s.CheckNewRoom(); }},
    ChainCheck{"room guide", [](MainScene& s) { return s.CheckRoomGuide(); }},
    ChainCheck{"merge guide", [](MainScene& s) { return s.CheckMergeGuide(); }},
    ChainCheck{"broken guide", [](MainScene& s) { return s.CheckBrokenGuide(); }},
    ChainCheck{"unlock booster", [](MainScene& s) { return s.CheckUnlockBooster(); }},
    ChainCheck{"unlock new broken room", [](MainScene& s) { return s.CheckUnlockNewBrokenRoom(); }},
    ChainCheck{"treasure quest result", [](MainScene& s) { return s.CheckTreasureQuest1(); }},
    ChainCheck{"more levels", [](MainScene& s) { return s.CheckMoreLevels(); }},
    ChainCheck{"promote", [](MainScene& s) { return s.CheckPromoteAlert(); }},
    ChainCheck{"treasure challenge", [](MainScene& s) { return s.CheckTreasureChallenge(); }},
    ChainCheck{"magic challenge", [](MainScene& s) { return s.CheckMagicChallenge(); }},
    ChainCheck{"collection event", [](MainScene& s) { return s.CheckCollectionEvent(); }},
    ChainCheck{"treasure quest info", [](MainScene& s) { return s.CheckTreasureQuest2(); }},
    ChainCheck{"race challenge", [](MainScene& s) { return s.CheckRaceChallenge(); }},
    ChainCheck{"super rainbow", [](MainScene& s) { return s.CheckSuperRainbow(); }},
    ChainCheck{"sticker event", [](MainScene& s) { return s.CheckStickerEvent(); }},
    ChainCheck{"daily bonus", [](MainScene& s) { return s.CheckDailyBonus(); }},
    ChainCheck{"video spin", [](MainScene& s) { return s.CheckVideoSpin(); }},
    ChainCheck{"flash sale", [](MainScene& s) { return s.CheckFlashSale(); }},
    ChainCheck{"energy choose one", [](MainScene& s) { return s.CheckEnergyChooseOne(0); }},
    ChainCheck{"piggy bank", [](MainScene& s) { return s.CheckPiggyBank(); }},
    ChainCheck{"holiday sale", [](MainScene& s) { return s.CheckHolidaySale(); }},
    ChainCheck{"myster gift", [](MainScene& s) { return s.CheckMysterGift(); }},
    ChainCheck{"special offer", [](MainScene& s) { return s.CheckSpecialOffer(); }},
    ChainCheck{"new version", [](MainScene& s) { return s.CheckNewVersion(); }},
    ChainCheck{"welcome back", [](MainScene& s) { return s.CheckWelcomeBack(); }},
    ChainCheck{"personalized ads", [](MainScene& s) { return s.CheckPersonalizedAds(); }},
    ChainCheck{"user rate", [](MainScene& s) { return s.CheckUserRate(); }},
};
static_assert(kChecks.size() == 31);

// The automatic update reminder waits until the player is past the first fifty levels.
constexpr int32_t kUpdateRemindLevel = 51;

bool IsRoomOrBroken(SceneType type) {
    return type == SceneType::Room || type == SceneType::BrokenRoom;
}

bool IsPromotionScene(SceneType type) {
    return IsRoomOrBroken(type) || type == SceneType::TreasureChallenge;
}

// The live events' checks, which show nothing in the magic-challenge scene.
bool IsEventSlot(ChainSlot slot) {
    switch (slot) {
        case ChainSlot::TreasureQuest1:
        case ChainSlot::CollectionEvent:
        case ChainSlot::TreasureQuest2:
        case ChainSlot::RaceChallenge:
        case ChainSlot::SuperRainbow:
        case ChainSlot::StickerEvent:
            return true;
        default:
            return false;
    }
}

}  // namespace

void MainScene::CheckAutoPopup() {
    // A popup still open resumes the chain itself when it has gone.
    if (_autoPopupFinished || _isLeaving || IsShowingGameAlert()) {
        return;
    }
    for (const ChainCheck& check : kChecks) {
        if (check.ask(*this)) {
            return;
        }
    }
    AutoPopupDidFinished();
}

// The live events', challenges', offers' and merge mode's checks are theirs, each in its slot.
bool MainScene::FeatureCheck(ChainSlot slot) {
    if (_sceneType == SceneType::MagicChallenge && IsEventSlot(slot)) {
        return false;
    }
    LobbyChainCheck::Check check = LobbyChainCheck::For(slot);
    return check && check(*this);
}

bool MainScene::CheckMergeGuide() {
    return FeatureCheck(ChainSlot::MergeGuide);
}
bool MainScene::CheckTreasureChallenge() {
    return FeatureCheck(ChainSlot::TreasureChallenge);
}
bool MainScene::CheckMagicChallenge() {
    return FeatureCheck(ChainSlot::MagicChallenge);
}

bool MainScene::CheckUnlockBooster() {
    auto user = DataManager::CurrentUser();
    if (!user) {
        return false;
    }
    // The unlock itself is recorded even while no popup announces it.
    const BoosterType unlocked = user->CheckUnlockBooster();
    return unlocked != BoosterType::None && ShowChainAlert(CreateUnlockBoosterAlert(unlocked), false);
}

VTAlertBase* MainScene::CreateUnlockBoosterAlert(BoosterType type) {
    return UnlockBoosterAlert::Create(type);
}

bool MainScene::CheckUnlockNewBrokenRoom() {
    if (!IsRoomOrBroken(_sceneType)) {
        return false;
    }
    return false;
}

bool MainScene::CheckTreasureQuest1() {
    return FeatureCheck(ChainSlot::TreasureQuest1);
}
bool MainScene::CheckPromoteAlert() {
    PromoteManager* promotion = PromoteManager::Instance();
    if (!IsPromotionScene(_sceneType) || !promotion || !promotion->ShouldAutoPop()) {
        return false;
    }
    ShowPromoteAlert(true);
    return true;
}
bool MainScene::CheckCollectionEvent() {
    return FeatureCheck(ChainSlot::CollectionEvent);
}
bool MainScene::CheckTreasureQuest2() {
    return FeatureCheck(ChainSlot::TreasureQuest2);
}
bool MainScene::CheckRaceChallenge() {
    return FeatureCheck(ChainSlot::RaceChallenge);
}
bool MainScene::CheckSuperRainbow() {
    return FeatureCheck(ChainSlot::SuperRainbow);
}
bool MainScene::CheckStickerEvent() {
    return FeatureCheck(ChainSlot::StickerEvent);
}
bool MainScene::CheckPiggyBank() {
    return FeatureCheck(ChainSlot::PiggyBank);
}
bool MainScene::CheckHolidaySale() {
    return FeatureCheck(ChainSlot::HolidaySale);
}
bool MainScene::CheckMysterGift() {
    return FeatureCheck(ChainSlot::MysterGift);
}
bool MainScene::CheckSpecialOffer() {
    return FeatureCheck(ChainSlot::SpecialOffer);
}
bool MainScene::CheckPersonalizedAds() {
    auto app = DataManager::SharedAppInfo();
    if (!app || !app->ShouldAutoPopupUMPConsent()) {
        return false;
    }
    auto* alert = PersonalizedAdsAlert::Create(GetWorld(), PersonalizedAdsAlert::PersonalizedAdsType::Update);
    if (!alert) {
        return false;
    }
    app->AddAutoPopupUMPConsentTimes();
    DataManager::SaveAppData();
    ShowChainAlert(alert, true);
    // The HUD goes at once, not only when the form starts to show.
    HiddenMainUI(true);
    return true;
}
void MainScene::ShowPromoteAlert(bool isAuto) {
    PromoteManager* promotion = PromoteManager::Instance();
    PromoteAlert* alert = promotion ? promotion->ShowedPromote(GetWorld(), isAuto) : nullptr;
    if (!isAuto) {
        if (alert) {
            ShowGameAlert(alert, true);
        }
        return;
    }
    if (!ShowChainAlert(alert, true, kChainSlowResumeSeconds)) {
        DelayCheckAutoPopup(kChainSlowResumeSeconds);  // the showing is recorded, so the chain moves past it
    }
}

bool MainScene::CheckNewVersion() {
    auto app = DataManager::SharedAppInfo();
    if (!app) {
        return false;
    }
    if (app->CanClaimUpdateReward()) {
        UpdateRewardAlert* alert = UpdateRewardAlert::Create(GetWorld());
        if (alert) {
            alert->OnCollectCoinAction.Add(
                this, [this](RewardPtr reward, glm::vec2 at, float scale) { CollectCoinAction(reward, at, scale); });
        }
        return ShowChainAlert(alert, true);
    }
    auto user = DataManager::CurrentUser();
    if (_mainSource != MainSource::AppLaunch || !user || user->UnlockedLevelID() < kUpdateRemindLevel ||
        !app->CanAutoPopUpdateVersion()) {
        return false;
    }
    UpdateRemindAlert* alert = UpdateRemindAlert::Create(GetWorld());
    if (!alert) {
        return false;
    }
    app->DidAutoPopUpdateVersion();
    DataManager::SaveAppData();
    return ShowChainAlert(alert, true);
}

}  // namespace lb
