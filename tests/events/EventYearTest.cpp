// A simulated player lives through a year of live events on the records alone: three lobby visits a day with
// levels won and lost in between, restarts from the saved files, and a clock set back now and then. Every
// window must open and close on its days, and every reward must be paid once and in full.

#include "EventTestSupport.h"
#include "events/collect/CollectEventData.h"
#include "events/quest/TreasureQuestData.h"
#include "events/race/RaceChallengeData.h"
#include "events/sticker/StickerEventCfg.h"
#include "events/sticker/StickerEventData.h"

namespace lb::events::test {
namespace {

int CoinsOf(const std::vector<Reward>& rewards) {
    int coins = 0;
    for (const Reward& reward : rewards) {
        coins += reward.Type == kRewardCoins ? reward.Count : 0;
    }
    return coins;
}

LocalDateTime LocalOf(const FakeClock& clock, double unix) {
    return ToLocalDateTime(unix + clock.LocalOffset(unix));
}

struct YearPlayer : EventWorld {
    std::unique_ptr<StickerEventData> sticker;
    std::unique_ptr<RaceChallengeData> race;
    std::unique_ptr<CollectEventData> collect;
    std::unique_ptr<TreasureQuestData> quest;
    SeededEventRandom dice{2027};
    double trueNow = 0;

    int racesOpened = 0;
    int raceClaims = 0;
    int ranksPaid = 0;
    int collectEvents = 0;
    int setsClaimed = 0;
    int questWins = 0;
    std::set<std::int64_t> raceWindows;

    YearPlayer() {
        player.level = 20;
        Restart();
    }

    void Restart() {
        sticker = EventWorld::Restart<StickerEventData>();
        race = EventWorld::Restart<RaceChallengeData>();
        collect = EventWorld::Restart<CollectEventData>();
        quest = EventWorld::Restart<TreasureQuestData>();
        quest->SetSwitchForTests(true);
    }

    // Pays through `pay` and checks that exactly the expected coins arrived, and that doing it again pays nothing.
    template <class Pay>
    void ExpectPaidOnce(int expected, Pay&& pay) {
        const int before = player.Coins();
        pay();
        ASSERT_EQ(player.Coins() - before, expected);
        pay();
        ASSERT_EQ(player.Coins() - before, expected);
    }

    void CollectLobby() {
        const double oldBegin = collect->ActiveBeginDate();
        collect->CheckActive();
        ASSERT_TRUE(collect->IsActive());
        if (collect->ActiveBeginDate() != oldBegin && collect->CurrentRank() == 0 && collect->CurrentCollect() == 0) {
            ++collectEvents;
            // A theme ends at the midnight after its last weekday: Thursday for bows, Sunday for planes.
            const LocalDateTime end = LocalOf(clock, collect->ActiveEndDate());
            EXPECT_EQ(end.Hour * 3600 + end.Minute * 60 + end.Second, 0);
            EXPECT_EQ(end.Weekday, collect->EventType() == CollectEventType::Bowknot ? 5 : 1);
            EXPECT_GT(collect->ActiveEndDate() - collect->ActiveBeginDate(), 3600);
            EXPECT_LE(collect->ActiveEndDate() - collect->ActiveBeginDate(), 7 * 86400.0);
        }
        if (collect->IsCollectAll()) {
            return;
        }
        collect->UpdateCollection();
        while (!collect->IsCollectAll() && collect->CurrentCollect() >= collect->NextCollect()) {
            const int rank = collect->CurrentRank();
            const int coins = CoinsOf(collect->BonusCfg()->Rewards);
            ExpectPaidOnce(coins, [&] {
                if (collect->CurrentRank() == rank) {
                    collect->UpgradeRank();
                }
            });
            ASSERT_EQ(collect->CurrentRank(), rank + 1);
            ++ranksPaid;
        }
        collect->ClearClaimedRewards();
    }

    void RaceLobby() {
        const int joined = race->JoinNum();
        race->CheckActive();
        if (race->JoinNum() != joined) {
            ++racesOpened;
            // The race ends at the midnight after Thursday, one window a week.
            const LocalDateTime end = LocalOf(clock, race->ActiveEndDate());
            EXPECT_EQ(end.Weekday, 5);
            EXPECT_EQ(end.Hour + end.Minute + end.Second, 0);
            EXPECT_TRUE(raceWindows.insert(static_cast<std::int64_t>(race->ActiveEndDate())).second);
        }
        if (!race->IsActive()) {
            return;
        }
        race->CheckLevelProgress();
        race->CheckRaceStatus();
        if (race->InfoStaus() == RCStaus::Win) {
            const RaceRound* round = race->GetRaceRound();
            const int ranking = round->GetRacePlayerYou()->Ranking();
            ASSERT_LE(ranking, 3);
            const int coins = CoinsOf(round->GetRaceRoundCfg(configs)->GetRewardBox(ranking)->Rewards);
            ExpectPaidOnce(coins, [&] { race->ClaimReward(); });
            ++raceClaims;
        }
        if (race->IsExpired() || race->IsAllRaceComplete()) {
            race->DidFinished();
            EXPECT_FALSE(race->IsActive());
        } else if (race->InfoStaus() == RCStaus::Ready || race->InfoStaus() == RCStaus::Lose) {
            race->JoinNextRace();
            EXPECT_TRUE(race->IsInRaceRound());
        }
    }

    void StickerLobby() {
        if (!sticker->ShouldShowEntrance()) {
            sticker->CheckOpen();
        }
        if (sticker->ShouldShowEntrance()) {
            sticker->CheckClose();
            if (sticker->Status() == StickerEventData::EventStatus::Open) {
                sticker->CheckActivate();
            }
            if (sticker->Status() == StickerEventData::EventStatus::PrepareActive) {
                sticker->ActivateEvent();
            }
        }
        // The calendar's one window runs for ten years and the run for as long.
        ASSERT_TRUE(sticker->IsActive());
        ASSERT_FALSE(sticker->HasPassedEndDate());
        while (const int set = sticker->GetUnclaimedRewardID()) {
            const int coins = CoinsOf(sticker->GetStickerEventCfg()->GetRewardCfg(set)->Rewards);
            const int before = player.Coins();
            sticker->OnCollectReward(set);
            ASSERT_EQ(player.Coins() - before, coins);
            ++setsClaimed;
        }
        if (sticker->HasUnlockedAvatar()) {
            sticker->CollectAvatar();
        }
        for (const auto& [id, count] : sticker->GetTempStickers()) {
            sticker->OnCollectTempStickers(id);
        }
    }

    void QuestLobby() {
        quest->CheckActive();
        quest->UpdateStatus();
        if (quest->CanClaimReward()) {
            ExpectPaidOnce(quest->GetFinalRewardCoins(), [&] { quest->DidClaimed(); });
            ++questWins;
        }
        if (!quest->IsSyned()) {
            quest->Syned();
        }
        if (quest->ShouldAutoPopup()) {
            quest->DidAutoPopup();
            quest->StartChallenge(player.level);
        }
        if (quest->IsReadyToClose()) {
            quest->AddDisplayNumToClose();
        }
        if (quest->IsOpen() && quest->QuestRound() == nullptr && !quest->IsOpenAndInCoolTime()) {
            quest->StartChallenge(player.level);
        }
    }

    void Lobby() {
        CollectLobby();
        RaceLobby();
        StickerLobby();
        QuestLobby();
    }

    void PlayLevel(bool win) {
        if (sticker->IsActive() && !sticker->HasCurrentSticker()) {
            sticker->GenerateNewSticker();
        }
        CollectionData items = CollectionData::ForLevel(*collect, player, 1, dice.IntBetween(0, 2));
        items.Report(items.CollectionType, dice.IntBetween(0, 12));
        quest->LevelStart();
        if (win) {
            items.UpdateOnGameSuccess(*collect);
            items.Report(items.CollectionType, dice.IntBetween(0, 5));
            items.LevelCompleted(*collect);
            if (sticker->IsActive()) {
                sticker->OnLevelCompleted();
            }
            race->LevelCompleted();
            quest->LevelCompleted();
            player.level += 1;
        } else {
            race->LevelFail();
            quest->LevelFail();
        }
        if (dice.Unit() < 0.1f) {
            quest->AddPlayonPaidUSD(1.99f);
        }
    }
};

TEST(EventYear, ASimulatedPlayerLivesThroughAYear) {
    YearPlayer world;
    world.clock.SetLocal(2026, 12, 1, 8);
    const double start = world.clock.now;
    int days = 0;
    for (; world.clock.now < start + 365 * 86400.0; ++days) {
        const double morning = start + days * 86400.0;
        if (days % 5 == 4) {
            world.Restart();
        }
        for (int visit = 0; visit < 3; ++visit) {
            world.clock.now = morning + visit * 5 * 3600.0;
            // Now and then the player sets the clock back for a visit, and a later visit puts it right.
            const bool setBack = days > 7 && world.dice.Unit() < 0.04f;
            if (setBack) {
                world.clock.now -= world.dice.IntBetween(1, 72) * 3600.0;
            }
            world.Lobby();
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            const int levels = world.dice.IntBetween(0, 5);
            for (int level = 0; level < levels; ++level) {
                world.clock.now += 600;
                world.PlayLevel(world.dice.Unit() < 0.7f);
            }
            if (setBack) {
                world.clock.now = morning + visit * 5 * 3600.0 + levels * 600;
                world.Restart();
            }
        }
    }
    // A race each week and two collect events a week; albums, ranks and quests were paid along the way.
    EXPECT_GE(world.racesOpened, 50);
    EXPECT_LE(world.racesOpened, 53);
    EXPECT_GE(world.raceClaims, 40);
    EXPECT_GE(world.collectEvents, 100);
    EXPECT_GT(world.ranksPaid, 200);
    EXPECT_GE(world.setsClaimed, 5);
    EXPECT_TRUE(world.player.OwnsAvatar(1001));
    EXPECT_GE(world.questWins, 1);
    // Nothing is left unsaved.
    EXPECT_FALSE(world.sticker->IsCoderNeed());
    EXPECT_FALSE(world.race->IsCoderNeed());
    EXPECT_FALSE(world.collect->IsCoderNeed());
}

}  // namespace
}  // namespace lb::events::test
