/*
 * Tests the popups and the button through which a player is offered a video, using real world
 * objects on top of the scripted ad rig. A popup starts a video through the shared ad manager, the
 * test ends it on the fake network, and the outcome comes back to every open popup, of which only
 * the one that started it pays. Time has two sides, the ad queue and the world: Run moves both,
 * while some tests move only one to stop between two events. The remaining tests cover the
 * personalised ads popup and the countdown and icon of the video button.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/VTImage.h"
#include "services/ads/AdManager.h"
#include "services/ads/AlertVideoButton.h"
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
    // Passes the flag on to RefreshVideoState, so a counted refresh still does its normal work,
    // such as asking for the next video.
    void UpdateVideoButton(bool autoCacheVideo) override {
        ++refreshes;
        RefreshVideoState(autoCacheVideo);
    }
};

class VideoAdAlertTest : public ::testing::Test {
  protected:
    // The popups find the manager through the shared instance, so it is set first; the 2 s run
    // then leaves a loaded video for the test's first show.
    VideoAdAlertTest() {
        AdManager::SetInstance(rig.ads.get());
        rig.ads->PrepareVideo();
        Run(2.0);  // consent answered earlier: the network starts and a video loads
    }
    // The popups are destroyed while the manager still exists. Members go in reverse order, rig
    // before w, so leaving this to the world's own destructor would let popups outlive the manager
    // they listen to.
    ~VideoAdAlertTest() override {
        w.world.DestroyAll();
        AdManager::SetInstance(nullptr);
    }
    CountingVideoAlert& Popup(const char* name) { return w.world.CreateObject(name).Add<CountingVideoAlert>(); }
    void Run(double seconds) { rig.RunWith(w.world, seconds); }

    test::ScopedWorld w;
    test::AdRig rig;
};

// Popup A is created first and hears the completion first, which makes it the one that would
// wrongly pay if a popup did not check whose video it was.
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

// The close of B's video is also A's sign to come back. A is disabled by hand each round, so
// finding it enabled shows that the close did it, whether the video was watched or skipped.
TEST_F(VideoAdAlertTest, EveryOpenVideoPopupComesBackWhenAVideoClosesOrFailsToShow) {
    auto& a = Popup("A");
    auto& b = Popup("B");
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        a.SetEnabled(false);  // as a popup is while another's video plays over it
        const int before = a.refreshes;
        ASSERT_TRUE(b.ShowVideoAd());
        rig.network->Finish(watched);
        Run(0.5);
        EXPECT_TRUE(a.IsEnabled());
        EXPECT_EQ(a.refreshes, before + 1);  // B's video was the one A's button offered
        EXPECT_EQ(a.claims, 0);
        // Without this pause the next ShowVideoAd would find nothing loaded and return false.
        Run(1.0);  // the next video loads
    }

    // The network takes the show but cannot open it.
    a.SetEnabled(false);
    const int before = a.refreshes;
    ASSERT_TRUE(b.ShowVideoAd());
    // The callbacks are taken out and the network's own set is emptied, so this show can end only
    // through failedToOpen.
    AdShowCallbacks playing = std::move(rig.network->playing);
    rig.network->playing = {};
    playing.failedToOpen();
    Run(0.5);
    EXPECT_TRUE(a.IsEnabled());
    EXPECT_EQ(a.refreshes, before + 1);
    EXPECT_TRUE(b.IsEnabled());
}

// The claim normally runs 0.1 s after the completion. A popup that closes within that gap would
// lose the reward, so deactivating it pays at once; the later run shows that the delayed claim
// does not pay again.
TEST_F(VideoAdAlertTest, ARewardMarkedBeforeThePopupGoesIsGrantedAtOnce) {
    auto& a = Popup("A");
    ASSERT_TRUE(a.ShowVideoAd());
    rig.network->Finish(true);
    // Only the ad queue moves here, not the world, which holds the popup between completion and
    // claim.
    rig.queue.Run(0.15);  // the completion arrives; the 0.1 s claim has not run yet
    ASSERT_EQ(a.claims, 0);
    a.GetObject().SetActive(false);  // the popup closes
    EXPECT_EQ(a.claims, 1);
    Run(1.0);
    EXPECT_EQ(a.claims, 1);
}

// Covers two ways back to usable controls: the close of a skipped video and, where no close comes,
// a time limit. The second show is never finished, so only the limit can enable the popup again.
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

// A show that cannot start returns false but leaves the popup usable, with its button refreshed
// and in the loading state.
TEST_F(VideoAdAlertTest, NothingReadyReenablesAndRefreshes) {
    auto& a = Popup("A");
    ASSERT_TRUE(a.ShowVideoAd());
    rig.network->Finish(true);
    Run(0.3);
    // Fill is turned off as well as the loaded videos being cleared; otherwise a new load could
    // succeed and make a video ready again.
    rig.network->fill = false;
    rig.network->loaded.clear();
    const int before = a.refreshes;
    EXPECT_FALSE(a.ShowVideoAd());
    EXPECT_TRUE(a.IsEnabled());
    EXPECT_EQ(a.refreshes, before + 1);
    EXPECT_TRUE(a.IsLoadingVideoAd());
}

// The scale is the width divided by 1800, capped at 1 and held to two places: 1620 gives 0.9, and
// 1700 gives 0.944, which becomes 0.94.
TEST(PersonalizedAdsAlert, NarrowScreensScaleTheSheetToTwoPlaces) {
    EXPECT_EQ(PersonalizedAdsAlert::FitScaleFor(1920.0f), 1.0f);
    EXPECT_EQ(PersonalizedAdsAlert::FitScaleFor(1800.0f), 1.0f);
    EXPECT_FLOAT_EQ(PersonalizedAdsAlert::FitScaleFor(1620.0f), 0.9f);
    EXPECT_FLOAT_EQ(PersonalizedAdsAlert::FitScaleFor(1700.0f), 0.94f);
}

// The consent event carries no answer, so the popup has to look up the current one: the same event
// leaves it open after a refusal and closes it after an acceptance.
TEST_F(VideoAdAlertTest, ThePersonalisedAdsPopupClosesOnAnAcceptanceOnly) {
    auto& popup = w.world.CreateObject("Personalised").Add<PersonalizedAdsAlert>();
    // The subscription holds only a weak pointer to this token, so the token has to live as long
    // as the test wants to hear the event.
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

// The figure rests at kRoleX times the popup's scale. It is 250 wide and its move starts 260 to
// the left of that place, so it begins its whole width and 10 more away.
TEST_F(VideoAdAlertTest, TheShieldSlidesInBesideThePersonalisedAdsSheetAndBackOut) {
    Object& root = w.world.CreateObject("Personalised");
    root.AddChild("ShadowLayer").Add<VTImage>();
    Object& role = root.AddChild("Role");
    role.EnsureRect();
    role.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    role.SetSize({250.0f, 250.0f});
    role.AddChild("Image").Add<VTImage>();
    auto& figure = role.Add<AlertRoleImage>();
    auto& popup = root.Add<PersonalizedAdsAlert>();
    popup.Init(PersonalizedAdsAlert::PersonalizedAdsType::OK);
    const float rest = figure.PositionX();
    EXPECT_FLOAT_EQ(rest, PersonalizedAdsAlert::kRoleX * popup.FitScale());

    popup.PlayShowAnimation(AlertAnimation::ScaleUp);
    EXPECT_LT(figure.PositionX(), rest - 250.0f);  // waits beyond the left edge of its place
    w.Run(0.6f);
    EXPECT_NEAR(figure.PositionX(), rest, 0.5f);
    popup.PlayDismissAnimation(AlertAnimation::ScaleUp);
    // Stopping at nine tenths keeps the figure alive for the checks below, which still use
    // references to it.
    w.Run(0.9f * VTAlertBase::DismissActionDuration);  // the popup itself goes at the end of the move
    EXPECT_LT(figure.PositionX(), rest - 100.0f);
    EXPECT_FLOAT_EQ(figure.MoveStartPositionX(), rest - 260.0f);
}

// Negative time shows as 00:00 and counts as finished, just like zero. Hours appear only from 3600
// s: 3599 is 59:59 and 3600 is 01:00:00. No time is run, so the label and the finished event have
// to come from StartUpdateTime itself.
TEST(AlertVideoButton, TheCountdownShowsClampedTimeAndAHiddenIconStaysHidden) {
    struct Case {
        int64_t left;
        const char* shown;
        bool finishedAtOnce;
    };
    for (const Case& c :
         {Case{-5, "00:00", true}, Case{0, "00:00", true}, Case{3599, "59:59", false}, Case{3600, "01:00:00", false}}) {
        test::ScopedWorld w;
        Object& object = w.world.CreateObject("VideoButton");
        auto& label = object.AddChild(AlertVideoButton::kTimeLabel).Add<VTText>();
        auto& button = object.Add<AlertVideoButton>();
        int finished = 0;
        button.OnGetRemainSeconds = [&] { return c.left; };
        button.OnUpdateTimeFinished.Add(&object, [&] { ++finished; });
        button.StartUpdateTime();
        EXPECT_EQ(label.TextString(), c.shown) << c.left;
        EXPECT_EQ(finished, c.finishedAtOnce ? 1 : 0) << c.left;
    }

    test::ScopedWorld w;
    Object& object = w.world.CreateObject("VideoButton");
    Object& icon = object.AddChild(AlertVideoButton::kVideoIcon);
    auto& image = icon.Add<VTImage>();
    icon.SetActive(false);
    auto& button = object.Add<AlertVideoButton>();
    // A style is chosen although the icon is hidden, so the missing atlas name below shows that
    // hiding also holds back the picture.
    button.SetButtonStyle(VideoButtonStyle::Green);
    button.SetHiddenVideoIcon(true);
    // Each of these calls could normally change the icon. While it is hidden none of them may
    // activate it or give it a picture.
    button.SetEnabled(false);
    button.ShowTimeLabel();
    button.HiddenTimeLabel();
    button.SetEnabled(true);
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_FALSE(image.AtlasName().has_value());

    // Once hiding is lifted, the same calls work again: enabled gives the green icon, disabled the
    // grey one, and HiddenTimeLabel brings the icon back.
    button.SetHiddenVideoIcon(false);
    button.SetEnabled(true);
    EXPECT_EQ(image.AtlasName(), std::optional<std::string>(AlertVideoButton::kIconGreen));
    button.SetEnabled(false);
    EXPECT_EQ(image.AtlasName(), std::optional<std::string>(AlertVideoButton::kIconGrey));
    button.HiddenTimeLabel();
    EXPECT_TRUE(icon.ActiveSelf());
}

}  // namespace
}  // namespace lb
