/*
 * Follows player and app data through launches, saves and upgrades, with the files held in memory
 * by the fixture. DataManager::Start stands for a launch: it loads the main files, falls back to
 * the backups and refreshes them, and the static accessors then reach the current records. A test
 * usually changes a record, saves, starts again and compares what was loaded or the deciphered
 * bytes. File operations can be made to fail by number, which is how the recovery paths are
 * reached.
 */
#include <gtest/gtest.h>
#include "engine/core/SourceTree.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/app/AppData.h"
#include "data/archive/FileConfig.h"
#include "data/archive/SaveWatch.h"
#include "data/archive/VTEncryptRC4.h"
#include "data/user/ABTestData.h"
#include "data/user/ProfileData.h"
#include "data/user/UserData.h"
#include "economy/TulipData.h"
#include "merge/MergeTestSupport.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/level/OneShotData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "savedata/LogCapture.h"
#include "savedata/SaveFixture.h"

namespace lb {
namespace {

class Manager : public test::SaveFixture {
  protected:
    // Looking up a path that is not there adds an empty file under it, so presence is asked with
    // Has.
    std::string& File(const std::string& path) { return Files().Contents()[path]; }
    bool Has(const std::string& path) { return Files().Contents().contains(path); }
    std::string Deciphered(const std::string& path) {
        // Works on a copy, so the stored file stays ciphered whatever Decrypt does with its
        // argument.
        std::string bytes = File(path);
        return VTEncryptRC4::Decrypt(bytes, GlobalConfig::GameEncryptKey());
    }
    void WriteUserJson(const std::string& json) {
        std::string bytes = json;
        // Uses the same cipher and key as the game, so the next launch takes the text for its own
        // save.
        File(FileConfigNew::UserDataFile()) = VTEncryptRC4::Encrypt(bytes, GlobalConfig::GameEncryptKey());
    }
    // Two launches at one level, so that main file and backup both hold it.
    void SetUpPlayerAtLevel(int level) {
        {
            // The first launch leaves only a main file; the backup comes from the second launch,
            // which finds that file readable.
            auto manager = DataManager::Start();
            DataManager::CurrentUser()->SetUnlockedLevelID(level);
            DataManager::SaveUserData();
        }
        auto manager = DataManager::Start();
    }
};

TEST_F(Manager, FreshInstall) {
    {
        // The inner block ends the first launch before the second one below begins.
        auto manager = DataManager::Start();
        auto user = DataManager::CurrentUser();
        EXPECT_EQ(user->UnlockedLevelID(), 1);
        EXPECT_TRUE(user->IsFirstTry());
        EXPECT_EQ(user->ProfileData()->AvatarID, AvatarID::Role_3);
        EXPECT_EQ(user->ProfileData()->FrameID, FrameID::Yellow);
        auto settings = DataManager::SharedAppSettings();
        EXPECT_TRUE(settings->IsBackgroundSoundOn() && settings->IsEffectSoundOn() && settings->IsNotificationOn() &&
                    settings->IsHintOn());
        EXPECT_TRUE(DataManager::SharedAppInfo()->IsFirstLaunch());
        EXPECT_FALSE(DataManager::SharedAppInfo()->CanClaimUpdateReward());
        EXPECT_TRUE(Has(FileConfigNew::AppDataFile()));
        EXPECT_TRUE(Has(FileConfigNew::UserDataFile()));
        // There was no earlier file to copy, so a first launch leaves no backup.
        EXPECT_FALSE(Has(FileConfigNew::AppDataBackupFile()));
        EXPECT_FALSE(Has(FileConfigNew::UserDataBackupFile()));
        // Only the version is on file: the default settings checked above leave no members behind.
        EXPECT_EQ(Deciphered(FileConfigNew::AppDataFile()), R"({"a":{"a":")" LOFTBOOK_VERSION R"("},"b":{},"c":{}})");
    }
    auto manager = DataManager::Start();
    EXPECT_FALSE(DataManager::SharedAppInfo()->IsFirstLaunch());
    EXPECT_EQ(File(FileConfigNew::AppDataBackupFile()), File(FileConfigNew::AppDataFile()));
    EXPECT_EQ(File(FileConfigNew::UserDataBackupFile()), File(FileConfigNew::UserDataFile()));
}

TEST_F(Manager, SavingBeforeTheStartDoesNothing) {
    // No manager has been started in this test, so both calls have to return without creating a
    // file, and the accessors give null.
    DataManager::SaveUserData();
    DataManager::SaveDataManager();
    EXPECT_EQ(DataManager::CurrentUser(), nullptr);
    EXPECT_EQ(DataManager::SharedAppSettings(), nullptr);
    EXPECT_TRUE(Files().Contents().empty());
}

TEST_F(Manager, TruncatedProgressLoadsTheBackupAndTheNextSaveRepairsIt) {
    SetUpPlayerAtLevel(30);
    // Copied as a value, to compare with the backup after the launch.
    const std::string backup = File(FileConfigNew::UserDataBackupFile());
    // A reference, so that the resize below damages the stored file itself.
    std::string& main = File(FileConfigNew::UserDataFile());
    main.resize(main.size() / 2);
    test::LogCapture log;
    auto manager = DataManager::Start();
    EXPECT_EQ(DataManager::CurrentUser()->UnlockedLevelID(), 30);
    // Copying the damaged main file over the backup at launch would destroy the only good record,
    // so the backup has to be unchanged.
    EXPECT_EQ(File(FileConfigNew::UserDataBackupFile()), backup);
    // The damaged file is put aside under another name instead of being discarded.
    EXPECT_TRUE(Has(FileConfigNew::UserDataFile() + ".unreadable"));
    DataManager::CurrentUser()->SetUnlockedLevelID(31);
    DataManager::SaveUserData();
    auto next = DataManager::Start();
    EXPECT_EQ(DataManager::CurrentUser()->UnlockedLevelID(), 31);
    // The save wrote a readable main file again, so this launch may refresh the backup from it.
    EXPECT_EQ(File(FileConfigNew::UserDataBackupFile()), File(FileConfigNew::UserDataFile()));
}

TEST_F(Manager, AFileThatIsNotARecordNeverReplacesTheBackup) {
    SetUpPlayerAtLevel(12);
    const std::string backup = File(FileConfigNew::UserDataBackupFile());
    // This deciphers and parses without error but is no object, so a successful parse alone is not
    // enough to accept a main file.
    WriteUserJson("7");
    test::LogCapture log;
    auto manager = DataManager::Start();
    EXPECT_EQ(DataManager::CurrentUser()->UnlockedLevelID(), 12);
    EXPECT_EQ(File(FileConfigNew::UserDataBackupFile()), backup);
}

TEST_F(Manager, VersionUpgrades) {
    {
        // Versions have to be compared part by part as numbers: as plain text "1.4.9" sorts after
        // "1.31.0", and the next launch would not look like an upgrade.
        auto manager = DataManager::Start({"1.4.9"});
        DataManager::CurrentUser()->ABTestData()->ResetABTestLevel(ABTestLevel::LevelB_New);
        DataManager::SaveUserData();
    }
    {
        auto manager = DataManager::Start({"1.31.0"});
        EXPECT_EQ(DataManager::CurrentUser()->ABTestData()->GetABLevel(), ABTestLevel::None);
        EXPECT_TRUE(DataManager::SharedAppInfo()->CanClaimUpdateReward());
        DataManager::SharedAppInfo()->DidClaimUpdateReward();
        // Puts the claim on file, since the launch below has to know that the reward was taken.
        DataManager::SaveAppData();
    }
    auto manager = DataManager::Start({"1.31.1"});
    EXPECT_FALSE(DataManager::SharedAppInfo()->CanClaimUpdateReward());
    EXPECT_EQ(DataManager::SharedAppInfo()->LocalAppVersionStr(), "1.31.1");
    EXPECT_NE(Deciphered(FileConfigNew::UserDataFile()).find(R"("11":{"2":0})"), std::string::npos);
}

// Updates from a version before single-attempt levels or the merge board: each step runs only below its version.
TEST_F(Manager, UpgradeStepsDependOnTheVersionLeft) {
    // The first three fields describe the save that the old version leaves, the last two what the
    // launch of 1.31.0 has to make of it.
    struct Case {
        const char* from;
        ABTestTag tag2;
        int level;
        bool mergeOpen;
        int32_t nextOneShot;
    };
    // Leaving 1.29.0 opens the merge board at level 10 but not at 9, and leaving 1.30.0 does not
    // open it at all. From 1.18.5 only the tag OneShotA_None moves the next single-attempt level
    // to 201, one past level 200; from 1.17.0 the other tag does so too.
    const Case cases[] = {
        {"1.29.0", ABTestTag::Unknow, 10, true, OneShotData::DefaultLevelID},
        {"1.29.0", ABTestTag::Unknow, 9, false, OneShotData::DefaultLevelID},
        {"1.30.0", ABTestTag::Unknow, 10, false, OneShotData::DefaultLevelID},
        {"1.18.5", ABTestTag::OneShotB_Have, 200, true, OneShotData::DefaultLevelID},
        {"1.18.5", ABTestTag::OneShotA_None, 200, true, 201},
        {"1.17.0", ABTestTag::OneShotB_Have, 200, true, 201},
    };
    // The merge record is written only with its configuration in place, as at start-up.
    merge::MergeConfig::SetInstance(merge::test::ShippedConfig());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " at level " + std::to_string(c.level));
        // Each case starts as a new install, otherwise the records of the previous case would be
        // loaded.
        Files().Contents().clear();
        {
            auto manager = DataManager::Start({c.from});
            DataManager::CurrentUser()->SetUnlockedLevelID(c.level);
            DataManager::CurrentUser()->ABTestData()->ResetTag2(c.tag2);
            DataManager::SaveUserData();
        }
        {
            auto manager = DataManager::Start({"1.31.0"});
            EXPECT_EQ(DataManager::CurrentUser()->MergeData()->IsUnlocked(), c.mergeOpen);
            EXPECT_EQ(DataManager::CurrentUser()->OneShotData()->NextOneShotID(), c.nextOneShot);
        }
        // Both are on file, not only in memory.
        auto manager = DataManager::Start({"1.31.0"});
        EXPECT_EQ(DataManager::CurrentUser()->MergeData()->IsUnlocked(), c.mergeOpen);
        EXPECT_EQ(DataManager::CurrentUser()->OneShotData()->NextOneShotID(), c.nextOneShot);
    }
    // The instance is global, so it is cleared for the tests that run after this one.
    merge::MergeConfig::SetInstance(nullptr);
}

TEST_F(Manager, AFailedSettingsSaveIsTriedAgain) {
    auto manager = DataManager::Start();
    DataManager::SharedAppSettings()->SetIsEffectSoundOn(false);
    test::LogCapture log;
    // Counting starts at this call, so 0 makes the very next file operation fail.
    Files().FailOperation(0);
    DataManager::SaveAppData();
    // The mark for unsaved changes has to survive the failure, because it is what makes the second
    // SaveAppData write again.
    EXPECT_TRUE(DataManager::SharedAppData()->IsCoderNeed());
    EXPECT_FALSE(log.Lines().empty());
    DataManager::SaveAppData();
    EXPECT_FALSE(DataManager::SharedAppData()->IsCoderNeed());
    auto next = DataManager::Start();
    EXPECT_FALSE(DataManager::SharedAppSettings()->IsEffectSoundOn());
}

TEST_F(Manager, SavesThatStopWorkingAreToldOnceAndAgainWhenTheyWorkAgain) {
    auto manager = DataManager::Start();
    std::vector<std::pair<bool, std::string>> told;
    // The callback refers to told, which is declared first and therefore outlives the watch.
    SaveWatch watch([&](bool writable, const std::string& folder) { told.emplace_back(writable, folder); });
    DataManager::SaveUserData();
    EXPECT_TRUE(told.empty());  // saving works: nothing to tell
    Files().FailFrom(0);        // a full disk from here on
    // Three failing saves in a row, each with a changed level to write, may produce only one
    // notice.
    for (int level = 2; level < 5; ++level) {
        DataManager::CurrentUser()->SetUnlockedLevelID(level);
        DataManager::SaveUserData();
    }
    EXPECT_EQ(told, (std::vector<std::pair<bool, std::string>>{{false, "/save"}}));
    EXPECT_FALSE(watch.Writable());
    // A value of -1 turns the failures off again.
    Files().FailOperation(-1);
    DataManager::CurrentUser()->SetUnlockedLevelID(5);
    DataManager::SaveUserData();
    // The first save that works adds exactly one entry, so the notices mark changes of state and
    // not single saves.
    EXPECT_EQ(told, (std::vector<std::pair<bool, std::string>>{{false, "/save"}, {true, "/save"}}));
    EXPECT_EQ(SaveWatch::Instance(), &watch);
}

// The ad record of a player who never watched a video: every kind's key, the wheel's with its first-spin marks.
constexpr const char* kFreshAdRecord =
    R"("8":{"1":{},"2":{},"3":{},"4":{"1":0,"2":-1.0,"c":true,"d":true},"5":{},"6":{},"7":{},"8":{},"12":{},"13":{},"14":{},"15":{},"16":{},"17":{},"18":{},"20":{},"21":{},"22":{},"23":{},"24":{}},)";

TEST_F(Manager, MembersOfOtherRecordsAreWrittenBackUnchanged) {
    // The members stand in the order in which the game writes them, because the comparison at the
    // end is on the text. The member "a" and several others are never touched by the test and
    // still have to come back.
    const std::string json =
        R"({"1":40,"3":{"1":120},"4":{"1":4,"2":1699999000.5},"5":{"1":9},"14":{"1":3},"6":{"1":{"1":1,"2":3}},)"
        R"("7":{"2":7,"3":2,"4":"Mo"},"8":{"z":true},"9":{"a":1.99,"b":{},"c":{}},"10":{"1":2,"2":1700050000.5,"4":8},)"
        R"("15":false,"13":{"1":1699999000.5,"2":1700003600.5},"11":{"1":6,"2":1},"a":{"1":{"x":"y"}},"b":2,"c":5})";
    WriteUserJson(json);
    auto manager = DataManager::Start();
    EXPECT_EQ(DataManager::CurrentUser()->UnlockedLevelID(), 40);
    EXPECT_FALSE(DataManager::CurrentUser()->IsFirstTry());
    EXPECT_EQ(DataManager::CurrentUser()->GoBackScene(), SceneType::BrokenRoom);
    EXPECT_EQ(DataManager::CurrentUser()->ProfileData()->Name, "Mo");
    EXPECT_EQ(DataManager::CurrentUser()->TulipData()->Tulips(), 3);
    DataManager::SaveUserData();
    // The ad record's own member replaces what it did not know; everything else stands as read.
    std::string expected = json;
    const std::string unknownAds = R"("8":{"z":true},)";
    // Both texts end with a comma, so the exchange leaves valid JSON around the member.
    expected.replace(expected.find(unknownAds), unknownAds.size(), kFreshAdRecord);
    EXPECT_EQ(Deciphered(FileConfigNew::UserDataFile()), expected);
}

// Written by another program with its own cipher and JSON writer: indented, members in another order, escapes.
TEST_F(Manager, ReadsAPlayerFileOfAnotherWriter) {
    std::ifstream in((std::string(::lb::SourceTreeDir()) + "/tests/data") + "/saves/userdata-other-writer.bin",
                     std::ios::binary);
    // Read as raw bytes, since any change to line ends would spoil the ciphered content.
    File(FileConfigNew::UserDataFile()) = std::string(std::istreambuf_iterator<char>(in), {});
    auto manager = DataManager::Start();
    auto user = DataManager::CurrentUser();
    EXPECT_EQ(user->UnlockedLevelID(), 57);
    EXPECT_FALSE(user->IsFirstTry());
    EXPECT_EQ(user->ProfileData()->AvatarID, AvatarID::Role_4);
    EXPECT_EQ(user->ProfileData()->FrameID, FrameID::Blue);
    EXPECT_EQ(user->ProfileData()->Name, "Jos\xC3\xA9");
    EXPECT_EQ(user->GoBackScene(), SceneType::BrokenRoom);
    EXPECT_EQ(user->LastSceneType(), SceneType::Room);
    DataManager::SaveUserData();
    // One save brings the file into the game's own form: its member order, no indentation, and the
    // name with its non-ASCII bytes percent-encoded, so C3 A9 becomes %c3%a9.
    EXPECT_EQ(Deciphered(FileConfigNew::UserDataFile()),
              R"({"1":57,"3":{"1":0},"4":{"1":5},"5":{"1":1},"14":{"1":6},"6":{},"7":{"2":4,"3":1,"4":"Jos%c3%a9"},)"
              R"()" +
                  std::string(kFreshAdRecord) + R"("9":{"a":0,"b":{},"c":{}},"10":{"4":-100},"15":false,"b":0,"c":5})");
}

TEST_F(Manager, PlayerRecordFields) {
    auto manager = DataManager::Start();
    auto user = DataManager::CurrentUser();
    user->SetUnlockedLevelID(LevelConstant::MaxLevelCount);
    EXPECT_FALSE(user->IsPassedAllLevels());
    // Failing a single-attempt level still moves the player on, here past the last level.
    // CurrentLevelID stays at the maximum, and the new level counts as a first try.
    user->OneShotLevelFail();
    EXPECT_EQ(user->UnlockedLevelID(), 1841);
    EXPECT_EQ(user->CurrentLevelID(), LevelConstant::MaxLevelCount);
    EXPECT_TRUE(user->IsPassedAllLevels());
    EXPECT_TRUE(user->IsFirstTry());
    user->SetGoBackScene(SceneType::None);
    user->SetLastSceneType(SceneType::TreasureChallenge);
    DataManager::SaveUserData();
    EXPECT_EQ(Deciphered(FileConfigNew::UserDataFile()),
              R"({"1":1841,"3":{"1":0},"4":{"1":5},"5":{"1":1},"14":{"1":6},"6":{},"7":{"2":3,"3":5},)" +
                  std::string(kFreshAdRecord) +
                  R"("9":{"a":0,"b":{},"c":{}},)"
                  R"("10":{"4":-100},"15":true,"b":2})");
    auto next = DataManager::Start();
    // None is not written, as the text above has no "c" after "b", and a missing member reads back
    // as Room.
    EXPECT_EQ(DataManager::CurrentUser()->GoBackScene(), SceneType::Room);
    EXPECT_EQ(DataManager::CurrentUser()->LastSceneType(), SceneType::TreasureChallenge);
}

// Fails each file operation of a launch and of the save after it, in turn: progress is never lost.
TEST_F(Manager, NoSingleFailedOperationOfALaunchLosesProgress) {
    test::LogCapture log;
    int failing = 0;
    // No end is given because the number of operations is not known beforehand; the loop stops
    // after the first round in which the chosen operation was never reached.
    for (;; ++failing) {
        Files().Contents().clear();
        // Failures are off while the starting state is written, so each round begins with a good
        // main file and a good backup at level 30.
        Files().FailOperation(-1);
        SetUpPlayerAtLevel(30);
        Files().FailOperation(failing);
        bool injected = false;
        {
            auto manager = DataManager::Start();
            auto user = DataManager::CurrentUser();
            // Even a launch with a failed read has to show level 30, which it can take from the
            // other copy.
            EXPECT_EQ(user->UnlockedLevelID(), 30) << "operation " << failing;
            user->SetUnlockedLevelID(31);
            DataManager::SaveDataManager();
            // Tells whether the operation numbered failing took place at all, and is read before
            // the failures are switched off.
            injected = Files().Operations() > failing;
            Files().FailOperation(-1);
            // The level is not changed again, so this save only helps if the failed one left the
            // record marked as unsaved.
            DataManager::SaveDataManager();  // the next save of the session
        }
        auto later = DataManager::Start();
        EXPECT_EQ(DataManager::CurrentUser()->UnlockedLevelID(), 31) << "operation " << failing;
        // This last round ran without any failure and has passed the same checks, so nothing
        // remains to be tried.
        if (!injected) {
            break;
        }
    }
    // Guards the loop itself: if it ended after a round or two, the test would pass having tried
    // almost nothing.
    EXPECT_GE(failing, 6);  // reads of both files, their backups, and the writes and copies of two saves
}

}  // namespace
}  // namespace lb
