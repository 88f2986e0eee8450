/*
 * Checks how DataConfig reads tuning, level and building files through Assets, and what it hands
 * out when a file is missing or broken. The fixture gives each of its tests an emptied folder as
 * the asset root; a test puts files there, builds the Assets and then a DataConfig that refers to
 * it, so the Assets stays in scope as long as the configuration. Reported problems go to a sink
 * that counts them while a test runs and that is replaced at the end by one that fails the test.
 */
#include <gtest/gtest.h>
#include "engine/core/SourceTree.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/config/DataConfig.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "puzzle/model/level/LevelCfg.h"
#include "savedata/LogCapture.h"
#include "services/ads/AdCfg.h"
#include "support/TestFolder.h"

namespace lb {
namespace {

// A folder of configuration files standing in for the packaged assets.
class ConfigFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        _root = test::TestFolder("loftbook-config");
        // A run that was cut short never reached TearDown, so files it left behind are cleared
        // first.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        CountProblems();  // the folder lacks most of the game's files, which the configuration reports
    }
    void TearDown() override {
        // The counting sink holds a pointer to this fixture, so it has to be replaced before the
        // fixture is destroyed.
        Diagnostics::SetProblemSink([](const Problem& problem) {
            ADD_FAILURE() << "reported problem at " << problem.where << ": " << problem.message;
        });
        std::filesystem::remove_all(_root);
    }
    void Put(const std::string& address, const std::string& text) {
        auto path = _root / address;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before anything reads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::unique_ptr<Assets> MakeAssets() { return std::make_unique<Assets>(AssetsSettings{{_root}, nullptr}); }
    // Also sets the count back to zero, so a test can call it again to count only what follows.
    void CountProblems() {
        _problems = 0;
        Diagnostics::SetProblemSink([this](const Problem&) { ++_problems; });
    }

    std::filesystem::path _root;
    int _problems = 0;
};

TEST_F(ConfigFolder, TheShippedTuningFileReads) {
    // Reads the assets folder of the source tree and not the temporary one, so this test fails
    // when the real tuning file does.
    Assets assets(AssetsSettings{{std::filesystem::path(::lb::SourceTreeDir()) / "assets"}, nullptr});
    DataConfig config(assets);
    EXPECT_EQ(_problems, 0);
    EXPECT_TRUE(config.HasGameCfgFile());
    EXPECT_GT(config.GetGameCfg().LevelCoinsNormal, 0);
    EXPECT_GT(config.GetGameCfg().RateMaxNum, 0);
}

TEST_F(ConfigFolder, MissingOrBrokenTuningFallsBackToDefaults) {
    for (const char* text : {"", "{\"LevelCoinsNormal\": 5,", "null", "[]", "{\"LevelCoinsNormal\": 9e99}"}) {
        std::filesystem::remove_all(_root / "Configs");
        // The empty text stands for no file at all; the other texts are a cut-off object, two
        // values of the wrong kind and a number out of range.
        if (*text) {
            Put("Configs/Game/GameCfg.json", text);
        }
        auto assets = MakeAssets();
        test::LogCapture log;
        CountProblems();
        DataConfig config(*assets);
        const GameCfg& tuning = config.GetGameCfg();
        // The cut-off text does contain a 5 for this member, so 0 shows that nothing is taken from
        // a file that fails to parse.
        EXPECT_EQ(tuning.LevelCoinsNormal, 0) << text;
        EXPECT_EQ(tuning.RateIntervalTime, 172800) << text;
        // For the empty array only the default values are checked, not the flag or the message.
        if (std::string_view(text) != "[]") {
            EXPECT_FALSE(config.HasGameCfgFile()) << text;
            EXPECT_EQ(log.Count("DataConfig Parse GameCfg Fail!"), 1) << text;
        }
    }
}

// A file taken out of the shipped configuration leaves only its own record empty.
TEST_F(ConfigFolder, WithoutTheWelcomeBackFileOnlyThatRecordIsMissing) {
    // Starts from a full copy, so that the one file removed below is the only difference.
    std::filesystem::copy(std::filesystem::path(::lb::SourceTreeDir()) / "assets/Configs", _root / "Configs",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(_root / "Configs/Game/WelcomeBackCfg.json");
    auto assets = MakeAssets();
    test::LogCapture log;
    CountProblems();
    DataConfig config(*assets);
    EXPECT_EQ(config.GetWelcomeBackCfg(), nullptr);
    EXPECT_EQ(log.Count("DataConfig Parse WelcomeBackCfg Fail!"), 1);
    EXPECT_TRUE(config.HasGameCfgFile());
    EXPECT_NE(config.GetVideoSpinCfg(), nullptr);
    EXPECT_NE(config.GetMonthlyBonusCfg(), nullptr);
    EXPECT_NE(config.GetDailyBonusCfg(1), nullptr);
    EXPECT_NE(config.GetPlayOnCfg(1), nullptr);
    EXPECT_GT(config.GetAdCfg().VideoAdsUnlockLevel, 0);
}

TEST_F(ConfigFolder, LevelsAreReadOnceAndAMissingFileIsNotPlayable) {
    Put("Configs/Levels/Level_3.json", "{}");
    auto assets = MakeAssets();
    test::LogCapture log;
    DataConfig config(*assets);
    // Numbers outside the level range give null, whereas a missing file within the range gives a
    // record marked as not playable.
    EXPECT_EQ(config.GetLevelCfg(0), nullptr);
    EXPECT_EQ(config.GetLevelCfg(LevelConstant::MaxLevelCount + 1), nullptr);
    // Building the configuration has already reported the other files missing from the folder, so
    // the count starts again here.
    CountProblems();
    auto missing = config.GetLevelCfg(5);
    EXPECT_EQ(_problems, 1);  // the game plays a stand-in; the tool and the tests see the missing file
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->LevelID, 5);
    EXPECT_FALSE(config.IsPlayable(*missing));
    // The second request returns the same object.
    EXPECT_EQ(config.GetLevelCfg(5), missing);
    auto three = config.GetLevelCfg(3);
    EXPECT_TRUE(config.IsPlayable(*three));
    EXPECT_EQ(config.GetLevelCfg(3), three);
    EXPECT_EQ(config.GetLevelCfgForPlanB(5), nullptr);
    EXPECT_EQ(config.GetChallengeLevelCfg(2, 7)->ChallengeID, 2);
    EXPECT_EQ(config.GetBrokenRoomLevelCfg()->LevelType, LevelType::BrokenRoom);
    EXPECT_FALSE(config.IsPlayable(*config.GetBrokenRoomLevelCfg()));
}

// A long session reads level after level: only the levels still held and the last few read stay in memory,
// and a missing level stays unplayable however many levels come after it.
TEST_F(ConfigFolder, LevelsPlayedLongAgoAreLetGo) {
    constexpr int kLevels = 12;
    for (int id = 1; id <= kLevels; ++id) {
        Put("Configs/Levels/Level_" + std::to_string(id) + ".json", "{}");
    }
    auto assets = MakeAssets();
    test::LogCapture log;
    DataConfig config(*assets);
    auto held = config.GetLevelCfg(1);
    // Level 13 has no file. Only a weak pointer is kept, so the later check shows that the
    // configuration itself holds on to the record.
    std::weak_ptr<LevelCfg> missing = config.GetLevelCfg(kLevels + 1);
    // Weak pointers observe the levels without keeping them alive, which a shared pointer here
    // would do.
    std::vector<std::weak_ptr<LevelCfg>> read;
    for (int id = 2; id <= kLevels; ++id) {
        read.push_back(config.GetLevelCfg(id));
    }
    const int kept = static_cast<int>(LevelCfgCache::kKeptLevels);
    for (int i = 0; i < static_cast<int>(read.size()); ++i) {
        // Eleven levels, 2 to 12, were read after level 1. If four were kept, indexes 0 to 6 would
        // be gone, which are levels 2 to 8.
        EXPECT_EQ(read[i].expired(), i < static_cast<int>(read.size()) - kept) << "level " << i + 2;
    }
    EXPECT_EQ(config.GetLevelCfg(1), held);  // the board in play and the configuration agree
    ASSERT_FALSE(missing.expired());
    EXPECT_FALSE(config.IsPlayable(*config.GetLevelCfg(kLevels + 1)));
    auto again = config.GetLevelCfg(2);  // read anew
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(config.IsPlayable(*again));
    EXPECT_EQ(again->LevelID, 2);
}

TEST_F(ConfigFolder, BrokenRoomUnlockLevels) {
    auto assets = MakeAssets();
    test::LogCapture log;
    DataConfig config(*assets);
    EXPECT_EQ(config.GetBrokenRoomUnlockLevel(1), 0);  // no file
    // The file appears after the first request and is still found, so a missing file must not be
    // remembered as such.
    Put("Configs/Buildings/BrokenUnlockCfg.json",
        R"({"UnlockCfgs":[{"Level":12},{"RoomID":2,"Level":30},{"RoomID":2,"Level":31}]})");
    EXPECT_EQ(config.GetBrokenRoomUnlockLevel(0), 0);
    // An entry without a RoomID counts for room 1. When a room is listed twice the last entry
    // wins, so room 2 gives 31 and not 30.
    EXPECT_EQ(config.GetBrokenRoomUnlockLevel(1), 12);
    EXPECT_EQ(config.GetBrokenRoomUnlockLevel(2), 31);
    EXPECT_EQ(config.GetBrokenRoomUnlockLevel(3), 0);
}

TEST(DataConfigKeys, TreasureBoxesRepeatTheLastFour) {
    // Up to 12 a box is its own key; beyond that the keys run through 9 to 12 again. Box 17 is
    // four past 13 and so lands on 9 like it.
    const std::pair<int, int> cases[] = {{12, 12}, {13, 9}, {16, 12}, {17, 9}, {20, 12}, {21, 9}, {1, 1}};
    for (auto [box, key] : cases) {
        EXPECT_EQ(DataConfig::TCBoxKey(box), key) << box;
    }
    EXPECT_EQ(DataConfig::FormatPath(DataConfig::ConfigsKey_RoomCfg, {1, 2, 3}),
              "Configs/Buildings/RoomCfgs/RoomCfg_1_2_3.json");
}

}  // namespace
}  // namespace lb
