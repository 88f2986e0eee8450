/*
 * Turns a price into a staggered flight of pooled icons and tells the caller how long it takes.
 * FlyCost gets count, duration and spacing from CostFlightTimingFor and one shared bend from
 * CostFlightControls, then builds a separate tween sequence for each icon. A timer beside those
 * sequences plays the landing sound and burst once, when the first icon is due. The return value
 * covers the last icon, so a caller can wait on it without tracking the icons.
 */
#include "rooms/view/CostFlight.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/animation/CollectAnimation.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTImage.h"

namespace lb {
namespace {

constexpr float kSecondsPerUnit = 0.08f;
constexpr float kShortest = 0.6f;
constexpr float kLongest = 0.8f;
constexpr float kLandPause = 0.15f;
constexpr float kBurstSeconds = 1.0f;
constexpr float kGrow = 1.25f;
constexpr float kShrink = 0.8f;
constexpr float kTurn = 360.0f;

// The style's own curve wins, then the shared one; null means neither exists, and FlyCost falls
// back to InOutSine.
CurvePtr CostCurve(const CostFlightStyle& style) {
    if (style.curve) {
        return style.curve;
    }
    const auto* curves = AnimationCurvePools::Instance();
    return curves != nullptr ? curves->CostStarAnimationCurve : nullptr;
}

}  // namespace

CostFlightTiming CostFlightTimingFor(glm::vec2 start, glm::vec2 end, int cost, const CostFlightStyle& style) {
    CostFlightTiming timing;
    // A price of 30 with mostFlying 8 flies 8 icons, with mostFlying 0 all 30; a negative price
    // flies none.
    timing.count = std::max(0, style.mostFlying > 0 ? std::min(cost, style.mostFlying) : cost);
    // Only distances between 7.5 and 10 units change the time: 5 units take 0.6 seconds, 9 take
    // 0.72 and 12 take 0.8.
    timing.duration = std::clamp(glm::distance(start, end) * kSecondsPerUnit, kShortest, kLongest);
    // Many icons leave closer together, never closer than a tenth of a second.
    timing.spacing = timing.count < 2
                         ? 0.0f
                         : std::max(0.1f, 0.2f * std::pow(0.8f, 1.0f + 0.4f * static_cast<float>(timing.count - 1)));
    return timing;
}

void CostFlightControls(glm::vec2 start, glm::vec2 end, glm::vec2 out[2]) {
    // The half unit of margin sends nearly vertical flights to the loop below. A flight left from
    // (10, 5) to (0, 0) gets the controls (6, 5) and (0, 2).
    if (start.x > end.x + 0.5f) {
        out[0] = {start.x + (end.x - start.x) * 0.4f, start.y};
        out[1] = {end.x, end.y + (start.y - end.y) * 0.4f};
    } else {
        // Both controls sit 2 units left of their ends: from (0, 10) to (0, 0) they are (-2, 7)
        // and (-2, 3).
        out[0] = {start.x - 2.0f, end.y + (start.y - end.y) * 0.7f};
        out[1] = {end.x - 2.0f, end.y + (start.y - end.y) * 0.3f};
    }
}

float FlyCost(const Tracked* owner, Object* canvas, glm::vec2 start, glm::vec2 end, int cost,
              const CostFlightStyle& style, float iconScale) {
    const CostFlightTiming timing = CostFlightTimingFor(start, end, cost, style);
    glm::vec2 controls[2];
    CostFlightControls(start, end, controls);
    SoundManager::PlayEffect(style.takeOff);
    auto* pools = AnimationPools::Instance();
    // Without pools or a canvas no icon flies, but the sounds and the returned time stay the same.
    for (int i = 0; i < timing.count && pools != nullptr && canvas != nullptr; ++i) {
        AnimationNode* node = pools->Spawn(style.kind);
        auto* collect = node != nullptr ? node->GetObject().Get<CollectAnimation>() : nullptr;
        if (collect == nullptr) {
            if (node != nullptr) {
                pools->Recycle(node);
            }
            // The lost icon leaves a gap in the row, since the waits of the others depend on i
            // alone.
            continue;
        }
        Object& object = node->GetObject();
        object.SetParent(canvas, false);
        object.SetWorldPosition(start);
        collect->Reload();
        // Hidden until its wait is over, so that waiting icons don't pile up at the start.
        object.SetActive(false);
        Handle<Object> flying(&object);
        Handle<CollectAnimation> handle(collect);
        // Left empty when the style doesn't spin; such an icon also gets no iconScale and no
        // swelling.
        Handle<Object> icon(style.spin && collect->Icon() != nullptr ? &collect->Icon()->GetObject() : nullptr);
        if (icon) {
            icon->SetLocalScale2D(glm::vec2(iconScale));
        }
        const float wait = timing.spacing * static_cast<float>(i);
        auto path = PathTo(flying, {PathSegment{end, controls[0], controls[1]}}, timing.duration, true);
        if (CurvePtr curve = CostCurve(style)) {
            path.Ease(curve);
        } else {
            path.Ease(Ease::InOutSine);
        }
        auto sequence = Sequence(owner)
                            .AppendInterval(wait)
                            .Then([flying] {
                                if (flying) {
                                    flying->SetActive(true);
                                }
                            })
                            .Append(path);
        if (icon) {
            const float half = timing.duration / 2.0f;
            // The turn and the growth start together with the path. The shrink is placed on the
            // sequence's own clock, hence the added wait: with a wait of 0.13 and a flight of 0.72
            // it begins at 0.49.
            sequence.Join(RotateTo(icon, kTurn, timing.duration, RotateMode::Beyond360).Ease(Ease::Linear))
                .Join(ScaleTo(icon, kGrow * iconScale, half).Ease(Ease::InSine))
                .Insert(wait + half, ScaleTo(icon, kShrink * iconScale, half).Ease(Ease::InSine));
        }
        sequence
            .Then([handle] {
                if (handle) {
                    handle->StopParticle();
                    if (VTImage* image = handle->Icon()) {
                        image->SetActive(false);
                    }
                }
            })
            .AppendInterval(kLandPause)
            .Then([pools, flying] {
                // The icon may be gone by now, so the handle is tested before the node returns to
                // its pool.
                if (flying) {
                    if (auto* animation = flying->Get<AnimationNode>()) {
                        pools->Recycle(animation);
                    }
                }
            });
    }
    Handle<Object> target(canvas);
    // Copied because the timer fires after this call has returned, when the caller's style may no
    // longer exist.
    const SoundEffect landing = style.landing;
    if (World* world = World::InstanceOrNull()) {
        world->Timers().After(owner, timing.duration, [pools, target, end, landing] {
            SoundManager::PlayEffect(landing);
            AnimationNode* burst = pools != nullptr && target ? pools->Spawn(AnimationType::CostStar) : nullptr;
            if (burst != nullptr) {
                burst->GetObject().SetParent(target.Get(), false);
                burst->GetObject().SetWorldPosition(end);
                pools->DelayRecycle(burst, kBurstSeconds);
            }
        });
    }
    return timing.Landing();
}

}  // namespace lb
