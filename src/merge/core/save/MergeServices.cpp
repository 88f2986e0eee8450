/*
 * Turns a UTC instant into the local calendar date.
 */
#include "merge/core/save/MergeServices.h"

#include <cmath>
#include <cstdint>

#include "framework/time/VTDate.h"

namespace lb::merge {

LocalDate LocalDateOf(const MergeTime& time, double utcSeconds) {
    const double local = utcSeconds + time.LocalOffset(utcSeconds);
    // Converting NaN or infinity to an integer is undefined, so such input gives the all-zero
    // date.
    if (!std::isfinite(local)) {
        return {};
    }
    // Rounding down keeps times before 1970 right: -1 second falls on day -1, not day 0.
    LocalDate date;
    VTDate::CivilFromDays(static_cast<int64_t>(std::floor(local / VTDate::kSecondsPerDay)), date.Year, date.Month,
                          date.Day);
    return date;
}

}  // namespace lb::merge
