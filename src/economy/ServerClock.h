#pragma once
// The server's time, when one was received in this run. Rules that must not follow the device clock take it as
// a parameter; nothing means no server time is known.

#include <optional>

namespace lb {

using ServerNow = std::optional<double>;

struct ServerClock {
    static ServerNow Now();
    // The device's offset from UTC in whole hours, at `now`.
    static int DeviceZoneHours(double now);
};

}  // namespace lb
