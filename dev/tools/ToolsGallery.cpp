// Gallery entry "tools": the designers' tools as `loftbook-tools` runs them, from the test hub on, at the
// gallery's screen.

#include <string>

#include "app/Host.h"
#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Toggle.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/ui/SystemDialogLayer.h"
#include "gallery/SceneHost.h"
#include "tool/Registry.h"
#include "tools/PlotToolsGallery.h"
#include "tools/RoomToolsGallery.h"
#include "tools/level_editor/board/LevelPageLayer.h"
#include "tools/level_editor/dialogs/ElementOptionAlerts.h"
#include "tools/level_editor/dialogs/PokerGeneratorAlert.h"
#include "tools/level_editor/dialogs/TileGeneratorAlert.h"
#include "tools/level_editor/info/LevelInfoLayer.h"
#include "tools/level_editor/lists/LevelListScene.h"
#include "tools/level_editor/palette/LevelMenuLayer.h"
#include "tools/level_editor/scene/LevelEditorScene.h"
#include "tools/level_editor/store/EditLevelManager.h"
#include "tools/room_plot_editor/hub/TestMainScene.h"

namespace lb::dev {
namespace {

// Serves both as the step given to the host and as the loops' increment, so the counted time and
// the simulated time agree.
constexpr double kFrame = 1.0 / 60.0;

// Part of a frame counts as a whole one: 0.01 seconds still runs one frame. Zero runs none.
void Run(Host& host, double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) {
        host.Step(kFrame);
    }
}

// Asks first whether the picture is wanted, so an unwanted one costs no read-back. The callers run
// their frames either way, which keeps the state the same whichever pictures are asked for.
void Save(GalleryContext& context, Host& host, const std::string& name) {
    if (!context.Wants(name)) {
        return;
    }
    auto pixels = host.Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the frame could not be read back");
        return;
    }
    context.save(name, Image{pixels->width, pixels->height, std::move(pixels->rgba)});
}

// Null both when no such root object exists and when it lacks the component, so callers need a
// single test.
template <class T>
T* Root(const char* name) {
    Object* root = World::Instance().Find(name, true);
    return root ? root->Get<T>() : nullptr;
}

// Fails silently: with no hub, or no entry for that scene, it only runs the frames. Callers learn
// the outcome by looking for the scene's root afterwards. The hub must therefore be the scene on
// show when this is called.
void Open(Host& host, const std::string& scene) {
    if (tools::TestMainScene* hub = Root<tools::TestMainScene>(tools::TestMainScene::kSceneName)) {
        for (std::size_t i = 0; i < hub->Entries().size(); ++i) {
            if (hub->Entries()[i].scene == scene) {
                hub->Choose(i);
            }
        }
    }
    Run(host, 1.5);
}

// The poker's decks and the option dialogs of skirts, blinds and billiards, each as a designer opens it.
template <class Paint>
void DrawOptionDialogs(GalleryContext& context, Host& host, LevelEditor::LevelEditorScene& editor, Paint& paint) {
    using namespace LevelEditor;
    using Main = LevelMenuTag::MainMenuTag;
    // Turns a missing dialog into a report under the picture's name. The answer tells the caller
    // whether there is a dialog to close.
    auto shot = [&](Component* dialog, const char* name) {
        if (!dialog) {
            Diagnostics::Report(ProblemKind::Logic, "gallery tools", std::string("no dialog for ") + name);
            return false;
        }
        Run(host, 0.3);
        Save(context, host, name);
        return true;
    };
    // Takes null as well, and runs frames in either case, so the dialog is gone before the next
    // stroke.
    auto close = [&](ElementOptionAlert* dialog) {
        if (dialog) {
            dialog->Close();
        }
        Run(host, 0.2);
    };
    // The piece is laid first; the rule option then touches the same cell, after which the editor
    // is asked for the poker dialog.
    paint(Main::Element2, "扑克", {{2, 10}});
    paint(Main::Element2, "扑克规则", {{2, 10}});
    if (PokerGeneratorAlert* poker = editor.PokerAlert()) {
        poker->AddGeneratorAction();
        poker->AddGeneratorAction();
        poker->SetElementTypeOn(PokerElementType::EffectBomb, true);
        poker->SetElementTypeOn(PokerElementType::Lollipop, true);
        poker->UpdateCount(PokerElementType::EffectBomb, "3");
        poker->UpdateCount(PokerElementType::Lollipop, "5");
        poker->UpdateElementLevel(PokerElementType::Lollipop, "2");
        if (shot(poker, "poker-generator")) {
            poker->Close();
        }
    } else {
        // Passing null only makes the report that the dialog is missing.
        shot(nullptr, "poker-generator");
    }
    Run(host, 0.2);
    paint(Main::Element2, "衣柜", {{0, 4}});
    // The cast gives null both when no dialog is open and when one of another kind is, so a wrong
    // dialog is reported as a missing one.
    if (auto* skirt = dynamic_cast<SkirtColorAlert*>(editor.OptionAlert())) {
        const auto& colors = editor.Level()->ElementColors();
        // Colours repeat when there are fewer than four: with three, groups 0 to 3 get colours 0,
        // 1, 2 and 0. The test for an empty list also keeps the remainder from dividing by zero.
        for (int g = 0; g < 4 && !colors.empty(); ++g) {
            skirt->SetGroupColor(g, colors[static_cast<std::size_t>(g) % colors.size()]);
        }
        shot(skirt, "skirt-colors");
        close(skirt);
    } else {
        shot(nullptr, "skirt-colors");
    }
    paint(Main::Special, "百叶窗", {{0, 6}, {2, 8}});
    editor.EndStroke();
    if (auto* blinds = dynamic_cast<BlindsCollectAlert*>(editor.OptionAlert())) {
        blinds->SetTypeOn(static_cast<BlindsElementType>(1), true);
        blinds->UpdateCount("12");
        shot(blinds, "blinds-collect");
        close(blinds);
    } else {
        shot(nullptr, "blinds-collect");
    }
    // This dialog is opened by a direct call and not by a stroke. The option alert is asked for
    // again at the close, which is reached only when the shot found one.
    editor.ShowBilliardsColorsAlert();
    if (shot(editor.OptionAlert(), "billiards-colors")) {
        close(editor.OptionAlert());
    }
    Run(host, 0.3);
    Save(context, host, "level-editor-dialogs");
}

// Edits on the board of a new level, through the palette and touches on cells, as a designer makes them.
void DrawBoardEdits(GalleryContext& context, Host& host, LevelEditor::LevelEditorScene& editor) {
    using namespace LevelEditor;
    using Main = LevelMenuTag::MainMenuTag;
    LevelMenuLayer* menu = editor.MenuLayer();
    if (!menu) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the level editor has no palette");
        return;
    }
    // One call is one drag: the first cell is touched with true, the rest with false, and then the
    // stroke ends. The cells (5, 2), (5, 3), (5, 4) give true, false, false. An empty list only
    // chooses the option and leaves the touches to the caller.
    auto paint = [&](Main main, const char* option, std::initializer_list<lb::TilePos> cells) {
        menu->ChooseMainMenu(main);
        menu->ChooseOption(option);
        bool first = true;
        for (const lb::TilePos& cell : cells) {
            editor.TouchCell(cell, first);
            first = false;
        }
        if (cells.size() > 0) {
            editor.EndStroke();  // lifted: a dragged block or envelope is laid
        }
    };
    // Two calls for two blocks, since both cells in one call would be a single drag.
    paint(Main::Element2, "冰箱", {{1, 1}});
    paint(Main::Element2, "冰箱", {{1, 7}});
    paint(Main::Element2, "书", {{5, 2}, {5, 3}, {5, 4}});
    paint(Main::Element1, "红", {{4, 6}, {4, 7}, {4, 8}, {4, 9}});
    paint(Main::Cover, "草地2", {{7, 0}, {7, 1}, {7, 2}, {8, 0}, {8, 1}, {8, 2}});
    paint(Main::Cover, "果酱", {{7, 8}, {7, 9}, {8, 8}, {8, 9}});
    paint(Main::Wall, "墙下", {{6, 4}, {6, 5}, {6, 6}});
    paint(Main::Tile, "删除", {{8, 5}, {8, 6}});
    // These two cells are among the four that got red pieces above, so the ropes come after them.
    paint(Main::Lock, "绳1", {{4, 6}, {4, 7}});
    paint(Main::Tile, "出口", {{8, 3}, {8, 4}});
    paint(Main::Tile, "保护", {{3, 8}, {3, 9}});
    paint(Main::Envelope, "信封2x1", {{0, 9}});
    // Paths are laid tap by tap with one choice of the palette, then done.
    auto taps = [&](std::initializer_list<lb::TilePos> cells) {
        // Unlike in paint, each cell starts a touch of its own, and one DoneAction closes the
        // whole path.
        for (const lb::TilePos& cell : cells) {
            editor.TouchCell(cell, true);
        }
        editor.DoneAction();
    };
    paint(Main::Element2, "云", {});
    taps({{3, 1}, {3, 5}});
    paint(Main::Special, "传送带", {});
    taps({{6, 0}, {6, 3}});
    Run(host, 0.3);
    Save(context, host, "level-editor-board");
    paint(Main::Special, "重力左", {{2, 10}});
    // The arrows shown as a designer shows them, by the display switch, which then reads on.
    Toggle* gravityShown = nullptr;
    // The switch is found by its path in the scene. If the object or its toggle is absent, the
    // picture is still taken, with the display left as it was.
    if (Object* shown = World::Instance().Find("LevelEditor/LeftMenu/PageTools/GravityShow", true)) {
        gravityShown = shown->Get<Toggle>();
    }
    if (gravityShown) {
        gravityShown->SetIsOn(true);
    }
    Run(host, 0.3);
    Save(context, host, "level-editor-gravity");
    // Back off, so that the arrows do not stay on in the later pictures.
    if (gravityShown) {
        gravityShown->SetIsOn(false);
    }
    // A kind's own menus, and a crystal ball's drop points drawn as a line from the ball.
    paint(Main::Element2, "彩盒", {});
    Run(host, 0.3);
    Save(context, host, "level-editor-kind-menu");
    paint(Main::Element2, "水晶球", {{2, 4}});
    // The mode holds until it is turned off after the picture. In it, the first touch is on the
    // ball's own cell, and the next two are one drag from (5, 7) to (6, 8), ended by EndStroke.
    menu->SetTargetPointMode(true);
    editor.TouchCell({2, 4}, true);
    editor.TouchCell({5, 7}, true);
    editor.TouchCell({6, 8}, false);
    editor.EndStroke();
    Run(host, 0.3);
    Save(context, host, "level-editor-drop-points");
    // Must be off before the palette is used again, or the next strokes would touch cells while
    // drop points are being set.
    menu->SetTargetPointMode(false);
    // A yo-yo's path, with the counts of its legs typed on the board.
    paint(Main::Element2, "溜溜球", {{0, 6}});
    // Positions are row, then column. The path starts at the yo-yo's cell (0, 6), goes three
    // columns left to (0, 3) and then two rows down to (2, 3), so it has two legs. The two touches
    // that follow use the option chosen here, and the count option comes only once the path
    // exists.
    paint(Main::Element2, "溜溜落点", {{0, 6}});
    editor.TouchCell({0, 3}, true);
    editor.TouchCell({2, 3}, true);
    paint(Main::Element2, "溜溜数量", {{0, 6}});
    Run(host, 0.3);
    Save(context, host, "level-editor-yoyo");
    // The tutorial's steps: the second masks part of a row and lets one of its cells through.
    menu->ChooseMainMenu(Main::Guide);
    menu->AddGuideStepCfg();
    menu->AddGuideStepCfg();
    for (int col = 2; col <= 5; ++col) {
        editor.TouchCell({4, col}, true);  // a touch marks the cell it starts on
    }
    // Masking goes off before the other flag goes on, so the next touch, on one of the four cells
    // just masked, lets it through instead of masking.
    menu->SetMaskTileFlag(false);
    menu->SetTouchTileFlag(true);
    editor.TouchCell({4, 3}, true);
    menu->SetMaskBooster();
    Run(host, 0.3);
    Save(context, host, "level-editor-guide");
    menu->ChooseMainMenu(Main::Tile);
    // An entrance's rule: a rule of its own, cookies at 20, one first piece.
    paint(Main::Tile, "生成器", {{0, 3}});
    Run(host, 0.2);
    // The dialog is the result of the stroke with the entrance option, so it is asked for only
    // after that stroke and some frames.
    if (TileGeneratorAlert* alert = editor.GeneratorAlert()) {
        alert->AddGeneratorAction();
        alert->ToggleSpecial(SpecialElementType::Cookie);
        alert->SetSpecialOdds(SpecialElementType::Cookie, 20);
        alert->AddInitialElement(ElementCfg(ElementType::Normal, ElementColor::Random));
        alert->ToggleSpecial(SpecialElementType::Billiards);
        alert->SetSpecialOdds(SpecialElementType::Billiards, 10);
        alert->SetSpecialMaxCount(SpecialElementType::Billiards, 4);
        alert->SetSpecialLevel(SpecialElementType::Billiards, 2);
        Run(host, 0.3);
        Save(context, host, "tile-generator");
        alert->EditInitialElementsAction();
        if (InitialElementAlert* initial = alert->InitialAlert()) {
            // Each piece is put together from the current choices, kind first and then its effect
            // or level, and AddAction adds it: a bomb effect, then a cookie of level 2.
            initial->ChooseType(ElementType::Effect);
            initial->ChooseEffect(EffectType::Bomb);
            initial->AddAction();
            initial->ChooseType(ElementType::Cookie);
            initial->ChooseLevel(2);
            initial->AddAction();
            initial->SelectedElementAction(1);
            Run(host, 0.3);
            Save(context, host, "tile-generator-initial");
            initial->Close();
            Run(host, 0.2);
        } else {
            Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the first pieces' dialog did not open");
        }
        // The inner dialog is closed by now and the rule dialog is still open, so the next picture
        // shows the rule with the pieces added inside.
        Run(host, 0.2);
        Save(context, host, "tile-generator-strip");
        alert->Close();
    } else {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the entrance's rule dialog did not open");
    }
    Run(host, 0.3);
    Save(context, host, "level-editor-rule");
    // The palette stroke is handed on as a template argument because a lambda's type has no name.
    // It refers to this function's locals, so it may be used only during this call.
    DrawOptionDialogs(context, host, editor, paint);
}

// The main list, a new level's panel with goals chosen, the challenge list.
void DrawLevelEditor(GalleryContext& context, Host& host) {
    using namespace LevelEditor;
    Open(host, LevelListScene::kMainScene);
    auto* list = Root<LevelListScene>(LevelListScene::kMainScene);
    // Without the list's layer there is no way to make a new level, so nothing further in the
    // level editor is drawn.
    if (!list || !list->Layer()) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the main level list did not open");
        return;
    }
    Save(context, host, "main-list");
    list->Layer()->NewLevelAction();
    Run(host, 0.5);
    // The editor is looked up only after half a second of frames, which the change of scene needs.
    auto* editor = Root<LevelEditorScene>(LevelEditorScene::kSceneName);
    if (!editor || !editor->InfoLayer()) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the level editor did not open");
        return;
    }
    Save(context, host, "level-editor-new");
    editor->ShowInfoAction();
    Run(host, 0.2);
    Save(context, host, "level-info-new");
    // Three goals go on here. A goal without a toggle on the panel is skipped without a report.
    for (GoalType type : {GoalType::Soda, GoalType::Book, GoalType::Normal_1}) {
        if (Toggle* toggle = editor->InfoLayer()->GoalToggle(type)) {
            toggle->SetIsOn(true);
        }
    }
    if (Toggle* green = editor->InfoLayer()->ColorToggle(ElementColor::Green)) {
        green->SetIsOn(false);
    }
    Run(host, 0.3);
    Save(context, host, "level-info-goals");
    // Three goals are on by now, so this fourth one brings up the refusal, which the loop below
    // answers.
    if (Toggle* fourth = editor->InfoLayer()->GoalToggle(GoalType::Candle)) {
        fourth->SetIsOn(true);
    }
    Run(host, 0.5);
    Save(context, host, "level-info-fourth-goal");
    // The refusal is told twice (once more by the toggle going back off); both are closed.
    if (auto* dialogs = dynamic_cast<SystemDialogLayer*>(SystemDialogHost::Instance())) {
        // Goes on while a dialog is showing, with frames after each answer for the next to appear;
        // four is only an upper limit.
        for (int i = 0; i < 4 && dialogs->Current(); ++i) {
            dialogs->Answer(0);
            Run(host, 0.2);
        }
    }
    editor->CloseInfoAction();
    DrawBoardEdits(context, host, *editor);
    editor->BackAction();
    Run(host, 0.5);
    Save(context, host, "main-list-back");
    // Looked up afresh: the editor has been on show in between, so the pointer from the start of
    // the function may no longer be valid.
    if (auto* back = Root<LevelListScene>(LevelListScene::kMainScene); back && back->Layer()) {
        back->Layer()->BackAction();
    }
    // Going back leads to the hub, and these frames let it open; the next Open chooses from the
    // hub's entries and does nothing without it.
    Run(host, 1.5);
    Open(host, LevelListScene::kChallengeScene);
    Save(context, host, "challenge-list");
    if (auto* challenges = Root<LevelListScene>(LevelListScene::kChallengeScene); challenges && challenges->Layer()) {
        challenges->Layer()->BackAction();
    }
    Run(host, 1.5);
    // The broken room's log board, which the hub opens in the editor, with its own menu chosen.
    Open(host, LevelEditorScene::kSceneName);
    if (auto* broken = Root<LevelEditorScene>(LevelEditorScene::kSceneName); broken && broken->MenuLayer()) {
        broken->MenuLayer()->ChooseMainMenu(LevelMenuTag::MainMenuTag::BrokenRoom);
        Run(host, 0.3);
        Save(context, host, "level-editor-broken-room");
        broken->BackAction();
        Run(host, 1.5);
    } else {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the broken room's board did not open");
    }
    // Drops the level store's instance, so that what these edits left in it does not carry over
    // into later uses of the store.
    EditLevelManager::ResetInstance();
}

// Null for as long as the hub's scene is not there, which is what DrawTools polls while the tools
// start up.
tools::TestMainScene* Hub() {
    Object* root = World::Instance().Find(tools::TestMainScene::kSceneName, true);
    return root ? root->Get<tools::TestMainScene>() : nullptr;
}

void DrawTools(GalleryContext& context) {
    std::string error;
    // The tools keep no language of their own here: they start in the device's, the gallery's language.
    auto host = MakeSceneHost(glm::vec2(context.screenWidth, context.screenHeight), &error, context.language);
    if (!host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "no offscreen drawing surface: " + error);
        return;
    }
    host->Attach(CreateGameApp(*host, ToolsAppOptions()));
    Run(*host, 2.0);
    // Waits frame by frame, up to ten simulated seconds, and stops as soon as the hub exists. With
    // the frames before and after, the hub is given at most about thirteen seconds.
    for (double t = 0.0; !Hub() && t < 10.0; t += kFrame) {
        host->Step(kFrame);
    }
    Run(*host, 1.0);
    tools::TestMainScene* hub = Hub();
    if (!hub) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the test hub did not open");
        return;
    }
    Save(context, *host, "hub");
    Object* language = World::Instance().Find("TestMain/TopUI/Language", true);
    // A missing object and a missing drop-down both give null here, and then only the language
    // picture is left out.
    if (auto* dropDown = language ? language->Get<DropDown>() : nullptr) {
        dropDown->Open();
        Run(*host, 0.2);
        Save(context, *host, "hub-language");
        dropDown->Close();
        Run(*host, 0.1);
    }
    // The three parts share one running host, so each starts from the scene that the one before
    // left. The level editor's part goes back to the hub after each scene it has gone through.
    DrawLevelEditor(context, *host);
    DrawPlotTools(context, *host);
    DrawRoomTools(context, *host);
}

// Nothing calls this by name: constructing it at program start is what registers the entry.
const GalleryRegistrar kTools("tools", DrawTools);

}  // namespace
}  // namespace lb::dev
