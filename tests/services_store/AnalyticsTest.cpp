#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Platform.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

TEST(DesktopAnalytics, CappedLinesUserPropertiesAndAStableId) {
    MemoryFileSystem files;
    std::string id;
    {
        DesktopAnalytics analytics(files, "/save", 200);
        id = analytics.DistinctId();
        EXPECT_EQ(id.size(), 32u);
        for (int i = 0; i < 10; ++i) {
            analytics.Track("rv_coins_bonus", {{"coins", int64_t{i}}});
        }
        auto text = *files.Read(analytics.EventsPath());
        EXPECT_LE(text.size(), 200u);
        auto last = nlohmann::json::parse(text.substr(text.rfind('\n', text.size() - 2) + 1));
        EXPECT_EQ(last["properties"]["coins"], 9);  // the newest line stays, the oldest went
        EXPECT_EQ(last["id"], id);
        EXPECT_EQ(text.find("\"coins\":0"), std::string::npos);

        analytics.SetOnceUserProperties({{"rv_first_game_time", std::string("a")}});
        analytics.SetOnceUserProperties({{"rv_first_game_time", std::string("b")}});
        analytics.AddUserProperties({{"rv_pay_total", 1.5}});
        analytics.AddUserProperties({{"rv_pay_total", 2.0}});
        analytics.SetUserProperties({{"rv_coins", int64_t{5}}});
        analytics.SetUserProperties({{"rv_coins", int64_t{7}}});
        auto user = nlohmann::json::parse(*files.Read(analytics.UserPath()));
        EXPECT_EQ(user["properties"]["rv_first_game_time"], "a");
        EXPECT_DOUBLE_EQ(user["properties"]["rv_pay_total"].get<double>(), 3.5);
        EXPECT_EQ(user["properties"]["rv_coins"], 7);
    }
    EXPECT_EQ(DesktopAnalytics(files, "/save").DistinctId(), id);
}

TEST(Analytics, LaunchSendsChangedPropertiesAndResumeWaitsItsCoolTime) {
    auto headless = MakeHeadlessPlatform();
    Platform::Install(headless.platform.get());
    auto& files = headless.platform->Files();
    const std::string state = "/save/tadata.bin";
    auto launch = [&](int32_t level, int32_t coins) {
        auto manager = std::make_unique<TAManager>(std::make_unique<DesktopAnalytics>(files, "/save"), state);
        TAManager::SetInstance(manager.get());
        TAManager::AppLaunch(true, 1, level, coins);
        return manager;
    };
    auto user = [&] { return nlohmann::json::parse(*files.Read("/save/analytics_user.json"))["properties"]; };
    auto lines = [&] {
        auto text = *files.Read("/save/analytics_events.jsonl");
        return std::count(text.begin(), text.end(), '\n');
    };
    {
        auto manager = launch(3, 100);
        EXPECT_EQ(user()["rv_unlock_level"], 3);
        EXPECT_EQ(user()["rv_is_previous"], false);
        EXPECT_EQ(lines(), 1);
        TAManager::AppResume();  // within the cool time: nothing
        EXPECT_EQ(lines(), 1);
        headless.clock->Advance(TAManager::TA_APP_LAUNCH_COOL_TIME + 1);
        TAManager::AppResume();
        EXPECT_EQ(lines(), 2);
        EXPECT_FALSE(manager->Data().IsFirstLaunched);
    }
    auto second = launch(4, 100);
    EXPECT_FALSE(second->Data().IsFirstLaunched);  // read back from the saved state
    EXPECT_EQ(second->Data().UnlockLevel, 4);
    EXPECT_EQ(user()["rv_unlock_level"], 4);
    TAManager::SetInstance(nullptr);
    Platform::Install(nullptr);
}

}  // namespace
}  // namespace lb
