// Private to this file, so other users of the encoder keep their own copy without a clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/render/Renderer.h"

namespace lb {
namespace {

// stb hands over the encoded bytes in pieces, possibly many per picture, so each is added to the
// end of the string that context points to.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// stb gets a bare pointer with no length, so the buffer is measured first: a 2 by 2 frame needs at
// least 16 bytes. Widening before the multiplication keeps the product out of int range trouble.
bool Valid(const FramePixels& frame) {
    return frame.width > 0 && frame.height > 0 &&
           frame.rgba.size() >= static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4;
}

}  // namespace

std::string EncodePng(const FramePixels& frame) {
    std::string out;
    // The stride of width * 4 means rows are tightly packed.
    if (!Valid(frame) ||
        stbi_write_png_to_func(Append, &out, frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4) == 0) {
        return {};
    }
    return out;
}

// JPEG has no transparency, so the fourth channel is read past and lost.
std::string EncodeJpeg(const FramePixels& frame, int quality) {
    std::string out;
    if (!Valid(frame) ||
        stbi_write_jpg_to_func(Append, &out, frame.width, frame.height, 4, frame.rgba.data(), quality) == 0) {
        return {};
    }
    return out;
}

}  // namespace lb
