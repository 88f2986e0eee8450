/*
 * Shows how many of a room's building tasks are done, as text, a bar and a chest, and previews the
 * chest's rewards in a bubble. The numbers are read afresh from the room record on every update,
 * so callers must call UpdateProgressBar and UpdateReward after a change. The bubble is filled on
 * its first opening and then reused, with _showPreviewReward telling whether it is open. Update
 * watches for touches elsewhere and closes it. Separate tweens drive the bar, the panel's own pop
 * and the bubble.
 */
#include "rooms/view/DesignProgressPanel.h"

#include <algorithm>

#include "economy/views/RewardViews.h"
#include "engine/input/Input.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/ViewParts.h"

namespace lb {
namespace {

constexpr const char* kPreviewChild = "PreviewReward";
constexpr const char* kPreviewNodeChild = "RewardNode";
// The bubble grows by a reward's width for each reward, up to four side by side.
constexpr float kPreviewStep = 100.0f;
constexpr float kPreviewPad = 50.0f;
constexpr float kPreviewHeight = 150.0f;
constexpr float kPreviewNodeY = -75.0f;
constexpr int kPreviewMostInRow = 4;
constexpr float kPreviewPopSeconds = 0.3f;
constexpr float kPreviewFadeInSeconds = 0.2f;
constexpr float kPreviewFadeOutSeconds = 0.15f;
constexpr float kPreviewShrinkSeconds = 0.25f;

}  // namespace

void DesignProgressPanel::Init(std::shared_ptr<RoomData> roomData) {
    _roomData = std::move(roomData);
    Object& root = GetObject();
    _progressLabel = ChildHandle<VTText>(root, "ProgressLabel");
    _progress = ChildHandle<Slider>(root, "Progress");
    _rewardButton = ChildHandle<VTButton>(root, "RewardButton");
    _rewardClaimed = ChildHandle<VTImage>(root, "RewardClaimed");
    UpdateProgressBar(false);
    UpdateReward();
}

void DesignProgressPanel::UpdateProgressBar(bool animited) {
    if (!_roomData) {
        return;
    }
    const int completed = _roomData->GetActivedBuildingTask();
    const int total = _roomData->GetBuildingTaskCount();
    // Avoids a division by zero; text and bar keep what they showed before.
    if (total == 0) {
        return;
    }
    _progressText = CountOfText(completed, total);
    if (_progressLabel) {
        _progressLabel->SetTextString(_progressText);
    }
    if (!_progress) {
        return;
    }
    // With 3 of 12 tasks done the bar stands at 0.25.
    const float target = static_cast<float>(completed) / static_cast<float>(total);
    // Must come before the silent set too, or a slide still running would overwrite the new value
    // on its next step.
    _barTween.Kill();
    if (!animited) {
        _progress->SetValueSilently(target);
        return;
    }
    Handle<Slider> bar = _progress;
    // Starts from wherever the bar stands now, so an update in the middle of a slide goes on
    // without a jump.
    _barTween = FloatTo(
                    this, [bar] { return bar ? bar->Value() : 0.0f; },
                    [bar](const float& v) {
                        if (bar) {
                            bar->SetValueSilently(v);
                        }
                    },
                    target, kBarTweenSeconds)
                    .Ease(Ease::Linear);
}

void DesignProgressPanel::UpdateReward() {
    if (!_roomData) {
        return;
    }
    // Exactly one of the two is shown: the chest button at 11 of 12, the claimed image at 12 of
    // 12.
    const bool done = _roomData->GetActivedBuildingTask() >= _roomData->GetBuildingTaskCount();
    if (_rewardClaimed) {
        _rewardClaimed->SetActive(done);
    }
    if (_rewardButton) {
        _rewardButton->SetActive(!done);
    }
}

std::vector<RewardPtr> DesignProgressPanel::GetRewards() const {
    auto cfg = _roomData ? _roomData->RoomCfg() : nullptr;
    return cfg ? cfg->Rewards : std::vector<RewardPtr>{};
}

float DesignProgressPanel::ProgressValue() const {
    // Without a bar the progress reads as full.
    return _progress ? _progress->Value() : 1.0f;
}

void DesignProgressPanel::RunShowAction() {
    // A hide still running would otherwise switch the panel off at its end.
    _popSequence.Kill();
    SetActive(true);
    SetScale2D(0.0f);
    SetOpacity(0.0f);
    Handle<Object> self(&GetObject());
    _popSequence = Sequence(this)
                       .Append(ScaleTo(self, 1.0f, 0.6f).Ease(Ease::OutBack))
                       .Join(FadeTo(self, 1.0f, 0.4f).Ease(Ease::OutSine));
}

void DesignProgressPanel::RunHiddenAction() {
    _popSequence.Kill();
    Handle<Object> self(&GetObject());
    // The panel is switched off only after the longer tween, at 0.4 seconds, so the shrink can be
    // seen to its end.
    _popSequence = Sequence(this)
                       .Append(ScaleTo(self, 0.0f, 0.4f).Ease(Ease::InBack))
                       .Join(FadeTo(self, 0.0f, 0.3f).Ease(Ease::InSine))
                       .Then([this] { SetActive(false); });
}

void DesignProgressPanel::HiddenReward() {
    if (_rewardButton) {
        _rewardButton->SetActive(false);
    }
}

glm::vec2 DesignProgressPanel::GetRewardPosition() const {
    // Without a chest button the panel's own place is used, so there is always a point to aim at.
    const Object& at = _rewardButton ? _rewardButton->GetObject() : GetObject();
    return glm::vec2(at.WorldPosition());
}

// Works as a toggle: a call while the bubble is open closes it.
void DesignProgressPanel::ShowPreviewReward() {
    if (_showPreviewReward) {
        HiddenPreviewReward();
        return;
    }
    // The container handle marks the bubble as built, so the reward nodes are cloned once and not
    // on every opening.
    if (!_rewardContainer) {
        _rewardContainer = Handle<Object>(GetObject().Find(kPreviewChild));
        Object* templ = GetObject().Find(kPreviewNodeChild);
        const std::vector<RewardPtr> rewards = GetRewards();
        if (!_rewardContainer || templ == nullptr || rewards.empty()) {
            return;
        }
        const int n = static_cast<int>(rewards.size());
        const float shown = static_cast<float>(std::min(n, kPreviewMostInRow));
        // Two rewards make the bubble 2 * 100 + 50 = 250 wide; four or more make it 450.
        _rewardContainer->SetSizeDelta({shown * kPreviewStep + kPreviewPad, kPreviewHeight});
        for (int i = 0; i < n; ++i) {
            Object& copy = templ->Clone(_rewardContainer.Get());
            copy.SetActive(true);
            if (auto* node = copy.Get<RewardNode>()) {
                node->Reload(rewards[static_cast<std::size_t>(i)], true);
                _previewNodes.emplace_back(node);
            }
            // Side by side about the bubble's middle; a fifth and more keep the template's place.
            const float x = n <= kPreviewMostInRow
                                ? (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * kPreviewStep
                                : copy.LocalPosition2D().x;
            // Up to four copies are centred on 0: two stand at -50 and 50, three at -100, 0 and
            // 100, four at -150, -50, 50 and 150.
            copy.SetLocalPosition2D({x, kPreviewNodeY});
        }
    }
    // Without a reward node an empty bubble never opens.
    if (!_rewardContainer || _previewNodes.empty()) {
        return;
    }
    _rewardContainer->SetActive(true);
    // Ends a closing animation that may still be running; it would pull the scale and opacity back
    // to zero against the new tweens.
    KillTweens(_rewardContainer.Get());
    _rewardContainer->SetLocalScale2D(glm::vec2(0.0f));
    // The zero-length fade sets the starting opacity for the fade in below.
    FadeTo(_rewardContainer, 0.0f, 0.0f);
    ScaleTo(_rewardContainer, 1.0f, kPreviewPopSeconds).Ease(Ease::OutBack);
    FadeTo(_rewardContainer, 1.0f, kPreviewFadeInSeconds).Ease(Ease::OutSine);
    _showPreviewReward = true;
}

void DesignProgressPanel::HiddenPreviewReward() {
    if (!_showPreviewReward || !_rewardContainer) {
        return;
    }
    KillTweens(_rewardContainer.Get());
    FadeTo(_rewardContainer, 0.0f, kPreviewFadeOutSeconds).Ease(Ease::OutSine);
    ScaleTo(_rewardContainer, 0.0f, kPreviewShrinkSeconds).Ease(Ease::OutSine);
    // Cleared at once and not after the fade, so a tap during the closing opens the bubble again.
    // The container itself stays active at scale zero.
    _showPreviewReward = false;
}

void DesignProgressPanel::Update(float) {
    if (!_showPreviewReward || !_rewardButton) {
        return;
    }
    const Object& chest = _rewardButton->GetObject();
    for (const Touch& touch : GetWorld().GetInput().Touches()) {
        // Only a new touch counts; a finger already down or moving doesn't close the bubble.
        if (touch.phase != TouchPhase::Began) {
            continue;
        }
        // A touch on the chest is the chest's own: its tap toggles the preview.
        const glm::vec2 local = chest.WorldToLocal(touch.world);
        const glm::vec2 half = chest.SizeDelta() / 2.0f;
        // Closing on a chest touch here would make the tap that follows open the bubble again. On
        // a chest 120 wide, a touch 70 from the middle is outside, as half the width is 60.
        if (std::abs(local.x) > half.x || std::abs(local.y) > half.y) {
            HiddenPreviewReward();
            return;
        }
    }
}

void DesignProgressPanel::OnCloned(const CloneMap& map) {
    map.Remap(_rewardContainer);
    _previewNodes.clear();
    _showPreviewReward = false;
    map.Remap(_progress);
    map.Remap(_progressLabel);
    map.Remap(_rewardButton);
    map.Remap(_rewardClaimed);
    // Empty references keep the copy from stopping the source's tweens.
    _barTween = TweenRef();
    _popSequence = TweenRef();
}

const ComponentRegistrar<DesignProgressPanel> kDesignProgressPanel(
    "DesignProgressPanel", [](ComponentFields<DesignProgressPanel>& f) {
        // Init attaches no handler to the chest button; a template can reach the toggle through
        // this operation name.
        f.Operation("ShowPreviewReward", &DesignProgressPanel::ShowPreviewReward);
    });

}  // namespace lb
