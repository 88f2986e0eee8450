/*
 * Turns a board drawn as rows of characters into the JSON text of a level. ToLevelJson looks each
 * character up, settles open colours and ties first, then walks the board once, writing tile and
 * cell rows while it counts the goals those pieces supply. The generator, optional lists and
 * tutorial steps follow, and LevelCfg writes the final text. Random choices are seeded from the
 * sketch's id, so a repeated run with the same standard library gives the same level. The other
 * public functions supply band figures, juicer lists, and the moves and texts of the tutorial.
 */
#include "levels/LevelSketch.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <sstream>

#include "puzzle/model/level/LevelCfg.h"

namespace lb::dev {
namespace {

constexpr int kColorWeight = 10;
// How much one placed piece adds to its goal: two toasters ask for 4 toasts.
constexpr int kToastsPerToaster = 2;
constexpr int kSodasPerFridge = 9;
constexpr int kCandiesPerPinata = 3;
constexpr int kFlasksPerSnowman = 2;
constexpr int kPetalsPerHydrangea = 16;
constexpr int kBullionPerSafe = 3;
constexpr int kSkirtsPerWardrobe = 4;
constexpr int kCakesPerBox = 4;
constexpr int kRabbitsPerBox = 4;
// Goal ids, written before the '=' in the goal text. The kinds further down, such as kJuicer, are
// instead the number a cell's text starts with.
constexpr int kCatGoal = 15;
constexpr int kPetalGoal = 24;
constexpr int kEnvelopeGoal = 13;
constexpr int kCarpetGoal = 11;
constexpr int kScarfGoal = 18;
constexpr int kJamGoal = 19;
constexpr int kMilkshakeGoal = 14;
constexpr int kJuicer = 19;
constexpr int kCakeBox = 30;
constexpr int kCarpetRoll = 16;
constexpr int kCellKeyRow = 200;         // a cell's key is row * 200 + column
constexpr int kJuicerListsPerCell = 10;  // a juicer's lists are its cell key * 10 + 1, 2, 3
constexpr int kFixedRefills = 60;
// The two ends of the box's reach. With its height of 150 it covers 250 to 400 at the top end and
// -480 to -330 at the bottom one.
constexpr int kBubbleTop = 250;
constexpr int kBubbleBottom = -330;
// The tutorial's text box as the level draws it: this high, on the far side of its place from the board's middle,
// in units of which a row has kRowUnits.
constexpr double kBubbleHeight = 150.0;
constexpr double kRowUnits = 114.0;

// How far the text box at `y` keeps from the middle 80 % of a row (negative: it hides the row's cells).
double BubbleMargin(int y, int row, int rows) {
    // Heights count upwards from the board's middle, and the box grows away from it: up from y
    // when y is not negative, down otherwise. With y = 250 and nine rows, row 0 has its middle at
    // 456 and its guarded part starts at 410.4, so the box ending at 400 keeps 10.4 clear. Row 1
    // starts at 296.4 and gives -103.6, hidden.
    const double middle = ((rows - 1) / 2.0 - row) * kRowUnits;
    const double low = y >= 0 ? y : y - kBubbleHeight;
    const double high = y >= 0 ? y + kBubbleHeight : y;
    const double half = 0.4 * kRowUnits;
    return std::max(low - (middle + half), (middle - half) - high);
}

// Where a step's words stand: above the board when its cells lie low, below it when they lie high; where the box
// would hide one of them there and at the other end, the place in reach that keeps farthest from all of them.
int BubbleY(const std::vector<Cell>& lit, int rows) {
    // The cell nearest to the box decides. With no cells the margin stays at 1e9, so the first
    // place tried is accepted.
    auto margin = [&](int y) {
        double least = 1e9;
        for (const Cell& cell : lit) {
            least = std::min(least, BubbleMargin(y, cell.first, rows));
        }
        return least;
    };
    double meanRow = 0;
    for (const Cell& cell : lit) {
        meanRow += cell.first;
    }
    // Row numbers grow downwards, so a large mean row is low on the board. With nine rows the
    // limit is 4.5: cells in the middle row 4 count as high and send the box below. A step with no
    // cells gets the top place.
    const bool low = lit.empty() || meanRow / static_cast<double>(lit.size()) >= rows / 2.0;
    for (int y : {low ? kBubbleTop : kBubbleBottom, low ? kBubbleBottom : kBubbleTop}) {
        if (margin(y) > 0) {
            return y;
        }
    }
    int best = low ? kBubbleTop : kBubbleBottom;
    // Reached only when both ends hide a lit cell. The strict comparison keeps the preferred end
    // on a tie, and the result may still overlap a cell if no place is free.
    for (int y = kBubbleBottom; y <= kBubbleTop; y += 10) {
        if (margin(y) > margin(best)) {
            best = y;
        }
    }
    return best;
}

// The characters every level may use.
const std::map<char, CellSketch>& SharedLegend() {
    // Each entry holds the tile text, then the cell text. Tile text is appended to the digit for
    // entry, exit or plain tile, so it starts with '|': an 'E' where pieces enter becomes
    // "1|2:1|11:3=1". Cell text starts with its kind, or with '#' for a plain piece. An empty cell
    // text leaves the piece open, and a fixed board then gives it a colour.
    static const std::map<char, CellSketch> legend = {
        // NOLINT: a constant table
        {'o', {"", ""}},
        {'r', {"", "#4=1"}},
        {'g', {"", "#4=2"}},
        {'y', {"", "#4=3"}},
        {'b', {"", "#4=4"}},
        {'p', {"", "#4=5"}},
        {'n', {"", "#4=6"}},
        {'k', {"", "2"}},
        {'K', {"", "2#6=2"}},
        {'s', {"", "9"}},
        {'S', {"", "9#6=2"}},
        {'x', {"", "4"}},
        {'X', {"", "4#6=2"}},
        {'c', {"", "12"}},
        {'C', {"", "12#6=2"}},
        {'h', {"", "33"}},
        {'H', {"", "33#6=2"}},
        {'l', {"", "34"}},
        {'L', {"", "34#6=2"}},
        {'i', {"", "#7=3=1"}},
        {'I', {"", "#7=3=2"}},
        {'q', {"", "#7=1=1"}},
        {'Q', {"", "#7=2=1"}},
        {'d', {"", "20#4=1"}},
        {'D', {"", "20#4=3"}},
        {'1', {"", "10#4=1"}},
        {'2', {"", "10#4=2"}},
        {'3', {"", "10#4=3"}},
        {'4', {"", "10#4=4"}},
        {'5', {"", "10#4=5"}},
        {'6', {"", "10#4=6"}},
        {'$', {"", "24"}},
        {'w', {"", "500"}},
        {'e', {"|2:4", ""}},
        {'a', {"|3:11", ""}},
        {'E', {"|2:1|11:3=1", ""}},
        {'G', {"|2:1", ""}},
        {'M', {"", "2#6=3"}},
        // Walls on the right side of a cell (breakable, one or two hits), jam, carpet, a piece under a scarf.
        {'W', {"|7:8#1#1", ""}},
        {'V', {"|7:8#1#2", ""}},
        {'j', {"|2:3#1", ""}},
        {'t', {"|2:2#1", ""}},
        {'f', {"", ""}},
        // A tile that a big element on a neighbouring anchor covers.
        {'-', {"", "-1"}},
        // Kinds that stand on one cell: toaster, colourless jar, pinatas, snowman, plasma ball, fire trucks
        // facing right and left. Crystal balls, billiards and safes take a level colour (per level legend).
        {'T', {"", "3"}},
        {'J', {"", "14"}},
        {'P', {"", "17#6=1"}},
        {'Y', {"", "17#6=2"}},
        {'N', {"", "40"}},
        {'O', {"", "39"}},
        {'>', {"", "11#8=8"}},
        {'<', {"", "11#8=2"}},
        // Two by two kinds on their top-left cell: refrigerator, glass, hydrangea, wardrobe.
        {'F', {"", "6"}},
        {'u', {"", "36#6=4"}},
        {'v', {"", "22#6=2"}},
        {'z', {"", "35#b=1|2|3|4"}},
        // Cake boxes of one and two layers, and a jigsaw box.
        {'m', {"", "30#6=1"}},
        {'U', {"", "30#6=2"}},
        {'B', {"", "21#6=1"}},
        // A rabbit box (two by two) and a cat house of two layers with its cat.
        {'R', {"", "43"}},
        {'*', {"", "13#6=2#11=1"}},
        // A juicer (one column, two rows) with two milkshakes, tied buttons of one and two layers,
        // pokers of one and three layers dealing deck 1, carpet rolls along a row and down a column, and a
        // piece of rainbow between two clouds. Yo-yos and clouds carry their paths in the level's legend.
        {'%', {"", "19#6=2"}},
        {'&', {"", "15#6=1"}},
        {'+', {"", "15#6=2"}},
        {'^', {"", "28#6=1#14=1"}},
        {'`', {"", "28#6=3#14=1"}},
        {'~', {"", "16#6=1#8=8"}},
        {'/', {"", "16#6=2#8=4"}},
        {'=', {"", "42"}},
    };
    return legend;
}

// The sketch's own legend wins, so a level can redefine a shared character. The pointer refers
// into the sketch or the static table, and stays valid only while that entry does. Null means an
// unknown character, which ToLevelJson writes as a tile with no additions.
const CellSketch* Lookup(const LevelSketch& sketch, char ch) {
    if (auto it = sketch.legend.find(ch); it != sketch.legend.end()) {
        return &it->second;
    }
    if (auto it = SharedLegend().find(ch); it != SharedLegend().end()) {
        return &it->second;
    }
    return nullptr;
}

// The number before the first '#': "20#4=1" gives 20, "-1" gives -1, and "#4=2" or an empty text
// gives 0, a plain piece. Other leading text makes std::stoi throw.
int CellType(const std::string& cell) {
    if (cell.empty() || cell[0] == '#') {
        return 0;
    }
    return std::stoi(cell.substr(0, cell.find('#')));
}

constexpr const char* kColorKey = "4";

// Searching with both '#' and '=' keeps short keys apart from longer ones: key "4" is not found in
// "28#6=1#14=1".
bool HasKey(const std::string& cell, const std::string& key) {
    return cell.find("#" + key + "=") != std::string::npos;
}

// A plain piece, locked or not, whose colour the map leaves open.
bool NeedsColor(const std::string& cell) {
    // A lock does not settle the colour: "#7=3=1" still needs one, and ToLevelJson makes it, say,
    // "#7=3=1#4=2".
    return CellType(cell) == 0 && !HasKey(cell, kColorKey);
}

// Goal of a placed kind and how much one of it supplies.
std::pair<int, int> GoalOfKind(int kind) {
    // {0, 0} means that the kind has no goal here. Some of those, such as the juicer, kind 13 with
    // its cat and kind 24, are counted by ToLevelJson itself because their amount depends on more
    // than the kind.
    switch (kind) {
        case 2:
            return {7, 1};
        case 9:
            return {8, 1};
        case 4:
            return {9, 1};
        case 10:
            return {16, 1};
        case 12:
            return {17, 1};
        case 20:
            return {23, 1};
        case 33:
            return {29, 1};
        case 34:
            return {30, 1};
        case 500:
            return {500, 1};
        case 3:
            return {10, kToastsPerToaster};
        case 6:
            return {12, kSodasPerFridge};
        case 14:
            return {20, 1};
        case 17:
            return {22, kCandiesPerPinata};
        case 40:
            return {33, kFlasksPerSnowman};
        case 23:
            return {25, 1};
        case 22:
            return {kPetalGoal, kPetalsPerHydrangea};
        case 37:
            return {32, kBullionPerSafe};
        case 35:
            return {31, kSkirtsPerWardrobe};
        case 30:
            return {28, kCakesPerBox};
        case 43:
            return {35, kRabbitsPerBox};
        case 25:
            return {27, 1};
        case 15:
            return {21, 1};
        case 41:
            return {34, 1};
        case 7:
            return {kMilkshakeGoal, 1};
        default:
            return {0, 0};
    }
}

// Kinds that never move nor leave: carpet is never laid under them.
bool PermanentAndImmovable(int kind) {
    return kind == 3 || kind == 8 || kind == 11 || kind == 37 || kind == 39;
}

// Goal of a generator rule's kind.
int GoalOfSpawn(int special) {
    // Generator rules number their kinds differently from cells: 7 here feeds goal 9, while a cell
    // of kind 7 feeds the milkshake goal. Zero means the rule adds to no goal.
    switch (special) {
        case 7:
            return 9;
        case 8:
            return 17;
        case 23:
            return 29;
        case 24:
            return 30;
        case 500:
            return 500;
        default:
            return 0;
    }
}

// Splits at '#' and then at the first '=' only, so "#7=3=1" gives key 7 with value "3=1". Items
// without '=' are dropped, such as the leading kind in "20#4=1". A repeated key keeps its last
// value, and an empty text gives an empty map.
std::map<std::string, std::string> Fields(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('#', start);
        std::string item = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (auto eq = item.find('='); eq != std::string::npos) {
            fields[item.substr(0, eq)] = item.substr(eq + 1);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return fields;
}

// Rows may differ in length; cols is the longest. Tile checks the bounds itself, so callers may
// ask about neighbours off the board, which count as holes just like '.' and ' '.
struct Grid {
    int rows = 0;
    int cols = 0;
    std::vector<std::string> map;
    bool Tile(int r, int c) const {
        return r >= 0 && c >= 0 && r < rows && c < static_cast<int>(map[static_cast<std::size_t>(r)].size()) &&
               map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != '.' &&
               map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != ' ';
    }
};

// Colours for the cells of a fixed board that the map leaves open: none makes a line of three or a square.
std::vector<std::vector<int>> FixedColors(const LevelSketch& sketch, const Grid& grid,
                                          const std::vector<std::vector<std::string>>& cells) {
    // Colours set by the map go in before any are picked, so a pick also avoids matches with set
    // pieces to its right and below. Other kinds keep 0 even when they carry a colour, since only
    // plain pieces count here.
    std::vector<std::vector<int>> color(static_cast<std::size_t>(grid.rows),
                                        std::vector<int>(static_cast<std::size_t>(grid.cols), 0));
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c) {
            const std::string& cell = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (grid.Tile(r, c) && CellType(cell) == 0 && HasKey(cell, kColorKey)) {
                color[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = std::stoi(Fields(cell)["4"]);
            }
        }
    }
    std::mt19937 random(static_cast<uint32_t>(sketch.id) * 7919u + 17u);
    // Off the board reads as -1, which no level colour equals, so runs and squares stop at the
    // edge.
    auto at = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < grid.rows && c < grid.cols
                   ? color[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]
                   : -1;
    };
    auto makesLine = [&](int r, int c, int k) {
        static constexpr int kDirs[2][2] = {{0, 1}, {1, 0}};
        for (const auto& d : kDirs) {
            // The cell itself plus up to two equal neighbours each way. This also catches a cell
            // that joins two others: one equal piece on the left and one on the right make 1 + 1 +
            // 1 = 3.
            int run = 1;
            for (int s = 1; s <= 2 && at(r + d[0] * s, c + d[1] * s) == k; ++s) {
                ++run;
            }
            for (int s = 1; s <= 2 && at(r - d[0] * s, c - d[1] * s) == k; ++s) {
                ++run;
            }
            if (run >= 3) {
                return true;
            }
        }
        // A square of four is a ready match too (a plane).
        for (int dr : {-1, 1}) {
            for (int dc : {-1, 1}) {
                if (at(r + dr, c) == k && at(r, c + dc) == k && at(r + dr, c + dc) == k) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c) {
            const std::string& cell = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (!grid.Tile(r, c) || !NeedsColor(cell)) {
                continue;
            }
            // Needs at least one colour, as front() on an empty list is undefined. Trying the
            // colours in shuffled order varies the board, and the first one that completes nothing
            // is taken. If every colour would complete a match, the first shuffled one stays.
            std::vector<int> choices = sketch.colors;
            std::shuffle(choices.begin(), choices.end(), random);
            int pick = choices.front();
            for (int k : choices) {
                if (!makesLine(r, c, k)) {
                    pick = k;
                    break;
                }
            }
            color[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = pick;
        }
    }
    return color;
}

std::string CellText(const Cell& cell) {
    return std::to_string(cell.first) + "," + std::to_string(cell.second);
}

// A juicer that finds none of its own cells free pours into the default list 0: every juicer's cells, once each.
std::vector<std::string> WithDefaultJuicerDrops(const std::vector<std::string>& lists) {
    // Gathers the points after "#2=" from every list, in order of first appearance. Lists
    // "1=4051#2=2,1-2,2" and "1=4052#2=2,1-2,2" share their cells, so the added one is
    // "1=0#2=2,1-2,2".
    std::vector<std::string> cells;
    for (const std::string& list : lists) {
        std::size_t at = list.find("#2=");
        std::stringstream points(at == std::string::npos ? "" : list.substr(at + 3));
        for (std::string point; std::getline(points, point, '-');) {
            if (std::find(cells.begin(), cells.end(), point) == cells.end()) {
                cells.push_back(point);
            }
        }
    }
    std::string all;
    for (const std::string& point : cells) {
        all += (all.empty() ? "" : "-") + point;
    }
    std::vector<std::string> written{"1=0#2=" + all};  // "1=0#" sorts before every juicer's own "1=<key>n#"
    written.insert(written.end(), lists.begin(), lists.end());
    return written;
}

}  // namespace

// One list for each milkshake, all with the same cells. A juicer at row 2, column 5 has key 2 *
// 200 + 5 = 405, so its lists are 4051, 4052 and so on. Numbers stay distinct for up to nine
// milkshakes: an eleventh would be 4061, the first list of column 6. Without cells there are no
// lists.
std::vector<std::string> JuicerDrops(const Cell& juicer, int milkshakes, const std::vector<Cell>& cells) {
    std::string list;
    for (const auto& cell : cells) {
        list += (list.empty() ? "" : "-") + CellText(cell);
    }
    std::vector<std::string> lists;
    for (int n = 1; n <= milkshakes && !list.empty(); ++n) {
        lists.push_back("1=" + std::to_string((juicer.first * kCellKeyRow + juicer.second) * kJuicerListsPerCell + n) +
                        "#2=" + list);
    }
    return lists;
}

// A step that only shows something: it names no cells to touch, so GuidedMoves passes over it.
GuideStepSketch Look(std::vector<Cell> mask, std::string text, bool goals) {
    GuideStepSketch step;
    step.mask = std::move(mask);
    step.maskGoals = goals;
    step.text = std::move(text);
    return step;
}

// Each target lies inside what BandRange gives for the same band, and a change to one should keep
// that true. Normal leaves the switch and takes the value at the end.
double TargetWinRate(Band band) {
    switch (band) {
        case Band::Tutorial:
            return 0.98;  // with room to spare: fresh seeds must still win nine games in ten
        case Band::Relief:
            return 0.76;
        case Band::Hard:
            return 0.38;
        case Band::SuperHard:
            return 0.20;
        case Band::Bonus:
            return 1.0;
        case Band::Normal:
            break;
    }
    return 0.66;
}

// Lowest and highest win rate. Neighbouring bands overlap, so a rate of 0.28 fits both Hard and
// SuperHard and does not tell which band a level has.
std::pair<double, double> BandRange(Band band) {
    switch (band) {
        case Band::Tutorial:
            return {0.90, 1.0};
        case Band::Hard:
            return {0.25, 0.50};
        case Band::SuperHard:
            return {0.10, 0.30};
        case Band::Bonus:
            return {1.0, 1.0};
        case Band::Normal:
        case Band::Relief:
            break;
    }
    return {0.50, 0.85};
}

const char* BandName(Band band) {
    switch (band) {
        case Band::Tutorial:
            return "first";
        case Band::Relief:
            return "relief";
        case Band::Hard:
            return "hard";
        case Band::SuperHard:
            return "superhard";
        case Band::Bonus:
            return "bonus";
        case Band::Normal:
            break;
    }
    return "normal";
}

// Only Hard and SuperHard leave a mark in the level file; the other bands are all written as 0 and
// cannot be told apart from it.
int Difficulty(Band band) {
    return band == Band::Hard ? 1 : band == Band::SuperHard ? 2 : 0;
}

// Cell texts must be complete before the row pass, which copies them into the output and reads
// kinds and keys from them for the goals. Later steps only add to the goal counts, so the goal
// text is built after the last of them.
std::string ToLevelJson(const LevelSketch& sketch, int moves) {
    Grid grid;
    grid.map = sketch.rows;
    grid.rows = static_cast<int>(sketch.rows.size());
    for (const auto& row : sketch.rows) {
        grid.cols = std::max(grid.cols, static_cast<int>(row.size()));
    }
    // Both tables have the full rows by cols size, and holes keep empty texts. An empty text also
    // looks like an open plain piece, which is why the loops test grid.Tile first.
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(grid.rows),
                                                std::vector<std::string>(static_cast<std::size_t>(grid.cols)));
    std::vector<std::vector<std::string>> tiles = cells;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c) {
            if (!grid.Tile(r, c)) {
                continue;
            }
            const CellSketch* legend =
                Lookup(sketch, grid.map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = legend ? legend->cell : "";
            tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = legend ? legend->tile : "";
        }
    }
    // Only a fixed board gets its open colours written out; on any other board those cells stay
    // without a colour.
    if (sketch.fixed) {
        auto colors = FixedColors(sketch, grid, cells);
        for (int r = 0; r < grid.rows; ++r) {
            for (int c = 0; c < grid.cols; ++c) {
                auto& cell = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                if (grid.Tile(r, c) && NeedsColor(cell)) {
                    cell += "#4=" + std::to_string(colors[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
                }
            }
        }
    }
    // The first tie of a cell opens key 12 and later ones extend it: ties to (4, 5) and (6, 7)
    // give "#12=4-5|6-7". A tie that starts on a hole is dropped.
    for (const auto& [from, to] : sketch.ties) {
        if (grid.Tile(from.first, from.second)) {
            auto& cell = cells[static_cast<std::size_t>(from.first)][static_cast<std::size_t>(from.second)];
            cell += (HasKey(cell, "12") ? "|" : "#12=") + std::to_string(to.first) + "-" + std::to_string(to.second);
        }
    }
    // Pieces enter where nothing lies upstream of a tile, against its gravity.
    static constexpr int kUpstream[4][2] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};
    // Gravity 0 pulls down, so upstream is the row above; 1 pulls left, 2 right and 3 up.
    const auto& up = kUpstream[std::clamp(sketch.gravity, 0, 3)];
    // The ordered type keeps rows in the order they are added; a plain json object would sort the
    // keys as text and put "10" before "2".
    nlohmann::ordered_json tileRows = nlohmann::ordered_json::object();
    nlohmann::ordered_json cellRows = nlohmann::ordered_json::object();
    // Goals start at zero on first use, and the map's order makes the goal text ascend by id.
    std::map<int, int> goals;
    int carpeted = 0;
    int carpetable = 0;
    int rolls = 0;
    std::string tileCells;  // every cell with a tile, "r,c-r,c...": the spare drop points of cake boxes
    bool cakeBoxes = false;
    for (int r = 0; r < grid.rows; ++r) {
        std::string tileRow;
        std::string cellRow;
        for (int c = 0; c < grid.cols; ++c) {
            if (c > 0) {
                tileRow += ",";
                cellRow += ",";
            }
            if (!grid.Tile(r, c)) {
                continue;
            }
            tileCells += (tileCells.empty() ? "" : "-") + CellText({r, c});
            bool portalExit = false;
            std::string portal;
            // The portal is written at its far end only, as source row and column, then its own:
            // from (1, 2) to (5, 3) gives "|8:1#2#5#3". If several portals end here, the last one
            // is kept.
            for (const auto& [from, to] : sketch.portals) {
                if (to == Cell{r, c}) {
                    portalExit = true;
                    portal = "|8:" + std::to_string(from.first) + "#" + std::to_string(from.second) + "#" +
                             std::to_string(r) + "#" + std::to_string(c);
                }
            }
            // A portal's end is fed by the portal, so it is no entry even with a hole upstream.
            bool enter = !portalExit && !grid.Tile(r + up[0], c + up[1]);
            bool exit = std::find(sketch.exits.begin(), sketch.exits.end(), Cell{r, c}) != sketch.exits.end();
            // Exit wins over entry when a tile is both, since it has room for one digit only.
            tileRow += (exit    ? "2"
                        : enter ? "1"
                                : "3") +
                       tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] + portal;
            if (sketch.gravity != 0) {
                tileRow += "|9:" + std::to_string(sketch.gravity);
            }
            const std::string& cell = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            cellRow += cell;
            const std::string& extra = tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // Petals on tiles add to those a hydrangea supplies through GoalOfKind: one hydrangea
            // and three such tiles ask for 16 + 3 = 19.
            goals[kPetalGoal] += extra.find("|2:4") != std::string::npos ? 1 : 0;
            goals[kEnvelopeGoal] += extra.find("|11:") != std::string::npos ? 1 : 0;
            goals[kJamGoal] += extra.find("|2:3") != std::string::npos ? 1 : 0;
            if (extra.find("|2:2") != std::string::npos) {
                ++carpeted;
            } else if (extra.find("|2:") == std::string::npos && !PermanentAndImmovable(CellType(cell))) {
                ++carpetable;  // the carpet goal asks for every tile it can reach: no other cover, nothing fixed
            }
            goals[kCatGoal] += CellType(cell) == 13 && HasKey(cell, "11") ? 1 : 0;  // a house with its cat
            rolls += CellType(cell) == kCarpetRoll ? 1 : 0;
            cakeBoxes = cakeBoxes || CellType(cell) == kCakeBox;
            auto [goal, supply] = GoalOfKind(CellType(cell));
            if (CellType(cell) == kJuicer) {
                // A juicer must carry key 6; without it the empty text makes std::stoi throw.
                goals[kMilkshakeGoal] += std::stoi(Fields(cell)["6"]);  // a milkshake for each firing left
            } else if (goal == 0 && CellType(cell) == 24) {
                // Assigned, not added: however many pieces of kind 24 the map has, goal 26 stays
                // at 1 from this pass.
                goals[26] = 1;
            } else if (goal != 0) {
                goals[goal] += supply;
            }
        }
        tileRows[std::to_string(r)] = tileRow;
        cellRows[std::to_string(r)] = cellRow;
    }
    // Carpet can only spread from a carpeted tile or a roll, so without either there is no goal.
    // Tiles already carpeted are not asked for: with 40 suitable tiles, 4 of them carpeted, the
    // goal is 36.
    if (carpeted > 0 || rolls > 0) {
        goals[kCarpetGoal] += carpetable;
    }
    goals[kScarfGoal] += static_cast<int>(sketch.scarfs.size());
    // Every colour has the same weight: colours 1, 2 and 3 give "1:0|2:1=10#2=10#3=10".
    std::string generator = "1:0|2:";
    for (std::size_t i = 0; i < sketch.colors.size(); ++i) {
        generator += (i ? "#" : "") + std::to_string(sketch.colors[i]) + "=" + std::to_string(kColorWeight);
    }
    if (!sketch.spawnRules.empty()) {
        generator += "|3:";
        for (std::size_t i = 0; i < sketch.spawnRules.size(); ++i) {
            generator += (i ? "-" : "") + sketch.spawnRules[i];
            // Field 1, the kind, is required in every rule. Field 2 is optional, and a rule with
            // it raises the goal by that much, so "1=7#2=5" adds 5 to goal 9.
            auto fields = Fields(sketch.spawnRules[i]);
            int goal = GoalOfSpawn(std::stoi(fields["1"]));
            if (goal != 0 && fields.count("2")) {
                goals[goal] += std::stoi(fields["2"]);
            }
        }
    }
    if (sketch.fixed) {
        // A fixed board also gets its first refills listed, from a seed formula different to the
        // one in FixedColors. The modulo needs at least one colour.
        std::mt19937 random(static_cast<uint32_t>(sketch.id) * 104729u + 3u);
        generator += "|4:";
        for (int i = 0; i < kFixedRefills; ++i) {
            int color = sketch.colors[random() % sketch.colors.size()];
            generator += (i ? "-#4=" : "#4=") + std::to_string(color);
        }
    }
    // Written in the same "id=count" form joined by '#'. An id already counted from the board is
    // added to, not replaced.
    for (const auto& [type, count] : Fields(sketch.colorGoals)) {
        goals[std::stoi(type)] += std::stoi(count);
    }
    std::string goalText;
    for (const auto& [type, count] : goals) {
        // Counting leaves entries at zero for goals the board lacks, and they must not reach the
        // text. Three of goal 7 and four of goal 10 read "7=3#10=4".
        if (count <= 0) {
            continue;
        }
        goalText += (goalText.empty() ? "" : "#") + std::to_string(type) + "=" + std::to_string(count);
    }
    nlohmann::ordered_json page = {{"1", "0,0"}, {"2", tileRows}, {"3", cellRows}, {"4", {generator}}};
    // Optional parts are written only when the sketch has them, so a plain level has no empty
    // lists.
    if (!sketch.conveyors.empty()) {
        page["5"] = sketch.conveyors;
    }
    if (!sketch.jigsaws.empty()) {
        page["7"] = sketch.jigsaws;
    }
    if (!sketch.pokerDecks.empty()) {
        page["8"] = sketch.pokerDecks;
    }
    if (!sketch.juicerDrops.empty()) {
        page["c"] = WithDefaultJuicerDrops(sketch.juicerDrops);
    }
    if (cakeBoxes) {
        // The boxes and their rolls pour anywhere on the board, from the default lists the editor asks for.
        page["e"] = {"1=0#2=" + tileCells, "1=1#2=" + tileCells};
    }
    if (!sketch.blinds.empty()) {
        page["9"] = sketch.blinds;
    }
    if (!sketch.scarfs.empty()) {
        page["6"] = nlohmann::ordered_json::array();
        for (const auto& [start, end] : sketch.scarfs) {
            page["6"].push_back(CellText(start) + "|" + CellText(end));
        }
    }
    nlohmann::ordered_json level = {{"2", Difficulty(sketch.band)},
                                    {"3", moves},
                                    {"6", goalText},
                                    {"4", sketch.colors},
                                    {"5", nlohmann::ordered_json::array({page})}};
    if (!sketch.guide.empty()) {
        nlohmann::ordered_json steps = nlohmann::ordered_json::array();
        int step = 0;
        for (const auto& guide : sketch.guide) {
            // Cells to touch are lit as well, ahead of the mask, and the box is placed so as to
            // keep clear of both.
            std::vector<Cell> lit = guide.touch;
            lit.insert(lit.end(), guide.mask.begin(), guide.mask.end());
            // Steps are numbered from 1, as text, and GuideTexts relies on the same count. A
            // height set in the sketch wins over the computed one.
            nlohmann::ordered_json item = {
                {"1", std::to_string(++step)},
                {"2", "0," + std::to_string(guide.bubbleY.value_or(BubbleY(lit, grid.rows)))}};
            if (!guide.touch.empty()) {
                item["3"] = nlohmann::ordered_json::array();
                for (const auto& cell : guide.touch) {
                    item["3"].push_back(CellText(cell));
                }
            }
            if (guide.maskGoals) {
                item["4"] = "true";
            }
            if (guide.booster != 0) {
                item["7"] = std::to_string(guide.booster);
            }
            if (!lit.empty()) {
                item["5"] = nlohmann::ordered_json::array();
                for (const auto& cell : lit) {
                    item["5"].push_back(CellText(cell));
                }
            }
            steps.push_back(item);
        }
        level["10"] = steps;
    }
    // The caller gets the text LevelCfg writes after reading the JSON, not the JSON assembled
    // here.
    LevelCfg record(sketch.id, level.dump(), LevelType::Main);
    return record.CreateLevelCfgData();
}

// Only the first two touch cells count, as the move's start and end. Steps with fewer cells, such
// as a single tap or a mere look, give no move, so the list may be shorter than the guide.
std::vector<BotMove> GuidedMoves(const LevelSketch& sketch) {
    std::vector<BotMove> moves;
    for (const auto& step : sketch.guide) {
        if (step.touch.size() >= 2) {
            moves.push_back({step.touch[0].first, step.touch[0].second, step.touch[1].first, step.touch[1].second});
        }
    }
    return moves;
}

// One text for every step, even an empty one, so that the last number matches the step's number in
// the level: key "guide", level 12, second step gives "guide_12_2".
std::vector<std::pair<std::string, std::string>> GuideTexts(const LevelSketch& sketch) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (std::size_t i = 0; i < sketch.guide.size(); ++i) {
        texts.emplace_back(sketch.textKey + "_" + std::to_string(sketch.id) + "_" + std::to_string(i + 1),
                           sketch.guide[i].text);
    }
    return texts;
}

}  // namespace lb::dev
