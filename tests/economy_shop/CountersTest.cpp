/*
 * Puts the lobby's coin and star counters through what a player sees of them. The coin test
 * installs an ad manager of its own, then changes in turn the unlocked level, the watched videos
 * and the clock, and checks the badge after each change. The star test opens the help popup from
 * the counter and closes it in three ways. Frames and the clock move separately here, so a wait in
 * real time needs the clock advanced and then frames run for the panel to notice.
 */
#include <gtest/gtest.h>

#include "economy/views/CurrencyPanels.h"
#include "economy/views/StarHelpAlert.h"
#include "economy_shop/ShopFixture.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/VideoAdData.h"
#include "services_ads/AdFixture.h"

namespace lb {
namespace {

using test::TestLobby;

// The base fixture loads the shops' atlases; the star help popup needs its own on top of them.
class Counters : public test::ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        assets.Atlases().Load(StarHelpAlert::kAtlas);
    }
};

TEST_F(Counters, TheCounterBadgeShowsOnlyWhileAFreeCoinsVideoCanBeWatched) {
    test::AdRig rig;
    AdManager::SetInstance(rig.ads.get());
    TestLobby& scene = Enter();
    CoinPanel* coins = scene.GetMainLayer()->CoinPanel();
    ASSERT_NE(coins, nullptr);
    Object* badge = coins->GetObject().Find("Reminder");
    ASSERT_NE(badge, nullptr);
    rig.ads->PrepareVideo();
    rig.RunWith(w.world, 2.0);
    // Checked first so that the hidden badge below can't be put down to a missing video.
    ASSERT_TRUE(rig.ads->IsVideoCached(true));
    // A video is ready, but the free-coins video is not unlocked yet.
    EXPECT_FALSE(coins->IsDisplayReminder());
    EXPECT_FALSE(badge->ActiveSelf());

    // The unlocked level is the one thing that changes here, and it turns the badge on. With the
    // badge showing there is nothing to wait for, hence no polling.
    User().SetUnlockedLevelID(30);
    coins->UpdateVideoReminder();
    EXPECT_TRUE(coins->IsDisplayReminder());
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_FALSE(coins->IsPollingReminder());

    // A watched video starts the pause: hidden, and looked at again every few seconds of real time.
    auto* record = User().AdData()->FreeCoinsAdData().get();
    record->DidWatchCompleted();
    coins->UpdateVideoReminder();
    EXPECT_FALSE(coins->IsDisplayReminder());
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_TRUE(coins->IsPollingReminder());
    Clock().Advance(record->WatchCD());
    // No update is asked for this time. The clock has passed the pause, and one poll interval plus
    // 0.2 s of frames leaves room for the panel's own poll to bring the badge back and end the
    // polling.
    rig.RunWith(w.world, CoinPanel::kReminderPollSeconds + 0.2);
    EXPECT_TRUE(coins->IsDisplayReminder());
    EXPECT_FALSE(coins->IsPollingReminder());

    // The day's last video: no badge until the count resets on the next local day.
    while (record->GetRemainCount() > 0) {
        record->DidWatchCompleted();
    }
    // With the pause over as well, the used-up count is what is left to keep the badge hidden.
    Clock().Advance(record->WatchCD());
    coins->UpdateVideoReminder();
    EXPECT_FALSE(coins->IsDisplayReminder());
    // The rig is local, so the shared pointer is cleared before the rig goes.
    AdManager::SetInstance(nullptr);
}

TEST_F(Counters, TheStarCounterExplainsStarsUntilAnyTapOrTheBackKey) {
    EXPECT_EQ(loader.Check(StarHelpAlert::kAddress), 0);
    TestLobby& scene = Enter();
    Seconds(0.5f);
    // A clean start: the same flag turning true below then comes from the help popup.
    ASSERT_FALSE(scene.IsShowingGameAlert());
    enum class Close { Inside, Outside, BackKey };
    for (Close way : {Close::Inside, Close::Outside, Close::BackKey}) {
        SCOPED_TRACE(static_cast<int>(way));
        Tap(scene.GetMainLayer()->StarPanel()->GetObject());
        Frames(2);
        StarHelpAlert* help = One<StarHelpAlert>();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(scene.IsShowingGameAlert());
        // While its clip shows it, taps are ignored.
        Tap(help->Container()->GetObject());
        EXPECT_FALSE(help->IsDismissing());
        Seconds(1.2f);
        ASSERT_TRUE(help->IsDidShow());
        switch (way) {
            case Close::Inside:
                Tap(*help->Container()->GetObject().Find("TipNode_2"));
                break;
            // The offset is in canvas units and TapWorld takes a world position, hence the
            // division.
            case Close::Outside:
                // Below the sheet, on the shade.
                TapWorld(help->Container()->GetObject().WorldPosition() +
                         glm::vec2(0.0f, -490.0f / kCanvasUnitsPerWorldUnit));
                break;
            case Close::BackKey:
                Back();
                break;
        }
        EXPECT_TRUE(help->IsDismissing());
        Seconds(0.5f);
        // Dismissing is seen at once, but the popup leaves the world only after its closing clip,
        // so frames run in between.
        EXPECT_TRUE(All<StarHelpAlert>().empty());
        EXPECT_FALSE(scene.IsShowingGameAlert());
        Seconds(1.0f);  // the HUD slides back in
    }
}

}  // namespace
}  // namespace lb
