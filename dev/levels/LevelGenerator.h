#pragma once
// The seeded generator of the levels after the hand-drawn ones. A board is built from a designed pattern
// (a symmetric outline, chambers, a funnel, bands, a belt, portals, turned gravity), dressed with two to four
// kinds the player has met, and never repeats an earlier board. The same seed gives the same levels.

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>

#include "levels/LevelSketch.h"

namespace lb::dev {

// A kind of obstacle or goal the generator mixes in, and the level that introduces it.
enum class Kind {
    Colors,
    Books,
    Ice,
    Statues,
    RingBoxes,
    Cookies,
    Boxes,
    Ropes,
    Chicks,
    Lollipops,
    Candles,
    Petals,
    Hay,
    Envelopes,
    Walls,
    Jam,
    Carpet,
    Scarfs,
    Toasters,
    Jars,
    Fridges,
    Pinatas,
    CrystalBalls,
    Snowmen,
    Glass,
    Billiards,
    Plasma,
    Hydrangeas,
    Safes,
    Wardrobes,
    FireTrucks,
    Cakes,
    Blinds,
    Jigsaws,
    Rabbits,
    CatHouses,
    Kites,
    Juicers,
    Buttons,
    Pokers,
    CarpetRolls,
    YoYos,
    Clouds,
    Count
};

// The outline families of the boards.
enum class Pattern { Outline, Chambers, Funnel, Bands, Belt, Portals, Gravity, Count };

int IntroLevel(Kind kind);
int IntroLevel(Pattern pattern);
const char* KindName(Kind kind);
const char* PatternName(Pattern pattern);

// The band of a generated level from its place in the rhythm of twenty.
Band BandOfLevel(int id);

class LevelGenerator {
  public:
    explicit LevelGenerator(uint64_t seed);

    // Levels must be asked for in rising order, so that the memory of earlier boards and kinds is the same
    // whichever range is made. `salt` asks for another board for the same level.
    LevelSketch Generate(int id, int salt = 0);
    // A level of a challenge ladder: as a level of about `like`, held to `band`.
    LevelSketch GenerateFor(int like, Band band, int salt);

  private:
    LevelSketch Build(int id, Band band, int salt);
    uint64_t _seed;
    std::set<std::string> _boards;
    std::map<Kind, int> _lastUsed;  // by the count of boards made, when the kind was last used
    int _clock = 0;
    Pattern _lastPattern = Pattern::Count;
    std::set<Kind> _lastKinds;
};

}  // namespace lb::dev
