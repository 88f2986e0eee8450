#pragma once
// The user-property values last reported, saved so that a property is sent again only when it changed.

#include <cstdint>

#include "data/coding/VTCoding.h"

namespace lb {

class TAData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyIsFirstLaunched = "1";
    static constexpr const char* CoderKeyGameLanguage = "2";
    static constexpr const char* CoderKeyUnlockLevel = "3";
    static constexpr const char* CoderKeyCoins = "4";
    static constexpr const char* CoderKeyLastGameTime = "5";
    static constexpr const char* CoderKeyIsVideoCompleted = "6";
    static constexpr const char* CoderKeyABTestTag1 = "7";
    static constexpr const char* CoderKeyABTestLevel = "8";
    static constexpr const char* CoderKeyABTestTag2 = "9";

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    bool EventIsAppLaunched = false;   // not saved
    double EventLastAppStartTime = 0;  // not saved
    bool IsFirstLaunched = true;
    int32_t GameLanguage = 0;
    int32_t UnlockLevel = 0;
    int32_t Coins = 0;
    double LastGameTime = 0;
    bool IsVideoCompleted = false;
    int32_t ABTestTag1 = 0;
    int32_t ABTestLevel = 0;
    int32_t ABTestTag2 = 0;
};

}  // namespace lb
