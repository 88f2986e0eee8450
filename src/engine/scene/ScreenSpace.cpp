/*
 * Converts between screen pixels, world units and canvas units, all derived from the stored screen
 * size. Registered canvases are refitted whenever that size is set. The canvas list holds plain
 * pointers, so a canvas has to be removed before it goes away.
 */
#include "engine/scene/ScreenSpace.h"

#include <algorithm>

#include "engine/scene/Graphic.h"

namespace lb {

ScreenSpace::ScreenSpace() = default;

void ScreenSpace::SetScreenSize(glm::vec2 pixels) {
    // At least one pixel each way, because the height is a divisor in the conversions below.
    _screen = glm::max(pixels, glm::vec2(1.0f));
    if (!_safeSet) {
        _safeSize = _screen;
    }
    for (Canvas* canvas : _canvases) {
        canvas->Fit(CanvasSize());
    }
}

void ScreenSpace::SetSafeArea(glm::vec2 originPixels, glm::vec2 sizePixels) {
    _safeOrigin = originPixels;
    _safeSize = sizePixels;
    _safeSet = true;
}

glm::vec2 ScreenSpace::CanvasSize() const {
    return {kCanvasHeight * _screen.x / _screen.y, kCanvasHeight};
}

Rect ScreenSpace::SafeArea() const {
    const float unitsPerPixel = kCanvasHeight / _screen.y;
    const glm::vec2 min = (_safeOrigin - _screen * 0.5f) * unitsPerPixel;
    return Rect{min, min + _safeSize * unitsPerPixel};
}

glm::vec2 ScreenSpace::WorldToScreen(glm::vec2 world) const {
    return glm::vec2(WorldToScreenMatrix() * glm::vec3(world, 1.0f));
}

glm::vec2 ScreenSpace::ScreenToWorld(glm::vec2 pixels) const {
    const float ppu = PixelsPerWorldUnit();
    return {(pixels.x - _screen.x * 0.5f) / ppu, (_screen.y * 0.5f - pixels.y) / ppu};
}

glm::mat3 ScreenSpace::WorldToScreenMatrix() const {
    const float ppu = PixelsPerWorldUnit();
    // Columns are listed one after another, the last being the offset. On a 1920 by 1080 screen a
    // world unit is 100 pixels, so world (1, 1) gives pixel (1060, 440).
    return glm::mat3(ppu, 0.0f, 0.0f, 0.0f, -ppu, 0.0f, _screen.x * 0.5f, _screen.y * 0.5f, 1.0f);
}

void ScreenSpace::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) {
        _canvases.push_back(&canvas);
    }
}

void ScreenSpace::RemoveCanvas(Canvas& canvas) {
    _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), &canvas), _canvases.end());
}

}  // namespace lb
