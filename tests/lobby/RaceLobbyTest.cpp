// The race in the lobby as a player meets it: the start popup once a week, the race screen and its runners,
// the "+N" of the button, the reward box of a won round, and the popups that outlive nothing they point at.

#include "data/coding/JsonData.h"
#include "data/coding/VTCoding.h"
#include "economy/DelayedBalance.h"
#include "engine/scene/OpacityGroup.h"
#include "events/EventRecords.h"
#include "events/PlayerEventRecords.h"
#include "events/collect/CollectEventData.h"
#include "events/collect/lobby/CERewardAlert3.h"
#include "events/race/RaceChallengeData.h"
#include "events/race/lobby/RCInfoAlert.h"
#include "events/race/lobby/RCLevelBoard.h"
#include "events/race/lobby/RCMainAlert1.h"
#include "events/race/lobby/RaceChallengeButton.h"
#include "events/race/lobby/RaceLobby.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BaseUIPanel.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/LobbyFixture.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/level/alerts/GameFailAlert.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"

namespace lb {
namespace {

using events::RCStaus;
using test::TestLobby;

constexpr double kMonday = 1799661600.0;  // 2027-01-11 10:00 UTC: the week's race is open until Friday 00:00

class RaceLobby : public test::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        Clock().SetUtc(kMonday);
        User().SetUnlockedLevelID(40);
        RegisterFeatureRecords(User(), Config());
        assets.Atlases().Load("Common/Common.png");  // the count-downs' units, held by the game from start-up
        // The merge garden's unlock and the boosters of the first 40 levels were shown long ago.
        if (auto merge = User().MergeData()) {
            merge->GetMergeGuideData().OnDidUnlockMerge();
        }
        while (User().CheckUnlockBooster() != BoosterType::None) {
        }
        // This week's collect event has greeted the player already.
        if (events::CollectEventData* collect = User().CollectEventData()) {
            collect->CheckActive();
            collect->DidAutoShow();
        }
    }
    events::RaceChallengeData& Race() { return *User().RaceChallengeData(); }

    template <class T>
    T* Showing(const MainScene& scene) {
        Object& alerts = scene.GameAlertContainer()->GetObject();
        for (std::size_t i = 0; i < alerts.ChildCount(); ++i) {
            T* alert = alerts.Child(i).Get<T>();
            if (alert && !alert->IsDismissing()) {
                return alert;
            }
        }
        return nullptr;
    }
    RaceChallengeButton* Button(TestLobby& scene) {
        return dynamic_cast<RaceChallengeButton*>(scene.GetMainLayer()->FeatureButton(MainButtonTag::RaceChallenge));
    }
    // Replaces the current round's racers (a saved round's players); their goal is the round's.
    void SetRacers(const std::string& players, int roundID = 1) {
        JsonDataPtr root;
        ASSERT_TRUE(
            JsonData::Parse(R"({"1": 1, "2": )" + std::to_string(roundID) + R"(, "4": )" + players + "}", root));
        events::RaceRound* round = Race().GetRaceRound();
        ASSERT_NE(round, nullptr);
        round->InitWithCoder(VTDecoder(root.get()));
        for (auto& [track, player] : round->RacePlayers()) {
            player.SetGoalLevels(10);
        }
    }
    // Joins this week's race in which an opponent crossed first and the player finished second.
    void JoinARaceFinishedSecond() {
        Race().CheckActive();
        Race().DidAutoShow();
        Race().JoinNextRace();
        SetRacers(R"([{"8": 10, "9": 2, "7": true, "b": 8, "c": 2, "e": 8},
            {"3": 1, "4": 2, "7": true, "8": 10, "9": 1, "b": 10, "c": 1},
            {"3": 1, "4": 3, "8": 6, "9": 3, "b": 6, "c": 3}, {"3": 1, "4": 4, "8": 4, "9": 4, "b": 4, "c": 4},
            {"3": 1, "4": 5, "8": 2, "9": 5, "b": 2, "c": 5}])");
    }
    // Joins this week's race in which three opponents crossed first while the player had won nothing.
    void JoinARaceLostToThreeFinishers() {
        Race().CheckActive();
        Race().DidAutoShow();
        Race().JoinNextRace();
        SetRacers(R"([{"8": 0, "9": 5}, {"3": 1, "4": 2, "7": true, "8": 10, "9": 1},
            {"3": 1, "4": 3, "7": true, "8": 10, "9": 2}, {"3": 1, "4": 4, "7": true, "8": 10, "9": 3},
            {"3": 1, "4": 5, "8": 3, "9": 4}])");
        Race().CheckRaceStatus();
    }
    // Enters this week's first round of a race whose first place pays two rewards, the second one and the
    // third none.
    void JoinARoundWithThreeBoxes() {
        PutConfig("Configs/Game/RaceEventCfg_1.json",
                  R"([{ "Round": 1, "GoalLevel": 10, "Reward1": "1:300;31:1", "Reward2": "1:200", "Reward3": "" }])");
        LoadConfig();
        Restart();
        RegisterFeatureRecords(User(), Config());
        Race().CheckActive();
        Race().DidAutoShow();
        Race().JoinNextRace();
    }
    // Enters the lobby and lets its entry chain reach the race.
    TestLobby& EnterLobby() {
        TestLobby& scene = Enter();
        Seconds(1.5f);
        return scene;
    }
    std::string Open(const MainScene& scene) {
        std::string names;
        Object& alerts = scene.GameAlertContainer()->GetObject();
        for (std::size_t i = 0; i < alerts.ChildCount(); ++i) {
            names += alerts.Child(i).Name() + " ";
        }
        return names;
    }
    // The race screen of a new round once its runners have lined up at the start, reached from the lobby's
    // start popup by Play.
    RCMainAlert1* LinedUp(TestLobby& scene) {
        RCInfoAlert* start = Showing<RCInfoAlert>(scene);
        if (!start) {
            ADD_FAILURE() << Open(scene);
            return nullptr;
        }
        start->PlayButtonAction();
        Seconds(2.5f);
        RCMainAlert1* screen = Showing<RCMainAlert1>(scene);
        return screen && screen->Tracks().size() == 5u ? screen : nullptr;
    }
};

TEST_F(RaceLobby, TheWeeksRaceInvitesOnceAndPlayStartsTheRoundOnTheScreen) {
    TestLobby& scene = EnterLobby();
    ASSERT_TRUE(Race().IsActive());
    EXPECT_EQ(Race().GetRemainSeconds(), 309600);
    ASSERT_NE(Button(scene), nullptr);
    RCInfoAlert* start = Showing<RCInfoAlert>(scene);
    ASSERT_NE(start, nullptr) << Open(scene);
    EXPECT_EQ(start->Title()->LocalizedKey(), "SledRace.title_1");
    EXPECT_EQ(start->ButtonText()->LocalizedKey(), "Common.Play");

    start->PlayButtonAction();
    Seconds(1.0f);
    EXPECT_EQ(Race().InfoStaus(), RCStaus::Racing);
    RCMainAlert1* screen = Showing<RCMainAlert1>(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Tracks().size(), 5u);
    EXPECT_EQ(screen->Tracks()[0]->RacePlayer().GetPlayerType(), events::RacePlayer::PlayerType::You);
    // The tracks stand top to bottom in track order, the runners at the start.
    for (std::size_t k = 1; k < 5; ++k) {
        EXPECT_GT(screen->Tracks()[k - 1]->GetObject().LocalPosition2D().y,
                  screen->Tracks()[k]->GetObject().LocalPosition2D().y);
        EXPECT_FLOAT_EQ(screen->Tracks()[k]->RunnerX(), RCTrack::kStartX);
    }
    EXPECT_FALSE(screen->IsEnabled());  // the runners line up first
    Seconds(1.5f);
    EXPECT_TRUE(screen->IsEnabled());

    // The next lobby does not invite again.
    screen->DismissAlert();
    Seconds(1.0f);
    w.world.DestroyAll();
    SetUpCanvas();
    TestLobby& again = EnterLobby();
    EXPECT_EQ(Showing<RCInfoAlert>(again), nullptr);
    EXPECT_EQ(Showing<RCMainAlert1>(again), nullptr);
}

TEST_F(RaceLobby, WonLevelsRiseAsPlusCountOnTheButtonAndTheChainWaitsForIt) {
    Race().CheckActive();
    Race().DidAutoShow();
    Race().JoinNextRace();
    Race().LevelCompleted();
    Race().LevelCompleted();
    TestLobby& scene = Enter();
    Seconds(0.5f);
    RaceChallengeButton* button = Button(scene);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ProgressText(), "+2");
    // Racing: the time left in place of the title, in days ("3 d 14 h" from Monday 10:00).
    EXPECT_TRUE(button->IsTimeLabelShown());
    EXPECT_FALSE(button->IsTitleShown());
    EXPECT_EQ(button->TimeLabel()->Format(), TimerFromat::Fromat_2);
    EXPECT_TRUE(Race().GetRaceRound()->GetRacePlayerYou()->IsSynedItem());
    EXPECT_TRUE(scene.HasPendingAutoPopup());
    Seconds(1.0f);
    EXPECT_TRUE(button->IsBouncing());  // the place catches up at 1.1 s
    EXPECT_EQ(button->RankText(), std::to_string(Race().GetRaceRound()->GetRacePlayerYou()->Ranking()));
    Seconds(1.0f);
    EXPECT_FALSE(button->IsBouncing());
}

TEST_F(RaceLobby, SecondPlacePaysItsBoxOnceAndTheNextRoundWaits) {
    JoinARaceFinishedSecond();
    const int coins = User().CoinData()->Coins();
    TestLobby& scene = Enter();
    Seconds(1.5f);  // the chain's race step: "+2" on the button, then the race screen
    Seconds(2.0f);
    EXPECT_EQ(Race().InfoStaus(), RCStaus::Win);
    RCMainAlert1* screen = Showing<RCMainAlert1>(scene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(scene.GetMainLayer()->TopUI()->Status(), UIStatus::Show);  // the HUD stays around the race
    EXPECT_EQ(screen->Tracks()[0]->BoxSkin(), "Lv2");
    Seconds(3.0f);  // the player's last two levels, the finish, then Claim grows
    ASSERT_TRUE(screen->IsClaimShown());
    ASSERT_TRUE(screen->IsEnabled());

    screen->ClaimAticon();
    Seconds(0.5f);
    CERewardAlert3* chest = Showing<CERewardAlert3>(scene);
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->RewardNodes().size(), 1u);  // Reward2 of round 1: 200 coins
    Seconds(2.5f);
    chest->OnAlertClicked();
    chest->OnAlertClicked();
    Seconds(2.0f);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 200);
    EXPECT_EQ(Race().InfoStaus(), RCStaus::Ready);
    EXPECT_EQ(Race().DisplayRoundID(), 2);
    RCInfoAlert* next = Showing<RCInfoAlert>(scene);
    ASSERT_NE(next, nullptr);  // the next round's invitation, a second after the claim
    EXPECT_EQ(next->Title()->LocalizedKey(), "SledRace.title_2");
}

// On a HUD drawn smaller than the design, the won round's chest leaves the race button at the HUD's size.
TEST_F(RaceLobby, AWonRoundsChestTakesTheSizeOfAShrunkHud) {
    JoinARaceFinishedSecond();
    TestLobby& scene = Enter();
    scene.GetMainLayer()->SetUIPanelScale(0.8f);
    Seconds(6.5f);  // "+2" on the button, then the race screen, its runners and its Claim
    RCMainAlert1* screen = Showing<RCMainAlert1>(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsClaimShown());
    screen->ClaimAticon();
    Seconds(0.5f);
    CERewardAlert3* chest = Showing<CERewardAlert3>(scene);
    ASSERT_NE(chest, nullptr);
    EXPECT_FLOAT_EQ(chest->FitScale(), 0.8f);
}

// A racer who changed places since the last look has its box moved to the new place as the screen opens; a tap
// on it then previews what that place pays, not what the old one did.
TEST_F(RaceLobby, ABoxMovedToANewPlacePreviewsThatPlacesRewards) {
    JoinARoundWithThreeBoxes();
    // The second track's racer was last seen fourth and now runs second.
    SetRacers(R"([{"8": 3, "9": 3, "b": 3, "c": 3}, {"3": 1, "4": 2, "8": 6, "9": 2, "b": 2, "c": 4},
        {"3": 1, "4": 3, "8": 7, "9": 1, "b": 7, "c": 1}, {"3": 1, "4": 4, "8": 2, "9": 4, "b": 2, "c": 2},
        {"3": 1, "4": 5, "8": 1, "9": 5, "b": 1, "c": 5}])");
    TestLobby& scene = Enter();
    Seconds(1.0f);
    RCMainAlert1* screen = RCMainAlert1::Create(false);
    ASSERT_NE(screen, nullptr);
    scene.ShowGameAlert(screen, true);
    Seconds(3.0f);
    ASSERT_EQ(screen->Tracks().size(), 5u);
    RCTrack* second = screen->Tracks()[1].Get();
    ASSERT_TRUE(second->IsBoxShown());
    EXPECT_EQ(second->BoxSkin(), "Lv2");
    second->Box()->OnClickedEvent.Raise();
    EXPECT_TRUE(screen->IsPreviewShown());
    EXPECT_EQ(screen->PreviewRank(), 2);
    EXPECT_EQ(screen->PreviewRewardCount(), 1u);  // second place: 200 coins
}

// Play on the race screen ends the visit's entry chain, also when the week ran out meanwhile and the finished
// popup comes in place of the level: nothing of the chain follows that popup.
TEST_F(RaceLobby, PlayAfterTheWeeksEndShowsTheFinishAndEndsTheChain) {
    TestLobby& scene = EnterLobby();
    RCInfoAlert* start = Showing<RCInfoAlert>(scene);
    ASSERT_NE(start, nullptr) << Open(scene);
    start->PlayButtonAction();
    Seconds(2.0f);
    RCMainAlert1* screen = Showing<RCMainAlert1>(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(scene.IsAutoPopupFinished());
    Clock().SetUtc(kMonday + 4 * 86400.0);  // Friday: the week's race is over
    screen->PlayAticon();
    Seconds(0.5f);
    RCInfoAlert* finished = Showing<RCInfoAlert>(scene);
    ASSERT_NE(finished, nullptr) << Open(scene);
    EXPECT_EQ(finished->ButtonText()->LocalizedKey(), "Common.Finished");
    EXPECT_TRUE(scene.IsAutoPopupFinished());
    finished->CloseButtonAction();
    Seconds(1.0f);
    EXPECT_FALSE(scene.HasPendingAutoPopup());
    EXPECT_EQ(Showing<VTAlertBase>(scene), nullptr) << Open(scene);
}

// The rules open over the race screen, which stays as it was beneath them: after them the runners and boxes
// show where they ran, the claim stays grown and the screen takes touches at once, without playing its moves again.
TEST_F(RaceLobby, TheRulesShowOverTheRaceScreenWithoutReplayingIt) {
    JoinARaceFinishedSecond();
    TestLobby& scene = Enter();
    Seconds(3.5f);
    RCMainAlert1* screen = Showing<RCMainAlert1>(scene);
    ASSERT_NE(screen, nullptr);
    Seconds(3.0f);
    ASSERT_TRUE(screen->IsClaimShown());
    ASSERT_TRUE(screen->IsEnabled());
    Object* claim = screen->GetObject().Find("Container/ClaimButton");
    ASSERT_NE(claim, nullptr);
    Object* player = screen->Tracks()[0]->GetObject().Find("RacePlayer");
    ASSERT_NE(player, nullptr);
    const glm::vec2 runner = player->LocalPosition2D();
    const auto Alphas = [](RCMainAlert1& race) {
        std::vector<float> alphas;
        for (const auto& track : race.Tracks()) {
            for (const char* part : {"RacePlayer", "RaceBox"}) {
                Object* shown = track->GetObject().Find(part);
                const OpacityGroup* faded = shown ? shown->Get<OpacityGroup>() : nullptr;
                alphas.push_back(faded ? faded->Alpha() : 1.0f);
            }
        }
        return alphas;
    };
    const std::vector<float> before = Alphas(*screen);

    screen->ShowHelpAlert();
    RCHelpAlert* help = nullptr;
    for (int frame = 0; frame < 30 && !(help && help->IsDidShow()); ++frame) {
        Seconds(0.1f);
        std::vector<RCHelpAlert*> found;
        screen->GetObject().GetAllInChildren<RCHelpAlert>(found);
        help = found.empty() ? nullptr : found.front();
    }
    ASSERT_TRUE(help && help->IsDidShow());
    EXPECT_EQ(Showing<RCMainAlert1>(scene), screen);  // the race stays beneath the rules
    help->CloseButtonAction();
    Seconds(1.0f);
    ASSERT_TRUE(screen->IsDidShow());
    EXPECT_TRUE(screen->IsEnabled());
    EXPECT_FLOAT_EQ(claim->LocalScale().x, 1.0f);
    EXPECT_EQ(player->LocalPosition2D(), runner);
    EXPECT_EQ(Alphas(*screen), before);  // runners and boxes as faded in, or out, as they were
    EXPECT_EQ(Race().InfoStaus(), RCStaus::Win);
}

// A lost second round is the second round's race wherever it shows: on the race screen, on the retry
// invitation and on the level start's card.
TEST_F(RaceLobby, ALostSecondRoundKeepsItsTitleOnTheScreenTheRetryAndTheCard) {
    Race().CheckActive();
    Race().DidAutoShow();
    Race().JoinNextRace();
    SetRacers(R"([{"7": true, "8": 10, "9": 1}, {"3": 1, "4": 2, "8": 4, "9": 2}, {"3": 1, "4": 3, "8": 3, "9": 3},
        {"3": 1, "4": 4, "8": 2, "9": 4}, {"3": 1, "4": 5, "8": 1, "9": 5}])");
    Race().CheckRaceStatus();
    Race().ClaimReward(false);
    ASSERT_EQ(Race().InfoStaus(), RCStaus::Ready);
    Race().DidAutoShow();
    Race().JoinNextRace();
    ASSERT_EQ(Race().GetRaceRound()->RoundID(), 2);
    const char* lost = R"([{"8": 4, "9": 4}, {"3": 1, "4": 2, "7": true, "8": 10, "9": 1},
        {"3": 1, "4": 3, "7": true, "8": 10, "9": 2}, {"3": 1, "4": 4, "7": true, "8": 10, "9": 3},
        {"3": 1, "4": 5, "8": 3, "9": 5}])";
    SetRacers(lost, 2);
    Race().CheckRaceStatus();
    ASSERT_EQ(Race().InfoStaus(), RCStaus::Lose);
    EXPECT_EQ(Race().DisplayRoundID(), 2);

    TestLobby& scene = Enter();
    Seconds(1.5f);
    RCMainAlert1* screen = Showing<RCMainAlert1>(scene);
    ASSERT_NE(screen, nullptr) << Open(scene);
    ASSERT_NE(screen->Title(), nullptr);
    EXPECT_EQ(screen->Title()->LocalizedKey(), "SledRace.title_2");
    RCLevelBoard* card = RCLevelBoard::Create(w.world, &scene.GetObject());
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->Title(), nullptr);
    EXPECT_EQ(card->Title()->LocalizedKey(), "SledRace.title_2");
    Seconds(3.0f);
    screen->PlayAticon();  // Retry
    Seconds(1.0f);
    RCInfoAlert* retry = Showing<RCInfoAlert>(scene);
    ASSERT_NE(retry, nullptr) << Open(scene);
    EXPECT_EQ(retry->Title()->LocalizedKey(), "SledRace.title_2");
    EXPECT_EQ(retry->ButtonText()->LocalizedKey(), "Common.Retry");
}

TEST_F(RaceLobby, ABoxWithoutRewardsLeavesNoOtherBoxsPreviewBehind) {
    JoinARoundWithThreeBoxes();
    TestLobby& scene = Enter();
    Seconds(1.0f);
    RCMainAlert1* screen = RCMainAlert1::Create(false);
    ASSERT_NE(screen, nullptr);
    scene.ShowGameAlert(screen, true);
    Seconds(1.0f);
    screen->ShowPreviewReward(1, 1);
    EXPECT_TRUE(screen->IsPreviewShown());
    EXPECT_EQ(screen->PreviewRewardCount(), 2u);
    screen->ShowPreviewReward(3, 3);  // closes the first; the third place pays nothing
    EXPECT_FALSE(screen->IsPreviewShown());
    screen->ShowPreviewReward(3, 3);
    EXPECT_FALSE(screen->IsPreviewShown());
    EXPECT_EQ(screen->PreviewRank(), 1);
    screen->ShowPreviewReward(1, 1);
    EXPECT_TRUE(screen->IsPreviewShown());
    screen->ShowPreviewReward(1, 1);  // a second tap closes it
    EXPECT_FALSE(screen->IsPreviewShown());
}

TEST_F(RaceLobby, TheScreenKeepsItsRacersWhenTheRoundIsReplacedAndItsAnimationsEndWithIt) {
    JoinARaceLostToThreeFinishers();
    ASSERT_EQ(Race().InfoStaus(), RCStaus::Lose);
    TestLobby& scene = Enter();
    Seconds(1.0f);
    RCMainAlert1* screen = Showing<RCMainAlert1>(scene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->PlayTitle()->LocalizedKey(), "Common.Retry");
    Seconds(0.3f);  // the finishers are running
    // Retry replaces the round while the screen still shows the old one.
    Race().JoinNextRace();
    ASSERT_EQ(Race().InfoStaus(), RCStaus::Racing);
    EXPECT_EQ(screen->Tracks()[1]->RacePlayer().Levels(), 10);
    Seconds(0.2f);
    screen->GetObject().Destroy();
    Seconds(3.0f);  // nothing of the screen runs after it
    EXPECT_EQ(Showing<RCMainAlert1>(scene), nullptr);
}

TEST_F(RaceLobby, ARunnersPlaceFollowsItsLevelsAndAGoalOfNothingDividesNothing) {
    Race().CheckActive();
    Race().DidAutoShow();
    Race().JoinNextRace();
    Enter();
    Seconds(1.0f);
    events::RacePlayer racer = *Race().GetRaceRound()->GetRacePlayer(2);
    Object& parent = w.world.CreateObject("Tracks");
    parent.EnsureRect();
    racer.SetGoalLevels(20);
    RCTrack* track = RCTrack::Create(w.world, &parent, racer);
    ASSERT_NE(track, nullptr);
    EXPECT_FLOAT_EQ(track->GetPlayerEndPosX(5), -215.0f);
    EXPECT_FLOAT_EQ(track->GetPlayerEndPosX(9), -79.0f);
    EXPECT_FLOAT_EQ(track->GetPlayerEndPosX(20), 295.0f);
    racer.SetGoalLevels(0);
    track->Init(racer);
    EXPECT_FLOAT_EQ(track->GetPlayerEndPosX(0), -385.0f);
    EXPECT_FLOAT_EQ(track->GetPlayerEndPosX(3), 295.0f);
}

// The race panel of a level's start popup, by the race's state: the start picture and Play before a round, the
// ranked racers (in order of their places, whatever their tracks) during one, the won box and Claim after it;
// Play once the week is over enters nothing, and an expired lost race shows no panel at all.
TEST_F(RaceLobby, TheStartPopupsPanelFollowsTheRoundAndRanksItsRacersByPlace) {
    Race().CheckActive();
    Race().DidAutoShow();
    TestLobby& scene = Enter();
    Seconds(1.0f);
    const GameData level(std::make_shared<LevelCfg>(40, LevelType::Main), true, nullptr);
    const GameData magic(std::make_shared<Level>(LevelType::MagicChallenge, std::make_shared<LevelCfg>(1, 1)), true,
                         nullptr);
    EXPECT_TRUE(RCLevelBoard::ShowsFor(level));
    EXPECT_FALSE(RCLevelBoard::ShowsFor(magic));
    RCLevelBoard* panel = RCLevelBoard::Create(w.world, &scene.GetObject());
    ASSERT_NE(panel, nullptr);
    int clicks = 0;
    int claims = 0;
    panel->OnDidClick.Add(&scene, [&clicks] { ++clicks; });
    panel->OnDidClaim.Add(&scene, [&claims] { ++claims; });
    struct Layout {
        bool start, ranks, claim, tappable;
        float timeY;
    };
    auto expectLayout = [&](const Layout& want, const char* state) {
        SCOPED_TRACE(state);
        EXPECT_EQ(panel->IsStartShown(), want.start);
        EXPECT_EQ(panel->IsRanksShown(), want.ranks);
        EXPECT_EQ(panel->IsClaimShown(), want.claim);
        EXPECT_EQ(panel->IsTappable(), want.tappable);
        EXPECT_FLOAT_EQ(panel->TimePanelY(), want.timeY);
    };
    expectLayout({true, false, false, false, 200.0f}, "ready");

    panel->PlayAction();  // enters round 1 right in the panel
    ASSERT_EQ(Race().InfoStaus(), RCStaus::Racing);
    expectLayout({false, true, false, true, -370.0f}, "racing");
    EXPECT_FLOAT_EQ(panel->RankFrames()[0]->GetObject().LocalScale().x, 0.0f);  // the rows pop in
    Seconds(1.5f);
    for (const Handle<RCRankFrame>& row : panel->RankFrames()) {
        ASSERT_TRUE(row);
        EXPECT_FLOAT_EQ(row->GetObject().LocalScale().x, 1.0f);
    }

    // The player runs fourth; the third track's racer leads.
    SetRacers(R"([{"8": 3, "9": 4}, {"3": 1, "4": 2, "8": 5, "9": 2}, {"3": 1, "4": 3, "8": 7, "9": 1},
        {"3": 1, "4": 4, "8": 4, "9": 3}, {"3": 1, "4": 5, "8": 1, "9": 5}])");
    panel->Init();
    const RCRankFrame& you = *panel->RankFrames()[0];
    EXPECT_FLOAT_EQ(you.GetObject().LocalPosition2D().y, -105.0f);
    EXPECT_EQ(you.RankText(), "4");
    EXPECT_FALSE(you.IsBadgeShown());
    const RCRankFrame& leader = *panel->RankFrames()[2];
    EXPECT_FLOAT_EQ(leader.GetObject().LocalPosition2D().y, 195.0f);
    EXPECT_TRUE(leader.IsBadgeShown());
    EXPECT_EQ(leader.RankText(), "");
    panel->BoardAction();
    EXPECT_EQ(clicks, 1);

    // Finished second: the box and Claim.
    SetRacers(R"([{"8": 10, "9": 2, "7": true}, {"3": 1, "4": 2, "7": true, "8": 10, "9": 1},
        {"3": 1, "4": 3, "8": 6, "9": 3}, {"3": 1, "4": 4, "8": 4, "9": 4}, {"3": 1, "4": 5, "8": 2, "9": 5}])");
    Race().CheckRaceStatus();
    ASSERT_EQ(Race().InfoStaus(), RCStaus::Win);
    panel->Init();
    expectLayout({false, false, true, false, 200.0f}, "won");
    panel->ClaimAction();
    EXPECT_EQ(claims, 1);

    // The next round waits; Play after the week's end enters nothing and hands over to the lobby.
    Race().ClaimReward(false);
    ASSERT_EQ(Race().InfoStaus(), RCStaus::Ready);
    panel->Init();
    Clock().SetUtc(kMonday + 4 * 86400.0);
    panel->PlayAction();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Race().InfoStaus(), RCStaus::Ready);
    EXPECT_TRUE(panel->IsStartShown());
}

TEST_F(RaceLobby, AnExpiredLostRaceShowsNoPanelOnTheStartPopup) {
    JoinARaceLostToThreeFinishers();
    ASSERT_EQ(Race().InfoStaus(), RCStaus::Lose);
    const GameData level(std::make_shared<LevelCfg>(40, LevelType::Main), true, nullptr);
    EXPECT_TRUE(RCLevelBoard::ShowsFor(level));
    Clock().SetUtc(kMonday + 4 * 86400.0);
    EXPECT_FALSE(RCLevelBoard::ShowsFor(level));
}

// The panel joins the popup that starts a level, at the sheet's left, and never the fail popup, which sends the
// player straight back into the level.
TEST_F(RaceLobby, ThePanelStandsBesideTheStartPopupAndNotTheFailPopup) {
    Race().CheckActive();
    Race().DidAutoShow();
    Race().JoinNextRace();
    assets.Atlases().Load(LevelAlert::kBoosterAtlas);
    assets.Atlases().Load(LevelAlert::kLevelTagAtlas);
    auto attempt = LevelLauncher::MakeGameData(User().CurrentLevelID());
    ASSERT_NE(attempt, nullptr);
    auto* start = GameStartAlert::Create(attempt, false);
    ASSERT_NE(start, nullptr);
    std::vector<RCLevelBoard*> panels;
    start->GetObject().GetAllInChildren<RCLevelBoard>(panels, true);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_LT(panels[0]->GetObject().LocalPosition2D().x, 0.0f);
    auto* fail = GameFailAlert::Create(LevelLauncher::MakeGameData(User().CurrentLevelID()), false);
    ASSERT_NE(fail, nullptr);
    panels.clear();
    fail->GetObject().GetAllInChildren<RCLevelBoard>(panels, true);
    EXPECT_TRUE(panels.empty());
}

TEST_F(RaceLobby, AtTheStartLineEachCountStaysClearOfTheRunnerInTheLaneAbove) {
    RCMainAlert1* screen = LinedUp(EnterLobby());
    ASSERT_NE(screen, nullptr);
    for (std::size_t k = 1; k < 5; ++k) {
        const Rect above = test::ScreenBox(screen->Tracks()[k - 1]->Player()->GetObject());
        const Rect bubble = test::ScreenBox(*screen->Tracks()[k]->Player()->GetObject().Find("Progress"));
        EXPECT_LT(bubble.max.y, above.min.y) << "track " << k + 1;
    }
}

// In Arabic the lane runs from the right: the portrait at the right end, the box past the line at the left, the
// runner turned to run left along mirrored places, its count still reading as it should.
TEST_F(RaceLobby, InArabicTheLaneRunsFromTheRight) {
    languages.SetGameLangauge(VTLanguageType::Arabic);
    RCMainAlert1* screen = LinedUp(EnterLobby());
    ASSERT_NE(screen, nullptr);
    RCTrack* track = screen->Tracks()[0].Get();
    EXPECT_FLOAT_EQ(track->RunnerX(), -RCTrack::kStartX);
    EXPECT_FLOAT_EQ(track->GetPlayerEndPosX(track->RacePlayer().GoalLevels()), -(RCTrack::kStartX + RCTrack::kLength));
    Object& self = track->GetObject();
    EXPECT_FLOAT_EQ(self.Find("Course/Profile")->AnchoredPosition().x, 510.0f);
    EXPECT_FLOAT_EQ(self.Find("Course/Finish")->AnchoredPosition().x, -330.0f);
    EXPECT_FLOAT_EQ(self.Find("Prize/RaceBox")->AnchoredPosition().x, -480.0f);
    Object& runner = track->Player()->GetObject();
    EXPECT_LT(runner.LocalScale().x, 0.0f);
    // The bubble turns with its runner, its tail pointing back at him; the count in it reads as it should.
    Object& bubble = *runner.Find("Progress");
    EXPECT_LT(runner.LocalScale().x * bubble.LocalScale().x, 0.0f);
    EXPECT_GT(runner.LocalScale().x * bubble.LocalScale().x * bubble.Find("ProgressLabel")->LocalScale().x, 0.0f);
    languages.SetGameLangauge(VTLanguageType::English);
}

}  // namespace
}  // namespace lb
