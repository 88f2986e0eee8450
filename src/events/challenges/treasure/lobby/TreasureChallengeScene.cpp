/*
 * Runs the treasure challenge's lobby as a MainScene with a treasure layer and, on a first
 * arrival, a welcome door over it. AwakeWithData builds the layers; after the transition, or after
 * the door has opened, the popup chain starts and CheckTreasureChallenge supplies this scene's
 * step. Each step ends by scheduling the chain again, so help, key flight and chest opening follow
 * one another instead of overlapping. Opening a chest passes through a popup whose claim callback
 * pays the reward, refreshes the layer and resumes the chain. The challenge record is shared by
 * all these steps and may be null, as may the handles to the layers.
 */
#include "events/challenges/treasure/lobby/TreasureChallengeScene.h"

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/views/RewardViews.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "events/challenges/lobby/ChallengeLobbies.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "events/challenges/treasure/lobby/TCTreasureLayer.h"
#include "events/challenges/treasure/lobby/TreasureChallengeAlerts.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/GameData.h"

namespace lb {
namespace {

void BuildTreasureChallengeScene(World& world) {
    if (!TemplateLoader::HasInstance() ||
        !TemplateLoader::Instance().Instantiate(TreasureChallengeScene::kTemplate, world)) {
        Diagnostics::Report(ProblemKind::MissingAsset, TreasureChallengeScene::kTemplate,
                            "the treasure challenge scene did not build");
    }
}

}  // namespace

// The order matters: the record is fetched before the treasure layer that takes it, and the layers
// exist before FitResolution and DisableUI, which reach them through their handles and skip those
// that are empty.
void TreasureChallengeScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    _sceneParamTreasure = std::dynamic_pointer_cast<SceneParamTreasure>(data);
    _sceneType = SceneType::TreasureChallenge;
    if (_sceneParamTreasure) {
        _mainSource = _sceneParamTreasure->Source();
    }
    if (auto user = DataManager::CurrentUser()) {
        // Saved at once, so the stored user data already names this lobby as the last scene.
        user->SetLastSceneType(SceneType::TreasureChallenge);
        DataManager::SaveUserData();
    }
    _treasureChallengeData = TreasureChallengeRecord();
    MainScene::AwakeWithData(data);
    if (TCTreasureLayer* layer = TCTreasureLayer::Create(GetWorld(), _UICanvas.Get(), _treasureChallengeData)) {
        layer->GetObject().SetAsFirstSibling();
        layer->OnCollectKeyActionDone.Add(this, &TreasureChallengeScene::OnCollectKeyActionDone);
        _treasureLayer = Handle<TCTreasureLayer>(layer);
    }
    CreateMainLayer();
    if (_sceneParamTreasure && _sceneParamTreasure->ShowWelcome) {
        if (TCTreasureLayer* layer = _treasureLayer.Get()) {
            layer->ShowWelcome();
        }
        // The HUD is hidden while the door is up; WelcomeAction shows the UI again once the door
        // is gone.
        if (lb::MainLayer* hud = _mainLayer.Get()) {
            hud->HiddenUI(false);
        }
        Object* alerts = _gameAlertContainer ? &_gameAlertContainer->GetObject() : nullptr;
        if (TCWelcomeLayer* door = TCWelcomeLayer::Create(GetWorld(), alerts)) {
            if (VTButton* play = door->PlayButton()) {
                play->OnClickedEvent.Add(this, &TreasureChallengeScene::WelcomeAction);
            }
            _welcomeLayer = Handle<TCWelcomeLayer>(door);
        }
    }
    FitResolution();
    DisableUI();
}

void TreasureChallengeScene::TransitionDidFinish() {
    MainScene::TransitionDidFinish();
    Diagnostics::Log(LogLevel::Info, "TreasureChallengeScene TransitionDidFinish");
    _autoPopupFinished = false;
    // With the door up the chain must wait for the player's tap, so WelcomeAction starts it
    // instead.
    if (!_welcomeLayer) {
        DelayCheckAutoPopup(kChainResumeSeconds);
    }
    ChallengeLobbies::PlayMusicOfOrigin();
}

// The quit popup waits until the chain has finished and no popup is showing. The press counts as
// handled either way.
bool TreasureChallengeScene::OnKeyBackClicked() {
    if (_autoPopupFinished && !IsShowingGameAlert()) {
        ShowQuitGameAlert();
    }
    return true;
}

// Widths of 1920 and above keep their scales. Below that the layers take a fixed 0.85 while the
// HUD shrinks in proportion: a width of 1440 gives the HUD 1440 / 1920 = 0.75.
void TreasureChallengeScene::FitResolution() {
    const float width = VTDeviceUtil::GetFitWinWidth();
    if (width >= kDesignWidth) {
        return;
    }
    if (TCTreasureLayer* layer = _treasureLayer.Get()) {
        layer->GetObject().SetLocalScale2D(glm::vec2(kNarrowScale));
    }
    if (TCWelcomeLayer* door = _welcomeLayer.Get()) {
        door->GetObject().SetLocalScale2D(glm::vec2(kNarrowScale));
    }
    if (lb::MainLayer* hud = _mainLayer.Get()) {
        hud->SetUIPanelScale(width / kDesignWidth);
    }
}

void TreasureChallengeScene::LoadResources() {
    ChallengeLobbies::LoadPictures(*_resLoader, TCTreasureLayer::kAtlas);
}

void TreasureChallengeScene::UnloadResources() {
    _resLoader->UnloadAllRes();
}

void TreasureChallengeScene::OnClickMainButton(MainLayer::ButtonTag tag) {
    if (IsShowingGameAlert()) {
        return;
    }
    switch (tag) {
        case MainLayer::ButtonTag::TreasureChallengeInfo:
            ShowHelpAlert(false);
            return;
        case MainLayer::ButtonTag::TreasureChallengePlay:
            ShowGameStartAlert();
            return;
        case MainLayer::ButtonTag::TreasureChallengeBack: {
            auto user = DataManager::CurrentUser();
            // Without a user, or with any other scene to go back to, the way leads to the room.
            if (user && user->GoBackScene() == SceneType::BrokenRoom) {
                ReplaceBrokenScene(MainSource::None);
            } else {
                ReplaceRoomScene();
            }
            return;
        }
        default:
            MainScene::OnClickMainButton(tag);
            return;
    }
}

void TreasureChallengeScene::ReplaceRoomScene() {
    OnPrepareReplaceScene();
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(MainSource::TreasureChallenge, _resLoader));
}

// The info button passes false, as no chain is waiting on it. The chain's own step passes true,
// and then the chain has to go on even when the popup can't be built, or it would stop here.
void TreasureChallengeScene::ShowHelpAlert(bool resumeChain) {
    TCHelpAlert* alert = TCHelpAlert::Create(GetWorld());
    if (!alert) {
        if (resumeChain) {
            DelayCheckAutoPopup(kChainResumeSeconds);
        }
        return;
    }
    if (resumeChain) {
        alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { DelayCheckAutoPopup(kChainResumeSeconds); });
    }
    ShowGameAlert(alert, false);
}

// Takes at most one step per pass and returns true when it took one. The help is marked as shown
// before it opens, so the pass after its dismissal moves on to the keys and the chest.
bool TreasureChallengeScene::CheckTreasureChallenge() {
    events::TreasureChallengeData* record = _treasureChallengeData;
    if (!record) {
        return false;
    }
    if (record->CanAutoShowHelp()) {
        record->DidAutoShowHelp();
        ShowHelpAlert(true);
        return true;
    }
    // Keys won but not yet displayed: with 5 keys and 3 on display, 2 fly in. Without a treasure
    // layer the flight is skipped and the chest is checked directly.
    const int keys = record->KeyNum() - record->KeyNumDisplay();
    if (keys >= 1 && _treasureLayer) {
        _treasureLayer->PlayCollectKeyAction(keys);
        return true;
    }
    if (record->CanOpenBox()) {
        OpenTreasureBox();
        return true;
    }
    return false;
}

// The flight may have brought the last key needed, so the chest is tried right here before the
// chain is resumed.
void TreasureChallengeScene::OnCollectKeyActionDone() {
    if (_treasureChallengeData && _treasureChallengeData->CanOpenBox()) {
        OpenTreasureBox();
    } else {
        DelayCheckAutoPopup(kChainResumeSeconds);
    }
}

void TreasureChallengeScene::OpenTreasureBox() {
    events::TreasureChallengeData* record = _treasureChallengeData;
    const events::TCBoxData* data = record ? record->GetBoxData() : nullptr;
    if (!data) {
        return;
    }
    std::vector<RewardPtr> rewards;
    for (const events::Reward& reward : data->Rewards) {
        rewards.push_back(std::make_shared<Reward>(static_cast<RewardType>(reward.Type), reward.Count));
    }
    // Without a layer or a chest on it, the popup's chest starts from the origin at full size.
    glm::vec2 from{0.0f};
    float scale = 1.0f;
    if (TCTreasureLayer* layer = _treasureLayer.Get(); layer && layer->TreasureBox()) {
        from = layer->TreasureBox()->GetObject().WorldPosition();
        scale = layer->GetObject().LocalScale().x;
    }
    TCRewardAlert* alert = TCRewardAlert::Create(std::move(rewards), from, record->BoxID(), scale);
    auto claim = [this](std::vector<Handle<RewardNode>> nodes, float nodeScale) {
        auto user = DataManager::CurrentUser();
        if (user) {
            // The result is dropped on purpose: grants left from earlier are cleared out, so those
            // taken after ClaimReward belong to this chest and can be matched to its nodes.
            user->TakeRecentGrants();
        }
        if (_treasureChallengeData) {
            _treasureChallengeData->ClaimReward();
        }
        if (user) {
            RewardNode::AdoptGrants(nodes, user->TakeRecentGrants());
        }
        // Comes after AdoptGrants, which still needs the nodes that are moved away here.
        CollectRewardsAction(std::move(nodes), nodeScale);
        // The layer changes to the next chest 0.6 seconds after the claim, and the chain resumes 1
        // second later, 1.6 seconds after the claim in all.
        GetWorld().Timers().After(this, kBoxClaimSeconds, [this] {
            if (TCTreasureLayer* layer = _treasureLayer.Get()) {
                layer->UpdateProgress(false);
                layer->UpdateTreasureBox();
            }
            FadeCountDowns(1.0f);
            DelayCheckAutoPopup(kBoxResumeSeconds);
        });
    };
    // No popup means no tap to wait for: the claim runs at once with no nodes, so the reward is
    // still paid and the chain still resumes.
    if (!alert) {
        claim({}, 1.0f);
        return;
    }
    // The popup's chest rises out of the vault's place: the closed one there goes, and the next chest comes in
    // after the claim.
    if (TCTreasureLayer* layer = _treasureLayer.Get(); layer && layer->TreasureBox()) {
        layer->TreasureBox()->GetObject().SetActive(false);
    }
    alert->OnClaimRewards.Add(this, claim);
    ShowGameAlert(alert, false);
    // The claim's timer brings the count-downs back, so this fade belongs to the popup path alone.
    FadeCountDowns(0.0f);
}

// The count-downs of the HUD's top (the collect event's under its bar, a limited challenge's own) stand over the
// vault's arch, where the opened chest fans out its top reward: they step aside while the chest's popup is up and
// its rewards fly off, and come back with the next chest.
void TreasureChallengeScene::FadeCountDowns(float alpha) {
    lb::MainLayer* hud = _mainLayer.Get();
    BaseUIPanel* top = hud ? hud->TopUI() : nullptr;
    if (!top) {
        return;
    }
    std::vector<TimePanel*> panels;
    top->GetObject().GetAllInChildren<TimePanel>(panels, true);
    for (TimePanel* panel : panels) {
        FadeTo(Handle<Object>(&panel->GetObject()), alpha, kCountDownFadeSeconds).Ease(Ease::OutSine).RealTime();
    }
}

// The layer's entrance, the door's dismissal and the sound start together. The door is destroyed
// after 1.6 seconds, and the chain starts 0.7 seconds later, 2.3 seconds after the tap.
void TreasureChallengeScene::WelcomeAction() {
    if (TCTreasureLayer* layer = _treasureLayer.Get()) {
        layer->ShowAction();
    }
    if (TCWelcomeLayer* door = _welcomeLayer.Get()) {
        door->DismissAction();
    }
    SoundManager::PlayEffect(SoundEffect::OpenDoor);
    GetWorld().Timers().After(this, kWelcomeSeconds, [this] {
        if (_welcomeLayer) {
            _welcomeLayer->GetObject().Destroy();
        }
        // Emptied so that later checks of the handle see that no door is left.
        _welcomeLayer = {};
        ShowUI();
        DelayCheckAutoPopup(kWelcomeResumeSeconds);
    });
}

void TreasureChallengeScene::ShowGameStartAlert() {
    std::shared_ptr<GameData> gameData = LevelLauncher::MakeGameData(LevelLauncher::TreasureChallengeLevel());
    if (!gameData) {
        return;
    }
    ChallengeLobbies::ShowLevelStart(*this, GameStartAlert::Create(gameData));
}

void TreasureChallengeScene::EnableUI() {
    MainScene::EnableUI();
    if (TCTreasureLayer* layer = _treasureLayer.Get()) {
        layer->EnableUI();
    }
}

// Both switches pass through to the treasure layer, which has its own input state beside the base
// scene's.
void TreasureChallengeScene::DisableUI() {
    MainScene::DisableUI();
    if (TCTreasureLayer* layer = _treasureLayer.Get()) {
        layer->DisableUI();
    }
}

namespace {

const ComponentRegistrar<TreasureChallengeScene> kTreasureChallengeSceneComponent("TreasureChallengeScene");
const SceneRegistrar kTreasureChallengeScene(TreasureChallengeScene::kSceneName, &BuildTreasureChallengeScene);

}  // namespace
}  // namespace lb
