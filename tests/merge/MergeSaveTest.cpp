/*
 * These tests run the merge save against an in-memory file system and a clock they move by hand.
 * Most load a save root or a single record, change it, and then compare its values, the text it
 * encodes to, or what a second load reads from the same files. Write failures are switched on and
 * off to show what stays in memory and what stays on disk. The last test reaches the same data
 * through the player record, where the configuration comes from a global instance that it must set
 * and clear itself.
 */
#include <gtest/gtest.h>

#include "data/archive/FileConfig.h"
#include "data/archive/SaveFilePair.h"
#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "merge/MergeTestSupport.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/save/MergeSaveFiles.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "support/FrameworkFakes.h"

namespace lb::merge {
namespace {

// Each test gets its own file system, random seed and clock. Loading twice with Services() inside
// one test reads the same files, which is how the tests imitate leaving the game and coming back.
class MergeSave : public ::testing::Test {
  protected:
    lb::test::ScopedPlatform platform;
    lb::test::ScopedRandom random{11};
    std::shared_ptr<const MergeConfig> config = test::ShippedConfig();
    std::shared_ptr<test::FakeMergeTime> time = std::make_shared<test::FakeMergeTime>();
    int puzzleLevel = 30;

    MergeServices Services() {
        MergeServices services;
        services.config = config;
        services.time = time;
        // Reads the member at each call, so a test can change puzzleLevel after the data has been
        // loaded.
        services.unlockedPuzzleLevel = [this] { return puzzleLevel; };
        return services;
    }
    MemoryFileSystem& Files() { return *platform.Headless().files; }
    std::string MainPath() { return FileConfigNew::PathOf(FileConfigNew::MergeData.main); }
    std::string BackupPath() { return FileConfigNew::PathOf(FileConfigNew::MergeData.backup); }
};

// Gives the coded text of one record alone, without the save file around it.
template <class T>
std::string Encode(const T& record) {
    VTEncoder encoder;
    record.EncodeWithCoder(encoder);
    return WriteCodedJson(encoder.EncodeDic()).value_or("");
}

// Reads JSON into an existing record. The assertion leaves only this helper when the text does not
// parse; the calling test goes on with the record as it was.
template <class T>
void Decode(T& record, const std::string& json) {
    JsonDataPtr root;
    ASSERT_TRUE(JsonData::Parse(json, root));
    record.InitWithCoder(VTDecoder(root.get()));
}

TEST_F(MergeSave, TheFirstSaveKeepsTheNewGameBoardAndTheItemsItMet) {
    auto merge = LoadMergeData(Services());
    ASSERT_TRUE(merge->CheckActive());
    EXPECT_TRUE(Files().Exists(MainPath()));
    EXPECT_TRUE(Files().Exists(BackupPath()));

    auto again = LoadMergeData(Services());
    EXPECT_TRUE(again->IsUnlocked());
    EXPECT_TRUE(again->IsCollected(ItemID::Oven, 3));
    EXPECT_TRUE(again->IsCollected(ItemID::BakedDelights, 2));
    // Sealed items are not met until they are uncovered.
    EXPECT_FALSE(again->IsCollected(ItemID::RedChest, 1));
    EXPECT_EQ(again->GetMergeTilePage().CreateCfgString(),
              MergeTilePage(*config, config->NewGameBoard()).CreateCfgString());
}

// The bound is exclusive: 22 is refused and 23 is accepted by the same loaded object.
TEST_F(MergeSave, UnlockNeedsAPuzzleLevelAbove22) {
    puzzleLevel = 22;
    auto merge = LoadMergeData(Services());
    EXPECT_FALSE(merge->CheckActive());
    puzzleLevel = 23;
    EXPECT_TRUE(merge->CheckActive());
    merge->SetIsUnlocked(true);
    EXPECT_TRUE(merge->IsUnlocked());
}

// Energy starts at 100, so the two uses leave 85. The failed save must not touch the backup, and
// the change must survive in memory for the next attempt.
TEST_F(MergeSave, AFailedWriteIsTriedAgainAndTheBackupKeepsTheLastGoodCopy) {
    auto merge = LoadMergeData(Services());
    merge->CheckActive();
    merge->GetEnergyData().Use(10);
    const std::string good = *Files().Read(BackupPath());

    // With 0 the very next write fails; -1 lifts the failure again.
    Files().FailWritesAfter(0);
    merge->GetEnergyData().Use(5);
    EXPECT_FALSE(merge->Save());
    EXPECT_EQ(*Files().Read(BackupPath()), good);
    Files().FailWritesAfter(-1);
    EXPECT_TRUE(merge->Save());
    EXPECT_EQ(LoadMergeData(Services())->GetEnergyData().RealEnergy(), 85);

    // A damaged main file falls back to the backup.
    ASSERT_TRUE(Files().Write(MainPath(), "not a save"));
    EXPECT_EQ(LoadMergeData(Services())->GetEnergyData().RealEnergy(), 85);
}

// Without a configuration the board cannot be built from its saved text. Asking for the board and
// marking the data as changed must still not lead to a save that replaces the good one.
TEST_F(MergeSave, WithoutTheConfigurationTheSavedBoardIsNeverOverwritten) {
    auto merge = LoadMergeData(Services());
    merge->CheckActive();
    const std::string saved = *Files().Read(MainPath());
    MergeServices bare = Services();
    bare.config = nullptr;
    auto blind = LoadMergeData(std::move(bare));
    blind->GetMergeTilePage();
    blind->DataChanged();
    EXPECT_FALSE(blind->Save());
    EXPECT_EQ(*Files().Read(MainPath()), saved);
}

// Id 9999 is unknown to the configuration. It disappears from the collected items and from the
// bag, where two of three entries remain, but on the board it leaves an empty tile, so the item
// after it stays in column 2.
TEST_F(MergeSave, ReadingDropsWhatNoLongerExists) {
    MergeData merge;
    Decode(merge, R"({"1":"5001:1,2-9999:1-1001:-3","6":"5001:1,2-9999:1","2":"5001,9999,5002#1=3#2=1",
                     "11":{"1":"5001#1=2-9999-5003","2":7}})");
    merge.Attach(Services());
    EXPECT_TRUE(merge.IsCollected(ItemID::BakedDelights, 2));
    EXPECT_EQ(merge.MergedItems()->size(), 1u);
    EXPECT_TRUE(merge.IsCollected(ItemID::Oven, 0));  // a negative level reads as 0, never written back with "-"
    EXPECT_EQ(merge.GetMergeTilePage().GetItemData(0, 1), nullptr);
    EXPECT_EQ(merge.GetMergeTilePage().GetItemData(0, 2)->LockLevel(), ItemLockLevel::Lv1);
    EXPECT_EQ(merge.GetInventoryData().InventoryItems.size(), 2u);
    EXPECT_EQ(merge.GetInventoryData().MaxSlot, 7);
    EXPECT_EQ(merge.GetEnergyData().RealEnergy(), 100);  // created with its defaults
}

// A new bag holds five items, so the sixth is refused until a slot is bought. Six items less one
// removed leaves five, and lowering MaxSlot to 3 below that deletes none of them.
TEST_F(MergeSave, InventorySlotsAndTutorialRecord) {
    InventoryData inventory;
    EXPECT_EQ(Encode(inventory), "{}");
    ItemFactory factory(*config);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(inventory.AddItem(factory.Create("5001")));
    }
    EXPECT_TRUE(inventory.IsFull());
    EXPECT_FALSE(inventory.AddItem(factory.Create("5001")));
    EXPECT_EQ(inventory.NewSlotPrice(), 2000);
    EXPECT_TRUE(inventory.AddSlot());
    EXPECT_EQ(inventory.NewSlotPrice(), 2200);
    EXPECT_TRUE(inventory.AddItem(factory.Create("5002")));
    EXPECT_TRUE(inventory.RemoveItem(*config->GetItemCfg(ItemID::BakedDelights, 1)));
    EXPECT_FALSE(inventory.RemoveItem(*config->GetItemCfg(ItemID::Drink, 1))) << "nothing of that kind";
    EXPECT_EQ(inventory.InventoryItems.size(), 5u);
    inventory.MaxSlot = 3;  // fewer slots than items: still full, never one more
    EXPECT_TRUE(inventory.IsFull());

    MergeGuideData guide;
    // The record carries no unlock flag, yet step 3 reads as unlocked and the flag is written out
    // from then on. Step 1 below does not.
    Decode(guide, R"({"1":3,"3":"6,0"})");
    EXPECT_TRUE(guide.HasUnlocked);
    EXPECT_EQ(*guide.TilePos, TilePos(6, 0));
    EXPECT_EQ(Encode(guide), R"({"1":3,"3":"6,0","4":true})");
    MergeGuideData fresh;
    Decode(fresh, R"({"1":1})");
    EXPECT_FALSE(fresh.HasUnlocked);
}

TEST_F(MergeSave, ADamagedFileIsReadBackWithinItsBounds) {
    InventoryData inventory;
    Decode(inventory, R"({"2":99})");
    EXPECT_EQ(inventory.MaxSlot, 36);
    EXPECT_FALSE(inventory.AddSlot()) << "no slot beyond the largest bag";
    // The price grows by 200 a slot from 2000 at five slots: 31 slots more give 2000 + 31 * 200 =
    // 8200.
    EXPECT_EQ(inventory.NewSlotPrice(), 8200);

    // Rank 1 listed six times claims one rank: album 1 (six ranks) stays open.
    auto merge = LoadMergeData(Services());
    merge->CheckAlbumData();  // album 1 with its rows
    AlbumData& album = merge->GetAlbumData();
    ASSERT_EQ(album.MaxRank(), 6);
    // Negative collect values read as 0 and the repeated rank is kept once. If the length of the
    // raw list counted, six entries would pass for six claimed ranks and open the next album.
    Decode(album, R"({"1":1,"2":6,"3":6,"4":-5,"5":-2,"11":"1#1#1#1#1#1"})");
    EXPECT_EQ(album.CurrentCollect(), 0);
    EXPECT_EQ(album.TempCollect(), 0);
    ASSERT_NE(album.ClaimedRanks(), nullptr);
    EXPECT_EQ(album.ClaimedRanks()->size(), 1u);
    EXPECT_FALSE(album.CheckNewAlbum());
    EXPECT_EQ(album.AlbumID(), 1);
}

TEST_F(MergeSave, AChangeOfSeveralRecordsIsWrittenAsOneSave) {
    auto merge = LoadMergeData(Services());
    // The board is created and saved before counting starts, so that its first creation does not
    // add writes to the measured ones.
    merge->GetMergeTilePage();
    merge->DataChanged();
    const int before = Files().WriteCount();
    {
        MergeData::SaveBatch batch(merge.get());
        merge->UseEnergy(1);
        merge->GetAlbumData().AddCash(2);
        EXPECT_EQ(Files().WriteCount(), before) << "held while the batch lives";
    }
    EXPECT_GT(Files().WriteCount(), before);
    // One save may write more than one file, so its cost is measured here and compared with a
    // plain save instead of being assumed.
    const int oneSave = Files().WriteCount() - before;
    merge->DataChanged();
    EXPECT_EQ(Files().WriteCount() - before, 2 * oneSave) << "the batch wrote as one save does";
}

// One energy returns every 120 seconds. After 250 seconds two have come back, 95 to 97, and 10
// seconds of the next have passed, which leaves 110.
TEST_F(MergeSave, EnergyRefillsOnServerTime) {
    auto merge = LoadMergeData(Services());
    EnergyData& energy = merge->GetEnergyData();
    for (int i = 0; i < 5; ++i) {
        energy.Use(1);
    }
    EXPECT_EQ(energy.Energy(), 95);
    time->Advance(250);
    EXPECT_TRUE(energy.UpdateEnergy());
    EXPECT_EQ(energy.Energy(), 97);
    EXPECT_EQ(energy.GetRemainSeconds(), 110);
    energy.Gain(30);
    EXPECT_EQ(energy.RealEnergy(), 127);
    EXPECT_EQ(energy.Energy(), 97);  // shown once the icons land
    // The displayed value is raised by at most what was really gained: 97 + 100 stops at 127.
    energy.AddTempEnergy(100);
    EXPECT_EQ(energy.Energy(), 127);
    // Above the full 100 there is nothing to refill, and the cooldown is cleared to -1.
    time->Advance(1000);
    EXPECT_FALSE(energy.UpdateEnergy());
    EXPECT_EQ(energy.CoolBegin(), -1);

    // Without the server time nothing refills and the time is asked for.
    time->serverKnown = false;
    energy.Use(100);
    time->Advance(10000);
    EXPECT_FALSE(energy.UpdateEnergy());
    EXPECT_GT(time->serverRequests, 0);
    EXPECT_EQ(energy.GetRemainSeconds(), 0);
}

TEST_F(MergeSave, EnergyAnalyticsOncePerLocalDay) {
    MergeServices services = Services();
    int events = 0;
    services.energyUsedToday = [&events](int) { ++events; };
    auto merge = LoadMergeData(std::move(services));
    // Rounds the time down to midnight and adds an hour, so that both uses fall on one day and a
    // step of 86400 seconds lands on the next.
    time->now = 1.8e9 - std::fmod(1.8e9, 86400) + 3600;  // 01:00 UTC
    merge->UseEnergy(1);
    merge->UseEnergy(1);
    EXPECT_EQ(events, 1);
    time->Advance(86400);
    merge->UseEnergy(1);
    EXPECT_EQ(events, 2);
    time->serverKnown = false;  // no refill meanwhile
    // A loss larger than the stock stops at 0 and does not go negative.
    merge->GetEnergyData().Gain(-1000);
    EXPECT_EQ(merge->GetEnergyData().RealEnergy(), 0);
    EXPECT_FALSE(merge->GetEnergyData().Use(1));
}

TEST_F(MergeSave, EnergyOfferStaysChangedUntilWrittenAndDropsUnknownPacks) {
    auto offer = LoadEnergyChooseOneData(time);
    // The calls that follow change one argument at a time, and each change alone is enough to
    // refuse the offer.
    EXPECT_TRUE(offer->CheckShouldActivate(true, false, 0));
    EXPECT_FALSE(offer->CheckShouldActivate(false, false, 0));
    EXPECT_FALSE(offer->CheckShouldActivate(true, true, 0));
    EXPECT_FALSE(offer->CheckShouldActivate(true, false, 1));
    offer->Activate();
    EXPECT_TRUE(offer->IsActive());
    EXPECT_EQ(offer->GetRemainSeconds(), 86400);
    EXPECT_FALSE(offer->CheckShouldActivate(true, false, 0));

    // The purchase is made while writing fails. The record must stay marked as changed until a
    // later save succeeds, or the paid pack would be gone after a restart.
    Files().FailWritesAfter(0);
    offer->CompleteTransaction(74);
    EXPECT_TRUE(offer->IsCoderNeeded());  // the paid pack is not forgotten
    Files().FailWritesAfter(-1);
    EXPECT_TRUE(offer->Save());
    EXPECT_FALSE(offer->IsCoderNeeded());
    EXPECT_EQ(LoadEnergyChooseOneData(time)->PurchasedProduct(), std::vector<int32_t>{74});

    // The clock has not moved since Activate, so the 432000 seconds, five days, run from the begin
    // date. One second short is still refused.
    time->Advance(432000 - 1);
    EXPECT_FALSE(offer->CheckShouldActivate(true, false, 0));
    time->Advance(1);
    EXPECT_TRUE(offer->CheckShouldActivate(true, false, 0));

    EnergyChooseOneData read;
    // Pack 71 has no reward and x is not a number; both are dropped, and the others keep their
    // order.
    Decode(read, R"({"4":"71|75|x|74"})");
    EXPECT_EQ(read.PurchasedProduct(), (std::vector<int32_t>{75, 74}));
    EXPECT_EQ(EnergyChooseOneData::GetReward(76)->size(), 3u);
    EXPECT_FALSE(EnergyChooseOneData::GetReward(71));
}

TEST_F(MergeSave, EnergyOfferWindowFollowsAClockSetBack) {
    auto offer = LoadEnergyChooseOneData(time);
    offer->Activate();
    // The countdown asks every second; a clock that runs on changes nothing and writes nothing.
    Files().FailWritesAfter(0);
    // Writes are set to fail here, so a needless save would show up as a record that stays marked
    // as changed.
    time->Advance(10);
    EXPECT_EQ(offer->GetRemainSeconds(), 86400 - 10);
    EXPECT_FALSE(offer->IsCoderNeeded());
    Files().FailWritesAfter(-1);
    // The clock now stands 4990 seconds before the begin date. The window restarts at the present
    // time with its full day, and the reload shows that the new date was saved.
    time->Advance(-5000);
    EXPECT_EQ(offer->GetRemainSeconds(), 86400);
    EXPECT_DOUBLE_EQ(offer->BeginDate(), time->now);
    EXPECT_DOUBLE_EQ(LoadEnergyChooseOneData(time)->BeginDate(), time->now);
}

}  // namespace
}  // namespace lb::merge

namespace lb::merge {
namespace {

// The player record gets its configuration from the global instance, which is cleared at the end
// so that later tests do not find it.
TEST(MergeInThePlayerRecord, TheSaveRootHangsFromThePlayerAndEnergyRewardsReachIt) {
    lb::test::ScopedPlatform platform;
    MergeConfig::SetInstance(test::ShippedConfig());
    {
        UserData user;
        user.SetUnlockedLevelID(30);
        MergeData& merge = *user.MergeData();
        EXPECT_TRUE(merge.CheckActive());
        merge.CheckAlbumData();
        // The claimed reward of 40 goes through the player's own services, not a test callback,
        // and lifts the energy from 100 to 140.
        merge.GetAlbumData().DidClaim(5, MergeReward(static_cast<int32_t>(MergeRewardType::MergeEnergy), 40));
        EXPECT_EQ(merge.GetEnergyData().RealEnergy(), 140);
        EXPECT_EQ(user.MergeData().get(), &merge);
    }
    // The first player is destroyed by now, so this one can know the 140 only from the files.
    UserData again;
    EXPECT_EQ(again.MergeData()->GetEnergyData().RealEnergy(), 140);
    again.PayData()->EnergyChooseOneData()->CompleteTransaction(75);
    EXPECT_EQ(UserData().PayData()->EnergyChooseOneData()->PurchasedProduct(), std::vector<int32_t>{75});
    MergeConfig::SetInstance(nullptr);
}

}  // namespace
}  // namespace lb::merge
