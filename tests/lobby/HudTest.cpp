#include <gtest/gtest.h>

#include <cmath>

#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "economy/views/CurrencyPanels.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/LanguageManager.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/ui/BaseUIPanel.h"
#include "lobby/LobbyFixture.h"
#include "lobby/MainButtons.h"
#include "lobby/PlayButtons.h"
#include "puzzle/model/level/LevelCfg.h"

namespace lb {
namespace {

using Tag = MainLayer::ButtonTag;
using test::TestLobby;

class Hud : public test::LobbyFixture {};

TEST_F(Hud, ANewPlayersRoomShowsTheRecordsAndReportsEveryTap) {
    EXPECT_EQ(loader.Check(MainLayer::kRoomAddress), 0);
    TestLobby& scene = Enter();
    MainLayer* hud = scene.GetMainLayer();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetObject().Name(), "MainLayer");
    std::vector<MainLayer*> layers;
    w.world.FindComponents(layers, true);
    EXPECT_EQ(layers.size(), 1u);
    EXPECT_EQ(hud->CoinPanel()->CountLabel()->TextString(), "0");
    EXPECT_EQ(hud->StarPanel()->CountLabel()->TextString(), "1");
    EXPECT_TRUE(hud->LifePanel()->FullSprite()->ActiveSelf());
    EXPECT_EQ(hud->LifePanel()->FullSprite()->Get<VTText>()->TextString(), "Full");
    ASSERT_NE(hud->MainPlayButton(), nullptr);
    EXPECT_EQ(hud->MainPlayButton()->LevelLabel()->TextString(), "Level 1");

    // The input waits for the entry chain, which ends 0.2 s after the transition with nothing due.
    EXPECT_FALSE(hud->IsInputEnabled());
    Seconds(0.1f);
    EXPECT_FALSE(scene.IsAutoPopupFinished());
    Seconds(0.2f);
    EXPECT_TRUE(scene.IsAutoPopupFinished());
    EXPECT_TRUE(hud->IsInputEnabled());
    EXPECT_TRUE(scene.IsKeyboardEnabled());

    Tap(hud->CoinPanel()->GetObject());
    Seconds(1.0f);
    Back();  // the coin shop it opened
    Seconds(1.0f);
    Tap(hud->MainPlayButton()->GetObject());
    Tap(hud->DesignButton()->GetObject());
    Tap(hud->SettingsButton()->GetObject());
    EXPECT_EQ(scene.taps, (std::vector<Tag>{Tag::CoinPanel, Tag::MainPlay, Tag::DesignModeOn, Tag::Settings}));
}

// A language chosen in the settings reaches the HUD's own texts at once, not with the next scene.
TEST_F(Hud, ANewLanguageReachesThePlayButtonAndTheLifePanelAtOnce) {
    languages.SetDefaultSupportLanguages();
    User().SetUnlockedLevelID(10);  // with the daily bonus button
    TestLobby& scene = Enter();
    MainLayer* hud = scene.GetMainLayer();
    ASSERT_TRUE(LanguageManager::ChangeGameLanguage(VTLanguageType::French));
    Frames(2);
    EXPECT_EQ(hud->LifePanel()->FullSprite()->Get<VTText>()->TextString(), "Plein");
    EXPECT_EQ(hud->MainPlayButton()->LevelLabel()->TextString(), "Niveau 10");
    // The side buttons' captions too.
    ASSERT_NE(hud->DailyBonusButton(), nullptr);
    Object* title = hud->DailyBonusButton()->GetObject().Find(MainButtonBase::kTitleLabel);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Get<VTText>()->TextString(), "Du jour");
}

TEST_F(Hud, CountersFollowTheShownAmountAndOnlyWhileTheTopBarShows) {
    TestLobby& scene = Enter();
    MainLayer* hud = scene.GetMainLayer();
    User().CoinData()->Add(1250, false);
    Seconds(1.0f);
    EXPECT_EQ(hud->CoinPanel()->CountLabel()->TextString(), "1 250");

    hud->HiddenUI(false);
    User().CoinData()->Add(50, false);
    hud->UpdatedCoins();
    EXPECT_EQ(hud->CoinPanel()->CountLabel()->TextString(), "1 250");
    hud->ShowUI(false);
    EXPECT_EQ(hud->CoinPanel()->CountLabel()->TextString(), "1 300");

    // A life lost: the count and the clock to the next one.
    ASSERT_TRUE(User().LivesData()->Use());
    hud->UpdatedLives();
    EXPECT_TRUE(hud->LifePanel()->IsRefillLife());
    EXPECT_EQ(hud->LifePanel()->LifeLabel()->TextString(), "4");
    EXPECT_EQ(hud->LifePanel()->TimeLabel()->TextString(), "30:00");
    EXPECT_FALSE(hud->LifePanel()->FullSprite()->ActiveSelf());
}

// The clock to the next life shows whole seconds rounded up, so it reads 30:00 for the whole first second after a
// life is lost and 00:01 until the very moment the life comes back.
TEST_F(Hud, TheClockToTheNextLifeRoundsUpToWholeSeconds) {
    TestLobby& scene = Enter();
    MainLayer* hud = scene.GetMainLayer();
    ASSERT_TRUE(User().LivesData()->Use());
    hud->UpdatedLives();
    struct Step {
        double advance;
        const char* shown;
    };
    for (const Step& step : {Step{0.4, "30:00"}, Step{0.7, "29:59"}, Step{1798.4, "00:01"}}) {
        Clock().Advance(step.advance);
        Seconds(1.1f);  // the panel reads the clock once a second
        EXPECT_EQ(hud->LifePanel()->TimeLabel()->TextString(), step.shown) << "after " << step.advance << " s more";
    }
    Clock().Advance(0.5);
    Seconds(1.1f);
    EXPECT_EQ(hud->LifePanel()->LifeLabel()->TextString(), "5");
    EXPECT_FALSE(hud->LifePanel()->IsRefillLife());
}

// Column buttons made in place of features' own, to lay out columns of any length.
MainButtonBase* Button(World& world, const char* name) {
    Object& o = world.CreateObject(name);
    o.EnsureRect();
    o.SetSizeDelta({160, 170});
    return &o.Add<MessageButton>();
}

TEST_F(Hud, ColumnsHideTheirSpareButtonAndShrinkWhenLong) {
    struct Case {
        int left;   // buttons after the daily bonus in the left column
        int right;  // buttons before the message in the right column
        bool dailyShown;
        bool messageShown;
        float scale;
        std::vector<float> leftY;
    };
    const Case cases[] = {
        {5, 0, false, true, 0.8f, {-245, -381, -517, -653, -789}},
        {4, 0, true, true, 0.8f, {-245, -381, -517, -653, -789}},
        {3, 0, true, true, 1.0f, {-245, -415, -585, -755}},
        {0, 4, true, false, 1.0f, {-245}},
        {0, 3, true, true, 1.0f, {-245}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " left, " << c.right << " right");
        TestLobby& scene = Enter();
        MainLayer* hud = scene.GetMainLayer();
        // The test player has no feature yet: build the columns by hand, the daily bonus first.
        MainButtonBase* daily = Button(w.world, "Daily");
        hud->AddColumnButton(daily, false, Tag::DailyBonus);
        for (int i = 0; i < c.left; ++i) {
            hud->AddColumnButton(Button(w.world, "Left"), false, Tag::RaceChallenge);
        }
        for (int i = 0; i < c.right; ++i) {
            hud->AddColumnButton(Button(w.world, "Right"), true, Tag::PiggyBank);
        }
        MainButtonBase* message = Button(w.world, "Message");
        hud->AddColumnButton(message, true, Tag::Message);
        hud->ReloadActiveButtons();
        EXPECT_EQ(daily->GetObject().ActiveSelf(), c.dailyShown);
        EXPECT_EQ(message->GetObject().ActiveSelf(), c.messageShown);
        std::vector<float> ys;
        for (const auto& b : hud->LeftActiveButtons()) {
            if (b->GetObject().ActiveSelf()) {
                ys.push_back(b->AnchoredPositionY());
                EXPECT_FLOAT_EQ(b->OriginalScale(), c.scale);
            }
        }
        EXPECT_EQ(ys, c.leftY);
        if (c.left == 5) {
            // A feature ends: the hidden daily bonus comes back at the head of the column.
            hud->LeftActiveButtons().back()->GetObject().SetActive(false);
            hud->ReloadActiveButtons();
            EXPECT_TRUE(daily->GetObject().ActiveSelf());
            EXPECT_FLOAT_EQ(daily->AnchoredPositionY(), -245.0f);
        }
        hud->GetObject().DestroyNow();
        scene.GetObject().DestroyNow();
    }
}

// A side button's title sits against its own picture, well clear of the button stacked under it, so that
// nobody reads "Daily" as the wheel's name.
TEST_F(Hud, AColumnButtonsTitleBelongsToItsOwnPicture) {
    TestLobby& scene = Enter();
    MainLayer* hud = scene.GetMainLayer();
    MainButtonBase* daily = DailyBonusButton::Create(w.world);
    MainButtonBase* spin = VideoSpinButton::Create(w.world);
    ASSERT_TRUE(daily && spin);
    hud->AddColumnButton(daily, false, Tag::DailyBonus);
    hud->AddColumnButton(spin, false, Tag::VideoSpin);
    hud->ReloadActiveButtons();
    const float title = test::ScreenBox(*daily->GetObject().Find(MainButtonBase::kTitleLabel)).Center().y;
    const float ownBottom = test::ScreenBox(*daily->GetObject().Find("NormalImage")).min.y;
    const float nextTop = test::ScreenBox(*spin->GetObject().Find("NormalImage")).max.y;
    EXPECT_GT(title - nextTop, 2.0f * std::fabs(title - ownBottom));
}

// A side button counting down a time it is given, on the columns' own template.
class SecondsButton final : public MainButtonBase {
  public:
    void UpdateMenuItem() override {
        HiddenTitleLabel();
        ShowTimeLabel();
    }
    int GetRemainSeconds() override { return seconds; }
    int seconds = 0;
};

// Past a day a side button's count-down reads in days (a week's sale "7 days", the race's "3 d 14 h", the
// sticker album's "30 days"), under a day in hours and minutes, under an hour as 59:59, and "Finished" at zero,
// when the button refreshes and tells its subscribers.
TEST_F(Hud, ASideButtonsCountDownReadsInDaysPastADay) {
    struct Case {
        int seconds;
        TimerFromat format;
        std::vector<std::string> numbers;  // the shown labels, larger unit first
        const char* dayPicture;            // empty: no day unit
    };
    const Case cases[] = {
        {604800, TimerFromat::Fromat_1, {"7"}, "Common-Number-Days"},
        {2592000, TimerFromat::Fromat_1, {"30"}, "Common-Number-Days"},
        {86400 + 30, TimerFromat::Fromat_1, {"1"}, "Common-Number-Day"},
        {309600, TimerFromat::Fromat_2, {"3", "14"}, "Common-Number-D"},
        {5 * 3600 + 20 * 60 + 7, TimerFromat::Fromat_4, {"5", "20"}, ""},
        {3599, TimerFromat::Fromat_3, {"59:59"}, ""},
    };
    const char* labels[] = {"DayLabel", "HourLabel", "MiniuteLabel", "SecondLabel", "TimeLabel"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Object* root = loader.Instantiate("MainScene/MainLayer/ColumnButton.prefab", w.world);
        ASSERT_NE(root, nullptr);
        auto& button = root->Add<SecondsButton>();
        button.seconds = c.seconds;
        button.Init();
        Frames(1);
        TimerLabel* time = button.TimeLabel();
        ASSERT_NE(time, nullptr);
        EXPECT_TRUE(button.IsTimeLabelShown());
        EXPECT_TRUE(button.IsCountingDown());
        EXPECT_EQ(time->Format(), c.format);
        Object& format = *time->GetObject().Find("FromatNode");
        EXPECT_TRUE(format.ActiveSelf());
        EXPECT_FALSE(time->GetObject().Find("Finished")->ActiveSelf());
        std::vector<std::string> shown;
        for (const char* name : labels) {
            const Object* label = format.Find(name);
            if (label->ActiveSelf()) {
                shown.push_back(label->Get<VTUILabel>()->Text());
            }
        }
        EXPECT_EQ(shown, c.numbers);
        const Object* day = format.Find("DayImage");
        EXPECT_EQ(day->ActiveSelf(), *c.dayPicture != 0);
        if (*c.dayPicture) {
            EXPECT_EQ(day->Get<VTLocalizedImage>()->LocalizedAtlas(), c.dayPicture);
        }
        root->DestroyNow();
    }

    // The last seconds: "Finished", a refresh and one time-out.
    Object* root = loader.Instantiate("MainScene/MainLayer/ColumnButton.prefab", w.world);
    ASSERT_NE(root, nullptr);
    auto& button = root->Add<SecondsButton>();
    button.seconds = 2;
    button.Init();
    int timeOuts = 0;
    button.OnTimeOut.Add(root, [&] { ++timeOuts; });
    button.seconds = 0;
    Seconds(1.1f);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_TRUE(button.TimeLabel()->GetObject().Find("Finished")->ActiveSelf());
    EXPECT_FALSE(button.TimeLabel()->GetObject().Find("FromatNode")->ActiveSelf());
    EXPECT_FALSE(button.IsCountingDown());
    Seconds(2.0f);
    EXPECT_EQ(timeOuts, 1);
}

TEST_F(Hud, PanelsSlideOnRealTimeAndKeepInputOffWhileMoving) {
    TestLobby& scene = Enter();
    Seconds(0.5f);  // the chain has ended and the HUD takes input
    BaseUIPanel* top = scene.GetMainLayer()->TopUI();
    top->SetHeight(200);
    top->Init();
    w.world.SetTimeScale(0.0f);  // a paused game still slides its panels
    top->HiddenUI(true, 0.3f);
    EXPECT_EQ(top->Status(), UIStatus::Hidden);
    EXPECT_FALSE(top->GetOpacityGroup().BlocksInput());
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(top->PositionY(), 540.0f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(top->PositionY(), 740.0f);
    EXPECT_FALSE(top->GetObject().ActiveSelf());

    // Shown during a slide-out: from the hidden place, input back only at the end.
    top->HiddenUI(false);
    top->ShowUI(true);
    top->HiddenUI(true);
    top->ShowUI(true);
    EXPECT_FLOAT_EQ(top->PositionY(), 740.0f);
    Seconds(0.2f);
    EXPECT_FALSE(top->GetOpacityGroup().BlocksInput());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(top->PositionY(), 540.0f);
    EXPECT_TRUE(top->GetOpacityGroup().BlocksInput());

    // A disabled panel never takes input, whatever it shows.
    top->Unable();
    top->HiddenUI(false);
    top->ShowUI(false);
    EXPECT_FALSE(top->GetOpacityGroup().BlocksInput());
    top->Enable();
    EXPECT_TRUE(top->GetOpacityGroup().BlocksInput());
}

// In Arabic the top bar of every lobby HUD reads from the right: lives (or hats) at the right end, then the coins,
// each counter with its picture at its right end and its plus at its left; the settings at the left end. The
// side columns and the bottom row (the way in at the left, the play button at the right) stay where they are.
TEST_F(Hud, InArabicEveryTopBarReadsFromTheRight) {
    // The challenges' count-downs and pictures, which their scenes load.
    for (const char* atlas : {"Common/Common.png", "TreasureChallenge/TCLayer.png", "MagicChallenge/MCLayer.png"}) {
        assets.Atlases().Load(atlas);
    }
    for (SceneType type :
         {SceneType::Room, SceneType::BrokenRoom, SceneType::TreasureChallenge, SceneType::MagicChallenge}) {
        for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
            languages.SetGameLangauge(language);
            const bool arabic = language == VTLanguageType::Arabic;
            // The challenges' HUDs on their own: their scenes need a running challenge.
            const bool room = type == SceneType::Room || type == SceneType::BrokenRoom;
            Object* lobby = room ? &Enter(type).GetObject() : nullptr;
            MainLayer* hud = room ? lobby->Get<TestLobby>()->GetMainLayer()
                                  : MainLayer::Create(w.world, type, w.world.Find("UICanvas", true));
            ASSERT_NE(hud, nullptr) << static_cast<int>(type);
            Frames(2);
            Object& top = hud->TopUI()->GetObject();
            const auto x = [&top](const char* path) {
                const Object* o = top.Find(path);
                EXPECT_NE(o, nullptr) << path;
                return o ? o->WorldPosition().x : 0.0f;
            };
            const char* lives = type == SceneType::MagicChallenge ? "MCLifePanel" : "LifePanel";
            const std::string where = std::to_string(static_cast<int>(type)) + (arabic ? " Ar" : " En");
            EXPECT_EQ(x(lives) > x("CoinPanel"), arabic) << where;
            EXPECT_EQ(x("CoinPanel") > x("SettingsButton"), arabic) << where;
            EXPECT_EQ(x("CoinPanel/Icon") > x("CoinPanel/AddIcon"), arabic) << where;
            EXPECT_EQ(x("CoinPanel/Icon") > x("CoinPanel/CountLabel"), arabic) << where;
            if (type != SceneType::MagicChallenge) {
                EXPECT_EQ(x("LifePanel/Icon") > x("LifePanel/TimeLabel"), arabic) << where;
            }
            if (!room) {
                // The challenge's time left (the treasure's shows while it is limited): the clock first as the row
                // reads.
                top.Find("TimePanel")->SetActive(true);
                EXPECT_EQ(x("TimePanel/Clock") > x("TimePanel/TimerLabel"), arabic) << where;
            }
            const char* beside = type == SceneType::Room         ? "StarPanel"
                                 : type == SceneType::BrokenRoom ? "TulipPanel"
                                                                 : "InfoButton";
            EXPECT_EQ(x(beside) < x("CoinPanel"), arabic) << where;
            EXPECT_EQ(x(beside) > x("SettingsButton"), arabic) << where;
            EXPECT_LT(hud->LeftUI()->GetObject().WorldPosition().x, 0.0f) << where;
            EXPECT_GT(hud->RightUI()->GetObject().WorldPosition().x, 0.0f) << where;
            Object& bottom = hud->BottomUI()->GetObject();
            EXPECT_LT(bottom.Find(room ? "DesignButton" : "BackButton")->WorldPosition().x, 0.0f) << where;
            if (room) {
                ASSERT_NE(hud->MainPlayButton(), nullptr) << where;
                EXPECT_GT(hud->MainPlayButton()->GetObject().WorldPosition().x, 0.0f) << where;
            }
            (lobby ? *lobby : hud->GetObject()).Destroy();
            Frames(1);
        }
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

TEST_F(Hud, EachLevelKindHasItsPlayButton) {
    auto level = [](LevelType type, LevelDifficulty difficulty) {
        Level l(type, nullptr);
        l.LevelDifficulty = difficulty;
        return l;
    };
    EXPECT_STREQ(PlayButtonMain::AddressFor(level(LevelType::Main, LevelDifficulty::Normal)), PlayButtonMain::kNormal);
    EXPECT_STREQ(PlayButtonMain::AddressFor(level(LevelType::Main, LevelDifficulty::Hard)), PlayButtonMain::kHard);
    EXPECT_STREQ(PlayButtonMain::AddressFor(level(LevelType::Main, LevelDifficulty::SuperHard)),
                 PlayButtonMain::kSuperHard);
    EXPECT_STREQ(PlayButtonMain::AddressFor(level(LevelType::OneShot, LevelDifficulty::SuperHard)),
                 PlayButtonMain::kOneShot);
    for (const char* address : {PlayButtonMain::kNormal, PlayButtonMain::kHard, PlayButtonMain::kSuperHard,
                                PlayButtonMain::kOneShot, PlayButtonTC::kAddress, PlayButtonMC::kAddress}) {
        EXPECT_EQ(loader.Check(address), 0) << address;
    }

    // A double-reward period shows the tip under the button; the magic challenge never does.
    User().AddDoubleReward(30);
    auto main = std::make_shared<Level>(level(LevelType::Main, LevelDifficulty::Normal));
    main->LevelID = 57;
    PlayButtonMain* button = PlayButtonMain::Create(w.world, main);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->LevelLabel()->TextString(), "Level 57");
    ASSERT_NE(button->Tip(), nullptr);
    EXPECT_EQ(button->Tip()->Position2D(), PlayButtonBase::kTipPosition);
    EXPECT_EQ(button->Tip()->TimerText()->TextString(), "30:00");
    auto magic = std::make_shared<Level>(level(LevelType::MagicChallenge, LevelDifficulty::Normal));
    EXPECT_EQ(PlayButtonMC::Create(w.world, magic)->Tip(), nullptr);
}

}  // namespace
}  // namespace lb
