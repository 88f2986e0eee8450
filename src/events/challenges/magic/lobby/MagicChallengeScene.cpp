/*
 * Runs the lobby as a chain of single steps: DelayCheckAutoPopup schedules a check,
 * CheckMagicChallenge starts at most one popup or animation, and the end of that step schedules
 * the next check. The challenge record is fetched in AwakeWithData and may be null, while the map
 * and the life panel are held as handles that are tested before use. Box claims, with or without a
 * popup, meet in BoxClaimed, which either resumes the chain or finishes the challenge. Taps from
 * the HUD and from the map share OnClickMainButton.
 */
#include "events/challenges/magic/lobby/MagicChallengeScene.h"
#include "lobby/PlayButtons.h"

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/views/RewardViews.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "events/challenges/lobby/ChallengeLobbies.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/magic/lobby/MCChallengeLayer.h"
#include "events/challenges/magic/lobby/MCLevelAlerts.h"
#include "events/challenges/magic/lobby/MCLifeShopAlert.h"
#include "events/challenges/magic/lobby/MagicChallengeAlerts.h"
#include "framework/core/VTScheduler.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/GameData.h"

namespace lb {
namespace {

// A missing loader or a failed instantiation is only reported, so the caller gets no result and
// the world stays without this scene's content.
void BuildMagicChallengeScene(World& world) {
    if (!TemplateLoader::HasInstance() ||
        !TemplateLoader::Instance().Instantiate(MagicChallengeScene::kTemplate, world)) {
        Diagnostics::Report(ProblemKind::MissingAsset, MagicChallengeScene::kTemplate,
                            "the magic challenge scene did not build");
    }
}

// Turns the configured rewards of one box into shared view objects. A box the record has no list
// for gives an empty vector, which OpenChallengeBox takes as nothing to show.
std::vector<RewardPtr> BoxRewards(const events::MagicChallengeData& magic, int box) {
    std::vector<RewardPtr> rewards;
    if (const std::vector<events::Reward>* list = magic.GetRewards(box)) {
        for (const events::Reward& reward : *list) {
            rewards.push_back(std::make_shared<Reward>(static_cast<RewardType>(reward.Type), reward.Count));
        }
    }
    return rewards;
}

}  // namespace

// Sets the scene type, source and record before the base class awakes, then builds the map and the
// HUD. A param of another type leaves the cast null and the source untouched.
void MagicChallengeScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    _sceneType = SceneType::MagicChallenge;
    _sceneParamMagicChallenge = std::dynamic_pointer_cast<SceneParamMagicChallenge>(data);
    if (_sceneParamMagicChallenge) {
        _mainSource = _sceneParamMagicChallenge->Source();
    }
    _magicChallengeData = MagicChallengeRecord();
    MainScene::AwakeWithData(data);
    if (MCChallengeLayer* map = MCChallengeLayer::Create(GetWorld(), _UICanvas.Get())) {
        // First among the canvas's children, the map stays behind the HUD that is created after
        // it.
        map->GetObject().SetAsFirstSibling();
        map->OnCollectFlowerActionDone.Add(this, [this] { DelayCheckAutoPopup(kFlowerResumeSeconds); });
        map->OnClickCurrentLevelPoint.Add(this, [this](MainLayer::ButtonTag tag) { OnClickMainButton(tag); });
        _challengeLayer = Handle<MCChallengeLayer>(map);
    }
    if (lb::MainLayer* hud = CreateMainLayer()) {
        BaseUIPanel* top = hud->TopUI();
        // The life panel is found by its object name in the HUD's top panel. If the template lacks
        // it, the handle stays empty and RefreshLives does nothing.
        Object* panel = top ? top->GetObject().Find("MCLifePanel") : nullptr;
        if (auto* lives = panel ? panel->Get<MCLifePanel>() : nullptr) {
            lives->Init();
            _lifePanel = Handle<MCLifePanel>(lives);
        }
    }
    // Comes after the map and the HUD are created because it scales both.
    FitResolution();
    DisableUI();
}

void MagicChallengeScene::TransitionDidFinish() {
    MainScene::TransitionDidFinish();
    // Until the chain is finished again, the back key is swallowed without leaving the scene.
    _autoPopupFinished = false;
    ChallengeLobbies::PlayMusicOfOrigin();
    DelayCheckAutoPopup(kChainResumeSeconds);
}

// Returns true even when the key is ignored, so a press during the chain or over a popup counts as
// handled.
bool MagicChallengeScene::OnKeyBackClicked() {
    if (_autoPopupFinished && !IsShowingGameAlert()) {
        OnBackButtonClicked();
    }
    return true;
}

// Shrinks the layout only on screens narrower than the design width. At a width of 1600 the map
// gets the fixed 0.85, while the HUD gets 1600 / 1920, about 0.83.
void MagicChallengeScene::FitResolution() {
    const float width = VTDeviceUtil::GetFitWinWidth();
    if (width >= kDesignWidth) {
        return;
    }
    if (MCChallengeLayer* map = _challengeLayer.Get()) {
        map->GetObject().SetLocalScale2D(glm::vec2(kMapNarrowScale));
    }
    if (lb::MainLayer* hud = _mainLayer.Get()) {
        hud->SetUIPanelScale(width / kDesignWidth);
    }
}

void MagicChallengeScene::LoadResources() {
    ChallengeLobbies::LoadPictures(*_resLoader, MCChallengeLayer::kAtlas);
}

void MagicChallengeScene::UnloadResources() {
    _resLoader->UnloadAllRes();
}

// Goes back to the lobby the user record names; without a user the room lobby is the fallback.
void MagicChallengeScene::OnBackButtonClicked() {
    auto user = DataManager::CurrentUser();
    if (user && user->GoBackScene() == SceneType::BrokenRoom) {
        ReplaceBrokenRoomScene();
    } else {
        ReplaceRoomScene();
    }
}

// The resource loader travels on in the next scene's param, here and in ReplaceBrokenRoomScene.
void MagicChallengeScene::ReplaceRoomScene() {
    OnPrepareReplaceScene();
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(MainSource::MagicChallenge, _resLoader));
}

void MagicChallengeScene::ReplaceBrokenRoomScene() {
    OnPrepareReplaceScene();
    GameSceneManager::LoadScene(std::make_shared<SceneParamBroken>(MainSource::MagicChallenge, _resLoader));
}

// Taps are dropped while a popup is up, so a second popup cannot be stacked from a button. Tags
// this scene does not know go on to the base class.
void MagicChallengeScene::OnClickMainButton(MainLayer::ButtonTag tag) {
    if (IsShowingGameAlert()) {
        return;
    }
    switch (tag) {
        case MainLayer::ButtonTag::MagicChallengeInfo:
            ShowHelpAlert();
            return;
        case MainLayer::ButtonTag::MagicChallengePlay:
            ShowGameStartAlert();
            return;
        case MainLayer::ButtonTag::MagicChallengeBack:
            OnBackButtonClicked();
            return;
        case MainLayer::ButtonTag::MagicChallengeLifePanel:
            ShowLifeShopAlert();
            return;
        default:
            MainScene::OnClickMainButton(tag);
            return;
    }
}

void MagicChallengeScene::ShowHelpAlert() {
    MCHelpAlert* alert = MCHelpAlert::Create(GetWorld());
    if (!alert) {
        return;
    }
    // Dismissal resumes the chain whether the help came from the chain or from the info button.
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { DelayCheckAutoPopup(kChainResumeSeconds); });
    ShowGameAlert(alert, false);
}

void MagicChallengeScene::ShowLifeShopAlert() {
    MCLifeShopAlert* alert = MCLifeShopAlert::Create(GetWorld());
    if (!alert) {
        return;
    }
    // Hats and count-down are refreshed at the refill itself and once more on dismissal, which
    // also covers closing the shop without a refill.
    alert->OnLifeShopAlertDidRefill.Add(this, &MagicChallengeScene::RefreshLives);
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        RefreshLives();
        DelayCheckAutoPopup(kChainResumeSeconds);
    });
    ShowGameAlert(alert, true);
}

void MagicChallengeScene::RefreshLives() {
    if (MCLifePanel* lives = _lifePanel.Get()) {
        lives->Init();
    }
}

// The order of the tests is the priority of the steps. True means a step has begun and the chain
// must wait for it; false means this challenge has nothing to show. Each step's ending triggers a
// new check, which then finds the next one.
bool MagicChallengeScene::CheckMagicChallenge() {
    events::MagicChallengeData* magic = _magicChallengeData;
    if (!magic) {
        return false;
    }
    if (magic->CheckShowLifeShop()) {
        // Marked as shown before the popup opens, so the check that follows its dismissal moves on
        // instead of opening the shop again.
        magic->DidShowLifeShop();
        if (MCChallengeLayer* map = _challengeLayer.Get()) {
            // Back at level 1: the map shows every later point locked again.
            map->ResetProgress();
        }
        RefreshLives();
        ShowLifeShopAlert();
        return true;
    }
    if (magic->CheckShowHelp()) {
        magic->DidShowHelp();
        ShowHelpAlert();
        return true;
    }
    // A true answer means the map's progress animation has started; its done event resumes the
    // chain. The play button is set to the current level meanwhile.
    if (MCChallengeLayer* map = _challengeLayer.Get(); map && map->CheckCollectFlower()) {
        if (lb::MainLayer* hud = _mainLayer.Get()) {
            if (PlayButtonBase* play = hud->MCPlayButton()) {
                play->Init(LevelLauncher::MagicChallengeLevel());
            }
        }
        return true;
    }
    if (magic->CanClaimReward()) {
        OpenChallengeBox();
        return true;
    }
    return false;
}

// Shows the reached box's rewards and claims them when the popup reports it. Each path without a
// popup claims directly, and all paths go through BoxClaimed, since otherwise the chain would stop
// here.
void MagicChallengeScene::OpenChallengeBox() {
    events::MagicChallengeData* magic = _magicChallengeData;
    MCChallengeLayer* map = _challengeLayer.Get();
    if (!magic) {
        return;
    }
    const int rewardID = magic->GetRewardID();
    std::vector<RewardPtr> rewards = BoxRewards(*magic, rewardID);
    if (rewards.empty()) {
        // A box without rewards is passed over for good, so that the chain never comes back to it.
        magic->ClaimReward(rewardID);
        if (map) {
            map->RemoveGiftBox(rewardID);
        }
        BoxClaimed(rewardID);
        return;
    }
    // The popup starts at the map box's position, converted into the alert container's space. It
    // has to be read before RemoveGiftBox; with no map, box or container it stays at the origin.
    glm::vec2 from{0.0f};
    if (map) {
        auto box = map->GiftBoxes().find(rewardID);
        if (box != map->GiftBoxes().end() && box->second && _gameAlertContainer) {
            from = _gameAlertContainer->GetObject().WorldToLocal(box->second->GetObject().WorldPosition());
        }
    }
    MCRewardAlert* alert = MCRewardAlert::Create(GetWorld(), std::move(rewards), from, rewardID);
    if (map) {
        map->RemoveGiftBox(rewardID);
    }
    if (!alert) {
        // Paid without its popup; the last box still ends the challenge.
        magic->ClaimReward(rewardID);
        BoxClaimed(rewardID);
        return;
    }
    alert->OnClaimRewards.Add(this, [this, rewardID](std::vector<Handle<RewardNode>> nodes, float scale) {
        auto user = DataManager::CurrentUser();
        // The first TakeRecentGrants is called only to empty the list. The second, after
        // ClaimReward, then returns just this box's grants for the reward nodes to adopt.
        if (user) {
            user->TakeRecentGrants();
        }
        if (_magicChallengeData) {
            _magicChallengeData->ClaimReward(rewardID);
        }
        if (user) {
            RewardNode::AdoptGrants(nodes, user->TakeRecentGrants());
        }
        CollectRewardsAction(std::move(nodes), scale);
        BoxClaimed(rewardID);
    });
    ShowGameAlert(alert, false);
}

// Any box but the last resumes the chain after half a second. The last one finishes the record at
// once and shows the end popup a second later.
void MagicChallengeScene::BoxClaimed(int rewardID) {
    if (rewardID != events::MagicChallengeCfg::MaxRewardCount) {
        DelayCheckAutoPopup(kBoxResumeSeconds);
        return;
    }
    if (_magicChallengeData) {
        _magicChallengeData->DidFinished();
    }
    GetWorld().Timers().After(this, kEndAlertDelay, [this] { ShowMCEndAlert(); });
}

void MagicChallengeScene::ShowMCEndAlert() {
    MCEndAlert* alert = MCEndAlert::Create(GetWorld());
    // Without the popup there is no dismissal to wait for, so the scene is left directly.
    if (!alert) {
        OnBackButtonClicked();
        return;
    }
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { OnBackButtonClicked(); });
    ShowGameAlert(alert, true);
}

void MagicChallengeScene::ShowGameStartAlert() {
    events::MagicChallengeData* magic = _magicChallengeData;
    if (!magic) {
        return;
    }
    // A level cannot be started without lives, so the play button leads to the life shop instead.
    if (magic->IsEmptyLives()) {
        ShowLifeShopAlert();
        return;
    }
    std::shared_ptr<GameData> gameData = LevelLauncher::MakeGameData(LevelLauncher::MagicChallengeLevel());
    if (!gameData) {
        return;
    }
    ChallengeLobbies::ShowLevelStart(*this, MCGameStartAlert::Create(gameData));
}

void MagicChallengeScene::EnableUI() {
    MainScene::EnableUI();
    if (MCChallengeLayer* map = _challengeLayer.Get()) {
        map->EnableUI();
    }
}

// The map is not covered by the base class's switch, so it is turned off here and back on in
// EnableUI.
void MagicChallengeScene::DisableUI() {
    MainScene::DisableUI();
    if (MCChallengeLayer* map = _challengeLayer.Get()) {
        map->DisableUI();
    }
}

namespace {

// These objects register the component and the scene builder under their names during static
// initialization, before any scene is loaded by name.
const ComponentRegistrar<MagicChallengeScene> kMagicChallengeSceneComponent("MagicChallengeScene");
const SceneRegistrar kMagicChallengeScene(MagicChallengeScene::kSceneName, &BuildMagicChallengeScene);

}  // namespace
}  // namespace lb
