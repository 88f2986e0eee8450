/*
 * Plays the tutorial layer inside real level scenes: the guided swap and closing tap of level 1,
 * the skip button, the booster lit on level 6 and the text box, plus a table of hole shapes that
 * needs no scene. The scene tests open a level through LevelLauncher and run frames until a guide
 * layer exists. They then call the layer's touch handlers or raise its button event directly, and
 * read the result from the layer, the scene and its GameData. RunUntil returns quietly at its time
 * limit, so the checks after each wait are what report a state that never came.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/input/Input.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTButton.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "puzzle/level/hud/GameRightUI.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle_level/LevelSceneFixture.h"

namespace lb {
namespace {

// Level 1 of the game (its tutorial: a guided swap of cells (4,3) and (5,3), then a tap over the lit goals)
// opened in the real level scene.
class LevelGuideTest : public test::LevelSceneFixture {
  protected:
    // Opens level 1 and runs until its tutorial shows.
    GameScene* OpenLevelOne() {
        // EXPECT rather than ASSERT: a fatal check cannot stand in a function that returns a
        // value. After a failure, or a wait that ran out, the result may be null or a scene
        // without a guide, so callers test both.
        EXPECT_TRUE(LevelLauncher::ReplaceGameScene(LevelLauncher::MakeGameData(1)));
        RunUntil([] { return GameScene::Current() && GameScene::Current()->GetGuideLayer(); });
        return GameScene::Current();
    }

    static Touch At(const GameScene& scene, TouchPhase phase, int row, int col) {
        Touch touch;
        touch.phase = phase;
        touch.world = scene.GetTilePageLayer()->GetTilePositionToWorldSpace(row, col);
        return touch;
    }

    // Sends a whole gesture with no frame between its phases, lifting on the cell it moved to. The
    // caller has to run the world before looking for anything that takes time.
    static void Swipe(GameScene& scene, LevelGuideLayer& guide, TilePos from, TilePos to) {
        guide.OnTouchBegan(At(scene, TouchPhase::Began, from.Row, from.Col));
        guide.OnTouchMoved(At(scene, TouchPhase::Moved, to.Row, to.Col));
        guide.OnTouchEnded(At(scene, TouchPhase::Ended, to.Row, to.Col));
    }
};

TEST_F(LevelGuideTest, OnlyTheGuidedSwapPassesItCostsAMoveAndTheNextStepFollowsTheSettling) {
    GameScene* scene = OpenLevelOne();
    ASSERT_NE(scene, nullptr);
    LevelGuideLayer* guide = scene->GetGuideLayer();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->Step(), 1);
    EXPECT_TRUE(guide->WaitsForSwap());
    EXPECT_TRUE(guide->IsSkipButtonShown());
    EXPECT_EQ(guide->GetGuideContent()->ContentKey(), "Level_1_1");
    EXPECT_TRUE(guide->GetGuideHand()->IsAnimating());
    // The L of four cells: a bottom-open end on top, a cell joined on three sides, two ends of the row.
    using Shape = LevelGuideLayer::TileMaskShape;
    // The list is compared in order, and each entry follows from the masked neighbours: only one
    // below gives {2, -90}, only one to the right {2, 0}, only one to the left {2, -180}.
    EXPECT_EQ(guide->MaskShapes(), (std::vector<Shape>{{2, -90.0f}, {4, 0.0f}, {2, 0.0f}, {2, -180.0f}}));
    EXPECT_EQ(guide->MaskCount(), 4u);
    EXPECT_EQ(scene->GameData()->Status, GameStatus::Initing);
    // Read before any swipe, so that the later checks hold whatever number of moves the level
    // grants.
    const int moves = scene->GameData()->Moves;

    Swipe(*scene, *guide, {0, 0}, {0, 1});  // another swap: dropped
    // Half a second in which a swap let through by mistake would have time to cost its move.
    w.Run(0.5f);
    EXPECT_EQ(scene->GameData()->Moves, moves);
    EXPECT_TRUE(guide->WaitsForSwap());

    Swipe(*scene, *guide, {4, 3}, {5, 3});
    // Either state ends the wait, since both mean the swap was taken. The move must be charged and
    // the first step's holes gone by then, before the board has settled.
    RunUntil([&] { return guide->WaitsForSettling() || guide->WaitsForTap(); }, 2.0f);
    EXPECT_EQ(scene->GameData()->Moves, moves - 1);
    EXPECT_FALSE(guide->IsSkipButtonShown());
    EXPECT_EQ(guide->MaskCount(), 0u);
    RunUntil([&] { return guide->WaitsForTap(); });
    ASSERT_TRUE(guide->WaitsForTap()) << "step 2 shows once the board has settled";
    EXPECT_EQ(guide->Step(), 2);
    EXPECT_EQ(guide->GetGuideContent()->ContentKey(), "Level_1_2");
    EXPECT_FALSE(guide->GetGuideHand()->IsAnimating());
    // The goals panel is lit: a hole that draws, in the panel's own frame.
    ASSERT_EQ(guide->MaskCount(), 1u);
    // The mask entry is tested before it is followed, so an empty one fails the check below
    // instead of crashing.
    const auto* hole = guide->Masks()[0].Get() ? guide->Masks()[0]->Get<SpriteImage>() : nullptr;
    ASSERT_NE(hole, nullptr) << "a hole without a graphic cuts nothing";
    EXPECT_NE(hole->Sprite(), nullptr);

    Touch tap = At(*scene, TouchPhase::Began, 0, 0);
    guide->OnTouchBegan(tap);  // the last step ends at a tap
    // The layer has ended but its object lasts until the frame is over. The pointer may be read
    // here, not after the next wait runs frames.
    EXPECT_TRUE(guide->IsEnded());
    EXPECT_EQ(scene->GetGuideLayer(), nullptr);
    RunUntil([&] { return scene->IsTouchEnabled(); });
    EXPECT_EQ(scene->GameData()->Status, GameStatus::Playing);
    EXPECT_EQ(scene->GameData()->Moves, moves - 1);
    EXPECT_EQ(scene->GameAlertContainer()->GetObject().Find("LevelGuideLayer"), nullptr) << "gone after the frame";
}

TEST_F(LevelGuideTest, SkipEndsTheTutorialOnceAndStartsPlay) {
    GameScene* scene = OpenLevelOne();
    ASSERT_NE(scene, nullptr);
    LevelGuideLayer* guide = scene->GetGuideLayer();
    ASSERT_NE(guide, nullptr);
    int ends = 0;
    guide->OnDidEndGuide.Add(scene, [&] { ++ends; });
    // Raising the event stands for a click without any pointer input or hit test.
    guide->GetSkipButton()->OnClickedEvent.Raise();
    guide->EndGuide();  // a second end, as from a touch in the same frame, does nothing
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(guide->MaskCount(), 0u);
    EXPECT_FALSE(scene->IsGuiding());
    RunUntil([&] { return scene->IsTouchEnabled(); });
    EXPECT_EQ(scene->GameData()->Status, GameStatus::Playing);
}

// Level 6 lights the hammer: the button itself comes up above the shade, round with its tags, rather than a box
// cut out of the shade around it, and goes back into its panel when the tutorial ends.
TEST_F(LevelGuideTest, ALitBoosterComesUpAboveTheShadeAndGoesBackAtTheEnd) {
    auto user = DataManager::CurrentUser();
    ASSERT_TRUE(user);
    // The record has to be ready before the level opens: the level reached is set first, then the
    // boosters it unlocks are worked out.
    user->SetUnlockedLevelID(6);
    user->CheckUnlockBooster();
    ASSERT_TRUE(LevelLauncher::ReplaceGameScene(LevelLauncher::MakeGameData(6)));
    RunUntil([] { return GameScene::Current() && GameScene::Current()->GetGuideLayer(); });
    GameScene* scene = GameScene::Current();
    ASSERT_NE(scene, nullptr);
    LevelGuideLayer* guide = scene->GetGuideLayer();
    ASSERT_NE(guide, nullptr);
    BoosterButton* hammer = scene->GetGameRightUI()->GetBoosterButton(BoosterType::Hammer);
    ASSERT_NE(hammer, nullptr);
    Object* panel = nullptr;
    RunUntil([&] { return guide->LiftedControl() != nullptr; }, 2.0f);
    // Compares addresses: the HUD's own button is lifted, not a copy of it.
    ASSERT_EQ(guide->LiftedControl(), &hammer->GetObject());
    EXPECT_TRUE(hammer->GetObject().IsChildOf(guide->GetObject())) << "drawn above the shade";
    EXPECT_EQ(guide->MaskCount(), 0u) << "no hole around the button";
    panel = &scene->GetGameRightUI()->GetObject();

    guide->GetSkipButton()->OnClickedEvent.Raise();
    // No frame has run since the skip: the button must leave the layer at once, before the ended
    // layer goes with its children.
    EXPECT_EQ(guide->LiftedControl(), nullptr);
    EXPECT_TRUE(hammer->GetObject().IsChildOf(*panel)) << "back in the booster column";
}

TEST_F(LevelGuideTest, TheTextBoxDropsARunningTypingForNewTextAndStopsTypingAtOnce) {
    GameScene* scene = OpenLevelOne();
    ASSERT_NE(scene, nullptr);
    GuideContent& content = *scene->GetGuideLayer()->GetGuideContent();
    // With true the text is typed out over time, with false it stands there whole at once.
    content.UpdateContent("Level_1_1", true, LocalizedFileTag::Guide);
    EXPECT_TRUE(content.TextPrinting());
    content.UpdateContent("Level_1_2", false, LocalizedFileTag::Guide);
    EXPECT_FALSE(content.TextPrinting());
    // Time for a typing left over from the first text to run on, if it had not been dropped.
    w.Run(1.5f);
    EXPECT_EQ(content.ContentKey(), "Level_1_2");
    content.UpdateContent("Level_1_1", false, LocalizedFileTag::None);  // no file: nothing changes
    EXPECT_EQ(content.ContentKey(), "Level_1_2");
    content.UpdateContent("Level_1_1", true, LocalizedFileTag::Guide);
    content.StopTextPrinting();
    EXPECT_FALSE(content.TextPrinting());
}

TEST(LevelGuideShapes, HoleShapeFollowsTheMaskedNeighbours) {
    using Shape = LevelGuideLayer::TileMaskShape;
    struct Case {
        bool right, below, left, above;
        Shape shape;
    };
    // The number tells the arrangement: 1 for no neighbour, 2 for one, 3 for two that meet at a
    // corner, 4 for two opposite or all four. The angle falls by 90 for each step from right
    // through below and left to above. Below with left starts at below, giving {3, -90}; above
    // with right wraps round and starts at above, giving {3, -270}.
    const Case cases[] = {
        {false, false, false, false, {1, 0.0f}},   {true, false, false, false, {2, 0.0f}},
        {false, true, false, false, {2, -90.0f}},  {false, false, true, false, {2, -180.0f}},
        {false, false, false, true, {2, -270.0f}}, {true, true, false, false, {3, 0.0f}},
        {false, true, true, false, {3, -90.0f}},   {false, false, true, true, {3, -180.0f}},
        {true, false, false, true, {3, -270.0f}},  {true, false, true, false, {4, 0.0f}},
        {true, true, true, true, {4, 0.0f}},
    };
    for (const Case& c : cases) {
        // A failure prints the four flags as digits, such as 0110 for below and left.
        EXPECT_EQ(LevelGuideLayer::MaskShapeFor(c.right, c.below, c.left, c.above), c.shape)
            << c.right << c.below << c.left << c.above;
    }
}

}  // namespace
}  // namespace lb
