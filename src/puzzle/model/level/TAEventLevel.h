#pragma once
// The analytics record of one level attempt, which the level's record owns and fills while the level runs.

#include <cstdint>

#include "puzzle/model/level/TALevelType.h"

namespace lb {

enum class TALevelPlayOnFree : int32_t { None = 0, Guide = 1, Video = 2 };
enum class TALevelEndStatus : int32_t { Unknow = 0, Success = 1, Fail = 2, Exit = 3, ShuffleFail = 4 };
enum class TASuperRainbowStatus : int32_t { Unknow = 0, Unactivated = 1, Activated = 2 };

// One level attempt, filled over the level and reported when it ends.
struct TAEventLevel {
    TAEventLevel() = default;
    // From a level's type number (1 to 4 are reported, anything else is None), id, round and group.
    TAEventLevel(int levelType, int32_t levelID, int32_t round, int32_t group);

    void PlayOnDisplay(bool hasFreeButton);
    void PlayOn() { ++PlayOnNum; }
    void PlayOnForFree(TALevelPlayOnFree playOnFree) { PlayOnFree = playOnFree; }
    void AddUsedCoins(int32_t coins);
    void AddPaidInUSD(float dollars) { PaidInUSD += dollars; }
    // The level's end status; numbers outside 1..4 become Unknow.
    void SetLevelEndStatus(int endStatus);
    void SetOneShotLevels(int32_t interval) { OneShotLevels = interval; }
    void SetFirstTry(bool isFirstTry) { IsFirstTry = isFirstTry; }
    // 0 without a sticker; 2000 when every sticker is unlocked, 1000 when this one claims the avatar, else the
    // levels passed in the event.
    void SetStickerCollect(int32_t value, bool allUnlocked, bool claimsAvatar, int32_t passedLevels);

    TALevelType LevelType = TALevelType::None;
    int32_t LevelID = 0;
    int32_t LevelRound = 0;
    int32_t LevelGroup = 0;
    int32_t PlayOnNum = 0;
    TALevelPlayOnFree PlayOnFree = TALevelPlayOnFree::None;
    int32_t PlayOnDisplayNum = 0;
    int32_t PlayOnFreeDisplayNum = 0;
    int32_t UsedCoins = 0;
    float PaidInUSD = 0;
    int32_t ShuffleNum = 0;
    TALevelEndStatus EndStatus = TALevelEndStatus::Unknow;
    int32_t BonusCoins = 0;
    TASuperRainbowStatus SuperRainbowStatus = TASuperRainbowStatus::Unknow;
    int32_t OneShotLevels = 0;
    bool TreasureQuest = false;
    bool IsFirstTry = false;
    int32_t StickerCollect = 0;
};

}  // namespace lb
