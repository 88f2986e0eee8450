/*
 * Checks how dated event rows are read from text and JSON, how weekly windows follow the local
 * weekday, and that the game's own event tables pass their content rules. Dates are compared with
 * LocalMidnight, which counts local time. The weekly functions answer in the clock's own time, so
 * those expectations take off FakeClock's offset of 3600 seconds. The last test first runs the
 * rules on the unchanged tables and then on a copy it has broken.
 */
#include "EventTestSupport.h"
#include "engine/core/SourceTree.h"
#include "events/calendar/EventCalendar.h"

namespace lb::events::test {
namespace {

TEST(EventCalendar, RowWindowCoversTheWholeWrittenEndDay) {
    const auto row = EventDateCfg::FromText(1, "2023-2-14", "2023-02-20", 5, 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->StartDate, *LocalMidnight(2023, 2, 14));
    // The end is exclusive: the midnight after the written day, so a row ending on the 20th still
    // holds through all of the 20th.
    EXPECT_EQ(row->EndDate, *LocalMidnight(2023, 2, 21));
    // The length comes from the Duration column, not from the window, which is 7 days here.
    EXPECT_EQ(row->DurationSeconds(), 5 * kDaySeconds);
    // Ten years of days do not overflow.
    EXPECT_EQ(EventDateCfg::FromText(1, "2026-12-1", "2036-11-30", 3652, 1)->DurationSeconds(),
              std::int64_t{3652} * 86400);
}

TEST(EventCalendar, MissingOrImpossibleDatesDropTheRow) {
    for (const char* bad : {"", "2023-2", "2023-13-1", "2023-2-30", "2023-x-1", "2023-0-5"}) {
        EXPECT_FALSE(ParseLocalDate(bad)) << bad;
        EXPECT_FALSE(EventDateCfg::FromText(1, bad, "2023-3-1", 1, 1)) << bad;
    }
    EXPECT_TRUE(ParseLocalDate("2024-2-29"));
}

TEST(EventCalendar, LoadKeepsFileOrderAndSkipsBadRows) {
    EventConfigs configs;
    ExpectProblems problems;
    EXPECT_FALSE(configs.LoadEventDates(R"([
        {"ID": 1, "StartDate": "2023-3-1", "EndDate": "2023-3-7", "Duration": 2, "EventID": 4},
        {"ID": 1, "StartDate": "2023-3-40", "EndDate": "2023-3-9", "Duration": 2, "EventID": 5},
        {"ID": 1, "EndDate": "2023-3-9", "Duration": 2, "EventID": 6},
        {"ID": 0, "StartDate": "2023-1-1", "EndDate": "2023-1-2", "EventID": 7},
        {"ID": 1, "StartDate": "2023-1-1", "EndDate": "2023-1-2", "Duration": 1, "EventID": 8}])"));
    // Only the row with March 40 and the one without a StartDate are reported. The ID 0 row has no
    // Duration and is still kept.
    EXPECT_EQ(problems.count, 2);
    const auto* rows = configs.Calendar.GetEventDateCfg(GameEventType::Stickers);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].EventID, 4);
    EXPECT_EQ((*rows)[1].EventID, 8);
    EXPECT_EQ(configs.Calendar.GetEventDateCfg(GameEventType::None)->size(), 1u);
}

TEST(GameEventUtil, WeeklyWindowsByLocalWeekday) {
    FakeClock clock;
    // 2026-12-31 is a Thursday.
    clock.SetLocal(2026, 12, 31, 15, 30);
    // Inside the window the start is the present moment, not Monday's midnight.
    EXPECT_EQ(GameEventUtil::GetEventStartTime(clock, 1, 4), static_cast<std::int64_t>(clock.now));
    EXPECT_EQ(GameEventUtil::GetEventEndTime(clock, 4), *LocalMidnight(2027, 1, 1) - 3600);
    clock.SetLocal(2027, 1, 1, 9);  // Friday
    EXPECT_EQ(GameEventUtil::GetEventStartTime(clock, 1, 4), -1);
    // The end is found even outside the window: from Friday the 1st the next Thursday is the 7th,
    // which ends at midnight of the 8th.
    EXPECT_EQ(GameEventUtil::GetEventEndTime(clock, 4), *LocalMidnight(2027, 1, 8) - 3600);
    clock.SetLocal(2027, 1, 3, 23, 59);  // Sunday counts as 7
    EXPECT_EQ(GameEventUtil::GetEventStartTime(clock, 1, 4), -1);
    EXPECT_GT(GameEventUtil::GetEventStartTime(clock, 5, 7), 0);
    clock.SetLocal(2027, 1, 4, 0, 0, 1);  // Monday
    EXPECT_EQ(GameEventUtil::GetEventEndTime(clock, 7), *LocalMidnight(2027, 1, 11) - 3600);
}

}  // namespace
}  // namespace lb::events::test

#include "events/EventContentRules.h"

namespace lb::events::test {
namespace {

TEST(EventContent, GameFilesKeepTheirRules) {
    EventConfigs configs = LoadGameConfigs();
    const auto load = [](std::string_view address) -> std::optional<std::string> {
        FILE* file = std::fopen((std::string(::lb::SourceTreeDir()) + "/assets/" + std::string(address)).c_str(), "rb");
        if (file == nullptr) {
            return std::nullopt;
        }
        std::string text(1 << 16, '\0');
        text.resize(std::fread(text.data(), 1, text.size(), file));
        std::fclose(file);
        return text;
    };
    EXPECT_EQ(ReportEventContentProblems(configs, load), 0);

    // A broken table is reported.
    configs.PiggyBanks.erase(3);
    configs.MysterGifts[2].ProductID = 52;
    ExpectProblems problems;
    // One problem for each of the two edits; the returned count and the sink's count must agree.
    EXPECT_EQ(ReportEventContentProblems(configs, load), 2);
    EXPECT_EQ(problems.count, 2);
}

}  // namespace
}  // namespace lb::events::test
