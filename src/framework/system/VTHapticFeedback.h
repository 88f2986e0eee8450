#pragma once
// Vibration feedback. A desktop computer has no vibration motor: the first question settles the status as
// Unavailable, and a feedback request then does nothing.

#include <cstdint>

namespace lb {

enum class VTHapticStyle : std::int32_t {
    Button = 1,
    Light = 2,
};

enum class VTHapticStatus : std::int32_t {
    Unknow = 0,
    Available = 1,
    Unavailable = 2,
};

struct VTHapticFeedback {
    static bool IsAvailable();
    static VTHapticStatus Status();
    static void HapticOccurred(VTHapticStyle style);
};

}  // namespace lb
