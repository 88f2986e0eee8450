#pragma once
// Conversions of clock readings: seconds are held in 64 bits and casts from double are clamped, so a far
// date or a broken reading never wraps or becomes undefined.

#include <cmath>
#include <cstdint>
#include <limits>

namespace lb::merge {

// Towards zero; NaN gives 0, values beyond the range give its ends.
inline int64_t TruncateSeconds(double seconds) {
    if (std::isnan(seconds)) {
        return 0;
    }
    constexpr double kLimit = 9.0e18;
    if (seconds >= kLimit) {
        return static_cast<int64_t>(kLimit);
    }
    if (seconds <= -kLimit) {
        return -static_cast<int64_t>(kLimit);
    }
    return static_cast<int64_t>(seconds);
}

inline int32_t ClampToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

inline int32_t TruncateToInt32(double value) {
    return ClampToInt32(TruncateSeconds(value));
}

// Nearest whole number, halves to the even one, clamped.
inline int64_t RoundHalfEven(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return TruncateSeconds(std::nearbyint(value));
}

}  // namespace lb::merge
