/*
 * Drives two reward popups and a picture that slides beside a popup. Both popups take the same
 * path: Init fills the nodes, PlayShowAnimation ends with a timer calling AlertDidShow, and the
 * first tap after that raises OnClaimRewards and dismisses, with a last timer calling
 * AlertDidDismiss. The first popup flies a single node in from a given screen position, while the
 * second sets its nodes out in rows through Place and pops them up together. CEGrandPrize works
 * from two x positions, at rest and away, which Init measures, SetScale adjusts and the show and
 * dismiss tweens move between.
 */
#include "events/collect/lobby/CERewardAlerts.h"

#include <cmath>

#include "economy/views/RewardViews.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "events/collect/lobby/TagRewardNode.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

constexpr float kPadScale = 0.85f;
constexpr float kClaimScale = 2.0f;
constexpr float kTitleAt = 0.4f;
constexpr float kTapAt = 0.5f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kDismissSeconds = 0.35f;
constexpr float kRowsAt = 0.1f;
constexpr float kTapAt2 = 0.2f;
constexpr float kShown2 = 0.5f;
constexpr float kNodeStart = 0.8f;

float PadScale() {
    return VTDeviceUtil::IsPadResolution() ? kPadScale : 1.0f;
}

// An empty handle is skipped, so the dismiss animations can pass children that the template lacks.
void Fade(const Handle<Object>& object, float to, float seconds) {
    if (object) {
        FadeTo(object, to, seconds).RealTime();
    }
}

// Grows an object from nothing, going a little past full size before it settles. The scale is
// zeroed at once, not after the delay, or the object would stand there at full size while it
// waits.
void Pop(const Handle<Object>& object, float delay) {
    if (!object) {
        return;
    }
    object->SetActive(true);
    object->SetLocalScale2D(glm::vec2(0.0f));
    ScaleTo(object, 1.0f, 0.3f).Delay(delay).Ease(Ease::OutBack).RealTime();
}

// Gives an empty handle when there is no container or no child of that name; the callers test the
// handle instead of failing.
Handle<Object> Child(VTNode* container, const char* name) {
    return Handle<Object>(container ? container->GetObject().Find(name) : nullptr);
}

// The object is activated first because Init may have hidden it. "Show" plays once and "Idle" then
// loops behind it.
void PlayShine(const Handle<VTSkeletonGraphic>& shine) {
    if (shine) {
        shine->GetObject().SetActive(true);
        shine->SetAnimation("Show", false);
        shine->AddAnimation("Idle", true, 0.0f);
    }
}

}  // namespace

// ---- CERewardAlert1 ----

CERewardAlert1* CERewardAlert1::Create(std::vector<RewardPtr> rewards, glm::vec2 position, float fitScale) {
    return BuildAlert<CERewardAlert1>(kAddress, {TagRewardNode::kAtlas, RewardNode::kAtlas},
                                      [&](auto& alert) { alert.Init(std::move(rewards), position, fitScale); });
}

void CERewardAlert1::Init(std::vector<RewardPtr> rewards, glm::vec2 position, float fitScale) {
    VTAlertBase::Init();
    // The tap that closes it is the claim: neither the back key nor a tap outside may close it unpaid.
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    _rewards = std::move(rewards);
    _position = position;
    _fitScale = fitScale;
    VTNode* container = Container();
    if (Object* shine = container ? container->GetObject().Find("Shine") : nullptr) {
        _shineAniamtion = Handle<VTSkeletonGraphic>(shine->Get<VTSkeletonGraphic>());
        // Stays hidden during the flight; PlayShine activates it when the reward lands.
        shine->SetActive(false);
    }
    _tapToContinue = Child(container, "TapToContinue");
    _rewardTitle = Child(container, "RewardTitle");
    if (Object* node = container ? container->GetObject().Find("RewardNode") : nullptr) {
        _rewardNode = Handle<TagRewardNode>(node->Get<TagRewardNode>());
    }
    // Only the first reward is shown and handed on.
    if (_rewardNode && !_rewards.empty()) {
        // With an empty list the node keeps whatever the template holds, and it still flies and is
        // handed on.
        _rewardNode->Reload(_rewards.front(), true);
    }
    if (_rewardTitle) {
        _rewardTitle->SetActive(false);
    }
    if (_tapToContinue) {
        _tapToContinue->SetActive(false);
    }
}

float CERewardAlert1::AlertContainerScale() const {
    return PadScale();
}

void CERewardAlert1::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    SoundManager::PlayEffect(SoundEffect::CERewardFly);
    if (_rewardTitle) {
        Handle<Object> title = _rewardTitle;
        GetWorld().Timers().After(this, kTitleAt, [title] { Pop(title, 0.0f); });
    }
    if (_tapToContinue) {
        if (auto* text = _tapToContinue->Get<VTLocalizedText>()) {
            _tapToContinue->SetActive(true);
            AnimationExtensions::DelayShowAction(*text, kTapAt);
        }
    }
    if (TagRewardNode* node = _rewardNode.Get()) {
        Object& object = node->GetObject();
        object.SetWorldPosition(_position);
        // The container's scale is divided out, so the node starts at 0.8 of the fit scale on
        // screen: on a pad with a fit scale of 1, 0.8 / 0.85 is about 0.94 locally.
        object.SetLocalScale2D(glm::vec2(_fitScale * kNodeStart / AlertContainerScale()));
        // Has to follow SetWorldPosition: it is the same start in the parent's space, from which
        // the path's bend is worked out. A start at (-200, 400) gives the points (-100, 400) and
        // (0, 320) on the way to the origin.
        const glm::vec2 from = object.LocalPosition2D();
        Handle<Object> handle(&object);
        Handle<VTSkeletonGraphic> shine = _shineAniamtion;
        Sequence(this)
            .Append(
                PathTo(handle, {PathSegment{{0.0f, 0.0f}, {from.x / 2.0f, from.y}, {0.0f, 0.8f * from.y}}}, kFlySeconds)
                    .Ease(Ease::OutSine))
            .Join(ScaleTo(handle, kFlyScale, kFlySeconds).Ease(Ease::Linear))
            .Then([shine] {
                PlayShine(shine);
                SoundManager::PlayEffect(SoundEffect::Reward);
            })
            .RealTime();
    }
    // On the real clock like the flight, so the popup opens to taps 0.4 s after the landing even
    // when game time is slowed or stopped.
    GetWorld().Timers().After(
        this, kShownAfter, [this] { AlertDidShow(); }, Clock::Real);
}

void CERewardAlert1::OnAlertClicked() {
    if (!IsDidShow() || _claimed) {
        return;
    }
    // Marked before raising, so the claim goes out once however often the popup is tapped.
    _claimed = true;
    if (!OnClaimRewards.IsEmpty()) {
        std::vector<Handle<RewardNode>> nodes;
        if (_rewardNode) {
            // Without a node the listener still gets its call, with an empty list.
            nodes.emplace_back(_rewardNode.Get());
        }
        OnClaimRewards.Raise(nodes, kClaimScale * AlertContainerScale());
    }
    Dismiss();
}

void CERewardAlert1::PlayDismissAnimation(AlertAnimation) {
    DismissShadowLayer();
    Fade(_rewardTitle, 0.0f, kFadeSeconds);
    Fade(_tapToContinue, 0.0f, kFadeSeconds);
    if (_shineAniamtion) {
        Fade(Handle<Object>(&_shineAniamtion->GetObject()), 0.0f, kFadeSeconds);
    }
    // A listener has taken the node over (its flight moves it away); otherwise it fades with the popup.
    if (OnClaimRewards.IsEmpty() && _rewardNode) {
        Fade(Handle<Object>(&_rewardNode->GetObject()), 0.0f, kFadeSeconds);
    }
    // Waits out the 0.25 s fades before the popup reports itself dismissed.
    GetWorld().Timers().After(
        this, kDismissSeconds, [this] { AlertDidDismiss(); }, Clock::Real);
}

// ---- CERewardAlert2 ----

CERewardAlert2* CERewardAlert2::Create(std::vector<RewardPtr> rewards) {
    return BuildAlert<CERewardAlert2>(kAddress, {TagRewardNode::kAtlas, RewardNode::kAtlas},
                                      [&](auto& alert) { alert.Init(std::move(rewards)); });
}

void CERewardAlert2::Init(std::vector<RewardPtr> rewards) {
    VTAlertBase::Init();
    // As in the first popup, a way of closing that bypasses OnAlertClicked would skip the claim.
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    _rewards = std::move(rewards);
    VTNode* container = Container();
    if (Object* shine = container ? container->GetObject().Find("Shine") : nullptr) {
        _shineAniamtion = Handle<VTSkeletonGraphic>(shine->Get<VTSkeletonGraphic>());
    }
    _tapToContinue = Child(container, "TapToContinue");
    _rewardTitle = Child(container, "RewardTitle");
    InitRewards();
}

// Centres the rewards around x = 0. Up to four share one row at y = 0: three stand at -1, 0 and 1,
// four at -1.5, -0.5, 0.5 and 1.5. From five on there are two rows, with the larger half at the
// bottom when the number is odd.
glm::vec2 CERewardAlert2::Place(int i, int n) {
    if (n <= 4) {
        return {static_cast<float>(i) + 0.5f - static_cast<float>(n) / 2.0f, 0.0f};
    }
    // The top row's share and where each row starts, by the number of rewards.
    int top = 0;
    float topStart = 0.0f;
    float bottomStart = 0.0f;
    // Both starts are added to the index over the whole list, so bottomStart also takes off the
    // top row's count: it is -top - (n - top - 1) / 2, and topStart is -(top - 1) / 2. For five,
    // the top row gets -0.5 and 0.5, and indices 2 to 4 get -1, 0 and 1 from -3. Changing a row's
    // share means changing both starts.
    switch (n) {
        case 5:
            top = 2;
            topStart = -0.5f;
            bottomStart = -3.0f;
            break;
        case 6:
            top = 3;
            topStart = -1.0f;
            bottomStart = -4.0f;
            break;
        case 7:
            top = 3;
            topStart = -1.0f;
            bottomStart = -4.5f;
            break;
        case 8:
            top = 4;
            topStart = -1.5f;
            bottomStart = -5.5f;
            break;
        case 9:
            top = 4;
            topStart = -1.5f;
            bottomStart = -6.0f;
            break;
        case 10:
            top = 5;
            topStart = -2.0f;
            bottomStart = -7.0f;
            break;
        case 11:
            top = 5;
            topStart = -2.0f;
            bottomStart = -7.5f;
            break;
        case 12:
            top = 6;
            topStart = -2.5f;
            bottomStart = -8.5f;
            break;
        // These starts are centred for thirteen: six on top and seven below, from -3 to 3.
        default:
            top = 6;
            topStart = -2.5f;
            bottomStart = -9.0f;
            break;
    }
    if (i < top) {
        return {static_cast<float>(i) + topStart, kRowY};
    }
    return {static_cast<float>(i) + bottomStart, -kRowY};
}

// Reuses the reward nodes the template already has in its container and clones only what is
// lacking. Spare ones stay hidden.
void CERewardAlert2::InitRewards() {
    VTNode* container = Container();
    _rewardContainer = Child(container, "Rewards");
    _rewardNode = Child(container, "RewardNode");
    if (!_rewardContainer || !_rewardNode) {
        return;
    }
    _rewardNode->SetActive(false);
    _rewardNodes.clear();
    // Gathered before any cloning, because the clones go into the same container and would
    // otherwise be counted as existing.
    std::vector<Object*> existing;
    for (std::size_t i = 0; i < _rewardContainer->ChildCount(); ++i) {
        Object& child = _rewardContainer->Child(i);
        if (child.Get<TagRewardNode>()) {
            child.SetActive(false);
            existing.push_back(&child);
        }
    }
    const int n = static_cast<int>(_rewards.size());
    for (int i = 0; i < n; ++i) {
        Object* object =
            i < static_cast<int>(existing.size()) ? existing[i] : &_rewardNode->Clone(_rewardContainer.Get());
        auto* node = object->Get<TagRewardNode>();
        if (!node) {
            // The place of a skipped reward stays empty, since Place goes by the index and the
            // full count.
            continue;
        }
        object->SetActive(true);
        node->Reload(_rewards[i], true);
        _rewardNodes.emplace_back(node);
        // Place gives x in steps of one node plus the gap, but y in final units, so only x is
        // multiplied. With nodes 200 wide, the first of three stands at -1 * 250 = -250.
        const float w = object->Size().x + kGap;
        const glm::vec2 at = Place(i, n);
        object->SetLocalPosition2D({at.x * w, at.y});
    }
}

float CERewardAlert2::AlertContainerScale() const {
    return PadScale();
}

// The title pops at once, the shine and the rows after 0.1 s. Their growth takes 0.3 s, so they
// are at full size by 0.4 s, before AlertDidShow at 0.5 s.
void CERewardAlert2::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    Pop(_rewardTitle, 0.0f);
    if (_shineAniamtion) {
        Pop(Handle<Object>(&_shineAniamtion->GetObject()), kRowsAt);
        PlayShine(_shineAniamtion);
    }
    // Scales the container rather than the single nodes, so the rows grow as one and keep their
    // layout.
    Pop(_rewardContainer, kRowsAt);
    if (_tapToContinue) {
        if (auto* text = _tapToContinue->Get<VTLocalizedText>()) {
            AnimationExtensions::DelayShowAction(*text, kTapAt2);
        }
    }
    // Timed on the real clock to match the delay in Pop, so the sound falls together with the rows
    // appearing.
    GetWorld().Timers().After(
        this, kRowsAt, [] { SoundManager::PlayEffect(SoundEffect::Reward); }, Clock::Real);
    GetWorld().Timers().After(
        this, kShown2, [this] { AlertDidShow(); }, Clock::Real);
}

void CERewardAlert2::OnAlertClicked() {
    if (!IsDidShow() || _claimed) {
        return;
    }
    _claimed = true;
    if (!OnClaimRewards.IsEmpty()) {
        // On a pad the listener gets 2 * 0.85 = 1.7, elsewhere 2.
        OnClaimRewards.Raise(_rewardNodes, kClaimScale * AlertContainerScale());
    }
    Dismiss();
}

void CERewardAlert2::PlayDismissAnimation(AlertAnimation) {
    DismissShadowLayer();
    Fade(_rewardTitle, 0.0f, kFadeSeconds);
    // The rows fade whether or not a listener took the nodes, unlike the single node of the first
    // popup.
    Fade(_rewardContainer, 0.0f, kFadeSeconds);
    Fade(_tapToContinue, 0.0f, kFadeSeconds);
    if (_shineAniamtion) {
        Fade(Handle<Object>(&_shineAniamtion->GetObject()), 0.0f, kFadeSeconds);
    }
    GetWorld().Timers().After(
        this, kDismissSeconds, [this] { AlertDidDismiss(); }, Clock::Real);
}

// ---- CEGrandPrize ----

void CEGrandPrize::Init() {
    if (Object* bg = GetObject().Find("Bg")) {
        if (auto* picture = bg->Get<VTRawImageWebp>()) {
            picture->LoadWebpTexture();
        }
    }
    // Takes the current place as the place of rest, so Init has to run before ShowInAlert moves
    // the object.
    _positionX_1 = GetObject().LocalPosition2D().x;
    // Away is to the right by the scaled width plus 10: at rest on 300 with a width of 400 and a
    // scale of 1, it is 710.
    _positionX_2 = _positionX_1 + GetObject().Size().x * GetObject().LocalScale().x + 10.0f;
}

// Multiplies the stored positions in place, so it belongs after Init and once per Init: a second
// call with 0.85 would leave them at 0.7225. The object itself takes roleScale and does not move
// until it is shown or dismissed.
void CEGrandPrize::SetScale(float alertScale, float roleScale) {
    _positionX_1 *= alertScale;
    _positionX_2 *= alertScale;
    GetObject().SetLocalScale2D(glm::vec2(roleScale));
}

void CEGrandPrize::ShowInAlert() {
    Object& self = GetObject();
    Handle<Object> handle(&self);
    // Put away and made transparent before the tweens start, so the picture is not seen at rest
    // first. The fade takes 0.1 s of the 0.5 s slide, so most of the slide is visible.
    self.SetLocalPosition2D({_positionX_2, self.LocalPosition2D().y});
    self.GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    MoveXTo(handle, _positionX_1, _showDuration).Ease(Ease::OutBack).RealTime();
    FadeTo(handle, 1.0f, _showDuration * 0.2f).Ease(Ease::Linear).RealTime();
}

void CEGrandPrize::DismissInAlert() {
    Handle<Object> handle(&GetObject());
    MoveXTo(handle, _positionX_2, VTAlertBase::DismissActionDuration).Ease(Ease::InBack).RealTime();
    // The fade is held back to the end: it starts at 0.175 s and takes 0.075 s, finishing at 0.25
    // s. The slide's length comes from VTAlertBase instead, so changing _dismissDuration shifts
    // the fade alone.
    FadeTo(handle, 0.0f, _dismissDuration * 0.3f).Delay(_dismissDuration * 0.7f).Ease(Ease::Linear).RealTime();
}

namespace {
const ComponentRegistrar<CERewardAlert1> kCERewardAlert1("CERewardAlert1");
const ComponentRegistrar<CERewardAlert2> kCERewardAlert2("CERewardAlert2");
const ComponentRegistrar<CEGrandPrize> kCEGrandPrize("CEGrandPrize");
}  // namespace

}  // namespace lb
