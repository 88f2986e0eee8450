// The treasure quest in the lobby as a player meets it, with its switch turned on for the test (as shipped it
// stays shut): the day's invitation, the matching, the main screen and its result, the cool time after a loss,
// a level left after its first move, the reward of a won round, and the screens ending only their own work.

#include <algorithm>
#include <string>

#include "data/coding/JsonData.h"
#include "data/coding/VTCoding.h"
#include "data/user/ABTestData.h"
#include "economy/DelayedBalance.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "events/PlayerEventRecords.h"
#include "events/collect/CollectEventData.h"
#include "events/quest/TreasureQuestData.h"
#include "events/quest/lobby/QuestLobby.h"
#include "events/quest/lobby/TQAlerts.h"
#include "events/quest/lobby/TQMainAlert.h"
#include "events/quest/lobby/TQStage.h"
#include "events/quest/lobby/TreasureQuestButton.h"
#include "events/sticker/lobby/StickerEventButton.h"
#include "framework/ui/BaseUIPanel.h"
#include "lobby/LobbyFixture.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/model/level/BoosterType.h"

namespace lb {
namespace {

using test::TestLobby;

constexpr double kBeforeAlbum = 1794304800.0;  // 2026-11-10 10:00 UTC, before the sticker album's window
constexpr double kInAlbum = 1796896800.0;      // 2026-12-10 10:00 UTC, inside it

class QuestLobby : public test::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        Clock().SetUtc(kBeforeAlbum);
        User().SetUnlockedLevelID(140);
        User().ABTestData()->ResetTag1(ABTestTag::TreasureQuestB_Have);
        RegisterFeatureRecords(User(), Config());
        assets.Atlases().Load("Common/Common.png");
        if (auto merge = User().MergeData()) {
            merge->GetMergeGuideData().OnDidUnlockMerge();
        }
        while (User().CheckUnlockBooster() != BoosterType::None) {
        }
        if (events::CollectEventData* collect = User().CollectEventData()) {
            collect->CheckActive();
            collect->DidAutoShow();
        }
    }
    events::TreasureQuestData& Quest() { return *User().TreasureQuestData(); }
    // The quest as a test forces it on, its day already announced and its rules already shown.
    void SwitchOn(bool greeted = true) {
        Quest().SetSwitchForTests(true);
        Quest().CheckActive();
        if (greeted) {
            Quest().DidAutoPopup();
            Quest().DidGuide();
        }
    }
    // A started round whose field leaves `others` survivors; the fallers of the seven stages make up the rest.
    void StartRound(int others, const char* fallers) {
        ASSERT_TRUE(Quest().StartChallenge(140));
        JsonDataPtr root;
        const std::string text = R"({"6": {"1": )" + std::to_string(others) + R"(, "2": )" + std::to_string(others) +
                                 R"(, "3": ")" + fallers + R"("}})";
        ASSERT_TRUE(JsonData::Parse(text, root));
        Quest().QuestRound()->InitWithCoder(VTDecoder(root.get()));
        Quest().DataChanged();
    }
    // A fresh quest day without a round, ending in an hour.
    void NewDay() {
        const double now = Clock().UtcSeconds();
        JsonDataPtr root;
        ASSERT_TRUE(JsonData::Parse(R"({"0": true, "6": true, "4": )" + std::to_string(now) + R"(, "2": )" +
                                        std::to_string(now - 60.0) + R"(, "22": )" + std::to_string(now + 3600.0) + "}",
                                    root));
        Quest().InitWithCoder(VTDecoder(root.get()));
    }
    // Levels won as the level scene reports them, each result shown there.
    void Win(int levels, bool showLast = true) {
        for (int i = 0; i < levels; ++i) {
            Quest().LevelStart();
            Quest().LevelCompleted();
            if (showLast || i + 1 < levels) {
                Quest().Syned();
            }
        }
    }
    // The screen as the player opens it from the lobby's button, at rest.
    TQMainAlert* OpenScreen(TestLobby& scene) {
        TQMainAlert* screen = TQMainAlert::Create(false, false);
        if (screen) {
            scene.ShowGameAlert(screen, true);
            Seconds(0.6f);
        }
        return screen;
    }
    // The next level's result arriving after the lobby was built, shown over it as the level scene shows it.
    TQMainAlert* ShowNextResult(TestLobby& scene, bool won) {
        Quest().LevelStart();
        if (won) {
            Quest().LevelCompleted();
        } else {
            Quest().LevelFail();
        }
        TQMainAlert* screen = TQMainAlert::Create(true, false);
        if (screen) {
            scene.ShowGameAlert(screen, true);
        }
        return screen;
    }
    template <class T>
    T* Showing() {
        std::vector<T*> found;
        w.world.FindComponents(found, false);
        for (T* alert : found) {
            if (!alert->IsDismissing()) {
                return alert;
            }
        }
        return nullptr;
    }
    // Also one that waits hidden behind a popup it pushed.
    template <class T>
    T* Any() {
        std::vector<T*> found;
        w.world.FindComponents(found, true);
        return found.empty() ? nullptr : found.front();
    }
    TreasureQuestButton* Button(TestLobby& scene) {
        return dynamic_cast<TreasureQuestButton*>(scene.GetMainLayer()->FeatureButton(MainButtonTag::TreasureQuest));
    }
};

TEST_F(QuestLobby, AsShippedTheQuestNeverOpensNorShowsAnything) {
    TestLobby& scene = Enter();
    Seconds(2.0f);
    EXPECT_FALSE(Quest().IsOpen());
    EXPECT_EQ(Button(scene), nullptr);
    EXPECT_EQ(Showing<TQInfoAlert>(), nullptr);
    EXPECT_EQ(Showing<TQMainAlert>(), nullptr);
    EXPECT_FALSE(quest_lobby::CheckTreasureQuest1(scene));
    EXPECT_FALSE(quest_lobby::CheckTreasureQuest2(scene));
}

TEST_F(QuestLobby, NoQuestButtonWhileTheAlbumShowsItsOwn) {
    Clock().SetUtc(kInAlbum);
    Quest().SetSwitchForTests(true);
    TestLobby& scene = Enter();
    Seconds(0.5f);
    EXPECT_NE(scene.GetMainLayer()->FeatureButton(MainButtonTag::StickerEvent), nullptr);
    EXPECT_EQ(Button(scene), nullptr);
    EXPECT_FALSE(Quest().IsOpen());  // the quest waits for a lobby without the album
}

TEST_F(QuestLobby, TheDaysInvitationLeadsThroughTheMatchingToTheScreenAndItsRulesOnce) {
    SwitchOn(false);
    TestLobby& scene = Enter();
    Seconds(1.5f);
    ASSERT_NE(Button(scene), nullptr);
    EXPECT_EQ(Button(scene)->Status(), TQButtonStatus::Start);
    TQInfoAlert* info = Showing<TQInfoAlert>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->InfoStatus(), TQInfoStatus::Start);
    EXPECT_EQ(info->Info()->LocalizedKey(), "TreasureQuest.info_1");
    EXPECT_EQ(info->ButtonTitle()->LocalizedKey(), "Common.Play");
    EXPECT_FALSE(Quest().ShouldAutoPopup());  // once a day

    // From the invitation through the matching to the screen the HUD stays away, not sliding back in between.
    auto hudStaysAway = [&](float seconds) {
        bool away = true;
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Seconds(0.05f);
            away = away && scene.GetMainLayer()->TopUI()->Status() != UIStatus::Show;
        }
        return away;
    };
    info->PlayButtonAction();
    EXPECT_TRUE(hudStaysAway(0.6f));
    ASSERT_NE(Quest().QuestRound(), nullptr);
    EXPECT_EQ(Button(scene)->Status(), TQButtonStatus::Challenging);
    TQMatchAlert* match = Showing<TQMatchAlert>();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->CountText(), "0|100");
    Seconds(2.3f);
    EXPECT_FALSE(match->OtherAvatars().empty());
    EXPECT_EQ(match->CountText(), "100|100");
    EXPECT_FALSE(match->IsEnabled());  // taps wait for the animations
    Seconds(1.0f);
    ASSERT_TRUE(match->IsEnabled());
    match->OnAlertClicked();
    EXPECT_TRUE(hudStaysAway(1.0f));

    TQMainAlert* screen = Any<TQMainAlert>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsAutoPop());
    EXPECT_TRUE(Quest().IsGuided());
    EXPECT_NE(Any<TQHelpAlert>(), nullptr);  // the rules, the first time only
    // Eight stage buttons, start first, each on its stage; help and close are not among them.
    ASSERT_EQ(screen->DialogueButtons().size(), 8u);
    for (int n = 0; n < 8; ++n) {
        ASSERT_TRUE(screen->DialogueButtons()[n]) << n;
        EXPECT_EQ(screen->DialogueButtons()[n]->GetObject().Name(), "Stage" + std::to_string(n));
        EXPECT_EQ(screen->DialogueButtons()[n]->GetObject().LocalPosition2D(), TreasureQuestStage::GetStagePos(n));
    }
    // The player stands with ten others at the start.
    ASSERT_NE(screen->Stage(), nullptr);
    EXPECT_EQ(screen->Stage()->OtherAvatars().size(), 10u);
    EXPECT_EQ(screen->Board()->LevelsText(), "0|7");
    EXPECT_EQ(screen->Board()->PlayersText(), "100|100");

    // The rules show over the screen, which stays whole beneath them and after them: the stage, the board and the
    // stage buttons, not the sky alone.
    Seconds(2.0f);
    TQHelpAlert* help = Showing<TQHelpAlert>();
    ASSERT_NE(help, nullptr);
    ASSERT_FALSE(help->IsShowing());
    EXPECT_EQ(Showing<TQMainAlert>(), screen);
    help->OnAlertClicked();
    Seconds(1.0f);
    EXPECT_EQ(Showing<TQHelpAlert>(), nullptr);
    ASSERT_EQ(Showing<TQMainAlert>(), screen);
    ASSERT_TRUE(screen->GetObject().ActiveInHierarchy());
    const OpacityGroup* faded = screen->Container()->GetObject().Get<OpacityGroup>();
    EXPECT_FLOAT_EQ(faded ? faded->Alpha() : 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(screen->Container()->Scale2D().x, screen->AlertContainerScale());
}

TEST_F(QuestLobby, AStagesBubbleOpensOnTheFirstTapAndClosesOnTheSecond) {
    SwitchOn();
    StartRound(4, "20#20#15#15#10#8#7");
    Win(3);
    TestLobby& scene = Enter();
    Seconds(1.0f);
    TQMainAlert* screen = OpenScreen(scene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->LevelPassedDisplay(), 3);
    // The stacks already left behind are gone, and so are their buttons.
    EXPECT_FALSE(screen->Pillar(1)->ActiveSelf());
    EXPECT_FALSE(screen->Pillar(2)->ActiveSelf());
    EXPECT_TRUE(screen->Pillar(3)->ActiveSelf());
    for (int n = 0; n < 3; ++n) {
        EXPECT_FALSE(screen->DialogueButtons()[n]->GetObject().ActiveSelf()) << n;
    }
    screen->OnStageButton(3);
    EXPECT_TRUE(screen->IsDialogueShown());
    // The player's own stage tells how many are still in: 44 others and the player.
    EXPECT_EQ(screen->DialogueText()->GetObject().Get<Label>()->Text(),
              VTLocalizedText::GetLocalizedStringFormat("TreasureQuest.mainmenuInfo_4", LocalizedFileTag::Game, 45));
    screen->OnStageButton(3);
    EXPECT_FALSE(screen->IsDialogueShown());
    screen->OnStageButton(7);
    EXPECT_EQ(screen->DialogueText()->LocalizedKey(), "TreasureQuest.mainmenuInfo_6");
    screen->OnStageButton(5);
    EXPECT_EQ(screen->DialogueText()->LocalizedKey(), "TreasureQuest.mainmenuInfo_5");
    Seconds(0.5f);
}

// On a screen wider than the picture (21:9) the sea and the sky still reach both sides, and so do the waves and
// the start cliff, while the stages keep their places; at the design's width nothing moves.
TEST_F(QuestLobby, TheSeaCoversAScreenWiderThanItsPicture) {
    SwitchOn();
    StartRound(40, "10#10#10#10#10#10#9");
    for (float width : {1920.0f, 2560.0f}) {
        w.world.DestroyAll();
        w.world.Screen().SetScreenSize({static_cast<int>(width), 1080});
        SetUpCanvas();
        TestLobby& scene = Enter();
        Seconds(1.0f);
        TQMainAlert* screen = OpenScreen(scene);
        ASSERT_NE(screen, nullptr);
        Object& root = screen->GetObject();
        const Rect shown = test::ScreenBox(root);
        const float unit = (shown.max.x - shown.min.x) / width;
        for (const char* part : {"Bg/TQBg1", "Bg/TQBg2", "Bg/Cliff"}) {
            Object* picture = root.Find(part);
            ASSERT_NE(picture, nullptr) << part;
            EXPECT_LE(test::ScreenBox(*picture).min.x, shown.min.x + unit) << part << " " << width;
        }
        for (const char* part : {"Bg/TQBg1", "Bg/TQBg2"}) {
            EXPECT_GE(test::ScreenBox(*root.Find(part)).max.x, shown.max.x - unit) << part << " " << width;
        }
        EXPECT_EQ(root.Find("Bg/Pillar1")->LocalPosition2D(), glm::vec2(-464.0f, -106.0f)) << width;
        Seconds(0.5f);
    }
}

// The board's counts at their widest (all 100 players) sit on their ribbons, clear of the flag and the people; the
// match's "You" stands above the count's ribbon, not under it; the reward's line over the chest is drawn over the
// chest's light where they meet, not washed out beneath it.
TEST_F(QuestLobby, TheQuestsCountsAndLinesStandClearOfWhatIsBesideThem) {
    SwitchOn();
    StartRound(40, "10#10#10#10#10#10#9");
    TestLobby& scene = Enter();
    Seconds(1.0f);
    TQMainAlert* screen = OpenScreen(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Board()->PlayersText(), "100|100");
    for (const char* row : {"Levels", "Players"}) {
        Object* board = &screen->Board()->GetObject();
        const Rect label = test::ScreenBox(*board->Find(std::string(row) + "/Label"));
        const Rect ribbon = test::ScreenBox(*board->Find(std::string(row) + "/Plate"));
        const Rect icon = test::ScreenBox(*board->Find(std::string(row) + "/Icon"));
        EXPECT_GT(label.min.x, icon.max.x) << row;
        EXPECT_LT(label.max.x, ribbon.max.x) << row;
    }
    screen->DismissAlert();
    Seconds(0.5f);

    TQMatchAlert* match = TQMatchAlert::Create();
    ASSERT_NE(match, nullptr);
    scene.ShowGameAlert(match, true);
    Seconds(3.5f);
    Object* you = match->GetObject().Find("Container/PlayerAvatar/YouText");
    ASSERT_NE(you, nullptr);
    ASSERT_TRUE(you->ActiveInHierarchy());
    EXPECT_GT(test::ScreenBox(*you).min.y, test::ScreenBox(*match->GetObject().Find("Container/CountPlate")).max.y);
    match->DismissAlert();
    Seconds(0.5f);

    Win(7);
    TQRewardAlert* reward = TQRewardAlert::Create();
    ASSERT_NE(reward, nullptr);
    Object* line = reward->GetObject().Find("Container/Info1");
    Object* light = reward->GetObject().Find("Container/Light");
    ASSERT_TRUE(line && light);
    ASSERT_GT(test::ScreenBox(*light).max.y, test::ScreenBox(*line).min.y);  // they meet
    EXPECT_GT(line->SiblingIndex(), light->SiblingIndex());
    reward->GetObject().Destroy();
}

TEST_F(QuestLobby, SevenWinsWithFourOthersLeftPayTwoThousandCoinsOnce) {
    SwitchOn();
    StartRound(4, "20#20#15#15#10#8#7");
    Win(7, false);
    const int coins = User().CoinData()->Coins();
    TestLobby& scene = Enter();
    Seconds(1.5f);
    // First the screen plays the last jump; a tap skips it.
    TQMainAlert* screen = Showing<TQMainAlert>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsAutoPop());
    EXPECT_EQ(screen->RemindInfo()->LocalizedKey(), "TreasureQuest.mainmenuInfo_8");
    EXPECT_TRUE(Quest().IsSyned());
    screen->OnAlertClicked();
    Seconds(1.5f);
    TQRewardAlert* reward = Showing<TQRewardAlert>();
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->AlertOptions().KeyBackCloseAlert);
    EXPECT_FALSE(reward->AlertOptions().TouchOutsideClose);
    Seconds(1.0f);
    EXPECT_EQ(scene.GetMainLayer()->TopUI()->Status(),
              UIStatus::Show);  // the coin counter the coins fly to is in sight
    EXPECT_EQ(reward->CoinsText(), "2000");
    EXPECT_EQ(reward->OtherAvatars().size(), 4u);
    reward->OnAlertClicked();
    reward->OnAlertClicked();
    // The popup keeps what it showed after the record has paid and closed the quest.
    EXPECT_EQ(reward->Coins(), 2000);
    EXPECT_EQ(reward->OtherSurvivors(), 4);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 2000);
    EXPECT_FALSE(Quest().IsOpen());
    EXPECT_EQ(Quest().WinNum(), 1);
    Seconds(2.0f);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 2000);
    EXPECT_FALSE(Button(scene)->GetObject().ActiveSelf());
}

TEST_F(QuestLobby, TheRewardShowsAtMostFiveOthersCentredInTheOrderTheyStood) {
    struct Case {
        int others;
        const char* fallers;
        std::size_t shown;
    };
    SwitchOn();
    TestLobby& scene = Enter();
    Seconds(1.0f);
    for (const Case& c : {Case{0, "20#20#15#15#10#10#9", 0u}, Case{9, "20#20#15#15#10#6#4", 5u}}) {
        SCOPED_TRACE(c.others);
        NewDay();
        StartRound(c.others, c.fallers);
        Win(7);
        const std::vector<events::TreasureQuestAvatarData> crowd = *Quest().GetCurrentOtherPlayerAvatars();
        TQRewardAlert* reward = TQRewardAlert::Create();
        ASSERT_NE(reward, nullptr);
        scene.ShowGameAlert(reward, true);
        Seconds(1.5f);
        EXPECT_EQ(reward->CoinsText(), c.others == 0 ? "10000" : "1000");
        EXPECT_EQ(reward->SecondInfo()->GetObject().ActiveSelf(), c.others > 0);
        ASSERT_EQ(reward->OtherAvatars().size(), c.shown);
        for (std::size_t i = 0; i < c.shown; ++i) {
            EXPECT_EQ(reward->OtherAvatars()[i]->AvatarData().AvatarID, crowd[i].AvatarID) << i;
            const float x = reward->OtherAvatars()[i]->GetObject().LocalPosition2D().x;
            const float mirror = reward->OtherAvatars()[c.shown - 1 - i]->GetObject().LocalPosition2D().x;
            EXPECT_FLOAT_EQ(x, -mirror) << i;
        }
        reward->DismissAlert();
        Seconds(0.5f);
    }
}

TEST_F(QuestLobby, ALostLevelBringsHalfAnHourOfCoolTimeThenANewDay) {
    SwitchOn();
    StartRound(4, "20#20#15#15#10#8#7");
    Win(2);
    Quest().LevelStart();
    Quest().LevelFail();
    TestLobby& scene = Enter();
    Seconds(0.5f);
    // The lobby counts the result as seen and starts the cool time.
    EXPECT_TRUE(Quest().IsOpenAndInCoolTime());
    EXPECT_EQ(Quest().GetRemainSeconds(), 1800);
    ASSERT_NE(Button(scene), nullptr);
    EXPECT_EQ(Button(scene)->Status(), TQButtonStatus::CoolTime);
    quest_lobby::ShowTreasureQuestAlert(scene);
    Seconds(0.6f);
    TQInfoAlert* info = Showing<TQInfoAlert>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->InfoStatus(), TQInfoStatus::CoolTime);
    EXPECT_FALSE(info->PlayButton()->IsEnabled());
    info->PlayButtonAction();  // a disabled button plays nothing
    EXPECT_FALSE(info->DidClickPlay());
    // Left open across the end of the cool time, the popup offers the new day's quest.
    Clock().Advance(1801.0);
    Seconds(1.5f);
    EXPECT_EQ(info->InfoStatus(), TQInfoStatus::Start);
    EXPECT_TRUE(info->PlayButton()->IsEnabled());
    EXPECT_EQ(info->ButtonTitle()->LocalizedKey(), "Common.Play");
    EXPECT_EQ(Quest().QuestRound(), nullptr);
    EXPECT_FALSE(Quest().IsOpenAndInCoolTime());
}

TEST_F(QuestLobby, ALevelLeftAfterItsFirstMoveCountsAsLostWithoutAFallToWatch) {
    SwitchOn();
    StartRound(4, "20#20#15#15#10#8#7");
    Win(1);
    Quest().LevelStart();  // the first move; then the game ended
    Enter();
    Seconds(1.5f);
    ASSERT_NE(Quest().QuestRound(), nullptr);
    EXPECT_TRUE(Quest().QuestRound()->IsLevelFailed());
    EXPECT_TRUE(Quest().IsSyned());
    EXPECT_TRUE(Quest().IsOpenAndInCoolTime());
    EXPECT_EQ(Showing<TQMainAlert>(), nullptr);
}

TEST_F(QuestLobby, SkippingAResultEndsOnlyTheScreensOwnMotionsAndWaits) {
    SwitchOn();
    StartRound(4, "20#20#15#15#10#8#7");
    Win(1);
    TestLobby& scene = Enter();
    Seconds(1.0f);
    // Something else of the lobby moves and waits meanwhile.
    Object& other = w.world.CreateObject("Other");
    other.EnsureRect();
    TweenRef slide = MoveXTo(Handle<Object>(&other), 500.0f, 10.0f);
    bool otherWaitRan = false;
    w.world.Timers().After(&other, 3.0f, [&otherWaitRan] { otherWaitRan = true; });
    TQMainAlert* screen = ShowNextResult(scene, true);
    ASSERT_NE(screen, nullptr);
    Seconds(0.6f);
    ASSERT_TRUE(Quest().IsSyned());
    ASSERT_NE(screen->Stage(), nullptr);
    Handle<TreasureQuestStage> stage(screen->Stage());
    const std::size_t pending = w.world.Timers().PendingCount();
    screen->OnAlertClicked();
    EXPECT_LT(w.world.Timers().PendingCount(), pending);  // the crowd's jumps and falls are called off
    EXPECT_TRUE(slide.IsActive());
    Seconds(3.5f);
    EXPECT_TRUE(otherWaitRan);
    EXPECT_TRUE(slide.IsActive());
    EXPECT_FALSE(stage);  // gone with its screen, nothing of it left running
}

// A result screen that shows by itself goes on the first touch of its close, help or anywhere, also while it is
// still opening: it opens, then goes, and the lobby is back.
TEST_F(QuestLobby, TouchingAResultScreenWhileItOpensStillEndsIt) {
    SwitchOn();
    StartRound(4, "20#20#15#15#10#8#7");
    Win(1);
    TestLobby& scene = Enter();
    Seconds(1.0f);
    using Touch = void (TQMainAlert::*)();
    for (Touch touch : {&TQMainAlert::CloseButtonAction, &TQMainAlert::HelpAction, &TQMainAlert::OnAlertClicked}) {
        Quest().LevelStart();
        Quest().LevelCompleted();
        const std::size_t before = scene.ShowingGameAlertCount();
        TQMainAlert* screen = TQMainAlert::Create(true, false);
        ASSERT_NE(screen, nullptr);
        Handle<TQMainAlert> held(screen);
        scene.ShowGameAlert(screen, true);
        Seconds(0.1f);
        ASSERT_TRUE(screen->IsShowing());
        (screen->*touch)();
        Seconds(2.0f);
        EXPECT_FALSE(held) << "the screen still stands";
        EXPECT_EQ(Showing<TQMainAlert>(), nullptr);
        EXPECT_EQ(Any<TQHelpAlert>(), nullptr);
        EXPECT_EQ(scene.ShowingGameAlertCount(), before);
    }
}

TEST_F(QuestLobby, AWonLevelMovesTheCrowdOnAndTheBoardCountsUp) {
    SwitchOn();
    StartRound(4, "20#20#15#15#10#8#7");
    Win(1);
    TestLobby& scene = Enter();
    Seconds(1.0f);
    TQMainAlert* screen = ShowNextResult(scene, true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->LevelPassedDisplay(), 1);
    EXPECT_EQ(screen->Board()->LevelsText(), "1|7");
    EXPECT_EQ(screen->Board()->PlayersText(), "80|100");
    Seconds(4.0f);
    EXPECT_EQ(screen->Board()->LevelsText(), "2|7");
    EXPECT_EQ(screen->Board()->PlayersText(), "60|100");
    TreasureQuestAvatar* you = screen->Stage()->YouAvatar();
    ASSERT_NE(you, nullptr);
    EXPECT_NEAR(you->GetObject().LocalPosition2D().x, TreasureQuestStage::GetStagePos(2).x, 1.0f);
    // At least three of the ten fall at a won level; the rest jump with the player.
    EXPECT_GE(screen->Stage()->FallingAvatars().size(), 3u);
    for (const auto& fallen : screen->Stage()->FallingAvatars()) {
        EXPECT_FALSE(fallen->IsFaceShown());
    }
    screen->OnAlertClicked();
    Seconds(0.5f);
}

// The level scene shows a result with its game time stopped (the bonus moves skipped, the level left through its
// popups): the stack left behind still sinks and the fallers' splashes still play and go.
TEST_F(QuestLobby, AResultOverAStoppedLevelStillSinksTheStackAndSplashes) {
    SwitchOn();
    StartRound(4, "20#20#15#15#10#8#7");
    Win(1);
    TestLobby& scene = Enter();
    Seconds(1.0f);
    w.world.SetTimeScale(0.0f);
    TQMainAlert* screen = ShowNextResult(scene, true);
    ASSERT_NE(screen, nullptr);
    auto splashes = [screen] {
        std::vector<SkeletonGraphic*> found;
        screen->GetObject().Find("Bg")->GetAllInChildren<SkeletonGraphic>(found);
        return std::count_if(found.begin(), found.end(),
                             [](const SkeletonGraphic* s) { return s->CurrentClip() == "Splash"; });
    };
    Seconds(3.2f);
    EXPECT_GT(splashes(), 0);
    Seconds(3.0f);
    const SkeletonGraphic* stack = screen->Pillar(1)->Get<SkeletonGraphic>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->CurrentClip(), "Collapse");
    EXPECT_GE(stack->Elapsed(), 1.0f);
    EXPECT_EQ(splashes(), 0);
    screen->OnAlertClicked();
    Seconds(0.5f);
    w.world.SetTimeScale(1.0f);
}

// A first level lost with three of the ten shown others falling there: only the least of two fall with the
// player, the other eight jump to stage 1, and every fall from the start lands to its right, 250 to 600 away.
TEST_F(QuestLobby, AFirstLevelLostDropsThePlayerAndTwoOthersToTheRightOfTheStart) {
    SwitchOn();
    StartRound(4, "3#20#20#20#15#10#7");
    TestLobby& scene = Enter();
    Seconds(1.0f);
    TQMainAlert* screen = ShowNextResult(scene, false);
    ASSERT_NE(screen, nullptr);
    TreasureQuestStage* stage = screen->Stage();
    ASSERT_EQ(stage->OtherAvatars().size(), 10u);
    Seconds(4.0f);
    ASSERT_EQ(stage->FallingAvatars().size(), 2u);
    ASSERT_EQ(stage->OtherAvatars().size(), 8u);
    const float start = TreasureQuestStage::GetStagePos(0).x;
    std::vector<TreasureQuestAvatar*> fallen{stage->YouAvatar()};
    for (const auto& avatar : stage->FallingAvatars()) {
        fallen.push_back(avatar.Get());
    }
    for (TreasureQuestAvatar* avatar : fallen) {
        ASSERT_NE(avatar, nullptr);
        EXPECT_FALSE(avatar->IsFaceShown());
        const glm::vec2 at = avatar->GetObject().LocalPosition2D();
        EXPECT_GE(at.x - start, 250.0f);
        EXPECT_LE(at.x - start, 600.0f);
        EXPECT_LE(at.y, -320.0f);
    }
    for (const auto& avatar : stage->OtherAvatars()) {
        EXPECT_TRUE(avatar->IsFaceShown());
        EXPECT_NEAR(avatar->GetObject().LocalPosition2D().x, TreasureQuestStage::GetStagePos(1).x, 60.0f);
    }
    screen->OnAlertClicked();
    Seconds(0.5f);
}

}  // namespace
}  // namespace lb
