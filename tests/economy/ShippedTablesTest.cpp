/*
 * Walks the loaded config tables and checks their content rather than the behaviour of code. It
 * covers boosters, play-on rows, daily and monthly gifts, the wheel with its jackpot, and the
 * welcome-back gift. The free-reward tables share one check for list size, positive counts and
 * reward types that can fly in the lobby. A table edit that breaks one of these limits fails here.
 */
#include <gtest/gtest.h>

#include <set>

#include "economy/EconomyFixture.h"
#include "economy/WelcomeBackData.h"
#include "economy/daily/DailyBonusCfg.h"
#include "economy/daily/DailyBonusData.h"
#include "economy/wheel/VideoSpinCfg.h"
#include "puzzle/level/Booster.h"
#include "puzzle/model/level/PlayOnCfg.h"

namespace lb {
namespace {

// The free-reward tables must not hold what the lobby's reward flights cannot carry.
bool FliesFromTheLobby(RewardType type) {
    // A type added to the enum is accepted by default, so one that the flights cannot carry has to
    // be listed here. Numbers outside the enum are refused by IsDefinedValue().
    switch (type) {
        case RewardType::Star:
        case RewardType::Tulip:
        case RewardType::Add_5_Moves:
        case RewardType::Add_3_Moves:
        case RewardType::MergeItem:
        case RewardType::MergeEnergy:
        case RewardType::MergePicture:
        case RewardType::None:
            return false;
        default:
            return IsDefinedValue(type);
    }
}

class ShippedTables : public test::EconomyFixture {};

TEST_F(ShippedTables, EveryBoosterKindOpensAloneWithinTheFirstFiftyLevels) {
    std::set<int> levels;
    for (BoosterType type : kStockedBoosterTypes) {
        auto cfg = Config().GetBoosterCfg(type);
        ASSERT_NE(cfg, nullptr) << static_cast<int>(type);
        EXPECT_GT(cfg->UnlockLevelID, 1);
        EXPECT_LE(cfg->UnlockLevelID, 50);
        EXPECT_GT(cfg->Price, 0);
        EXPECT_EQ(cfg->Price % 10, 0);
        // insert() reports false for a level already in the set, so two kinds sharing an unlock
        // level fail. The same set then shows that the daily bonus opens at a level of its own.
        EXPECT_TRUE(levels.insert(cfg->UnlockLevelID).second) << "two kinds open at level " << cfg->UnlockLevelID;
    }
    EXPECT_FALSE(levels.contains(Config().GetGameCfg().DailyBonusUnlockLevel));
}

TEST_F(ShippedTables, EveryContinuationSellsMovesAndTheFirstOneNoEffects) {
    // Starting at 0 also makes the first price positive; after that each price must be higher than
    // the one before.
    int lastPrice = 0;
    for (int id = 1; id <= PlayOnCfg::kLastID; ++id) {
        const PlayOnCfg* row = Config().GetPlayOnCfg(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_GT(row->GetRewardCount(PlayOnType::Moves), 0) << id;
        EXPECT_GT(row->Coins, lastPrice) << id;
        lastPrice = row->Coins;
    }
    // The loop has shown that this row sells moves, so a single entry leaves no room for an
    // effect.
    EXPECT_EQ(Config().GetPlayOnCfg(1)->Rewards.size(), 1u);
}

TEST_F(ShippedTables, DailyTablesMonthlyGiftsAndTheWheelPayOnlyWhatCanFly) {
    auto check = [](const std::vector<RewardPtr>& rewards, size_t most, const std::string& where) {
        EXPECT_FALSE(rewards.empty()) << where;
        EXPECT_LE(rewards.size(), most) << where;
        for (const RewardPtr& reward : rewards) {
            EXPECT_TRUE(FliesFromTheLobby(reward->Type())) << where << " " << reward->GetRewardCfg();
            EXPECT_GT(reward->Count(), 0) << where;
        }
    };
    for (int table = DailyBonusData::kFirstCfgID; table <= DailyBonusData::kLastCfgID; ++table) {
        ASSERT_NE(Config().GetDailyBonusCfg(table), nullptr) << table;
        for (int day = 1; day <= DailyBonusCfg::kDays; ++day) {
            check(Config().GetDailyBonusCfg(table)->GetRewardForDay(day), DailyBonusCfg::kRewardsPerDay,
                  "daily " + std::to_string(table) + "/" + std::to_string(day));
        }
    }
    ASSERT_NE(Config().GetMonthlyBonusCfg(), nullptr);
    for (int day : MonthlyBonusCfg::kGiftDays) {
        check(Config().GetMonthlyBonusCfg()->GetRewardForDay(day), MonthlyBonusCfg::kRewardsPerDay,
              "monthly " + std::to_string(day));
    }
    const VideoSpinCfg* wheel = Config().GetVideoSpinCfg();
    ASSERT_NE(wheel, nullptr);
    for (int slot = 0; slot < VideoSpinCfg::kSlotCount; ++slot) {
        // A slot holds a single prize; wrapping it in a list lets the shared check take it.
        check({wheel->GetSlotPrize(slot)}, 1, "wheel " + std::to_string(slot));
    }
    EXPECT_EQ(wheel->GetSlotPrize(0)->Type(), RewardType::Coins);  // the first spin's prize is never refused
    // Jackpot rewards are drawn on each call, so one look would not be enough and 20 draws are
    // sampled.
    for (int draw = 0; draw < 20; ++draw) {
        check(wheel->GetJackpotRewards(), 4, "jackpot");
    }
    auto welcome = Config().GetWelcomeBackCfg();
    ASSERT_NE(welcome, nullptr);
    check(welcome->GetRewards(), 4, "welcome back");
}

}  // namespace
}  // namespace lb
