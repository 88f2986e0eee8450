/*
 * Runs what the lobby scenes share: set-up, the list of open popups, HUD visibility, the back key,
 * ad events and the switch to another scene. AwakeWithData finds the canvas and popup container
 * that CreateMainLayer and ShowGameAlert use later, so it has to run before them. The HUD is held
 * by a handle; without one, calls to it do nothing and the position getters return zero. The
 * switches here first go through OnPrepareReplaceScene, which stops the popup timer, input and ad
 * events. Automatic popups continue through a single delayed timer until AutoPopupDidFinished
 * enables the UI and ends the chain.
 */
#include "lobby/MainScene.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/time/Scheduler.h"
#include "framework/time/VTDateOnline.h"
#include "framework/ui/AlertWarmer.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTAlertBase.h"
#include "lobby/SettingsAlerts.h"
#include "lobby/profile/EditProfileAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "services/ads/AdData.h"
#include "services/ads/LobbyAds.h"

namespace lb {
namespace {

// The popups of the lobby's own buttons load their pictures with the scene, under the loading screen, so that a
// first opening does not decode them.
constexpr const char* kButtonPopupAtlases[] = {MainSettingsAlert::kAtlas, EditProfileAlert::kAtlas};

void LoadButtonPopupAtlases(VTResLoader& loader) {
    for (const char* atlas : kButtonPopupAtlases) {
        loader.LoadSpriteAtlasAsset(atlas);
    }
}

// Their texts are laid out over the scene's first frames too, so that a first opening does not shape them. Only
// popups whose atlases the scene holds: building another would decode its pictures only to let them go again.
void WarmButtonPopups(Object& alerts) {
    alerts.GetOrAdd<AlertWarmer>().Warm(Handle<Object>(&alerts),
                                        [](World& world) -> VTAlertBase* { return MainSettingsAlert::Create(world); });
}

}  // namespace

MainScene::MainScene() = default;
MainScene::~MainScene() = default;

void MainScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    // The parameters may be null; the scene then starts from its own new loader alone.
    if (data) {
        _resLoader->DidLoad(data->ResLoader.get());
    }
    LoadResources();
    LoadButtonPopupAtlases(*_resLoader);
    Object* canvas = GetObject().FindDeep(kUICanvas);
    if (!canvas) {
        canvas = GetWorld().Find(kUICanvas, true);
    }
    _UICanvas = Handle<Object>(canvas);
    // The search widens step by step: below the canvas, below this scene's object, then the whole
    // world. The nearest match wins, so a container of the same name elsewhere is used only as a
    // last resort.
    Object* container = canvas ? canvas->FindDeep(kGameAlert) : nullptr;
    if (!container) {
        container = GetObject().FindDeep(kGameAlert);
    }
    if (!container) {
        container = GetWorld().Find(kGameAlert, true);
    }
    _gameAlertContainer = Handle<VTNode>(container ? &container->GetOrAdd<VTNode>() : nullptr);
    if (container) {
        WarmButtonPopups(*container);
    }
    // Set-up goes on after the report. ShowGameAlert then falls back to the scene's own object,
    // and CreateMainLayer passes a null parent.
    if (!_UICanvas || !_gameAlertContainer) {
        Diagnostics::Report(ProblemKind::BadContent, GetObject().Path(),
                            "a lobby scene needs its \"UICanvas\" and \"GameAlert\" objects");
    }
    // Rewards whose flight never ran in the last scene land now, so the counters start equal to the records.
    if (auto user = DataManager::CurrentUser()) {
        user->ClearTempDisplay();
    }
    AddAdListener();
}

void MainScene::TransitionDidFinish() {
    auto user = DataManager::CurrentUser();
    // A video is requested only when the user's video ads are active and none is cached yet.
    if (user && user->AdData() && user->AdData()->IsVideoAdsActive() && LobbyAds::Instance() &&
        !LobbyAds::Instance()->IsVideoCached()) {
        LobbyAds::Instance()->PrepareVideo();
    }
    if (!VTDateOnline::IsUpdated()) {
        VTDateOnline::UpdateServerTime(kServerTimeTimeout);
    }
}

void MainScene::OnDestroy() {
    // Both calls check their own flag, so they do nothing if OnPrepareReplaceScene has already run
    // them.
    DisableKeyboard();
    RemoveAdListener();
    VTSceneBase::OnDestroy();
}

lb::MainLayer* MainScene::CreateMainLayer() {
    lb::MainLayer* layer = lb::MainLayer::Create(GetWorld(), _sceneType, _UICanvas.Get());
    // Popups and flights draw over the HUD.
    Object* alerts = _gameAlertContainer ? &_gameAlertContainer->GetObject() : nullptr;
    // Sibling indices compare only under one parent, hence the check. With the container at 2 and
    // the new HUD at 5, the HUD moves to 2 and the container ends up after it.
    if (layer && alerts && alerts->Parent() == layer->GetObject().Parent()) {
        layer->GetObject().SetSiblingIndex(alerts->SiblingIndex());
    }
    SetMainLayer(layer);
    DisableUI();
    return layer;
}

void MainScene::SetMainLayer(lb::MainLayer* layer) {
    _mainLayer = Handle<lb::MainLayer>(layer);
    if (layer) {
        // The callback holds a handle rather than a bare pointer, so a tap that arrives after the
        // scene is destroyed is dropped.
        layer->OnClickMainButton = [scene = Handle<MainScene>(this)](MainLayer::ButtonTag tag) {
            if (scene) {
                scene->OnClickMainButton(tag);
            }
        };
    }
}

void MainScene::ShowGameAlert(VTAlertBase* alert, bool hiddenUI) {
    if (!alert) {
        return;
    }
    // Listeners are attached before ShowInNode, so an event raised during that call is not missed.
    if (hiddenUI) {
        alert->OnAlertWillShow.Add(this, &MainScene::HiddenUIWhenAlertShow);
        alert->OnAlertDidDismiss.Add(this, &MainScene::ShowUIWhenAlertDismiss);
    }
    alert->OnAlertDidDismiss.Add(this, &MainScene::RemoveGameAlert);
    if (_gameAlertContainer) {
        alert->ShowInNode(_gameAlertContainer.Get());
    } else {
        alert->ShowInNode(&GetObject(), alert->Animation());
    }
    _gameAlerts.push_back(Handle<VTAlertBase>(alert));
}

void MainScene::RemoveGameAlert(VTAlertBase* alert) {
    // Handles of popups that were destroyed without a dismissal are swept out in the same pass.
    std::erase_if(_gameAlerts, [alert](const Handle<VTAlertBase>& h) { return !h || h.Get() == alert; });
}

bool MainScene::IsShowingGameAlert() const {
    return ShowingGameAlertCount() > 0;
}

std::size_t MainScene::ShowingGameAlertCount() const {
    std::size_t count = 0;
    for (const auto& alert : _gameAlerts) {
        // A popup destroyed without its dismissal no longer counts.
        count += alert ? 1 : 0;
    }
    return count;
}

void MainScene::HiddenUIWhenAlertShow(VTAlertBase*) {
    HiddenUI();
}
void MainScene::ShowUIWhenAlertDismiss(VTAlertBase*) {
    ShowUI();
}

void MainScene::EnableUI() {
    EnableKeyboard();
    if (_mainLayer) {
        _mainLayer->SetEnabled(true);
    }
}

void MainScene::DisableUI() {
    DisableKeyboard();
    if (_mainLayer) {
        _mainLayer->SetEnabled(false);
    }
}

void MainScene::ShowUI() {
    ShowMainUI(true);
}
void MainScene::HiddenUI() {
    HiddenMainUI(true);
}

void MainScene::ShowMainUI(bool animated) {
    if (_mainLayer) {
        _mainLayer->ShowUI(animated);
    }
}

void MainScene::HiddenMainUI(bool animated) {
    if (_mainLayer) {
        _mainLayer->HiddenUI(animated);
    }
}

void MainScene::EnableKeyboard() {
    if (!_keyboardEnabled) {
        VTEventKeyboard::AddListener(this);
        _keyboardEnabled = true;
        // The last listener is asked first: the popups that show while the scene takes the key again (a chain
        // that ends with a popup) stay above it, as the back key never reaches what lies beneath a popup.
        for (const auto& alert : _gameAlerts) {
            if (alert && VTEventKeyboard::Contains(alert.Get())) {
                VTEventKeyboard::RemoveListener(alert.Get());
                VTEventKeyboard::AddListener(alert.Get());
            }
        }
    }
}

void MainScene::DisableKeyboard() {
    // Only the scene's own registration goes; open popups keep receiving the back key.
    if (_keyboardEnabled) {
        VTEventKeyboard::RemoveListener(this);
        _keyboardEnabled = false;
    }
}

MainSource MainScene::SourceForNextScene() const {
    switch (_sceneType) {
        case SceneType::Room:
            return MainSource::Room;
        case SceneType::TreasureChallenge:
            return MainSource::TreasureChallenge;
        case SceneType::BrokenRoom:
            return MainSource::NightMare;
        // Scene types without a case, such as merge, pass None on.
        default:
            return MainSource::None;
    }
}

void MainScene::OnPrepareReplaceScene() {
    // Set before anything else, so that a DelayCheckAutoPopup call made during the steps below can
    // no longer start a timer.
    _isLeaving = true;
    _pendingAutoPopup.Stop();
    _pendingAutoPopup = {};
    DisableUI();
    RemoveAdListener();
    if (_mainLayer) {
        _mainLayer->OnPrepareReplaceScene();
    }
    // Rewards still in flight land in the records' shown amounts: nothing waits across the switch.
    if (auto user = DataManager::CurrentUser()) {
        user->ClearTempDisplay();
    }
}

void MainScene::ReplaceGameScene(const Level& level) {
    OnPrepareReplaceScene();
    UnloadResources();
    GameSceneManager::LoadScene(std::make_shared<SceneParamPuzzle>(level.LevelID, static_cast<int>(level.LevelType),
                                                                   static_cast<int>(level.LevelDifficulty)));
}

bool MainScene::ReplaceGameScene(std::shared_ptr<GameData> gameData) {
    // Tested before any preparation, so a refused call leaves the scene usable. Past this point
    // the scene is already prepared and unloaded, whatever LevelLauncher returns.
    if (!gameData || LoadingScene::Instance().IsTransitioning()) {
        return false;
    }
    OnPrepareReplaceScene();
    UnloadResources();
    return LevelLauncher::ReplaceGameScene(std::move(gameData));
}

void MainScene::LoadLobbyScene(std::shared_ptr<SceneParam> param) {
    // Unlike the level switches, this does not call UnloadResources: the parameters built below
    // carry this scene's loader on to the next lobby scene.
    OnPrepareReplaceScene();
    GameSceneManager::LoadScene(std::move(param));
}

void MainScene::ReplaceMergeScene() {
    LoadLobbyScene(std::make_shared<SceneParamMerge>(SourceForNextScene(), _resLoader));
}

void MainScene::ReplaceMagicChallengeScene() {
    LoadLobbyScene(std::make_shared<SceneParamMagicChallenge>(SourceForNextScene(), _resLoader));
}

void MainScene::ReplaceBrokenScene(MainSource source) {
    // None means "derive it from this scene": a call from the room without an argument passes
    // Room.
    const MainSource passed = source == MainSource::None ? SourceForNextScene() : source;
    LoadLobbyScene(std::make_shared<SceneParamBroken>(passed, _resLoader));
}

void MainScene::AddAdListener() {
    LobbyAds* ads = LobbyAds::Instance();
    // The flag prevents a double subscription. Without an ads instance it stays false, so a later
    // call can still subscribe.
    if (!ads || _adListening) {
        return;
    }
    // The private forwarders call the virtual handlers, so a subclass override is reached without
    // subscribing again.
    ads->VideoDidCache.Add(this, &MainScene::OnAdVideoDidCache);
    ads->ATTConsentDidObtain.Add(this, &MainScene::OnAdConsentDidObtain);
    _adListening = true;
}

void MainScene::RemoveAdListener() {
    LobbyAds* ads = LobbyAds::Instance();
    if (!ads || !_adListening) {
        return;
    }
    ads->VideoDidCache.Remove(this, &MainScene::OnAdVideoDidCache);
    ads->ATTConsentDidObtain.Remove(this, &MainScene::OnAdConsentDidObtain);
    _adListening = false;
}

void MainScene::OnVideoDidCache() {
    if (_mainLayer) {
        _mainLayer->OnVideoDidCache();
    }
}

void MainScene::OnATTConsentDidObtain() {
    // While a popup is open nothing is scheduled; one shown by ShowChainAlert resumes the chain
    // when it is dismissed.
    if (!IsShowingGameAlert()) {
        DelayCheckAutoPopup(kChainResumeSeconds);
    }
}

void MainScene::DelayCheckAutoPopup(float delay) {
    // One resumption at a time: a second request while one waits would run the chain twice.
    if (_autoPopupFinished || _isLeaving || _pendingAutoPopup.IsRunning()) {
        return;
    }
    _pendingAutoPopup = Timers().After(this, delay, [this] {
        // Cleared before the check, so that the check can itself schedule the next resumption.
        _pendingAutoPopup = {};
        CheckAutoPopup();
    });
}

bool MainScene::ShowChainAlert(VTAlertBase* alert, bool hiddenUI, float resume) {
    if (!alert) {
        return false;
    }
    // The resumption waits on a timer, so the other dismissal listeners, which show the HUD and
    // drop the popup from the list, have their turn before the next check.
    alert->OnAlertDidDismiss.Add(this, [this, resume](VTAlertBase*) { DelayCheckAutoPopup(resume); });
    ShowGameAlert(alert, hiddenUI);
    return true;
}

void MainScene::AutoPopupDidFinished() {
    EnableUI();
    // From here on DelayCheckAutoPopup ignores requests, including those from popups dismissed
    // later.
    _autoPopupFinished = true;
}

float MainScene::TopUIScale() const {
    const BaseUIPanel* top = _mainLayer ? _mainLayer->TopUI() : nullptr;
    // Without a HUD or top panel the scale is 1, which leaves sizes multiplied by it unchanged.
    return top ? top->ScaleY() : 1.0f;
}

glm::vec2 MainScene::GetCoinPanelPos() const {
    return _mainLayer ? _mainLayer->CollectCoinPosition() : glm::vec2(0.0f);
}

glm::vec2 MainScene::GetLifePanelPos() const {
    return _mainLayer ? _mainLayer->CollectLifePosition() : glm::vec2(0.0f);
}

glm::vec2 MainScene::GetCollectBoosterPos() const {
    return _mainLayer ? _mainLayer->CollectBoosterPosition() : glm::vec2(0.0f);
}

void MainScene::UpdateLifePanel() {
    if (_mainLayer) {
        _mainLayer->UpdatedLives();
    }
}

void MainScene::UpdateCoinPanel() {
    if (_mainLayer) {
        _mainLayer->UpdatedCoins();
    }
}

}  // namespace lb
