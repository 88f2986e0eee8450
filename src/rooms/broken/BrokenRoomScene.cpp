/*
 * Puts the saved broken room on its canvas and moves its layer between the opening close-up, the
 * resting place and the plot zoom. AwakeWithData settles the room and its progress first, then
 * creates the layer; TransitionDidFinish restarts the popup chain that the begin animation and
 * plots hand back to when they end. FitResolution sets _buildingLayerScale, the base that the
 * zooms and plot moves multiply. GetCheckPlot decides both whether a first visit opens close up
 * and which plot CheckPlot starts. Leaving goes through OnPrepareReplaceScene, which stops tweens,
 * timers and callbacks before the next scene loads.
 */
#include "rooms/broken/BrokenRoomScene.h"

#include <cmath>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/VTRandom.h"
#include "framework/core/VTScheduler.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTDeviceUtil.h"
#include "rooms/broken/BrokenBuildingLayer.h"
#include "rooms/model/StoryData.h"
#include "rooms/plot/PlotLayer.h"
#include "rooms/view/BuildingRes.h"

namespace lb {
namespace {

// LoadResources and UnloadResources both walk this list, so an atlas added here is loaded and
// released as a pair.
constexpr const char* kAtlases[] = {"ui/Kit.png", "MainScene/MainLayer.png", "BrokenRoom/BuildingLayer.png"};
constexpr float kSidePadding = 200.0f;
constexpr float kMinFitScale = 0.75f;

// Where the first visit opens: the disaster, close up (scale, then position before the layer's fit scale).
struct OpeningZoom {
    int room;
    float scale;
    glm::vec2 position;
};
// A room listed here also needs a case in PlayBeginZoom that brings the layer back to the origin
// at the fit scale; without one it would stay close up.
constexpr OpeningZoom kOpeningZooms[] = {
    {1, 1.9f, {24.0f, 39.0f}}, {2, 2.0f, {734.0f, 248.0f}}, {3, 1.7f, {771.0f, -227.0f}}, {4, 1.8f, {-115.0f, 236.0f}}};

float Round2(float value) {
    return std::round(value * 100.0f) / 100.0f;
}

// Null while there is no data manager or no current user, so callers test the result before use.
std::shared_ptr<StoryData> Story() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->StoryData() : nullptr;
}

// The room's canvas is made here, outside the template, and AwakeWithData finds it again by the
// same name. A template that cannot be built is reported and leaves the canvas standing alone.
void BuildBrokenRoomScene(World& world) {
    Object& building = world.CreateObject(BrokenRoomScene::kBuildingCanvas);
    building.Add<Canvas>().SetOrder(0);
    if (!TemplateLoader::HasInstance() || !TemplateLoader::Instance().Instantiate(BrokenRoomScene::kTemplate, world)) {
        Diagnostics::Report(ProblemKind::MissingAsset, BrokenRoomScene::kTemplate,
                            "the broken-room scene did not build");
    }
}

}  // namespace

// Although const, this can change the story: when it falls back to another room it makes that room
// the current one. Null means that no building or no configured room was found, and the scene then
// runs without a room layer.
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
    // An unlocked candidate replaces the one held, a locked one is taken just when nothing is held
    // yet. With rooms 1 and 2 unlocked and 3 locked the result is 2; with all three locked it is
    // 1.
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

void BrokenRoomScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    auto* param = ParamAs<SceneParamBroken>(data);
    _sceneType = SceneType::BrokenRoom;
    _mainSource = param ? param->Source() : MainSource::None;
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (user) {
        user->SetLastSceneType(SceneType::BrokenRoom);
        user->SetGoBackScene(SceneType::BrokenRoom);
    }
    // The room is chosen before the base class awakes and before the layer is created, because the
    // layer is built from it.
    _roomData = FindRoom();
    if (_roomData) {
        _roomData->SyncSlot();
        if (!_roomData->Unlock()) {
            Diagnostics::Log(LogLevel::Warning, "BrokenRoomScene: the room's progress could not be written");
        }
        if (auto story = Story()) {
            story->BrokenGuideData().DidEnterRoom(_roomData->RoomID());
        }
        // The room's pictures are decoded under the loading screen.
        if (auto* res = BuildingResManager::Instance(); res && res->GetRoomData() != _roomData) {
            res->LoadRoomRes(_roomData, false);
        }
    }
    // One save covers the steps above: the last and go-back scene types, a fallback room, the
    // unlock and the guide's room entry.
    if (user) {
        DataManager::SaveUserData();
    }
    MainScene::AwakeWithData(data);
    _buildingCanvas = GetWorld().Find(kBuildingCanvas, true);
    if (_buildingCanvas && _roomData) {
        _brokenBuildingLayer = BrokenBuildingLayer::Create(_roomData, *_buildingCanvas);
    }
    CreateMainLayer();
    // Popups stand over the HUD.
    if (VTNode* alerts = GameAlertContainer()) {
        alerts->GetObject().SetAsLastSibling();
    }
    // A visit counts as the first until a task of the room is completed, so leaving without
    // finishing one brings the same opening again.
    const bool firstVisit = _roomData && !_roomData->CheckCompletedAnyTasks();
    if (firstVisit) {
        HiddenMainUI(false);
    }
    FitResolution();
    // The close-up has to follow FitResolution, which supplies the scale it multiplies and would
    // otherwise overwrite the zoom with the plain fit scale.
    if (firstVisit) {
        UpdateBrokenBuildingLayerPos(_roomData->RoomID());
    }
    DisableUI();
    InitFirstSlotGuide();
}

// Shrinks the room when the window is narrower than the design width plus padding and safe edge on
// both sides. Say the design is 1000 and the safe edge 0, so the total is 1400: a width of 1120
// gives 0.8. A width of 980 would give 0.7, which is under 0.75 and narrower than the design, so
// the padding is given up and the scale becomes 0.98. At 1400 or more the scale is left as it was.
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
}

// Does nothing unless a plot is due, the same condition under which CheckBeginAnimation plays the
// zoom back out. At a fit scale of 0.8, room 1 opens at scale 1.52 and position (19.2, 31.2).
void BrokenRoomScene::UpdateBrokenBuildingLayerPos(int roomID) {
    if (!_brokenBuildingLayer || !GetCheckPlot()) {
        return;
    }
    for (const OpeningZoom& zoom : kOpeningZooms) {
        if (zoom.room == roomID) {
            _brokenBuildingLayer->SetScale(zoom.scale * _buildingLayerScale);
            _brokenBuildingLayer->SetPosition2D(zoom.position * _buildingLayerScale);
        }
    }
}

// Raises _guideFirstSlot when the story stands in building 1, room 1, the guide is unfinished and
// its first task is open but not yet done. The flag later decides whether the room enters design
// mode after the opening.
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
        Assets::Instance().Atlases().Load(atlas);
    }
}

void BrokenRoomScene::UnloadResources() {
    if (!Assets::HasInstance()) {
        return;
    }
    for (const char* atlas : kAtlases) {
        Assets::Instance().Atlases().Unload(atlas);
    }
}

// The chain is marked unfinished before it is checked, which also keeps IsBusy true and the back
// key idle until it has run out.
void BrokenRoomScene::TransitionDidFinish() {
    MainScene::TransitionDidFinish();
    SoundManager::PlayBrokenBackground();
    _autoPopupFinished = false;
    CheckAutoPopup();
}

// True means the animation has taken over and its timer will call CheckAutoPopup again; false lets
// the caller go on at once. The flag is set before the task test, so the second call returns false
// and the chain moves past this step.
bool BrokenRoomScene::CheckBeginAnimation() {
    if (_showedBeginAnimation || !_roomData) {
        return false;
    }
    _showedBeginAnimation = true;
    if (_roomData->CheckCompletedAnyTasks()) {
        return false;
    }
    float begin = 0.0f;
    if (GetCheckPlot()) {
        PlayBeginZoom(begin);
    }
    // Waits for the longer of the two: a layer animation of 1.2 seconds beside room 1's zoom of
    // 1.95 gives 1.95.
    const float d = std::max(_brokenBuildingLayer ? _brokenBuildingLayer->PlayBeginAnimation() : 0.0f, begin);
    GetWorld().Timers().After(this, d, [this] {
        // With a plot due the HUD stays hidden, and OnPlotFinished sets the design mode and shows
        // the HUD in its place.
        if (!GetCheckPlot()) {
            if (_brokenBuildingLayer) {
                _brokenBuildingLayer->SetDesignMode(_guideFirstSlot);
            }
            ShowUI();
        }
        CheckAutoPopup();
    });
    return true;
}

// Writes the zoom's length to seconds, which must equal the sum of the steps because the caller's
// timer relies on it. A joined step runs beside the one before it and adds nothing: room 2 takes
// 1.0 + 0.4 + 1.0 + 0.75 = 3.15. Other rooms leave the value untouched.
void BrokenRoomScene::PlayBeginZoom(float& seconds) {
    if (!_brokenBuildingLayer) {
        return;
    }
    const float s = _buildingLayerScale;
    Handle<Object> layer(&_brokenBuildingLayer->GetObject());
    auto home = [layer](float after) { return MoveTo(layer, {0.0f, 0.0f}, after).Ease(Ease::InOutSine); };
    switch (_roomData->RoomID()) {
        case 1:
        case 4:
            Sequence(&_brokenBuildingLayer->GetObject())
                .AppendInterval(1.2f)
                .Append(home(0.75f))
                .Join(ScaleTo(layer, s, 0.75f).Ease(Ease::InOutSine));
            seconds = 1.95f;
            break;
        case 2:
            Sequence(&_brokenBuildingLayer->GetObject())
                .AppendInterval(1.0f)
                .Append(MoveTo(layer, glm::vec2(-944.0f, -207.0f) * s, 0.4f).Ease(Ease::InSine))
                .AppendInterval(1.0f)
                .Append(home(0.75f))
                .Join(ScaleTo(layer, s, 0.75f).Ease(Ease::InOutSine));
            seconds = 3.15f;
            break;
        case 3:
            Sequence(&_brokenBuildingLayer->GetObject())
                .AppendInterval(1.0f)
                .Append(MoveTo(layer, glm::vec2(-717.0f, 236.0f) * s, 0.4f).Ease(Ease::InSine))
                .Join(ScaleTo(layer, 2.0f * s, 0.4f).Ease(Ease::InSine))
                .AppendInterval(1.0f)
                .Append(home(0.8f))
                .Join(ScaleTo(layer, s, 0.8f).Ease(Ease::InOutSine));
            seconds = 3.2f;
            break;
        default:
            break;
    }
}

// Takes the first match in the order of Plots(). A plot without tasks is ready at once, and a task
// id the room has no data for does not hold a plot back.
std::shared_ptr<PlotData> BrokenRoomScene::GetCheckPlot() const {
    if (!_roomData) {
        return nullptr;
    }
    for (const auto& [id, plot] : _roomData->Plots()) {
        if (!plot || plot->Status() != PlotStatus::None) {
            continue;
        }
        auto cfg = plot->PlotCfg();
        if (!cfg) {
            continue;
        }
        bool ready = true;
        for (int task : cfg->TaskIDs) {
            auto data = _roomData->GetTaskData(task);
            if (data && data->Status() != TaskStatus::Completed) {
                ready = false;
            }
        }
        if (ready) {
            return plot;
        }
    }
    return nullptr;
}

bool BrokenRoomScene::CheckPlot() {
    auto plot = GetCheckPlot();
    if (!plot) {
        return false;
    }
    ShowPlot(plot);
    return true;
}

// A call while another plot is on screen is ignored. If the layer cannot be made, the plot is
// dropped and the popup chain is scheduled again, so the lobby does not wait for a finish event
// that would not come.
void BrokenRoomScene::ShowPlot(std::shared_ptr<PlotData> plot) {
    if (!plot || _plotLayer) {
        return;
    }
    HiddenUI();
    // Where the plot came from is kept with it: the chain resumes after it, a task's flow goes on.
    _plotFromChain = !IsAutoPopupFinished();
    _plotData = plot;
    PlotLayer* layer = PlotLayer::Create(_roomData, plot, UICanvas());
    if (!layer) {
        _plotData.reset();
        DelayCheckAutoPopup(kChainResumeSeconds);
        return;
    }
    _plotLayer = layer;
    if (VTNode* alerts = GameAlertContainer()) {
        alerts->GetObject().SetAsLastSibling();
    }
    // The handlers are attached before StartPlot, so an event raised while the plot starts is
    // still heard.
    layer->OnShake.Add(this, &BrokenRoomScene::OnPlotShake);
    layer->OnRecoverBuildingLayerScale.Add(this, &BrokenRoomScene::OnPlotRecover);
    layer->OnPlotLayerDidFinished.Add(this, &BrokenRoomScene::OnPlotFinished);
    layer->StartPlot();
    if (_brokenBuildingLayer) {
        Object& room = _brokenBuildingLayer->GetObject();
        // Zoom and lift both follow the fit scale: at 0.8 the room grows to 1.04 and rises to
        // 55.6. OnPlotRecover undoes exactly these two values.
        ScaleTo(&room, kPlotZoom * _buildingLayerScale, kPlotZoomSeconds).Ease(Ease::InOutSine);
        MoveYTo(&room, kPlotLift * _buildingLayerScale, kPlotZoomSeconds).Ease(Ease::InOutSine);
    }
}

// The tween from 0 to 1 is just a clock; its update does the shaking. Each offset is taken from
// the position at the start, not from the last one, so the room cannot drift, and the end puts it
// back there.
void BrokenRoomScene::OnPlotShake() {
    if (!_brokenBuildingLayer) {
        return;
    }
    Handle<Object> room(&_brokenBuildingLayer->GetObject());
    const glm::vec2 home = room->LocalPosition2D();
    auto progress = std::make_shared<float>(0.0f);
    FloatTo(
        this, [progress] { return *progress; }, [progress](const float& v) { *progress = v; }, 1.0f, kShakeSeconds)
        .Ease(Ease::Linear)
        .OnUpdate([room, home] {
            if (room) {
                room->SetLocalPosition2D(home + glm::vec2(VTRandom::RandomFloatBetween(-kShakeAmount, kShakeAmount),
                                                          VTRandom::RandomFloatBetween(-kShakeAmount, kShakeAmount)));
            }
        })
        .Then([room, home] {
            if (room) {
                room->SetLocalPosition2D(home);
            }
        });
}

void BrokenRoomScene::OnPlotRecover() {
    if (!_brokenBuildingLayer) {
        return;
    }
    Object& room = _brokenBuildingLayer->GetObject();
    ScaleTo(&room, _buildingLayerScale, kPlotZoomSeconds).Ease(Ease::InOutSine);
    MoveYTo(&room, 0.0f, kPlotZoomSeconds).Ease(Ease::InOutSine);
}

// A plot started from a task's flow stops after the clean-up, leaving the HUD to that flow. One
// from the chain brings the HUD back and resumes the chain; design mode is turned on after the
// beginning plot if the first slot is guided, and off otherwise.
void BrokenRoomScene::OnPlotFinished() {
    // Forget the plot first: what follows may start the next one.
    const bool fromChain = _plotFromChain;
    const int plotID = _plotData ? _plotData->PlotID() : -1;
    _plotLayer = nullptr;
    _plotData.reset();
    if (!fromChain) {
        return;
    }
    if (_brokenBuildingLayer) {
        _brokenBuildingLayer->SetDesignMode(plotID == StoryConstant::BeginningPlotID && _guideFirstSlot);
    }
    ShowUI();
    DelayCheckAutoPopup(kChainResumeSeconds);
}

void BrokenRoomScene::EnableUI() {
    MainScene::EnableUI();
}

void BrokenRoomScene::DisableUI() {
    MainScene::DisableUI();
}

void BrokenRoomScene::ShowUI() {
    ShowMainUI(true);
}

void BrokenRoomScene::HiddenUI() {
    HiddenMainUI(true);
}

bool BrokenRoomScene::IsBusy() const {
    return !IsAutoPopupFinished() || _isInActivity || _plotLayer || _costTulipActioning;
}

// Every path returns true, so the key is used up here. A busy scene swallows it, design mode is
// closed next, and the quit alert comes last.
bool BrokenRoomScene::OnKeyBackClicked() {
    if (IsBusy()) {
        return true;
    }
    if (_brokenBuildingLayer && _brokenBuildingLayer->DesignMode()) {
        _brokenBuildingLayer->SetDesignMode(false);
        ShowMainUI(true);
        return true;
    }
    if (!IsShowingGameAlert()) {
        ShowQuitGameAlert();
    }
    return true;
}

void BrokenRoomScene::OnClickMainButton(MainLayer::ButtonTag tag) {
    if (tag == MainLayer::ButtonTag::BrokenExit) {
        auto story = Story();
        // The way back to the house opens once the first broken room's reward is claimed.
        const bool locked = story && !story->BrokenGuideData().IsFinished() && _roomData && _roomData->RoomID() == 1 &&
                            !_roomData->DidClaimReward();
        // The story is pointed at the main building and saved before the scene is replaced. A
        // locked exit does nothing, and the button is not passed on to the base class.
        if (story && !locked) {
            story->SetCurrentBuildingType(StoryBuildingType::Main);
            DataManager::SaveStoryData();
            ReplaceRoomScene(MainSource::Room);
        }
        return;
    }
    MainScene::OnClickMainButton(tag);
}

// The layer's zooms, the begin animation's timer and a mini-game's delayed start could otherwise
// still fire while the scene is being replaced.
void BrokenRoomScene::OnPrepareReplaceScene() {
    MainScene::OnPrepareReplaceScene();
    if (_brokenBuildingLayer) {
        KillTweens(&_brokenBuildingLayer->GetObject());
    }
    GetWorld().Timers().StopAll(this);
    VTScheduler::StopAllCallbacks();
}

void BrokenRoomScene::ReplaceRoomScene(MainSource source) {
    OnPrepareReplaceScene();
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(source, ResLoader()));
}

namespace {

const ComponentRegistrar<BrokenRoomScene> kBrokenRoomSceneComponent("BrokenRoomScene",
                                                                    [](ComponentFields<BrokenRoomScene>&) {});
const SceneRegistrar kBrokenRoomScene(BrokenRoomScene::kSceneName, &BuildBrokenRoomScene);

}  // namespace
}  // namespace lb
