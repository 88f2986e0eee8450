#pragma once
// Lays pictures out on one sheet, each with its name under it, on a light checkerboard so that
// transparency and soft shadows show.

#include <string>
#include <vector>

#include "engine/assets/Image.h"

namespace lb::dev {

struct SheetItem {
    std::string label;
    Image image;
};

Image ContactSheet(const std::string& title, const std::vector<SheetItem>& items, int maxWidth = 1920);

// Stretches a nine-slice picture to a new size (corners kept, edges and middle stretched).
Image StretchNineSlice(const Image& source, float left, float bottom, float right, float top, int width, int height);

// Crops a rectangle out of an atlas page.
Image Crop(const Image& page, int x, int y, int width, int height);

}  // namespace lb::dev
