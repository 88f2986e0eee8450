#include "rooms/broken/BrokenItemNode.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/core/VTScheduler.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/model/StoryCfg.h"

namespace lb {
namespace {

constexpr float kFloatHalfSeconds = 2.0f;
constexpr float kFloat1Drop = 10.0f;
constexpr float kFloat2Drop = 20.0f;
constexpr float kMissingClipSeconds = 1.0f;

}  // namespace

std::string BrokenItemNode::SkeletonAddress(int roomID, int skinID, int slotID) {
    return fmt::format("Spine/Prefabs/BrokenRoom/Room_1_{}/{}_{}.prefab", roomID, skinID, slotID);
}

void BrokenItemNode::Init(StoryBuildingType buildingType, int buildingID, int roomID, int slotID, int skinID,
                          std::shared_ptr<lb::SkinItemCfg> cfg, bool showBeginAnimation, bool playBuildAnimation) {
    // The base binds the picture and places the node; the skeleton side follows in Reload.
    SkinItemNode::Init(buildingType, buildingID, roomID, slotID, skinID, nullptr);
    Reload(skinID, std::move(cfg), showBeginAnimation, playBuildAnimation);
}

void BrokenItemNode::Reload(int skinID, std::shared_ptr<lb::SkinItemCfg> cfg, bool showBeginAnimation,
                            bool playBuildAnimation) {
    ClearSequence();
    if (!cfg) {
        return;
    }
    const SkinAniamtionCfg& animation = cfg->AniamtionCfg;
    if (animation.AniType == SkinAniType::Spine) {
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
            built->SetLocalScale2D(glm::vec2(cfg->Scale));
            _skeletonObject = Handle<Object>(built);
            if (auto* skeleton = built->GetInChildren<lb::Skeleton>(true)) {
                _animation = Handle<lb::Skeleton>(skeleton);
                if (showBeginAnimation && animation.EnterSpineName && animation.StillSpineName) {
                    skeleton->SetAnimation(*animation.StillSpineName, false);
                } else if (animation.IdleSpineName) {
                    skeleton->SetAnimation(*animation.IdleSpineName, true);
                }
            }
            SetWidth(built->Size().x * cfg->Scale);
            SetHeight(built->Size().y * cfg->Scale);
        }
        SetPivot(cfg->Pivot);
        SetPosition2D(cfg->Position);
    } else {
        if (_skeletonObject) {
            _skeletonObject->Destroy();
        }
        _skeletonObject = Handle<Object>();
        _animation = Handle<lb::Skeleton>();
        if (VTRawImageWebp* image = Image()) {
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

int BrokenItemNode::ZOrder() const {
    return SkinItemCfg() ? SkinItemCfg()->ZOrder : 0;
}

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
        _animation->AddAnimation(*cfg.IdleSpineName, true);
    }
    return ClipLength(cfg.EnterSpineName);
}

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
            duration = delay + std::max(0.0f, ClipLength(cfg.ShowSpineName) - SpineAnimationAdjustment);
        }
        Handle<lb::Skeleton> skeleton = _animation;
        auto show = cfg.ShowSpineName;
        auto idle = cfg.IdleSpineName;
        _animationSequence = Sequence(this).AppendInterval(delay).Then([this, skeleton, show, idle] {
            SetActive(true);
            if (skeleton && show) {
                skeleton->SetAnimation(*show, false);
                if (idle) {
                    skeleton->AddAnimation(*idle, true);
                }
            } else if (skeleton && idle) {
                skeleton->SetAnimation(*idle, true);
            }
        });
    }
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
    if (!_animation && cfg.BuildType == SkinBuildType::None) {
        SetActive(true);
    }
    const float phase = duration;
    VTScheduler::PerformCallback(
        this, [this, phase] { ReloadIdleAnimation(phase); }, duration);
    return duration;
}

float BrokenItemNode::PlayFadeInAnimation(float delay) {
    SetActive(false);
    Handle<VTRawImageWebp> image(Image());
    if (image) {
        image->SetOpacity(0.0f);
    }
    _imageSequence.Kill();
    _imageSequence = Sequence(this)
                         .AppendInterval(delay)
                         .Then([this] { SetActive(true); })
                         .Append(FadeImage(1.0f, kFadeSeconds).Ease(Ease::OutSine));
    return kFadeSeconds + delay;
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
    const float y0 = PositionY();
    const float drop = idle == SkinIdleType::Float2 ? kFloat2Drop : kFloat1Drop;
    SequenceBuilder loop = Sequence(this)
                               .Append(MoveYTo(self, y0 - drop, kFloatHalfSeconds).Ease(Ease::InOutSine))
                               .Append(MoveYTo(self, y0, kFloatHalfSeconds).Ease(Ease::InOutSine));
    if (idle == SkinIdleType::Float1) {
        loop.Insert(0.0f, RotateTo(self, -1.8f, 1.0f).Ease(Ease::OutSine))
            .Insert(1.0f, RotateTo(self, 1.8f, 2.0f).Ease(Ease::InOutSine))
            .Insert(3.0f, RotateTo(self, 0.0f, 1.0f).Ease(Ease::InSine));
    }
    _imageIdleSequence = loop.Loops(-1, LoopType::Restart);
    _imageIdleSequence.GoTo(std::fmod(std::max(0.0f, phase), kFloatLoopSeconds), true);
}

float BrokenItemNode::PlayDisappearAnimation() {
    if (!SkinItemCfg()) {
        return 0.0f;
    }
    const SkinAniamtionCfg& cfg = SkinItemCfg()->AniamtionCfg;
    if (_animation && cfg.DisappearSpineName) {
        _animation->SetAnimation(*cfg.DisappearSpineName, false);
        const float length = ClipLength(cfg.DisappearSpineName);
        _animationSequence.Kill();
        _animationSequence = Sequence(this).AppendInterval(length).Then([this] { DestroySelf(); });
        return length;
    }
    if (cfg.SkinDisappearType == SkinDisappearType::FadeOut) {
        return PlayFadeOutAnimation();
    }
    return 0.0f;
}

float BrokenItemNode::PlayFadeOutAnimation() {
    _imageIdleSequence.Kill();
    if (_animation) {
        Handle<lb::Skeleton> skeleton = _animation;
        _animationSequence.Kill();
        _animationSequence = Sequence(this)
                                 .Append(FloatTo(
                                             this, [skeleton] { return skeleton ? skeleton->Color().a : 0.0f; },
                                             [skeleton](const float& a) {
                                                 if (skeleton) {
                                                     auto color = skeleton->Color();
                                                     color.a = a;
                                                     skeleton->SetColor(color);
                                                 }
                                             },
                                             0.0f, kFadeSeconds)
                                             .Ease(Ease::OutSine))
                                 .Then([this] { DestroySelf(); });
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

float BrokenItemNode::PlayReliefAnimation(float delay) {
    if (SlotID() < StoryConstant::CharacterSlotID || !_animation || !_animation->Duration(kReliefClip)) {
        return 0.0f;
    }
    Handle<lb::Skeleton> skeleton = _animation;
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
    return *_animation->Duration(kReliefClip);
}

void BrokenItemNode::ClearSequence() {
    _imageSequence.Kill();
    _animationSequence.Kill();
    _imageIdleSequence.Kill();
    _imageSequence = TweenRef();
    _animationSequence = TweenRef();
    _imageIdleSequence = TweenRef();
}

void BrokenItemNode::DestroySelf() {
    ClearSequence();
    StopAllActions();
    GetObject().Destroy();
}

namespace {

const ComponentRegistrar<BrokenItemNode> kBrokenItemNode("BrokenItemNode");

}  // namespace
}  // namespace lb
