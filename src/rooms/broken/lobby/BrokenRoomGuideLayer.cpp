/*
 * Runs one step of the broken room's tutorial at a time. StartGuide reads the step from the guide
 * data and calls the matching Guide method, which brings up the shade, finds its control through
 * the scene, then lifts it and points the arrow at it. If the control can't be used, the step
 * gives up and Taken stays false. The OnDidGuide methods are the other way out: they set Taken,
 * clear the mask and arrow, and end the guide. The level and story steps also record their
 * progress and save it.
 */
#include "rooms/broken/lobby/BrokenRoomGuideLayer.h"

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/TulipData.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTButton.h"
#include "lobby/PlayButtons.h"
#include "rooms/broken/BrokenBuildingLayer.h"
#include "rooms/broken/lobby/BrokenRoomScene.h"
#include "rooms/broken/lobby/BrokenRoomWidgets.h"
#include "rooms/model/GuideData.h"
#include "rooms/model/RoomData.h"

namespace lb {

// Returns null if the layer can't be built. Init runs before the layer is handed back, but no step
// is shown until StartGuide is called.
BrokenRoomGuideLayer* BrokenRoomGuideLayer::Create(std::shared_ptr<RoomData> roomData, BrokenGuideData* guideData,
                                                   BrokenRoomScene* scene, Object* parent) {
    BrokenRoomGuideLayer* layer = BuildLayer<BrokenRoomGuideLayer>("BrokenRoomGuideLayer", parent);
    if (layer) {
        layer->Init(std::move(roomData), guideData, scene);
    }
    return layer;
}

void BrokenRoomGuideLayer::Init(std::shared_ptr<RoomData> roomData, BrokenGuideData* guideData,
                                BrokenRoomScene* scene) {
    GuideLayer::Init();
    _roomData = std::move(roomData);
    // Kept as a plain pointer that this layer does not own, so the guide data must outlive the
    // layer.
    _guideData = guideData;
    UpdateGuideContentRole(GuideContent::GuideRole::Merge);
    if (scene != nullptr) {
        _mainRoomSceneRef = Handle<BrokenRoomScene>(scene);
        if (_container) {
            // The container takes the building layer's scale, so that guide content matches the
            // size of the room behind it.
            _container->SetScale(scene->BuildingLayerScale());
        }
    }
    // The shade takes every touch that misses the lifted control.
    if (_shadow) {
        _shadow->GetObject().GetOrAdd<SpriteImage>().SetRaycastTarget(true);
    }
    // The shade starts hidden; each step brings it up for itself.
    HiddenShadowLayer(false);
}

// Steps without a case here, and missing guide data, do nothing: no shade is shown and the guide
// is not ended.
void BrokenRoomGuideLayer::StartGuide() {
    if (_guideData == nullptr) {
        return;
    }
    switch (_guideData->Step()) {
        case BrokenRoomGuideStep::FirstTaskSlot:
            GuideFirstTaskSlot();
            break;
        case BrokenRoomGuideStep::StartLevel:
            GuideStartLevel();
            break;
        case BrokenRoomGuideStep::StartStory:
            GuideStartStory();
            break;
        default:
            break;
    }
}

void BrokenRoomGuideLayer::GuideFirstTaskSlot() {
    // StartGuide has already tested _guideData, which this line uses unchecked. A direct caller
    // must make sure that it is set, here and in the other two steps.
    _guideData->SetStep(BrokenRoomGuideStep::FirstTaskSlot);
    ShowShadowLayer(true);
    BrokenRoomScene* scene = _mainRoomSceneRef.Get();
    BrokenBuildingLayer* layer = scene != nullptr ? scene->BrokenBuildingLayer() : nullptr;
    BrokenTaskButton* button = layer != nullptr ? layer->GetTaskButton(StoryConstant::GuideTaskID1) : nullptr;
    auto task = button != nullptr ? button->TaskData() : nullptr;
    // The button must belong to a task that can be done now. Otherwise the player would face a
    // shade over the whole room with no useful control above it.
    if (!task || task->Status() == TaskStatus::Locking || task->Status() == TaskStatus::Completed) {
        GiveUp(
            "BrokenRoomGuideLayer MaskTaskButton Error: '_maskTaskButton == null || "
            "_maskTaskButton.TaskData.Status == TaskStatus.Locking || "
            "_maskTaskButton.TaskData.Status == TaskStatus.Completed'");
        return;
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // A missing user or tulip data counts as 0 tulips, so a task with a price gives up below.
    const int tulips = user && user->TulipData() ? user->TulipData()->Tulips() : 0;
    auto cfg = task->TaskCfg();
    // Having exactly the price is enough: with a price of 3, 3 tulips go on and 2 give up.
    if (!cfg || tulips < cfg->Price) {
        GiveUp("BrokenRoomGuideLayer MaskTaskButton Error: not enough Tulips");
        return;
    }
    UpdateGuideContent("BrokenRoom_1_2", {0.0f, kFirstTaskTextY}, false);
    ShowGuideContent(true);
    LiftControl(button->GetObject());
    PointArrowAt(button->GetObject(), {0.0f, kTaskArrowLift});
}

void BrokenRoomGuideLayer::GuideStartLevel() {
    _guideData->SetStep(BrokenRoomGuideStep::StartLevel);
    ShowShadowLayer(true);
    BrokenRoomScene* scene = _mainRoomSceneRef.Get();
    MainLayer* hud = scene != nullptr ? scene->GetMainLayer() : nullptr;
    // The HUD may have either of two play buttons. The main one is tried first, and the cast gives
    // null if it is absent or not a VTButton, which leads to the second.
    VTButton* play = hud != nullptr ? dynamic_cast<VTButton*>(hud->MainPlayButton()) : nullptr;
    if (play == nullptr && hud != nullptr) {
        play = hud->TCMainPlayButton();
    }
    if (play == nullptr) {
        GiveUp("BrokenRoomGuideLayer MaskMainPlayButton Error: '_maskMainPlayButton && _maskTCPlayButton == null'");
        return;
    }
    UpdateGuideContent("BrokenRoom_1_4", {0.0f, kTextY}, false);
    ShowGuideContent(false);
    LiftControl(play->GetObject());
    PointArrowAt(play->GetObject(), {0.0f, kButtonArrowLift});
}

void BrokenRoomGuideLayer::GuideStartStory() {
    _guideData->SetStep(BrokenRoomGuideStep::StartStory);
    ShowShadowLayer(true);
    BrokenRoomScene* scene = _mainRoomSceneRef.Get();
    BrokenExitButton* exit = scene != nullptr ? scene->ExitButton() : nullptr;
    // Without a scene or its exit button there is nothing to lift, so the step gives up before any
    // text is shown.
    if (exit == nullptr) {
        GiveUp("BrokenRoomGuideLayer MaskMainRoomButton Error: '_maskMainRoomButton == null'");
        return;
    }
    UpdateGuideContent("BrokenRoom_1_5", {0.0f, kTextY}, false);
    ShowGuideContent(false);
    LiftControl(exit->GetObject());
    PointArrowAt(exit->GetObject(), {0.0f, kButtonArrowLift});
}

void BrokenRoomGuideLayer::OnDidGuideFirstTaskSlot() {
    // Set before EndGuide, so that Taken already reads true while the guide is ending. The same
    // order holds in the other two OnDidGuide methods.
    _taken = true;
    ClearMask();
    HiddenArrow();
    EndGuide();
}

void BrokenRoomGuideLayer::OnDidGuideStartLevel() {
    _taken = true;
    if (_guideData != nullptr) {
        // The progress is recorded and saved before the guide ends, so it is already stored when
        // the layer finishes.
        _guideData->DidIndicateStartLevel();
        DataManager::SaveStoryData();
    }
    ClearMask();
    HiddenArrow();
    EndGuide();
}

void BrokenRoomGuideLayer::OnDidGuideStartStory() {
    _taken = true;
    ClearMask();
    HiddenArrow();
    if (_guideData != nullptr) {
        // Marks the guide data as finished, then saves it, both ahead of EndGuide.
        _guideData->DidFinished();
        DataManager::SaveStoryData();
    }
    EndGuide();
}

// Can be called more than once: after the first end it returns at once. The OnDidGuide methods
// have cleared the mask by now, and the call here covers an end that did not come through them.
void BrokenRoomGuideLayer::EndGuide() {
    if (IsEnded()) {
        return;
    }
    ClearMask();
    // The base gives back only the layer's own hold on the guide atlas; the scene keeps its own.
    GuideLayer::EndGuide();
}

namespace {

// The name must match the one that Create passes to BuildLayer.
const ComponentRegistrar<BrokenRoomGuideLayer> kBrokenRoomGuideLayer("BrokenRoomGuideLayer");

}  // namespace
}  // namespace lb
