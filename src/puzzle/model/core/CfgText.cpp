#include "puzzle/model/core/CfgText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace lb {

std::vector<std::string> CfgText::Split(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads a decimal number with optional sign, thousands separators, fraction and exponent.
bool ReadNumber(std::string_view text, double& out) {
    text = Trim(text);
    if (text.empty()) {
        return false;
    }
    std::string clean;
    clean.reserve(text.size());
    bool digits = false;
    bool inExponent = false;
    bool seenPoint = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
            clean.push_back(c);
        } else if ((c == '+' || c == '-') && (i == 0 || (inExponent && (text[i - 1] == 'e' || text[i - 1] == 'E')))) {
            clean.push_back(c);
        } else if (c == ',' && !inExponent && !seenPoint && digits) {
            continue;  // thousands separator
        } else if (c == '.' && !inExponent && !seenPoint) {
            seenPoint = true;
            clean.push_back(c);
        } else if ((c == 'e' || c == 'E') && digits && !inExponent) {
            inExponent = true;
            clean.push_back(c);
        } else {
            return false;
        }
    }
    if (!digits) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(clean.c_str(), &end);
    return end == clean.c_str() + clean.size() && std::isfinite(out);
}

}  // namespace

int CfgText::IntValue(std::string_view text, int defaultValue) {
    int value = 0;
    return TryIntValue(text, value) ? value : defaultValue;
}

bool CfgText::TryIntValue(std::string_view text, int& out) {
    std::string_view trimmed = Trim(text);
    if (trimmed.empty()) {
        return false;
    }
    int value = 0;
    auto [ptr, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (ec == std::errc() && ptr == trimmed.data() + trimmed.size()) {
        out = value;
        return true;
    }
    double number = 0;
    if (!ReadNumber(trimmed, number) || number != std::floor(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

float CfgText::FloatValue(std::string_view text, float defaultValue) {
    double number = 0;
    if (!ReadNumber(text, number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return defaultValue;
    }
    return static_cast<float>(number);
}

bool CfgText::BoolValue(std::string_view text) {
    if (text == "1") {
        return true;
    }
    if (text.size() != 4) {
        return false;
    }
    std::string lower;
    for (char c : text) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return lower == "true";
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
