/*
 * Sets up one attempt at a level and derives what winning it pays. The constructor runs InitGame
 * first, which resets counters and works out coins, stars and tulips from the level's kind and
 * difficulty, and only then builds the analytics record from the stored level. The event checks
 * fill in optional flags, and UpdateTAEventLevel passes the final totals to the record, so end
 * status, coins and dollars have to be set before it is called.
 */
#include "puzzle/model/level/GameData.h"

#include "data/config/GameCfg.h"

namespace lb {

GameData::GameData(LevelPtr level, bool isFirstTry, const GameCfg* gameCfg)
    : _gameCfg(gameCfg), _playerFirstTry(isFirstTry) {
    InitGame(std::move(level));
    TAEventLevel = Level ? std::make_shared<lb::TAEventLevel>(static_cast<int>(Level->LevelType), Level->LevelID,
                                                              Level->LevelRound, Level->LevelGroup)
                         : std::make_shared<lb::TAEventLevel>();
    // LevelType() answers Main when there is no level, so the flag is set in that case too.
    if (LevelType() == lb::LevelType::Main) {
        TAEventLevel->SetFirstTry(isFirstTry);
    }
}

GameData::GameData(LevelCfgPtr levelCfg, bool isFirstTry, const GameCfg* gameCfg)
    : GameData(levelCfg ? std::make_shared<lb::Level>(lb::LevelType::Main, levelCfg) : nullptr, isFirstTry, gameCfg) {}

void GameData::InitGame(LevelPtr level) {
    Level = std::move(level);
    Status = GameStatus::Initing;
    Moves = 0;
    Goal = std::make_shared<lb::Goal>();
    NeedCostLife = false;
    PlayOnCount = 0;
    DidPlayOnVideo = false;
    MatchCombo = 0;
    // Has to be set before GetLevelTulips runs below, which reads it.
    IsFirstTry = _playerFirstTry;
    if (!Level) {
        return;
    }
    Moves = Level->Moves();
    Goal->Init(Level->GoalCfg());
    // A bonus level leaves here, before any level coins or tulips are set up.
    if (Goal->IsBonusLevel()) {
        return;
    }
    // Without a loaded config the coin amounts come from a default-built GameCfg, while the tulip
    // count falls to 0.
    GameCfg coins = _gameCfg ? *_gameCfg : GameCfg();
    if (Level->LevelType == lb::LevelType::OneShot) {
        _coinReward.AddCount(coins.LevelCoinsOneShot);
        _starReward = Reward(RewardType::Star, 3);
    } else {
        switch (Level->LevelDifficulty) {
            case LevelDifficulty::Normal:
                _coinReward.AddCount(coins.LevelCoinsNormal);
                break;
            case LevelDifficulty::Hard:
                _coinReward.AddCount(coins.LevelCoinsHard);
                break;
            case LevelDifficulty::SuperHard:
                _coinReward.AddCount(coins.LevelCoinsSuperHard);
                break;
            default:
                break;
        }
        // These two challenge kinds keep the coins just added, but no tulip reward is set up for
        // them.
        if (Level->LevelType == lb::LevelType::TreasureChallenge || Level->LevelType == lb::LevelType::MagicChallenge) {
            return;
        }
    }
    _tulipReward = Reward(RewardType::Tulip, GetLevelTulips());
}

int GameData::GetMultiple() const {
    if (!Level) {
        return 1;
    }
    if (Level->LevelType == lb::LevelType::OneShot) {
        return 5;
    }
    if (Level->LevelType == lb::LevelType::Main) {
        switch (Level->LevelDifficulty) {
            case LevelDifficulty::Hard:
                return 2;
            case LevelDifficulty::SuperHard:
                return 3;
            default:
                return 1;
        }
    }
    return 1;
}

int GameData::GetLevelTulips() const {
    if (!_gameCfg) {
        return 0;
    }
    return GameCfg::GetLevelTulips(IsFirstTry, LevelID(), GetMultiple());
}

void GameData::CheckCollection(bool eventActive, bool eventCollectedAll, int eventType, bool doubleReward) {
    if (LevelType() == lb::LevelType::MagicChallenge) {
        return;
    }
    // Otherwise the fields are left as they were, so a type of 0 goes on meaning that no event
    // applies.
    if (eventActive && !eventCollectedAll) {
        CollectionType = eventType;
        CollectionDouble = doubleReward;
    }
}

void GameData::CheckSuperRainbow(bool eventActive, bool activated) {
    if (LevelType() == lb::LevelType::MagicChallenge) {
        return;
    }
    if (eventActive) {
        IsSuperRainbowActivated = activated;
        TAEventLevel->SuperRainbowStatus =
            activated ? TASuperRainbowStatus::Activated : TASuperRainbowStatus::Unactivated;
    }
}

void GameData::SetStickerID(int id) {
    StickerID = id;
}

void GameData::UpdateTAEventLevel() {
    TAEventLevel->SetLevelEndStatus(static_cast<int>(LevelEndStatus));
    lb::LevelType type = LevelType();
    // The coin reward also holds what AddBonusCoins added, so the record gets the level's coins
    // and the extra ones together. After a lost level, or for other level kinds, BonusCoins is
    // left alone.
    if (LevelEndStatus == lb::LevelEndStatus::Success &&
        (!Level || type == lb::LevelType::Main || type == lb::LevelType::OneShot)) {
        TAEventLevel->BonusCoins = _coinReward.Count();
    }
    TAEventLevel->AddUsedCoins(UsedCoins);
    TAEventLevel->AddPaidInUSD(PaidInUSD);
}

}  // namespace lb
