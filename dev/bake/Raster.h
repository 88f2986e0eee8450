#pragma once
// Draws an expanded drawing into pixels: rendered at twice the size, then halved with a box filter, which
// gives smooth edges where drawing at the final size would leave them jagged.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Image.h"

namespace lb::dev {

constexpr int kBakeOversample = 2;

// Makes the given font files known to the SVG renderer (before the first Render).
void AddFonts(const std::vector<std::filesystem::path>& files);

// `width` and `height` are the final pixel size (the drawing's size times `scale`).
std::optional<Image> Render(const std::string& svg, int width, int height, std::string* error);

// Halves (or more) a straight-alpha image; used for the 2x render and for contact sheets.
Image Downscale(const Image& source, int factor);

// PNG and WebP encoders for the baked files.
std::string EncodePng(const Image& image);
std::string EncodeWebp(const Image& image, float quality);

}  // namespace lb::dev
