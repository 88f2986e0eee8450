// Where the editor's levels come from, how they are counted, and saving them.

#include <gtest/gtest.h>

#include "tools/ToolsFixture.h"
#include "tools/level_editor/store/EditLevelManager.h"

namespace lb::LevelEditor {
namespace {

using LevelStore = ToolsFixture;

TEST_F(LevelStore, WithoutDesignersFilesTheListsShowTheShippedLevels) {
    EditLevelManager& store = FreshStore();
    EXPECT_EQ(store.TotalMainLevelCount, LevelConstant::MaxLevelCount);
    // Three challenges are counted, yet challenge 7 below still answers 8 levels: a challenge
    // beyond the count gets the usual number, not 0.
    EXPECT_EQ(store.TotalChallengeCount, 3);
    EXPECT_EQ(store.GetChallengeLevelCount(2), 8);
    EXPECT_EQ(store.GetChallengeLevelCount(7), 8);

    auto shipped = store.GetMainLevelCfg(12);
    EXPECT_TRUE(shipped->LoadFromBundle);
    EXPECT_FALSE(shipped->Empty);
    EXPECT_EQ(store.GetMainLevelCfg(12), shipped);  // the same record for every screen
    store.ReloadMainLevelCfg(12);
    // A reload puts a new record in place of the old one, so a screen still holding the earlier
    // handle does not see what was reloaded.
    EXPECT_NE(store.GetMainLevelCfg(12), shipped);

    // A number without a level gives an empty record, not null. Asking for it leaves the count
    // alone: the next new level is still 1841, not 5001.
    auto missing = store.GetMainLevelCfg(5000);
    EXPECT_TRUE(missing->Empty);
    EXPECT_FALSE(missing->LoadFromBundle);
    EXPECT_EQ(missing->Moves, 35);

    auto first = store.CreateNewLevelCfg();
    EXPECT_EQ(first->LevelID, 1841);
    EXPECT_TRUE(first->Empty);
    // Each new level raises the count at once, saved or not, so two in a row never share a number.
    EXPECT_EQ(store.CreateNewLevelCfg()->LevelID, 1842);
    EXPECT_EQ(store.TotalMainLevelCount, 1842);
    EXPECT_EQ(store.CreateNewChallengeLevelCfg(2)->LevelID, 9);
    EXPECT_EQ(store.GetChallengeLevelCount(2), 9);
}

TEST_F(LevelStore, TheDesignersFileNamesRaiseTheCounts) {
    // The content is the same in every case, so only the file names can make the counts differ.
    const std::string level = "{\"1\":1}";
    struct Case {
        const char* name;
        int count;
    };
    // Only a number between "Level_" and ".json" counts; names that give none change nothing.
    for (const Case& c : {Case{"Level_2001.json", 2001}, Case{"Level_12.json", 1840}, Case{"Level_x.json", 1840},
                          Case{"Level_.json", 1840}, Case{"Level2500.json", 1840}, Case{"a.json.Level_3000.json", 1840},
                          Case{"Level_2600.json.bak", 1840}}) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder; otherwise Level_2001.json from the first would
        // hold the later counts at 2001.
        for (const std::string& old : Files().List("/save/EditLevels")) {
            ASSERT_TRUE(Files().Remove("/save/EditLevels/" + old));
        }
        Put("/EditLevels/" + std::string(c.name), level);
        // The count is the larger of the shipped one and the highest number found, which is why
        // Level_12.json leaves it at 1840.
        EXPECT_EQ(FreshStore().TotalMainLevelCount, c.count);
    }

    Put("/EditChallengeLevels/ChallengeLevel_5/Level_11.json", level);
    ASSERT_TRUE(Files().CreateFolder("/save/EditChallengeLevels/ChallengeLevel_4"));
    // The folder for challenge 5 raises the number of challenges to 5, and its single file
    // Level_11.json makes 11 levels: the highest number counts, not the number of files. The empty
    // folder of challenge 4 keeps the usual 8.
    EditLevelManager& store = FreshStore();
    EXPECT_EQ(store.TotalChallengeCount, 5);
    EXPECT_EQ(store.GetChallengeLevelCount(5), 11);
    EXPECT_EQ(store.GetChallengeLevelCount(4), 8);
}

TEST_F(LevelStore, ASavedLevelIsReadBackAsTheDesignersCopy) {
    EditLevelManager& store = FreshStore();
    auto level = store.GetMainLevelCfg(7);
    ASSERT_TRUE(level->LoadFromBundle);
    level->SetMoves(17);
    ASSERT_TRUE(store.SaveLevelCfg(level));
    EXPECT_TRUE(Has("/EditLevels/Level_7.json"));
    // Drops the record in memory, so the moves checked below can come only from the file just
    // written.
    store.ReloadMainLevelCfg(7);
    auto again = store.GetMainLevelCfg(7);
    EXPECT_FALSE(again->LoadFromBundle);  // shown as edited
    EXPECT_EQ(again->Moves, 17);
    // What is written is exactly what the game's own writer writes for that level.
    EXPECT_EQ(again->CreateLevelCfgData(), level->CreateLevelCfgData());
}

TEST_F(LevelStore, AFailedSaveChangesNothingAndSaysSo) {
    EditLevelManager& store = FreshStore();
    auto level = store.CreateNewLevelCfg();
    Files().FailWritesAfter(0);
    FileResult saved = store.SaveLevelCfg(level);
    Files().FailWritesAfter(-1);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(level->Empty);  // still new, not marked saved
    EXPECT_FALSE(level->LoadFromBundle);
    // Nothing may remain under the level's name, or a fresh store would count it as level 1841.
    EXPECT_FALSE(Has("/EditLevels/Level_1841.json"));
}

TEST_F(LevelStore, ADesignersCopyThatIsNoLevelIsKeptAsideAndTheShippedOneIsUsed) {
    Put("/EditLevels/Level_3.json", "not a level {");
    // Asking for the level is what reads the file and moves it aside; the caller still gets a
    // usable level.
    auto level = FreshStore().GetMainLevelCfg(3);
    Wait(0.1);
    EXPECT_TRUE(level->LoadFromBundle);  // the shipped level
    EXPECT_FALSE(Has("/EditLevels/Level_3.json"));
    ASSERT_TRUE(Has("/EditLevels/Level_3.json.broken"));
    // The text is kept as it was, so the designer can still recover the work by hand.
    EXPECT_EQ(*Files().Read("/save/EditLevels/Level_3.json.broken"), "not a level {");
    // The file kept aside is not a level of the list.
    EXPECT_EQ(FreshStore().TotalMainLevelCount, LevelConstant::MaxLevelCount);
}

}  // namespace
}  // namespace lb::LevelEditor
