/*
 * Fills the analytics record of a level attempt, turning plain numbers into enum values only
 * inside their known range and adding up displays and coins as they are reported.
 */
#include "puzzle/model/level/TAEventLevel.h"

#include <algorithm>
#include <climits>

namespace lb {

TAEventLevel::TAEventLevel(int levelType, int32_t levelID, int32_t round, int32_t group) : LevelID(levelID) {
    LevelType = levelType >= 1 && levelType <= 4 ? static_cast<TALevelType>(levelType) : TALevelType::None;
    // Only the number that belongs to the kind is kept: type 3 with round 2 and group 5 stores
    // group 5 and leaves LevelRound at 0.
    if (LevelType == TALevelType::MagicChallenge) {
        LevelGroup = group;
    } else if (LevelType == TALevelType::TreasureChallenge) {
        LevelRound = round;
    }
}

void TAEventLevel::PlayOnDisplay(bool hasFreeButton) {
    ++PlayOnDisplayNum;
    if (hasFreeButton) {
        ++PlayOnFreeDisplayNum;
    }
}

void TAEventLevel::AddUsedCoins(int32_t coins) {
    // Added in 64 bits, because signed 32-bit overflow is undefined; the result then stops at the
    // int32 limits.
    UsedCoins = static_cast<int32_t>(std::clamp<int64_t>(int64_t{UsedCoins} + coins, INT32_MIN, INT32_MAX));
}

void TAEventLevel::SetLevelEndStatus(int endStatus) {
    EndStatus = endStatus >= 1 && endStatus <= 4 ? static_cast<TALevelEndStatus>(endStatus) : TALevelEndStatus::Unknow;
}

void TAEventLevel::SetStickerCollect(int32_t value, bool allUnlocked, bool claimsAvatar, int32_t passedLevels) {
    if (value == 0) {
        StickerCollect = 0;
    } else if (allUnlocked) {
        StickerCollect = 2000;
    } else if (claimsAvatar) {
        StickerCollect = 1000;
    } else {
        StickerCollect = passedLevels;
    }
}

}  // namespace lb
