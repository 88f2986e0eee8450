/*
 * Gives the server time once one has been received, and the device's whole-hour UTC offset.
 */
#include "economy/ServerClock.h"

#include <cmath>

#include "framework/time/VTDate.h"
#include "framework/time/VTDateOnline.h"

namespace lb {

ServerNow ServerClock::Now() {
    if (!VTDateOnline::IsUpdated()) {
        return std::nullopt;
    }
    return VTDateOnline::ServerDate();
}

int ServerClock::DeviceZoneHours(double now) {
    const double offset = VTDate::GetSecondsSince1970(VTDate::DateLocalFromTimestamp(now)) -
                          VTDate::GetSecondsSince1970(VTDate::DateUtcFromTimestamp(now));
    // Rounding removes fractions of a second before the division; truncation then goes towards
    // zero, so +5:30 gives 5 and -3:30 gives -3.
    return static_cast<int>(std::trunc(std::round(offset) / 3600.0));
}

}  // namespace lb
