/*
 * Cuts level text into parts and turns parts into numbers or flags, leaving the parsing itself to
 * VTString. Pairs is built on Split, applied once to the list and once to each item.
 */
#include "puzzle/model/core/CfgText.h"

#include <cmath>

#include "framework/text/VTString.h"

namespace lb {

std::vector<std::string> CfgText::Split(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the last character so that the end of the text closes the final part;
    // empty text thus gives one empty part.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::vector<CfgText::Pair> CfgText::Pairs(std::string_view text, std::string_view itemSeparators,
                                          std::string_view keySeparators) {
    std::vector<Pair> pairs;
    for (const auto& item : Split(text, itemSeparators)) {
        auto kv = Split(item, keySeparators);
        // "1=" passes with an empty value, since Split keeps empty parts.
        if (kv.size() >= 2) {
            pairs.push_back({std::move(kv[0]), std::move(kv[1])});
        }
    }
    return pairs;
}

int CfgText::IntValue(std::string_view text, int defaultValue) {
    return VTString::IntValue(text, defaultValue);
}

// On failure `out` keeps what the caller had in it.
bool CfgText::TryIntValue(std::string_view text, int& out) {
    auto value = VTString::TryParseInt(text);
    if (value) {
        out = *value;
    }
    return value.has_value();
}

float CfgText::FloatValue(std::string_view text, float defaultValue) {
    auto value = VTString::TryParseFloat(text);
    // An infinity or NaN that parses is replaced too, so it cannot spread into later arithmetic.
    return value && std::isfinite(*value) ? *value : defaultValue;
}

bool CfgText::BoolValue(std::string_view text) {
    return VTString::BoolValue(text);
}

std::string CfgText::Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += parts[i];
    }
    return out;
}

}  // namespace lb
