#include "tool/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace lb::dev {
namespace {

constexpr int kGap = 16;
constexpr int kLabel = 22;
constexpr int kTitle = 40;

// Cairo wants premultiplied native-endian ARGB.
cairo_surface_t* ToSurface(const Image& image) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x) {
            const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            std::uint32_t a = p[3];
            row[x] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

Image FromSurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Image image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            auto* out = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            out[3] = static_cast<std::uint8_t>(a);
            for (int c = 0; c < 3; ++c) {
                std::uint32_t v = (p >> (16 - 8 * c)) & 0xff;
                out[c] = static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, v * 255 / a) : 0);
            }
        }
    }
    return image;
}

}  // namespace

Image ContactSheet(const std::string& title, const std::vector<SheetItem>& items, int maxWidth) {
    // Shelf layout: left to right, a new row when the next picture does not fit.
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = kGap, y = kTitle, rowHeight = 0, width = 0;
    for (const auto& item : items) {
        int w = std::max(item.image.width, 96);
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
    width = std::max(width, 400);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    for (int cy = 0; cy < height; cy += 16) {
        for (int cx = 0; cx < width; cx += 16) {
            double shade = ((cx / 16 + cy / 16) % 2) ? 0.93 : 0.86;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, cx, cy, 16, 16);
            cairo_fill(cr);
        }
    }
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_font_size(cr, 22);
    cairo_move_to(cr, kGap, 28);
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, 13);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (!item.image.Empty()) {
            cairo_surface_t* picture = ToSurface(item.image);
            cairo_set_source_surface(cr, picture, places[i].x, places[i].y);
            cairo_paint(cr);
            cairo_surface_destroy(picture);
        }
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        cairo_move_to(cr, places[i].x, places[i].y + std::max(item.image.height, 1) + 16);
        cairo_show_text(cr, item.label.c_str());
    }
    cairo_destroy(cr);
    Image image = FromSurface(sheet);
    cairo_surface_destroy(sheet);
    return image;
}

Image StretchNineSlice(const Image& source, float left, float bottom, float right, float top, int width, int height) {
    Image out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Maps a target coordinate to the source along one axis: fixed ends, a stretched middle.
    auto map = [](int t, int targetSize, int sourceSize, float lo, float hi) {
        float tf = static_cast<float>(t) + 0.5f;
        float s;
        if (tf < lo) {
            s = tf;
        } else if (tf > static_cast<float>(targetSize) - hi) {
            s = static_cast<float>(sourceSize) - (static_cast<float>(targetSize) - tf);
        } else {
            float middle = static_cast<float>(targetSize) - lo - hi;
            float sourceMiddle = static_cast<float>(sourceSize) - lo - hi;
            s = lo + (tf - lo) / std::max(middle, 1.0f) * sourceMiddle;
        }
        return std::clamp(static_cast<int>(s), 0, sourceSize - 1);
    };
    for (int y = 0; y < height; ++y) {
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
    for (int row = 0; row < height; ++row) {
        std::copy_n(&page.rgba[(static_cast<std::size_t>(y + row) * page.width + x) * 4],
                    static_cast<std::size_t>(width) * 4, &out.rgba[static_cast<std::size_t>(row) * width * 4]);
    }
    return out;
}

}  // namespace lb::dev
