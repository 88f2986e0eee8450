#pragma once
// Unix time in seconds (double, with fraction) and calendar dates, from the registered clocks.

#include <cstdint>

namespace lb {

// A calendar date with its clock time; local dates are marked so but convert like UTC ones.
struct VTDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    double fraction = 0.0;  // of a second, 0 to below 1
    bool isLocal = false;

    int DayOfWeek() const;  // 0 Sunday to 6 Saturday
    bool operator==(const VTDateTime&) const = default;
};

class VTDate {
  public:
    static constexpr double kSecondsPerDay = 86400.0;

    // Now, from the device's UTC clock.
    static double Timestamp();
    static VTDateTime DateUtcFromTimestamp(double timestamp);
    // At the device's current offset from UTC.
    static VTDateTime DateLocalFromTimestamp(double timestamp);
    // The date's clock value is taken as it stands: a local date is not converted to UTC first.
    static double GetSecondsSince1970(const VTDateTime& date);

    // Days from 1970-01-01 of a proleptic Gregorian date, and back.
    static std::int64_t DaysFromCivil(int year, int month, int day);
    static void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
};

// Seconds since the device started, which the player cannot set.
class VTDateBoot {
  public:
    // The device's UTC clock stands in when the boot clock cannot be read.
    static double Timestamp();
    // The boot clock alone: a negative value when it cannot be read.
    static double ReadBootClock();
};

}  // namespace lb
