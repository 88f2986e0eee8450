#pragma once
// The screen and the one space. World units are y up with the origin at the screen's centre; the screen is
// kViewHeight world units high. Canvases are 1080 units high, 100 canvas units to a world unit, so a canvas
// point and a world point name the same place once scaled. Screen pixels are y down from the top left.

#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/Object.h"

namespace lb {

class Canvas;

inline constexpr float kCanvasHeight = 1080.0f;
inline constexpr float kCanvasUnitsPerWorldUnit = 100.0f;
inline constexpr float kViewHeight = kCanvasHeight / kCanvasUnitsPerWorldUnit;

class ScreenSpace {
  public:
    ScreenSpace();

    // The drawing area in pixels and its safe part (origin at the bottom left, as the platform gives it).
    void SetScreenSize(glm::vec2 pixels);
    void SetSafeArea(glm::vec2 originPixels, glm::vec2 sizePixels);
    glm::vec2 ScreenSize() const { return _screen; }
    float PixelsPerWorldUnit() const { return _screen.y / kViewHeight; }

    // Size of a canvas in canvas units: 1080 high, as wide as the screen's aspect makes it.
    glm::vec2 CanvasSize() const;
    // The safe area in canvas units, relative to the screen's centre.
    Rect SafeArea() const;

    glm::vec2 WorldToScreen(glm::vec2 world) const;
    glm::vec2 ScreenToWorld(glm::vec2 pixels) const;
    glm::vec2 WorldToCanvas(glm::vec2 world) const { return world * kCanvasUnitsPerWorldUnit; }
    glm::vec2 CanvasToWorld(glm::vec2 canvas) const { return canvas / kCanvasUnitsPerWorldUnit; }
    // World units to screen pixels.
    glm::mat3 WorldToScreenMatrix() const;

    // Canvases follow the screen's size.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

  private:
    glm::vec2 _screen{1920.0f, 1080.0f};
    glm::vec2 _safeOrigin{0.0f};
    glm::vec2 _safeSize{1920.0f, 1080.0f};
    bool _safeSet = false;
    std::vector<Canvas*> _canvases;
};

}  // namespace lb
