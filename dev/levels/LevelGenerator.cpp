/*
 * Draws levels from a random stream: Build makes a board outline, places obstacles and other
 * pieces on it, adds goals and a tutorial step, and copies the result into a LevelSketch. The
 * Board is the shared workspace: the Make functions cut its holes, the placement code turns its
 * 'o' cells into other characters, and keepPlain marks cells that placement must leave alone.
 * Kinds brought in late are described by a table and placed by PlaceLate, while the earlier ones
 * are handled inside Build. The generator remembers the pattern and kinds of earlier builds, so a
 * result depends on the levels built before it as well as on seed, id and salt. The order inside
 * Build matters: kinds go down before colour goals are picked, because a kind may reserve a colour
 * or supply a goal itself.
 */
#include "levels/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace lb::dev {
namespace {

using Rng = std::mt19937_64;

// Upper bound of the drawn height; the lower bound, 7, is written out in the Make functions.
// MakePortals uses the full 9, since its gap row splits the board in two.
constexpr int kMaxRows = 9;
constexpr int kMaxCols = 11;
constexpr int kMinTiles = 36;
constexpr int kRhythm = 20;
constexpr int kBonusMoves = 15;
// When no draw passes the test in Build, the last board drawn is used as it is, even if it has
// fewer than kMinTiles tiles.
constexpr int kBoardTries = 40;
constexpr int kPlaceTries = 8;
// Limits how much a long absence raises a kind's weight: 60 builds unseen and 200 builds unseen
// both give 61.
constexpr int kStaleCap = 60;
// Salts from this value up mark a level made by GenerateFor, which introduces nothing new. Salts
// given to Generate must stay below it, or the introductions are skipped there too.
constexpr int kChallengeSalt = 1000;
constexpr double kMinPlainShare = 0.6;

// Both ends are included, and low must not be above high, which the distribution requires. Each
// call advances the shared stream, so adding or removing one draw changes what comes after it for
// the same seed.
int Pick(Rng& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

bool Chance(Rng& rng, double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p;
}

constexpr int kKeyRow = 200;  // a cell's key is row * 200 + column, as the board keys its cells

// Keys are unique for columns 0 to 199. Build also reverses them: Key(3, 4) is 604, and 604 / 200
// gives row 3 while 604 % 200 gives column 4.
int Key(int r, int c) {
    return r * kKeyRow + c;
}

// The level while it is being built. In map '.' is a hole, 'o' a plain piece, and another
// character is something placed there. rows and cols must match the size of map, since the bounds
// checks use them and not the strings.
struct Board {
    int rows = 0;
    int cols = 0;
    std::vector<std::string> map;
    int gravity = 0;
    std::vector<std::string> conveyors;
    std::vector<std::pair<Cell, Cell>> portals;
    std::set<int> keepPlain;  // cells that must hold plain pieces (belts, portal mouths)

    Board(int r, int c)
        : rows(r), cols(c), map(static_cast<std::size_t>(r), std::string(static_cast<std::size_t>(c), 'o')) {}
    // False outside the board as well as on a hole, so scans may step over the edge without a
    // check of their own. The bounds are tested first because At does no checking.
    bool Tile(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols && At(r, c) != '.'; }
    char& At(int r, int c) { return map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }
    char At(int r, int c) const { return map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }
    void Hole(int r, int c) {
        if (r >= 0 && c >= 0 && r < rows && c < cols) {
            At(r, c) = '.';
        }
    }
    // A hole here and at the mirrored column.
    void HoleMirrored(int r, int c) {
        // On the middle column of an odd board both calls hit the same cell, which does no harm.
        // Cells outside the board are ignored by Hole, so callers need not clip their shapes.
        Hole(r, c);
        Hole(r, cols - 1 - c);
    }
    // Cells in keepPlain count here too, as they still hold 'o'. Build compares this number with
    // Tiles to stop adding obstacles to a crowded board.
    int Plain() const {
        int n = 0;
        for (const auto& row : map) {
            n += static_cast<int>(std::count(row.begin(), row.end(), 'o'));
        }
        return n;
    }
    int Tiles() const {
        int n = 0;
        for (const auto& row : map) {
            n += static_cast<int>(std::count_if(row.begin(), row.end(), [](char ch) { return ch != '.'; }));
        }
        return n;
    }
    // Drops tiles that belong to no line of three across or down: a piece there could never match.
    void Clean() {
        // Removing a tile can shorten the line of a neighbour that was already checked, so passes
        // repeat until one changes nothing. The loop ends because each repeated pass has removed
        // at least one tile.
        bool changed = true;
        while (changed) {
            changed = false;
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c) {
                    if (!Tile(r, c)) {
                        continue;
                    }
                    // Length of the unbroken line of tiles through (r, c), counted both ways along
                    // one direction. A tile with one neighbour on its left and none on its right
                    // gives 2, which is too short.
                    auto run = [&](int dr, int dc) {
                        int n = 1;
                        for (int s = 1; Tile(r + dr * s, c + dc * s); ++s) {
                            ++n;
                        }
                        for (int s = 1; Tile(r - dr * s, c - dc * s); ++s) {
                            ++n;
                        }
                        return n;
                    };
                    if (run(0, 1) < 3 && run(1, 0) < 3) {
                        Hole(r, c);
                        changed = true;
                    }
                }
            }
        }
    }
    // Trims empty outer rows and columns so that the board starts at row 0 and column 0.
    void Trim() {
        // Moves the origin of the map but leaves conveyors, portals and keepPlain as they are. It
        // may therefore run only while those are empty, which is why Build skips boards with belts
        // or portals.
        int top = 0;
        int bottom = rows - 1;
        int left = 0;
        int right = cols - 1;
        auto rowEmpty = [&](int r) {
            return map[static_cast<std::size_t>(r)].find_first_not_of('.') == std::string::npos;
        };
        auto colEmpty = [&](int c) {
            for (int r = 0; r < rows; ++r) {
                if (Tile(r, c)) {
                    return false;
                }
            }
            return true;
        };
        // The bounds stop these loops at one remaining row and one remaining column, so even a
        // board of nothing but holes does not shrink to zero size.
        while (top < bottom && rowEmpty(top)) {
            ++top;
        }
        while (bottom > top && rowEmpty(bottom)) {
            --bottom;
        }
        while (left < right && colEmpty(left)) {
            ++left;
        }
        while (right > left && colEmpty(right)) {
            --right;
        }
        if (top == 0 && left == 0 && bottom == rows - 1 && right == cols - 1) {
            return;
        }
        std::vector<std::string> trimmed;
        for (int r = top; r <= bottom; ++r) {
            trimmed.push_back(map[static_cast<std::size_t>(r)].substr(static_cast<std::size_t>(left),
                                                                      static_cast<std::size_t>(right - left + 1)));
        }
        map = trimmed;
        rows = bottom - top + 1;
        cols = right - left + 1;
    }
    // Text that identifies the board: gravity, then the rows, belts and portals. A 2 by 3 board
    // with plain gravity and one hole reads "0/ooo/o.o". It reads the map as it stands, so
    // obstacles already placed are part of it.
    std::string Signature() const {
        std::string text = std::to_string(gravity);
        for (const auto& row : map) {
            text += "/" + row;
        }
        for (const auto& belt : conveyors) {
            text += "|" + belt;
        }
        for (const auto& [from, to] : portals) {
            text += "|" + std::to_string(Key(from.first, from.second)) + ">" + std::to_string(Key(to.first, to.second));
        }
        return text;
    }
};

// Odd widths give the board a middle column, which the mirrored holes and the placement patterns
// are built around.
int OddCols(Rng& rng) {
    static constexpr std::array<int, 3> kCols{7, 9, 11};
    return kCols[static_cast<std::size_t>(Pick(rng, 0, 2))];
}

// A rectangle with bites taken out of its left half and mirrored, sometimes top to bottom as well.
Board MakeOutline(Rng& rng) {
    // The bites are drawn independently and may overlap or repeat. Only the left half is described
    // here; half is 4 on a board of 9 columns, which is also the index of the middle column.
    Board board(Pick(rng, 7, kMaxRows), OddCols(rng));
    int half = board.cols / 2;
    int bites = Pick(rng, 1, 3);
    bool flip = Chance(rng, 0.4);
    for (int b = 0; b < bites; ++b) {
        int kind = Pick(rng, 0, 3);
        std::vector<Cell> cells;
        if (kind == 0) {  // a corner cut on a slant
            int size = Pick(rng, 1, 3);
            bool top = Chance(rng, 0.5);
            // Each row of the cut is one cell shorter than the last, so size 3 takes 3 + 2 + 1 = 6
            // cells from the corner.
            for (int i = 0; i < size; ++i) {
                for (int j = 0; j < size - i; ++j) {
                    cells.push_back({top ? i : board.rows - 1 - i, j});
                }
            }
        } else if (kind == 1) {  // a notch in the side
            int h = Pick(rng, 1, 3);
            int w = Pick(rng, 1, 2);
            // Keeps the notch off the first and last rows. With 7 rows and h = 3 the start is 1 to
            // 3, so the lowest cell it can reach is row 5.
            int r0 = Pick(rng, 1, board.rows - 1 - h);
            for (int r = r0; r < r0 + h; ++r) {
                for (int c = 0; c < w; ++c) {
                    cells.push_back({r, c});
                }
            }
        } else if (kind == 2) {  // a hole near the middle
            // The upper limit leaves room for the second cell below. With 7 rows r0 is at most 4,
            // so r0 + 1 is at most 5 and the bottom row stays whole.
            int r0 = Pick(rng, 2, board.rows - 3);
            int c0 = Pick(rng, std::max(1, half - 2), half);
            cells.push_back({r0, c0});
            if (Chance(rng, 0.5)) {
                cells.push_back({r0 + 1, c0});
            }
        } else {  // a gap in the top or bottom edge
            int w = Pick(rng, 1, 2);
            // The gap ends before the middle column and starts after the corner. With 7 columns
            // half is 3, so a gap of width 2 can only cover columns 1 and 2, plus 5 and 4 by
            // mirroring.
            int c0 = Pick(rng, 1, std::max(1, half - w));
            bool top = Chance(rng, 0.5);
            for (int c = c0; c < c0 + w; ++c) {
                cells.push_back({top ? 0 : board.rows - 1, c});
            }
        }
        // With flip set, a cell is cut in up to four places: itself, its mirrored column, and both
        // again in the row mirrored top to bottom.
        for (const auto& [r, c] : cells) {
            board.HoleMirrored(r, c);
            if (flip) {
                board.HoleMirrored(board.rows - 1 - r, c);
            }
        }
    }
    return board;
}

// Two or three rooms parted by a line of holes with doors in it.
Board MakeChambers(Rng& rng) {
    Board board(Pick(rng, 7, kMaxRows), Chance(rng, 0.5) ? 9 : 11);
    if (Chance(rng, 0.5)) {
        // Either one wall in the middle or two at about a third from each side. With 11 columns
        // the two stand at 3 and 7, leaving three rooms of 3 columns; with 9 they stand at 3 and
        // 5, and the middle room is one column wide.
        std::vector<int> walls = Chance(rng, 0.5) ? std::vector<int>{board.cols / 2}
                                                  : std::vector<int>{board.cols / 3, board.cols - 1 - board.cols / 3};
        // The door is two rows high, door and door + 1, at the same height in each wall. Its range
        // keeps it away from the top and bottom rows.
        int door = Pick(rng, 2, board.rows - 3);
        for (int wall : walls) {
            for (int r = 0; r < board.rows; ++r) {
                if (r != door && r != door + 1) {
                    board.Hole(r, wall);
                }
            }
        }
    } else {
        // Leaves at least three rows on both sides of the wall: with 7 rows the only choice is row
        // 3, with rows 0 to 2 above it and 4 to 6 below.
        int wall = Pick(rng, 3, board.rows - 4);
        int door = Pick(rng, 0, 2);
        for (int c = 0; c < board.cols; ++c) {
            int fromMiddle = std::abs(c - board.cols / 2);
            // The door is one tile in the middle (0), one at each edge (1), or one two columns to
            // either side of the middle (2). On 9 columns the last case opens columns 2 and 6.
            bool open = door == 0 ? fromMiddle == 0 : door == 1 ? fromMiddle == board.cols / 2 : fromMiddle == 2;
            if (!open) {
                board.Hole(wall, c);
            }
        }
    }
    return board;
}

// Rows narrowing towards one end or towards the middle.
Board MakeFunnel(Rng& rng) {
    Board board(Pick(rng, 7, kMaxRows), Chance(rng, 0.5) ? 9 : 11);
    int shape = Pick(rng, 0, 2);
    // Setting the lowest bit makes the width odd: 3 stays 3, while 4 and 5 both give 5. An odd
    // width is needed to centre the row on the middle column.
    int narrowest = Pick(rng, 3, 5) | 1;
    for (int r = 0; r < board.rows; ++r) {
        // Share of the narrowing that this row gets, from 0 for full width to 1 for the narrowest.
        // Shape 0 narrows towards the bottom, shape 1 towards the top, and shape 2 towards the
        // middle row, where the inner absolute value drops to 0.
        double t = 0.0;
        if (shape == 0) {
            t = static_cast<double>(r) / (board.rows - 1);
        } else if (shape == 1) {
            t = 1.0 - static_cast<double>(r) / (board.rows - 1);
        } else {
            t = 1.0 - std::abs(2.0 * r / (board.rows - 1) - 1.0);
        }
        int width = board.cols - static_cast<int>(std::round(t * (board.cols - narrowest)));
        // Makes the number of removed cells even, so both sides lose the same. With 11 columns, 9
        // rows, narrowest 3 and shape 0, row 1 has t = 0.125 and width 10, which becomes 9 with a
        // margin of 1.
        width -= (board.cols - width) % 2;
        int margin = (board.cols - width) / 2;
        for (int c = 0; c < margin; ++c) {
            board.HoleMirrored(r, c);
        }
    }
    return board;
}

// A full board, its corners rounded off now and then; obstacles go in bands across it.
Board MakeBands(Rng& rng) {
    Board board(Pick(rng, 7, kMaxRows), Chance(rng, 0.5) ? 9 : 11);
    if (Chance(rng, 0.5)) {
        board.HoleMirrored(0, 0);
        board.HoleMirrored(board.rows - 1, 0);
    }
    return board;
}

// A belt loop around the middle of a full board.
Board MakeBelt(Rng& rng) {
    Board board(Pick(rng, 7, kMaxRows), Chance(rng, 0.5) ? 9 : 11);
    // The loop stays off the outermost rows and columns, so the corner holes cut further down
    // cannot fall on it. The columns are mirrored, while top and bottom are drawn apart.
    int r1 = Pick(rng, 1, 2);
    int r2 = board.rows - 1 - Pick(rng, 1, 2);
    int c1 = Pick(rng, 1, 3);
    int c2 = board.cols - 1 - c1;
    // The text lists the four corners clockwise from the top left. With r1 = 1, r2 = 5, c1 = 2 and
    // 9 columns it is "1:1,2-1,6-5,6-5,2|2:true".
    board.conveyors.push_back("1:" + std::to_string(r1) + "," + std::to_string(c1) + "-" + std::to_string(r1) + "," +
                              std::to_string(c2) + "-" + std::to_string(r2) + "," + std::to_string(c2) + "-" +
                              std::to_string(r2) + "," + std::to_string(c1) + "|2:true");
    // The whole loop is kept plain, not just its corners. The corners are inserted twice, by the
    // rows here and by the columns below, which a set absorbs.
    for (int c = c1; c <= c2; ++c) {
        board.keepPlain.insert(Key(r1, c));
        board.keepPlain.insert(Key(r2, c));
    }
    for (int r = r1; r <= r2; ++r) {
        board.keepPlain.insert(Key(r, c1));
        board.keepPlain.insert(Key(r, c2));
    }
    if (Chance(rng, 0.5)) {
        board.HoleMirrored(0, 0);
        board.HoleMirrored(board.rows - 1, 0);
    }
    return board;
}

// An upper and a lower board joined by portals across a gap.
Board MakePortals(Rng& rng) {
    Board board(kMaxRows, Chance(rng, 0.5) ? 9 : 7);
    // With 9 rows this leaves three to five rows on each side of the gap: a gap at row 3 has three
    // rows above and five below.
    int gap = Pick(rng, 3, 5);
    for (int c = 0; c < board.cols; ++c) {
        board.Hole(gap, c);
    }
    // A shrunk lower board loses its first and last columns. The portal loop then skips those
    // columns, so a portal has a tile at both of its ends.
    int shrink = Chance(rng, 0.5) ? 1 : 0;
    for (int c = 0; c < shrink; ++c) {
        for (int r = gap + 1; r < board.rows; ++r) {
            board.HoleMirrored(r, c);
        }
    }
    for (int c = shrink; c < board.cols - shrink; ++c) {
        board.portals.push_back({{gap - 1, c}, {gap + 1, c}});
        board.keepPlain.insert(Key(gap - 1, c));
        board.keepPlain.insert(Key(gap + 1, c));
    }
    return board;
}

// A board whose pieces fall to the left, the right or upwards.
Board MakeGravity(Rng& rng) {
    // Neither source adds belts or portals, so these boards can still go through Clean and Trim.
    // Gravity 0, the default of the other boards, is left out of the draw.
    Board board = Chance(rng, 0.5) ? MakeOutline(rng) : MakeBands(rng);
    board.gravity = Pick(rng, 1, 3);
    return board;
}

Board MakeBoard(Pattern pattern, Rng& rng) {
    switch (pattern) {
        case Pattern::Outline:
            return MakeOutline(rng);
        case Pattern::Chambers:
            return MakeChambers(rng);
        case Pattern::Funnel:
            return MakeFunnel(rng);
        case Pattern::Bands:
            return MakeBands(rng);
        case Pattern::Belt:
            return MakeBelt(rng);
        case Pattern::Portals:
            return MakePortals(rng);
        case Pattern::Gravity:
        case Pattern::Count:
            break;
    }
    // Reached by Gravity and by Count. Build draws only patterns below Count, so in practice this
    // is the Gravity case.
    return MakeGravity(rng);
}

// Cells of a placement pattern, mirrored left to right.
std::vector<Cell> Placement(const Board& board, Rng& rng, bool blocksFall) {
    // Picks one of nine templates and returns its cells as a proposal: nothing is written to the
    // board. The cells may be holes, taken or kept plain, so callers filter them with Free or the
    // same tests before use.
    std::vector<Cell> cells;
    int rows = board.rows;
    int cols = board.cols;
    int mid = cols / 2;
    // Adds the middle column once instead of twice. Templates therefore scan columns up to mid and
    // get the right half from here.
    auto mirrored = [&](int r, int c) {
        cells.push_back({r, c});
        if (cols - 1 - c != c) {
            cells.push_back({r, cols - 1 - c});
        }
    };
    switch (Pick(rng, 0, 8)) {
        case 0: {  // a band across, open in the middle and at the ends when it would stop the fall
            int r = Pick(rng, 1, rows - 2);
            // On 9 columns a blocking kind gets columns 1, 2, 3, 5, 6 and 7, so pieces can still
            // fall through 0, 4 and 8. Other kinds fill the whole row.
            for (int c = 0; c <= mid; ++c) {
                if (!blocksFall || (c != 0 && c != mid)) {
                    mirrored(r, c);
                }
            }
            break;
        }
        case 1: {  // a ring with doors
            int r1 = Pick(rng, 1, 2);
            int r2 = rows - 1 - Pick(rng, 1, 2);
            int c1 = Pick(rng, 1, std::max(1, mid - 2));
            // The top and bottom edges leave out the middle column, and the sides leave out the
            // row halfway between them. These gaps are the doors through which pieces reach the
            // inside.
            for (int c = c1; c <= mid; ++c) {
                if (c != mid) {
                    mirrored(r1, c);
                    mirrored(r2, c);
                }
            }
            for (int r = r1 + 1; r < r2; ++r) {
                if (r != (r1 + r2) / 2) {
                    mirrored(r, c1);
                }
            }
            break;
        }
        case 2: {  // corner blocks
            int size = Pick(rng, 1, 2);
            bool top = Chance(rng, 0.6);
            for (int r = 0; r < size; ++r) {
                for (int c = 0; c < size; ++c) {
                    mirrored(rows - 1 - r, c);
                    if (top) {
                        mirrored(r, c);
                    }
                }
            }
            break;
        }
        case 3: {  // a diamond
            int rc = rows / 2;
            int d = Pick(rng, 2, 3);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c <= mid; ++c) {
                    // Cells whose row distance plus column distance from the centre is exactly d
                    // form the outline of a diamond, not a filled one. With d = 2 that is 8 cells
                    // if they fit on the board.
                    if (std::abs(r - rc) + std::abs(c - mid) == d) {
                        mirrored(r, c);
                    }
                }
            }
            break;
        }
        case 4: {  // a checker patch
            int r1 = Pick(rng, 1, rows / 2);
            int r2 = std::min(rows - 1, r1 + Pick(rng, 1, 3));
            int c1 = Pick(rng, 0, mid - 1);
            for (int r = r1; r <= r2; ++r) {
                for (int c = c1; c <= mid; ++c) {
                    // The pattern carries on across the middle when the width is odd: column c and
                    // its mirror, cols - 1 - c, are then both even or both odd.
                    if ((r + c) % 2 == 0) {
                        mirrored(r, c);
                    }
                }
            }
            break;
        }
        case 5: {  // pillars
            // Stays between the edge column and the middle one, so the pillar and its mirror image
            // are two separate columns.
            int c = Pick(rng, 1, mid - 1);
            int r1 = Pick(rng, 1, rows / 2);
            int r2 = std::min(rows - 1, r1 + Pick(rng, 2, 4));
            for (int r = r1; r <= r2; ++r) {
                mirrored(r, c);
            }
            break;
        }
        case 6: {  // scattered pairs
            int n = Pick(rng, 2, 5);
            for (int i = 0; i < n; ++i) {
                mirrored(Pick(rng, 0, rows - 1), Pick(rng, 0, mid));
            }
            break;
        }
        case 7: {  // a block in the middle
            int h = Pick(rng, 1, 2);
            int w = Pick(rng, 1, 2);
            int r0 = Pick(rng, 1, rows - 1 - h);
            for (int r = r0; r < r0 + h; ++r) {
                // Width 1 gives the middle column alone. Width 2 gives mid - 1 and mid, and the
                // mirror adds mid + 1, so the block is then three columns wide.
                for (int c = mid - w + 1; c <= mid; ++c) {
                    mirrored(r, c);
                }
            }
            break;
        }
        default: {  // a bottom row with gaps
            int r = rows - 1 - Pick(rng, 0, 1);
            for (int c = 0; c <= mid; c += 2) {
                mirrored(r, c);
            }
            break;
        }
    }
    // Templates can propose a cell twice, the scattered pairs for one. Sorting has to come first,
    // because unique removes only equal neighbours. Callers that stop early therefore favour the
    // cells that sort first.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

// How often a pattern is drawn: plain outlines most, the mechanisms now and then.
double PatternWeight(Pattern pattern) {
    // The weights are relative to the patterns on offer. If outline, chambers, funnel and bands
    // are the choices, an outline comes up 4 times in 10.
    switch (pattern) {
        case Pattern::Outline:
            return 4.0;
        case Pattern::Chambers:
        case Pattern::Funnel:
        case Pattern::Bands:
            return 2.0;
        default:
            return 1.0;
    }
}

// Kinds brought in from level 121 on: where they are introduced, the map character that places them
// (on a deep level the second), the most cells they take, whether they stop pieces falling, whether the
// level then needs a goal of colours, and the tutorial text of their first level.
enum class Shape { Cell, Square, Edges, Scarf, Blinds, Jigsaw, Kite, Juicer, Ties, YoYo, Clouds };

// One late kind as data; PlaceLate turns the row into cells. For kites, edges, yo-yos and clouds,
// ch and deep are not two depths but two pieces that can stand on one board, such as the left and
// the right end.
struct KindRow {
    Kind kind;
    int intro;
    const char* name;
    Shape shape;
    char ch;
    char deep;
    int most;  // 0: a share of the tiles
    bool blocks;
    // True when placing the kind gives the level a goal of its own. Build then adds no colour
    // goals unless colours were drawn as a kind.
    bool goal;
    // Null means that introducing the kind here creates no tutorial step.
    const char* guide;
};

// Coloured boxes use the digit of their colour, and levels use colours 1 to 6, so 7, 8 and 9 are
// free for these three kinds.
constexpr char kBallChar = '8';
constexpr char kBilliardsChar = '9';
constexpr char kSafeChar = '7';
// Range of the number a yo-yo has to gather; hard levels add 2 to the drawn value, so it can reach
// 12.
constexpr int kYoYoFewest = 6;
constexpr int kYoYoMost = 10;
constexpr int kShortestRainbow = 5;
constexpr int kShortestFlight = 5;
constexpr int kJuicerLists = 3;  // a juicer pours at most three milkshakes, each from a list of its own
// The side of a cloud's first rainbow piece on which its blue band lies: below along a row, right down a column.
constexpr const char* kBlueBelow = "4";
constexpr const char* kBlueRight = "8";
// On 11 free columns several runs of 9 tie, and the choice between them falls to the one nearest
// the middle.
constexpr int kLongestRainbow = 9;
// What a poker deals when its last layer goes: rockets and bombs (deck 1, which the pokers name).
constexpr std::array<const char*, 3> kPokerDecks{"1:1|2:1=2#2=1-1=3#2=1", "1:1|2:1=4#2=1", "1:1|2:1=2#2=1-1=4#2=1"};

// Built on first use and kept for the whole run, so the pointers LateKind returns stay valid. The
// size is part of the type: change 29 when adding or removing a row, because missing rows would be
// filled with zeros without an error.
const std::array<KindRow, 29>& LateKinds() {
    static const std::array<KindRow, 29> rows{{
        {Kind::Walls, 121, "walls", Shape::Cell, 'W', 'V', 0, false, false, nullptr},
        {Kind::Jam, 141, "jam", Shape::Cell, 'j', 'j', 0, false, true, nullptr},
        {Kind::Carpet, 161, "carpet", Shape::Cell, 't', 't', 0, false, true, nullptr},
        {Kind::Scarfs, 181, "scarfs", Shape::Scarf, 'f', 'f', 4, true, true, nullptr},
        {Kind::Toasters, 201, "toasters", Shape::Cell, 'T', 'T', 2, true, true,
         "Toasters pop out toast each time you match beside them. Collect the toast!"},
        {Kind::Jars, 221, "jars", Shape::Cell, 'J', 'J', 6, false, true,
         "Jars take the colour of a match beside them. Match that colour again to pop them!"},
        {Kind::Fridges, 251, "fridges", Shape::Square, 'F', 'F', 2, true, true,
         "Match beside the fridge to open its door, then keep matching to grab every soda!"},
        {Kind::Pinatas, 281, "pinatas", Shape::Cell, 'P', 'Y', 4, false, true,
         "Hit the pinata until it bursts, then collect the candies that fall out!"},
        {Kind::CrystalBalls, 311, "crystal balls", Shape::Cell, kBallChar, kBallChar, 2, true, false,
         "Hit the crystal ball to fill it, and it sends out pieces of its colour!"},
        {Kind::Snowmen, 341, "snowmen", Shape::Cell, 'N', 'N', 4, false, true,
         "Snowmen hand out a flask when you match beside them. Collect the flasks!"},
        {Kind::Glass, 371, "glass", Shape::Square, 'u', 'u', 2, true, false,
         "Glass cracks with every match beside it. Crack it through and it shatters all around!"},
        {Kind::Billiards, 401, "billiards", Shape::Cell, kBilliardsChar, kBilliardsChar, 2, true, true,
         "Match beside the rack to knock out its balls and collect them!"},
        {Kind::Plasma, 461, "plasma", Shape::Cell, 'O', 'O', 2, true, false,
         "The plasma ball charges with every hit. The third zaps the most common colour!"},
        {Kind::Hydrangeas, 521, "hydrangeas", Shape::Square, 'v', 'v', 1, true, true,
         "Hit the hydrangea to scatter its petals, then gather them with matches on top!"},
        {Kind::Safes, 581, "safes", Shape::Cell, kSafeChar, kSafeChar, 2, true, true,
         "Hit the safe three times to open it and grab the gold bars inside!"},
        {Kind::Wardrobes, 641, "wardrobes", Shape::Square, 'z', 'z', 2, true, true,
         "Match each colour of the wardrobe beside it to take out its skirts!"},
        {Kind::FireTrucks, 701, "fire trucks", Shape::Edges, '>', '<', 2, true, false,
         "Hit a fire truck to fill its tank. Hit it again: it sprays its whole row!"},
        {Kind::Cakes, 1121, "cake boxes", Shape::Square, 'm', 'U', 2, true, true,
         "Cake boxes break into rolls, and rolls into cakes. Collect every cake!"},
        {Kind::Blinds, 1211, "blinds", Shape::Blinds, 'f', 'f', 1, true, false,
         "Blinds hold the pieces under them. Match the colour they show to roll them up!"},
        {Kind::Jigsaws, 1301, "jigsaws", Shape::Jigsaw, 'B', 'B', 4, true, true,
         "Break the jigsaw boxes: each sends a piece to the frame. Fill it to free the books!"},
        {Kind::Rabbits, 1391, "rabbit boxes", Shape::Square, 'R', 'R', 1, true, true,
         "Hit the rabbit box on moves in a row: miss one and the rabbits hop back in!"},
        {Kind::CatHouses, 1481, "cat houses", Shape::Cell, '*', '*', 4, true, true,
         "Cats hide in some of the houses. Knock the houses down to let every cat out!"},
        {Kind::Kites, 1571, "kites", Shape::Kite, '{', '}', 2, true, true,
         "Hit a kite and it flies along its string. Bring every kite to the end of its line!"},
        // From here on each kind arrives on a level drawn by hand, which carries its tutorial.
        // Juicers always hold two milkshakes: three took nine hits, more than a cramped board gives.
        {Kind::Juicers, 761, "juicers", Shape::Juicer, '%', '%', 1, true, true, nullptr},
        {Kind::Buttons, 851, "tied buttons", Shape::Ties, '&', '+', 2, true, true, nullptr},
        {Kind::Pokers, 941, "pokers", Shape::Cell, '^', '`', 4, true, false, nullptr},
        {Kind::CarpetRolls, 1031, "carpet rolls", Shape::Cell, '~', '/', 2, false, true, nullptr},
        {Kind::YoYos, 1661, "yo-yos", Shape::YoYo, '(', ')', 1, true, false, nullptr},
        {Kind::Clouds, 1751, "clouds", Shape::Clouds, '[', ']', 1, true, true, nullptr},
    }};
    return rows;
}

// Null means the kind is one of the early ones. Callers rely on this to fall back to their own
// switch, so a kind added to the table takes its values from there.
const KindRow* LateKind(Kind kind) {
    for (const auto& row : LateKinds()) {
        if (row.kind == kind) {
            return &row;
        }
    }
    return nullptr;
}

// The answer is passed to Placement, where it keeps a band across the board from closing the
// middle and edge columns.
bool Blocks(Kind kind) {
    if (const KindRow* row = LateKind(kind)) {
        return row->blocks;
    }
    return kind == Kind::Books || kind == Kind::Statues || kind == Kind::Boxes || kind == Kind::Candles ||
           kind == Kind::Hay || kind == Kind::Ice || kind == Kind::Ropes;
}

bool Carpets(Kind kind) {
    return kind == Kind::Carpet || kind == Kind::CarpetRolls;
}

// Kinds that do not share a board: carpet is never laid under juicers, yo-yos or clouds, which the carpet goal
// would still count.
bool Clash(Kind a, Kind b) {
    // Tests both orders, so the arguments can be swapped: carpet with clouds clashes either way
    // round, jam with clouds does not.
    auto unCarpeted = [](Kind kind) { return kind == Kind::Juicers || kind == Kind::YoYos || kind == Kind::Clouds; };
    return (Carpets(a) && unCarpeted(b)) || (Carpets(b) && unCarpeted(a));
}

// Colours exist only as goals and put nothing on the map, so they are spared the crowding test and
// the placement steps.
bool Placed(Kind kind) {
    return kind != Kind::Colors;
}

// Most cells a kind takes, from the number of tiles.
int MostCells(Kind kind, int tiles) {
    // A limit in the table wins; 0 means a share of the tiles. On 72 tiles that is 9 for carpet,
    // 12 for jam and 14 for walls. Callers may raise the result for hard levels.
    if (const KindRow* row = LateKind(kind)) {
        return row->most > 0 ? row->most : kind == Kind::Carpet ? tiles / 8 : kind == Kind::Jam ? tiles / 6 : tiles / 5;
    }
    switch (kind) {
        case Kind::Statues:
        case Kind::Chicks:
            return 4;
        case Kind::Candles:
            return 6;
        case Kind::RingBoxes:
            return 10;
        case Kind::Ice:
        case Kind::Ropes:
            return tiles / 4;
        default:
            return tiles / 5;
    }
}

// The test nearly every placement goes through. Tile comes first because At must not be called
// outside the board, and keepPlain rejects cells that look plain but belong to a belt, a portal or
// a flight path.
bool Free(const Board& board, int r, int c) {
    return board.Tile(r, c) && board.At(r, c) == 'o' && !board.keepPlain.count(Key(r, c));
}

// (r, c) is the top left cell. Squares reaching past the edge are rejected, since Free is false
// outside the board.
bool SquareFree(const Board& board, int r, int c) {
    return Free(board, r, c) && Free(board, r, c + 1) && Free(board, r + 1, c) && Free(board, r + 1, c + 1);
}

// A colour of the level for a kind that takes one.
int LevelColor(const LevelSketch& sketch, Rng& rng) {
    // The level's colours must be filled in before this is called, or the upper bound becomes -1.
    // Build sets them right after the board.
    return sketch.colors[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(sketch.colors.size()) - 1))];
}

// Lays runs of two or three cells from each placement cell towards the middle, and their mirror images, until
// `made` (counted by `run`) reaches `wanted`.
template <typename Run>
void MirroredRuns(const std::vector<Cell>& cells, int cols, int wanted, const int& made, Rng& rng, Run run) {
    // made is a reference to the counter that run itself raises, so the loop sees each success. A
    // run that does not fit leaves it unchanged and the next cell is tried. The second call uses
    // the same length, which keeps the pair symmetric.
    for (const auto& [r, c] : cells) {
        if (made >= wanted) {
            break;
        }
        int length = Pick(rng, 2, 3);
        run(r, c, length);
        if (made < wanted && cols - 1 - c != c) {
            run(r, cols - 1 - c, length);
        }
    }
}

// Places one of the kinds brought in from level 121 on, in mirrored places; the cells it took.
std::vector<Cell> PlaceLate(const KindRow& row, Board& board, LevelSketch& sketch, Rng& rng, bool deep, bool hard,
                            int tiles, int tries, std::set<int>& reserved) {
    // Kinds with two pieces on one board ignore this choice and use both characters of the row
    // directly.
    char ch = deep ? row.deep : row.ch;
    const int color = LevelColor(sketch, rng);
    // These characters get a legend entry that carries a colour, so they cannot rely on a fixed
    // meaning. With colour 3 the crystal ball's text is "8#4=3#10=3". The colour is drawn once,
    // before the attempts, and stays the same through them.
    if (row.kind == Kind::CrystalBalls) {
        sketch.legend[ch] = {"", "8#4=" + std::to_string(color) + "#10=3"};
    } else if (row.kind == Kind::Billiards) {
        sketch.legend[ch] = {"", "23#4=" + std::to_string(color) + "#10=2"};
    } else if (row.kind == Kind::Safes) {
        sketch.legend[ch] = {"", "37#4=" + std::to_string(color) + "#10=3"};
    }
    std::vector<Cell> placed;
    const int cols = board.cols;
    // Repeats until something is placed or the tries run out; an empty result tells Build that the
    // kind is not on the board. Shapes that retry draw a new placement. Those that scan the whole
    // board leave with break, as the same board would fail again.
    for (int attempt = 0; attempt < tries && placed.empty(); ++attempt) {
        if (row.shape == Shape::Blinds) {
            // Two rows across the middle, collecting a colour that no goal of the level takes.
            int span = cols >= 9 ? 3 : 2;
            // With 9 columns the span is 3 and covers columns 3 to 5, exactly in the middle. With
            // 7 columns it is 2 and covers columns 2 and 3.
            int c0 = (cols - span) / 2;
            int c1 = c0 + span - 1;
            int r0 = Pick(rng, 1, std::max(1, board.rows - 3));
            bool free = true;
            for (int r = r0; r < r0 + 2; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    free = free && Free(board, r, c);
                }
            }
            if (!free) {
                continue;
            }
            for (int r = r0; r < r0 + 2; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    board.At(r, c) = row.ch;
                    placed.push_back({r, c});
                }
            }
            // Build leaves this colour out when it picks colour goals, which works because the
            // goals are chosen after the kinds have been placed.
            reserved.insert(color);
            // The first field runs from the top left to the bottom right cell. For r0 = 2, columns
            // 3 to 5, colour 4 and a draw of 10, the text is "1:2-3-3-5|2:0|3:4|4:10".
            sketch.blinds.push_back("1:" + std::to_string(r0) + "-" + std::to_string(c0) + "-" +
                                    std::to_string(r0 + 1) + "-" + std::to_string(c1) +
                                    "|2:0|3:" + std::to_string(color) + "|4:" + std::to_string(Pick(rng, 8, 14)));
            break;
        }
        if (row.shape == Shape::Jigsaw) {
            // A frame of four cells over books, and as many boxes as it has cells.
            std::vector<Cell> frame;
            for (const auto& [r, c] : Placement(board, rng, true)) {
                if (frame.empty() && SquareFree(board, r, c)) {
                    frame = {{r, c}, {r, c + 1}, {r + 1, c}, {r + 1, c + 1}};
                }
            }
            if (frame.empty()) {
                continue;
            }
            // The frame is marked before the boxes are looked for, so that Free keeps them off it.
            for (const auto& [r, c] : frame) {
                board.At(r, c) = 'k';
            }
            std::vector<Cell> boxes;
            for (int more = 0; more < kPlaceTries && static_cast<int>(boxes.size()) < row.most; ++more) {
                for (const auto& [r, c] : Placement(board, rng, true)) {
                    if (static_cast<int>(boxes.size()) < row.most && Free(board, r, c)) {
                        board.At(r, c) = row.ch;
                        boxes.push_back({r, c});
                    }
                }
            }
            // Fewer boxes than frame cells could not fill the frame, so the attempt is undone as a
            // whole. Writing 'o' restores the board exactly, because Free accepted only 'o' cells.
            if (static_cast<int>(boxes.size()) < row.most) {
                for (const auto& [r, c] : frame) {
                    board.At(r, c) = 'o';
                }
                for (const auto& [r, c] : boxes) {
                    board.At(r, c) = 'o';
                }
                continue;
            }
            std::string cellsText;
            // Rows and columns are joined by commas, cells by dashes: a frame with its corner at
            // (2, 3) gives "2,3-2,4-3,3-3,4".
            for (const auto& [r, c] : frame) {
                cellsText += (cellsText.empty() ? "" : "-") + std::to_string(r) + "," + std::to_string(c);
            }
            sketch.jigsaws.push_back("1:" + cellsText + "|2:0");
            placed = frame;
            placed.insert(placed.end(), boxes.begin(), boxes.end());
            break;
        }
        if (row.shape == Shape::Kite) {
            // Two kites on rows of plain pieces, each flying to the far edge; nothing else is put in their way.
            std::vector<int> lines;
            // The top and bottom rows are skipped. A line must be free from the first column to
            // the last, so one hole, obstacle or kept cell rules the row out.
            for (int r = 1; r + 1 < board.rows; ++r) {
                bool open = true;
                for (int c = 0; c < cols; ++c) {
                    open = open && Free(board, r, c);
                }
                if (open) {
                    lines.push_back(r);
                }
            }
            if (lines.size() < 2) {
                break;
            }
            std::shuffle(lines.begin(), lines.end(), rng);
            // The first kite starts at the left edge and the second at the right, on different
            // rows. On row 3 of 9 columns the first gets the text "25#13=3-0|3-8", start before
            // end.
            const std::pair<int, char> flights[2] = {{lines[0], row.ch}, {lines[1], row.deep}};
            for (const auto& [r, ch] : flights) {
                bool fromLeft = ch == row.ch;
                int start = fromLeft ? 0 : cols - 1;
                int end = fromLeft ? cols - 1 : 0;
                sketch.legend[ch] = {"", "25#13=" + std::to_string(r) + "-" + std::to_string(start) + "|" +
                                             std::to_string(r) + "-" + std::to_string(end)};
                board.At(r, start) = ch;
                placed.push_back({r, start});
                // Kinds placed after this one find the row closed, because Free refuses kept
                // cells. The kite's own cell no longer holds 'o' anyway.
                for (int c = 0; c < cols; ++c) {
                    board.keepPlain.insert(Key(r, c));
                }
            }
            break;
        }
        if (row.shape == Shape::Edges) {
            int pairs = hard ? 2 : 1;
            std::vector<int> lines;
            for (int r = 1; r + 1 < board.rows; ++r) {
                lines.push_back(r);
            }
            std::shuffle(lines.begin(), lines.end(), rng);
            for (int r : lines) {
                // Both edges must be free, so the pieces come in pairs facing each other on one
                // row. The lines are shuffled so that the choice does not favour the top rows.
                if (pairs > 0 && Free(board, r, 0) && Free(board, r, cols - 1)) {
                    board.At(r, 0) = row.ch;
                    board.At(r, cols - 1) = row.deep;
                    placed.push_back({r, 0});
                    placed.push_back({r, cols - 1});
                    --pairs;
                }
            }
            break;
        }
        if (row.shape == Shape::Juicer) {
            // One juicer, two on a hard level, mirrored; milkshakes leave through the last tile of every column.
            int juicers = hard ? 2 : row.most;
            for (const auto& [r, c] : Placement(board, rng, true)) {
                // A juicer is two cells tall. The lower one gets '-', which marks a cell covered
                // by a larger piece whose own character stands in its first cell.
                if (juicers > 0 && Free(board, r, c) && Free(board, r + 1, c)) {
                    board.At(r, c) = ch;
                    board.At(r + 1, c) = '-';
                    placed.insert(placed.end(), {{r, c}, {r + 1, c}});
                    --juicers;
                }
            }
            if (placed.empty()) {
                continue;
            }
            // They pour just above the exits, so that a milkshake has one piece to wait for.
            std::vector<Cell> above;
            // Walks up each column to its lowest tile, which becomes an exit. The cell above it is
            // added as a place to pour if it is a tile and the exit is not the lower half of a
            // juicer. This must follow the placement, since it looks for '-'.
            for (int c = 0; c < cols; ++c) {
                for (int r = board.rows - 1; r >= 0; --r) {
                    if (board.Tile(r, c)) {
                        sketch.exits.push_back({r, c});
                        if (board.Tile(r - 1, c) && board.At(r, c) != '-') {
                            above.push_back({r - 1, c});
                        }
                        break;
                    }
                }
            }
            // placed holds two cells per juicer, upper first, so steps of two visit the upper cell
            // of each one.
            for (std::size_t i = 0; i < placed.size(); i += 2) {
                auto lists = JuicerDrops(placed[i], kJuicerLists, above);
                sketch.juicerDrops.insert(sketch.juicerDrops.end(), lists.begin(), lists.end());
            }
            break;
        }
        if (row.shape == Shape::Ties) {
            // Runs of two or three buttons tied in a line, from a cell towards the middle, and their mirror image.
            int wanted = Pick(rng, 1, row.most) + (hard ? 1 : 0);
            int made = 0;
            auto run = [&](int r, int c, int length) {
                // Starts left of the middle or on it go right, the others go left, so a run and
                // its mirror image both head inwards.
                int step = c <= cols / 2 ? 1 : -1;
                // The whole run is checked before anything is written, so a blocked run leaves no
                // loose buttons or ties behind and does not count in made.
                for (int i = 0; i < length; ++i) {
                    if (!Free(board, r, c + step * i)) {
                        return;
                    }
                }
                for (int i = 0; i < length; ++i) {
                    board.At(r, c + step * i) = ch;
                    placed.push_back({r, c + step * i});
                    // Ties join neighbours: three buttons in columns 1 to 3 give two ties, 1 to 2
                    // and 2 to 3.
                    if (i + 1 < length) {
                        sketch.ties.push_back({{r, c + step * i}, {r, c + step * (i + 1)}});
                    }
                }
                ++made;
            };
            MirroredRuns(Placement(board, rng, true), cols, wanted, made, rng, run);
            continue;
        }
        if (row.shape == Shape::YoYo) {
            // A yo-yo at one end of a whole row, flying to the other end once it has gathered its pieces.
            // A row's run of tiles from its first tile to its last, with no hole between.
            struct Line {
                int r, first, last;
            };
            std::vector<Line> lines;
            for (int r = 0; r < board.rows; ++r) {
                // Holes at the ends are stepped over, so a row narrowed by the outline still
                // counts if its tiles are unbroken.
                int first = 0;
                int last = cols - 1;
                while (first < cols && !board.Tile(r, first)) {
                    ++first;
                }
                while (last > first && !board.Tile(r, last)) {
                    --last;
                }
                // The length is tested first: on a row without tiles first is cols and last is
                // cols - 1, which gives length 0. Both ends must be free, while the cells between
                // only need to be tiles and may hold obstacles.
                bool whole = last - first + 1 >= kShortestFlight && Free(board, r, first) && Free(board, r, last);
                for (int c = first; c <= last && whole; ++c) {
                    whole = board.Tile(r, c);
                }
                if (whole) {
                    lines.push_back({r, first, last});
                }
            }
            std::shuffle(lines.begin(), lines.end(), rng);
            const char chars[2] = {row.ch, row.deep};
            // chars has two entries, so the table's limit plus the extra one for hard levels must
            // not pass 2. With fewer whole rows than that, fewer yo-yos are made, and none if
            // there is no such row.
            int yoyos = std::min<int>(static_cast<int>(lines.size()), row.most + (hard ? 1 : 0));
            for (int i = 0; i < yoyos; ++i) {
                const Line& line = lines[static_cast<std::size_t>(i)];
                int r = line.r;
                bool fromLeft = Chance(rng, 0.5);
                int start = fromLeft ? line.first : line.last;
                int end = fromLeft ? line.last : line.first;
                int gather = Pick(rng, kYoYoFewest, kYoYoMost) + (hard ? 2 : 0);
                // The text holds the start with the number to gather, then the end. Colour 2 on
                // row 3, from column 0 to 8, gathering 8, gives "29#4=2#a=1>3.0-2>8|1>3.8". Two
                // yo-yos need separate characters because their texts differ.
                sketch.legend[chars[i]] = {"", "29#4=" + std::to_string(LevelColor(sketch, rng)) + "#a=1>" +
                                                   std::to_string(r) + "." + std::to_string(start) + "-2>" +
                                                   std::to_string(gather) + "|1>" + std::to_string(r) + "." +
                                                   std::to_string(end)};
                board.At(r, start) = chars[i];
                board.keepPlain.insert(Key(r, end));  // its landing cell takes nothing that stops a yo-yo
                placed.push_back({r, start});
            }
            break;
        }
        if (row.shape == Shape::Clouds) {
            // Two clouds facing each other over a rainbow along the bottom row, as long as the row allows: the
            // longest free run wins, and of runs as long the one nearest the middle.
            const int r = board.rows - 1;
            int c0 = 0;
            // An end before the start stands for no run yet: the difference is -1, so even a
            // single free cell, with difference 0, counts as longer.
            int c1 = -1;
            // Twice the distance of a run's centre from the middle column, which avoids halves. On
            // 11 columns the run 0 to 8 gives 2 and the run 1 to 9 gives 0, so the second wins.
            auto offCentre = [&](int a, int b) { return std::abs(a + b - (cols - 1)); };
            for (int from = 0; from < cols; ++from) {
                if (!Free(board, r, from)) {
                    continue;
                }
                int to = from;
                while (to + 1 < cols && to + 1 - from < kLongestRainbow && Free(board, r, to + 1)) {
                    ++to;
                }
                bool longer = to - from > c1 - c0;
                bool nearer = to - from == c1 - c0 && offCentre(from, to) < offCentre(c0, c1);
                if (longer || nearer) {
                    c0 = from;
                    c1 = to;
                }
            }
            std::vector<Cell> chain;
            if (c1 - c0 + 1 >= kShortestRainbow) {
                for (int c = c0; c <= c1; ++c) {
                    chain.push_back({r, c});
                }
            }
            // Else down a side column whose tiles are all free, top to bottom, so that nothing waits under it.
            for (int side : {0, cols - 1}) {
                // The right column is tried only if neither the bottom row nor the left column
                // gave a rainbow.
                if (!chain.empty()) {
                    break;
                }
                std::vector<Cell> column;
                for (int down = 0; down < board.rows; ++down) {
                    if (board.Tile(down, side)) {
                        column.push_back({down, side});
                    }
                }
                // The size comes first, as front and back need a column that is not empty. The
                // span then shows up holes: tiles in rows 0 to 6 without row 3 are 6 cells over a
                // span of 7, so the column is refused.
                bool straight = column.size() >= static_cast<std::size_t>(kShortestRainbow) &&
                                column.back().first - column.front().first + 1 == static_cast<int>(column.size()) &&
                                std::all_of(column.begin(), column.end(),
                                            [&](const Cell& cell) { return Free(board, cell.first, cell.second); });
                if (straight) {
                    chain = column;
                }
            }
            if (chain.empty()) {
                break;
            }
            auto text = [](const Cell& cell) { return std::to_string(cell.first) + "-" + std::to_string(cell.second); };
            bool across = chain.front().first == chain.back().first;
            // The two clouds name the same ends in opposite order. For a rainbow on row 8 from
            // column 1 to 9, the first cloud gets "41#8=4#13=8-1|8-9" and the second
            // "41#13=8-9|8-1".
            sketch.legend[row.ch] = {"", std::string("41#8=") + (across ? kBlueBelow : kBlueRight) +
                                             "#13=" + text(chain.front()) + "|" + text(chain.back())};
            sketch.legend[row.deep] = {"", "41#13=" + text(chain.back()) + "|" + text(chain.front())};
            // The chain is filled from end to end first; the clouds then overwrite its two end
            // cells, so this order must be kept.
            for (const auto& [cr, cc] : chain) {
                board.At(cr, cc) = '=';
            }
            board.At(chain.front().first, chain.front().second) = row.ch;
            board.At(chain.back().first, chain.back().second) = row.deep;
            placed = chain;
            break;
        }
        std::vector<Cell> cells = Placement(board, rng, row.blocks);
        if (row.shape == Shape::Square) {
            int blocks = 0;
            // Writes one 2 by 2 piece, its character at the top left and '-' in the other three
            // cells. SquareFree makes it a no-op when the place is taken or partly off the board.
            auto put = [&](int r, int c) {
                if (blocks < row.most && SquareFree(board, r, c)) {
                    board.At(r, c) = ch;
                    board.At(r, c + 1) = '-';
                    board.At(r + 1, c) = '-';
                    board.At(r + 1, c + 1) = '-';
                    placed.insert(placed.end(), {{r, c}, {r, c + 1}, {r + 1, c}, {r + 1, c + 1}});
                    ++blocks;
                }
            };
            for (const auto& [r, c] : cells) {
                put(r, c);
                // The mirror of a piece two columns wide starts at cols - 2 - c: on 9 columns a
                // piece at 1 and 2 is matched by one at 6 and 7. If the two would overlap, the
                // second is refused.
                put(r, cols - 2 - c);
                // Stops at the first cell that worked, so a level gets one piece or a mirrored
                // pair, even where the limit would allow a pair elsewhere.
                if (blocks > 0) {
                    break;
                }
            }
            continue;
        }
        if (row.shape == Shape::Scarf) {
            // Two to four scarfs, or two to six on a hard level. This is what is aimed for; an
            // attempt that places at least one ends the search.
            int wanted = Pick(rng, 2, row.most + (hard ? 2 : 0));
            int made = 0;
            // A run from (r, c) towards the middle, and its mirror image.
            auto run = [&](int r, int c, int length) {
                int step = c <= cols / 2 ? 1 : -1;
                for (int i = 0; i < length; ++i) {
                    if (!Free(board, r, c + step * i)) {
                        return;
                    }
                }
                for (int i = 0; i < length; ++i) {
                    board.At(r, c + step * i) = 'f';
                    placed.push_back({r, c + step * i});
                }
                // Only the two ends are stored, the starting cell first; the cells between are
                // found from the 'f' marks and the straight line.
                sketch.scarfs.push_back({{r, c}, {r, c + step * (length - 1)}});
                ++made;
            };
            MirroredRuns(cells, cols, wanted, made, rng, run);
            continue;
        }
        // Whole rows of the mirrored placement, as many as the kind may take.
        int most = std::max(2, MostCells(row.kind, tiles) + (hard ? 2 : 0));
        std::map<int, std::vector<Cell>> byRow;
        for (const auto& [r, c] : cells) {
            bool wall = row.kind == Kind::Walls;
            // A wall also needs a tile to its right, so one is not put against the board's right
            // edge or a hole there.
            if (Free(board, r, c) && (!wall || board.Tile(r, c + 1))) {
                byRow[r].push_back({r, c});
            }
        }
        std::vector<Cell> chosen;
        // Rows are taken whole or not at all, since cutting one short would break up mirrored
        // pairs. With a limit of 4 and rows of 3, 2 and 1 cells, the first and third are taken and
        // the second is passed over.
        for (const auto& [r, line] : byRow) {
            if (chosen.size() + line.size() <= static_cast<std::size_t>(most)) {
                chosen.insert(chosen.end(), line.begin(), line.end());
            }
        }
        // Walls, jam and carpet need at least two cells to count as placed; for the other kinds
        // one is enough. Nothing is written when the minimum is missed, so the next attempt starts
        // from an unchanged board.
        if (chosen.size() >= (row.kind == Kind::Walls || row.kind == Kind::Jam || row.kind == Kind::Carpet ? 2u : 1u)) {
            for (const auto& [r, c] : chosen) {
                board.At(r, c) = ch;
            }
            placed = chosen;
        }
    }
    if (row.kind == Kind::Pokers && !placed.empty()) {
        sketch.pokerDecks.push_back(
            kPokerDecks[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(kPokerDecks.size()) - 1))]);
    }
    return placed;
}

}  // namespace

int IntroLevel(Kind kind) {
    if (const KindRow* row = LateKind(kind)) {
        return row->intro;
    }
    switch (kind) {
        case Kind::Colors:
            return 1;
        case Kind::Books:
            return 15;
        case Kind::Ice:
            return 18;
        case Kind::Statues:
            return 20;
        case Kind::RingBoxes:
            return 25;
        case Kind::Cookies:
            return 27;
        case Kind::Boxes:
            return 32;
        case Kind::Ropes:
            return 38;
        case Kind::Chicks:
            return 41;
        case Kind::Lollipops:
            return 45;
        case Kind::Candles:
            return 50;
        case Kind::Petals:
            return 81;
        case Kind::Hay:
            return 91;
        case Kind::Envelopes:
            return 101;
        default:  // the later kinds come from their table
            break;
    }
    return 1;
}

int IntroLevel(Pattern pattern) {
    switch (pattern) {
        case Pattern::Belt:
            return 51;
        case Pattern::Portals:
            return 61;
        case Pattern::Gravity:
            return 71;
        default:
            return 1;
    }
}

const char* KindName(Kind kind) {
    if (const KindRow* row = LateKind(kind)) {
        return row->name;
    }
    // Indexed by the enum value, so the names must stay in enum order. A kind after Envelopes has
    // no entry here and needs a row in LateKinds, or the index runs past the end.
    static constexpr std::array<const char*, static_cast<std::size_t>(Kind::Envelopes) + 1> kNames{
        "colours", "books",  "ice",       "statues", "ring boxes", "cookies", "coloured boxes",
        "ropes",   "chicks", "lollipops", "candles", "petals",     "hay",     "envelopes"};
    return kNames[static_cast<std::size_t>(kind)];
}

const char* PatternName(Pattern pattern) {
    static constexpr std::array<const char*, static_cast<std::size_t>(Pattern::Count)> kNames{
        "outline", "chambers", "funnel", "bands", "belt", "portals", "turned gravity"};
    return kNames[static_cast<std::size_t>(pattern)];
}

Band BandOfLevel(int id) {
    // The bands repeat every 20 levels: level 36 gives 16 and is a bonus level, level 55 gives 15
    // and is super hard, and level 60 gives 0 and is normal.
    switch (id % kRhythm) {
        case 16:
            return Band::Bonus;
        case 5:
        case 10:
        case 14:
            return Band::Hard;
        case 15:
            return Band::SuperHard;
        case 1:
        case 6:
        case 11:
        case 17:
            return Band::Relief;
        default:
            return Band::Normal;
    }
}

LevelGenerator::LevelGenerator(uint64_t seed) : _seed(seed) {}

LevelSketch LevelGenerator::Generate(int id, int salt) {
    return Build(id, BandOfLevel(id), salt);
}

LevelSketch LevelGenerator::GenerateFor(int like, Band band, int salt) {
    // like decides which kinds and patterns are available, while band is chosen freely. The added
    // salt turns off introductions, even if like is the level where something first appears.
    return Build(like, band, salt + kChallengeSalt);
}

// Changes the generator: it advances _clock and updates the last pattern, the last kinds and when
// each kind was used. Building the same ids in another order can therefore give other levels.
LevelSketch LevelGenerator::Build(int id, Band band, int salt) {
    // The arithmetic is unsigned, so overflow wraps round in a defined way. The factor on id keeps
    // neighbouring levels apart: level 6 with salt 0 lies 1000003 seeds beyond level 5 with salt
    // 0.
    Rng rng(_seed * 0x9e3779b97f4a7c15ULL + static_cast<uint64_t>(id) * 1000003ULL + static_cast<uint64_t>(salt));
    LevelSketch sketch;
    sketch.id = id;
    sketch.band = band;
    ++_clock;
    bool hard = sketch.band == Band::Hard || sketch.band == Band::SuperHard;

    // The pattern: a new mechanism on its own level, otherwise anything met so far but the last one.
    std::vector<Pattern> patterns;
    // Count stands for nothing forced. The same convention is used below for the introduced kind.
    Pattern forced = Pattern::Count;
    for (int p = 0; p < static_cast<int>(Pattern::Count); ++p) {
        auto pattern = static_cast<Pattern>(p);
        if (IntroLevel(pattern) == id && salt < kChallengeSalt) {
            forced = pattern;
        }
        // Four patterns are available from level 1 and only one can be the last, so from then on
        // the list is not empty and the draw below has something to choose from.
        if (IntroLevel(pattern) <= id && pattern != _lastPattern) {
            patterns.push_back(pattern);
        }
    }
    std::vector<double> weights;
    for (Pattern p : patterns) {
        weights.push_back(PatternWeight(p));
    }
    std::discrete_distribution<std::size_t> drawPattern(weights.begin(), weights.end());
    Pattern pattern = forced != Pattern::Count ? forced : patterns[drawPattern(rng)];
    if (sketch.band == Band::Bonus && (pattern == Pattern::Portals || pattern == Pattern::Belt)) {
        // The check against the last pattern is already past, so an outline can follow an outline
        // here.
        pattern = Pattern::Outline;
    }

    Board board(0, 0);
    for (int attempt = 0; attempt < kBoardTries; ++attempt) {
        board = MakeBoard(pattern, rng);
        // Belts, portals and kept cells are stored as coordinates. Clean could remove tiles they
        // refer to and Trim would shift the rows and columns under them, so such boards are left
        // as drawn.
        if (board.portals.empty() && board.conveyors.empty()) {
            board.Clean();
            board.Trim();
        }
        if (board.Tiles() >= kMinTiles && !_boards.count(board.Signature())) {
            break;
        }
    }

    // Colours: four on easy and bonus levels, five otherwise, now and then another fifth.
    bool four =
        sketch.band == Band::Relief || sketch.band == Band::Bonus || (sketch.band == Band::Normal && Chance(rng, 0.25));
    // The fifth colour is 6 in about three of ten levels with five colours and 5 in the others.
    // The colours must be set here, before kinds are placed, because LevelColor reads them.
    sketch.colors = four ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{1, 2, 3, 4, Chance(rng, 0.3) ? 6 : 5};

    std::string idea = PatternName(pattern);
    Kind introducedKind = Kind::Count;
    std::vector<Cell> lit;  // the cells a tutorial of a kind or mechanism brought in here lights
    GuideStepSketch introGuide;
    if (sketch.band == Band::Bonus) {
        int coins = 0;
        // The count is checked between placements, not between cells. A placement is laid in full,
        // so there may be more than 8 coins, or fewer if the tries run out.
        for (int tries = 0; tries < kPlaceTries && coins < 8; ++tries) {
            for (const auto& [r, c] : Placement(board, rng, false)) {
                if (board.Tile(r, c) && board.At(r, c) == 'o' && !board.keepPlain.count(Key(r, c))) {
                    board.At(r, c) = '$';
                    ++coins;
                }
            }
        }
        sketch.moves = kBonusMoves;
        idea += " of coins";
    } else {
        // Two to four kinds, the longest unseen first, at most one shared with the level before.
        std::vector<Kind> kinds;
        std::vector<Kind> pool;
        for (int k = 0; k < static_cast<int>(Kind::Count); ++k) {
            auto kind = static_cast<Kind>(k);
            // Candles are not lit across portals; carpet and cake rolls stay off belts; milkshakes fall to the
            // bottom and clouds lie along it only on a plain board.
            bool plain = board.gravity == 0 && board.portals.empty() && board.conveyors.empty();
            bool fits = !(kind == Kind::Candles && !board.portals.empty()) &&
                        !((kind == Kind::Carpet || kind == Kind::Cakes || kind == Kind::CarpetRolls) &&
                          !board.conveyors.empty()) &&
                        !((kind == Kind::Juicers || kind == Kind::Clouds) && !plain);
            if (IntroLevel(kind) <= id && fits) {
                pool.push_back(kind);
            }
        }
        // Never more than the pool holds, so few kinds on an early level or a special board simply
        // give a smaller mix.
        int want = std::min<int>(static_cast<int>(pool.size()), hard ? Pick(rng, 3, 4) : Pick(rng, 2, 3));
        int shared = 0;
        Kind introduced = Kind::Count;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            // A kind on its first level skips the weighted draw and is certain to be chosen. It
            // leaves the pool so that it cannot be drawn again, and coming first in kinds it is
            // placed on an empty board.
            if (IntroLevel(pool[i]) == id && salt < kChallengeSalt) {
                introduced = pool[i];
                kinds.push_back(pool[i]);
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        while (static_cast<int>(kinds.size()) < want && !pool.empty()) {
            std::vector<double> weights;
            for (Kind kind : pool) {
                // A kind not yet used counts as last used at 0. One used in the build just before
                // weighs 2, one used 20 builds ago 21, so kinds that have been away longer come
                // back more readily.
                int last = _lastUsed.count(kind) ? _lastUsed[kind] : 0;
                double w = 1.0 + std::clamp(_clock - last, 0, kStaleCap);
                // Once a kind from the previous level is in, the others from that level drop to
                // weight 0, as does a kind that clashes with one already chosen.
                if ((_lastKinds.count(kind) && shared >= 1) ||
                    std::any_of(kinds.begin(), kinds.end(), [&](Kind chosen) { return Clash(kind, chosen); })) {
                    w = 0.0;
                }
                weights.push_back(w);
            }
            // A distribution over weights that are all 0 has no meaningful result, so the level
            // goes on with fewer kinds than wanted.
            if (std::all_of(weights.begin(), weights.end(), [](double w) { return w <= 0.0; })) {
                break;
            }
            std::discrete_distribution<std::size_t> draw(weights.begin(), weights.end());
            std::size_t i = draw(rng);
            shared += _lastKinds.count(pool[i]) ? 1 : 0;
            kinds.push_back(pool[i]);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        }
        bool anyGoal = false;
        std::vector<Cell> introCells;  // where the introduced kind went, for its tutorial to light
        std::set<int> reserved;        // colours that blinds collect: no goal may take them
        std::vector<std::string> used;
        // Counted once: placing replaces 'o' with other characters but makes no holes, so the
        // number stays right for the limits and goals below.
        int tiles = board.Tiles();
        bool deep = id > 120 && (hard || Chance(rng, 0.35));
        for (Kind kind : kinds) {
            // A board crowded with obstacles may have no move at all: past a share, the rest are left out.
            if (Placed(kind) && kind != introduced && board.Plain() < tiles * kMinPlainShare) {
                continue;
            }
            used.push_back(KindName(kind));
            _lastUsed[kind] = _clock;
            if (!Placed(kind)) {
                continue;
            }
            bool spawn =
                (kind == Kind::Cookies || kind == Kind::Lollipops || kind == Kind::Chicks || kind == Kind::RingBoxes) &&
                Chance(rng, 0.35);
            if (spawn) {
                int limit = kind == Kind::Chicks ? Pick(rng, 4, 6) : Pick(rng, 6, 12);
                int special = kind == Kind::Cookies ? 8 : kind == Kind::Lollipops ? 24 : kind == Kind::Chicks ? 23 : 7;
                // The kind arrives through a rule instead of standing on the map from the start,
                // so it takes no cells. For chicks with draws of 7 and 5 the text is
                // "1=23#4=7#2=5".
                sketch.spawnRules.push_back("1=" + std::to_string(special) + "#4=" + std::to_string(Pick(rng, 6, 12)) +
                                            "#2=" + std::to_string(limit));
                anyGoal = true;
                continue;
            }
            if (const KindRow* late = LateKind(kind)) {
                bool intro = kind == introduced;
                std::vector<Cell> cells = PlaceLate(*late, board, sketch, rng, deep, hard, tiles,
                                                    intro ? kPlaceTries * 4 : kPlaceTries, reserved);
                anyGoal = anyGoal || (late->goal && !cells.empty());
                // The tutorial depends on cells having been found, so it cannot point at a kind
                // that did not fit.
                if (intro && late->guide && !cells.empty()) {
                    introGuide = Look(cells, late->guide, late->goal);
                }
                continue;
            }
            char ch = 'o';
            // Drawn for each early kind, though only the boxes use it. Moving it into their case
            // would shift the random stream for the rest.
            int boxColor =
                sketch.colors[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(sketch.colors.size()) - 1))];
            switch (kind) {
                case Kind::Books:
                    // Chance stands before the level test, so the draw is made on deep boards at
                    // lower levels too. Swapping the two would change those levels.
                    ch = deep ? (Chance(rng, 0.4) && id > 400 ? 'M' : 'K') : 'k';
                    break;
                case Kind::Ice:
                    ch = deep ? 'I' : 'i';
                    break;
                case Kind::Statues:
                    ch = deep && Chance(rng, 0.5) ? 'S' : 's';
                    break;
                case Kind::RingBoxes:
                    ch = deep ? 'X' : 'x';
                    break;
                case Kind::Cookies:
                    ch = deep ? 'C' : 'c';
                    break;
                case Kind::Boxes:
                    // The character is the digit of the colour: colour 4 gives '4'.
                    ch = static_cast<char>('0' + boxColor);
                    break;
                case Kind::Ropes:
                    ch = deep ? 'Q' : 'q';
                    break;
                case Kind::Chicks:
                    ch = deep && Chance(rng, 0.5) ? 'H' : 'h';
                    break;
                case Kind::Lollipops:
                    ch = deep ? 'L' : 'l';
                    break;
                case Kind::Candles:
                    ch = Chance(rng, 0.5) ? 'd' : 'D';
                    break;
                case Kind::Petals:
                    ch = 'e';
                    break;
                case Kind::Hay:
                    ch = 'a';
                    break;
                case Kind::Envelopes:
                    ch = 'E';
                    break;
                default:
                    break;
            }
            int most = std::max(2, MostCells(kind, tiles) + (hard ? 2 : 0));
            for (int tries = 0; tries < kPlaceTries; ++tries) {
                std::vector<Cell> cells;
                for (const auto& [r, c] : Placement(board, rng, Blocks(kind))) {
                    if (board.Tile(r, c) && board.At(r, c) == 'o' && !board.keepPlain.count(Key(r, c))) {
                        cells.push_back({r, c});
                    }
                }
                if (kind == Kind::Envelopes) {
                    // An envelope lies under two cells of grass side by side.
                    std::vector<Cell> grass;
                    for (const auto& [r, c] : cells) {
                        // The cells are tested again because an earlier pair may have covered
                        // them. With (2, 3) and (2, 4) both proposed, the first writes 'E' and 'G'
                        // there, and the second then finds 'G' and is skipped.
                        if (board.Tile(r, c + 1) && board.At(r, c) == 'o' && board.At(r, c + 1) == 'o' &&
                            !board.keepPlain.count(Key(r, c + 1))) {
                            board.At(r, c) = 'E';
                            board.At(r, c + 1) = 'G';
                            grass.insert(grass.end(), {{r, c}, {r, c + 1}});
                        }
                    }
                    if (!grass.empty()) {
                        anyGoal = true;
                        introCells = kind == introduced ? grass : introCells;
                        break;
                    }
                    continue;
                }
                // A placement is used in full or not at all. After losing its taken cells it must
                // have at least two and at most the limit, otherwise another is drawn; after eight
                // failures the kind gets no cells.
                if (cells.size() >= 2 && static_cast<int>(cells.size()) <= most) {
                    for (const auto& [r, c] : cells) {
                        board.At(r, c) = ch;
                    }
                    // Ice, ropes and hay are obstacles without a goal. A level with nothing but
                    // these falls through to the colour goals below.
                    anyGoal = anyGoal || (kind != Kind::Ice && kind != Kind::Ropes && kind != Kind::Hay);
                    introCells = kind == introduced ? cells : introCells;
                    break;
                }
            }
        }
        bool colors = std::find(kinds.begin(), kinds.end(), Kind::Colors) != kinds.end();
        // Colours become goals when drawn as a kind, or as a fallback when nothing placed brought
        // a goal.
        if (colors || !anyGoal) {
            int goals = hard || Chance(rng, 0.5) ? 2 : 1;
            std::vector<int> pick;
            for (int color : sketch.colors) {
                if (!reserved.count(color)) {
                    pick.push_back(color);
                }
            }
            std::shuffle(pick.begin(), pick.end(), rng);
            goals = std::min(goals, static_cast<int>(pick.size()));
            for (int g = 0; g < goals; ++g) {
                // Halving, rounding and doubling gives an even count. On 63 tiles a single goal
                // asks for 32 pieces and two goals for 22 each, which reads like "3=22#5=22".
                int count = static_cast<int>(std::round(tiles * (goals == 1 ? 0.5 : 0.35) / 2.0)) * 2;
                sketch.colorGoals +=
                    (g ? "#" : "") + std::to_string(pick[static_cast<std::size_t>(g)]) + "=" + std::to_string(count);
            }
            if (!colors) {
                used.push_back(KindName(Kind::Colors));
            }
        }
        idea += " with";
        for (std::size_t i = 0; i < used.size(); ++i) {
            // Builds a list such as "outline with books, ice and colours": nothing but a space
            // before the first name, "and" before the last, commas between.
            idea += (i == 0 ? " " : i + 1 == used.size() ? " and " : ", ") + used[i];
        }
        // Read by the next build, which shares at most one drawn kind with this set. Bonus levels
        // do not come through here, so the set from the level before them stays in force.
        _lastKinds = std::set<Kind>(kinds.begin(), kinds.end());
        introducedKind = introduced;
        lit = introCells;
    }
    sketch.idea = idea;
    sketch.rows = board.map;
    sketch.gravity = board.gravity;
    sketch.conveyors = board.conveyors;
    sketch.portals = board.portals;
    // At most one tutorial step is added. Late kinds bring theirs ready made; the early ones and
    // the mechanisms are tested in turn after it.
    if (!introGuide.text.empty()) {
        sketch.guide.push_back(introGuide);
    } else if (introducedKind == Kind::Petals) {
        sketch.guide.push_back(Look(lit, "Petals lie under some pieces. Make matches on them to gather them!", true));
    } else if (introducedKind == Kind::Hay) {
        sketch.guide.push_back(Look(lit, "Hay covers a piece and holds it. Match beside it to clear the hay."));
    } else if (introducedKind == Kind::Envelopes) {
        sketch.guide.push_back(
            Look(lit, "Letters hide under the grass. Clear all the grass over one to find it!", true));
    } else if (forced == Pattern::Belt || forced == Pattern::Portals) {
        // The belt's cells, or the portals' mouths on both sides of the gap.
        for (int key : board.keepPlain) {
            // Turns the key back into row and column, the reverse of Key.
            lit.push_back({key / kKeyRow, key % kKeyRow});
        }
        sketch.guide.push_back(Look(lit, forced == Pattern::Belt
                                             ? "Belts carry the pieces on them one step along after every move."
                                             : "Pieces that fall into a portal come out at the other side."));
    } else if (forced == Pattern::Gravity) {
        // No cells are lit, since the change concerns the whole board.
        sketch.guide.push_back(Look({}, "On this board pieces fall the other way. Watch where they go!"));
    }
    _boards.insert(board.Signature());
    // Stores the pattern actually used, so a belt or portal pattern replaced on a bonus level is
    // remembered as an outline.
    _lastPattern = pattern;
    return sketch;
}

}  // namespace lb::dev
