#pragma once
// UTF-8 decoding that never fails: a malformed byte becomes U+FFFD, so text from a damaged or foreign file can
// still be looked at.

#include <string>
#include <string_view>

namespace lb {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at `index`, advancing it past the sequence (one byte for a malformed sequence).
char32_t NextCodePoint(std::string_view text, size_t& index);

// The text with every malformed sequence replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text);

}  // namespace lb
