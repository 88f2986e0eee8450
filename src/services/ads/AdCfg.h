#pragma once
// The packaged advertising tuning: interstitial level bands and points, and the daily limit, unlock level and
// pause of every rewarded-video kind. A missing or non-integer value reads 0; a missing file gives all zeros.

#include <array>
#include <cstdint>

#include "puzzle/model/level/PlayOnCfg.h"

namespace lb {

class JsonData;

struct AdCfg {
    int32_t InterstitialAdLowLevel = 0;
    int32_t InterstitialAdMediumLevel = 0;
    int32_t InterstitialAdHighLevel = 0;
    int32_t InterstitialAdLowWin = 0;
    int32_t InterstitialAdMediumWin = 0;
    int32_t InterstitialAdHighWin = 0;
    int32_t InterstitialAdLowFail = 0;
    int32_t InterstitialAdMediumFail = 0;
    int32_t InterstitialAdHighFail = 0;
    int32_t VideoAdsUnlockLevel = 0;
    int32_t VideoAdLifeLimited = 0;
    int32_t VideoAdLifeLevel = 0;
    int32_t VideoAdLifeCD = 0;
    int32_t VideoAdBoosterLimited = 0;
    int32_t VideoAdBoosterLevel = 0;
    int32_t VideoAdBoosterCD = 0;
    int32_t VideoAdPlayOnType = 0;
    int32_t VideoAdPlayOnLimited = 0;
    int32_t VideoAdPlayOnLevel = 0;
    int32_t VideoAdPlayOnCD = 0;
    int32_t VideoAdSpinLimited = 0;
    int32_t VideoAdSpinLevel = 0;
    int32_t VideoAdSpinCD = 0;
    int32_t VideoAdFreeCoinsLimited = 0;
    int32_t VideoAdFreeCoinsLevel = 0;
    int32_t VideoAdFreeCoinsCD = 0;
    int32_t VideoAdLevelCoinsLimited = 0;
    int32_t VideoAdLevelCoinsLevel = 0;
    int32_t VideoAdLevelCoinsCD = 0;
    int32_t VideoAdTCBoosterLimited = 0;
    int32_t VideoAdTCPlayOnLimited = 0;
    int32_t VideoAdMCBoosterLimited = 0;
    int32_t VideoAdMCPlayOnLimited = 0;
    int32_t VideoAdSuperRainbowLimited = 0;
    int32_t VideoAdSuperRainbowCD = 0;
    int32_t VideoAdMergeBubbleLimited = 0;
    int32_t VideoAdMergeBubbleCD = 0;
    int32_t VideoAdMergeEnergyShopLimited = 0;

    // The multi-video continue: extra moves, extra moves, a rainbow (as play-on type numbers).
    static constexpr int32_t MultiPlayOnMaxCount = 3;
    static constexpr std::array<int32_t, MultiPlayOnMaxCount> MultiPlayOnRewardTypes{10, 10, 4};
    static constexpr std::array<int32_t, MultiPlayOnMaxCount> MultiPlayOnRewardCounts{3, 2, 1};

    static AdCfg FromJson(const JsonData& root);
    PlayOnVideoType GetPlayOnVideoType() const;
};

}  // namespace lb
