/*
 * Puts one set of calls for playing, skins, flipping and opacity over the engine's two skeleton
 * components, SkeletonAnimation and SkeletonGraphic. The shared calls ask Found for the skeleton
 * and, without one, do nothing or answer with 1. The two wrapper nodes look up their engine
 * component when it is needed and keep a handle to it, and OnObject finds the node on an object or
 * adds the fitting one.
 */
#include "framework/skeleton/VTSkeleton.h"

#include "engine/scene/Object.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/skeleton/SpineWebp.h"

namespace lb {

void VTSkeletonNode::SetAnimation(std::string_view name, bool loop) {
    Skeleton* s = Found();
    if (!s || name.empty()) {
        return;
    }
    // The reset comes first, so that parts the new animation does not move do not keep the pose of
    // the previous one.
    s->SetToSetupPose();
    s->SetAnimation(name, loop);
    s->Advance(0.0f);  // the first pose shows at once
}

void VTSkeletonNode::SetToSetupPose() {
    if (Skeleton* s = Found()) {
        s->SetToSetupPose();
        // Without this the animation still on a track would pose the skeleton again at its next
        // update.
        s->ClearTracks();
    }
}

void VTSkeletonNode::AddAnimation(std::string_view name, bool loop, float delay) {
    if (Skeleton* s = Found(); s && !name.empty()) {
        s->AddAnimation(name, loop, delay);
    }
}

void VTSkeletonNode::SetSkin(std::string_view name) {
    if (Skeleton* s = Found(); s && !name.empty()) {
        s->SetSkin(name);
    }
}

void VTSkeletonNode::FlipX(bool flip) {
    if (Skeleton* s = Found()) {
        // SetFlip takes both axes at once, so the other one is passed back unchanged.
        s->SetFlip(flip, s->FlipY());
    }
}

void VTSkeletonNode::FlipY(bool flip) {
    if (Skeleton* s = Found()) {
        s->SetFlip(s->FlipX(), flip);
    }
}

// Answers 1 second when there is no skeleton, the name is empty or the animation is unknown, so
// callers get a usable length but cannot tell it from a real one.
float VTSkeletonNode::GetAnimationDuration(std::string_view name) const {
    const Skeleton* s = Found();
    if (!s || name.empty()) {
        return 1.0f;
    }
    return s->Duration(name).value_or(1.0f);
}

void VTSkeletonNode::PrepareTextures() {
    if (auto* pages = GetObject().Get<SpineWebp>()) {
        pages->Init();
    }
}

float VTSkeletonNode::Opacity() const {
    const Skeleton* s = Found();
    return s ? s->Color().a : 1.0f;
}

lb::SkeletonAnimation* VTSkeletonAnimation::SkeletonAnimation() const {
    // The lookup is repeated while the handle is empty, so a component added after a first failed
    // call is still found.
    if (!_skeletonAnimation.Get()) {
        _skeletonAnimation = GetObject().Get<lb::SkeletonAnimation>();
    }
    return _skeletonAnimation.Get();
}

void VTSkeletonAnimation::SetOpacity(float opacity) {
    if (lb::SkeletonAnimation* s = SkeletonAnimation()) {
        // Only the alpha changes; a tint set on the skeleton stays.
        glm::vec4 color = s->Color();
        color.a = opacity;
        s->SetColor(color);
    }
}

lb::SkeletonGraphic* VTSkeletonGraphic::SkeletonGraphic() const {
    if (!_skeletonGraphic.Get()) {
        _skeletonGraphic = GetObject().Get<lb::SkeletonGraphic>();
    }
    return _skeletonGraphic.Get();
}

void VTSkeletonGraphic::SetOpacity(float opacity) {
    if (lb::SkeletonGraphic* s = SkeletonGraphic()) {
        // The whole colour is set here, so a tint set before gives way to white.
        s->SetColor({1.0f, 1.0f, 1.0f, opacity});
    }
}

IAnimationSkeleton* IAnimationSkeleton::OnObject(Object& object, bool interface) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* skeleton = dynamic_cast<IAnimationSkeleton*>(&object.ComponentAt(i));
        // An object can carry nodes of both kinds; the flag picks the one wanted, and an existing
        // node is used before a new one is added.
        if (skeleton != nullptr && skeleton->IsInterfaceSkeleton() == interface) {
            return skeleton;
        }
    }
    // Templates carry the engine's skeleton; the node that plays it for effects is added on first use.
    if (interface) {
        // Null when the object has no engine skeleton of the wanted kind, so callers must check
        // the result.
        return object.Get<lb::SkeletonGraphic>() ? &object.Add<VTSkeletonGraphic>() : nullptr;
    }
    return object.Get<lb::SkeletonAnimation>() ? &object.Add<VTSkeletonAnimation>() : nullptr;
}

void SkeletonAnimationUnscaled::Apply() {
    // Only a SkeletonAnimation is switched to real time; an object without one is left as it is.
    if (auto* s = GetObject().Get<lb::SkeletonAnimation>()) {
        s->SetRealTime(true);
    }
}

namespace {

const ComponentRegistrar<VTSkeletonAnimation> kVTSkeletonAnimation("VTSkeletonAnimation");
const ComponentRegistrar<VTSkeletonGraphic> kVTSkeletonGraphic("VTSkeletonGraphic");
const ComponentRegistrar<SkeletonAnimationUnscaled> kSkeletonAnimationUnscaled("SkeletonAnimationUnscaled");

}  // namespace

}  // namespace lb
