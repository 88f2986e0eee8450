// Benchmark "editor": the designers' tools at 1920x1080 through the real renderer offscreen. The main list opened
// from the test hub by its button, then shipped main levels opened in the level editor from the list by a tap on
// their entry, as a designer opens them: the fullest 9x11 board first (the first opening of the run), then the
// board with the most covers and chains, then the first again. Each opening is measured as a popup's is: from the
// frame that takes the tap to the end of the first frame that draws the editor with its board, in frames of the
// editor at rest, and the game's own part in 60 Hz frames. Then a board edit: a tap that paints a cell. The list's
// own opening, through its fade, names its longest frame on standard error.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/DriveChild.h"
#include "bench/GameRun.h"
#include "engine/scene/World.h"
#include "puzzle/model/tiles/TileCfg.h"
#include "tool/Registry.h"
#include "tools/kit/ToolScenes.h"
#include "tools/level_editor/board/LevelPageLayer.h"
#include "tools/level_editor/info/LevelInfoLayer.h"
#include "tools/level_editor/lists/LevelListScene.h"
#include "tools/level_editor/palette/LevelMenuLayer.h"
#include "tools/level_editor/scene/LevelEditorScene.h"
#include "tools/level_editor/store/EditLevelManager.h"

namespace lb::dev {
namespace {

using LevelEditor::EditLevelCfg;
using LevelEditor::EditLevelManager;
using LevelEditor::LevelEditorScene;
using LevelEditor::LevelListItemButton;
using LevelEditor::LevelListLayer;
using LevelEditor::LevelListScene;

constexpr double kHubSeconds = 10.0;
constexpr const char* kMainListButton = "TestMain/Navigation/主线关卡";
constexpr double kListSettleSeconds = 1.5;
constexpr double kFadeSeconds = 0.5;
constexpr int kRestFrames = 30;
// The board edit: a book on a cell in the middle of the board.
constexpr const char* kEditOption = "书";
constexpr int kEditRow = 4;
constexpr int kEditCol = 5;

template <class T>
T* Root(const char* name) {
    Object* root = World::Instance().Find(name, true);
    return root ? root->Get<T>() : nullptr;
}

// What a level's first page holds: its board tiles, the cells with more than a plain piece on a bare tile, and
// its covers and chains.
struct PageCount {
    int tiles = 0;
    int busy = 0;
    int coversAndChains = 0;
};

PageCount CountPage(EditLevelCfg& level) {
    PageCount count;
    const auto page = level.CurrentEditTilePageCfg();
    if (!page) {
        return count;
    }
    for (int row = page->RowBegin; row <= page->RowEnd; ++row) {
        for (int col = page->ColBegin; col <= page->ColEnd; ++col) {
            const TileCfg* tile = page->GetTileCfg(row, col);
            if (!tile || tile->IsEmpty()) {
                continue;
            }
            ++count.tiles;
            const ElementCfg* element = page->GetElementCfg(row, col);
            const int covers = (tile->TileCover ? 1 : 0) + (tile->TopCover ? 1 : 0);
            const int chains = element && element->IsLocked() ? 1 : 0;
            count.coversAndChains += covers + chains;
            const bool plain = !element || (element->ElementType() == ElementType::Normal && !element->IsLocked());
            if (!plain || covers > 0 || tile->TileStash || tile->TilePortalEnter || tile->TileGeneratorID != 0) {
                ++count.busy;
            }
        }
    }
    return count;
}

// The fullest board (most tiles, then most busy cells) and the one with the most covers and chains.
struct Chosen {
    int full = 0;
    int covered = 0;
};

Chosen ChooseLevels() {
    Chosen chosen;
    PageCount best, mostCovered;
    EditLevelManager& store = EditLevelManager::Instance();
    for (int id = 1; id <= EditLevelManager::kShippedMainLevels; ++id) {
        const std::shared_ptr<EditLevelCfg> level = store.GetMainLevelCfg(id);
        if (!level || level->Empty) {
            continue;
        }
        const PageCount count = CountPage(*level);
        if (count.tiles > best.tiles || (count.tiles == best.tiles && count.busy > best.busy)) {
            best = count;
            chosen.full = id;
        }
        if (count.coversAndChains > mostCovered.coversAndChains) {
            mostCovered = count;
            chosen.covered = id;
        }
    }
    std::fprintf(stderr,
                 "editor: fullest board level %d (%d tiles, %d busy cells), most covers and chains level %d (%d)\n",
                 chosen.full, best.tiles, best.busy, chosen.covered, mostCovered.coversAndChains);
    return chosen;
}

bool EditorShows(int levelID) {
    const LevelEditorScene* editor = Root<LevelEditorScene>(LevelEditorScene::kSceneName);
    return editor && editor->Level() && editor->Level()->LevelID == levelID && editor->PageLayer() &&
           editor->GetObject().ActiveInHierarchy();
}

// The main list showing the level's page, the level's entry where a tap reaches it; none when it is not there.
std::optional<glm::vec2> ListEntry(GameRun& run, const std::shared_ptr<EditLevelCfg>& level) {
    tools::OpenToolScene(LevelListScene::kMainScene, level);
    run.Wait(kListSettleSeconds);
    const LevelListScene* list = Root<LevelListScene>(LevelListScene::kMainScene);
    LevelListLayer* layer = list ? list->Layer() : nullptr;
    const auto* table = layer ? layer->Table(layer->PageIndex()) : nullptr;
    if (!table) {
        return std::nullopt;
    }
    for (const Handle<LevelListItemButton>& item : table->Items()) {
        if (item && item->Level() == level) {
            const glm::vec2 at = ScreenOf(item->GetObject());
            if (at.x > 0 && at.y > 0 && at.x < kBenchScreen.x && at.y < kBenchScreen.y) {
                return at;
            }
        }
    }
    return std::nullopt;
}

// The editor's frame at rest, or 0 when it did not open.
double MeasureEditorOpening(BenchContext& context, GameRun& run, const std::string& name, int levelID,
                            const std::filesystem::path& folder) {
    const std::shared_ptr<EditLevelCfg> level = EditLevelManager::Instance().GetMainLevelCfg(levelID);
    const std::optional<glm::vec2> entry = level ? ListEntry(run, level) : std::nullopt;
    if (!entry) {
        BenchFail("editor", "the main list shows no entry for level " + std::to_string(levelID));
        return 0.0;
    }
    Frames open;
    run.Press(*entry, *entry, &open);
    run.Release(*entry, &open);
    for (int i = 0; i < kOpenFrames && !EditorShows(levelID); ++i) {
        run.Step({}, &open);
    }
    if (!EditorShows(levelID)) {
        BenchFail(name, "the editor did not open level " + std::to_string(levelID) + " within " +
                            std::to_string(kOpenFrames) + " frames of the tap");
        return 0.0;
    }
    const std::size_t shown = open.whole.size() - 1;
    Frames rest;
    for (int i = 0; i < kRestFrames; ++i) {
        run.Step({}, &rest);
    }
    run.Shot(folder / (name + ".png"));
    const double resting = Median(rest.whole);
    ReportOpening(context, name, open, shown, resting);
    return resting;
}

// A book painted on a cell of the open board by a tap, as a designer paints: the longest frame of the tap, in
// frames of the editor at rest, and the game's own part in 60 Hz frames (`editor_edit_...`).
void MeasureBoardEdit(BenchContext& context, GameRun& run, double resting) {
    LevelEditorScene* editor = Root<LevelEditorScene>(LevelEditorScene::kSceneName);
    LevelEditor::LevelPageLayer* page = editor ? editor->PageLayer() : nullptr;
    if (!page || !editor->MenuLayer() || resting <= 0.0) {
        BenchFail("editor", "no board open to edit");
        return;
    }
    editor->MenuLayer()->ChooseMainMenu(LevelEditor::LevelMenuTag::MainMenuTag::Element2);
    if (!editor->MenuLayer()->ChooseOption(kEditOption)) {
        BenchFail("editor", std::string("the palette offers no ") + kEditOption);
        return;
    }
    run.Wait(kListSettleSeconds);
    const glm::vec2 cell = ScreenOf(page->GetTilePositionToWorldSpace(kEditRow, kEditCol));
    Frames edit;
    run.Touch(cell, cell, &edit);
    run.Step({}, &edit);
    const auto element = editor->Level()->CurrentEditTilePageCfg()->GetEditElementCfg(kEditRow, kEditCol);
    if (!element || element->ElementType() != ElementType::Book) {
        BenchFail("editor", "the tap painted no book");
        return;
    }
    ReportLongest(context, "editor_edit", edit, 0, resting);
}

void BenchEditor(BenchContext& context) {
    auto folder = FreshBenchFolder("editor");
    GameRun run;
    std::string error;
    if (!run.Start(&error, true, 0.0, ToolsAppOptions())) {
        BenchFail("editor", error);
        return;
    }
    for (double t = 0.0; !World::Instance().Find(LevelListScene::kHubScene, true) && t < kHubSeconds;
         t += kBenchFrame) {
        run.Step();
    }
    run.Wait(1.0);
    EditLevelManager::ResetInstance();
    // The main list from the hub, through the black fade of a switch by name.
    const std::optional<glm::vec2> button = run.Control(kMainListButton);
    if (!button) {
        BenchFail("editor", std::string("the hub shows no ") + kMainListButton);
        return;
    }
    Frames list;
    run.Touch(*button, *button, &list);
    run.Wait(kFadeSeconds + kListSettleSeconds, &list);
    if (!Root<LevelListScene>(LevelListScene::kMainScene)) {
        BenchFail("editor", "the hub's button did not open the main list");
        return;
    }
    std::fprintf(stderr,
                 "editor: the main list's opening from the hub: its longest frame %.1f ms, %.1f ms of the game\n",
                 1000.0 * *std::max_element(list.whole.begin(), list.whole.end()),
                 1000.0 * *std::max_element(list.cpu.begin(), list.cpu.end()));
    const Chosen chosen = ChooseLevels();
    if (chosen.full == 0 || chosen.covered == 0) {
        BenchFail("editor", "no shipped main level to open");
        return;
    }
    MeasureEditorOpening(context, run, "editor_open", chosen.full, folder);
    MeasureEditorOpening(context, run, "editor_covers_open", chosen.covered, folder);
    const double resting = MeasureEditorOpening(context, run, "editor_reopen", chosen.full, folder);
    MeasureBoardEdit(context, run, resting);
    EditLevelManager::ResetInstance();
    std::fprintf(stderr, "editor: pictures in %s\n", folder.c_str());
}

const BenchRegistrar kEditor("editor", BenchEditor);

}  // namespace
}  // namespace lb::dev
