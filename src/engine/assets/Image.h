#pragma once
// A picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, sRGB, rows top to bottom.
// Decoders for the packaged formats (PNG for atlas pages, WebP for large pictures) produce it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lb {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool Empty() const { return width <= 0 || height <= 0; }
};

// Each decoder returns nothing on malformed data and says why in `error` when given.
std::optional<Image> DecodePng(std::span<const std::byte> bytes, std::string* error = nullptr);
std::optional<Image> DecodeWebp(std::span<const std::byte> bytes, std::string* error = nullptr);
// Picks the decoder by the file's signature, not by its name.
std::optional<Image> DecodeImage(std::span<const std::byte> bytes, std::string* error = nullptr);

}  // namespace lb
