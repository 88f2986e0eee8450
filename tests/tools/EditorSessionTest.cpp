// The level editor as a designer uses it: the palette's choice, strokes over the board, the information panel
// and a test play, in the real tools.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "tools/ToolsFixture.h"
#include "tools/level_editor/board/EditBoardNodes.h"
#include "tools/level_editor/board/EditElementRes.h"
#include "tools/level_editor/board/LevelPageCanvas.h"
#include "tools/level_editor/board/LevelPageLayer.h"
#include "tools/level_editor/dialogs/ElementOptionAlerts.h"
#include "tools/level_editor/dialogs/PokerGeneratorAlert.h"
#include "tools/level_editor/dialogs/TileGeneratorAlert.h"
#include "tools/level_editor/info/LevelInfoLayer.h"
#include "tools/level_editor/lists/LevelListScene.h"
#include "tools/level_editor/palette/LevelMenuLayer.h"
#include "tools/level_editor/records/EditGuideCfg.h"
#include "tools/level_editor/scene/LevelEditorScene.h"
#include "tools/room_plot_editor/hub/TestMainScene.h"

namespace lb::LevelEditor {
namespace {

using Main = LevelMenuTag::MainMenuTag;

class EditorSession : public ToolsFixture {
  protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // A new level from the main list, open in the editor.
        auto* hub = Find<tools::TestMainScene>("TestMain");
        ASSERT_NE(hub, nullptr);
        for (std::size_t i = 0; i < hub->Entries().size(); ++i) {
            if (hub->Entries()[i].scene == LevelListScene::kMainScene) {
                hub->Choose(i);
            }
        }
        Wait(1.5);
        auto* list = Find<LevelListScene>(LevelListScene::kMainScene);
        ASSERT_TRUE(list && list->Layer());
        list->Layer()->NewLevelAction();
        Wait(0.5);
        editor = Find<LevelEditorScene>(LevelEditorScene::kSceneName);
        ASSERT_TRUE(editor && editor->MenuLayer() && editor->PageLayer());
        page = editor->Level()->CurrentEditTilePageCfg();
    }
    // One stroke with the palette's option over the cells.
    void Stroke(Main main, const char* option, std::initializer_list<lb::TilePos> cells) {
        editor->MenuLayer()->ChooseMainMenu(main);
        ASSERT_TRUE(editor->MenuLayer()->ChooseOption(option)) << option;
        bool first = true;
        for (const lb::TilePos& cell : cells) {
            editor->TouchCell(cell, first);
            first = false;
        }
    }

    // A stroke that is then lifted: what is laid from its first cell to its last is laid.
    void Line(Main main, const char* option, std::initializer_list<lb::TilePos> cells) {
        Stroke(main, option, cells);
        editor->EndStroke();
    }

    LevelEditorScene* editor = nullptr;
    EditTilePageCfgPtr page;
};

TEST_F(EditorSession, FridgesAndBooksPaintedThenPlayedKeepTheirGoals) {
    Line(Main::Element2, "冰箱", {{1, 1}});
    Line(Main::Element2, "冰箱", {{1, 6}});
    // Crossing a cell twice in one stroke places it once.
    Stroke(Main::Element2, "书", {{5, 2}, {5, 3}, {5, 2}, {5, 4}});
    EXPECT_EQ(editor->Level()->GetElementCount(ElementType::Book), 3);
    EditGoalCfg goals = editor->Level()->Goals();
    goals.AddGoal(GoalType::Soda, 0);
    goals.AddGoal(GoalType::Book, 0);
    goals.AddGoal(GoalType::Normal_1, 20);
    ASSERT_TRUE(editor->PlayAction());
    EXPECT_TRUE(Has("/EditLevels/Level_1841.json"));
    auto saved = EditLevelManager::Instance().GetMainLevelCfg(1841);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Goals().GetEditGoalItem(GoalType::Soda)->Count, 18);
    EXPECT_EQ(saved->Goals().GetEditGoalItem(GoalType::Book)->Count, 3);
    EXPECT_EQ(saved->Goals().GetEditGoalItem(GoalType::Normal_1)->Count, 20);
}

// A tutorial the designer lays out on a new level has no texts yet: its test play shows each step over the board
// with a bubble that names the missing text, instead of looking up a text no file has.
TEST_F(EditorSession, ATestPlayedTutorialWithoutTextsShowsItsStepsNamingTheirTexts) {
    EditGuideStepCfgPtr step = editor->Level()->AddGuideStepCfg();
    const lb::TilePos cell(4, 4);
    step->AddMaskTile(&cell);
    ASSERT_TRUE(editor->PlayAction());
    Wait(6.0);
    GameScene* game = GameScene::Current();
    ASSERT_NE(game, nullptr);
    LevelGuideLayer* guide = game->GetGuideLayer();
    ASSERT_TRUE(guide && guide->GetGuideContent());
    EXPECT_EQ(guide->Step(), 1);
    EXPECT_EQ(guide->GetGuideContent()->ContentKey(), "Level_1841_1");
    EXPECT_EQ(guide->GetGuideContent()->Content(), "引导文本尚未填写：Level_1841_1");
}

// The screen's description, which tells a run of random input whether the screen answered, holds the editor's
// display switches: a tap that flips one is an answer, though no control moves.
TEST_F(EditorSession, TheScreensDescriptionShowsTheDisplaySwitchesStates) {
    const std::string path = "LevelEditor/LeftMenu/PageTools/CoverShow";
    const std::string before = _driver->Tree();
    EXPECT_NE(before.find("toggle " + path + " on\n"), std::string::npos) << before.substr(0, 600);
    ASSERT_TRUE(_driver->RunLine("tap " + path));
    Wait(0.2);
    const std::string after = _driver->Tree();
    EXPECT_NE(after.find("toggle " + path + " off\n"), std::string::npos);
}

// The back key closes the editor's dialogs, the innermost first, and hands the board back.
TEST_F(EditorSession, TheBackKeyClosesTheDialogsInnermostFirst) {
    editor->ShowBilliardsColorsAlert();
    ASSERT_TRUE(editor->OptionAlert());
    ASSERT_TRUE(_driver->RunLine("back"));
    Wait(0.2);
    EXPECT_FALSE(editor->OptionAlert());
    EXPECT_NE(Find<LevelEditorScene>(LevelEditorScene::kSceneName), nullptr);  // the editor stays

    editor->OpenTileGeneratorAlert({0, 3});
    ASSERT_TRUE(editor->GeneratorAlert());
    editor->GeneratorAlert()->AddGeneratorAction();
    editor->GeneratorAlert()->EditInitialElementsAction();
    ASSERT_TRUE(editor->GeneratorAlert()->InitialAlert());
    ASSERT_TRUE(_driver->RunLine("back"));
    Wait(0.2);
    ASSERT_TRUE(editor->GeneratorAlert());
    EXPECT_FALSE(editor->GeneratorAlert()->InitialAlert());
    ASSERT_TRUE(_driver->RunLine("back"));
    Wait(0.2);
    EXPECT_FALSE(editor->GeneratorAlert());
}

// Only main, magic-challenge and broken-room levels are played; another kind is named in the log.
TEST_F(EditorSession, ALevelOfAnotherKindIsNotPlayedAndTheLogNamesIt) {
    editor->Level()->LevelType = LevelType::OneShot;
    std::vector<std::string> logged;
    Diagnostics::SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    EXPECT_FALSE(editor->PlayAction());
    Diagnostics::SetLogSink(nullptr);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "_levelCfg.LevelType => OneShot"), logged.end());
    EXPECT_FALSE(Has("/EditLevels/Level_1841.json"));
}

// The editor's picture sheets are decoded once a run: leaving the editor keeps them for its next opening.
TEST_F(EditorSession, ThePictureSheetsStayLoadedBetweenOpenings) {
    editor->BackAction();
    Wait(1.0);
    ASSERT_EQ(Find<LevelEditorScene>(LevelEditorScene::kSceneName), nullptr);
    for (const char* atlas :
         {"GameScene/Elements.png", "LevelEditor/Textures/EditElements.png", "LevelEditor/Textures/EditYoYo.png"}) {
        EXPECT_TRUE(Assets::Instance().Atlases().IsLoaded(atlas)) << atlas;
    }
    EXPECT_NE(World::Instance().Find("LevelEditorAtlases"), nullptr);
}

// Every picture the board and the palette can ask for is in the editor's sheets: each kind in every level,
// colour and direction its menu offers, the locks, envelopes and covers of the palette, and the parts a yo-yo,
// a wardrobe, a billiard ball, a rainbow chain and the tile marks are drawn from. A missing one would leave
// the piece invisible on the board.
TEST_F(EditorSession, EveryPictureTheBoardAsksForIsInTheEditorsSheets) {
    using E = ElementType;
    using Kind = LevelMenuLayer::KindMenu;
    using C = LevelMenuLayer::Colours;
    const std::vector<ElementColor> six = {ElementColor::Red,  ElementColor::Green,  ElementColor::Yellow,
                                           ElementColor::Blue, ElementColor::Purple, ElementColor::Orange};
    std::vector<std::string> missing;
    auto want = [&](const std::string& name) {
        if (name.empty() || !Assets::Instance().Atlases().TryFind(name)) {
            missing.push_back(name.empty() ? "(no name)" : name);
        }
    };
    auto icon = [&](E type, ElementLevel level, ElementColor color, TileDirection direction) {
        EditElementCfg element(0, 0);
        element.SetElementType(type);
        element.SetElementLevel(level);
        element.SetElementColor(color);
        element.SetElementDirection(direction);
        want(EditElementRes::GetElementAlatsName(&element));
    };
    for (int raw = 0; raw <= static_cast<int>(E::Rabbits); ++raw) {
        const E type = static_cast<E>(raw);
        const Kind* kind = LevelMenuLayer::KindMenuOf(type);
        if (!kind) {
            continue;
        }
        std::vector<ElementLevel> levels = kind->levels;
        if (levels.empty()) {
            levels = {ElementLevel::Lv1};
        }
        std::vector<ElementColor> colours = {ElementColor::Random};
        if (kind->colours == C::Level) {
            colours = six;
        } else if (kind->colours == C::LevelOrNone) {
            colours = six;
            colours.push_back(ElementColor::None);
        } else if (kind->colours == C::Billiards) {
            colours = six;
            colours.push_back(ElementColor::Random);
        } else if (kind->colours == C::RedYellow) {
            colours = {ElementColor::Red, ElementColor::Yellow};
        }
        std::vector<TileDirection> directions = {TileDirection::Up};
        if (kind->directions) {
            directions = {TileDirection::Up, TileDirection::Left, TileDirection::Down, TileDirection::Right};
        }
        for (ElementLevel level : levels) {
            for (ElementColor colour : colours) {
                for (TileDirection direction : directions) {
                    icon(type, level, colour, direction);
                }
            }
        }
    }
    // The kinds of one picture, and those whose menu is the option itself.
    for (ElementColor colour : six) {
        icon(E::Normal, ElementLevel::Lv1, colour, TileDirection::None);
    }
    for (int effect = 1; effect <= 5; ++effect) {
        EditElementCfg element(0, 0);
        element.SetElementType(E::Effect);
        element.SetEffectType(static_cast<EffectType>(effect));
        want(EditElementRes::GetElementAlatsName(&element));
    }
    for (E type : {E::Toaster, E::Refrigerator, E::Milkshake, E::Coins, E::Kite, E::Spool, E::YoYo, E::Skirt, E::Safe,
                   E::Plasma, E::Snowman, E::Rabbits, E::BrokenRoomLog}) {
        icon(type, ElementLevel::Lv1, ElementColor::Random, TileDirection::None);
    }
    for (int level = 1; level <= 4; ++level) {
        icon(E::RingBox_2, static_cast<ElementLevel>(level), ElementColor::Random, TileDirection::None);
    }
    // Locks, envelopes and covers as the palette offers them.
    for (int level = 1; level <= 3; ++level) {
        want(EditElementRes::GetElementLockAlatsName(LockType::Ice, level));
    }
    want(EditElementRes::GetElementLockAlatsName(LockType::Rope_1, 1));
    want(EditElementRes::GetElementLockAlatsName(LockType::Rope_2, 2));
    for (EnvelopeType envelope : {EnvelopeType::Rectangle_1, EnvelopeType::Rectangle_2, EnvelopeType::Rectangle_3}) {
        want(EditElementRes::GetEnvelopeAlatsName(envelope));
    }
    for (auto [cover, top] : std::vector<std::pair<TileCoverType, int>>{{TileCoverType::Grassplot, 3},
                                                                        {TileCoverType::Carpet, 1},
                                                                        {TileCoverType::Jam, 1},
                                                                        {TileCoverType::Petal, 2},
                                                                        {TileCoverType::Hay, 2}}) {
        for (int level = 1; level <= top; ++level) {
            want(EditElementRes::GetCoverAlatsName(cover, static_cast<TileCoverLevel>(level)));
        }
    }
    // The yo-yo's parts: its colour by name, the eight direction backs and arrows, the ten digits.
    for (ElementColor colour : {ElementColor::Random, ElementColor::Red, ElementColor::Green, ElementColor::Yellow,
                                ElementColor::Blue, ElementColor::Purple, ElementColor::Orange}) {
        const std::string name = EditElementRes::ColorName(colour);
        want("EditYoYo-Color-" + name);
        for (int direction = 1; direction <= 8; ++direction) {
            want("EditYoYo-Arrow-" + name + "-" + std::to_string(direction));
        }
    }
    for (int i = 1; i <= 8; ++i) {
        want("EditYoYo-Number-Bg-" + std::to_string(i));
    }
    for (int digit = 0; digit <= 9; ++digit) {
        want("EditYoYo-Number-" + std::to_string(digit));
    }
    want("EditYoYo-Target");
    // A wardrobe's skirts, a billiard ball's numbers (a random ball shows the first colour's), the rainbow
    // chain's pieces and the marks of tiles and of the chosen element.
    for (int colour = 1; colour <= 6; ++colour) {
        want("EditElements-Skirt-" + std::to_string(colour));
        for (int capacity = 1; capacity <= 9; ++capacity) {
            want("EditElements-Billiards-Number-" + std::to_string(colour) + "-" + std::to_string(capacity));
        }
    }
    for (int piece = 1; piece <= 3; ++piece) {
        want("EditElements-Clouds-Rainbows-" + std::to_string(piece));
    }
    for (const char* name : {"EditElements-Clouds-Clouds", "EditElements-selected", "EditElements-TileExit",
                             "EditElements-PortalEnter", "EditElements-PortalExit", "Tile-TileBg_1", "Tile-TileBg_2"}) {
        want(name);
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// What a board drawing shows, one line per object, in no order: where it stands, its picture or text, its tint.
std::vector<std::string> Describe(const Object& root) {
    std::vector<std::string> lines;
    // Places in the root's own space, wherever the root stands.
    std::function<void(const Object&, const std::string&)> walk = [&](const Object& o, const std::string& path) {
        if (!o.ActiveSelf()) {
            return;
        }
        const std::string at = path + "/" + o.Name();
        const glm::vec2 p = root.WorldToLocal(o.WorldPosition());
        auto hundredths = [](float v) { return std::round(v * 100.0f) / 100.0f + 0.0f; };  // no "-0.00"
        char place[96];
        std::snprintf(place, sizeof place, " (%.2f,%.2f) %.1f", hundredths(p.x), hundredths(p.y), o.Rotation());
        std::string line = at + place;
        if (const auto* sprite = o.Get<SpriteRenderer>()) {
            const glm::vec4 c = sprite->Color();
            char tint[64];
            std::snprintf(tint, sizeof tint, " tint %.2f %.2f %.2f %.2f", c.r, c.g, c.b, c.a);
            line += std::string(sprite->Sprite() ? " picture" : " no picture") + tint;
        }
        if (const auto* label = o.Get<Label>()) {
            line += " text " + label->Text();
        }
        if (const auto* group = o.Get<SortGroup>()) {
            line += " order " + std::to_string(group->Order());
        }
        lines.push_back(line);
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            walk(o.Child(i), at);
        }
    };
    walk(root, "");
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The board shows what a fresh drawing of the page shows.
void ExpectAFreshDrawing(EditTilePageLayer& view, const std::shared_ptr<EditLevelCfg>& level,
                         const EditTilePageCfgPtr& page, const char* after) {
    // Beside the board, under the same parent, so that both are placed by the same sums.
    Object& fresh = view.GetObject().Parent()->AddChild("FreshDrawing");
    auto& afresh = fresh.Add<EditTilePageLayer>();
    // With the same displays shown and faded.
    if (!view.CoverShow()) {
        afresh.SetCoverShow();
    }
    if (!view.ScarfShow()) {
        afresh.SetScarfShow();
    }
    afresh.SetGravityShow(view.GravityShow());
    afresh.Init(level, page);
    std::vector<std::string> shown = Describe(view.GetObject());
    std::vector<std::string> drawn = Describe(fresh);
    for (std::string& line : drawn) {
        line.replace(0, std::string("/FreshDrawing").size(), "/" + view.GetObject().Name());
    }
    std::vector<std::string> extra;
    std::vector<std::string> missing;
    std::set_difference(shown.begin(), shown.end(), drawn.begin(), drawn.end(), std::back_inserter(extra));
    std::set_difference(drawn.begin(), drawn.end(), shown.begin(), shown.end(), std::back_inserter(missing));
    EXPECT_TRUE(extra.empty() && missing.empty())
        << "after " << after << ": shown but not drawn afresh:\n  " << testing::PrintToString(extra)
        << "\ndrawn afresh but not shown:\n  " << testing::PrintToString(missing);
    fresh.DestroyNow();
}

// An edit draws again only what it changed: the elements, or the cells with the neighbours whose pictures follow
// them, or the belts, scarfs, jigsaws and blinds; and the board then shows what a fresh drawing of the page shows.
TEST_F(EditorSession, DrawingOnlyWhatChangedEqualsAFreshDrawing) {
    EditTilePageLayer& view = *editor->PageLayer()->View();
    const int full = view.FullRedrawCount();
    Stroke(Main::Element1, "红", {{2, 2}, {2, 3}, {3, 3}});
    Stroke(Main::Element2, "书", {{5, 5}});
    Line(Main::Element2, "纽扣", {{6, 1}, {6, 3}});
    Stroke(Main::Element2, "风筝", {{1, 6}, {1, 9}, {3, 9}});
    editor->DoneAction();
    Stroke(Main::Lock, "绳1", {{2, 2}});
    Stroke(Main::Element2, "溜溜球", {{7, 7}});
    Line(Main::Element2, "冰箱", {{4, 1}});
    EXPECT_GE(view.ElementRedrawCount(), 8);
    ExpectAFreshDrawing(view, editor->Level(), page, "elements");
    // Covers that join their neighbours', hay, walls that meet at corners.
    Stroke(Main::Cover, "地毯", {{6, 6}, {6, 7}, {7, 6}});
    Stroke(Main::Cover, "果酱", {{3, 5}, {3, 6}});
    Stroke(Main::Cover, "草地1", {{8, 8}});
    Stroke(Main::Cover, "干草1", {{0, 4}});
    Stroke(Main::Wall, "硬墙上", {{5, 7}, {5, 8}});
    Stroke(Main::Wall, "硬墙左", {{5, 8}, {4, 8}});
    Stroke(Main::Wall, "墙右", {{1, 1}});
    ExpectAFreshDrawing(view, editor->Level(), page, "covers and walls");
    // Covers and scarfs laid while their displays are faded come faded; the gravity arrows show.
    view.SetCoverShow();
    view.SetScarfShow();
    view.SetGravityShow(true);
    Stroke(Main::Cover, "无", {{6, 7}});
    Stroke(Main::Wall, "删左", {{5, 8}});
    // Tiles: deleted beside a wall and a carpet (outlines, moved walls), made again, turned into an exit,
    // protected, their gravity, a portal, an envelope.
    Stroke(Main::Tile, "删除", {{6, 6}, {5, 7}, {0, 0}});
    Stroke(Main::Tile, "普通", {{5, 7}});
    Stroke(Main::Tile, "出口", {{8, 2}});
    Stroke(Main::Tile, "保护", {{3, 3}});
    Stroke(Main::Special, "重力左", {{4, 4}});
    Line(Main::Special, "传送门", {{1, 3}, {4, 3}});
    Line(Main::Envelope, "信封2x1", {{7, 3}});
    ExpectAFreshDrawing(view, editor->Level(), page, "tiles");
    // A belt laid over a carpet, a scarf, a jigsaw and blinds.
    Stroke(Main::Cover, "地毯", {{2, 8}, {3, 8}});
    editor->MenuLayer()->ChooseMainMenu(Main::Special);
    ASSERT_TRUE(editor->MenuLayer()->ChooseOption("传送带"));
    for (auto [row, col] : {std::pair{2, 7}, {2, 10}, {4, 10}}) {
        editor->TouchCell(lb::TilePos(row, col), true);
    }
    editor->DoneAction();
    Line(Main::Special, "围巾", {{8, 5}, {8, 7}});
    Line(Main::Special, "拼图", {{0, 1}, {1, 2}});
    Line(Main::Special, "百叶窗", {{6, 9}, {7, 10}});
    ExpectAFreshDrawing(view, editor->Level(), page, "belts and overlays");
    view.SetCoverShow();
    view.SetScarfShow();
    Stroke(Main::Tile, "删除", {{3, 10}, {1, 1}});                   // under a belt and a jigsaw
    Stroke(Main::Element1, "绿", {{8, 8}, {1, 7}, {6, 2}, {4, 2}});  // over a rope, a kite's string, a fridge
    Stroke(Main::Element1, "空", {{5, 5}});
    EXPECT_EQ(view.FullRedrawCount(), full);  // not one drawing of the whole page
    EXPECT_GE(view.CellRedrawCount(), 20);
    ExpectAFreshDrawing(view, editor->Level(), page, "deletions");
}

// A block of cells or an envelope follows the finger over the board and is laid where it is lifted, centred on
// the finger: lifted on the corner where four cells meet, a 2x2 fridge takes those four.
TEST_F(EditorSession, BlocksAndEnvelopesAreDraggedAndLaidWhereTheyAreLifted) {
    LevelPageLayer& board = *editor->PageLayer();
    auto screen = [&](glm::vec2 local) {
        return World::Instance().Screen().WorldToScreen(board.GetObject().LocalToWorld(local));
    };
    editor->MenuLayer()->ChooseMainMenu(Main::Element2);
    ASSERT_TRUE(editor->MenuLayer()->ChooseOption("冰箱"));
    const glm::vec2 from = screen(board.GetTilePosition(1, 1));
    const glm::vec2 corner = screen(board.GetTilePosition(4, 4) + glm::vec2(-0.57f, 0.57f));
    ASSERT_TRUE(_driver->RunLine("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
                                 std::to_string(corner.x) + " " + std::to_string(corner.y)));
    auto fridge = page->GetEditElementCfg(4, 4);
    ASSERT_TRUE(fridge);
    EXPECT_EQ(fridge->ElementType(), ElementType::Refrigerator);
    EXPECT_EQ(fridge->Key(), lb::TilePos::GetKey(3, 3));
    EXPECT_EQ(page->GetEditElementCfg(1, 1)->ElementType(), ElementType::Normal);
    EXPECT_FALSE(editor->DraggedElement());
    // It follows the finger inside the cell it was picked on too: a juicer lifted low in its cell hangs down
    // from it.
    ASSERT_TRUE(editor->MenuLayer()->ChooseOption("果汁机"));
    const glm::vec2 high = screen(board.GetTilePosition(6, 8) + glm::vec2(0.0f, 0.4f));
    const glm::vec2 low = screen(board.GetTilePosition(6, 8) + glm::vec2(0.0f, -0.4f));
    ASSERT_TRUE(_driver->RunLine("drag " + std::to_string(high.x) + " " + std::to_string(high.y) + " " +
                                 std::to_string(low.x) + " " + std::to_string(low.y)));
    ASSERT_EQ(page->GetEditElementCfg(7, 8)->ElementType(), ElementType::Juicer);
    EXPECT_EQ(page->GetEditElementCfg(7, 8)->Key(), lb::TilePos::GetKey(6, 8));
    ASSERT_TRUE(editor->MenuLayer()->ChooseOption("冰箱"));

    // While it is held, nothing is laid and the block is drawn over the board.
    editor->TouchCell({6, 1}, true);
    ASSERT_TRUE(editor->DraggedElement());
    EXPECT_EQ(editor->DraggedElement()->GetObject().Get<SortGroup>()->Order(), 10000);
    EXPECT_EQ(page->GetEditElementCfg(6, 1)->ElementType(), ElementType::Normal);
    editor->TouchCell({6, 5}, false);
    editor->EndStroke();
    EXPECT_EQ(page->GetEditElementCfg(7, 6)->Key(), lb::TilePos::GetKey(6, 5));
    EXPECT_EQ(page->GetEditElementCfg(6, 1)->ElementType(), ElementType::Normal);

    editor->MenuLayer()->ChooseMainMenu(Main::Envelope);
    ASSERT_TRUE(editor->MenuLayer()->ChooseOption("信封3x2"));
    editor->TouchCell({0, 0}, true);
    ASSERT_TRUE(editor->DraggedTileStash());
    EXPECT_FALSE(page->GetTileStash(0, 0));
    editor->TouchCell({0, 7}, false);
    editor->EndStroke();
    auto stash = page->GetTileStash(1, 9);
    ASSERT_TRUE(stash);
    EXPECT_EQ(stash->Key(), lb::TilePos::GetKey(0, 7));
    EXPECT_FALSE(editor->DraggedTileStash());

    // Another menu drops what is held without laying it.
    editor->TouchCell({4, 0}, true);
    ASSERT_TRUE(editor->DraggedTileStash());
    editor->MenuLayer()->ChooseMainMenu(Main::Tile);
    EXPECT_FALSE(editor->DraggedTileStash());
    editor->EndStroke();
    EXPECT_FALSE(page->GetTileStash(4, 0));
}

TEST_F(EditorSession, ContinuousGravityRunsToTheEdgeOrTheFirstGap) {
    Stroke(Main::Tile, "删除", {{4, 2}});
    // Only the cell a touch starts on is turned: the cells the stroke then passes over keep their gravity.
    Stroke(Main::Special, "重力左", {{2, 6}, {6, 6}});
    Stroke(Main::Special, "重力左", {{4, 6}});
    for (int col = 0; col <= 6; ++col) {
        EXPECT_EQ(page->GetTileGravity(2, col), TileGravity::Left) << col;
    }
    EXPECT_EQ(page->GetTileGravity(2, 7), TileGravity::Down);
    EXPECT_EQ(page->GetTileGravity(6, 6), TileGravity::Down);
    EXPECT_EQ(page->GetTileGravity(4, 3), TileGravity::Left);
    EXPECT_EQ(page->GetTileGravity(4, 1), TileGravity::Down);  // past the gap
}

TEST_F(EditorSession, AColourSwitchedOffLeavesTheBoardAndTheRulesWhenThePanelCloses) {
    Stroke(Main::Element1, "绿", {{3, 3}, {3, 4}});
    auto rule = page->CreateTileGeneratorCfg(0, editor->Level()->ElementColors());
    editor->ShowInfoAction();
    ASSERT_NE(editor->InfoLayer(), nullptr);
    editor->InfoLayer()->GoalToggle(GoalType::Normal_2)->SetIsOn(true);
    editor->InfoLayer()->ColorToggle(ElementColor::Green)->SetIsOn(false);
    editor->CloseInfoAction();
    EXPECT_FALSE(editor->Level()->Goals().Contains(GoalType::Normal_2));
    EXPECT_EQ(page->GetEditElementCfg(3, 3)->ElementColor(), ElementColor::Random);
    EXPECT_EQ(page->GetEditElementCfg(3, 4)->ElementColor(), ElementColor::Random);
    EXPECT_EQ(rule->GetNormalElementOdds(ElementColor::Green), 0);
    EXPECT_EQ(rule->GetNormalElementOdds(ElementColor::Red), 10);
}

// The panel's close button stands clear of the goal kinds, so their last row is never hidden under it.
TEST_F(EditorSession, TheInformationPanelsCloseButtonCoversNoGoalKind) {
    editor->ShowInfoAction();
    Wait(0.1);
    Object* close = World::Instance().Find("LevelInfoCanvas/LevelInfoLayer/CloseInfo");
    Object* kinds = World::Instance().Find("LevelInfoCanvas/LevelInfoLayer/Container/GoalTypePanel");
    ASSERT_TRUE(close && kinds);
    auto worldRect = [](const Object& object) {
        const Rect local = object.LocalRect();
        const glm::vec2 a = object.LocalToWorld(local.min);
        const glm::vec2 b = object.LocalToWorld(local.max);
        return Rect{glm::min(a, b), glm::max(a, b)};
    };
    const Rect button = worldRect(*close);
    const Rect panel = worldRect(*kinds);
    const bool apart = button.max.x <= panel.min.x || button.min.x >= panel.max.x || button.max.y <= panel.min.y ||
                       button.min.y >= panel.max.y;
    EXPECT_TRUE(apart) << "close button (" << button.min.x << "," << button.min.y << ")-(" << button.max.x << ","
                       << button.max.y << ") over the goal kinds (" << panel.min.x << "," << panel.min.y << ")-("
                       << panel.max.x << "," << panel.max.y << ")";
}

TEST_F(EditorSession, ABeltLaidTapByTapClosesIntoALoop) {
    editor->MenuLayer()->ChooseMainMenu(Main::Special);
    editor->MenuLayer()->ChooseOption("传送带");
    for (auto [row, col] : {std::pair{2, 2}, {2, 5}, {4, 5}, {4, 2}, {2, 2}}) {
        editor->TouchCell(lb::TilePos(row, col), true);  // tap by tap
    }
    ASSERT_EQ(page->ConveyorCfgs.size(), 1u);
    EXPECT_TRUE(page->ConveyorCfgs.front()->Loop);
    EXPECT_EQ(page->ConveyorCfgs.front()->TilePoints.size(), 10u);
}

// The dialogs open from the palette over a hidden board and go with the tap on their own close button.
TEST_F(EditorSession, DialogsOpenFromThePaletteAndCloseFromTheirOwnButton) {
    auto closeByButton = [&](Component& dialog) {
        Object* close = dialog.GetObject().Find("Shade/Panel/Close");
        if (!close) {
            close = dialog.GetObject().Find("Panel/Close");
        }
        ASSERT_TRUE(close);
        close->Get<Clickable>()->OnClick.Raise();
        Wait(0.1);
    };
    Object& board = editor->PageLayer()->GetObject();

    // A new skirt asks for its colours at once; they are the skirt's only once the dialog closes.
    Line(Main::Element2, "衣柜", {{3, 3}});
    auto* skirtDialog = dynamic_cast<SkirtColorAlert*>(editor->OptionAlert());
    ASSERT_TRUE(skirtDialog);
    EXPECT_FALSE(board.ActiveSelf());
    const ElementColor first = editor->Level()->ElementColors().front();
    const ElementColor last = editor->Level()->ElementColors().back();
    skirtDialog->SetGroupColor(3, last);
    closeByButton(*skirtDialog);
    EXPECT_FALSE(editor->OptionAlert());
    EXPECT_TRUE(board.ActiveSelf());
    auto skirt = page->GetEditElementCfg(3, 3);
    ASSERT_TRUE(skirt && skirt->SkirtColors());
    EXPECT_EQ(*skirt->SkirtColors(), (std::vector{first, first, first, last}));
    // Its edit action reopens it on any of its cells; elsewhere nothing opens.
    Stroke(Main::Element2, "编辑衣柜", {{0, 0}});
    EXPECT_FALSE(editor->OptionAlert());
    Stroke(Main::Element2, "编辑衣柜", {{4, 4}});
    ASSERT_TRUE(dynamic_cast<SkirtColorAlert*>(editor->OptionAlert()));
    EXPECT_EQ(dynamic_cast<SkirtColorAlert*>(editor->OptionAlert())->GroupColor(3), last);
    closeByButton(*editor->OptionAlert());

    // A poker's deck, from the poker-rule option.
    Stroke(Main::Element2, "扑克", {{6, 6}});
    Stroke(Main::Element2, "扑克规则", {{6, 6}});
    PokerGeneratorAlert* poker = editor->PokerAlert();
    ASSERT_TRUE(poker);
    EXPECT_EQ(page->GetEditElementCfg(6, 6)->ElementType(), ElementType::Poker);
    poker->AddGeneratorAction();
    closeByButton(*poker);
    EXPECT_FALSE(editor->PokerAlert());
    EXPECT_EQ(page->GetEditElementCfg(6, 6)->GeneratorCfgID, 1);

    // Blinds drawn by a stroke ask what they collect.
    Stroke(Main::Special, "百叶窗", {{7, 1}, {7, 2}, {8, 3}});
    editor->EndStroke();
    auto* blinds = dynamic_cast<BlindsCollectAlert*>(editor->OptionAlert());
    ASSERT_TRUE(blinds && blinds->Blinds());
    EXPECT_EQ(blinds->Blinds()->RowCount() * blinds->Blinds()->ColCount(), 6);
    blinds->SetTypeOn(BlindsElementType::Book, true);
    closeByButton(*blinds);
    ASSERT_TRUE(page->GetBlindsCfg(8, 1));
    EXPECT_EQ(page->GetBlindsCfg(8, 1)->CollectType, BlindsElementType::Book);

    // The billiards colours, from the top bar.
    editor->ShowBilliardsColorsAlert();
    ASSERT_TRUE(dynamic_cast<BilliardsColorsAlert*>(editor->OptionAlert()));
    closeByButton(*editor->OptionAlert());
    EXPECT_TRUE(board.ActiveSelf());
}

// A kind's level, colour and direction are chosen under the options and kept for it when it is chosen again.
TEST_F(EditorSession, AKindsOwnMenusSetWhatItsTouchPlaces) {
    LevelMenuLayer& menu = *editor->MenuLayer();
    struct Case {
        const char* option;
        ElementLevel level;
        lb::TilePos cell;
    };
    for (const Case& c : {Case{"书", ElementLevel::Lv4, {1, 1}}, Case{"饼干", ElementLevel::Lv3, {1, 2}},
                          Case{"玻璃", ElementLevel::Lv8, {3, 3}}, Case{"彩罐", ElementLevel::Lv2, {1, 6}}}) {
        menu.ChooseMainMenu(c.option == std::string("饼干") || c.option == std::string("彩罐") ? Main::Element1
                                                                                               : Main::Element2);
        ASSERT_TRUE(menu.ChooseOption(c.option)) << c.option;
        menu.ChooseLevel(c.level);
        editor->TouchCell(c.cell, true);
        editor->EndStroke();
        ASSERT_TRUE(page->GetEditElementCfg(c.cell.Row, c.cell.Col)) << c.option;
        EXPECT_EQ(page->GetEditElementCfg(c.cell.Row, c.cell.Col)->ElementLevel(), c.level) << c.option;
    }
    // Chosen again, the book keeps its level; a fire truck takes its direction, a crystal ball its count.
    Stroke(Main::Element2, "书", {});
    EXPECT_EQ(menu.ElementLevelValue, ElementLevel::Lv4);
    Stroke(Main::Element2, "消防车", {});
    menu.ChooseDirection(TileDirection::Left);
    EXPECT_EQ(menu.DirectionValue, TileDirection::Left);
    Stroke(Main::Element2, "水晶球", {});
    menu.SetCapacity(20);
    EXPECT_EQ(menu.Capacity, 11);
    menu.ChooseColour(editor->Level()->ElementColors().back());
    editor->TouchCell({6, 6}, true);
    EXPECT_EQ(page->GetEditElementCfg(6, 6)->ElementColor(), editor->Level()->ElementColors().back());
    Wait(0.1);
    EXPECT_TRUE(World::Instance().Find("LevelEditor/RightMenu/SubMenu/View/Content/Colour1"));
    EXPECT_FALSE(
        World::Instance().Find("LevelEditor/RightMenu/SubMenu/View/Content/Colour6"));  // orange: not the level's
}

// Every kind's own menus stand whole in the room under the options, and a long list of drop points scrolls so
// that the chosen one shows.
TEST_F(EditorSession, EveryKindsMenusFitUnderTheOptionsAndTheChosenDropPointShows) {
    LevelMenuLayer& menu = *editor->MenuLayer();
    auto box = [](const Object& o) {
        const Rect local = o.LocalRect();
        const glm::vec2 a = o.LocalToWorld(local.min);
        const glm::vec2 b = o.LocalToWorld(local.max);
        return Rect{glm::min(a, b), glm::max(a, b)};
    };
    auto inside = [](const Rect& inner, const Rect& outer) {
        constexpr float kSlack = 0.5f;
        return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
               inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
    };
    auto view = [] { return World::Instance().Find("LevelEditor/RightMenu/SubMenu/View"); };
    for (Main main : {Main::Element1, Main::Element2}) {
        for (const LevelMenuLayer::Menu& m : LevelMenuLayer::Menus()) {
            if (m.tag != main) {
                continue;
            }
            for (const LevelMenuLayer::Option& option : m.options) {
                menu.ChooseMainMenu(main);
                if (!menu.ChooseOption(option.caption)) {
                    continue;  // a colour the level does not have
                }
                Wait(0.02);
                Object* viewport = view();
                ASSERT_TRUE(viewport) << option.caption;
                const Rect shown = box(*viewport);
                const Object& content = viewport->Child(0);
                for (std::size_t i = 0; i < content.ChildCount(); ++i) {
                    EXPECT_TRUE(inside(box(content.Child(i)), shown))
                        << option.caption << ": " << content.Child(i).Name() << " is cut off";
                }
            }
        }
    }

    // Twenty-four lists of a crystal ball: the last one, just made, is the chosen one and is in view.
    Stroke(Main::Element2, "水晶球", {{2, 2}});
    editor->EndStroke();
    menu.SetTargetPointMode(true);
    for (int i = 0; i < 24; ++i) {
        menu.AddTargetPointCfg();
    }
    Wait(0.02);
    ASSERT_TRUE(menu.SelectedTargetPoint());
    Object* viewport = view();
    ASSERT_TRUE(viewport);
    const Object* chosen = viewport->Find("Content/Points" + std::to_string(*menu.SelectedTargetPoint()));
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(inside(box(*chosen), box(*viewport)));
    EXPECT_FALSE(inside(box(*viewport->Find("Content/PointsTitle")), box(*viewport)));  // the list has scrolled
}

// A colour the level drops leaves the palette: its piece option goes, and a menu on it moves to the first.
TEST_F(EditorSession, AColourSwitchedOffLeavesThePalette) {
    LevelMenuLayer& menu = *editor->MenuLayer();
    Stroke(Main::Element1, "绿", {});
    editor->ShowInfoAction();
    editor->InfoLayer()->ColorToggle(ElementColor::Green)->SetIsOn(false);
    editor->CloseInfoAction();
    EXPECT_FALSE(menu.ChooseOption("绿"));
    EXPECT_EQ(menu.ChosenOption(), "随机");
    Wait(0.1);  // the buttons shown before go at the end of the frame
    EXPECT_FALSE(World::Instance().Find("LevelEditor/RightMenu/Option2"));
    EXPECT_TRUE(World::Instance().Find("LevelEditor/RightMenu/Option1"));
}

// Drop points: with the edit mode on, a touched crystal ball is chosen and a line adds the cells it spans to
// its list; a one-cell line on a listed cell takes it out; copy and delete relink the chosen ball.
TEST_F(EditorSession, DropPointListsAreDrawnForTheChosenElement) {
    LevelMenuLayer& menu = *editor->MenuLayer();
    Stroke(Main::Element2, "水晶球", {{2, 2}});
    auto ball = page->GetEditElementCfg(2, 2);
    menu.SetTargetPointMode(true);
    editor->TouchCell({2, 2}, true);
    EXPECT_EQ(editor->SelectedElement(), ball);
    auto line = [&](std::initializer_list<lb::TilePos> cells) {
        bool first = true;
        for (const lb::TilePos& cell : cells) {
            editor->TouchCell(cell, first);
            first = false;
        }
        editor->EndStroke();
    };
    line({{5, 5}, {5, 6}, {6, 6}});
    ASSERT_TRUE(menu.SelectedTargetPoint());
    const int first = *menu.SelectedTargetPoint();
    EXPECT_EQ(ball->TargetPointCfgID, first);
    const TargetPointCfg* list = page->GetEditTargetPointCfg(ElementType::CrystalBall, first);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->TargetPoints.size(), 4u);  // the rectangle from (5,5) to (6,6)
    line({{5, 5}});
    EXPECT_FALSE(page->GetEditTargetPointCfg(ElementType::CrystalBall, first)->Contain(5, 5));
    menu.CopyTargetPointCfg();
    ASSERT_TRUE(menu.SelectedTargetPoint());
    EXPECT_NE(*menu.SelectedTargetPoint(), first);
    EXPECT_EQ(ball->TargetPointCfgID, *menu.SelectedTargetPoint());
    EXPECT_EQ(page->GetEditTargetPointCfg(ElementType::CrystalBall, ball->TargetPointCfgID)->TargetPoints.size(), 3u);
    menu.DeleteTargetPointCfg();
    EXPECT_EQ(ball->TargetPointCfgID, -1);
    // Touching the chosen ball again lets it go.
    editor->TouchCell({2, 2}, true);
    EXPECT_FALSE(editor->SelectedElement());

    // A juicer's default list, drawn from the juicer, ends the warning before a test play.
    Line(Main::Element2, "果汁机", {{7, 1}});
    ASSERT_NE(editor->ConfigurationWarnings().find("果汁机"), std::string::npos);
    menu.SetTargetPointMode(true);
    editor->TouchCell({7, 1}, true);
    ASSERT_TRUE(editor->SelectedElement());
    line({{3, 8}, {3, 9}});
    EXPECT_EQ(editor->ConfigurationWarnings().find("果汁机"), std::string::npos) << editor->ConfigurationWarnings();
}

// The tutorial's steps: touches mark the chosen step's mask cells or touch cells; its booster cycles through
// the four names, and a number that is none of them reads as none.
TEST_F(EditorSession, TutorialStepsAreMarkedOnTheBoard) {
    LevelMenuLayer& menu = *editor->MenuLayer();
    menu.ChooseMainMenu(Main::Guide);
    EXPECT_FALSE(menu.SelectedGuideStep());
    menu.AddGuideStepCfg();
    menu.AddGuideStepCfg();
    auto second = menu.SelectedGuideStep();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->StepID, 2);
    EXPECT_EQ(editor->GuideStep(), second);
    // A touch marks the cell it starts on, not the cells its stroke passes over.
    editor->TouchCell({3, 3}, true);
    editor->TouchCell({3, 4}, false);
    EXPECT_EQ(second->MaskTiles, (std::vector<lb::TilePos>{{3, 3}}));
    editor->TouchCell({3, 4}, true);
    EXPECT_EQ(second->MaskTiles.size(), 2u);
    editor->TouchCell({3, 3}, true);  // a new touch on a marked cell takes it out
    EXPECT_EQ(second->MaskTiles, (std::vector<lb::TilePos>{{3, 4}}));
    menu.SetMaskTileFlag(false);
    menu.SetTouchTileFlag(true);
    editor->TouchCell({4, 4}, true);
    EXPECT_EQ(second->TouchTiles.size(), 1u);

    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        menu.SetMaskBooster();
        names.push_back(menu.MaskBoosterText());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"遮罩道具: 小锤", "遮罩道具: 大锤", "遮罩道具: 重排", "遮罩道具: 无"}));
    second->MaskBooster = static_cast<int>(BoosterType::Bomb);  // from a level file: not a booster a step masks
    EXPECT_EQ(menu.MaskBoosterText(), "遮罩道具: 无");
    menu.SetMaskBooster();
    EXPECT_EQ(second->MaskBooster, 0);
    menu.SetContentPosY("-400");
    EXPECT_EQ(second->ContentPosition.y, -330.0f);
    menu.SetContentPosY("abc");
    EXPECT_EQ(second->ContentPosition.y, 0.0f);

    // Deleting step 1 numbers step 2 down; reloading the menu chooses step 1.
    menu.ReloadGuideStepCfgButtons();
    ASSERT_TRUE(menu.SelectedGuideStep());
    EXPECT_EQ(menu.SelectedGuideStep()->StepID, 1);
    menu.DeleteGuideStepCfg();
    EXPECT_FALSE(menu.SelectedGuideStep());
    EXPECT_EQ(second->StepID, 1);
    menu.ReloadGuideStepCfgButtons();
    EXPECT_EQ(menu.SelectedGuideStep(), second);
    // Another menu leaves no step chosen and no marks.
    menu.ChooseMainMenu(Main::Tile);
    EXPECT_FALSE(editor->GuideStep());
}

// Every object of that name below `root`, depth first.
void Named(Object& root, const std::string& name, std::vector<Object*>& out) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Object& child = root.Child(i);
        if (child.Name() == name) {
            out.push_back(&child);
        }
        Named(child, name, out);
    }
}

// An exit tile shows where pieces leave, a portal its two ends, each drawn from the editor's own pictures.
TEST_F(EditorSession, ExitsAndPortalsShowTheirMarks) {
    Line(Main::Tile, "出口", {{8, 4}});
    ASSERT_EQ(page->GetEditTileCfg(8, 4)->TileType, TileType::Exit);
    Line(Main::Special, "传送门", {{2, 2}, {3, 2}, {5, 2}});
    Wait(0.1);
    Object& board = editor->PageLayer()->GetObject();
    for (const char* name : {"EditTileExitNode", "EditPortalEnterNode", "EditPortalExitNode"}) {
        std::vector<Object*> marks;
        Named(board, name, marks);
        ASSERT_EQ(marks.size(), 1u) << name;
        EXPECT_EQ(marks[0]->Rotation(), 0.0f) << name;  // gravity down
        std::vector<SpriteRenderer*> sprites;
        marks[0]->GetAllInChildren<SpriteRenderer>(sprites, true);
        ASSERT_EQ(sprites.size(), std::string(name) == "EditTileExitNode" ? 2u : 1u) << name;
        for (SpriteRenderer* sprite : sprites) {
            EXPECT_TRUE(sprite->Sprite()) << name;  // the picture is in the editor's atlas
        }
    }
    std::vector<Object*> portal;
    Named(board, "EditPortalExitNode", portal);
    EXPECT_EQ(portal[0]->LocalPosition2D(), editor->PageLayer()->GetTilePosition(5, 2));

    // The exit's label stands across the cell from its arrows, which sit at the edge the pieces leave by.
    auto labelHeight = [&] {
        std::vector<Label*> labels;
        board.GetAllInChildren<Label>(labels, true);
        for (Label* label : labels) {
            if (label->Text() == "出口") {
                return label->GetObject().LocalPosition2D().y - editor->PageLayer()->GetTilePosition(8, 4).y;
            }
        }
        return 0.0f;
    };
    EXPECT_GT(labelHeight(), 0.3f);
    Stroke(Main::Special, "重力上", {{8, 4}});
    EXPECT_LT(labelHeight(), -0.3f);
}

// Each tile stands on its square of the checkerboard; a protected tile's square is red.
TEST_F(EditorSession, TilesStandOnTheCheckerboardWithProtectedOnesInRed) {
    Stroke(Main::Tile, "保护", {{3, 3}});
    Stroke(Main::Tile, "删除", {{0, 0}});
    const EditTilePageLayer& view = *editor->PageLayer()->View();
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    const glm::vec4 white{1.0f};
    for (auto [row, col, sprite, colour] :
         {std::tuple{3, 3, "Tile-TileBg_1", red}, {3, 4, "Tile-TileBg_2", white}, {4, 4, "Tile-TileBg_1", white}}) {
        EditTileBGNode* node = view.GetTileBGNode(row, col);
        ASSERT_TRUE(node) << row << "," << col;
        auto* square = node->GetObject().GetInChildren<SpriteRenderer>(true);
        ASSERT_TRUE(square && square->Sprite()) << row << "," << col;
        EXPECT_EQ(square->GetObject().Name(), sprite);
        EXPECT_EQ(square->Color(), colour) << row << "," << col;
    }
    EXPECT_FALSE(view.GetTileBGNode(0, 0));
    Stroke(Main::Tile, "保护", {{3, 3}});  // protected again: no longer
    EXPECT_EQ(view.GetTileBGNode(3, 3)->GetObject().GetInChildren<SpriteRenderer>(true)->Color(), white);
}

// Every feature of the special menu is laid, deleted and ordered from the palette.
TEST_F(EditorSession, TheSpecialMenuLaysPortalsScarfsAndJigsawsAlongAStroke) {
    Line(Main::Special, "传送门", {{2, 2}, {3, 2}, {5, 2}});
    EXPECT_TRUE(page->GetEditTileCfg(2, 2)->TilePortalExit);
    EXPECT_TRUE(page->GetEditTileCfg(5, 2)->TilePortalEnter);
    Stroke(Main::Special, "删传送门", {{2, 2}});
    EXPECT_FALSE(page->GetEditTileCfg(2, 2)->TilePortalExit);
    EXPECT_FALSE(page->GetEditTileCfg(5, 2)->TilePortalEnter);

    Line(Main::Special, "围巾", {{6, 1}, {6, 2}, {6, 3}});
    ASSERT_EQ(page->ScarfCfgs.size(), 1u);
    Stroke(Main::Special, "删围巾", {{6, 2}});
    EXPECT_TRUE(page->ScarfCfgs.empty());

    Line(Main::Special, "拼图", {{7, 5}, {7, 6}});
    Line(Main::Special, "拼图", {{7, 8}, {8, 8}});
    ASSERT_EQ(page->JigsawCfgs.size(), 2u);
    ASSERT_TRUE(page->GetJigsawCfg(8, 8));
    EXPECT_EQ(page->GetJigsawCfg(8, 8)->Index, 1);
    Stroke(Main::Special, "拼图优先", {{8, 8}});
    EXPECT_EQ(page->GetJigsawCfg(8, 8)->Index, 0);
    EXPECT_EQ(page->GetJigsawCfg(7, 5)->Index, 1);
    Stroke(Main::Special, "删拼图", {{7, 8}});
    EXPECT_FALSE(page->GetJigsawCfg(8, 8));
    EXPECT_EQ(page->JigsawCfgs.size(), 1u);
    // A stroke that goes back over its cells ends where the pointer is lifted.
    Line(Main::Special, "拼图", {{1, 1}, {1, 2}, {1, 3}, {1, 2}});
    ASSERT_TRUE(page->GetJigsawCfg(1, 1));
    EXPECT_EQ(page->GetJigsawCfg(1, 1)->TilePoints.size(), 2u);
}

// A stroke lays buttons along a row, a column or a diagonal, each tied to the one before; other lines make none.
TEST_F(EditorSession, ButtonsAreLaidAlongALineAndTiedInItsOrder) {
    struct Case {
        lb::TilePos from, to;
        std::vector<lb::TilePos> cells;
    };
    const Case cases[] = {
        {{2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {{5, 1}, {3, 3}, {{5, 1}, {4, 2}, {3, 3}}},
        {{8, 6}, {6, 6}, {{6, 6}, {7, 6}, {8, 6}}},
        {{4, 8}, {6, 9}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.Row << "," << c.from.Col << ")");
        const int before = editor->Level()->GetElementCount(ElementType::Buttons);
        Line(Main::Element2, "纽扣", {c.from, c.to});
        EXPECT_EQ(editor->Level()->GetElementCount(ElementType::Buttons), before + static_cast<int>(c.cells.size()));
        for (std::size_t i = 1; i < c.cells.size(); ++i) {
            auto button = page->GetEditElementCfg(c.cells[i].Row, c.cells[i].Col);
            ASSERT_TRUE(button && button->ElementType() == ElementType::Buttons);
            ASSERT_TRUE(button->LinkedPoints());
            EXPECT_TRUE(button->LinkedPoints()->front().IsEqual(c.cells[i - 1]));
        }
    }
}

// Under the main menus: the chosen cover on every tile and off again, the page reset with its tutorial, and
// the board's displays switched.
TEST_F(EditorSession, ThePageToolsFillClearAndResetTheWholePage) {
    Stroke(Main::Cover, "草地2", {});
    editor->AddAllCover();
    int covered = 0;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 11; ++col) {
            auto cover = page->GetEditTileCfg(row, col)->TileCover;
            covered += cover && cover->CoverType() == TileCoverType::Grassplot ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 99);
    editor->ClearAllCover();
    EXPECT_EQ(page->GetEditTileCfg(4, 4)->TileCover, nullptr);

    editor->MenuLayer()->ChooseMainMenu(Main::Guide);
    editor->MenuLayer()->AddGuideStepCfg();
    Stroke(Main::Element2, "书", {{3, 3}});
    editor->ResetAction();
    EXPECT_FALSE(editor->Level()->GuideCfg());
    EXPECT_FALSE(editor->MenuLayer()->SelectedGuideStep());
    EXPECT_EQ(editor->Level()->GetElementCount(ElementType::Book), 0);

    Wait(0.1);
    auto* coverShow = World::Instance().Find("LevelEditor/LeftMenu/PageTools/CoverShow");
    ASSERT_TRUE(coverShow);
    EXPECT_TRUE(coverShow->Get<Toggle>()->IsOn());
    coverShow->Get<Toggle>()->SetIsOn(false);
    EXPECT_FALSE(editor->PageLayer()->View()->CoverShow());
    Stroke(Main::Special, "重力左", {});
    Wait(0.1);
    auto* gravity = World::Instance().Find("LevelEditor/RightMenu/SubMenu/View/Content/GravityContinuous");
    ASSERT_TRUE(gravity);
    gravity->Get<Toggle>()->SetIsOn(false);
    EXPECT_FALSE(editor->MenuLayer()->GravityContinuous);
    editor->TouchCell({5, 5}, true);
    EXPECT_EQ(page->GetTileGravity(5, 5), TileGravity::Left);
    EXPECT_EQ(page->GetTileGravity(5, 4), TileGravity::Down);  // this cell only
}

// The yo-yo path tool chooses a yo-yo and lays its turning points; each count but the last's is kept to 1..99.
// A yo-yo's path is laid from the palette; the count of each leg is typed in a field standing on the cell the
// leg starts from, which takes input only under the counts option.
TEST_F(EditorSession, AYoYosCountsAreTypedOnTheBoardAtEachTurningPoint) {
    Stroke(Main::Element2, "溜溜球", {{4, 4}});
    auto yoyo = page->GetEditElementCfg(4, 4);
    Stroke(Main::Element2, "溜溜落点", {{4, 4}});
    EXPECT_EQ(editor->SelectedElement(), yoyo);
    LevelPageCanvas& canvas = *editor->PageCanvas();
    ASSERT_EQ(canvas.YoYoInputFields().size(), 1u);  // a lone point counts
    editor->TouchCell({4, 7}, true);
    editor->TouchCell({6, 4}, true);  // neither in line nor diagonal: refused
    editor->TouchCell({7, 7}, true);
    ASSERT_EQ(yoyo->YoYoTurningPoints()->size(), 3u);
    auto fields = canvas.YoYoInputFields();
    ASSERT_EQ(fields.size(), 2u);                // the path's end counts nothing
    EXPECT_FALSE(canvas.YoYoInputFieldState());  // taps go to the board while points are laid
    const glm::vec2 second = editor->PageLayer()->GetTilePositionToWorldSpace(4, 7) * kCanvasUnitsPerWorldUnit;
    EXPECT_NEAR(fields[1]->GetObject().AnchoredPosition().x, second.x, 0.01f);
    EXPECT_NEAR(fields[1]->GetObject().AnchoredPosition().y, second.y, 0.01f);

    ASSERT_TRUE(editor->MenuLayer()->ChooseOption("溜溜数量"));
    EXPECT_TRUE(canvas.YoYoInputFields().empty());  // another option ends the edit
    editor->TouchCell({4, 4}, true);
    EXPECT_TRUE(canvas.YoYoInputFieldState());
    fields = canvas.YoYoInputFields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->Text(), std::to_string(yoyo->YoYoTurningPoints()->front().Count));
    for (auto [typed, kept] : {std::pair{"0", 1}, {"250", 99}, {"12", 12}}) {
        fields[1]->OnEndEdit.Raise(typed);
        EXPECT_EQ((*yoyo->YoYoTurningPoints())[1].Count, kept) << typed;
        EXPECT_EQ(fields[1]->Text(), std::to_string(kept)) << typed;
    }
    // Typed with the keyboard, a count is kept once the designer touches the board again.
    auto at = [&](int row, int col) {
        const glm::vec2 p =
            World::Instance().Screen().WorldToScreen(editor->PageLayer()->GetTilePositionToWorldSpace(row, col));
        return std::to_string(p.x) + " " + std::to_string(p.y);
    };
    ASSERT_TRUE(_driver->RunLine("tap " + at(4, 7)));
    ASSERT_TRUE(fields[1]->IsFocused());
    ASSERT_TRUE(_driver->RunLine("type 3"));
    ASSERT_TRUE(_driver->RunLine("tap " + at(8, 0)));
    EXPECT_FALSE(fields[1]->IsFocused());
    EXPECT_EQ((*yoyo->YoYoTurningPoints())[1].Count, 99);  // "123", at most 99
    EXPECT_EQ(fields[1]->Text(), "99");
    // A dialog hides the board and its fields with it.
    editor->ShowBilliardsColorsAlert();
    Wait(0.1);
    EXPECT_FALSE(canvas.GetObject().ActiveInHierarchy());
}

// The information panel shows the goal counts of the board as it stands when it opens.
TEST_F(EditorSession, TheInformationPanelRecountsTheGoalsWhenItOpens) {
    editor->ShowInfoAction();
    editor->InfoLayer()->GoalToggle(GoalType::Soda)->SetIsOn(true);
    editor->CloseInfoAction();
    Line(Main::Element2, "冰箱", {{1, 1}});
    editor->ShowInfoAction();
    EXPECT_EQ(editor->Level()->Goals().GetEditGoalItem(GoalType::Soda)->Count, 9);
    ASSERT_EQ(editor->InfoLayer()->GoalNodes().size(), 1u);
    EXPECT_EQ(editor->InfoLayer()->GoalNodes()[0]->CountText(), "9");
}

// The jigsaw pieces needed, on the board and brought in are shown under both jigsaw menus and follow the edits.
TEST_F(EditorSession, TheJigsawCountsFollowTheBoard) {
    auto shown = [] {
        std::vector<std::string> texts;
        for (int i = 0; i < 3; ++i) {
            Object* label =
                World::Instance().Find("LevelEditor/RightMenu/SubMenu/View/Content/JigsawPieces" + std::to_string(i));
            texts.push_back(label && label->Get<Label>() ? label->Get<Label>()->Text() : "?");
        }
        return texts;
    };
    Line(Main::Special, "拼图", {{2, 2}, {3, 3}});
    Wait(0.1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"所需图块\n4", "棋盘图块\n0", "入口图块\n0"}));
    Stroke(Main::Element1, "拼图块", {{6, 6}});
    Wait(0.1);
    const std::vector<std::string> texts = shown();
    EXPECT_EQ(texts[0], "所需图块\n4");
    EXPECT_EQ(texts[1], "棋盘图块\n" + std::to_string(page->GetElementJigsawPieces()));
    EXPECT_GT(page->GetElementJigsawPieces(), 0);
}

// Kites and clouds are changed only by their own tools: painting over them leaves them whole.
TEST_F(EditorSession, PaintingOverAKiteOrCloudsLeavesThemWhole) {
    editor->MenuLayer()->ChooseMainMenu(Main::Element2);
    ASSERT_TRUE(editor->MenuLayer()->ChooseOption("云"));
    editor->TouchCell({5, 1}, true);
    editor->TouchCell({5, 5}, true);
    editor->DoneAction();
    ASSERT_EQ(editor->Level()->GetElementCount(ElementType::Clouds), 2);
    for (const char* option : {"随机", "红", "单消", "空"}) {
        Stroke(Main::Element1, option, {{5, 1}, {5, 3}});
        EXPECT_EQ(page->GetEditElementCfg(5, 1)->ElementType(), ElementType::Clouds) << option;
        EXPECT_EQ(page->GetEditElementCfg(5, 3)->ElementType(), ElementType::Rainbows) << option;
    }
    Stroke(Main::Element1, "随机", {{6, 3}});  // beside them, painting goes on
    EXPECT_EQ(page->GetEditElementCfg(6, 3)->ElementType(), ElementType::Normal);
}

}  // namespace
}  // namespace lb::LevelEditor
