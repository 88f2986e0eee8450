/*
 * Works out a place for each picture first, since the sheet's size depends on all of them, then
 * paints the checkerboard, title, pictures and labels on a Canvas in that order. The two other
 * functions work straight on RGBA pixels, copying them without blending: one resamples a
 * nine-slice picture, the other cuts out a rectangle.
 */
#include "tool/ContactSheet.h"

#include "tool/Canvas.h"

#include <algorithm>
#include <cmath>

namespace lb::dev {
namespace {

constexpr int kGap = 16;
constexpr int kLabel = 22;
constexpr int kTitle = 40;
constexpr int kCell = 16;  // checkerboard squares

}  // namespace

Image ContactSheet(const std::string& title, const std::vector<SheetItem>& items, int maxWidth) {
    // Shelf layout: left to right, a new row when the next picture does not fit.
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = kGap, y = kTitle, rowHeight = 0, width = 0;
    for (const auto& item : items) {
        // Narrow pictures still take 96 pixels, which leaves room for their labels.
        int w = std::max(item.image.width, 96);
        // The second test keeps a picture wider than the sheet from wrapping at the start of a
        // row; the sheet then grows past maxWidth. With a limit of 300, a 200 wide picture moves x
        // to 232, and a 96 wide one wraps, as 232 + 96 + 16 is 344.
        if (x + w + kGap > maxWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kLabel + kGap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += w + kGap;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, item.image.height);
    }
    int height = y + rowHeight + kLabel + kGap;
    // The minimum leaves space for the title; with no items the sheet is 400 by 78.
    width = std::max(width, 400);
    Canvas canvas(width, height);
    for (int cy = 0; cy < height; cy += kCell) {
        for (int cx = 0; cx < width; cx += kCell) {
            canvas.Rect(cx, cy, kCell, kCell, ((cx / kCell + cy / kCell) % 2) ? 0xedededff : 0xdbdbdbff);
        }
    }
    // Text centres on its x, so adding half the measured width makes the title start at kGap. The
    // labels below do the same.
    canvas.Text(title, kGap + canvas.TextWidth(title, 22, "sans-serif") / 2, 28, 22, 0x333333ff, 0, 0, 0, "sans-serif");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        canvas.Picture(item.image, places[i].x, places[i].y, item.image.width, item.image.height);
        canvas.Text(item.label, places[i].x + canvas.TextWidth(item.label, 13, "sans-serif") / 2,
                    places[i].y + std::max(item.image.height, 1) + 16, 13, 0x262626ff, 0, 0, 0, "sans-serif");
    }
    return canvas.Finish();
}

Image StretchNineSlice(const Image& source, float left, float bottom, float right, float top, int width, int height) {
    Image out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Maps a target coordinate to the source along one axis: fixed ends, a stretched middle.
    auto map = [](int t, int targetSize, int sourceSize, float lo, float hi) {
        // Samples at the pixel's centre. For a source of 30, a target of 100 and ends of 10, pixel
        // 5 reads 5, pixel 50 reads 15 and pixel 95 reads 25.
        float tf = static_cast<float>(t) + 0.5f;
        float s;
        if (tf < lo) {
            s = tf;
        } else if (tf > static_cast<float>(targetSize) - hi) {
            s = static_cast<float>(sourceSize) - (static_cast<float>(targetSize) - tf);
        } else {
            float middle = static_cast<float>(targetSize) - lo - hi;
            float sourceMiddle = static_cast<float>(sourceSize) - lo - hi;
            // The floor of 1 avoids dividing by zero when the ends fill the target exactly.
            s = lo + (tf - lo) / std::max(middle, 1.0f) * sourceMiddle;
        }
        return std::clamp(static_cast<int>(s), 0, sourceSize - 1);
    };
    for (int y = 0; y < height; ++y) {
        // Rows run downwards, so top is the near end here and bottom the far one.
        int sy = map(y, height, source.height, top, bottom);
        for (int x = 0; x < width; ++x) {
            int sx = map(x, width, source.width, left, right);
            std::copy_n(&source.rgba[(static_cast<std::size_t>(sy) * source.width + sx) * 4], 4,
                        &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4]);
        }
    }
    return out;
}

Image Crop(const Image& page, int x, int y, int width, int height) {
    Image out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Nothing is clipped: the rectangle must lie wholly inside the page.
    for (int row = 0; row < height; ++row) {
        std::copy_n(&page.rgba[(static_cast<std::size_t>(y + row) * page.width + x) * 4],
                    static_cast<std::size_t>(width) * 4, &out.rgba[static_cast<std::size_t>(row) * width * 4]);
    }
    return out;
}

}  // namespace lb::dev
