/*
 * Drives the ad manager and its two network sources against a scripted network, a scripted consent
 * client and a clock the tests move by hand. A test makes a request, runs the queue so that
 * answers, loads and reports can arrive, and then compares listener counts with what the network
 * recorded. The first tests follow a video from consent through start, load, show and reward;
 * later ones cover the stored health record, the consent passed to partners, and each source on
 * its own. A playing video stays open until the test calls Finish or fires a playing callback, and
 * the effect is heard after another Run.
 */
#include <array>

#include <gtest/gtest.h>

#include "data/archive/VTKeyedArchiver.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdNetworkHealth.h"
#include "services/remote/FirebaseConfig.h"
#include "services_ads/AdFixture.h"
#include "support/FrameworkFakes.h"

namespace lb {
namespace {

using test::AdEar;
using test::AdRig;

// While consent is unanswered, ShowVideo opens the consent form in place of a video, and answering
// it is rewarded like a watched video. The network waits for that answer: starts is still 0 when
// the form counts as cached, and 1 after the 2 s run.
TEST(AdManager, ConsentFormStandsInForTheFirstVideoAndPaysOnceThenTheNetworkPlays) {
    AdRig rig(ConsentAnswer::Unanswered);
    AdEar first(*rig.ads);
    AdEar second(*rig.ads);
    rig.ads->PrepareVideo();
    rig.ads->PrepareVideo();  // one start-up
    rig.queue.Run(0.01);
    EXPECT_TRUE(rig.ads->IsVideoCached(true));
    EXPECT_EQ(first.cached, 1);  // the form stands in for a ready video
    EXPECT_EQ(rig.network->starts, 0);

    // The user object comes back through any_cast, which needs the exact type. That is why "shop"
    // is wrapped in std::string: a bare literal would be held as const char* and the cast below
    // would throw.
    ASSERT_TRUE(rig.ads->ShowVideo(true, std::string("shop")));
    rig.consent->Reply(false);  // either answer pays
    rig.queue.Run(0.01);
    ASSERT_EQ(first.items.size(), 1u);
    EXPECT_EQ(first.items[0], second.items[0]);  // both hear the same token; one pays
    EXPECT_EQ(first.paid + second.paid, 1);
    // An empty VideoID marks the reward for the consent form; the reward for a network video
    // carries the id found in the network's shown list.
    EXPECT_TRUE(first.items[0]->VideoID().empty());
    EXPECT_EQ(std::any_cast<std::string>(first.items[0]->UserObject()), "shop");
    EXPECT_EQ(first.dismissed, 1);
    EXPECT_EQ(first.obtained, 1);

    rig.queue.Run(2.0);  // the network starts and the waiting request loads
    EXPECT_TRUE(rig.ads->IsInited());
    EXPECT_EQ(rig.network->starts, 1);
    EXPECT_TRUE(rig.ads->IsVideoCached(true));
    ASSERT_TRUE(rig.ads->ShowVideo(true, 7));
    rig.network->Finish(true);
    rig.queue.Run(0.5);
    ASSERT_EQ(first.items.size(), 2u);
    EXPECT_EQ(first.items[1]->VideoID(), rig.network->shown[0]);
    EXPECT_EQ(std::any_cast<int>(first.items[1]->UserObject()), 7);
    EXPECT_EQ(first.paid + second.paid, 2);
}

// Finish(false) ends the video without a reward. The dismissal is still reported, and the close
// alone brings on the next load, with no further PrepareVideo.
TEST(AdManager, ASkippedVideoPaysNothingAndTheNextLoadStarts) {
    AdRig rig;
    AdEar ear(*rig.ads);
    rig.ads->PrepareVideo();
    rig.queue.Run(2.0);
    ASSERT_TRUE(rig.ads->ShowVideo(true));
    // Taken after the show and before the close, so only loads that follow the close can raise the
    // count.
    const auto loadsBefore = rig.network->loads.size();
    rig.network->Finish(false);
    rig.queue.Run(1.0);
    EXPECT_EQ(ear.paid, 0);
    EXPECT_EQ(ear.dismissed, 1);
    EXPECT_GT(rig.network->loads.size(), loadsBefore);
}

// One request makes three loads: the first, another 1.6 s later and the extra unit 15.6 s after
// that. The last one therefore starts 17.2 s after the first and fails well inside the 30 s run.
// The time left over shows that no fourth load follows, and cacheFailed is 1 because the listener
// hears one failure for the whole round, not one per load.
TEST(AdManager, NoFillTriesEachSourceWithItsPauseAndFailsOnce) {
    AdRig rig;
    rig.network->fill = false;
    AdEar ear(*rig.ads);
    rig.ads->PrepareVideo();
    rig.queue.Run(30.0);
    ASSERT_EQ(rig.network->loads.size(), 3u);
    // Times are taken relative to the first load, so the start-up time before it does not enter
    // the sums.
    const double t0 = rig.network->loads[0].at;
    EXPECT_EQ(rig.network->loads[0].unit, "main");
    EXPECT_NEAR(rig.network->loads[1].at - t0, 0.5 + 0.1 + 1.0, 1e-6);  // failed load answers, then 1 s
    EXPECT_EQ(rig.network->loads[2].unit, "extra");
    EXPECT_NEAR(rig.network->loads[2].at - rig.network->loads[1].at, 0.6 + 15.0, 1e-6);
    EXPECT_EQ(ear.cacheFailed, 1);
    EXPECT_FALSE(rig.ads->IsVideoCached(true));
}

// The failed start leaves the manager not inited, so PrepareVideo has to be called again to get a
// second start. If listeners from the first start stayed attached, one Finish would reach the ear
// twice; exactly one item and one dismissal rule that out.
TEST(AdManager, ARestartAfterAFailedSecondNetworkStartPaysOneVideoOnce) {
    // Set before the rig is built, so the configured mediation is in force whenever the manager
    // reads it.
    test::ScopedRemote remote(R"({"ad_mediation": "2"})");
    AdRig rig;
    rig.network->failStarts = 1;
    AdEar ear(*rig.ads);
    rig.ads->PrepareVideo();
    rig.queue.Run(1.0);
    EXPECT_FALSE(rig.ads->IsInited());  // back to not started
    rig.ads->PrepareVideo();
    rig.queue.Run(2.0);
    ASSERT_TRUE(rig.ads->IsInited());
    EXPECT_EQ(rig.ads->CurrentAdMediation(), AdMediation::IronSource);
    EXPECT_EQ(rig.network->starts, 2);
    ASSERT_TRUE(rig.ads->ShowVideo(true));
    rig.network->Finish(true);
    rig.queue.Run(0.5);
    EXPECT_EQ(ear.items.size(), 1u);  // the first start's groups no longer hear the single source
    EXPECT_EQ(ear.dismissed, 1);
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

// The health record as a stored file says: first network rate and age of its block, second network likewise.
struct Health {
    AdUserANRRate first;
    double firstHoursAgo;
    AdUserANRRate second;
    // Zero means that no detect time is stored, not that the block happened just now.
    double secondHoursAgo;
};

// A network with a stored Critical rate is passed over while its block is recent. At 71 h the
// second network is still blocked, while at 73 h the first is used again. With both blocked, ads
// are disabled and no network starts, yet the manager reports itself inited.
TEST(AdManager, TheHealthRecordChoosesTheNetworkOrTurnsAdsOff) {
    struct Case {
        const char* name;
        Health health;
        bool inited;
        bool disabled;
        AdMediation mediation;
        AdUserANRRate rate;
    };
    using R = AdUserANRRate;
    const Case cases[] = {
        {"first blocked 10 h ago, second slow",
         {R::Critical, 10, R::Slow, 0},
         true,
         false,
         AdMediation::IronSource,
         R::Slow},
        {"first blocked 73 h ago", {R::Critical, 73, R::Unknow, 0}, true, false, AdMediation::Admob, R::Unknow},
        {"both blocked", {R::Critical, 1, R::Critical, 71}, true, true, AdMediation::Admob, R::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ManualQueue clock;
        Ads::AdData stored;
        // The stored ages count back from this time, and the rig's queue is set to the same time
        // below. With two different clocks a 71 h block could look older or newer than the case
        // says.
        const double now = clock.now;
        stored.SetUserANRRate(c.health.first, now);
        // SetUserANRRate is given a time too, so the detect time is set after it and has the last
        // word.
        stored.SetUserANRDetectTime(now - c.health.firstHoursAgo * 3600);
        stored.SetUserANRRateIronSource(c.health.second, now);
        stored.SetUserANRIronSourceDetectTime(c.health.secondHoursAgo ? now - c.health.secondHoursAgo * 3600 : 0);

        // The fake platform has to be in place before the record is archived, and the record has
        // to be written before PrepareVideo leads to the choice of a network.
        test::ScopedPlatform platform;
        ASSERT_TRUE(VTKeyedArchiver::ArchiveObjectToFile(stored, "/save/addata.bin", ""));
        AdRig rig(ConsentAnswer::Accepted, true, "/save/addata.bin");
        rig.queue.now = now;
        rig.ads->PrepareVideo();
        rig.queue.Run(0.01);                         // the consent client answers that the question is settled
        EXPECT_EQ(rig.ads->IsInited(), c.disabled);  // a started network reports later
        rig.queue.Run(1.0);
        EXPECT_EQ(rig.ads->IsInited(), c.inited);
        EXPECT_EQ(rig.ads->IsAdDisabled(), c.disabled);
        EXPECT_EQ(rig.ads->CurrentAdMediation(), c.mediation);
        EXPECT_EQ(rig.network->starts, c.disabled ? 0 : 1);
        if (c.disabled) {
            EXPECT_FALSE(rig.ads->IsVideoCached(true));
            EXPECT_FALSE(rig.ads->ShowVideo(true));
        }
    }
}

// The rate has two inputs: the block time of the start, here 1 s for Slow, and later onBlock
// reports, here 5.1 s for Critical. A rise to Critical turns ads off in a running manager.
TEST(AdManager, AStartReportReplacesTheRateAndLaterRisesAreKept) {
    test::ScopedPlatform platform;
    AdRig rig(ConsentAnswer::Accepted, true, "/save/addata.bin");
    rig.network->blockSeconds = 1.0f;  // slow
    rig.ads->PrepareVideo();
    rig.queue.Run(1.0);
    ASSERT_TRUE(rig.ads->IsInited());
    EXPECT_EQ(rig.ads->HealthData()->UserANRRate(), AdUserANRRate::Slow);
    rig.network->onBlock(5.1f);
    rig.queue.Run(0.01);
    EXPECT_EQ(rig.ads->UserANRRate(), AdUserANRRate::Critical);
    EXPECT_TRUE(rig.ads->IsAdDisabled());
    const auto loads = rig.network->loads.size();
    rig.ads->PrepareVideo();  // no longer accepted
    EXPECT_EQ(rig.network->loads.size(), loads);
    // The test calls no save itself, so finding the text here shows that the manager wrote the
    // record on its own.
    auto text = platform.Headless().files->Read("/save/addata.bin");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"1\":4"), std::string::npos);
    EXPECT_NE(text->find("\"2\":"), std::string::npos);
}

// Each partner's own status decides what it is told: 1 for accepted, 0 for rejected and no call at
// all when the status is unknown or cannot be read. In "per partner" Unity follows the player's
// acceptance and gets 1, Mintegral gets 0 for its own refusal, and IronSource hears nothing. Where
// consent does not apply, all three get 1 although nobody answered.
TEST(AdManager, EachPartnerIsToldItsOwnConsentOnlyWhenItIsKnown) {
    constexpr auto kUnity = static_cast<int32_t>(AdUMPConsentPlatformID::UnityAds);
    constexpr auto kMintegral = static_cast<int32_t>(AdUMPConsentPlatformID::Mintegral);
    constexpr auto kIronSource = static_cast<int32_t>(AdUMPConsentPlatformID::IronSource);
    constexpr auto A = ConsentAnswer::Accepted;
    constexpr auto R = ConsentAnswer::Rejected;
    constexpr auto U = ConsentAnswer::Unanswered;
    struct Case {
        const char* name;
        ConsentSupport support;
        bool throws;
        ConsentAnswer answer;
        std::map<int32_t, ConsentAnswer> partners;  // answers that differ from the player's one answer
        std::set<int32_t> partnerThrows;
        std::array<int, 3> expected;  // unity, mintegral, ironsource; -1: nothing passed
    };
    const Case cases[] = {
        {"accepted", ConsentSupport::Applies, false, A, {}, {}, {1, 1, 1}},
        {"rejected", ConsentSupport::Applies, false, R, {}, {}, {0, 0, 0}},
        {"per partner", ConsentSupport::Applies, false, A, {{kMintegral, R}, {kIronSource, U}}, {}, {1, 0, -1}},
        {"a partner's status fails", ConsentSupport::Applies, false, R, {}, {kUnity}, {-1, 0, 0}},
        {"does not apply", ConsentSupport::NotApplicable, false, U, {}, {}, {1, 1, 1}},
        {"client failed", ConsentSupport::Failed, false, U, {}, {}, {-1, -1, -1}},
        {"client threw", ConsentSupport::Applies, true, U, {}, {}, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdRig rig(c.answer);
        // The script is filled in before PrepareVideo, so the start already meets the failure or
        // the partner's own answer.
        rig.consent->support = c.support;
        rig.consent->throws = c.throws;
        rig.consent->partnerAnswers = c.partners;
        rig.consent->partnerThrows = c.partnerThrows;
        rig.ads->PrepareVideo();
        rig.queue.Run(1.0);
        ASSERT_TRUE(rig.ads->IsInited());  // either way ads start
        const char* names[] = {AdUnity::kPartner, AdMintegral::kPartner, "ironsource"};
        for (int i = 0; i < 3; ++i) {
            // find is used because operator[] would insert a missing partner with 0, and a partner
            // that was told nothing would look like one that was refused.
            auto found = rig.network->partners.find(names[i]);
            EXPECT_EQ(found == rig.network->partners.end() ? -1 : found->second, c.expected[i]) << names[i];
        }
    }
}

// After a refusal at the start, an acceptance through the options form is passed on to partners
// that already hold a value. Unity goes from 0 to 1, while Mintegral, with a refusal of its own,
// stays at 0. AdDTExchange receives its consent as text and is therefore checked in strings.
TEST(AdManager, ChangedConsentFromThePrivacyOptionsReachesEachPartnerAgain) {
    AdRig rig(ConsentAnswer::Rejected);
    rig.ads->PrepareVideo();
    rig.queue.Run(1.0);
    ASSERT_TRUE(rig.ads->IsInited());
    EXPECT_EQ(rig.network->partners[AdUnity::kPartner], 0);
    EXPECT_EQ(rig.network->strings[AdDTExchange::kPartner], "no");

    rig.ads->ShowUMPConsentOptionsAlert();
    // Set after the form opens and before the reply, so the statuses already differ by partner
    // when the answer comes in.
    rig.consent->partnerAnswers = {{static_cast<int32_t>(AdUMPConsentPlatformID::Mintegral), ConsentAnswer::Rejected}};
    rig.consent->Reply(true);
    rig.queue.Run(0.1);
    EXPECT_EQ(rig.network->partners[AdUnity::kPartner], 1);
    EXPECT_EQ(rig.network->partners[AdMintegral::kPartner], 0);
    EXPECT_EQ(rig.network->partners["ironsource"], 1);
    EXPECT_EQ(rig.network->strings[AdDTExchange::kPartner], "yes");
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

// A source of the first network as the groups see it, over the scriptable network.
struct AdmobSource : Tracked {
    // Members are declared in order of dependence: the network needs the queue, admob needs both,
    // and the source needs admob. Construction runs down this list and destruction back up it, so
    // reordering them would leave references to members that do not exist yet.
    test::ManualQueue queue;
    test::FakeNetwork network{queue};
    AdAdmobNetwork admob{network, queue.Env(), {"main", "", "", "inter"}, nullptr};
    AdAdmob source{admob};
    std::vector<std::string> heard;

    // Leaves every instance with a video already playing, so a test only has to fire callbacks.
    // EXPECT is used because gtest's ASSERT macros return from the function, which a constructor
    // does not allow.
    AdmobSource() {
        source.VideoCompleted.Add(this, [this](AdListener*, AdVideoArgs) { heard.push_back("completed"); });
        source.VideoDidClose.Add(this, [this](AdListener*, AdVideoArgs) { heard.push_back("closed"); });
        admob.AdMediationInit(AdUserANRRate::Unknow, {}, {});
        queue.Run(1.0);
        EXPECT_TRUE(source.PrepareVideo(false));
        EXPECT_TRUE(source.PrepareVideo(false));  // a load runs: no second one
        queue.Run(1.0);
        EXPECT_EQ(network.loads.size(), 1u);
        EXPECT_TRUE(source.IsVideoReady());
        EXPECT_TRUE(source.ShowVideo(false));
    }
};

// A network may report the reward before or after the close. Reward first is heard as completed,
// then closed. Close first is heard as closed, and a reward that comes 0.2 s later still gives
// completed, so it is not lost. A close without a reward never turns into a completion.
TEST(AdAdmob, TheRewardIsPairedWithTheCloseInEitherOrder) {
    {
        AdmobSource reward;
        // A copy of the callbacks lets the test fire both by hand in the chosen order, whatever
        // the network does with its own set.
        AdShowCallbacks playing = reward.network.playing;
        playing.rewarded();
        playing.closed();
        reward.queue.Run(0.2);
        EXPECT_EQ(reward.heard, (std::vector<std::string>{"completed", "closed"}));
    }
    {
        AdmobSource closeFirst;
        AdShowCallbacks playing = closeFirst.network.playing;
        playing.closed();
        closeFirst.queue.Run(0.2);
        EXPECT_EQ(closeFirst.heard, (std::vector<std::string>{"closed"}));
        playing.rewarded();
        closeFirst.queue.Run(0.2);
        EXPECT_EQ(closeFirst.heard, (std::vector<std::string>{"closed", "completed"}));
    }
    {
        AdmobSource skipped;
        skipped.network.playing.closed();
        skipped.queue.Run(0.2);
        EXPECT_EQ(skipped.heard, (std::vector<std::string>{"closed"}));
        EXPECT_FALSE(skipped.source.IsVideoReady());
    }
    AdmobSource aged;
    aged.network.playing.closed();
    aged.queue.Run(0.2);
    EXPECT_TRUE(aged.source.PrepareVideo(false));
    aged.queue.Run(1.0);
    ASSERT_TRUE(aged.source.IsVideoReady());
    // Nothing but time changes between the two checks, so age alone makes the loaded video
    // unusable.
    aged.queue.Run(AdConstant::AdCacheOutdatedInterval + 1);
    EXPECT_FALSE(aged.source.IsVideoReady());  // too old to show
    EXPECT_FALSE(aged.source.ShowVideo(false));
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

// Until AdMediationInit has finished, the source refuses requests itself and the network records
// no load. Consent is different: a known refusal is passed on even before the start, while Unknow
// passes nothing.
TEST(AdIronSource, AnswersNothingBeforeItRunsAndPassesOnlyKnownConsent) {
    test::ManualQueue queue;
    test::FakeNetwork network(queue);
    AdIronSource source(network, queue.Env(), {"key", "video", "inter"}, nullptr);
    EXPECT_FALSE(source.IsVideoReady());
    EXPECT_FALSE(source.PrepareVideo(false));  // not started: the host is not asked
    EXPECT_FALSE(source.ShowInterstitial(false));
    EXPECT_TRUE(network.loads.empty());

    source.AdUMPConsent(AdUMPConsentStatus::Unknow);
    EXPECT_TRUE(network.partners.empty());
    source.AdUMPConsent(AdUMPConsentStatus::NotConsent);
    EXPECT_EQ(network.partners["ironsource"], 0);

    // The start is reported through the queue, so the count is read after a Run and has to be
    // exactly 1.
    int completed = 0;
    source.AdMediationInit(
        AdUserANRRate::Unknow, [&](AdMediation, AdUserANRRate) { ++completed; }, {}, {}, false);
    queue.Run(1.0);
    ASSERT_EQ(completed, 1);
    EXPECT_TRUE(source.PrepareVideo(false));
    queue.Run(1.0);
    EXPECT_TRUE(source.IsVideoReady());
    EXPECT_FALSE(source.PrepareVideo(false));  // one is ready: no second load
    EXPECT_EQ(network.loads.size(), 1u);
    EXPECT_FALSE(source.IsPreparingVideoTimeout());
    EXPECT_FALSE(source.IsCachedVideoOutdated());

    // A video is loaded at this point, so the refusals below come from the rate and not from an
    // empty cache.
    network.onBlock(6.0f);  // the host reports a critical block: the source goes quiet
    queue.Run(0.01);
    EXPECT_EQ(source.UserANRRate(), AdUserANRRate::Critical);
    EXPECT_FALSE(source.IsVideoReady());
    EXPECT_FALSE(source.ShowVideo(false));
}

}  // namespace
}  // namespace lb
