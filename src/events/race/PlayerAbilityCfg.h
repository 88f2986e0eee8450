#pragma once
// The model behind the race's simulated opponents: their ability classes at a round's start, the levels they
// finish while the player is away, and their chances to lose, skip or catch up a turn.

#include <array>

#include "events/EventServices.h"
#include "events/race/RaceCfg.h"

namespace lb::events {

enum class RacePlayerAbility { Expert = 0, Pro = 1, Good = 2, Normal = 3, Bad = 4 };

class PlayerAbilityCfg {
  public:
    static constexpr int kAutoPlayStartMinTimeEarly = 900;
    static constexpr int kAutoPlayStartMinTime = 1200;
    static constexpr int kPlayLevelMinTime = 130;
    static constexpr float kEarlyShare = 0.35f;

    // winNum and loseNum are the rounds won and lost (retried) in the current race.
    static std::array<RacePlayerAbility, 4> CreatePlayerAbility(EventRandom& random, RaceType type, int winNum,
                                                                int loseNum);
    // Levels an opponent finished since levelEndedTime (server seconds); 0 without a server time.
    static int GetLevelNumFromEndedTime(const EventClock& clock, double levelEndedTime, RacePlayerAbility ability,
                                        int levels, int goalLevels);
    static float GetLevelFailRate(RaceType type, int ability);
    static float GetLevelMissRate(RaceType type, int ability);
    static float GetLevelConsecutiveRate(RaceType type, int ability);

    // Seconds per level, early or not, and the most levels counted at once.
    static int LevelTime(RacePlayerAbility ability, bool early);
    static int LevelCap(RacePlayerAbility ability);
};

}  // namespace lb::events
