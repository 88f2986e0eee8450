#pragma once
// The second ad network, driven wholly by the host: one source that is both the rewarded video and the
// interstitial, answering from the host's state once the network runs. Also the small forwarders that hand the
// player's consent to the partner networks served through the mediation.

#include <functional>
#include <mutex>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "services/ads/AdAdmob.h"
#include "services/ads/AdPaidEvent.h"
#include "services/ads/AdTypes.h"

namespace lb {

struct AdIronSourceUnits {
    std::string appKey;  // a build setting
    std::string video;
    std::string interstitial;
};

class AdIronSource final : public AdListener, public IAdInterstitial, public IAdVideo {
  public:
    static constexpr float kInitDelay = 0.5f;

    AdIronSource(AdNetwork& plugin, AdEnv env, AdIronSourceUnits units, AdPaidEvent* paid);

    // Starts the network once; after a failed start a new call starts it again with the new callbacks.
    void AdMediationInit(AdUserANRRate userANRRate, AdMediationCallback onComplete, std::function<void()> onFail,
                         AdMediationCallback onANRRateChanged, bool isAutoCacheDisabled);
    void AdUMPConsent(AdUMPConsentStatus consentStatus);
    AdUserANRRate UserANRRate() const { return _adUserANRRate; }
    bool IsInited() const;

    std::string InterstitialID() const override { return {}; }
    bool IsInterstitialLoading() const override;
    bool IsInterstitialReady() const override;
    bool PrepareInterstitial(bool isMute) override;
    bool ShowInterstitial(bool isMute) override;
    bool IsPreparingInterstitialTimeout() const override { return false; }
    bool IsCachedInterstitialOutdated() const override { return false; }

    std::string VideoID() const override { return {}; }
    bool IsExtraFill() const override { return false; }
    bool IsVideoLoading() const override;
    bool IsVideoReady() const override;
    bool PrepareVideo(bool isMute) override;
    bool ShowVideo(bool isMute) override;
    bool IsPreparingVideoTimeout() const override { return false; }
    bool IsCachedVideoOutdated() const override { return false; }

    void OnInitFailed();
    void OnInitCompleted(float blockTime);
    void OnBlockTimeDetected(float blockTime);
    void OnPaidEvent(const AdPaidValue& paidValue);

  private:
    bool IsUsable() const;
    void Later(std::function<void(AdIronSource&)> handler, float delay = 0.0f);
    AdShowCallbacks ShowCallbacks(AdFormat format);

    AdNetwork& _plugin;
    AdEnv _env;
    AdIronSourceUnits _units;
    AdPaidEvent* _paid;
    mutable std::mutex _adMediationInitLock;
    bool _adMediationInited = false;
    bool _adMediationIniting = false;
    bool _isStarted = false;  // the host was started: before that no question reaches it
    AdMediationCallback _onInitComplete;
    std::function<void()> _onInitFailed;
    AdMediationCallback _onANRRateChanged;
    AdUserANRRate _adUserANRRate = AdUserANRRate::Unknow;
    bool _videoLoading = false;
    bool _interstitialLoading = false;
};

// Consent for the partner networks of the mediation. An unknown answer is passed to none of them.
struct AdUnity {
    static constexpr const char* kPartner = "unity";
    static void AdUMPConsent(AdNetwork& client, AdUMPConsentStatus consentStatus);
};
struct AdMintegral {
    static constexpr const char* kPartner = "mintegral";
    static void AdUMPConsent(AdNetwork& client, AdUMPConsentStatus consentStatus);
};
struct AdDTExchange {
    static constexpr const char* kPartner = "dtexchange";
    static void AdUMPConsent(AdNetwork& client, const std::string& consentString);
};
struct AdLiftoff {
    static void AdUMPConsent(AdUMPConsentStatus /*consentStatus*/) {}
};

}  // namespace lb
