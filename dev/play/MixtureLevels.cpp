/*
 * Draws a random but repeatable level from a seed and writes it as JSON. Build shapes a board of
 * cells, picks kinds from the table, sorts them by phase and calls each one's method, which looks
 * for free cells, marks them and adds to the shared goals and lists. The flags on the cells are
 * how kinds keep out of each other's way, so a kind that claims cells must set them for those that
 * follow. Json runs last and turns the board, goals and lists into one string.
 */
#include "play/MixtureLevels.h"

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

namespace lb::dev {
namespace {

// Goal types as the goal string writes them.
enum Goal : int {
    // Goals start above the colours, which are 1 to 6, because both are keys of the same `_goals`
    // map: a colour used as a goal asks for plain pieces of that colour.
    GoalBook = 7,
    GoalStatue = 8,
    GoalRing = 9,
    GoalToast = 10,
    GoalCarpet = 11,
    GoalSoda = 12,
    GoalEnvelope = 13,
    GoalMilkshake = 14,
    GoalCat = 15,
    GoalColoredBox = 16,
    GoalCookie = 17,
    GoalScarf = 18,
    GoalJam = 19,
    GoalJar = 20,
    GoalButtons = 21,
    GoalCandy = 22,
    GoalCandle = 23,
    GoalPetal = 24,
    GoalBilliards = 25,
    GoalKite = 27,
    GoalCake = 28,
    GoalChick = 29,
    GoalLollipop = 30,
    GoalSkirt = 31,
    GoalBullion = 32,
    GoalFlask = 33,
    GoalClouds = 34,
    GoalRabbit = 35,
};

// Taken, Reserved and a non-empty Element each make a cell unfree for IsFree. Covered and Walled
// do not: they only stop a second cover or wall, so a covered cell can still receive an element,
// hay or a lock.
struct Cell {
    int Tile = 3;  // 0 no tile, 1 enter, 2 exit, 3 normal
    std::vector<std::string> TileItems;
    std::string Element;    // the cell string; empty is a plain piece of a drawn colour
    bool Taken = false;     // holds a placed element, or part of one
    bool Reserved = false;  // a belt, a portal's end, a kite's or yo-yo's way, under an overlay
    bool Covered = false;   // has a cover under its element
    bool Walled = false;
};

// Declared ahead because Place, and through it Kind, names a member function of Mixture before the
// class is defined.
class Mixture;
using Place = bool (Mixture::*)();

struct Kind {
    const char* Name;
    int Phase;  // portals cut the board first, belts and overlays come next, covers and generators last
    // Returns true when it put something on the board; only then does Build list the kind in the
    // level.
    Place Make;
};

// Holds the state of one level while it is built. Build is meant to run once per object: it resets
// the cells and the colours, but the goals, pieces, lists and portal row would carry over into a
// second run.
class Mixture {
  public:
    // The multiplier is odd, so different seeds stay different after the wrap at 64 bits. How the
    // distributions and std::shuffle use the generator is left to the standard library, so a seed
    // names the same level only with the same implementation of it.
    explicit Mixture(uint64_t seed) : _random(seed * 0x9e3779b97f4a7c15ULL + 0x632be59bd9b4e5ULL) {}

    MixtureLevel Build(const std::vector<std::string>& only, int fewest, int most);

    static const std::vector<Kind>& Kinds();

  private:
    // Both ends are included, and `low` must not exceed `high`. Each call advances the generator,
    // so an added, removed or moved draw changes everything drawn after it for the same seed.
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(_random) < p; }
    // Needs `_colours` filled, which Build does before any kind runs.
    int Colour() { return _colours[static_cast<std::size_t>(Int(0, static_cast<int>(_colours.size()) - 1))]; }

    bool Inside(int row, int col) const { return row >= 0 && row < _rows && col >= 0 && col < _cols; }
    // Row by row, without a bounds check; callers go through HasTile or IsFree first, or use
    // coordinates already known to be inside.
    Cell& At(int row, int col) { return _cells[static_cast<std::size_t>(row * _cols + col)]; }
    bool HasTile(int row, int col) { return Inside(row, col) && At(row, col).Tile != 0; }
    // False outside the board as well, since HasTile is asked before At is touched. Callers can
    // therefore test runs and rectangles that stick out over the edge.
    bool IsFree(int row, int col) {
        return HasTile(row, col) && !At(row, col).Taken && !At(row, col).Reserved && At(row, col).Element.empty();
    }
    bool IsFreeRect(int row, int col, int height, int width) {
        for (int r = row; r < row + height; ++r) {
            for (int c = col; c < col + width; ++c) {
                if (!IsFree(r, c)) {
                    return false;
                }
            }
        }
        return true;
    }
    // A free rectangle below the top row, drawn at random; false when a few draws find none.
    bool FindRect(int height, int width, int& row, int& col) {
        for (int attempt = 0; attempt < 60; ++attempt) {
            // Row 0 is left out because it holds the enter tiles. With 9 rows and a height of 2
            // the draw is 1 to 7, so the lowest rectangle covers rows 7 and 8. After a failure
            // `row` and `col` hold the last draw and mean nothing.
            row = Int(1, std::max(1, _rows - height));
            col = Int(0, std::max(0, _cols - width));
            if (row + height <= _rows && col + width <= _cols && IsFreeRect(row, col, height, width)) {
                return true;
            }
        }
        return false;
    }
    // An element of `height` x `width` cells at (row, col); its other cells hold none.
    void Put(int row, int col, int height, int width, int type, const std::string& cell) {
        // Does not ask whether the cells are free: the kite, for one, puts itself and its spool on
        // cells it has just reserved. "-1" goes into every cell first and the top left one is then
        // overwritten with the real string, so a 2 x 2 element leaves three "-1" cells.
        for (int r = row; r < row + height; ++r) {
            for (int c = col; c < col + width; ++c) {
                At(r, c).Element = "-1";
                At(r, c).Taken = true;
            }
        }
        At(row, col).Element = cell;
        // One entry per element, at its top left cell, however many cells it covers.
        _pieces.push_back({row, col, type});
    }
    bool PutSingle(int type, const std::string& cell) {
        int row = 0;
        int col = 0;
        if (!FindRect(1, 1, row, col)) {
            return false;
        }
        Put(row, col, 1, 1, type, cell);
        return true;
    }
    // `count` singles made by `cell`, each counting `goalEach` for `goal`; true when at least one is placed.
    template <typename MakeCell>
    bool PutSingles(int type, int count, int goal, int goalEach, MakeCell cell) {
        int placed = 0;
        for (int i = 0; i < count; ++i) {
            // The cell string is made afresh for each single, so levels and colours can differ
            // within one kind. It is made before a place is sought, so its draws are spent even
            // when none is found.
            if (PutSingle(type, cell())) {
                ++placed;
                // Counted per placed single, so the goal never asks for singles that found no
                // room.
                AddGoal(goal, goalEach);
            }
        }
        return placed > 0;
    }
    bool PutSquare(int type, const std::string& cell, int goal, int goalEach) {
        int row = 0;
        int col = 0;
        if (!FindRect(2, 2, row, col)) {
            return false;
        }
        Put(row, col, 2, 2, type, cell);
        AddGoal(goal, goalEach);
        return true;
    }
    void AddGoal(int goal, int count) {
        // Kinds without a goal pass 0 and add nothing. Counts from different kinds add up under
        // one goal: carpet rolls and carpet covers both feed GoalCarpet.
        if (goal > 0 && count > 0) {
            _goals[goal] += count;
        }
    }
    // The separator differs by list: commas for belts, scarfs and jigsaws, dashes for ways and
    // links, dots for the yo-yo.
    static std::string Cell2(int row, int col, char separator) {
        return std::to_string(row) + separator + std::to_string(col);
    }
    // Turns every tile of the bottom row into an exit; cells cut from the shape stay missing.
    // Running it twice changes nothing, so milkshakes and a juicer can share a board.
    void MakeExits() {
        for (int col = 0; col < _cols; ++col) {
            if (HasTile(_rows - 1, col)) {
                At(_rows - 1, col).Tile = 2;
            }
        }
    }
    std::string Json() const;

    // Kinds that shape the board.
    bool Portals();
    bool Belt();
    // Overlays.
    bool Scarf();
    bool Jigsaw();
    bool Blinds();
    // Elements.
    bool Specials();
    bool Books() {
        return PutSingles(2, Int(2, 4), GoalBook, 1, [&] { return Level("2", 3); });
    }
    bool Toasters() {
        // Each toaster counts two towards the goal, so two toasters ask for four.
        return PutSingles(3, Int(1, 2), GoalToast, 2, [] { return std::string("3"); });
    }
    bool RingBoxes() {
        return PutSingles(4, Int(1, 3), GoalRing, 1, [&] { return Level("4", 2); });
    }
    bool RingBoxes2() {
        return PutSingles(5, Int(1, 3), 0, 0, [] { return std::string("5"); });
    }
    bool Refrigerator() { return PutSquare(6, "6", GoalSoda, 9); }
    bool Milkshakes() {
        // The exits are made before any milkshake is placed and remain even if none finds room.
        MakeExits();
        return PutSingles(7, Int(1, 3), GoalMilkshake, 1, [&] { return std::string(Chance(0.4) ? "7#7=1=1" : "7"); });
    }
    bool CrystalBalls() {
        return PutSingles(8, Int(1, 2), 0, 0, [&] { return "8#4=" + std::to_string(Colour()) + "#10=3"; });
    }
    bool Statues() {
        return PutSingles(9, Int(2, 4), GoalStatue, 1, [&] { return Level("9", 2); });
    }
    bool ColoredBoxes() {
        return PutSingles(10, Int(2, 4), GoalColoredBox, 1, [&] { return "10#4=" + std::to_string(Colour()); });
    }
    bool FireTrucks();
    bool Cookies() {
        return PutSingles(12, Int(2, 4), GoalCookie, 1, [&] { return Level("12", 2); });
    }
    bool CatHouses();
    bool Jars() {
        // About half the jars carry a colour, the others none.
        return PutSingles(14, Int(2, 3), GoalJar, 1,
                          [&] { return Chance(0.5) ? std::string("14") : "14#4=" + std::to_string(Colour()); });
    }
    bool Buttons();
    bool CarpetRolls();
    bool Pinatas() {
        return PutSingles(17, Int(1, 2), GoalCandy, 2, [&] { return Level("17", 2); });
    }
    bool Candies() {
        return PutSingles(18, Int(2, 3), GoalCandy, 1, [] { return std::string("18"); });
    }
    bool Juicer();
    bool Candles();
    // Shares GoalPetal with the petal covers, so a board with both asks for 16 plus one for each
    // cover placed.
    bool Hydrangea() { return PutSquare(22, "22#6=2", GoalPetal, 16); }
    bool Billiards() {
        return PutSingles(23, Int(1, 2), GoalBilliards, 1,
                          [&] { return "23#4=" + std::to_string(Colour()) + "#10=" + std::to_string(Int(2, 3)); });
    }
    bool Coins() {
        return PutSingles(24, Int(2, 4), 0, 0, [] { return std::string("24"); });
    }
    bool Kite() { return KiteWithSpool(false); }
    bool Spool() { return KiteWithSpool(true); }
    bool JamJars() {
        return PutSingles(27, Int(1, 2), 0, 0, [&] { return Level("27", 3); });
    }
    bool Poker();
    bool YoYo();
    bool CakeBox() { return PutSquare(30, Level("30", 2), GoalCake, 4); }
    bool Chicks() {
        return PutSingles(33, Int(2, 4), GoalChick, 1, [&] { return Level("33", 2); });
    }
    bool Lollipops() {
        return PutSingles(34, Int(2, 4), GoalLollipop, 1, [&] { return Level("34", 2); });
    }
    bool Skirt();
    bool Glass() { return PutSquare(36, "36#6=4", 0, 0); }
    bool Safes() {
        return PutSingles(37, Int(1, 2), GoalBullion, 3, [&] { return "37#4=" + std::to_string(Colour()) + "#10=3"; });
    }
    bool Plasma() {
        return PutSingles(39, Int(1, 3), 0, 0, [] { return std::string("39"); });
    }
    bool Snowmen() {
        return PutSingles(40, Int(2, 3), GoalFlask, 1, [] { return std::string("40"); });
    }
    bool Clouds();
    bool Rabbits() { return PutSquare(43, "43", GoalRabbit, 4); }
    bool Logs() {
        return PutSingles(500, Int(3, 5), 0, 0, [] { return std::string("500"); });
    }
    // Covers, walls, locks and generators.
    bool Grass();
    // Each patch counts three: two placed patches add 6 to the carpet goal.
    bool Carpet() { return TileCovers("2:2#1", Int(2, 3), GoalCarpet, 3); }
    bool Jam() { return TileCovers("2:3#1", Int(2, 4), GoalJam, 1); }
    bool Petals() { return TileCovers("2:4#1", Int(3, 6), GoalPetal, 1); }
    bool Hay();
    bool Stash();
    bool Walls();
    bool Locks();
    bool Generator();

    // Level 1 is written without a suffix: Level("2", 3) gives "2", "2#6=2" or "2#6=3".
    std::string Level(const char* type, int highest) {
        int level = Int(1, highest);
        return level == 1 ? std::string(type) : std::string(type) + "#6=" + std::to_string(level);
    }
    bool TileCovers(const std::string& item, int count, int goal, int goalEach);
    bool KiteWithSpool(bool spool);
    bool FreeRun(int row, int col, int length, bool across);
    // A free run along a row, below the top row, of `shortest` to `longest` cells.
    bool FindRun(int shortest, int longest, int& row, int& col, int& length);
    bool PutFacing(int type, const std::string& cell, double upChance, int goal, int goalEach);
    // Up to `count` random cells from `firstRow` down that `accept` takes, each given to `apply`; how many.
    template <typename Accept, typename Apply>
    int RandomCells(int count, int firstRow, Accept accept, Apply apply) {
        // `apply` has to change something that `accept` refuses, otherwise a cell drawn twice
        // would be given the item twice and counted twice. The limit of 60 draws ends the search
        // on a crowded board, so fewer than `count` may be placed.
        int placed = 0;
        for (int attempt = 0; attempt < 60 && placed < count; ++attempt) {
            int row = Int(firstRow, _rows - 1);
            int col = Int(0, _cols - 1);
            if (HasTile(row, col) && accept(row, col)) {
                apply(row, col);
                ++placed;
            }
        }
        return placed;
    }

    std::mt19937_64 _random;
    int _rows = 9;
    int _cols = 9;
    // Row by row, `_rows` * `_cols` of them.
    std::vector<Cell> _cells;
    std::vector<int> _colours;
    // Ordered by goal number, which also fixes the order in the goal string.
    std::map<int, int> _goals;
    std::vector<MixturePiece> _pieces;
    // This list and the ones after it hold finished strings in the level's own notation; Json only
    // quotes and joins them.
    std::vector<std::string> _scarfs;
    std::vector<std::string> _jigsaws;
    std::vector<std::string> _blinds;
    std::vector<std::string> _conveyors;
    std::vector<std::string> _decks;
    std::vector<std::string> _pokerPoints;
    std::string _generator;  // the special generator 1, when drawn
    // -1 until portals are made; also keeps a second portal row from being cut.
    int _portalRow = -1;
};

// The table behind both the random draw and the public list of names. Build shuffles it from its
// given order, so adding, removing or moving an entry changes what a seed draws. Elements of
// several cells come in phase 2, before the singles of phase 3, while larger free areas are easier
// to find.
const std::vector<Kind>& Mixture::Kinds() {
    static const std::vector<Kind> kinds = {
        {"portals", 0, &Mixture::Portals},
        {"belt", 1, &Mixture::Belt},
        {"scarf", 1, &Mixture::Scarf},
        {"jigsaw", 1, &Mixture::Jigsaw},
        {"blinds", 1, &Mixture::Blinds},
        {"clouds", 1, &Mixture::Clouds},
        {"kite", 1, &Mixture::Kite},
        {"spool", 1, &Mixture::Spool},
        {"yoyo", 1, &Mixture::YoYo},
        {"refrigerator", 2, &Mixture::Refrigerator},
        {"hydrangea", 2, &Mixture::Hydrangea},
        {"cakebox", 2, &Mixture::CakeBox},
        {"skirt", 2, &Mixture::Skirt},
        {"glass", 2, &Mixture::Glass},
        {"rabbits", 2, &Mixture::Rabbits},
        {"juicer", 2, &Mixture::Juicer},
        {"cathouse", 2, &Mixture::CatHouses},
        {"buttons", 2, &Mixture::Buttons},
        {"specials", 3, &Mixture::Specials},
        {"book", 3, &Mixture::Books},
        {"toaster", 3, &Mixture::Toasters},
        {"ringbox", 3, &Mixture::RingBoxes},
        {"ringbox2", 3, &Mixture::RingBoxes2},
        {"milkshake", 3, &Mixture::Milkshakes},
        {"crystalball", 3, &Mixture::CrystalBalls},
        {"statue", 3, &Mixture::Statues},
        {"coloredbox", 3, &Mixture::ColoredBoxes},
        {"firetruck", 3, &Mixture::FireTrucks},
        {"cookie", 3, &Mixture::Cookies},
        {"jar", 3, &Mixture::Jars},
        {"carpetroll", 3, &Mixture::CarpetRolls},
        {"pinata", 3, &Mixture::Pinatas},
        {"candy", 3, &Mixture::Candies},
        {"candle", 3, &Mixture::Candles},
        {"billiards", 3, &Mixture::Billiards},
        {"coins", 3, &Mixture::Coins},
        {"jamjar", 3, &Mixture::JamJars},
        {"poker", 3, &Mixture::Poker},
        {"chick", 3, &Mixture::Chicks},
        {"lollipop", 3, &Mixture::Lollipops},
        {"safe", 3, &Mixture::Safes},
        {"plasma", 3, &Mixture::Plasma},
        {"snowman", 3, &Mixture::Snowmen},
        {"log", 3, &Mixture::Logs},
        {"grass", 4, &Mixture::Grass},
        {"carpet", 4, &Mixture::Carpet},
        {"jam", 4, &Mixture::Jam},
        {"petal", 4, &Mixture::Petals},
        {"hay", 4, &Mixture::Hay},
        {"stash", 4, &Mixture::Stash},
        {"walls", 4, &Mixture::Walls},
        {"locks", 4, &Mixture::Locks},
        {"generator", 4, &Mixture::Generator},
    };
    return kinds;
}

// Lays out the board and its colours, picks the kinds, runs them in phase order and collects the
// result. The colours must be set before the kinds run, since many draw from them.
MixtureLevel Mixture::Build(const std::vector<std::string>& only, int fewest, int most) {
    _rows = Int(6, 9);
    _cols = Int(6, 9);
    _cells.assign(static_cast<std::size_t>(_rows * _cols), Cell{});
    for (int col = 0; col < _cols; ++col) {
        At(0, col).Tile = 1;
    }
    // The shape: whole, or with cells missing at the bottom corners or in the bottom middle, where nothing
    // has to fall through them.
    int shape = Int(0, 3);
    if (shape == 1) {
        // One or two cells go from each side. With at least 6 columns, two or more tiles remain in
        // the bottom row.
        int cut = Int(1, 2);
        for (int i = 0; i < cut; ++i) {
            At(_rows - 1, i).Tile = 0;
            At(_rows - 1, _cols - 1 - i).Tile = 0;
        }
    } else if (shape == 2) {
        // With 9 columns this removes columns 3 and 4, with 6 columns 2 and 3.
        int middle = _cols / 2;
        At(_rows - 1, middle).Tile = 0;
        At(_rows - 1, middle - 1).Tile = 0;
    }
    // Colours: red and yellow always (candles light only in those), two or three more.
    _colours = {1, 3};
    std::vector<int> others = {2, 4, 5, 6};
    std::shuffle(others.begin(), others.end(), _random);
    // Leaves four or five colours in all. The skirt relies on there being at least four.
    _colours.insert(_colours.end(), others.begin(), others.begin() + Int(2, 3));
    std::sort(_colours.begin(), _colours.end());

    std::vector<const Kind*> drawn;
    if (only.empty()) {
        std::vector<const Kind*> all;
        for (const auto& kind : Kinds()) {
            all.push_back(&kind);
        }
        std::shuffle(all.begin(), all.end(), _random);
        // The whole table is shuffled and its front taken, so no kind is drawn twice. The count
        // stops at the size of the table.
        drawn.assign(all.begin(), all.begin() + std::min(Int(fewest, most), static_cast<int>(all.size())));
    } else {
        // Names that match no kind are passed over, and a name given twice runs its kind twice.
        for (const auto& name : only) {
            for (const auto& kind : Kinds()) {
                if (name == kind.Name) {
                    drawn.push_back(&kind);
                }
            }
        }
    }
    // Stable, so kinds of one phase keep the order in which they were drawn or named, and the same
    // seed and names lead to the same order.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Kind* a, const Kind* b) { return a->Phase < b->Phase; });
    MixtureLevel level;
    for (const Kind* kind : drawn) {
        // A kind that found no room is left out of the list, so `Kinds` can be shorter than what
        // was drawn or asked for.
        if ((this->*kind->Make)()) {
            level.Kinds.push_back(kind->Name);
        }
    }
    // Every mixture also collects plain pieces of one colour.
    AddGoal(Colour(), Int(10, 20));
    level.Pieces = _pieces;
    level.Json = Json();
    return level;
}

// Runs in phase 0, before anything is placed, and so clears and reserves cells without asking
// whether they are free.
bool Mixture::Portals() {
    if (_rows < 7 || _portalRow >= 0) {
        return false;
    }
    // A row without tiles; the cell above the gap sends its pieces to the cell below.
    _portalRow = Int(3, _rows - 4);
    for (int col = 0; col < _cols; ++col) {
        At(_portalRow, col).Tile = 0;
        // Both ends are reserved so that no element, belt or overlay settles on them and blocks
        // the passage.
        At(_portalRow - 1, col).Reserved = true;
        At(_portalRow + 1, col).Reserved = true;
        // The item sits on the lower cell and names both ends, the upper first: a gap at row 4
        // gives column 2 the item "8:3#2#5#2".
        At(_portalRow + 1, col)
            .TileItems.push_back("8:" + std::to_string(_portalRow - 1) + "#" + std::to_string(col) + "#" +
                                 std::to_string(_portalRow + 1) + "#" + std::to_string(col));
    }
    return true;
}

bool Mixture::Belt() {
    for (int attempt = 0; attempt < 30; ++attempt) {
        int top = Int(1, _rows - 2);
        int bottom = std::min(_rows - 1, top + Int(1, 2));
        int left = Int(0, _cols - 2);
        int right = std::min(_cols - 1, left + Int(1, 3));
        if (bottom <= top || right <= left) {
            continue;
        }
        std::vector<std::pair<int, int>> ring;
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                // Only the border of the rectangle belongs to the belt. A 3 x 3 one uses eight
                // cells and leaves the middle free for other kinds.
                if (r == top || r == bottom || c == left || c == right) {
                    ring.emplace_back(r, c);
                }
            }
        }
        bool free = std::all_of(ring.begin(), ring.end(), [&](const auto& cell) {
            return IsFree(cell.first, cell.second) && !At(cell.first, cell.second).Covered;
        });
        if (!free) {
            continue;
        }
        for (const auto& [r, c] : ring) {
            At(r, c).Reserved = true;
        }
        // The corners run clockwise from the top left: rows 2 to 3 and columns 3 to 5 give
        // "1:2,3-2,5-3,5-3,3|2:true".
        _conveyors.push_back("1:" + Cell2(top, left, ',') + "-" + Cell2(top, right, ',') + "-" +
                             Cell2(bottom, right, ',') + "-" + Cell2(bottom, left, ',') + "|2:true");
        return true;
    }
    return false;
}

// Tests `length` cells to the right of (row, col), or downwards when `across` is false. A run that
// leaves the board or meets a missing tile is not free.
bool Mixture::FreeRun(int row, int col, int length, bool across) {
    for (int i = 0; i < length; ++i) {
        if (!IsFree(across ? row : row + i, across ? col + i : col)) {
            return false;
        }
    }
    return true;
}

bool Mixture::Scarf() {
    for (int attempt = 0; attempt < 40; ++attempt) {
        bool across = Chance(0.5);
        int length = Int(2, 4);
        // The upper limit leaves room for the whole length in the chosen direction: a scarf of 4
        // going down on 9 rows starts at row 5 at the latest.
        int row = Int(1, _rows - (across ? 1 : length));
        int col = Int(0, _cols - (across ? length : 1));
        if (row < 1 || col < 0 || !FreeRun(row, col, length, across)) {
            continue;
        }
        for (int i = 0; i < length; ++i) {
            // Only reserved, not taken: no element is put under the scarf, and its cells stay
            // plain pieces.
            At(across ? row : row + i, across ? col + i : col).Reserved = true;
        }
        int endRow = across ? row : row + length - 1;
        int endCol = across ? col + length - 1 : col;
        // First and last cell, both included: three cells across from (2, 3) give "2,3|2,5".
        _scarfs.push_back(Cell2(row, col, ',') + "|" + Cell2(endRow, endCol, ','));
        AddGoal(GoalScarf, 1);
        return true;
    }
    return false;
}

bool Mixture::Jigsaw() {
    int height = Int(1, 2);
    // Either 1 x 3 or 2 x 2, so three or four cells.
    int width = height == 1 ? 3 : 2;
    int row = 0;
    int col = 0;
    if (!FindRect(height, width, row, col)) {
        return false;
    }
    // Statues wait under the frame; as many boxes as it has cells lie about the board.
    std::string cells;
    for (int r = row; r < row + height; ++r) {
        for (int c = col; c < col + width; ++c) {
            // Each cell gets a statue of its own, placed as a single. Reserving it as well changes
            // nothing for IsFree, but it keeps Stash off; grass is still allowed, as the cell is
            // taken.
            Put(r, c, 1, 1, 9, "9");
            At(r, c).Reserved = true;
            cells += (cells.empty() ? "" : "-") + Cell2(r, c, ',');
        }
    }
    AddGoal(GoalStatue, height * width);
    _jigsaws.push_back("1:" + cells + "|2:0");
    for (int i = 0; i < height * width; ++i) {
        PutSingle(21, Level("21", 2));
    }
    return true;
}

bool Mixture::Blinds() {
    int height = Int(1, 2);
    int width = Int(2, 3);
    int row = 0;
    int col = 0;
    if (!FindRect(height, width, row, col)) {
        return false;
    }
    for (int r = row; r < row + height; ++r) {
        for (int c = col; c < col + width; ++c) {
            Put(r, c, 1, 1, 9, "9");
            At(r, c).Reserved = true;
        }
    }
    AddGoal(GoalStatue, height * width);
    // Field 1 holds the top, left, bottom and right edges, the last two included. Field 2 is the
    // number of blinds made before, so the first one on a board gets 0.
    _blinds.push_back("1:" + std::to_string(row) + "-" + std::to_string(col) + "-" + std::to_string(row + height - 1) +
                      "-" + std::to_string(col + width - 1) + "|2:" + std::to_string(_blinds.size()) +
                      "|3:" + std::to_string(Colour()) + "|4:" + std::to_string(Int(6, 12)));
    return true;
}

bool Mixture::Specials() {
    return PutSingles(1, Int(1, 3), 0, 0,
                      [&] { return "1#4=" + std::to_string(Colour()) + "#5=" + std::to_string(Int(1, 5)); });
}

bool Mixture::FireTrucks() {
    return PutFacing(11, "11", 0.3, 0, 0);
}

bool Mixture::FindRun(int shortest, int longest, int& row, int& col, int& length) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        // The length is drawn before the place, and anew for each attempt, so a crowded board
        // tends to end up with a shorter run.
        length = Int(shortest, std::min(longest, _cols));
        row = Int(1, _rows - 1);
        col = Int(0, _cols - length);
        if (FreeRun(row, col, length, true)) {
            return true;
        }
    }
    return false;
}

bool Mixture::CatHouses() {
    int row = 0;
    int col = 0;
    int length = 0;
    if (FindRun(3, 5, row, col, length)) {
        int cats = 0;
        for (int i = 0; i < length; ++i) {
            // Cats sit in every other house, starting with the first: three or four houses hold
            // two cats, five hold three. The goal counts cats, not houses.
            bool cat = i % 2 == 0 && cats < 3;
            cats += cat ? 1 : 0;
            Put(row, col + i, 1, 1, 13, std::string("13#6=") + std::to_string(Int(1, 2)) + (cat ? "#11=1" : ""));
        }
        AddGoal(GoalCat, cats);
        return true;
    }
    return false;
}

bool Mixture::Buttons() {
    int row = 0;
    int col = 0;
    int length = 0;
    if (FindRun(2, 3, row, col, length)) {
        // Each button is tied to the next one along the row.
        for (int i = 0; i < length; ++i) {
            std::string cell = "15#6=" + std::to_string(Int(1, 2));
            if (i + 1 < length) {
                // The link goes to the right-hand neighbour and the last button has none. Three
                // buttons from (4, 2) carry "#12=4-3", "#12=4-4" and no link.
                cell += "#12=" + Cell2(row, col + i + 1, '-');
            }
            Put(row, col + i, 1, 1, 15, cell);
        }
        AddGoal(GoalButtons, length);
        return true;
    }
    return false;
}

bool Mixture::CarpetRolls() {
    // The level is drawn once, before the call, so all rolls of one call share it.
    return PutFacing(16, Level("16", 2), 0.5, GoalCarpet, 2);
}

bool Mixture::PutFacing(int type, const std::string& cell, double upChance, int goal, int goalEach) {
    int placed = 0;
    for (int i = 0, count = Int(1, 2); i < count; ++i) {
        int row = 0;
        int col = 0;
        if (!FindRect(1, 1, row, col)) {
            continue;
        }
        // It points into the board: right from the left half, left from the right half, or up from below.
        int direction = row >= _rows / 2 && Chance(upChance) ? 1 : (col < _cols / 2 ? 8 : 2);
        Put(row, col, 1, 1, type, cell + "#8=" + std::to_string(direction));
        AddGoal(goal, goalEach);
        ++placed;
    }
    return placed > 0;
}

bool Mixture::Juicer() {
    MakeExits();
    int row = 0;
    int col = 0;
    if (!FindRect(2, 1, row, col)) {
        return false;
    }
    int level = Int(1, 2);
    Put(row, col, 2, 1, 19, "19#6=" + std::to_string(level));
    // The goal follows the level: a juicer of level 2 asks for two milkshakes.
    AddGoal(GoalMilkshake, level);
    return true;
}

bool Mixture::Candles() {
    // A candle burns out only beside its twin: two of one colour.
    std::string cell = Chance(0.5) ? "20#4=1" : "20#4=3";
    int row = 0;
    int col = 0;
    int placed = 0;
    for (int i = 0; i < 2; ++i) {
        if (FindRect(1, 1, row, col)) {
            Put(row, col, 1, 1, 20, cell);
            ++placed;
        }
    }
    // A lone candle asks for nothing, as AddGoal ignores 0, but the kind still counts as placed.
    AddGoal(GoalCandle, placed == 2 ? 2 : 0);
    return placed > 0;
}

// The way runs along the kite's row to `endCol` and then, in about half the tries, turns up or
// down to `endRow`. All its cells are tested before any is marked, so a failed attempt leaves the
// board untouched.
bool Mixture::KiteWithSpool(bool spool) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        int row = Int(1, _rows - 1);
        int col = Int(0, _cols - 1);
        int endCol = Int(0, _cols - 1);
        // The way along the row covers at least three cells, which also leaves room for a spool
        // beside the kite.
        if (std::abs(endCol - col) < 2) {
            continue;
        }
        int endRow = Chance(0.5) ? Int(1, _rows - 1) : row;
        int step = endCol > col ? 1 : -1;
        std::vector<std::pair<int, int>> way;
        for (int c = col; c != endCol + step; c += step) {
            way.emplace_back(row, c);
        }
        int rowStep = endRow > row ? 1 : -1;
        // Starts one row past the corner, which the first loop has already added. If `endRow` is
        // drawn equal to `row`, the loop does not run and the way stays straight.
        for (int r = row + rowStep; endRow != row && r != endRow + rowStep; r += rowStep) {
            way.emplace_back(r, endCol);
        }
        bool free =
            std::all_of(way.begin(), way.end(), [&](const auto& cell) { return IsFree(cell.first, cell.second); });
        if (!free) {
            continue;
        }
        for (const auto& [r, c] : way) {
            At(r, c).Reserved = true;
        }
        // Start, corner and, if there is a turn, end. From (5, 1) to column 4 and up to row 3 the
        // path is "5-1|5-4|3-4".
        std::string path = Cell2(row, col, '-') + "|" + Cell2(row, endCol, '-');
        if (endRow != row) {
            path += "|" + Cell2(endRow, endCol, '-');
        }
        Put(row, col, 1, 1, 25, "25#13=" + path);
        AddGoal(GoalKite, 1);
        if (spool) {
            // Index 0 is the kite's own cell, so the draw starts at 1; the spool may sit on the
            // end of the way.
            const auto& [r, c] = way[static_cast<std::size_t>(Int(1, static_cast<int>(way.size()) - 1))];
            Put(r, c, 1, 1, 26, "26");
        }
        return true;
    }
    return false;
}

bool Mixture::Poker() {
    int row = 0;
    int col = 0;
    if (!FindRect(1, 1, row, col)) {
        return false;
    }
    // Deck and list numbers grow with the strings already stored, so a second poker element gets
    // deck 4 and list 8 instead of sharing 3 and 7. The same numbers go into the cell and into the
    // two lists, which ties them together.
    int deck = 3 + static_cast<int>(_decks.size());
    int list = 7 + static_cast<int>(_pokerPoints.size());
    Put(row, col, 1, 1, 28, "28#6=2#9=" + std::to_string(list) + "#14=" + std::to_string(deck));
    _decks.push_back("1:" + std::to_string(deck) + "|2:1=5#2=1-1=8#2=2-1=7#2=2");
    std::string points;
    for (int i = 0; i < 4; ++i) {
        int r = Int(1, _rows - 1);
        int c = Int(0, _cols - 1);
        // Tested after Put, so the element's own cell is never among the points. Draws that hit an
        // unfree cell are dropped and may leave fewer than four points, or none, in which case the
        // "#2=" part is left out.
        if (IsFree(r, c)) {
            points += (points.empty() ? "" : "-") + Cell2(r, c, ',');
        }
    }
    _pokerPoints.push_back("1=" + std::to_string(list) + (points.empty() ? "" : "#2=" + points));
    AddGoal(GoalChick, 2);
    return true;
}

// The yo-yo starts at one side, crosses the whole row to the other side and climbs from there to
// `endRow`. Row 0 is kept out, and `row` starts at 2 so that there is at least one row to climb.
bool Mixture::YoYo() {
    for (int attempt = 0; attempt < 40; ++attempt) {
        int row = Int(2, _rows - 1);
        int col = Chance(0.5) ? 0 : _cols - 1;
        int turnCol = col == 0 ? _cols - 1 : 0;
        int endRow = Int(1, row - 1);
        // The second run stops just above `row`, whose cells the first run has tested. On a board
        // with missing bottom corners the last row fails here.
        if (!FreeRun(row, std::min(col, turnCol), _cols, true) || !FreeRun(endRow, turnCol, row - endRow, false)) {
            continue;
        }
        for (int c = 0; c < _cols; ++c) {
            At(row, c).Reserved = true;
        }
        for (int r = endRow; r < row; ++r) {
            At(r, turnCol).Reserved = true;
        }
        int count = Int(4, 6);
        // Three stops, the first two with the same count. With 8 columns, from (5, 0) up to row 3
        // and a count of 4, this gives "1>5.0-2>4|1>5.7-2>4|1>3.7".
        std::string points = "1>" + Cell2(row, col, '.') + "-2>" + std::to_string(count) + "|1>" +
                             Cell2(row, turnCol, '.') + "-2>" + std::to_string(count) + "|1>" +
                             Cell2(endRow, turnCol, '.');
        Put(row, col, 1, 1, 29, "29#4=" + std::to_string(Colour()) + "#a=" + points);
        return true;
    }
    return false;
}

bool Mixture::Skirt() {
    // Shuffles a copy: `_colours` has to stay sorted for the odds and the colour list in the JSON.
    std::vector<int> colours = _colours;
    std::shuffle(colours.begin(), colours.end(), _random);
    std::string cell = "35#b=";
    for (int i = 0; i < 4; ++i) {
        // Four different colours, since `_colours` holds no duplicates and has at least four
        // entries.
        cell += (i ? "|" : "") + std::to_string(colours[static_cast<std::size_t>(i)]);
    }
    return PutSquare(35, cell, GoalSkirt, 4);
}

bool Mixture::Clouds() {
    int row = 0;
    int col = 0;
    int length = 0;
    if (FindRun(4, _cols, row, col, length)) {
        // Two clouds at the ends of a rainbow; each travels towards the other.
        int last = col + length - 1;
        // Each cloud's path starts at its own cell and ends at the other's. At least four cells in
        // the run leave two or more of rainbow between them.
        Put(row, col, 1, 1, 41, "41#8=4#13=" + Cell2(row, col, '-') + "|" + Cell2(row, last, '-'));
        for (int c = col + 1; c < last; ++c) {
            Put(row, c, 1, 1, 42, "42");
        }
        Put(row, last, 1, 1, 41, "41#13=" + Cell2(row, last, '-') + "|" + Cell2(row, col, '-'));
        AddGoal(GoalClouds, 2);
        return true;
    }
    return false;
}

// Lays `item` under plain cells and asks for exactly what was laid. The cells are marked covered
// but not taken, so hay or a lock may still come on top later in the same phase.
bool Mixture::TileCovers(const std::string& item, int count, int goal, int goalEach) {
    int placed = RandomCells(
        count, 1, [&](int row, int col) { return IsFree(row, col) && !At(row, col).Covered; },
        [&](int row, int col) {
            At(row, col).TileItems.push_back(item);
            At(row, col).Covered = true;
        });
    AddGoal(goal, placed * goalEach);
    return placed > 0;
}

bool Mixture::Grass() {
    // Grass lies under anything but a belt.
    return RandomCells(
               8, 0,
               [&](int row, int col) {
                   // Reserved but not taken means a belt, a portal's end, hay or an empty stretch
                   // of some way, and grass stays off these. Statues under a jigsaw or blinds are
                   // both reserved and taken, so they may have grass. Row 0 is allowed here,
                   // unlike for the other covers.
                   return !At(row, col).Covered && (!At(row, col).Reserved || At(row, col).Taken);
               },
               [&](int row, int col) {
                   At(row, col).TileItems.push_back("2:1" + std::string(Chance(0.4) ? "#2" : ""));
                   At(row, col).Covered = true;
               }) > 0;
}

bool Mixture::Hay() {
    return RandomCells(
               6, 1, [&](int row, int col) { return IsFree(row, col); },
               [&](int row, int col) {
                   At(row, col).TileItems.push_back("3:11" + std::string(Chance(0.4) ? "#2" : ""));
                   // Reserved rather than taken: this keeps locks, more hay and a stash away, and
                   // grass as well.
                   At(row, col).Reserved = true;
               }) > 0;
}

bool Mixture::Stash() {
    for (int attempt = 0; attempt < 40; ++attempt) {
        int row = Int(1, _rows - 1);
        int col = Int(0, _cols - 2);
        // Elements do not matter here, since Taken is not tested: the envelope may lie beneath
        // them. Both cells must be without a cover because each gets its own grass.
        if (!HasTile(row, col) || !HasTile(row, col + 1) || At(row, col).Covered || At(row, col + 1).Covered ||
            At(row, col).Reserved || At(row, col + 1).Reserved) {
            continue;
        }
        // An envelope two cells wide, under grass.
        At(row, col).TileItems.push_back("2:1");
        // Only the left cell names the envelope, though both are marked as covered.
        At(row, col).TileItems.push_back("11:3=1");
        At(row, col + 1).TileItems.push_back("2:1");
        At(row, col).Covered = At(row, col + 1).Covered = true;
        AddGoal(GoalEnvelope, 1);
        return true;
    }
    return false;
}

bool Mixture::Walls() {
    static const char* const kSides[] = {"4:1#", "5:2#", "6:4#", "7:8#"};
    // Any tile below the top row may get a wall, whatever stands on it. One wall per cell is
    // enforced by Walled.
    return RandomCells(
               8, 1, [&](int row, int col) { return !At(row, col).Walled; },
               [&](int row, int col) {
                   // The four strings are the four sides; the number after "#" is 2 for about a
                   // quarter of the walls and 1 for the others.
                   At(row, col).TileItems.push_back(std::string(kSides[Int(0, 3)]) + (Chance(0.25) ? "2" : "1"));
                   At(row, col).Walled = true;
               }) > 0;
}

bool Mixture::Locks() {
    static const char* const kLocks[] = {"#7=1=1", "#7=2=1", "#7=3=1", "#7=3=2"};
    return RandomCells(
               6, 1, [&](int row, int col) { return IsFree(row, col); },
               [&](int row, int col) {
                   // The string has no type in front of its "#", and the piece is recorded with
                   // type 0: a lock sits on a plain piece instead of replacing it.
                   At(row, col).Element = kLocks[Int(0, 3)];
                   At(row, col).Taken = true;
                   _pieces.push_back({row, col, 0});
               }) > 0;
}

bool Mixture::Generator() {
    // What the top row's generator sends down besides pieces, and the goal it serves.
    static const int kSpawns[][2] = {{23, GoalChick}, {8, GoalCookie}, {24, GoalLollipop}, {7, GoalRing}};
    const auto& spawn = kSpawns[Int(0, 3)];
    int limit = Int(3, 5);
    std::string odds;
    for (int colour : _colours) {
        odds += (odds.empty() ? "" : "#") + std::to_string(colour) + "=10";
    }
    // The odds give every colour of the board the same weight. `limit` appears both here and in
    // the goal below, so change them together.
    _generator = "1:1|2:" + odds + "|3:1=" + std::to_string(spawn[0]) + "#2=" + std::to_string(limit) +
                 "#4=" + std::to_string(Int(8, 15));
    for (int col = 0; col < _cols; ++col) {
        if (At(0, col).Tile == 1) {
            // Ties every enter tile to generator 1, the one that `_generator` describes.
            At(0, col).TileItems.push_back("10:1");
        }
    }
    AddGoal(spawn[1], limit);
    return true;
}

// Adds no escapes, so the text must hold no quote or backslash. The strings built here consist of
// digits, letters and plain separators.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string List(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i ? ", " : "") + Quoted(items[i]);
    }
    return out + "]";
}

// Writes the finished level without changing it. Tiles and elements are built side by side as two
// strings per row with the same commas, so a position in one matches the position in the other.
std::string Mixture::Json() const {
    std::ostringstream goals;
    int wanted = 0;
    for (const auto& [type, count] : _goals) {
        // The separator depends on whether anything has been written yet, so the first goal gets
        // none.
        goals << (goals.tellp() > 0 ? "#" : "") << type << "=" << count;
        wanted += count;
    }
    // More goals and larger counts allow more moves, up to 80. Three goals that add up to 30 give
    // 25 + 18 + 7 = 50, as 30 / 4 rounds down.
    int moves = std::min(80, 25 + 6 * static_cast<int>(_goals.size()) + wanted / 4);
    std::ostringstream tiles;
    std::ostringstream elements;
    for (int row = 0; row < _rows; ++row) {
        std::string tileRow;
        std::string elementRow;
        bool any = false;
        for (int col = 0; col < _cols; ++col) {
            const Cell& cell = _cells[static_cast<std::size_t>(row * _cols + col)];
            if (col > 0) {
                tileRow += ",";
                elementRow += ",";
            }
            if (cell.Tile == 0) {
                // The comma is already written, so a missing tile leaves an empty field and the
                // later columns keep their places.
                continue;
            }
            any = true;
            tileRow += std::to_string(cell.Tile);
            for (const auto& item : cell.TileItems) {
                tileRow += "|" + item;
            }
            elementRow += cell.Element;
        }
        // A row without any tile, such as the portals' gap, is left out altogether; the row number
        // as key keeps the others in place.
        if (any) {
            tiles << (tiles.tellp() > 0 ? ", " : "") << Quoted(std::to_string(row)) << ": " << Quoted(tileRow);
            elements << (elements.tellp() > 0 ? ", " : "") << Quoted(std::to_string(row)) << ": " << Quoted(elementRow);
        }
    }
    std::string odds;
    for (int colour : _colours) {
        odds += (odds.empty() ? "" : "#") + std::to_string(colour) + "=10";
    }
    // Generator 0 drops plain pieces in even odds and is always written; the special one follows
    // when it was drawn.
    std::vector<std::string> generators = {"1:0|2:" + odds};
    if (!_generator.empty()) {
        generators.push_back(_generator);
    }
    std::ostringstream json;
    json << "{\"3\": " << moves << ", \"6\": " << Quoted(goals.str()) << ", \"4\": [";
    for (std::size_t i = 0; i < _colours.size(); ++i) {
        json << (i ? ", " : "") << _colours[i];
    }
    json << "], \"5\": [{\"1\": \"0,0\", \"2\": {" << tiles.str() << "}, \"3\": {" << elements.str()
         << "}, \"4\": " << List(generators);
    // Pairs each key with its list. Lists that stayed empty are not written at all.
    const std::pair<const char*, const std::vector<std::string>*> arrays[] = {
        {"5", &_conveyors}, {"6", &_scarfs}, {"7", &_jigsaws}, {"8", &_decks}, {"9", &_blinds}, {"d", &_pokerPoints}};
    for (const auto& [key, items] : arrays) {
        if (!items->empty()) {
            json << ", " << Quoted(key) << ": " << List(*items);
        }
    }
    json << "}]}";
    return json.str();
}

}  // namespace

const std::vector<std::string>& MixtureKindNames() {
    // Built on the first call and kept for the life of the program, so the reference stays valid.
    // The names come in table order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& kind : Mixture::Kinds()) {
            out.emplace_back(kind.Name);
        }
        return out;
    }();
    return names;
}

MixtureLevel MakeMixtureLevel(uint64_t seed, const std::vector<std::string>& only, int fewest, int most) {
    // Each call gets a Mixture of its own, so nothing drawn for one level affects the next. When
    // `only` holds names, the two counts play no part.
    return Mixture(seed).Build(only, std::max(1, fewest), std::max(fewest, most));
}

}  // namespace lb::dev
