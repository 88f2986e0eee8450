/*
 * Leads a new player through the first task of the main building's first room and on to the play
 * button, lifting one control at a time out of the shade with words and arrows. DueStep decides
 * whether and where to begin, and StartGuide jumps to the step kept in the story's RoomGuideData
 * rather than in the layer. The usual order is task button, task panel, skin panel, skin choice,
 * play level. A Guide method shows a step, and the matching OnDid method must be called once the
 * player has acted, to clear it and move on. A step whose control is missing mostly gives up.
 */
#include "rooms/lobby/RoomGuideLayer.h"

#include <limits>

#include <glm/common.hpp>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/VTDeviceUtil.h"
#include "lobby/MainLayer.h"
#include "lobby/PlayButtons.h"
#include "rooms/lobby/RoomScene.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryData.h"
#include "rooms/scene/BuildingLayer.h"
#include "rooms/view/ChooseSkinPanel.h"
#include "rooms/view/TaskButton.h"

namespace lb {

// Works only from its arguments and changes nothing. A player above level 1 gets no guide unless
// they began in the broken rooms.
RoomGuideStep RoomGuideLayer::DueStep(const RoomData& room, const RoomGuideData& guide, bool begunInBroken, int level,
                                      int stars) {
    if (room.BuildingType() != StoryBuildingType::Main || room.BuildingID() != 1 || room.RoomID() != 1 ||
        guide.IsFinished() || (!begunInBroken && level > 1)) {
        return RoomGuideStep::None;
    }
    auto task = room.GetTaskData(guide.GuideTaskID());
    auto cfg = task ? task->TaskCfg() : nullptr;
    // A missing task leaves cfg null too, so this one test also covers the uses of `task` below.
    if (!cfg || task->Status() == TaskStatus::Locking) {
        return RoomGuideStep::None;
    }
    // Short of the price the payment step would give up, and the chain would offer it again at once.
    if (task->Status() == TaskStatus::Unlocked && stars < cfg->Price) {
        return RoomGuideStep::None;
    }
    return task->Status() == TaskStatus::Completed ? RoomGuideStep::PlayLevel : RoomGuideStep::TaskButton;
}

RoomGuideLayer* RoomGuideLayer::Create(RoomScene& scene, std::shared_ptr<RoomData> roomData,
                                       std::shared_ptr<StoryData> story, Object* parent) {
    RoomGuideLayer* layer = BuildLayer<RoomGuideLayer>("RoomGuideLayer", parent);
    if (layer) {
        layer->Init(scene, std::move(roomData), std::move(story));
    }
    return layer;
}

void RoomGuideLayer::Init(RoomScene& scene, std::shared_ptr<RoomData> roomData, std::shared_ptr<StoryData> story) {
    GuideLayer::Init();
    // Held as a handle and fetched again by each step, since the scene may be gone when a delayed
    // step runs.
    _mainRoomSceneRef = Handle<RoomScene>(&scene);
    _roomData = std::move(roomData);
    _story = std::move(story);
    // Lifted room controls keep their size inside the container.
    if (_container) {
        _container->SetScale(scene.BuildingLayerScale());
    }
    HiddenShadowLayer(false);
}

// Without a story the step reads as None, and SetStep does nothing, so StartGuide then has no
// effect.
RoomGuideStep RoomGuideLayer::Step() const {
    return _story ? _story->RoomGuideData().Step : RoomGuideStep::None;
}

void RoomGuideLayer::SetStep(RoomGuideStep step) {
    if (_story) {
        _story->RoomGuideData().Step = step;
    }
}

void RoomGuideLayer::StartGuide(RoomGuideStep step) {
    SetStep(step);
    StartGuide();
}

void RoomGuideLayer::StartGuide() {
    switch (Step()) {
        case RoomGuideStep::TaskButton:
            GuideTaskButton();
            return;
        case RoomGuideStep::TaskPanel:
            GuideTaskPanel();
            return;
        case RoomGuideStep::ChooseSkinPanel:
            GuideChooseSkinPanel();
            return;
        case RoomGuideStep::ChooseSkin:
            GuideChooseSkin();
            return;
        case RoomGuideStep::PlayLevel:
            GuidePlayLevel();
            return;
        // None and steps without a case start nothing and report nothing.
        default:
            return;
    }
}

void RoomGuideLayer::GuideTaskButton() {
    RoomScene* scene = _mainRoomSceneRef.Get();
    BuildingLayer* layer = scene != nullptr ? scene->GetBuildingLayer() : nullptr;
    if (layer == nullptr || !_story || IsEnded()) {
        return;
    }
    SetStep(RoomGuideStep::TaskButton);
    ShowShadowLayer(true);
    const int taskID = _story->RoomGuideData().GuideTaskID();
    TaskButton* button = layer->GetTaskButton(taskID);
    auto task = button != nullptr ? button->GetTaskData() : nullptr;
    // A locked task cannot be tapped and a completed one has nothing left to teach, so both end
    // the step instead of leaving the player before a control that does not answer.
    if (!task || task->Status() == TaskStatus::Locking || task->Status() == TaskStatus::Completed) {
        GiveUp(
            "RoomGuideLayer MaskTaskButton Error: '_maskTaskButton == null || _maskTaskButton.TaskData.Status == "
            "TaskStatus.Locking || _maskTaskButton.TaskData.Status == TaskStatus.Completed'");
        return;
    }
    UpdateGuideContent("Room_1_1", {0.0f, kTaskTextY}, false);
    ShowGuideContent(false);
    LiftControl(button->GetObject());
    PointArrowAt(button->GetObject(), {0.0f, kTaskArrowLift});
    // Has to come last: it measures the lifted control, the arrow and the words where they now
    // stand.
    KeepWordsClear();
}

void RoomGuideLayer::GuideTaskPanel() {
    RoomScene* scene = _mainRoomSceneRef.Get();
    BuildingLayer* layer = scene != nullptr ? scene->GetBuildingLayer() : nullptr;
    if (layer == nullptr || IsEnded()) {
        return;
    }
    // Set here as well, because OnDidGuideTaskButton comes in directly and not through StartGuide.
    SetStep(RoomGuideStep::TaskPanel);
    TaskPanel* panel = layer->GetTaskPanel();
    auto task = panel != nullptr ? panel->GetTaskData() : nullptr;
    auto cfg = task ? task->TaskCfg() : nullptr;
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // Missing user or star data counts as 0 stars, and below a missing config counts as a price of
    // 0. The stars are tested again because DueStep looked at them earlier, before the player's
    // tap.
    const int stars = user && user->StarData() ? user->StarData()->Stars() : 0;
    if (panel == nullptr || stars < (cfg ? cfg->Price : 0)) {
        GiveUp("RoomGuideLayer MaskTaskPanel Error: not enough stars");
        return;
    }
    UpdateGuideContent("Room_1_2", {0.0f, kTaskTextY}, false);
    ShowGuideContent(false);
    LiftControl(panel->GetObject());
    PointArrowAt(panel->GetObject(), {0.0f, kPanelArrowLift});
    KeepWordsClear();
}

void RoomGuideLayer::GuideChooseSkinPanel() {
    RoomScene* scene = _mainRoomSceneRef.Get();
    BuildingLayer* layer = scene != nullptr ? scene->GetBuildingLayer() : nullptr;
    if (layer == nullptr || IsEnded()) {
        return;
    }
    SetStep(RoomGuideStep::ChooseSkinPanel);
    ChooseSkinPanel* panel = layer->GetChooseSkinPanel();
    // The panel must already be open, which is why OnDidGuideTaskPanel waits before it calls this.
    if (panel == nullptr) {
        GiveUp("RoomGuideLayer MaskChooseSkinPanel Error: '_maskChooseSkinPanel == null'");
        return;
    }
    UpdateGuideContent("Room_1_3", {0.0f, kSkinTextY}, false);
    ShowGuideContent(false);
    LiftControl(panel->GetObject());
    HiddenArrow();
    // One arrow over each skin; the main arrow waits for the confirm button.
    ClearArrows();
    if (_container) {
        const glm::vec2 at = InContainer(panel->GetObject());
        // Three arrows around the panel's position in container space: left, middle and right, all
        // at the same height.
        for (const float x : {-kSkinArrowsX, 0.0f, kSkinArrowsX}) {
            if (GuideArrow* arrow = GuideArrow::Create(&_container->GetObject())) {
                arrow->ShowAction(at + glm::vec2(x, kSkinArrowsLift), 0.0f);
                _guideArrows.emplace_back(arrow);
            }
        }
    }
    KeepWordsClear();
}

// The panel stays lifted from the step before; only the main arrow moves, to the confirm button.
// Without a panel the step is still set, so CheckGuidePlayLevel can carry on.
void RoomGuideLayer::GuideChooseSkin() {
    RoomScene* scene = _mainRoomSceneRef.Get();
    BuildingLayer* layer = scene != nullptr ? scene->GetBuildingLayer() : nullptr;
    if (layer == nullptr || IsEnded()) {
        return;
    }
    SetStep(RoomGuideStep::ChooseSkin);
    if (ChooseSkinPanel* panel = layer->GetChooseSkinPanel()) {
        PointArrowAt(panel->GetObject(), kConfirmArrow);
    }
}

void RoomGuideLayer::GuidePlayLevel() {
    RoomScene* scene = _mainRoomSceneRef.Get();
    if (scene == nullptr || IsEnded()) {
        return;
    }
    SetStep(RoomGuideStep::PlayLevel);
    ShowShadowLayer(true);
    MainLayer* hud = scene->GetMainLayer();
    Object* play = nullptr;
    // The normal play button is preferred; the TC one is used only when the first is missing.
    if (hud != nullptr && hud->MainPlayButton() != nullptr) {
        play = &hud->MainPlayButton()->GetObject();
    } else if (hud != nullptr && hud->TCMainPlayButton() != nullptr) {
        play = &hud->TCMainPlayButton()->GetObject();
    }
    if (play == nullptr) {
        GiveUp("RoomGuideLayer MaskMainPlayButton Error: '_maskMainPlayButton && _maskTCPlayButton == null'");
        return;
    }
    UpdateGuideContent("Room_1_4", {0.0f, kButtonTextY}, false);
    ShowGuideContent(false);
    LiftControl(*play);
    PointArrowAt(*play, {0.0f, kButtonArrowLift});
    KeepWordsClear();
}

// Sets no step, so the saved progress of the room guide is untouched and StartGuide never leads
// here.
void RoomGuideLayer::GuideBrokenButton() {
    RoomScene* scene = _mainRoomSceneRef.Get();
    if (scene == nullptr || IsEnded()) {
        return;
    }
    ShowShadowLayer(true);
    MainLayer* hud = scene->GetMainLayer();
    VTButton* button = hud != nullptr ? hud->BrokenRoomButton() : nullptr;
    if (button == nullptr) {
        GiveUp("RoomGuideLayer MaskBrokenButton Error: 'MaskBrokenButton == null'");
        return;
    }
    UpdateGuideContentRole(GuideContent::GuideRole::Merge);
    UpdateGuideContent("BrokenRoom_1_1", {0.0f, kButtonTextY}, false);
    ShowGuideContent(false);
    LiftControl(button->GetObject());
    PointArrowAt(button->GetObject(), {0.0f, kButtonArrowLift});
    KeepWordsClear();
}

void RoomGuideLayer::OnDidGuideTaskButton() {
    ClearMask();
    HiddenArrow();
    HiddenHand();
    auto task = _roomData && _story ? _roomData->GetTaskData(_story->RoomGuideData().GuideTaskID()) : nullptr;
    // The task's state after the tap picks the next step: Unlocked still has to be paid in the
    // panel, Activated skips to the skins, Completed goes on to the play button. A missing task
    // reads as Locking and ends the guide.
    switch (task ? task->Status() : TaskStatus::Locking) {
        case TaskStatus::Unlocked:
            GuideTaskPanel();
            return;
        case TaskStatus::Activated:
            HiddenShadowLayer(false);
            GuideChooseSkinPanel();
            return;
        case TaskStatus::Completed:
            GuidePlayLevel();
            return;
        default:
            EndGuide();
    }
}

void RoomGuideLayer::OnDidGuideTaskPanel() {
    ClearMask();
    HiddenGuideContent(false);
    HiddenShadowLayer(false);
    HiddenArrow();
    HiddenHand();
    // The building layer meanwhile pays the task and opens the skin choice in its tutorial form.
    Sequence(this).AppendInterval(kSkinChoiceDelay).Then([this] {
        ShowGuideContent(false);
        GuideChooseSkinPanel();
    });
}

void RoomGuideLayer::OnDidGuideChooseSkinPanel() {
    // Only the first pick counts: GuideChooseSkin moves the step on, so trying another skin
    // afterwards changes nothing here.
    if (Step() != RoomGuideStep::ChooseSkinPanel) {
        return;
    }
    HiddenGuideContent(false);
    ClearArrows();
    GuideChooseSkin();
}

void RoomGuideLayer::OnDidGuideChooseSkin() {
    if (Step() != RoomGuideStep::ChooseSkin) {
        return;
    }
    // The step stays at ChooseSkin on purpose: CheckGuidePlayLevel accepts only that value.
    ClearMask();
    HiddenArrow();
}

void RoomGuideLayer::CheckGuidePlayLevel() {
    if (Step() != RoomGuideStep::ChooseSkin) {
        return;
    }
    // Moved on at once, so that a second report while waiting changes nothing.
    SetStep(RoomGuideStep::None);
    // GuidePlayLevel sets its own step and does nothing if the guide has ended during the delay.
    Timers().After(this, kPlayHintDelay, [this] { GuidePlayLevel(); });
}

void RoomGuideLayer::OnDidGuidePlayLevel() {
    // Finishes and saves once; from then on DueStep answers None for this guide.
    if (_story && !_story->RoomGuideData().IsFinished()) {
        _story->RoomGuideData().DidFinished();
        DataManager::SaveStoryData();
    }
}

void RoomGuideLayer::EndGuide() {
    // Several paths may end the guide, and only the first one does the work.
    if (IsEnded()) {
        return;
    }
    ClearMask();
    // The base gives back only the layer's own hold on the guide atlas.
    GuideLayer::EndGuide();
}

// The Part's places for the words suit a control in the middle of the room; one lower down would sit under
// them, so the words move above (or else below) what the player is to look at.
void RoomGuideLayer::KeepWordsClear() {
    GuideContent* content = GetGuideContent();
    if (content == nullptr || !_container) {
        return;
    }
    // The bounds start inside out, so the first box added replaces both. If nothing is added, lo.x
    // stays above hi.x and the words are left where they are.
    glm::vec2 lo(std::numeric_limits<float>::max());
    glm::vec2 hi(std::numeric_limits<float>::lowest());
    const auto add = [&](glm::vec2 a, glm::vec2 b) {
        lo = glm::min(lo, glm::min(a, b));
        hi = glm::max(hi, glm::max(a, b));
    };
    if (const Object* control = LiftedControl()) {
        const glm::vec2 size = control->Size();
        const glm::vec2 pivot = control->Pivot();
        const Object& container = _container->GetObject();
        // The corners follow from the pivot: a 200 by 100 control with its pivot in the middle
        // runs from (-100, -50) to (100, 50). They go through world space into the container's
        // space, where the words and arrows are placed.
        add(container.WorldToLocal(control->LocalToWorld(-pivot * size)),
            container.WorldToLocal(control->LocalToWorld((glm::vec2(1.0f) - pivot) * size)));
    }
    const auto addArrow = [&](const GuideArrow* arrow) {
        if (arrow != nullptr && arrow->GetObject().ActiveSelf()) {
            const glm::vec2 at = arrow->GetObject().LocalPosition2D();
            const float bob = arrow->Amplitude();
            // The box is centred on the arrow in x and reaches up from its position; the bob is
            // added at both ends, so the words also clear the arrow while it moves.
            add(at + glm::vec2(-kArrowSize.x / 2.0f, -bob), at + glm::vec2(kArrowSize.x / 2.0f, kArrowSize.y + bob));
        }
    };
    addArrow(GetGuideArrow());
    for (const Handle<GuideArrow>& arrow : _guideArrows) {
        addArrow(arrow.Get());
    }
    if (lo.x > hi.x) {
        return;
    }
    Object& box = content->GetObject();
    const glm::vec2 half = box.Size() / 2.0f;
    const glm::vec2 at = box.LocalPosition2D();
    // No overlap on one axis is enough to leave the words in place. Boxes that just touch count as
    // overlapping.
    if (at.x + half.x < lo.x || at.x - half.x > hi.x || at.y + half.y < lo.y || at.y - half.y > hi.y) {
        return;
    }
    const float scale = _container->GetObject().LocalScale().y;
    // Half the design height in the container's own units: half a height of 1000 at scale 1.25 is
    // 400, less the margin. A scale of 0 or below counts as 1 to avoid the division.
    const float edge = (VTDeviceUtil::DesignWinHeight / 2.0f) / (scale > 0.0f ? scale : 1.0f) - kWordsMargin;
    const float above = hi.y + kWordsMargin + half.y;
    const float below = lo.y - kWordsMargin - half.y;
    // With edge 400, margin 20, half height 80 and hi.y 100, above is 200 and its top 280 fits.
    // With hi.y 300 the top would be 480, so the place below is tried. If neither fits, the words
    // stay.
    if (above + half.y <= edge) {
        box.SetLocalPosition2D({at.x, above});
    } else if (below - half.y >= -edge) {
        box.SetLocalPosition2D({at.x, below});
    }
}

void RoomGuideLayer::ClearArrows() {
    for (const Handle<GuideArrow>& arrow : _guideArrows) {
        // An arrow may already have been destroyed elsewhere; its handle is then empty and is just
        // dropped with the list.
        if (GuideArrow* made = arrow.Get()) {
            made->GetObject().Destroy();
            made->SetActive(false);
        }
    }
    _guideArrows.clear();
}

namespace {

// The same name that Create passes to BuildLayer; the two must be changed together.
const ComponentRegistrar<RoomGuideLayer> kRoomGuideLayer("RoomGuideLayer");

}  // namespace
}  // namespace lb
