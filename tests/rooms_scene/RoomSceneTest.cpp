#include <gtest/gtest.h>
#include <glm/common.hpp>

#include "rooms/lobby/RoomScene.h"

namespace lb {
namespace {

TEST(RoomSceneTest, TheRoomFitsTheScreenWithItsMargins) {
    struct Case {
        float fit, edge, scale;
    } cases[] = {
        {1800, 0, 0.78f},    // narrower than the design: 1800 / 2320
        {1500, 0, 0.78f},    // 1500 / 2320 is below 0.75, so 1500 / 1920
        {2000, 100, 0.79f},  // wide, but short of 2520
        {1920, 0, 0.83f},    // the design screen itself
        {2400, 0, 1.0f},     // room to spare
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(RoomScene::RoomScaleFor(c.fit, c.edge), c.scale) << c.fit << " " << c.edge;
    }
}

}  // namespace
}  // namespace lb

// The room scene on the shipped first room and the real templates: the opening plot from the entry chain,
// then the clean-up paid with the new player's star, and a built sofa.
#include "data/app/AppInfo.h"
#include "data/app/AppQueries.h"
#include "economy/DelayedBalance.h"
#include "economy/views/RewardViews.h"
#include "engine/scene/DrawOrder.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Label.h"
#include "framework/animation/CollectAnimation.h"
#include "framework/system/VTInAppReview.h"
#include "framework/ui/BaseUIPanel.h"
#include "lobby/LobbyFixture.h"
#include "lobby/MainLayer.h"
#include "lobby/PlayButtons.h"
#include "lobby/SettingsAlerts.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "rooms/ContentFixture.h"
#include "rooms/broken/lobby/BrokenRoomWidgets.h"
#include "rooms/lobby/RoomGuideLayer.h"
#include "rooms/model/StoryData.h"
#include "rooms/plot/PlotLayer.h"
#include "rooms/scene/BuildingLayer.h"
#include "rooms/view/ChooseSkinPanel.h"
#include "rooms/view/DesignLayer.h"
#include "rooms/view/DesignProgressPanel.h"
#include "rooms/view/TaskButton.h"

namespace lb::test {
namespace {

class RoomSceneFlowTest : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        SkeletonLibrary::SetInstance(&skeletons);
        storyConfig = std::make_unique<StoryConfig>(ShippedText);
        StoryConfig::SetInstance(storyConfig.get());
        w.world.CreateObject(RoomScene::kBuildingCanvas).Add<Canvas>();
    }
    void TearDown() override {
        w.world.DestroyAll();
        StoryConfig::SetInstance(nullptr);
        SkeletonLibrary::SetInstance(nullptr);
        LobbyFixture::TearDown();
    }
    RoomScene& EnterRoom(MainSource source = MainSource::PuzzleQuit) {
        VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamRoom>(source));
        auto& scene = w.world.CreateObject(RoomScene::kSceneName).Add<RoomScene>();
        scene.TransitionDidFinish();
        return scene;
    }
    PlotLayer* Plot() { return w.world.FindComponent<PlotLayer>(); }

    SkeletonLibrary skeletons;
    std::unique_ptr<StoryConfig> storyConfig;
};

TEST_F(RoomSceneFlowTest, TheFirstRoomOpensWithItsPlotThenCleansAndBuildsForStars) {
    User().StoryData()->BrokenGuideData().DidFinished();  // no pointing at the broken rooms after the tutorial
    RoomScene& scene = EnterRoom();
    BuildingLayer* layer = scene.GetBuildingLayer();
    ASSERT_NE(layer, nullptr);
    auto room = scene.GetRoomData();
    EXPECT_TRUE(room->IsUnlock());
    EXPECT_EQ(User().LastSceneType(), SceneType::Room);
    // As found: the old look and the dirt; only the clean-up and the rug can be started.
    ASSERT_NE(layer->SkinItems(StoryConstant::ShabbySlotID), nullptr);
    EXPECT_EQ(layer->SkinItems(StoryConstant::ShabbySlotID)->size(), 3u);
    EXPECT_NE(layer->GetTaskButton(1), nullptr);
    EXPECT_NE(layer->GetTaskButton(3), nullptr);
    EXPECT_EQ(layer->TaskButtons().size(), 2u);

    Seconds(1.0f);
    ASSERT_NE(Plot(), nullptr);
    Plot()->SkipAction();
    Seconds(1.5f);
    EXPECT_EQ(Plot(), nullptr);
    EXPECT_EQ(room->GetPlotData(0)->Status(), PlotStatus::Skipped);

    // The tutorial walks the rug (task 3) with the new player's one star: button, payment, a skin, confirm.
    RoomGuideLayer* guide = scene.GetRoomGuideLayer();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->Step(), RoomGuideStep::TaskButton);
    EXPECT_TRUE(layer->IsRoomGuide());
    // Each step lifts its control above the shade, in place, with the arrow over it; the next puts it back.
    Object* above = guide->GetGuideArrow()->GetObject().Parent();
    const auto expectLifted = [&](Object& control, float lift) {
        EXPECT_EQ(guide->LiftedControl(), &control);
        EXPECT_EQ(control.Parent(), above);
        const glm::vec2 arrow = guide->GetGuideArrow()->GetObject().LocalPosition2D();
        const glm::vec2 at = control.Parent()->WorldToLocal(control.WorldPosition());
        EXPECT_NEAR(arrow.x, at.x, 0.01f);
        EXPECT_NEAR(arrow.y, at.y + lift, guide->GetGuideArrow()->Amplitude() + 0.01f);  // it bobs
        const Object& words = guide->GetGuideContent()->GetObject();  // clear of the arrow and the control
        EXPECT_GT(std::abs(words.LocalPosition2D().y - arrow.y), words.Size().y / 2.0f);
        EXPECT_GT(std::abs(words.LocalPosition2D().y - at.y), words.Size().y / 2.0f);
    };
    Object& rug = layer->GetTaskButton(3)->GetObject();
    expectLifted(rug, RoomGuideLayer::kTaskArrowLift);
    Seconds(0.6f);
    EXPECT_NEAR(guide->ShadowOpacity(), GuideLayer::kShadowOpacity, 1e-3f);
    Object& taskPanel = layer->GetTaskPanel()->GetObject();
    Object* panelHome = taskPanel.Parent();
    Object* skinHome = layer->GetChooseSkinPanel()->GetObject().Parent();
    layer->TaskButtonAction(room->GetTaskData(3));
    EXPECT_EQ(guide->Step(), RoomGuideStep::TaskPanel);
    EXPECT_NE(rug.Parent(), above);
    expectLifted(taskPanel, RoomGuideLayer::kPanelArrowLift);
    layer->TaskPanelAction();
    EXPECT_EQ(guide->LiftedControl(), nullptr);
    EXPECT_EQ(taskPanel.Parent(), panelHome);
    EXPECT_NEAR(guide->ShadowOpacity(), 0.0f, 1e-3f);
    EXPECT_EQ(room->GetTaskData(3)->Status(), TaskStatus::Activated);
    EXPECT_EQ(User().StarData()->Stars(), 0);
    EXPECT_TRUE(scene.IsCostStarActioning());
    // Half way the star has turned part of its circle and swollen past the panel's size.
    Seconds(0.3f);
    std::vector<CollectAnimation*> flying;
    scene.UICanvas()->GetAllInChildren(flying, false);
    ASSERT_EQ(flying.size(), 1u);
    const float panelScale = scene.GetMainLayer()->TopUI()->GetObject().LocalScale().x;
    const Object& star = flying[0]->Icon()->GetObject();
    EXPECT_GT(star.Rotation(), 90.0f);
    EXPECT_LT(star.Rotation(), 270.0f);
    EXPECT_GT(star.LocalScale().x, 1.1f * panelScale);
    Seconds(1.2f);
    EXPECT_EQ(guide->Step(), RoomGuideStep::ChooseSkinPanel);
    ChooseSkinPanel* panel = layer->GetChooseSkinPanel();
    ASSERT_TRUE(panel->GetObject().ActiveSelf());
    EXPECT_EQ(panel->SelectedSkinID(), 0);  // nothing chosen for the player
    EXPECT_FALSE(panel->ConfirmButton()->IsEnabled());
    EXPECT_FALSE(panel->CancelButton()->GetObject().ActiveSelf());  // a first build cannot be cancelled
    {
        // What it shows stands in the middle: the rims beside the first skin and the confirm are alike.
        const Object& o = panel->GetObject();
        float lo = 1e9f;
        float hi = -1e9f;
        std::vector<const Object*> shown;
        for (const auto& skin : panel->SkinButtons()) {
            shown.push_back(&skin->GetObject());
        }
        shown.push_back(&panel->ConfirmButton()->GetObject());
        for (const Object* c : shown) {
            const float x = o.WorldToLocal(c->WorldPosition()).x;
            lo = std::min(lo, x - c->SizeDelta().x / 2.0f);
            hi = std::max(hi, x + c->SizeDelta().x / 2.0f);
        }
        const float half = o.SizeDelta().x / 2.0f;
        EXPECT_NEAR(lo + half, half - hi, 12.0f) << lo << " to " << hi << " in " << 2.0f * half;
    }
    EXPECT_EQ(guide->LiftedControl(), &panel->GetObject());
    EXPECT_EQ(guide->ExtraArrowCount(), 3u);  // one over each skin
    panel->SkinButtonAction(3);
    EXPECT_EQ(guide->Step(), RoomGuideStep::ChooseSkin);
    EXPECT_EQ(guide->ExtraArrowCount(), 0u);
    EXPECT_EQ(layer->SelectedSlotID(), 2);
    panel->ConfirmButtonAction();
    EXPECT_EQ(room->GetSlotData(2)->SelectedSkinID(), 3);
    EXPECT_EQ(room->GetTaskData(3)->Status(), TaskStatus::Completed);
    Seconds(4.0f);
    EXPECT_EQ(guide->Step(), RoomGuideStep::PlayLevel);
    EXPECT_EQ(panel->GetObject().Parent(), skinHome);
    EXPECT_EQ(guide->LiftedControl(), &scene.GetMainLayer()->MainPlayButton()->GetObject());
    guide->OnDidGuidePlayLevel();
    EXPECT_TRUE(User().StoryData()->RoomGuideData().IsFinished());
    guide->EndGuide();
    Seconds(0.5f);
    EXPECT_EQ(scene.GetRoomGuideLayer(), nullptr);
    EXPECT_FALSE(layer->IsRoomGuide());
    Seconds(1.0f);
    ASSERT_TRUE(scene.IsAutoPopupFinished());

    // The clean-up: paid and saved at once, the dirt goes, task 2 unlocks, and task 4 (after 1 and 3).
    User().StarData()->Add(1, false);
    layer->TaskButtonAction(room->GetTaskData(1));
    layer->TaskPanelAction();
    EXPECT_EQ(room->GetTaskData(1)->Status(), TaskStatus::Activated);
    Seconds(3.0f);
    EXPECT_EQ(room->GetTaskData(1)->Status(), TaskStatus::Completed);
    EXPECT_EQ(layer->SkinItems(StoryConstant::ShabbySlotID), nullptr);
    EXPECT_NE(layer->GetTaskButton(2), nullptr);
    EXPECT_EQ(layer->GetTaskButton(1), nullptr);
    EXPECT_NE(layer->GetTaskButton(4), nullptr);
    EXPECT_FALSE(layer->IsTaskFlowRunning());
    EXPECT_EQ(User().StarData()->Stars(), 0);

    // Design mode: the built rug can be re-skinned for free, with cancel; the back key leaves the mode.
    scene.OnClickMainButton(MainLayer::ButtonTag::DesignModeOn);
    Seconds(0.5f);
    EXPECT_TRUE(layer->DesignMode());
    ASSERT_NE(layer->GetDesignTaskButton(3), nullptr);
    EXPECT_TRUE(layer->GetDesignTaskButton(3)->GetObject().ActiveSelf());
    layer->DesignTaskButtonAction(room->GetTaskData(3));
    Seconds(0.5f);
    EXPECT_TRUE(panel->CancelButton()->GetObject().ActiveSelf());
    EXPECT_EQ(panel->SelectedSkinID(), 3);
    panel->CancelButtonAction();
    Seconds(0.5f);
    EXPECT_TRUE(scene.OnKeyBackClicked());
    EXPECT_FALSE(layer->DesignMode());

    // A restart finds it all as it was left.
    w.world.DestroyAll();
    Restart();
    w.world.CreateObject(RoomScene::kBuildingCanvas).Add<Canvas>();
    SetUpCanvas();
    RoomScene& again = EnterRoom();
    EXPECT_EQ(again.GetRoomData()->GetSlotData(2)->SelectedSkinID(), 3);
    EXPECT_EQ(again.GetBuildingLayer()->SkinItems(StoryConstant::ShabbySlotID), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(Plot(), nullptr);  // the opening plot and the tutorial never play again
    EXPECT_EQ(again.GetRoomGuideLayer(), nullptr);
}

// A plot that a quit cut off after its task plays from the entry chain, before anything else.
// In Arabic a task's price panel reads from the right: its picture at the right, the name and the price at its
// left, the count flush against the left of its star.
TEST_F(RoomSceneFlowTest, InArabicTheTaskPanelReadsFromTheRight) {
    assets.Atlases().Load("MainScene/BuildingLayer/BuildingLayer.png");
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        Object* root = loader.Instantiate("MainScene/BuildingLayer/TaskPanel.prefab", w.world);
        ASSERT_NE(root, nullptr);
        auto* panel = root->Get<TaskPanel>();
        ASSERT_NE(panel, nullptr);
        panel->Init();
        panel->UpdateStarCount(3);
        Frames(1);
        const auto x = [root](const char* path) { return root->Find(path)->WorldPosition().x; };
        const char* where = arabic ? "Ar" : "En";
        EXPECT_EQ(x("Type") > x("Name"), arabic) << where;
        EXPECT_EQ(x("Type") > x("StarIcon"), arabic) << where;
        EXPECT_EQ(x("StarIcon") > x("StarCount"), arabic) << where;
        EXPECT_EQ(root->Find("StarCount")->Get<VTText>()->Text().Style().anchor,
                  arabic ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft)
            << where;
        root->Destroy();
        Frames(1);
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

// Cases in world units: a panel 4.2 x 1.7 at x 6; where it opens with areas of the screen covered.
TEST(TaskPanelPlaceTest, APanelUnderACoveredAreaOpensPastItTowardsTheMiddle) {
    const Rect panel{{3.9f, 1.0f}, {8.1f, 2.7f}};
    const Rect rightColumn{{7.0f, 0.0f}, {9.6f, 8.4f}};
    const Rect leftColumn{{2.0f, 0.0f}, {4.5f, 8.4f}};
    const Rect hudAbove{{1.0f, 3.0f}, {9.0f, 4.0f}};
    const Rect wideBar{{0.0f, 2.0f}, {9.6f, 2.2f}};
    const Rect screen{{0.0f, 0.0f}, {9.6f, 10.8f}};
    struct Case {
        const char* what;
        std::vector<Rect> covered;
        float x;
    };
    const Case cases[] = {
        {"nothing covered", {}, 6.0f},
        {"clear of what is covered", {hudAbove}, 6.0f},
        {"right column: moves left, just past it", {rightColumn}, 7.0f - 0.12f - 2.1f},
        {"left column: moves right, just past it", {leftColumn}, 4.5f + 0.12f + 2.1f},
        {"no clear place on the screen: stays", {wideBar}, 6.0f},
        {"the move would land under another area: stays", {rightColumn, leftColumn}, 6.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TaskPanel::ClearCentreX(panel, c.covered, screen), c.x, 1e-4f) << c.what;
    }
}

TEST_F(RoomSceneFlowTest, ATaskPanelUnderTheEventColumnOpensTowardsTheMiddleOfTheScreen) {
    User().StoryData()->BrokenGuideData().DidFinished();
    RoomScene& scene = EnterRoom();
    BuildingLayer* layer = scene.GetBuildingLayer();
    ASSERT_NE(layer, nullptr);
    Seconds(1.0f);
    if (Plot()) {
        Plot()->SkipAction();
    }
    Seconds(1.5f);
    ASSERT_TRUE(layer->CoveredAreas && layer->ScreenArea);  // the scene hands its column over
    const auto task = scene.GetRoomData()->GetTaskData(3);
    Object& panel = layer->GetTaskPanel()->GetObject();
    const auto resting = [&panel] {
        const glm::vec2 at = panel.LocalPosition2D();
        const glm::vec2 half = panel.Size() * 0.5f;
        const glm::vec2 a = panel.Parent()->LocalToWorld(at - half);
        const glm::vec2 b = panel.Parent()->LocalToWorld(at + half);
        return Rect{glm::min(a, b), glm::max(a, b)};
    };
    layer->TaskButtonAction(task);
    Seconds(0.5f);
    const Rect open = resting();
    layer->HiddenTaskPanel();
    Seconds(0.5f);
    // A column over the right half of where it opened, the screen's middle to its left.
    const Rect column{{open.Center().x, open.min.y - 1.0f}, {open.max.x + 1.0f, open.max.y + 1.0f}};
    layer->CoveredAreas = [column] { return std::vector<Rect>{column}; };
    layer->ScreenArea = [open] { return Rect{{open.min.x - 9.0f, -20.0f}, {open.max.x + 2.0f, 20.0f}}; };
    layer->TaskButtonAction(task);
    Seconds(0.5f);
    const Rect moved = resting();
    EXPECT_LT(moved.max.x, column.min.x);
    EXPECT_GT(moved.max.x, column.min.x - 0.5f);
    EXPECT_NEAR(moved.min.y, open.min.y, 1e-4f);
    EXPECT_NEAR(moved.Size().x, open.Size().x, 1e-4f);
}

TEST_F(RoomSceneFlowTest, APlotLeftUnplayedAfterItsTaskPlaysOnTheNextEntry) {
    StoryData& story = *User().StoryData();
    story.RoomGuideData().DidFinished();
    story.BrokenGuideData().BegunWithBroken();
    auto room = story.CurrentRoom(StoryBuildingType::Main);
    room->GetPlotData(0)->SetStatus(PlotStatus::Skipped);
    room->GetTaskData(6)->SetStatus(TaskStatus::Completed);  // plot 1 follows task 6
    RoomScene& scene = EnterRoom();
    Seconds(1.0f);
    ASSERT_NE(Plot(), nullptr);
    Plot()->SkipAction();
    Seconds(1.5f);
    EXPECT_EQ(Plot(), nullptr);
    EXPECT_EQ(room->GetPlotData(1)->Status(), PlotStatus::Skipped);
    EXPECT_EQ(room->GetPlotData(2)->Status(), PlotStatus::None);  // its task is not done
    Seconds(2.0f);
    EXPECT_TRUE(scene.IsAutoPopupFinished());
}

// A player who began in the broken rooms has won levels there; the tutorial's play button still starts the
// level at once, without the start popup.
TEST_F(RoomSceneFlowTest, TheTutorialsPlayStartsTheLevelForAPlayerWhoBeganInTheBrokenRooms) {
    StoryData& story = *User().StoryData();
    story.BrokenGuideData().BegunWithBroken();
    User().SetUnlockedLevelID(3);
    auto room = story.CurrentRoom(StoryBuildingType::Main);
    room->GetPlotData(0)->SetStatus(PlotStatus::Skipped);
    room->GetTaskData(3)->SetStatus(TaskStatus::Completed);
    RoomScene& scene = EnterRoom();
    Seconds(1.0f);
    ASSERT_NE(scene.GetRoomGuideLayer(), nullptr);
    EXPECT_EQ(scene.GetRoomGuideLayer()->Step(), RoomGuideStep::PlayLevel);
    scene.MainPlayAction();
    EXPECT_TRUE(story.RoomGuideData().IsFinished());
    auto* param = dynamic_cast<SceneParamPuzzle*>(VTSceneManager::CachedParamObject().get());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->GameData->Level->LevelID, 3);
    EXPECT_EQ(w.world.FindComponent<GameStartAlert>(), nullptr);
    VTSceneManager::ClearCachedParamObject();
}

// In design mode the bar's chest shows what finishing the room pays; a tap elsewhere, the chest again, or leaving
// the mode hides it.
TEST_F(RoomSceneFlowTest, TheBarsChestPreviewsTheRoomsRewardUntilATapElsewhere) {
    User().StoryData()->RoomGuideData().DidFinished();
    User().StoryData()->BrokenGuideData().DidFinished();
    RoomScene& scene = EnterRoom();
    Seconds(1.0f);
    if (Plot() != nullptr) {
        Plot()->SkipAction();
    }
    Seconds(2.0f);
    scene.OnClickMainButton(MainLayer::ButtonTag::DesignModeOn);
    Seconds(1.0f);
    auto* designLayer = w.world.FindComponent<DesignLayer>();
    ASSERT_NE(designLayer, nullptr);
    DesignProgressPanel& bar = *designLayer->GetDesignProgressPanel();
    Object* chest = bar.GetObject().Find("RewardButton");
    ASSERT_NE(chest, nullptr);
    const auto& rewards = scene.GetRoomData()->RoomCfg()->Rewards;
    ASSERT_FALSE(rewards.empty());

    Tap(*chest);
    Seconds(0.5f);
    ASSERT_TRUE(bar.IsPreviewShown());
    ASSERT_EQ(bar.PreviewNodes().size(), rewards.size());
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        EXPECT_EQ(bar.PreviewNodes()[i]->GetReward(), rewards[i]) << i;
    }
    Object& bubble = *bar.PreviewNodes().front()->GetObject().Parent();
    EXPECT_NEAR(bubble.LocalScale().x, 1.0f, 1e-3f);
    TapWorld({0.0f, -300.0f});  // the room, away from the chest
    Seconds(0.5f);
    EXPECT_FALSE(bar.IsPreviewShown());
    EXPECT_NEAR(bubble.LocalScale().x, 0.0f, 1e-3f);

    Tap(*chest);
    Seconds(0.5f);
    EXPECT_TRUE(bar.IsPreviewShown());
    EXPECT_EQ(bar.PreviewNodes().size(), rewards.size());  // built once
    Tap(*chest);
    Seconds(0.5f);
    EXPECT_FALSE(bar.IsPreviewShown());

    Tap(*chest);
    Seconds(0.5f);
    ASSERT_TRUE(bar.IsPreviewShown());
    EXPECT_TRUE(scene.OnKeyBackClicked());
    EXPECT_FALSE(bar.IsPreviewShown());
}

// A popup opened over the room tutorial draws over its bubble and hand; once it closes, the hint is still there.
TEST_F(RoomSceneFlowTest, APopupOverTheRoomTutorialCoversItsHintUntilItCloses) {
    RoomScene& scene = EnterRoom();
    Seconds(1.0f);
    ASSERT_NE(Plot(), nullptr);
    Plot()->SkipAction();
    Seconds(1.5f);
    RoomGuideLayer* guide = scene.GetRoomGuideLayer();
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->Step(), RoomGuideStep::TaskButton);
    const Object* hand = &guide->GetGuideArrow()->GetObject();
    const Object* bubble = &guide->GetGuideContent()->GetObject();
    ASSERT_TRUE(hand != nullptr && bubble != nullptr);

    scene.OnClickMainButton(MainLayer::ButtonTag::Settings);
    Seconds(1.0f);
    auto* settings = w.world.FindComponent<MainSettingsAlert>();
    ASSERT_NE(settings, nullptr);
    const auto within = [](const Object* object, const Object& root) {
        for (; object != nullptr; object = object->Parent()) {
            if (object == &root) {
                return true;
            }
        }
        return false;
    };
    w.world.Order().Build(w.world);
    const auto& items = w.world.Order().Items();
    std::ptrdiff_t lowestPopup = -1;
    std::ptrdiff_t highestHint = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Object* drawn = &items[i].graphic->GetObject();
        if (lowestPopup < 0 && within(drawn, settings->GetObject())) {
            lowestPopup = static_cast<std::ptrdiff_t>(i);
        }
        if (within(drawn, *hand) || within(drawn, *bubble)) {
            highestHint = static_cast<std::ptrdiff_t>(i);
        }
    }
    ASSERT_GE(lowestPopup, 0);
    ASSERT_GE(highestHint, 0);  // the hint is still up, only covered
    EXPECT_LT(highestHint, lowestPopup);

    settings->Dismiss();
    Seconds(1.0f);
    ASSERT_EQ(scene.GetRoomGuideLayer(), guide);
    EXPECT_EQ(guide->Step(), RoomGuideStep::TaskButton);
    EXPECT_TRUE(hand->ActiveInHierarchy());
    EXPECT_TRUE(bubble->ActiveInHierarchy());
}

// Design mode hides the task buttons and the HUD that a tutorial points at. Entered just before a tutorial is
// due, the tutorial waits for the next entry rather than come up over controls the player cannot reach; and
// while a tutorial runs, design mode is not entered.
class TutorialOverDesignModeTest : public RoomSceneFlowTest, public testing::WithParamInterface<bool> {};

TEST_P(TutorialOverDesignModeTest, ATutorialNeverComesUpOverDesignMode) {
    StoryData& story = *User().StoryData();
    if (GetParam()) {
        story.BrokenGuideData().DidFinished();  // the room tutorial is due
    } else {
        story.RoomGuideData().DidFinished();  // the pointing at the broken-room button is due
    }
    RoomScene* scene = &EnterRoom();
    Seconds(1.0f);
    ASSERT_NE(Plot(), nullptr);
    Plot()->SkipAction();
    scene->OnClickMainButton(MainLayer::ButtonTag::DesignModeOn);  // in the pause before the tutorial's check
    Seconds(1.5f);
    BuildingLayer* layer = scene->GetBuildingLayer();
    EXPECT_TRUE(layer->DesignMode());
    EXPECT_EQ(scene->GetRoomGuideLayer(), nullptr);
    EXPECT_FALSE(layer->IsRoomGuide());  // the design task buttons answer
    EXPECT_TRUE(scene->OnKeyBackClicked());
    EXPECT_FALSE(layer->DesignMode());

    scene->GetObject().Destroy();
    Frames(1);
    scene = &EnterRoom();
    Seconds(1.5f);
    ASSERT_NE(scene->GetRoomGuideLayer(), nullptr);
    scene->OnClickMainButton(MainLayer::ButtonTag::DesignModeOn);
    Seconds(0.5f);
    EXPECT_FALSE(scene->GetBuildingLayer()->DesignMode());
    EXPECT_NE(scene->GetRoomGuideLayer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RoomScene, TutorialOverDesignModeTest, testing::Bool());

// The HUD's broken-room button carries a dot while a newly opened broken room waits, and leads there.
TEST_F(RoomSceneFlowTest, TheBrokenRoomButtonRemindsOfANewRoomAndLeadsToTheBrokenRooms) {
    StoryData& story = *User().StoryData();
    story.BrokenGuideData().DidFinished();
    for (const int newRoom : {0, 2}) {
        story.BrokenGuideData().DidUnlockNewRoom(newRoom);
        RoomScene& scene = EnterRoom();
        auto* button = dynamic_cast<BrokenRoomButton*>(scene.GetMainLayer()->BrokenRoomButton());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsReminding(), newRoom != 0) << newRoom;
        scene.GetObject().Destroy();
        Frames(1);
    }
    RoomScene& scene = EnterRoom();
    Seconds(3.0f);
    scene.OnClickMainButton(MainLayer::ButtonTag::BrokenRoom);
    EXPECT_TRUE(scene.IsLeaving());
    Restart();
    EXPECT_EQ(User().StoryData()->BuildingType(), StoryBuildingType::Broken);
    EXPECT_TRUE(User().StoryData()->BrokenGuideData().ShowedBroken());
}

// A player who did not begin in the broken rooms is shown their button once, lifted above the shade; the tap
// leads there and the tutorial never comes back.
TEST_F(RoomSceneFlowTest, ThePlayerWhoBeganHereIsShownTheBrokenRoomButtonOnce) {
    User().StoryData()->RoomGuideData().DidFinished();
    RoomScene& scene = EnterRoom();
    Seconds(1.0f);
    ASSERT_NE(Plot(), nullptr);
    Plot()->SkipAction();
    Seconds(1.5f);
    RoomGuideLayer* guide = scene.GetRoomGuideLayer();
    ASSERT_NE(guide, nullptr);
    VTButton* button = scene.GetMainLayer()->BrokenRoomButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(User().StoryData()->BrokenGuideData().Step(), BrokenRoomGuideStep::BrokenButton);
    EXPECT_EQ(guide->LiftedControl(), &button->GetObject());
    EXPECT_EQ(guide->GetGuideContent()->GetObject().LocalPosition2D().y, RoomGuideLayer::kButtonTextY);
    EXPECT_TRUE(scene.OnKeyBackClicked());  // taken: the tutorial holds the lobby
    EXPECT_FALSE(scene.IsLeaving());
    scene.OnClickMainButton(MainLayer::ButtonTag::BrokenRoom);
    EXPECT_TRUE(scene.IsLeaving());
    Restart();
    EXPECT_TRUE(User().StoryData()->BrokenGuideData().ShowedBroken());
}

// With the price of the tutorial's task out of reach at the payment step the tutorial ends quietly, and the
// chain does not offer it again while the stars are short.
TEST_F(RoomSceneFlowTest, TheRoomTutorialGivesUpShortOfStarsAndIsNotOfferedAgain) {
    User().StoryData()->BrokenGuideData().DidFinished();
    RoomScene& scene = EnterRoom();
    Seconds(1.0f);
    ASSERT_NE(Plot(), nullptr);
    Plot()->SkipAction();
    Seconds(1.5f);
    RoomGuideLayer* guide = scene.GetRoomGuideLayer();
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->Step(), RoomGuideStep::TaskButton);
    User().StarData()->Use(User().StarData()->Stars(), false);
    BuildingLayer* layer = scene.GetBuildingLayer();
    Object& rug = layer->GetTaskButton(3)->GetObject();
    Object* above = guide->GetGuideArrow()->GetObject().Parent();
    layer->TaskButtonAction(scene.GetRoomData()->GetTaskData(3));
    EXPECT_TRUE(guide->IsEnded());
    EXPECT_NE(rug.Parent(), above);  // put back before the layer goes
    Seconds(1.0f);
    EXPECT_EQ(scene.GetRoomGuideLayer(), nullptr);
    EXPECT_FALSE(layer->IsRoomGuide());
    EXPECT_FALSE(User().StoryData()->RoomGuideData().IsFinished());
}

// The store's review sheet opens only back from a won rating level (20, 50, 100) or in a new rating room, once
// a scene; a shown sheet is counted and saved.
TEST_F(RoomSceneFlowTest, TheReviewSheetIsAskedForOnlyAtARatingPointAndOnceAScene) {
    int asked = 0;
    VTInAppReview::SetHost({[] { return true; }, [] {},
                            [&asked] {
                                ++asked;
                                return true;
                            }});
    AppQueries queries = DataManager::Queries();
    queries.isSupportInAppReview = [] { return VTInAppReview::IsSupportInAppReview(); };  // as the app connects it
    DataManager::Instance()->SetQueries(std::move(queries));
    struct Case {
        MainSource source;
        int level;
        int asked;
    } cases[] = {
        {MainSource::PuzzleComplete, 20, 1},
        {MainSource::PuzzleComplete, 21, 0},
        {MainSource::PuzzleQuit, 20, 0},
    };
    for (const Case& c : cases) {
        asked = 0;
        User().SetUnlockedLevelID(c.level);
        RoomScene& scene = EnterRoom(c.source);
        EXPECT_FALSE(scene.CheckUserRate());  // never holds the chain
        scene.CheckUserRate();
        EXPECT_EQ(asked, c.asked) << c.level;
        scene.GetObject().Destroy();
        Frames(1);
    }
    EXPECT_EQ(DataManager::SharedAppInfo()->InAppRatedNum(), 1);
    VTInAppReview::SetHost({});
}

}  // namespace
}  // namespace lb::test
