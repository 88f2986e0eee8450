/*
 * Saves and restores the last reported values, writing only those that differ from their defaults.
 * Each default assumed when saving must therefore match the fallback given when decoding.
 */
#include "services/analytics/TAData.h"

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "framework/random/VTRandom.h"

namespace lb {

void TAData::EncodeWithCoder(VTEncoder& aCoder) const {
    // The one flag that defaults to true, so it is false that gets written; a missing key reads
    // back as a first launch.
    if (!IsFirstLaunched) {
        aCoder.EncodeBoolForKey(false, CoderKeyIsFirstLaunched);
    }
    auto nonZero = [&](int32_t value, const char* key) {
        if (value != 0) {
            aCoder.EncodeIntForKey(value, key);
        }
    };
    nonZero(GameLanguage, CoderKeyGameLanguage);
    nonZero(UnlockLevel, CoderKeyUnlockLevel);
    nonZero(Coins, CoderKeyCoins);
    // A time within the tolerance of zero is dropped and comes back as exactly 0.
    if (!VTMath::NearlyEqual(LastGameTime, 0.0)) {
        aCoder.EncodeDoubleForKey(LastGameTime, CoderKeyLastGameTime);
    }
    if (IsVideoCompleted) {
        aCoder.EncodeBoolForKey(true, CoderKeyIsVideoCompleted);
    }
    nonZero(ABTestTag1, CoderKeyABTestTag1);
    nonZero(ABTestLevel, CoderKeyABTestLevel);
    nonZero(ABTestTag2, CoderKeyABTestTag2);
}

void TAData::InitWithCoder(const VTDecoder& aDecoder) {
    // These two are not saved, so they are cleared here to keep a reused object from carrying over
    // an earlier run's values.
    EventIsAppLaunched = false;
    EventLastAppStartTime = 0;
    IsFirstLaunched = aDecoder.DecodeBoolForKey(CoderKeyIsFirstLaunched, true);
    GameLanguage = aDecoder.DecodeIntForKey(CoderKeyGameLanguage, 0);
    UnlockLevel = aDecoder.DecodeIntForKey(CoderKeyUnlockLevel, 0);
    Coins = aDecoder.DecodeIntForKey(CoderKeyCoins, 0);
    LastGameTime = aDecoder.DecodeDoubleForKey(CoderKeyLastGameTime, 0);
    IsVideoCompleted = aDecoder.DecodeBoolForKey(CoderKeyIsVideoCompleted, false);
    ABTestTag1 = aDecoder.DecodeIntForKey(CoderKeyABTestTag1, 0);
    ABTestLevel = aDecoder.DecodeIntForKey(CoderKeyABTestLevel, 0);
    ABTestTag2 = aDecoder.DecodeIntForKey(CoderKeyABTestTag2, 0);
}

}  // namespace lb
