/*
 * Turns the bytes of a PNG or WebP file into four-channel pixels, using stb_image for the one and
 * libwebp for the other. DecodeImage chooses by the leading bytes, and each decoder checks the
 * header's dimensions before any pixel memory is allocated. The stb_image code is compiled into
 * this translation unit as static functions, limited to PNG and to input from memory.
 */
#include "engine/assets/Image.h"

#include <webp/decode.h>

#include <cstring>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace lb {
namespace {

// Larger pictures than this are refused before decoding, so a damaged header cannot ask for gigabytes.
constexpr int kMaxSide = 16384;

void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

bool StartsWith(std::span<const std::byte> bytes, const char* magic, std::size_t offset = 0) {
    std::size_t n = std::strlen(magic);
    // The length is checked first, so input shorter than offset plus magic is a mismatch and is
    // not read past its end.
    return bytes.size() >= offset + n && std::memcmp(bytes.data() + offset, magic, n) == 0;
}

}  // namespace

std::optional<Image> DecodePng(std::span<const std::byte> bytes, std::string* error) {
    if (!StartsWith(bytes, "\x89PNG")) {
        SetError(error, "not a PNG file");
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // Reads the header only. At the largest accepted size, 16384 x 16384, the pixels take 1 GiB.
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels) || w <= 0 || h <= 0 ||
        w > kMaxSide || h > kMaxSide) {
        SetError(error, "bad PNG header");
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds, so an RGB picture gets opaque alpha;
    // `channels` receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        SetError(error, std::string("PNG decoding error: ") + stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    // stb_image allocated this buffer; the pixels were copied out above, so it is released here.
    stbi_image_free(pixels);
    return image;
}

std::optional<Image> DecodeWebp(std::span<const std::byte> bytes, std::string* error) {
    auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    int w = 0, h = 0;
    if (!WebPGetInfo(data, bytes.size(), &w, &h) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        SetError(error, "invalid WebP header");
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    // libwebp writes straight into this buffer, so it must have its full size beforehand: 100 x 50
    // needs 20000 bytes, with rows 400 bytes apart.
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    if (!WebPDecodeRGBAInto(data, bytes.size(), image.rgba.data(), image.rgba.size(), w * 4)) {
        SetError(error, "WebP decoding error");
        return std::nullopt;
    }
    return image;
}

std::optional<Image> DecodeImage(std::span<const std::byte> bytes, std::string* error) {
    if (StartsWith(bytes, "\x89PNG")) {
        return DecodePng(bytes, error);
    }
    // RIFF is a general container: its tag and a 4-byte length come first, and the content type
    // follows at offset 8.
    if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "WEBP", 8)) {
        return DecodeWebp(bytes, error);
    }
    SetError(error, "unknown picture format");
    return std::nullopt;
}

}  // namespace lb
