#pragma once
// What a player is about to lose by giving up a level, as listed by the warning bubbles of the continue and quit
// popups. The numbers also select the bubbles' texts.

#include <cstdint>
#include <string>
#include <vector>

namespace lb {

enum class RentionType : int32_t {
    OneShot = 10,
    TreasureQuest = 20,
    SuperRainbow = 30,
    Collection = 40,
    RaceChallenge = 50,
    MergeEnergy = 60,
    BrokenRoom = 70,  // the first-try tulips
    Coin = 80,
};

// The text key of a first-try bubble: "RetentionBubble.Info" with "_20" for a quest round and "_50" for a race
// round among the entries, or "_11" with neither.
inline std::string FirstTryRetentionKey(const std::vector<RentionType>& entries) {
    std::string suffix;
    for (RentionType wanted : {RentionType::TreasureQuest, RentionType::RaceChallenge}) {
        for (RentionType entry : entries) {
            if (entry == wanted) {
                suffix += "_" + std::to_string(static_cast<int32_t>(wanted));
                break;
            }
        }
    }
    return "RetentionBubble.Info" + (suffix.empty() ? std::string("_11") : suffix);
}

}  // namespace lb
