#pragma once
// Numbers read from and written to text the same way on every machine: any number style on reading (white space,
// signs, parentheses, "," group separators, "." decimal point, exponent, the currency sign), the general format
// with a fixed count of significant digits on writing. Nothing here depends on the process locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lb {

// Integer parses accept a fraction only when it is all zeros ("7.0" reads, "7.5" does not) and fail out of range.
std::optional<int32_t> ParseInt32Text(std::string_view text);
std::optional<int64_t> ParseInt64Text(std::string_view text);
// Floating parses also accept "Infinity", "-Infinity" and "NaN" after trimming.
std::optional<float> ParseFloatText(std::string_view text);
std::optional<double> ParseDoubleText(std::string_view text);

// Rounds to the nearest integer, halves to even; nothing when the result does not fit or the value is not finite.
std::optional<int32_t> RoundToInt32(double value);
std::optional<int64_t> RoundToInt64(double value);

// General format with at most `digits` significant digits, exponent form as "1E+15" and "1.5E-05".
std::string FormatGeneral(double value, int digits);
std::string FormatGeneral(float value, int digits);

}  // namespace lb
