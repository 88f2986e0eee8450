/*
 * Holds text helpers for times, numbers, vectors, emoji and rich-text tags, plus a screenshot
 * writer. The parsers and the highlighter share Split, whose pieces are views into the caller's
 * text, and the parsers answer malformed input with a zero or default value. FilterEmoji and
 * TextStringHighLight build their result in a separate string and replace the argument at the end.
 * CaptureScreenshot depends on a frame source set beforehand through SetFrameSource, the one piece
 * of state kept here.
 */
#include "framework/text/CommonUtil.h"

#include <glib.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Diagnostics.h"
#include "engine/render/Renderer.h"
#include "framework/text/VTString.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace lb {

namespace {

// A function-local static is built on first use, so a source can be set even during static
// initialisation.
CommonUtil::FrameSource& Frames() {
    static CommonUtil::FrameSource source;
    return source;
}

constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;
// 59:59, the last time that fits without an hours field.
constexpr std::int64_t kLastSimpleSecond = 3599;
constexpr gunichar kDingbatsFirst = 0x2702;
constexpr gunichar kDingbatsLast = 0x27B0;

// Two digits at least, the sign in front of them ("-05").
std::string TwoDigits(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) {
        digits.insert(0, 2 - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// Gives one piece more than there are separators, keeping empty ones: "a,,b" gives three and an
// empty text gives one. The views are valid only while the text behind them is.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool IsShownCharacter(gunichar c) {
    // Drops everything beyond the 16-bit range, such as U+1F600, and the range U+2702 to U+27B0
    // with both ends included. Symbols below it, such as U+2600, stay.
    if (c > 0xFFFF || (c >= kDingbatsFirst && c <= kDingbatsLast)) {
        return false;
    }
    switch (g_unichar_type(c)) {
        case G_UNICODE_SURROGATE:
        case G_UNICODE_PRIVATE_USE:
        case G_UNICODE_UNASSIGNED:
            return false;
        default:
            return true;
    }
}

}  // namespace

std::string CommonUtil::TimeFormatting(std::int64_t seconds, bool simplify) {
    const std::int64_t minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    const std::int64_t rest = seconds % kSecondsPerMinute;
    // With simplify, 3599 gives "59:59" and 3600 gives "01:00:00"; without it, 3599 gives
    // "00:59:59".
    if (seconds <= kLastSimpleSecond && simplify) {
        return TwoDigits(seconds / kSecondsPerMinute) + ":" + TwoDigits(rest);
    }
    return TwoDigits(seconds / kSecondsPerHour) + ":" + TwoDigits(minutes) + ":" + TwoDigits(rest);
}

// Each part is what the next larger unit leaves over, and days have no upper limit: 90061 seconds
// is 1 day, 1 hour, 1 minute and 1 second.
CommonUtil::TimeParts CommonUtil::TimerNormalize(std::int64_t totalSeconds) {
    TimeParts parts;
    parts.days = totalSeconds / kSecondsPerDay;
    parts.hours = totalSeconds % kSecondsPerDay / kSecondsPerHour;
    parts.minutes = totalSeconds % kSecondsPerHour / kSecondsPerMinute;
    parts.seconds = totalSeconds % kSecondsPerMinute;
    return parts;
}

std::string CommonUtil::NumberFormatting(std::int64_t number) {
    const bool negative = number < 0;
    // Through unsigned so that the minimum has a magnitude.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    const std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come, so groups form from the right: 1234567 has 6 left at
        // index 1 and 3 left at index 4, giving "1 234 567". The test on i keeps a space from
        // leading a number such as 123.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped.push_back(' ');
        }
        grouped.push_back(digits[i]);
    }
    return negative ? "-" + grouped : grouped;
}

glm::vec2 CommonUtil::Vector2FromString(std::string_view text) {
    if (text.empty()) {
        return {0.0f, 0.0f};
    }
    // The braces are optional here, unlike in RectFromString: "{3,4}" and "3,4" read alike.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
        text = text.substr(1, text.size() - 2);
    }
    const auto fields = Split(text, ',');
    // Both numbers must be present; "3" or "3,4,5" gives the zero vector.
    if (fields.size() != 2) {
        return {0.0f, 0.0f};
    }
    return {VTString::FloatValue(fields[0], 0.0f), VTString::FloatValue(fields[1], 0.0f)};
}

CommonUtil::Rect CommonUtil::RectFromString(std::string_view text) {
    // The size test keeps a lone brace from reaching the substr below, where size minus 2 would
    // wrap around.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') {
        return {};
    }
    const auto fields = Split(text.substr(1, text.size() - 2), ',');
    if (fields.size() != 4) {
        return {};
    }
    return {VTString::FloatValue(fields[0], 0.0f), VTString::FloatValue(fields[1], 0.0f),
            VTString::FloatValue(fields[2], 0.0f), VTString::FloatValue(fields[3], 0.0f)};
}

void CommonUtil::FilterEmoji(std::string& content) {
    if (content.empty()) {
        return;
    }
    std::string kept;
    kept.reserve(content.size());
    const char* at = content.data();
    const char* end = content.data() + content.size();
    while (at < end) {
        // Returns -1 for an invalid sequence and -2 for one cut off by the end of the text. The
        // length argument keeps the read inside the string.
        const gunichar c = g_utf8_get_char_validated(at, end - at);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            ++at;  // not UTF-8: the byte cannot be shown either
            continue;
        }
        // Stepping by the lead byte is sound only because the character has just been validated.
        const char* next = g_utf8_next_char(at);
        if (IsShownCharacter(c)) {
            kept.append(at, next);
        }
        at = next;
    }
    content = std::move(kept);
}

void CommonUtil::SetFrameSource(FrameSource source) {
    Frames() = std::move(source);
}

bool CommonUtil::CaptureScreenshot(std::string_view filePath, bool jpg) {
    if (filePath.empty()) {
        return false;
    }
    // The first call fetches the stored source and the second runs it; an unset source counts as
    // no frame.
    std::optional<FramePixels> frame = Frames() ? Frames()() : std::nullopt;
    const std::string bytes = frame ? (jpg ? EncodeJpeg(*frame) : EncodePng(*frame)) : std::string();
    // Empty bytes cover a missing source, a missing frame and an encoder that produced nothing.
    if (bytes.empty() || !Platform::HasInstance()) {
        Diagnostics::Log(LogLevel::Warning, "CaptureScreenshot: no frame to write to " + std::string(filePath));
        return false;
    }
    if (FileResult written = Platform::Instance().Files().Write(std::string(filePath), bytes); !written) {
        Diagnostics::Log(LogLevel::Warning, "CaptureScreenshot: " + written.message);
        return false;
    }
    return true;
}

// Counts UTF-8 code points outside tags, not bytes, so a two-byte letter counts once.
int CommonUtil::PlainLength(std::string_view text) {
    int count = 0;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '<') {
            // A '<' opens a tag only if a '>' follows somewhere; otherwise it counts as text, so
            // "a < b" has length 5.
            inTag = text.find('>', i) != std::string_view::npos;
        }
        // Bytes of the form 10xxxxxx continue a character already counted at its first byte.
        if (!inTag && (c & 0xC0u) != 0x80u) {
            ++count;
        }
        // Comes after the counting step so that the closing '>' is still treated as part of the
        // tag.
        if (inTag && c == '>') {
            inTag = false;
        }
    }
    return count;
}

void CommonUtil::TextStringHighLight(std::string& text, std::string_view highLightColor) {
    if (text.empty()) {
        return;
    }
    const auto parts = Split(text, '#');
    // Fewer than three pieces means fewer than two '#' marks, so no pair encloses anything and the
    // text stays as it is, with a single '#' kept.
    if (parts.size() < 3) {
        return;
    }
    std::string rebuilt;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Odd pieces lie after an opening mark: "a#b#c" splits into a, b and c, and only b is
        // coloured. The marks themselves are dropped.
        if (i % 2 == 1) {
            rebuilt.append("<color=").append(highLightColor).append(">").append(parts[i]).append("</color>");
        } else {
            rebuilt.append(parts[i]);
        }
    }
    // The pieces point into text, so it may be replaced only once they have all been copied.
    text = std::move(rebuilt);
}

}  // namespace lb
