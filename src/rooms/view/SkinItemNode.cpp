/*
 * Shows one configured picture on a node and animates it. Init stores the ids, finds or makes the
 * image child and hands over to Reload, which names, loads, sizes and places the node; FitToImage
 * runs again whenever a texture arrives. Selection runs an endless brightness tween, kept apart
 * from the build sequence so that either can be killed alone. The build animations share one
 * pattern: HideForBuild, a starting pose, then a sequence that waits out the delay, activates the
 * node and plays tweens back to the resting pose.
 */
#include "rooms/view/SkinItemNode.h"

#include <algorithm>

#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/animation/AnimationPools.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/view/BuildingRes.h"

namespace lb {
namespace {

constexpr float kJumpLowestDrop = 250.0f / 3.0f;
constexpr float kSwingStartLift = 160.0f / 3.0f;
constexpr float kSwingSmallLift = 8.0f / 3.0f;

}  // namespace

VTRawImageWebp* SkinItemNode::Image() const {
    return _image.Get();
}

void SkinItemNode::Init(StoryBuildingType buildingType, int buildingID, int roomID, int slotID, int skinID,
                        std::shared_ptr<lb::SkinItemCfg> skinItemCfg) {
    // The ids are stored before Reload runs, because Reload builds the picture's file name from
    // them.
    BuildingType = buildingType;
    BuildingID = buildingID;
    RoomID = roomID;
    _slotID = slotID;
    GetObject().EnsureRect();
    // A second Init keeps the image child it already has; a child named kImageChild in the
    // template is used before a new one is made.
    if (!_image) {
        Object* child = GetObject().Find(kImageChild);
        if (child == nullptr) {
            child = &GetObject().AddChild(kImageChild);
        }
        _image = Handle<VTRawImageWebp>(&child->GetOrAdd<VTRawImageWebp>());
        _image->Image().SetRaycastTarget(false);
        // Anchors and pivot in the middle keep the picture centred on the node whatever size the
        // node takes.
        child->SetAnchorMin({0.5f, 0.5f});
        child->SetAnchorMax({0.5f, 0.5f});
        child->SetPivot({0.5f, 0.5f});
        child->SetAnchoredPosition({0.0f, 0.0f});
    }
    // The texture may arrive after Reload has sized the node, so the size is worked out again
    // then.
    _image->OnTextureArrived.Add(this, &SkinItemNode::FitToImage);
    Reload(skinID, std::move(skinItemCfg));
}

void SkinItemNode::Reload(int skinID, std::shared_ptr<lb::SkinItemCfg> skinItemCfg) {
    _skinID = skinID;
    _skinItemCfg = std::move(skinItemCfg);
    // Without a configuration the node keeps its former name, picture, size and place, while
    // SkinID already answers the new id.
    if (!_skinItemCfg) {
        return;
    }
    const lb::SkinItemCfg& cfg = *_skinItemCfg;
    // Slot 12 with Idx 3 gives "12_3"; with Idx 0 it gives plain "12".
    GetObject().SetName(cfg.Idx > 0 ? std::to_string(_slotID) + "_" + std::to_string(cfg.Idx)
                                    : std::to_string(_slotID));
    if (_image) {
        _image->ReloadWebpTexture(
            BuildingRes::GetSkinItemFile(BuildingType, BuildingID, RoomID, _slotID, _skinID, cfg.Idx));
        _image->SetScale2D(cfg.Scale);
    }
    // Covers a picture whose size is known at once; a later one comes through OnTextureArrived.
    FitToImage();
    SetPivot(cfg.Pivot);
    SetPosition2D(cfg.Position);
}

void SkinItemNode::FitToImage() {
    if (!_image || !_skinItemCfg) {
        return;
    }
    // The image child is scaled by the same factor in Reload, so the node's box matches the
    // picture as drawn: 200 wide at scale 0.5 makes a node 100 wide.
    const float scale = _skinItemCfg->Scale;
    SetWidth(_image->Width() * scale);
    SetHeight(_image->Height() * scale);
}

// The value is an offset from normal brightness 1. It is remembered even while the node is not
// bright, but reaches the picture only once SetBright(true) has run.
void SkinItemNode::SetBrightValue(float value) {
    _brightValue = value;
    if (_image && _bright) {
        _image->Image().SetBrightness(1.0f + value);
    }
}

void SkinItemNode::SetBright(bool bright) {
    _bright = bright;
    if (_image) {
        _image->Image().SetBrightness(bright ? 1.0f + _brightValue : 1.0f);
    }
}

void SkinItemNode::OnSelected() {
    // Must come before SetBrightValue, which leaves the picture alone while _bright is false.
    SetBright(true);
    _brightTweener.Kill();
    SetBrightValue(_brightMax);
    // With the default fields the offset runs from 0.5 to -0.5 in one second and back in the next,
    // so the picture swings between brightness 1.5 and 0.5 until OnUnselected or StopAllActions
    // kills the tween.
    _brightTweener = FloatTo(
                         this, [this] { return _brightValue; }, [this](const float& v) { SetBrightValue(v); },
                         -_brightMin, _brightDuration)
                         .Loops(-1, LoopType::Yoyo);
}

// The tween is killed first, since its next step would overwrite the reset brightness. Safe to
// call on a node that was not selected: it just ends at brightness 1.
void SkinItemNode::OnUnselected() {
    _brightTweener.Kill();
    _brightTweener = TweenRef();
    SetBrightValue(0.0f);
    SetBright(false);
}

// Picks the animation by the configured build type and passes its delay on: Drop with a delay of
// 0.2 answers 0.2 + 0.55 = 0.75. For an animation type other than General, or an unlisted build
// type, it answers 0 and the node is not hidden.
float SkinItemNode::PlayBuildAnimation() {
    if (!_skinItemCfg || _skinItemCfg->AniamtionCfg.AniType != SkinAniType::General) {
        return 0.0f;
    }
    const SkinAniamtionCfg& cfg = _skinItemCfg->AniamtionCfg;
    switch (cfg.BuildType) {
        case SkinBuildType::Jump:
            return PlayJumpAnimation(cfg.BuildDelay);
        case SkinBuildType::Scale:
            return PlayScaleAnimation(cfg.BuildDelay);
        case SkinBuildType::Drop:
            return PlayDropAnimation(cfg.BuildDelay);
        case SkinBuildType::Swing:
            return PlaySwingAnimation(cfg.BuildDelay);
        case SkinBuildType::Grow:
            return PlayGrowAnimation(cfg.BuildDelay);
        default:
            return 0.0f;
    }
}

void SkinItemNode::HideForBuild() {
    // An earlier build sequence could otherwise activate the node again or move it while the new
    // one waits.
    _buildSequence.Kill();
    SetActive(false);
    if (_image) {
        _image->SetOpacity(0.0f);
    }
}

// Fades from the picture's opacity at the time, which is 0 after HideForBuild. The lambdas hold
// their own handle and test it, so a picture destroyed during the fade is skipped.
TweenBuilder SkinItemNode::FadeImage(float alpha, float duration) {
    Handle<VTRawImageWebp> image = _image;
    return FloatTo(
        this, [image] { return image ? image->Opacity() : 1.0f; },
        [image](const float& v) {
            if (image) {
                image->SetOpacity(v);
            }
        },
        alpha, duration);
}

float SkinItemNode::PlayJumpAnimation(float delayTime) {
    HideForBuild();
    const float s = _originalScale;
    const float y0 = PositionY();
    // The dip is half the height, capped: a node 100 high starts 50 below its place, one 400 high
    // starts about 83.3 below.
    const float d = std::min(kJumpLowestDrop, Height() / 2.0f);
    SetScale2D(glm::vec2(1.2f * s, s));
    SetPositionY(y0 - d);
    Handle<Object> self(&GetObject());
    const float t = delayTime;
    // Insert times count from the start of the sequence, so each one includes the delay. The node
    // leaps from y0 - d to y0 + d in 0.1 s and is back at y0 at 0.2 s.
    _buildSequence = Sequence(this)
                         .AppendInterval(delayTime)
                         .Then([this] { SetActive(true); })
                         .Insert(t, MoveYTo(self, y0 + d, 0.1f))
                         .Insert(t, ScaleTo(self, glm::vec2(1.1f * s, 0.8f), 0.1f))
                         .Insert(t, FadeImage(1.0f, 0.1f))
                         .Insert(t + 0.1f, MoveYTo(self, y0, 0.1f))
                         .Insert(t + 0.1f, ScaleTo(self, glm::vec2(0.9f, 1.1f), 0.1f))
                         .Insert(t + 0.1f, ScaleTo(self, glm::vec2(1.05f * s, 0.9f), 0.06f))
                         .Insert(t + 0.1f, ScaleTo(self, glm::vec2(0.96f * s, 1.03f), 0.1f))
                         .Insert(t + 0.1f, ScaleTo(self, glm::vec2(1.01f * s, 0.98f), 0.2f))
                         .Insert(t + 0.1f, ScaleTo(self, s, 0.2f));
    return delayTime + BuildAnimationDuration_Jump;
}

float SkinItemNode::PlayScaleAnimation(float delayTime) {
    HideForBuild();
    const float s = _originalScale;
    SetScale2D(0.0f);
    Handle<Object> self(&GetObject());
    auto scale = ScaleTo(self, s, 0.52f);
    // Without the pools or their curve the tween keeps its default easing; length and end scale
    // stay the same.
    if (auto* curves = AnimationCurvePools::Instance(); curves != nullptr && curves->SlotBuildScale) {
        scale.Ease(curves->SlotBuildScale);
    }
    _buildSequence = Sequence(this)
                         .AppendInterval(delayTime)
                         .Then([this] { SetActive(true); })
                         .Insert(delayTime, FadeImage(1.0f, 0.16f).Ease(Ease::OutSine))
                         .Insert(delayTime, scale);
    return delayTime + BuildAnimationDuration_Scale;
}

// Pops up from scale 0 while rising 50 above its place, falls back, then bounces once by 10. With
// a delay of 0.2 it peaks at 0.36, lands at 0.53 and comes to rest at 0.73, just before the
// answered 0.75.
float SkinItemNode::PlayDropAnimation(float delayTime) {
    HideForBuild();
    const float s = _originalScale;
    // The resting height is read before any tween moves the node; each later height is measured
    // from it.
    const float y0 = PositionY();
    SetScale2D(0.0f);
    Handle<Object> self(&GetObject());
    const float t = delayTime;
    _buildSequence = Sequence(this)
                         .AppendInterval(delayTime)
                         .Then([this] { SetActive(true); })
                         .Insert(t, ScaleTo(self, s, 0.16f).Ease(Ease::OutSine))
                         .Insert(t, FadeImage(1.0f, 0.16f).Ease(Ease::OutSine))
                         .Insert(t, MoveYTo(self, y0 + 50.0f, 0.16f).Ease(Ease::OutSine))
                         .Insert(t + 0.16f, MoveYTo(self, y0, 0.17f).Ease(Ease::InOutSine))
                         .Insert(t + 0.33f, MoveYTo(self, y0 + 10.0f, 0.1f).Ease(Ease::InOutSine))
                         .Insert(t + 0.43f, MoveYTo(self, y0, 0.1f));
    return delayTime + BuildAnimationDuration_Drop;
}

// Starts lifted, drops to its place after 0.33 s, then rocks while making smaller and smaller
// hops. The turns are relative, and 5 - 5 - 3 + 3 adds up to 0, so the node ends at the angle it
// started with; a changed turn needs its counterpart changed too.
float SkinItemNode::PlaySwingAnimation(float delayTime) {
    HideForBuild();
    const float s = _originalScale;
    const float y0 = PositionY();
    SetScale2D(0.0f);
    SetPositionY(y0 + kSwingStartLift);
    Handle<Object> self(&GetObject());
    const float t = delayTime;
    _buildSequence = Sequence(this)
                         .AppendInterval(delayTime)
                         .Then([this] { SetActive(true); })
                         .Insert(t, ScaleTo(self, s, 0.16f))
                         .Insert(t, FadeImage(1.0f, 0.16f))
                         .Insert(t + 0.16f, MoveYTo(self, y0, 0.17f))
                         .Insert(t + 0.33f, MoveYTo(self, y0 + 8.0f, 0.1f))
                         .Insert(t + 0.33f, RotateTo(self, 5.0f, 0.1f, RotateMode::Relative))
                         .Insert(t + 0.43f, MoveYTo(self, y0, 0.13f))
                         .Insert(t + 0.43f, RotateTo(self, -5.0f, 0.13f, RotateMode::Relative))
                         .Insert(t + 0.56f, MoveYTo(self, y0 + kSwingSmallLift, 0.1f))
                         .Insert(t + 0.56f, RotateTo(self, -3.0f, 0.1f, RotateMode::Relative))
                         .Insert(t + 0.66f, MoveYTo(self, y0, 0.1f))
                         .Insert(t + 0.66f, RotateTo(self, 3.0f, 0.1f, RotateMode::Relative))
                         .Insert(t + 0.76f, MoveYTo(self, y0 + kSwingSmallLift, 0.13f))
                         .Insert(t + 0.89f, MoveYTo(self, y0, 0.07f));
    return delayTime + BuildAnimationDuration_Swing;
}

// Starts squashed to 0.8 of the width and 0.3 of the height, then over- and undershoots by less
// each time. The last step starts at 0.46 and takes 0.2, which gives the answered 0.66.
float SkinItemNode::PlayGrowAnimation(float delayTime) {
    HideForBuild();
    const float s = _originalScale;
    SetScale2D(glm::vec2(0.8f * s, 0.3f * s));
    Handle<Object> self(&GetObject());
    const float t = delayTime;
    _buildSequence = Sequence(this)
                         .AppendInterval(delayTime)
                         .Then([this] { SetActive(true); })
                         .Insert(t, ScaleTo(self, glm::vec2(0.95f * s, 1.1f * s), 0.13f))
                         .Insert(t, FadeImage(1.0f, 0.13f))
                         .Insert(t + 0.13f, ScaleTo(self, glm::vec2(1.05f * s, 0.95f * s), 0.13f))
                         .Insert(t + 0.26f, ScaleTo(self, glm::vec2(0.98f * s, 1.02f * s), 0.2f))
                         .Insert(t + 0.46f, ScaleTo(self, s, 0.2f));
    return delayTime + BuildAnimationDuration_Grow;
}

void SkinItemNode::StopAllActions() {
    VTNode::StopAllActions();
    _buildSequence.Kill();
    _brightTweener.Kill();
}

// The copy must point at its own image child, and starts without the source's tweens so that
// killing its own refs cannot stop them.
void SkinItemNode::OnCloned(const CloneMap& map) {
    map.Remap(_image);
    _brightTweener = TweenRef();
    _buildSequence = TweenRef();
}

const ComponentRegistrar<SkinItemNode> kSkinItemNode("SkinItemNode");

}  // namespace lb
