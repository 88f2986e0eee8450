// A simulated player lives through a year of live events and offers on the records alone: three lobby visits a
// day with levels won and lost in between, purchases, restarts from the saved files, and a clock set back now
// and then. Every window must open and close on its days, and every reward and purchase must be paid once.

#include "EventTestSupport.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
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

// The offset is asked for at the instant being converted, not at the current time, so a window's
// end that lies beyond a daylight saving change still reads as its own local midnight.
LocalDateTime LocalOf(const FakeClock& clock, double unix) {
    return ToLocalDateTime(unix + clock.LocalOffset(unix));
}

// The four records are replaced as whole objects by Restart, while the counters and raceWindows
// belong to the simulation and carry on across restarts. Totals at the end of the test therefore
// cover the entire year, whatever was reloaded in between.
struct YearPlayer : EventWorld {
    std::unique_ptr<StickerEventData> sticker;
    std::unique_ptr<RaceChallengeData> race;
    std::unique_ptr<CollectEventData> collect;
    std::unique_ptr<TreasureQuestData> quest;
    // The seed is fixed, so a run repeats exactly. Adding, removing or reordering a draw shifts
    // every later one, and the totals checked at the end of the test may then move.
    SeededEventRandom dice{2027};
    double trueNow = 0;

    int racesOpened = 0;
    int raceClaims = 0;
    int ranksPaid = 0;
    int collectEvents = 0;
    int setsClaimed = 0;
    // Zero means the run has not ended yet. StickerLobby uses that to choose between playing the
    // album and checking that it stays closed.
    double runEnded = 0;  // when the album's run ended and the album closed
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
        // A restart builds a new quest object, so the switch is turned on again each time.
        quest->SetSwitchForTests(true);
    }

    // Pays through `pay` and checks that exactly the expected coins arrived, and that doing it again pays nothing.
    template <class Pay>
    void ExpectPaidOnce(int expected, Pay&& pay) {
        // The balance is taken once, before both calls, so the second check covers their sum: if
        // 50 coins were expected and the repeat paid again, the difference would read 100. The
        // callback must therefore be fit to run twice.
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
        // A changed begin date alone does not count as a new event. Rank and collected amount must
        // be zero as well, which keeps a window with progress already in it out of the count.
        if (collect->ActiveBeginDate() != oldBegin && collect->CurrentRank() == 0 && collect->CurrentCollect() == 0) {
            ++collectEvents;
            // A theme ends at the midnight after its last weekday: Thursday for bows, Sunday for planes.
            const LocalDateTime end = LocalOf(clock, collect->ActiveEndDate());
            EXPECT_EQ(end.Hour * 3600 + end.Minute * 60 + end.Second, 0);
            // The end instant already belongs to the following day. With Sunday as 0, Thursday's
            // closing midnight reads as 5, Friday, and Sunday's reads as 1, Monday.
            EXPECT_EQ(end.Weekday, collect->EventType() == CollectEventType::Bowknot ? 5 : 1);
            EXPECT_GT(collect->ActiveEndDate() - collect->ActiveBeginDate(), 3600);
            EXPECT_LE(collect->ActiveEndDate() - collect->ActiveBeginDate(), 7 * 86400.0);
        }
        if (collect->IsCollectAll()) {
            return;
        }
        collect->UpdateCollection();
        // One batch of items can reach several ranks, so claiming goes on until the collected
        // amount falls short of the next goal. IsCollectAll is tested first, so no next goal is
        // asked for once everything is collected.
        while (!collect->IsCollectAll() && collect->CurrentCollect() >= collect->NextCollect()) {
            const int rank = collect->CurrentRank();
            const int coins = CoinsOf(collect->BonusCfg()->Rewards);
            ExpectPaidOnce(coins, [&] {
                // ExpectPaidOnce runs this twice, and the player may already have enough for the
                // following rank too. Without the guard the second call could rightly pay that
                // rank and look like a double payment.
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
            // The set refuses an end date it already holds, so entering the same weekly window
            // twice, for instance after the clock was set back, fails here.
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
            // This has to be fatal: the ranking picks the reward box that the next statement
            // dereferences.
            ASSERT_LE(ranking, 3);
            const int coins = CoinsOf(round->GetRaceRoundCfg(configs)->GetRewardBox(ranking)->Rewards);
            ExpectPaidOnce(coins, [&] { race->ClaimReward(); });
            ++raceClaims;
        }
        // The status is read afresh after the claim, so a race that was just paid can be finished,
        // or followed by the next one, within the same visit. Finishing comes first, which keeps
        // an expired or completed event from joining another race.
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
            // The status is read again after each step, so one visit can carry the album from
            // closed through Open and PrepareActive to active. The assertion further down relies
            // on this, because the album must be active on every visit until its run ends.
            if (sticker->Status() == StickerEventData::EventStatus::Open) {
                sticker->CheckActivate();
            }
            if (sticker->Status() == StickerEventData::EventStatus::PrepareActive) {
                sticker->ActivateEvent();
            }
        }
        // The calendar's one window runs for ten years; the player's one run lasts its Duration, then the
        // album closes for good.
        if (runEnded > 0) {
            // CheckOpen has already been tried again above on this visit, so this proves that a
            // calendar window which is still open does not bring the album back.
            ASSERT_FALSE(sticker->ShouldShowEntrance());
            return;
        }
        ASSERT_TRUE(sticker->IsActive());
        // An ID of 0 means nothing is left to claim and ends the loop. OnCollectReward must mark
        // its set as claimed, or the same ID would come back for ever.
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
        // Closing comes after the sets, the avatar and the temporary stickers have been collected,
        // so the visit that notices the end still takes everything earned during the run.
        if (sticker->CheckInactivate()) {
            ASSERT_TRUE(sticker->HasPassedEndDate());
            sticker->InactivateEvent();
            sticker->CloseEvent();
            runEnded = clock.now;
        }
    }

    void QuestLobby() {
        quest->CheckActive();
        quest->UpdateStatus();
        if (quest->CanClaimReward()) {
            // The coins are read before the claim and DidClaimed runs twice without a guard, so
            // the quest itself has to ignore the repeat.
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
        // This covers an open quest that the popup branch did not start. The missing round and the
        // cool time are both checked, so a challenge that is running or still has to wait is not
        // started again.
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
        // The sticker has to be in place before the level is played, because OnLevelCompleted is
        // called on the album when the level is won.
        if (sticker->IsActive() && !sticker->HasCurrentSticker()) {
            sticker->GenerateNewSticker();
        }
        // The collected items live in this local object for one level. A win hands them to the
        // event through UpdateOnGameSuccess and LevelCompleted; after a loss neither is called and
        // the object is simply dropped.
        CollectionData items = CollectionData::ForLevel(*collect, player, 1, dice.IntBetween(0, 2));
        items.Report(items.CollectionType, dice.IntBetween(0, 12));
        quest->LevelStart();
        if (win) {
            items.UpdateOnGameSuccess(*collect);
            // More items are reported between the two success calls, so the ones that arrive after
            // the level is already won are exercised as well.
            items.Report(items.CollectionType, dice.IntBetween(0, 5));
            items.LevelCompleted(*collect);
            if (sticker->IsActive()) {
                sticker->OnLevelCompleted();
            }
            race->LevelCompleted();
            quest->LevelCompleted();
            // The level goes up after the records have been told of the win, so during their calls
            // the player still stands at the level just played.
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
    // The condition looks at the clock as the last visit left it, at least ten hours past that
    // morning. After day 364 it is still below 365 days, so day 365 is played too, which makes 366
    // days in all.
    for (; world.clock.now < start + 365 * 86400.0; ++days) {
        const double morning = start + days * 86400.0;
        if (days % 5 == 4) {
            world.Restart();
        }
        for (int visit = 0; visit < 3; ++visit) {
            // Visits start 0, 5 and 10 hours after the morning, that is at 8:00, 13:00 and 18:00
            // while the local offset stays the same. The clock is set outright, and five levels
            // take only 50 minutes, so visits do not run into each other.
            world.clock.now = morning + visit * 5 * 3600.0;
            // Now and then the player sets the clock back for a visit, and a later visit puts it right.
            const bool setBack = days > 7 && world.dice.Unit() < 0.04f;
            if (setBack) {
                // The largest step is 72 hours, and it happens from day 8 on, so the clock cannot
                // fall back before the simulation's start.
                world.clock.now -= world.dice.IntBetween(1, 72) * 3600.0;
            }
            world.Lobby();
            // A fatal assertion leaves just the helper it stands in, and the other lobby steps
            // still run. The loop has to look for the failure itself, or the year would go on with
            // broken state.
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            const int levels = world.dice.IntBetween(0, 5);
            for (int level = 0; level < levels; ++level) {
                world.clock.now += 600;
                world.PlayLevel(world.dice.Unit() < 0.7f);
            }
            if (setBack) {
                // The clock returns to where an honest visit would have ended: the second visit
                // with three levels ends at 13:30. The restart then makes the records load what
                // they saved while the clock was behind.
                world.clock.now = morning + visit * 5 * 3600.0 + levels * 600;
                world.Restart();
            }
        }
    }
    // A race each week and two collect events a week; albums, ranks and quests were paid along the way.
    EXPECT_GE(world.racesOpened, 50);
    // The upper bound follows from the calendar: the 366 days run from a Tuesday to a Wednesday
    // and touch 53 weeks that end on a Thursday.
    EXPECT_LE(world.racesOpened, 53);
    EXPECT_GE(world.raceClaims, 40);
    EXPECT_GE(world.collectEvents, 100);
    EXPECT_GT(world.ranksPaid, 200);
    EXPECT_GE(world.setsClaimed, 5);
    // The run lasted its 30 days (seen at the first visit after its end) and the album never came back.
    EXPECT_GE(world.runEnded, start + 30 * 86400.0);
    EXPECT_LT(world.runEnded, start + 31 * 86400.0);
    EXPECT_TRUE(world.player.OwnsAvatar(1003));
    EXPECT_GE(world.questWins, 1);
    // Nothing is left unsaved.
    EXPECT_FALSE(world.sticker->IsCoderNeed());
    EXPECT_FALSE(world.race->IsCoderNeed());
    EXPECT_FALSE(world.collect->IsCoderNeed());
}

}  // namespace
}  // namespace lb::events::test

namespace lb::events::test {
namespace {

class YearStore final : public EventStore {
  public:
    const std::vector<Reward>* ProductRewards(int productID) const override {
        // The pointer leads into the catalogue, so it holds as long as the entry stays. A product
        // not listed gives null, which CoinsOfProduct counts as 0 coins.
        const auto found = catalogue.find(productID);
        return found == catalogue.end() ? nullptr : &found->second;
    }
    float MaxPaidUSD() const override { return maxPaid; }
    std::map<int, std::vector<Reward>> catalogue{
        {80, {{1, 1000}}}, {113, {{1, 500}}}, {114, {{1, 900}}}, {115, {{1, 1500}}}};
    float maxPaid = 0;
};

class YearLevels final : public EventLevels {
  public:
    std::optional<LevelFacts> GetLevelFacts(int levelID) const override {
        // The facts depend on the level number alone, so asking again after a restart gives the
        // same answer. Level 68 gives 20 + 8 = 28, true because 68 is 4 times 17, and false
        // because 19 does not divide it.
        return LevelFacts{20 + levelID % 15, levelID % 17 == 0, levelID % 19 == 0};
    }
    int MainLevelCount() const override { return LevelConstant::MaxLevelCount; }
};

// Each bought or owed counter has a paid partner, and the test compares them after the last visit.
// The piggy bank and the special offer are plain values because they are part of the player's
// purchase record, so they are reloaded through Reload, not from event files of their own.
struct OfferYear : EventWorld {
    YearStore shop;
    YearLevels levels;
    SeededEventRandom dice{99};
    std::unique_ptr<SuperRainbowData> rainbow;
    std::unique_ptr<MagicChallengeData> magic;
    std::unique_ptr<TreasureChallengeData> treasure;
    std::unique_ptr<MysterGiftData> gift;
    std::unique_ptr<HolidaySaleData> sale;
    PiggyBankData piggy;
    SpecialOfferData offer;

    int piggyBought = 0, piggyPaid = 0;
    int giftBought = 0, giftPaid = 0;
    int freeOwedCoins = 0, freePaidCoins = 0;
    int offersBought = 0, magicChallenges = 0, magicBoxes = 0, treasureChests = 0, rainbowWindows = 0;
    std::set<int> holidaysSeen;

    OfferYear() {
        // The context holds plain pointers, so both are set before the first records are made. The
        // shop and the levels are declared ahead of the records and are therefore destroyed after
        // them.
        context.Store = &shop;
        context.Levels = &levels;
        player.level = 60;
        Restart();
    }

    // The offers inside the player's purchase record travel with it.
    template <class R>
    void Reload(R& record) {
        // The record goes through real JSON text and into a newly built object, so a field that
        // the coder does not write falls back to its default and shows up later as lost state. The
        // parsed root must stay alive while the decoder reads from it.
        auto dictionary = VTEncoder::GetEncodeDictionary(&record);
        JsonDataPtr root;
        ASSERT_TRUE(JsonData::Parse(*WriteCodedJson(*dictionary), root));
        R read;
        read.InitWithCoder(VTDecoder(root.get()));
        record = std::move(read);
    }

    void Restart() {
        rainbow = EventWorld::Restart<SuperRainbowData>();
        magic = EventWorld::Restart<MagicChallengeData>();
        treasure = EventWorld::Restart<TreasureChallengeData>();
        gift = EventWorld::Restart<MysterGiftData>();
        sale = EventWorld::Restart<HolidaySaleData>();
        Reload(piggy);
        Reload(offer);
    }

    int CoinsOfProduct(int product) const {
        const auto* rewards = shop.ProductRewards(product);
        return rewards == nullptr ? 0 : CoinsOf(*rewards);
    }

    void Buy(int product) {
        // The same transaction goes to all four records, so each must pick out its own products
        // and leave the others alone.
        const EventTransaction transaction{product, 1, {}};
        offer.CompleteTransaction(transaction);
        piggy.CompleteTransaction(transaction);
        gift->CompleteTransaction(transaction);
        sale->CompleteTransaction(transaction);
        // A free-reward product pays its free rewards once more: once for Black Friday, twice for St Patrick's.
        if (product == 80) {
            freeOwedCoins += CoinsOfProduct(80);
        } else if (product >= 113 && product <= 115) {
            // Product 114 carries 900 coins, so one purchase adds 1800 to what is owed.
            freeOwedCoins += 2 * CoinsOfProduct(product);
        }
    }

    void PayHolidayOwed() {
        const auto owed = sale->GetUnclaimedRewards();
        if (owed.empty()) {
            return;
        }
        // The amount is taken from the list before the claim, because the claim has to leave that
        // list empty.
        freePaidCoins += CoinsOf(owed);
        // The first argument is false here, for rewards owed from earlier, and true in Lobby, for
        // the sale that is running.
        if (sale->IsUnclaimedBuyOneGetTwo()) {
            sale->ClaimFreeReward(false, true, true);
        } else {
            sale->ClaimFreeReward(false);
        }
        ASSERT_TRUE(sale->GetUnclaimedRewards().empty());
    }

    void Lobby() {
        const int level = player.level;
        // Piggy bank: a bought piggy pays out first, once.
        piggy.CheckActivePiggyBank(context, configs, level);
        if (piggy.IsPurchased()) {
            const int coins = piggy.CurrentCoins();
            ASSERT_EQ(piggy.PayOut(player), coins);
            ASSERT_EQ(piggy.PayOut(player), 0);
            ++piggyPaid;
        }
        // The list is counted before it is paid, because paying takes purchases off it. One that
        // stayed behind would be counted again on the next visit and upset the final comparison
        // with piggyBought.
        piggyPaid += static_cast<int>(piggy.OwedPurchases().size());
        piggy.PayOwedPurchases(player, configs);
        if (piggy.CanAutoShow()) {
            piggy.DidAutoShow();
        }
        if (piggy.CanBuy() && dice.Unit() < 0.3f) {
            Buy(piggy.GetActiveProductID());
            ++piggyBought;
        }

        // Holiday sale: owed free rewards first, then the sale itself.
        PayHolidayOwed();
        sale->CheckActive();
        if (sale->IsActive()) {
            holidaysSeen.insert(static_cast<int>(sale->GetHolidayType()));
            if (sale->ShouldAutoPopup()) {
                sale->DidAutoPopup();
            }
            if (sale->CanClaimFree()) {
                const int product = sale->GetIAPProductID(1);
                if (sale->GetHolidaySaleType() == HolidaySaleType::BuyOneGetTwo) {
                    // Either of the two free rewards may have been claimed already, so the factor
                    // is 0, 1 or 2. With product 114 and one claimed, 900 coins are still
                    // expected.
                    const int unclaimed = (sale->HasClaimedFree() ? 0 : 1) + (sale->HasClaimedFree2() ? 0 : 1);
                    freePaidCoins += unclaimed * CoinsOfProduct(product);
                    sale->ClaimFreeReward(true, true, true);
                } else {
                    freePaidCoins += CoinsOfProduct(product);
                    sale->ClaimFreeReward(true);
                }
            } else if (dice.Unit() < 0.5f) {
                // One visit buys at most one thing: the first slot that has a product and is not
                // bought yet. A product ID of 0 marks a slot without one.
                for (int slot = 1; slot <= 4; ++slot) {
                    if (sale->GetIAPProductID(slot) != 0 && !sale->IsBought(slot)) {
                        Buy(sale->GetIAPProductID(slot));
                        break;
                    }
                }
            }
        }
        // A free-reward product now and then completes when its sale no longer runs.
        if (dice.Unit() < 0.01f) {
            Buy(dice.Unit() < 0.5f ? 80 : 114);
        }

        // Mystery gift: leftovers once, then the ladder.
        if (auto owed = gift->GetUnclaimedRewards()) {
            const bool boughtBox = gift->IsDidPurchase();
            // Only purchases are counted, since giftPaid is compared with giftBought; free boxes
            // among the leftovers are handed out but not counted. A bought box plus two owed
            // purchases adds 3. Both values are read before DidClaimLeftReward settles them.
            giftPaid += (boughtBox ? 1 : 0) + static_cast<int>(gift->OwedPurchases().size());
            for (const Reward& reward : *owed) {
                player.AddReward(reward, true);
            }
            gift->DidClaimLeftReward();
            ASSERT_FALSE(gift->GetUnclaimedRewards());
        }
        gift->CheckActive();
        if (gift->IsActive()) {
            if (gift->CanAutoShow()) {
                gift->DidAutoShow();
            }
            // Buying and claiming are separate steps, so three passes may be a purchase, its claim
            // and one more box. A box bought on the third pass waits for a later visit, where it
            // is claimed or comes back as a leftover.
            for (int box = 0; box < 3; ++box) {
                const MysterGiftCfg* row = gift->GetCurrentMysterGiftCfg();
                if (row == nullptr) {
                    break;
                }
                if (gift->CanClaimReward()) {
                    const bool paid = !row->IsFree();
                    const int rank = gift->Rank();
                    gift->DidClaimRewards();
                    ASSERT_EQ(gift->Rank(), rank + 1);
                    giftPaid += paid ? 1 : 0;
                } else if (dice.Unit() < 0.4f) {
                    Buy(row->ProductID);
                    ++giftBought;
                } else {
                    break;
                }
            }
        }

        // Special offer.
        offer.CheckActiveOffer(context, level);
        if (offer.ShouldAutoPopup(context)) {
            offer.DidAutoPopup(context);
            if (dice.Unit() < 0.5f) {
                Buy(offer.GetActiveProductID());
                ++offersBought;
                EXPECT_FALSE(offer.IsActive(context));
            }
        }

        // Super rainbow.
        const double rainbowEnd = rainbow->ActiveEndDate();
        rainbow->CheckActive();
        // A window is recognised by its end date, so a new one is counted even if the event was
        // active before the check as well.
        if (rainbow->ActiveEndDate() != rainbowEnd) {
            ++rainbowWindows;
        }
        if (rainbow->IsExpired()) {
            rainbow->DidFinished();
        } else if (rainbow->IsActive()) {
            if (rainbow->CanAutoShow()) {
                rainbow->DidAutoShow();
            }
            rainbow->SynProgress();
        }

        // Magic challenge, Thursday to Sunday.
        const int opened = magic->OpenNum();
        magic->CheckActive();
        magicChallenges += magic->OpenNum() - opened;
        if (magic->CheckShowStart()) {
            magic->DidShowStart();
        } else if (magic->CheckFinished()) {
            magic->DidFinished();
        }

        // Treasure challenge, once all main levels are passed.
        treasure->CheckOpen();
        if (treasure->CanAutoShow()) {
            treasure->DidAutoShow();
        }
        // Several boxes may be ready at once. The box number and its coins are read before the
        // claim moves the record on, and the check that the number rose by one keeps the loop from
        // repeating a box.
        while (treasure->IsActive() && treasure->CanOpenBox()) {
            const int box = treasure->BoxID();
            const int coins = CoinsOf(treasure->GetBoxData()->Rewards);
            const int before = player.Coins();
            treasure->ClaimReward();
            ASSERT_EQ(treasure->BoxID(), box + 1);
            ASSERT_EQ(player.Coins() - before, coins);
            ++treasureChests;
        }
    }

    void PlayMagicLevel(bool win) {
        if (!magic->IsActive() || magic->IsEmptyLives() || magic->CurrentLevelID() > 8) {
            return;
        }
        magic->SetNeedCostLife(true);
        if (win) {
            magic->LevelCompleted();
            if (magic->CanClaimReward()) {
                const int box = magic->GetRewardID();
                const int before = player.Coins();
                // The box number is fixed before both claims, so the second asks for the same box
                // again, and its reward can still be looked up afterwards.
                magic->ClaimReward(box);
                magic->ClaimReward(box);
                ASSERT_EQ(player.Coins() - before, CoinsOf(*magic->GetRewards(box)));
                ++magicBoxes;
            }
        } else {
            magic->LevelFail();
        }
    }

    void PlayLevel(bool win) {
        // This is decided once, before the level is played, so the level is picked and completed
        // under the same rule even if playing it changes the challenge. Such a level does not
        // raise the player's level or fill the piggy bank.
        const bool treasureLevel = treasure->IsActive() && player.IsPassedAllLevels();
        if (treasureLevel) {
            ASSERT_TRUE(treasure->GetLevel());
        }
        rainbow->NeedResetProgress();
        if (win) {
            if (treasureLevel) {
                treasure->LevelCompleted();
            } else {
                player.level += 1;
                if (piggy.IsActive() && !piggy.IsPurchased()) {
                    // The multiplier is raised to at least 1, so a value of 0 still adds 40 coins
                    // and 2 adds 80. A piggy that is bought but not paid out takes no more coins.
                    piggy.AddCurrentCoins(40 * std::max(1, piggy.Multiply()));
                }
            }
            rainbow->LevelCompleted();
        } else {
            rainbow->LevelFail();
        }
    }
};

TEST(EventYear, PurchasesAndChallengesThroughAYear) {
    OfferYear world;
    world.clock.SetLocal(2026, 12, 1, 8);
    const double start = world.clock.now;
    for (int day = 0; world.clock.now < start + 400 * 86400.0; ++day) {
        const double morning = start + day * 86400.0;
        if (day % 6 == 5) {
            world.Restart();
        }
        for (int visit = 0; visit < 3; ++visit) {
            world.clock.now = morning + visit * 5 * 3600.0;
            const bool setBack = day > 7 && world.dice.Unit() < 0.04f;
            if (setBack) {
                world.clock.now -= world.dice.IntBetween(1, 72) * 3600.0;
            }
            world.Lobby();
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            const int levels = world.dice.IntBetween(0, 6);
            for (int level = 0; level < levels; ++level) {
                world.clock.now += 600;
                world.PlayLevel(world.dice.Unit() < 0.7f);
                world.PlayMagicLevel(world.dice.Unit() < 0.6f);
                // Unlike the first test's PlayLevel, both methods here contain fatal assertions,
                // so the check is needed after each level too.
                if (::testing::Test::HasFatalFailure()) {
                    return;
                }
            }
            if (setBack) {
                world.clock.now = morning + visit * 5 * 3600.0 + levels * 600;
                world.Restart();
            }
        }
    }
    // A last visit long after every window: whatever is still owed is paid now, and nothing twice.
    world.clock.now += 30 * 86400.0;
    world.Lobby();
    // What the first of these visits bought, such as a piggy bank, is paid out when the next one
    // begins.
    world.Lobby();
    EXPECT_EQ(world.piggyPaid, world.piggyBought);
    EXPECT_EQ(world.giftPaid, world.giftBought);
    // Free rewards are compared in coins, not purchases, because one purchase can be paid in two
    // parts.
    EXPECT_EQ(world.freePaidCoins, world.freeOwedCoins);
    // These lower bounds keep the equalities above from holding merely because nothing was bought.
    EXPECT_GE(world.piggyBought, 3);
    EXPECT_GE(world.giftBought, 3);
    EXPECT_GE(world.offersBought, 3);
    EXPECT_GT(world.freeOwedCoins, 0);
    // The sets must match exactly, so a missing holiday fails and so does an active sale with a
    // type outside 1 to 7.
    EXPECT_EQ(world.holidaysSeen, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_GE(world.magicChallenges, 50);
    EXPECT_GE(world.magicBoxes, 10);
    EXPECT_GE(world.rainbowWindows, 40);
    EXPECT_GE(world.treasureChests, 1);
}

}  // namespace
}  // namespace lb::events::test
