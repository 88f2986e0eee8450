/*
 * Draws onto a Cairo surface in memory and converts between its pixel format and the
 * straight-alpha RGBA of Image. Pictures are converted on the way in by ToSurface, and the whole
 * surface on the way out by Finish. Later drawing lies over earlier drawing, so backgrounds must
 * come first. The methods share one Cairo context, and each sets the source it paints with instead
 * of relying on what the last call left.
 */
#include "tool/Canvas.h"

#include <cairo.h>

#include <algorithm>

namespace lb::dev {
namespace {

// Splits 0xRRGGBBAA into fractions: 0x333333ff gives 0.2 for each colour channel and full opacity,
// which alpha then scales.
void SetColour(cairo_t* cr, std::uint32_t rgba, double alpha = 1.0) {
    cairo_set_source_rgba(cr, ((rgba >> 24) & 255) / 255.0, ((rgba >> 16) & 255) / 255.0, ((rgba >> 8) & 255) / 255.0,
                          (rgba & 255) / 255.0 * alpha);
}

// Cairo wants premultiplied native-endian ARGB.
cairo_surface_t* ToSurface(const Image& image) {
    // The caller owns the returned surface and must destroy it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo may pad its rows, so they are stepped by stride and not by width times 4.
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x) {
            const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            std::uint32_t a = p[3];
            // A channel of 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
            row[x] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    }
    // The pixels were written behind Cairo's back, so it has to be told before the surface is used
    // as a source.
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace

// Keeps Cairo's types out of the header; the destructor is defined below this struct because
// unique_ptr needs the complete type there.
struct Canvas::Cairo {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

Canvas::Canvas(int width, int height) : _cairo(std::make_unique<Cairo>()), _width(width), _height(height) {
    _cairo->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    _cairo->cr = cairo_create(_cairo->surface);
}

Canvas::~Canvas() {
    cairo_destroy(_cairo->cr);
    cairo_surface_destroy(_cairo->surface);
}

void Canvas::VerticalGradient(std::uint32_t top, std::uint32_t bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, _height);
    auto stop = [&](double at, std::uint32_t c) {
        cairo_pattern_add_color_stop_rgba(pattern, at, ((c >> 24) & 255) / 255.0, ((c >> 16) & 255) / 255.0,
                                          ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
    };
    stop(0, top);
    stop(1, bottom);
    cairo_set_source(_cairo->cr, pattern);
    cairo_paint(_cairo->cr);
    cairo_pattern_destroy(pattern);
}

void Canvas::Rect(double x, double y, double width, double height, std::uint32_t colour) {
    SetColour(_cairo->cr, colour);
    cairo_rectangle(_cairo->cr, x, y, width, height);
    cairo_fill(_cairo->cr);
}

void Canvas::Picture(const Image& image, double x, double y, double width, double height, double alpha) {
    // A zero size would give a scale that cannot be inverted, which puts the context into an error
    // state where later drawing does nothing.
    if (image.Empty() || width <= 0 || height <= 0) {
        return;
    }
    cairo_t* cr = _cairo->cr;
    cairo_surface_t* picture = ToSurface(image);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // With the origin already moved to (x, y), a picture 100 wide drawn 50 wide gets a scale of
    // 0.5. The save and restore keep this from reaching later calls.
    cairo_scale(cr, width / image.width, height / image.height);
    cairo_set_source_surface(cr, picture, 0, 0);
    // The filter belongs to the pattern that the line above has just created, so it cannot be set
    // earlier.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(picture);
}

// Gives the advance, not the inked width, and leaves the font and size selected in the context;
// Text depends on that.
double Canvas::TextWidth(const std::string& text, double size, const std::string& family) {
    cairo_t* cr = _cairo->cr;
    cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

void Canvas::Text(const std::string& text, double cx, double y, double size, std::uint32_t fill, std::uint32_t outline,
                  double outlineWidth, double drop, const std::string& family, std::uint32_t shadow) {
    cairo_t* cr = _cairo->cr;
    // An advance of 80 centred on 200 starts at 160. This call also selects the font for the paths
    // below.
    double x = cx - TextWidth(text, size, family) / 2;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The drop is painted first so that the text covers it; a shadow of 0 means the outline's
    // colour.
    if (drop > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + drop);
        cairo_text_path(cr, text.c_str());
        SetColour(cr, shadow ? shadow : outline);
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        SetColour(cr, outline);
        // A stroke is centred on the glyph's edge, so a width of 3 needs a line of 6; the fill,
        // painted last, covers the inner half.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, fill);
    cairo_fill(cr);
}

Image Canvas::Finish() const {
    cairo_surface_flush(_cairo->surface);
    Image image;
    image.width = _width;
    image.height = _height;
    image.rgba.resize(static_cast<std::size_t>(_width) * _height * 4);
    const unsigned char* data = cairo_image_surface_get_data(_cairo->surface);
    int stride = cairo_image_surface_get_stride(_cairo->surface);
    for (int y = 0; y < _height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < _width; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            auto* out = &image.rgba[(static_cast<std::size_t>(y) * _width + x) * 4];
            out[3] = static_cast<std::uint8_t>(a);
            for (int c = 0; c < 3; ++c) {
                std::uint32_t v = (p >> (16 - 8 * c)) & 0xff;
                // Undoes the premultiplying: 100 at alpha 128 becomes 199, so rounding can cost a
                // little. Alpha 0 gives black, avoiding a division by zero.
                out[c] = static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, v * 255 / a) : 0);
            }
        }
    }
    return image;
}

}  // namespace lb::dev
