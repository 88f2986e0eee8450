/*
 * Checks the puzzle board model by building small boards from JSON text and asking them questions.
 * Page tests send text through MakePage, where a LevelCfg parses it and a TilePage is built with a
 * seeded BoardRandom, so a given seed repeats the same draws. Element tests skip the page and
 * create pieces straight from configuration strings, while the tile and queue tests construct
 * their objects directly. Each test builds its own data, so nothing carries over from one to the
 * next. Hint tests read hints from a board whose moves have already been searched.
 */
#include <gtest/gtest.h>

#include "puzzle/model/board/MatchMatrixHint.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/ElementFactory.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/level/Goal.h"

namespace lb {
namespace {

// A level whose only page is given as JSON text.
std::unique_ptr<TilePage> MakePage(const std::string& pageJson, const std::string& colors = "[1,2,3,4]",
                                   uint64_t seed = 7) {
    // Key "4" holds the level's colours and key "5" the list of pages, here with a single entry. A
    // page text without key "3" therefore leaves all its pieces to the random source.
    std::string text = R"({"4":)";
    text.append(colors).append(R"(,"5":[)").append(pageJson).append("]}");
    auto level = std::make_shared<LevelCfg>(1, text, LevelType::Main);
    return std::make_unique<TilePage>(level->CurrentTilePageCfg(), level, std::make_shared<BoardRandom>(seed));
}

// A page of `rows` equal tile rows, then `rest` (more page members, each starting with ",").
std::string PageJson(int rows, const std::string& row, const std::string& rest = "") {
    std::string out = R"({"2":{)";
    for (int r = 0; r < rows; ++r) {
        // The comma goes in front of every row but the first, and `rest` lands after the closing
        // brace of key "2", which is why it must bring its own leading comma. PageJson(2, "3,3")
        // gives {"2":{"0":"3,3","1":"3,3"}}.
        out.append(r ? "," : "").append("\"").append(std::to_string(r)).append("\":\"").append(row).append("\"");
    }
    out.append("}").append(rest).append("}");
    return out;
}

TEST(TilePage, WindowBonusColoursAndDefaultGenerator) {
    std::string row14 = "3,3,3,3,3,3,3,3,3,3,3,3,3,3";
    // Twelve rows of fourteen tiles are more than the window shows: it ends at row 8 and column
    // 10. A cell past that end, such as (10, 3), counts as empty although its tile object exists,
    // so a null check on the tile cannot replace IsTileEmpty.
    auto big = MakePage(PageJson(12, row14));
    EXPECT_EQ(big->CurrentRowEnd(), 8);
    EXPECT_EQ(big->CurrentColEnd(), 10);
    EXPECT_TRUE(big->IsTileEmpty(10, 3));
    EXPECT_NE(big->GetTileAt(10, 3), nullptr);
    // The level's own colours come first in the order given, then the remaining ones. Colours
    // [1,4] below give Red, Blue, and then Green, Yellow, Purple.
    EXPECT_EQ(big->BonusRandomColors(),
              (std::vector<ElementColor>{ElementColor::Red, ElementColor::Green, ElementColor::Yellow,
                                         ElementColor::Blue, ElementColor::Purple}));
    ASSERT_NE(big->DefaultTileGenerator(), nullptr);
    // A freshly built board must offer at least one move and hold no ready-made match.
    EXPECT_GT(big->GetMatchHintsCount(), 0);
    EXPECT_FALSE(big->CheckMatchingElements());

    auto twoColours = MakePage(PageJson(6, "3,3,3,3,3,3,3"), "[1,4]");
    EXPECT_EQ(twoColours->BonusRandomColors(),
              (std::vector<ElementColor>{ElementColor::Red, ElementColor::Blue, ElementColor::Green,
                                         ElementColor::Yellow, ElementColor::Purple}));
}

TEST(TilePage, ConstructionEndsWhenNoMoveCanExist) {
    // No key "2": the page is the single cell (0, 0). One colour: every board matches.
    // Three logs in a line: matched, but their colour is never drawn again.
    const std::pair<std::string, std::string> cases[] = {
        {R"({})", "[1,2,3,4]"},
        {PageJson(5, "3,3,3,3,3"), "[2]"},
        {R"({"2":{"0":"3,3,3"},"3":{"0":"500,500,500"}})", "[1,2,3]"},
    };
    // The real check is that MakePage returns at all: redrawing until the board has a move and no
    // match would never finish on these pages. The assertion afterwards only confirms that a
    // usable first cell came out.
    for (const auto& [page, colors] : cases) {
        auto board = MakePage(page, colors);
        ASSERT_NE(board->GetElementAt(0, 0), nullptr) << page;
    }
}

TEST(TilePage, FixedColourMatchStaysAndRandomOnesAreRedrawn) {
    // A piece with #4 has its colour set by the level, so three reds in a line are kept as a match
    // rather than redrawn.
    auto fixed = MakePage(R"({"2":{"0":"3,3,3"},"3":{"0":"#4=1,#4=1,#4=1"}})");
    EXPECT_TRUE(fixed->CheckMatchingElements());
    EXPECT_TRUE(fixed->GetElementAt(0, 0)->InitialCfgColor);

    // Only the first two reds are fixed. If the free cell at (0, 2) also came out red it would
    // complete a line, so the board has to draw again; nineteen seeds make it likely that some of
    // them reach that case.
    for (uint64_t seed = 1; seed < 20; ++seed) {
        auto drawn = MakePage(PageJson(6, "3,3,3,3,3,3", R"(,"3":{"0":"#4=1,#4=1,,,,"})"), "[1,2,3]", seed);
        EXPECT_FALSE(drawn->CheckMatchingElements()) << seed;
        EXPECT_GT(drawn->GetMatchHintsCount(), 0) << seed;
    }
}

TEST(TilePage, RegistersMultiCellElementsAndExchanges) {
    // The element at (0, 0) spans two rows and two columns, and the cells it covers are written as
    // -1 so that no other piece is placed there. All of its cells must return the same object.
    auto page = MakePage(PageJson(4, "3,3,3,3", R"(,"3":{"0":"6#1=2#2=2,-1,,","1":"-1,-1,,","3":",,,"})"));
    auto fridge = page->GetElementAt(1, 1);
    ASSERT_NE(fridge, nullptr);
    EXPECT_EQ(fridge, page->GetElementAt(0, 0));
    EXPECT_EQ(fridge->ElementType(), ElementType::Refrigerator);
    // Removal has to free every cell the element covers, not just its first one, so a different
    // cell is looked up afterwards.
    page->RemoveElement(fridge);
    EXPECT_EQ(page->GetElementAt(1, 0), nullptr);

    auto a = page->GetElementAt(3, 0);
    auto b = page->GetElementAt(3, 1);
    // An exchange changes two records that must agree: the board's cell and the piece's own
    // TilePos. With null as the partner, the piece stays where it is.
    page->ExchangeElement(a, b);
    EXPECT_EQ(page->GetElementAt(3, 1), a);
    EXPECT_EQ(a->TilePos(), TilePos(3, 1));
    page->ExchangeElement(a, nullptr);
    EXPECT_EQ(page->GetElementAt(3, 1), a);
}

TEST(TilePage, WallsRopesAndSlides) {
    auto page = MakePage(R"({"2":{"0":"3,3,3,3","1":"3,3,3,3","2":"3,3,3|6:4#1,3","3":"3,3,3|4:1#1,3","4":"3,3,3,3"},)"
                         R"("3":{"3":",,15#12=2-3,15#12=3-2"}})");
    // This call and the next test the same edge, once as a pair of cells and once as a direction
    // from the lower cell. A barrier stored on one side must stop moves from both.
    EXPECT_FALSE(page->CheckExchangeable(2, 2, 3, 2));
    EXPECT_FALSE(page->CheckExchangeable(3, 2, TileDirection::Up));
    EXPECT_TRUE(page->CheckExchangeable(2, 1, 2, 2));
    // These cells share a row but are two columns apart, and only neighbours can be exchanged.
    EXPECT_FALSE(page->CheckExchangeable(2, 1, 2, 3));
    // A rope between (3, 2) and (2, 3) closes the diagonal from (2, 2).
    EXPECT_FALSE(page->CheckExchangeable(2, 2, TileDirection::DownRight));
    // The link is removed naming (3, 2) first and looked up naming (2, 3) first, so the order of
    // the two points must not matter.
    page->RemoveLinkdedPoint(3, 2, 2, 3);
    EXPECT_FALSE(page->CheckLinkdedPoint(2, 3, 3, 2));
}

TEST(TilePage, SpecialCountsAndSpawns) {
    // The top row's tiles are 1, which spawn pieces, and the second row's are 3, which do not.
    // That is why asking for a new element at (1, 1) further down returns null.
    auto page = MakePage(R"({"2":{"0":"1,1,1","1":"3,3,3"},"3":{"1":"14#4=2,14#4=5,16#8=2"},)"
                         R"("4":["1:0|2:1=10|4:2"]})");
    // The two jars have different colours, 2 and 5, yet both count under Jar_0. A type that is
    // absent reads as zero.
    EXPECT_EQ(page->GetSpecialElementCount(SpecialElementType::Jar_0), 2);
    EXPECT_EQ(page->GetSpecialElementCount(SpecialElementType::Jar_3), 0);
    EXPECT_EQ(page->GetSpecialElementCount(SpecialElementType::CarpetRollRow), 1);
    // The page holds no Bullion, so removing one must neither fail nor leave an entry behind in
    // the map.
    page->RemvoeSpecialElement(SpecialElementType::Bullion);
    EXPECT_EQ(page->GetSpecialElementCounts().count(SpecialElementType::Bullion), 0u);

    Goal goal;
    goal.Init(std::make_shared<GoalCfg>("1=10"));
    // The first spawn is the listed kind 2, a book, and the next one is a red piece. The order of
    // these calls matters, because the page's spawn state moves on with each.
    auto book = page->CreateNewElementData(page->GetTileAt(0, 1), &goal);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->ElementType(), ElementType::Book);
    EXPECT_EQ(book->TilePos(), TilePos(0, 1));
    auto piece = page->CreateNewElementData(page->GetTileAt(0, 2), &goal);
    EXPECT_EQ(piece->ElementColor(), ElementColor::Red);
    EXPECT_EQ(page->CreateNewElementData(page->GetTileAt(1, 1), &goal), nullptr);

    // A first piece of a kind made only during play spawns as a coloured piece.
    auto cakes = MakePage(R"({"2":{"0":"1","1":"3"},"4":["1:0|2:1=10|4:32-31"]})");
    // The page lists two such kinds, 32 and 31, so two spawns are drawn, and both must come out as
    // normal pieces with a real colour.
    for (int i = 0; i < 2; ++i) {
        auto spawned = cakes->CreateNewElementData(cakes->GetTileAt(0, 0), &goal);
        EXPECT_EQ(spawned->ElementType(), ElementType::Normal);
        EXPECT_TRUE(IsPlayColor(spawned->ElementColor()));
    }
}

// The boards also show which hint wins. In the last one, swapping (1, 2) with (2, 2) turns row 1
// from 1,1,4,1 into four 1s, while swapping (3, 0) with (3, 1) would only line up three 3s in
// column 0. The move that creates a special must be offered first.
TEST(MatchHints, PrioritiesAndKinds) {
    // Column 1 holds two reds above and one right of (2, 0); moving (2, 0) right makes four in a column.
    auto hint = [](const std::string& elements, HintType type, EffectType effect) {
        auto page = MakePage(PageJson(5, "3,3,3,3", std::string(R"(,"3":)").append(elements)));
        page->CheckMovable();
        // A failed ASSERT returns from the lambda only, so `first` is never read without a hint
        // and the remaining boards are still tried.
        ASSERT_GT(page->GetMatchHintsCount(), 0) << elements;
        auto first = page->GetMatchHint();
        EXPECT_EQ(first->HintType, type) << elements;
        EXPECT_EQ(first->NewEffectType, effect) << elements;
        // A square outline has four corners; a line of cells more; a tap hint names no cells.
        EXPECT_EQ(first->GetHintTiles().empty(), type == HintType::TapEffect);
    };
    // Swapping (3, 2) with (3, 3) turns row 3 from 4,4,1,4 into 4,4,4,1. Three in a line creates
    // no special, hence EffectType::None.
    hint(R"({"0":"#4=2,#4=3,#4=2,#4=3","1":"#4=3,#4=2,#4=3,#4=2","2":"#4=2,#4=3,#4=2,#4=3",)"
         R"("3":"#4=4,#4=4,#4=1,#4=4","4":"#4=2,#4=3,#4=2,#4=3"})",
         HintType::Normal, EffectType::None);
    // Two specials sit side by side at (0, 0) and (0, 1). Plain matches exist too, for example (2,
    // 0) with (2, 1) lines up three 3s in column 0, but exchanging the specials ranks higher.
    hint(R"({"0":"1#5=2,1#5=3,#4=2,#4=3","1":"#4=3,#4=2,#4=3,#4=2","2":"#4=2,#4=3,#4=2,#4=3",)"
         R"("3":"#4=3,#4=2,#4=3,#4=2","4":"#4=2,#4=3,#4=2,#4=3"})",
         HintType::ExchangeEffect, EffectType::None);
    // No swap matches on this board, so the lone special is offered for a tap.
    hint(R"({"0":"1#5=2,#4=2,#4=3,#4=4","1":"#4=3,#4=4,#4=1,#4=2","2":"#4=1,#4=2,#4=3,#4=4",)"
         R"("3":"#4=3,#4=4,#4=1,#4=2","4":"#4=1,#4=2,#4=3,#4=4"})",
         HintType::TapEffect, EffectType::None);
    // A line of four across a move up makes a column special.
    hint(R"({"0":"#4=2,#4=3,#4=2,#4=3","1":"#4=1,#4=1,#4=4,#4=1","2":"#4=3,#4=2,#4=1,#4=2",)"
         R"("3":"#4=2,#4=3,#4=2,#4=3","4":"#4=3,#4=2,#4=3,#4=2"})",
         HintType::NewEffect, EffectType::Col);
}

TEST(MatchHints, CycleAndNoHintBeforeTheFirstSearch) {
    auto level = std::make_shared<LevelCfg>(1, R"({"5":[{"2":{"0":"3"}}]})", LevelType::Main);
    // A single cell has no neighbour to swap with, so the count is zero. The page is also built
    // without a random source, which this configuration must survive.
    TilePage page(level->CurrentTilePageCfg(), level, nullptr);
    EXPECT_EQ(page.GetMatchHintsCount(), 0);
    auto many = MakePage(PageJson(6, "3,3,3,3,3,3"));
    many->CheckMovable();
    int count = many->GetMatchHintsCount();
    ASSERT_GT(count, 0);
    auto first = many->GetMatchHint();
    // One hint was taken above, so this loop takes the other count - 1. With three hints, calls
    // one to three visit them all and the fourth returns the first object again.
    for (int i = 1; i < count; ++i) {
        many->GetMatchHint();
    }
    EXPECT_EQ(many->GetMatchHint(), first);
}

TEST(ElementRules, DefaultsAndKinds) {
    auto piece = ElementFactory::Create(std::make_shared<ElementCfg>("#4=1", 0, 0));
    EXPECT_TRUE(piece->IsMatchable());
    // Hay does not pin a piece: it can still move, but it cannot be swapped, cleared or matched.
    piece->MarkCovered(ElementCoveredType::Hay);
    EXPECT_TRUE(piece->IsMoveable());
    EXPECT_FALSE(piece->IsExchangeable());
    EXPECT_FALSE(piece->IsClearable());
    EXPECT_FALSE(piece->IsMatchable());

    // The two #7 attachments differ in strength. The piece with 3=1 still moves but cannot be
    // swapped, while the one with 1=2 cannot move and also stops carpet from spreading.
    auto ice = ElementFactory::Create(std::make_shared<ElementCfg>("#4=1#7=3=1", 0, 0));
    EXPECT_TRUE(ice->IsMoveable());
    EXPECT_FALSE(ice->IsExchangeable());
    EXPECT_FALSE(ice->CanClearNearBy());
    auto rope = ElementFactory::Create(std::make_shared<ElementCfg>("#4=1#7=1=2", 0, 0));
    EXPECT_FALSE(rope->IsMoveable());
    EXPECT_FALSE(rope->CanSpreadCarpet());

    struct Case {
        const char* cfg;
        ElementType type;
        int id;
        int width, height;
    };
    // For most kinds the id is the kind times ten, so 19 gives 190 and the candy's colour is
    // ignored. A special adds its effect, so 1#5=2 gives 12. A normal piece uses its colour alone:
    // 32#4=2 gives 2, and 31 without a colour gives 0.
    const Case kinds[] = {
        {"19#1=2#2=1", ElementType::Juicer, 190, 1, 2}, {"18#4=3", ElementType::Candy, 180, 1, 1},
        {"31", ElementType::Normal, 0, 1, 1},           {"32#4=2#1=3", ElementType::Normal, 2, 1, 1},
        {"1#5=2", ElementType::Effect, 12, 1, 1},       {"12#6=3", ElementType::Cookie, 120, 1, 1},
        {"22", ElementType::Hydrangea, 220, 2, 2},      {"35#b=1|2|3|4", ElementType::Skirt, 350, 2, 2},
    };
    for (const auto& k : kinds) {
        auto element = ElementFactory::Create(std::make_shared<ElementCfg>(k.cfg, 0, 0));
        EXPECT_EQ(element->ElementType(), k.type) << k.cfg;
        EXPECT_EQ(element->ElementID(), k.id) << k.cfg;
        EXPECT_EQ(element->Width(), k.width) << k.cfg;
        EXPECT_EQ(element->Height(), k.height) << k.cfg;
    }
    // The empty element needs a negative id because 0 already belongs to a normal piece without a
    // colour.
    EXPECT_EQ(ElementFactory::CreateEmpty(0, 0)->ElementID(), -1);
    EXPECT_TRUE(ElementFactory::CreateEmpty(0, 0)->IsEmpty());

    // Tapping fires a special unless it is a rainbow, locked or covered.
    EXPECT_TRUE(ElementFactory::Create(std::make_shared<ElementCfg>("1#5=2", 0, 0))->IsMatchableByTaps());
    EXPECT_FALSE(ElementFactory::Create(std::make_shared<ElementCfg>("1#5=5", 0, 0))->IsMatchableByTaps());
    EXPECT_FALSE(ElementFactory::Create(std::make_shared<ElementCfg>("1#5=2#7=3=1", 0, 0))->IsMatchableByTaps());

    // A book beside a line match is hit; beside a blast it is not.
    auto book = ElementFactory::Create(std::make_shared<ElementCfg>("2", 0, 0));
    auto red = ElementFactory::Create(std::make_shared<ElementCfg>("#4=1", 0, 1));
    EXPECT_TRUE(book->IsNearByClearable(red.get()));
    // The book decides from its neighbour's match record, so that record must carry the right type
    // before the book is asked.
    red->MatchInfo()->MatchType = MatchType::Effect;
    EXPECT_FALSE(book->IsNearByClearable(red.get()));
}

TEST(ElementRules, StatusAndMatchRecords) {
    auto piece = ElementFactory::Create(std::make_shared<ElementCfg>("#4=1", 0, 0));
    piece->SetMoveStatus(MoveStatus::Moving);
    // The argument says whether movement counts. A moving piece is refused with true and accepted
    // with false, whereas a piece waiting for its match is refused even with false, though it may
    // still move.
    EXPECT_FALSE(piece->IsStatusMatchable(true));
    EXPECT_TRUE(piece->IsStatusMatchable(false));
    piece->SetMoveStatus(MoveStatus::None);
    piece->SetMatchStatus(MatchStatus::Waiting);
    EXPECT_FALSE(piece->IsStatusMatchable(false));
    EXPECT_TRUE(piece->IsStatusMovable());

    // A record in use survives its element taking a fresh one; mix partners do not keep each other alive.
    auto held = piece->MatchInfo();
    held->MatchDelayTime = 0.5f;
    // Clearing gives the piece a new record instead of resetting the old one, so code still
    // holding the old record keeps its 0.5 delay.
    piece->ClearMatchInfo();
    EXPECT_EQ(held->MatchDelayTime, 0.5f);
    EXPECT_EQ(piece->MatchInfo()->MatchDelayTime, 0.0f);
    {
        // The two records point at each other. If those links owned their targets, the partner
        // would outlive this block and the check after it would still see a mix.
        auto partner = ElementFactory::Create(std::make_shared<ElementCfg>("1#5=4", 0, 1));
        piece->MatchInfo()->MixedEffect = partner;
        partner->MatchInfo()->MixedEffect = piece;
        EXPECT_TRUE(piece->MatchInfo()->IsMixedEffect());
    }
    EXPECT_FALSE(piece->MatchInfo()->IsMixedEffect());

    MatchInfo info;
    info.AddExplodedTile(2, 3);
    info.AddExplodedTile(2, 3);
    // Adding the same cell twice leaves one entry, stored as a single integer for row and column.
    EXPECT_EQ(info.ExplodedTiles, std::vector<int>{403});
    info.PreDelayTime = 0.5f;
    info.ClearDelayTime = 0.2f;
    // A copy is not a full duplicate: the pre-delay starts again at zero, while the clear delay is
    // carried over.
    MatchInfo copy(info);
    EXPECT_EQ(copy.PreDelayTime, 0.0f);
    EXPECT_EQ(copy.ClearDelayTime, 0.2f);
}

TEST(ElementRules, WardrobeAlwaysConsumesItsColour) {
    // ClearColor returns the index of the slot it removes, or -1 when no slot fits. From 1,2,1,4
    // yellow removes nothing, green removes index 1 and leaves 1,1,4 at level 3, and Random takes
    // index 0, leaving 1,4.
    auto cfg = std::make_shared<ElementCfg>("35#b=1|2|1|4", 0, 0);
    ElementSkirt skirt(cfg);
    skirt.SetMatchColor(ElementColor::Yellow);
    EXPECT_EQ(skirt.ClearColor(), -1);
    skirt.SetMatchColor(ElementColor::Green);
    EXPECT_EQ(skirt.ClearColor(), 1);
    EXPECT_EQ(skirt.ElementLevel(), ElementLevel::Lv3);
    skirt.SetMatchColor(ElementColor::Random);
    EXPECT_EQ(skirt.ClearColor(), 0);
    EXPECT_EQ(skirt.Colors(), (std::vector<ElementColor>{ElementColor::Red, ElementColor::Blue}));
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

TEST(MatchHints, OutlineRunsClockwiseRoundTheCells) {
    auto cell = [](int row, int col) { return ElementFactory::CreateNormal(row, col, ElementColor::Red); };
    // Every grid point of the boundary, clockwise from the first cell's upper-left corner.
    MatchHint line;
    // The cell being moved is part of the outline as well. Points are grid corners, not cells, so
    // three cells in a row reach column 3. Their twelve sides lose four where cells touch, which
    // leaves eight points.
    line.AddToMatchElements({cell(0, 0), cell(0, 1)});
    line.ExchangeElement = cell(0, 2);
    EXPECT_EQ(line.GetHintTiles(),
              (std::vector<TilePos>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {1, 2}, {1, 1}, {1, 0}}));

    MatchHint corner;  // an L: (0,0), (1,0), (1,1)
    corner.AddToMatchElements({cell(0, 0), cell(1, 0)});
    // The L also has eight points, but (1, 1) is now an inner corner, where the path turns outward
    // instead of cutting straight across.
    corner.ExchangeElement = cell(1, 1);
    EXPECT_EQ(corner.GetHintTiles(),
              (std::vector<TilePos>{{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}}));
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

TEST(TilePage, TileFlagsFromCoversStashesAndOverlays) {
    // Row 0: carpet Lv0, grass Lv1, a belt cell, a crystal ball; row 1: a stash anchor and its second cell,
    // hay over two cells with a wall between them; a scarf over row 2 with a wall inside it.
    auto page = MakePage(
        R"({"2":{"0":"3|2:2#0,3|2:1,3,3","1":"3|11:3=1|3:11,3|3:11|5:2#1,3,3","2":"3,3|7:8#1,3,3","3":"3,3,3,3"},)"
        R"("3":{"0":",,,8","1":",,,","2":",,,","3":",,,"},"5":["1:0,2-0,2"],"6":["2,0|2,2"]})");
    auto tile = [&](int r, int c) { return page->GetTileAt(r, c); };
    EXPECT_FALSE(tile(0, 0)->IsCoveredCarpet);
    EXPECT_TRUE(tile(0, 0)->CanCoverCarpet);
    EXPECT_TRUE(tile(0, 1)->IsCoveredGrassplot);
    EXPECT_FALSE(tile(0, 1)->CanCoverCarpet);
    EXPECT_FALSE(tile(0, 2)->CanCoverCarpet);  // on the belt
    EXPECT_FALSE(tile(0, 3)->CanCoverCarpet);  // under a permanent element
    EXPECT_TRUE(tile(1, 0)->IsHidingStash);
    EXPECT_TRUE(tile(1, 1)->IsHidingStash);
    // A cover stretching over several cells also covers the walls between them, not just the tiles
    // and pieces.
    EXPECT_TRUE(page->GetTileWall(1, 1, TileDirection::Left)->IsCovered(ElementCoveredType::Hay));
    EXPECT_TRUE(page->GetTileWall(2, 1, TileDirection::Right)->IsCovered(ElementCoveredType::Scarf));
    EXPECT_TRUE(page->GetElementAt(2, 1)->IsCovered(ElementCoveredType::Scarf));
    EXPECT_TRUE(page->GetElementAt(1, 0)->IsCovered(ElementCoveredType::Hay));
    // A scarf holds its piece in place but hay does not, so (1, 0) counts as covered without being
    // immovable.
    EXPECT_TRUE(page->IsCoveredImmovable(2, 2));
    EXPECT_FALSE(page->IsCoveredImmovable(1, 0));
    EXPECT_TRUE(page->IsCovered(1, 0));

    // Jam spreads only onto free, uncovered cells off the belt, and only a jar onto existing jam.
    EXPECT_TRUE(page->CheckTileCanSpreadJam(3, 0, false));
    // The refusals are, in order, grass, the belt, hay and a permanent element. Passing true for a
    // jar does not open the grass cell.
    EXPECT_FALSE(page->CheckTileCanSpreadJam(0, 1, true));
    EXPECT_FALSE(page->CheckTileCanSpreadJam(0, 2, false));
    EXPECT_FALSE(page->CheckTileCanSpreadJam(1, 0, false));
    EXPECT_FALSE(page->CheckTileCanSpreadJam(0, 3, false));
}

TEST(TilePage, GravityTestsAndTileChanges) {
    TileCfg left("3|9:1", 0, 0);
    TileData leftTile(&left);
    TileCfg down("3", 0, 0);
    TileData downTile(&down);
    // UpLeft is a source for downward gravity and DownRight a target. The tile with 9:1 pulls
    // another way, so it refuses both.
    EXPECT_FALSE(leftTile.IsGravityMoveFrom(TileDirection::UpLeft));
    EXPECT_TRUE(downTile.IsGravityMoveFrom(TileDirection::UpLeft));
    EXPECT_TRUE(downTile.IsGravityMoveTo(TileDirection::DownRight));
    EXPECT_FALSE(leftTile.IsGravityMoveTo(TileDirection::DownRight));

    TileCfg jam("3|2:3", 0, 0);
    TileData jamTile(&jam);
    jamTile.TileCover->GetMatchingCoverQueue().AddMatchingData({0.1f, MatchType::Normal});
    // Spreading new jam starts the cover afresh: the hit queued above is dropped, and the cover
    // accepts hits again.
    jamTile.SpreadTileCover(TileCoverType::Jam, TileCoverLevel::Lv1);
    EXPECT_EQ(jamTile.TileCover->GetMatchingCoverQueue().PendingCount(), 0);
    EXPECT_TRUE(jamTile.TileCover->GetMatchingCoverQueue().CheckMatchingValid());
    jamTile.SpreadCarpet();
    // Carpet cannot go over jam. The same call works once the cover has been removed.
    EXPECT_FALSE(jamTile.IsCoveredCarpet);
    jamTile.RemoveTileCover();
    jamTile.SpreadCarpet();
    EXPECT_TRUE(jamTile.IsCoveredCarpet);
    EXPECT_EQ(jam.TileCover->CoverType(), TileCoverType::Jam);  // play never changes the configuration
}

TEST(MatchingQueue, HitsAcceptedOnlyWhileLevelsRemain) {
    MatchingCoverQueue cover(TileCoverType::Grassplot, TileCoverLevel::Lv2);
    cover.AddMatchingData({0.0f, MatchType::Normal});
    cover.AddMatchingData({0.1f, MatchType::Normal});
    // Two pending hits use up both levels, so a third is refused. Lowering the level and removing
    // one hit leaves one of each, which is still full.
    EXPECT_FALSE(cover.CheckMatchingValid());
    cover.ReduceCoverLevel();
    cover.RemoveMatchingData();
    EXPECT_FALSE(cover.CheckMatchingValid());

    MatchingCoverQueue announced(TileCoverType::Hay, TileCoverLevel::Lv1);
    announced.AddWaitingActionRef();
    // For a cover, an announced action already counts against its levels, so one level is used up.
    // A wall in the same state still accepts a hit.
    EXPECT_FALSE(announced.CheckMatchingValid());
    MatchingWallQueue wall(TileWallType::Wall, TileWallLevel::Lv1);
    wall.AddWaitingActionRef();
    EXPECT_TRUE(wall.CheckMatchingValid());

    MatchingCoverQueue empty(TileCoverType::Jam, TileCoverLevel::Lv3);
    // Removing from an empty queue must do no harm. After ExplodeAll no hit is accepted until
    // Reset supplies new levels.
    empty.RemoveMatchingData();
    EXPECT_TRUE(empty.CheckActioningRef());
    empty.ExplodeAll();
    EXPECT_FALSE(empty.CheckMatchingValid());
    empty.Reset(TileCoverLevel::Lv2);
    EXPECT_TRUE(empty.CheckMatchingValid());
}

}  // namespace
}  // namespace lb
