// The editable level: goals recounted from the board, and its colour lists.

#include <gtest/gtest.h>

#include <string>

#include "tools/level_editor/records/EditLevelCfg.h"

namespace lb::LevelEditor {
namespace {

// A level of one 9 x 9 page of plain tiles (row 4 as given) with the given element row 4 and goals.
EditLevelCfg LevelWith(const std::string& row4, const std::string& goals,
                       const std::string& tiles4 = "1,1,1,1,1,1,1,1,1") {
    // Rows other than 4 are eight commas, which make nine empty cells. A row passed in must hold
    // nine fields as well, since nothing here pads or checks it.
    std::string rows;
    for (int row = 0; row < 9; ++row) {
        rows += std::string(row ? "," : "") + "\"" + std::to_string(row) + "\":\"" +
                (row == 4 ? row4 : std::string(",,,,,,,,")) + "\"";
    }
    const std::string tiles = R"("0":"1,1,1,1,1,1,1,1,1","1":"1,1,1,1,1,1,1,1,1","2":"1,1,1,1,1,1,1,1,1",)"
                              R"("3":"1,1,1,1,1,1,1,1,1","4":")" +
                              tiles4 +
                              R"(","5":"1,1,1,1,1,1,1,1,1",)"
                              R"("6":"1,1,1,1,1,1,1,1,1","7":"1,1,1,1,1,1,1,1,1","8":"1,1,1,1,1,1,1,1,1")";
    const std::string json =
        R"({"3":20,"6":")" + goals + R"(","4":[1,2,3,4],"5":[{"1":"0,0","2":{)" + tiles + R"(},"3":{)" + rows + "}}]}";
    return EditLevelCfg(7, json, LevelType::Main);
}

// Gives -1 for a goal that is not listed, so a listed goal whose count fell to 0, as in the second
// Soda case, cannot be mistaken for a missing one.
int CountOf(const EditLevelCfg& level, GoalType type) {
    const EditGoalItemCfg* item = level.Goals().GetEditGoalItem(type);
    return item ? item->Count : -1;
}

TEST(EditLevel, TheBoardDecidesTheCountsOfItsGoalsAndTheDesignerTheOthers) {
    struct Case {
        const char* row;
        const char* goals;
        GoalType type;
        int count;
    };
    // Where the board decides, the typed count differs from the expected one, as with 12=1
    // becoming 18, so a recount that did nothing would fail. Toast expects its typed 4 back
    // although the board is empty.
    for (const Case& c : {
             Case{"6,,,,6,,,,", "12=1", GoalType::Soda, 18},  // two refrigerators of nine bottles each
             Case{",,,,,,,,", "12=5", GoalType::Soda, 0},     // none left on the board
             Case{"12,12,,12,,,,,", "17=1", GoalType::Cookie, 3},
             Case{"2,,2,,,,,,", "7=9", GoalType::Book, 2},
             Case{"2,,2,,,,,,", "1=7", GoalType::Normal_1, 7},  // a colour goal keeps the typed count
             Case{",,,,,,,,", "10=4", GoalType::Toast, 4},
         }) {
        SCOPED_TRACE(std::string(c.row) + " / " + c.goals);
        EditLevelCfg level = LevelWith(c.row, c.goals);
        level.UpdateLevelGoals();
        EXPECT_EQ(CountOf(level, c.type), c.count);
    }
}

TEST(EditLevel, TheCarpetGoalLeavesOutCellsUnderOtherCoversAsTheShippedLevelsCountIt) {
    // The goal is typed as 1, so both results must come from the recount: 9 x 9 tiles give 81, and
    // 81 - 2 - 1 gives 78.
    EditLevelCfg plain = LevelWith(",,,,,,,,", "11=1");
    plain.UpdateLevelGoals();
    EXPECT_EQ(CountOf(plain, GoalType::Carpet), 81);
    // Two jam cells and one carpeted cell of 81 tiles: 78 cells still to carpet.
    EditLevelCfg covered = LevelWith(",,,,,,,,", "11=1", "3|2:3,3|2:3,3|2:2,1,1,1,1,1,1");
    covered.UpdateLevelGoals();
    EXPECT_EQ(CountOf(covered, GoalType::Carpet), 78);
}

TEST(EditLevel, APieceColourIsAllowedForBilliardsAndLeavesBothLists) {
    EditLevelCfg level(3, LevelType::Main);
    level.AddColor(ElementColor::Orange);
    level.AddColor(ElementColor::Orange);
    EXPECT_EQ(level.ElementColors(),
              (std::vector<ElementColor>{ElementColor::Red, ElementColor::Green, ElementColor::Yellow,
                                         ElementColor::Blue, ElementColor::Orange}));
    EXPECT_EQ(level.BilliardsColors(), level.ElementColors());
    level.RemoveColor(ElementColor::Red);
    // Begin and end come from two separate calls, so the accessor must return a reference to one
    // stored vector; returned by value, the iterators would belong to different vectors.
    EXPECT_EQ(std::count(level.ElementColors().begin(), level.ElementColors().end(), ElementColor::Red), 0);
    EXPECT_EQ(std::count(level.BilliardsColors().begin(), level.BilliardsColors().end(), ElementColor::Red), 0);
}

TEST(EditLevel, AGoalIsListedOnceAndItsCountSetOnlyWhenListed) {
    EditLevelCfg level(3, LevelType::Main);
    // The variable is a separate object, yet CountOf reads the new goal back through level, so an
    // EditGoalCfg must work on the level's own goal data and not on a private copy.
    EditGoalCfg goals = level.Goals();
    goals.AddGoal(GoalType::Book, 4);
    goals.AddGoal(GoalType::Book, 9);
    goals.SetGoal(GoalType::Candle, 3);
    EXPECT_EQ(goals.Count(), 1u);
    EXPECT_EQ(CountOf(level, GoalType::Book), 4);
    EXPECT_FALSE(goals.Contains(GoalType::Candle));
    goals.RemoveGoal(GoalType::Book);
    EXPECT_EQ(goals.Count(), 0u);
}

TEST(EditLevel, GoalsCountWhatTheBoardHoldsAndWhatItsEntrancesMayStillBring) {
    // Three pieces on the board and two more allowed by the limit make five, and at three candies
    // each that is 15. For jam, the five covered cells count one each, which leaves nine of the 14
    // to the single jar.
    EditLevelCfg level = LevelWith("17,,17,,17,,,,", "22=1#19=1");
    auto page = level.CurrentEditTilePageCfg();
    auto generator = page->CreateTileGeneratorCfg(0, level.ElementColors());
    // The entry has to be added before it is fetched, as the pointer from
    // GetEditSpecialElementOdds is used without a check.
    generator->AddSpecialElementOdds(SpecialElementType::Pinata);
    generator->SetSpecialElementOdds(SpecialElementType::Pinata, 10);
    generator->GetEditSpecialElementOdds(SpecialElementType::Pinata)->LimitCount = 2;
    // LevelWith lays plain tiles alone, so this gives the page an entrance through which the
    // generator's pieces can arrive.
    page->GetEditTileCfg(0, 0)->SetTileType(TileType::Enter);
    for (int col = 0; col < 5; ++col) {
        page->GetEditTileCfg(6, col)->SetTileCover(TileCoverType::Jam, TileCoverLevel::Lv1);
    }
    auto jar = std::make_shared<EditElementCfg>(7, 7);
    jar->SetElementType(ElementType::JamJar);
    page->SetEditElementCfg(jar);
    level.UpdateLevelGoals();
    EXPECT_EQ(CountOf(level, GoalType::Candy), 15);
    EXPECT_EQ(CountOf(level, GoalType::Jam), 14);
}

TEST(EditLevel, TutorialStepsAreNumberedFromOneAndCloseUpWhenOneGoes) {
    EditLevelCfg level(12, LevelType::Main);
    ASSERT_FALSE(level.GuideCfg());
    auto first = level.AddGuideStepCfg();
    ASSERT_TRUE(level.EditGuide());
    EXPECT_EQ(level.EditGuide()->GuideID, 12);
    EXPECT_EQ(first->StepID, 1);
    auto second = level.AddGuideStepCfg();
    auto third = level.AddGuideStepCfg();
    // Deleting step 2 of 3 renumbers the following step in place, which the held pointer shows
    // because it still refers to the guide's own record.
    level.DeleteGuideStepCfg(second.get());
    EXPECT_EQ(third->StepID, 2);
    EXPECT_EQ(level.EditGuide()->GetEditGuideStepCfg(2), third);
    EXPECT_FALSE(level.EditGuide()->GetEditGuideStepCfg(3));
    const lb::TilePos cell(3, 3);
    third->AddTouchTile(&cell);
    third->AddTouchTile(&cell);
    EXPECT_EQ(third->TouchTiles.size(), 2u);
    third->DeleteTouchTile(&cell);
    EXPECT_TRUE(third->TouchTiles.empty());

    // A loaded tutorial is editable too, and written back as it was.
    const std::string file = level.CreateLevelCfgData();
    EditLevelCfg reread(12, file, LevelType::Main);
    ASSERT_TRUE(reread.EditGuide());
    EXPECT_EQ(reread.AddGuideStepCfg()->StepID, 3);
    reread.Reset();
    EXPECT_FALSE(reread.GuideCfg());
    // Reads the text afresh, since reread has gained a step and then been reset, and no longer
    // holds what the file says.
    EXPECT_EQ(EditLevelCfg(12, file, LevelType::Main).CreateLevelCfgData(), file);
}

TEST(EditLevel, RedPiecesNeedTheColourAndAWayOntoTheBoard) {
    EditLevelCfg noRed = LevelWith("8#4=1,,,,,,,,", "");  // a red crystal ball
    noRed.RemoveColor(ElementColor::Red);
    EXPECT_FALSE(noRed.CheckNormalElementRed());

    EditLevelCfg level(3, LevelType::Main);
    EXPECT_TRUE(level.CheckNormalElementRed());  // no generator on its entrances
    auto page = level.CurrentEditTilePageCfg();
    // With blue as its sole colour the rule gives red no weight, so red cannot arrive; a weight of
    // 1 is enough to let it in.
    auto generator = page->CreateTileGeneratorCfg(0, {ElementColor::Blue});
    EXPECT_FALSE(level.CheckNormalElementRed());
    generator->SetNormalElementOdds(ElementColor::Red, 1);
    EXPECT_TRUE(level.CheckNormalElementRed());
    EXPECT_FALSE(level.CanGeneratorElement(ElementType::Cookie));
    generator->AddSpecialElementOdds(SpecialElementType::Cookie);
    generator->SetSpecialElementOdds(SpecialElementType::Cookie, 5);
    EXPECT_TRUE(level.CanGeneratorElement(ElementType::Cookie));
}

}  // namespace
}  // namespace lb::LevelEditor
