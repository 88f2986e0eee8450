/*
 * Runs the node that flies a reward to its place, and registers both flight classes for use in
 * templates. Each Reload first calls Init, which looks the parts up by path once, then restarts
 * the trails and makes the visible parts fresh. StopParticle and Dismiss end a flight, and the
 * next Reload undoes what it changed on the icon or the count. Parts live in handles that may be
 * empty, so each use tests them first.
 */
#include "framework/animation/CollectAnimation.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/labels/VTLabel.h"
#include "framework/skeleton/SpineWebp.h"
#include "framework/text/VTString.h"

namespace lb {
namespace {

// An absent parent, child or component gives an empty handle instead of a failure, so lookups can
// be chained.
template <class T>
Handle<T> Bind(Object* parent, const char* path) {
    Object* child = parent ? parent->Find(path) : nullptr;
    return Handle<T>(child ? child->Get<T>() : nullptr);
}

void Restart(ParticleSystem* system) {
    if (system) {
        system->Restart();
        system->Play();
    }
}

}  // namespace

void CollectAnimation::Init() {
    if (!_boundParticle) {
        _boundParticle = true;
        _particle = Bind<VTNode>(&GetObject(), kParticle);
        // Looked up again as a plain Object, so the emitters are found even if the node has no
        // VTNode.
        Object* particle = GetObject().Find(kParticle);
        _particleSystem1 = Bind<ParticleSystem>(particle, "Lizi1");
        _particleSystem2 = Bind<ParticleSystem>(particle, "Lizi2");
    }
    if (!_boundIcon) {
        _boundIcon = true;
        _icon = Bind<VTImage>(&GetObject(), kIcon);
        if (_icon) {
            // ScaleX alone is kept, so the icon is taken to be scaled evenly.
            _iconScale = _icon->ScaleX();
        }
    }
}

// A new handle field needs its own line here.
void CollectAnimation::OnCloned(const CloneMap& map) {
    map.Remap(_particle);
    map.Remap(_particleSystem1);
    map.Remap(_particleSystem2);
    map.Remap(_icon);
}

void CollectAnimation::RestartParticles() {
    Restart(_particleSystem1.Get());
    Restart(_particleSystem2.Get());
}

void CollectAnimation::Reload() {
    Init();
    RestartParticles();
    if (VTImage* icon = _icon.Get()) {
        // With a template scale of 0.8, an icon shrunk to 0.3 in flight starts again at 0.8.
        icon->SetScale(_iconScale);
        icon->SetRotation2D(0.0f);
        icon->SetActive(true);
    }
}

void CollectAnimation::StopParticle() {
    for (ParticleSystem* system : {_particleSystem1.Get(), _particleSystem2.Get()}) {
        if (system) {
            system->StopEmitting();
        }
    }
}

SkeletonGraphic* CollectAnimationTulip::Animation() const {
    return _animation.Get();
}

VTUILabel* CollectAnimationTulip::CountLabel() const {
    return _countLabel.Get();
}

void CollectAnimationTulip::OnCloned(const CloneMap& map) {
    // The base's handles are private, so only this call reaches them.
    CollectAnimation::OnCloned(map);
    map.Remap(_animation);
    map.Remap(_countLabel);
}

// Hides the base's Reload without arguments rather than overriding it.
void CollectAnimationTulip::Reload(int count) {
    Init();
    RestartParticles();
    if (VTUILabel* label = _countLabel.Get()) {
        label->SetText(VTString::ToString(count));
        // Dismiss leaves the label at opacity 0.
        label->SetOpacity(1.0f);
    }
    if (SkeletonGraphic* light = _animation.Get()) {
        light->GetObject().SetActive(true);
        // Its packaged page pictures, when the template gives the light any.
        if (auto* pages = light->GetObject().Get<SpineWebp>()) {
            pages->Init();
        }
    }
}

// The fade and the light start together, and either runs without the other.
void CollectAnimationTulip::Dismiss() {
    if (VTUILabel* label = _countLabel.Get()) {
        Handle<VTUILabel> target(label);
        Sequence(this)
            .Append(FloatTo(
                        label, [target] { return target->Opacity(); },
                        [target](const float& a) { target->SetOpacity(a); }, 0.0f, kCountFadeSeconds)
                        .Ease(Ease::Linear))
            .RealTime();
    }
    if (SkeletonGraphic* light = _animation.Get()) {
        light->SetRealTime(true);
        light->SetAnimation(kLightDismiss, false);
    }
}

// A friend of the class, since the described fields are private.
struct CollectAnimationTulipFields {
    static void Describe(ComponentFields<CollectAnimationTulip>& f) {
        f.Field("animation", &CollectAnimationTulip::_animation)
            .Field("countLabel", &CollectAnimationTulip::_countLabel);
    }
};

namespace {
// No fields to describe: Init finds the parts by path.
const ComponentRegistrar<CollectAnimation> kCollectAnimation("CollectAnimation",
                                                             [](ComponentFields<CollectAnimation>&) {});
const ComponentRegistrar<CollectAnimationTulip> kCollectAnimationTulip("CollectAnimationTulip",
                                                                       &CollectAnimationTulipFields::Describe);
}  // namespace

}  // namespace lb
