/*
 * Converts between calendar dates, local seconds and the clock's Unix time, and repairs windows
 * and numbers taken from them. DaysFromCivil and the date part of ToLocalDateTime are inverses and
 * must change together: both count years from 1 March, which puts the leap day last, in eras of
 * 400 years or 146097 days. Divisions are corrected to round down, so that instants before 1970
 * still fall on the right day.
 */
#include "events/calendar/LocalTime.h"

#include <cmath>
#include <limits>

namespace lb::events {

std::int64_t DaysFromCivil(int year, int month, int day) {
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    // Days before month mp, counted from March: 0, 31, 61 and so on. For 1970-01-01, mp is 10 and
    // doy 306, which makes the final result 0.
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<std::int64_t> LocalMidnight(int year, int month, int day) {
    // The month is checked before DaysInMonth runs, because that function indexes its table with
    // it.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    return DaysFromCivil(year, month, day) * kDaySeconds;
}

LocalDateTime ToLocalDateTime(double localSeconds) {
    const auto whole = static_cast<std::int64_t>(std::floor(localSeconds));
    std::int64_t days = whole / kDaySeconds;
    std::int64_t rest = whole % kDaySeconds;
    // Division truncates toward zero, so -1 would give day 0 with a rest of -1; this makes it the
    // last second of day -1.
    if (rest < 0) {
        rest += kDaySeconds;
        --days;
    }
    LocalDateTime result;
    result.Hour = static_cast<int>(rest / 3600);
    result.Minute = static_cast<int>(rest / 60 % 60);
    result.Second = static_cast<int>(rest % 60);
    // 1970-01-01 was a Thursday.
    result.Weekday = static_cast<int>(((days % 7) + 7 + 3) % 7) + 1;
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out the leap days: day 1460 of an era gives 1459 / 365 = 3, still the
    // fourth year, where a plain division would give 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    result.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    result.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    result.Year = static_cast<int>(yoe + era * 400 + (result.Month <= 2 ? 1 : 0));
    return result;
}

double LocalNow(const EventClock& clock) {
    const double now = clock.Now();
    return now + clock.LocalOffset(now);
}

int LocalWeekday(const EventClock& clock) {
    return ToLocalDateTime(LocalNow(clock)).Weekday;
}

std::int64_t NextLocalMidnight(const EventClock& clock, double unixSeconds) {
    const double offset = clock.LocalOffset(unixSeconds);
    const auto local = static_cast<std::int64_t>(std::floor(unixSeconds + offset));
    std::int64_t day = local / kDaySeconds;
    if (local % kDaySeconds < 0) {
        --day;
    }
    // An instant exactly at midnight belongs to the day it starts, so the result is a full day
    // later.
    return (day + 1) * kDaySeconds - static_cast<std::int64_t>(offset);
}

void PullWindowBack(double& begin, double& end, double now) {
    const auto left = static_cast<std::int64_t>(end - now);
    // With 17 days left the shift is 14 days, which leaves 3 and keeps the window's length. With a
    // week or less left only the beginning moves, so the window gets shorter.
    if (left > kWeekSeconds) {
        const auto shift = static_cast<double>(left / kWeekSeconds * kWeekSeconds);
        begin -= shift;
        end -= shift;
    } else {
        begin = now;
    }
}

int ClampToInt(double value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it, as it
    // is for values out of range.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace lb::events
