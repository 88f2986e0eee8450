// The broken-room scene for a new player, on the shipped rooms and the real templates: the opening zoom on
// the disaster, the zoom out, the opening plot over the zoomed room, and the way back to the house.
#include "economy/views/TulipPanel.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/ui/BaseUIPanel.h"
#include "lobby/LobbyFixture.h"
#include "puzzle/level/guide/GuideWidgets.h"
#include "puzzle/model/level/LevelCfg.h"
#include "rooms/ContentFixture.h"
#include "rooms/broken/BrokenBuildingLayer.h"
#include "rooms/broken/BrokenDesignLayer.h"
#include "rooms/broken/lobby/BrokenRoomGuideLayer.h"
#include "rooms/broken/lobby/BrokenRoomScene.h"
#include "rooms/model/StoryData.h"
#include "rooms/plot/PlotLayer.h"
#include "support/LayoutBoxes.h"

namespace lb::test {
namespace {

class BrokenRoomSceneTest : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        SkeletonLibrary::SetInstance(&skeletons);
        NewStoryConfig();
        w.world.CreateObject(BrokenRoomScene::kBuildingCanvas).Add<Canvas>();
    }
    void TearDown() override {
        w.world.DestroyAll();
        StoryConfig::SetInstance(nullptr);
        SkeletonLibrary::SetInstance(nullptr);
        LobbyFixture::TearDown();
    }
    void NewStoryConfig() {
        storyConfig = std::make_unique<StoryConfig>(ShippedText);
        StoryConfig::SetInstance(storyConfig.get());
    }
    BrokenRoomScene& EnterBroken() {
        VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamBroken>(MainSource::AppLaunch));
        auto& scene = w.world.CreateObject("BrokenRoomScene").Add<BrokenRoomScene>();
        scene.TransitionDidFinish();
        return scene;
    }
    StoryData& Story() { return *User().StoryData(); }
    float LayerScale(BrokenRoomScene& scene) { return scene.BrokenBuildingLayer()->ScaleX(); }

    SkeletonLibrary skeletons;
    std::unique_ptr<StoryConfig> storyConfig;
};

TEST_F(BrokenRoomSceneTest, ANewPlayerSeesTheDisasterCloseUpThenTheOpeningPlotOverTheRoom) {
    Story().SetCurrentBuildingType(StoryBuildingType::Broken);
    BrokenRoomScene& scene = EnterBroken();
    EXPECT_EQ(User().LastSceneType(), SceneType::BrokenRoom);
    EXPECT_EQ(User().GoBackScene(), SceneType::BrokenRoom);
    ASSERT_NE(scene.BrokenBuildingLayer(), nullptr);
    EXPECT_TRUE(scene.Room()->IsUnlock());
    // At 1920x1080 the room is fitted at 0.83; the opening zoom is 1.9 times that.
    EXPECT_FLOAT_EQ(scene.BuildingLayerScale(), 0.83f);
    EXPECT_NEAR(LayerScale(scene), 1.577f, 1e-3f);
    EXPECT_NEAR(scene.BrokenBuildingLayer()->PositionX(), 19.92f, 1e-2f);
    EXPECT_NEAR(scene.BrokenBuildingLayer()->PositionY(), 32.37f, 1e-2f);
    // The room shows its broken look: the snowed-in sofa, the open skylight with its heap of snow.
    EXPECT_NE(scene.BrokenBuildingLayer()->ItemNode(2), nullptr);
    EXPECT_NE(scene.BrokenBuildingLayer()->ItemNode(8, 1), nullptr);
    EXPECT_EQ(scene.CurrentPlot(), nullptr);
    ASSERT_NE(scene.GetMainLayer()->TulipPanel(), nullptr);
    EXPECT_EQ(scene.GetMainLayer()->TulipPanel()->ShownCount(), 6);  // a new player's tulips

    Seconds(2.5f);  // the zoom out ends at 1.95 s, then the opening plot starts over a closer room
    EXPECT_NEAR(LayerScale(scene), 1.079f, 0.01f);
    EXPECT_NEAR(scene.BrokenBuildingLayer()->PositionY(), 57.7f, 0.5f);
    ASSERT_NE(scene.CurrentPlot(), nullptr);
    EXPECT_FALSE(scene.IsAutoPopupFinished());
    Back();  // busy: the back key does nothing during a plot
    ASSERT_NE(scene.CurrentPlot(), nullptr);

    scene.CurrentPlot()->SkipAction();
    Seconds(1.0f);
    EXPECT_EQ(scene.CurrentPlot(), nullptr);
    EXPECT_NEAR(LayerScale(scene), 0.83f, 1e-3f);
    EXPECT_NEAR(scene.BrokenBuildingLayer()->PositionY(), 0.0f, 1e-3f);
    EXPECT_EQ(scene.Room()->GetPlotData(0)->Status(), PlotStatus::Skipped);
    EXPECT_NE(scene.GuideLayer(), nullptr);  // the chain goes on to the first-task step
}

// The first task's step points down at its button from above: the arrow keeps off the room's tulip counter in
// the corner above it, at 4:3, 16:9 and 21:9.
TEST_F(BrokenRoomSceneTest, TheFirstTasksArrowKeepsOffTheTulipCounter) {
    for (float width : {1440.0f, 1920.0f, 2520.0f}) {
        SCOPED_TRACE(width);
        w.world.DestroyAll();
        Restart();
        NewStoryConfig();
        SetUpCanvas();
        w.world.CreateObject(BrokenRoomScene::kBuildingCanvas).Add<Canvas>();
        w.world.Screen().SetScreenSize({width, 1080.0f});
        Story().SetCurrentBuildingType(StoryBuildingType::Broken);
        BrokenRoomScene& scene = EnterBroken();
        Seconds(2.5f);
        if (scene.CurrentPlot()) {  // the opening plot plays on the first visit only
            scene.CurrentPlot()->SkipAction();
        }
        Seconds(1.5f);
        ASSERT_NE(scene.GuideLayer(), nullptr);
        GuideArrow* arrow = scene.GuideLayer()->GetGuideArrow();
        ASSERT_NE(arrow, nullptr);
        ASSERT_TRUE(arrow->GetObject().ActiveInHierarchy());
        Object* canvas = w.world.Find("UICanvas");
        ASSERT_NE(canvas, nullptr);
        // The arrow's picture bobs: the box it sweeps over a whole bob, and more.
        const Object* picture = arrow->GetObject().Find("Image");
        ASSERT_NE(picture, nullptr);
        Rect pointer = BoxIn(*picture, *canvas);
        for (int frame = 0; frame < 90; ++frame) {
            Frames(1);
            const Rect now = BoxIn(*picture, *canvas);
            pointer = {glm::min(pointer.min, now.min), glm::max(pointer.max, now.max)};
        }
        ASSERT_NE(scene.DesignLayer(), nullptr);
        ASSERT_NE(scene.DesignLayer()->TulipPanel(), nullptr);
        const Rect tulips = BoxIn(scene.DesignLayer()->TulipPanel()->GetObject(), *canvas);
        EXPECT_FALSE(Overlap(pointer, tulips)) << pointer << " over " << tulips;
    }
    w.world.Screen().SetScreenSize({1920.0f, 1080.0f});
}

TEST_F(BrokenRoomSceneTest, OnTheNextVisitThereIsNoZoomAndNoOpeningPlot) {
    Story().SetCurrentBuildingType(StoryBuildingType::Broken);
    EnterBroken().CurrentPlot();
    Seconds(2.0f);
    w.world.Find("BrokenRoomScene")->Get<BrokenRoomScene>()->CurrentPlot()->SkipAction();
    Seconds(1.0f);
    w.world.DestroyAll();
    Restart();
    NewStoryConfig();
    SetUpCanvas();
    w.world.CreateObject(BrokenRoomScene::kBuildingCanvas).Add<Canvas>();
    BrokenRoomScene& again = EnterBroken();
    EXPECT_FLOAT_EQ(LayerScale(again), 0.83f);
    Seconds(0.5f);
    EXPECT_EQ(again.CurrentPlot(), nullptr);
    EXPECT_TRUE(again.IsAutoPopupFinished());
}

// Mended: a saved room that is no longer configured opens the last unlocked configured one instead.
TEST_F(BrokenRoomSceneTest, ASavedRoomThatIsGoneFallsBackToAConfiguredOne) {
    Story().SetCurrentRoom(StoryBuildingType::Broken, 1, 9);
    BrokenRoomScene& scene = EnterBroken();
    ASSERT_NE(scene.Room(), nullptr);
    EXPECT_EQ(scene.Room()->RoomID(), 1);
    EXPECT_EQ(Story().BrokenRoomID(), 1);
}

TEST_F(BrokenRoomSceneTest, TheWayHomeStaysShutUntilTheFirstRoomsRewardIsClaimed) {
    Story().SetCurrentBuildingType(StoryBuildingType::Broken);
    Story().BrokenGuideData().BegunWithBroken();
    BrokenRoomScene& scene = EnterBroken();
    scene.OnClickMainButton(MainLayer::ButtonTag::BrokenExit);
    EXPECT_EQ(Story().BuildingType(), StoryBuildingType::Broken);
    EXPECT_FALSE(scene.IsLeaving());
}

// Mended: with every level passed the play button offered nothing; it opens the more-levels popup, and the chain
// goes on once it has gone.
TEST_F(BrokenRoomSceneTest, WithEveryLevelPassedPlayOffersMoreLevels) {
    Story().SetCurrentBuildingType(StoryBuildingType::Broken);
    User().SetUnlockedLevelID(LevelConstant::MaxLevelCount + 1);
    BrokenRoomScene& scene = EnterBroken();
    scene.OnClickMainButton(MainLayer::ButtonTag::MainPlay);
    Frames(2);
    Object* more = w.world.Find("UICanvas/GameAlert/MoreLevelsAlert", true);
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(scene.IsShowingGameAlert());
}

}  // namespace
}  // namespace lb::test
