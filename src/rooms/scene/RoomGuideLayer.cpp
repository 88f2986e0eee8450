/*
 * Walks a new player through one task by showing a text bubble and a moving hand for one step at a
 * time. DueStep decides whether and where to begin, Create builds the layer from its prefab, and
 * StartGuide shows the first hint. After that the OnDidGuide methods and CheckGuidePlayLevel
 * report what the player did, and each either moves on through Show, hides the hints or records
 * the finish. Several of them compare _step first, so a report that does not fit the current step
 * changes nothing. When a step's target is missing, Show goes to EndGuide, after which no further
 * hint appears.
 */
#include "rooms/scene/RoomGuideLayer.h"

#include "data/DataManager.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTImage.h"
#include "lobby/MainLayer.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryData.h"
#include "rooms/scene/BuildingLayer.h"
#include "rooms/scene/RoomScene.h"
#include "rooms/view/ChooseSkinPanel.h"
#include "rooms/view/TaskButton.h"
#include "rooms/view/ViewParts.h"

namespace lb {
namespace {

// Heights of the bubble's anchored position, chosen per step in Show; x stays 0.
constexpr float kTextBottomY = -300.0f;
constexpr float kTextMiddleY = 100.0f;
constexpr float kTextPlayY = -100.0f;
// Lifts handed to Point, added after the target is converted to this layer's local space.
constexpr float kAboveButton = 90.0f;
constexpr float kAbovePanel = 110.0f;
// An offset in the skin panel's own local space, turned into a world point by LocalToWorld, so it
// follows the panel's position and scale.
constexpr glm::vec2 kConfirmFromPanel{480.0f, 0.0f};
constexpr float kSkinChoiceDelay = 1.0f;
constexpr float kPlayHintDelay = 0.5f;

}  // namespace

RoomGuideStep RoomGuideLayer::DueStep(const RoomData& room, const RoomGuideData& guide, bool begunInBroken, int level,
                                      int stars) {
    // Only room 1 of building 1 on the main line qualifies. Above level 1 the guide is refused
    // unless the player began in the broken line.
    if (room.BuildingType() != StoryBuildingType::Main || room.BuildingID() != 1 || room.RoomID() != 1 ||
        guide.IsFinished() || (!begunInBroken && level > 1)) {
        return RoomGuideStep::None;
    }
    auto task = room.GetTaskData(guide.GuideTaskID());
    auto cfg = task ? task->TaskCfg() : nullptr;
    // A missing task leaves cfg null, so this test also protects the status reads below.
    if (!cfg || task->Status() == TaskStatus::Locking) {
        return RoomGuideStep::None;
    }
    // Short of the price the payment step would give up, and the chain would offer it again at once.
    if (task->Status() == TaskStatus::Unlocked && stars < cfg->Price) {
        return RoomGuideStep::None;
    }
    // A completed task leaves only the play hint. Otherwise the start is the button, even for an
    // Activated task, and OnDidGuideTaskButton then skips the payment step.
    return task->Status() == TaskStatus::Completed ? RoomGuideStep::PlayLevel : RoomGuideStep::TaskButton;
}

RoomGuideLayer* RoomGuideLayer::Create(RoomScene& scene, std::shared_ptr<RoomData> roomData,
                                       std::shared_ptr<StoryData> story, Object* parent) {
    if (!TemplateLoader::HasInstance()) {
        return nullptr;
    }
    Object* built = TemplateLoader::Instance().Instantiate(kAddress, World::Instance(), parent);
    RoomGuideLayer* layer = built != nullptr ? built->Get<RoomGuideLayer>() : nullptr;
    if (layer == nullptr) {
        return nullptr;
    }
    layer->Init(scene, std::move(roomData), std::move(story));
    return layer;
}

void RoomGuideLayer::Init(RoomScene& scene, std::shared_ptr<RoomData> roomData, std::shared_ptr<StoryData> story) {
    _scene = Handle<RoomScene>(&scene);
    _roomData = std::move(roomData);
    _story = std::move(story);
    Object& root = GetObject();
    Object* box = root.Find("TextBox");
    _textBox = box != nullptr ? Handle<Object>(box) : Handle<Object>();
    _text = ChildHandle<VTText>(root, "TextBox/Text");
    Object* hand = root.Find("Hand");
    _hand = hand != nullptr ? Handle<Object>(hand) : Handle<Object>();
    // Both hints stay hidden until StartGuide, whatever state the prefab was saved in.
    HideHints();
}

void RoomGuideLayer::StartGuide(RoomGuideStep step) {
    Show(step);
}

// Leaves _step alone on purpose of its callers: after OnDidGuideChooseSkin the step must still
// read ChooseSkin for CheckGuidePlayLevel to go on.
void RoomGuideLayer::HideHints() {
    // The bob loops without end, so it has to be killed here or it would keep moving a hidden
    // hand.
    _bob.Kill();
    if (_textBox) {
        _textBox->SetActive(false);
    }
    if (_hand) {
        _hand->SetActive(false);
    }
}

void RoomGuideLayer::Say(const char* key, float y) {
    if (!_textBox) {
        return;
    }
    _textBox->SetActive(true);
    _textBox->SetAnchoredPosition({0.0f, y});
    if (_text) {
        _text->SetTextString(VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Guide));
    }
}

void RoomGuideLayer::Point(glm::vec2 world, float above) {
    if (!_hand || !GetObject().Parent()) {
        return;
    }
    // The old bob must stop before the hand is placed, or two tweens would move it at once.
    _bob.Kill();
    _hand->SetActive(true);
    const glm::vec2 local = GetObject().WorldToLocal(world) + glm::vec2(0.0f, above);
    _hand->SetLocalPosition2D(local);
    // Loops of -1 never end, and Yoyo plays every second pass backwards. A target at local y 50
    // with a lift of 90 puts the hand at 140; it swings to 164 and back in 0.9 seconds.
    _bob =
        MoveTo(_hand, local + glm::vec2(0.0f, kBobHeight), kBobSeconds).Ease(Ease::InOutSine).Loops(-1, LoopType::Yoyo);
}

void RoomGuideLayer::Show(RoomGuideStep step) {
    RoomScene* scene = _scene.Get();
    BuildingLayer* layer = scene != nullptr ? scene->GetBuildingLayer() : nullptr;
    // Delayed calls from the sequences below also arrive here, so a guide that ended during the
    // wait shows nothing more.
    if (layer == nullptr || _ended || !_story) {
        return;
    }
    _step = step;
    HideHints();
    const int taskID = _story->RoomGuideData().GuideTaskID();
    switch (step) {
        case RoomGuideStep::TaskButton: {
            TaskButton* button = layer->GetTaskButton(taskID);
            auto task = _roomData->GetTaskData(taskID);
            if (button == nullptr || !task || task->Status() == TaskStatus::Locking ||
                task->Status() == TaskStatus::Completed) {
                // EndGuide can destroy this layer through its callback, so each branch returns
                // right after it without touching a member.
                EndGuide();
                return;
            }
            Say("Room_1_1", kTextBottomY);
            Point(button->GetObject().WorldPosition(), kAboveButton);
            return;
        }
        case RoomGuideStep::TaskPanel: {
            TaskPanel* panel = layer->GetTaskPanel();
            if (panel == nullptr) {
                EndGuide();
                return;
            }
            Say("Room_1_2", kTextBottomY);
            Point(panel->GetObject().WorldPosition(), kAbovePanel);
            return;
        }
        // Both steps need the same panel. The first shows the bubble and points at the panel
        // itself; the second drops the bubble and moves the hand to the offset point.
        case RoomGuideStep::ChooseSkinPanel:
        case RoomGuideStep::ChooseSkin: {
            ChooseSkinPanel* panel = layer->GetChooseSkinPanel();
            if (panel == nullptr) {
                EndGuide();
                return;
            }
            Say("Room_1_3", kTextMiddleY);
            if (step == RoomGuideStep::ChooseSkinPanel) {
                Point(panel->GetObject().WorldPosition(), kAbovePanel);
            } else {
                _textBox->SetActive(false);
                Point(panel->GetObject().LocalToWorld(kConfirmFromPanel), kAbovePanel);
            }
            return;
        }
        case RoomGuideStep::PlayLevel: {
            MainLayer* hud = scene->GetMainLayer();
            Object* play = hud != nullptr ? hud->GetObject().Find("BottomUI/PlayButtonNormal") : nullptr;
            if (play == nullptr) {
                EndGuide();
                return;
            }
            Say("Room_1_4", kTextPlayY);
            Point(play->WorldPosition(), kAboveButton);
            return;
        }
        default:
            return;
    }
}

void RoomGuideLayer::OnDidGuideTaskButton() {
    auto task = _roomData ? _roomData->GetTaskData(_story->RoomGuideData().GuideTaskID()) : nullptr;
    if (!task || task->Status() == TaskStatus::Locking) {
        EndGuide();
        return;
    }
    // The status tells how far the task has come: Unlocked still needs payment, Activated needs
    // only a skin, and a completed one goes straight to the play hint.
    switch (task->Status()) {
        case TaskStatus::Unlocked:
            Show(RoomGuideStep::TaskPanel);
            return;
        case TaskStatus::Activated:
            Show(RoomGuideStep::ChooseSkinPanel);
            return;
        default:
            Show(RoomGuideStep::PlayLevel);
    }
}

void RoomGuideLayer::OnDidGuideTaskPanel() {
    HideHints();
    // During this second _step is still TaskPanel, so a call to OnDidGuideChooseSkinPanel has no
    // effect until the skin hint is up.
    Sequence(this).AppendInterval(kSkinChoiceDelay).Then([this] { Show(RoomGuideStep::ChooseSkinPanel); });
}

void RoomGuideLayer::OnDidGuideChooseSkinPanel() {
    if (_step == RoomGuideStep::ChooseSkinPanel) {
        Show(RoomGuideStep::ChooseSkin);
    }
}

void RoomGuideLayer::OnDidGuideChooseSkin() {
    if (_step == RoomGuideStep::ChooseSkin) {
        HideHints();
    }
}

void RoomGuideLayer::CheckGuidePlayLevel() {
    if (_step == RoomGuideStep::ChooseSkin) {
        // Cleared before the wait, so a second call within the half second does not queue another
        // play hint.
        _step = RoomGuideStep::None;
        Sequence(this).AppendInterval(kPlayHintDelay).Then([this] { Show(RoomGuideStep::PlayLevel); });
    }
}

void RoomGuideLayer::OnDidGuidePlayLevel() {
    // The only place here that marks the guide finished. The check keeps later plays from saving
    // the story again.
    if (_story && !_story->RoomGuideData().IsFinished()) {
        _story->RoomGuideData().DidFinished();
        DataManager::SaveStoryData();
    }
}

void RoomGuideLayer::EndGuide() {
    if (_ended) {
        return;
    }
    // Set before the callback runs, so a call that comes back in from there returns at once. The
    // guide is not marked finished here, so DueStep may still offer it later.
    _ended = true;
    HideHints();
    if (OnDidEndGuide) {
        // A copy: the scene destroys this layer from inside.
        auto end = OnDidEndGuide;
        end();
    }
}

const ComponentRegistrar<RoomGuideLayer> kRoomGuideLayer("RoomGuideLayer");

}  // namespace lb
