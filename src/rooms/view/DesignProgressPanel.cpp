#include "rooms/view/DesignProgressPanel.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/ViewParts.h"

namespace lb {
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
    const float target = static_cast<float>(completed) / static_cast<float>(total);
    _barTween.Kill();
    if (!animited) {
        _progress->SetValueSilently(target);
        return;
    }
    Handle<Slider> bar = _progress;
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
    return _progress ? _progress->Value() : 1.0f;
}

void DesignProgressPanel::RunShowAction() {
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
    const Object& at = _rewardButton ? _rewardButton->GetObject() : GetObject();
    return glm::vec2(at.WorldPosition());
}

void DesignProgressPanel::OnCloned(const CloneMap& map) {
    map.Remap(_progress);
    map.Remap(_progressLabel);
    map.Remap(_rewardButton);
    map.Remap(_rewardClaimed);
    _barTween = TweenRef();
    _popSequence = TweenRef();
}

const ComponentRegistrar<DesignProgressPanel> kDesignProgressPanel("DesignProgressPanel");

}  // namespace lb
