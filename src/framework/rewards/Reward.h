#pragma once
// What a player receives: a reward type and a count, written in configuration files as "type:count". Rewards are
// shared, so a count raised through AddCount is seen by every holder.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

enum class RewardType : int32_t {
    None = 0,
    Coins = 1,
    Life = 20,
    UnlimitedLives = 21,
    Booster_1 = 31,   // pre-level RowCol
    Booster_2 = 32,   // pre-level Bomb
    Booster_3 = 33,   // pre-level Rainbow
    Booster_11 = 34,  // in-level Hammer
    Booster_12 = 35,  // in-level HammerCross
    Booster_13 = 36,  // in-level Shuffle
    Add_5_Moves = 37,
    Add_3_Moves = 38,
    UnlimitedBooster_1 = 41,
    UnlimitedBooster_2 = 42,
    UnlimitedBooster_3 = 43,
    Star = 50,
    Tulip = 51,
    DoubleReward = 60,
    RandomBooster = 100,
    RandomPreBooster = 200,
    RandomGameBooster = 300,
    MergeItem = 400,
    MergeEnergy = 401,
    MergePicture = 402,
};

bool IsDefinedValue(RewardType type);

class Reward;
using RewardPtr = std::shared_ptr<Reward>;

class Reward {
  public:
    Reward() = default;
    Reward(RewardType type, int32_t count) : _type(type), _count(count) {}
    // From "type:count"; pieces that are not numbers read as 0, further pieces are ignored.
    explicit Reward(std::string_view text);
    virtual ~Reward() = default;

    RewardType Type() const { return _type; }
    void SetType(RewardType type) { _type = type; }
    // Minutes for timed types, draws for the random booster types.
    int32_t Count() const { return _count; }
    void SetCount(int32_t count) { _count = count; }
    // Saturates instead of wrapping.
    void AddCount(int32_t count);

    // The text form "type:count".
    virtual std::string GetRewardCfg() const;

    // Debug description and name, for configuration dumps and logs.
    std::string GetRewardInfo() const { return GetRewardInfo(_type, _count); }
    static std::string GetRewardInfo(RewardType type, int32_t count);
    static std::string GetRewardName(RewardType type);

    // Timed rewards count minutes.
    static bool IsTimed(RewardType type);

    static RewardType RandomBoosterType();
    static RewardType RandomPreBoosterType();
    static RewardType RandomGameBoosterType();

    // Sorts `rewards` by type (in place) and returns new rewards with every random booster entry expanded into
    // single boosters, each avoiding the types already given for up to 10 draws.
    static std::vector<RewardPtr> GenerateRewards(std::vector<RewardPtr>& rewards);

    // A list written as reward texts separated by `separator` (";" in most configuration files).
    static std::vector<RewardPtr> ParseList(std::string_view text, char separator = ';');

  private:
    RewardType _type = RewardType::None;
    int32_t _count = 0;
};

}  // namespace lb
