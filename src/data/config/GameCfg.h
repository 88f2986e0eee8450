#pragma once
// Global tuning read from the game's configuration: coin prices and payouts, the levels from which features
// open, and the rules of the rating prompt. A missing file or member leaves the defaults.

#include <cstdint>

namespace lb {

class JsonData;

class GameCfg {
  public:
    static constexpr int32_t kDefaultRateIntervalTime = 172800;  // two days

    GameCfg() = default;
    explicit GameCfg(const JsonData* json) { Parse(json); }
    // Reads every member of the table with the forgiving integer read; nothing for a missing object.
    void Parse(const JsonData* json);

    // Coins for winning a main level of difficulty Normal 0, Hard 1 or SuperHard 2; 0 for any other value.
    int32_t GetLevelBonusCoins(int32_t levelDifficulty) const;
    // Coins per bonus effect: Single 1, Row 2 and Col 3, Bomb 4, Rainbow 5; 0 otherwise.
    int32_t GetEffectBonusCoins(int32_t effectType) const;
    // Tulips a won level pays: 1 after a failed try; else 4 above level 100 and 2 otherwise (also without a
    // level, levelID 0), times the level's collection multiple.
    static int32_t GetLevelTulips(bool isFirstTry, int32_t levelID, int32_t collectionMultiple);

    int32_t RefillLifeCoins = 0;
    int32_t LevelCoinsNormal = 0;
    int32_t LevelCoinsHard = 0;
    int32_t LevelCoinsSuperHard = 0;
    int32_t LevelCoinsOneShot = 0;
    int32_t EffectCoinsRowCol = 0;
    int32_t EffectCoinsBomb = 0;
    int32_t EffectCoinsSingle = 0;
    int32_t EffectCoinsRainbow = 0;
    int32_t PlayOnVideoMoves = 0;
    int32_t PremiumDecorationCoins = 0;
    int32_t DailyBonusUnlockLevel = 0;
    int32_t UpdateRewardCoins = 0;
    int32_t VideoFreeCoins = 0;
    int32_t PiggyBankUnlockLevel = 0;
    int32_t CollectEventUnlockLevel = 0;
    int32_t MysterGiftUnlockLevel = 0;  // member "MysteriousGiftUnlockLevel"
    int32_t RaceEventUnlockLevel = 0;
    int32_t HolidaySaleUnlockLevel = 0;
    int32_t SuperRainbowUnlockLevel = 0;
    int32_t StickerEventUnlockLevel = 0;                  // member "StickerEventLevel"
    int32_t RateIntervalTime = kDefaultRateIntervalTime;  // never read from the file
    int32_t RateMaxNum = 0;
    bool InAppReviewEnabled = true;  // never read from the file
    int32_t RateLevel1 = 0;
    int32_t RateLevel2 = 0;
    int32_t RateLevel3 = 0;
    int32_t RateRoomID = 0;
};

}  // namespace lb
