#pragma once
// Splitting and joining the separated texts of merge saves and configuration.

#include <string>
#include <string_view>
#include <vector>

namespace lb::merge {

// Every piece, empty ones included; an empty text gives one empty piece.
std::vector<std::string> SplitText(std::string_view text, char separator);

template <class Range, class ToText>
std::string JoinText(const Range& range, std::string_view separator, ToText toText) {
    std::string result;
    bool first = true;
    for (const auto& element : range) {
        if (!first) {
            result += separator;
        }
        first = false;
        result += toText(element);
    }
    return result;
}

}  // namespace lb::merge
