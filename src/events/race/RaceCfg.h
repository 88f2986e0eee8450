#pragma once
// The race's static configuration: rounds with their goals and the reward box of each winning ranking.

#include <map>
#include <string_view>
#include <vector>

#include "events/EventServices.h"

namespace lb::events {

enum class RaceType { None = 0, Sled = 1, Knight = 2 };

struct RaceBoxCfg {
    RaceType Type = RaceType::None;
    int RoundID = 0;
    int Ranking = 0;
    std::vector<Reward> Rewards;  // sorted by type
};

class RaceRoundCfg {
  public:
    // The three reward texts belong to rankings 1, 2 and 3; an empty text gives a box without rewards.
    RaceRoundCfg(RaceType type, int roundID, int levels, const std::string_view (&rewardTexts)[3]);

    RaceType Type() const { return _type; }
    int RoundID() const { return _roundID; }
    int Levels() const { return _levels; }
    const RaceBoxCfg* GetRewardBox(int ranking) const;

  private:
    RaceType _type;
    int _roundID;
    int _levels;
    std::map<int, RaceBoxCfg> _boxes;
};

class RaceCfg {
  public:
    static constexpr int MaxRound = 3;

    explicit RaceCfg(RaceType type) : _type(type) {}
    // A later round with the same id replaces the earlier one.
    void AddRound(const RaceRoundCfg& round);

    RaceType Type() const { return _type; }
    const RaceRoundCfg* GetRaceRoundCfg(int roundID) const;
    const RaceRoundCfg* GetFirstRaceRoundCfg() const { return GetRaceRoundCfg(1); }
    const RaceRoundCfg* GetNextRaceRoundCfg(const RaceRoundCfg* current) const;
    static bool IsFirstRaceRound(int roundID) { return roundID == 1; }
    static bool IsLastRaceRound(int roundID) { return roundID == MaxRound; }

  private:
    RaceType _type;
    std::map<int, RaceRoundCfg> _rounds;
};

}  // namespace lb::events
