#include <fstream>
#include <sstream>
#include "engine/core/SourceTree.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "BoardFixture.h"
#include "puzzle/play/controller/BoardBot.h"
#include "puzzle/play/refill/RepairController.h"

namespace lb::test {
namespace {

// A 5 x 5 board: dragging (2,1) up to (1,1) puts red between the reds of row 1.
const std::vector<std::string> kSwapBoard = {
    "23423", "14134", "31242", "24323", "32434",
};

TEST(BoardSwap, MatchingSwapCostsOneMoveAndRefillsTheColumns) {
    BoardFixture f(kSwapBoard);
    f.board->StartGame();
    ASSERT_EQ(f.Color(2, 1), ElementColor::Red);
    f.settles = 0;
    f.Drag(2, 1, 1, 1);
    EXPECT_TRUE(f.board->IsRepairingElements());
    f.Run(0.21f);
    EXPECT_EQ(f.moves, 1);
    EXPECT_EQ(f.Color(1, 1), ElementColor::Red);
    EXPECT_EQ(f.game->Goal->GetGoalItem(GoalType::Normal_1)->Count(), 27);
    f.Run(0.3f);  // gone from the page 0.5 s after the drag
    EXPECT_EQ(f.settles, 0);
    f.Run(3.0f);
    EXPECT_EQ(f.settles, 1);
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            EXPECT_NE(f.page->GetElementAt(row, col), nullptr) << row << "," << col;
        }
    }
}

TEST(BoardSwap, ASpecialSwappedOffCarpetTakesItAlongAndItsBlastLaysIt) {
    // The bomb at (1,2) stands on carpet; the piece it swaps with matches nothing.
    std::string json = PlainLevelJson({"23423", "14B34", "31242", "24323", "32434"});
    const std::string plain = "\"1\":\"3,3,3,3,3\"";
    ASSERT_NE(json.find(plain), std::string::npos);
    json.replace(json.find(plain), plain.size(), "\"1\":\"3,3,3|2:2#1,3,3\"");
    BoardFixture f(json, 7);
    f.board->StartGame();
    ASSERT_TRUE(f.page->IsCoveredCarpet(1, 2));
    f.Drag(1, 2, 2, 2);
    f.Run(10.0f);
    EXPECT_EQ(f.moves, 1);
    EXPECT_TRUE(f.page->IsCoveredCarpet(2, 2));  // where the bomb went off
    EXPECT_TRUE(f.page->IsCoveredCarpet(4, 4));  // the far corner of its square
    for (const auto& problem : BoardBot::CheckInvariants(*f.board)) {
        ADD_FAILURE() << problem;
    }
}

TEST(BoardSwap, SwapWithoutMatchGoesBackWithoutAMove) {
    BoardFixture f(kSwapBoard);
    f.board->StartGame();
    f.settles = 0;
    f.Drag(4, 0, 4, 1);
    EXPECT_EQ(f.Color(4, 0), ElementColor::Green);  // out
    f.Run(0.21f);
    EXPECT_TRUE(f.board->IsRepairingElements());  // and on its way back
    EXPECT_EQ(f.settles, 0);
    f.Run(0.2f);
    EXPECT_EQ(f.Color(4, 0), ElementColor::Yellow);
    EXPECT_EQ(f.moves, 0);
    EXPECT_EQ(f.settles, 1);
}

TEST(BoardTouch, DragMustExceedHalfACell) {
    BoardFixture f(kSwapBoard);
    f.board->StartGame();
    glm::vec2 a = f.At(2, 1);
    float half = BoardGeometry::kHalfTile;
    f.board->OnTouchBegan(a.x, a.y);
    f.board->OnTouchMoved(a.x, a.y + half);  // exactly half: nothing
    EXPECT_FALSE(f.board->IsRepairingElements());
    f.board->OnTouchMoved(a.x + 0.01f, a.y + half + 0.01f);
    EXPECT_TRUE(f.board->IsRepairingElements());
    f.Run(0.21f);
    EXPECT_EQ(f.Color(1, 1), ElementColor::Red);
}

TEST(BoardTouch, TapThenNeighbourSwapsAndFarTapMovesTheSelection) {
    BoardFixture f(kSwapBoard);
    f.board->StartGame();
    glm::vec2 a = f.At(2, 1);
    glm::vec2 far = f.At(4, 4);
    f.board->OnTouchBegan(a.x, a.y);
    f.board->OnTouchEnded(a.x, a.y);
    ASSERT_TRUE(f.board->SelectedElementNode());
    f.board->OnTouchBegan(far.x, far.y);
    f.board->OnTouchEnded(far.x, far.y);
    EXPECT_EQ(f.board->SelectedElementNode()->Element->Key(), TilePos(4, 4).Key());
    glm::vec2 b = f.At(1, 1);
    f.board->OnTouchBegan(a.x, a.y);
    f.board->OnTouchEnded(a.x, a.y);
    f.board->OnTouchBegan(b.x, b.y);
    f.board->OnTouchEnded(b.x, b.y);
    f.Run(0.21f);
    EXPECT_EQ(f.moves, 1);
}

TEST(BoardRefill, ClearedCellsFillFromAboveAndFromTheSpawnRow) {
    BoardFixture f({"12", "21", "12", "21"});
    f.board->StartGame();
    auto bottom = f.page->GetElementAt(3, 0);
    auto above = f.page->GetElementAt(2, 0);
    auto group = std::make_shared<MatchingGroup>();
    group->AddMatchingElement(bottom, MatchType::Normal, false);
    f.board->ClearMatchingGroup(group);
    f.Run(2.0f);
    EXPECT_EQ(f.page->GetElementAt(3, 0), above);
    EXPECT_NE(f.page->GetElementAt(0, 0), nullptr);
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
}

// Under a hole only diagonal slides refill a column: a sliding piece goes straight for its new cell, both
// ways at once, never first sideways over the piece beside it.
TEST(BoardRefill, ADiagonalSlideCutsTheCornerToItsCell) {
    std::string json = PlainLevelJson({"23423", "34.34", "42342", "23423", "34C34"});
    const std::string solid = "\"1\":\"3,3,3,3,3\"";
    json.replace(json.find(solid), solid.size(), "\"1\":\"3,3,0,3,3\"");
    BoardFixture f(json, 7);
    f.board->StartGame();
    f.Run(0.05f);
    const glm::vec2 tap = f.At(4, 2);
    f.board->OnTouchBegan(tap.x, tap.y);
    f.board->OnTouchEnded(tap.x, tap.y);
    int sampled = 0;
    for (int frame = 0; frame < 240; ++frame) {
        f.Run(1.0f / 60.0f);
        for (const auto& [key, piece] : f.board->ElementNodes()) {
            const MoveInfo* info = piece->Element->MoveInfo().get();
            const auto& from = info ? info->FromMovePath() : nullptr;
            const auto& to = info ? info->ToMovePath() : nullptr;
            if (!from || !to || from->Row == to->Row || from->Col == to->Col ||
                piece->Element->MoveStatus() != MoveStatus::Moving) {
                continue;
            }
            const glm::vec2 done = (piece->Position - from->Position) / (to->Position - from->Position);
            EXPECT_NEAR(done.x, done.y, 0.02f) << frame;
            ++sampled;
        }
    }
    EXPECT_GT(sampled, 2);
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
}

TEST(BoardRefill, ShuffleKeepsTheBoardWholeAndLeavesAMove) {
    BoardFixture f(kSwapBoard);
    f.board->StartGame();
    int succeeded = 0;
    f.board->RepairController().OnShuffleElementsSuccess.Add(f.board, [&] { ++succeeded; });
    ASSERT_TRUE(f.board->RepairController().ShuffleElements(false));
    f.Run(1.4f);
    EXPECT_EQ(succeeded, 1);
    f.page->CheckMovable();
    EXPECT_GT(f.page->GetMatchHintsCount(), 0);
    f.Run(3.0f);
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
}

TEST(BoardRefill, AShuffleThatMustKeepALineClearsItAfterItsReportAndSettlesAgain) {
    // Three cells in a row with nothing to refill them: no swap can ever match, so the shuffle recolours until it
    // has to take a board with a line of three, which goes off after the shuffle reports.
    const std::string json = R"({"3":5,"6":"1=3","4":[1,2],"5":[{"1":"0,0","2":{"0":"3,3,3"},"3":{"0":",,"}}]})";
    BoardFixture f(json, 5);
    f.board->StartGame();
    f.Run(0.5f);
    const int settles = f.settles;
    bool busyAfterReport = false;
    f.board->RepairController().OnShuffleElementsSuccess.Add(f.board, [&] {
        f.scoped.world.Timers().After(f.board, 0.0f, [&] { busyAfterReport = f.board->IsRepairingElements(); });
    });
    ASSERT_TRUE(f.board->RepairController().ShuffleElements(false));
    f.Run(1.5f);
    EXPECT_TRUE(busyAfterReport);
    f.Run(2.0f);
    EXPECT_GT(f.settles, settles);
    EXPECT_FALSE(f.board->IsRepairingElements());
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
    // The bot takes the board's next settling, not the shuffle's report, for the end of the shuffle.
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        BotGame game = BoardBot::Play(json, seed);
        EXPECT_TRUE(game.Problems.empty()) << seed << ": " << (game.Problems.empty() ? "" : game.Problems[0]);
        EXPECT_TRUE(game.Failed) << seed << ": the emptied row cannot be shuffled again";
    }
}

TEST(BoardLife, LeavingMidCascadeRunsNothingLater) {
    auto f = std::make_unique<BoardFixture>(kSwapBoard);
    f->board->StartGame();
    f->Drag(2, 1, 1, 1);
    f->Run(0.3f);
    f->board->GetObject().DestroyNow();
    f->Run(3.0f);  // the pending clears and flights end with the board
    SUCCEED();
}

std::string ReadFixture(const std::string& name) {
    std::ifstream in((std::string(::lb::SourceTreeDir()) + "/tests/data") + "/puzzle_controller/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BoardBotPlay, PlaysWholeGamesWithoutBreakingTheBoard) {
    // An open board; one whose lower half is fed through portals over a gap, with a hole and a wall; belts.
    for (const char* name : {"plain_board.json", "portal_board.json", "belt_board.json"}) {
        SCOPED_TRACE(name);
        std::string level = ReadFixture(name);
        ASSERT_FALSE(level.empty());
        int won = 0;
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            BotGame game = BoardBot::Play(level, seed);
            EXPECT_FALSE(game.Stuck) << seed;
            EXPECT_TRUE(game.Problems.empty()) << seed << ": " << (game.Problems.empty() ? "" : game.Problems[0]);
            EXPECT_GT(game.MovesUsed, 0);
            won += game.Won ? 1 : 0;
        }
        EXPECT_GT(won, 0);
    }
}

TEST(BoardBotPlay, ASpecialMadeFromAFallingPieceStartsAtRest) {
    // Hay over the board; on this seed a cascade lines up a piece that is still falling, and the special made
    // from it once kept the piece's moving status, in no list that would ever end it.
    std::string level = ReadFixture("hay_board.json");
    ASSERT_FALSE(level.empty());
    BotGame game = BoardBot::Play(level, 1011);
    EXPECT_TRUE(game.Problems.empty()) << (game.Problems.empty() ? "" : game.Problems[0]);
}

TEST(BoardRefill, CellsThatFeedEachOtherThroughPortalsDoNotPullForEver) {
    std::string json = R"({"3":5,"6":"1=3","4":[1,2,3,4],"5":[{"1":"0,0","2":{"0":"3|8:1#0#0#0","1":"3|8:0#0#1#0"},)"
                       R"("3":{"0":"-1","1":"-1"}}]})";
    BoardFixture f(json, 3);
    EXPECT_FALSE(f.board->RepairController().RepairElementAt(0, 0));
    EXPECT_FALSE(f.board->RepairController().RepairElementAt(1, 0));
}

// One column: a spawn cell, the portal's entrance, `gap` holes, the exit (empty) and a cell under it; the
// mouths' tiles take the gravities given (0 down, 1 left, 2 right, 3 up).
std::string PortalColumnJson(int gap, int entranceGravity, int exitGravity) {
    const int exit = 2 + gap;
    const auto gravity = [](int g) { return g == 0 ? std::string() : "|9:" + std::to_string(g); };
    std::string tiles = "\"0\":\"1\",\"1\":\"3" + gravity(entranceGravity) + "\"";
    std::string cells = "\"0\":\"#4=1\",\"1\":\"#4=2\"";
    for (int row = 2; row < exit; ++row) {
        tiles += ",\"" + std::to_string(row) + "\":\"0\"";
        cells += ",\"" + std::to_string(row) + "\":\"-1\"";
    }
    const std::string e = std::to_string(exit);
    const std::string under = std::to_string(exit + 1);
    tiles += ",\"" + e + "\":\"3|8:1#0#" + e + "#0" + gravity(exitGravity) + "\",\"" + under + "\":\"3\"";
    cells += ",\"" + e + "\":\"-1\",\"" + under + "\":\"#4=3\"";
    return R"({"3":5,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0","2":{)" + tiles + "},\"3\":{" + cells + "}}]}";
}

// A piece goes through a portal by one step that carries the whole passage: it sinks half a cell into the
// entrance along the entrance's gravity, shrinking, comes out half a cell short of the exit against the
// exit's gravity and grows back on its way there. So the passage takes as long as a fall of one cell,
// however far apart the mouths are and whichever way their tiles fall.
TEST(BoardRefill, APortalPassageIsOneStepThatLastsAsLongAsAFallOfOneCell) {
    struct Case {
        int gap;
        TileGravity entrance;
        TileGravity exit;
        int beyondRow, beyondCol;  // the cell past the entrance
        int beforeRow, beforeCol;  // the cell before the exit, relative to the exit
    };
    const Case cases[] = {
        {1, TileGravity::Down, TileGravity::Down, 2, 0, -1, 0},
        {4, TileGravity::Down, TileGravity::Down, 2, 0, -1, 0},
        {2, TileGravity::Right, TileGravity::Left, 1, 1, 0, 1},
        {2, TileGravity::Left, TileGravity::Right, 1, -1, 0, -1},
    };
    std::vector<float> landings;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " gravities " << static_cast<int>(c.entrance) << "/"
                                        << static_cast<int>(c.exit));
        BoardFixture f(PortalColumnJson(c.gap, static_cast<int>(c.entrance), static_cast<int>(c.exit)), 3);
        const int exit = 2 + c.gap;
        auto piece = f.page->GetElementAt(1, 0);
        f.board->StartGame();  // the empty exit pulls the entrance's piece through
        ASSERT_EQ(piece->MoveStatus(), MoveStatus::PortalExit);
        EXPECT_EQ(f.page->GetElementAt(exit, 0), piece);
        const MoveInfo* info = piece->MoveInfo().get();
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->MovePaths().size(), 1u);
        const MoveTilePos& step = *info->MovePaths().front();
        EXPECT_EQ(step.Row, c.beyondRow);
        EXPECT_EQ(step.Col, c.beyondCol);
        EXPECT_EQ(step.PortalExit_1, f.board->GetTilePosition(1, 0));
        EXPECT_EQ(step.PortalExit_2, f.board->GetTilePosition(c.beyondRow, c.beyondCol));
        EXPECT_EQ(step.PortalEnter_1, f.board->GetTilePosition(exit + c.beforeRow, c.beforeCol));
        EXPECT_EQ(step.PortalEnter_2, f.board->GetTilePosition(exit, 0));
        EXPECT_EQ(step.PortalEnterGravity, c.exit);

        BoardPiecePtr node = f.board->GetElementNode(exit, 0);
        ASSERT_EQ(node->Element, piece);
        // Where it may be: on the way from a mouth's cell centre to that cell's edge on the side it passes.
        const auto onWay = [](glm::vec2 at, glm::vec2 centre, glm::vec2 beyond) {
            return glm::distance(at, centre) <= BoardGeometry::kHalfTile + 1e-4f &&
                   glm::distance(at, centre) + glm::distance(at, beyond) <= BoardGeometry::kTileSize + 1e-4f;
        };
        const glm::vec2 entrance = step.PortalExit_1;
        const glm::vec2 beyond = step.PortalExit_2;
        const glm::vec2 mouth = step.PortalEnter_2;
        const glm::vec2 before = step.PortalEnter_1;
        float smallest = 1.0f;
        float t = 0.0f;
        bool rose = false;
        while (piece->MoveStatus() != MoveStatus::None && t < 1.0f) {
            f.Run(1.0f / 60.0f);
            t += 1.0f / 60.0f;
            const MoveStatus status = piece->MoveStatus();
            if (status == MoveStatus::PortalExit) {
                EXPECT_TRUE(onWay(node->Position, entrance, beyond)) << t;
            } else if (status == MoveStatus::PortalEnter) {
                rose = true;
                EXPECT_TRUE(onWay(node->Position, mouth, before)) << t;
            }
            smallest = std::min(smallest, node->Scale);
        }
        EXPECT_TRUE(rose);
        EXPECT_LT(smallest, 0.45f);
        EXPECT_EQ(node->Scale, 1.0f);
        EXPECT_EQ(node->Position, mouth);
        landings.push_back(t);
        f.Run(3.0f);
        EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
        if (c.entrance == TileGravity::Down) {
            EXPECT_NE(f.page->GetElementAt(1, 0), nullptr) << "the pieces behind follow";
        }
    }
    // 1.14 from rest at 3.3 with the fall's acceleration: about 0.17 s.
    EXPECT_NEAR(landings[0], 0.175f, 0.03f);
    for (float landing : landings) {
        EXPECT_NEAR(landing, landings[0], 1.5f / 60.0f);
    }
}

TEST(BoardBotPlay, ASeedReplaysTheGameExactly) {
    std::string level = ReadFixture("plain_board.json");
    BotGame a = BoardBot::Play(level, 42);
    BotGame b = BoardBot::Play(level, 42);
    BotGame c = BoardBot::Play(level, 43);
    EXPECT_EQ(a.Trace, b.Trace);
    EXPECT_EQ(a.MovesUsed, b.MovesUsed);
    EXPECT_NE(a.Trace, c.Trace);
}

TEST(BoardBotPlay, AMalformedLevelIsAProblemNotACrash) {
    BotGame game = BoardBot::Play("{\"5\":", 1);
    EXPECT_FALSE(game.Problems.empty());
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

TEST(BoardHint, ShowsAfterFiveIdleSecondsForFourAndAHalfThenAgainAtEleven) {
    BoardFixture f(kSwapBoard);
    f.board->StartGame();
    f.Run(4.9f);
    EXPECT_TRUE(f.board->MatchHintElements().empty());
    f.Run(0.2f);
    const std::vector<ElementDataPtr> first = f.board->MatchHintElements();
    EXPECT_FALSE(first.empty());
    f.Run(4.3f);  // 9.4 s
    EXPECT_FALSE(f.board->MatchHintElements().empty());
    f.Run(0.2f);  // 9.6 s
    EXPECT_TRUE(f.board->MatchHintElements().empty());
    f.Run(1.5f);  // 11.1 s
    EXPECT_FALSE(f.board->MatchHintElements().empty());
    ASSERT_GE(f.page->GetMatchHintsCount(), 2);
    EXPECT_NE(f.board->MatchHintElements(), first) << "the next hint is the finder's next move";
    f.Drag(2, 1, 1, 1);  // a move ends the hint and restarts the idle count
    EXPECT_TRUE(f.board->MatchHintElements().empty());
}

TEST(BoardHint, NoHintWithTheSettingOff) {
    BoardFixture f(kSwapBoard);
    f.board->StartGame(false);
    f.Run(12.0f);
    EXPECT_TRUE(f.board->MatchHintElements().empty());
}

TEST(BoardDelayedExplosion, OneGoesOffPerIntervalAndMovingOnesWait) {
    BoardFixture f(kSwapBoard);
    f.board->StartGame(false);
    auto a = f.page->GetElementAt(4, 0);
    auto b = f.page->GetElementAt(4, 4);
    for (const auto& e : {a, b}) {
        e->SetStatus(MatchStatus::DelayExplode);
        f.board->AddDelayExplodeElement(e);
    }
    b->SetMoveStatus(MoveStatus::Moving);
    f.Run(0.14f);
    EXPECT_EQ(a->MatchStatus(), MatchStatus::DelayExplode);
    f.Run(0.05f);
    EXPECT_NE(a->MatchStatus(), MatchStatus::DelayExplode);  // the idle one went
    f.Run(0.5f);
    EXPECT_EQ(b->MatchStatus(), MatchStatus::DelayExplode);  // the moving one never does
    EXPECT_TRUE(f.board->IsRepairingElements());
    b->SetMoveStatus(MoveStatus::None);
    f.Run(0.2f);
    EXPECT_NE(b->MatchStatus(), MatchStatus::DelayExplode);
    f.Run(3.0f);
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

std::string BeltLevel(const std::string& belt) {
    return R"({"3":5,"6":"1=3","4":[1,2,3,4],"5":[{"1":"0,0","2":{"0":"1,1,1,1","1":"3,3,3,3","2":"3,3,3,3"},)"
           R"("3":{"0":"#4=1,#4=2,#4=3,#4=4","1":"#4=3,#4=4,#4=1,#4=2","2":"#4=1,#4=2,#4=3,#4=4"},"5":[")" +
           belt + R"("]}]})";
}

TEST(BoardConveyor, AnOpenBeltBringsItsLastElementBackToTheFirstCell) {
    BoardFixture f(BeltLevel("1:2,0-2,3"), 5);
    f.board->StartGame(false);
    std::vector<ElementDataPtr> before;
    for (int col = 0; col < 4; ++col) {
        before.push_back(f.page->GetElementAt(2, col));
    }
    f.settles = 0;
    ASSERT_TRUE(f.board->MoveConveyorNode());
    EXPECT_TRUE(f.board->IsRepairingElements());
    f.Run(0.4f);
    EXPECT_EQ(f.page->GetElementAt(2, 0), before[3]);
    EXPECT_EQ(f.page->GetElementAt(2, 1), before[0]);
    EXPECT_EQ(f.page->GetElementAt(2, 3), before[2]);
    EXPECT_EQ(f.settles, 1);
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
}

TEST(BoardConveyor, BeltsOfOneCellOrLeavingThePageStayStill) {
    for (const char* belt : {"1:2,1", "1:2,0-2,9"}) {
        SCOPED_TRACE(belt);
        BoardFixture f(BeltLevel(belt), 5);
        f.board->StartGame(false);
        EXPECT_FALSE(f.board->MoveConveyorNode());
    }
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

TEST(BoardSpecials, ATappedSpecialGoesOffAsOneMove) {
    BoardFixture f({"23423", "14134", "31R42", "24323", "32434"});
    f.board->StartGame(false);
    auto special = f.page->GetElementAt(2, 2);
    ASSERT_TRUE(special->IsEffectRow());
    glm::vec2 at = f.At(2, 2);
    f.board->OnTouchBegan(at.x, at.y);
    f.board->OnTouchEnded(at.x, at.y);
    EXPECT_EQ(f.moves, 1);
    EXPECT_NE(special->MatchStatus(), MatchStatus::None);  // on its way off
    f.Run(3.0f);
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
}

TEST(BoardSpecials, TwoSpecialsSwappedTogetherMixWithoutTradingCells) {
    BoardFixture f({"23423", "14134", "31RB2", "24323", "32434"});
    f.board->StartGame(false);
    auto row = f.page->GetElementAt(2, 2);
    auto bomb = f.page->GetElementAt(2, 3);
    f.Drag(2, 2, 2, 3);
    f.Run(0.21f);
    EXPECT_EQ(f.moves, 1);
    EXPECT_EQ(row->MatchInfo()->GetMixedEffect(), bomb);
    EXPECT_EQ(bomb->MatchInfo()->GetMixedEffect(), row);
    EXPECT_TRUE(bomb->MatchInfo()->IsMainMixedEffect);  // the partner leads a line and bomb mix
    EXPECT_EQ(row->Col(), 2);
    f.Run(5.0f);  // the combined blast runs 1.5 s, then the columns refill and cascade
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
}

TEST(BoardSpecials, ARainbowSwappedWithAPieceTakesItsColour) {
    BoardFixture f({"23423", "14134", "31W42", "24323", "32434"});
    f.board->StartGame(false);
    auto rainbow = f.page->GetElementAt(2, 2);
    f.Drag(2, 2, 2, 3);
    f.Run(0.21f);
    EXPECT_EQ(f.moves, 1);
    EXPECT_EQ(rainbow->MatchInfo()->ExplodeColor, ElementColor::Blue);
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

TEST(BoardSpecials, APieceSwappedWithASpecialClearsItsOwnLineToo) {
    BoardFixture f({"23423", "14434", "31R42", "24323", "32434"});
    f.board->StartGame(false);
    auto above = f.page->GetElementAt(1, 2);
    f.Drag(2, 2, 2, 3);
    f.Run(0.21f);
    EXPECT_EQ(f.moves, 1);
    EXPECT_EQ(above->MatchStatus(), MatchStatus::Clearing);
    f.Run(3.0f);
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

// Rules that take a group and never finish, to show the old rules' pending steps are dropped.
class HoldingClearing : public BoardClearing {
  public:
    void ClearMatchingGroup(const MatchingGroupPtr& group) override { groups.push_back(group); }
    bool IsClearing() const override { return false; }
    std::vector<MatchingGroupPtr> groups;
};

TEST(BoardLife, RulesSwappedInMidClearDropThePendingPlainSteps) {
    BoardFixture f(kSwapBoard);
    f.board->StartGame(false);
    f.Drag(2, 1, 1, 1);
    f.Run(0.25f);  // matched, not yet cleared
    auto matched = f.page->GetElementAt(1, 1);
    ASSERT_EQ(matched->MatchStatus(), MatchStatus::Clearing);
    f.board->SetClearController(std::make_unique<HoldingClearing>());
    f.Run(1.0f);
    EXPECT_EQ(f.page->GetElementAt(1, 1), matched);  // nothing ran on the freed rules
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

TEST(BoardRefill, APieceThatFallsFromUnderHayIsFreeAndOneThatFallsUnderItIsCovered) {
    BoardFixture f(WithRowTiles(PlainLevelJson(kSwapBoard), 1, "3,3|3:11,3,3,3"), 7);
    f.board->StartGame(false);
    auto underHay = f.page->GetElementAt(1, 1);
    ASSERT_TRUE(underHay->IsCovered(ElementCoveredType::Hay));
    auto group = std::make_shared<MatchingGroup>();
    group->AddMatchingElement(f.page->GetElementAt(2, 1), MatchType::Effect, false);
    f.board->ClearMatchingGroup(group);
    f.Run(3.0f);
    ASSERT_EQ(f.page->GetElementAt(2, 1), underHay);
    EXPECT_FALSE(underHay->IsCovered());
    EXPECT_TRUE(underHay->IsExchangeable());
    ASSERT_NE(f.page->GetElementAt(1, 1), nullptr);
    EXPECT_TRUE(f.page->GetElementAt(1, 1)->IsCovered(ElementCoveredType::Hay));
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
}

// A milkshake over the exits of the bottom row; swapping it down lines up the 1s of row 3.
const std::vector<std::string> kMilkshakeBoard = {"23423", "34134", "42342", "11M22", "34134"};

std::string MilkshakeLevel() {
    return WithRowTiles(PlainLevelJson(kMilkshakeBoard, "14=1"), 4, "2,2,2,2,2");
}

TEST(BoardMilkshake, LeavesAsSoonAsItReachesAnExitBySwapOrByFalling) {
    for (bool swap : {true, false}) {
        SCOPED_TRACE(swap ? "swapped down" : "fallen down");
        BoardFixture f(MilkshakeLevel(), 7);
        f.board->StartGame(false);
        auto milkshake = f.page->GetElementAt(3, 2);
        ASSERT_EQ(milkshake->ElementType(), ElementType::Milkshake);
        if (swap) {
            f.Drag(3, 2, 4, 2);
            f.Run(0.21f);
            ASSERT_EQ(f.moves, 1);
        } else {
            auto group = std::make_shared<MatchingGroup>();
            group->AddMatchingElement(f.page->GetElementAt(4, 2), MatchType::Effect, false);
            f.board->ClearMatchingGroup(group);
            for (int frame = 0; frame < 120 && milkshake->Row() != 4; ++frame) {
                f.Run(1.0f / 60.0f);
            }
            while (milkshake->MoveStatus() != MoveStatus::None) {
                f.Run(1.0f / 60.0f);
            }
        }
        // Collected while the rest of the move still runs, not once the board has settled.
        EXPECT_EQ(milkshake->Row(), 4);
        EXPECT_NE(milkshake->MatchStatus(), MatchStatus::None);
        EXPECT_TRUE(f.board->IsRepairingElements());
        f.Run(4.0f);
        EXPECT_EQ(f.game->Goal->GetGoalItem(GoalType::Milkshake)->Count(), 0);
        EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
    }
}

TEST(BoardRefill, AShuffleWithOnePieceToMoveKeepsABoardThatHasAMove) {
    // Only the row special may move (the red pieces are tied); tapping it is a move, so the booster succeeds.
    BoardFixture f(std::vector<std::string>{"LRL"}, 3);
    int succeeded = 0;
    int failed = 0;
    f.board->RepairController().OnShuffleElementsSuccess.Add(f.board, [&] { ++succeeded; });
    f.board->RepairController().OnShuffleElementsFail.Add(f.board, [&] { ++failed; });
    EXPECT_TRUE(f.board->RepairController().ShuffleElements(true));
    f.Run(1.4f);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

TEST(BoardRefill, AnObstacleBeingHitFeedsTheCellBelowWhileItKeepsALevel) {
    // A jar over an empty cell, with no tile above it: the jar is the only piece that can ever fall there.
    const std::string json = R"({"3":5,"6":"1=3","4":[1,2],"5":[{"1":"0,0","2":{"0":"","1":"3","2":"3"},)"
                             R"("3":{"0":"-1","1":"14","2":"-1"}}]})";
    BoardFixture f(json, 3);
    ElementDataPtr jar = f.page->GetElementAt(1, 0);
    ASSERT_TRUE(jar && jar->ElementType() == ElementType::Jar);
    const TileData* below = f.page->GetTileAt(2, 0);
    jar->SetStatus(MatchStatus::Actioning);
    for (auto [level, feeds] : {std::pair{ElementLevel::Lv2, true}, std::pair{ElementLevel::None, false}}) {
        jar->SetElementLevel(level);
        EXPECT_EQ(f.board->RepairController().IsEmptyTileCanBeRepairedStraight(below, TileDirection::Up), feeds)
            << static_cast<int>(level);
    }
}

}  // namespace
}  // namespace lb::test
