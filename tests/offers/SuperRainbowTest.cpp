#include <gtest/gtest.h>

#include "engine/scene/OpacityGroup.h"

#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/challenges/rainbow/lobby/SRAlerts.h"
#include "events/challenges/rainbow/lobby/SuperRainbowButton.h"
#include "framework/localization/VTLocalizedText.h"
#include "offers/OffersFixture.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/AlertVideoButton.h"
#include "services/ads/VideoAdData.h"
#include "services_ads/AdFixture.h"

namespace lb {
namespace {

using test::TestLobby;
using Tag = MainLayer::ButtonTag;

constexpr int kUnlock = 45;  // the game configuration's SuperRainbowUnlockLevel

class SuperRainbow : public test::OffersFixture {
  protected:
    void SetUp() override {
        OffersFixture::SetUp();
        assets.Atlases().Load(SRMainAlert::kAtlas);
    }
    events::SuperRainbowData& Record() { return *User().SuperRainbowData(); }
    // A window started and its first popup already shown, with `steps` won and the first `shown` of them already
    // on the button.
    void Running(int steps, int shown) {
        User().SetUnlockedLevelID(kUnlock);
        Record().CheckActive();
        Record().DidAutoShow();
        for (int i = 0; i < steps; ++i) {
            if (i == shown) {
                Record().SynProgress();
            }
            Record().LevelCompleted();
        }
        if (shown >= steps) {
            Record().SynProgress();
        }
    }
    SuperRainbowButton* Button(TestLobby& scene) {
        return dynamic_cast<SuperRainbowButton*>(scene.GetMainLayer()->FeatureButton(Tag::SuperRainbow));
    }
    // The chain run, closing the popups of the checks before the super rainbow's, until its step has shown the
    // steps on the button.
    void UntilSynced(int rounds = 60) {
        for (int i = 0; i < rounds && !Record().IsProgressSyned(); ++i) {
            for (VTAlertBase* alert : All<VTAlertBase>()) {
                if (alert->IsDidShow() && !alert->IsDismissing()) {
                    alert->DismissAlert();
                }
            }
            Seconds(0.1f);
        }
    }
    SRMainAlert* OpenMain() {
        SRMainAlert* alert = SRMainAlert::Create(w.world);
        if (alert) {
            alert->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
            Seconds(0.6f);
        }
        return alert;
    }
};

TEST_F(SuperRainbow, TemplatesBuildCleanly) {
    for (const char* address : {SuperRainbowButton::kAddress, SRMainAlert::kAddress, SRRewardAlert::kAddress,
                                SREndAlert::kAddress, SRHelpAlert::kAddress}) {
        EXPECT_EQ(loader.Check(address), 0) << address;
    }
}

// Reaching the unlock level starts a window: the button shows "0|10" and the week's count-down, and the chain
// opens the event popup once.
TEST_F(SuperRainbow, TheUnlockLevelStartsAWindowWithItsButtonAndOpensThePopupOnce) {
    TestLobby& below = EnterAt(kUnlock - 1);
    EXPECT_EQ(Button(below), nullptr);
    EXPECT_FALSE(Record().IsActive());
    w.world.DestroyAll();
    SetUpCanvas();

    TestLobby& scene = EnterAt(kUnlock);
    ASSERT_TRUE(Record().IsActive());
    SuperRainbowButton* button = Button(scene);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ProgressText(), "0|10");
    EXPECT_EQ(button->GetRemainSeconds(), events::SuperRainbowData::EventDuration);
    EXPECT_TRUE(button->IsTimeLabelShown());
    EXPECT_FALSE(button->IsTitleShown());
    SRMainAlert* alert = ChainUntil<SRMainAlert>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(Text(alert->Container()->GetObject(), "Info"),
              VTLocalizedText::GetLocalizedString("SuperRainbowBall.info1", LocalizedFileTag::Game));
    alert->CloseButtonAction();
    ChainToEnd(scene);
    EXPECT_TRUE(scene.IsAutoPopupFinished());

    w.world.DestroyAll();
    SetUpCanvas();
    EnterAt(kUnlock);
    EXPECT_EQ(ChainUntil<SRMainAlert>(), nullptr);  // once per window
}

// The popup by steps: what the text says, the notches between the steps won, and which buttons stand.
TEST_F(SuperRainbow, ThePopupShowsTheStepsNotchesAndButtonsOfTheStreak) {
    struct Case {
        int steps;
        const char* info;
        std::vector<float> marks;
        bool video;
    };
    const Case cases[] = {
        {0, "SuperRainbowBall.info1", {}, true},
        {4, "SuperRainbowBall.info2", {0.0f, 65.0f, 130.0f}, true},
        {9, "SuperRainbowBall.info2_1", {0, 65, 130, 195, 260, 325, 390, 455}, true},  // one win to go, said so
        {10, "SuperRainbowBall.info3", {0, 65, 130, 195, 260, 325, 390, 455, 520}, false},
    };
    User().SetUnlockedLevelID(kUnlock);
    Record().CheckActive();
    int won = 0;
    for (const Case& c : cases) {
        for (; won < c.steps; ++won) {
            Record().LevelCompleted();
        }
        SRMainAlert* alert = OpenMain();
        ASSERT_NE(alert, nullptr);
        Object& root = alert->Container()->GetObject();
        std::string info = VTLocalizedText::GetLocalizedString(c.info, LocalizedFileTag::Game);
        if (c.steps == 4) {
            info = VTLocalizedText::FormatText(info, "6");
        }
        EXPECT_EQ(Text(root, "Info"), info) << c.steps;
        EXPECT_EQ(alert->MarkOffsets(), c.marks) << c.steps;
        EXPECT_FLOAT_EQ(alert->BarValue(), static_cast<float>(c.steps));
        EXPECT_EQ(alert->IsVideoOffered(), c.video) << c.steps;
        EXPECT_EQ(root.Find("VideoButton")->ActiveSelf(), c.video);
        EXPECT_EQ(root.Find("PlayButton1")->ActiveSelf(), c.video);
        EXPECT_EQ(root.Find("PlayButton2")->ActiveSelf(), !c.video);
        alert->DismissAlert();
        Seconds(0.5f);
    }
}

// A tenth step by video: the bar runs to 10, the popup holds its buttons and the back key until the reward
// popup, shown inside it, has gone.
TEST_F(SuperRainbow, ATenthStepByVideoHoldsThePopupUntilTheBallIsTaken) {
    test::AdRig rig;
    AdManager::SetInstance(rig.ads.get());
    Running(9, 9);
    SRMainAlert* alert = SRMainAlert::Create(w.world);
    ASSERT_NE(alert, nullptr);
    alert->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
    rig.RunWith(w.world, 2.0);  // a video loads meanwhile
    auto* video = alert->Container()->GetObject().Find("VideoButton")->Get<AlertVideoButton>();
    ASSERT_TRUE(video->IsEnabled());
    alert->VideoButtonAction();
    rig.network->Finish(true);
    rig.RunWith(w.world, 0.3);
    EXPECT_EQ(Record().ProgressCount(), 10);
    EXPECT_TRUE(Record().IsSuperRainbowActivated());
    EXPECT_EQ(User().AdData()->SuperRainbowVideoAdData()->WatchedCount(), 1);
    EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_VIDEO_COMPLETED, "video_scene"), 9);
    EXPECT_TRUE(alert->IsActivating());
    EXPECT_FALSE(alert->IsVideoOffered());
    rig.RunWith(w.world, 0.5);
    EXPECT_FLOAT_EQ(alert->BarValue(), 10.0f);
    SRRewardAlert* reward = One<SRRewardAlert>();
    ASSERT_NE(reward, nullptr);
    alert->CloseButtonAction();
    Back();
    alert->PlayButtonAction();
    rig.RunWith(w.world, 1.5);
    EXPECT_FALSE(alert->IsDismissing());
    EXPECT_TRUE(reward->IsDidShow());
    EXPECT_TRUE(reward->IsBobbing());
    reward->OnAlertClicked();
    rig.RunWith(w.world, 0.6);
    EXPECT_EQ(One<SRRewardAlert>(), nullptr);
    EXPECT_FALSE(alert->IsActivating());
    alert->CloseButtonAction();
    rig.RunWith(w.world, 0.6);
    EXPECT_EQ(One<SRMainAlert>(), nullptr);
    AdManager::SetInstance(nullptr);
}

// The ball's popup: its title and its line pop in after the ball has started out, each growing from nothing while
// it fades in, and stand at rest once the ball has landed.
TEST_F(SuperRainbow, TheRewardPopupsTitleAndLinePopInAfterTheBall) {
    SRRewardAlert* reward = SRRewardAlert::Create(w.world, glm::vec2(0.0f), 1.0f);
    ASSERT_NE(reward, nullptr);
    reward->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
    Object* title = reward->Container()->GetObject().Find("Title");
    Object* info = reward->Container()->GetObject().Find("Info");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(info, nullptr);
    Seconds(0.4f);  // before either starts
    for (Object* part : {title, info}) {
        EXPECT_FLOAT_EQ(part->GetOrAdd<OpacityGroup>().Alpha(), 0.0f) << part->Name();
        EXPECT_FLOAT_EQ(part->LocalScale().x, 0.0f) << part->Name();
    }
    Seconds(0.6f);  // the title's pop-in has run, the line's is at its end
    Seconds(0.1f);
    for (Object* part : {title, info}) {
        EXPECT_FLOAT_EQ(part->GetOrAdd<OpacityGroup>().Alpha(), 1.0f) << part->Name();
        EXPECT_NEAR(part->LocalScale().x, 1.0f, 1e-3f) << part->Name();
    }
}

TEST_F(SuperRainbow, ADailyLimitOfNoVideosLeavesOnlyPlay) {
    Running(3, 3);
    User().AdData()->SuperRainbowVideoAdData()->UpdateLimited(0);
    SRMainAlert* alert = OpenMain();
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(alert->IsVideoOffered());
    EXPECT_TRUE(alert->Container()->GetObject().Find("PlayButton2")->ActiveSelf());
}

// The tenth won level back in the lobby: the button plays the new step for 1.8 s, the ball then flies out of it
// in the reward popup, and the chain goes on half a second after that has gone.
TEST_F(SuperRainbow, TheTenthWinPlaysTheStepThenTheBallThenTheChainGoesOn) {
    Running(10, 9);
    TestLobby& scene = EnterAt(kUnlock, 0.1f);
    SuperRainbowButton* button = Button(scene);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ProgressText(), "9|10");
    UntilSynced();
    ASSERT_TRUE(Record().IsProgressSyned());
    Seconds(0.3f);
    EXPECT_EQ(button->ProgressAddText(), "+1");
    Seconds(1.2f);
    EXPECT_EQ(button->ProgressText(), "10|10");
    EXPECT_EQ(One<SRRewardAlert>(), nullptr);
    Seconds(0.5f);
    SRRewardAlert* reward = One<SRRewardAlert>();
    ASSERT_NE(reward, nullptr);
    Seconds(1.3f);
    reward->OnAlertClicked();
    Seconds(0.4f);
    EXPECT_EQ(One<SRRewardAlert>(), nullptr);
    EXPECT_FALSE(scene.IsAutoPopupFinished());
    ChainToEnd(scene);
    EXPECT_TRUE(scene.IsAutoPopupFinished());
}

// A lost activated level: the button counts down from 10 to 0 and the chain does not wait for it.
TEST_F(SuperRainbow, ALostStreakCountsTheButtonDownWithoutHoldingTheChain) {
    Running(10, 10);
    Record().LevelFail();
    ASSERT_EQ(Record().ProgressCount(), 0);
    ASSERT_EQ(Record().ProgressCountDisplay(), 10);
    TestLobby& scene = EnterAt(kUnlock, 0.1f);
    SuperRainbowButton* button = Button(scene);
    ASSERT_NE(button, nullptr);
    UntilSynced();
    ASSERT_TRUE(Record().IsProgressSyned());
    EXPECT_TRUE(button->IsAnimating());
    Seconds(1.0f);
    EXPECT_EQ(button->ProgressText(), "0|10");
    EXPECT_FLOAT_EQ(button->GetObject().LocalScale().x, button->OriginalScale());
    EXPECT_EQ(One<SRRewardAlert>(), nullptr);
}

// After the window: the button stays and opens the end popup, which finishes the event and takes the button.
TEST_F(SuperRainbow, AnEndedWindowShowsTheEndPopupOnceAndHidesTheButton) {
    Running(3, 3);
    Clock().Advance(events::SuperRainbowData::EventDuration + 10);
    TestLobby& scene = EnterAt(kUnlock);
    ChainToEnd(scene);
    ASSERT_NE(Button(scene), nullptr);
    scene.OnClickMainButton(Tag::SuperRainbow);
    Seconds(0.6f);
    SREndAlert* end = One<SREndAlert>();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(Record().IsFinished());
    end->CloseButtonAction();
    Seconds(0.6f);
    EXPECT_EQ(scene.GetMainLayer()->FeatureButton(Tag::SuperRainbow)->GetObject().ActiveSelf(), false);

    // A day after its end the next window starts with its popup armed.
    w.world.DestroyAll();
    SetUpCanvas();
    Clock().Advance(events::SuperRainbowData::EventCD);
    EnterAt(kUnlock);
    EXPECT_TRUE(Record().IsActive());
    EXPECT_EQ(Record().ProgressCount(), 0);
    EXPECT_NE(ChainUntil<SRMainAlert>(), nullptr);
}

}  // namespace
}  // namespace lb
