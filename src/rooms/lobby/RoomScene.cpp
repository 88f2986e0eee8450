/*
 * Runs the lobby of the main story's current room. AwakeWithData picks the room, loads its
 * pictures, builds the building layer, the HUD and the design layer, and wires their signals to
 * the scene; TransitionDidFinish then starts the popup chain that the Check methods serve.
 * Tutorials, and plots started by the chain, re-arm it through DelayCheckAutoPopup when they end.
 * Finishing a room leads from the chest's reward through the completion popup to the next room and
 * a reload of the scene. The handles to the building, design, plot and guide layers can be empty,
 * so they are tested before use, and design mode decides whether showing and hiding the interface
 * acts on the HUD or on the design layer.
 */
#include "rooms/lobby/RoomScene.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "economy/views/RewardViews.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/random/VTRandom.h"
#include "framework/sound/SoundManager.h"
#include "framework/system/VTInAppReview.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTDeviceUtil.h"
#include "lobby/LobbyAlerts.h"
#include "lobby/MainButtons.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "rooms/alerts/ChooseRoomAlert.h"
#include "rooms/alerts/DesignAlerts.h"
#include "rooms/alerts/PremiumDecorationAlert.h"
#include "rooms/alerts/RoomAlerts.h"
#include "rooms/broken/lobby/BrokenRoomWidgets.h"
#include "rooms/lobby/RoomGuideLayer.h"
#include "rooms/lobby/RoomLobbies.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/model/StoryData.h"
#include "rooms/plot/PlotLayer.h"
#include "rooms/scene/BuildingLayer.h"
#include "rooms/view/BuildingRes.h"
#include "rooms/view/ChooseSkinPanel.h"
#include "rooms/view/CostFlight.h"
#include "rooms/view/DesignLayer.h"
#include "rooms/view/DesignProgressPanel.h"
#include "services/ads/AdManager.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

// The reward pictures are for the bar chest's preview of what finishing the room pays.
constexpr const char* kAtlases[] = {
    "ui/Kit.png",     "MainScene/MainLayer.png", "MainScene/BuildingLayer/BuildingLayer.png", ChooseRoomAlert::kAtlas,
    kRoomAlertsAtlas, RewardNode::kAtlas};

// Rounds a scale to two decimals: 0.837 becomes 83.7, then 84, then 0.84. An exact half goes to
// the even neighbour, so 0.125 gives 12.5, then 12, then 0.12, while 0.375 gives 0.38.
float RoundTo2(float value) {
    return std::nearbyint(value * 100.0f) / 100.0f;  // halves to even, as the rounding mode defaults
}

// Can be null, so the methods here test the result before they use it. Where a method derives the
// story from it, a non-null story also proves a non-null user.
std::shared_ptr<UserData> User() {
    return DataManager::CurrentUser();
}

}  // namespace

// Picks the scale at which the room, with the safe edge and a margin on both sides, fits the
// width. It never enlarges the room: from the needed width upwards the answer is 1.
float RoomScene::RoomScaleFor(float fitWidth, float safeEdge) {
    const float needed = kDesignWidth + 2.0f * (safeEdge + kRoomMargin);
    if (fitWidth < kDesignWidth) {
        const float scale = RoundTo2(fitWidth / needed);
        // Dividing by the design width alone gives up the edges and the margin, which yields a
        // larger scale than the one that fell below the smallest allowed.
        return scale < kSmallestRoomScale ? RoundTo2(fitWidth / kDesignWidth) : scale;
    }
    // Between the design width and the needed width the room shrinks just enough to keep its
    // margins. With 1200 needed, a fitWidth of 1150 gives 0.958, rounded to 0.96.
    return fitWidth < needed ? RoundTo2(fitWidth / needed) : 1.0f;
}

// Returns the room to show, or null without a user, a story or any configured room. When it has to
// fall back to another room, it also makes that room the current one and saves the story.
std::shared_ptr<RoomData> RoomScene::ResolveMainRoom() {
    auto user = User();
    auto story = user ? user->StoryData() : nullptr;
    if (!story) {
        return nullptr;
    }
    if (auto room = story->CurrentRoom(StoryBuildingType::Main); room && room->RoomCfg()) {
        return room;
    }
    // The saved room is no longer configured: the last unlocked room that is, else the first room.
    auto line = story->GetStoryBuilding(StoryBuildingType::Main);
    std::shared_ptr<RoomData> fallback;
    for (const auto& [buildingID, building] : line->Buildings()) {
        if (!building || !building->BuildingCfg()) {
            continue;
        }
        for (int roomID : building->RoomIDs()) {
            auto room = building->GetRoomData(roomID);
            // The first configured room is taken even if locked, and each later unlocked one
            // replaces it. With rooms 1 and 2 unlocked and 3 locked the result is 2; with all
            // three locked it stays 1.
            if (room && room->RoomCfg() && (room->IsUnlock() || !fallback)) {
                fallback = room;
            }
        }
    }
    if (fallback) {
        // Stored at once, so that the next entry finds a configured room through CurrentRoom and
        // does not search again.
        story->SetCurrentRoom(StoryBuildingType::Main, fallback->BuildingID(), fallback->RoomID());
        DataManager::SaveStoryData();
    }
    return fallback;
}

// The interface canvas's rectangle in world coordinates, given to the building layer as its screen
// area. Without a canvas the rectangle is a default one.
Rect RoomScene::SafeArea() const {
    const Object* canvas = _UICanvas.Get();
    if (!canvas) {
        return {};
    }
    const Rect local = canvas->LocalRect();
    const glm::vec2 a = canvas->LocalToWorld(local.min);
    const glm::vec2 b = canvas->LocalToWorld(local.max);
    // The corners are sorted per axis after the conversion, so min stays below max even if a
    // transform flips an axis.
    return {glm::min(a, b), glm::max(a, b)};
}

// Collected anew on each call, so the building layer gets the areas of the buttons as they stand
// at that moment. Without a HUD the list is empty.
std::vector<Rect> RoomScene::EventColumnAreas() const {
    // The right-hand column's buttons, each with its title, where they stand on screen.
    std::vector<Rect> areas;
    const MainLayer* main = GetMainLayer();
    if (!main) {
        return areas;
    }
    const auto worldRect = [](const Object& o) {
        const Rect local = o.LocalRect();
        const glm::vec2 a = o.LocalToWorld(local.min);
        const glm::vec2 b = o.LocalToWorld(local.max);
        return Rect{glm::min(a, b), glm::max(a, b)};
    };
    for (const Handle<MainButtonBase>& handle : main->RightActiveButtons()) {
        const MainButtonBase* button = handle.Get();
        // A button that is gone or hidden covers nothing, so it adds no area.
        if (!button || !button->GetObject().ActiveInHierarchy()) {
            continue;
        }
        Rect area = worldRect(button->GetObject());
        if (const Object* title = button->GetObject().Find(MainButtonBase::kTitleLabel);
            title && title->ActiveInHierarchy()) {
            const Rect t = worldRect(*title);
            // Grows the button's area to the smallest rectangle that also holds its title. A
            // button spanning 0 to 100 in height with a title from -30 to 10 gives -30 to 100.
            area = {glm::min(area.min, t.min), glm::max(area.max, t.max)};
        }
        areas.push_back(area);
    }
    return areas;
}

// Order matters here: the room is resolved before anything is built from it, the building canvas
// is looked up before its layer is made, and the HUD and the design layer exist before
// FitResolution scales them. Without a room the building layer is left out, and the rest of the
// scene is still set up.
void RoomScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    // Any other kind of parameter gives null here, and the source then keeps the value it had.
    _sceneParamRoom = std::dynamic_pointer_cast<SceneParamRoom>(data);
    _sceneType = SceneType::Room;
    if (_sceneParamRoom) {
        _mainSource = _sceneParamRoom->Source();
    }
    if (auto user = User()) {
        user->SetLastSceneType(SceneType::Room);
        user->SetGoBackScene(SceneType::Room);
        DataManager::SaveUserData();
        RoomLobbies::OpenChallenges(*user);
    }
    _roomData = ResolveMainRoom();
    MainScene::AwakeWithData(data);
    // The current room may still be locked, for instance when ResolveMainRoom fell back to the
    // first configured one. Entering it unlocks it.
    if (_roomData && !_roomData->IsUnlock()) {
        _roomData->Unlock();
    }
    // The loading screen covers this: the room's pictures are decoded before the scene shows.
    if (auto* res = BuildingResManager::Instance(); res != nullptr && res->GetRoomData() != _roomData) {
        res->LoadRoomRes(_roomData, false);
    }
    Object* canvas = GetWorld().Find(kBuildingCanvas, true);
    _buildingCanvas = canvas != nullptr ? Handle<Object>(canvas) : Handle<Object>();
    if (_roomData && canvas != nullptr) {
        if (BuildingLayer* layer = BuildingLayer::Create(_roomData, canvas)) {
            _buildingLayer = Handle<BuildingLayer>(layer);
            layer->MainLayeyShowUI.Add(this, &RoomScene::ShowUI);
            layer->MainLayeyHiddenUI.Add(this, &RoomScene::HiddenUI);
            layer->MainLayeyEnableUI.Add(this, &RoomScene::EnableUI);
            layer->MainLayeyDisableUI.Add(this, &RoomScene::DisableUI);
            // A plot that the building layer asks for belongs to a task, so it is marked as such.
            // Its end goes back to the building layer and not to the popup chain.
            layer->MainLayeyShowPlot.Add(this, [this](std::shared_ptr<PlotData> plot) { ShowPlot(plot, true); });
            layer->ShowMoreStarsAlert.Add(this, &RoomScene::ShowMoreStars);
            layer->OnDesignCompleted.Add(this, &RoomScene::OnDesignCompleted);
            layer->ShowPremiumDecorationAlert.Add(this, &RoomScene::ShowPremiumDecoration);
            // The tutorial comes and goes while the building layer stays, so these handlers look
            // the guide up when the signal arrives. Without a running tutorial the signal has no
            // effect.
            layer->OnDidGuideTaskButton.Add(this, [this] {
                if (_roomGuideLayer) {
                    _roomGuideLayer->OnDidGuideTaskButton();
                }
            });
            layer->OnDidGuideTaskPanel.Add(this, [this] {
                if (_roomGuideLayer) {
                    _roomGuideLayer->OnDidGuideTaskPanel();
                }
            });
            layer->OnDidGuideChooseSkinPanel.Add(this, [this] {
                if (_roomGuideLayer) {
                    _roomGuideLayer->OnDidGuideChooseSkinPanel();
                }
            });
            layer->OnDidGuideChooseSkin.Add(this, [this] {
                if (_roomGuideLayer) {
                    _roomGuideLayer->OnDidGuideChooseSkin();
                }
            });
            layer->CheckGuidePlayLevel.Add(this, [this] {
                if (_roomGuideLayer) {
                    _roomGuideLayer->CheckGuidePlayLevel();
                }
            });
            // These callbacks are plain functions with no owner attached, so they hold a handle
            // instead of the bare pointer. Once the scene is gone they answer with a zero delay or
            // an empty area.
            Handle<RoomScene> self(this);
            layer->OnCostStarAction = [self](glm::vec2 at, int cost) {
                return self ? self->OnCostStarAction(at, cost) : 0.0f;
            };
            layer->CoveredAreas = [self] { return self ? self->EventColumnAreas() : std::vector<Rect>{}; };
            layer->ScreenArea = [self] { return self ? self->SafeArea() : Rect{}; };
        }
    }
    CreateMainLayer();
    if (DesignLayer* design = _UICanvas ? DesignLayer::Create(_roomData, _UICanvas.Get()) : nullptr) {
        _designLayer = Handle<DesignLayer>(design);
        Handle<RoomScene> self(this);
        design->OnClickMainButton = [self](MainLayer::ButtonTag tag) {
            if (self) {
                self->OnClickMainButton(tag);
            }
        };
    }
    FitResolution();
    // The scene starts with its interface disabled. TransitionDidFinish arms the popup chain
    // later, and a tutorial enables the interface itself in MakeGuideLayer.
    DisableUI();
}

// Marks the chain as unfinished before arming it. Until it has finished, OnKeyBackClicked swallows
// the back key.
void RoomScene::TransitionDidFinish() {
    MainScene::TransitionDidFinish();
    SoundManager::PlayMainBackground();
    _autoPopupFinished = false;
    DelayCheckAutoPopup(kChainResumeSeconds);
}

BuildingLayer* RoomScene::GetBuildingLayer() const {
    return _buildingLayer.Get();
}

// The handle is filled in ShowPlot and emptied as soon as the plot layer reports its end, so it
// doubles as the flag for a running plot.
bool RoomScene::IsPlotShowing() const {
    return static_cast<bool>(_plotLayer);
}

// Fits the room and the panels to the screen by separate rules: the room's scale also leaves space
// for the safe edges and a margin, while the panels' scale follows the design width alone.
void RoomScene::FitResolution() {
    const float fit = VTDeviceUtil::GetFitWinWidth();
    const float scale = RoomScaleFor(fit, VTDeviceUtil::GetSafeHorizontalEdge());
    _buildingLayerScale = scale;
    if (_buildingLayer) {
        _buildingLayer->SetScale(scale);
    }
    // Panels are only ever shrunk. A screen at 90 percent of the design width gives them a scale
    // of 0.9; at the design width or above their scale is not touched here.
    if (fit < kDesignWidth) {
        if (MainLayer* hud = GetMainLayer()) {
            hud->SetUIPanelScale(RoundTo2(fit / kDesignWidth));
        }
        if (_designLayer) {
            _designLayer->SetUIPanelScale(RoundTo2(fit / kDesignWidth));
        }
    }
}

void RoomScene::LoadResources() {
    if (!Assets::HasInstance()) {
        return;
    }
    for (const char* atlas : kAtlases) {
        _resLoader->LoadSpriteAtlasAsset(atlas);
    }
}

// Releases through the same loader that LoadResources filled. Both do nothing when there is no
// asset system.
void RoomScene::UnloadResources() {
    if (!Assets::HasInstance()) {
        return;
    }
    _resLoader->UnloadAllRes();
}

// Handles the buttons special to this lobby and passes the other tags to the base scene. While a
// popup is up the tap is dropped, so a second tap cannot open another popup over the first.
void RoomScene::OnClickMainButton(MainLayer::ButtonTag tag) {
    if (IsShowingGameAlert()) {
        return;
    }
    switch (tag) {
        case MainLayer::ButtonTag::DesignModeOn:
            DesignModeOnAction();
            return;
        case MainLayer::ButtonTag::DesignModeOff:
            DesignModeOffAction();
            return;
        case MainLayer::ButtonTag::MainPlay:
            MainPlayAction();
            return;
        case MainLayer::ButtonTag::Design:
            DesignAction();
            return;
        case MainLayer::ButtonTag::ChooseRoom:
            ShowChooseRoom();
            return;
        case MainLayer::ButtonTag::BrokenRoom:
            EnterBrokenRooms();
            return;
        default:
            MainScene::OnClickMainButton(tag);
    }
}

void RoomScene::EnterBrokenRooms() {
    auto user = User();
    auto story = user ? user->StoryData() : nullptr;
    // A scene that is already being replaced must not start a second switch.
    if (!story || IsLeaving()) {
        return;
    }
    // The guide record and the building type are both changed before the one save, and the save
    // comes before the scene switch.
    story->BrokenGuideData().DidShowBroken();
    story->SetCurrentBuildingType(StoryBuildingType::Broken);
    DataManager::SaveStoryData();
    ReplaceBrokenScene(MainSource::None);
}

// Offers the store's rating sheet after a won level or on entering a new room, if that level or
// room is a rating point. It returns false on every path, so its answer never reports a popup to
// the caller.
bool RoomScene::CheckUserRate() {
    if (_didCheckUserRate) {
        return false;
    }
    // Set before the conditions are tested, so a check that fails on one of them is not repeated
    // by this scene object either.
    _didCheckUserRate = true;
    AdManager* ads = AdManager::Instance();
    auto app = DataManager::SharedAppInfo();
    auto user = User();
    if ((ads != nullptr && ads->UserANRRate() == AdUserANRRate::Critical) || !app || !user ||
        !app->IsInAppRateEnable()) {
        return false;
    }
    int room = 0;
    int level = 0;
    // The source decides which number is tested. The other stays 0, so the analytics call carries
    // either a level or a room.
    if (GetMainSource() == MainSource::PuzzleComplete) {
        level = user->UnlockedLevelID();
        if (!app->IsUserRateLevel(level)) {
            return false;
        }
    } else if (GetMainSource() == MainSource::NewRoom && _roomData) {
        room = _roomData->EventRoomID();
        if (!app->IsUserRateRoom(room)) {
            return false;
        }
    } else {
        return false;
    }
    if (VTInAppReview::TryToShow()) {
        // Counted and saved only when the sheet was actually requested; a refused attempt leaves
        // the app record as it was.
        app->DidShowInAppRated();
        DataManager::SaveAppData();
        TAManager::InAppReview(room, level);
    }
    return false;
}

bool RoomScene::CheckUnlockNewBrokenRoom() {
    auto user = User();
    auto story = user ? user->StoryData() : nullptr;
    if (!story) {
        return false;
    }
    // The callback rebuilds the broken-room button, so that it reflects the new state, and then
    // takes the popup chain up again. The cast is needed because the HUD hands out a general
    // button; any other kind is left alone.
    return ShowNewBrokenRoomAlert(*this, story->CheckUnlockNewBrokenRoom(nullptr, user->CurrentLevelID()), [this] {
        if (MainLayer* hud = GetMainLayer()) {
            if (auto* button = dynamic_cast<BrokenRoomButton*>(hud->BrokenRoomButton())) {
                button->Init();
            }
        }
        DelayCheckAutoPopup(kChainResumeSeconds);
    });
}

void RoomScene::DesignModeOnAction() {
    // Design mode hides the controls a running tutorial points at; the tutorial keeps the lobby until it ends.
    if (_roomGuideLayer) {
        return;
    }
    if (_buildingLayer) {
        _buildingLayer->SetDesignMode(true);
    }
    if (MainLayer* hud = GetMainLayer()) {
        // Calls the HUD directly, because the scene's own HiddenUI tests design mode. That mode
        // was switched on just above, so the scene's method would hide the design layer and leave
        // the HUD in place.
        hud->HiddenUI(true);
    }
    if (_designLayer) {
        _designLayer->ShowUI(true);
        _designLayer->UpdateProgressBar();
    }
}

// Undoes DesignModeOnAction in the same order. Design mode is cleared first, so that later ShowUI
// and HiddenUI calls act on the HUD again.
void RoomScene::DesignModeOffAction() {
    if (_buildingLayer) {
        _buildingLayer->SetDesignMode(false);
    }
    if (_designLayer) {
        _designLayer->HiddenUI(true);
    }
    if (MainLayer* hud = GetMainLayer()) {
        hud->ShowUI(true);
    }
}

void RoomScene::DesignAction() {
    if (DesignAlert* alert = DesignAlert::Create(_roomData)) {
        ShowGameAlert(alert, true);
    }
}

void RoomScene::ShowChooseRoom() {
    ChooseRoomAlert* alert = ChooseRoomAlert::Create();
    if (alert == nullptr) {
        return;
    }
    alert->OnDidEnterRoom.Add(this, [this] { ReplaceRoomScene(MainSource::Room); });
    ShowGameAlert(alert, false);
}

// Opens the popup for a premium decoration with the skin now selected in the choice panel, or skin
// 0 without a panel.
void RoomScene::ShowPremiumDecoration(std::shared_ptr<SlotData> slot) {
    BuildingLayer* layer = _buildingLayer.Get();
    ChooseSkinPanel* panel = layer != nullptr ? layer->GetChooseSkinPanel() : nullptr;
    PremiumDecorationAlert* alert =
        PremiumDecorationAlert::Create(std::move(slot), panel != nullptr ? panel->SelectedSkinID() : 0);
    if (alert == nullptr || layer == nullptr) {
        if (layer != nullptr) {
            // The building layer gets an answer even when no popup could be made: it is told of a
            // cancel, as if the player had declined.
            layer->OnPremiumDecorationCancel();
        }
        return;
    }
    // The building layer is the subscriber here, not the scene, so the popup's three outcomes
    // reach it without passing through this class.
    alert->OnPremiumDecorationCancel.Add(layer, &BuildingLayer::OnPremiumDecorationCancel);
    alert->OnPremiumDecorationDidWatch.Add(layer, &BuildingLayer::OnPremiumDecorationDidWatch);
    alert->OnPremiumDecorationDidBuy.Add(layer, &BuildingLayer::OnPremiumDecorationDidBuy);
    ShowGameAlert(alert, false);
}

// Play behaves differently during a tutorial: if the conditions hold, the level starts at once
// without the start popup. Otherwise the tutorial is closed and the usual popup opens.
void RoomScene::MainPlayAction() {
    if (RoomGuideLayer* guide = _roomGuideLayer.Get()) {
        guide->OnDidGuidePlayLevel();
        auto user = User();
        auto lives = user ? user->LivesData() : nullptr;
        auto story = user ? user->StoryData() : nullptr;
        // A player who began in the broken rooms has won levels there: the tutorial's level starts for them too.
        const bool direct =
            user && (user->CurrentLevelID() <= 1 ||
                     (story && story->BrokenGuideData().IsBeginingScene() && user->IsBrokenRoomUnlocked()));
        if (lives && lives->CanStartLevel() && direct) {
            if (auto gameData = LevelLauncher::MakeGameData(user->CurrentLevelID())) {
                ReplaceGameScene(std::move(gameData));  // the lobby's own switch: input off, waiting rewards landed
                return;
            }
        }
        // Reached when there is no life, the level is not a direct one or its data could not be
        // made. The tutorial ends and the chain is reported finished before the start popup
        // appears.
        guide->EndGuide();
        AutoPopupDidFinished();
    }
    ShowGameStartAlert();
}

RoomGuideLayer* RoomScene::GetRoomGuideLayer() const {
    return _roomGuideLayer.Get();
}

// Returns true only once a tutorial is running. With a step due but no layer made it returns
// false, as if nothing were due.
bool RoomScene::CheckRoomGuide() {
    auto user = User();
    auto story = user ? user->StoryData() : nullptr;
    // In design mode the task buttons and the HUD a tutorial points at are hidden, so it could not be
    // followed: it is left for a later check of the chain.
    if (!story || !_roomData || !_buildingLayer || !_UICanvas || _buildingLayer->DesignMode()) {
        return false;
    }
    // The user is not tested again, because the story was obtained through it. Missing star data
    // counts as 0 stars.
    const int stars = user->StarData() ? user->StarData()->Stars() : 0;
    const RoomGuideStep step = RoomGuideLayer::DueStep(
        *_roomData, story->RoomGuideData(), story->BrokenGuideData().IsBeginingScene(), user->CurrentLevelID(), stars);
    if (step == RoomGuideStep::None) {
        return false;
    }
    RoomGuideLayer* guide = MakeGuideLayer(story);
    if (guide == nullptr) {
        return false;
    }
    guide->StartGuide(step);
    return true;
}

// Points once at the broken-room button. The story is tested before the user is used, and the
// button must exist and be visible, since the arrow would otherwise have no target.
bool RoomScene::CheckBrokenGuide() {
    auto user = User();
    auto story = user ? user->StoryData() : nullptr;
    MainLayer* hud = GetMainLayer();
    VTButton* button = hud != nullptr ? hud->BrokenRoomButton() : nullptr;
    if (!story || !user->IsBrokenRoomUnlocked() || button == nullptr || !button->GetObject().ActiveInHierarchy() ||
        !_buildingLayer || !_UICanvas || _buildingLayer->DesignMode()) {
        return false;
    }
    BrokenGuideData& broken = story->BrokenGuideData();
    // Players who have finished that guide, have already been shown the broken rooms or began
    // there need no pointer.
    if (broken.IsFinished() || broken.ShowedBroken() || broken.IsBeginingScene()) {
        return false;
    }
    broken.SetStep(BrokenRoomGuideStep::BrokenButton);
    RoomGuideLayer* guide = MakeGuideLayer(story);
    if (guide == nullptr) {
        return false;
    }
    guide->GuideBrokenButton();
    return true;
}

// Shared by both tutorials. Callers must have checked the building layer and the interface canvas,
// because the building layer is used here without a test.
RoomGuideLayer* RoomScene::MakeGuideLayer(const std::shared_ptr<StoryData>& story) {
    // Under the popup container: a popup opened later (the settings sheet) covers the tutorial.
    VTNode* alerts = GameAlertContainer();
    Object* parent = alerts != nullptr ? &alerts->GetObject() : _UICanvas.Get();
    RoomGuideLayer* guide = RoomGuideLayer::Create(*this, _roomData, story, parent);
    if (guide == nullptr) {
        return nullptr;
    }
    // The player has to tap the control that the tutorial points at, so the interface is enabled
    // now; OnDidEndGuide disables it again.
    EnableUI();
    _buildingLayer->SetIsRoomGuide(true);
    _roomGuideLayer = Handle<RoomGuideLayer>(guide);
    guide->OnDidEndGuide.Add(this, [this] { OnDidEndGuide(); });
    return guide;
}

// Removes the guide and empties its handle. That also releases the back key and design mode, which
// are both refused while the handle is set.
void RoomScene::OnDidEndGuide() {
    if (_roomGuideLayer) {
        _roomGuideLayer->GetObject().Destroy();
    }
    _roomGuideLayer = Handle<RoomGuideLayer>();
    if (_buildingLayer) {
        _buildingLayer->SetIsRoomGuide(false);
    }
    // A tutorial that gave up hands the screen back to the chain, which goes on from here.
    DisableUI();
    DelayCheckAutoPopup(kChainResumeSeconds);
}

// Opens the start popup for the next level. A null popup needs no handling here, since LevelStart
// has already put the more-levels popup on the chain where that applies.
void RoomScene::ShowGameStartAlert() {
    auto user = User();
    LevelEntryAlert* alert = user ? RoomLobbies::LevelStart(*this, *user) : nullptr;
    if (alert == nullptr) {
        return;
    }
    alert->OnGameStartAlertDidPlay.Add(this,
                                       [this](std::shared_ptr<GameData> data) { ReplaceGameScene(std::move(data)); });
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        // If the popup was opened while the chain was still under way, closing it lets the chain
        // go on. After the chain has finished, closing it starts nothing.
        if (!IsAutoPopupFinished()) {
            DelayCheckAutoPopup(kChainResumeSeconds);
        }
    });
    ShowGameAlert(alert, true);
}

void RoomScene::ShowMoreStars() {
    MoreStarsAlert* alert = MoreStarsAlert::Create();
    if (alert == nullptr) {
        ShowGameStartAlert();  // stars come from levels: the level start is where the player gets more
        return;
    }
    // The building layer raises this popup, so hiding and restoring the interface around it is
    // wired by hand.
    alert->OnAlertWillShow.Add(this, [this](VTAlertBase* shown) { HiddenUIWhenAlertShow(shown); });
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase* gone) {
        // The signal belongs to this one popup, so the downcast holds. If the player chose Play,
        // the start popup follows and the interface is not restored in between.
        auto* stars = static_cast<MoreStarsAlert*>(gone);
        if (stars->DidClickPlay()) {
            ShowGameStartAlert();
        } else {
            ShowUIWhenAlertDismiss(gone);
        }
    });
    ShowGameAlert(alert, false);
}

// Returns true on every path, so the key counts as handled even when nothing happens. The chain, a
// plot, a tutorial and flying stars block it; then come leaving design mode, the building layer's
// own use and finally the quit popup.
bool RoomScene::OnKeyBackClicked() {
    if (!IsAutoPopupFinished() || _plotLayer || _roomGuideLayer || _costStarActioning) {
        return true;
    }
    BuildingLayer* layer = _buildingLayer.Get();
    // Leaves design mode only when nothing is being touched there. With a touch target the key
    // goes to the building layer below.
    if (layer != nullptr && layer->DesignMode() && layer->TouchTarget() == nullptr) {
        DesignModeOffAction();
        return true;
    }
    if ((layer == nullptr || !layer->OnKeyBackClicked()) && !IsShowingGameAlert()) {
        ShowQuitGameAlert();
    }
    return true;
}

// EnableUI and DisableUI treat the design layer together with the HUD, whichever of them is
// visible, so switching design mode needs no further enabling.
void RoomScene::EnableUI() {
    MainScene::EnableUI();
    if (_designLayer) {
        _designLayer->SetEnabled(true);
    }
}

void RoomScene::DisableUI() {
    MainScene::DisableUI();
    if (_designLayer) {
        _designLayer->SetEnabled(false);
    }
}

// In design mode the HUD stays hidden and the design layer is shown in its place, with its
// progress bar refreshed in case a task was completed meanwhile.
void RoomScene::ShowUI() {
    if (_buildingLayer && _buildingLayer->DesignMode()) {
        if (_designLayer) {
            _designLayer->ShowUI(true);
            _designLayer->UpdateProgressBar();
        }
        return;
    }
    MainScene::ShowUI();
}

void RoomScene::HiddenUI() {
    if (_buildingLayer && _buildingLayer->DesignMode()) {
        if (_designLayer) {
            _designLayer->HiddenUI(true);
        }
        return;
    }
    MainScene::HiddenUI();
}

// The building layer has separate buttons for design mode and for normal play. Only the set in use
// is hidden, and ShowUIWhenAlertDismiss brings back the set for the mode in force at that time.
void RoomScene::HiddenUIWhenAlertShow(VTAlertBase* alert) {
    MainScene::HiddenUIWhenAlertShow(alert);
    if (_buildingLayer) {
        if (_buildingLayer->DesignMode()) {
            _buildingLayer->HiddenDesignTaskButtons();
        } else {
            _buildingLayer->HiddenTaskButtons();
        }
    }
}

void RoomScene::ShowUIWhenAlertDismiss(VTAlertBase* alert) {
    MainScene::ShowUIWhenAlertDismiss(alert);
    if (_buildingLayer) {
        if (_buildingLayer->DesignMode()) {
            _buildingLayer->ShowDesignTaskButtons();
        } else {
            _buildingLayer->ShowTaskButtons(0.0f);
        }
    }
}

void RoomScene::EnableBuildingUI() {
    if (_buildingLayer) {
        _buildingLayer->EnableTaskButtons();
    }
}

void RoomScene::DisableBuildingUI() {
    if (_buildingLayer) {
        _buildingLayer->DisableTaskButtons();
    }
}

// Starts a plot that is due and returns whether its layer is really up. If the layer could not be
// made the answer is false, and the plot keeps its status.
bool RoomScene::CheckPlot() {
    if (!_roomData) {
        return false;
    }
    // The first unplayed plot whose tasks are all done: the opening one, or one a quit cut off after its task.
    std::shared_ptr<PlotData> due;
    for (const auto& [id, plot] : _roomData->Plots()) {
        auto cfg = plot ? plot->PlotCfg() : nullptr;
        if (!cfg || plot->Status() != PlotStatus::None) {
            continue;
        }
        // An empty task list counts as all done, which makes the opening plot ready at once. An id
        // without task data also counts as done, so it cannot block the plot. With tasks 1 and 2
        // and only 1 completed, the plot waits.
        const bool ready = std::all_of(cfg->TaskIDs.begin(), cfg->TaskIDs.end(), [this](int taskID) {
            auto task = _roomData->GetTaskData(taskID);
            return !task || task->Status() == TaskStatus::Completed;
        });
        if (ready) {
            due = plot;
            break;
        }
    }
    if (!due) {
        return false;
    }
    ShowPlot(due, false);
    return static_cast<bool>(_plotLayer);
}

// Plays a plot for the chain or for a task. The origin decides who hides the interface and who
// continues afterwards: a task's plot leaves both to the building layer, while a chain's plot has
// them handled here.
void RoomScene::ShowPlot(std::shared_ptr<PlotData> plot, bool fromTask) {
    if (!plot || !_UICanvas) {
        return;
    }
    PlotLayer* layer = PlotLayer::Create(_roomData, plot, _UICanvas.Get());
    if (layer == nullptr) {
        // Without the player the flow must still go on.
        if (fromTask && _buildingLayer) {
            // Marked as finished and saved, so that CheckPlot does not pick the same plot again,
            // before the task's flow is resumed.
            plot->SetStatus(PlotStatus::Finished);
            _roomData->Save();
            _buildingLayer->OnPlotLayerDidFinished();
        }
        return;
    }
    _plotLayer = Handle<PlotLayer>(layer);
    _plotFromTask = fromTask;
    layer->OnShake.Add(this, &RoomScene::OnShake);
    layer->OnPlotLayerDidFinished.Add(this, [this] {
        // Forgotten first: the flow that goes on may start the next plot at once.
        const bool fromTask = _plotFromTask;
        // The origin was copied to a local first, because a plot started from the call below would
        // overwrite the member.
        _plotLayer = Handle<PlotLayer>();
        if (fromTask && _buildingLayer) {
            _buildingLayer->OnPlotLayerDidFinished();
            return;
        }
        ShowUI();
        if (_buildingLayer) {
            _buildingLayer->ShowTaskButtons(0.0f);
        }
        DelayCheckAutoPopup(kChainResumeSeconds);
    });
    if (!fromTask) {
        HiddenUI();
        if (_buildingLayer) {
            _buildingLayer->HiddenTaskButtons();
        }
    }
    // Started last, with the handle set and both signals connected, so that an end reported during
    // the start is not missed.
    layer->StartPlot();
}

// Shakes the room around its resting place. A call during a shake is ignored, because it would
// take a displaced position as the resting one and leave the room off its place.
void RoomScene::OnShake() {
    if (!_buildingLayer || _shaking) {
        return;
    }
    _shaking = true;
    Handle<BuildingLayer> layer = _buildingLayer;
    const glm::vec2 rest = layer->Position2D();
    // The tween serves only as a clock: its value is ignored, and each update draws a new offset
    // from the resting position. The offsets therefore do not add up and stay within kShakeReach
    // on each axis.
    FloatTo(
        this, [] { return 0.0f; },
        [layer, rest](const float&) {
            if (layer) {
                layer->SetPosition2D(rest + glm::vec2(VTRandom::RandomFloatBetween(-kShakeReach, kShakeReach),
                                                      VTRandom::RandomFloatBetween(-kShakeReach, kShakeReach)));
            }
        },
        1.0f, kShakeSeconds)
        .Ease(Ease::Linear)
        .OnComplete(this, [this, layer, rest] {
            _shaking = false;
            if (layer) {
                // The last random offset is removed, which puts the room exactly where it stood.
                layer->SetPosition2D(rest);
            }
        });
}

// Flies the cost from the star counter to the given point and returns the seconds until the
// landing, so that the building layer can time what follows. Without a HUD the flight starts at
// its own end point.
float RoomScene::OnCostStarAction(glm::vec2 end, int cost) {
    MainLayer* hud = GetMainLayer();
    const glm::vec2 start = hud != nullptr ? hud->CollectStarPosition() : end;
    const CostFlightStyle style;  // stars: one per unit
    // The stars leave at the panel's size, which follows the HUD's scale.
    const float k = hud != nullptr && hud->TopUI() != nullptr ? hud->TopUI()->GetObject().LocalScale().x : 1.0f;
    const float landing = FlyCost(this, _UICanvas.Get(), start, end, cost, style, k);
    _costStarActioning = true;
    // The back key is blocked for just as long as the returned delay.
    Sequence(this).AppendInterval(landing).Then([this] { _costStarActioning = false; });
    return landing;
}

// Used by the reward popup and by the path without one. A room whose reward is already claimed is
// left alone, so a later call pays nothing.
void RoomScene::ClaimRoomReward() {
    if (!_roomData || _roomData->DidClaimReward()) {
        return;
    }
    auto user = User();
    _roomData->ClaimReward([user](const std::vector<RewardPtr>& rewards) {
        if (user) {
            // Straight to the counters: the popup's nodes only fly for the look, nothing waits for them.
            user->AddRewards(rewards, 1, false);
        }
    });
    DataManager::SaveUserData();
}

// Pays the finished room through the chest popup and returns true when that popup is accepted.
// From a task, its dismissal leads on to the completion popup; from the chain no such step is
// attached, and CheckNewRoom can offer the next room.
bool RoomScene::ShowDesignReward(glm::vec2 chestWorldPosition, bool fromChain) {
    auto cfg = _roomData ? _roomData->RoomCfg() : nullptr;
    if (!cfg || !_UICanvas) {
        return false;
    }
    // The popup takes the chest's place in the canvas's own coordinates, so the world position is
    // converted first.
    const glm::vec2 local = _UICanvas->WorldToLocal(chestWorldPosition);
    DesignRewardAlert* alert = DesignRewardAlert::Create(cfg->Rewards, local);
    if (alert == nullptr) {
        // Without the popup the room is still paid and the story moves on.
        ClaimRoomReward();
        if (!fromChain) {
            ShowDesignCompletedAlert();
        }
        return false;
    }
    alert->OnClaimRewards.Add(this, [this](std::vector<Handle<RewardNode>>, float) {
        ClaimRoomReward();
        ShowUI();
    });
    CollectRewardsOf(alert);
    if (fromChain) {
        // The delay goes to the chain here, while the task's path waits the same time with its own
        // timer before the completion popup.
        return ShowChainAlert(alert, false, kAfterRewardDelay);
    }
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        Timers().After(this, kAfterRewardDelay, [this] { ShowDesignCompletedAlert(); });
    });
    ShowGameAlert(alert, false);
    return true;
}

void RoomScene::OnDesignCompleted(glm::vec2 chestWorldPosition) {
    ShowDesignReward(chestWorldPosition, false);
    // The next room may be a rating point: the store's sheet gets ready while the room is celebrated.
    auto app = DataManager::SharedAppInfo();
    // CheckUserRate applies the same test to the new room after the reload. Finishing the room
    // with event number 4 therefore looks at 5.
    if (app && _roomData && app->IsInAppRateEnable() && app->IsUserRateRoom(_roomData->EventRoomID() + 1)) {
        VTInAppReview::Prepare();
    }
}

// Leads to UnlockNewRoom with or without its popup, so the story moves on either way.
void RoomScene::ShowDesignCompletedAlert() {
    HiddenUI();
    DesignCompletedAlert* alert = DesignCompletedAlert::Create(_roomData);
    if (alert == nullptr) {
        UnlockNewRoom();
        return;
    }
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { UnlockNewRoom(); });
    ShowGameAlert(alert, false);
}

// Moves the story to the next room, or tells the player that more are coming when there is none.
void RoomScene::UnlockNewRoom() {
    auto user = User();
    auto story = user ? user->StoryData() : nullptr;
    auto line = story && _roomData ? story->GetStoryBuilding(_roomData->BuildingType()) : nullptr;
    auto next = line ? line->CheckUnlockNewRoom(_roomData) : nullptr;
    if (next) {
        // Saved before the popup is shown, so a player who quits while it is open finds the new
        // room on the next start.
        story->SetCurrentRoom(next->BuildingType(), next->BuildingID(), next->RoomID());
        DataManager::SaveStoryData();
        NewRoomAlert* alert = NewRoomAlert::Create(next);
        if (alert == nullptr) {
            ReplaceRoomScene(MainSource::NewRoom);
            return;
        }
        alert->OnEnterNewRoom.Add(this, [this] { ReplaceRoomScene(MainSource::NewRoom); });
        ShowGameAlert(alert, false);
        return;
    }
    // No scene change follows here, so this lobby has to become usable again. Its interface was
    // hidden for the completion popup, hence the ShowUI when no further popup can be made.
    EnableUI();
    if (MoreRoomsAlert* alert = MoreRoomsAlert::Create()) {
        ShowGameAlert(alert, true);
    } else {
        ShowUI();
    }
}

bool RoomScene::CheckDesignReward() {
    // A room finished before a quit: its chest now, the next room after it.
    if (!_roomData || !_roomData->CheckCompletedAllTasks() || _roomData->DidClaimReward()) {
        return false;
    }
    // The chest's place comes from the progress panel if there is one, else from the interface
    // canvas, else it is the origin. The reward is offered in each case.
    glm::vec2 chest = _UICanvas ? _UICanvas->WorldPosition() : glm::vec2(0.0f);
    if (_buildingLayer) {
        _buildingLayer->HiddenTaskButtons();
        if (DesignProgressPanel* panel = _buildingLayer->GetDesignProgressPanel()) {
            chest = panel->GetRewardPosition();
        }
    }
    if (ShowDesignReward(chest, true)) {
        return true;
    }
    return false;
}

// Offers a room that can be unlocked without a completion in this session. Unlike UnlockNewRoom,
// it asks the building line without naming a finished room.
bool RoomScene::CheckNewRoom() {
    auto user = User();
    auto story = user ? user->StoryData() : nullptr;
    auto line = story && _roomData ? story->GetStoryBuilding(_roomData->BuildingType()) : nullptr;
    auto next = line ? line->CheckUnlockNewRoom() : nullptr;
    if (!next) {
        return false;
    }
    story->SetCurrentRoom(next->BuildingType(), next->BuildingID(), next->RoomID());
    DataManager::SaveStoryData();
    NewRoomAlert* alert = NewRoomAlert::Create(next);
    if (alert == nullptr) {
        return false;
    }
    // The source is Room and not NewRoom, so CheckUserRate, which accepts only a completed puzzle
    // or NewRoom, does not ask for a rating after this path.
    alert->OnEnterNewRoom.Add(this, [this] { ReplaceRoomScene(MainSource::Room); });
    return ShowChainAlert(alert, false);
}

// Runs once per scene object, and only on arrival from passing the last level. An available update
// takes precedence over the more-levels popup.
bool RoomScene::CheckMoreLevels() {
    if (_mainSource != MainSource::PassAllLevels || _didCheckMoreLevels) {
        return false;
    }
    _didCheckMoreLevels = true;
    auto user = User();
    if (!user || !user->IsPassedAllLevels()) {
        return false;
    }
    auto app = DataManager::SharedAppInfo();
    if (app && app->CanUpdateVersion()) {
        return ShowChainAlert(UpdateRemindAlert::Create(GetWorld()), true);
    }
    return ShowChainAlert(MoreLevelsAlert::Create(), true);
}

// Reloads this kind of scene for the room now stored as current, so callers change the room first.
// The base scene's preparation runs before the load is requested.
void RoomScene::ReplaceRoomScene(MainSource source) {
    OnPrepareReplaceScene();
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(source, _resLoader));
}

namespace {

// The room under the HUD: the room's own canvas, then the interface canvas with the popup container.
void BuildRoomScene(World& world) {
    Object& building = world.CreateObject(RoomScene::kBuildingCanvas);
    building.Add<Canvas>();
    Object& ui = world.CreateObject(MainScene::kUICanvas);
    ui.Add<Canvas>();
    ui.Add<VTNode>();
    Object& alerts = ui.AddChild(MainScene::kGameAlert);
    alerts.EnsureRect();
    alerts.Stretch();
    alerts.Add<VTNode>();
    // The scene object comes last, because its AwakeWithData looks up the building canvas by name
    // and needs it to exist.
    world.CreateObject(RoomScene::kSceneName).Add<RoomScene>();
}

// Registers the builder under the scene's name during static initialisation, before any scene is
// loaded by that name.
const SceneRegistrar kRoomScene(RoomScene::kSceneName, &BuildRoomScene);

}  // namespace

}  // namespace lb
