#pragma once
// The way a plane flies to its target: half a turn round a big circle, half a turn round a small one, then
// straight on to the target. The rules time the flight by it and the view flies it. Board space;
// rotations counter-clockwise.

#include <glm/vec2.hpp>

namespace lb {

struct PlanePath {
    // Where the plane's picture points while it flies, in degrees.
    static constexpr float kNoseDegrees = 125.0f;
    // The swing is drawn between the lowest for the distance and this.
    static constexpr float kMaxSwing = 80.0f;

    glm::vec2 From{0.0f};
    glm::vec2 BigCentre{0.0f};    // the first arc turns about it ...
    glm::vec2 SecondStart{0.0f};  // ... to here, opposite the start
    glm::vec2 SmallCentre{0.0f};  // the second arc turns about it ...
    glm::vec2 Foot{0.0f};         // ... to here, from where it flies straight
    glm::vec2 To{0.0f};
    float Swing = 0.0f;      // degrees off the straight line to the target, negative to the left
    float Turn = 180.0f;     // the sign is the way both arcs turn
    float BigLength = 0.0f;  // lengths of the two arcs and the straight part
    float SmallLength = 0.0f;
    float StraightLength = 0.0f;
    float BigShare = 0.0f;  // shares of the flight of the two arcs; the straight part takes the rest
    float SmallShare = 0.0f;

    // The least swing for a flight over `distance`: the closer the target, the tighter the loop may be.
    static float LowestSwing(float distance);
    // The path from `from` to `to` that swings out by `swing` degrees (its size; the side follows the target).
    static PlanePath Make(glm::vec2 from, glm::vec2 to, float swing);
    float Length() const { return BigLength + SmallLength + StraightLength; }
    // Where the plane is at progress t (0..1).
    glm::vec2 At(float t) const;
};

}  // namespace lb
