/*
 * Runs FirebaseConfig over an in-memory file and checks what its getters return for good, missing,
 * broken and not yet fetched values. A test builds a Remote, whose constructor writes the file,
 * starts the fetch and runs the queued actions, so a getter called afterwards sees the finished
 * state. The list and level getters write into variables the caller passes in, so the tests fill
 * these with known numbers first: the same numbers coming back mean that no value was taken.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/desktop/DesktopRemoteValues.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/remote/FirebaseConfig.h"

namespace lb {
namespace {

constexpr const char* kPath = "/save/remote_config.json";

struct Remote {
    MemoryFileSystem files;
    std::vector<std::function<void()>> queue;
    // Declared after the files and the queue, so it is destroyed before them and its callbacks
    // never outlive what they reach.
    std::unique_ptr<FirebaseConfig> config;
    int activations = 0;

    // A file (nothing: none), then the start-up fetch, run to its end on the main thread.
    explicit Remote(std::optional<std::string> file, bool start = true) {
        if (file) {
            (void)files.Write(kPath, *file);
        }
        auto values = std::make_unique<DesktopRemoteValues>(
            files, kPath,
            std::map<std::string, std::string>{
                {"play_on_video_type", "2"}, {"video_ad_level", "5"}, {"ad_anr_cool_hours", "72"}});
        config = std::make_unique<FirebaseConfig>(std::move(values),
                                                  [this](std::function<void()> action) { queue.push_back(action); });
        config->SetActivated([this](FirebaseConfig&) { ++activations; });
        // Without the start the file is written but no fetch runs, which shows the state before
        // any values are active.
        if (start) {
            config->Start();
            EXPECT_FALSE(config->IsUpdated());  // flags change on the main thread only
            // Runs what Start queued. The loop walks the live vector, so it relies on no action
            // queueing another.
            for (auto& action : queue) {
                action();
            }
        }
    }
    // Hands the getter 3, 20 and 300; the tests expect the same three back when there is no list
    // to read.
    std::array<int32_t, 3> Booster() {
        std::array<int32_t, 3> v = {3, 20, 300};
        config->GetVideoAdBooster(v[0], v[1], v[2]);
        return v;
    }
};

TEST(RemoteConfig, ListValuesFollowTheirRules) {
    struct Case {
        const char* key;
        const char* text;
        std::array<int32_t, 3> expected;
    };
    // The keys differ in how they treat a wrong count. The booster list fills missing or
    // unreadable parts with 0 and drops a fourth, so "x,10" gives 0, 10, 0. The coin list wants
    // exactly three parts, or it changes nothing. The interstitial levels are sorted and the
    // largest is repeated: "20,10" gives 10, 20, 20. The rate levels keep their order and repeat
    // the last.
    const Case cases[] = {
        {"video_ad_booster", "5", {5, 0, 0}},
        {"video_ad_booster", "5,10", {5, 10, 0}},
        {"video_ad_booster", "5,10,60,9", {5, 10, 60}},
        {"video_ad_booster", "x,10", {0, 10, 0}},
        {"video_ad_booster", "", {3, 20, 300}},
        {"video_ad_level_coins", "5,10,60,9", {3, 20, 300}},
        {"video_ad_level_coins", "5,10,60", {5, 10, 60}},
        {"interstitial_ad_levels", "30,10,20", {10, 20, 30}},
        {"interstitial_ad_levels", "20,10", {10, 20, 20}},
        {"interstitial_ad_levels", "15", {15, 15, 15}},
        {"user_rate_level", "40,20", {40, 20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        // Key and text are pasted in without escaping, so a case must not hold a quote or a
        // backslash.
        Remote remote(std::string("{\"") + c.key + "\": \"" + c.text + "\"}");
        ASSERT_TRUE(remote.config->IsUpdated());
        std::array<int32_t, 3> v = {3, 20, 300};
        std::string key = c.key;
        if (key == "video_ad_booster") {
            remote.config->GetVideoAdBooster(v[0], v[1], v[2]);
        } else if (key == "video_ad_level_coins") {
            remote.config->GetVideoAdLevelCoins(v[0], v[1], v[2]);
        } else if (key == "interstitial_ad_levels") {
            remote.config->GetInterstitialAdLevels(v[0], v[1], v[2]);
        } else {
            // Takes every key not named above, so a new key in the table needs its own branch.
            remote.config->GetUserRateLevel(v[0], v[1], v[2]);
        }
        EXPECT_EQ(v, c.expected);
    }
    // The pair getters want exactly two parts: "4,30" fills both, while "1,2,3" leaves both as
    // they were.
    Remote pairs(R"({"video_ad_super_rainbow": "4,30", "video_ad_merge_bubble": "1,2,3", "video_ad_play_on_tc": "7",
                     "user_rate_room": "12"})");
    int32_t limited = 1, cd = 2, room = 0;
    pairs.config->GetVideoAdSuperRainbow(limited, cd);
    EXPECT_EQ(std::make_pair(limited, cd), std::make_pair(4, 30));
    // Set back from 4 and 30, so that the unchanged pair can be recognised below.
    limited = 1, cd = 2;
    pairs.config->GetMergeBubbleAdTime(limited, cd);
    EXPECT_EQ(std::make_pair(limited, cd), std::make_pair(1, 2));
    pairs.config->GetVideoAdTCPlayOn(limited);
    EXPECT_EQ(limited, 7);
    pairs.config->GetUserRateRoom(room);
    EXPECT_EQ(room, 12);
}

TEST(RemoteConfig, PackagedValuesHoldUntilActiveAndWhenTheFileIsBroken) {
    // The file holds 9,9,9 but the fetch is not started, so none of it may show.
    Remote before(std::string(R"({"video_ad_booster": "9,9,9"})"), false);
    EXPECT_EQ(before.Booster(), (std::array<int32_t, 3>{3, 20, 300}));
    EXPECT_EQ(before.config->GetAdANRUserCoolTimeHours(), 72);
    EXPECT_EQ(before.config->GetABTestRaceChallenge(), ABTestStatus::Start);

    // The first text is not JSON, the second is JSON but no object; both must leave the config
    // inactive and the notice unsent.
    for (const char* broken : {"not json", "[1, 2]"}) {
        Remote remote{std::string(broken)};
        EXPECT_FALSE(remote.config->IsUpdated());
        EXPECT_EQ(remote.activations, 0);
        EXPECT_EQ(remote.Booster(), (std::array<int32_t, 3>{3, 20, 300}));
        EXPECT_FALSE(remote.config->IsLimitedPurchase());
    }

    // No file: the supplied values keep the continue video and the guard; missing numbers read 0.
    Remote none(std::nullopt);
    // A missing file, unlike a broken one, still counts as a finished fetch and activates once.
    EXPECT_TRUE(none.config->IsUpdated());
    EXPECT_EQ(none.activations, 1);
    int32_t type = 0, level = 0;
    none.config->GetVideoAdsPlayOnVideoType(type);
    none.config->GetVideoAdsUnlockLevel(level);
    EXPECT_EQ(std::make_pair(type, level), std::make_pair(2, 5));
    EXPECT_EQ(none.config->GetAdANRUserCoolTimeHours(), 72);
    EXPECT_EQ(none.Booster(), (std::array<int32_t, 3>{3, 20, 300}));
    EXPECT_EQ(none.config->GetABTestRaceChallenge(), ABTestStatus::None);

    Remote set(std::string(R"({"ad_anr_cool_hours": 0, "video_ad_level": 9, "ad_mediation": 3,
                                "is_limited_purchase": true, "video_ad_booster": "5"})"));
    // A 0 in the file is a value, not a gap: it wins over the supplied 72.
    EXPECT_EQ(set.config->GetAdANRUserCoolTimeHours(), 0);
    set.config->GetVideoAdsUnlockLevel(level);
    EXPECT_EQ(level, 9);
    EXPECT_EQ(set.config->GetAdMediation(), AdMediation::Admob);
    EXPECT_TRUE(set.config->IsLimitedPurchase());
    EXPECT_EQ(set.Booster(), (std::array<int32_t, 3>{5, 0, 0}));
    // Parsed values are kept for the run, even when the file changes.
    (void)set.files.Write(kPath, R"({"video_ad_booster": "1"})");
    EXPECT_EQ(set.Booster(), (std::array<int32_t, 3>{5, 0, 0}));
}

TEST(RemoteConfig, UpdateNoticeComparesVersions) {
    Remote remote(std::string(R"({"latest_client_version": "1.30.1"})"));
    // With true, a change in the third part alone is not announced: 1.30.1 against 1.30.0 gives no
    // notice, but 1.31 against 1.30.5 does. With false the third part counts too, and an equal
    // version never does.
    EXPECT_FALSE(remote.config->IsNewVersionAvailable(true, "1.30.0"));
    EXPECT_TRUE(remote.config->IsNewVersionAvailable(false, "1.30.0"));
    EXPECT_FALSE(remote.config->IsNewVersionAvailable(false, "1.30.1"));
    Remote major(std::string(R"({"latest_client_version": "1.31"})"));
    EXPECT_TRUE(major.config->IsNewVersionAvailable(true, "1.30.5"));
}

}  // namespace
}  // namespace lb
