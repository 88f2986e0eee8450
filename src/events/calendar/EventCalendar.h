#pragma once
// The dated windows of the live events, read once from the calendar file, and the weekly windows that repeat on
// fixed weekdays.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "events/EventServices.h"

namespace lb::events {

enum class GameEventType { None = 0, Stickers = 1 };

// One dated window. Start and end are local seconds; the end is the midnight after the written end day.
struct EventDateCfg {
    GameEventType EventType = GameEventType::None;
    double StartDate = 0;
    double EndDate = 0;
    int Duration = 0;  // days of a player's personal run
    int EventID = 0;

    // Local seconds of a personal run's length.
    std::int64_t DurationSeconds() const { return static_cast<std::int64_t>(Duration) * kDaySeconds; }
    // A row from its written values; nothing when a date is missing or impossible, so that the row is skipped.
    static std::optional<EventDateCfg> FromText(int id, std::string_view startDate, std::string_view endDate,
                                                int duration, int eventID);
};

// Local seconds of the midnight starting a "Y-M-D" date, or nothing for a missing or impossible date.
std::optional<std::int64_t> ParseLocalDate(std::string_view text);

class EventCalendar {
  public:
    void Add(const EventDateCfg& row) { _rows[row.EventType].push_back(row); }
    // Rows of a type in file order, or null.
    const std::vector<EventDateCfg>* GetEventDateCfg(GameEventType type) const;
    bool Empty() const { return _rows.empty(); }

  private:
    std::map<GameEventType, std::vector<EventDateCfg>> _rows;
};

// Windows that repeat every week; weekdays are Monday 1 .. Sunday 7.
class GameEventUtil {
  public:
    // The current Unix time in whole seconds when today lies within startDay..endDay, else -1.
    static std::int64_t GetEventStartTime(const EventClock& clock, int startDay, int endDay);
    // Unix time of the local midnight that ends weekday endDay, this week when it is today or later, else next week.
    static std::int64_t GetEventEndTime(const EventClock& clock, int endDay);
};

}  // namespace lb::events
