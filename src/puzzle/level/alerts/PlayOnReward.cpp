/*
 * Draws the rewards of the continue popup: a single picture with an optional move count and tick,
 * and the track that leads through the video chain. The track binds its children once, and Init
 * places it at a given count. Each ClaimRewardAnimation then collects the waiting reward, advances
 * the track's own count and returns the seconds the caller should wait. The tweens run on real
 * time, and a picture's endless waiting pulse lasts until its tweens are killed.
 */
#include "puzzle/level/alerts/PlayOnReward.h"

#include <algorithm>
#include <string>

#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/VTImage.h"
#include "services/ads/AdCfg.h"

namespace lb {
namespace {

constexpr float kWaitingScale = 1.1f;
constexpr float kWaitingSeconds = 0.8f;
constexpr float kTickDelay = 0.4f;
constexpr float kTickSeconds = 0.6f;
constexpr float kClaimDelay = 0.1f;
constexpr float kNextDelay = 0.6f;
constexpr float kShineFrom = 0.5f;
constexpr float kShineTo = 0.9f;
constexpr float kShineSeconds = 0.3f;
constexpr float kArrowWait = 0.45f;
constexpr float kArrowStep = 0.15f;
constexpr float kBurstSeconds = 0.5f;
// The bounce of the last reward ends after kClaimDelay 0.1 plus 0.4 seconds; its tick goes on
// growing beyond that.
constexpr float kLastSettle = 0.5f;
// Long enough for the slowest part: the tick ends at 0.1 + 0.4 + 0.6 = 1.1 seconds, the arrow at
// 0.45 + 4 * 0.15 = 1.05 and the shine at 0.6 + 0.3 = 0.9. Lengthening one of them means raising
// this value too.
constexpr float kNextSettle = 1.1f;

// Gives an empty handle when the path or the component is missing, so a template may leave parts
// out and users test the handle.
template <class T>
Handle<T> ChildComponent(Object& root, const std::string& path) {
    Object* o = root.Find(path);
    return Handle<T>(o ? o->Get<T>() : nullptr);
}

}  // namespace

void PlayOnReward::Bind() {
    if (!_icon) {
        _icon = ChildComponent<VTImage>(GetObject(), "Icon");
    }
    if (!_movesLabel) {
        _movesLabel = ChildComponent<VTText>(GetObject(), "MovesLabel");
    }
    if (!_check) {
        _check = Handle<Object>(GetObject().Find("Check"));
    }
}

// The sprite name is built from the enum's number, so renumbering PlayOnType would change the
// pictures. The count is visible for moves alone; for a special its label is hidden. The tick is
// cleared in case the picture was collected before.
void PlayOnReward::Reload(PlayOnType type, int count) {
    Bind();
    _playOnType = type;
    _count = count;
    if (VTImage* icon = _icon.Get()) {
        icon->SetAtlasName(kSpritePrefix + std::to_string(static_cast<int>(type)));
    }
    if (VTText* label = _movesLabel.Get()) {
        label->SetActive(type == PlayOnType::Moves);
        label->SetTextString("+" + std::to_string(count));
    }
    if (_check) {
        _check->SetActive(false);
    }
}

bool PlayOnReward::Check() const {
    return _check && _check->ActiveSelf();
}

void PlayOnReward::CollectedAnimation() {
    Bind();
    // Stops the endless waiting pulse, which can leave the picture at a scale such as 1.07; the
    // reset to 1 below gives the bounce a fixed start.
    KillTweens(this);
    Handle<Object> self(&GetObject());
    self->SetLocalScale2D(glm::vec2(1.0f));
    Sequence(this)
        .AppendInterval(0.05f)
        .Append(ScaleTo(self, 1.25f, 0.05f).Ease(Ease::InOutSine))
        .Append(ScaleTo(self, 0.95f, 0.1f).Ease(Ease::InOutSine))
        .Append(ScaleTo(self, 1.15f, 0.1f).Ease(Ease::InOutSine))
        .Append(ScaleTo(self, 1.0f, 0.1f).Ease(Ease::InOutSine))
        .RealTime();
    if (_check) {
        _check->SetActive(true);
        _check->SetLocalScale2D(glm::vec2(0.0f));
        // A second sequence beside the bounce: the tick starts to grow after 0.4 seconds, just as
        // the bounce ends (0.05 + 0.05 + 3 * 0.1).
        Sequence(this)
            .AppendInterval(kTickDelay)
            .Append(ScaleTo(_check, 1.0f, kTickSeconds).Ease(Ease::OutBack))
            .RealTime();
    }
}

// Swings between the current scale and 1.1 without end; CollectedAnimation and DismissInAlert are
// what stop it.
void PlayOnReward::WaitingAnimation() {
    KillTweens(this);
    Handle<Object> self(&GetObject());
    ScaleTo(self, kWaitingScale, kWaitingSeconds).Ease(Ease::InOutSine).Loops(-1, LoopType::Yoyo).RealTime();
}

void PlayOnReward::DismissInAlert() {
    KillTweens(this);
    GetObject().SetLocalScale2D(glm::vec2(1.0f));
}

// Runs once per track. The reward tables are indexed up to kRewards here, so they need at least
// that many entries.
void PlayOnVideoRewards::Bind() {
    if (_didInit) {
        return;
    }
    _didInit = true;
    for (int i = 1; i <= kRewards; ++i) {
        auto reward = ChildComponent<PlayOnReward>(GetObject(), "PlayOnReward_" + std::to_string(i));
        if (reward) {
            const auto k = static_cast<std::size_t>(i - 1);
            reward->Reload(static_cast<PlayOnType>(AdCfg::MultiPlayOnRewardTypes[k]),
                           AdCfg::MultiPlayOnRewardCounts[k]);
        }
        // An empty handle is stored too, so that a missing child does not shift the rewards behind
        // it.
        _playOnRewards.push_back(reward);
    }
    for (int i = 1; i < kRewards; ++i) {
        _arrows.emplace_back(GetObject().Find("Arrow_" + std::to_string(i)));
    }
    _shineAnimation = Handle<Object>(GetObject().Find("ShineAnimation"));
    _rewardAnimation = Handle<Object>(GetObject().Find("RewardAnimation"));
}

// Null for an index out of range as well as for a missing picture. The callers count on this when
// every reward is collected and there is no next one.
PlayOnReward* PlayOnVideoRewards::Reward(int index) const {
    return index >= 0 && index < static_cast<int>(_playOnRewards.size()) ? _playOnRewards[index].Get() : nullptr;
}

// Shows the state after videoCount videos without animating the step. With 1 the first reward is
// ticked, and the second pulses with the shine moved to its x; with all collected nothing waits
// and the shine stays hidden.
void PlayOnVideoRewards::Init(int videoCount) {
    Bind();
    _multiVideoCount = std::clamp(videoCount, 0, kRewards);
    if (_shineAnimation) {
        _shineAnimation->SetActive(false);
    }
    if (_rewardAnimation) {
        _rewardAnimation->SetActive(false);
    }
    for (int i = 0; i < kRewards; ++i) {
        if (PlayOnReward* reward = Reward(i)) {
            reward->DismissInAlert();
            if (Object* tick = reward->GetObject().Find("Check")) {
                tick->SetActive(_multiVideoCount >= i + 1);
                tick->SetLocalScale2D(glm::vec2(1.0f));
            }
        }
    }
    if (PlayOnReward* next = Reward(_multiVideoCount)) {
        if (_shineAnimation) {
            _shineAnimation->SetActive(true);
            _shineAnimation->SetLocalPosition2D(
                {next->GetObject().LocalPosition2D().x, _shineAnimation->LocalPosition2D().y});
        }
        next->WaitingAnimation();
    }
}

// Collects the reward at the current count and starts the next one waiting. The count moves on at
// once while the tweens follow later, so the caller must hold back the next claim for the returned
// time. With nothing left it returns 0 and changes nothing.
float PlayOnVideoRewards::ClaimRewardAnimation() {
    if (_multiVideoCount >= kRewards) {
        return 0.0f;
    }
    if (_shineAnimation) {
        _shineAnimation->SetActive(false);
    }
    PlayOnReward* claimed = Reward(_multiVideoCount);
    // The steps below run after a delay, when the picture may be gone; the handle lets them
    // notice.
    Handle<PlayOnReward> claimedHandle(claimed);
    Handle<Object> burst = _rewardAnimation;
    Sequence(this)
        .AppendInterval(kClaimDelay)
        .Then([this, claimedHandle, burst] {
            if (!claimedHandle) {
                return;
            }
            if (burst) {
                burst->SetActive(true);
                burst->SetLocalPosition2D({claimedHandle->GetObject().LocalPosition2D().x, burst->LocalPosition2D().y});
                burst->SetLocalScale2D(glm::vec2(0.3f));
                // An earlier burst ended at alpha 0, so the alpha is set back to 1 before this one
                // fades out.
                FadeTo(burst, 1.0f, 0.0f);
                Sequence(this)
                    .Append(ScaleTo(burst, 1.2f, kBurstSeconds).Ease(Ease::OutSine))
                    .Join(FadeTo(burst, 0.0f, kBurstSeconds).Ease(Ease::InSine))
                    .Then([burst] {
                        if (burst) {
                            burst->SetActive(false);
                        }
                    })
                    .RealTime();
            }
            claimedHandle->CollectedAnimation();
        })
        .RealTime();
    ++_multiVideoCount;
    if (_multiVideoCount >= kRewards) {
        return kLastSettle;
    }
    // From here on the count names the next reward, and the delayed step keeps its own copy of it.
    const int next = _multiVideoCount;
    Sequence(this)
        .AppendInterval(kNextDelay)
        .Then([this, next] {
            PlayOnReward* reward = Reward(next);
            if (!reward) {
                return;
            }
            reward->WaitingAnimation();
            if (_shineAnimation) {
                _shineAnimation->SetActive(true);
                _shineAnimation->SetLocalPosition2D(
                    {reward->GetObject().LocalPosition2D().x, _shineAnimation->LocalPosition2D().y});
                _shineAnimation->SetLocalScale2D(glm::vec2(kShineFrom));
                ScaleTo(_shineAnimation, kShineTo, kShineSeconds).Ease(Ease::InOutSine).RealTime();
            }
        })
        .RealTime();
    // Arrow k lies between rewards k and k + 1: after the first claim next is 1, so arrow 0
    // pulses.
    PulseArrow(next - 1);
    return kNextSettle;
}

void PlayOnVideoRewards::PulseArrow(int index) {
    if (index < 0 || index >= static_cast<int>(_arrows.size()) || !_arrows[index]) {
        return;
    }
    Handle<Object> arrow = _arrows[index];
    Sequence(this)
        .AppendInterval(kArrowWait)
        .Append(ScaleTo(arrow, 1.25f, kArrowStep).Ease(Ease::InOutSine))
        .Append(ScaleTo(arrow, 0.9f, kArrowStep).Ease(Ease::InOutSine))
        .Append(ScaleTo(arrow, 1.15f, kArrowStep).Ease(Ease::InOutSine))
        .Append(ScaleTo(arrow, 1.0f, kArrowStep).Ease(Ease::InOutSine))
        .RealTime();
}

void PlayOnVideoRewards::DismissInAlert() {
    if (_shineAnimation) {
        _shineAnimation->SetActive(false);
    }
    // Ends the waiting pulse and puts each picture back to scale 1.
    for (int i = 0; i < kRewards; ++i) {
        if (PlayOnReward* reward = Reward(i)) {
            reward->DismissInAlert();
        }
    }
}

namespace {
// The empty functions declare no fields or actions: templates can name these components, and their
// content comes from Reload and Init.
const ComponentRegistrar<PlayOnReward> kPlayOnReward("PlayOnReward", [](ComponentFields<PlayOnReward>&) {});
const ComponentRegistrar<PlayOnVideoRewards> kPlayOnVideoRewards("PlayOnVideoRewards",
                                                                 [](ComponentFields<PlayOnVideoRewards>&) {});
}  // namespace

}  // namespace lb
