/*
 * Splits Unix seconds into calendar fields, joins them again, and reads the clocks behind both.
 * Conversions go through a day count from 1970-01-01, with the time of day as the remainder. The
 * clocks come from the installed platform when there is one, looked up at each call, so installing
 * it later takes effect at once.
 */
#include "framework/time/VTDate.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/Platform.h"

namespace lb {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Floors rather than truncates, so times before 1970 keep a positive fraction: -0.25 becomes
// second -1 with fraction 0.75, which ends as 1969-12-31 23:59:59.75. A NaN or infinite input
// gives the default date, 1970-01-01 00:00:00.
VTDateTime DateFromSeconds(double timestamp, bool isLocal) {
    VTDateTime date;
    date.isLocal = isLocal;
    if (!std::isfinite(timestamp)) {
        return date;
    }
    const double whole = std::floor(timestamp);
    date.fraction = timestamp - whole;
    const auto seconds = static_cast<std::int64_t>(whole);
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // Integer division rounds toward zero, so a negative remainder borrows a day: second -1 gives
    // day 0 and rest -1, corrected to day -1 and rest 86399.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    VTDate::CivilFromDays(days, date.year, date.month, date.day);
    date.hour = static_cast<int>(rest / 3600);
    date.minute = static_cast<int>(rest % 3600 / 60);
    date.second = static_cast<int>(rest % 60);
    return date;
}

// Without an installed platform (a test of plain records) the host's own clocks serve.
double UtcNow() {
    if (Platform::HasInstance()) {
        return Platform::Instance().GetClock().UtcSeconds();
    }
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double BootNow() {
    if (Platform::HasInstance()) {
        return Platform::Instance().GetClock().BootSeconds();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double LocalOffset() {
    if (Platform::HasInstance()) {
        return Platform::Instance().GetClock().LocalOffsetSeconds();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    return localtime_r(&now, &local) != nullptr ? static_cast<double>(local.tm_gmtoff) : 0.0;
}

}  // namespace

// The remainder lies between -6 and 6, and adding 11 (4 for Thursday plus a full week) keeps it
// positive before the last modulo. Day 0 gives 4, and day -1 gives 3, a Wednesday.
int VTDateTime::DayOfWeek() const {
    const std::int64_t days = VTDate::DaysFromCivil(year, month, day);
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((days % 7) + 11) % 7);
}

double VTDate::Timestamp() {
    return UtcNow();
}

VTDateTime VTDate::DateUtcFromTimestamp(double timestamp) {
    return DateFromSeconds(timestamp, false);
}

VTDateTime VTDate::DateLocalFromTimestamp(double timestamp) {
    return DateFromSeconds(timestamp + LocalOffset(), true);
}

// A local date therefore gives its timestamp plus the offset: at one hour ahead of UTC, timestamp
// 0 becomes 01:00 and comes back as 3600.
double VTDate::GetSecondsSince1970(const VTDateTime& date) {
    const std::int64_t days = DaysFromCivil(date.year, date.month, date.day);
    const std::int64_t seconds = days * kSecondsPerDay + date.hour * 3600 + date.minute * 60 + date.second;
    return static_cast<double>(seconds) + date.fraction;
}

// Counts years from March, so that the leap day falls at the end of the year, in eras of 400 years
// or 146097 days. For 1970-01-01, y is 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra
// 135080; 584388 + 135080 - 719468 is 0.
std::int64_t VTDate::DaysFromCivil(int year, int month, int day) {
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Undoes DaysFromCivil. Day 0 gives era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and mp
// 10, counted from March, hence January 1; January and February then move to the next year, 1970.
void VTDate::CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Folds negative, NaN and infinite readings into -1, so callers need only test the sign.
double VTDateBoot::ReadBootClock() {
    const double boot = BootNow();
    return std::isfinite(boot) && boot >= 0.0 ? boot : -1.0;
}

double VTDateBoot::Timestamp() {
    const double boot = ReadBootClock();
    return boot >= 0.0 ? boot : VTDate::Timestamp();
}

}  // namespace lb
