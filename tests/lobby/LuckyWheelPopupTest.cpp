// The lucky wheel as the lobby opens it: a spin paid by a video this popup started, the prize shown and claimed
// once, the jackpot of every fifth prize paid with the prizes it previewed, and the popup holding still while
// the wheel turns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "economy/DelayedBalance.h"
#include "economy/views/CurrencyPanels.h"
#include "economy/wheel/SpinVideoAdData.h"
#include "economy/wheel/VideoSpinAlert.h"
#include "lobby/LobbyFixture.h"
#include "services/ads/AdData.h"
#include "services_ads/AdFixture.h"

namespace lb {
namespace {

using test::ScreenBox;
using test::TestLobby;

class LuckyWheelPopup : public test::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        assets.Atlases().Load(VideoSpinAlert::kAtlas);
        User().SetUnlockedLevelID(15);
        User().DailyBonusData();  // (the daily bonus needs a server time, which these runs lack)
        AdManager::SetInstance(rig.ads.get());
        rig.ads->PrepareVideo();
        rig.queue.Run(2.0);
        ASSERT_TRUE(rig.ads->IsVideoCached(true));
    }
    void TearDown() override {
        w.world.DestroyAll();
        AdManager::SetInstance(nullptr);
        LobbyFixture::TearDown();
    }
    SpinVideoAdData& Record() { return *User().AdData()->SpinVideoAdData(); }
    VideoSpinAlert* Open(TestLobby& scene) {
        scene.OnClickMainButton(MainLayer::ButtonTag::VideoSpin);
        for (std::size_t i = 0; i < scene.GameAlertContainer()->GetObject().ChildCount(); ++i) {
            if (auto* alert = scene.GameAlertContainer()->GetObject().Child(i).Get<VideoSpinAlert>()) {
                Seconds(0.6f);
                return alert;
            }
        }
        return nullptr;
    }
    // The player watches the video the popup asked for, to the end or not.
    void Watch(VideoSpinAlert& alert, bool toTheEnd) {
        alert.VideoButtonAction();
        rig.network->Finish(toTheEnd);
        rig.queue.Run(0.5);
        Seconds(0.2f);
    }
    void NextSpinAllowed() {
        Clock().Advance(301);
        rig.queue.Run(2.0);
        Seconds(1.1f);
    }
    int Coins() { return User().CoinData()->Coins(); }
    // The prizes on the wheel whose picture or count leans away from upright on screen.
    int LeaningPrizes(VideoSpinAlert& alert) {
        Object& wheel = alert.Wheel()->GetObject();
        int leaning = 0;
        int prizes = 0;
        for (std::size_t i = 0; i < wheel.ChildCount(); ++i) {
            Object& child = wheel.Child(i);
            if (child.ActiveSelf() && child.Get<RewardNode>()) {
                ++prizes;
                const float turn = std::fmod(std::fabs(wheel.Rotation() + child.Rotation()), 360.0f);
                leaning += std::min(turn, 360.0f - turn) > 0.01f ? 1 : 0;
            }
        }
        return prizes == 10 ? leaning : -1;
    }

    test::AdRig rig;
};

float DistanceToBox(glm::vec2 point, const Rect& box) {
    return glm::length(point - glm::clamp(point, box.min, box.max));
}

TEST_F(LuckyWheelPopup, TemplatesBuildCleanly) {
    for (const char* address : {VideoSpinAlert::kAddress, JackpotRewardAlert::kAddress, VideoSpinHelpAlert::kAddress}) {
        EXPECT_EQ(loader.Check(address), 0) << address;
    }
}

// The wheel's coin counter has its coin at the right of the count in Arabic, as the lobby's counters, and in
// every language what it draws (the plate and the coin standing out past its end) keeps its room from the close
// button beside it.
TEST_F(LuckyWheelPopup, InArabicTheCoinCounterReadsFromTheRight) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        VideoSpinAlert* alert = Open(scene);
        ASSERT_NE(alert, nullptr);
        const Object* panel = alert->GetObject().Find("Container/CoinPanel");
        ASSERT_NE(panel, nullptr);
        const bool arabic = language == VTLanguageType::Arabic;
        EXPECT_EQ(panel->Find("Icon")->WorldPosition().x > panel->Find("CountLabel")->WorldPosition().x, arabic)
            << (arabic ? "Ar" : "En");
        const Object* close = alert->GetObject().Find("Container/CloseButton");
        ASSERT_NE(close, nullptr);
        const auto rightEnd = [close](const Object& part) {
            return close->WorldToLocal(part.LocalToWorld({part.LocalRect().max.x, 0.0f})).x;
        };
        const float drawnEnd = std::max(rightEnd(*panel), rightEnd(*panel->Find("Icon")));
        EXPECT_GE(close->LocalRect().min.x - drawnEnd, 40.0f) << (arabic ? "Ar" : "En");
        alert->GetObject().Destroy();
        Frames(2);
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

TEST_F(LuckyWheelPopup, TheFirstSpinStopsOnSlotZeroAfterItsTurnAndPaysOnceOnClaim) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    VideoSpinAlert* alert = Open(scene);
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->IsSpinEnabled());
    EXPECT_EQ(alert->InfoKey(), "LuckySpin.info_1");
    const int before = Coins();
    Watch(*alert, true);
    ASSERT_TRUE(alert->Wheel()->Spinning());
    EXPECT_EQ(alert->Wheel()->SpinIndex(), 0);
    EXPECT_NEAR(alert->Wheel()->SpinDuration(), 6.55f, 0.01f);
    // Every prize reads upright, at rest and while the wheel turns.
    EXPECT_EQ(LeaningPrizes(*alert), 0);
    // The wheel holds the popup while it turns.
    Back();
    alert->CloseButtonAction();
    Seconds(6.0f);
    EXPECT_TRUE(alert->Wheel()->Spinning());
    EXPECT_EQ(LeaningPrizes(*alert), 0);
    EXPECT_TRUE(scene.IsShowingGameAlert());
    Seconds(0.6f);
    EXPECT_FALSE(alert->Wheel()->Spinning());
    EXPECT_NEAR(std::fmod(alert->Wheel()->Rotation2D() + 360.0f, 360.0f), 288.0f, 0.01f);  // slot 0 at the top
    EXPECT_EQ(LeaningPrizes(*alert), 0);
    EXPECT_TRUE(alert->IsShowingSpinReward());
    EXPECT_EQ(Coins(), before);  // paid on the claim, not before
    Seconds(1.0f);
    alert->ClaimButtonAction();
    alert->ClaimButtonAction();
    const int prize = alert->Wheel()->SpinReward()->Count();
    EXPECT_EQ(Coins(), before + prize);
    EXPECT_EQ(Record().WatchedCount(), 1);
    EXPECT_EQ(Record().JackpotProgress(), 1);
    EXPECT_FALSE(Record().IsFirstSpin());
    Seconds(2.0f);
    EXPECT_TRUE(alert->Jackpot()->Progress(1)->IsOn());
    EXPECT_FALSE(alert->Jackpot()->Progress(2)->IsOn());
    EXPECT_EQ(User().CoinData()->DisplayCount(), Coins());
    // The wheel covers the top bar: the won coins land on its own counter, which is on screen and counts them.
    const CoinPanel* counter = alert->GetObject().GetInChildren<CoinPanel>();
    ASSERT_NE(counter, nullptr);
    const Rect screen = ScreenBox(alert->GetObject());
    const Rect plate = ScreenBox(counter->GetObject());
    EXPECT_TRUE(screen.Contains(plate.min) && screen.Contains(plate.max));
    EXPECT_EQ(counter->ShownCount(), Coins());
    EXPECT_FALSE(alert->IsSpinEnabled());  // the cool-down between videos
    EXPECT_EQ(alert->InfoKey(), "LuckySpin.info_2");
}

// A new cycle opens the jackpot's bubble by itself; it shows the prizes inside it and hides none of the wheel's.
TEST_F(LuckyWheelPopup, TheJackpotBubbleOpensBesideTheWheelWithItsPrizesInside) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    VideoSpinAlert* alert = Open(scene);
    ASSERT_NE(alert, nullptr);
    Seconds(0.5f);
    ASSERT_TRUE(alert->Jackpot()->IsPreviewShown());
    const Object* bubble = alert->Jackpot()->GetObject().Find("PreviewReward");
    ASSERT_NE(bubble, nullptr);
    const Rect box = ScreenBox(*bubble);
    const Rect wheel = ScreenBox(alert->Wheel()->GetObject());
    EXPECT_GT(DistanceToBox(wheel.Center(), box), wheel.Size().x / 2.0f) << "the bubble lies over the wheel";
    const Rect screen = ScreenBox(alert->GetObject());
    EXPECT_TRUE(screen.Contains(box.min) && screen.Contains(box.max));
    ASSERT_FALSE(alert->Jackpot()->PreviewNodes().empty());
    for (RewardNode* prize : alert->Jackpot()->PreviewNodes()) {
        EXPECT_TRUE(box.Contains(ScreenBox(prize->GetObject()).Center()));
    }
    // Nor does it, tail and all, cover the jackpot's stars or title, the popup's title, its close button or the
    // coin counter above the column.
    const Object* tail = bubble->Find("Tail");
    ASSERT_NE(tail, nullptr);
    auto overlaps = [](const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FALSE(overlaps(box, ScreenBox(alert->Jackpot()->Progress(i)->GetObject()))) << "star " << i;
    }
    for (const char* path :
         {"Container/TopUI/TitlePlate", "Container/CloseButton", "Container/Jackpot/Label", "Container/CoinPanel"}) {
        const Object* other = alert->GetObject().Find(path);
        ASSERT_NE(other, nullptr) << path;
        EXPECT_FALSE(overlaps(box, ScreenBox(*other))) << path;
        EXPECT_FALSE(overlaps(ScreenBox(*tail), ScreenBox(*other))) << path;
    }
}

TEST_F(LuckyWheelPopup, ASkippedVideoLeavesTheWheelStill) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    VideoSpinAlert* alert = Open(scene);
    ASSERT_NE(alert, nullptr);
    Watch(*alert, false);
    Seconds(0.5f);
    EXPECT_FALSE(alert->Wheel()->Spinning());
    EXPECT_EQ(Record().WatchedCount(), 0);
    EXPECT_TRUE(Record().IsFirstSpin());
}

TEST_F(LuckyWheelPopup, ARefusedConsentBubbleShowsWithoutAVideoAndLeavesOnceAdsAreAllowed) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    VideoSpinAlert* alert = Open(scene);
    ASSERT_NE(alert, nullptr);
    Seconds(1.2f);
    EXPECT_FALSE(alert->IsShowingConsentBubble());  // a video is ready: nothing to ask

    rig.consent->answer = ConsentAnswer::Rejected;
    rig.network->fill = false;
    rig.network->loaded.clear();
    alert->CheckConsentBubble();
    EXPECT_TRUE(alert->IsShowingConsentBubble());
    Seconds(0.4f);
    EXPECT_TRUE(alert->GetObject().Find("Container/ConsentBubble")->ActiveSelf());

    // The player allows ads that fit them in the form the bubble opened: it goes, and a video is asked for.
    const std::size_t loads = rig.network->loads.size();
    rig.network->fill = true;
    alert->UpdateConsentsAction();  // the bubble's button opens the choice
    rig.consent->Reply(true);
    rig.queue.Run(0.1);
    Seconds(0.5f);
    EXPECT_FALSE(alert->IsShowingConsentBubble());
    EXPECT_FALSE(alert->GetObject().Find("Container/ConsentBubble")->ActiveSelf());
    EXPECT_GT(rig.network->loads.size(), loads);
}

TEST_F(LuckyWheelPopup, TheFifthPrizePaysThePreviewedJackpotOnceAndThenTheDayIsDone) {
    for (int i = 0; i < 4; ++i) {
        Record().DidWatchCompleted();
    }
    Clock().Advance(301);  // past the cool-down of the fourth
    const auto previewed = Record().GetJackpotRewards(Config().GetVideoSpinCfg());
    ASSERT_FALSE(previewed.empty());
    TestLobby& scene = Enter();
    Seconds(0.5f);
    VideoSpinAlert* alert = Open(scene);
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(alert->IsSpinEnabled());
    alert->JackpotButtonAction();
    ASSERT_TRUE(alert->Jackpot()->IsPreviewShown());
    ASSERT_EQ(alert->Jackpot()->PreviewNodes().size(), previewed.size());
    for (std::size_t i = 0; i < previewed.size(); ++i) {
        EXPECT_EQ(alert->Jackpot()->PreviewNodes()[i]->Type(), previewed[i]->Type());
        EXPECT_EQ(alert->Jackpot()->PreviewNodes()[i]->Count(), previewed[i]->Count());
    }
    int jackpotCoins = 0;
    for (const RewardPtr& r : previewed) {
        jackpotCoins += r->Type() == RewardType::Coins ? r->Count() : 0;
    }
    Watch(*alert, true);
    EXPECT_TRUE(Record().IsJackpotVideoAd() || alert->Wheel()->Spinning());
    Seconds(7.5f);
    const int before = Coins();
    alert->ClaimButtonAction();
    const int prize =
        alert->Wheel()->SpinReward()->Type() == RewardType::Coins ? alert->Wheel()->SpinReward()->Count() : 0;
    // The prize and the jackpot in one claim: leaving now loses neither.
    EXPECT_EQ(Coins(), before + prize + jackpotCoins);
    EXPECT_TRUE(alert->IsShowingJackpotReward());
    Back();
    Seconds(1.5f);
    auto* gift = dynamic_cast<JackpotRewardAlert*>(alert->JackpotAlert());
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->Rewards().size(), previewed.size());
    Seconds(2.0f);
    gift->OnAlertClicked();
    Seconds(3.0f);
    EXPECT_FALSE(alert->IsShowingJackpotReward());
    EXPECT_EQ(Coins(), before + prize + jackpotCoins);
    EXPECT_EQ(User().CoinData()->DisplayCount(), Coins());
    // Five of five: the gift stays collected and no spin is left until midnight.
    EXPECT_EQ(Record().JackpotProgress(), 5);
    EXPECT_TRUE(alert->Jackpot()->IsJackpotCollected());
    NextSpinAllowed();
    EXPECT_FALSE(alert->IsSpinEnabled());
    EXPECT_EQ(alert->InfoKey(), "LuckySpin.info_4");
}

TEST_F(LuckyWheelPopup, TheChainOpensTheWheelAtMostOnceAnHour) {
    TestLobby& scene = Enter();
    Seconds(1.0f);
    ASSERT_TRUE(scene.IsShowingGameAlert());
    EXPECT_GT(Record().AutoPopTime(), 0.0);
    scene.GameAlertContainer()->GetObject().Child(0).Get<VideoSpinAlert>()->CloseButtonAction();
    Seconds(1.0f);
    EXPECT_TRUE(scene.IsAutoPopupFinished());
    w.world.DestroyAll();
    SetUpCanvas();
    TestLobby& again = Enter();
    Seconds(0.5f);
    EXPECT_FALSE(again.IsShowingGameAlert());
}

}  // namespace
}  // namespace lb
