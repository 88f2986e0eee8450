#pragma once
// The tags of the game's texts, split from the characters they style: <color=#rrggbb[aa]> or a colour name,
// <size=N>, <b>, each closed by its own closing tag, and <sprite=NAME>, a picture standing in the line like a
// character (the coin sign of prices). A tag that is not one of these, or not well formed, is text.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace lb {

struct RichSpan {
    std::size_t begin = 0;  // byte range in the plain text
    std::size_t end = 0;
    bool hasColor = false;
    glm::vec4 color{1.0f};
    float size = 0.0f;  // 0: the style's size
    bool bold = false;
};

// A picture in the line: in the plain text it is one object replacement character (U+FFFC) at `at`.
struct RichSprite {
    std::size_t at = 0;  // byte offset in the plain text
    std::string name;
};

inline constexpr std::string_view kObjectReplacement = "\xEF\xBF\xBC";

struct RichText {
    std::string plain;
    std::vector<RichSpan> spans;      // in order, not overlapping; unstyled text has no span
    std::vector<RichSprite> sprites;  // in order
};

RichText ParseRichText(std::string_view text);

// A colour from "#rgb", "#rrggbb", "#rrggbbaa" or one of the common names; false when it is none of those.
bool ParseColor(std::string_view text, glm::vec4& color);

}  // namespace lb
