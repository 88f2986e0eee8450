/*
 * Shows a one-line toast at a world point, sized to its text and kept within the screen's sides.
 * Reload sets the text and resizes the bubble, and ShowAction then places and animates it from the
 * label's measured size, so Reload and any SetScale come first. A new ShowAction replaces the
 * running one through the shared sequence reference, which also tells whether the tip is showing.
 */
#include "merge/scene/MergeTip.h"

#include <algorithm>

#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/animation/AnimationPools.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTDeviceUtil.h"

namespace lb::merge {

namespace {
constexpr float kShowSeconds = 0.3f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kOvershoot = 1.2f;
constexpr float kHeightShare = 1.2f;
}  // namespace

void MergeTip::Reload(std::string_view localizedKey) {
    if (!_tipLabel) {
        if (Object* label = GetObject().Find("TipLabel")) {
            _tipLabel = label->Get<VTLocalizedText>();
        }
    }
    if (_tipLabel) {
        _tipLabel->SetLocalizedKey(localizedKey);
        FitToLine();
        _tipLabel->RebuildLayout();
    }
}

void MergeTip::FitToLine() {
    Object& label = _tipLabel->GetObject();
    Object& self = GetObject();
    // The template sizes are taken once, before the first resize. Read again later, they would be
    // the last line's size, and the bubble could not shrink back for a shorter one.
    if (_restSize.x <= 0.0f) {
        _restSize = self.SizeDelta();
        _restLabelSize = label.SizeDelta();
    }
    const float padding = _restSize.x - _restLabelSize.x;
    // The line's width at its full size, measured in the widest box; the bubble then wraps it with the
    // template's padding. A line longer than the widest bubble is still set smaller by its own fitting.
    label.SetSizeDelta({kMaxWidth - padding, _restLabelSize.y});
    const float line = _tipLabel->Text().PreferredSize().x;
    // With a template bubble of 400 and label of 340, padding is 60 and the label may grow to 700:
    // a line of 200 keeps 340, one of 500 makes the bubble 560, one of 900 stops at 760. The
    // template's bubble must not be wider than kMaxWidth, or the clamp's bounds would cross.
    const float width = std::clamp(line, _restLabelSize.x, kMaxWidth - padding);
    label.SetSizeDelta({width, _restLabelSize.y});
    self.SetSizeDelta({width + padding, _restSize.y});
}

// Scales the label but not the bubble, whose own scale ShowAction animates; the stored factor
// feeds the placement there.
void MergeTip::SetScale(float scale) {
    _scale = scale;
    if (_tipLabel) {
        _tipLabel->VTNode::SetScale(scale);
    }
}

void MergeTip::ShowAction(glm::vec2 worldPosition, std::function<void()> onCompleted) {
    SetActive(true);
    const glm::vec2 labelSize = _tipLabel ? _tipLabel->Text().PreferredSize() : glm::vec2{0.0f};
    // 100 layout units make one world unit, and the screen is centred on x = 0 and y = 0. So a, b
    // and w are half extents, while h is the full height with a margin of a fifth.
    const float a = VTDeviceUtil::GetFitWinWidth() / 200.0f;
    const float w = labelSize.x / 200.0f * _scale;
    const float b = VTDeviceUtil::DesignWinHeight / 200.0f;
    const float h = labelSize.y / 100.0f * _scale * kHeightShare;
    const float lift = _scale * kLiftTiles;
    float x = worldPosition.x;
    float y = worldPosition.y;
    if (x + w > a) {
        x = a - w;
    }
    // Tested after the right side, so a tip wider than the screen keeps its left edge visible.
    if (x - w < -a) {
        x = w - a;
    }
    // Judged at the point itself, before the screen's top would push the tip down onto the HUD's row.
    _below = y + lift + h / 2 > _ceiling;
    if (!_below && y + lift + h > b) {
        y = b - h - lift;
    }
    if (y < -b) {
        y = -b;
    }
    // Mirrored about the point: it starts as far below its resting place as it would rest above it.
    const float drop = kDrop * _scale;
    // At scale 1 and y = 0 a tip above starts at 0.67 and settles at 0.402; one below starts at
    // -0.134 and settles at -0.402. Both move down by 0.268.
    const float startY = _below ? y - lift + 2 * drop : y + lift;
    _showSequence.Kill();
    _showSequence = {};
    Object& self = GetObject();
    SetOpacity(0.0f);
    SetScale2D({1.0f, 0.0f});
    self.SetWorldPosition({x, startY});
    const glm::vec2 below =
        self.Parent() ? self.Parent()->WorldToLocal({x, startY - drop}) : glm::vec2{x, startY - drop};
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    auto move = MoveTo(&self, below, kSettleSeconds);
    if (curves && curves->MergeTipMove) {
        move.Ease(curves->MergeTipMove);
    }
    // Grows and overshoots for 0.3 seconds, settles for 0.2, stays, then fades for 0.2: 0.9
    // seconds with the default stay.
    _showSequence = Sequence(this)
                        .Append(FadeTo(&self, 1.0f, kShowSeconds).Ease(Ease::OutSine))
                        .Join(ScaleTo(&self, glm::vec2{1.0f, kOvershoot}, kShowSeconds).Ease(Ease::OutSine))
                        .Append(move)
                        .Join(ScaleTo(&self, glm::vec2{1.0f, 1.0f}, kSettleSeconds).Ease(Ease::OutSine))
                        .AppendInterval(_stayDuration)
                        .Append(FadeTo(&self, 0.0f, kFadeSeconds).Ease(Ease::OutSine))
                        .Then([this, onCompleted = std::move(onCompleted)] {
                            // The reference is cleared and the tip hidden before the callback, so
                            // a callback that shows the tip again isn't undone by these lines.
                            _showSequence = {};
                            SetActive(false);
                            if (onCompleted) {
                                onCompleted();
                            }
                        })
                        .RealTime();
}

// Stops the motion without itself hiding the tip or resetting its opacity and scale.
void MergeTip::Kill() {
    _showSequence.Kill();
    _showSequence = {};
}

namespace {
const ComponentRegistrar<MergeTip> kMergeTip("MergeTip", [](ComponentFields<MergeTip>& f) {
    f.Field("stayDuration", &MergeTip::SetStayDuration);
});
}  // namespace

}  // namespace lb::merge
