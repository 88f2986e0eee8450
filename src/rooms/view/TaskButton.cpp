/*
 * Fills and places the small task views from a TaskData. The Init methods look up child nodes or
 * store the task, and Reload brings the look in line with the task's current status, so it has to
 * be called again when that changes. TaskPanel also remembers the count, icon name and plate it
 * last showed, to skip needless updates. A tapped task's panel is first placed by Reload;
 * KeepClearOf can then shift it sideways.
 */
#include "rooms/view/TaskButton.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include "engine/assets/Assets.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTImage.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/ViewParts.h"

namespace lb {
std::string CountOfText(int count, int total) {
    return fmt::format("{}/{}", count, total);
}

// When the assets are not up or the sprite is not found, the image keeps the one it has.
void SetPlateSprite(VTImage* image, std::string_view sprite) {
    if (image != nullptr && Assets::HasInstance()) {
        if (SpritePtr found = Assets::Instance().Atlases().Find(sprite)) {
            image->Image().SetSprite(std::move(found));
        }
    }
}

void TaskHint::ShowHint() {
    SetActive(true);
    // Killing the old turn and going back to angle 0 lets a repeated call start afresh instead of
    // running two turns at once.
    _rotateTweener.Kill();
    SetRotation2D(0.0f);
    // A full linear turn ends looking as it began, so the restart of each loop shows no jump.
    _rotateTweener = RotateTo(Handle<Object>(&GetObject()), -360.0f, kDuration, RotateMode::Relative)
                         .Ease(Ease::Linear)
                         .Loops(-1, LoopType::Restart);
}

void TaskHint::StopHint() {
    _rotateTweener.Kill();
    _rotateTweener = TweenRef();
    SetActive(false);
}

void TaskHint::OnCloned(const CloneMap& map) {
    VTImage::OnCloned(map);
    _rotateTweener = TweenRef();
}

// Without a task the icon stays as the template made it and the paid mark is hidden. The highlight
// starts switched off until ShowHint is called.
void TaskButton::Init(std::shared_ptr<lb::TaskData> taskData) {
    _taskData = std::move(taskData);
    Object& root = GetObject();
    _icon = ChildHandle<VTImage>(root, kIconChild);
    if (_icon && _taskData) {
        _icon->SetAtlasName(_taskData->TaskAtlasName());
    }
    _activated = ChildHandle<VTImage>(root, kActivatedChild);
    _taskHint = ChildHandle<TaskHint>(root, kHintChild);
    if (_taskHint) {
        _taskHint->StopHint();
    }
    Reload();
}

void TaskButton::Reload() {
    if (_activated) {
        _activated->SetActive(_taskData && _taskData->Status() == TaskStatus::Activated);
    }
}

void TaskButton::ShowHint() {
    if (_taskHint) {
        _taskHint->ShowHint();
    }
}

void TaskButton::StopHint() {
    if (_taskHint) {
        _taskHint->StopHint();
    }
}

bool TaskButton::IsHintRunning() const {
    return _taskHint && _taskHint->IsRunning();
}

void TaskButton::OnCloned(const CloneMap& map) {
    VTButton::OnCloned(map);
    map.Remap(_icon);
    map.Remap(_activated);
    map.Remap(_taskHint);
}

// Has to run before Reload: the count and the icon name are remembered even when there is no child
// to show them, and the same value would be skipped afterwards.
void TaskPanel::Init() {
    Object& root = GetObject();
    _taskName = ChildHandle<VTText>(root, "Name");
    _taskType = ChildHandle<VTImage>(root, "Type");
    _starCount = ChildHandle<VTText>(root, "StarCount");
}

void TaskPanel::Reload(std::shared_ptr<lb::TaskData> taskData, glm::vec2 position) {
    _taskData = std::move(taskData);
    if (!_taskData) {
        return;
    }
    UpdateTaskName(_taskData->TaskNameKey());
    auto cfg = _taskData->TaskCfg();
    // A task without a configuration shows a price of 0.
    UpdateStarCount(cfg ? cfg->Price : 0);
    UpdateTaskType(_taskData->TaskAtlasName());
    // A button at y 200 gets its panel below, at 15, with plate 2; one at y 100 gets it above, at
    // 285, with plate 1. Exactly 160 still counts as above.
    const bool below = position.y > kBelowFromY;
    const int index = below ? 2 : 1;
    // The index starts at 2, so a new panel that first opens below keeps the plate it came with.
    if (_taskPanelBgIndex != index) {
        _taskPanelBgIndex = index;
        SetPlateSprite(NormalImage(), fmt::format("TaskButton-taskPanelBg_{}", index));
    }
    SetPosition2D({position.x, below ? position.y - kPanelOffset : position.y + kPanelOffset});
}

namespace {

// Between a moved panel and the area it keeps clear of.
constexpr float kClearMargin = 0.12f;

// Boxes that only touch at an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

// Only the first overlapping area decides the move. On a screen from 0 to 10, a panel from 6 to 9
// meets an area from 8 to 10: the area lies right of the middle, so the shift is 8 - 0.12 - 9 =
// -1.12 and the centre goes from 7.5 to 6.38.
float TaskPanel::ClearCentreX(const Rect& panel, const std::vector<Rect>& covered, const Rect& screen) {
    const float middleX = screen.Center().x;
    const float centre = panel.Center().x;
    for (const Rect& area : covered) {
        if (!Overlaps(panel, area)) {
            continue;
        }
        const float shift = area.Center().x >= middleX ? area.min.x - kClearMargin - panel.max.x
                                                       : area.max.x + kClearMargin - panel.min.x;
        const Rect moved{{panel.min.x + shift, panel.min.y}, {panel.max.x + shift, panel.max.y}};
        if (moved.min.x < screen.min.x || moved.max.x > screen.max.x) {
            return centre;
        }
        // The moved box is tested against the whole list, since stepping off one area may land it
        // on another.
        for (const Rect& other : covered) {
            if (Overlaps(moved, other)) {
                return centre;
            }
        }
        return centre + shift;
    }
    return centre;
}

void TaskPanel::KeepClearOf(const std::vector<Rect>& covered, const Rect& screen) {
    Object& o = GetObject();
    const Object* parent = o.Parent();
    if (!parent || covered.empty()) {
        return;
    }
    // The panel's resting box: it may still be scaled down for its pop-in.
    const glm::vec2 at = o.LocalPosition2D();
    // Half the size to either side of the position, which takes the panel's pivot to be in its
    // middle.
    const glm::vec2 half = o.Size() * 0.5f;
    const glm::vec2 a = parent->LocalToWorld(at - half);
    const glm::vec2 b = parent->LocalToWorld(at + half);
    // Sorting the corners keeps min below max even if the parent's transform flips an axis.
    const Rect panel{glm::min(a, b), glm::max(a, b)};
    const float x = ClearCentreX(panel, covered, screen);
    // An unmoved panel gets back this very centre, so the exact comparison holds and its position
    // is not rewritten.
    if (x != panel.Center().x) {
        const glm::vec2 local = parent->WorldToLocal({x, panel.Center().y});
        SetPosition2D({local.x, at.y});
    }
}

void TaskPanel::UpdateTaskName(const std::string& taskNameKey) {
    if (_taskName) {
        _taskName->SetTextString(VTLocalizedText::GetLocalizedString(taskNameKey, LocalizedFileTag::Task));
    }
}

void TaskPanel::UpdateStarCount(int count) {
    if (_starCount) {
        // the count stands against its star: at the star's left, so flush right, in Arabic
        _starCount->Text().SetAnchor(VTMirrorForArabic::Along() < 0.0f ? TextAnchor::MiddleRight
                                                                       : TextAnchor::MiddleLeft);
    }
    // The anchor above is set before this return, so it follows a change of language even when the
    // count stays. A count of 0 is never skipped, because _count starts at 0 and "x0" would
    // otherwise not be written.
    if (_count != 0 && _count == count) {
        return;
    }
    _count = count;
    _starCountText = "x" + std::to_string(count);
    if (_starCount) {
        _starCount->SetTextString(_starCountText);
    }
}

void TaskPanel::UpdateTaskType(const std::string& taskAtlasName) {
    // An empty remembered name means nothing has been set yet, so the first call goes through.
    if (!_taskAtlasName.empty() && _taskAtlasName == taskAtlasName) {
        return;
    }
    _taskAtlasName = taskAtlasName;
    if (_taskType) {
        _taskType->SetAtlasName(taskAtlasName);
    }
}

// The copied handles still name the source's children; without the remap the copy would write into
// the source panel.
void TaskPanel::OnCloned(const CloneMap& map) {
    VTButton::OnCloned(map);
    map.Remap(_taskName);
    map.Remap(_taskType);
    map.Remap(_starCount);
}

void DesignTaskButton::Init(std::shared_ptr<lb::TaskData> taskData) {
    _taskData = std::move(taskData);
    Reload();
}

void DesignTaskButton::Reload() {
    // A locked marker stays enabled as well; only its plate differs. A missing task counts as
    // locked.
    SetEnabled(true);
    const bool completed = _taskData && _taskData->Status() == TaskStatus::Completed;
    SetPlateSprite(NormalImage(), completed ? kCompletedSprite : kLockedSprite);
}

namespace {
// The button types take the same two template fields, each through its own setters, so they are
// listed once here.
template <class T>
void Buttons(ComponentFields<T>& f) {
    f.Field("onClick", &T::SetOperation).Field("originalScale", &T::SetOriginalScale);
}
const ComponentRegistrar<TaskHint> kTaskHint("TaskHint");
const ComponentRegistrar<TaskButton> kTaskButton("TaskButton", [](ComponentFields<TaskButton>& f) { Buttons(f); });
const ComponentRegistrar<TaskPanel> kTaskPanel("TaskPanel", [](ComponentFields<TaskPanel>& f) { Buttons(f); });
const ComponentRegistrar<DesignTaskButton> kDesignTaskButton("DesignTaskButton",
                                                             [](ComponentFields<DesignTaskButton>& f) { Buttons(f); });
}  // namespace

}  // namespace lb
