#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "services/ads/AdManager.h"
#include "services/ads/PersonalizedAdsAlert.h"
#include "services/ads/VideoAdAlert.h"
#include "services_ads/AdFixture.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

// A popup offering a video that counts its rewards and button refreshes.
class CountingVideoAlert final : public VideoAdAlert {
  public:
    int claims = 0;
    int refreshes = 0;

  protected:
    void ClaimVideoAdReward() override { ++claims; }
    void UpdateVideoButton(bool autoCacheVideo) override {
        ++refreshes;
        RefreshVideoState(autoCacheVideo);
    }
};

class VideoAdAlertTest : public ::testing::Test {
  protected:
    VideoAdAlertTest() {
        AdManager::SetInstance(rig.ads.get());
        rig.ads->PrepareVideo();
        Run(2.0);  // consent answered earlier: the network starts and a video loads
    }
    ~VideoAdAlertTest() override {
        w.world.DestroyAll();
        AdManager::SetInstance(nullptr);
    }
    CountingVideoAlert& Popup(const char* name) { return w.world.CreateObject(name).Add<CountingVideoAlert>(); }
    // Game frames and the ad side's queue advance together.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) {
            rig.queue.Run(0.05);
            w.world.Tick(0.05f);
        }
    }

    test::ScopedWorld w;
    test::AdRig rig;
};

TEST_F(VideoAdAlertTest, OnlyThePopupThatStartedTheVideoPaysAndOnlyOnce) {
    auto& a = Popup("A");
    auto& b = Popup("B");
    ASSERT_TRUE(b.ShowVideoAd());
    EXPECT_TRUE(b.VideoPlaying());
    EXPECT_FALSE(b.IsEnabled());
    rig.network->Finish(true);
    Run(0.5);
    EXPECT_EQ(a.claims, 0);  // A hears the completion first, but it did not start this video
    EXPECT_EQ(b.claims, 1);
    EXPECT_TRUE(b.VideoDidCompleted());
    EXPECT_FALSE(b.VideoPlaying());
    EXPECT_TRUE(b.IsEnabled());
}

TEST_F(VideoAdAlertTest, ARewardMarkedBeforeThePopupGoesIsGrantedAtOnce) {
    auto& a = Popup("A");
    ASSERT_TRUE(a.ShowVideoAd());
    rig.network->Finish(true);
    rig.queue.Run(0.15);  // the completion arrives; the 0.1 s claim has not run yet
    ASSERT_EQ(a.claims, 0);
    a.GetObject().SetActive(false);  // the popup closes
    EXPECT_EQ(a.claims, 1);
    Run(1.0);
    EXPECT_EQ(a.claims, 1);
}

TEST_F(VideoAdAlertTest, ASkippedVideoRefreshesTheButtonAndTheControlsComeBackWithoutAClose) {
    auto& a = Popup("A");
    ASSERT_TRUE(a.ShowVideoAd());
    const int before = a.refreshes;
    rig.network->Finish(false);
    Run(0.5);
    EXPECT_EQ(a.claims, 0);
    EXPECT_FALSE(a.VideoDidCompleted());
    EXPECT_EQ(a.refreshes, before + 1);  // and a new load was asked for
    EXPECT_TRUE(a.IsEnabled());

    Run(1.0);  // the next video loaded
    ASSERT_TRUE(a.ShowVideoAd());
    EXPECT_FALSE(a.IsEnabled());
    w.Run(5.1f);  // no close arrives: the controls come back after 5 s of real time
    EXPECT_TRUE(a.IsEnabled());
}

TEST_F(VideoAdAlertTest, NothingReadyReenablesAndRefreshes) {
    auto& a = Popup("A");
    ASSERT_TRUE(a.ShowVideoAd());
    rig.network->Finish(true);
    Run(0.3);
    rig.network->fill = false;
    rig.network->loaded.clear();
    const int before = a.refreshes;
    EXPECT_FALSE(a.ShowVideoAd());
    EXPECT_TRUE(a.IsEnabled());
    EXPECT_EQ(a.refreshes, before + 1);
    EXPECT_TRUE(a.IsLoadingVideoAd());
}

TEST(PersonalizedAdsAlert, NarrowScreensScaleTheSheetToTwoPlaces) {
    EXPECT_EQ(PersonalizedAdsAlert::FitScaleFor(1920.0f), 1.0f);
    EXPECT_EQ(PersonalizedAdsAlert::FitScaleFor(1800.0f), 1.0f);
    EXPECT_FLOAT_EQ(PersonalizedAdsAlert::FitScaleFor(1620.0f), 0.9f);
    EXPECT_FLOAT_EQ(PersonalizedAdsAlert::FitScaleFor(1700.0f), 0.94f);
}

TEST_F(VideoAdAlertTest, ThePersonalisedAdsPopupClosesOnAnAcceptanceOnly) {
    auto& popup = w.world.CreateObject("Personalised").Add<PersonalizedAdsAlert>();
    auto token = std::make_shared<int>(0);
    int closing = 0;
    popup.OnAlertWillDismiss.Add(std::weak_ptr<const void>(token), [&](VTAlertBase*) { ++closing; });
    rig.consent->answer = ConsentAnswer::Rejected;
    rig.ads->Callback().UMPConsentDidObtain();
    w.Run(0.2f);
    EXPECT_EQ(closing, 0);
    rig.consent->answer = ConsentAnswer::Accepted;
    rig.ads->Callback().UMPConsentDidObtain();
    w.Run(0.05f);
    EXPECT_EQ(closing, 0);  // 0.1 s later, in game time
    w.Run(0.1f);
    EXPECT_EQ(closing, 1);
}

}  // namespace
}  // namespace lb
