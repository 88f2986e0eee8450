/*
 * Checks analytics from both ends: the desktop backend that keeps events and user properties in
 * files, and the manager that decides what is sent and with which properties. Reports go through
 * static TAManager calls to the instance set last, and they have no effect until AppLaunch has run
 * on it. Some tests therefore launch and read the written JSON back, while others launch, empty a
 * recording backend's list and compare the names and ordered keys that follow. Tests that install
 * the platform and the manager themselves reset both pointers before they return, since neither
 * pointer owns its object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "events/PlayerEventRecords.h"
#include "framework/random/VTRandom.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/model/level/GameData.h"
#include "services/analytics/TAManager.h"
#include "services_store/StoreFixture.h"

namespace lb {
namespace {

// The third constructor argument caps the event file in bytes. Ten events do not fit into 200
// bytes, so the file must lose old lines while the newest stays readable as a whole line.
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
        // The text ends with a newline, so the search starts one character before it and finds the
        // break in front of the last line. If only one line is left, rfind gives npos, adding 1
        // wraps to 0, and the whole text is parsed.
        auto last = nlohmann::json::parse(text.substr(text.rfind('\n', text.size() - 2) + 1));
        EXPECT_EQ(last["properties"]["coins"], 9);  // the newest line stays, the oldest went
        EXPECT_EQ(last["id"], id);
        EXPECT_EQ(text.find("\"coins\":0"), std::string::npos);

        // The three kinds of user property differ on a second write: set-once keeps "a", add sums
        // 1.5 and 2.0 to 3.5, and a plain set replaces 5 with 7.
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
    // A new instance over the same files must read the identifier back instead of making another
    // one.
    EXPECT_EQ(DesktopAnalytics(files, "/save").DistinctId(), id);
}

TEST(Analytics, LaunchSendsChangedPropertiesAndResumeWaitsItsCoolTime) {
    auto headless = MakeHeadlessPlatform();
    Platform::Install(headless.platform.get());
    auto& files = headless.platform->Files();
    const std::string state = "/save/tadata.bin";
    // SetInstance gets a raw pointer, so the caller has to hold the returned manager for as long
    // as it makes static TAManager calls. Launches share the files and the state path, which lets
    // a second one continue from what the first one saved.
    auto launch = [&](int32_t level, int32_t coins) {
        auto manager = std::make_unique<TAManager>(std::make_unique<DesktopAnalytics>(files, "/save"), state);
        TAManager::SetInstance(manager.get());
        TAManager::AppLaunch(true, 1, level, coins);
        return manager;
    };
    // Reads the file again on each call, so the checks see what is stored and not what a backend
    // holds in memory. The file must exist, because the optional is dereferenced unchecked.
    auto user = [&] { return nlohmann::json::parse(*files.Read("/save/analytics_user.json"))["properties"]; };
    // Each event is one line ending in a newline, so the newlines count the events written so far.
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
        // One step past the cool time, so the result does not depend on whether the limit itself
        // counts as waiting.
        headless.clock->Advance(TAManager::TA_APP_LAUNCH_COOL_TIME + 1);
        TAManager::AppResume();
        EXPECT_EQ(lines(), 2);
        EXPECT_FALSE(manager->Data().IsFirstLaunched);
    }
    // Only the level differs from the first launch, 4 against 3 with the same 100 coins, and the
    // new level must reach both the saved state and the user properties.
    auto second = launch(4, 100);
    EXPECT_FALSE(second->Data().IsFirstLaunched);  // read back from the saved state
    EXPECT_EQ(second->Data().UnlockLevel, 4);
    EXPECT_EQ(user()["rv_unlock_level"], 4);
    TAManager::SetInstance(nullptr);
    Platform::Install(nullptr);
}

TEST(Analytics, StateIsPlainJsonInTadataAndReadFromWhereEarlierVersionsLeftIt) {
    auto headless = MakeHeadlessPlatform();
    Platform::Install(headless.platform.get());
    auto& files = headless.platform->Files();
    // Takes the manager over and clears the instance before returning, because the manager is
    // destroyed with the parameter and the static pointer would be left dangling.
    auto launch = [&](std::unique_ptr<TAManager> manager, int32_t level) {
        TAManager::SetInstance(manager.get());
        TAManager::AppLaunch(true, 1, level, 100);
        TAManager::SetInstance(nullptr);
    };
    // Builds a fresh manager on each call, so its data can only come from the files.
    auto current = [&] { return TAManager::WithSavedState(std::make_unique<DesktopAnalytics>(files, "/save")); };
    EXPECT_EQ(current()->Data().UnlockLevel, 0);  // nothing saved yet
    // What an earlier version of this build wrote, under its own name.
    launch(std::make_unique<TAManager>(std::make_unique<DesktopAnalytics>(files, "/save"), "/save/TAData.bin"), 7);
    EXPECT_FALSE(files.Read("/save/tadata.bin").has_value());
    EXPECT_EQ(current()->Data().UnlockLevel, 7);

    // The manager starts from the level 7 found under the older name, and its launch at level 8
    // writes the current file.
    launch(current(), 8);
    auto text = files.Read("/save/tadata.bin");
    ASSERT_TRUE(text.has_value());
    // Parsing starts at the first brace, so bytes in front of the JSON do not matter. The text is
    // printed if the check fails.
    EXPECT_EQ(nlohmann::json::parse(text->substr(text->find('{')))[TAData::CoderKeyUnlockLevel], 8) << *text;
    EXPECT_EQ(current()->Data().UnlockLevel, 8);  // its own file comes first
    Platform::Install(nullptr);
}

// Keeps what the manager sends, event by event.
class RecordingBackend final : public AnalyticsBackend {
  public:
    // One entry of the log: the event name, or "set once" for a set-once call, with the properties
    // in the order they were sent.
    struct Sent {
        std::string name;
        AnalyticsProperties properties;
    };
    // Keeps a reference, so the vector must outlive the backend. The tests declare it before the
    // manager that owns the backend, and it is therefore destroyed after it.
    explicit RecordingBackend(std::vector<Sent>& sent) : _sent(sent) {}
    void Track(const std::string& eventName, const AnalyticsProperties& properties) override {
        _sent.push_back({eventName, properties});
    }
    // Plain and added user properties are dropped here, which keeps a launch or a payment from
    // mixing them into the event order under test.
    void SetUserProperties(const AnalyticsProperties&) override {}
    // Logged in the same list as the events, so a test can check where a set-once call falls
    // between them.
    void SetOnceUserProperties(const AnalyticsProperties& properties) override {
        _sent.push_back({"set once", properties});
    }
    void AddUserProperties(const AnalyticsProperties&) override {}
    std::string DistinctId() const override { return "test"; }

  private:
    std::vector<Sent>& _sent;
};

// Keeps order and repeats, so comparing the result checks the sequence of the properties as well
// as their presence.
std::vector<std::string> Keys(const AnalyticsProperties& properties) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : properties) {
        keys.push_back(key);
    }
    return keys;
}

TEST(Analytics, EventsCarryOnlyTheirPropertiesAndNothingIsSentBeforeTheLaunch) {
    auto headless = MakeHeadlessPlatform();
    Platform::Install(headless.platform.get());
    std::vector<RecordingBackend::Sent> sent;
    TAManager manager(std::make_unique<RecordingBackend>(sent));
    TAManager::SetInstance(&manager);
    TAManager::DesignCompleted(3);
    EXPECT_TRUE(sent.empty()) << "reports made while loading are dropped";
    TAManager::AppLaunch(false, 1, 1, 0);
    // The launch may report on its own; emptying the list makes index 0 the first report below.
    sent.clear();

    // A level of type 1 reports its first try but no round. The one of type 2 below reports round
    // and play-on keys, and leaves is_first_try out although it is set.
    TAEventLevel plain(1, 12, 0, 0);
    plain.SetFirstTry(true);
    plain.SetLevelEndStatus(5);  // not an end status: left out
    TAManager::LevelEnd(plain, 0, 1);
    TAEventLevel challenge(2, 300, 4, 9);
    challenge.SetFirstTry(true);
    challenge.SetLevelEndStatus(2);
    challenge.PlayOnDisplay(true);
    TAManager::LevelEnd(challenge, 0, 1);
    TAManager::LevelEnd(TAEventLevel(7, 1, 0, 0), 0, 1);  // no level type: no event
    // The 0 in third place is still sent as stage, while the -1 in the next call drops it. The
    // zeros in second and fourth place leave out level_num and level_id, which 3 and 20 bring in.
    TAManager::CollectUpgrade({1, 0, 0, 0});
    TAManager::CollectUpgrade({1, 3, -1, 20});
    // An event whose values are all left out is still sent, with no properties.
    TAManager::MergeAlbum(TAEventMergeAlbum(0, 0));
    // The first completed video also sets rv_is_video_completed, just before its event. The second
    // one sends the event alone.
    TAManager::VideoAdCompleted(TAEventVideoAd(TAVideoAdScene::Unknow, 2));
    TAManager::VideoAdCompleted(TAEventVideoAd(TAVideoAdScene::Unknow, 3));
    // Zero arguments make this report and the next one send nothing, so neither has an entry in
    // the expected list.
    TAManager::InAppReview(0, 0);
    TAManager::BrokenDesignCompleted(0);

    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"rv_level_end", {"level_type", "level_id", "is_first_try", "sticker_collect"}},
        {"rv_tc_level_end",
         {"level_type", "level_id", "round_id", "playon_display", "playon_free_display", "end_status",
          "sticker_collect"}},
        {"rv_collect_upgrade", {"collect_type", "stage"}},
        {"rv_collect_upgrade", {"collect_type", "level_num", "level_id"}},
        {"rv_merge_album", {}},
        {"set once", {"rv_is_video_completed"}},
        {"rv_video_completed", {"video_scene", "today_completed"}},
        {"rv_video_completed", {"video_scene", "today_completed"}},
    };
    // Stops the test on a different count, because the loop indexes both lists together.
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sent[i].name, expected[i].first) << i;
        EXPECT_EQ(Keys(sent[i].properties), expected[i].second) << i;
    }
    TAManager::SetInstance(nullptr);
    Platform::Install(nullptr);
}

// Event code fills a neutral record and knows no analytics types. ReportEventAnalytics picks the
// report by the record's name, so the test follows two names through to what the backend receives.
TEST(Analytics, EventRecordsReportsReachTheirEvents) {
    auto headless = MakeHeadlessPlatform();
    Platform::Install(headless.platform.get());
    std::vector<RecordingBackend::Sent> sent;
    TAManager manager(std::make_unique<RecordingBackend>(sent));
    TAManager::SetInstance(&manager);
    TAManager::AppLaunch(false, 1, 1, 0);
    sent.clear();

    events::EventAnalytics race;
    race.Name = "rv_race_challenge";
    race.Status = "Win";
    race.Type = 1;
    race.Round = 2;
    race.Ranking = 1;
    // Sent under the key user_level, the last one in the list expected below.
    race.LevelID = 40;
    ReportEventAnalytics(race);
    events::EventAnalytics bonus;
    bonus.Name = events::kCoinBonusEvent;
    bonus.Type = static_cast<int>(TACoinBonus::RaceChallenge);
    bonus.Coins = 300;
    ReportEventAnalytics(bonus);

    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "rv_race_challenge");
    EXPECT_EQ(Keys(sent[0].properties),
              (std::vector<std::string>{"race_type", "race_status", "race_round", "race_ranking", "user_level"}));
    // The text "Win" in the record arrives as the number of the enum value. Index 1 is
    // race_status, which the key check above has just confirmed.
    EXPECT_EQ(std::get<int64_t>(sent[0].properties[1].second), static_cast<int64_t>(RaceEventStatus::Win));
    EXPECT_EQ(sent[1].name, "rv_coins_bonus");
    // The literal pins the number reported for TACoinBonus::RaceChallenge, so a change of that
    // number fails here.
    EXPECT_EQ(std::get<int64_t>(sent[1].properties[0].second), 15);
    TAManager::SetInstance(nullptr);
    Platform::Install(nullptr);
}

using Reports = test::StoreFixture;

TEST_F(Reports, ABValuesAreSentOnceAndThePurchaseOfALevelNamesIt) {
    // Counts how often a user property was sent since the recorder started, over all calls, so a
    // repeated send shows up as 2.
    auto set = [&](const char* key) {
        int n = 0;
        for (const auto& properties : _analytics->userProperties) {
            for (const auto& [name, value] : properties) {
                n += name == key;
            }
        }
        return n;
    };
    EXPECT_EQ(TAManager::GetDistinctId(), "test");
    TAManager::ABTestLevel(ABTestLevel::LevelB_New);
    TAManager::ABTestLevel(ABTestLevel::LevelB_New);  // unchanged: not again
    // An unknown level and an empty tag are not reported. The stored level also survives the
    // unknown one, which is why it is still 2 below.
    TAManager::ABTestLevel(ABTestLevel::Unknow);
    TAManager::ABTestStart1(ABTestTag::None);
    TAManager::ABTestStart2(ABTestTag::OneShotB_Have);
    EXPECT_EQ(set("rv_ab_test_level"), 1);
    EXPECT_EQ(set("rv_ab_test"), 0);
    EXPECT_EQ(set("rv_ab_test2"), 1);
    EXPECT_EQ(_ta->Data().ABTestLevel, 2);

    // The player's plan, drawn on first use, reaches analytics through the data manager.
    VTRandomSource random{3};
    VTRandomSource::SetInstance(&random);
    // The reporter captures nothing and reaches the manager through static calls, so it may stay
    // registered after this test's locals are gone.
    DataManager::Instance()->SetABTestReporter(
        [](int32_t plan) { TAManager::ABTestLevel(static_cast<ABTestLevel>(plan)); });
    // Putting the plan back to unknown makes the next GetABLevel draw again, and that draw calls
    // the reporter.
    DataManager::CurrentUser()->ABTestData()->ResetABTestLevel(ABTestLevel::Unknow);
    const ABTestLevel drawn = DataManager::CurrentUser()->ABTestData()->GetABLevel();
    EXPECT_EQ(_ta->Data().ABTestLevel, static_cast<int32_t>(drawn));
    VTRandomSource::SetInstance(nullptr);

    // The 4 given to Level is the round expected back as round_id. Level and game must live until
    // the delivery, since the pay record is given a plain pointer to the game.
    auto level = std::make_shared<Level>(std::make_shared<LevelCfg>(7, 30), 4, 0);
    GameData game(level, false, nullptr);
    auto product = _manager->GetProduct(IAPProductID::Coins_1);
    _manager->Register();
    // The record is handed over with the purchase and used when the order arrives, so the level
    // details have to come from it.
    _manager->Purchase(product, std::make_shared<TAEventPay>(product.get(), TAPayScene::TCPlayOn, &game));
    Deliver("order-tc");
    EXPECT_EQ(_analytics->Value<int64_t>("rv_pay", "level_type"), static_cast<int64_t>(TALevelType::TreasureChallenge));
    EXPECT_EQ(_analytics->Value<int64_t>("rv_pay", "level_id"), level->LevelID);
    EXPECT_EQ(_analytics->Value<int64_t>("rv_pay", "round_id"), 4);
    EXPECT_EQ(_analytics->Value<int64_t>("rv_pay", "pay_scene"), static_cast<int64_t>(TAPayScene::TCPlayOn));
}

// Before the launch a payment, a coin change and a test group send nothing. The group is not
// stored either, and the identifier is empty.
TEST(Analytics, PurchasesAndIdentifiersWaitForTheLaunch) {
    auto headless = MakeHeadlessPlatform();
    Platform::Install(headless.platform.get());
    std::vector<RecordingBackend::Sent> sent;
    TAManager manager(std::make_unique<RecordingBackend>(sent));
    TAManager::SetInstance(&manager);
    TAEventPay pay;
    pay.PriceInUSD = 1.99f;
    TAManager::Pay(pay);
    TAManager::CoinsChanged(TAEventCoins(TACoinBonus::Pay, 100));
    TAManager::ABTestStart1(ABTestTag::RaceChallengeB_Have);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(TAManager::GetDistinctId(), "");
    EXPECT_EQ(manager.Data().ABTestTag1, 0);
    TAManager::AppLaunch(false, 1, 1, 0);
    TAManager::Pay(pay);
    // Looks at the newest entry only, because the launch may have put others in front of it.
    EXPECT_EQ(sent.back().name, "rv_pay");
    EXPECT_EQ(TAManager::GetDistinctId(), "test");
    TAManager::SetInstance(nullptr);
    Platform::Install(nullptr);
}

}  // namespace
}  // namespace lb
