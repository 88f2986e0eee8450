/*
 * Answers how much of a window is left, and repairs or clears the window while doing so.
 */
#include "economy/TimeWindow.h"

#include <cmath>

#include "data/Saturating.h"

namespace lb {

int32_t TimeWindow::RemainSeconds(double now) {
    if (begin < 0 || end < 0) {
        return 0;
    }
    if (now < begin) {
        // With begin 1000, end 4600 and now 400, the window becomes 400 to 4000.
        const double length = std::trunc(end - begin);
        begin = now;
        end = now + length;
        return ClampToInt32(static_cast<int64_t>(length));
    }
    const double remain = std::trunc(end - now);
    // Less than one whole second left counts as over.
    if (now > end || remain <= 0) {
        Clear();
        return 0;
    }
    return ClampToInt32(static_cast<int64_t>(remain));
}

}  // namespace lb
