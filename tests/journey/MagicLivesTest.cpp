// The magic challenge's hats running out: a player at the challenge's fifth level (the first box already taken)
// loses it three times; the last hat sends the ladder back to its first level and the life shop opens by itself
// with five hours to wait. The hats come back three ways: for 900 of the player's 1000 coins, for three videos
// (the shop counting them), and by the five hours passing while the shop is open. Won again, the third level pays
// no second box.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "journey/MagicGarden.h"

namespace lb::dev {
namespace {

constexpr const char* kTimer = "MCLifeShopAlert/Container/TimerLabel";
constexpr const char* kCoinRefill = "MCLifeShopAlert/Container/CoinLifePanel/Button";
constexpr const char* kVideoRefill = "MCLifeShopAlert/Container/AdLifePanel/Button";
constexpr const char* kVideoProgress = "AdLifePanel/Progress/ProgressLabel";
constexpr int kRefillSeconds = events::MagicChallengeCfg::LifeRefillTime;

class MagicLives : public MagicGarden {
  protected:
    // "HH:MM:SS" as the shop's count-down writes it, in whole seconds.
    static int ClockSeconds(const std::string& text) {
        int hours = 0, minutes = 0, seconds = 0;
        if (std::sscanf(text.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) != 3) {
            return -1;
        }
        return hours * 3600 + minutes * 60 + seconds;
    }

    static void SetCoins(int32_t coins) {
        auto& wallet = *User().CoinData();
        if (wallet.Coins() < coins) {
            wallet.Add(coins - wallet.Coins(), false);
        } else if (wallet.Coins() > coins) {
            wallet.Use(wallet.Coins() - coins, false);
        }
        DataManager::SaveUserData();
    }

    // Three losses from full hats; the last closes the failure popup into the garden, where the shop opens by
    // itself on the first level, its count-down at five hours.
    Screen LoseAllHats(const std::string& shot) {
        // A quarter of an hour of the player's time since the hats last came back (the driver's clock stands still
        // between its jumps, and each empty spell is named by the moment it began).
        Do("clock +900");
        EXPECT_EQ(Magic().CurrentLife(), 3);
        for (int lost = 1; lost <= 3; ++lost) {
            PlayChallengeLevel(false);
            if (lost < 3) {
                Tap("GameFailAlertMC/Container/CloseButton");
                WaitFor("back in the garden", [](const Screen& s) { return s.scene == kMagicScene; });
            }
            SettleGarden();
        }
        EXPECT_EQ(Magic().CurrentLife(), 0);
        EXPECT_EQ(Magic().CurrentLevelID(), 1);
        const Screen shop = WaitForControl(kLifeShop);
        Wait(1);
        Snap(shot);
        const int shown = ClockSeconds(Look().Text(kTimer).value_or(""));
        EXPECT_LE(shown, kRefillSeconds);
        EXPECT_GE(shown, kRefillSeconds - 60) << Look().Text(kTimer).value_or("no count-down");
        EXPECT_NEAR(shown, Magic().GetLifeRefillSeconds(), 2);
        EXPECT_EQ(Look().Text(kVideoProgress).value_or(""), "0|3");
        ExpectNoRawTexts(shop);
        return shop;
    }

    void ExpectShopClosedWithFullHats() {
        WaitFor("the shop closed", [](const Screen& s) { return !s.Has(kLifeShop); });
        SettleGarden();
        EXPECT_EQ(Magic().CurrentLife(), 3);
        EXPECT_EQ(Magic().GetLifeRefillSeconds(), 0);
        EXPECT_EQ(Magic().CurrentLevelID(), 1);
    }
};

TEST_F(MagicLives, ThreeLossesOpenTheLifeShopWhichRefillsForCoinsForVideosOrInFiveHours) {
    Play([&] {
        // Thursday 10:00; the challenge's start popup, and four of its levels already won, the first box taken.
        Do("clock +" + std::to_string(static_cast<int>(3 * kDay)));
        StartAt({.level = 101, .coins = 1500, .stars = 0, .building = 3, .room = 1, .tasksDone = 2});
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        AnswerPopupsUntil("the challenge's start popup", [](const Screen& s) { return s.Has(kStartPlay); });
        for (int won = 1; won <= 4; ++won) {
            Magic().LevelCompleted();
        }
        Magic().ClaimReward(1);
        Magic().SynLevel();
        Tap(kStartPlay);
        WaitFor("the garden", [](const Screen& s) { return s.scene == kMagicScene; });
        SettleGarden();
        EXPECT_EQ(Magic().CurrentLevelID(), 5);
        EXPECT_TRUE(Look().Shows("Level 5")) << Look().Describe();
        Snap("garden-at-level-5");

        // Coins: 900 of 1000.
        SetCoins(1000);
        LoseAllHats("life-shop");
        EXPECT_EQ(Look().Text("CoinLifePanel/Button/Coin").value_or(""), "<sprite=Kit-Icon-Coin> 900");
        Tap(kCoinRefill);
        ExpectShopClosedWithFullHats();
        EXPECT_EQ(User().CoinData()->Coins(), 100);
        ExpectCounter(Look(), kCoins, 100);
        Snap("hats-bought");

        // Three videos, each counted by the shop, which stays open until the third.
        LoseAllHats("life-shop-again");
        for (int watched = 1; watched <= events::MagicChallengeCfg::RefillVideos; ++watched) {
            Tap(kVideoRefill);
            AnswerConsent();
            if (watched < events::MagicChallengeCfg::RefillVideos) {
                const Screen counted = WaitFor("the video counted", [&](const Screen& s) {
                    return s.Text(kVideoProgress) == std::to_string(watched) + "|3";
                });
                EXPECT_EQ(Magic().CurrentLife(), 0);
                Wait(1);
                Snap("life-shop-video-" + std::to_string(watched));
                ExpectNoRawTexts(counted);
                WaitFor("the next video", [](const Screen& s) { return s.Has(kVideoRefill); });
            }
        }
        ExpectShopClosedWithFullHats();
        EXPECT_EQ(Magic().RefillVideoCount(), 0);
        EXPECT_EQ(User().CoinData()->Coins(), 100);
        Snap("hats-for-videos");

        // Five hours with the shop open: it closes by itself as the hats come back.
        LoseAllHats("life-shop-a-third-time");
        Do("clock +" + std::to_string(kRefillSeconds));
        ExpectShopClosedWithFullHats();
        EXPECT_EQ(User().CoinData()->Coins(), 100);
        Snap("hats-after-five-hours");

        // The ladder again: the third level's box was taken before and pays nothing now.
        for (int level = 1; level <= 3; ++level) {
            PlayChallengeLevel(true);
            SettleGarden();
        }
        EXPECT_TRUE(_boxes.empty());
        EXPECT_FALSE(Magic().CanClaimReward());
        EXPECT_EQ(Magic().CurrentLevelID(), 4);
        EXPECT_EQ(FlowerClip(), "Collect_3");
        Snap("garden-level-3-again");
    });
}

}  // namespace
}  // namespace lb::dev
