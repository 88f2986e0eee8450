/*
 * Gathers fixed rules of the quest and tunable values that stay zero until filled in. The round
 * logic takes the tunable values by const reference and does not change them.
 */
#pragma once
// The treasure quest's tuning: the bands of final survivors, the fallers per stage and how play-on spending
// thins the field.

namespace lb::events {

struct TreasureQuestCfg {
    static constexpr int kUnlockLevelID = 130;
    static constexpr int kTotalLevelNum = 7;
    // In seconds: a round lasts 24 hours from its start.
    static constexpr int kQuestDuration = 86400;
    static constexpr int kTotalPlayersNum = 100;
    static constexpr int kTotalCoinsNum = 10000;
    static constexpr int kSearchOtherPlayerAvatarNum = 24;
    static constexpr int kDisplayMaxOtherPlayerAvatarNum = 10;
    // In seconds: 30 minutes between a lost round and the next chance.
    static constexpr int kChallengeCoolTime = 1800;
    static constexpr int kOtherPlayers = kTotalPlayersNum - 1;

    // Bounds for the survivors among the 99 others; fewer survivors mean a larger share.
    int FirstWinMinFinalOtherPlayers = 0;
    int FirstWinMaxFinalOtherPlayers = 0;
    int MaxFinalOtherPlayers = 0;
    int LowPrizeFinalOtherPlayers = 0;
    int HighPrizeFinalOtherPlayers = 0;
    int MinFinalOtherPlayers = 0;
    // Chances between 0 and 1, held against a single draw.
    float DefaultLowPrizeMaxRate = 0;
    float DefaultLowPrizeMinRate = 0;
    float DefaultHighPrizeMaxRate = 0;
    float DefaultHighPrizeMinRate = 0;
    float DefaultUltimatePrizeRate = 0;
    float LowPrizeMaxLevel = 0;
    float HighPrizeMinLevel = 0;
    // Fractions, not whole percents: each is multiplied by the group it splits.
    float FailMinPercentInRange1 = 0, FailMaxPercentInRange1 = 0;
    float FailMinPercentInRange2 = 0, FailMaxPercentInRange2 = 0;
    float FailMinPercentInLevel1 = 0, FailMaxPercentInLevel1 = 0;
    float FailMinPercentInLevel2 = 0, FailMaxPercentInLevel2 = 0;
    float FailMinPercentInLevel4 = 0, FailMaxPercentInLevel4 = 0;
    float FailMinPercentInLevel6 = 0, FailMaxPercentInLevel6 = 0;
    float ExtraRateForUsedCoinsLowPrize = 0;
    float ExtraRateForUsedCoins = 0;
    float ExtraRateForPurchase = 0;
    int ExtraCoinsForPurchaseTimes = 0;
    // The chance that a removed survivor falls at the stage being played, not a later one.
    float RateAddFailNumToCurrentLevel = 0;
};

}  // namespace lb::events
