#pragma once
// The game's drawing area in pixels and the part of it that is safe from notches and rounded corners.
// On the desktop the area is the whole window from 4:3 to 21:9 and its letterboxed middle beyond, in
// drawable pixels (so it is sharp at high DPI); all of it is safe.

#include <glm/vec2.hpp>

namespace lb {

struct PixelRect {
    glm::vec2 origin{0.0f};  // bottom left
    glm::vec2 size{0.0f};
};

class Screen {
  public:
    virtual ~Screen() = default;

    // Size of the drawing area in pixels.
    virtual glm::vec2 Size() const = 0;
    // The safe rectangle in pixels, origin at the bottom left of the drawing area.
    virtual PixelRect SafeArea() const = 0;
    // Drawable pixels per window coordinate (2 on a doubled high-DPI screen).
    virtual float PixelDensity() const = 0;
};

}  // namespace lb
