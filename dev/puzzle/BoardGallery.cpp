// Gallery entry "board": the board with its views through the real renderer offscreen: a level like the
// look picture, every piece colour and special, and frame strips of each special and each mix.

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "gallery/SceneHost.h"
#include "puzzle/BoardScene.h"
#include "puzzle/level/scene/LevelBoard.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/refill/RepairController.h"
#include "puzzle/play/view/BoardView.h"
#include "tool/ContactSheet.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kStripSize = 7;
constexpr int kStripPixels = 480;

// A 9 by 9 board with its corners cut, six colours and the five specials.
constexpr const char* kLookLevel = R"({"3":22,"6":"7=15#1=24","4":[1,2,3,4,5,6],"5":[{"1":"0,0",
 "2":{"0":",1,1,1,1,1,1,1,","1":"3,3,3,3,3,3,3,3,3","2":"3,3,3,3,3,3,3,3,3","3":"3,3,3,3,3,3,3,3,3",
      "4":"3,3,3,3,3,3,3,3,3","5":"3,3,3,3,3,3,3,3,3","6":"3,3,3,3,3,3,3,3,3","7":"3,3,3,3,3,3,3,3,3",
      "8":",3,3,3,3,3,3,3,"},
 "3":{"0":"-1,,,,,,,,-1","1":",,,,,,,,","2":",,1#5=5,,,,,,","3":",,,,1#5=4,,,,","4":",1#5=2,,,,,1#5=1,,",
      "5":",,,,,,,1#5=3,","6":",,,,,,,,","7":",,,,,,,,","8":"-1,,,,,,,,-1"}}]})";

// Covers, hay, walls, a stash, a belt, a portal, an exit and every lock.
constexpr const char* kObstacleLevel = R"({"3":20,"6":"1=30","4":[1,2,3,4,5,6],"5":[{"1":"0,0",
 "2":{"0":"1,1,1,1,1,1,1","1":"3|2:1#1,3|2:1#2,3|2:1#3,3,3|2:4#1,3|2:4#2,3|2:4#3",
      "2":"3|2:3#1,3|2:3#1,3,3|3:11#1,3|3:11#2,3|2:2#1,3|2:2#1",
      "3":"3|2:3#1|7:8#1#1,3|2:3#1,3,3|7:8#2#1,3|7:8#2#1,3|2:2#1,3|2:2#1","4":"3|11:1=1#2=1#3=1,3,3,3,3,3,3",
      "5":"3,3,3,3,3,3,0","6":"3,3,3,2,3,3,3|8:4#6#6#6"},
 "3":{"0":",#4=1#7=1=1,#4=2#7=1=2,#4=3#7=2=1,#4=4#7=3=1,#4=5#7=3=2,#4=6#7=3=3","1":",,,,,,",
      "2":",,,,,,","3":",,,,,,","4":",,,,,,","5":",,,,,,-1","6":",,,,,,"},
 "5":["1:5,1-5,5"]}]})";

struct Shot {
    std::unique_ptr<Host> host;
    BoardScene* scene = nullptr;
};

Shot Open(GalleryContext& context, const std::string& level, unsigned seed, bool start) {
    Shot shot;
    glm::vec2 screen(context.screenWidth, context.screenHeight);
    std::string error;
    shot.host = MakeSceneHost(screen, &error);
    if (!shot.host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery board", "no offscreen drawing surface: " + error);
        return shot;
    }
    auto scene = MakeBoardScene(*shot.host->Services().textures, screen, level, seed, start, &error);
    if (!scene) {
        Diagnostics::Report(ProblemKind::MissingAsset, "gallery board", error);
        shot.host.reset();
        return shot;
    }
    shot.scene = scene.get();
    shot.host->Attach(std::make_unique<SceneApp>(std::move(scene)));
    return shot;
}

void Step(Shot& shot, double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += kFrameSeconds) {
        shot.host->Step(kFrameSeconds);
    }
}

void Save(GalleryContext& context, Shot& shot, const std::string& name) {
    auto pixels = shot.host->Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, "gallery board", "the frame could not be read back");
        return;
    }
    context.save(name, Image{pixels->width, pixels->height, std::move(pixels->rgba)});
}

void DrawLook(GalleryContext& context) {
    Shot shot = Open(context, kLookLevel, 7, false);
    if (!shot.host) {
        return;
    }
    Step(shot, 0.2);
    Save(context, shot, "level");
}

using CellTexts = std::vector<std::pair<std::string, std::string>>;

// A board of diagonal colour stripes (no match anywhere), 7 by 7 unless `size` says, with `cells` put
// over it ("r,c=cell"), tile strings put over plain tiles by `tiles`, and the level's goals.
std::string StripLevel(const CellTexts& cells, int size = kStripSize, const std::string& page = "",
                       const CellTexts& tileTexts = {}, const std::string& goals = "1=30", int rowCount = 0) {
    const int rowsOfBoard = rowCount > 0 ? rowCount : size;
    auto textAt = [](const CellTexts& texts, int r, int c, std::string text) {
        for (const auto& [at, given] : texts) {
            if (at == std::to_string(r) + "," + std::to_string(c)) {
                text = given;
            }
        }
        return text;
    };
    std::string tiles;
    std::string rows;
    for (int r = 0; r < rowsOfBoard; ++r) {
        std::string tileRow;
        std::string cellRow;
        for (int c = 0; c < size; ++c) {
            std::string cell = textAt(cells, r, c, "#4=" + std::to_string((r + c) % 6 + 1));
            std::string tile = textAt(tileTexts, r, c, r == 0 ? "1" : "3");
            tileRow += std::string(c ? "," : "") + tile;
            cellRow += std::string(c ? "," : "") + cell;
        }
        tiles += std::string(r ? "," : "") + "\"" + std::to_string(r) + "\":\"" + tileRow + "\"";
        rows += std::string(r ? "," : "") + "\"" + std::to_string(r) + "\":\"" + cellRow + "\"";
    }
    return "{\"3\":20,\"6\":\"" + goals + "\",\"4\":[1,2,3,4,5,6],\"5\":[{\"1\":\"0,0\",\"2\":{" + tiles + "},\"3\":{" +
           rows + "}" + page + "}]}";
}

struct Strip {
    const char* name;
    std::vector<std::pair<std::string, std::string>> cells;
    // The move: a tap on (r1, c1) when r2 < 0, else a drag from (r1, c1) to (r2, c2).
    int r1, c1, r2, c2;
    // More of the page, as its JSON members (scarfs and the like).
    const char* page = "";
    CellTexts tiles = {};
    const char* goals = "1=30";
    // The board's columns and rows.
    int cols = kStripSize;
    int rows = kStripSize;
};

void Touch(Shot& shot, const Strip& strip) {
    TilePageLayer& board = shot.scene->Board();
    glm::vec2 a = board.GetTilePositionToWorldSpace(strip.r1, strip.c1);
    board.OnTouchBegan(a.x, a.y);
    if (strip.r2 < 0) {
        board.OnTouchEnded(a.x, a.y);
        return;
    }
    glm::vec2 b = board.GetTilePositionToWorldSpace(strip.r2, strip.c2);
    board.OnTouchMoved(b.x, b.y);
    board.OnTouchEnded(b.x, b.y);
}

void DrawStrip(GalleryContext& context, const Strip& strip, const std::vector<double>& moments,
               const std::function<void(Shot&)>& act = {}) {
    GalleryContext small = context;
    small.screenWidth = kStripPixels;
    small.screenHeight = kStripPixels;
    Shot shot =
        Open(small, StripLevel(strip.cells, strip.cols, strip.page, strip.tiles, strip.goals, strip.rows), 3, true);
    if (!shot.host) {
        return;
    }
    Step(shot, 0.3);
    if (act) {
        act(shot);
    } else {
        Touch(shot, strip);
    }
    std::vector<SheetItem> items;
    double now = 0.0;
    for (double at : moments) {
        Step(shot, at - now);
        now = at;
        auto pixels = shot.host->Capture();
        if (!pixels) {
            Diagnostics::Report(ProblemKind::Logic, "gallery board", "the frame could not be read back");
            return;
        }
        char label[32];
        std::snprintf(label, sizeof label, "%.2f s", at);
        items.push_back({label, Image{pixels->width, pixels->height, std::move(pixels->rgba)}});
    }
    context.save(std::string("strip_") + strip.name, ContactSheet(strip.name, items, 1920));
}

const std::vector<Strip>& Strips() {
    static const std::vector<Strip> strips = {
        // NOLINT: a constant table of the gallery
        {"match", {{"3,2", "#4=1"}}, 2, 4, 3, 4},
        {"row", {{"3,3", "1#4=1#5=2"}}, 3, 3, -1, -1},
        {"column", {{"3,3", "1#4=1#5=3"}}, 3, 3, -1, -1},
        {"bomb", {{"3,3", "1#4=1#5=4"}}, 3, 3, -1, -1},
        {"plane", {{"3,3", "1#4=1#5=1"}}, 3, 3, -1, -1},
        {"rainbow", {{"3,3", "1#5=5"}}, 3, 3, 3, 4},
        {"bomb_bomb", {{"3,3", "1#4=1#5=4"}, {"3,4", "1#4=1#5=4"}}, 3, 4, 3, 3},
        {"row_column", {{"3,3", "1#4=1#5=2"}, {"3,4", "1#4=1#5=3"}}, 3, 4, 3, 3},
        {"bomb_row", {{"3,3", "1#4=1#5=4"}, {"3,4", "1#4=1#5=2"}}, 3, 4, 3, 3},
        {"plane_plane", {{"3,3", "1#4=1#5=1"}, {"3,4", "1#4=1#5=1"}}, 3, 4, 3, 3},
        {"plane_bomb", {{"3,3", "1#4=1#5=1"}, {"3,4", "1#4=1#5=4"}}, 3, 4, 3, 3},
        {"rainbow_bomb", {{"3,3", "1#5=5"}, {"3,4", "1#4=1#5=4"}}, 3, 4, 3, 3},
        {"rainbow_row", {{"3,3", "1#5=5"}, {"3,4", "1#4=1#5=2"}}, 3, 4, 3, 3},
        // The plane or the rainbow dragged onto its partner: the pair goes off where the dragged one stands.
        {"plane_onto_bomb", {{"3,3", "1#4=1#5=1"}, {"3,4", "1#4=1#5=4"}}, 3, 3, 3, 4},
        {"rainbow_onto_row", {{"3,3", "1#5=5"}, {"3,4", "1#4=1#5=2"}}, 3, 3, 3, 4},
        // Line blasts from the corners of the largest board (11 by 9) still reach its far edges.
        {"wide_row", {{"8,0", "1#4=1#5=2"}}, 8, 0, -1, -1, "", {}, "1=30", 11, 9},
        {"wide_column", {{"0,10", "1#4=1#5=3"}}, 0, 10, -1, -1, "", {}, "1=30", 11, 9},
        // A board with its bottom corners cut: the streaks stop at the frame, also beside the cut corners.
        {"cut_row", {{"6,3", "1#4=1#5=2"}, {"6,0", "-1"}, {"6,6", "-1"}}, 6, 3, -1, -1, "", {{"6,0", ""}, {"6,6", ""}}},
        {"rainbow_rainbow", {{"3,3", "1#5=5"}, {"3,4", "1#5=5"}}, 3, 4, 3, 3},
    };
    return strips;
}

void DrawObstacles(GalleryContext& context) {
    GalleryContext small = context;
    small.screenWidth = 1080;
    small.screenHeight = 1080;
    Shot shot = Open(small, kObstacleLevel, 5, false);
    if (!shot.host) {
        return;
    }
    Step(shot, 0.3);
    Save(context, shot, "obstacles");
}

// The idle hint: the pieces of a possible move wobble and a glowing marker joins them.
void DrawHint(GalleryContext& context) {
    GalleryContext small = context;
    small.screenWidth = kStripPixels * 2;
    small.screenHeight = kStripPixels * 2;
    Shot shot = Open(small, StripLevel({{"3,2", "#4=1"}}), 3, true);
    if (!shot.host) {
        return;
    }
    Step(shot, 0.3);
    shot.scene->Board().EnableHint(true);
    shot.scene->Board().ShowHint();
    Step(shot, 0.45);
    Save(context, shot, "hint");
}

// What the level asks of the board: both hammers, a pre-level booster, the shuffle booster, the hint of two
// specials to swap and the bonus moves of a won level with what they set off.
void DrawBoosters(GalleryContext& context) {
    const std::vector<double> strike = {0.2, 0.5, 0.8, 0.95, 1.05, 1.12, 1.25, 1.4, 1.55, 1.8};
    DrawStrip(context, Strip{"hammer", {}, 3, 3, -1, -1}, strike,
              [](Shot& shot) { LevelBoard::UseGameBooster(shot.scene->Board(), 3, 3, BoosterType::Hammer); });
    DrawStrip(context, Strip{"hammer_cross", {}, 3, 3, -1, -1}, strike,
              [](Shot& shot) { LevelBoard::UseGameBooster(shot.scene->Board(), 3, 3, BoosterType::HammerCross); });
    DrawStrip(context, Strip{"pre_booster", {}, 3, 3, -1, -1}, {0.05, 0.12, 0.18, 0.25, 0.33, 0.4, 0.5, 0.7, 1.0},
              [](Shot& shot) {
                  float delay = 0.0f;
                  LevelBoard::CreatePreBoosterEffect(shot.scene->Board(), {EffectType::Row, EffectType::Bomb}, delay);
              });
    DrawStrip(context, Strip{"shuffle_booster", {}, 3, 3, -1, -1}, {0.1, 0.3, 0.5, 0.7, 0.9, 1.1, 1.3, 1.6, 2.0},
              [](Shot& shot) {
                  shot.scene->View().PlayBoardAnimation("BoosterShuffle", 0, 0);
                  TilePageLayer* board = &shot.scene->Board();
                  board->GetWorld().Timers().After(board, 0.5f,
                                                   [board] { board->RepairController().ShuffleElements(true); });
              });
    DrawStrip(context, Strip{"hint_swap", {{"3,3", "1#4=1#5=4"}, {"3,4", "1#4=1#5=2"}}, 3, 3, -1, -1},
              {0.1, 0.3, 0.5, 0.7, 1.0, 2.0, 4.4, 4.6, 4.8, 5.1}, [](Shot& shot) {
                  shot.scene->Board().EnableHint(true);
                  shot.scene->Board().ShowHint();
              });
    DrawStrip(context, Strip{"hint_line", {{"3,2", "#4=1"}}, 3, 3, -1, -1}, {0.1, 0.3, 0.6, 1.0, 4.4, 4.6, 4.8, 5.1},
              [](Shot& shot) {
                  shot.scene->Board().EnableHint(true);
                  shot.scene->Board().ShowHint();
              });
    DrawStrip(context, Strip{"plane_flight", {{"3,3", "1#4=1#5=1"}}, 3, 3, -1, -1},
              {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.35, 1.5, 1.7, 2.0});
    DrawStrip(
        context, Strip{"bonus", {}, 3, 3, -1, -1}, {0.1, 0.2, 0.3, 0.45, 0.6, 0.8, 1.2, 1.45, 1.6, 1.75, 1.9, 2.4},
        [](Shot& shot) {
            TilePageLayer* board = &shot.scene->Board();
            const glm::vec2 from = board->GetTilePositionToWorldSpace(8, -2);
            const int cells[][2] = {{1, 1}, {2, 5}, {5, 2}};
            for (int i = 0; i < 3; ++i) {
                board->GetWorld().Timers().After(board, 0.15f * i, [board, from, r = cells[i][0], c = cells[i][1]] {
                    LevelBoard::CreateBonusEffect(*board, r, c, from, 0);
                });
            }
            board->GetWorld().Timers().After(board, 1.3f, [board] { LevelBoard::ClearEffectElementNodes(*board); });
        });
}

void DrawBoard(GalleryContext& context) {
    DrawLook(context);
    DrawHint(context);
    DrawObstacles(context);
    const std::vector<double> quick = {0.05, 0.15, 0.25, 0.35, 0.5, 0.7, 1.0, 1.5};
    const std::vector<double> slow = {0.1, 0.3, 0.6, 0.9, 1.05, 1.2, 1.4, 1.8, 2.4, 3.2};
    DrawBoosters(context);
    for (const Strip& strip : Strips()) {
        std::string name = strip.name;
        bool line = name.rfind("wide_", 0) == 0 || name.rfind("cut_", 0) == 0;
        bool mix = (name.find('_') != std::string::npos && !line) || name == "rainbow";
        DrawStrip(context, strip, mix ? slow : quick);
    }
}

// Every obstacle kind at every level, on one board.
void DrawKindSheet(GalleryContext& context) {
    GalleryContext small = context;
    small.screenWidth = 1080;
    small.screenHeight = 1080;
    std::vector<std::pair<std::string, std::string>> cells;
    const std::vector<std::vector<const char*>> rows = {
        {"2#6=1", "2#6=2", "2#6=3", "2#6=4", "2#6=5", "9#6=1", "9#6=2"},
        {"9#6=3", "4#6=1", "4#6=2", "4#6=3", "4#6=4", "12#6=1", "12#6=2"},
        {"12#6=3", "33#6=1", "33#6=2", "33#6=3", "34#6=1", "34#6=2", "34#6=3"},
        {"34#6=4", "10#4=1#6=1", "10#4=2#6=2", "10#4=3#6=3", "10#4=4#6=1", "10#4=5#6=2", "10#4=6#6=3"},
        {"20#4=1", "20#4=3", "20#4=1#6=2", "20#4=3#6=2", "24", "24", "5#6=2"},
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            cells.emplace_back(std::to_string(r + 1) + "," + std::to_string(c), rows[r][c]);
        }
    }
    Shot shot = Open(small, StripLevel(cells), 5, false);
    if (!shot.host) {
        return;
    }
    Step(shot, 0.3);
    Save(context, shot, "kinds");

    // The kinds that charge, collect and release, multi-cell ones included.
    const std::vector<std::vector<const char*>> more = {
        {"3", "7", "8#4=3#10=4", "11#8=1", "11#8=8", "11#8=2", "13", "14", "14#4=2"},
        {"15#6=1", "15#6=2", "16#6=1#8=8", "16#6=2#8=1", "17#6=2", "18", "21#6=2", "23#4=1#10=3", "9#6=2"},
        {"26", "27#6=2", "28#6=3", "28#6=5", "39", "40", "37#4=1#10=3", "24", "12#6=2"},
        {"22#6=3", "-1", "36#6=6", "-1", "6", "-1", "35#b=1|2|3|4", "-1", "19#6=2"},
        {"-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"},
        {"30#6=3", "-1", "43", "-1", "", "", "", "", ""},
        {"-1", "-1", "-1", "-1", "", "", "", "", ""},
    };
    cells.clear();
    for (size_t r = 0; r < more.size(); ++r) {
        for (size_t c = 0; c < more[r].size(); ++c) {
            cells.emplace_back(std::to_string(r + 1) + "," + std::to_string(c), more[r][c]);
        }
    }
    Shot second = Open(small, StripLevel(cells, 9), 5, false);
    if (!second.host) {
        return;
    }
    Step(second, 0.3);
    Save(context, second, "kinds_more");

    // Blinds over cells, wanting red pieces and coloured boxes; a scarf and a jigsaw frame on the side.
    Shot third = Open(
        small,
        StripLevel(
            {}, kStripSize,
            R"(,"9":["1:1-1-3-3|2:0|3:1|4:12","1:4-4-5-6|2:1|3:9|4:3"],"6":["6,0|6,3"],"7":["2:0|1:5,0-5,1-5,2-4,0"])"),
        5, false);
    if (!third.host) {
        return;
    }
    Step(third, 0.3);
    Save(context, third, "overlays");

    // A rainbow chain between two clouds with a bend, tied buttons and billiards racks with their counts.
    Shot fourth = Open(small,
                       StripLevel({{"4,1", "41#8=4#13=4-1|4-4|7-4"},
                                   {"4,2", "42"},
                                   {"4,3", "42"},
                                   {"4,4", "42"},
                                   {"5,4", "42"},
                                   {"6,4", "42"},
                                   {"7,4", "41#13=7-4|4-4|4-1"},
                                   {"1,1", "15#6=1#12=1-2|2-2"},
                                   {"1,2", "15#6=2#12=1-3"},
                                   {"1,3", "15#6=3"},
                                   {"2,2", "15#6=1"},
                                   {"1,6", "23#4=1#10=1"},
                                   {"2,6", "23#4=4#10=5"},
                                   {"3,6", "23#4=2#10=12"},
                                   {"6,7", "42"},
                                   {"7,7", "42"}},
                                  9),
                       5, false);
    if (!fourth.host) {
        return;
    }
    Step(fourth, 0.3);
    Save(context, fourth, "chains");
}

// A match along row 3 hits the obstacles below it; blast-only kinds get a row special fired along row 4.
const std::vector<Strip>& KindStrips() {
    static const std::vector<Strip> strips = {
        // NOLINT: a constant table of the gallery
        {"book", {{"3,2", "#4=1"}, {"4,2", "2#6=1"}, {"4,3", "2#6=3"}, {"4,4", "2#6=5"}}, 2, 4, 3, 4},
        {"ringbox", {{"3,2", "#4=1"}, {"4,2", "4#6=1"}, {"4,3", "4#6=2"}, {"4,4", "5#6=4"}}, 2, 4, 3, 4},
        {"coloredbox",
         {{"3,2", "#4=1"}, {"4,2", "10#4=1#6=1"}, {"4,3", "10#4=1#6=2"}, {"4,4", "10#4=1#6=3"}},
         2,
         4,
         3,
         4},
        {"cookie", {{"3,2", "#4=1"}, {"4,2", "12#6=1"}, {"4,3", "12#6=2"}, {"4,4", "12#6=3"}}, 2, 4, 3, 4},
        {"lollipop", {{"3,2", "#4=1"}, {"4,2", "34#6=1"}, {"4,3", "34#6=2"}, {"4,4", "34#6=4"}}, 2, 4, 3, 4},
        {"candle", {{"3,2", "#4=1"}, {"4,2", "20#4=1"}, {"4,4", "20#4=1"}}, 2, 4, 3, 4},
        {"statue", {{"4,0", "1#4=1#5=2"}, {"4,2", "9#6=1"}, {"4,3", "9#6=2"}, {"4,5", "9#6=3"}}, 4, 0, -1, -1},
        {"chick", {{"4,0", "1#4=1#5=2"}, {"4,2", "33#6=1"}, {"4,3", "33#6=2"}, {"4,5", "33#6=3"}}, 4, 0, -1, -1},
        {"refrigerator", {{"3,2", "#4=1"}, {"4,2", "6"}, {"4,3", "-1"}, {"5,2", "-1"}, {"5,3", "-1"}}, 2, 4, 3, 4},
        {"glass", {{"3,2", "#4=1"}, {"4,2", "36#6=4"}, {"4,3", "-1"}, {"5,2", "-1"}, {"5,3", "-1"}}, 2, 4, 3, 4},
        {"juicer", {{"3,2", "#4=1"}, {"4,3", "19#6=2"}, {"5,3", "-1"}}, 2, 4, 3, 4},
        {"charging", {{"3,2", "#4=1"}, {"4,2", "39"}, {"4,3", "11#8=1"}, {"4,4", "37#4=1#10=3"}}, 2, 4, 3, 4},
        {"pinata", {{"3,2", "#4=1"}, {"4,2", "17#6=2"}, {"4,3", "8#4=3#10=4"}, {"4,4", "14"}}, 2, 4, 3, 4},
        {"scarf", {{"3,2", "#4=1"}}, 2, 4, 3, 4, R"(,"6":["4,4|4,1","6,6|1,6"])"},
    };
    return strips;
}

// One blast's hit on whatever stands on the cell, as a special passing over it gives.
void HitCell(TilePageLayer& board, int row, int col) {
    auto* rules = dynamic_cast<BoardClearRules*>(&board.ClearController());
    if (!rules || !board.TilePage() || !board.TilePage()->GetElementAt(row, col)) {
        return;
    }
    auto group = std::make_shared<MatchingGroup>();
    ExplodeData blast(row, col, MatchType::Effect);
    rules->Rules().CheckExplodeElement(row, col, 0.0f, *group, blast, true);
    rules->Rules().CheckExplodeTopCover(row, col, 0.0f, MatchType::Effect, *group);
    rules->Rules().ClearMatchingGroup(group);
}

// The releasing overlays and the cake family: a cake box breaks into rolls, which two more hits each
// break into cakes; jigsaw boxes fill a frame; coloured boxes fly to the blinds that want them.
void DrawReleaseStrips(GalleryContext& context) {
    const Strip cake{"cake", {{"3,2", "#4=1"}, {"4,2", "30#6=1"}, {"4,3", "-1"}, {"5,2", "-1"}, {"5,3", "-1"}}, 2, 4, 3,
                     4};
    DrawStrip(context, cake, {0.3, 0.55, 0.75, 0.95, 1.3, 1.65, 1.95, 2.25, 2.6, 3.2}, [&cake](Shot& shot) {
        Touch(shot, cake);
        TilePageLayer* board = &shot.scene->Board();
        // Once the rolls stand, each takes two hits, the second releasing its cakes.
        for (float at : {1.1f, 1.6f}) {
            shot.scene->GetWorld().Timers().After(board, at, [board] {
                std::vector<ElementDataPtr> rolls;
                for (const auto& [key, e] : board->TilePage()->ElementDatas()) {
                    if (e->ElementType() == ElementType::CakeRoll && e->Key() == key) {
                        rolls.push_back(e);
                    }
                }
                for (const auto& roll : rolls) {
                    HitCell(*board, roll->Row(), roll->Col());
                }
            });
        }
    });
    // The refrigerator's last soda flies to the goal and then its body leaves the board.
    const Strip fridge{"refrigerator_leave",
                       {{"4,2", "6"}, {"4,3", "-1"}, {"5,2", "-1"}, {"5,3", "-1"}},
                       4,
                       2,
                       -1,
                       -1,
                       "",
                       {},
                       "12=5"};
    DrawStrip(context, fridge, {0.05, 0.2, 0.35, 0.5, 0.6, 0.7, 0.8, 0.95, 1.1, 1.4}, [](Shot& shot) {
        TilePageLayer& board = shot.scene->Board();
        auto* record = dynamic_cast<ElementRefrigerator*>(board.TilePage()->GetElementAt(4, 2).get());
        BoardView* view = board.GetObject().Get<BoardView>();
        if (!record || !view) {
            return;
        }
        record->IsClearDoor = true;
        record->Sodas = 1;
        view->PlayElementClip(*record, "Soda");
        HitCell(board, 4, 2);
    });
    // A wardrobe hit four times gives up a skirt of each colour, which flies to the goal; its box leaves last.
    const Strip wardrobe{
        "wardrobe", {{"4,2", "35#b=1|2|3|4"}, {"4,3", "-1"}, {"5,2", "-1"}, {"5,3", "-1"}}, 4, 2, -1, -1, "", {},
        "31=5"};
    DrawStrip(context, wardrobe, {0.1, 0.3, 0.5, 0.9, 1.3, 1.6, 1.75, 1.9, 2.05, 2.3}, [](Shot& shot) {
        TilePageLayer* board = &shot.scene->Board();
        float at = 0.0f;
        for (ElementColor colour : {ElementColor::Red, ElementColor::Green, ElementColor::Yellow, ElementColor::Blue}) {
            shot.scene->GetWorld().Timers().After(board, at, [board, colour] {
                if (auto* skirt = dynamic_cast<ElementSkirt*>(board->TilePage()->GetElementAt(4, 2).get())) {
                    skirt->SetMatchColor(colour);
                    HitCell(*board, 4, 2);
                }
            });
            at += 0.4f;
        }
    });
    // A poker's last layer deals its deck; each dealt piece pops up over its neighbours.
    DrawStrip(context,
              {"poker_deal",
               {{"3,2", "#4=1"}, {"4,3", "28#6=1#14=3"}},
               2,
               4,
               3,
               4,
               R"(,"8":["1:3|2:1=5#2=1-1=4#2=2-1=7#2=1"])"},
              {0.3, 0.5, 0.7, 0.85, 1.0, 1.1, 1.2, 1.35, 1.6, 2.2});
    const std::vector<double> moments = {0.3, 0.45, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.9, 2.4};
    // A cloud hit by the match lights its chain and steps onto the next rainbow piece.
    DrawStrip(context,
              {"rainbow_chain",
               {{"3,2", "#4=1"},
                {"4,2", "41#8=4#13=4-2|4-6"},
                {"4,3", "42"},
                {"4,4", "42"},
                {"4,5", "42"},
                {"4,6", "41#13=4-6|4-2"}},
               2,
               4,
               3,
               4},
              {0.3, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1, 2.4, 2.8, 3.4});
    DrawStrip(context,
              {"jigsaw",
               {{"3,2", "#4=1"}, {"4,2", "21#6=1"}, {"4,3", "21#6=1"}, {"4,4", "21#6=2"}},
               2,
               4,
               3,
               4,
               R"(,"7":["1:1,1-1,2|2:0"])"},
              moments);
    DrawStrip(context,
              {"blinds",
               {{"3,2", "#4=1"}, {"4,2", "10#4=1#6=1"}, {"4,3", "10#4=1#6=1"}, {"4,4", "10#4=1#6=1"}},
               2,
               4,
               3,
               4,
               R"(,"9":["1:5-4-6-6|2:0|3:7|4:3"])"},
              moments);
}

void DrawKinds(GalleryContext& context) {
    DrawKindSheet(context);
    // Fine steps over the hit (about 0.45 to 0.8 s), then what follows.
    const std::vector<double> moments = {0.3, 0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.9, 1.1, 1.5, 2.2};
    for (const Strip& strip : KindStrips()) {  // strips
        DrawStrip(context, strip, moments);
    }
    // A statue the goal wants wiggles on its cell, keeps still as long, then flies off; the blast shakes the board.
    DrawStrip(context, {"statue_goal", {{"4,0", "1#4=1#5=2"}, {"4,2", "9#6=1"}}, 4, 0, -1, -1, "", {}, "1=30#8=1"},
              {0.3, 0.42, 0.5, 0.58, 0.66, 0.74, 0.82, 0.95, 1.1, 1.3, 1.5, 1.7, 1.9, 2.2});
    DrawReleaseStrips(context);
}

// Hits on the cell of `strip.r1, strip.c1` at the given seconds, as blasts passing over it give them; with
// `alsoHit`, every element of that kind is hit at `alsoAt` as well (what the first one released).
void DrawHitStrip(GalleryContext& context, const Strip& strip, const std::vector<float>& hits,
                  const std::vector<double>& moments, ElementType alsoHit = ElementType::None,
                  const std::vector<float>& alsoAt = {}) {
    DrawStrip(context, strip, moments, [&strip, hits, alsoHit, alsoAt](Shot& shot) {
        TilePageLayer* board = &shot.scene->Board();
        Scheduler& timers = shot.scene->GetWorld().Timers();
        for (float at : hits) {
            timers.After(board, at, [board, row = strip.r1, col = strip.c1] { HitCell(*board, row, col); });
        }
        for (float at : alsoAt) {
            timers.After(board, at, [board, alsoHit] {
                std::vector<ElementDataPtr> found;
                for (const auto& [key, e] : board->TilePage()->ElementDatas()) {
                    if (e->ElementType() == alsoHit && e->Key() == key) {
                        found.push_back(e);
                    }
                }
                for (const auto& e : found) {
                    HitCell(*board, e->Row(), e->Col());
                }
            });
        }
    });
}

// The obstacles that charge and fire or release, hit after hit, some of them on the board's edge: a fire
// truck charges and shoots its line, a plasma ball strikes a colour on its third charge, a crystal ball
// bursts into pieces of its colour, a carpet roll loses a turn and then unrolls, a jam jar bursts into jam,
// and a safe opens on its third hit and throws out the gold the level still needs, then closes for good; one
// hit cracks a bullion and the next collects it.
void DrawObstacleHits(GalleryContext& context) {
    DrawHitStrip(context, {"firetruck", {{"3,0", "11#8=8"}}, 3, 0, -1, -1}, {0.0f, 1.0f},
                 {0.05, 0.2, 0.4, 0.8, 1.05, 1.1, 1.2, 1.3, 1.45, 1.6, 2.0, 2.3});
    DrawHitStrip(context, {"firetruck_left", {{"3,6", "11#8=2"}}, 3, 6, -1, -1}, {0.0f, 1.0f},
                 {0.05, 0.4, 1.05, 1.15, 1.25, 1.35, 1.5, 2.0});
    DrawHitStrip(context, {"firetruck_up", {{"6,3", "11#8=1"}}, 6, 3, -1, -1}, {0.0f, 1.0f},
                 {0.05, 0.4, 1.05, 1.15, 1.25, 1.35, 1.5, 2.0});
    DrawHitStrip(context, {"plasma", {{"3,6", "39"}}, 3, 6, -1, -1}, {0.0f, 0.5f, 1.0f},
                 {0.05, 0.15, 0.55, 0.65, 1.05, 1.1, 1.2, 1.3, 1.45, 1.6, 1.8, 2.0, 2.2, 2.4, 2.6, 3.0});
    DrawHitStrip(context, {"crystalball", {{"6,3", "8#4=3#10=4"}}, 6, 3, -1, -1}, {0.0f, 0.6f, 1.2f},
                 {0.05, 0.15, 0.65, 0.75, 1.3, 1.6, 1.9, 2.05, 2.1, 2.2, 2.35, 2.5, 2.7, 2.9, 3.2, 3.6});
    DrawHitStrip(context, {"carpetroll", {{"3,0", "16#6=2#8=8"}}, 3, 0, -1, -1}, {0.0f, 0.5f},
                 {0.05, 0.15, 0.3, 0.55, 0.7, 0.8, 0.9, 0.95, 1.0, 1.05, 1.1, 1.15, 1.2, 1.3, 1.5});
    // A roll mid-row parts into two half rolls, which run out over the holes to either end; a column roll on
    // the board's foot runs up only, and stops at a cookie.
    DrawHitStrip(context,
                 {"carpetroll_holes",
                  {{"3,3", "16#6=1#8=2"}, {"3,1", "-1"}, {"3,5", "-1"}},
                  3,
                  3,
                  -1,
                  -1,
                  "",
                  {{"3,1", ""}, {"3,5", ""}}},
                 {0.0f}, {0.15, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.65, 0.9});
    DrawHitStrip(context, {"carpetroll_column", {{"6,3", "16#6=1#8=1"}, {"1,3", "12#6=2"}}, 6, 3, -1, -1}, {0.0f},
                 {0.15, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.65, 0.9});
    // Under two bales of hay a roll takes no hit: the first hit takes a bale, the second the last one, and only
    // the third reaches the roll, which unrolls.
    DrawHitStrip(context, {"carpetroll_hay", {{"3,3", "16#6=1#8=8"}}, 3, 3, -1, -1, "", {{"3,3", "3|3:11#2"}}},
                 {0.1f, 0.6f, 1.1f}, {0.05, 0.15, 0.25, 0.45, 0.65, 0.75, 0.95, 1.15, 1.3, 1.4, 1.5, 1.6, 1.9});
    DrawHitStrip(context, {"jamjar", {{"3,3", "27#6=2"}}, 3, 3, -1, -1, "", {}, "19=12"}, {0.0f, 0.6f},
                 {0.05, 0.15, 0.3, 0.5, 0.65, 0.7, 0.8, 0.9, 1.0, 1.05, 1.2, 1.4, 1.7, 2.0});
    DrawHitStrip(context, {"safe", {{"6,0", "37#4=1#10=3"}}, 6, 0, -1, -1, "", {}, "32=3"}, {0.0f, 0.5f, 1.0f},
                 {0.05, 0.15, 0.55, 1.05, 1.1, 1.2, 1.35, 1.5, 1.7, 2.0, 2.1, 2.2, 2.5, 2.6, 2.7, 3.0, 3.3, 3.8},
                 ElementType::Bullion, {2.0f, 2.5f});
}

// The travelling kinds. Three reds in row 3 come together by a drag from (2,2): a yo-yo gathers them and
// flies, a kite and a cloud step along, a cat jumps to the closed house beside its own; a rabbit box is hit
// four times and floats away.
void DrawMovers(GalleryContext& context) {
    const std::vector<std::pair<std::string, std::string>> reds = {{"3,0", "#4=1"}, {"3,1", "#4=1"}, {"2,2", "#4=1"}};
    auto with = [&reds](std::vector<std::pair<std::string, std::string>> cells) {
        cells.insert(cells.end(), reds.begin(), reds.end());
        return cells;
    };
    const std::vector<double> slow = {0.3, 0.6, 0.9, 1.2, 1.45, 1.7, 1.95, 2.2, 2.6, 3.2};
    // Along the foot, a waiting yo-yo of each colour.
    std::vector<std::pair<std::string, std::string>> yoyos = {{"1,0", "29#4=1#a=1>1.0-2>3|1>1.5-2>3|1>5.5"}};
    for (int c = 1; c <= 6; ++c) {
        yoyos.emplace_back("6," + std::to_string(c - 1),
                           "29#4=" + std::to_string(c) + "#a=1>6." + std::to_string(c - 1) + "-2>5");
    }
    DrawStrip(context, {"yoyo", with(yoyos), 2, 2, 3, 2}, slow);
    // Its last leg: it lands on its marker, which goes as it hops off the board.
    DrawStrip(context, {"yoyo_last_leg", with({{"1,0", "29#4=1#a=1>1.0-2>3|1>1.5"}}), 2, 2, 3, 2},
              {1.3, 1.8, 2.1, 2.3, 2.4, 2.5, 2.6, 2.7, 2.85, 3.1});
    DrawStrip(context, {"kite", with({{"4,0", "25#13=4-0|4-3|6-3"}}), 2, 2, 3, 2}, slow);
    DrawStrip(context,
              {"clouds",
               with({{"4,0", "41#8=4#13=4-0|4-5"},
                     {"4,1", "42"},
                     {"4,2", "42"},
                     {"4,3", "42"},
                     {"4,4", "42"},
                     {"4,5", "41#13=4-5|4-0"}}),
               2, 2, 3, 2},
              slow);
    DrawStrip(context, {"cathouse", with({{"4,2", "13#6=2#11=1"}, {"4,3", "13#6=3"}, {"4,1", "13#6=1"}}), 2, 2, 3, 2},
              slow);
    const Strip rabbits{"rabbits", {{"4,2", "43"}, {"4,3", "-1"}, {"5,2", "-1"}, {"5,3", "-1"}}, 4, 2, -1, -1};
    DrawStrip(context, rabbits, {0.2, 0.5, 0.9, 1.3, 1.7, 2.0, 2.2, 2.45, 2.7, 3.0}, [](Shot& shot) {
        TilePageLayer* board = &shot.scene->Board();
        for (float at : {0.0f, 0.5f, 1.0f, 1.5f}) {
            shot.scene->GetWorld().Timers().After(board, at, [board] { HitCell(*board, 4, 2); });
        }
    });
}

// The pooled effect animations of the board's animation layer, each played on the middle cell.
void DrawAnimations(GalleryContext& context) {
    using Play = std::function<void(AnimationLayer&)>;
    const std::vector<std::pair<const char*, Play>> effects = {
        {"clear", [](AnimationLayer& l) { l.PlayClearElementNormal(3, 3, ElementColor::Red); }},
        {"row", [](AnimationLayer& l) { l.PlayAnimationExplodeRow(3, 3); }},
        {"bomb", [](AnimationLayer& l) { l.PlayAnimationExplodeBomb(3, 3); }},
        {"cross", [](AnimationLayer& l) { l.PlayAnimationExplodeCross(3, 3); }},
        {"supercross", [](AnimationLayer& l) { l.PlayAnimationExplodeSuperCross(3, 3, EffectType::Row); }},
        {"superrainbow", [](AnimationLayer& l) { l.PlayAnimationExplodeSuperRainbow(3, 3); }},
        {"beams",
         [](AnimationLayer& l) {
             for (int c = 1; c <= 6; ++c) {
                 l.PlayRainbowLightAnimation(l.GetTilePosition(3, 3), l.GetTilePosition(c - 1, c == 4 ? 6 : c),
                                             static_cast<ElementColor>(c), false);
             }
         }},
        {"around", [](AnimationLayer& l) { l.PlayAnimationExplodeSuperAround(3, 3); }},
        {"obstacles",
         [](AnimationLayer& l) {
             l.PlayAnimationElementIce(1, 1);
             l.PlayAnimationElementRope(1, 3, LockType::Rope_2);
             l.PlayAnimationElementStatue(1, 5);
             l.PlayElementColoredBoxExplode(3, 1, ElementColor::Blue, ElementLevel::Lv2);
             l.PlayAnimationElementWall(3, 3, TileDirection::Up);
             l.PlayElementCookieExplode(3, 5, ElementLevel::Lv1);
             l.PlayAnimationHayExplode(5, 1, TileCoverLevel::Lv2);
             l.PlayAnimationGrassplotExplode(5, 3, TileCoverLevel::Lv1);
             l.PlayPetalExplode(5, 5, TileCoverLevel::Lv1);
         }},
        {"collect",
         [](AnimationLayer& l) {
             l.PlayAnimationElementChick(1, 1, ElementLevel::Lv3);
             l.PlayAnimationLollipop(1, 3, ElementLevel::Lv2);
             l.PlaySnowmanCollect(1, 5);
             l.PlayAnimationElementJigsaw(3, 1);
             l.PlayAnimationElementBillards(3, 3);
             l.PlayAnimationElementCat(3, 5);
             l.PlayPokerCreateAnimation(true, l.GetTilePosition(5, 1));
             l.PlayPokerFlyAnimation(l.GetTilePosition(5, 3), l.GetTilePosition(5, 6));
             float scale = 1.0f;
             l.PlayAnimationElementEnvelope(l.GetTilePosition(5, 5), TileDirection::Up, EnvelopeType::Rectangle_3,
                                            scale);
         }},
        {"hammer_pooled", [](AnimationLayer& l) { l.PlayAnimationBoosterHammerCross(3, 3); }},
        {"shuffle", [](AnimationLayer& l) { l.PlayAnimationBoosterShuffle(); }},
        {"pre", [](AnimationLayer& l) { l.PlayAnimationBoosterPre(3, 3); }},
    };
    const std::vector<double> moments = {0.05, 0.15, 0.3, 0.45, 0.7, 1.0, 1.1, 1.3, 1.6, 2.0};
    for (const auto& [name, play] : effects) {
        const std::string strip = std::string("anim_") + name;
        DrawStrip(context, Strip{strip.c_str(), {}, 3, 3, -1, -1}, moments, [play = play](Shot& shot) {
            if (AnimationLayer* layer = shot.scene->View().Animations()) {
                play(*layer);
            }
        });
    }
}

// Covers, locks, walls, stashes and portals on the real board: a match along row 3 hits what lies
// under it, a row special fired along row 4 what lies on and between its cells.
const std::vector<Strip>& CoverStrips() {
    static const std::vector<Strip> strips = {
        // NOLINT: a constant table of the gallery
        {"grass", {{"3,2", "#4=1"}}, 2, 4, 3, 4, "", {{"3,2", "3|2:1"}, {"3,3", "3|2:1#2"}, {"3,4", "3|2:1#3"}}},
        {"petal",
         {{"3,2", "#4=1"}},
         2,
         4,
         3,
         4,
         "",
         {{"3,2", "3|2:4"}, {"3,3", "3|2:4#2"}, {"3,4", "3|2:4#3"}},
         "1=30#24=9"},
        {"jam", {{"3,2", "#4=1"}}, 2, 4, 3, 4, "", {{"3,2", "3|2:3"}, {"3,3", "3|2:3"}, {"5,5", "3|2:3"}}, "1=30#19=9"},
        {"jam_spread", {{"3,2", "#4=1"}}, 2, 4, 3, 4, "", {{"5,5", "3|2:3"}}, "1=30#19=9"},
        {"jamjar", {{"3,2", "#4=1"}, {"4,4", "27#6=1"}}, 2, 4, 3, 4, "", {}, "1=30#19=9"},
        {"hydrangea",
         {{"3,2", "#4=1"}, {"4,2", "22#6=1"}, {"4,3", "-1"}, {"5,2", "-1"}, {"5,3", "-1"}},
         2,
         4,
         3,
         4,
         "",
         {},
         "1=30#24=16"},
        {"carpet", {{"3,2", "#4=1"}}, 2, 4, 3, 4, "", {{"3,2", "3|2:2"}}, "1=30#11=9"},
        {"envelope", {{"3,2", "#4=1"}}, 2, 4, 3, 4, "", {{"3,2", "3|11:3=1|2:1"}, {"3,3", "3|2:1"}}, "1=30#13=1"},
        {"hay", {{"4,0", "1#4=1#5=2"}}, 4, 0, -1, -1, "", {{"4,2", "3|3:11"}, {"4,4", "3|3:11#2"}}},
        {"locks",
         {{"4,0", "1#4=1#5=2"},
          {"4,2", "#4=3#7=1=1"},
          {"4,3", "#4=4#7=2=2"},
          {"4,4", "#4=5#7=3=1"},
          {"4,5", "#4=6#7=3=2"}},
         4,
         0,
         -1,
         -1},
        {"wall", {{"4,0", "1#4=1#5=2"}}, 4, 0, -1, -1, "", {{"4,2", "3|4:1#1"}, {"4,4", "3|5:2#1"}}},
        {"portal", {{"6,2", "#4=4"}, {"5,1", "#4=4"}}, 5, 1, 6, 1, "", {{"4,3", "0"}, {"5,3", "3|8:3#3#5#3"}}},
    };
    return strips;
}

void DrawCovers(GalleryContext& context) {
    const std::vector<double> moments = {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.4, 1.7, 2.1, 2.6, 3.2};
    for (const Strip& strip : CoverStrips()) {
        DrawStrip(context, strip, moments);
    }
}

// Cascades: a swap clears three pieces and what falls into their place lines up into a larger shape, whose
// pieces gather onto the special it makes, as after a swap.
void DrawCascades(GalleryContext& context) {
    const std::vector<Strip> strips = {
        {"cascade_square",
         {{"4,0", "#4=2"},
          {"5,1", "#4=2"},
          {"5,2", "#4=2"},
          {"4,2", "#4=1"},
          {"5,3", "#4=1"},
          {"6,2", "#4=1"},
          {"6,3", "#4=1"}},
         4,
         0,
         5,
         0},
        {"cascade_t",
         {{"1,3", "#4=1"},
          {"2,2", "#4=2"},
          {"3,3", "#4=2"},
          {"4,2", "#4=1"},
          {"4,3", "#4=2"},
          {"4,4", "#4=1"},
          {"5,3", "#4=1"},
          {"6,3", "#4=1"}},
         2,
         2,
         2,
         3},
        {"cascade_five",
         {{"3,3", "#4=3"},
          {"4,3", "#4=4"},
          {"4,4", "#4=2"},
          {"5,3", "#4=2"},
          {"6,1", "#4=3"},
          {"6,2", "#4=3"},
          {"6,3", "#4=2"},
          {"6,4", "#4=3"},
          {"6,5", "#4=3"}},
         4,
         4,
         4,
         3},
    };
    const std::vector<double> moments = {0.3, 0.55, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.35, 1.5, 1.8, 2.4};
    for (const Strip& strip : strips) {
        DrawStrip(context, strip, moments);
    }
}

const GalleryRegistrar kBoard("board", DrawBoard);
const GalleryRegistrar kBoardCascades("board_cascades", DrawCascades);
const GalleryRegistrar kBoardCovers("board_covers", DrawCovers);
const GalleryRegistrar kBoardAnimations("board_animations", DrawAnimations);
const GalleryRegistrar kBoardMovers("board_movers", DrawMovers);
const GalleryRegistrar kBoardKinds("board_kinds", DrawKinds);
const GalleryRegistrar kBoardHits("board_hits", DrawObstacleHits);

}  // namespace
}  // namespace lb::dev
