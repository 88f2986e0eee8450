/*
 * Elements are built from cell strings and asked about their rules: what may be moved, exchanged,
 * cleared, hit from the next cell or dropped on. Make turns a string and a position into an
 * element through ElementFactory, and kinds with state of their own are then cast down to reach
 * it. The last test calls constructors directly instead. Where a test changes an element, each
 * check depends on the calls before it, so their order matters.
 */
#include <gtest/gtest.h>

#include "puzzle/model/elements/ElementFactory.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/elements/kinds/LayeredElements.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"

namespace lb {
namespace {

// The result owns the element, so Make(...).get() may go straight into a call: the temporary lives
// until that statement ends. A raw pointer kept for a later line would dangle.
ElementDataPtr Make(const char* cfg, int row = 0, int col = 0) {
    return ElementFactory::Create(std::make_shared<ElementCfg>(cfg, row, col));
}

TEST(ElementKinds, RulesByKind) {
    // A red piece beside the element, cleared by a line match.
    auto red = Make("#4=1", 0, 1);
    struct Case {
        const char* cfg;
        bool moveable, exchangeable, clearable, permanent, nearBy, jamSpreads;
        int defaultList;
    };
    // The number before the first # picks the kind, and the keys after it set its state. A kind is
    // listed again where state changes an answer: 20 accepts the red piece's hit but 20#6=2 does
    // not, and 35 accepts it with b=1|2, where 1 is red, but not with b=3|2.
    const Case cases[] = {
        {"2", false, false, true, false, true, true, -1},                       // book
        {"9", false, false, true, false, false, true, -1},                      // statue: blasts only
        {"4", true, true, true, false, true, true, -1},                         // ring box
        {"10#4=1", false, false, true, false, true, false, -1},                 // red coloured box, red match
        {"10#4=2", false, false, true, false, false, false, -1},                // green box ignores red
        {"12", true, true, true, false, true, true, -1},                        // cookie
        {"33", true, true, true, false, false, true, -1},                       // chick: blasts only
        {"20", false, false, true, false, true, true, -1},                      // unlit candle
        {"20#6=2", false, false, true, false, false, true, -1},                 // lit candle
        {"11", false, false, true, true, true, false, -1},                      // fire truck
        {"3", false, false, true, true, true, false, -1},                       // toaster
        {"35#b=1|2", false, false, true, false, true, true, -1},                // wardrobe holding red
        {"35#b=3|2", false, false, true, false, false, true, -1},               // wardrobe without red
        {"14", true, true, true, false, true, true, -1},                        // colourless jar
        {"14#4=4", true, true, true, false, false, true, -1},                   // blue jar
        {"15", false, false, true, false, true, true, -1},                      // buttons
        {"24#7=1=1", true, true, true, false, true, true, -1},                  // coins move even when tied
        {"7", true, true, false, false, false, true, -1},                       // milkshake: only its lock
        {"26", false, false, false, false, false, true, -1},                    // spool
        {"8", false, false, true, true, true, false, -1},                       // crystal ball
        {"17", true, true, true, false, true, true, 0},                         // pinata
        {"19", false, false, true, false, true, true, 0},                       // juicer
        {"28", false, false, true, false, true, true, 0},                       // poker
        {"30", false, false, true, false, true, true, 0},                       // cake box
        {"37", false, false, true, true, true, false, 0},                       // safe
        {"29#a=1>0.0-2>3|1>0.4", false, false, false, false, false, true, -1},  // yo-yo
        {"42", false, false, false, false, false, true, -1},                    // rainbow chain
        {"13", false, false, true, false, true, false, -1},                     // cat house keeps jam off
        {"43", false, false, true, false, true, true, -1},                      // rabbits box
        {"1#5=4", true, true, true, false, false, true, -1},                    // bomb special
    };
    for (const auto& c : cases) {
        auto e = Make(c.cfg);
        EXPECT_EQ(e->IsMoveable(), c.moveable) << c.cfg;
        EXPECT_EQ(e->IsExchangeable(), c.exchangeable) << c.cfg;
        EXPECT_EQ(e->IsClearable(), c.clearable) << c.cfg;
        EXPECT_EQ(e->IsPermanent(), c.permanent) << c.cfg;
        EXPECT_EQ(e->IsNearByClearable(red.get()), c.nearBy) << c.cfg;
        EXPECT_EQ(e->CanSpreadTileCover(TileCoverType::Jam), c.jamSpreads) << c.cfg;
        EXPECT_EQ(e->GetDefaultTargetPointCfgID(), c.defaultList) << c.cfg;
    }
    EXPECT_TRUE(Make("12")->IsInterceptEffect());
    EXPECT_FALSE(Make("2")->IsInterceptEffect());
}

TEST(ElementKinds, ColourHitsAndRainbows) {
    // A rainbow hits by the colour it explodes, which is set here through MatchInfo. With blue
    // (4), the box 10#4=4 and the jar 14#4=4 are hit, and the red box 10#4=1 is not.
    auto rainbow = Make("1#5=5", 0, 1);
    rainbow->MatchInfo()->ExplodeColor = ElementColor::Blue;
    EXPECT_TRUE(Make("10#4=4")->IsNearByClearable(rainbow.get()));
    EXPECT_FALSE(Make("10#4=1")->IsNearByClearable(rainbow.get()));
    EXPECT_TRUE(Make("14#4=4")->IsNearByClearable(rainbow.get()));
    // A plain special's blast never hits through the near-by test.
    auto row = Make("1#5=2", 0, 1);
    EXPECT_FALSE(Make("2")->IsNearByClearable(row.get()));
    // A locked or covered piece gives no near-by hit.
    EXPECT_FALSE(Make("2")->IsNearByClearable(Make("#4=1#7=3=1", 0, 1).get()));
    EXPECT_FALSE(Make("14#7=3=1")->IsNearByClearable(Make("#4=1", 0, 1).get()));
}

TEST(ElementKinds, BilliardsLogsAndCarpet) {
    auto rack = Make("23#4=2#10=3");
    EXPECT_EQ(std::static_pointer_cast<ElementBilliards>(rack)->Count, 3);
    EXPECT_TRUE(rack->IsMatch(Make("#4=2").get()));
    EXPECT_FALSE(rack->IsMatch(Make("#4=3").get()));
    EXPECT_TRUE(rack->CanClearNearBy());

    auto log = Make("500#4=1");
    EXPECT_TRUE(log->IsMatchable());
    // Logs match each other by kind and not by colour: 1 against 3 is a match, while a plain piece
    // of the log's own colour is not.
    EXPECT_TRUE(log->IsMatch(Make("500#4=3").get()));
    EXPECT_FALSE(log->IsMatch(Make("#4=1").get()));

    EXPECT_TRUE(Make("#4=1#7=1=1")->CanSpreadCarpet());
    EXPECT_FALSE(Make("#4=1#7=1=2")->CanSpreadCarpet());
    // A lock turns both answers around. Bare, the milkshake can be exchanged but not cleared;
    // locked, it cannot be exchanged but can be cleared.
    EXPECT_FALSE(Make("7#7=3=1")->IsExchangeable());
    EXPECT_TRUE(Make("7#7=3=1")->IsClearable());
    EXPECT_TRUE(Make("7")->CanSpreadCarpet());
    EXPECT_FALSE(Make("2")->CanSpreadCarpet());
}

TEST(ElementKinds, DropTargetsAndLists) {
    auto safe = Make("37#4=1");
    EXPECT_TRUE(safe->IsTargetElementValid(nullptr));
    EXPECT_TRUE(safe->IsTargetElementValid(Make("#4=2").get()));
    // The safe refuses pieces of its own colour: it is 1 here, so #4=2 passed above and #4=1 does
    // not.
    EXPECT_FALSE(safe->IsTargetElementValid(Make("#4=1").get()));
    EXPECT_FALSE(Make("17")->IsTargetElementValid(Make("2").get()));
    auto moving = Make("#4=3");
    moving->SetMoveStatus(MoveStatus::Moving);
    EXPECT_FALSE(Make("17")->IsTargetElementValid(moving.get()));
    EXPECT_TRUE(Make("17")->IsTargetElementValid(ElementFactory::CreateEmpty(0, 0).get()));

    // The list id comes from the position. A cell's key is row * 200 + column, so (4, 6) has key
    // 806, and the index follows as one more digit: 8061 at first, 8063 once the index is 3. The
    // cake box below holds two such ids, one of them for its roll.
    auto juicer = std::static_pointer_cast<ElementJuicer>(Make("19", 4, 6));
    EXPECT_EQ(juicer->GetTargetPointCfgID(), 8061);
    juicer->TargetPointIdx = 3;
    EXPECT_EQ(juicer->GetTargetPointCfgID(), 8063);
    auto box = std::static_pointer_cast<ElementCakeBox>(Make("30", 4, 6));
    EXPECT_EQ(box->GetTargetPointCfgID(), 8062);
    EXPECT_EQ(box->RollTargetPointID, 8063);
    EXPECT_EQ(box->Width(), 2);
    ElementCakeRoll roll(1, 1);
    EXPECT_EQ(roll.Height(), 2);
    EXPECT_EQ(roll.GetDefaultTargetPointCfgID(), 1);
    EXPECT_EQ(Make("17#9=7")->GetTargetPointCfgID(), 7);
}

TEST(ElementKinds, RabbitsBoxCountsCatches) {
    auto box = std::static_pointer_cast<ElementRabbits>(Make("43#1=1"));
    EXPECT_EQ(box->Width(), 2);
    EXPECT_EQ(box->Height(), 2);
    // Progress is held at both ends: a Decrease at 0 changes nothing, and the six Increase calls
    // below end at MAX_PROGRESS, not beyond it.
    box->Decrease();
    EXPECT_EQ(box->Progress(), 0);
    for (int i = 0; i < 6; ++i) {
        box->Increase();
    }
    EXPECT_EQ(box->Progress(), ElementRabbits::MAX_PROGRESS);
}

TEST(ElementKinds, YoYoPathAndKiteSteps) {
    // Stops in key a are separated by |, each with a position after 1> and a count after 2>. The
    // yo-yo stands on the first stop, (2, 2), so it begins with count 3 and faces the second, (5,
    // 5).
    auto yoyo = std::static_pointer_cast<ElementYoYo>(Make("29#4=2#a=1>2.2-2>3|1>5.5-2>4|1>5.0", 2, 2));
    EXPECT_EQ(yoyo->CollectCount(), 3);
    EXPECT_EQ(yoyo->YoYoDirection(), TileDirection::DownRight);
    EXPECT_EQ(yoyo->GetMovePoints(), (std::vector<TilePos>{{3, 3}, {4, 4}, {5, 5}}));
    yoyo->Collect(5);
    EXPECT_EQ(yoyo->CollectCount(), 0);
    // The arrival is played by hand: the position is set, then DidMoveFinished takes up the second
    // stop's count of 4. From (5, 5) the third stop, (5, 0), lies to the left.
    yoyo->SetTilePos(5, 5);
    yoyo->DidMoveFinished();
    EXPECT_EQ(yoyo->CollectCount(), 4);
    EXPECT_EQ(yoyo->YoYoDirection(), TileDirection::Left);
    // A stop off the board is dropped as the level is read: no flight of a billion cells.
    auto far = std::static_pointer_cast<ElementYoYo>(Make("29#4=2#a=1>2.2-2>3|1>2000000000.2-2>4", 2, 2));
    EXPECT_EQ(far->TurningPoints().size(), 1u);
    EXPECT_TRUE(far->GetMovePoints().empty());

    auto kite = std::static_pointer_cast<ElementKite>(Make("25#13=1-1|1-3", 1, 1));
    // The corners 1-1 and 1-3 expand to three cells, so two steps from (1, 1) reach the end of the
    // path and use up the added steps at the same moment. After that NextTargetPoint has nothing
    // to return.
    kite->AddMoveSteps(2);
    ASSERT_TRUE(kite->NextTargetPoint());
    EXPECT_EQ(*kite->NextTargetPoint(), TilePos(1, 2));
    kite->MoveOneStep();
    kite->MoveOneStep();
    EXPECT_EQ(kite->MoveSteps(), 0);
    EXPECT_FALSE(kite->NextTargetPoint());
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

TEST(ElementKinds, LayersMadeDuringPlay) {
    ElementCookie cookie(3, 4, ElementLevel::Lv2);
    EXPECT_EQ(cookie.ElementType(), ElementType::Cookie);
    EXPECT_EQ(cookie.TilePos(), TilePos(3, 4));
    EXPECT_EQ(cookie.ElementID(), 120);
    auto piece = ElementFactory::CreateNormal(1, 1, ElementColor::Red);
    // The pinata takes its cell, (1, 1), from the piece passed in and its level from the argument;
    // the piece's kind does not carry over.
    ElementPinata pinata(ElementLevel::Lv3, *piece);
    EXPECT_EQ(pinata.ElementType(), ElementType::Pinata);
    EXPECT_EQ(pinata.ElementLevel(), ElementLevel::Lv3);
    EXPECT_EQ(pinata.TilePos(), TilePos(1, 1));
    EXPECT_TRUE(pinata.IsTargetElementValid(nullptr));
}

}  // namespace
}  // namespace lb
