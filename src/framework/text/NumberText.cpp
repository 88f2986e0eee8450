/*
 * Turns text into integers and floating-point numbers, rounds doubles to integers and writes
 * numbers in general form. Apart from the words for infinity and NaN, both kinds of parse share
 * one path: SplitNumber strips the decoration and yields a sign, a digit string and a power of
 * ten, from which ParseInteger or ParseReal builds the value. Failure is an empty optional, not an
 * exception or a default value. The exported functions at the end only fix the type for the
 * templates, and no state is kept between calls.
 */
#include "framework/text/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace lb {
namespace {

// Two bytes in UTF-8, so it is matched as a string by SkipPrefix and SkipSuffix and not as one
// char.
constexpr std::string_view kCurrencySign = "\xC2\xA4";
constexpr int kMaxExponentDigits = 6;  // larger exponents are out of every range we read

// A fixed set, space plus the codes from tab to carriage return, that does not follow the C locale
// as std::isspace would.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Leaves the text untouched on false, as SkipSuffix does, so SplitNumber can try one alternative
// after another. substr clips at the end of a shorter text, so no length check is needed here;
// SkipSuffix needs one to keep its start position from wrapping.
bool SkipPrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

bool SkipSuffix(std::string_view& text, std::string_view suffix) {
    if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix) {
        return false;
    }
    text.remove_suffix(suffix.size());
    return true;
}

// A number text taken apart: sign, all digits of the mantissa without the point, and the power of ten that
// scales them.
struct DecimalText {
    bool negative = false;
    std::string digits;  // no leading zeros; empty for zero
    // The value is the digits times ten to this power: "1,234.50" gives digits "123450" and
    // exponent -2.
    int64_t exponent = 0;
};

// Strips decoration from both ends, then requires the rest to be one unsigned mantissa with an
// optional exponent; a leftover character fails the parse. signSeen spans both loops: "5-" reads
// as -5, but "-5-" fails because its second sign stays in the text.
std::optional<DecimalText> SplitNumber(std::string_view text) {
    text = Trim(text);
    DecimalText result;
    bool signSeen = false;
    bool parentheses = false;
    // Leading decoration: currency sign, sign or opening parenthesis, in any order once each.
    for (bool progress = true; progress;) {
        progress = false;
        if (SkipPrefix(text, kCurrencySign)) {
            progress = true;
        } else if (!signSeen && !text.empty() && (text.front() == '+' || text.front() == '-')) {
            result.negative = text.front() == '-';
            signSeen = true;
            text.remove_prefix(1);
            progress = true;
        } else if (!signSeen && !parentheses && !text.empty() && text.front() == '(') {
            // The parenthesis also counts as the sign, so "(5)" gives -5 while "(-5)" fails on the
            // leftover "-".
            parentheses = true;
            signSeen = true;
            result.negative = true;
            text.remove_prefix(1);
            progress = true;
        }
        text = Trim(text);
    }
    // Trailing decoration: closing parenthesis, sign, currency sign.
    for (bool progress = true; progress;) {
        progress = false;
        text = Trim(text);
        if (SkipSuffix(text, kCurrencySign)) {
            progress = true;
        } else if (parentheses && SkipSuffix(text, ")")) {
            parentheses = false;
            progress = true;
        } else if (!signSeen && !text.empty() && (text.back() == '+' || text.back() == '-')) {
            result.negative = text.back() == '-';
            signSeen = true;
            text.remove_suffix(1);
            progress = true;
        }
    }
    // Still set when the opening parenthesis was never closed, as in "(5".
    if (parentheses) {
        return std::nullopt;
    }
    size_t i = 0;
    bool anyDigit = false;
    int64_t fractionDigits = 0;
    std::string digits;
    // Commas are dropped wherever they stand after the first digit, with no check of the group
    // size, so "1,2345" reads as 12345. After the point they are not accepted.
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == ',' && anyDigit))) {
        if (text[i] != ',') {
            digits.push_back(text[i]);
            anyDigit = true;
        }
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            digits.push_back(text[i]);
            anyDigit = true;
            ++fractionDigits;
            ++i;
        }
    }
    // Rejects the empty text and a lone sign or point, while ".5" and "5." both pass.
    if (!anyDigit) {
        return std::nullopt;
    }
    int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Stopping the sum at six digits keeps it from overflowing however long the run is.
            // Further digits are still consumed, and the length check below then sets a value
            // beyond every range.
            if (i - start < kMaxExponentDigits) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            ++i;
        }
        if (i == start) {
            return std::nullopt;
        }
        if (i - start > kMaxExponentDigits) {
            exponent = 9'999'999;
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    // Leading zeros must go: ParseReal judges the size of a number by its digit count, and both
    // parses take an empty string as zero.
    size_t firstNonZero = digits.find_first_not_of('0');
    result.digits = firstNonZero == std::string::npos ? std::string() : digits.substr(firstNonZero);
    result.exponent = exponent - fractionDigits;
    return result;
}

// Works on the digits alone, so a large 64-bit value loses nothing by passing through a double.
// "1.5e1" arrives as digits "15" with exponent 0 and reads as 15.
template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
    auto number = SplitNumber(text);
    if (!number) {
        return std::nullopt;
    }
    std::string digits = number->digits;
    if (digits.empty()) {
        return Int{0};
    }
    if (number->exponent < 0) {
        int64_t drop = -number->exponent;
        // Has to come before the subtraction below, which would wrap for a drop longer than the
        // digits. "7.0" arrives as "70" with exponent -1, so one digit is dropped and must be a
        // zero.
        if (drop > static_cast<int64_t>(digits.size())) {
            return std::nullopt;  // a non-zero fraction below 1
        }
        if (digits.find_first_not_of('0', digits.size() - drop) != std::string::npos) {
            return std::nullopt;
        }
        digits.resize(digits.size() - drop);
    } else if (number->exponent > 0) {
        // A one with 20 zeros already exceeds 64 bits, so this rejects nothing that could fit and
        // bounds the zeros appended.
        if (number->exponent > 20) {
            return std::nullopt;
        }
        digits.append(static_cast<size_t>(number->exponent), '0');
    }
    uint64_t magnitude = 0;
    for (char c : digits) {
        if (__builtin_mul_overflow(magnitude, uint64_t{10}, &magnitude) ||
            __builtin_add_overflow(magnitude, static_cast<uint64_t>(c - '0'), &magnitude)) {
            return std::nullopt;
        }
    }
    using Limits = std::numeric_limits<Int>;
    const uint64_t maxPositive = static_cast<uint64_t>(Limits::max());
    if (!number->negative) {
        if (magnitude > maxPositive) {
            return std::nullopt;
        }
        return static_cast<Int>(magnitude);
    }
    if (magnitude > maxPositive + 1) {
        return std::nullopt;
    }
    // The minimum has no positive counterpart: for int32_t the magnitude 2147483648 cannot be cast
    // and then negated, so it is returned directly.
    if (magnitude == maxPositive + 1) {
        return Limits::min();
    }
    return static_cast<Int>(-static_cast<Int>(magnitude));
}

template <typename Real>
std::optional<Real> ParseReal(std::string_view text) {
    std::string_view trimmed = Trim(text);
    // These words hold no digits, so SplitNumber would reject them.
    if (trimmed == "Infinity") {
        return std::numeric_limits<Real>::infinity();
    }
    if (trimmed == "-Infinity") {
        return -std::numeric_limits<Real>::infinity();
    }
    if (trimmed == "NaN") {
        return std::numeric_limits<Real>::quiet_NaN();
    }
    auto number = SplitNumber(trimmed);
    if (!number) {
        return std::nullopt;
    }
    if (number->digits.empty()) {
        return number->negative ? -Real{0} : Real{0};
    }
    // std::from_chars takes no plus sign, commas or parentheses, so the number is rebuilt from its
    // parts: "(1,234.50)" becomes "-123450e-2".
    std::string normal = (number->negative ? "-" : "") + number->digits + "e" + std::to_string(number->exponent);
    Real value{};
    auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is no number of this type.
        int64_t magnitude = number->exponent + static_cast<int64_t>(number->digits.size());
        // The sum tells where the decimal point falls: "1e400" gives 401 and fails, "1e-400" gives
        // -399 and becomes a zero that keeps its sign.
        if (magnitude > 0) {
            return std::nullopt;
        }
        return number->negative ? -Real{0} : Real{0};
    }
    if (error != std::errc() || end != normal.data() + normal.size()) {
        return std::nullopt;
    }
    return value;
}

template <typename Int>
std::optional<Int> RoundTo(double value) {
    // NaN must be turned away here, since it compares false with both bounds below and would reach
    // the cast, which is undefined for it.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    double rounded = std::nearbyint(value);  // the default rounding mode rounds halves to even
    // The upper bound 2^63 (or 2^31) itself is out of range; it is exactly representable as a double.
    constexpr double upper = -static_cast<double>(std::numeric_limits<Int>::min());
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) || rounded >= upper) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}

// Trailing zeros are dropped by the general format, and 1234567 with 3 digits gives "1.23E+06".
template <typename Real>
std::string Format(Real value, int digits) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    if (error != std::errc()) {
        return "0";
    }
    std::string text(buffer, end);
    // Infinities and NaN have returned already, so an "e" can only be the exponent mark.
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    if (text == "-0") {
        text = "0";
    }
    return text;
}

}  // namespace

std::optional<int32_t> ParseInt32Text(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
std::optional<int64_t> ParseInt64Text(std::string_view text) {
    return ParseInteger<int64_t>(text);
}
std::optional<float> ParseFloatText(std::string_view text) {
    return ParseReal<float>(text);
}
std::optional<double> ParseDoubleText(std::string_view text) {
    return ParseReal<double>(text);
}

std::optional<int32_t> RoundToInt32(double value) {
    return RoundTo<int32_t>(value);
}
std::optional<int64_t> RoundToInt64(double value) {
    return RoundTo<int64_t>(value);
}

std::string FormatGeneral(double value, int digits) {
    return Format(value, digits);
}
std::string FormatGeneral(float value, int digits) {
    return Format(value, digits);
}

}  // namespace lb
