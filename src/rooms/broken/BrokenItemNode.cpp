/*
 * Shows one room item as a picture or a skeleton and plays its entrance, build, idle float and
 * removal. Reload chooses the kind from the skin's config and returns the node to rest, and
 * PlayBuildAnimation later runs the build and queues the float behind it. Picture, skeleton, float
 * and float start each have their own tween reference, killed before it is replaced, and
 * ClearSequence stops them all together. The play methods return seconds for the caller to wait,
 * with 0 when nothing was started. Fade-out, clearing and the disappear clip finish by destroying
 * the node.
 */
#include "rooms/broken/BrokenItemNode.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/model/StoryCfg.h"

namespace lb {
namespace {

// Time for one way of the float; down and up make a cycle of 4 seconds, which the tilt steps in
// ReloadIdleAnimation add up to as well.
constexpr float kFloatHalfSeconds = 2.0f;
constexpr float kFloat1Drop = 10.0f;
constexpr float kFloat2Drop = 20.0f;
// Stands in for the length of a clip the skeleton does not have, so waits built on it still take
// some time.
constexpr float kMissingClipSeconds = 1.0f;
constexpr float kSwingLift = 160.0f / 3.0f;
constexpr float kSwingBounce = 8.0f;
constexpr float kClearSeconds = 0.35f;
constexpr float kClearLift = 150.0f;
// The shrink starts at 0.2 and lasts 0.15, so it ends together with the 0.35 second fade.
constexpr float kClearShrinkAt = 0.2f;
constexpr float kClearShrink = 0.8f;
constexpr float kClearShrinkSeconds = 0.15f;

}  // namespace

// Room 3, skin 2, slot 5 gives Spine/Prefabs/BrokenRoom/Room_1_3/2_5.prefab.
std::string BrokenItemNode::SkeletonAddress(int roomID, int skinID, int slotID) {
    return fmt::format("Spine/Prefabs/BrokenRoom/Room_1_{}/{}_{}.prefab", roomID, skinID, slotID);
}

void BrokenItemNode::Init(StoryBuildingType buildingType, int buildingID, int roomID, int slotID, int skinID,
                          std::shared_ptr<lb::SkinItemCfg> cfg, bool showBeginAnimation, bool playBuildAnimation) {
    // The base binds the picture and places the node; the skeleton side follows in Reload.
    SkinItemNode::Init(buildingType, buildingID, roomID, slotID, skinID, nullptr);
    // The base was given no config, so the choice between picture and skeleton is made only here.
    Reload(skinID, std::move(cfg), showBeginAnimation, playBuildAnimation);
}

// With playBuildAnimation set the float is not started here, because PlayBuildAnimation starts it
// once the build is over. Without a config the running sequences stop and the shown skin stays as
// it is.
void BrokenItemNode::Reload(int skinID, std::shared_ptr<lb::SkinItemCfg> cfg, bool showBeginAnimation,
                            bool playBuildAnimation) {
    // Must come first: a pending removal would otherwise destroy the node after it has taken its
    // new skin.
    ClearSequence();
    if (!cfg) {
        return;
    }
    // A build or float stopped half-way leaves its pose: the new skin starts at rest.
    SetScale2D(_originalScale);
    // The Float1 idle tilts the node by up to 1.8 degrees, and a killed loop leaves it there.
    SetRotation2D(0.0f);
    if (VTRawImageWebp* image = Image()) {
        image->SetOpacity(1.0f);
    }
    const SkinAniamtionCfg& animation = cfg->AniamtionCfg;
    if (animation.AniType == SkinAniType::Spine) {
        // The old skeleton goes and both handles are emptied before the load, so a failed load
        // leaves none rather than the previous skin's.
        if (_skeletonObject) {
            _skeletonObject->Destroy();
        }
        _skeletonObject = Handle<Object>();
        _animation = Handle<lb::Skeleton>();
        // A skeleton item has no picture file: the base records and places it with its picture detached.
        Handle<VTRawImageWebp> picture = _image;
        if (picture) {
            picture->UnloadWebpTexture();
            picture->SetActive(false);
        }
        // With the handle empty the base's Reload has no picture to work on. It is put back right
        // after, so a later picture skin can use it again.
        _image = Handle<VTRawImageWebp>();
        SkinItemNode::Reload(skinID, cfg);
        _image = picture;
        Object* built = TemplateLoader::HasInstance()
                            ? TemplateLoader::Instance().Instantiate(SkeletonAddress(RoomID, skinID, SlotID()),
                                                                     GetWorld(), &GetObject())
                            : nullptr;
        if (built != nullptr) {
            built->EnsureRect();
            built->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            built->SetAnchoredPosition({0.0f, 0.0f});
            // The config's scale goes on the skeleton object, and the node's own size is
            // multiplied to match below: 200 wide at scale 0.5 makes the node 100 wide.
            built->SetLocalScale2D(glm::vec2(cfg->Scale));
            _skeletonObject = Handle<Object>(built);
            if (auto* skeleton = built->GetInChildren<lb::Skeleton>(true)) {
                _animation = Handle<lb::Skeleton>(skeleton);
                // Keeps the skeleton graphic from catching pointer hits itself.
                skeleton->SetRaycastTarget(false);
                // A fresh room holds the pose before its entrance; without a still pose it shows the setup pose.
                if (showBeginAnimation && animation.EnterSpineName) {
                    if (animation.StillSpineName) {
                        skeleton->SetAnimation(*animation.StillSpineName, false);
                    }
                } else if (animation.IdleSpineName) {
                    skeleton->SetAnimation(*animation.IdleSpineName, true);
                }
            }
            SetWidth(built->Size().x * cfg->Scale);
            SetHeight(built->Size().y * cfg->Scale);
        }
        // Set even when no skeleton could be loaded, so the node still stands in its configured
        // place.
        SetPivot(cfg->Pivot);
        SetPosition2D(cfg->Position);
    } else {
        if (_skeletonObject) {
            _skeletonObject->Destroy();
        }
        _skeletonObject = Handle<Object>();
        _animation = Handle<lb::Skeleton>();
        if (VTRawImageWebp* image = Image()) {
            // An earlier skeleton skin may have hidden the picture.
            image->SetActive(true);
        }
        SkinItemNode::Reload(skinID, cfg);
    }
    if (!playBuildAnimation) {
        ReloadIdleAnimation(0.0f);
    }
}

Skeleton* BrokenItemNode::Animation() const {
    return _animation.Get();
}

// Items without a config sort at 0.
int BrokenItemNode::ZOrder() const {
    return SkinItemCfg() ? SkinItemCfg()->ZOrder : 0;
}

// Gives 0 without a clip name or a skeleton, and one second when the skeleton lacks the named
// clip.
float BrokenItemNode::ClipLength(const std::optional<std::string>& clip) const {
    if (!clip || !_animation) {
        return 0.0f;
    }
    return _animation->Duration(*clip).value_or(kMissingClipSeconds);
}

float BrokenItemNode::PlayBeginAnimation() {
    if (!SkinItemCfg() || !_animation) {
        return 0.0f;
    }
    const SkinAniamtionCfg& cfg = SkinItemCfg()->AniamtionCfg;
    if (!cfg.EnterSpineName) {
        return 0.0f;
    }
    _animation->SetAnimation(*cfg.EnterSpineName, false);
    if (cfg.IdleSpineName) {
        // The idle is queued behind the entrance and loops; the returned length covers the
        // entrance alone.
        _animation->AddAnimation(*cfg.IdleSpineName, true);
    }
    return ClipLength(cfg.EnterSpineName);
}

// Hides a skeleton item until the delay has passed, then starts its show clip; the build type may
// add a motion on top. Returns the time from now, delay included, at which the float takes over.
float BrokenItemNode::PlayBuildAnimation() {
    if (!SkinItemCfg()) {
        return 0.0f;
    }
    const SkinAniamtionCfg& cfg = SkinItemCfg()->AniamtionCfg;
    const float delay = cfg.BuildDelay;
    float duration = 0.0f;
    if (_animation) {
        SetActive(false);
        if (cfg.ShowSpineName) {
            // The clamp keeps a clip shorter than the adjustment from bringing the result below
            // the delay.
            duration = delay + std::max(0.0f, ClipLength(cfg.ShowSpineName) - SpineAnimationAdjustment);
        }
        _animationSequence.Kill();
        _animationSequence = Sequence(this).AppendInterval(delay).Then([this] {
            SetActive(true);
            PlayShowClip();
        });
    }
    // A build type handled here replaces the length taken from the show clip; the others keep it.
    switch (cfg.BuildType) {
        case SkinBuildType::Jump:
            duration = PlayJumpAnimation(delay);
            break;
        case SkinBuildType::Scale:
            duration = PlayScaleAnimation(delay);
            break;
        case SkinBuildType::Drop:
            duration = PlayDropAnimation(delay);
            break;
        case SkinBuildType::Swing:
            duration = PlaySwingAnimation(delay);
            break;
        case SkinBuildType::Grow:
            duration = PlayGrowAnimation(delay);
            break;
        case SkinBuildType::FadeIn:
            duration = PlayFadeInAnimation(delay);
            break;
        default:
            break;
    }
    // A picture without a build type has no sequence that would reveal it, so it is shown at once.
    if (!_animation && cfg.BuildType == SkinBuildType::None) {
        SetActive(true);
    }
    // Killed with the node's sequences, so a rebuild or reload never starts the float of a build that was dropped.
    _idleStart.Kill();
    // The build's length is passed on as the float's phase: after 1.2 seconds of building the loop
    // starts 1.2 seconds in. Items with the same idle whose builds began together thus float in
    // step, though they finish at different times.
    _idleStart = Sequence(this).AppendInterval(duration).Then([this, duration] { ReloadIdleAnimation(duration); });
    return duration;
}

// Without a show clip the idle loop starts directly; with one it is queued behind it.
void BrokenItemNode::PlayShowClip() {
    lb::Skeleton* skeleton = _animation.Get();
    const lb::SkinItemCfg* cfg = SkinItemCfg().get();
    if (!skeleton || !cfg) {
        return;
    }
    const SkinAniamtionCfg& animation = cfg->AniamtionCfg;
    if (animation.ShowSpineName) {
        skeleton->SetAnimation(*animation.ShowSpineName, false);
        if (animation.IdleSpineName) {
            skeleton->AddAnimation(*animation.IdleSpineName, true);
        }
    } else if (animation.IdleSpineName) {
        skeleton->SetAnimation(*animation.IdleSpineName, true);
    }
}

float BrokenItemNode::PlaySwingAnimation(float delayTime) {
    // The broken room's swing drops in without the room's rocking.
    _imageSequence.Kill();
    HideForBuild();
    const float s = _originalScale;
    // Read before the lift below, since the last tween returns here; read later, the item would
    // come to rest about 53 units too high.
    const float y0 = PositionY();
    SetScale2D(0.0f);
    SetPositionY(y0 + kSwingLift);
    Handle<Object> self(&GetObject());
    const float t = delayTime;
    // Counted from the end of the delay, the item grows and fades in at full lift until 0.16,
    // drops to rest by 0.33, rises 8 units by 0.43 and settles by 0.53.
    _imageSequence = Sequence(this)
                         .AppendInterval(delayTime)
                         .Then([this] { SetActive(true); })
                         .Insert(t, ScaleTo(self, s, 0.16f).Ease(Ease::OutSine))
                         .Insert(t, FadeImage(1.0f, 0.16f).Ease(Ease::OutSine))
                         .Insert(t, MoveYTo(self, y0 + kSwingLift, 0.16f).Ease(Ease::OutSine))
                         .Insert(t + 0.16f, MoveYTo(self, y0, 0.17f).Ease(Ease::InOutSine))
                         .Insert(t + 0.33f, MoveYTo(self, y0 + kSwingBounce, 0.1f).Ease(Ease::InOutSine))
                         .Insert(t + 0.43f, MoveYTo(self, y0, 0.1f));
    return delayTime + BuildAnimationDuration_Swing;
}

float BrokenItemNode::PlayFadeInAnimation(float delay) {
    SetActive(false);
    if (_animation) {
        // The skeleton fades in; its show clip, which this sequence replaces, starts with the fade.
        _animationSequence.Kill();
        // The alpha is cleared in the same callback that shows the node, so the fade begins from
        // nothing.
        _animationSequence = Sequence(this)
                                 .AppendInterval(delay)
                                 .Then([this] {
                                     SetActive(true);
                                     SetSkeletonAlpha(0.0f);
                                     PlayShowClip();
                                 })
                                 .Append(FadeSkeleton(1.0f, kFadeSeconds).Ease(Ease::OutSine));
        return kFadeSeconds + delay;
    }
    Handle<VTRawImageWebp> image(Image());
    if (image) {
        // Cleared while the node is hidden, so the picture does not flash at full opacity when it
        // is switched on.
        image->SetOpacity(0.0f);
    }
    _imageSequence.Kill();
    _imageSequence = Sequence(this)
                         .AppendInterval(delay)
                         .Then([this] { SetActive(true); })
                         .Append(FadeImage(1.0f, kFadeSeconds).Ease(Ease::OutSine));
    return kFadeSeconds + delay;
}

// Changes the alpha alone, keeping the skeleton's tint.
void BrokenItemNode::SetSkeletonAlpha(float alpha) {
    if (lb::Skeleton* skeleton = _animation.Get()) {
        auto color = skeleton->Color();
        color.a = alpha;
        skeleton->SetColor(color);
    }
}

// The start value is read from the skeleton, so a fade-out that follows a half-finished fade-in
// need not begin at full alpha.
TweenBuilder BrokenItemNode::FadeSkeleton(float alpha, float duration) {
    Handle<lb::Skeleton> skeleton = _animation;
    return FloatTo(
        this, [skeleton] { return skeleton ? skeleton->Color().a : 0.0f; },
        [this](const float& a) { SetSkeletonAlpha(a); }, alpha, duration);
}

void BrokenItemNode::ReloadIdleAnimation(float phase) {
    if (!SkinItemCfg()) {
        return;
    }
    const SkinIdleType idle = SkinItemCfg()->AniamtionCfg.SkinIdleType;
    if (idle == SkinIdleType::None) {
        return;
    }
    _imageIdleSequence.Kill();
    Handle<Object> self(&GetObject());
    // The current height becomes the top of the float, so the node has to be at rest when this is
    // called.
    const float y0 = PositionY();
    const float drop = idle == SkinIdleType::Float2 ? kFloat2Drop : kFloat1Drop;
    SequenceBuilder loop = Sequence(this)
                               .Append(MoveYTo(self, y0 - drop, kFloatHalfSeconds).Ease(Ease::InOutSine))
                               .Append(MoveYTo(self, y0, kFloatHalfSeconds).Ease(Ease::InOutSine));
    if (idle == SkinIdleType::Float1) {
        // The tilt reaches -1.8 degrees at 1 second, 1.8 at 3 and 0 at 4, just as the up and down
        // motion closes, so the restart shows no jump.
        loop.Insert(0.0f, RotateTo(self, -1.8f, 1.0f).Ease(Ease::OutSine))
            .Insert(1.0f, RotateTo(self, 1.8f, 2.0f).Ease(Ease::InOutSine))
            .Insert(3.0f, RotateTo(self, 0.0f, 1.0f).Ease(Ease::InSine));
    }
    _imageIdleSequence = loop.Loops(-1, LoopType::Restart);
    // A negative phase counts as 0 and one longer than the loop wraps round.
    _imageIdleSequence.GoTo(std::fmod(std::max(0.0f, phase), kFloatLoopSeconds), true);
}

// The skeleton's own clip comes before the fade. A result of 0 means nothing was started and the
// node is still there, so removing it is left to the caller.
float BrokenItemNode::PlayDisappearAnimation() {
    if (!SkinItemCfg()) {
        return 0.0f;
    }
    const SkinAniamtionCfg& cfg = SkinItemCfg()->AniamtionCfg;
    if (_animation && cfg.DisappearSpineName) {
        _animation->SetAnimation(*cfg.DisappearSpineName, false);
        const float length = ClipLength(cfg.DisappearSpineName);
        _animationSequence.Kill();
        // The node goes when the clip's length has passed, or after one second if the clip is
        // missing from the skeleton.
        _animationSequence = Sequence(this).AppendInterval(length).Then([this] { DestroySelf(); });
        return length;
    }
    if (cfg.SkinDisappearType == SkinDisappearType::FadeOut) {
        return PlayFadeOutAnimation();
    }
    return 0.0f;
}

// Fades whichever the item shows, the skeleton first. With neither it returns 0 and does not
// destroy the node.
float BrokenItemNode::PlayFadeOutAnimation() {
    if (_animation) {
        _animationSequence.Kill();
        _animationSequence =
            Sequence(this).Append(FadeSkeleton(0.0f, kFadeSeconds).Ease(Ease::OutSine)).Then([this] { DestroySelf(); });
        return kFadeSeconds;
    }
    if (Image() == nullptr) {
        return 0.0f;
    }
    _imageSequence.Kill();
    _imageSequence =
        Sequence(this).Append(FadeImage(0.0f, kFadeSeconds).Ease(Ease::OutSine)).Then([this] { DestroySelf(); });
    return kFadeSeconds;
}

float BrokenItemNode::PlayClearAnimation() {
    const lb::SkinItemCfg* cfg = SkinItemCfg().get();
    // The skeleton or picture object inside is moved and shrunk, not the node, so the node's own
    // position does not change during the clearing.
    Object* target = _skeletonObject ? _skeletonObject.Get() : (Image() ? &Image()->GetObject() : nullptr);
    if (!cfg || !target) {
        return 0.0f;
    }
    const bool skeleton = static_cast<bool>(_skeletonObject);
    // A reference to the member, so the new sequence is stored where ClearSequence can stop it.
    TweenRef& field = skeleton ? _animationSequence : _imageSequence;
    field.Kill();
    Handle<Object> handle(target);
    const float wait = cfg->CleanDelay;
    auto fade = skeleton ? FadeSkeleton(0.0f, kClearSeconds) : FadeImage(0.0f, kClearSeconds);
    // With a CleanDelay of 0.5 the fade and the 150 unit rise run from 0.5 to 0.85 and the shrink
    // from 0.7 to 0.85; then the node is destroyed.
    field =
        Sequence(this)
            .AppendInterval(wait)
            .Append(fade.Ease(Ease::InSine))
            .Insert(wait, MoveYTo(handle, target->LocalPosition2D().y + kClearLift, kClearSeconds).Ease(Ease::InSine))
            .Insert(wait + kClearShrinkAt, ScaleTo(handle, kClearShrink, kClearShrinkSeconds).Ease(Ease::Linear))
            .Then([this] { DestroySelf(); });
    return wait + kClearSeconds;
}

float BrokenItemNode::PlayReliefAnimation(float delay) {
    // Only slots from CharacterSlotID upwards react, and only if their skeleton has the clip.
    if (SlotID() < StoryConstant::CharacterSlotID || !_animation || !_animation->Duration(kReliefClip)) {
        return 0.0f;
    }
    Handle<lb::Skeleton> skeleton = _animation;
    // Copied now, so the delayed callback does not need the config, which a reload may have
    // replaced by then.
    auto idle = SkinItemCfg() ? SkinItemCfg()->AniamtionCfg.IdleSpineName : std::nullopt;
    _animationSequence.Kill();
    _animationSequence = Sequence(this).AppendInterval(delay).Then([skeleton, idle] {
        if (skeleton) {
            skeleton->SetAnimation(kReliefClip, false);
            if (idle) {
                skeleton->AddAnimation(*idle, true);
            }
        }
    });
    // The clip's length alone: unlike the build methods, the delay is not included.
    return *_animation->Duration(kReliefClip);
}

// Called before a reload and before destruction, so no delayed step of the old state runs
// afterwards.
void BrokenItemNode::ClearSequence() {
    _imageSequence.Kill();
    _animationSequence.Kill();
    _imageIdleSequence.Kill();
    _idleStart.Kill();
    // The room's build animations run in the base's sequence: a reload stops them as well.
    StopBuildSequence();
    _imageSequence = TweenRef();
    _animationSequence = TweenRef();
    _imageIdleSequence = TweenRef();
    _idleStart = TweenRef();
}

// Sequences call this as their last step, so it may be killing the one it runs in. Everything is
// stopped before the object goes, which keeps later callbacks from reaching a destroyed node.
void BrokenItemNode::DestroySelf() {
    ClearSequence();
    StopAllActions();
    GetObject().Destroy();
}

namespace {

const ComponentRegistrar<BrokenItemNode> kBrokenItemNode("BrokenItemNode");

}  // namespace
}  // namespace lb
