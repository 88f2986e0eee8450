/*
 * Moves a trail object between two points with a linear 0-to-1 tween and bends its path with
 * curves from the template. Fly starts the tween and each tick asks PositionAt for the spot, which
 * reads the three curve slots that the registrar fills by field name.
 */
#include "puzzle/play/view/BonusEffectTrail.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace lb {

namespace {

constexpr float kStraight = 1e-3f;

// A missing curve counts as the identity, so a diagonal flight without one is a plain straight
// line.
float Evaluate(const CurvePtr& curve, float t) {
    return curve ? curve->Evaluate(t) : t;
}

const ComponentRegistrar<BonusEffectTrail> kBonusEffectTrail(
    "BonusEffectTrail", [](ComponentFields<BonusEffectTrail>& f) {
        f.Field("MoveCurve0", &BonusEffectTrail::SetMoveCurve0)
            .Field("MoveCurve1", &BonusEffectTrail::SetMoveCurve1)
            .Field("MoveCurve2", &BonusEffectTrail::SetMoveCurve2);
    });

}  // namespace

void BonusEffectTrail::SetMoveCurve(std::size_t index, CurvePtr curve) {
    if (index < _moveCurves.size()) {
        _moveCurves[index] = std::move(curve);
    }
}

glm::vec2 BonusEffectTrail::PositionAt(glm::vec2 start, glm::vec2 end, float t, int pick) const {
    const float h = end.x - start.x;
    const float v = end.y - start.y;
    if (std::abs(h) < kStraight) {
        // Straight up or down: it sways sideways and comes back.
        return {start.x + kSway * Evaluate(_moveCurves[2], t), start.y + v * t};
    }
    if (std::abs(v) < kStraight) {
        return {start.x + h * t, start.y + kSway * Evaluate(_moveCurves[2], t)};
    }
    // X runs evenly and only y follows the curve: from (0, 0) to (10, 20) at t 0.5, a curve value
    // of 0.8 gives (5, 16).
    return {start.x + h * t, start.y + v * Evaluate(_moveCurves[pick == 1 ? 1 : 0], t)};
}

void BonusEffectTrail::Fly(glm::vec2 start, glm::vec2 end, float seconds, int pick) {
    Object& self = GetObject();
    self.SetLocalPosition2D(start);
    // The tween keeps handles, so a tick after the object or component has gone does nothing.
    Handle<Object> h(&self);
    Handle<BonusEffectTrail> me(this);
    FloatTo(
        &self, [] { return 0.0f; },
        [h, me, start, end, pick](const float& t) {
            if (Object* o = h.Get(); o && me) {
                o->SetLocalPosition2D(me->PositionAt(start, end, t, pick));
            }
        },
        1.0f, seconds)
        .Ease(Ease::Linear)
        .OnComplete(this, [h, end] {
            if (Object* o = h.Get()) {
                o->SetLocalPosition2D(end);
                o->Destroy(kLingerSeconds);
            }
        });
}

}  // namespace lb
