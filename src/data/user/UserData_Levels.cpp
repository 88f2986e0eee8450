// The player record's bookkeeping of level results.
#include "data/DataManager.h"
#include "data/Saturating.h"
#include "data/user/PlayerFeatureLinks.h"
#include "data/user/UserData.h"
#include "economy/LivesData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/level/OneShotData.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"

namespace lb {

// The handles come back in grant order: stars, coins, then tulips if the level has them. Without
// game data nothing is changed or saved.
std::vector<RewardPtr> UserData::LevelCompleted(const GameData* gameData) {
    std::vector<RewardPtr> granted;
    if (!gameData) {
        return granted;
    }
    const LevelType type = gameData->LevelType();
    switch (type) {
        case LevelType::Main:
        case LevelType::OneShot: {
            // Only a win on the current level moves the player on. With level 10 unlocked, winning
            // 10 unlocks 11, while winning 7 again leaves 10 in place; the rewards below are
            // granted in both cases.
            if (gameData->LevelID() == CurrentLevelID()) {
                _unlockedLevelID = SaturatingAdd32(_unlockedLevelID, 1);
            }
            // AddReward takes a shared reward, so the level's own one is copied. A reward that
            // yields no handle, such as one with a negative amount, is left out of the result.
            auto grant = [&](const Reward& reward) {
                if (RewardPtr handle = AddReward(std::make_shared<Reward>(reward), 1, true)) {
                    granted.push_back(std::move(handle));
                }
            };
            grant(gameData->StarReward());
            grant(gameData->CoinReward());
            if (gameData->TulipReward()) {
                grant(*gameData->TulipReward());
            }
            _links->StickerLevelCompleted();
            _isFirstTry = true;
            break;
        }
        case LevelType::TreasureChallenge:
            _links->TreasureChallengeCompleted();
            _links->StickerLevelCompleted();
            break;
        case LevelType::MagicChallenge:
            // magic challenges keep their own results and lives
            _links->MagicChallengeCompleted();
            // Leaves before the shared steps below, so a magic challenge brings no merge energy,
            // leaves the level mark alone and does not reach the save here.
            return granted;
        default:
            break;
    }
    if (IsMergeUnlocked()) {
        // For example, a doubled collection with multiple 3 and an energy reward of 5 gives 2 x 3
        // = 6, then 6 x 5 = 30. Each product saturates on its own.
        const int32_t doubled = gameData->CollectionDouble ? 2 : 1;
        const int32_t energy = SaturatingProduct32(SaturatingProduct32(doubled, gameData->GetMultiple()),
                                                   gameData->EnergyReward().Count());
        // The success popup shows it on its counter as its icons land (EnergyData::AddTempEnergy).
        MergeData()->GetEnergyData().Gain(energy);
    }
    // Cleared before the save, so that the stored record does not carry the mark of a level that
    // has already ended.
    _livesData->ClearLevelMark();
    if (type == LevelType::OneShot) {
        OneShotData()->LevelEnded(*gameData);
    }
    _links->EventsLevelCompleted(*gameData);
    DataManager::SaveUserData();
    // The merge record lives in a file of its own, which is why it gets a second save.
    if (_mergeData) {
        (void)_mergeData->Save();  // keeps its changed mark when the write fails
    }
    return granted;
}

void UserData::LevelFail(const GameData* gameData) {
    if (!gameData) {
        return;
    }
    const LevelType type = gameData->LevelType();
    if (type == LevelType::MagicChallenge) {
        _links->MagicChallengeFail();
        return;
    }
    _livesData->ClearLevelMark();
    _livesData->Use();
    if (type == LevelType::Main || type == LevelType::OneShot) {
        _isFirstTry = false;
    }
    // This block runs after the general one above and overrides it: the first try has just been
    // marked as over, but the player now faces a new level, so it is set back to true. Losing
    // one-shot level 12 with 12 unlocked leaves 13 unlocked and a fresh first try.
    if (type == LevelType::OneShot) {
        // a lost one-shot level is not replayed
        OneShotData()->LevelEnded(*gameData);
        _isFirstTry = true;
        _unlockedLevelID = SaturatingAdd32(_unlockedLevelID, 1);
    }
    _links->EventsLevelFail(*gameData);
    DataManager::SaveUserData();
}

void UserData::CheckCostLife() {
    // The life check stands first because it does the charging. With the operands swapped, it
    // would be skipped once the unlocked level is past MaxLevelCount.
    if (_livesData->CheckCostLife() && _unlockedLevelID <= LevelConstant::MaxLevelCount) {
        _isFirstTry = false;
    }
    _links->MagicChallengeCheckCostLife();
    // Gets the whole player record and runs before the save, so that whatever it changes there is
    // stored too.
    OneShotData()->CheckExitLevel(*this);
    DataManager::SaveUserData();
}

// The level argument is ignored; the merge record alone decides. The first call may read that
// record from its file.
bool UserData::IsMergeUnlocked(int) {
    return MergeData()->IsUnlocked();
}

}  // namespace lb
