#pragma once
// The rows of the order file: fixed orders written by the designers, and the merge level bands that say how
// many orders may be open and which difficulty bands random orders are drawn from.

#include <map>
#include <string>
#include <vector>

#include "merge/core/config/MergeTypes.h"

namespace lb {
class JsonData;
}

namespace lb::merge {

class OrderCfg {
  public:
    OrderCfg() = default;
    explicit OrderCfg(const JsonData* json);

    bool HasItem() const { return (Order1ID != 0 && Order1Level != 0) || (Order2ID != 0 && Order2Level != 0); }

    int32_t OrderID = 0;
    // The order may open once this album rank is claimed ("LevelLimit" "album|rank").
    int32_t AlbumID = 0;
    int32_t Rank = 0;
    int32_t Order1ID = 0;
    int32_t Order1Level = 0;
    int32_t Order2ID = 0;
    int32_t Order2Level = 0;
    std::vector<int32_t> PreOrderIDs;
    // Below 1: a character from the pool.
    int32_t Character = 0;
};

class OrderDifficultyCfg {
  public:
    OrderDifficultyCfg() = default;
    explicit OrderDifficultyCfg(const JsonData* json);

    int32_t Difficulty() const { return Upper; }

    int32_t Lower = 0;
    int32_t Upper = 0;
    int32_t Chance = 0;
    int32_t Limit = 0;

    bool operator==(const OrderDifficultyCfg&) const = default;
};

// A band of merge levels (album x 100 + claimed rank).
class LevelCfg {
  public:
    LevelCfg() = default;
    explicit LevelCfg(const JsonData* json);

    int32_t Level() const { return LevelEnd; }

    int32_t LevelStart = 0;
    int32_t LevelEnd = 0;
    int32_t MaxOrder = 0;
    // Ordered by rising Upper.
    std::vector<OrderDifficultyCfg> OrderDifficulty;
    // Limit by difficulty; a later band with the same Upper wins.
    std::map<int32_t, int32_t> Limits;
};

// Reads "a|b" into the key a x 100 + b; anything but two pieces gives 0.
int32_t ReadLevelKeyText(const std::string& text);

}  // namespace lb::merge
