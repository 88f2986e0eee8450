#pragma once
// A screen whose values its owner sets: the desktop window updates it on every resize, headless runs
// choose a size once.

#include "platform/Screen.h"

namespace lb {

class ScreenState final : public Screen {
  public:
    explicit ScreenState(glm::vec2 size = {1920.0f, 1080.0f}) : _size(size), _safe{{0.0f, 0.0f}, size} {}

    glm::vec2 Size() const override { return _size; }
    PixelRect SafeArea() const override { return _safe; }
    float PixelDensity() const override { return _density; }

    // Sets the size; the safe area becomes the whole area.
    void SetSize(glm::vec2 size) {
        _size = size;
        _safe = {{0.0f, 0.0f}, size};
    }
    void SetSafeArea(PixelRect safe) { _safe = safe; }
    void SetPixelDensity(float density) { _density = density; }

  private:
    glm::vec2 _size;
    PixelRect _safe;
    float _density = 1.0f;
};

}  // namespace lb
