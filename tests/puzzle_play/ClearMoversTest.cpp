// Yo-yos, kites, clouds, cat houses and rabbit boxes on a board without views.

#include "ClearFixture.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/elements/kinds/PathElements.h"

namespace lb::test {
namespace {

// Adds helpers for elements that travel over the board. They gather hits or pieces first, then sit
// in a waiting list without keeping the board busy, and set off when CheckWaitingWork is called.
// Run alone moves time on but does not start them, so a test can look at the waiting state before
// it calls Settle.
class MoversTest : public ClearingTest {
  protected:
    // Returns the placed record itself, so tests can compare pointers and tell whether this
    // element, and not one like it, stands on a cell.
    ElementDataPtr Kind(const std::string& cell, int row, int col) {
        return Place(ElementFactory::Create(std::make_shared<ElementCfg>(cell, row, col)));
    }
    void Goals(const char* goals) { data->Goal->Init(std::make_shared<GoalCfg>(goals)); }
    int Count(GoalType type) const { return data->Goal->GetGoalItem(type)->Count(); }
    // A neighbouring match hits the element (match type Normal, as a player's line gives it).
    void HitBeside(int row, int col) { clear->ClearMatchingGroup(Group({Red(row, col)})); }
    // Clears red pieces on the cells, as one match.
    void ClearRed(const std::vector<std::pair<int, int>>& cells) {
        // The pieces are collected first and cleared in a single call; a call for each piece would
        // make them separate matches.
        std::vector<ElementDataPtr> reds;
        for (auto [r, c] : cells) {
            reds.push_back(Red(r, c));
        }
        clear->ClearMatchingGroup(Group(reds));
    }
    // What the board's settle check does: start the waiting work until none starts.
    void Settle(float seconds) {
        // Moves on in turns of 0.05 s, so Settle(1.0f) makes about 20. Waiting work is started on
        // turns when nothing is being cleared, but time passes on the busy turns too, or a running
        // flight would never end.
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            if (!clear->IsClearing()) {
                clear->CheckWaitingWork();
            }
            Run(0.05f);
        }
    }
    int Clips(const char* name) const {
        auto clips = board->Calls("clip");
        return static_cast<int>(
            std::count_if(clips.begin(), clips.end(), [name](const Call& c) { return c.Name == name; }));
    }
    // For a fly call, Col holds the goal type and not a column, hence the comparison with
    // GoalType::Rabbit.
    int RabbitFlights() const {
        auto flights = board->Calls("fly");
        return static_cast<int>(std::count_if(
            flights.begin(), flights.end(), [](const Call& c) { return c.Col == static_cast<int>(GoalType::Rabbit); }));
    }
    // No cell may hold a record that stands elsewhere.
    void ExpectPageWhole() {
        // An element of several cells appears under several keys, so the test is whether the
        // entry's key is among the element's own. A mover that leaves its old entry behind, say a
        // yo-yo now at (0, 4) but still listed at (0, 0), fails here.
        for (const auto& [key, e] : page->ElementDatas()) {
            auto keys = e->Keys();
            EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
        }
    }
};

// Yo-yo.

TEST_F(MoversTest, YoYoCountsDownAsPiecesLandThenFliesClearingItsPathOnTheSchedule) {
    // Red at (0,0), count 3, flies right to (0,4) (count 2), then down to (4,4).
    auto yoyo = Kind("29#4=1#a=1>0.0-2>3|1>0.4-2>2|1>4.4", 0, 0);
    auto& y = dynamic_cast<ElementYoYo&>(*yoyo);
    // Two pieces lower the model's count at once, 3 - 2 = 1, while the number shown stays at 3
    // until they arrive between 0.5 s and 1 s later.
    ClearRed({{6, 0}, {6, 1}});
    EXPECT_EQ(y.CollectCount(), 1);
    EXPECT_EQ(y.DisplayCount(), 3);  // lowered only as they land
    Run(0.5f);
    EXPECT_EQ(y.DisplayCount(), 3);
    Run(0.5f);
    EXPECT_EQ(y.DisplayCount(), 1);
    EXPECT_EQ(yoyo->MatchStatus(), MatchStatus::None);
    EXPECT_TRUE(clear->WaitingYoYos().empty());

    // The third piece brings the count to 0. The yo-yo does not fly by itself: it enters the
    // waiting list and the board counts as free until the next check.
    ClearRed({{6, 4}});
    Run(1.2f);
    ASSERT_EQ(clear->WaitingYoYos().size(), 1u);
    EXPECT_FALSE(clear->IsClearing());

    double start = Now();
    // Drops the calls of the gathering, so the shrinks and refills read below belong to the
    // flight.
    board->calls.clear();
    ASSERT_TRUE(clear->CheckWaitingWork());
    EXPECT_EQ(page->GetElementAt(0, 4), yoyo);  // on its target in the model at once
    EXPECT_EQ(page->GetElementAt(0, 0), nullptr);
    Run(1.4f);
    std::map<int, double> shrink;
    for (const Call& c : board->Calls("shrink")) {
        shrink[c.Col] = c.At - start;
    }
    ASSERT_EQ(shrink.size(), 4u);
    // The path is cleared one cell at a time: columns 1 to 4 at 0.633, 0.766, 0.899 and 1.032 s
    // after the start.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(shrink[k], 0.633 + 0.133 * (k - 1), kSlack) << k;
    }
    auto refills = board->Calls("refill");
    ASSERT_FALSE(refills.empty());
    // The cell the yo-yo left refills first, at 0.633 s, the moment the first cell on the path is
    // hit.
    EXPECT_EQ(refills.front().Col, 0);
    EXPECT_NEAR(refills.front().At - start, 0.633, kSlack);
    // At its stop the yo-yo has taken over the next leg: a new count of 2, and Down, because the
    // leg goes from (0, 4) to (4, 4).
    EXPECT_EQ(y.CollectCount(), 2);
    EXPECT_EQ(y.YoYoDirection(), TileDirection::Down);
    EXPECT_TRUE(clear->WaitingYoYos().empty());
    EXPECT_FALSE(clear->IsClearing());

    // The last leg takes it off the board.
    ClearRed({{6, 5}, {6, 6}});
    Settle(3.0f);
    EXPECT_EQ(page->GetElementAt(4, 4), nullptr);
    EXPECT_FALSE(clear->IsClearing());
    ExpectPageWhole();
}

// A piece is not shared out: one red takes both red yo-yos from 2 to 1, and the green one keeps
// its 2.
TEST_F(MoversTest, OnePieceCountsForEveryYoYoOfItsColourThatStillGathers) {
    auto a = Kind("29#4=1#a=1>0.0-2>2|1>0.3", 0, 0);
    auto b = Kind("29#4=1#a=1>6.6-2>2|1>6.3", 6, 6);
    auto green = Kind("29#4=2#a=1>3.6-2>2|1>3.3", 3, 6);
    ClearRed({{3, 0}});
    Run(1.0f);
    EXPECT_EQ(dynamic_cast<ElementYoYo&>(*a).DisplayCount(), 1);
    EXPECT_EQ(dynamic_cast<ElementYoYo&>(*b).DisplayCount(), 1);
    EXPECT_EQ(dynamic_cast<ElementYoYo&>(*green).DisplayCount(), 2);
}

// The landing cell decides whether the flight may start. A yo-yo that cannot land stays in the
// waiting list, neither moving nor blocking the board, and what stands at (0, 2) is left
// untouched.
TEST_F(MoversTest, YoYoWaitsWhileItsLandingCellHoldsWhatTheFlightWouldNotTakeForGood) {
    struct Case {
        const char* Cell;
        bool Waits;
    };
    for (const Case& c : {Case{"40", true}, Case{"25#13=0-2|0-3", true}, Case{"20#4=1", true}, Case{"2#6=3", false},
                          Case{"1#4=2#5=3", false}, Case{"", false}}) {
        SCOPED_TRACE(c.Cell);
        Build({});
        auto yoyo = Kind("29#4=1#a=1>0.0-2>1|1>0.2", 0, 0);
        // Without a cell text, the plain piece that the new board already has there is used.
        ElementDataPtr there = *c.Cell ? Kind(c.Cell, 0, 2) : page->GetElementAt(0, 2);
        ClearRed({{6, 0}});
        // Long enough for a flight, and for many checks that turn the yo-yo down if it has to
        // wait.
        Settle(2.5f);
        if (c.Waits) {
            EXPECT_EQ(page->GetElementAt(0, 0), yoyo);
            EXPECT_EQ(page->GetElementAt(0, 2), there);
            EXPECT_EQ(clear->WaitingYoYos().size(), 1u);
        } else {
            EXPECT_EQ(page->GetElementAt(0, 2), nullptr);  // its last leg: gone, and what stood there too
            EXPECT_TRUE(clear->WaitingYoYos().empty());
        }
        EXPECT_FALSE(clear->IsClearing());
        ExpectPageWhole();
    }
}

// (0, 0) and (2, 5) share neither a row nor a column, so there is no straight path to clear. The
// yo-yo must not set off, and the repeated checks must leave the page as it was.
TEST_F(MoversTest, YoYoWhoseStopsShareNoLineKeepsWaitingAndTheBoardStaysWhole) {
    auto yoyo = Kind("29#4=1#a=1>0.0-2>1|1>2.5", 0, 0);
    ClearRed({{6, 0}});
    Settle(2.5f);
    EXPECT_EQ(page->GetElementAt(0, 0), yoyo);
    EXPECT_EQ(clear->WaitingYoYos().size(), 1u);
    EXPECT_FALSE(clear->IsClearing());
    ExpectPageWhole();
}

// Kite.

TEST_F(MoversTest, KiteHitTwiceFliesTwoCellsClearingWhatItLandsOnThenRests) {
    auto kite = Kind("25#13=1-0|1-4", 1, 0);
    auto& k = dynamic_cast<ElementKite&>(*kite);
    auto first = page->GetElementAt(1, 1);
    // Two neighbouring matches, above and below, give one step each. The steps add up before the
    // kite moves.
    HitBeside(0, 0);
    HitBeside(2, 0);
    Run(0.5f);
    EXPECT_EQ(k.MoveSteps(), 2);
    ASSERT_EQ(clear->WaitingKites().size(), 1u);
    double start = Now();
    board->calls.clear();
    ASSERT_TRUE(clear->CheckWaitingWork());
    Run(0.1f);
    auto shrink = board->Calls("shrink");
    // At 0.1 s only the hit of the first step, due at 0.09 s, has happened. The second step starts
    // at 0.18 s.
    ASSERT_EQ(shrink.size(), 1u);
    EXPECT_EQ(shrink[0].Col, 1);
    EXPECT_NEAR(shrink[0].At - start, 0.09, kSlack);
    Run(0.4f);
    EXPECT_EQ(page->GetElementAt(1, 2), kite);
    EXPECT_EQ(k.MoveSteps(), 0);
    EXPECT_TRUE(clear->WaitingKites().empty());
    // The record is still readable after leaving the page, because the test holds its own pointer
    // to it.
    EXPECT_EQ(first->MatchStatus(), MatchStatus::Cleared);
    // Its line follows it a cell at a time: the piece it leaves goes after 0.06 s, the piece it takes after
    // 0.12 s, when the line starts again there towards the next cell. The second step starts at 0.18 s.
    auto gone = board->Calls("line gone");
    auto drawn = board->Calls("line");
    ASSERT_EQ(gone.size(), 4u);
    ASSERT_EQ(drawn.size(), 2u);
    // Two entries in gone and one in drawn belong to a step. For the second step, the piece on
    // column 1 goes at 0.18 + 0.06 = 0.24 s, the one on column 2 at 0.18 + 0.12 = 0.30 s, and the
    // line is drawn anew from column 2 at that same moment.
    for (int step = 0; step < 2; ++step) {
        const double at = start + 0.18 * step;
        EXPECT_EQ(gone[2 * step].Col, step);
        EXPECT_NEAR(gone[2 * step].At - at, 0.06, kSlack);
        EXPECT_EQ(gone[2 * step + 1].Col, step + 1);
        EXPECT_NEAR(gone[2 * step + 1].At - at, 0.12, kSlack);
        EXPECT_EQ(drawn[step].Col, step + 1);
        EXPECT_EQ(drawn[step].Extra, static_cast<float>(TileDirection::Right));
        EXPECT_NEAR(drawn[step].At - at, 0.12, kSlack);
    }
    Run(0.5f);
    EXPECT_FALSE(clear->IsClearing());
    ExpectPageWhole();
}

// Three hits give three steps, but the path from (1, 0) to (1, 1) has room for one. Arriving ends
// the kite: it is counted and removed, and the steps left over must not keep it in the waiting
// list.
TEST_F(MoversTest, KiteAtTheEndOfItsPathIsCollectedEvenWithStepsLeft) {
    Goals("27=1");
    auto kite = Kind("25#13=1-0|1-1", 1, 0);
    for (int hit = 0; hit < 3; ++hit) {
        HitBeside(0, 0);
        Run(0.3f);
    }
    Settle(2.0f);
    EXPECT_EQ(Count(GoalType::Kite), 0);
    EXPECT_EQ(page->GetElementAt(1, 1), nullptr);
    EXPECT_TRUE(clear->WaitingKites().empty());
    EXPECT_FALSE(clear->IsClearing());
}

// One hit gives one step towards (1, 1). What stands there decides: a milkshake changes places
// with the kite, the spool is taken and leaves the old cell empty, and the others make the kite
// wait with its step unspent.
TEST_F(MoversTest, KiteSwapsWithAFreeMilkshakeTakesItsSpoolAndWaitsAtWhatItCannotTake) {
    struct Case {
        const char* Cell;
        const char* Expect;  // what stands on the kite's old cell, or "wait"
    };
    for (const Case& c : {Case{"7", "milkshake"}, Case{"7#7=1=1", "wait"}, Case{"26", "empty"}, Case{"40", "wait"},
                          Case{"20#4=1", "wait"}}) {
        SCOPED_TRACE(c.Cell);
        Build({});
        auto kite = Kind("25#13=1-0|1-3", 1, 0);
        auto there = Kind(c.Cell, 1, 1);
        HitBeside(0, 0);
        Settle(1.0f);
        std::string expect = c.Expect;
        if (expect == "wait") {
            EXPECT_EQ(page->GetElementAt(1, 0), kite);
            EXPECT_EQ(page->GetElementAt(1, 1), there);
            EXPECT_EQ(clear->WaitingKites().size(), 1u);
        } else {
            EXPECT_EQ(page->GetElementAt(1, 1), kite);
            EXPECT_EQ(page->GetElementAt(1, 0), expect == "milkshake" ? there : nullptr);
        }
        EXPECT_FALSE(clear->IsClearing());
        ExpectPageWhole();
    }
}

// Clouds.

TEST_F(MoversTest, CloudsStepOverTheirRainbowsAndAreCollectedTogetherWhenTheyMeet) {
    // Two clouds face each other over three rainbows. The first has two steps and stops on column
    // 2, which counts nothing. The second takes the rainbow on column 3, stands next to the first,
    // and the meeting counts both.
    Goals("34=2");
    auto a = Kind("41#13=1-0|1-4", 1, 0);
    auto b = Kind("41#13=1-4|1-0", 1, 4);
    for (int c = 1; c <= 3; ++c) {
        Kind("42", 1, c);
    }
    HitBeside(0, 0);
    HitBeside(2, 0);
    Settle(1.0f);
    EXPECT_EQ(page->GetElementAt(1, 2), a);
    EXPECT_EQ(page->GetElementAt(1, 1), nullptr);  // the rainbow behind it is gone
    EXPECT_TRUE(clear->WaitingClouds().empty());
    EXPECT_EQ(Count(GoalType::Clouds), 2);

    HitBeside(0, 4);  // the other one takes the last rainbow and meets it
    Settle(1.5f);
    EXPECT_EQ(Count(GoalType::Clouds), 0);
    EXPECT_EQ(page->GetElementAt(1, 2), nullptr);
    EXPECT_EQ(page->GetElementAt(1, 3), nullptr);
    EXPECT_TRUE(clear->WaitingClouds().empty());
    EXPECT_FALSE(clear->IsClearing());
    EXPECT_EQ(b->MatchStatus(), MatchStatus::Cleared);
}

// With a goal of 2 both clouds count and stay another 0.3 s. With a goal of 1 the arriving cloud
// fills it, the one it meets no longer counts, and they leave in the same tick.
TEST_F(MoversTest, CloudsThatMeetLeaveAMomentLaterOnlyWhenTheOneMetCountsForTheGoal) {
    struct Case {
        const char* goals;
        float leaveAfterMeeting;  // from the tick at which the arriving cloud was counted
    };
    for (const Case& c : {Case{"34=2", 0.3f}, Case{"34=1", 0.0f}}) {
        SCOPED_TRACE(c.goals);
        // Called by hand, since the framework runs it once per test and not once per case.
        SetUp();
        Goals(c.goals);
        auto a = Kind("41#13=1-0|1-2", 1, 0);
        Kind("42", 1, 1);
        auto b = Kind("41#13=1-2|1-0", 1, 2);
        const int before = Count(GoalType::Clouds);
        HitBeside(0, 0);
        float met = -1.0f;
        float gone = -1.0f;
        // Looks at the board after each turn of 0.05 s, so met and gone are exact to one tick; the
        // tolerance of 0.06 below is just above that. Both start at -1 to mark that the moment has
        // not come yet.
        for (float t = 0.0f; t < 2.0f && gone < 0.0f; t += 0.05f) {
            Settle(0.05f);
            if (met < 0.0f && Count(GoalType::Clouds) < before) {
                met = t;
            }
            // True once neither cloud is on its cell of the meeting, (1, 1) for the one that moved
            // and (1, 2) for the other.
            if (page->GetElementAt(1, 1) != a && page->GetElementAt(1, 2) != b) {
                gone = t;
            }
        }
        ASSERT_GE(met, 0.0f);
        EXPECT_NEAR(gone - met, c.leaveAfterMeeting, 0.06f);
        EXPECT_EQ(Count(GoalType::Clouds), 0);
        EXPECT_FALSE(clear->IsClearing());
        // The start piece under the moving cloud went with it; none followed onto the cell beside the other.
        // At the meeting both ends of the chain go at once, and counted clouds settle before they leave.
        EXPECT_TRUE(board->Calls("start").empty());
        auto ends = board->Calls("start gone");
        ASSERT_EQ(ends.size(), 3u);
        EXPECT_EQ(ends[0].Col, 0);
        std::vector<Call> views = board->Calls("gone");
        auto left = std::find_if(views.begin(), views.end(), [](const Call& v) { return v.Col == 2; });
        ASSERT_NE(left, views.end());
        // The first entry belongs to the start of the move; entries 1 and 2 are the two ends
        // removed at the meeting.
        for (int i : {1, 2}) {
            EXPECT_NEAR(left->At - ends[i].At, c.leaveAfterMeeting, kSlack);
        }
        // The two ends stand on columns 1 and 2, but their order is left open, so the sum is
        // compared.
        EXPECT_EQ(ends[1].Col + ends[2].Col, 3);
        EXPECT_EQ(Clips("Collect"), c.leaveAfterMeeting > 0.0f ? 2 : 0);
    }
}

// Three hits give three steps, but there is one rainbow. The cloud takes it, finds no trail
// beyond, and must drop the remaining steps instead of waiting for a rainbow that does not come.
TEST_F(MoversTest, CloudsOnABrokenTrailComeToRestAndLeaveTheWaitingList) {
    auto cloud = Kind("41#13=1-0|1-4", 1, 0);
    Kind("42", 1, 1);  // then a plain piece where the trail should go on
    for (int hit = 0; hit < 3; ++hit) {
        HitBeside(0, 0);
        Run(0.2f);
    }
    // Read before settling: coming to rest has to ask the board to settle again, as the moves have
    // left empty cells.
    int settles = board->settleChecks;
    Settle(1.0f);
    EXPECT_EQ(page->GetElementAt(1, 1), cloud);
    EXPECT_TRUE(clear->WaitingClouds().empty());
    EXPECT_EQ(cloud->MatchStatus(), MatchStatus::None);
    EXPECT_GT(board->settleChecks, settles);
    EXPECT_FALSE(clear->IsClearing());
}

// Cat houses.

TEST_F(MoversTest, CatJumpsToAClosedNeighbourAndCountsOnlyWhenCaughtInItsDestroyedHouse) {
    // A cat that is out escapes into a closed house beside it, even if its own house is destroyed
    // by the hit, and then the goal stays at 3. With no house to go to, it is caught and the goal
    // falls to 2. A house whose cat was in changes nothing next door.
    struct Case {
        const char* Source;
        const char* Neighbour;  // right of it; "" for none
        int SourceLevel;        // after the hit
        bool NeighbourCatOut;
        int Goal;  // Cat goal left of 3
    };
    for (const Case& c : {Case{"13#6=2#11=1", "13#6=3", 1, true, 3}, Case{"13#6=1#11=1", "13#6=3", 0, true, 3},
                          Case{"13#6=1#11=1", "", 0, false, 2}, Case{"13#6=2", "13#6=3", 1, false, 3}}) {
        SCOPED_TRACE(std::string(c.Source) + " / " + c.Neighbour);
        Build({});
        Goals("15=3");
        auto source = Kind(c.Source, 3, 3);
        auto neighbour = *c.Neighbour ? Kind(c.Neighbour, 3, 4) : nullptr;
        // (2, 3) touches the source at (3, 3) but not the neighbour at (3, 4), so whatever changes
        // there comes from the jump.
        HitBeside(2, 3);
        Run(1.5f);
        EXPECT_EQ(static_cast<int>(source->ElementLevel()), c.SourceLevel);
        EXPECT_EQ(page->GetElementAt(3, 3) == source, c.SourceLevel > 0);
        if (c.SourceLevel > 0) {
            EXPECT_FALSE(dynamic_cast<ElementCatHouse&>(*source).IsCatOut());
        }
        if (neighbour) {
            EXPECT_EQ(dynamic_cast<ElementCatHouse&>(*neighbour).IsCatOut(), c.NeighbourCatOut);
            EXPECT_EQ(neighbour->ElementLevel(), ElementLevel::Lv3);  // not hit itself
        }
        EXPECT_EQ(Count(GoalType::Cat), c.Goal);
        EXPECT_FALSE(clear->IsClearing());
    }
}

TEST_F(MoversTest, CatShowsOnItsNewHouseHalfASecondAfterALeaveFromAHouseThatStays) {
    auto source = Kind("13#6=2#11=1", 3, 3);
    auto neighbour = Kind("13#6=3", 3, 4);
    double start = Now();
    HitBeside(2, 3);
    auto& n = dynamic_cast<ElementCatHouse&>(*neighbour);
    // Runs frame by frame to catch the moment the cat shows. The limit of 2 s ends the loop if it
    // never does, and the time check below then fails.
    while (!n.IsCatOut() && Now() - start < 2.0) {
        Run(kFrame);
    }
    EXPECT_NEAR(Now() - start, 0.5, kSlack);
    Run(1.0f);
    EXPECT_EQ(neighbour->MatchStatus(), MatchStatus::None);
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(MoversTest, ACatJumpsIntoAHouseWhoseOwnCatLeavesInTheSameHitWhichThenPlaysLonger) {
    // C (closed) - A (cat out) - B (cat out); the match hits A and B. A's cat jumps to C, then B's into A.
    auto c = Kind("13#6=2", 3, 2);
    auto a = Kind("13#6=3#11=1", 3, 3);
    auto b = Kind("13#6=2#11=1", 3, 4);
    double start = Now();
    // The pieces stand above the middle and the right house, so the left one is not hit and keeps
    // Lv2, while the others lose a level each.
    ClearRed({{2, 3}, {2, 4}});
    double released = -1.0;
    while (Now() - start < 2.0) {
        Run(kFrame);
        // Keeps the first frame at which the middle house is free again. The guard on released
        // stops later frames from overwriting it.
        if (released < 0.0 && a->MatchStatus() == MatchStatus::None) {
            released = Now() - start;
        }
    }
    EXPECT_NEAR(released, 0.8, kSlack);  // a cat leaves and another comes out: the longer part
    EXPECT_TRUE(dynamic_cast<ElementCatHouse&>(*a).IsCatOut());
    EXPECT_EQ(a->ElementLevel(), ElementLevel::Lv2);
    EXPECT_FALSE(dynamic_cast<ElementCatHouse&>(*b).IsCatOut());
    EXPECT_EQ(b->ElementLevel(), ElementLevel::Lv1);
    EXPECT_TRUE(dynamic_cast<ElementCatHouse&>(*c).IsCatOut());
    EXPECT_EQ(c->ElementLevel(), ElementLevel::Lv2);
    EXPECT_FALSE(clear->IsClearing());
}

// Rabbit boxes.

TEST_F(MoversTest, RabbitsBoxHitMissedThenHitFourMovesRunningCompletesAndCountsFour) {
    Goals("35=8");
    auto box = Kind("43", 2, 2);
    auto& rabbits = dynamic_cast<ElementRabbits&>(*box);
    ASSERT_EQ(box->Width(), 2);
    // Plays one move: an optional hit from (1, 2) above the box, a second for it to finish, then
    // the check made after a move. A move without a hit costs one step of progress, which gives 1,
    // 0, 1, 2, 3 for the five moves below.
    auto move = [&](bool hit) {
        if (hit) {
            HitBeside(1, 2);
        }
        Run(1.0f);
        clear->CheckRegressRabbits();
        return rabbits.Progress();
    };
    std::vector<int> progress;
    for (bool hit : {true, false, true, true, true}) {
        progress.push_back(move(hit));
    }
    EXPECT_EQ(progress, (std::vector<int>{1, 0, 1, 2, 3}));
    EXPECT_EQ(Count(GoalType::Rabbit), 8);
    // Not played through move, because the goal has to be read before any time runs: the fourth
    // step completes the box and counts its four rabbits at once, 8 - 4 = 4.
    HitBeside(1, 2);
    EXPECT_EQ(Count(GoalType::Rabbit), 4);  // counted at once
    Run(1.5f);
    EXPECT_EQ(page->GetElementAt(2, 2), nullptr);
    // (3, 3) is the corner opposite (2, 2), so the whole box has gone and not just its first cell.
    EXPECT_EQ(page->GetElementAt(3, 3), nullptr);
    EXPECT_EQ(RabbitFlights(), 4);
    EXPECT_FALSE(clear->IsClearing());
}

// The box goes after four hits in both cases, but the flights follow the goal: none when it asks
// for no rabbits, and 2 of the 4 when it has room for two.
TEST_F(MoversTest, RabbitsFlyOnlyWhatTheGoalCounted) {
    for (const char* goals : {"1=5", "35=2"}) {
        SCOPED_TRACE(goals);
        Build({});
        Goals(goals);
        auto box = Kind("43", 2, 2);
        for (int hit = 0; hit < 4; ++hit) {
            HitBeside(1, 2);
            Run(1.0f);
        }
        EXPECT_EQ(page->GetElementAt(2, 2), nullptr);
        EXPECT_EQ(RabbitFlights(), std::string(goals) == "35=2" ? 2 : 0);
    }
}

}  // namespace
}  // namespace lb::test
