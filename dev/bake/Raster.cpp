/*
 * Turns SVG text into straight-alpha RGBA pixels and packs such pixels into PNG or WebP bytes.
 * Render lets librsvg draw through Cairo onto an enlarged surface and averages that down itself,
 * while it is still premultiplied. Downscale does the like for images that are already straight
 * alpha, so it has to weight colours by alpha. The encoders take the images of either one. The
 * fonts are the one piece of shared state: they go into Fontconfig's current configuration, which
 * serves the whole process.
 */
#include "bake/Raster.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>
#include <webp/encode.h>

#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace lb::dev {

void AddFonts(const std::vector<std::filesystem::path>& files) {
    FcConfig* config = FcConfigGetCurrent();
    for (const auto& file : files) {
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
    }
}

std::optional<Image> Render(const std::string& svg, int width, int height, std::string* error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (!handle) {
        *error = std::string("the SVG renderer refused the drawing: ") + (gerror ? gerror->message : "unknown error");
        if (gerror) {
            g_error_free(gerror);
        }
        return std::nullopt;
    }
    // Everything up to the averaging works in enlarged pixels: a 48 by 48 result is drawn on a 96
    // by 96 surface.
    int big = kBakeOversample;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * big, height * big);
    cairo_t* cr = cairo_create(surface);
    // librsvg fits the drawing into this rectangle, so the caller's size decides the scale and not
    // the size written in the SVG.
    RsvgRectangle viewport{0, 0, static_cast<double>(width * big), static_cast<double>(height * big)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        *error = std::string("rendering failed: ") + (gerror ? gerror->message : "unknown error");
        if (gerror) {
            g_error_free(gerror);
        }
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // Cairo may still hold pending drawing; its pixels may be read directly only after a flush.
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied BGRA in native words; average 2x2 blocks premultiplied, then unpremultiply.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so they are stepped by the stride and not by width times 4.
    int stride = cairo_image_surface_get_stride(surface);
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    const int samples = big * big;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < big; ++dy) {
                // Each pixel is read as one 32-bit word, so the shifts below find the same
                // channels on either byte order.
                const auto* row = reinterpret_cast<const std::uint32_t*>(data + (y * big + dy) * stride);
                for (int dx = 0; dx < big; ++dx) {
                    std::uint32_t p = row[x * big + dx];
                    sum[0] += (p >> 16) & 0xff;
                    sum[1] += (p >> 8) & 0xff;
                    sum[2] += p & 0xff;
                    sum[3] += p >> 24;
                }
            }
            auto* out = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Adding half the divisor rounds to nearest: two opaque samples of four give (510 + 2)
            // / 4 = 128.
            unsigned a = (sum[3] + samples / 2) / samples;
            out[3] = static_cast<std::uint8_t>(a);
            for (int c = 0; c < 3; ++c) {
                // Dividing by the summed alpha undoes the premultiplication. Two opaque red
                // samples beside two clear ones sum to 510 red and 510 alpha, which gives 255: an
                // edge pixel stays full red and only its alpha drops. A fully clear block has no
                // alpha to divide by and becomes black.
                unsigned v = sum[3] ? (sum[c] * 255 + sum[3] / 2) / sum[3] : 0;
                out[c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
            }
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

// The size is rounded down but kept at 1 or more: 5 pixels at factor 2 become 2, and the fifth is
// left out. The factor must be at least 1 and the source must not be empty, since both the factor
// and the pixel count are divisors.
Image Downscale(const Image& source, int factor) {
    Image image;
    image.width = std::max(1, source.width / factor);
    image.height = std::max(1, source.height / factor);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            int count = 0;
            // The bounds matter when the source is smaller than the factor: 3 by 3 at factor 4
            // gives one pixel from the 9 that exist, which is why count is used below and not
            // factor squared.
            for (int dy = 0; dy < factor && y * factor + dy < source.height; ++dy) {
                for (int dx = 0; dx < factor && x * factor + dx < source.width; ++dx) {
                    const auto* p =
                        &source.rgba[(static_cast<std::size_t>(y * factor + dy) * source.width + x * factor + dx) * 4];
                    // Weighting by alpha keeps the hidden colour of clear pixels from bleeding
                    // into the edges.
                    double a = p[3] / 255.0;
                    sum[0] += p[0] * a;
                    sum[1] += p[1] * a;
                    sum[2] += p[2] * a;
                    sum[3] += a;
                    ++count;
                }
            }
            auto* out = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            out[3] = static_cast<std::uint8_t>(sum[3] / count * 255.0 + 0.5);
            for (int c = 0; c < 3; ++c) {
                out[c] = sum[3] > 0 ? static_cast<std::uint8_t>(std::min(255.0, sum[c] / sum[3] + 0.5)) : 0;
            }
        }
    }
    return image;
}

std::string EncodePng(const Image& image) {
    std::string out;
    // stb hands the file over in pieces through a plain function pointer, which cannot capture, so
    // the string travels as the context.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return out;
}

// Lossy, with quality from 0 to 100. libwebp allocates the buffer, so the bytes are copied out
// before WebPFree releases it.
std::string EncodeWebp(const Image& image, float quality) {
    std::uint8_t* data = nullptr;
    std::size_t size = WebPEncodeRGBA(image.rgba.data(), image.width, image.height, image.width * 4, quality, &data);
    std::string out(reinterpret_cast<const char*>(data), size);
    WebPFree(data);
    return out;
}

}  // namespace lb::dev
