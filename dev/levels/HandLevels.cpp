// Levels 1 to 50, drawn by hand: each has one idea and a board of its own. The first teach the swap, each
// special, mixes and the boosters on fixed boards; later ones bring in one kind at a time.
//
// Map characters (levels/LevelSketch.cpp): '.' no tile, 'o' a piece, r g y b p n a piece of a set colour,
// k K M books, s S statues, x X ring boxes, c C cookies, h H chicks, l L lollipops, i I ice, q Q ropes,
// d D red and yellow candles, 1-6 coloured boxes, $ coins, W walls, j jam, t carpet, f pieces under a scarf,
// % juicers, & + tied buttons, ^ ` pokers, ~ / carpet rolls, = rainbow; capital letters have two layers.
// Levels past 50 that bring in a kind of tile or element the generator cannot introduce are drawn here too.

#include "levels/HandLevels.h"

#include <algorithm>

namespace lb::dev {
namespace {

// The last id for which Level() keeps Band::Tutorial. From 21 on it turns that band into
// Band::Relief, so level 25, drawn as T, is held to Relief.
constexpr int kBeginnerLevels = 20;
// Booster ids for the first of a guide's two booster steps. The second step passes 0, when the
// booster is already picked up and the board is to be tapped.
constexpr int kHammer = 11;
constexpr int kHammerCross = 12;
constexpr int kShuffle = 13;

// Specials placed by hand on the mix and statue tutorials.
const CellSketch kGreenRowRocket{"", "1#4=2#5=2"};
const CellSketch kYellowBomb{"", "1#4=3#5=4"};
const CellSketch kRedColumnRocket{"", "1#4=1#5=3"};
// Set colours on jam and carpet, for the guided match that lands on them.
const CellSketch kRedOnJam{"|2:3#1", "#4=1"};
const CellSketch kBlueOnJam{"|2:3#1", "#4=4"};
const CellSketch kRedOnCarpet{"|2:2#1", "#4=1"};
// A red yo-yo in the corner that flies along the bottom row once it has gathered twelve pieces, and two clouds
// at the ends of a rainbow along that row.
const CellSketch kRedYoYo{"", "29#4=1#a=1>7.0-2>12|1>7.8"};
// Both clouds and the yo-yo above name row 7 and its columns 0 and 8, the ends of the bottom row
// on a board of eight rows by nine columns. If such a board changes size or the piece moves to
// another row, these strings have to change as well.
const CellSketch kCloudFromLeft{"", "41#8=4#13=7-0|7-8"};
const CellSketch kCloudFromRight{"", "41#13=7-8|7-0"};
// What the pokers deal: a row rocket and a bomb.
constexpr const char* kRocketAndBomb = "1:1|2:1=2#2=1-1=4#2=1";

// A step in which the player swaps two neighbouring cells. `from` holds the piece that completes
// the match, or the special to be used, and `to` is the cell it goes into. The mask names further
// cells that belong to the step, such as the rest of the line. The booster field keeps its
// default.
GuideStepSketch Swap(Cell from, Cell to, std::vector<Cell> mask, std::string text) {
    GuideStepSketch step;
    step.touch = {from, to};
    step.mask = std::move(mask);
    step.text = std::move(text);
    return step;
}

// A step about a booster. With an id and no cells the player picks the booster up; with 0 and a
// cell they use it on that cell; with 0 and no cell, as for the shuffle, they tap the board. The
// pick-up has to come first.
GuideStepSketch Booster(int booster, std::vector<Cell> touch, std::string text) {
    GuideStepSketch step;
    step.booster = booster;
    step.touch = std::move(touch);
    step.text = std::move(text);
    return step;
}

// Fills in what every level needs: id, idea, band, map, colour goals and colours. Guides, legends,
// move counts, spawn rules and the like are set on the result in Build(). An empty goals string
// sets no colour to collect.
LevelSketch Level(int id, std::string idea, Band band, std::vector<std::string> rows, std::string goals,
                  std::vector<int> colors = {1, 2, 3, 4}) {
    LevelSketch sketch;
    sketch.id = id;
    sketch.idea = std::move(idea);
    // Past the beginners' levels a tutorial level is a gentle one, held to the usual bands.
    sketch.band = band == Band::Tutorial && id > kBeginnerLevels ? Band::Relief : band;
    sketch.rows = std::move(rows);
    sketch.colorGoals = std::move(goals);
    sketch.colors = std::move(colors);
    return sketch;
}

// The four default colours and a fifth, brought in at level 11. A level that asks for colour 5 or
// draws a box of colour 5 passes this list.
const std::vector<int> kFive{1, 2, 3, 4, 5};

// The cells of the bottom row but the given columns.
std::vector<Cell> BottomRow(const LevelSketch& sketch, const std::vector<int>& skip) {
    std::vector<Cell> cells;
    // The map must have at least one row. Cells are chosen by column alone, so a '.' without a
    // tile would be listed too.
    const int row = static_cast<int>(sketch.rows.size()) - 1;
    for (int c = 0; c < static_cast<int>(sketch.rows.back().size()); ++c) {
        if (std::find(skip.begin(), skip.end(), c) == skip.end()) {
            cells.push_back({row, c});
        }
    }
    return cells;
}

// Draws the levels in order of id: 1 to 50 without a gap, then single ones from 121 on. Cells are
// {row, column}, counted from 0 at the top left of the map. Guides, scarfs, ties, exits and juicer
// drops all use them, so a row or column added to a map shifts what those coordinates point at.
std::vector<LevelSketch> Build() {
    std::vector<LevelSketch> all;
    // Returns a reference into the vector, which the next add may move elsewhere by growing it. So
    // each level is finished within its own block, before the next one is added.
    auto add = [&](LevelSketch sketch) -> LevelSketch& { return all.emplace_back(std::move(sketch)); };
    constexpr Band T = Band::Tutorial;

    {
        // The green piece beside the line keeps it at three.
        auto& s = add(Level(1, "the swap: three in a line", T,
                            {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooorooo", "ogrbroo", "ooooooo"}, "1=15"));
        // Guide steps name cells by position and count on the pieces drawn there, so every level
        // with a guide sets this.
        s.fixed = true;
        // The red piece at (4,3) goes down into (5,3), between the reds at (5,2) and (5,4), and
        // the blue one goes up in exchange.
        s.guide = {Swap({4, 3}, {5, 3}, {{5, 2}, {5, 4}}, "Swap two pieces side by side to make a line of three!"),
                   Look({}, "Collect the pieces shown here before your moves run out.", true)};
    }
    {
        auto& s = add(Level(
            2, "four in a line makes a rocket", T,
            {".oooooo.", "oooooooo", "oooooooo", "oooooooo", "ooogoooo", "oggbgyoo", "oooooooo", ".oooooo."}, "2=30"));
        s.fixed = true;
        // The green piece drops into the gap of the row: four in a line, the rocket where it lands; the yellow
        // piece after them keeps the line at four.
        s.guide = {Swap({4, 3}, {5, 3}, {{5, 1}, {5, 2}, {5, 4}}, "Line up four pieces to make a rocket!"),
                   Swap({5, 3}, {6, 3}, {}, "Swap the rocket to send it flying across the board.")};
    }
    {
        auto& s =
            add(Level(3, "an L or a T makes a bomb", T,
                      {"..oooo..", ".oooooo.", "oooooooo", "oooyoooo", "oooyoooo", "oyyboooo", "oooyoooo", "oooooooo"},
                      "1=30#3=40"));
        s.fixed = true;
        // With the yellow piece moved up from (6,3), column 3 is yellow in rows 3 to 5 and row 5
        // in columns 1 to 3: five cells that share (5,3). The second step starts from that cell,
        // so it counts on the bomb forming there.
        s.guide = {Swap({6, 3}, {5, 3}, {{3, 3}, {4, 3}, {5, 1}, {5, 2}}, "Match five in an L or a T to make a bomb!"),
                   Swap({5, 3}, {5, 4}, {}, "Swap the bomb to blow up everything around it.")};
    }
    {
        auto& s = add(Level(
            4, "a square of four makes a plane", T,
            {"oooooooo", "oooooooo", "oooooooo", "oooooooo", "oobbgooo", "oobrbooo", "oooooooo", "oooooooo"}, "4=30"));
        s.fixed = true;
        // The blue piece goes left into (5,3) and completes the square of rows 4 and 5, columns 2
        // and 3. The second step expects the plane at (5,3).
        s.guide = {Swap({5, 4}, {5, 3}, {{4, 2}, {4, 3}, {5, 2}}, "Match four in a square to make a plane!"),
                   Swap({5, 3}, {6, 3}, {}, "Swap the plane: it flies off to a piece you still need.")};
    }
    {
        auto& s = add(Level(
            5, "five in a line makes a rainbow", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooorooooo", "orrgrrooo", "ooogooooo"},
            "1=45#2=45"));
        s.fixed = true;
        // The rainbow is then swapped with a green piece, a colour the level asks for.
        s.guide = {Swap({5, 3}, {6, 3}, {{6, 1}, {6, 2}, {6, 4}, {6, 5}}, "Line up five to make a rainbow!"),
                   Swap({6, 3}, {7, 3}, {}, "Swap the rainbow with a piece to clear every piece of that colour.")};
    }
    {
        auto& s = add(Level(
            6, "the hammer", T,
            {"..ooooo..", ".ooooooo.", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", ".ooooooo.", "..ooooo.."},
            "2=18#3=18"));
        s.fixed = true;
        s.guide = {Booster(kHammer, {}, "Here is a hammer! Tap it to pick it up."),
                   Booster(0, {{4, 4}}, "Now tap any piece to smash it.")};
    }
    add(Level(7, "an hourglass with two colours", T,
              {"ooooooooo", ".ooooooo.", "..ooooo..", "...ooo...", "...ooo...", "..ooooo..", ".ooooooo.", "ooooooooo"},
              "1=20#4=20"));
    {
        auto& s = add(Level(
            8, "two specials swapped together", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "oooAZoooo", "ooooooooo"},
            "1=30#4=30"));
        // 'A' and 'Z' are not among the map characters listed above, so the legend can give them a
        // meaning for this level. A letter such as 'K' already stands for a book.
        s.legend = {{'A', kGreenRowRocket}, {'Z', kYellowBomb}};
        s.fixed = true;
        s.guide = {Swap({6, 3}, {6, 4}, {}, "Swap two specials together for a giant blast!"),
                   Look({}, "Mix any two specials: each pair does something new.", true)};
    }
    add(Level(9, "a plus sign", T,
              {"...ooo...", "...ooo...", "...ooo...", "ooooooooo", "ooooooooo", "ooooooooo", "...ooo...", "...ooo...",
               "...ooo..."},
              "2=16#3=16"));
    add(Level(10, "a diamond", T,
              {"....o....", "...ooo...", "..ooooo..", ".ooooooo.", "ooooooooo", ".ooooooo.", "..ooooo..", "...ooo...",
               "....o...."},
              "1=14#2=14#4=14"));
    add(Level(11, "two towers and a bridge: five colours now", T,
              {"ooo...ooo", "ooo...ooo", "ooo...ooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooo...ooo", "ooo...ooo"},
              "5=18#1=18", kFive));
    {
        auto& s =
            add(Level(12, "the shuffle", T,
                      {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}, "3=16#4=16"));
        s.fixed = true;
        s.guide = {Booster(kShuffle, {}, "A new booster: the shuffle mixes up all the pieces. Tap it!"),
                   Booster(0, {}, "Tap the board to shuffle it.")};
    }
    add(Level(13, "a wide bowl", T,
              {"ooooooooooo", "ooooooooooo", ".ooooooooo.", ".ooooooooo.", "..ooooooo..", "..ooooooo..", "...ooooo..."},
              "2=20#5=20", kFive));
    // Row 4 has no tiles at all, so no swap crosses from the upper rooms to the lower ones. The
    // doors are (3,4) and (5,4), each joining a left and a right room.
    add(Level(14, "four rooms with open doors", T,
              {"oooo.oooo", "oooo.oooo", "oooo.oooo", "ooooooooo", ".........", "ooooooooo", "oooo.oooo", "oooo.oooo"},
              "1=18#3=18#4=18", kFive));
    {
        auto& s = add(Level(
            15, "books tear beside a match", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooogooooo", "oggrooooo", "okkkkkkko"},
            ""));
        s.fixed = true;
        // The green piece completes (6,1) to (6,3), right above the books at (7,1) to (7,3), so
        // the first move reaches three of the seven.
        s.guide = {Swap({5, 3}, {6, 3}, {{6, 1}, {6, 2}, {7, 1}, {7, 2}, {7, 3}},
                        "Books tear when you make a match right next to them."),
                   Look({{7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 7}}, "Tear every book to win!", true)};
    }
    add(Level(16, "a ring of books", T,
              {"ooooooooo", "ookkkkkoo", "ookoookoo", "ooooooooo", "ookoookoo", "ookkkkkoo", "ooooooooo"}, "", kFive));
    add(Level(17, "stacked shelves", T,
              {"ooooooooo", "ooooooooo", "kKkoookKk", "ooooooooo", "ooooooooo", "oookKkooo", "ooooooooo", "ooooooooo"},
              "", kFive));
    {
        auto& s = add(Level(
            18, "ice holds a piece", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooiiiiioo", "ooiiiiioo", "ooorooooo", "oorbroooo", "ooooooooo"},
            "1=22#2=22"));
        s.fixed = true;
        s.guide = {Look({{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}},
                        "Ice holds a piece in place. Match the piece to break the ice."),
                   Swap({5, 3}, {6, 3}, {{6, 2}, {6, 4}}, "Matches and blasts break the ice too.")};
    }
    add(Level(19, "ice corners and a book heart", T,
              {"iioooooii", "iooooooii", "ookoookoo", "okkoookko", "oookokooo", "ooookoooo", "iooooooii", "iioooooii"},
              "", kFive));
    {
        auto& s = add(Level(
            20, "statues crack only in blasts", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "oAgosssss", "ooooooooo"},
            "2=20", kFive));
        // The rocket has to be on the board from the start, since a plain match does nothing to
        // statues. Swapped to (6,2), it fires along row 6 and meets the five statues in columns 4
        // to 8.
        s.legend = {{'A', kGreenRowRocket}};
        s.fixed = true;
        s.guide = {
            Look({{6, 4}, {6, 5}, {6, 6}, {6, 7}, {6, 8}}, "Statues crack only under rockets, bombs and planes."),
            Swap({6, 1}, {6, 2}, {}, "Swap the rocket to smash the statues in its row!")};
    }
    add(Level(21, "a row of statues across the middle", Band::Relief,
              {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooosssooo", "ooooooooo", "ooooooooo", "ooooooooo"},
              "2=20", kFive));
    {
        auto& s = add(Level(22, "the cross hammer", Band::Normal,
                            {".ooooooo.", "ooooooooo", "ooooooooo", "ookkkkkoo", "ooooooooo", "ookkkkkoo", ".ooooooo."},
                            "1=20", kFive));
        s.fixed = true;
        // Aimed at (3,4), the cross covers the five books of row 3 and, down column 4, the one at
        // (5,4): six of the ten books with one tap.
        s.guide = {Booster(kHammerCross, {}, "A new booster: the cross hammer. Tap it!"),
                   Booster(0, {{3, 4}}, "Tap a cell: it smashes its whole row and column.")};
    }
    add(Level(23, "a fortress of double books", Band::Hard,
              {"ooooooooo", "oKKKKKKKo", "oKoooooKo", "oKoooooKo", "oKoooooKo", "oKKKKKKKo", "ooooooooo", "ooooooooo"},
              "", kFive));
    add(Level(24, "a butterfly", Band::Relief,
              {"oo.....oo", "oooo.oooo", "ooooooooo", ".ooooooo.", "..ooooo..", ".ooooooo.", "ooooooooo", "oooo.oooo"},
              "3=24#4=24", kFive));
    {
        auto& s = add(Level(
            25, "ring boxes hide rings", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "oxoooooxo", "ooooyoooo", "ooyyrxoxo", "ooooxoooo"},
            "", kFive));
        s.fixed = true;
        s.moves = 10;  // by hand: the tuner's 11 won 93% of games on fresh seeds, above the band
        // The yellow line at (6,2) to (6,4) ends beside the box at (6,5) and above the one at
        // (7,4), so one move opens two of the five boxes. The last step shows (6,7), which that
        // match does not touch.
        s.guide = {Swap({5, 4}, {6, 4}, {{6, 2}, {6, 3}, {6, 5}, {7, 4}}, "Match next to a ring box to open it."),
                   Look({{6, 7}}, "Ring boxes fall like pieces. Find every ring!", true)};
    }
    add(Level(26, "ring boxes in the arches", Band::Normal,
              {"ooooooooo", "oxoooooxo", "ooxoooxoo", "oooxoxooo", "ooooooooo", "ooo...ooo", "ooo...ooo", "ooo...ooo"},
              "5=24", kFive));
    {
        auto& s = add(Level(
            27, "cookies stop rockets", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooCCCCooo", "ooccccooo", "oobbrgooo", "ooooboooo"},
            "4=24", kFive));
        s.fixed = true;
        // The blue piece comes up from (7,4) to make a line of three below the single cookies of
        // row 5; the green piece at (6,5) ends the line there. The double cookies of row 4 are out
        // of its reach and remain for the second step.
        s.guide = {Swap({7, 4}, {6, 4}, {{6, 2}, {6, 3}}, "Cookies crumble when you match beside them."),
                   Look({{4, 2}, {4, 3}, {4, 4}, {4, 5}}, "A rocket stops at the first cookie it hits.", true)};
    }
    // Fourteen single cookies enclose six double ones, 26 layers in all. The inner ones get a
    // match beside them only after part of the ring is gone.
    add(Level(28, "a cookie jar", Band::Normal,
              {"ooo...ooo", "ooo...ooo", "oocccccoo", "oocCCCcoo", "oocCCCcoo", "oocccccoo", "ooooooooo", "ooooooooo"},
              "", kFive));
    add(Level(29, "books behind ice", Band::Hard,
              {"ooooooooo", "ooooooooo", "iiiiiiiii", "okKkKkKko", "iiiiiiiii", "ooooooooo", "ooooooooo", "ooooooooo"},
              "", kFive));
    add(Level(30, "a staircase", Band::Relief,
              {"oo.......", "oooo.....", "oooooo...", "oooooooo.", "ooooooooo", ".oooooooo", "...oooooo", ".....oooo"},
              "1=20#5=20", kFive));
    add(Level(31, "statues and ring boxes share the floor", Band::Normal,
              {"ooooooooo", "ooooooooo", "ooooooooo", "ooxoooxoo", "ooooooooo", "ooosssooo", "ooooooooo"}, "", kFive));
    {
        auto& s = add(Level(
            32, "coloured boxes open to their colour", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooorooooo", "orrbooooo", "o111oo44o"},
            "", kFive));
        s.fixed = true;
        // The digit of a box is its colour number. The red line at (6,1) to (6,3) lies above three
        // boxes of colour 1 and opens them, while the boxes of colour 4 stay shut and serve the
        // second step.
        s.guide = {
            Swap({5, 3}, {6, 3}, {{7, 1}, {7, 2}, {7, 3}}, "A coloured box opens only to a match of its colour."),
            Look({{7, 6}, {7, 7}}, "Blasts open boxes of any colour.", true)};
    }
    add(Level(33, "a flag of coloured boxes", Band::Normal,
              {"ooooooooo", "ooooooooo", "o11ooo44o", "o22ooo55o", "ooooooooo", "ooooooooo", "ooooooooo"}, "", kFive));
    add(Level(34, "a cookie wall", Band::Hard,
              {"ooooooooo", "ooooooooo", "ooooooooo", "CCCCCCCCC", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo"},
              "", kFive));
    add(Level(35, "statues behind double ice", Band::SuperHard,
              {"ooooooooo", "oIIIIIIIo", "oIsIoIsIo", "oIIIIIIIo", "ooooooooo", "oIsIoIsIo", "ooooooooo", "ooooooooo"},
              "", kFive));
    {
        auto& s =
            add(Level(36, "coins: every match pays", Band::Bonus,
                      {"..ooooo..", ".oo$o$oo.", "oo$ooo$oo", "o$ooooo$o", "oo$ooo$oo", ".oo$o$oo.", "..ooooo.."}, ""));
        // The one bonus level. It has no colour goals and no obstacles, only ten coins among the
        // pieces, and its number of moves is given here.
        s.moves = 15;
    }
    add(Level(37, "a quiet pond", Band::Relief,
              {"...ooo...", ".ooooooo.", "ooooooooo", "ooooooooo", "ooooooooo", ".ooooooo.", "...ooo..."},
              "2=28#4=28"));
    {
        auto& s = add(Level(
            38, "ropes tie pieces down", Band::Normal,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "oqqqqqqqo", "ooooooooo", "ooooooooo", "ooooooooo"},
            "2=26#3=26", kFive));
        s.fixed = true;
        s.guide = {Look({{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}},
                        "Ropes tie pieces down: they cannot move until a match sets them free.")};
    }
    add(Level(39, "chains of ropes and books", Band::Hard,
              {"ooooooooo", "QQQQoQQQQ", "ooooooooo", "oKoKoKoKo", "ooooooooo", "QQQQoQQQQ", "ooooooooo", "ooooooooo"},
              "5=20", kFive));
    add(Level(40, "a wide field", Band::Relief,
              {"ooooooooooo", "ooooooooooo", "ooooooooooo", "ooooooooooo", "ooooooooooo", "ooooooooooo", "ooooooooooo"},
              "3=26#5=26", kFive));
    {
        auto& s = add(Level(
            41, "chicks wake only in blasts", T,
            {"ooooooooo", "ooooooooo", "oohooohoo", "ooooooooo", "ooooooooo", "oAgohhhho", "ooooooooo", "ooooooooo"},
            "", kFive));
        // As in level 20, the rocket is drawn because plain matches do not wake chicks. It fires
        // at the four in row 5; those in row 2 need specials the player makes.
        s.legend = {{'A', kGreenRowRocket}};
        s.fixed = true;
        s.guide = {
            Look({{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}}, "Chicks are woken only by rockets, bombs and planes."),
            Swap({5, 1}, {5, 2}, {}, "Send the rocket through them!")};
    }
    add(Level(42, "a nest of chicks", Band::Normal,
              {"ooooooooo", "ooooooooo", "oohooohoo", "ooooooooo", "ooohohooo", "ooooooooo", "ooooooooo"}, "3=20",
              kFive));
    add(Level(43, "two funnels", Band::Normal,
              {"oooo.oooo", "oooo.oooo", ".ooo.ooo.", ".ooo.ooo.", "..oo.oo..", "..ooooo..", "..ooooo.."},
              "1=18#2=18#5=18", kFive));
    // Twelve boxes of colour 2 close in three ring boxes. A match can land beside the ring boxes
    // only once that colour or a blast has opened a gap.
    add(Level(44, "a boxed treasure of rings", Band::Hard,
              {"ooooooooo", "oo22222oo", "oo2xxx2oo", "oo22222oo", "ooooooooo", "ooooooooo", "ooooooooo"}, "", kFive));
    {
        auto& s = add(Level(45, "lollipops break in two licks", Band::Relief,
                            {"ooooooooo", "ooooooooo", "ollolollo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo"},
                            "", kFive));
        s.spawnRules = {"1=24#4=10#2=8"};
        s.fixed = true;
        s.guide = {Look({{2, 1}, {2, 2}, {2, 4}, {2, 6}, {2, 7}},
                        "Lollipops fall like pieces. Match next to them to collect them!", true)};
    }
    add(Level(46, "a lollipop rain", Band::Normal,
              {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo"}, "", kFive));
    // The map holds only plain pieces and there are no colour goals, so the lollipops this level
    // is about have to come from this rule. It goes to the level added last and must stay directly
    // after it.
    all.back().spawnRules = {"1=24#4=12#2=12"};
    add(Level(47, "chicks locked in ice", Band::Hard,
              {"ooooooooo", "ooooooooo", "ohIIoIIho", "ooooooooo", "ohIIoIIho", "ooooooooo", "ooooooooo"}, "", kFive));
    add(Level(48, "cookies fall from the sky", Band::Normal,
              {".ooooooo.", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", ".ooooooo."}, "", kFive));
    all.back().spawnRules = {"1=8#4=10#2=14"};
    add(Level(49, "the great library", Band::SuperHard,
              {"ooooooooo", "oMoKoKoMo", "ooooooooo", "KoMoooMoK", "ooooooooo", "oMoKoKoMo", "ooooooooo", "ooooooooo"},
              "", kFive));
    {
        auto& s = add(Level(
            50, "candles light together", T,
            {"ooooooooo", "ooooooooo", "oDoooooDo", "ooooooooo", "ooooooooo", "ooooyoooo", "odyyboodo", "ooooooooo"},
            "1=18", kFive));
        s.fixed = true;
        // The yellow line at (6,2) to (6,4) ends beside the red candle at (6,1) and lights it:
        // being next to it is enough, the colours need not agree. Its partner at (6,7) is still
        // unlit, so neither burns away yet.
        s.guide = {Swap({5, 4}, {6, 4}, {{6, 1}}, "Match next to a candle to light it."),
                   Look({{6, 1}, {6, 7}}, "Once every candle of a colour is lit, they all burn away!", true)};
    }

    {
        // From here on the ids jump, so a level's place in the vector no longer follows from its
        // id: level 121 is at index 50.
        auto& s = add(Level(
            121, "walls between pieces", T,
            {"ooooooooo", "ooooooooo", "oooWoWooo", "oooWoWooo", "oooWoWooo", "oooWoWooo", "oAgWoWooo", "oooWoWooo"},
            "2=24#4=24"));
        s.legend = {{'A', kGreenRowRocket}};
        s.fixed = true;
        s.moves = 10;  // by hand: the tuner's 11 won 93% of games on fresh seeds, above the band
        s.guide = {Look({{2, 3}, {3, 3}, {4, 3}, {5, 3}, {2, 5}, {3, 5}, {4, 5}, {5, 5}},
                        "Walls stand between pieces: you cannot swap across them."),
                   Swap({6, 1}, {6, 2}, {}, "Rockets, bombs and planes break walls. Fire the rocket!")};
    }
    {
        auto& s = add(Level(
            141, "jam spreads unless wiped", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooojjjooo", "ooj!jjjoo", "oj!?!jjjo", "oojjjjjoo"},
            ""));
        // A cell has one map character: 'r' would lose the jam and 'j' would leave the colour
        // open, hence these two signs. After the swap all three red pieces, (6,2) to (6,4), lie on
        // jam, so the first move is one that wipes.
        s.legend = {{'!', kRedOnJam}, {'?', kBlueOnJam}};
        s.fixed = true;
        s.guide = {Swap({5, 3}, {6, 3}, {{6, 2}, {6, 4}}, "Jam is sticky! Match on the jam to wipe it away."),
                   Look({{7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}},
                        "Each move that wipes no jam lets it spread. Clear it all!", true)};
    }
    {
        auto& s = add(Level(161, "carpet rolls out under matches", T,
                            {".ooooo.", "ooooooo", "ooooooo", "ooooooo", "ooorooo", "tt!b!tt", ".ttttt."}, ""));
        // Red pieces that already lie on carpet. The swap puts the third at (5,3), which has none,
        // so the line takes in two carpeted cells and a bare one for the carpet to roll onto.
        s.legend = {{'!', kRedOnCarpet}};
        s.fixed = true;
        s.guide = {
            Swap({4, 3}, {5, 3}, {{5, 2}, {5, 4}}, "Make a match that touches the carpet: it rolls out under it!"),
            Look({}, "Roll the carpet out over every tile to win.", true)};
    }
    {
        auto& s = add(Level(
            181, "scarfs hold pieces down", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooorooooo", "oorbroooo", "offfoffffo"},
            ""));
        // The bottom row is written with ten characters. Dropping the last makes it nine wide like
        // the rows above and lets the second scarf run to the edge, column 8.
        s.rows.back().pop_back();
        // Each pair gives the two ends of a scarf, and the cells they span have to be the 'f'
        // cells of the map: columns 1 to 3, and 5 to 8, given from right to left. The guided line
        // at (6,2) to (6,4) lies above the first scarf only.
        s.scarfs = {{{7, 1}, {7, 3}}, {{7, 8}, {7, 5}}};
        s.fixed = true;
        s.guide = {
            Swap({5, 3}, {6, 3}, {{6, 2}, {6, 4}, {7, 1}, {7, 2}, {7, 3}},
                 "A scarf holds the pieces under it. Match beside it to pull it back!"),
            Look({{7, 5}, {7, 6}, {7, 7}, {7, 8}}, "Rockets and bombs tug scarfs too. Pull them all away!", true)};
    }
    {
        auto& s = add(Level(
            761, "a juicer pours milkshakes", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooorooooo", "orrb%oooo", "oooo-oooo"},
            ""));
        // Reads the map already stored in s. Column 4 is left out, as the juicer stands there,
        // which leaves eight exits.
        s.exits = BottomRow(s, {4});
        // It pours into the row above the exits: one match under a milkshake takes it out.
        s.juicerDrops = JuicerDrops({6, 4}, 3, {{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 5}, {6, 6}, {6, 7}, {6, 8}});
        s.fixed = true;
        s.guide = {Swap({5, 3}, {6, 3}, {{6, 1}, {6, 2}, {6, 4}, {7, 4}}, "Match beside the juicer to fill it up!"),
                   Look(s.exits, "Full, it pours a milkshake. Bring it down to the bottom row!", true)};
        // Look was given the exits alone, so the juicer's two cells are put in front of them here.
        s.guide.back().mask.insert(s.guide.back().mask.begin(), {{6, 4}, {7, 4}});
    }
    {
        auto& s = add(Level(
            851, "tied buttons go together", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "orooooooo", "rbroooooo", "oo&&&o+++"},
            "3=24", kFive));
        // Neighbours are tied in a chain, so a hit on (7,2) carries on through (7,3) to (7,4).
        // Nothing ties column 4 to column 6, so the guided line at (6,0) to (6,2) pops the first
        // group and leaves the second.
        s.ties = {{{7, 2}, {7, 3}}, {{7, 3}, {7, 4}}, {{7, 6}, {7, 7}}, {{7, 7}, {7, 8}}};
        s.fixed = true;
        s.guide = {Swap({5, 1}, {6, 1}, {{6, 0}, {6, 2}, {7, 2}, {7, 3}, {7, 4}},
                        "Tied buttons go together: match beside one to pop them all!"),
                   Look({{7, 6}, {7, 7}, {7, 8}}, "These need two hits. Pop every button to win!", true)};
    }
    {
        auto& s = add(Level(
            941, "pokers deal specials", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "oKKKoKKKo", "ooooooooo", "ooroooooo", "orbrooooo", "oo^ooo`oo"},
            "2=20", kFive));
        s.pokerDecks = {kRocketAndBomb};
        s.fixed = true;
        // The red line at (6,1) to (6,3) passes right above the first poker, (7,2). The second, at
        // (7,6), is out of its reach and can still be shown in the next step.
        s.guide = {Swap({5, 2}, {6, 2}, {{6, 1}, {6, 3}, {7, 2}},
                        "Pokers deal out specials when they break. Match beside one!"),
                   Look({{7, 6}}, "This one takes three hits. Tear every book to win!", true)};
    }
    {
        auto& s = add(Level(1031, "carpet rolls lay a line of carpet", T,
                            {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooorooo", "o~rbroo", "ttttt/t"}, ""));
        s.moves = 24;  // by hand: the tuner's 26 won 88% of games on fresh seeds, above the band
        s.fixed = true;
        // The red line at (5,2) to (5,4) ends beside the roll at (5,1), which then rolls across
        // row 5.
        s.guide = {Swap({4, 3}, {5, 3}, {{5, 1}, {5, 2}, {5, 4}},
                        "Match beside the carpet roll: it rolls carpet across its row!"),
                   Look({{6, 5}}, "This one takes two hits and rolls up its column. Carpet every tile!", true)};
    }
    {
        auto& s = add(Level(
            1661, "a yo-yo gathers its colour and flies", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooorooooo", "oorbroooo", "ooooooooo", "ooooooooo", "(kkkkkkko"},
            "4=24", kFive));
        s.legend = {{'(', kRedYoYo}};
        s.fixed = true;
        // The yo-yo needs no match beside it: the red line is in row 4, three rows above. It
        // brings three of the twelve pieces, so nine are still to come before the flight along row
        // 7, through the seven books.
        s.guide = {Look({{7, 0}}, "The yo-yo gathers pieces of its colour. Its number shows how many."),
                   Swap({3, 3}, {4, 3}, {{4, 2}, {4, 4}, {7, 0}}, "Match red pieces: they fly to the yo-yo!"),
                   Look({{7, 0}, {7, 8}}, "When its number runs out, it flies and smashes all in its way!", true)};
    }
    {
        auto& s = add(Level(
            1751, "two clouds meet over a rainbow", T,
            {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "orooooooo", "rbroooooo", "[=======]"},
            ""));
        s.legend = {{'[', kCloudFromLeft}, {']', kCloudFromRight}};
        s.moves = 13;  // by hand: the tuner's 15 won 97% of games on fresh seeds, above the band
        s.fixed = true;
        // The red line at (6,0) to (6,2) touches the left cloud from above, at (7,0). Seven
        // rainbow cells lie between the two clouds at the start.
        s.guide = {Swap({5, 1}, {6, 1}, {{6, 0}, {6, 2}, {7, 0}}, "Match beside a cloud: it floats along the rainbow!"),
                   Look({{7, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 7}, {7, 8}},
                        "Bring the two clouds together to collect them!", true)};
    }
    return all;
}

}  // namespace

// Builds the list on the first call and returns the same one after that. Build() copies sketches
// and colour lists that are themselves initialized at program start, so a static initializer in
// another source file must not call this.
const std::vector<LevelSketch>& HandLevels() {
    static const std::vector<LevelSketch> levels = Build();  // NOLINT: built once, never changed
    return levels;
}

}  // namespace lb::dev
