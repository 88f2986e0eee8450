/*
 * Splits a system locale name into language, script and region. ParseLocale cuts off encoding and
 * modifier, then reads the parts between "_" or "-" from left to right, using the case helpers to
 * normalise each one.
 */
#include "platform/Language.h"

#include <cctype>

namespace lb {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // The cast matters: a negative char passed to the cctype functions is undefined behaviour.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

bool AllAlpha(std::string_view s) {
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return !s.empty();
}

}  // namespace

SystemLocale ParseLocale(std::string_view text) {
    // Drop the encoding and the modifier: "de_DE.UTF-8@euro" is German in Germany.
    if (auto cut = text.find_first_of(".@"); cut != std::string_view::npos) {
        text = text.substr(0, cut);
    }
    SystemLocale locale;
    if (text.empty() || text == "C" || text == "POSIX") {
        return locale;
    }
    // For "zh-Hant-HK", part 0 gives language "zh", the four letters give script "Hant" and the
    // last part gives region "HK".
    int index = 0;
    while (!text.empty()) {
        auto cut = text.find_first_of("_-");
        std::string_view part = text.substr(0, cut);
        text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
        if (index == 0) {
            // A bad first part, such as the empty one in "_US", voids the whole result.
            if (!AllAlpha(part) || part.size() < 2 || part.size() > 3) {
                return {};
            }
            locale.language = Lower(part);
        } else if (part.size() == 4 && AllAlpha(part) && locale.script.empty() && locale.region.empty()) {
            // A script is accepted only before a region; parts that fit no slot are skipped.
            locale.script = Upper(part.substr(0, 1)) + Lower(part.substr(1));
        } else if (locale.region.empty() && (part.size() == 2 || part.size() == 3)) {
            locale.region = Upper(part);
        }
        ++index;
    }
    return locale;
}

}  // namespace lb
