#pragma once
// Constants of the data layer and the platform services, and the save key, which is a setting of the game's data.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

class GlobalConfig {
  public:
    // The key of every enciphered save file: "GameEncryptKey" of Configs/Game/SaveCfg.json in the game's data,
    // unless the environment's LOFTBOOK_SAVE_KEY names another (a build with saves of its own). The shipped value
    // keeps existing saves readable. Read on first use; a game whose data holds no key stops with a message, since
    // any other key would make every save unreadable.
    static std::string_view GameEncryptKey();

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

// The save key as GameEncryptKey finds it: `environment` (the variable's value, or null) when it is not empty,
// else the setting in the first of `assetRoots` that holds the file; nothing when neither gives a non-empty text.
std::optional<std::string> FindSaveKey(const char* environment, const std::vector<std::filesystem::path>& assetRoots);

}  // namespace lb
