/*
 * Plays the chest popup from flight to claim. Init fills a hidden reward node for each usable
 * reward while nothing moves yet, and PlayShowAnimation then runs on a fixed timeline: the chest
 * flies and opens, ShowRewards spreads the prepared nodes, and AlertDidShow is called last.
 * OnAlertClicked ignores taps until IsDidShow holds, then raises OnClaimRewards with the node
 * handles and calls Dismiss. The engine objects are held through handles that are checked before
 * use, so a template lacking one of them still gives a popup that can be closed.
 */
#include "events/collect/lobby/CERewardAlert3.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "economy/views/RewardViews.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"

namespace lb {
namespace {

constexpr float kPadScale = 0.85f;
constexpr float kPi = 3.1415927f;
// Degrees between neighbours in the fan: the narrow step serves one or two nodes, the wide step
// three or more.
constexpr float kNarrowStep = 25.0f;
constexpr float kWideStep = 20.0f;
constexpr float kNodeStagger = 0.02f;
constexpr float kFanOutSeconds = 0.23f;
constexpr float kFanFadeSeconds = 0.15f;
constexpr float kFanSettleSeconds = 0.26f;
constexpr float kNodeStartScale = 0.3f;
constexpr float kChestFadeSeconds = 0.3f;
constexpr float kTapFadeSeconds = 0.25f;
constexpr float kDismissSeconds = 0.35f;
constexpr const char* kOpen = "Open";
constexpr const char* kOpened = "Opened";

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// A reward node's texts keep their size at its rest (1) while it grows, laid out and rasterised once.
void HoldTexts(Object& node) {
    std::vector<Label*> labels;
    node.GetAllInChildren<Label>(labels, true);
    for (Label* label : labels) {
        label->HoldSizeAt(Handle<Object>(&node), 1.0f);
    }
}

}  // namespace

CERewardAlert3* CERewardAlert3::Create(std::vector<RewardPtr> rewards, glm::vec2 position, int chestID,
                                       float fitScale) {
    // The lambda captures the parameters by reference and moves the rewards out, so it has to run
    // once, before Create returns.
    return BuildAlert<CERewardAlert3>(kAddress, {kAtlas, RewardNode::kAtlas}, [&](auto& alert) {
        alert.Init(std::move(rewards), position, chestID, fitScale);
    });
}

void CERewardAlert3::LoadResources() {
    LoadSpriteAtlas(kAtlas);
}

void CERewardAlert3::Init(std::vector<RewardPtr> rewards, glm::vec2 position, int chestID, float fitScale) {
    VTAlertBase::Init();
    // The tap that closes it is the claim: neither the back key nor a tap outside may close it unpaid.
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    _rewards = std::move(rewards);
    _position = position;
    _fitScale = fitScale;
    if (VTNode* container = Container()) {
        Object& root = container->GetObject();
        if (Object* chest = root.Find("ChestAniamtion")) {
            if (auto* skeleton = chest->Get<Skeleton>()) {
                _chestAniamtion = Handle<Skeleton>(skeleton);
                skeleton->SetSkin(ChestSkin(chestID));
            }
        }
        _tapToContinue = root.Find("TapToContinue");
        if (_tapToContinue) {
            if (auto* text = _tapToContinue->Get<VTLocalizedText>()) {
                text->SetLocalized("Common.TapToContinue", LocalizedFileTag::Common);
            }
            _tapToContinue->SetActive(false);
        }
    }
    // Reads _rewards, so it has to follow the move above.
    InitRewards();
}

std::string CERewardAlert3::ChestSkin(int chestID) const {
    // Chest 2 gets "Chest_2". A derived popup can override this to map its numbers to other skins.
    return fmt::format("Chest_{}", chestID);
}

// Clones the template per reward and parks the copies, small and transparent, where the chest will
// rest, so that ShowRewards has only to animate them. Without a container or template the list
// stays empty and the chest plays alone.
void CERewardAlert3::InitRewards() {
    VTNode* container = Container();
    Object* rewardTemplate = container != nullptr ? container->GetObject().Find("RewardNode2") : nullptr;
    if (rewardTemplate == nullptr) {
        return;
    }
    rewardTemplate->SetActive(false);
    _rewardNodes.clear();
    for (const RewardPtr& reward : _rewards) {
        Object& copy = rewardTemplate->Clone(&container->GetObject());
        auto* node = copy.Get<RewardNode>();
        if (node == nullptr) {
            // A copy without the component is dropped, so _rewardNodes can be shorter than
            // _rewards and the two must not be matched by index.
            copy.Destroy();
            continue;
        }
        copy.SetActive(true);
        node->Reload(reward, true);
        node->SetPosition2D({0.0f, kChestRestY});
        node->SetScale(kNodeStartScale);
        node->GetOpacityGroup().SetAlpha(0.0f);
        // Laid out at once at the size the texts rest at, not at the start scale and again as the node grows.
        HoldTexts(copy);
        _rewardNodes.emplace_back(node);
    }
}

float CERewardAlert3::AlertContainerScale() const {
    return VTDeviceUtil::IsPadResolution() ? kPadScale : 1.0f;
}

// Timeline in seconds: the chest lands at 0.4 and opens, the rewards come out at 1.4, the hint is
// due at 1.6 and AlertDidShow follows at 2.0.
void CERewardAlert3::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    SoundManager::PlayEffect(SoundEffect::CERewardFly);
    if (Skeleton* chest = _chestAniamtion.Get()) {
        Object& object = chest->GetObject();
        object.SetWorldPosition(_position);
        // Dividing by the container's scale cancels it on screen: with a fit scale of 1 on a pad,
        // 0.3 / 0.85 is about 0.353, which the container's 0.85 brings back to 0.3.
        object.SetLocalScale2D(glm::vec2(_fitScale * kChestStartScale / AlertContainerScale()));
        // Read after the world position is set, because the path below is in the parent's space.
        const glm::vec2 from = object.LocalPosition2D();
        const glm::vec2 rest{0.0f, kChestRestY};
        Handle<Object> handle(&object);
        Handle<Skeleton> skeleton = _chestAniamtion;
        // From a start at (200, 300) the path segment gets the points (0, -180), (100, 300) and
        // (0, 96), the last from (300 - 180) * 0.8.
        Sequence(this)
            .Append(PathTo(handle, {PathSegment{rest, {from.x / 2.0f, from.y}, {0.0f, (from.y + kChestRestY) * 0.8f}}},
                           kFlySeconds)
                        .Ease(Ease::OutSine))
            .Join(ScaleTo(handle, 1.0f, kFlySeconds).Ease(Ease::Linear))
            .Then([skeleton] {
                if (skeleton) {
                    skeleton->SetAnimation(kOpen, false);
                    // Queued behind the opening, so the open chest loops once the lid is up.
                    skeleton->AddAnimation(kOpened, true);
                }
            })
            .RealTime();
    }
    if (_tapToContinue) {
        // The hint is a localized text, hidden until the rewards are out.
        if (auto* text = _tapToContinue->Get<VTLocalizedText>()) {
            _tapToContinue->SetActive(true);
            AnimationExtensions::DelayShowAction(*text, kTapToContinueAt);
        }
    }
    Timers().After(this, kRewardsAt, [this] {
        SoundManager::PlayEffect(SoundEffect::CERewardShow);
        ShowRewards();
    });
    // The 0.6 s covers a fan of six: its last node starts 0.1 s late and needs 0.23 + 0.26 s,
    // settling at 0.59 s. More nodes or longer tweens need a larger kShownAfterRewards.
    Timers().After(this, kRewardsAt + kShownAfterRewards, [this] { AlertDidShow(); });
}

void CERewardAlert3::ShowRewards() {
    const auto n = static_cast<float>(_rewardNodes.size());
    const float step = _rewardNodes.size() <= 2 ? kNarrowStep : kWideStep;
    for (std::size_t i = 0; i < _rewardNodes.size(); ++i) {
        RewardNode* node = _rewardNodes[i].Get();
        if (node == nullptr) {
            continue;
        }
        // Spreads the nodes evenly around straight up (90 degrees), from left to right. Three
        // nodes use a step of 20 and get 110, 90 and 70, which tilts them by 20, 0 and -20. A node
        // that is gone still counts in n, so the others keep their places.
        const float theta = 90.0f + (n - 1.0f) * step / 2.0f - static_cast<float>(i) * step;
        node->GetObject().SetRotation(theta - 90.0f);
        Handle<Object> target(&node->GetObject());
        HoldTexts(*target);
        // The nodes overshoot and settle back along the same ray: the middle one of three goes out
        // to y = 756 - 450 = 306 and rests at 296.
        const glm::vec2 out{std::cos(Radians(theta)) * kFanRadius, std::sin(Radians(theta)) * kFanRadius - kFanDrop};
        const glm::vec2 rest{std::cos(Radians(theta)) * kFanRest, std::sin(Radians(theta)) * kFanRest - kFanDrop};
        Sequence(this)
            .AppendInterval(static_cast<float>(i) * kNodeStagger)
            .Append(MoveTo(target, out, kFanOutSeconds).Ease(Ease::OutSine))
            .Join(ScaleTo(target, 1.0f, kFanOutSeconds).Ease(Ease::OutSine))
            .Join(FadeTo(target, 1.0f, kFanFadeSeconds).Ease(Ease::OutSine))
            .Append(MoveTo(target, rest, kFanSettleSeconds).Ease(Ease::InOutSine));
    }
}

void CERewardAlert3::OnAlertClicked() {
    if (!IsDidShow() || _claimed) {
        return;
    }
    // Set before the listeners run, so a further tap during the claim or the closing cannot raise
    // it again.
    _claimed = true;
    if (!OnClaimRewards.IsEmpty()) {
        // The nodes rest at a local scale of 1, so the container's scale is the one they have on
        // screen.
        OnClaimRewards.Raise(_rewardNodes, AlertContainerScale());
    }
    Dismiss();
}

// Fades the hint and the chest but leaves the reward nodes alone, as they have been handed to the
// listener. Both fades (0.25 and 0.3 s) end before AlertDidDismiss at 0.35 s, so nothing is cut
// off.
void CERewardAlert3::PlayDismissAnimation(AlertAnimation) {
    DismissShadowLayer();
    if (_tapToContinue) {
        FadeTo(_tapToContinue, 0.0f, kTapFadeSeconds).RealTime();
    }
    if (_chestAniamtion) {
        FadeTo(Handle<Object>(&_chestAniamtion->GetObject()), 0.0f, kChestFadeSeconds).Ease(Ease::OutSine).RealTime();
    }
    Timers().After(
        this, kDismissSeconds, [this] { AlertDidDismiss(); }, Clock::Real);
}

namespace {

const ComponentRegistrar<CERewardAlert3> kCERewardAlert3("CERewardAlert3");

}  // namespace
}  // namespace lb
