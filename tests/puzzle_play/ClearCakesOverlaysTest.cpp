#include "ClearFixture.h"
#include "puzzle/model/elements/kinds/LayeredElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"

namespace lb::test {
namespace {

class ReleaseTest : public KindsTest {
  protected:
    // Every element of the kind on the board, once each.
    std::vector<ElementDataPtr> Of(ElementType type) const {
        std::vector<ElementDataPtr> out;
        for (const auto& [key, e] : page->ElementDatas()) {
            if (e->ElementType() == type && std::find(out.begin(), out.end(), e) == out.end()) {
                out.push_back(e);
            }
        }
        return out;
    }
    // Statues on every plain cell but `open`: a releaser then finds room only there.
    void OnlyRoomAt(const std::vector<TilePos>& open) {
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                ElementDataPtr there = page->GetElementAt(r, c);
                bool keep = std::find(open.begin(), open.end(), TilePos(r, c)) != open.end();
                if (there && there->ElementType() == ElementType::Normal && !keep) {
                    page->RemoveElement(there);
                    Kind("9#6=1", r, c);
                }
            }
        }
    }
};

TEST_F(ReleaseTest, CakeBoxGivesTwoRollsOnColumnPairsAndEachRollTwoCakesForTheCakeGoal) {
    Goals("28=4");
    auto box = Kind("30#6=1", 2, 2);
    Hit(box);
    Run(1.0f);
    EXPECT_EQ(page->GetElementAt(2, 2), nullptr);
    std::vector<ElementDataPtr> rolls = Of(ElementType::CakeRoll);
    ASSERT_EQ(rolls.size(), 2u);
    std::set<int> rollCells;
    for (const auto& roll : rolls) {
        EXPECT_EQ(roll->Height(), 2);
        EXPECT_EQ(roll->ElementLevel(), ElementLevel::Lv2);
        EXPECT_EQ(roll->MatchStatus(), MatchStatus::None);
        EXPECT_EQ(page->GetElementAt(roll->Row() + 1, roll->Col()), roll);  // it stands on both cells
        EXPECT_EQ(dynamic_cast<ElementCakeRoll&>(*roll).TargetPointID, box->Key() * 10 + 3);
        rollCells.insert({roll->Key(), TilePos::GetKey(roll->Row() + 1, roll->Col())});
    }
    EXPECT_EQ(rollCells.size(), 4u);  // the pairs do not overlap
    ASSERT_EQ(board->Calls("spawn").size(), 2u);
    EXPECT_NEAR(board->Calls("spawn")[0].Extra, 0.533f, 1e-4f);

    for (const auto& roll : rolls) {
        Hit(roll);
        Run(0.6f);
        EXPECT_EQ(roll->ElementLevel(), ElementLevel::Lv1);
        Hit(roll);
        Run(1.0f);
    }
    std::vector<ElementDataPtr> cakes = Of(ElementType::Cake);
    ASSERT_EQ(cakes.size(), 4u);
    EXPECT_TRUE(Of(ElementType::CakeRoll).empty());
    for (const auto& cake : cakes) {
        Hit(cake);
    }
    Run(1.0f);
    EXPECT_EQ(Count(GoalType::Cake), 0);
    EXPECT_TRUE(Of(ElementType::Cake).empty());
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ReleaseTest, CakeBoxWithoutTwoPairsWaitsAtLevelOneAndBreaksAtALaterSettle) {
    // Three stacked pieces make one pair; two more stacked across a wall make none.
    Build({{0, "3,3,3,3,3,3,3|6:4#1#1"}});
    auto box = Kind("30#6=2", 4, 4);
    OnlyRoomAt({{0, 0}, {1, 0}, {2, 0}, {0, 6}, {1, 6}});
    Hit(box);
    Run(0.6f);
    EXPECT_EQ(box->ElementLevel(), ElementLevel::Lv1);
    Hit(box);
    Run(0.6f);
    EXPECT_EQ(page->GetElementAt(4, 4), box);
    EXPECT_EQ(box->ElementLevel(), ElementLevel::Lv1);
    EXPECT_EQ(box->MatchStatus(), MatchStatus::None);
    EXPECT_FALSE(clear->IsClearing());
    EXPECT_FALSE(clear->CheckWaitingWork());  // still one pair

    // Room for a second pair: the next settle check breaks the waiting box.
    page->RemoveElement(page->GetElementAt(5, 1));
    page->RemoveElement(page->GetElementAt(6, 1));
    EXPECT_TRUE(clear->CheckWaitingWork());
    Run(1.0f);
    EXPECT_EQ(Of(ElementType::CakeRoll).size(), 2u);
    EXPECT_EQ(page->GetElementAt(4, 4), nullptr);
    EXPECT_FALSE(clear->CheckWaitingWork());
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ReleaseTest, ACakeRollPairNeedsBothCellsInOneGrade) {
    // Two idle pieces stacked are a pair; an idle piece above an empty cell is none.
    auto box = Kind("30#6=1", 4, 4);
    OnlyRoomAt({{0, 0}, {1, 0}, {0, 6}, {1, 6}});
    page->RemoveElement(page->GetElementAt(1, 6));
    Hit(box);
    Run(0.6f);
    EXPECT_EQ(page->GetElementAt(4, 4), box);
    EXPECT_TRUE(Of(ElementType::CakeRoll).empty());

    // Two empty cells stacked are a pair too, and the idle pair found first still holds.
    page->RemoveElement(page->GetElementAt(0, 6));
    EXPECT_TRUE(clear->CheckWaitingWork());
    Run(1.0f);
    std::set<std::pair<int, int>> tops;
    for (const auto& roll : Of(ElementType::CakeRoll)) {
        tops.insert({roll->Row(), roll->Col()});
    }
    EXPECT_EQ(tops, (std::set<std::pair<int, int>>{{0, 0}, {0, 6}}));
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ReleaseTest, CakeRollWithOneCellWaitsAndAHitWhileWaitingTriesAgain) {
    auto roll = Place(std::make_shared<ElementCakeRoll>(3, 3));
    roll->SetElementLevel(ElementLevel::Lv1);
    OnlyRoomAt({{0, 0}});
    Hit(roll);
    Run(0.6f);
    EXPECT_EQ(page->GetElementAt(3, 3), roll);  // one cell is no room for two cakes
    page->RemoveElement(page->GetElementAt(6, 6));
    Hit(roll);
    Run(1.0f);
    EXPECT_EQ(Of(ElementType::Cake).size(), 2u);
    EXPECT_EQ(page->GetElementAt(3, 3), nullptr);
    EXPECT_FALSE(clear->CheckWaitingWork());  // it left the waiting list with its hit
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ReleaseTest, JigsawBoxesFillTheJigsawWhichThenFreesItsCells) {
    Build({}, R"(,"7":["1:0,0-0,1|2:0"])");
    page->CheckElementCovered();
    auto under = page->GetElementAt(0, 0);
    ASSERT_TRUE(under->IsCovered(ElementCoveredType::Jigsaw));
    auto first = Kind("21#6=2", 4, 1);
    auto second = Kind("21#6=1", 4, 5);
    Hit(first);
    Run(0.6f);
    EXPECT_EQ(first->ElementLevel(), ElementLevel::Lv1);
    EXPECT_TRUE(board->Calls("piece").empty());  // a layer only

    double start = Now();
    Hit(first);
    Hit(second);
    Run(0.2f);
    ASSERT_EQ(board->Calls("piece").size(), 2u);
    EXPECT_TRUE(clear->IsClearing());
    Run(1.0f);
    std::vector<Call> landed = board->Calls("piece landed");
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_NEAR(landed[0].At - start, 1.05, kSlack);
    EXPECT_NE(landed[0].Col, landed[1].Col);  // one piece per cell
    ASSERT_EQ(board->Calls("jigsaw gone").size(), 1u);
    EXPECT_EQ(page->GetElementAt(4, 1), nullptr);
    Run(0.7f);
    EXPECT_TRUE(page->JigsawDatas().empty());
    EXPECT_FALSE(under->IsCovered());
    EXPECT_EQ(under->MatchStatus(), MatchStatus::None);
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ReleaseTest, AJigsawBoxWithNoJigsawLeftGoesWithoutAPiece) {
    auto box = Kind("21#6=1", 3, 3);
    Hit(box);
    Run(1.0f);
    EXPECT_EQ(page->GetElementAt(3, 3), nullptr);
    EXPECT_TRUE(board->Calls("piece").empty());
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ReleaseTest, BlindsCountWhatNoGoalTakesAndRollUpWhenTheLastFlightLands) {
    // Blinds over the top-left 2 x 2 collect three red pieces; the goal wants one red.
    Build({}, R"(,"9":["1:0-0-1-1|2:0|3:1|4:3"])");
    page->CheckElementCovered();
    Goals("1=1");
    auto under = page->GetElementAt(1, 1);
    ASSERT_TRUE(under->IsCovered(ElementCoveredType::Blinds));
    auto blinds = page->BlindsDatas().front();

    double start = Now();
    clear->ClearMatchingGroup(Group({Red(5, 0), Red(5, 1), Red(5, 2)}));
    EXPECT_EQ(RedGoal(), 0);
    EXPECT_EQ(blinds->CurrentCount, 1);  // the goal took the first
    Run(0.5f);
    EXPECT_EQ(blinds->DisplayCount, 3);
    EXPECT_TRUE(clear->IsClearing());
    Run(1.0f);
    EXPECT_EQ(blinds->DisplayCount, 1);
    std::vector<Call> landed = board->Calls("blinds landed");
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_NEAR(landed[1].At - start, 1.0, kSlack);
    EXPECT_FALSE(clear->IsClearing());
    EXPECT_TRUE(board->Calls("blinds gone").empty());

    clear->ClearMatchingGroup(Group({Red(6, 4)}));
    Run(1.1f);
    EXPECT_EQ(board->Calls("blinds gone").size(), 1u);
    EXPECT_EQ(under->MatchStatus(), MatchStatus::Actioning);  // freed once the blinds have rolled up
    Run(0.7f);
    EXPECT_TRUE(page->BlindsDatas().empty());
    EXPECT_FALSE(under->IsCovered());
    EXPECT_EQ(under->MatchStatus(), MatchStatus::None);
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ReleaseTest, BooksFlyToBlindsLateAndSmallAndBoxesAtTheirCollectDelay) {
    // One blinds overlay takes a book, the other a cookie: the book's flight has its own delay.
    Build({}, R"(,"9":["1:0-0-1-1|2:0|3:13|4:1","1:0-5-1-6|2:1|3:14|4:1"])");
    page->CheckElementCovered();
    auto book = Kind("2#6=1", 4, 4);
    auto cookie = Kind("12#6=1", 4, 2);
    cookie->MatchInfo()->CollectDelayTime = 0.25f;
    double start = Now();
    Hit(book);
    Hit(cookie);
    Run(0.1f);
    std::vector<Call> flights = board->Calls("view to blinds");
    ASSERT_EQ(flights.size(), 2u);
    for (const Call& flight : flights) {
        EXPECT_NEAR(flight.Extra, flight.Col == 4 ? 0.8f : 0.25f, 1e-4f) << flight.Col;
    }
    Run(2.0f);
    std::vector<Call> landed = board->Calls("blinds landed");
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_NEAR(landed[0].At - start, 1.25, kSlack);  // the cookie
    EXPECT_NEAR(landed[1].At - start, 1.8, kSlack);   // the book
}

}  // namespace
}  // namespace lb::test
