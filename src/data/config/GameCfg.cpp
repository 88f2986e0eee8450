/*
 * Fills the game's tuning numbers from JSON and works out rewards from them. Parse walks one table
 * that ties each JSON name to a GameCfg field, so a new number needs a row there and no further
 * parsing code. The coin lookups read those fields, while the tulip count uses only the constants
 * here and its arguments.
 */
#include "data/config/GameCfg.h"

#include <algorithm>
#include <limits>

#include "data/coding/JsonData.h"

namespace lb {
namespace {

constexpr int32_t kTulipLevelThreshold = 100;
constexpr int32_t kTulipsAboveThreshold = 4;
constexpr int32_t kTulipsBase = 2;
constexpr int32_t kTulipsAfterFailedTry = 1;

// Pairs a JSON name with a pointer to member, which lets Parse assign the field on whichever
// GameCfg it runs on.
struct Member {
    const char* name;
    int32_t GameCfg::*field;
};
// The names are the file's spelling and can differ from the field: "StickerEventLevel" fills
// StickerEventUnlockLevel. Renaming a field must not change its string.
constexpr Member kMembers[] = {
    {"RefillLifeCoins", &GameCfg::RefillLifeCoins},
    {"LevelCoinsNormal", &GameCfg::LevelCoinsNormal},
    {"LevelCoinsHard", &GameCfg::LevelCoinsHard},
    {"LevelCoinsSuperHard", &GameCfg::LevelCoinsSuperHard},
    {"LevelCoinsOneShot", &GameCfg::LevelCoinsOneShot},
    {"EffectCoinsRowCol", &GameCfg::EffectCoinsRowCol},
    {"EffectCoinsBomb", &GameCfg::EffectCoinsBomb},
    {"EffectCoinsSingle", &GameCfg::EffectCoinsSingle},
    {"EffectCoinsRainbow", &GameCfg::EffectCoinsRainbow},
    {"PlayOnVideoMoves", &GameCfg::PlayOnVideoMoves},
    {"PremiumDecorationCoins", &GameCfg::PremiumDecorationCoins},
    {"DailyBonusUnlockLevel", &GameCfg::DailyBonusUnlockLevel},
    {"UpdateRewardCoins", &GameCfg::UpdateRewardCoins},
    {"VideoFreeCoins", &GameCfg::VideoFreeCoins},
    {"PiggyBankUnlockLevel", &GameCfg::PiggyBankUnlockLevel},
    {"CollectEventUnlockLevel", &GameCfg::CollectEventUnlockLevel},
    {"MysteriousGiftUnlockLevel", &GameCfg::MysterGiftUnlockLevel},
    {"RaceEventUnlockLevel", &GameCfg::RaceEventUnlockLevel},
    {"HolidaySaleUnlockLevel", &GameCfg::HolidaySaleUnlockLevel},
    {"SuperRainbowUnlockLevel", &GameCfg::SuperRainbowUnlockLevel},
    {"StickerEventLevel", &GameCfg::StickerEventUnlockLevel},
    {"RateMaxNum", &GameCfg::RateMaxNum},
    {"RateLevel1", &GameCfg::RateLevel1},
    {"RateLevel2", &GameCfg::RateLevel2},
    {"RateLevel3", &GameCfg::RateLevel3},
    {"RateRoomID", &GameCfg::RateRoomID},
};

}  // namespace

// Null keeps the current values, but for any other input each listed field is overwritten, with 0
// as the fallback.
void GameCfg::Parse(const JsonData* json) {
    if (!json) {
        return;
    }
    for (const Member& member : kMembers) {
        this->*member.field = Json::TryToGetIntValue(json, member.name, 0);
    }
}

int32_t GameCfg::GetLevelBonusCoins(int32_t levelDifficulty) const {
    switch (levelDifficulty) {
        case 0:
            return LevelCoinsNormal;
        case 1:
            return LevelCoinsHard;
        case 2:
            return LevelCoinsSuperHard;
        default:
            return 0;
    }
}

int32_t GameCfg::GetEffectBonusCoins(int32_t effectType) const {
    switch (effectType) {
        case 1:
            return EffectCoinsSingle;
        // Types 2 and 3 share one reward.
        case 2:
        case 3:
            return EffectCoinsRowCol;
        case 4:
            return EffectCoinsBomb;
        case 5:
            return EffectCoinsRainbow;
        default:
            return 0;
    }
}

int32_t GameCfg::GetLevelTulips(bool isFirstTry, int32_t levelID, int32_t collectionMultiple) {
    // After a failed try the multiple is ignored.
    if (!isFirstTry) {
        return kTulipsAfterFailedTry;
    }
    // The threshold is exclusive: level 100 has base 2 and level 101 has base 4, so a multiple of
    // 3 gives 6 and 12. The 64-bit product cannot overflow; 4 times 1,000,000,000 is clamped to
    // 2,147,483,647.
    int64_t base = levelID > kTulipLevelThreshold ? kTulipsAboveThreshold : kTulipsBase;
    return static_cast<int32_t>(std::clamp<int64_t>(base * collectionMultiple, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace lb
