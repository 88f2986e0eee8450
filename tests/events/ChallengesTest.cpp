#include <fmt/format.h>

#include <cmath>

#include "EventTestSupport.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "puzzle/model/level/LevelCfg.h"

namespace lb::events::test {
namespace {

TEST(SuperRainbow, StepsActivateHoldAndReset) {
    EventWorld world;
    world.clock.SetLocal(2027, 2, 1, 10);
    auto rainbow = world.Make<SuperRainbowData>();
    rainbow->CheckActive();
    ASSERT_TRUE(rainbow->IsActive());
    EXPECT_TRUE(rainbow->CanAutoShow());
    for (int i = 0; i < 9; ++i) {
        rainbow->LevelCompleted();
    }
    rainbow->LevelFail();  // below ten nothing is lost
    EXPECT_EQ(rainbow->ProgressCount(), 9);
    rainbow->VideoAdCompleted();
    EXPECT_TRUE(rainbow->IsSuperRainbowActivated());
    rainbow->VideoAdCompleted();
    rainbow->LevelCompleted();
    EXPECT_EQ(rainbow->ProgressCount(), 10);
    // Every change is saved: a level begun with the streak and never ended resets it after a restart.
    rainbow->NeedResetProgress();
    auto restarted = world.Restart<SuperRainbowData>();
    EXPECT_EQ(restarted->ProgressCount(), 0);
    EXPECT_EQ(restarted->ProgressCountDisplay(), 0);
    rainbow->LevelCompleted();
    EXPECT_EQ(world.Restart<SuperRainbowData>()->ProgressCount(), 10);
    rainbow->LevelFail();
    EXPECT_EQ(rainbow->ProgressCount(), 0);
    EXPECT_EQ(world.Restart<SuperRainbowData>()->ProgressCount(), 0);

    world.clock.Advance(604800);
    EXPECT_TRUE(rainbow->IsExpired());
    rainbow->DidFinished();
    world.clock.Advance(86399);
    rainbow->CheckActive();
    EXPECT_FALSE(rainbow->IsActive());
    world.clock.Advance(1);
    rainbow->CheckActive();
    EXPECT_TRUE(rainbow->IsActive());
    world.clock.Advance(-3600);  // clock set back: a full window from now
    EXPECT_TRUE(rainbow->IsActive());
    EXPECT_EQ(rainbow->GetRemainSeconds(), 604800);
}

TEST(MagicChallenge, WeeklyWindowSetsBoxesAndLives) {
    EventWorld world;
    world.player.level = 100;
    world.clock.SetLocal(2027, 1, 7, 10);  // Thursday
    auto magic = world.Make<MagicChallengeData>();
    magic->CheckActive();
    EXPECT_FALSE(magic->IsActive());
    world.player.level = 101;
    world.clock.SetLocal(2027, 1, 6, 10);  // Wednesday
    magic->CheckActive();
    EXPECT_FALSE(magic->IsActive());
    world.clock.SetLocal(2027, 1, 7, 10);
    magic->CheckActive();
    ASSERT_TRUE(magic->IsActive());
    EXPECT_EQ(magic->ChallengeID(), 1);
    EXPECT_EQ(magic->ActiveEndDate(), static_cast<double>(*LocalMidnight(2027, 1, 11) - 3600));
    EXPECT_EQ(magic->CurrentLevelAddress(), "Configs/Levels/ChallengeLevel_1/Level_1.json");

    std::vector<int> rewardIDs;
    for (int level = 1; level <= 8; ++level) {
        rewardIDs.push_back(magic->GetRewardID());
        magic->LevelCompleted();
    }
    rewardIDs.push_back(magic->GetRewardID());
    EXPECT_EQ(rewardIDs, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 3}));
    EXPECT_EQ(magic->CurrentLevelNumber(), 8);
    magic->ClaimReward(1);
    magic->ClaimReward(1);
    EXPECT_EQ(world.player.Coins(), 300);
    auto root = [&] {
        magic->Save();
        return world.store.Root("/ChallengeData.bin");
    }();
    EXPECT_EQ(Json::TryToGetStringValue(root.get(), "8"), "1#0#0");

    // Lives: two losses keep the level, the third sends it back to 1 and starts the timer.
    magic->LevelFail();
    magic->LevelFail();
    EXPECT_EQ(magic->CurrentLife(), 1);
    EXPECT_EQ(magic->CurrentLevelID(), 9);
    magic->LevelFail();
    EXPECT_EQ(magic->CurrentLevelID(), 1);
    EXPECT_TRUE(magic->IsEmptyLives());
    EXPECT_TRUE(magic->CheckShowLifeShop());
    world.clock.Advance(4 * 3600);
    EXPECT_EQ(magic->GetLifeRefillSeconds(), 3600);
    magic->DidWatchVideo();
    magic->DidWatchVideo();
    world.clock.Advance(3600);
    EXPECT_FALSE(magic->IsEmptyLives());
    EXPECT_EQ(magic->RefillVideoCount(), 0);
    // A level left by closing the game costs a life at the next start.
    magic->SetNeedCostLife(true);
    auto restarted = world.Restart<MagicChallengeData>();
    restarted->CheckCostLife();
    EXPECT_EQ(restarted->CurrentLife(), 2);
    EXPECT_FALSE(restarted->CanClaimReward(1));

    // The clock set back 8 days during the window's first day moves it back a week.
    world.clock.SetLocal(2027, 1, 7, 10);
    auto moved = world.Make<MagicChallengeData>();
    moved->CheckActive();
    const double end = moved->ActiveEndDate();
    world.clock.Advance(-8 * 86400.0);
    EXPECT_TRUE(moved->IsActive());
    EXPECT_EQ(moved->ActiveEndDate(), end - 604800);
}

// Lives bought with coins: the charge is saved in the player's file under the empty spell's name, then the
// record's own file. With that second write lost, the next look at the lives gives them back, once; a later
// empty spell is paid for anew.
TEST(MagicChallenge, LivesPaidBeforeALostWriteComeBackAtTheNextLook) {
    EventWorld world;
    world.player.level = 101;
    world.clock.SetLocal(2027, 1, 7, 10);
    auto magic = world.Make<MagicChallengeData>();
    magic->CheckActive();
    for (int i = 0; i < MagicChallengeCfg::MaxLifeCount; ++i) {
        magic->LevelFail();
    }
    ASSERT_TRUE(magic->IsEmptyLives());
    world.player.AddPaidClaim(magic->RefillClaim());
    world.store.failWrites = true;
    magic->Refill();
    world.store.failWrites = false;
    auto restarted = world.Restart<MagicChallengeData>();
    EXPECT_EQ(restarted->CurrentLife(), 0);
    EXPECT_FALSE(restarted->IsEmptyLives());
    EXPECT_EQ(restarted->CurrentLife(), MagicChallengeCfg::MaxLifeCount);
    EXPECT_EQ(world.Restart<MagicChallengeData>()->CurrentLife(), MagicChallengeCfg::MaxLifeCount);
    world.clock.Advance(60);
    for (int i = 0; i < MagicChallengeCfg::MaxLifeCount; ++i) {
        restarted->LevelFail();
    }
    EXPECT_TRUE(restarted->IsEmptyLives());
    EXPECT_TRUE(world.Restart<MagicChallengeData>()->IsEmptyLives());
}

// Each empty spell has a name of its own even when the clock stands still (as in a replay), so that lives paid
// for once do not come back for free at every later spell; a save from before the spells were counted still
// finds the charge made under the name it had then.
TEST(MagicChallenge, EachEmptySpellIsPaidForAnewUnderAStillClock) {
    EventWorld world;
    world.player.level = 101;
    world.clock.SetLocal(2027, 1, 7, 10);
    auto magic = world.Make<MagicChallengeData>();
    magic->CheckActive();
    const auto loseAllLives = [&](MagicChallengeData& record) {
        for (int i = 0; i < MagicChallengeCfg::MaxLifeCount; ++i) {
            record.LevelFail();
        }
    };
    loseAllLives(*magic);
    world.player.AddPaidClaim(magic->RefillClaim());
    magic->Refill();
    loseAllLives(*magic);
    EXPECT_TRUE(magic->IsEmptyLives());
    EXPECT_TRUE(world.Restart<MagicChallengeData>()->IsEmptyLives());

    // A spell saved without its number: the charge of that time is found under the old name.
    const double lost = world.context.Now() - 60.25;
    world.store.files["/ChallengeData.bin"] = fmt::format(R"({{"1":1,"2":{},"3":{},"4":1,"5":1,"7":{},"8":"0#0#0"}})",
                                                          magic->ActiveBeginDate(), magic->ActiveEndDate(), lost);
    world.player.AddPaidClaim("MagicChallengeLives/" + std::to_string(std::llround(lost * 1000.0)));
    auto old = world.Restart<MagicChallengeData>();
    EXPECT_FALSE(old->IsEmptyLives());
    EXPECT_EQ(old->CurrentLife(), MagicChallengeCfg::MaxLifeCount);
}

// The third video is counted in one write and its lives in the next: with that one lost, the next look at the
// lives gives them back and starts the count again; two videos alone give nothing.
TEST(MagicChallenge, TheLastVideoPaysItsLivesAfterALostWrite) {
    EventWorld world;
    world.player.level = 101;
    world.clock.SetLocal(2027, 1, 7, 10);
    auto magic = world.Make<MagicChallengeData>();
    magic->CheckActive();
    for (int i = 0; i < MagicChallengeCfg::MaxLifeCount; ++i) {
        magic->LevelFail();
    }
    ASSERT_TRUE(magic->IsEmptyLives());
    for (int i = 1; i < MagicChallengeCfg::RefillVideos; ++i) {
        magic->DidWatchVideo();
    }
    EXPECT_TRUE(world.Restart<MagicChallengeData>()->IsEmptyLives());
    magic->DidWatchVideo();
    world.store.failWrites = true;
    magic->VideoRefill();
    world.store.failWrites = false;
    auto restarted = world.Restart<MagicChallengeData>();
    EXPECT_EQ(restarted->RefillVideoCount(), MagicChallengeCfg::RefillVideos);
    EXPECT_FALSE(restarted->IsEmptyLives());
    EXPECT_EQ(restarted->CurrentLife(), MagicChallengeCfg::MaxLifeCount);
    auto again = world.Restart<MagicChallengeData>();
    EXPECT_EQ(again->CurrentLife(), MagicChallengeCfg::MaxLifeCount);
    EXPECT_EQ(again->RefillVideoCount(), 0);
}

// A box the configuration gives no rewards is still marked claimed: the scene's chain would otherwise reach for
// it after every return, with its node already gone.
TEST(MagicChallenge, BoxWithoutRewardsIsClaimedOnce) {
    EventWorld world;
    world.player.level = 101;
    world.clock.SetLocal(2027, 1, 7, 10);
    auto cfg = std::make_shared<MagicChallengeCfg>(*world.configs.MagicChallenge);
    cfg->Rewards.erase(2);
    world.configs.MagicChallenge = cfg;
    auto magic = world.Make<MagicChallengeData>();
    magic->CheckActive();
    for (int level = 1; level <= 6; ++level) {
        magic->LevelCompleted();
    }
    magic->ClaimReward(1);
    const int coins = world.player.Coins();
    ASSERT_EQ(magic->GetRewardID(), 2);
    ASSERT_TRUE(magic->CanClaimReward());
    magic->ClaimReward(2);
    EXPECT_FALSE(magic->CanClaimReward());
    EXPECT_EQ(world.player.Coins(), coins);
    EXPECT_FALSE(world.Restart<MagicChallengeData>()->CanClaimReward(2));
}

class TableLevels final : public EventLevels {
  public:
    std::optional<LevelFacts> GetLevelFacts(int levelID) const override {
        if (missing || levelID % 7 == 0) {
            return std::nullopt;
        }
        return LevelFacts{25 + levelID % 10, levelID % 11 == 0, levelID % 13 == 0};
    }
    int MainLevelCount() const override { return LevelConstant::MaxLevelCount; }
    bool missing = false;
};

TEST(TreasureChallenge, OpensLimitsAndCloses) {
    EventWorld world;
    struct Passed final : EventPlayer {
        int CurrentLevelID() const override { return LevelConstant::MaxLevelCount; }
        void AddReward(const Reward& reward, bool) override { coins += reward.Type == 1 ? reward.Count : 0; }
        void SaveUserData() override {}
        bool OwnsAvatar(int) const override { return false; }
        bool OwnsFrame(int) const override { return false; }
        void UnlockAvatar(int) override {}
        void UnlockFrame(int) override {}
        bool IsPassedAllLevels() const override { return passed; }
        bool passed = false;
        int coins = 0;
    } player;
    world.context.Player = &player;
    world.clock.now = 1'800'000'000;
    auto challenge = world.Make<TreasureChallengeData>();
    challenge->CheckOpen();
    EXPECT_FALSE(challenge->IsActive());
    player.passed = true;
    challenge->CheckOpen();
    ASSERT_TRUE(challenge->IsActive());
    EXPECT_TRUE(challenge->CanAutoShow());
    player.passed = false;  // an update brought new main levels
    challenge->CheckOpen();
    EXPECT_EQ(challenge->Status(), TreasureChallengeData::TreasureStatus::LimitedTime);
    EXPECT_EQ(challenge->GetRemainSeconds(), 172800);
    world.clock.Advance(172800);
    EXPECT_FALSE(challenge->IsActive());
    EXPECT_TRUE(challenge->CheckFinished());
    challenge->DidClosed();
    player.passed = true;
    challenge->CheckOpen();
    EXPECT_EQ(challenge->JoinNum(), 2);
    auto locked = world.Make<TreasureChallengeData>();
    world.store.files["/TreasureChallengeData.bin"] = R"({"1": 0, "a": 3, "6": 40, "7": 9})";
    world.store.Load(*locked);
    EXPECT_EQ(locked->JoinNum(), 3);
    EXPECT_EQ(locked->KeyNum(), 0);
    EXPECT_EQ(locked->BoxID(), 1);
}

TEST(TreasureChallenge, LevelsKeysAndChests) {
    EventWorld world;
    TableLevels levels;
    world.context.Levels = &levels;
    auto challenge = world.Make<TreasureChallengeData>();
    world.store.files["/TreasureChallengeData.bin"] = R"({"1": 1, "a": 1})";
    world.store.Load(*challenge);
    auto level = challenge->GetLevel();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->LevelID % 7 != 0 && level->LevelID % 11 != 0 && level->LevelID % 13 != 0, true);
    EXPECT_EQ(challenge->GetLevel()->LevelID, level->LevelID);
    EXPECT_EQ(world.Restart<TreasureChallengeData>()->GetLevel()->ExtraMoves, level->ExtraMoves);
    for (const auto& [round, moves, cut] :
         std::vector<std::tuple<int, int, int>>{{50, 25, 2}, {51, 40, 6}, {201, 31, 6}, {201, 30, 4}}) {
        EXPECT_EQ(TreasureChallengeData::MoveCut(round, moves), cut);
    }
    EXPECT_EQ(TreasureChallengeData::BoxCfgRow(13), 9);
    EXPECT_EQ(TreasureChallengeData::BoxCfgRow(20), 12);

    const int price = challenge->GetBoxData()->KeyNum;  // chest 1: 3 keys, coins and a random booster
    ASSERT_EQ(price, 3);
    EXPECT_EQ(challenge->GetBoxData()->Rewards.size(), 3u);
    for (int i = 0; i < 4; ++i) {
        challenge->GetLevel();
        challenge->LevelCompleted();
    }
    EXPECT_EQ(challenge->LevelRound(), 5);
    EXPECT_TRUE(challenge->CanOpenBox());
    const auto contents = challenge->GetBoxData()->Rewards;
    EXPECT_EQ(world.Restart<TreasureChallengeData>()->GetBoxData()->Rewards, contents);
    challenge->ClaimReward();
    challenge->ClaimReward();  // 1 key left of chest 2's price
    EXPECT_EQ(challenge->KeyNum(), 1);
    EXPECT_EQ(challenge->BoxID(), 2);
    EXPECT_EQ(world.player.Coins(), 150);

    // Without any readable level file the draw refills the pool once and gives no level; a drawn level whose
    // file went missing is not played either.
    ASSERT_TRUE(challenge->GetLevel());
    levels.missing = true;
    EXPECT_FALSE(challenge->GetLevel());
    challenge->LevelCompleted();
    EXPECT_FALSE(challenge->GetLevel());
}

}  // namespace
}  // namespace lb::events::test
