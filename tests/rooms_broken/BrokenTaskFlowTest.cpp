// The broken room played by touch, on the shipped rooms, levels and templates: a new player's road through the
// snowed-in attic to the house, and the rules of paying, flying and building along it.
#include "economy/TulipData.h"
#include "economy/views/RewardViews.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/SkeletonData.h"
#include "events/collect/lobby/CERewardAlert3.h"
#include "framework/animation/AnimationPools.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BaseUIPanel.h"
#include "lobby/LobbyFixture.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "rooms/ContentFixture.h"
#include "rooms/alerts/LockedRoomHintTip.h"
#include "rooms/broken/BrokenBuildingLayer.h"
#include "rooms/broken/BrokenDesignLayer.h"
#include "rooms/broken/ChooseBrokenRoomAlert.h"
#include "rooms/broken/TulipHelpAlert.h"
#include "rooms/broken/lobby/BrokenRoomGuideLayer.h"
#include "rooms/broken/lobby/BrokenRoomScene.h"
#include "rooms/broken/lobby/BrokenRoomWidgets.h"
#include "rooms/minigame/BrokenRoomMatchSet.h"
#include "rooms/model/StoryData.h"
#include "rooms/plot/PlotLayer.h"

namespace lb::test {
namespace {

constexpr const char* kRoom1 = "Configs/Buildings/RoomCfgs/RoomCfg_4_1_1.json";

class BrokenTaskFlowTest : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        SkeletonLibrary::SetInstance(&skeletons);
        NewStoryConfig();
        w.world.CreateObject(BrokenRoomScene::kBuildingCanvas).Add<Canvas>();
        Story().SetCurrentBuildingType(StoryBuildingType::Broken);
        Story().BrokenGuideData().BegunWithBroken();
        DataManager::SaveStoryData();
    }
    void TearDown() override {
        w.world.DestroyAll();
        StoryConfig::SetInstance(nullptr);
        SkeletonLibrary::SetInstance(nullptr);
        LobbyFixture::TearDown();
    }
    // The shipped story, with room 1's file changed by `edit` when given.
    void NewStoryConfig(std::function<void(std::string&)> edit = {}) {
        storyConfig = std::make_unique<StoryConfig>([edit](std::string_view path) {
            auto text = ShippedText(path);
            if (text && edit && path == kRoom1) {
                edit(*text);
            }
            return text;
        });
        StoryConfig::SetInstance(storyConfig.get());
    }
    BrokenRoomScene& EnterBroken() {
        VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamBroken>(MainSource::AppLaunch));
        auto& scene = w.world.CreateObject("BrokenRoomScene").Add<BrokenRoomScene>();
        scene.TransitionDidFinish();
        return scene;
    }
    // A new launch on the same files, into the broken room again.
    BrokenRoomScene& RestartBroken() {
        w.world.DestroyAll();
        Restart();
        NewStoryConfig();
        SetUpCanvas();
        w.world.CreateObject(BrokenRoomScene::kBuildingCanvas).Add<Canvas>();
        return EnterBroken();
    }
    StoryData& Story() { return *User().StoryData(); }
    int Tulips() { return User().TulipData()->Tulips(); }
    TaskStatus Status(BrokenRoomScene& scene, int task) { return scene.Room()->GetTaskData(task)->Status(); }
    BrokenTaskButton* Button(BrokenRoomScene& scene, int task) {
        return scene.BrokenBuildingLayer()->GetTaskButton(task);
    }
    void TapTask(BrokenRoomScene& scene, int task) {
        BrokenTaskButton* button = Button(scene, task);
        ASSERT_NE(button, nullptr) << "task " << task;
        Tap(button->GetObject());
    }
    // Skips whatever plot is playing, waiting up to `seconds` for one to come.
    void SkipPlot(BrokenRoomScene& scene, float seconds) {
        for (float t = 0.0f; t < seconds && scene.CurrentPlot() == nullptr; t += 0.1f) {
            Seconds(0.1f);
        }
        ASSERT_NE(scene.CurrentPlot(), nullptr);
        scene.CurrentPlot()->SkipAction();
        Seconds(0.5f);
    }
    // The log board to its end: its guide, then every log collected.
    void WinLogBoard(BrokenRoomScene& scene) {
        auto* board = dynamic_cast<BrokenRoomMatchSet*>(scene.Activity());
        ASSERT_NE(board, nullptr);
        Seconds(1.0f);
        ASSERT_NE(board->GuideLayer(), nullptr);
        board->GuideLayer()->EndGuide();
        Seconds(2.0f);
        Goal& goal = *board->GetGameData()->Goal;
        for (int left = goal.GetGoalItem(GoalType::BrokenRoomLog)->Count(); left > 0; --left) {
            goal.CollectGoal(GoalType::BrokenRoomLog, 1);
            board->TilePageLayer()->FlyGoal(GoalType::BrokenRoomLog, 0.0f);
        }
        Seconds(GoalFlight::LeadSeconds(GoalType::BrokenRoomLog) + 1.5f);  // the logs wiggle, fly and land
    }
    // Pays a task with tulips and waits for its build, progress and the room check.
    void PayTask(BrokenRoomScene& scene, int task) {
        const int before = Tulips();
        const int price = scene.Room()->GetTaskData(task)->TaskCfg()->Price;
        TapTask(scene, task);
        EXPECT_EQ(Tulips(), before - price);
        for (float t = 0.0f; t < 8.0f && scene.BrokenBuildingLayer()->IsTaskFlowRunning(); t += 0.1f) {
            Seconds(0.1f);
        }
        Seconds(0.5f);
    }
    CERewardAlert3* Chest() {
        Object* found = w.world.Find("UICanvas/GameAlert/CERewardAlert3", true);
        return found != nullptr ? found->Get<CERewardAlert3>() : nullptr;
    }

    SkeletonLibrary skeletons;
    std::unique_ptr<StoryConfig> storyConfig;
};

TEST_F(BrokenTaskFlowTest, ANewPlayerMendsTheFirstRoomByTouchAndGoesHome) {
    BrokenRoomScene& scene = EnterBroken();
    SkipPlot(scene, 3.0f);  // the opening plot after the zoom out
    Seconds(1.0f);          // design mode, the chain, then the first-task step 0.4 s later
    BrokenRoomGuideLayer* guide = scene.GuideLayer();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Story().BrokenGuideData().Step(), BrokenRoomGuideStep::FirstTaskSlot);
    EXPECT_EQ(guide->LiftedControl(), &Button(scene, 1)->GetObject());
    EXPECT_TRUE(scene.BrokenBuildingLayer()->DesignMode());
    EXPECT_NEAR(guide->ShadowOpacity(), GuideLayer::kShadowOpacity, 1e-3f);
    EXPECT_NE(guide->GetGuideContent()->GetObject().GetInChildren<VTText>()->TextString(), "");
    EXPECT_EQ(scene.DesignLayer()->BrokenProgressPanel()->ProgressNodes().size(), 8u);

    TapTask(scene, 1);  // free: the log board starts at once
    EXPECT_EQ(Status(scene, 1), TaskStatus::Activated);
    EXPECT_EQ(scene.Room()->GetSlotData(1)->SelectedSkinID(), 1);
    EXPECT_TRUE(scene.IsInActivity());
    Frames(2);
    EXPECT_EQ(scene.GuideLayer(), nullptr);
    Seconds(0.5f);
    EXPECT_FALSE(scene.IsAutoPopupFinished());  // the chain waits for the game's end
    Back();                                     // busy: nothing
    EXPECT_FALSE(scene.IsShowingGameAlert());

    WinLogBoard(scene);
    EXPECT_EQ(Status(scene, 1), TaskStatus::Completed);
    EXPECT_FALSE(scene.IsInActivity());
    // The log flies over the bars with its glow behind it, not over it.
    Object* log = w.world.Find("UICanvas/CollectLog", true);
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->ChildCount(), 2u);
    EXPECT_NE(log->Child(0).Get<AnimationNode>(), nullptr);
    EXPECT_EQ(log->Child(1).Name(), "Log");
    EXPECT_GT(log->SiblingIndex(), scene.DesignLayer()->GetObject().SiblingIndex());
    SkipPlot(scene, 5.0f);  // the log flies, the slot rebuilds, the bar fills, then task 1's plot
    Seconds(1.0f);
    EXPECT_TRUE(scene.IsAutoPopupFinished());  // the chain ran to its end after the log game
    EXPECT_TRUE(scene.DesignLayer()->BrokenProgressPanel()->ProgressNodes()[0]->IsCompleted());
    EXPECT_FLOAT_EQ(scene.DesignLayer()->BrokenProgressPanel()->FilledWidth(), 100.0f);
    ASSERT_NE(Button(scene, 2), nullptr);

    PayTask(scene, 2);
    PayTask(scene, 3);
    EXPECT_EQ(Tulips(), 2);
    EXPECT_EQ(scene.GuideLayer(), nullptr);  // tulips left: no play hint
    TapTask(scene, 4);
    SkipPlot(scene, 4.0f);  // task 4 releases a plot
    Seconds(1.0f);
    EXPECT_EQ(Tulips(), 0);
    ASSERT_NE(scene.GuideLayer(), nullptr);  // spent: the play hint
    EXPECT_EQ(Story().BrokenGuideData().Step(), BrokenRoomGuideStep::StartLevel);
    EXPECT_FALSE(scene.BrokenBuildingLayer()->DesignMode());
    ASSERT_NE(scene.GuideLayer()->LiftedControl(), nullptr);
    Tap(*scene.GuideLayer()->LiftedControl());
    Seconds(1.0f);
    EXPECT_TRUE(Story().BrokenGuideData().IndicatedStartLevel());
    EXPECT_TRUE(scene.IsShowingGameAlert());  // the level start

    // A won level later: tulips to spend, and the room as it was left.
    User().TulipData()->Add(14, false);
    Story().BrokenGuideData().DidStartLevel();
    DataManager::SaveUserData();
    DataManager::SaveStoryData();
    BrokenRoomScene& back = RestartBroken();
    Seconds(1.0f);
    EXPECT_EQ(back.CurrentPlot(), nullptr);
    EXPECT_EQ(back.GuideLayer(), nullptr);
    EXPECT_TRUE(back.IsAutoPopupFinished());
    EXPECT_EQ(Status(back, 4), TaskStatus::Completed);
    EXPECT_EQ(back.ExitButton()->IsLocked(), true);
    Tap(back.ExitButton()->GetObject());
    EXPECT_EQ(back.TipCount(), 1u);
    EXPECT_EQ(Story().BuildingType(), StoryBuildingType::Broken);

    PayTask(back, 5);
    PayTask(back, 6);
    PayTask(back, 7);
    TapTask(back, 500);
    SkipPlot(back, 4.0f);  // the last task's plot, then the chest
    Seconds(2.5f);
    CERewardAlert3* chest = Chest();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->RewardNodes().size(), 2u);
    Back();  // neither the back key nor a tap outside closes it unpaid
    Seconds(0.5f);
    ASSERT_EQ(Chest(), chest);
    const int coins = User().CoinData()->Coins();
    TapWorld({0.0f, 3.0f});
    Seconds(0.5f);
    EXPECT_TRUE(back.Room()->DidClaimReward());
    EXPECT_EQ(User().CoinData()->Coins(), coins + 200);
    EXPECT_EQ(Chest(), nullptr);
    Seconds(2.0f);  // the lock opens, then the exit step
    EXPECT_FALSE(back.ExitButton()->IsLocked());
    ASSERT_NE(back.GuideLayer(), nullptr);
    EXPECT_EQ(back.GuideLayer()->LiftedControl(), &back.ExitButton()->GetObject());
    Tap(back.ExitButton()->GetObject());
    EXPECT_EQ(Story().BuildingType(), StoryBuildingType::Main);
    EXPECT_TRUE(Story().BrokenGuideData().IsFinished());
    EXPECT_TRUE(back.IsLeaving());
}

TEST_F(BrokenTaskFlowTest, AQuitDuringTheLogGameKeepsTheTaskOpenWithoutAnotherPayment) {
    BrokenRoomScene& scene = EnterBroken();
    SkipPlot(scene, 3.0f);
    Seconds(1.0f);
    TapTask(scene, 1);
    Seconds(0.5f);
    BrokenRoomScene& back = RestartBroken();
    EXPECT_EQ(Status(back, 1), TaskStatus::Activated);
    EXPECT_EQ(back.Room()->GetSlotData(1)->SelectedSkinID(), 0);  // counted from completed tasks only
    Seconds(2.5f);                                                // the zoom out again, but no opening plot
    EXPECT_EQ(back.CurrentPlot(), nullptr);
    Seconds(1.0f);
    ASSERT_NE(back.GuideLayer(), nullptr);  // and the first-task hint again
    TapTask(back, 1);
    EXPECT_EQ(Tulips(), 6);
    WinLogBoard(back);
    EXPECT_EQ(back.Room()->GetSlotData(1)->SelectedSkinID(), 1);
}

TEST_F(BrokenTaskFlowTest, TooFewTulipsOpenTheLevelStartAndChangeNothing) {
    BrokenRoomScene& scene = EnterBroken();
    SkipPlot(scene, 3.0f);
    Seconds(1.0f);
    TapTask(scene, 1);
    WinLogBoard(scene);
    SkipPlot(scene, 5.0f);
    Seconds(1.0f);
    ASSERT_TRUE(User().TulipData()->Use(5, false));
    TapTask(scene, 2);  // costs 2, the player has 1
    Frames(2);
    EXPECT_EQ(Tulips(), 1);
    EXPECT_EQ(Status(scene, 2), TaskStatus::Unlocked);
    EXPECT_TRUE(scene.IsShowingGameAlert());
    EXPECT_FALSE(scene.BrokenBuildingLayer()->IsTaskFlowRunning());
}

// Mended: only building and mini-game tasks take tulips here; another kind would be paid and never finish.
TEST_F(BrokenTaskFlowTest, ATaskOfAKindThatCannotFinishHereTakesNothing) {
    NewStoryConfig([](std::string& text) {
        const std::string from = "\"ID\": 2,\n   \"Type\": 1";
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(), "\"ID\": 2,\n   \"Type\": 3");
    });
    BrokenRoomScene& scene = EnterBroken();
    SkipPlot(scene, 3.0f);
    Seconds(1.0f);
    TapTask(scene, 1);
    WinLogBoard(scene);
    SkipPlot(scene, 5.0f);
    Seconds(1.0f);
    TapTask(scene, 2);
    Seconds(1.0f);
    EXPECT_EQ(Tulips(), 6);
    EXPECT_EQ(Status(scene, 2), TaskStatus::Unlocked);
    EXPECT_TRUE(scene.IsAutoPopupFinished());
}

// Mended: a paid log game saves the task as started and moves its slot, so a quit never asks again.
TEST_F(BrokenTaskFlowTest, APaidLogGameIsSavedAsStarted) {
    NewStoryConfig([](std::string& text) {
        const std::string from = "\"Type\": 101,\n   \"SlotID\": 1,\n   \"Price\": 0";
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(), "\"Type\": 101,\n   \"SlotID\": 1,\n   \"Price\": 2");
    });
    Story().BrokenGuideData().DidFinished();  // no tutorial in the way
    BrokenRoomScene& scene = EnterBroken();
    SkipPlot(scene, 3.0f);
    Seconds(1.0f);
    TapTask(scene, 1);
    EXPECT_EQ(Tulips(), 4);
    EXPECT_EQ(Status(scene, 1), TaskStatus::Activated);
    EXPECT_EQ(scene.Room()->GetSlotData(1)->SelectedSkinID(), 1);
    Seconds(1.5f);  // the tulips land, then the board
    EXPECT_NE(dynamic_cast<BrokenRoomMatchSet*>(scene.Activity()), nullptr);
    BrokenRoomScene& back = RestartBroken();
    EXPECT_EQ(Status(back, 1), TaskStatus::Activated);
    EXPECT_EQ(Tulips(), 4);
}

// The glow that carries a task's worth to the bar flies in front of the bar, under the popups, and must not sit
// on the bar's chest: at the end of its flight its sparks stop and it fades out before it goes back to its pool,
// and the next task's flight takes it from the pool whole again.
TEST_F(BrokenTaskFlowTest, TheProgressGlowFadesOnTheBarAndFliesWholeForTheNextTask) {
    NewStoryConfig([](std::string& text) {  // task 1 a free build, so that both tasks are plain flights
        const std::string from = "\"Type\": 101,\n   \"SlotID\": 1";
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(), "\"Type\": 1,\n   \"SlotID\": 1");
    });
    Story().BrokenGuideData().DidFinished();
    BrokenRoomScene& scene = EnterBroken();
    SkipPlot(scene, 3.0f);
    Seconds(1.0f);
    Object& overlay = *w.world.Find("UICanvas", true);
    const int bars = scene.DesignLayer()->GetObject().SiblingIndex();
    for (int task : {1, 2}) {
        SCOPED_TRACE(task);
        TapTask(scene, task);
        float firstAlpha = -1.0f;
        bool emittingAtFirst = false;
        bool fadedOut = false;
        bool stoppedWhenFaded = false;
        for (float t = 0.0f; t < 4.0f; t += 0.05f) {
            Seconds(0.05f);
            std::vector<AnimationNode*> glows;
            overlay.GetAllInChildren(glows, false);
            std::erase_if(glows, [](AnimationNode* g) { return g->Type() != AnimationType::AddDesignProgress; });
            if (glows.empty()) {
                continue;
            }
            Object& glow = glows.front()->GetObject();
            ASSERT_EQ(glow.Parent(), &overlay);
            EXPECT_GT(glow.SiblingIndex(), bars);
            EXPECT_LT(glow.SiblingIndex(), w.world.Find("UICanvas/GameAlert", true)->SiblingIndex());
            std::vector<ParticleSystem*> emitters;
            glow.GetAllInChildren(emitters, false);
            ASSERT_FALSE(emitters.empty());
            const float alpha = glow.GetOrAdd<OpacityGroup>().Alpha();
            if (firstAlpha < 0.0f) {
                firstAlpha = alpha;
                emittingAtFirst = emitters.front()->IsEmitting();
            }
            if (alpha < 1e-3f) {
                fadedOut = true;
                stoppedWhenFaded = !emitters.front()->IsEmitting();
            }
        }
        EXPECT_FLOAT_EQ(firstAlpha, 1.0f);
        EXPECT_TRUE(emittingAtFirst);
        EXPECT_TRUE(fadedOut);
        EXPECT_TRUE(stoppedWhenFaded);
        EXPECT_EQ(Status(scene, task), TaskStatus::Completed);
        if (scene.CurrentPlot() != nullptr) {
            scene.CurrentPlot()->SkipAction();
            Seconds(1.0f);
        }
    }
}

// The counter's help page: the task buttons step aside, a tap closes it only once it has appeared, and the
// buttons come back with it gone.
TEST_F(BrokenTaskFlowTest, TheTulipCounterOpensItsHelpPageAndATapClosesItOnceShown) {
    Story().BrokenGuideData().DidFinished();
    BrokenRoomScene& scene = EnterBroken();
    SkipPlot(scene, 3.0f);
    Seconds(1.0f);
    ASSERT_TRUE(scene.IsAutoPopupFinished());
    scene.OnClickMainButton(MainLayer::ButtonTag::TulipPanel);
    Object* found = w.world.Find("UICanvas/GameAlert/TulipHelpAlert", true);
    ASSERT_NE(found, nullptr);
    auto* help = found->Get<TulipHelpAlert>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(scene.IsShowingGameAlert());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Button(scene, 1)->GetObject().LocalScale().x, 0.0f);
    TapWorld({0.0f, 0.0f});
    EXPECT_FALSE(help->IsDidShow());  // not yet: the tips are still coming in
    Seconds(1.2f);
    EXPECT_TRUE(help->IsDidShow());
    TapWorld({0.0f, 0.0f});
    Seconds(1.0f);
    EXPECT_FALSE(scene.IsShowingGameAlert());
    EXPECT_GT(Button(scene, 1)->GetObject().LocalScale().x, 0.9f);
}

// The chest on the bar shows what mending the room pays; a tap elsewhere, or the bar going, hides it.
TEST_F(BrokenTaskFlowTest, TheBarsChestPreviewsTheRoomsRewardUntilATapElsewhere) {
    Story().BrokenGuideData().DidFinished();
    BrokenRoomScene& scene = EnterBroken();
    SkipPlot(scene, 3.0f);
    Seconds(1.0f);
    scene.OnClickMainButton(MainLayer::ButtonTag::BrokenDesignOn);
    Seconds(1.0f);
    BrokenProgressPanel& bar = *scene.DesignLayer()->BrokenProgressPanel();
    ASSERT_NE(bar.Chest(), nullptr);
    Tap(bar.Chest()->GetObject());
    Seconds(0.5f);
    ASSERT_TRUE(bar.IsPreviewShown());
    ASSERT_EQ(bar.PreviewNodes().size(), scene.Room()->RoomCfg()->Rewards.size());
    Object& bubble = *bar.PreviewNodes().front()->GetObject().Parent();
    EXPECT_NEAR(bubble.LocalScale().x, 1.0f, 1e-3f);
    TapWorld({0.0f, -3.0f});  // the room, away from the chest
    Seconds(0.5f);
    EXPECT_FALSE(bar.IsPreviewShown());
    EXPECT_NEAR(bubble.LocalScale().x, 0.0f, 1e-3f);
    Tap(bar.Chest()->GetObject());
    Seconds(0.5f);
    EXPECT_TRUE(bar.IsPreviewShown());
    EXPECT_EQ(bar.PreviewNodes().size(), scene.Room()->RoomCfg()->Rewards.size());  // built once
    Tap(bar.Chest()->GetObject());                                                  // the chest again: a toggle
    Seconds(0.5f);
    EXPECT_FALSE(bar.IsPreviewShown());
}

TEST_F(BrokenTaskFlowTest, PaidTulipsLeaveTheCounterSpacedByHowManyFly) {
    BrokenRoomScene& scene = EnterBroken();
    const glm::vec2 start = scene.DesignLayer()->CollectTulipPosition();
    const glm::vec2 far = start + glm::vec2(0.0f, -2000.0f);
    struct Case {
        int cost;
        float after;
    } cases[] = {{1, 0.8f}, {2, 0.8f + 0.146f}, {9, 0.8f + 4 * 0.112f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(scene.OnCostTulipaAction(far, c.cost), c.after, 2e-3f) << c.cost;
    }
    EXPECT_NEAR(scene.OnCostTulipaAction(start, 1), 0.6f, 1e-4f);  // a short way is never below 0.6 s
    EXPECT_TRUE(scene.IsCostTulipActioning());
    Back();  // busy while tulips fly
    EXPECT_FALSE(scene.IsShowingGameAlert());
}

TEST_F(BrokenTaskFlowTest, FlightsBendToTheLeftOfTheirWayAndAFlightOfNoLengthStaysPut) {
    struct Case {
        glm::vec2 from, to, p1, p2;
    } cases[] = {
        {{0, 0}, {1000, 0}, {350, 350}, {805, 105}},
        {{0, 0}, {100, 0}, {-100, 200}, {150, 150}},
        {{40, 40}, {40, 40}, {40, 40}, {40, 40}},
    };
    for (const Case& c : cases) {
        const auto path = BrokenBuildingLayer::GetFlyPath(c.from, c.to, 0.7f, 0.3f);
        EXPECT_NEAR(glm::distance(path[0], c.to), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(path[1], c.p1), 0.0f, 1e-3f) << c.to.x;
        EXPECT_NEAR(glm::distance(path[2], c.p2), 0.0f, 1e-3f) << c.to.x;
    }
}

TEST_F(BrokenTaskFlowTest, TheBarHasAStepPerTaskAndFillsByTheDoneOnes) {
    EXPECT_FLOAT_EQ(BrokenProgressPanel::GetMaskWidth(0), 0.0f);
    EXPECT_FLOAT_EQ(BrokenProgressPanel::GetMaskWidth(1), 100.0f);
    EXPECT_FLOAT_EQ(BrokenProgressPanel::GetMaskWidth(4), 319.0f);
    EXPECT_FLOAT_EQ(BrokenProgressPanel::GetNodePos(2), 209.5f);
    BrokenRoomScene& scene = EnterBroken();
    BrokenProgressPanel* bar = scene.DesignLayer()->BrokenProgressPanel();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->FilledWidth(), 0.0f);
    ASSERT_EQ(bar->ProgressNodes().size(), 8u);
    EXPECT_FLOAT_EQ(bar->ProgressNodes()[7]->GetObject().AnchoredPosition().x, 63.5f + 7 * 73.0f);
    EXPECT_FALSE(bar->ProgressNodes()[0]->IsCompleted());
}

TEST_F(BrokenTaskFlowTest, EveryLockedTapShowsItsOwnTipAndTheLockRattlesOnce) {
    BrokenRoomScene& scene = EnterBroken();
    SkipPlot(scene, 3.0f);
    Seconds(1.0f);
    scene.GuideLayer()->EndGuide();
    Seconds(0.5f);
    BrokenExitButton* exit = scene.ExitButton();
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->IsLocked());
    scene.DesignModeOffAction();
    Seconds(0.5f);
    for (int i = 0; i < 3; ++i) {
        exit->Activate();
    }
    EXPECT_EQ(scene.TipCount(), 3u);
    EXPECT_TRUE(exit->IsPlaying());
    EXPECT_EQ(Story().BuildingType(), StoryBuildingType::Broken);
    Seconds(2.5f);
    EXPECT_EQ(scene.TipCount(), 0u);
    EXPECT_FALSE(exit->IsPlaying());
}

// In Arabic the design bar reads from the right, as the lobby's does: the tulip at its counter's right end, the
// steps 1 to 8 from the right end leftwards, the gold filling from there, the chest at the left end.
TEST_F(BrokenTaskFlowTest, InArabicTheDesignBarReadsFromTheRight) {
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        BrokenRoomScene& scene = arabic ? RestartBroken() : EnterBroken();
        Frames(2);
        ASSERT_NE(scene.DesignLayer(), nullptr);
        Object* panel = scene.DesignLayer()->GetObject().Find("TopUI/TulipPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Find("Icon")->WorldPosition().x > panel->Find("CountLabel")->WorldPosition().x, arabic);

        BrokenProgressPanel& bar = *scene.DesignLayer()->BrokenProgressPanel();
        const auto x = [](const Object& o) { return o.WorldPosition().x; };
        const auto& steps = bar.ProgressNodes();
        ASSERT_EQ(steps.size(), 8u);
        for (std::size_t i = 1; i < steps.size(); ++i) {
            EXPECT_EQ(x(steps[i]->GetObject()) < x(steps[i - 1]->GetObject()), arabic) << i;
        }
        EXPECT_EQ(x(bar.Chest()->GetObject()) < x(steps.back()->GetObject()), arabic);
        // The gold grows from the end step 1 stands at.
        const Object& track = *bar.GetObject().Find("Mask");
        const Object& gold = *track.Find("ProgressMask");
        const float start = track.LocalToWorld({track.LocalRect().min.x, 0.0f}).x;
        const float end = track.LocalToWorld({track.LocalRect().max.x, 0.0f}).x;
        EXPECT_NEAR(x(gold), arabic ? end : start, 1e-3f);
        EXPECT_EQ(std::abs(x(steps.front()->GetObject()) - end) < std::abs(x(steps.front()->GetObject()) - start),
                  arabic);
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

TEST_F(BrokenTaskFlowTest, TheChooserSaysWhyAClosedRoomIsClosedAndTheShownRoomJustClosesIt) {
    BrokenRoomScene& scene = EnterBroken();
    scene.OnClickMainButton(MainLayer::ButtonTag::ChooseBrokenRoom);
    Seconds(1.0f);
    Object* found = w.world.Find("UICanvas/GameAlert/ChooseBrokenRoomAlert", true);
    ASSERT_NE(found, nullptr);
    auto* chooser = found->Get<ChooseBrokenRoomAlert>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->NumberOfPage(), 5);  // four rooms and the coming-soon page
    EXPECT_NEAR(chooser->RoomPanels()[0]->GetObject().WorldPosition().x, 0.0f, 1e-3f);  // the shown room, centred
    std::vector<BrokenRoomPanel*> cards;
    for (RoomPanel* card : chooser->RoomPanels()) {
        cards.push_back(dynamic_cast<BrokenRoomPanel*>(card));
    }
    ASSERT_GE(cards.size(), 2u);
    ASSERT_NE(cards[1], nullptr);
    // Room 2: room 1 not done and the level too low.
    EXPECT_FALSE(cards[1]->HasFinishedPrev());
    EXPECT_FALSE(cards[1]->HasFinishedLevel());
    const auto* caption = cards[1]->GetObject().Find("LockedButton/ButtonTitle")->Get<VTLocalizedText>();
    EXPECT_EQ(caption->TextString(), "Level " + std::to_string(cards[1]->UnlockLevel()));
    chooser->MoveToPage(1);
    Seconds(1.0f);
    Tap(*cards[1]->GetObject().Find("LockedButton"));  // the player's tap on the closed card
    ASSERT_NE(chooser->LockedHint(), nullptr);
    EXPECT_NE(chooser->LockedHint()->Text()->TextString().find(std::to_string(cards[1]->UnlockLevel())),
              std::string::npos);
    chooser->OnBrokenRoomPanelClicked(scene.Room());  // the room shown: the chooser closes, nothing reloads
    Seconds(1.0f);
    EXPECT_EQ(w.world.Find("UICanvas/GameAlert/ChooseBrokenRoomAlert", true), nullptr);
    EXPECT_FALSE(scene.IsLeaving());
}

// The other rooms open on their own games; a skipped game still completes its task and mends its slots.
TEST_F(BrokenTaskFlowTest, TheFireAndJigsawRoomsStartTheirGamesAndHearTheirEnd) {
    struct Case {
        int room;
        int slot;
        bool plotAfter;  // a plot waits for task 1
    } cases[] = {{2, 1, true}, {3, 1, false}};
    for (const Case& c : cases) {
        auto building = Story().GetStoryBuilding(StoryBuildingType::Broken)->GetBuildingData(1);
        ASSERT_TRUE(building->GetRoomData(c.room)->Unlock());
        Story().SetCurrentRoom(StoryBuildingType::Broken, 1, c.room);
        DataManager::SaveStoryData();
        BrokenRoomScene& scene = RestartBroken();
        SkipPlot(scene, 5.0f);
        Seconds(1.0f);
        EXPECT_EQ(scene.GuideLayer(), nullptr) << c.room;  // the tutorial is room 1's only
        TapTask(scene, 1);
        EXPECT_TRUE(scene.IsInActivity());
        Seconds(1.0f);  // the bars hide, the game comes 0.25 s later and takes input a little after
        ASSERT_NE(scene.Activity(), nullptr) << c.room;
        scene.Activity()->SkipButtonAction();
        Seconds(3.0f);
        EXPECT_EQ(Status(scene, 1), TaskStatus::Completed) << c.room;
        EXPECT_FALSE(scene.IsInActivity());
        EXPECT_GE(scene.Room()->GetSlotData(c.slot)->SelectedSkinID(), 1);
        if (c.plotAfter) {
            SkipPlot(scene, 5.0f);
        }
        Seconds(3.0f);
        EXPECT_TRUE(scene.IsAutoPopupFinished());
        EXPECT_FALSE(scene.BrokenBuildingLayer()->IsTaskFlowRunning());
    }
}

// Mended: a finished jigsaw or unbox game stayed over the room, faded out but still taking taps, so the unbox
// task under the jigsaw's panel ignored every tap until the game was started again.
TEST_F(BrokenTaskFlowTest, AfterAMiniGameTheTasksUnderItsPanelTakeTheirTaps) {
    auto building = Story().GetStoryBuilding(StoryBuildingType::Broken)->GetBuildingData(1);
    ASSERT_TRUE(building->GetRoomData(3)->Unlock());
    Story().SetCurrentRoom(StoryBuildingType::Broken, 1, 3);
    DataManager::SaveStoryData();
    User().TulipData()->Add(40, true);
    DataManager::SaveUserData();
    BrokenRoomScene& scene = RestartBroken();
    SkipPlot(scene, 5.0f);
    Seconds(1.0f);
    TapTask(scene, 1);  // the jigsaw
    Seconds(1.0f);
    ASSERT_NE(scene.Activity(), nullptr);
    scene.Activity()->SkipButtonAction();
    Seconds(8.0f);
    ASSERT_EQ(Status(scene, 1), TaskStatus::Completed);
    ASSERT_FALSE(scene.BrokenBuildingLayer()->IsTaskFlowRunning());
    PayTask(scene, 2);  // the computer
    ASSERT_EQ(Status(scene, 2), TaskStatus::Completed);
    const int before = Tulips();
    TapTask(scene, 3);  // the unbox game, where the jigsaw's panel stood
    EXPECT_EQ(Tulips(), before - 4);
    Seconds(1.5f);
    ASSERT_NE(scene.Activity(), nullptr);
    EXPECT_EQ(w.world.Find("BuildingCanvas/BrokenRoomJigsawSet", true), nullptr);
    scene.Activity()->SkipButtonAction();
    SkipPlot(scene, 8.0f);  // the plot that follows the unboxing
    Seconds(3.0f);
    EXPECT_EQ(w.world.Find("BuildingCanvas/BrokenRoomUnboxSet", true), nullptr);
    PayTask(scene, 4);  // the next task, under the unbox game's panel
    EXPECT_EQ(Status(scene, 4), TaskStatus::Completed);
}

}  // namespace
}  // namespace lb::test
