/*
 * Brings a pooled glow back to full view before a flight, then at its target stops the emitters,
 * fades it and books its return to the pool.
 */
#include "rooms/view/ProgressGlow.h"

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"

namespace lb {
namespace {

constexpr float kFadeSeconds = 0.3f;
// Long enough for the last sparks to die out after the emitters stop.
constexpr float kLingerSeconds = 1.0f;

std::vector<ParticleSystem*> Emitters(Object& glow) {
    std::vector<ParticleSystem*> emitters;
    glow.GetAllInChildren(emitters, true);
    return emitters;
}

}  // namespace

void ReadyProgressGlow(Object& glow) {
    // A fade left over from an earlier landing would pull the alpha down again, so tweens are
    // killed before it is reset.
    KillTweens(&glow);
    glow.GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    for (ParticleSystem* emitter : Emitters(glow)) {
        if (!emitter->IsEmitting()) {
            emitter->Play();
        }
    }
}

void LandProgressGlow(AnimationNode& glow) {
    Object& object = glow.GetObject();
    for (ParticleSystem* emitter : Emitters(object)) {
        emitter->StopEmitting();
    }
    FadeTo(Handle<Object>(&object), 0.0f, kFadeSeconds).Ease(Ease::InSine);
    // The return comes 1.0 s after landing, 0.7 s after the fade has ended.
    if (AnimationPools* pools = AnimationPools::Instance()) {
        pools->DelayRecycle(&glow, kLingerSeconds);
    }
}

}  // namespace lb
