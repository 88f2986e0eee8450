#pragma once
// A picture the tool draws itself (contact sheets, kit samples): pictures placed and scaled, rectangles,
// outlined text in the game's font. Colours are 0xRRGGBBAA.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Image.h"

namespace lb::dev {

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }

    void VerticalGradient(std::uint32_t top, std::uint32_t bottom);
    void Rect(double x, double y, double width, double height, std::uint32_t colour);
    // Draws `image` into the rectangle, filtered.
    void Picture(const Image& image, double x, double y, double width, double height, double alpha = 1.0);
    // Text centred on (cx, baseline y), with an outline of `outlineWidth` and a drop of `drop` below.
    void Text(const std::string& text, double cx, double y, double size, std::uint32_t fill, std::uint32_t outline,
              double outlineWidth, double drop = 0, const std::string& family = "Nunito Black",
              std::uint32_t shadow = 0);
    double TextWidth(const std::string& text, double size, const std::string& family = "Nunito Black");
    Image Finish() const;

  private:
    struct Cairo;
    std::unique_ptr<Cairo> _cairo;
    int _width;
    int _height;
};

}  // namespace lb::dev
