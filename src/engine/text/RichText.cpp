/*
 * Splits tagged text into plain bytes, style spans and inline sprites in one pass from left to
 * right. The parser holds the current style and a stack of the styles that open tags replaced;
 * whenever a tag changes the style, the run before it is closed as a span. ParseColor serves the
 * colour tag and can also be called by itself.
 */
#include "engine/text/RichText.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace lb {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

// Values are 0xRRGGBBAA. Names are compared exactly, so "Red" is not found.
constexpr std::array<NamedColor, 18> kNamedColors = {{
    {"aqua", 0x00ffffff},
    {"black", 0x000000ff},
    {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},
    {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff},
    {"green", 0x008000ff},
    {"grey", 0x808080ff},
    {"lightblue", 0xadd8e6ff},
    {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},
    {"orange", 0xffa500ff},
    {"purple", 0x800080ff},
    {"red", 0xff0000ff},
    {"white", 0xffffffff},
    {"yellow", 0xffff00ff},
    {"gray", 0x808080ff},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

glm::vec4 FromRgba(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
}

// The style in force at a point of the text. A default State means unstyled, which flush relies on
// to leave out the span.
struct State {
    bool hasColor = false;
    glm::vec4 color{1.0f};
    float size = 0.0f;
    bool bold = false;
    bool operator==(const State&) const = default;
};

enum class TagKind { Color, Size, Bold };

// Sprite names are plain: letters, digits, '-' and '_'.
bool IsSpriteName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Accepts the value bare or in a matching pair of single or double quotes. On failure the caller's
// colour is left untouched.
bool ParseColor(std::string_view text, glm::vec4& color) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    if (!text.empty() && text.front() == '#') {
        std::string_view hex = text.substr(1);
        std::uint32_t value = 0;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0) {
                return false;
            }
            // With more than eight digits the top ones are shifted out, but the length check below
            // rejects such a value anyway.
            value = (value << 4) | static_cast<std::uint32_t>(d);
        }
        switch (hex.size()) {
            case 3: {
                // Times 17 doubles a hex digit: 0x8 * 17 = 136 = 0x88, so "#f80" gives the same
                // colour as "#ff8800".
                std::uint32_t r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
                color = FromRgba((r * 17) << 24 | (g * 17) << 16 | (b * 17) << 8 | 0xFF);
                return true;
            }
            case 6:
                color = FromRgba(value << 8 | 0xFF);
                return true;
            case 8:
                color = FromRgba(value);
                return true;
            default:
                return false;
        }
    }
    for (const auto& named : kNamedColors) {
        if (named.name == text) {
            color = FromRgba(named.rgba);
            return true;
        }
    }
    return false;
}

RichText ParseRichText(std::string_view text) {
    RichText out;
    out.plain.reserve(text.size());
    std::vector<std::pair<TagKind, State>> stack;  // the state before each open tag
    State state;
    std::size_t spanStart = 0;
    // Ends the run that began at spanStart and records it under the style it was written in. For
    // "a<b>b</b>c" only bytes 1 to 2 become a span; empty runs, as between two adjacent tags, add
    // nothing.
    auto flush = [&](const State& before) {
        std::size_t end = out.plain.size();
        if (end > spanStart && !(before == State{})) {
            out.spans.push_back({spanStart, end, before.hasColor, before.color, before.size, before.bold});
        }
        spanStart = end;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                State next = state;
                bool handled = false;
                if (tag == "b") {
                    next.bold = true;
                    // Saving the whole previous state lets the closing tag restore it without
                    // knowing what outer tags had set.
                    stack.emplace_back(TagKind::Bold, state);
                    handled = true;
                } else if (tag.starts_with("color=")) {
                    glm::vec4 color;
                    if (ParseColor(tag.substr(6), color)) {
                        next.hasColor = true;
                        next.color = color;
                        stack.emplace_back(TagKind::Color, state);
                        handled = true;
                    }
                } else if (tag.starts_with("size=")) {
                    // strtof needs a terminated string, which a view into the text is not. The
                    // whole value must be a number above zero, since a span size of 0 stands for
                    // the style's own size.
                    std::string value(tag.substr(5));
                    char* end = nullptr;
                    float size = std::strtof(value.c_str(), &end);
                    if (end != value.c_str() && *end == '\0' && size > 0.0f) {
                        next.size = size;
                        stack.emplace_back(TagKind::Size, state);
                        handled = true;
                    }
                } else if (tag.starts_with("sprite=") && IsSpriteName(tag.substr(7))) {
                    // The offset is taken before the placeholder's three bytes are appended. No
                    // flush happens here, so a picture inside a styled run stays part of that
                    // span.
                    out.sprites.push_back({out.plain.size(), std::string(tag.substr(7))});
                    out.plain.append(kObjectReplacement);
                    i = close + 1;
                    continue;
                } else if (tag == "/b" || tag == "/color" || tag == "/size") {
                    TagKind kind = tag == "/b" ? TagKind::Bold : tag == "/color" ? TagKind::Color : TagKind::Size;
                    // A closing tag counts only when it matches the innermost open one. In
                    // "<b><size=20>x</b>" the last tag therefore stays as text and both styles
                    // remain in force.
                    if (!stack.empty() && stack.back().first == kind) {
                        next = stack.back().second;
                        stack.pop_back();
                        handled = true;
                    }
                }
                if (handled) {
                    // This must come before the state changes, because the bytes so far belong to
                    // the old style.
                    flush(state);
                    state = next;
                    i = close + 1;
                    continue;
                }
            }
        }
        // A rejected tag gives up just its '<', and scanning goes on with the next byte. In
        // "<x<b>" the "<x" becomes text and the "<b>" still takes effect.
        out.plain.push_back(text[i]);
        ++i;
    }
    // Closes the last run, so a tag that is never closed styles the text to its end.
    flush(state);
    return out;
}

}  // namespace lb
