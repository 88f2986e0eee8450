/*
 * Turns numbers and booleans into text and reads them back. The TryParse methods hand the text to
 * the shared number parsers and give an empty optional when it cannot be read; the value getters
 * sit on top of them and put the caller's default in place of that. No state is kept, so calls
 * need no order.
 */
#include "framework/text/VTString.h"

#include "framework/text/NumberText.h"

namespace lb {

namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// Folds only A to Z, so the result does not depend on the locale and other bytes must match
// exactly. Comparing the sizes first keeps b[i] in range.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string VTString::ToString(int value) {
    return std::to_string(value);
}
std::string VTString::ToString(std::int64_t value) {
    return std::to_string(value);
}
std::string VTString::ToString(float value) {
    return FormatGeneral(value, kFloatDigits);
}
// With 15 digits the binary error in 0.1 + 0.2 rounds away and the text reads 0.3. The price is
// that the text may not read back as exactly the same double.
std::string VTString::ToString(double value) {
    return FormatGeneral(value, kDoubleDigits);
}
std::string VTString::ToString(bool value) {
    return value ? "true" : "false";
}

std::optional<std::int64_t> VTString::TryParseInt64(std::string_view text) {
    return ParseInt64Text(text);
}
std::optional<int> VTString::TryParseInt(std::string_view text) {
    return ParseInt32Text(text);
}
std::optional<double> VTString::TryParseDouble(std::string_view text) {
    return ParseDoubleText(text);
}
std::optional<float> VTString::TryParseFloat(std::string_view text) {
    return ParseFloatText(text);
}

int VTString::IntValue(std::string_view text, int defaultValue) {
    return text.empty() ? defaultValue : TryParseInt(text).value_or(defaultValue);
}

std::int64_t VTString::Int64Value(std::string_view text, std::int64_t defaultValue) {
    return text.empty() ? defaultValue : TryParseInt64(text).value_or(defaultValue);
}

float VTString::FloatValue(std::string_view text, float defaultValue) {
    return text.empty() ? defaultValue : TryParseFloat(text).value_or(defaultValue);
}

double VTString::DoubleValue(std::string_view text, double defaultValue) {
    return text.empty() ? defaultValue : TryParseDouble(text).value_or(defaultValue);
}

// Nothing is trimmed: "TRUE" gives true, while " true" and "1.0" give false.
bool VTString::BoolValue(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    return EqualsIgnoreCase(text, "true") || text == "1";
}

}  // namespace lb
