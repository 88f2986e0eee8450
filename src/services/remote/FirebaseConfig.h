#pragma once
// Remote tuning of advertising, review prompts, the update notice and a regional purchase rule. Every getter
// takes the packaged value from the caller and leaves it until the fetched values are active; after that the
// parsed remote value replaces it and is kept for the rest of the run. The fetch completes on the main thread.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "data/app/VTVersion.h"
#include "platform/remote/RemoteValues.h"

namespace lb {

struct FirebaseConstant {
    static constexpr const char* kConfigKeyLatestVersion = "latest_client_version";
    static constexpr const char* kConfigKeyAdMediation = "ad_mediation";
    static constexpr const char* kConfigKeyAdMediationFill = "ad_mediation_fill";
    static constexpr const char* kConfigKeyAdANRUserCoolTime = "ad_anr_cool_hours";
    static constexpr const char* kConfigKeyAdConsentDisabled = "ad_consent_disabled";
    static constexpr const char* kConfigKeyAdAutoCacheDisabled = "ad_auto_cache_disabled";
    static constexpr const char* kConfigKeyInterstitialAdLevels = "interstitial_ad_levels";
    static constexpr const char* kConfigKeyInterstitialAdWinValue = "interstitial_ad_win_value";
    static constexpr const char* kConfigKeyInterstitialAdFailValue = "interstitial_ad_fail_value";
    static constexpr const char* kConfigKeyVideoAdsLevel = "video_ad_level";
    static constexpr const char* kConfigKeyPlayOnVideoType = "play_on_video_type";
    static constexpr const char* kConfigKeyVideoAdBooster = "video_ad_booster";
    static constexpr const char* kConfigKeyVideoAdPlayOn = "video_ad_play_on";
    static constexpr const char* kConfigKeyVideoAdLife = "video_ad_life";
    static constexpr const char* kConfigKeyVideoAdSpin = "video_ad_spin_new";
    static constexpr const char* kConfigKeyVideoAdFreeCoins = "video_ad_free_coins";
    static constexpr const char* kConfigKeyVideoAdLevelCoins = "video_ad_level_coins";
    static constexpr const char* kConfigKeyVideoAdSuperRainbow = "video_ad_super_rainbow";
    static constexpr const char* kConfigKeyVideoAdTCBooster = "video_ad_booster_tc";
    static constexpr const char* kConfigKeyVideoAdTCPlayOn = "video_ad_play_on_tc";
    static constexpr const char* kConfigKeyVideoAdMCBooster = "video_ad_booster_mc";
    static constexpr const char* kConfigKeyVideoAdMCPlayOn = "video_ad_play_on_mc";
    static constexpr const char* kConfigKeyMergeEnergyShopAd = "video_ad_energy_shop";
    static constexpr const char* kConfigKeyMergeBubbleAd = "video_ad_merge_bubble";
    static constexpr const char* kConfigKeyUserRateLevel = "user_rate_level";
    static constexpr const char* kConfigKeyUserRateRoom = "user_rate_room";
    static constexpr const char* kConfigKeyIsLimitedPurchase = "is_limited_purchase";
    static constexpr const char* kConfigKeyABTestRaceChallenge = "ab_test_race_challenge";
    // Hours of the network health guard's cool-down before any remote value is active.
    static constexpr int64_t kDefaultANRCoolHours = 72;
};

enum class AdMediation : int32_t { Admob = 1, IronSource = 2 };
enum class AdMediationFill : int32_t { All = 0, OnlyHigh = 1 };
enum class ABTestStatus : int32_t { None = 0, Start = 1, Apply = 2 };

class FirebaseConfig {
  public:
    using Poster = std::function<void(std::function<void()> action)>;
    using Activated = std::function<void(FirebaseConfig& config)>;

    // Without a backend, or with one that cannot run, every getter keeps the caller's values.
    FirebaseConfig(std::unique_ptr<RemoteValues> backend, Poster mainThread);
    ~FirebaseConfig();
    FirebaseConfig(const FirebaseConfig&) = delete;
    FirebaseConfig& operator=(const FirebaseConfig&) = delete;

    static FirebaseConfig* Instance();
    static void SetInstance(FirebaseConfig* config);

    // The start-up fetch; the activation push runs on the main thread once the values are active.
    void Start();
    void SetActivated(Activated activated) { _activated = std::move(activated); }
    bool IsInitialized() const { return _isInitialized; }
    bool IsUpdated() const { return _isUpdated; }

    std::string GetStringForKey(const std::string& key);
    bool GetBoolForKey(const std::string& key);
    int64_t GetLongForKey(const std::string& key);
    double GetDoubleForKey(const std::string& key);

    void GetInterstitialAdLevels(int32_t& low, int32_t& medium, int32_t& high);
    void GetInterstitialAdWinValue(int32_t& low, int32_t& medium, int32_t& high);
    void GetInterstitialAdFailValue(int32_t& low, int32_t& medium, int32_t& high);
    void GetVideoAdsUnlockLevel(int32_t& unlockLevel);
    void GetVideoAdsPlayOnVideoType(int32_t& playOnVideoType);
    void GetVideoAdBooster(int32_t& limited, int32_t& level, int32_t& cd);
    void GetVideoAdPlayOn(int32_t& limited, int32_t& level, int32_t& cd);
    void GetVideoAdLife(int32_t& limited, int32_t& level, int32_t& cd);
    void GetVideoAdSpin(int32_t& limited, int32_t& level, int32_t& cd);
    void GetVideoAdFreeCoins(int32_t& limited, int32_t& level, int32_t& cd);
    void GetVideoAdLevelCoins(int32_t& limited, int32_t& level, int32_t& cd);
    void GetVideoAdSuperRainbow(int32_t& limited, int32_t& cd);
    void GetMergeBubbleAdTime(int32_t& limited, int32_t& cd);
    void GetVideoAdTCPlayOn(int32_t& limited);
    void GetVideoAdMCPlayOn(int32_t& limited);
    void GetVideoAdTCBooster(int32_t& limited);
    void GetVideoAdMCBooster(int32_t& limited);
    void GetMergeEnergyShopAdTime(int32_t& limited);
    void GetUserRateLevel(int32_t& level1, int32_t& level2, int32_t& level3);
    void GetUserRateRoom(int32_t& roomID);

    std::optional<VTVersion> GetLatestVersion();
    bool IsNewVersionAvailable(bool onlyMajorVersion, const std::string& currentVersion);
    bool IsUpdatedAdMediationConfig();
    AdMediation GetAdMediation();
    AdMediationFill GetAdMediationFill();
    int64_t GetAdANRUserCoolTimeHours();
    bool IsAdConsentDisabled() const { return false; }
    bool IsAdAutoCacheDisabled();
    bool IsLimitedPurchase();
    ABTestStatus GetABTestRaceChallenge();

  private:
    enum class Fill { Triple, TripleExact, Pair, Single, Ascending, Rate };
    using Values = std::array<int32_t, 3>;
    using Raw = std::variant<std::string, bool, int64_t, double>;

    void Completed(bool ok);
    // The shared steps of the list getters: cached group, packaged values before activation, parse and cache.
    void ReadList(const char* key, Fill fill, int count, int32_t* out[3]);
    template <class T, class Read>
    T ReadTyped(const std::string& key, Read read);

    std::unique_ptr<RemoteValues> _backend;
    Poster _mainThread;
    Activated _activated;
    bool _isInitialized = false;
    bool _isUpdated = false;
    std::map<std::string, Raw> _cfgDicCache;
    std::map<std::string, Values> _firebaseCfgCache;  // parsed groups by key, kept for the run
    std::optional<bool> _isLimitedPurchase;
    std::optional<ABTestStatus> _abTestRaceChallenge;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace lb
