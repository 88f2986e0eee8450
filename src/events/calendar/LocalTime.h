#pragma once
// Local calendar arithmetic over "local seconds": seconds from 1970-01-01 00:00 to a local date and time, read at
// face value. Unix time plus the clock's local offset gives them; the weekly windows and the dated calendar
// are computed in them.

#include <cstdint>
#include <optional>

#include "events/EventServices.h"

namespace lb::events {

struct LocalDateTime {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Weekday = 4;  // Monday 1 .. Sunday 7
};

// Days since 1970-01-01 of a proleptic Gregorian date, for any month and day numbers already validated.
std::int64_t DaysFromCivil(int year, int month, int day);
// Local seconds of midnight starting the date, or nothing when the date does not exist.
std::optional<std::int64_t> LocalMidnight(int year, int month, int day);
LocalDateTime ToLocalDateTime(double localSeconds);

// The clock's current local seconds.
double LocalNow(const EventClock& clock);
// Today's weekday, Monday 1 .. Sunday 7.
int LocalWeekday(const EventClock& clock);
// Unix time of the local midnight that ends the day containing the Unix instant.
std::int64_t NextLocalMidnight(const EventClock& clock, double unixSeconds);

// Repairs a window that begins after now (the clock was set back): with more than a week left both ends move back
// by whole weeks, otherwise the window begins now.
void PullWindowBack(double& begin, double& end, double now);

// Clamps a double to the 32-bit range before truncating it toward zero; NaN gives 0.
int ClampToInt(double value);

}  // namespace lb::events
