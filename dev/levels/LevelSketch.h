#pragma once
// A level as a designer draws it: a character map of the board with a legend, the colours, the goals that
// the board does not imply, the tutorial steps and the target win rate. `ToLevelJson` turns it into the
// game's level file; the tuner fills in the moves.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/play/controller/BoardBot.h"

namespace lb::dev {

using Cell = std::pair<int, int>;  // row, column

struct GuideStepSketch {
    std::vector<Cell> touch;  // two cells: the guided swap; none: a tap anywhere ends the step
    std::vector<Cell> mask;   // cells lit besides the touch cells
    bool maskGoals = false;
    int booster = 0;  // an in-level booster whose button the step lights and waits for
    std::string text;
    std::optional<int> bubbleY;  // where the text box stands; by default above or below the lit cells
};

// A step that lights cells (and the goals) beside its text and ends on a tap anywhere.
GuideStepSketch Look(std::vector<Cell> mask, std::string text, bool goals = false);

// What one map character stands for: extra tile items (after the tile type) and the cell string.
struct CellSketch {
    std::string tile;  // e.g. "|2:1" for grass under the piece
    std::string cell;  // "" a piece of a level colour, "-1" nothing
};

enum class Band { Tutorial, Normal, Relief, Hard, SuperHard, Bonus };

struct LevelSketch {
    int id = 0;
    std::string file;               // under the level folder; empty: Level_<id>.json
    std::string textKey = "Level";  // tutorial texts are <textKey>_<id>_<step>
    std::string idea;               // one line: what the level is about
    Band band = Band::Normal;
    std::vector<int> colors{1, 2, 3, 4};
    std::vector<std::string> rows;               // one character per cell; '.' is no tile
    std::map<char, CellSketch> legend;           // this level's own characters, over the shared legend
    std::string colorGoals;                      // goals the board does not imply, e.g. "1=12#4=12"
    std::vector<std::string> spawnRules;         // special rules of generator 0, e.g. "1=8#4=8#2=6" (cookies)
    int gravity = 0;                             // 0 down, 1 left, 2 right, 3 up
    std::vector<std::string> conveyors;          // belt strings
    std::vector<std::pair<Cell, Cell>> portals;  // from the enter cell to the exit cell
    std::vector<std::pair<Cell, Cell>> scarfs;   // from the cell that stays last to the one that leaves first
    std::vector<std::string> blinds;             // blind strings, e.g. "1:4-2-5-4|2:0|3:1|4:12"
    std::vector<std::string> jigsaws;            // jigsaw frame strings, e.g. "1:1,2-1,3-2,2-2,3|2:0"
    std::vector<std::string> pokerDecks;         // poker decks, e.g. "1:1|2:1=2#2=1" (one row rocket)
    std::vector<Cell> exits;                     // exit tiles, where milkshakes leave the board
    std::vector<std::string> juicerDrops;        // where juicers pour, e.g. "1=12041#2=6,2-6,6" (key * 10 + n)
    std::vector<std::pair<Cell, Cell>> ties;     // tied buttons; the tie is written on the first cell
    bool fixed = false;                          // every piece and the first refills have set colours
    std::vector<GuideStepSketch> guide;
    int moves = 0;  // 0: the tuner sets them
};

// A juicer's drop lists: each of its milkshakes lands on one of these cells.
std::vector<std::string> JuicerDrops(const Cell& juicer, int milkshakes, const std::vector<Cell>& cells);

// The target share of games the bot wins, and the band that counts as on target.
double TargetWinRate(Band band);
std::pair<double, double> BandRange(Band band);
const char* BandName(Band band);
int Difficulty(Band band);  // the level file's difficulty

// The level file's JSON text; goals the board implies are counted from it.
std::string ToLevelJson(const LevelSketch& sketch, int moves);

// The guided swaps of the tutorial, in order, for the bot to make first.
std::vector<BotMove> GuidedMoves(const LevelSketch& sketch);

// Texts of the tutorial steps under their keys ("Level_<id>_<step>").
std::vector<std::pair<std::string, std::string>> GuideTexts(const LevelSketch& sketch);

}  // namespace lb::dev
