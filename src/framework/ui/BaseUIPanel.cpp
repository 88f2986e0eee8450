/*
 * Docks a panel to one side of the window and slides it in and out, and runs a smaller panel with
 * an icon and a counted number. For the docked panel, Init fixes the window size, pivot and
 * content size, from which the shown and hidden places are computed, so it must precede ShowUI and
 * HiddenUI. Those two share a status and a pair of sequences, each cancelling the other's. The
 * counting panel keeps the number on display in _shownCount, so a new count can carry on from it.
 */
#include "framework/ui/BaseUIPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTDeviceUtil.h"

namespace lb {
namespace {

// Read at each use: the screen (and so its unsafe margins) may have changed since the panel docked.
float SafeHorizontalEdge() {
    return VTDeviceUtil::GetSafeHorizontalEdge();
}

// Null when the pools do not exist or the curve is unset; callers then fall back to a built-in
// ease.
CurvePtr PanelCurve(CurvePtr AnimationCurvePools::*member) {
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    return curves ? curves->*member : nullptr;
}

// The same for any gain, so 5 and 5000 both take half a second.
constexpr float kCountSeconds = 0.5f;

}  // namespace

// The direction must be set beforehand. The pivot goes on the docked edge, so the anchored
// position is simply the distance from that edge: zero at top and bottom, the safe margin at the
// sides. None leaves the placement as the template has it.
void BaseUIPanel::Init() {
    _winSizeWidth = VTDeviceUtil::GetFitWinWidth();
    _winSizeHeight = VTDeviceUtil::DesignWinHeight;
    const float e = SafeHorizontalEdge();
    switch (_direction) {
        case UIDirection::Top:
            SetPivot({0.5f, 1.0f});
            SetAnchoredPosition({0.0f, 0.0f});
            break;
        case UIDirection::Left:
            SetPivot({0.0f, 0.5f});
            SetAnchoredPosition({e, 0.0f});
            break;
        case UIDirection::Bottom:
            SetPivot({0.5f, 0.0f});
            SetAnchoredPosition({0.0f, 0.0f});
            break;
        case UIDirection::Right:
            SetPivot({1.0f, 0.5f});
            SetAnchoredPosition({-e, 0.0f});
            break;
        case UIDirection::None:
            break;
    }
    ReloadContentSize();
}

// Stretches the panel along its docked side so that it still spans the window after scaling. A
// zero scale counts as 1 to keep the divisions finite.
void BaseUIPanel::ReloadContentSize() {
    const float sx = ScaleX() == 0.0f ? 1.0f : ScaleX();
    const float sy = ScaleY() == 0.0f ? 1.0f : ScaleY();
    const float w = _winSizeWidth;
    const float h = _winSizeHeight;
    const float e = SafeHorizontalEdge();
    switch (_direction) {
        case UIDirection::Left:
        case UIDirection::Right: {
            // With h = 1000 and scale 0.5 the offset is -500 at each end, so the panel is 2000
            // tall and shows as 1000.
            const float offset = h * (1.0f - sy) * -0.5f / sy;
            SetOffsetTop(offset);
            SetOffsetBottom(offset);
            _contentWidth = Width();
            _contentHeight = h / sy;
            break;
        }
        case UIDirection::Top:
        case UIDirection::Bottom: {
            // The first term is the safe margin in the panel's own units, the second makes up for
            // the scale. With w = 1000, e = 40 and scale 0.5: 80 - 500 = -420, giving a width of
            // 1840, which shows as 920, the window less both margins.
            const float offset = e / sx - w * (1.0f - sx) * 0.5f / sx;
            SetOffsetLeft(offset);
            SetOffsetRight(offset);
            _contentWidth = (w - 2.0f * e) / sx;
            _contentHeight = Height();
            break;
        }
        case UIDirection::None:
            break;
    }
}

void BaseUIPanel::SetUIPanelScale(float scale) {
    // The scale goes first because ReloadContentSize reads it back.
    SetScale(scale);
    ReloadContentSize();
}

// Records the owner's choice as well as applying it; SwitchInput consults that record.
void BaseUIPanel::SetEnabled(bool enabled) {
    _enabled = enabled;
    GetOpacityGroup().SetBlocksInput(enabled);
    GetOpacityGroup().SetInteractable(enabled);
}

// The slides use this to hold input back for a while. A panel its owner has disabled is left
// alone, so the end of a slide cannot turn it on again.
void BaseUIPanel::SwitchInput(bool on) {
    if (_enabled) {
        GetOpacityGroup().SetBlocksInput(on);
        GetOpacityGroup().SetInteractable(on);
    }
}

// Measured from the window's centre to the pivot on the docked edge: with w = 1000 and e = 40 a
// Left panel rests at x = -460.
glm::vec2 BaseUIPanel::ShownPosition() const {
    const float w = _winSizeWidth;
    const float h = _winSizeHeight;
    const float e = SafeHorizontalEdge();
    switch (_direction) {
        case UIDirection::Top:
            return {0.0f, h / 2.0f};
        case UIDirection::Left:
            return {-w / 2.0f + e, 0.0f};
        case UIDirection::Bottom:
            return {0.0f, -h / 2.0f};
        case UIDirection::Right:
            return {w / 2.0f - e, 0.0f};
        case UIDirection::None:
            break;
    }
    return {0.0f, 0.0f};
}

// One content size beyond the window's edge, ignoring the safe margin. With w = 1000, a Left panel
// 200 wide and unscaled goes to x = -700 and covers -700 to -500, just out of sight.
glm::vec2 BaseUIPanel::HiddenPosition() const {
    const float w = _winSizeWidth;
    const float h = _winSizeHeight;
    switch (_direction) {
        case UIDirection::Top:
            return {0.0f, h / 2.0f + _contentHeight};
        case UIDirection::Left:
            return {-w / 2.0f - _contentWidth, 0.0f};
        case UIDirection::Bottom:
            return {0.0f, -h / 2.0f - _contentHeight};
        case UIDirection::Right:
            return {w / 2.0f + _contentWidth, 0.0f};
        case UIDirection::None:
            break;
    }
    return {0.0f, 0.0f};
}

void BaseUIPanel::ShowUI(bool animated, float delay) {
    if (_status == UIStatus::Show || _showSequence.IsActive()) {
        return;
    }
    // A dismissal under way must end here, or its last step would deactivate the panel now being
    // shown.
    _dismissSequence.Kill();
    _dismissSequence = {};
    // Set at the start of the slide, not its end, so a repeated call meanwhile does nothing while
    // HiddenUI can still turn it back.
    _status = UIStatus::Show;
    SetActive(true);
    if (!animated) {
        SetPosition2D(ShownPosition());
        SwitchInput(true);
        return;
    }
    // Placed outside before the delay begins, so the active panel waits out of view and without
    // input until the slide is over.
    SetPosition2D(HiddenPosition());
    SwitchInput(false);
    CurvePtr curve = PanelCurve(&AnimationCurvePools::UIPanelShow);
    auto move = MoveTo(Handle<Object>(&GetObject()), ShownPosition(), _showDuration);
    move = curve ? move.Ease(curve) : move.Ease(Ease::OutBack);
    _showSequence = Sequence(this)
                        .AppendInterval(delay)
                        .Append(move)
                        .Then([this] {
                            SwitchInput(true);
                            _showSequence = {};
                        })
                        .RealTime();
}

void BaseUIPanel::HiddenUI(bool animated, float delay) {
    if (_status == UIStatus::Hidden || _dismissSequence.IsActive()) {
        return;
    }
    _showSequence.Kill();
    _showSequence = {};
    _status = UIStatus::Hidden;
    if (!animated) {
        SetPosition2D(HiddenPosition());
        SwitchInput(false);
        SetActive(false);
        return;
    }
    // A show cut short jumps to its docked place first, so the exit covers the full distance.
    // During the delay the panel stays visible but takes no input.
    SetPosition2D(ShownPosition());
    SwitchInput(false);
    CurvePtr curve = PanelCurve(&AnimationCurvePools::UIPanelDismiss);
    auto move = MoveTo(Handle<Object>(&GetObject()), HiddenPosition(), _dismissDuration);
    move = curve ? move.Ease(curve) : move.Ease(Ease::InBack);
    _dismissSequence = Sequence(this)
                           .AppendInterval(delay)
                           .Append(move)
                           .Then([this] {
                               // Deactivated only after the slide, since an inactive panel would
                               // not be drawn on its way out.
                               SetActive(false);
                               _dismissSequence = {};
                           })
                           .RealTime();
}

void BasePanel::Init() {
    if (Object* icon = GetObject().Find(kIcon)) {
        _icon = Handle<VTImage>(icon->Get<VTImage>());
    }
    if (Object* label = GetObject().Find(kCountLabel)) {
        _countLabel = Handle<VTText>(label->Get<VTText>());
    }
}

void BasePanel::SetCountText(std::string_view text) {
    // A count still running would overwrite this text on its next tick. _shownCount keeps the last
    // number, which the next UpdateCountLabel compares against.
    KillTweens(this);
    if (_countLabel) {
        _countLabel->SetTextString(text);
    }
}

void BasePanel::UpdateCountLabel(int count, bool animated) {
    if (!_countLabel) {
        // Without a label the number is still remembered, so the state stays current.
        _shownCount = count;
        return;
    }
    // Stopping a count leaves _shownCount at the number last displayed. If 100 to 200 is
    // interrupted at 175, a new count of 300 rises from 175, while 150 shows at once.
    KillTweens(this);
    count = std::max(count, 0);
    // Only a gain counts up; a spend shows its new amount at once.
    if (!animated || count <= _shownCount) {
        _shownCount = count;
        _countLabel->SetTextString(CommonUtil::NumberFormatting(count));
        return;
    }
    // Holds the unrounded value between ticks, shared by the getter and the setter; only the
    // displayed number is rounded. With OutQuad, a count from 100 to 200 shows 175 at half time.
    auto shown = std::make_shared<float>(static_cast<float>(_shownCount));
    Handle<VTText> label = _countLabel;
    FloatTo(
        this, [shown] { return *shown; },
        [this, shown, label](const float& v) {
            *shown = v;
            _shownCount = static_cast<int>(std::lround(v));
            if (label) {
                label->SetTextString(CommonUtil::NumberFormatting(_shownCount));
            }
        },
        static_cast<float>(count), kCountSeconds)
        .Ease(Ease::OutQuad)
        .RealTime();
}

// Falls back to the panel's own place when no icon was bound.
glm::vec2 BasePanel::GetIconPosition() const {
    const Object& target = _icon ? _icon->GetObject() : GetObject();
    return target.WorldPosition();
}

// Starts from the outer height each time and keeps x; taking the popup's show duration keeps the
// two in step.
void BasePanel::ShowInAlert() {
    Object& o = GetObject();
    o.SetWorldPosition({o.WorldPosition().x, kAlertOutY});
    MoveWorldTo(Handle<Object>(&o), {o.WorldPosition().x, kAlertInY}, VTAlertBase::ShowActionDuration)
        .Ease(Ease::OutSine)
        .RealTime();
}

// Leaves from the current height, so it also works when the entrance has not finished.
void BasePanel::DismissInAlert() {
    Object& o = GetObject();
    MoveWorldTo(Handle<Object>(&o), {o.WorldPosition().x, kAlertOutY}, VTAlertBase::DismissActionDuration)
        .Ease(Ease::OutSine)
        .RealTime();
}

namespace {

// The direction set here is what Init and the slides branch on.
const ComponentRegistrar<BaseUIPanel> kBaseUIPanel("BaseUIPanel", [](ComponentFields<BaseUIPanel>& f) {
    f.Enum("direction", &BaseUIPanel::SetDirection,
           {{"None", UIDirection::None},
            {"Top", UIDirection::Top},
            {"Left", UIDirection::Left},
            {"Bottom", UIDirection::Bottom},
            {"Right", UIDirection::Right}})
        .Field("showDuration", &BaseUIPanel::SetShowDuration)
        .Field("dismissDuration", &BaseUIPanel::SetDismissDuration);
});

}  // namespace
}  // namespace lb
