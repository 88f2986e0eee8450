#pragma once
// A window of real time (unlimited boosters, the double-reward period). A device clock set back before its start
// moves it to start now with its full length; once over, the first query clears it.

#include <cstdint>

namespace lb {

struct TimeWindow {
    double begin = -1;
    double end = -1;

    // Whole seconds left; 0 without a window.
    int32_t RemainSeconds(double now);
    void Clear() { begin = end = -1; }
};

}  // namespace lb
