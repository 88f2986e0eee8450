/*
 * Level text is read into configuration objects and written out again, from single cells and tiles
 * up to pages and whole level files. The written text is normalised: defaults, unusable values and
 * entries nobody refers to are left out, so most tables pair an input with the text expected back.
 * Whole files are therefore compared writer output against writer output, not against the source
 * text. The malformed inputs also go on to build a TilePage, which ties the reader's bounds to
 * what the board can handle.
 */
#include <fstream>
#include <sstream>
#include "engine/core/SourceTree.h"

#include <gtest/gtest.h>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/LevelCfg.h"

namespace lb {
namespace {

// A file that cannot be opened gives an empty string and no error. The fixture test checks for
// that before parsing, since an empty text would otherwise read as a default level and round-trip
// without complaint.
std::string ReadFixture(const std::string& name) {
    std::ifstream in((std::string(::lb::SourceTreeDir()) + "/tests/data") + "/puzzle/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CellString, ReadsAndWritesBack) {
    struct Case {
        const char* text;
        const char* written;
    };
    // What is written is normalised. An unknown kind such as 99 falls back to a plain piece, whose
    // number is left out; a lock needs both a type and a level, so 14#7=3 and 14#7=0=2 lose
    // theirs. Some defaults are spelled out instead: 8 gains #10=4, and a yo-yo stop without a
    // count gains 2>10.
    const Case cases[] = {
        {"", ""},
        {"-1", "-1"},
        {"#4=2", "#4=2"},
        {"0#4=2", "#4=2"},
        {"99#4=2", "#4=2"},
        {"16#8=128", "16"},
        {"16#8=5", "16"},
        {"14#7=3", "14"},
        {"14#7=0=2", "14"},
        {"14#4=3#7=3=2", "14#4=3#7=3=2"},
        {"8", "8#10=4"},
        {"8#10=2", "8#10=2"},
        {"25#13=2-3|2-6|5-6", "25#13=2-3|2-6|5-6"},
        {"9#4=7#6=11", "9"},
        {"6#1=2#2=2#6=3", "6#1=2#2=2#6=3"},
        {"29#a=1>3.4-2>12|1>5.5", "29#a=1>3.4-2>12|1>5.5-2>10"},
        {"35#b=1|4|5", "35#b=1|4|5"},
    };
    for (const auto& c : cases) {
        ElementCfg cfg(c.text, 0, 0);
        EXPECT_EQ(cfg.CreateCfgString(), c.written) << c.text;
    }
}

TEST(CellString, ExpandsPathsAndBoundsSizes) {
    // Corners are joined by straight runs and a shared corner is listed once: four cells along row
    // 2, then three more down column 6. A diagonal pair cannot be joined, so 1-1|2-2 keeps just
    // its first cell.
    ElementCfg kite("25#13=2-3|2-6|5-6", 0, 0);
    std::vector<TilePos> expected = {{2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 6}, {4, 6}, {5, 6}};
    EXPECT_EQ(kite.TargetPoints(), expected);
    EXPECT_TRUE(ElementCfg("25#13=2-3", 0, 0).TargetPoints().empty());
    EXPECT_EQ(ElementCfg("25#13=1-1|2-2", 0, 0).TargetPoints(), (std::vector<TilePos>{{1, 1}}));

    // Sizes are held to the board; cells off the board are dropped.
    ElementCfg huge("6#1=1000000000#2=-5#12=3-250|2-4", 0, 0);
    EXPECT_EQ(huge.Width(), BoardGeometry::kMaxCells);
    EXPECT_EQ(huge.Height(), 1);
    ASSERT_NE(huge.LinkedPoints(), nullptr);
    EXPECT_EQ(*huge.LinkedPoints(), (std::vector<TilePos>{{2, 4}}));

    ElementCfg juicerKeys("19#2=2", 0, 5);
    // A cell's key is row * 200 + column. Two cells high at (0, 5), the juicer covers (0, 5) and
    // (1, 5), which gives 5 and 205.
    EXPECT_EQ(juicerKeys.Keys(), (std::vector<int>{5, 205}));
}

TEST(CellString, SpecialTypesMapToConfigurations) {
    // What the level means depends on the kind: it becomes the capacity of billiards, the lock
    // level of ice, and for a ring box it selects a different element type.
    EXPECT_EQ(ElementCfg(SpecialElementType::Jar_3, ElementLevel::Lv2, true).CreateCfgString(), "14#4=3#9=0#14=0");
    EXPECT_EQ(ElementCfg(SpecialElementType::Billiards, ElementLevel::Lv3, true).Capacity(), 3);
    ElementCfg ice(SpecialElementType::IceLock, ElementLevel::Lv2, true);
    EXPECT_EQ(ice.LockType(), LockType::Ice);
    EXPECT_EQ(ice.LockLevel(), 2);
    EXPECT_EQ(ElementCfg(SpecialElementType::RingBox, ElementLevel::Lv2, false).ElementType(), ElementType::RingBox_2);
}

TEST(TileString, ReadsAndWritesBack) {
    struct Case {
        const char* text;
        const char* written;
    };
    // Key 9 with 0 and the third number of key 4 disappear from the output, key 10 survives on
    // tile type 1 but not on type 3, and the pairs in key 11 come back sorted by their first
    // number: 3=3#2=8 turns into 2=8#3=3.
    const Case cases[] = {
        {"3", "3"},
        {"3|a:true", "3|a:1"},
        {"3|a:yes", "3"},
        {"3|9:-1", "3|9:-1"},
        {"3|9:0", "3"},
        {"3|10:5", "3"},
        {"1|10:0", "1"},
        {"1|2:1#2|10:2", "1|2:1#2|10:2"},
        {"3|4:1#1|9:1", "3|4:1#1|9:1"},
        {"3|2:1#0", "3|2:1#0"},
        {"3|2:7", "3|2:1"},
        {"3|4:1#2#1", "3|4:1#2"},
        {"3|4:1#2#5", "3|4:1#2"},
        {"3|11:3=3#2=8", "3|11:2=8#3=3"},
        {"3|11:", "3|11:"},
        {"3|2", "3"},
        {"3|8:4#5", "3"},  // a portal needs four numbers: from (0, 0) to (0, 0)
    };
    for (const auto& c : cases) {
        TileCfg tile(c.text, 0, 0);
        ASSERT_FALSE(tile.IsEmpty()) << c.text;
        // This row skips the comparison below, so its written column is not used; the portal is
        // checked directly instead. The std::string makes == compare the characters, where two
        // const char pointers would compare addresses.
        if (std::string(c.text) == "3|8:4#5") {
            ASSERT_TRUE(tile.TilePortalEnter);
            EXPECT_EQ(tile.TilePortalEnter->CreateTilePortalString(), "0#0#0#0");
            continue;
        }
        EXPECT_EQ(tile.CreateTileCfgString(), c.written) << c.text;
    }
    for (const char* empty : {"", "0", "9"}) {
        EXPECT_TRUE(TileCfg(empty, 0, 0).IsEmpty()) << empty;
    }
    TileStash stash("3=3#2=8", 0, 0);
    EXPECT_EQ(stash.Width(), 3);
    EXPECT_EQ(stash.Height(), 4);
    // A portal naming a cell off the board is dropped.
    EXPECT_FALSE(TileCfg("3|8:0#1#4#250", 4, 4).TilePortalEnter);
}

TEST(PageFormat, RowsBoundsAndElements) {
    TilePageCfg page;
    // Key 2 holds tile rows and key 3 the rows of pieces, both indexed by row number with one
    // comma-separated entry per column. On a tile, an empty entry means a plain piece and -1 means
    // none, which is why (3, 2) is None and (3, 3) is Normal.
    page.ParseJsonText(R"({"2":{"3":",,3,3"},"3":{"3":",,-1,"}})");
    EXPECT_EQ(page.TileCfgs.size(), 2u);
    EXPECT_EQ(page.RowBegin, 3);
    EXPECT_EQ(page.RowEnd, 3);
    EXPECT_EQ(page.ColBegin, 2);
    EXPECT_EQ(page.ColEnd, 3);
    ASSERT_NE(page.GetElementCfg(3, 2), nullptr);
    EXPECT_EQ(page.GetElementCfg(3, 2)->ElementType(), ElementType::None);
    EXPECT_EQ(page.GetElementCfg(3, 3)->ElementType(), ElementType::Normal);
    EXPECT_EQ(page.CreateTilePageCfgData(), R"({"1":"0,0","2":{"3":",,3,3"},"3":{"3":",,-1,"},"4":[]})");

    TilePageCfg noTiles;
    noTiles.ParseJsonText("{}");
    EXPECT_EQ(noTiles.TileCfgs.size(), 99u);
    EXPECT_EQ(noTiles.RowEnd, 0);
    EXPECT_EQ(noTiles.ColEnd, 0);

    // Tiles without rows of pieces: plain pieces stand on those tiles only, none on the cells left out.
    TilePageCfg noPieces;
    noPieces.ParseJsonText(R"({"2":{"0":"1,1","1":"3,,3"}})");
    EXPECT_EQ(noPieces.ElementCfgs.size(), 4u);
    EXPECT_EQ(noPieces.GetElementCfg(1, 1), nullptr);
    ASSERT_NE(noPieces.GetElementCfg(1, 2), nullptr);
    EXPECT_EQ(noPieces.GetElementCfg(1, 2)->ElementType(), ElementType::Normal);
    EXPECT_EQ(noPieces.GetElementCfg(5, 5), nullptr);

    // Rows and columns off the board are dropped instead of aliasing other cells.
    TilePageCfg far;
    far.ParseJsonText(R"({"2":{"150":"3","1":",,,3,3"}})");
    std::string wide(260, ',');
    bool firstTile = false;
    bool firstRow = false;
    // The 3 stands after 260 commas, so in column 260. Unchecked, its key would be 2 * 200 + 260 =
    // 660, which is the cell (3, 60). Both counts below stay as row 1 left them.
    far.ParseTileRow(2, wide + "3", firstTile, firstRow);
    EXPECT_EQ(far.TileCfgs.size(), 2u);
    EXPECT_EQ(far.RowBegin, 1);
}

TEST(PageFormat, MultiCellElementsAndSavedRecords) {
    TilePageCfg page;
    page.ParseJsonText(R"({"2":{"0":"3,3,3","1":"3,3,3"},"3":{"0":"6#1=2#2=2,,","1":"-1,-1,"}})");
    std::vector<std::pair<std::string, std::string>> tiles;
    std::vector<std::pair<std::string, std::string>> elements;
    // Both cells now hold the same 2x2 element, as when it is spread over the cells it covers. The
    // writer must still put its text in its own cell alone and -1 in the other, and the count must
    // be 1, not 2.
    page.ElementCfgs[TilePos::GetKey(0, 1)] = page.ElementCfgs[TilePos::GetKey(0, 0)];
    page.CreateRowStrings(tiles, elements);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].second, "6#1=2#2=2,-1,");
    EXPECT_EQ(page.GetElementCount(ElementType::Refrigerator), 1);
}

TEST(PageFormat, DropListsAndDecksKeptWhileTheKindCanAppear) {
    // A pinata rule with odds but no limit still produces pinatas, so list 0 stays.
    TilePageCfg page;
    page.ParseJsonText(
        R"({"2":{"0":"1,1","1":"3,3"},"3":{"0":",","1":",28#14=4"},"4":["1:0|2:1=10|3:1=18#4=10|4:28#14=5"],)"
        R"("b":["1=0#2=1,1","1=9"],"8":["1:4|2:1=5#2=1","1:5|2:1=6#2=2","1:6|2:1=8"]})");
    // The list 1=9 names no cells and is not returned. Of the three decks, 4 is used by the poker
    // placed on the page and 5 by the poker in the generator's initial list; nothing refers to 6,
    // so it is dropped.
    auto pinata = page.GetTargetPointCfgData(ElementType::Pinata);
    ASSERT_TRUE(pinata);
    EXPECT_EQ(*pinata, std::vector<std::string>{"1=0#2=1,1"});
    auto decks = page.GetPokerGeneratorCfgData();
    ASSERT_TRUE(decks);
    EXPECT_EQ(*decks, (std::vector<std::string>{"1:4|2:1=5#2=1", "1:5|2:1=6#2=2"}));
}

TEST(PageFormat, ConveyorsScarfsBlindsJigsaws) {
    struct Case {
        const char* text;
        std::vector<TilePos> path;
    };
    // With 2:true the belt is a loop: it runs on from the last corner towards the first and stops
    // at (2, 1), so that (1, 1) is not listed twice. A corner that is diagonal to the one before
    // or off the board adds no cells.
    const Case belts[] = {
        {"1:0,0-0,3", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"1:1,1-1,3-3,3-3,1|2:true", {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}}},
        {"1:2,5-2,2", {{2, 5}, {2, 4}, {2, 3}, {2, 2}}},
        {"1:5,5-7,7", {{5, 5}}},
        {"1:5,5-5,300", {{5, 5}}},
    };
    for (const auto& belt : belts) {
        EXPECT_EQ(ConveyorCfg(belt.text).TilePoints, belt.path) << belt.text;
    }
    EXPECT_EQ(ConveyorCfg("2:true").CreateCfgString(), "2:true");

    ScarfCfg scarf("3,2|3,5");
    EXPECT_EQ(scarf.Length, 4);
    EXPECT_EQ(scarf.Direction, TileDirection::Right);
    EXPECT_EQ(scarf.CreateCfgString(), "3,2|3,5");
    EXPECT_EQ(ScarfCfg("3,2|3,500").Length, 0);

    BlindsCfg blinds("1:4-2-5-4|2:0|3:13|4:12");
    // The area spans rows 4 to 5 and columns 2 to 4, so 2 * 3 = 6 cells. With three numbers, as
    // below, the area is dropped and the other keys stay.
    EXPECT_EQ(blinds.TilePoints().size(), 6u);
    EXPECT_EQ(blinds.CreateCfgString(), "1:4-2-5-4|2:0|3:13|4:12");
    EXPECT_EQ(BlindsCfg("1:4-2-5|3:1|4:5").CreateCfgString(), "3:1|4:5");
    EXPECT_EQ(BlindsCfg("").CreateCfgString(), "");

    JigsawCfg jigsaw("1:2,3-2,4-3,3-3,4|2:0");
    EXPECT_EQ(jigsaw.CreateCfgString(), "2:0|1:2,3-2,4-3,3-3,4");
    // Split from the last cell on, depth first up, down, left, right.
    using Cells = std::vector<TilePos>;
    using Groups = std::vector<Cells>;
    EXPECT_EQ(JigsawCfg("1:1,1-1,2-3,1|2:1").GetSplitTilePoints(), (Groups{Cells{{3, 1}}, Cells{{1, 2}, {1, 1}}}));
    // From (2, 3) the walk goes up to (1, 3) and finds nothing further, returns, then goes left to
    // (2, 2) and (2, 1) and up to (1, 1). All cells are connected, so there is one group.
    EXPECT_EQ(JigsawCfg("1:1,1-2,1-2,2-1,3-2,3|2:1").GetSplitTilePoints(),
              (Groups{Cells{{2, 3}, {1, 3}, {2, 2}, {2, 1}, {1, 1}}}));
    EXPECT_TRUE(JigsawCfg("2:1").GetSplitTilePoints().empty());
}

TEST(GeneratorString, ReadsWritesAndKeepsTheListSeparatorOut) {
    TileGeneratorCfg generator("1:2|2:1=10#2=10#3=10#4=10|3:1=7#2=3#4=5|5:0");
    EXPECT_EQ(generator.CreateCfgString(), "1:2|2:1=10#2=10#3=10#4=10|3:1=7#2=3#4=5|5:0");

    TileGeneratorCfg initial("1:1|2:1=10");
    // The list in key 4 is split at each -, so no entry may contain one. The jar's colour of -1 is
    // left out of its text, giving plain 14; the second element would need 1-1 in its text, so the
    // whole entry is skipped.
    initial.InitialElementCfgs.emplace_back("14#4=-1", 0, 0);  // a colourless jar
    initial.InitialElementCfgs.emplace_back("15#12=1-1", 0, 0);
    initial.InitialElementCfgs.emplace_back("2", 0, 0);
    EXPECT_EQ(initial.CreateCfgString(), "1:1|2:1=10|4:14-2");
}

TEST(LevelFile, DefaultsOfAnEmptyObjectAndOfNoFile) {
    LevelCfg file(3, "{}", LevelType::Main);
    EXPECT_EQ(file.Moves, 20);
    EXPECT_TRUE(file.GoalCfg()->GoalItemCfgs().empty());
    EXPECT_EQ(file.ElementColors().size(), 4u);
    EXPECT_EQ(file.TilePages().size(), 1u);
    EXPECT_FALSE(file.GuideCfg());
    EXPECT_EQ(file.BilliardsColors(), file.ElementColors());
    EXPECT_EQ(file.CreateLevelCfgData().substr(0, 31), R"({"3":20,"6":"","4":[1,2,3,4],"5)");

    // Without any text the level has 35 moves, while an object that lacks the key gives 20. The
    // two defaults are separate.
    LevelCfg none(3, LevelType::Main);
    EXPECT_EQ(none.Moves, 35);

    // An empty list is not the same as a missing key: colours and pages stay empty here, where the
    // empty object above got four colours and one page. CurrentTilePageCfg still returns a page,
    // and a guide without steps is not written back.
    LevelCfg empties(1, R"({"4":[],"5":[],"10":{}})", LevelType::Main);
    EXPECT_TRUE(empties.ElementColors().empty());
    EXPECT_TRUE(empties.TilePages().empty());
    ASSERT_TRUE(empties.GuideCfg());
    EXPECT_TRUE(empties.GuideCfg()->GuideStepCfgs.empty());
    EXPECT_NE(empties.CurrentTilePageCfg(), nullptr);
    EXPECT_EQ(empties.CreateLevelCfgData().find("\"10\""), std::string::npos);
}

TEST(LevelFile, FixturesReadBackToTheSameLevel) {
    for (const char* name : {"level_plain.json", "level_features.json"}) {
        std::string text = ReadFixture(name);
        ASSERT_FALSE(text.empty()) << name;
        LevelCfg level(7, text, LevelType::Main);
        std::string written = level.CreateLevelCfgData();
        LevelCfg again(7, written, LevelType::Main);
        EXPECT_EQ(again.CreateLevelCfgData(), written) << name;
    }
    LevelCfg level(7, ReadFixture("level_features.json"), LevelType::Main);
    EXPECT_EQ(level.LevelDifficulty, LevelDifficulty::Hard);
    EXPECT_EQ(level.Moves, 30);
    const auto& page = *level.TilePages().front();
    EXPECT_EQ(page.GetTileCfg(0, 1)->TilePortalExit, page.GetTileCfg(4, 1)->TilePortalEnter);
    EXPECT_EQ(page.GetTileGravity(5, 5), TileGravity::Left);
    EXPECT_EQ(page.JigsawCfgs.size(), 1u);
    ASSERT_TRUE(page.BlindsCfgs);
    ASSERT_TRUE(level.GuideCfg());
    const GuideStepCfg* step = level.GuideCfg()->GetGuideStepCfg(1);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->ContentPosition.y, 200.0f);
    EXPECT_EQ(step->TouchTiles.size(), 2u);
    EXPECT_EQ(step->GuideContentKey(), "Level_7_1");
    EXPECT_TRUE(level.GuideCfg()->GetGuideStepCfg(2)->MaskGoals);
    EXPECT_EQ(level.GuideCfg()->GetGuideStepCfg(2)->MaskRects.front(), (GuideRect{10, 20, 30, 40}));
    // Crystal ball list 5 and the default list survive; the poker's list 7 too, and its deck 3.
    std::string written = level.CreateLevelCfgData();
    EXPECT_NE(written.find(R"("a":["1=0","1=5#2=5,2-5,3"])"), std::string::npos);
    EXPECT_NE(written.find(R"("8":["1:3|2:1=5#2=1-1=8#2=4"])"), std::string::npos);
}

TEST(LevelFile, GuideStepFields) {
    // Steps are stored by id, so the second step without one replaces the first and y is 1, not
    // 400. Positions keep their fraction when read but are cut towards zero when written:
    // 12.7,-8.9 becomes 12,-8. The flag accepts 1, while yes reads as false.
    LevelCfg level(15, R"({"10":[{"1":2,"2":"12.7,-8.9","4":1},{"2":"1,400"},{"2":"1,1"},{"1":"4","4":"yes"}]})",
                   LevelType::Main);
    const auto& steps = level.GuideCfg()->GuideStepCfgs;
    EXPECT_EQ(steps.size(), 3u);  // two steps without "1" share id 1
    EXPECT_EQ(steps.at(2)->ContentPosition.x, 12.7f);
    EXPECT_TRUE(steps.at(2)->MaskGoals);
    EXPECT_EQ(steps.at(1)->ContentPosition.y, 1.0f);
    EXPECT_FALSE(steps.at(4)->MaskGoals);
    EXPECT_NE(level.CreateLevelCfgData().find(R"({"1":"2","2":"12,-8","4":"true"})"), std::string::npos);
}

TEST(LevelFile, MalformedFilesReadAsDefaults) {
    const char* files[] = {
        "",
        "not json",
        "[1,2,3]",
        "42",
        R"({"3":"x","4":"red","5":{"2":3},"6":5,"10":7})",
        R"({"5":[null,1,"x",[],{"2":[],"3":7,"4":{},"a":"1=2"}]})",
        R"({"3":1e300,"2":-99999999999999,"4":[1.5,"7",null,{}]})",
        R"({"5":[{"2":{"0":"3|4:1#1#1#1#1|11:1=1|2:99#99#99","-5":"3","abc":"3|8:1#1#1#1"},"3":{"0":"6#1=99999#2=99999"}}]})",
        R"({"5":[{"2":{"0":"3,3"},"4":["1:0|2:=|3:=-=|4:-#-|5"],"8":["|||","2:-"],"5":["1:0,0-99,0-99,99-0,99|2:1"]}]})",
        R"({"6":"1=1#1=2#99=3#=#==","10":[{"3":[1,{"a":1}],"6":[5]}]})",
        "{\"3\":25,\"6\":\"1=5\"",
        R"({"5":[{"2":{"99":"3,3,3,3","0":"1"},"3":{"99":"22,19,6#1=100#2=100,29#a=1>99.99-2>0|1>0.0"}}]})",
        R"({"5":[{"2":{"0":"1,1,1","1":"3|8:0#0#1#0,3|8:1#1#1#1,3|8:1#2#0#2"},"6":["0,0|0,99"],"9":["1:0-0-99-99|3:1|4:9"]}]})",
    };
    for (const char* text : files) {
        // After one pass through the writer the level reads back unchanged (a value the writer leaves
        // out, such as a yo-yo stop's count of 0, comes back as its default once).
        auto level = std::make_shared<LevelCfg>(1, text, LevelType::Main);
        std::string once = LevelCfg(1, level->CreateLevelCfgData(), LevelType::Main).CreateLevelCfgData();
        EXPECT_EQ(LevelCfg(1, once, LevelType::Main).CreateLevelCfgData(), once) << text;
        // The board builds from whatever was read, and its construction ends.
        TilePage board(level->CurrentTilePageCfg(), level, std::make_shared<BoardRandom>(3));
        EXPECT_GE(board.GetMatchHintsCount(), 0) << text;
    }
    EXPECT_FALSE(LevelCfg(1, LevelType::Main).Parse("[]"));
    // Text that fails to parse leaves the defaults of an empty object, 20 moves, and not the 35 of
    // a level made without text.
    LevelCfg broken(1, "not json", LevelType::Main);
    EXPECT_EQ(broken.Moves, 20);
}

}  // namespace
}  // namespace lb
