/*
 * Checks the rules around ads that need little or no playback: the points that lead to an
 * interstitial, the revenue sum sent to analytics, and the consent answers kept on desktop. Points
 * and revenue both build up over several calls and start again from zero once they have been used.
 * Revenue and consent also live in files, so their tests build a second object on the same path to
 * stand for a restart. Analytics, files and the consent question are replaced by local fakes,
 * which lets a test read each result directly.
 */
#include <array>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsBackend.h"
#include "platform/desktop/DesktopConsent.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdPaidEvent.h"
#include "services_ads/AdFixture.h"
#include "support/FrameworkFakes.h"

namespace lb {
namespace {

// Gives every band its own pair of values, so a result shows which band was used. Levels 10 to 49
// are low, 50 to 99 medium and 100 upwards high; a win is worth 20, 30 or 40 and a fail 10, 15 or
// 20.
AdCfg Bands() {
    AdCfg cfg;
    cfg.InterstitialAdLowLevel = 10;
    cfg.InterstitialAdMediumLevel = 50;
    cfg.InterstitialAdHighLevel = 100;
    cfg.InterstitialAdLowWin = 20;
    cfg.InterstitialAdMediumWin = 30;
    cfg.InterstitialAdHighWin = 40;
    cfg.InterstitialAdLowFail = 10;
    cfg.InterstitialAdMediumFail = 15;
    cfg.InterstitialAdHighFail = 20;
    return cfg;
}

// Levels 9, 10, 49 and 100 sit on the band edges: a threshold belongs to the band it opens, and
// below the lowest one nothing is earned. A TreasureChallenge win earns the high value of 40 even
// at level 1, so its level does not choose the band.
TEST(InterstitialPoints, BandsByLevelAndKind) {
    const AdData record(Bands());
    EXPECT_EQ(record.GetInterstitialValue(LevelType::Main, 9, true), 0);
    EXPECT_EQ(record.GetInterstitialValue(LevelType::Main, 10, true), 20);
    EXPECT_EQ(record.GetInterstitialValue(LevelType::Main, 49, false), 10);
    EXPECT_EQ(record.GetInterstitialValue(LevelType::OneShot, 100, false), 20);
    EXPECT_EQ(record.GetInterstitialValue(LevelType::TreasureChallenge, 1, true), 40);
}

// Both levels lie in the medium band, so each win adds 30. From 30 the sum goes to 60, 90 and 120;
// the request comes at 90, one win ahead of the show, which leaves time for loading. A show sets
// the sum to 0 and does not carry the 20 points above 100 forward.
TEST(InterstitialPoints, RequestBeforeTheyCanReachAHundredThenShowAndStartAgain) {
    test::AdRig rig;
    // The record takes no manager as an argument and reaches it through this instance. It is
    // cleared at the end of the test, before the rig that owns the manager goes away.
    AdManager::SetInstance(rig.ads.get());
    AdData record(Bands());
    record.SetInterstitialValue(30);
    GameData level79(std::make_shared<LevelCfg>(79, LevelType::Main), true, nullptr);
    GameData level80(std::make_shared<LevelCfg>(80, LevelType::Main), true, nullptr);
    record.AddInterstitialValue(&level79, true);  // 60, and the next level's 30 makes 90: no request
    EXPECT_EQ(record.InterstitialValue(), 60);
    EXPECT_FALSE(record.IsInterstitialRequested());
    record.AddInterstitialValue(&level80, true);
    EXPECT_EQ(record.InterstitialValue(), 90);
    EXPECT_TRUE(record.IsInterstitialRequested());  // 90 + 30 > 99
    EXPECT_TRUE(rig.ads->IsInterstitialLoading());
    EXPECT_FALSE(record.ShowInterstitialAds());  // below 100

    record.AddInterstitialValue(&level80, true);
    EXPECT_EQ(record.InterstitialValue(), 120);
    EXPECT_FALSE(record.ShowInterstitialAds());  // nothing loaded yet: the points stay
    EXPECT_EQ(record.InterstitialValue(), 120);
    rig.queue.Run(2.0);
    ASSERT_TRUE(rig.ads->IsInterstitialCached(true));
    EXPECT_TRUE(record.ShowInterstitialAds());
    EXPECT_EQ(record.InterstitialValue(), 0);
    EXPECT_EQ(rig.network->shown.back(), "inter");
    rig.network->Finish(true);
    rig.queue.Run(1.0);
    EXPECT_TRUE(rig.ads->IsInterstitialCached(true));  // the group loads again after a close
    AdManager::SetInstance(nullptr);
}

// Keeps tracked events in order with their properties, so tests can look them up by name or by
// position.
class Events final : public AnalyticsBackend {
  public:
    void Track(const std::string& name, const AnalyticsProperties& properties) override {
        tracked.push_back({name, properties});
    }
    void SetUserProperties(const AnalyticsProperties&) override {}
    void SetOnceUserProperties(const AnalyticsProperties&) override {}
    void AddUserProperties(const AnalyticsProperties&) override {}
    std::string DistinctId() const override { return "test"; }
    int Count(const std::string& name) const {
        return static_cast<int>(
            std::count_if(tracked.begin(), tracked.end(), [&](auto& e) { return e.first == name; }));
    }
    // Reads the event's first property and throws if the event is missing or that property is not
    // a double.
    double Value(std::size_t i) const { return std::get<double>(tracked.at(i).second.at(0).second); }
    std::vector<std::pair<std::string, AnalyticsProperties>> tracked;
};

// AdMob amounts are in millionths, so 4000 is 0.004. Two of them make 0.008, below the 0.01 step,
// and no sum event is sent. The third, after the restart, makes 0.012: the event carries the whole
// sum and the cache returns to 0. The IronSource amount of 0.025 passes the step by itself.
TEST(AdRevenue, SumsCentStepsAcrossRestartsAndNamesThePrecision) {
    test::ScopedPlatform platform;
    Events events;
    const std::string path = "/save/adpaiddata.bin";
    {
        AdPaidEvent paid([&] { return &events; }, path);
        paid.OnPaidEventAdmob(4000, 7);
        paid.OnPaidEventAdmob(4000, 3);
        EXPECT_EQ(events.Count(AdPaidEvent::EventNameRevenue), 2);
        // The precision is the third property, and 7 is a code without a name of its own.
        EXPECT_EQ(std::get<std::string>(events.tracked[0].second.at(2).second), "Invalid");
        EXPECT_EQ(events.Count(AdPaidEvent::EventNameRevenue_001), 0);
        paid.OnPaidEventAdmob(0, 1);  // nothing earned: the sum is not touched
    }
    AdPaidEvent restarted([&] { return &events; }, path);
    restarted.OnPaidEventAdmob(4000, 3);
    ASSERT_EQ(events.Count(AdPaidEvent::EventNameRevenue_001), 1);
    EXPECT_NEAR(events.Value(events.tracked.size() - 1), 0.012, 1e-6);
    EXPECT_NEAR(restarted.Data()->TaichiTroasCache(), 0.0f, 1e-9);

    restarted.OnPaidEventIronSource({0.025, "", "rewarded_video", ""});
    // One IronSource payment that passes the step adds three events, with the impression first,
    // hence the third from the end.
    const auto& impression = events.tracked[events.tracked.size() - 3];
    EXPECT_EQ(impression.first, AdPaidEvent::EventAdImpression);
    EXPECT_EQ(impression.second.size(), 4u);  // platform, format, currency, value: empty ones are left out
    EXPECT_EQ(events.Count(AdPaidEvent::EventNameRevenue_001), 2);

    AdPaidEvent offline([] { return nullptr; }, path);
    offline.OnPaidEventAdmob(4000, 3);  // no analytics running: the impression is lost, nothing written
    EXPECT_EQ(offline.Data(), nullptr);
}

TEST(DesktopConsent, TheAnswerIsKeptAndTheOptionsChangeIt) {
    MemoryFileSystem files;
    std::vector<std::function<void()>> posted;
    // The delay is dropped, so posted work runs when drain is called and not after a time.
    auto post = [&](std::function<void()> action, float) { posted.push_back(std::move(action)); };
    auto drain = [&] {
        // Each batch is moved out before it runs, because an action may post another one and
        // growing the vector during the loop would invalidate its iterators. The outer loop goes
        // on until nothing new has been posted.
        while (!posted.empty()) {
            auto batch = std::move(posted);
            posted.clear();
            for (auto& action : batch) {
                action();
            }
        }
    };
    std::function<void(bool)> answer;
    // Keeps the reply callback so the test can answer later; returning true says that the question
    // was put.
    auto ask = [&](bool, std::function<void(bool)> a) {
        answer = std::move(a);
        return true;
    };
    int completed = 0;
    int dismissed = 0;
    {
        DesktopConsent consent(files, "/save/consent.json", post, ask, {1, 3});
        consent.SetListener({[&] { ++completed; }, [] {}, [] {}});
        consent.Prepare();
        drain();
        EXPECT_TRUE(consent.IsFormReady());
        EXPECT_EQ(completed, 0);
        ASSERT_TRUE(consent.ShowForm({}, [&] { ++dismissed; }));
        EXPECT_FALSE(consent.ShowForm({}, {}));  // one question at a time
        answer(false);
        answer(true);  // a second answer to the same question is ignored
        EXPECT_EQ(consent.Answer(), ConsentAnswer::Rejected);
        EXPECT_EQ(consent.PartnerAnswer(3), ConsentAnswer::Rejected);
        EXPECT_EQ(consent.PartnerAnswer(5), ConsentAnswer::Unanswered);  // not named by the form
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(completed, 1);
    }
    // A second object on the same file stands for a restart in which the form names one more
    // partner. Partners 1 and 3 keep the stored refusal, while 5 stays unanswered until the
    // options form is answered.
    DesktopConsent again(files, "/save/consent.json", post, ask, {1, 3, 5});
    again.SetListener({[&] { ++completed; }, [] {}, [] {}});
    EXPECT_EQ(again.Answer(), ConsentAnswer::Rejected);
    EXPECT_EQ(again.PartnerAnswer(1), ConsentAnswer::Rejected);
    EXPECT_EQ(again.PartnerAnswer(5), ConsentAnswer::Unanswered);  // named since: never asked about
    again.Prepare();
    drain();
    EXPECT_EQ(completed, 2);  // answered before: settled at once, no form
    EXPECT_FALSE(again.IsFormReady());
    again.ShowOptionsForm({}, [&] { ++dismissed; });
    answer(true);
    EXPECT_EQ(again.Answer(), ConsentAnswer::Accepted);
    EXPECT_EQ(again.PartnerAnswer(5), ConsentAnswer::Accepted);
    EXPECT_EQ(dismissed, 2);
}

// A file without a partners entry applies its one answer to all. Once the entry exists, a partner
// missing from it is unanswered and does not fall back to the general answer. An overall answer of
// 0 outweighs a partner's stored 1, and a value of the wrong type or range spoils only its own
// partner.
TEST(DesktopConsent, StoredAnswersAreReadPerPartner) {
    struct Case {
        const char* name;
        const char* file;
        ConsentAnswer answer;
        std::array<ConsentAnswer, 3> partners;  // 1, 2, 3
    };
    constexpr auto A = ConsentAnswer::Accepted;
    constexpr auto R = ConsentAnswer::Rejected;
    constexpr auto U = ConsentAnswer::Unanswered;
    const Case cases[] = {
        {"one answer for all, as kept before", R"({"answer":1})", A, {A, A, A}},
        {"per partner", R"({"answer":1,"partners":{"1":1,"2":2}})", A, {A, R, U}},
        {"bad entries are unknown", R"({"answer":2,"partners":{"1":7,"x":1,"3":"1","2":2}})", R, {U, R, U}},
        {"unanswered", R"({"answer":0,"partners":{"1":1}})", U, {U, U, U}},
        {"not JSON", "answer", U, {U, U, U}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem files;
        ASSERT_TRUE(files.Write("/save/consent.json", c.file));
        // Posting and asking do nothing here and Prepare is not called, so the answers can only
        // come from the file.
        DesktopConsent consent(
            files, "/save/consent.json", [](std::function<void()>, float) {},
            [](bool, std::function<void(bool)>) { return false; }, {1, 2, 3});
        EXPECT_EQ(consent.Answer(), c.answer);
        for (int32_t partner = 1; partner <= 3; ++partner) {
            EXPECT_EQ(consent.PartnerAnswer(partner), c.partners[partner - 1]) << partner;
        }
    }
}

}  // namespace
}  // namespace lb
