#include "framework/text/StringUtil.h"

#include <glib.h>

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "framework/text/VTString.h"

namespace lb {

namespace {

constexpr double kKilo = 1024.0;
constexpr double kMega = 1048576.0;
constexpr double kGiga = 1073741824.0;

// nearbyint follows the thread's rounding mode, so the mode is set for the call and then put back
// for the caller.
double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value * scale) / scale;
    std::fesetround(mode);
    return rounded;
}

void AppendUnit(std::string& out, unsigned unit) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%02X%02X", (unit >> 8) & 0xFF, unit & 0xFF);
    out += buffer;
}

void AppendUtf8(std::string& out, gunichar c) {
    char buffer[8];
    // GLib writes no terminating zero, so the returned length decides how much is appended.
    const gint length = g_unichar_to_utf8(c, buffer);
    out.append(buffer, static_cast<std::size_t>(length));
}

}  // namespace

std::string StringUtil::StringToUnicode(std::string_view text) {
    std::string out;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        const gunichar c = g_utf8_get_char_validated(at, end - at);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            AppendUnit(out, 0xFFFD);
            ++at;
            continue;
        }
        if (c > 0xFFFF) {
            // Both halves of the pair.
            AppendUnit(out, 0xFFFD);
            AppendUnit(out, 0xFFFD);
        } else {
            AppendUnit(out, c);
        }
        at = g_utf8_next_char(at);
    }
    return out;
}

std::string StringUtil::UnicodeToString(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    std::string plain;
    for (const char c : text) {
        if (c != '\\') {
            plain.push_back(c);
        }
    }
    std::string out;
    std::size_t start = plain.find('u');
    while (start != std::string::npos) {
        const std::size_t next = plain.find('u', start + 1);
        const std::string part =
            plain.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
        // These checks keep std::stoul from throwing: the part is non-empty, all hex and at most
        // eight digits, which fits 32 bits.
        if (part.empty() || part.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos || part.size() > 8) {
            return {};
        }
        // Only the low 16 bits count, so "1F600" is read as F600.
        const unsigned unit = static_cast<unsigned>(std::stoul(part, nullptr, 16) % 65536);
        // A lone surrogate half has no UTF-8 form.
        AppendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit);
        start = next;
    }
    return out;
}

// The unit is chosen before rounding, so 1048575 is still counted in KB and rounds to 1024. 2560
// is 2.5 KB and rounds to 2.
std::string StringUtil::BytesToString(double length) {
    if (length < kKilo) {
        return VTString::ToString(RoundHalfEven(length, 0)) + "B";
    }
    if (length < kMega) {
        return VTString::ToString(RoundHalfEven(length / kKilo, 0)) + "KB";
    }
    if (length < kGiga) {
        return VTString::ToString(RoundHalfEven(length / kMega, 2)) + "MB";
    }
    return VTString::ToString(RoundHalfEven(length / kGiga, 2)) + "GB";
}

}  // namespace lb
