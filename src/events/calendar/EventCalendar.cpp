/*
 * Turns written calendar dates into windows of local seconds and works out the weekly windows from
 * the clock. Both dates of a row go through ParseLocalDate, and one unusable date drops the row.
 * Dated windows are held in local seconds, while both weekly functions return Unix seconds, so the
 * two kinds must not be compared without applying the clock's offset.
 */
#include "events/calendar/EventCalendar.h"

#include <charconv>
#include <cmath>
#include <string>

#include "events/calendar/LocalTime.h"

namespace lb::events {

namespace {

std::optional<int> ParseDatePart(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole part: an empty part, "12x" or a value beyond int gives
    // nothing, while spaces around the digits were already cut.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::int64_t> ParseLocalDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    int count = 0;
    while (count < 3) {
        const std::size_t dash = text.find('-');
        const auto part = ParseDatePart(text.substr(0, dash));
        if (!part) {
            return std::nullopt;
        }
        parts[count++] = *part;
        if (dash == std::string_view::npos) {
            break;
        }
        text.remove_prefix(dash + 1);
    }
    if (count < 3) {
        return std::nullopt;
    }
    return LocalMidnight(parts[0], parts[1], parts[2]);
}

std::optional<EventDateCfg> EventDateCfg::FromText(int id, std::string_view startDate, std::string_view endDate,
                                                   int duration, int eventID) {
    const auto start = ParseLocalDate(startDate);
    const auto end = ParseLocalDate(endDate);
    if (!start || !end) {
        return std::nullopt;
    }
    EventDateCfg row;
    row.EventType = static_cast<GameEventType>(id);
    row.StartDate = static_cast<double>(*start);
    row.EndDate = static_cast<double>(*end + kDaySeconds);
    row.Duration = duration;
    row.EventID = eventID;
    return row;
}

const std::vector<EventDateCfg>* EventCalendar::GetEventDateCfg(GameEventType type) const {
    const auto found = _rows.find(type);
    return found == _rows.end() ? nullptr : &found->second;
}

std::int64_t GameEventUtil::GetEventStartTime(const EventClock& clock, int startDay, int endDay) {
    const int weekday = LocalWeekday(clock);
    // A range that wraps past Sunday, such as 6..1, matches no day, so startDay must not exceed
    // endDay.
    if (weekday >= startDay && weekday <= endDay) {
        return static_cast<std::int64_t>(std::trunc(clock.Now()));
    }
    return -1;
}

std::int64_t GameEventUtil::GetEventEndTime(const EventClock& clock, int endDay) {
    const LocalDateTime local = ToLocalDateTime(LocalNow(clock));
    const auto t = static_cast<std::int64_t>(std::trunc(clock.Now()));
    const int d = endDay - local.Weekday;
    // On Wednesday (3) with endDay 5, d is 2 and 3 days lead to the midnight that starts Saturday.
    // On Saturday (6), d is -1 and 7 days lead to the same midnight a week later.
    const int days = d >= 0 ? d + 1 : d + 8;
    return days * kDaySeconds + t - (local.Hour * 3600 + local.Minute * 60 + local.Second);
}

}  // namespace lb::events
