#pragma once
// Build constants of the data layer and the platform services. The save key is a build setting so that it can
// be changed per build without touching the code; its default keeps existing saves readable.

#include <string_view>

namespace lb {

class GlobalConfig {
  public:
    static constexpr std::string_view GameEncryptKey() { return LOFTBOOK_SAVE_KEY; }

    // The game runs on this machine only: the services below are simulated, so their identifiers only have to be
    // well-formed.
    static constexpr std::string_view ContactEmail = "support@loftbook.invalid";
    static constexpr std::string_view TAAppID = "00000000000000000000000000000000";
    static constexpr std::string_view TAServerUrl = "http://127.0.0.1";
    static constexpr std::string_view AppID = "org.loftbook.game";
    static constexpr std::string_view AdmobAppID = "local-ads~0000000000";
    static constexpr std::string_view AdmobInterstitialID = "local-ads/interstitial";
    static constexpr std::string_view AdmobRewardVideoID = "local-ads/rewarded";
    static constexpr std::string_view AdmobRewardVideoIDHigh = "local-ads/rewarded-high";
    static constexpr std::string_view AdmobRewardVideoIDExtra = "local-ads/rewarded-extra";
    static constexpr std::string_view IronSourceAppKey = "000000000";
};

}  // namespace lb
