#pragma once
// The way a plane flies to its target: half a turn round a big circle, half a turn round a small one, then
// straight on to the target, as the clearing rules time it. Board space; rotations counter-clockwise.

#include <glm/vec2.hpp>

namespace lb {

struct PlanePath {
    // Where the plane's picture points while it flies, in degrees.
    static constexpr float kNoseDegrees = 125.0f;

    glm::vec2 From{0.0f};
    glm::vec2 BigCentre{0.0f};    // the first arc turns about it ...
    glm::vec2 SecondStart{0.0f};  // ... to here, opposite the start
    glm::vec2 SmallCentre{0.0f};  // the second arc turns about it ...
    glm::vec2 Foot{0.0f};         // ... to here, from where it flies straight
    glm::vec2 To{0.0f};
    float Turn = 180.0f;    // the sign is the way both arcs turn
    float BigShare = 0.0f;  // shares of the flight of the two arcs; the straight part takes the rest
    float SmallShare = 0.0f;

    // The path from `from` to `to`; `random` (0..1) picks how far it swings out, as the rules do.
    static PlanePath Make(glm::vec2 from, glm::vec2 to, float random);
    // Where the plane is at progress t (0..1).
    glm::vec2 At(float t) const;
};

}  // namespace lb
