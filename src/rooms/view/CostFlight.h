#pragma once
// The flight of a task's price from a counter to the task button, shared by both room scenes: pooled currency
// icons leave one after another along one bend, land with a burst at the button, and the call answers when
// the last one is there. The kinds of currency differ only in the style.
#include <glm/vec2.hpp>

#include "engine/tween/Ease.h"
#include "framework/animation/AnimationType.h"
#include "framework/sound/SoundTypes.h"

namespace lb {

class Object;
class Tracked;

struct CostFlightStyle {
    AnimationType kind = AnimationType::CollectStar2;
    int mostFlying = 0;  // icons flown for a large price; 0 flies one per unit
    CurvePtr curve;      // the path's easing; null takes the shared cost-flight curve
    bool spin = true;    // the icon turns once and swells on the way
    SoundEffect takeOff = SoundEffect::StarFly;
    SoundEffect landing = SoundEffect::StarUse;
};

struct CostFlightTiming {
    float duration = 0.0f;  // one icon's flight
    float spacing = 0.0f;   // between two take-offs
    int count = 0;          // icons flown
    float Landing() const { return duration + spacing * static_cast<float>(count > 0 ? count - 1 : 0); }
};

// The timing of a flight from `start` to `end` for `cost` under `style`.
CostFlightTiming CostFlightTimingFor(glm::vec2 start, glm::vec2 end, int cost, const CostFlightStyle& style);

// The two control points of the flight's curve: it bends down when flying left, else loops out to the left.
void CostFlightControls(glm::vec2 start, glm::vec2 end, glm::vec2 out[2]);

// Flies the icons under `canvas` (world positions) and plays the sounds; every step ends with `owner`.
// `iconScale` is the scale of the counter the icons leave. Answers when the last icon lands.
float FlyCost(const Tracked* owner, Object* canvas, glm::vec2 start, glm::vec2 end, int cost,
              const CostFlightStyle& style, float iconScale = 1.0f);

}  // namespace lb
