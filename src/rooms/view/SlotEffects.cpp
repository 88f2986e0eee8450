/*
 * Plays the short effects around a slot's pieces, keeping no state of its own. Particles come from
 * the animation pools through SpawnParticle and go back to them after a fixed time. CleanAway puts
 * a piece's exit in a sequence on the piece and its particle on the layer's timers, and answers
 * the total time so that a caller can wait.
 */
#include "rooms/view/SlotEffects.h"

#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/view/SkinItemNode.h"

namespace lb {
namespace {

// The animation pools' particles: a slot particle's type, or a cleaning particle's, past its base.
constexpr int kStarParticleBase = 85;
constexpr int kCleanParticleBase = 88;
constexpr float kCleanRise = 150.0f;
constexpr float kCleanShrinkAt = 0.2f;
constexpr float kCleanShrinkSeconds = 0.15f;
constexpr float kCleanShrinkScale = 0.8f;

}  // namespace

void SlotEffects::SpawnParticle(Object& parent, int animationType, glm::vec2 position) {
    // Without pools, or when they give no node, the effect is simply left out.
    auto* pools = AnimationPools::Instance();
    AnimationNode* node = pools != nullptr ? pools->Spawn(static_cast<AnimationType>(animationType)) : nullptr;
    if (node == nullptr) {
        return;
    }
    node->GetObject().SetParent(&parent, false);
    // Set after the parent, because the position is meant in the parent's space.
    node->GetObject().SetLocalPosition2D(position);
    pools->DelayRecycle(node, kParticleSeconds);
}

void SlotEffects::PlayBuildParticles(Object& parent, const SlotCfg& slot) {
    for (const auto& particle : slot.BuildParticles) {
        const int type = particle ? static_cast<int>(particle->Type) : 0;
        // Types outside Star_S to Star_L spawn nothing here; the others are moved past the base to
        // give the pools' type.
        if (type >= static_cast<int>(SlotParticleType::Star_S) && type <= static_cast<int>(SlotParticleType::Star_L)) {
            SpawnParticle(parent, type + kStarParticleBase, particle->Position);
        }
    }
}

float SlotEffects::CleanAway(SkinItemNode& piece, TweenBuilder fade, Component& layer, Object& parent) {
    if (!piece.SkinItemCfg()) {
        return 0.0f;
    }
    const SkinItemCfg& cfg = *piece.SkinItemCfg();
    Handle<Object> target(&piece.GetObject());
    // With a CleanDelay of 0.5 the fade and the rise run from 0.5 to 0.85, the shrink from 0.7 to
    // 0.85, and then the piece is destroyed. Destruction waits for the fade's end, so a fade
    // longer than kCleanSeconds would outlast the answered time.
    Sequence(&piece)
        .AppendInterval(cfg.CleanDelay)
        .Append(std::move(fade))
        .Join(MoveBy(target, {0.0f, kCleanRise}, kCleanSeconds).Ease(Ease::InSine))
        .Insert(cfg.CleanDelay + kCleanShrinkAt,
                ScaleTo(target, kCleanShrinkScale, kCleanShrinkSeconds).Ease(Ease::Linear))
        .Then([target] {
            if (target) {
                target->Destroy();
            }
        });
    const int particle = static_cast<int>(cfg.CleanParticle);
    if (particle >= static_cast<int>(SlotCleanParticle::Clean_S) &&
        particle <= static_cast<int>(SlotCleanParticle::Clean_L)) {
        const glm::vec2 at = cfg.Position;
        Handle<Object> under(&parent);
        // The position is copied and the parent held by a handle, as the callback runs after this
        // call has returned and the parent may be gone by then.
        layer.Timers().After(&layer, cfg.CleanDelay, [under, particle, at] {
            if (under) {
                SpawnParticle(*under, particle + kCleanParticleBase, at);
            }
        });
    }
    return cfg.CleanDelay + kCleanSeconds;
}

}  // namespace lb
