/*
 * Checks already loaded event tables against the content they are expected to hold and counts the
 * mismatches. The entry point at the end creates one Rules collector and passes it by reference
 * through seven checks, one for each group of tables. A check looks up its table, reports it when
 * missing, and otherwise tests its values one by one, so a single run can list many problems. The
 * checks share only the collector and the constants above them and do not change the
 * configuration, so their order affects nothing but the order of the reports.
 */
#include "events/EventContentRules.h"

#include <algorithm>
#include <set>
#include <string>

#include "data/coding/JsonData.h"
#include "engine/core/Diagnostics.h"
#include "events/EventRewards.h"
#include "events/calendar/LocalTime.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "events/collect/CollectEventCfg.h"
#include "events/quest/TreasureQuestCfg.h"
#include "events/race/RaceCfg.h"
#include "events/sticker/StickerEventCfg.h"

namespace lb::events {

namespace {

class Rules {
  public:
    // The file argument is the bare name, because the folder is prepended here. Reporting and
    // counting happen together, so the returned total matches the number of reports.
    void Fail(const std::string& file, const std::string& message) {
        Diagnostics::Report(ProblemKind::BadContent, "Configs/Game/" + file, message);
        ++problems;
    }
    // A broken rule does not stop the check, so a caller must return or test for null itself
    // before it uses a pointer it has just tested here.
    void Expect(bool holds, const std::string& file, const std::string& message) {
        if (!holds) {
            Fail(file, message);
        }
    }
    int problems = 0;
};

// The seasons the dated tables serve: December 2026 to the end of 2027, in local seconds.
const double kSeasonStart = static_cast<double>(*LocalMidnight(2026, 12, 1));
// An exclusive bound: the midnight that opens 1 January 2028, so the whole of 31 December 2027 is
// inside the season.
const double kSeasonEnd = static_cast<double>(*LocalMidnight(2028, 1, 1));
// Ids that the sticker series may not use as its grand reward, though they may also be listed
// among the special avatars and frames.
constexpr int kHolidayAvatar = 1002;
constexpr int kHolidayFrames[] = {1002, 1003};

// Uses std::begin and std::end so that plain arrays such as kHolidayFrames work as well as
// containers.
template <class C, class T>
bool Has(const C& list, const T& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

constexpr int kLongestRunDays = 60;

void CheckCalendar(Rules& rules, const EventConfigs& configs) {
    const auto* rows = configs.Calendar.GetEventDateCfg(GameEventType::Stickers);
    rules.Expect(rows != nullptr && rows->size() == 1, "EventDateCfg.json",
                 "holds exactly one sticker row (a second row with the same run closes at once)");
    // Without this return, front() on an empty list would be undefined behaviour. With two or more
    // rows the count is reported above and the first row is still checked.
    if (rows == nullptr || rows->empty()) {
        return;
    }
    const EventDateCfg& row = rows->front();
    rules.Expect(row.EventID == 1, "EventDateCfg.json", "the sticker row runs series 1");
    rules.Expect(row.StartDate <= kSeasonStart, "EventDateCfg.json", "the window opens by December 2026");
    rules.Expect(row.EndDate >= static_cast<double>(*LocalMidnight(2036, 11, 30)), "EventDateCfg.json",
                 "the window runs for ten years");
    rules.Expect(row.Duration > 0, "EventDateCfg.json", "a run lasts at least a day");
    rules.Expect(row.Duration <= kLongestRunDays, "EventDateCfg.json",
                 "a run lasts weeks, not the window's years: its count-down reads in days");
}

// A missing series gives one report and ends the check. Otherwise the avatar and frame rules are
// reported against StickerAvatarCfg.json, since the one series object carries values of both
// files.
void CheckStickers(Rules& rules, const EventConfigs& configs) {
    const StickerEventCfg* series = configs.GetStickerEventCfg(1);
    if (series == nullptr) {
        rules.Fail("StickerEventCfg_1.json", "series 1 is missing");
        return;
    }
    // Builds the list 1, 2, 3 and so on up to SESeriesCount. The vectors are compared element by
    // element, so a gap, a repeated id or a different order in StickerIDs() breaks the rule.
    std::vector<int> expected(SEConstant::SESeriesCount);
    for (int i = 0; i < SEConstant::SESeriesCount; ++i) {
        expected[static_cast<std::size_t>(i)] = i + 1;
    }
    rules.Expect(series->StickerIDs() == expected, "StickerEventCfg_1.json", "the sets cover stickers 1 to 13 once");
    const auto& sets = series->RewardCfgs();
    rules.Expect(sets.size() == 5, "StickerEventCfg_1.json", "five sets");
    int threes = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        rules.Expect(sets[i].ID == static_cast<int>(i) + 1, "StickerEventCfg_1.json",
                     "set ids run 1 to 5 in row order");
        rules.Expect(sets[i].Stickers.size() == 2 || sets[i].Stickers.size() == 3, "StickerEventCfg_1.json",
                     "each set holds two or three stickers");
        // Together with the rules on five sets and on two or three stickers in a set, this count
        // fixes the total: 3 x 3 + 2 x 2 = 13 stickers.
        threes += sets[i].Stickers.size() == 3 ? 1 : 0;
        rules.Expect(!sets[i].Rewards.empty(), "StickerEventCfg_1.json", "each set pays something");
    }
    rules.Expect(threes == 3, "StickerEventCfg_1.json", "three sets of three and two of two");
    rules.Expect(Has(kSpecialAvatars, series->AvatarReward()) && series->AvatarReward() != kHolidayAvatar,
                 "StickerAvatarCfg.json", "the grand reward is a special avatar that no holiday product gives");
    rules.Expect(Has(kSpecialFrames, series->FrameReward()) && !Has(kHolidayFrames, series->FrameReward()),
                 "StickerAvatarCfg.json", "the grand reward is a special frame that no holiday product gives");
}

void CheckRace(Rules& rules, const EventConfigs& configs) {
    const RaceCfg* race = configs.GetRaceCfg(static_cast<int>(RaceType::Sled));
    if (race == nullptr) {
        rules.Fail("RaceEventCfg_1.json", "missing");
        return;
    }
    for (int round = 1; round <= RaceCfg::MaxRound; ++round) {
        const RaceRoundCfg* cfg = race->GetRaceRoundCfg(round);
        rules.Expect(cfg != nullptr && cfg->Levels() > 0, "RaceEventCfg_1.json",
                     "round " + std::to_string(round) + " has a goal");
        // The null test sits in the loop condition, so a missing round gives one report and its
        // rankings are skipped, while a round without a goal still has its three rewards checked.
        for (int ranking = 1; cfg != nullptr && ranking <= 3; ++ranking) {
            rules.Expect(!cfg->GetRewardBox(ranking)->Rewards.empty(), "RaceEventCfg_1.json",
                         "round " + std::to_string(round) + " pays ranking " + std::to_string(ranking));
        }
    }
}

void CheckCollect(Rules& rules, const EventConfigs& configs) {
    // The themes are checked independently: a missing table is reported and the loop goes on to
    // the next one.
    for (int type : {1, 2}) {
        const std::string file = "CollectEventCfg_" + std::to_string(type) + ".json";
        const CollectEventCfg* table = configs.GetCollectionEventCfg(type);
        if (table == nullptr) {
            rules.Fail(file, "missing");
            continue;
        }
        rules.Expect(table->MaxRank() >= 2, file, "two or more ranks");
        for (const CEBonusCfg& row : table->BonusCfgs()) {
            const std::string at = "rank " + std::to_string(row.Rank);
            rules.Expect(row.CollectNums > 0, file, at + " needs items");
            // A row with a chest may hold several rewards, but a row without one must hold exactly
            // one. With ChestID 0, both an empty list and a list of two fail.
            rules.Expect(row.ChestID > 0 ? !row.Rewards.empty() : row.Rewards.size() == 1, file,
                         at + (row.ChestID > 0 ? " chest pays something" : " without a chest pays one reward"));
        }
    }
}

void CheckQuest(Rules& rules, const EventConfigs& configs, const EventConfigs::TextLoader& loadText) {
    const TreasureQuestCfg* cfg = configs.TreasureQuest.get();
    if (cfg == nullptr) {
        rules.Fail("TreasureQuestCfg.json", "missing");
        return;
    }
    // The raw text is parsed again because the number of keys is a property of the file, not of
    // the loaded table. When the loader returns nothing the count is skipped, and a root that is
    // still null after parsing fails the rule.
    if (auto text = loadText("Configs/Game/TreasureQuestCfg.json")) {
        JsonDataPtr root;
        JsonData::Parse(*text, root);
        rules.Expect(root != nullptr && root->Count() == 30, "TreasureQuestCfg.json", "holds its 30 keys");
    }
    // Neighbouring bounds may be equal. For example, 5, 10, 20 and 40 pass, while 5, 20, 10 and 40
    // fail because the high prize bound exceeds the low prize one.
    rules.Expect(cfg->MinFinalOtherPlayers <= cfg->HighPrizeFinalOtherPlayers &&
                     cfg->HighPrizeFinalOtherPlayers <= cfg->LowPrizeFinalOtherPlayers &&
                     cfg->LowPrizeFinalOtherPlayers <= cfg->MaxFinalOtherPlayers && cfg->MaxFinalOtherPlayers <= 99 &&
                     cfg->FirstWinMinFinalOtherPlayers <= cfg->FirstWinMaxFinalOtherPlayers,
                 "TreasureQuestCfg.json", "the survivor bands are in order and within 99");
    // The sum may fall short of 1 but not pass it: 0.25 + 0.25 + 0.5 is accepted, 0.5 + 0.5 + 0.25
    // is not.
    rules.Expect(cfg->DefaultUltimatePrizeRate + cfg->DefaultLowPrizeMaxRate + cfg->DefaultHighPrizeMaxRate <= 1.0f,
                 "TreasureQuestCfg.json", "the band chances sum to at most 1");
    const float shares[] = {cfg->FailMinPercentInRange1, cfg->FailMaxPercentInRange1, cfg->FailMinPercentInRange2,
                            cfg->FailMaxPercentInRange2, cfg->FailMinPercentInLevel1, cfg->FailMaxPercentInLevel1,
                            cfg->FailMinPercentInLevel2, cfg->FailMaxPercentInLevel2, cfg->FailMinPercentInLevel4,
                            cfg->FailMaxPercentInLevel4, cfg->FailMinPercentInLevel6, cfg->FailMaxPercentInLevel6};
    // One report covers the twelve shares, however many of them are out of range.
    rules.Expect(std::all_of(std::begin(shares), std::end(shares), [](float s) { return s >= 0 && s <= 1; }),
                 "TreasureQuestCfg.json", "the faller shares lie between 0 and 1");
}

// Counts rewards with types 100, 200 and 300 spread out into single pieces, and any other reward
// as one whatever its Count. A type 100 reward with Count 3 beside a type 5 reward with Count 50
// gives 3 + 1 = 4.
int ExpandedCount(const std::vector<Reward>& rewards) {
    int count = 0;
    for (const Reward& reward : rewards) {
        count += reward.Type == 100 || reward.Type == 200 || reward.Type == 300 ? reward.Count : 1;
    }
    return count;
}

void CheckChallenges(Rules& rules, const EventConfigs& configs) {
    if (const MagicChallengeCfg* magic = configs.MagicChallenge.get()) {
        for (int box = 1; box <= MagicChallengeCfg::MaxRewardCount; ++box) {
            const auto* rewards = magic->GetRewards(box);
            // The limit here is on list entries, not on the expanded count that the chests below
            // use.
            rules.Expect(rewards != nullptr && !rewards->empty() && rewards->size() <= 4, "MagicChallengeCfg.json",
                         "box " + std::to_string(box) + " pays one to four rewards");
        }
    } else {
        rules.Fail("MagicChallengeCfg.json", "missing");
    }
    for (int box = 1; box <= 12; ++box) {
        const auto found = configs.TCBoxes.find(box);
        // The end() test must come first, since the later terms dereference the iterator. One
        // chest gives at most one report, whichever of its conditions fails.
        const bool good = found != configs.TCBoxes.end() && found->second.KeyNum >= 1 &&
                          !found->second.Rewards.empty() && ExpandedCount(found->second.Rewards) <= 4;
        rules.Expect(good, "TCRewardCfg.json", "chest " + std::to_string(box) + " has a price and up to four rewards");
    }
}

void CheckOffers(Rules& rules, const EventConfigs& configs) {
    for (int id = 1; id <= 4; ++id) {
        const PiggyBankCfg* row = configs.GetPiggyBankCfg(id);
        // Both comparisons are strict, so a bank whose MinCoins equals its MaxCoins is rejected. A
        // missing row fails the same rule through the null test.
        rules.Expect(row != nullptr && row->MinCoins > 0 && row->MinCoins < row->MaxCoins && row->Multiply >= 1,
                     "PiggyBankCfg.json",
                     "piggy " + std::to_string(id) + " has 0 < MinCoins < MaxCoins, Multiply >= 1");
    }
    for (int rank = 1; rank <= MysterGiftCfg::MaxRank; ++rank) {
        const MysterGiftCfg* box = configs.GetMysterGiftCfg(rank);
        const std::string at = "box " + std::to_string(rank);
        if (box == nullptr) {
            rules.Fail("MysteriousGiftCfg.json", at + " is missing");
            continue;
        }
        rules.Expect(box->ProductID == 0 || (box->ProductID >= 51 && box->ProductID <= 58), "MysteriousGiftCfg.json",
                     at + " is free or sold as 51 to 58");
        rules.Expect(!box->Rewards.empty() && box->Rewards.size() <= 3, "MysteriousGiftCfg.json",
                     at + " pays one to three rewards");
        // Binds only the ranks up to FreeRank, which must be free. Higher ranks pass here whether
        // they are free or sold.
        rules.Expect(rank > MysterGiftCfg::FreeRank || box->IsFree(), "MysteriousGiftCfg.json", at + " is free");
    }
    std::set<int> holidays;
    for (const HolidaySaleCfg& row : configs.HolidaySales) {
        const std::string at = "holiday " + std::to_string(static_cast<int>(row.Type));
        holidays.insert(static_cast<int>(row.Type));
        rules.Expect(row.StartDate < row.EndDate, "HolidaySaleCfg.json", at + " starts before it ends");
        // The end may run seven days past the season, so a sale that begins in the last days of
        // December 2027 can finish in early January 2028.
        rules.Expect(row.StartDate >= kSeasonStart && row.EndDate <= kSeasonEnd + kDaySeconds * 7,
                     "HolidaySaleCfg.json", at + " lies in the season from December 2026 to 2027");
        for (const HolidaySaleCfg& other : configs.HolidaySales) {
            // Periods may touch: one may start at the very moment another ends. The address
            // comparison keeps a row from clashing with itself, and an overlapping pair is
            // reported twice, once from each side.
            rules.Expect(&other == &row || other.EndDate <= row.StartDate || other.StartDate >= row.EndDate,
                         "HolidaySaleCfg.json", at + " overlaps another holiday's period");
        }
    }
    // Comparing whole sets catches both a holiday without a row and a type outside 1 to 7.
    rules.Expect(holidays == std::set<int>{1, 2, 3, 4, 5, 6, 7}, "HolidaySaleCfg.json",
                 "one row for each holiday 1 to 7");
}

}  // namespace

// A missing table usually counts as one problem because its detailed rules are skipped, so the
// total can rise once the file is supplied.
int ReportEventContentProblems(const EventConfigs& configs, const EventConfigs::TextLoader& loadText) {
    Rules rules;
    CheckCalendar(rules, configs);
    CheckStickers(rules, configs);
    CheckRace(rules, configs);
    CheckCollect(rules, configs);
    CheckQuest(rules, configs, loadText);
    CheckChallenges(rules, configs);
    CheckOffers(rules, configs);
    return rules.problems;
}

}  // namespace lb::events
