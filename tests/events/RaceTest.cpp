/*
 * Checks the race event from its parts upward: how opponents get their ability, how a round moves
 * and ranks its five tracks, and how the weekly record opens, pays and reloads. The tests set
 * time, random draws, configs and stored files by hand, and nothing passes from one test to the
 * next. Record tests keep to one order: CheckActive opens the window, JoinNextRace starts a round,
 * LevelCompleted moves it, CheckRaceStatus settles it and ClaimReward pays. A fixed random source
 * goes into the context before any round is played, because it decides how the opponents move.
 */
#include "EventTestSupport.h"
#include "events/race/PlayerAbilityCfg.h"
#include "events/race/RaceChallengeData.h"
#include "events/race/RaceRound.h"

namespace lb::events::test {
namespace {

using A = RacePlayerAbility;

// Every float draw gives the same value and every integer draw its lower bound.
class FixedRandom final : public EventRandom {
  public:
    explicit FixedRandom(float unit) : unit(unit) {}
    int IntBetween(int a, int b) override { return std::min(a, b); }
    float Unit() override { return unit; }
    float unit;
};

// All three calls in the loop draw from one seeded generator, so adding, removing or reordering a
// call shifts the later draws and the Pro count with them.
TEST(RacerModel, AbilitiesFollowTheRoundsWonAndLost) {
    SeededEventRandom random(3);
    int pro = 0;
    for (int i = 0; i < 400; ++i) {
        for (A a : PlayerAbilityCfg::CreatePlayerAbility(random, RaceType::Sled, 0, 0)) {
            EXPECT_NE(a, A::Expert);
            pro += a == A::Pro ? 1 : 0;
        }
        for (A a : PlayerAbilityCfg::CreatePlayerAbility(random, RaceType::Sled, 0, 2)) {
            EXPECT_NE(a, A::Expert);
        }
        EXPECT_EQ(PlayerAbilityCfg::CreatePlayerAbility(random, RaceType::Sled, 2, 0)[0], A::Expert);
    }
    // Four opponents over 400 rounds make the 1600 draws, so about 48 Pros are expected. The
    // bounds are wide enough to hold for another seed.
    EXPECT_GT(pro, 10);
    EXPECT_LT(pro, 100);  // about 3 % of 1600
    FixedRandom low(0.005f);
    const auto hard = PlayerAbilityCfg::CreatePlayerAbility(low, RaceType::Sled, 2, 3);
    EXPECT_EQ(hard[0], A::Expert);
    EXPECT_EQ(hard[1], A::Expert);  // 0.005 < 0.01 once an expert is in
    // Same arguments as above, but 0.05 is not below 0.01, so the second opponent becomes a Pro
    // instead of a second Expert.
    FixedRandom mid(0.05f);
    EXPECT_EQ(PlayerAbilityCfg::CreatePlayerAbility(mid, RaceType::Sled, 2, 3)[1], A::Pro);
}

TEST(RacerModel, LevelsPlayedWhileAwayAndRates) {
    FakeClock clock;
    clock.now = 1'000'000;
    // An opponent's progress is worked out from the seconds since its last level. 900 and 901
    // seconds pin the limit for an Expert: exactly 900 still gives nothing. The row with goal 0
    // shows that an opponent already past its goal gains no level, although 1100 seconds would be
    // long enough.
    struct Case {
        double elapsed;
        A ability;
        int levels, goal, expected;
    };
    for (const Case& c :
         {Case{36000, A::Bad, 10, 20, 2}, Case{100000, A::Bad, 10, 20, 3}, Case{901, A::Expert, 2, 20, 1},
          Case{900, A::Expert, 2, 20, 0}, Case{1100, A::Expert, 10, 0, 0}, Case{7200, A::Normal, 0, 20, 4}}) {
        EXPECT_EQ(PlayerAbilityCfg::GetLevelNumFromEndedTime(clock, clock.now - c.elapsed, c.ability, c.levels, c.goal),
                  c.expected)
            << c.elapsed;
    }
    // A negative end time counts as no time at all, not as a very long absence.
    EXPECT_EQ(PlayerAbilityCfg::GetLevelNumFromEndedTime(clock, -1, A::Expert, 0, 20), 0);
    // Without server time no levels are granted, even though 999,999 seconds seem to have passed
    // since time 1.
    clock.hasServer = false;
    EXPECT_EQ(PlayerAbilityCfg::GetLevelNumFromEndedTime(clock, 1, A::Expert, 0, 20), 0);
    // The lookups must give a rate for 7, -1 and RaceType::None as well, not just for 0 with a
    // named race type.
    EXPECT_FLOAT_EQ(PlayerAbilityCfg::GetLevelFailRate(RaceType::Sled, 7), 0.5f);
    EXPECT_FLOAT_EQ(PlayerAbilityCfg::GetLevelMissRate(RaceType::Knight, -1), 0.6f);
    EXPECT_FLOAT_EQ(PlayerAbilityCfg::GetLevelConsecutiveRate(RaceType::None, 0), 0.3f);
    EXPECT_FLOAT_EQ(PlayerAbilityCfg::GetLevelFailRate(RaceType::Sled, 0), 0.1f);
}

// Builds a round straight from saved JSON, so a test can start in the middle of a race. Parsing is
// checked with EXPECT because ASSERT needs a function that returns void.
RaceRound RoundFrom(const std::string& json) {
    JsonDataPtr root;
    EXPECT_TRUE(JsonData::Parse(json, root));
    RaceRound round;
    round.InitWithCoder(VTDecoder(root.get()));
    // The JSON used here carries no goals, so each track gets 10 after decoding; a track at 9 is
    // then one level from the end.
    for (auto& [track, player] : round.RacePlayers()) {
        player.SetGoalLevels(10);
    }
    return round;
}

// Both runners reach 10 in the same pass, so levels alone cannot order them. The opponent was 3rd
// and the player 4th before it, and they keep those places. Ranking by position in the list would
// put the player, who comes first there, ahead.
TEST(RaceRound, FinishersInOnePassAreOrderedByTheirEarlierRanking) {
    EventWorld world;
    FixedRandom winAll(0.99f);
    world.context.Random = &winAll;
    // Two opponents finished; the player (4th) and an opponent (3rd) both stand at 9 of 10.
    RaceRound round = RoundFrom(R"({"4": [{"8": 9, "9": 4, "b": 9, "c": 4},
        {"3": 1, "4": 2, "7": true, "8": 10}, {"3": 1, "4": 3, "7": true, "8": 10, "9": 2},
        {"3": 1, "4": 4, "8": 9, "9": 3}, {"3": 1, "4": 5, "9": 5}]})");
    ASSERT_TRUE(round.IsWellFormed());
    EXPECT_FALSE(round.IsFinished());
    round.LevelEnded(world.context, false, true);
    EXPECT_TRUE(round.IsFinished());
    EXPECT_EQ(round.GetRacePlayerYou()->Ranking(), 4);
    EXPECT_EQ(round.GetRacePlayer(4)->Ranking(), 3);
    EXPECT_FALSE(round.IsWin());
    // A fresh round reports true here, as the next test shows; a pass that moved the player leaves
    // it false.
    EXPECT_FALSE(round.IsSynedAlert());
    // Track 5 has not reached the goal, so only the finished state of the round can hold it still
    // while the draws stay as they were.
    const int levels = round.GetRacePlayer(5)->Levels();
    round.LevelEnded(world.context, false, true);  // a finished round no longer moves
    EXPECT_EQ(round.GetRacePlayer(5)->Levels(), levels);
}

TEST(RaceRound, NewRoundAndKnightFallBack) {
    EventWorld world;
    const RaceRoundCfg* cfg = world.configs.GetRaceCfg(1)->GetFirstRaceRoundCfg();
    RaceRound round(world.context, *cfg, 0, 0);
    for (int track = 1; track <= 5; ++track) {
        EXPECT_EQ(round.GetRacePlayer(track)->Ranking(), track);
        EXPECT_EQ(round.GetRacePlayer(track)->GoalLevels(), 10);
    }
    EXPECT_TRUE(round.IsSynedAlert());
    // The round is a temporary that dies at the end of this statement, so the player is taken by
    // value. The saved entry without a track number comes back as track 1.
    RacePlayer knight = RoundFrom(R"({"1": 2, "4": [{"1": 2, "8": 5}]})").RacePlayers().at(1);
    EXPECT_TRUE(knight.DoLevelEnded(true));
    EXPECT_EQ(knight.Levels(), 0);
    EXPECT_EQ(knight.LevelsFailbackAlert(), 5);
    // The second loss starts from 0 levels. It must not overwrite the remembered drop of 5 with a
    // drop of 0.
    EXPECT_TRUE(knight.DoLevelEnded(true));
    EXPECT_EQ(knight.LevelsFailbackAlert(), 5);
}

TEST(RaceRecord, WeeklyWindowOpensAndRepairs) {
    EventWorld world;
    auto race = world.Make<RaceChallengeData>();
    world.clock.SetLocal(2027, 1, 2, 10);  // Saturday, never had a race
    race->CheckActive();
    ASSERT_TRUE(race->IsActive());
    // Midnight at the start of Friday the 8th less one hour: the window closes on Thursday at
    // 23:00, whichever day it opened.
    EXPECT_EQ(race->ActiveEndDate(), static_cast<double>(*LocalMidnight(2027, 1, 8) - 3600));
    race->DidFinished();
    world.clock.SetLocal(2027, 1, 9, 10);  // next Saturday: had one, waits for Monday
    race->CheckActive();
    EXPECT_FALSE(race->IsActive());
    world.clock.SetLocal(2027, 1, 14, 23, 30);  // Thursday 23:30
    race->CheckActive();
    EXPECT_FALSE(race->IsActive());
    // One second before the Thursday close a new window may still open, while 23:30 on the same
    // day was too late.
    world.clock.SetLocal(2027, 1, 14, 22, 59, 59);
    race->CheckActive();
    EXPECT_TRUE(race->IsActive());
    // Counts opened windows, not joined rounds: JoinNextRace was never called here.
    EXPECT_EQ(race->JoinNum(), 2);

    // A window of 4 days and a clock set back 10 days before it: 14 days to the end, two whole weeks back.
    world.clock.SetLocal(2027, 1, 11, 9);
    const double begin = world.clock.now;
    const double end = begin + 4 * 86400.0;
    // Going back 10 days leaves 14 days to the end, so both dates move by 14 days and the new end
    // falls exactly on the current time, which still counts as active. Going back 2 days leaves 6,
    // less than a week, so the end stays and only the begin is pulled back to now.
    struct Case {
        double back;
        double beginAfter, endAfter;
    };
    for (const Case& c :
         {Case{10 * 86400.0, begin - 14 * 86400.0, end - 14 * 86400.0}, Case{2 * 86400.0, begin - 2 * 86400.0, end}}) {
        auto moved = world.Make<RaceChallengeData>();
        world.clock.now = begin;
        moved->ActiveNewRace(begin, end, RaceType::Sled);
        world.clock.now = begin - c.back;
        EXPECT_TRUE(moved->IsActive());
        EXPECT_EQ(moved->ActiveBeginDate(), c.beginAfter);
        EXPECT_EQ(moved->ActiveEndDate(), c.endAfter);
    }
}

TEST(RaceRecord, RoundsAreWonClaimedOnceAndAdvance) {
    EventWorld world;
    FixedRandom stall(0.0f);  // opponents skip every turn
    world.context.Random = &stall;
    world.clock.SetLocal(2027, 1, 11, 9);
    auto race = world.Make<RaceChallengeData>();
    race->CheckActive();
    race->JoinNextRace();
    ASSERT_TRUE(race->IsInRaceRound());
    // The first round's goal is 10 levels, so ten wins finish it, with a loss before each one to
    // show that the sled does not fall back.
    for (int i = 0; i < 10; ++i) {
        race->LevelFail();  // a lost level costs a sled nothing
        race->LevelCompleted();
    }
    EXPECT_EQ(race->InfoStaus(), RCStaus::Racing);  // settled by the lobby
    race->CheckRaceStatus();
    ASSERT_EQ(race->InfoStaus(), RCStaus::Win);
    race->JoinNextRace();  // the reward waits
    EXPECT_EQ(race->GetRaceRound()->RoundID(), 1);
    race->ClaimReward();
    // The second claim finds nothing left to collect, so the coins stay at 300.
    race->ClaimReward();
    EXPECT_EQ(world.player.Coins(), 300);
    EXPECT_EQ(race->InfoStaus(), RCStaus::Ready);
    EXPECT_EQ(race->DisplayRoundID(), 2);
    race->JoinNextRace();
    EXPECT_EQ(race->GetRaceRound()->RoundID(), 2);
    EXPECT_EQ(race->WinNum(), 1);

    auto again = world.Restart<RaceChallengeData>();
    ASSERT_NE(again->GetRaceRound(), nullptr);
    EXPECT_EQ(again->InfoStaus(), RCStaus::Racing);
    EXPECT_EQ(again->GetRaceRound()->GetRacePlayer(3)->Ability(), race->GetRaceRound()->GetRacePlayer(3)->Ability());
    // The goal of 15 belongs to the second round, so the reload brought back the running round and
    // not the first one.
    EXPECT_EQ(again->GetRaceRound()->GetRacePlayerYou()->GoalLevels(), 15);
}

TEST(RaceRecord, ClaimingTheLastRoundFinishesTheWeek) {
    EventWorld world;
    FixedRandom stall(0.0f);
    world.context.Random = &stall;
    world.clock.SetLocal(2027, 1, 11, 9);
    auto race = world.Make<RaceChallengeData>();
    race->CheckActive();
    for (int round = 1; round <= RaceCfg::MaxRound; ++round) {
        EXPECT_EQ(race->DisplayRoundID(), round);
        race->JoinNextRace();
        // Rounds have different goals (10, then 15), so the loop plays until the round is over.
        // The cap of 100 keeps a round that never ends from hanging the test.
        for (int i = 0; i < 100 && race->IsInRaceRound(); ++i) {
            race->LevelCompleted();
        }
        race->CheckRaceStatus();
        ASSERT_EQ(race->InfoStaus(), RCStaus::Win) << round;
        race->ClaimReward();
    }
    EXPECT_EQ(race->InfoStaus(), RCStaus::Finished);
    EXPECT_EQ(race->WinNum(), 2);
    EXPECT_FALSE(race->IsActive());
    // Finishing early must not open a second window in the same week, so JoinNum stays at 1.
    race->CheckActive();  // the week's window has not ended
    EXPECT_FALSE(race->IsActive());
    EXPECT_EQ(race->JoinNum(), 1);
}

TEST(RaceRecord, NothingToRaceRefusesTheJoinAndBadRoundsAreDropped) {
    EventWorld world;
    world.clock.SetLocal(2027, 1, 11, 9);
    auto race = world.Make<RaceChallengeData>();
    race->CheckActive();
    // A copy, so the races can be put back before the reload below. The refused join has to leave
    // the record Ready with no half-made round.
    const auto races = world.configs.Races;
    world.configs.Races.clear();
    race->JoinNextRace();
    EXPECT_EQ(race->InfoStaus(), RCStaus::Ready);
    EXPECT_EQ(race->GetRaceRound(), nullptr);
    EXPECT_FALSE(race->IsInRaceRound());
    world.configs.Races = races;

    // A saved round without the player's track cannot be raced: it is dropped on load.
    world.store.files["/RaceChallengeData.bin"] =
        R"({"1": 1, "2": 1, "3": 1798966800, "4": 1799312400, "8": 2, "7": {"4": [{"3": 1, "4": 2}]}})";
    auto loaded = world.Restart<RaceChallengeData>();
    EXPECT_EQ(loaded->GetRaceRound(), nullptr);
    EXPECT_EQ(loaded->InfoStaus(), RCStaus::Ready);
    EXPECT_EQ(loaded->OpenLevelID(), world.player.level);
}

}  // namespace
}  // namespace lb::events::test
