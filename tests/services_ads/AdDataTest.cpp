/*
 * Tests the rules that decide whether a video ad may be watched: a daily limit, a pause between
 * videos and an unlock level. Some tests build a VideoAdData or AdData of their own; others use
 * the record inside the player, which can be saved and read again. Both kinds follow the fixture's
 * clock and player, so moving the clock or the unlocked level changes the answers of a record that
 * already exists. What was watched is saved, while the limits come from the configuration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/user/UserData.h"
#include "economy/EconomyFixture.h"
#include "economy/wheel/SpinVideoAdData.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "services/ads/AdData.h"
#include "support/ProblemCounter.h"

namespace lb {
namespace {

// 2026-01-01 10:00:00 UTC; the tests keep the local offset at 0 unless they say otherwise.
constexpr double kTen = test::kNoon - 2 * 3600;

class Ads : public test::EconomyFixture {
  protected:
    AdData& Record() { return *User().AdData(); }
};

struct Report {
    int32_t scene;
    int32_t count;
    LevelType type;
};

class Reports : public VideoAdReporter {
  public:
    void VideoAdCompleted(int32_t scene, int32_t todayCount, LevelType levelType) override {
        list.push_back({scene, todayCount, levelType});
    }
    std::vector<Report> list;
};

TEST_F(Ads, PauseAndDailyLimitFollowTheClock) {
    Clock().SetUtc(kTen);
    // The numbers are the daily limit, the unlock level and the pause in seconds: three videos a
    // day, from level 1, ten minutes apart.
    VideoAdData record(VideoAdType::LifeStore, 3, 1, 600);
    EXPECT_EQ(record.GetRemainSeconds(), 0);
    EXPECT_EQ(record.GetResetRemainSeconds(), 14 * 3600);
    EXPECT_TRUE(record.CanWatchVideoAd());

    record.DidWatchCompleted();
    Clock().SetUtc(kTen + 270);  // 10:04:30
    // Of the 600 seconds of pause 270 are gone, which leaves 330. At exactly 600 the pause is
    // already over.
    EXPECT_EQ(record.GetRemainSeconds(), 330);
    EXPECT_FALSE(record.CanWatchVideoAd());
    Clock().SetUtc(kTen + 600);
    EXPECT_TRUE(record.CanWatchVideoAd());
    EXPECT_EQ(record.GetRemainCount(), 2);

    record.DidWatchCompleted();
    Clock().SetUtc(kTen + 1200);
    // The third video comes 600 seconds after the second and uses up the limit, so at 23:00 only
    // the count, not the pause, can refuse another.
    record.DidWatchCompleted();
    Clock().SetUtc(kTen + 13 * 3600);  // 23:00, pause long over
    EXPECT_EQ(record.GetRemainCount(), 0);
    EXPECT_FALSE(record.CanWatchVideoAd());

    Clock().SetUtc(kTen + 14 * 3600 + 1);  // just past local midnight
    EXPECT_EQ(record.GetResetRemainSeconds(), 0);
    EXPECT_TRUE(record.CanWatchVideoAd());
    EXPECT_EQ(record.WatchedCount(), 0);
    // The new day also clears the time of the last video, back to -1, so no pause is carried over
    // midnight.
    EXPECT_EQ(record.WatchedTime(), -1);
}

TEST_F(Ads, LocalMidnightDecidesTheDay) {
    // 23:30 local at +2 h is 21:30 UTC; the video counts for that local day.
    Clock().SetLocalOffset(2 * 3600);
    Clock().SetUtc(kTen + 11.5 * 3600);
    // With a limit of 1 and no pause, only the change of day can allow a second video.
    VideoAdData record(VideoAdType::LifeStore, 1, 1, 0);
    record.DidWatchCompleted();
    EXPECT_FALSE(record.CanWatchVideoAd());
    Clock().SetUtc(kTen + 12.5 * 3600);  // 00:30 local, still the same UTC day
    EXPECT_TRUE(record.CanWatchVideoAd());
}

TEST_F(Ads, ClockSetBackRestartsThePause) {
    Clock().SetUtc(kTen);
    VideoAdData record(VideoAdType::FreeCoins, 5, 1, 600);
    record.DidWatchCompleted();
    Clock().SetUtc(kTen - 100);
    // The last video now lies 100 seconds in the future. Plain subtraction would give a wait of
    // 700 seconds; instead the stored time moves to the present and the full 600 start again.
    EXPECT_EQ(record.GetRemainSeconds(), 600);
    EXPECT_EQ(record.WatchedTime(), kTen - 100);
}

TEST_F(Ads, UnlockLevelOfKindAndOfAllVideos) {
    User().SetUnlockedLevelID(4);
    VideoAdData record(VideoAdType::FreeBooster, 3, 5, 0);
    // The unlock level is inclusive: with 5 required, level 4 is refused and 5 is enough. The
    // switch for all videos below works the same way with 6.
    EXPECT_FALSE(record.CanWatchVideoAd());
    User().SetUnlockedLevelID(5);
    EXPECT_TRUE(record.CanWatchVideoAd());

    AdCfg cfg;
    cfg.VideoAdsUnlockLevel = 6;
    AdData data(cfg);
    EXPECT_FALSE(data.IsVideoAdsActive());
    User().SetUnlockedLevelID(6);
    EXPECT_TRUE(data.IsVideoAdsActive());
}

TEST_F(Ads, MultiVideoSeriesCountsOnceAndReportsEachStep) {
    Reports reports;
    VideoAdReporter::SetInstance(&reports);
    GameData game(std::make_shared<LevelCfg>(30, LevelType::Main), true, nullptr);
    AdData& data = Record();
    // Step 4 lies past the series and the call without a game counts for nothing, so five calls
    // leave three reports and one watched series.
    for (int step = 1; step <= 4; ++step) {
        data.DidMultiVideoPlayOn(&game, step);
    }
    data.DidMultiVideoPlayOn(nullptr, 1);
    // Unset before the first ASSERT, which could leave the test early with a pointer to the local
    // reporter still installed.
    VideoAdReporter::SetInstance(nullptr);

    const auto& record = *data.MultiPlayOnVideoAdData();
    EXPECT_EQ(record.WatchedCount(), 1);
    EXPECT_EQ(record.VideoCount_1(), 1);
    EXPECT_EQ(record.VideoCount_2(), 1);
    EXPECT_EQ(record.VideoCount_3(), 1);
    ASSERT_EQ(reports.list.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Steps 1, 2 and 3 are reported as scenes 21, 22 and 23.
        EXPECT_EQ(reports.list[i].scene, 21 + i);
        EXPECT_EQ(reports.list[i].count, 1);
        EXPECT_EQ(reports.list[i].type, LevelType::Main);
    }
}

TEST_F(Ads, LevelKindsChooseTheirRecords) {
    AdData& data = Record();
    struct Case {
        LevelType type;
        VideoAdData* playOn;
        VideoAdData* multi;
        VideoAdData* booster;
    };
    // Pointers are compared, so a kind must get the very record and not an equal one. One-shot
    // levels share the main levels' records; broken rooms have none and get null.
    const std::vector<Case> cases = {
        {LevelType::Main, data.PlayOnVideoAdData().get(), data.MultiPlayOnVideoAdData().get(),
         data.BoosterVideoAdData().get()},
        {LevelType::OneShot, data.PlayOnVideoAdData().get(), data.MultiPlayOnVideoAdData().get(),
         data.BoosterVideoAdData().get()},
        {LevelType::TreasureChallenge, data.TCPlayOnVideoAdData().get(), data.TCMultiPlayOnVideoAdData().get(),
         data.TCBoosterVideoAdData().get()},
        {LevelType::MagicChallenge, data.MCPlayOnVideoAdData().get(), data.MCMultiPlayOnVideoAdData().get(),
         data.MCBoosterVideoAdData().get()},
        {LevelType::BrokenRoom, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data.GetPlayOnVideoAdData(c.type), c.playOn);
        EXPECT_EQ(data.GetMultiPlayOnVideoAdData(c.type), c.multi);
        EXPECT_EQ(data.GetBoosterVideoAdData(c.type), c.booster);
    }

    // A kind without a record is left alone.
    auto cfg = std::make_shared<LevelCfg>(1, LevelType::BrokenRoom);
    GameData room(std::make_shared<Level>(LevelType::BrokenRoom, cfg), true, nullptr);
    ASSERT_EQ(room.LevelType(), LevelType::BrokenRoom);
    data.DidSingleVideoPlayOn(&room);
    data.DidSingleVideoPlayOn(nullptr);
    EXPECT_EQ(data.PlayOnVideoAdData()->WatchedCount(), 0);
}

TEST_F(Ads, SavedInsidePlayerRecordAndLimitsComeFromConfiguration) {
    Clock().SetUtc(kTen);
    AdData& data = Record();
    data.LifeStoreVideoAdData()->DidWatchCompleted();
    data.MultiPlayOnVideoAdData()->DidWatchCompleted(2);
    data.LevelCoinsAdData()->DidWatchCompleted();
    data.SpinVideoAdData()->DidWatchCompleted();
    DataManager::SaveUserData();

    JsonDataPtr root;
    ASSERT_TRUE(JsonData::Parse(SavedUser(), root));
    // The keys are the saved format: 8 holds the ads inside the player's record, and in its entry
    // 6 the count of the second step is under b. A count of zero is left out, so a is missing
    // there.
    const JsonData* ads = root->Find("8");
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(Json::TryToGetIntValue(ads->Find("1"), "1"), 1);
    EXPECT_EQ(Json::TryToGetIntValue(ads->Find("6"), "b"), 1);
    EXPECT_FALSE(ads->Find("6")->IsContainsKey("a"));
    EXPECT_TRUE(Json::TryToGetBoolValue(ads->Find("7"), "b"));
    EXPECT_FALSE(ads->Find("2")->IsContainsKey("1"));  // never watched: nothing but the key
    for (const char* unused : {"9", "10", "11", "19"}) {
        EXPECT_FALSE(ads->IsContainsKey(unused)) << unused;
    }

    Restart();
    AdData& loaded = Record();
    EXPECT_EQ(loaded.LifeStoreVideoAdData()->WatchedCount(), 1);
    EXPECT_EQ(loaded.LifeStoreVideoAdData()->WatchedTime(), kTen);
    EXPECT_EQ(loaded.MultiPlayOnVideoAdData()->VideoCount_2(), 1);
    EXPECT_TRUE(loaded.LevelCoinsAdData()->WatchedVideo());
    EXPECT_EQ(loaded.SpinVideoAdData()->WatchedCount(), 1);
    // The limits are not saved: they stay those of the shipped configuration.
    const AdCfg& cfg = Config().GetAdCfg();
    EXPECT_EQ(loaded.LifeStoreVideoAdData()->WatchLimited(), cfg.VideoAdLifeLimited);
    EXPECT_EQ(loaded.LifeStoreVideoAdData()->WatchCD(), cfg.VideoAdLifeCD);
    EXPECT_EQ(loaded.MCLifeVideoAdData()->WatchLimited(), VideoAdData::kNoLimit);
    EXPECT_EQ(loaded.SuperRainbowVideoAdData()->UnlockLevel(), 1);
}

TEST_F(Ads, ConfigurationReadsEveryMemberAndMissingFileIsAllZero) {
    PutConfig("Configs/Game/AdCfg.json", R"({"VideoAdLifeLimited": 4, "VideoAdLifeCD": "x",
        "VideoAdMergeEnergyShop": 7, "VideoAdMergeEnergyShopLimited": 9, "VideoAdPlayOnType": 1})");
    LoadConfig();
    const AdCfg& cfg = Config().GetAdCfg();
    EXPECT_EQ(cfg.VideoAdLifeLimited, 4);
    EXPECT_EQ(cfg.VideoAdLifeCD, 0);
    // The field is filled from the key VideoAdMergeEnergyShop, so 7 is expected and the 9 under
    // the field's own name is not used. The text given for VideoAdLifeCD reads as 0.
    EXPECT_EQ(cfg.VideoAdMergeEnergyShopLimited, 7);
    EXPECT_EQ(cfg.GetPlayOnVideoType(), PlayOnVideoType::Single);

    PutConfig("Configs/Game/AdCfg.json", "not json");
    // Text that cannot be parsed is reported once and leaves the values at zero. A limit of 0
    // allows no video, which switches the kind off.
    EXPECT_EQ(test::CountProblems([this] { LoadConfig(); }), 1);
    const AdCfg& zero = Config().GetAdCfg();
    EXPECT_EQ(zero.VideoAdLifeLimited, 0);
    AdData data;
    EXPECT_FALSE(data.LifeStoreVideoAdData()->CanWatchVideoAd());
    EXPECT_EQ(data.GetPlayOnVideoType(), PlayOnVideoType::None);
}

TEST_F(Ads, RemoteValuesReplaceOnlyTheirRecords) {
    AdData& data = Record();
    // A copy, so that the loaded configuration stays as it is while the values change.
    AdCfg values = Config().GetAdCfg();
    values.VideoAdsUnlockLevel = 9;
    values.VideoAdPlayOnType = 1;
    values.VideoAdLifeLimited = 1;
    values.VideoAdLifeLevel = 1;
    values.VideoAdLifeCD = 0;
    values.VideoAdSuperRainbowLimited = 7;
    values.VideoAdTCPlayOnLimited = 6;
    data.UpdateFromConfig(values);
    EXPECT_EQ(data.VideoAdsUnlockLevel(), 9);
    EXPECT_EQ(data.GetPlayOnVideoType(), PlayOnVideoType::Single);
    EXPECT_EQ(data.LifeStoreVideoAdData()->WatchLimited(), 1);
    EXPECT_EQ(data.LifeStoreVideoAdData()->WatchCD(), 0);
    EXPECT_EQ(data.SuperRainbowVideoAdData()->WatchLimited(), 7);
    // The update also takes this kind's unlock level to 0, where a record read from a save has 1.
    EXPECT_EQ(data.SuperRainbowVideoAdData()->UnlockLevel(), 0);
    EXPECT_EQ(data.TCPlayOnVideoAdData()->WatchLimited(), 6);
    // Both treasure-challenge play-on records follow the single value VideoAdTCPlayOnLimited.
    EXPECT_EQ(data.TCMultiPlayOnVideoAdData()->WatchLimited(), 6);
    EXPECT_EQ(data.MergeRefreshShopVideoAdData()->WatchLimited(), VideoAdData::kNoLimit);
}

TEST_F(Ads, ShippedConfigurationOffersEveryKind) {
    const AdCfg& cfg = Config().GetAdCfg();
    for (int32_t limit :
         {cfg.VideoAdLifeLimited, cfg.VideoAdBoosterLimited, cfg.VideoAdPlayOnLimited, cfg.VideoAdSpinLimited,
          cfg.VideoAdFreeCoinsLimited, cfg.VideoAdLevelCoinsLimited, cfg.VideoAdTCBoosterLimited,
          cfg.VideoAdTCPlayOnLimited, cfg.VideoAdMCBoosterLimited, cfg.VideoAdMCPlayOnLimited,
          cfg.VideoAdSuperRainbowLimited, cfg.VideoAdMergeBubbleLimited, cfg.VideoAdMergeEnergyShopLimited}) {
        EXPECT_GT(limit, 0);
    }
    EXPECT_LT(cfg.InterstitialAdLowLevel, cfg.InterstitialAdMediumLevel);
    EXPECT_LT(cfg.InterstitialAdMediumLevel, cfg.InterstitialAdHighLevel);
    EXPECT_NE(cfg.GetPlayOnVideoType(), PlayOnVideoType::None);
}

}  // namespace
}  // namespace lb
