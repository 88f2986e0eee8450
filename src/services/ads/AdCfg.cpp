/*
 * Fills the advertising tuning from a JSON object, one integer per field, and turns the stored
 * play-on number into its enum. Values are taken as they are, without range checks.
 */
#include "services/ads/AdCfg.h"

#include "data/coding/JsonData.h"

namespace lb {
namespace {

int32_t Read(const JsonData& root, const char* key) {
    return Json::TryToGetIntValue(&root, key, 0);
}

}  // namespace

AdCfg AdCfg::FromJson(const JsonData& root) {
    AdCfg cfg;
    // A root that is not an object, such as an array, leaves every field at its default of 0.
    if (!root.IsObject()) {
        return cfg;
    }
// The field's name is also the JSON key: LB_AD_FIELD(VideoAdLifeCD) becomes cfg.VideoAdLifeCD =
// Read(root, "VideoAdLifeCD"). Renaming a field therefore changes the key that is read, and a new
// field stays 0 until it gets a line here.
#define LB_AD_FIELD(name) cfg.name = Read(root, #name)
    LB_AD_FIELD(InterstitialAdLowLevel);
    LB_AD_FIELD(InterstitialAdMediumLevel);
    LB_AD_FIELD(InterstitialAdHighLevel);
    LB_AD_FIELD(InterstitialAdLowWin);
    LB_AD_FIELD(InterstitialAdMediumWin);
    LB_AD_FIELD(InterstitialAdHighWin);
    LB_AD_FIELD(InterstitialAdLowFail);
    LB_AD_FIELD(InterstitialAdMediumFail);
    LB_AD_FIELD(InterstitialAdHighFail);
    LB_AD_FIELD(VideoAdsUnlockLevel);
    LB_AD_FIELD(VideoAdLifeLimited);
    LB_AD_FIELD(VideoAdLifeLevel);
    LB_AD_FIELD(VideoAdLifeCD);
    LB_AD_FIELD(VideoAdBoosterLimited);
    LB_AD_FIELD(VideoAdBoosterLevel);
    LB_AD_FIELD(VideoAdBoosterCD);
    LB_AD_FIELD(VideoAdPlayOnType);
    LB_AD_FIELD(VideoAdPlayOnLimited);
    LB_AD_FIELD(VideoAdPlayOnLevel);
    LB_AD_FIELD(VideoAdPlayOnCD);
    LB_AD_FIELD(VideoAdSpinLimited);
    LB_AD_FIELD(VideoAdSpinLevel);
    LB_AD_FIELD(VideoAdSpinCD);
    LB_AD_FIELD(VideoAdFreeCoinsLimited);
    LB_AD_FIELD(VideoAdFreeCoinsLevel);
    LB_AD_FIELD(VideoAdFreeCoinsCD);
    LB_AD_FIELD(VideoAdLevelCoinsLimited);
    LB_AD_FIELD(VideoAdLevelCoinsLevel);
    LB_AD_FIELD(VideoAdLevelCoinsCD);
    LB_AD_FIELD(VideoAdTCBoosterLimited);
    LB_AD_FIELD(VideoAdTCPlayOnLimited);
    LB_AD_FIELD(VideoAdMCBoosterLimited);
    LB_AD_FIELD(VideoAdMCPlayOnLimited);
    LB_AD_FIELD(VideoAdSuperRainbowLimited);
    LB_AD_FIELD(VideoAdSuperRainbowCD);
    LB_AD_FIELD(VideoAdMergeBubbleLimited);
    LB_AD_FIELD(VideoAdMergeBubbleCD);
#undef LB_AD_FIELD
    // The file names this one without the ending "Limited".
    cfg.VideoAdMergeEnergyShopLimited = Read(root, "VideoAdMergeEnergyShop");
    return cfg;
}

// Numbers other than 1 and 2 give None, so a missing key, read as 0, turns the video continue off
// instead of picking a kind.
PlayOnVideoType AdCfg::GetPlayOnVideoType() const {
    switch (VideoAdPlayOnType) {
        case 1:
            return PlayOnVideoType::Single;
        case 2:
            return PlayOnVideoType::Multiple;
        default:
            return PlayOnVideoType::None;
    }
}

}  // namespace lb
