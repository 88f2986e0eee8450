// The log board over the broken room, on the shipped level and templates: fitting, the slide in, the guide
// before play, collecting the logs to the end, and the ends that must come once.
#include "framework/localization/VTLanguage.h"
#include "framework/ui/VTButton.h"
#include "puzzle/level/guide/GuideWidgets.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "puzzle/level/hud/GameLeftUI.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/page/TilePageCfg.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/refill/RepairController.h"
#include "rooms/ContentFixture.h"
#include "rooms/minigame/BrokenRoomGoalNode.h"
#include "rooms/minigame/BrokenRoomMatchSet.h"
#include "rooms_minigame/MiniGameFixture.h"
#include "support/LayoutBoxes.h"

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

// The board fills the height under its counter, so the guide's words stand in a column beside it, on the side
// they are read from, clear of every cell and inside the screen, at 4:3, 16:9 and 21:9.
TEST_F(LogBoardTest, TheGuidesWordsStandBesideTheBoardWhateverTheScreen) {
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        for (float width : {1440.0f, 1920.0f, 2520.0f}) {
            SCOPED_TRACE(std::string(VTLanguage::GetCode(language)) + " " + std::to_string(static_cast<int>(width)));
            languages.SetGameLangauge(language);
            w.world.Screen().SetScreenSize({width, 1080.0f});
            BrokenRoomMatchSet& set = StartLog(1.0f);
            Seconds(0.9f);
            ASSERT_NE(set.GuideLayer(), nullptr);
            GuideContent* content = set.GuideLayer()->GetGuideContent();
            ASSERT_NE(content, nullptr);
            EXPECT_TRUE(content->IsColumn());
            Object* canvas = w.world.Find("UICanvas");
            ASSERT_NE(canvas, nullptr);
            // Both boxes on the canvas: the words' bubble and the cells from the first to the last.
            const Rect words = BoxIn(content->GetObject(), *canvas);
            const TilePageLayer& board = *set.TilePageLayer();
            const TilePageCfg& cfg = *board.TilePage()->TilePageCfg();
            const glm::vec2 first = canvas->WorldToLocal(board.GetTilePositionToWorldSpace(cfg.RowBegin, cfg.ColBegin));
            const glm::vec2 next =
                canvas->WorldToLocal(board.GetTilePositionToWorldSpace(cfg.RowBegin, cfg.ColBegin + 1));
            const glm::vec2 last = canvas->WorldToLocal(board.GetTilePositionToWorldSpace(cfg.RowEnd, cfg.ColEnd));
            const glm::vec2 half(glm::length(next - first) / 2.0f);
            const Rect cells{glm::min(first, last) - half, glm::max(first, last) + half};
            EXPECT_FALSE(Overlap(words, cells)) << words << " over " << cells;
            EXPECT_TRUE(Inside(words, canvas->LocalRect())) << words;
            EXPECT_EQ(words.min.x > cells.max.x, language == VTLanguageType::Arabic) << words;
            const Object* role = content->GetObject().Find("GuideRole");
            ASSERT_NE(role, nullptr);
            EXPECT_FALSE(Overlap(BoxIn(*role, *canvas), cells));
            EXPECT_TRUE(Inside(BoxIn(*role, *canvas), canvas->LocalRect())) << BoxIn(*role, *canvas);
            set.GetObject().DestroyNow();
            Frames(2);
        }
    }
    languages.SetGameLangauge(VTLanguageType::English);
    w.world.Screen().SetScreenSize({1920.0f, 1080.0f});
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
