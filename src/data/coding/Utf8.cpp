/*
 * Decodes UTF-8 one code point at a time and rebuilds text on top of that. A rejected sequence
 * advances the index by one byte, so the bytes after a bad lead are tried again as possible
 * starts.
 */
#include "data/coding/Utf8.h"

namespace lb {

// `index` must be below the text's size, since the lead byte is read unchecked.
char32_t NextCodePoint(std::string_view text, size_t& index) {
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(index);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || index + static_cast<size_t>(length) > text.size()) {
        ++index;
        return kReplacementCharacter;
    }
    char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(index + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++index;
            return kReplacementCharacter;
        }
        // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms such as C0 80, which decodes to 0, and surrogates.
    if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++index;
        return kReplacementCharacter;
    }
    index += static_cast<size_t>(length);
    return code;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t start = i;
        char32_t code = NextCodePoint(text, i);
        // A genuine U+FFFD advances three bytes, a malformed byte one.
        if (code == kReplacementCharacter && !(i - start == 3 && text.substr(start, 3) == "\xEF\xBF\xBD")) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(text.substr(start, i - start));
        }
    }
    return out;
}

}  // namespace lb
