// The log board over the broken room, on the shipped level and templates: fitting, the slide in, the guide
// before play, collecting the logs to the end, and the ends that must come once.
#include "framework/ui/VTButton.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "puzzle/level/hud/GameLeftUI.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/refill/RepairController.h"
#include "rooms/ContentFixture.h"
#include "rooms/minigame/BrokenRoomGoalNode.h"
#include "rooms/minigame/BrokenRoomMatchSet.h"
#include "rooms_minigame/MiniGameFixture.h"

namespace lb::test {
namespace {

class LogBoardTest : public MiniGameFixture {
  protected:
    BrokenRoomMatchSet& StartLog(float scale = 0.83f) {
        MiniGameHost host = Host();
        host.buildingLayerScale = scale;
        auto* game = dynamic_cast<BrokenRoomMatchSet*>(Start(TaskType::CollectLog, host));
        EXPECT_NE(game, nullptr);
        return *game;
    }
    static std::string Label(const BrokenRoomMatchSet& set) {
        Object* label = set.GoalNode()->GetObject().Find("CountLabel");
        return label->Get<VTText>()->TextString();
    }
    // Every log left flies to the counter, as the board does when pieces are collected.
    static void CollectAll(BrokenRoomMatchSet& set) {
        Goal& goal = *set.GetGameData()->Goal;
        for (int left = goal.GetGoalItem(GoalType::BrokenRoomLog)->Count(); left > 0; --left) {
            goal.CollectGoal(GoalType::BrokenRoomLog, 1);
            set.TilePageLayer()->FlyGoal(GoalType::BrokenRoomLog, 0.0f);
        }
    }
};

TEST_F(LogBoardTest, FitsTheBoardUnderItsCounterAndNeverBelowTheSmallestScale) {
    // The shipped board has 7 rows: 3 x 50 + 7 x 114 + 232 = 1180 is above 1080, so 1 becomes 0.92.
    BrokenRoomMatchSet& full = StartLog(1.0f);
    EXPECT_FLOAT_EQ(full.FitScale(), 0.92f);
    EXPECT_NEAR(full.BoardShownPosition().y, (540.0f - (1080.0f - 282.0f * 0.92f) * 0.5f) / -100.0f, 1e-4f);
    full.GetObject().DestroyNow();

    BrokenRoomMatchSet& small = StartLog(0.5f);
    EXPECT_FLOAT_EQ(small.FitScale(), 0.7f);
}

TEST_F(LogBoardTest, SlidesInThenPlaysOnlyAfterItsGuideAndEndsOnceWhenEveryLogHasLanded) {
    BrokenRoomMatchSet& set = StartLog();
    TilePageLayer* board = set.TilePageLayer();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(set.GetGameData()->Status, GameStatus::Initing);
    ASSERT_NE(set.GoalNode(), nullptr);
    const int total = set.GetGameData()->Goal->GetGoalItem(GoalType::BrokenRoomLog)->Count();
    ASSERT_GT(total, 0);
    EXPECT_EQ(Label(set), "0/" + std::to_string(total));

    Seconds(0.6f);  // the board has slid in; the guide waits 0.2 s more
    EXPECT_NEAR(board->GetObject().LocalPosition2D().x, 0.0f, 1e-3f);
    EXPECT_EQ(set.GuideLayer(), nullptr);
    Seconds(0.3f);
    ASSERT_NE(set.GuideLayer(), nullptr);
    EXPECT_EQ(set.GuideLayer()->GetGuideContentKey(), "SecretStory_1_1");
    EXPECT_FALSE(set.GuideLayer()->IsSkipButtonShown());
    EXPECT_FALSE(set.UpdateInput());  // touches reach the board only through the guide

    set.GuideLayer()->EndGuide();
    Frames(2);
    EXPECT_EQ(set.GuideLayer(), nullptr);
    EXPECT_EQ(set.GetGameData()->Status, GameStatus::Playing);
    EXPECT_TRUE(set.UpdateInput());
    Seconds(2.0f);  // the board settles after its start

    CollectAll(set);
    // The logs wiggle on their cells, then fly and land: play stops, then 0.3 s to the end.
    Seconds(GoalFlight::LeadSeconds(GoalType::BrokenRoomLog) + 1.1f);
    EXPECT_EQ(set.GetGameData()->Status, GameStatus::Success);
    EXPECT_FALSE(set.UpdateInput());
    EXPECT_EQ(ends, 0);
    Seconds(0.3f);
    EXPECT_EQ(Label(set), std::to_string(total) + "/" + std::to_string(total));
    EXPECT_EQ(ends, 1);
    board->OnDidRepairElements.Raise();  // a later settle ends nothing again
    Seconds(0.5f);
    EXPECT_EQ(ends, 1);
    Seconds(1.5f);  // gone once hidden
    EXPECT_EQ(w.world.Find(BrokenRoomMatchSet::kObjectName, true), nullptr);
}

TEST_F(LogBoardTest, ABoardWithoutAGuidePlaysAtOnce) {
    std::string level = *ShippedText("Configs/Levels/BrokenRoomLevel/BrokenRoom.json");
    level.erase(level.find(",\"10\":"), std::string::npos);
    PutConfig("Configs/Levels/BrokenRoomLevel/BrokenRoom.json", level + "}");
    LoadConfig();
    BrokenRoomMatchSet& set = StartLog();
    Seconds(1.0f);
    EXPECT_EQ(set.GuideLayer(), nullptr);
    EXPECT_EQ(set.GetGameData()->Status, GameStatus::Playing);
    EXPECT_TRUE(set.UpdateInput());
}

TEST_F(LogBoardTest, AShuffleThatFindsNoMoveEndsTheGameLikeAWin) {
    BrokenRoomMatchSet& set = StartLog();
    Seconds(1.0f);
    set.GuideLayer()->EndGuide();
    Seconds(2.0f);
    set.Reshuffle();
    EXPECT_TRUE(set.GetGameData()->Shuffling);
    EXPECT_FALSE(set.UpdateInput());
    set.TilePageLayer()->RepairController().OnShuffleElementsFail.Raise();
    EXPECT_EQ(set.GetGameData()->Status, GameStatus::Fail);
    Seconds(0.5f);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace lb::test
