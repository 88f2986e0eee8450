#pragma once
// Balances and stocks never wrap: sums and products of counts are clamped to the 32-bit range they are saved in.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lb {

inline constexpr int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline constexpr int32_t SaturatingAdd32(int32_t a, int32_t b) {
    return ClampToInt32(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

// quantity x count of a grant, in 64 bits so that it cannot overflow, clamped to the saved range.
inline constexpr int32_t SaturatingProduct32(int32_t a, int32_t b) {
    return ClampToInt32(static_cast<int64_t>(a) * static_cast<int64_t>(b));
}

}  // namespace lb
