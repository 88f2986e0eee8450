#pragma once
// Display formatting of times and amounts, vectors and rectangles read from configuration texts, the
// "#word#" highlight mark-up and the filter of characters the game's fonts cannot show.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>

namespace lb {

struct FramePixels;

class CommonUtil {
  public:
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        bool operator==(const Rect&) const = default;
    };

    struct TimeParts {
        std::int64_t days = 0;
        std::int64_t hours = 0;
        std::int64_t minutes = 0;
        std::int64_t seconds = 0;
    };

    // "mm:ss" below an hour when simplified, else "hh:mm:ss" (hours take more digits when needed).
    static std::string TimeFormatting(std::int64_t seconds, bool simplify);
    static TimeParts TimerNormalize(std::int64_t totalSeconds);
    // Thousands grouped by a single space: 1234567 gives "1 234 567".
    static std::string NumberFormatting(std::int64_t number);
    // "x,y", optionally in braces; anything but two fields gives (0, 0).
    static glm::vec2 Vector2FromString(std::string_view text);
    // "{x,y,width,height}"; anything else gives the zero rectangle.
    static Rect RectFromString(std::string_view text);
    // Removes surrogates (every character above U+FFFF), private-use and unassigned code points and
    // U+2702 to U+27B0; bytes that are not UTF-8 go too.
    static void FilterEmoji(std::string& content);
    // Every odd part between "#" marks is wrapped in a colour tag; fewer than three parts stay unchanged.
    static void TextStringHighLight(std::string& text, std::string_view highLightColor);

    // The screen of the last frame written to the path as JPEG or PNG, replacing what is there; an empty path
    // does nothing. False when there is no frame (no host, or a back end without pixels) or the write failed.
    static bool CaptureScreenshot(std::string_view filePath, bool jpg);
    // How the running host reads its last frame; none in tests and the tool's headless runs.
    using FrameSource = std::function<std::optional<FramePixels>()>;
    static void SetFrameSource(FrameSource source);

    // Characters a reader sees: code points outside rich-text tags (what a typing effect counts).
    static int PlainLength(std::string_view text);

    template <class T>
    static void Swap(T& current, T& other) {
        using std::swap;
        swap(current, other);
    }
};

}  // namespace lb
