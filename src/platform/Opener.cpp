/*
 * Checks an address and rewrites it into a form that can be handed on. SanitizeUrl lowers the
 * scheme and tests it, applies the rules for that scheme to the rest, then copies the rest byte by
 * byte, with Plain deciding which bytes stay.
 */
#include "platform/Opener.h"

#include <array>
#include <cctype>

namespace lb {
namespace {

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Bytes that may stand as they are in an address; everything else is percent-encoded ('%' is kept so that
// addresses already encoded stay as they are).
bool Plain(unsigned char c) {
    if (std::isalnum(c)) {
        return true;
    }
    // Both quote characters, the space and the backslash are absent, so they get encoded.
    constexpr std::string_view kAllowed = "-._~:/?#[]@!$&()*+,;=%";
    return kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> SanitizeUrl(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    std::string scheme = LowerAscii(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//") {
            return std::nullopt;
        }
        std::string_view host = rest.substr(2);
        // The host ends at the first "/", "?" or "#", or at the end of the text. A rest of "///x"
        // leaves an empty host and is refused.
        host = host.substr(0, host.find_first_of("/?#"));
        if (host.empty() || host.front() == '-') {
            return std::nullopt;
        }
    } else if (scheme == "mailto") {
        if (rest.empty()) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    std::string out = scheme + ":";
    constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    for (char ch : rest) {
        auto c = static_cast<unsigned char>(ch);
        if (Plain(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // High four bits first, then the low four: a space is 0x20 and becomes "%20".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

}  // namespace lb
