#pragma once
// Boxes of user-interface objects, to check that the parts of a screen keep clear of one another: a
// picture on its count, a button in a card's rim, a badge on the button below.

#include <algorithm>
#include <ostream>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"

namespace lb::test {

// The object's layout rectangle in the space of `space`, such as the popup's container or the canvas, whose
// units are design units (unrotated objects).
inline Rect BoxIn(const Object& object, const Object& space) {
    const Rect local = object.LocalRect();
    const glm::vec2 a = space.WorldToLocal(object.LocalToWorld(local.min));
    const glm::vec2 b = space.WorldToLocal(object.LocalToWorld(local.max));
    return {glm::min(a, b), glm::max(a, b)};
}

// Room between a box and the one standing above it: negative when they overlap.
inline float GapAbove(const Rect& below, const Rect& above) {
    return above.min.y - below.max.y;
}

// The box shrunk by the given margins (left, bottom, right, top).
inline Rect Inset(const Rect& box, float left, float bottom, float right, float top) {
    return {box.min + glm::vec2(left, bottom), box.max - glm::vec2(right, top)};
}

inline bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

// Two boxes share area: touching edges do not count.
inline bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) &&
           std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

}  // namespace lb::test

namespace lb {

inline std::ostream& operator<<(std::ostream& out, const Rect& box) {
    return out << "(" << box.min.x << ", " << box.min.y << ")-(" << box.max.x << ", " << box.max.y << ")";
}

}  // namespace lb
