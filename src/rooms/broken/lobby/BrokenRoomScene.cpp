/*
 * Runs the lobby of a broken room from entry to exit. AwakeWithData picks the room from the story,
 * builds the building layer, the HUD and the design layer in that order, fits them to the window
 * and leaves input disabled; TransitionDidFinish then starts the music, the disaster sounds and
 * the entry chain. The building layer reports back through the signals and callbacks hooked up in
 * WireBuildingLayer. The HUD and the design layer take turns on screen, and the building layer's
 * DesignMode decides which of them ShowUI brings back. The layers are held by Handle and tested
 * before use, since each can be absent. Leaving runs through OnPrepareReplaceScene, which stops
 * tweens, timers and sounds.
 */
#include "rooms/broken/lobby/BrokenRoomScene.h"

#include <cmath>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/core/VTScheduler.h"
#include "framework/random/VTRandom.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"
#include "rooms/alerts/RoomAlerts.h"
#include "rooms/broken/BrokenBuildingLayer.h"
#include "rooms/broken/BrokenDesignLayer.h"
#include "rooms/broken/ChooseBrokenRoomAlert.h"
#include "rooms/broken/TulipHelpAlert.h"
#include "rooms/broken/lobby/BrokenRoomGuideLayer.h"
#include "rooms/broken/lobby/BrokenRoomWidgets.h"
#include "rooms/lobby/RoomLobbies.h"
#include "rooms/model/StoryData.h"
#include "rooms/plot/PlotLayer.h"
#include "rooms/view/BuildingRes.h"

namespace lb {
namespace {

// LoadResources walks this list through the scene's loader, so an atlas added here needs no unload
// code of its own.
constexpr const char* kAtlases[] = {"ui/Kit.png",
                                    "MainScene/MainLayer.png",
                                    "BrokenRoom/BrokenTaskButton.png",
                                    "Common/Guide.png",
                                    "BrokenRoom/BuildingLayer.png",
                                    "Alert/RewardChest.png",
                                    "Common/BoosterButton.png",
                                    "Common/Reward.png"};
// Wanted free on each side of the design width on top of the safe edge, so it counts twice in the
// total width of FitResolution.
constexpr float kSidePadding = 200.0f;
// On a window narrower than the design width, a padded scale under this limit is dropped for one
// computed without padding.
constexpr float kMinFitScale = 0.75f;

// Where the first visit opens: the disaster, close up (scale, then position before the layer's fit scale).
struct OpeningZoom {
    int room;
    // Scale and position are both multiplied by the layer's fit scale, so the close-up frames the
    // same spot on each window size.
    float scale;
    glm::vec2 position;
};
// A room without a row keeps the plain scale and position.
constexpr OpeningZoom kOpeningZooms[] = {
    {1, 1.9f, {24.0f, 39.0f}}, {2, 2.0f, {734.0f, 248.0f}}, {3, 1.7f, {771.0f, -227.0f}}, {4, 1.8f, {-115.0f, 236.0f}}};

// The sounds of each room's disaster and the task that ends each.
struct DisasterSound {
    int room;
    // The sound stops when this task completes, and is not started again on entry once it is
    // completed.
    int task;
    SoundEffect effect;
    // True when PlayStorySoundEffect starts the sound as the scene opens. A false row is skipped
    // there but is still stopped with the others.
    bool atTransition;
};
// A room may have several rows, each ended by its own task. In room 4 with task 1 completed and
// task 8 open, TroubleWater stays silent and TroubleRain plays.
constexpr DisasterSound kDisasterSounds[] = {{1, 500, SoundEffect::NightmareSnow, false},
                                             {2, 1, SoundEffect::EncounterFire, true},
                                             {3, 500, SoundEffect::GraduationThunder, true},
                                             {4, 1, SoundEffect::TroubleWater, true},
                                             {4, 8, SoundEffect::TroubleRain, true}};

// Rounds to two decimals, up as well as down: 0.857 gives 0.86 and 0.643 gives 0.64.
float Round2(float value) {
    return std::round(value * 100.0f) / 100.0f;
}

// Null while there is no data manager, so callers test the result before use.
std::shared_ptr<UserData> User() {
    return DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
}

std::shared_ptr<StoryData> Story() {
    auto user = User();
    return user ? user->StoryData() : nullptr;
}

// The building canvas is made in code and not by the template. AwakeWithData finds it by its name
// and builds the room into it, so the name must stay the same in both places. A failed template is
// reported and the builder still returns.
void BuildBrokenRoomScene(World& world) {
    Object& building = world.CreateObject(BrokenRoomScene::kBuildingCanvas);
    building.Add<Canvas>().SetOrder(0);
    if (!TemplateLoader::HasInstance() || !TemplateLoader::Instance().Instantiate(BrokenRoomScene::kTemplate, world)) {
        Diagnostics::Report(ProblemKind::MissingAsset, BrokenRoomScene::kTemplate,
                            "the broken-room scene did not build");
    }
}

}  // namespace

// Tries the saved building, then building 1, then the saved room in it, then a fallback room.
// Although const, it writes a fallback into the story, so that later reads of the current room
// agree with what is on screen. Null means no story, no building or no configured room.
std::shared_ptr<RoomData> BrokenRoomScene::FindRoom() const {
    auto story = Story();
    if (!story) {
        return nullptr;
    }
    auto building = story->GetStoryBuilding(StoryBuildingType::Broken)->GetBuildingData(story->BrokenBuildingID());
    if (!building) {
        building = story->GetStoryBuilding(StoryBuildingType::Broken)->GetBuildingData(1);
    }
    if (!building) {
        return nullptr;
    }
    auto room = building->GetRoomData(story->BrokenRoomID());
    if (room && room->RoomCfg()) {
        return room;
    }
    // A saved room that is no longer configured: the last unlocked one that is, else the first.
    std::shared_ptr<RoomData> fallback;
    // An unlocked room replaces the earlier pick, a locked one is taken only while there is none.
    // With rooms 1 to 3 configured and 1 and 2 unlocked, the pick goes 1, then 2, and 3 is passed
    // over; with none unlocked it stays at 1.
    for (int id : building->RoomIDs()) {
        auto candidate = building->GetRoomData(id);
        if (candidate && candidate->RoomCfg() && (candidate->IsUnlock() || !fallback)) {
            fallback = candidate;
        }
    }
    if (fallback) {
        story->SetCurrentRoom(StoryBuildingType::Broken, fallback->BuildingID(), fallback->RoomID());
    }
    return fallback;
}

// The order matters: the room is chosen before the base class wakes, the layers are built after
// it, and scaling and disabling come last because they reach the layers through their handles.
void BrokenRoomScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    auto* param = ParamAs<SceneParamBroken>(data);
    _sceneType = SceneType::BrokenRoom;
    _mainSource = param ? param->Source() : MainSource::None;
    auto user = User();
    if (user) {
        user->SetLastSceneType(SceneType::BrokenRoom);
        user->SetGoBackScene(SceneType::BrokenRoom);
    }
    _roomData = FindRoom();
    if (_roomData) {
        _roomData->SyncSlot();
        // A failed write is only logged; the player still enters the room.
        if (!_roomData->Unlock()) {
            Diagnostics::Log(LogLevel::Warning, "BrokenRoomScene: the room's progress could not be written");
        }
        if (auto story = Story()) {
            story->BrokenGuideData().DidEnterRoom(_roomData->RoomID());
        }
        // The room's pictures are decoded under the loading screen.
        if (auto* res = BuildingResManager::Instance(); res && res->GetRoomData() != _roomData) {
            // Skipped when the manager already holds this very room object; the test compares
            // pointers, not ids.
            res->LoadRoomRes(_roomData, false);
        }
    }
    if (user) {
        DataManager::SaveUserData();
        RoomLobbies::OpenChallenges(*user);
    }
    MainScene::AwakeWithData(data);
    // Without the canvas no building layer is made, and the rest of the scene works around the
    // empty handle.
    _buildingCanvas = GetWorld().Find(kBuildingCanvas, true);
    if (_buildingCanvas && _roomData) {
        _brokenBuildingLayer = BrokenBuildingLayer::Create(_roomData, *_buildingCanvas);
        WireBuildingLayer();
    }
    // Means that no task is completed yet, not that the room was never opened: leaving before the
    // first task gives a first visit again. It is false without a room, which is why _roomData may
    // be dereferenced under this flag further down.
    const bool firstVisit = _roomData && !_roomData->CheckCompletedAnyTasks();
    if (_brokenBuildingLayer) {
        if (firstVisit) {
            _brokenBuildingLayer->HiddenTaskButtons();
        } else {
            _brokenBuildingLayer->ShowTaskButtons(0.0f);
        }
    }
    if (MainLayer* hud = CreateMainLayer()) {
        if (auto* exit = dynamic_cast<BrokenExitButton*>(hud->BrokenExitButton())) {
            exit->Init(_roomData);
            exit->OnLockedButtonClicked.Add(this, &BrokenRoomScene::ShowLockedTip);
        }
    }
    if (_UICanvas && _roomData) {
        _designLayer = BrokenDesignLayer::Create(_roomData, _UICanvas.Get());
        if (_designLayer) {
            // The callback holds a handle instead of a bare pointer, so a tap that arrives after
            // the scene is gone does nothing. Taps on the design layer end in the same handler as
            // those of the HUD.
            Handle<BrokenRoomScene> self(this);
            _designLayer->OnClickMainButton = [self](MainLayer::ButtonTag tag) {
                if (self) {
                    self->OnClickMainButton(tag);
                }
            };
        }
    }
    // Popups stand over the HUD and the bars.
    if (VTNode* alerts = GameAlertContainer()) {
        alerts->GetObject().SetAsLastSibling();
    }
    if (firstVisit) {
        HiddenMainUI(false);
    }
    // Must run before the opening zoom: it sets the fit scale the zoom is multiplied by, and it
    // would overwrite the zoomed scale if it came later.
    FitResolution();
    if (firstVisit) {
        UpdateBrokenBuildingLayerPos(_roomData->RoomID());
    }
    // Comes after the layers are created, since DisableUI passes over a layer whose handle is
    // still empty.
    DisableUI();
    InitFirstSlotGuide();
}

lb::BrokenBuildingLayer* BrokenRoomScene::BrokenBuildingLayer() const {
    return _brokenBuildingLayer.Get();
}

BrokenDesignLayer* BrokenRoomScene::DesignLayer() const {
    return _designLayer.Get();
}

BrokenRoomGuideLayer* BrokenRoomScene::GuideLayer() const {
    return _brokenRoomGuideLayer.Get();
}

PlotLayer* BrokenRoomScene::CurrentPlot() const {
    return _plotLayer.Get();
}

// Meant to run once for each layer created, as a second run would add the handlers again. The
// signals just notify; the two callbacks set at the end return a value, so they need an answer
// even when the scene is gone.
void BrokenRoomScene::WireBuildingLayer() {
    lb::BrokenBuildingLayer* layer = _brokenBuildingLayer.Get();
    if (layer == nullptr) {
        return;
    }
    layer->MainLayeyShowUI.Add(this, &BrokenRoomScene::ShowUI);
    layer->MainLayeyHiddenUI.Add(this, &BrokenRoomScene::HiddenUI);
    layer->MainLayeyEnableUI.Add(this, &BrokenRoomScene::EnableUI);
    layer->MainLayeyDisableUI.Add(this, &BrokenRoomScene::DisableUI);
    layer->SwitchUIOnTulipFlyStart.Add(this, &BrokenRoomScene::SwitchUIOnTulipFlyStart);
    layer->SwitchUIOnBuildDone.Add(this, &BrokenRoomScene::SwitchUIOnBuildDone);
    layer->MainLayeyShowPlot.Add(this, &BrokenRoomScene::ShowPlot);
    layer->ShowMoreTulipaAlert.Add(this, &BrokenRoomScene::ShowMoreTulipaAlert);
    layer->OnDesignCompleted.Add(this, &BrokenRoomScene::OnDesignCompleted);
    layer->OnStartActivity.Add(this, &BrokenRoomScene::OnStartActivity);
    layer->OnTaskCompleted.Add(this, &BrokenRoomScene::OnTaskCompleted);
    // The guide layer is looked up when the signal fires, because it does not exist yet when the
    // wiring is done in AwakeWithData.
    layer->OnDidGuideFirstTaskSlot.Add(this, [this] {
        if (_brokenRoomGuideLayer) {
            _brokenRoomGuideLayer->OnDidGuideFirstTaskSlot();
        }
    });
    layer->ShowLevelStartGuide.Add(this, &BrokenRoomScene::StartGuide);
    layer->OnLogActivityCompleted.Add(this, &BrokenRoomScene::OnLogActivityCompleted);
    Handle<BrokenRoomScene> self(this);
    // The answer is the number of seconds until the last tulip lands, so zero tells the layer
    // there is no flight to wait for.
    layer->OnCostTulipaAction = [self](glm::vec2 at, int cost) {
        return self ? self->OnCostTulipaAction(at, cost) : 0.0f;
    };
    layer->OnGetProgressPanel = [self]() -> BrokenProgressPanel* {
        return self && self->_designLayer ? self->_designLayer->BrokenProgressPanel() : nullptr;
    };
}

// Taking a design width of 1000 and no safe edge, the total is 1400. A window of 1400 or more
// returns with nothing touched. At 1200 the building gets 0.86 and the panels keep their size. At
// 900 the padded scale of 0.64 is under the limit, so building and panels both get 0.9.
void BrokenRoomScene::FitResolution() {
    const float w = VTDeviceUtil::GetFitWinWidth();
    const float design = VTDeviceUtil::DesignWinWidth;
    const float total = design + 2.0f * (VTDeviceUtil::GetSafeHorizontalEdge() + kSidePadding);
    if (w >= total) {
        return;
    }
    float s = Round2(w / total);
    if (w < design && s < kMinFitScale) {
        s = Round2(w / design);
    }
    _buildingLayerScale = s;
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->SetScale(s);
    }
    if (w < design) {
        const float u = Round2(w / design);
        if (MainLayer* hud = GetMainLayer()) {
            hud->SetUIPanelScale(u);
        }
        if (_designLayer) {
            _designLayer->SetUIPanelScale(u);
        }
    }
}

// Zooms in only while a plot is waiting to be played; otherwise the layer stays at its fitted
// size.
void BrokenRoomScene::UpdateBrokenBuildingLayerPos(int roomID) {
    if (!_brokenBuildingLayer || !GetCheckPlot()) {
        return;
    }
    for (const OpeningZoom& zoom : kOpeningZooms) {
        if (zoom.room == roomID) {
            // For room 1 at a fit scale of 0.8 this gives a scale of 1.52 and a position of 19.2,
            // 31.2.
            _brokenBuildingLayer->SetScale(zoom.scale * _buildingLayerScale);
            _brokenBuildingLayer->SetPosition2D(zoom.position * _buildingLayerScale);
        }
    }
}

// Raises the flag only in room 1 of building 1, with the guide unfinished and its first task open.
// In the other cases the flag keeps its initial false.
void BrokenRoomScene::InitFirstSlotGuide() {
    auto story = Story();
    if (!story || !_roomData || story->BuildingType() != StoryBuildingType::Broken || story->BrokenBuildingID() != 1 ||
        story->BrokenRoomID() != 1 || story->BrokenGuideData().IsFinished()) {
        return;
    }
    auto task = _roomData->GetTaskData(StoryConstant::GuideTaskID1);
    _guideFirstSlot = task && (task->Status() == TaskStatus::Unlocked || task->Status() == TaskStatus::Activated);
}

void BrokenRoomScene::LoadResources() {
    if (!Assets::HasInstance()) {
        return;
    }
    for (const char* atlas : kAtlases) {
        _resLoader->LoadSpriteAtlasAsset(atlas);
    }
}

// Releases what was loaded through this scene's loader, not just the atlases listed above.
void BrokenRoomScene::UnloadResources() {
    if (!Assets::HasInstance()) {
        return;
    }
    _resLoader->UnloadAllRes();
}

void BrokenRoomScene::TransitionDidFinish() {
    MainScene::TransitionDidFinish();
    Diagnostics::Log(LogLevel::Info, "BrokenRoomScene TransitionDidFinish");
    // Reset before CheckAutoPopup starts the entry chain, which IsBusy counts as busy until it has
    // finished.
    _autoPopupFinished = false;
    SoundManager::PlayBrokenBackground(true);
    PlayStorySoundEffect();
    CheckAutoPopup();
}

void BrokenRoomScene::PlayStorySoundEffect() {
    if (!_roomData) {
        return;
    }
    for (const DisasterSound& sound : kDisasterSounds) {
        if (sound.atTransition && sound.room == _roomData->RoomID() && !_roomData->IsTaskCompleted(sound.task)) {
            SoundManager::PlayEffect(sound.effect, true);
        }
    }
}

// Matches the room it is given, not the one on screen, and ignores atTransition, so sounds started
// elsewhere end here too.
void BrokenRoomScene::OnTaskCompleted(int roomID, int taskID) {
    for (const DisasterSound& sound : kDisasterSounds) {
        if (sound.room == roomID && sound.task == taskID) {
            SoundManager::StopEffect(sound.effect);
        }
    }
}

// Covers each row of the current room without asking whether its sound was started or its task is
// done.
void BrokenRoomScene::StopStorySoundEffects() {
    for (const DisasterSound& sound : kDisasterSounds) {
        if (_roomData && sound.room == _roomData->RoomID()) {
            SoundManager::StopEffect(sound.effect);
        }
    }
}

// UI state: the design layer stands in for the HUD in design mode.

void BrokenRoomScene::EnableUI() {
    // Input has three parts: the base scene, the design layer and the task buttons. DisableUI
    // switches off the same three, so a part added to one method belongs in the other as well.
    MainScene::EnableUI();
    if (_designLayer) {
        _designLayer->SetEnabled(true);
    }
    EnableBuildingUI();
}

void BrokenRoomScene::DisableUI() {
    MainScene::DisableUI();
    if (_designLayer) {
        _designLayer->SetEnabled(false);
    }
    DisableBuildingUI();
}

// Which panel returns depends on the mode at the time of this call, not on what HiddenUI hid. The
// task buttons come back in both modes.
void BrokenRoomScene::ShowUI() {
    if (_brokenBuildingLayer && _brokenBuildingLayer->DesignMode()) {
        ShowDesignUI(true);
    } else {
        ShowMainUI(true);
    }
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->ShowTaskButtons(0.0f);
    }
}

void BrokenRoomScene::HiddenUI() {
    if (_brokenBuildingLayer && _brokenBuildingLayer->DesignMode()) {
        if (_designLayer) {
            _designLayer->HiddenUI(true);
        }
    } else {
        HiddenMainUI(true);
    }
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->HiddenTaskButtons();
    }
}

void BrokenRoomScene::ShowDesignUI(bool animated) {
    if (_designLayer) {
        _designLayer->ShowUI(animated);
        // The reward is refreshed at each showing, as progress may have moved on while the bar was
        // hidden.
        if (auto* panel = _designLayer->BrokenProgressPanel()) {
            panel->UpdateReward();
        }
    }
}

// The mode is switched first, then both panels are set by name. HiddenUI would not do here: it
// chooses by the mode, which has already changed, and would hide the design layer.
void BrokenRoomScene::DesignModeOnAction() {
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->SetDesignMode(true);
    }
    HiddenMainUI(true);
    ShowDesignUI(true);
}

void BrokenRoomScene::DesignModeOffAction() {
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->SetDesignMode(false);
    }
    if (_designLayer) {
        _designLayer->HiddenUI(true);
    }
    ShowMainUI(true);
}

// The tulips set off from the design layer's counter, so that layer is shown even outside design
// mode. The mode itself is left alone, which lets SwitchUIOnBuildDone find the right panel
// afterwards.
void BrokenRoomScene::SwitchUIOnTulipFlyStart() {
    HiddenMainUI(true);
    ShowDesignUI(true);
}

void BrokenRoomScene::SwitchUIOnBuildDone() {
    if (_brokenBuildingLayer && _brokenBuildingLayer->DesignMode()) {
        ShowDesignUI(true);
        HiddenMainUI(true);
        return;
    }
    ShowMainUI(true);
    if (_designLayer) {
        _designLayer->HiddenUI(true);
    }
}

void BrokenRoomScene::EnableBuildingUI() {
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->EnableTaskButtons();
    }
}

void BrokenRoomScene::DisableBuildingUI() {
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->DisableTaskButtons();
    }
}

// A plot or a guide counts as busy for as long as its handle points at a live object.
bool BrokenRoomScene::IsBusy() const {
    return !IsAutoPopupFinished() || _isInActivity || _plotLayer || _brokenRoomGuideLayer || _costTulipActioning;
}

// Consumes the key in every case. While busy it does nothing; in design mode it leaves that mode;
// otherwise it asks about quitting, unless a popup is already up.
bool BrokenRoomScene::OnKeyBackClicked() {
    if (IsBusy()) {
        return true;
    }
    if (_brokenBuildingLayer && _brokenBuildingLayer->DesignMode()) {
        DesignModeOffAction();
        return true;
    }
    if (!IsShowingGameAlert()) {
        ShowQuitGameAlert();
    }
    return true;
}

// Null when there is no HUD as well as when its button is of another type.
BrokenExitButton* BrokenRoomScene::ExitButton() const {
    MainLayer* hud = GetMainLayer();
    return hud != nullptr ? dynamic_cast<BrokenExitButton*>(hud->BrokenExitButton()) : nullptr;
}

BrokenRoomButton* BrokenRoomScene::ChooseRoomButton() const {
    MainLayer* hud = GetMainLayer();
    return hud != nullptr ? dynamic_cast<BrokenRoomButton*>(hud->ChooseRoomButton()) : nullptr;
}

void BrokenRoomScene::OnClickMainButton(MainLayer::ButtonTag tag) {
    // Cases that break are also passed on to the base class after their own work; those that
    // return are dealt with here alone.
    switch (tag) {
        case MainLayer::ButtonTag::MainPlay:
            ShowGameStartAlert();
            if (_brokenRoomGuideLayer) {
                _brokenRoomGuideLayer->OnDidGuideStartLevel();
            }
            return;
        case MainLayer::ButtonTag::ChooseBrokenRoom:
            if (ChooseBrokenRoomAlert* chooser = ChooseBrokenRoomAlert::Create()) {
                chooser->OnDidEnterRoom.Add(this, [this] { ReplaceBrokenScene(MainSource::None); });
                ShowGameAlert(chooser, false);
                // Built without a parent, it fills the popup container only once it is in it.
                chooser->GetObject().Stretch();
            }
            break;
        case MainLayer::ButtonTag::TulipPanel:
            ShowTulipHelp();
            break;
        case MainLayer::ButtonTag::BrokenDesignOn:
            DesignModeOnAction();
            break;
        case MainLayer::ButtonTag::BrokenDesignOff:
            DesignModeOffAction();
            break;
        case MainLayer::ButtonTag::BrokenExit:
            OnExitTapped();
            return;
        default:
            break;
    }
    MainScene::OnClickMainButton(tag);
}

// The task buttons are hidden only once the popup exists, because its dismissal is what brings
// them back. Hidden before the null test, they would stay away after a failed creation.
void BrokenRoomScene::ShowTulipHelp() {
    TulipHelpAlert* help = TulipHelpAlert::Create();
    if (help == nullptr) {
        return;
    }
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->HiddenTaskButtons();
    }
    help->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        if (_brokenBuildingLayer) {
            _brokenBuildingLayer->ShowTaskButtons(0.0f);
        }
    });
    ShowGameAlert(help, true);
}

void BrokenRoomScene::OnExitTapped() {
    auto story = Story();
    BrokenExitButton* exit = ExitButton();
    // The HUD reports the exit only once its lock is open; a room without the lock button keeps the rule.
    if (!story || (exit != nullptr && exit->IsLocked())) {
        return;
    }
    // The story is pointed at the main building and saved before the scene change, so the saved
    // state already matches the scene being loaded.
    story->SetCurrentBuildingType(StoryBuildingType::Main);
    DataManager::SaveStoryData();
    ReplaceRoomScene(MainSource::Room);
    if (_brokenRoomGuideLayer) {
        _brokenRoomGuideLayer->OnDidGuideStartStory();
    }
}

void BrokenRoomScene::ShowGameStartAlert() {
    auto user = User();
    // Null without a user, and then no popup is shown.
    LevelEntryAlert* alert = user ? RoomLobbies::LevelStart(*this, *user) : nullptr;
    if (alert == nullptr) {
        return;
    }
    alert->OnGameStartAlertDidPlay.Add(this, [this](std::shared_ptr<GameData> data) {
        auto story = Story();
        // The guide's step is recorded only if it had pointed the player at the level start, and
        // it is saved before the game scene replaces this one.
        if (story && story->BrokenGuideData().IndicatedStartLevel()) {
            story->BrokenGuideData().DidStartLevel();
            DataManager::SaveStoryData();
        }
        ReplaceGameScene(std::move(data));
    });
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        if (_brokenBuildingLayer) {
            _brokenBuildingLayer->ShowTaskButtons(0.0f);
        }
        // If the entry chain was still running behind the popup, closing it sets the chain going
        // again after a short delay.
        if (!IsAutoPopupFinished()) {
            DelayCheckAutoPopup(kChainResumeSeconds);
        }
    });
    ShowGameAlert(alert, true);
}

void BrokenRoomScene::ShowMoreTulipaAlert() {
    MoreStarsAlert* alert = MoreStarsAlert::CreateTulips();
    if (alert == nullptr) {
        // Tulips are won in levels: without the popup the level start is the way to more.
        ShowGameStartAlert();
        return;
    }
    HiddenUIWhenAlertShow(alert);
    // A handle, so the dismissal can tell whether the popup still exists before asking which
    // button closed it.
    Handle<MoreStarsAlert> shown(alert);
    alert->OnAlertDidDismiss.Add(this, [this, shown](VTAlertBase*) {
        // After a tap on play the level start follows at once and the restore below is skipped;
        // that popup shows the task buttons when it is dismissed.
        if (shown && shown->DidClickPlay()) {
            ShowGameStartAlert();
            return;
        }
        ShowUIWhenAlertDismiss(nullptr);
        if (_brokenBuildingLayer) {
            _brokenBuildingLayer->ShowTaskButtons(0.0f);
        }
    });
    ShowGameAlert(alert, false);
}

void BrokenRoomScene::ShowLockedTip() {
    VTNode* alerts = GameAlertContainer();
    BrokenRoomTip* tip = alerts != nullptr ? BrokenRoomTip::Create(kTipTemplate, &alerts->GetObject()) : nullptr;
    if (tip == nullptr) {
        return;
    }
    tip->SetScale(_buildingLayerScale);
    tip->Reload(kLockedTipKey);
    Handle<Object> object(&tip->GetObject());
    // Several quick taps can leave several tips up at once. Each has its own entry, and its end
    // callback captures its own handle.
    _tips.push_back(object);
    tip->ShowAction({0.0f, 0.0f}, [this, object] {
        // Removes this tip and also entries whose object is already gone, for example when
        // something else destroyed it.
        std::erase_if(_tips, [&object](const Handle<Object>& h) { return !h || h.Get() == object.Get(); });
        if (object) {
            object->Destroy();
        }
    });
}

// Counts live objects only, so the answer can be smaller than the size of the list.
std::size_t BrokenRoomScene::TipCount() const {
    std::size_t count = 0;
    for (const auto& tip : _tips) {
        count += tip ? 1 : 0;
    }
    return count;
}

// Stopping the timers owned by the scene keeps delayed steps, such as the pending start of a
// mini-game, from firing while the next scene loads.
void BrokenRoomScene::OnPrepareReplaceScene() {
    MainScene::OnPrepareReplaceScene();
    if (_brokenBuildingLayer) {
        KillTweens(&_brokenBuildingLayer->GetObject());
    }
    GetWorld().Timers().StopAll(this);
    StopStorySoundEffects();
}

void BrokenRoomScene::ReplaceRoomScene(MainSource source) {
    // Must come before the load, so that nothing of this room is still running or sounding when
    // the change begins.
    OnPrepareReplaceScene();
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(source, ResLoader()));
}

namespace {

// Lets the template name this component; the empty function means it takes no fields from there.
const ComponentRegistrar<BrokenRoomScene> kBrokenRoomSceneComponent("BrokenRoomScene",
                                                                    [](ComponentFields<BrokenRoomScene>&) {});
// Ties the scene name to its builder. Both registrars are namespace-scope objects, so this happens
// during static initialisation and not through a call.
const SceneRegistrar kBrokenRoomScene(BrokenRoomScene::kSceneName, &BuildBrokenRoomScene);

}  // namespace
}  // namespace lb
