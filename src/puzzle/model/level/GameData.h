#pragma once
// One attempt at one level: its status, goals, moves, boosters, rewards and the flags and counters of
// the attempt.

#include <memory>
#include <optional>
#include <vector>

#include "framework/rewards/Reward.h"
#include "puzzle/model/level/Goal.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/model/level/TAEventLevel.h"

namespace lb {

class GameCfg;

enum class GameStatus : int {
    Initing = 0,
    Preparing = 1,
    Playing = 2,
    Paused = 3,
    Completed = 4,
    LevelCompleted = 5,
    BonusEffect = 6,
    Fail = 7,
    Success = 8,
};

enum class LevelEndStatus : int { Unknow = 0, Success = 1, Fail = 2, Exit = 3, ShuffleFail = 4 };

// A pre-level booster chosen in the start popup.
struct PreBoosterChoice {
    int BoosterType = 0;
    bool IsGuide = false;
    bool IsUnlimited = false;
    bool IsVideo = false;
    bool HasBeenUsed = false;
};

class GameData {
  public:
    // `isFirstTry` is the player's first-try flag; `gameCfg` the global tuning, none when not loaded.
    GameData(LevelPtr level, bool isFirstTry, const GameCfg* gameCfg);
    GameData(LevelCfgPtr levelCfg, bool isFirstTry, const GameCfg* gameCfg);

    void InitGame(LevelPtr level);

    GameStatus Status = GameStatus::Initing;
    LevelPtr Level;
    std::shared_ptr<lb::Goal> Goal = std::make_shared<lb::Goal>();
    int Moves = 0;
    bool NeedCostLife = false;
    int PlayOnCount = 0;
    bool DidPlayOnVideo = false;
    int PlayOnVideoCount = 0;  // continues paid by a video in this attempt
    int CollectionType = 0;    // the collect event's item type; 0 when no event applies
    bool CollectionDouble = false;
    bool IsSuperRainbowActivated = false;
    bool Shuffling = false;
    int MatchCombo = 0;
    int UsedCoins = 0;
    float PaidInUSD = 0.0f;
    lb::LevelEndStatus LevelEndStatus = lb::LevelEndStatus::Unknow;
    bool IsFirstTry = false;
    int StickerID = 0;
    // The attempt's analytics record, filled over the level and reported when it ends.
    std::shared_ptr<lb::TAEventLevel> TAEventLevel;

    std::vector<PreBoosterChoice>& PreBoosters() { return _preBoosters; }
    const Reward& StarReward() const { return _starReward; }
    const Reward& CoinReward() const { return _coinReward; }
    const Reward& EnergyReward() const { return _energyReward; }
    const std::optional<Reward>& TulipReward() const { return _tulipReward; }

    int LevelID() const { return Level ? Level->LevelID : 0; }
    lb::LevelType LevelType() const { return Level ? Level->LevelType : lb::LevelType::Main; }
    LevelCfgPtr LevelCfg() const { return Level ? Level->LevelCfg() : nullptr; }
    bool IsOutOfMoves() const { return Moves < 1; }

    // The collect event's state for this attempt (none for magic-challenge levels).
    void CheckCollection(bool eventActive, bool eventCollectedAll, int eventType, bool doubleReward);
    void CheckSuperRainbow(bool eventActive, bool activated);
    void AddMoves(int n) { Moves += n; }
    void ConsumeMoves(int n) { Moves -= n; }
    void PlayOn() { ++PlayOnCount; }
    void PlayOnVideo() {
        DidPlayOnVideo = true;
        ++PlayOnVideoCount;
    }
    void AddMatchCombo() { ++MatchCombo; }
    void ClearMatchCombo() { MatchCombo = 0; }
    void AddBonusCoins(int coins) { _coinReward.AddCount(coins); }
    void AddUsedCoins(int coins) { UsedCoins += coins; }
    void AddPaidUSD(float dollars) { PaidInUSD += dollars; }
    void SetStickerID(int id);
    // At the end: the end status, a won main level's coins, the coins spent and the dollars paid.
    void UpdateTAEventLevel();

    // Tulips a won level pays: 1 on a later try, else 2 (4 above level 100) times the level's multiple.
    int GetLevelTulips() const;
    // 1, 2 or 3 for a main level by difficulty, 5 for a one-shot level, 1 otherwise.
    int GetMultiple() const;

  private:
    const GameCfg* _gameCfg = nullptr;
    bool _playerFirstTry = false;
    std::vector<PreBoosterChoice> _preBoosters;
    Reward _starReward{RewardType::Star, 1};
    Reward _coinReward{RewardType::Coins, 0};
    Reward _energyReward{RewardType::MergeEnergy, 3};
    std::optional<Reward> _tulipReward;
};

}  // namespace lb
