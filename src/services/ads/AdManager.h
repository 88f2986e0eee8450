#pragma once
// The single entry point of advertising. Features ask whether a rewarded video or an interstitial is ready, ask
// for one to be prepared or shown, and listen for its notifications (`Callback()`). It starts itself on the
// first request: consent first, then the network the remote values and the health record choose, then the
// requests that came meanwhile. Until the network runs, a request may show the consent form in place of the ad;
// answering it counts as a watched video and pays. One completed video hands one AdRewardItem to every
// completion listener: pay only while it is not rewarded, then mark it.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/ConsentClient.h"
#include "services/ads/AdAdmob.h"
#include "services/ads/AdCallback.h"
#include "services/ads/AdIronSource.h"
#include "services/ads/AdNetworkHealth.h"
#include "services/ads/AdPaidEvent.h"
#include "services/ads/AdTypes.h"
#include "services/ads/LobbyAds.h"

namespace lb {

class AdConsent;
class AdInterstitialGroup;
class AdVideoGroup;
class AnalyticsBackend;
enum class AdMediation : int32_t;

struct AdManagerOptions {
    AdEnv env;
    // The host's ad network, behind both adapters; null: no advertising at all.
    std::unique_ptr<AdNetwork> network;
    // The host's consent client; null: consent does not apply.
    std::unique_ptr<ConsentClient> consent;
    AdAdmobUnits admobUnits;
    AdIronSourceUnits ironSourceUnits;
    // The health record and the unreported revenue; empty: not kept.
    std::string healthPath;
    std::string paidPath;
    // Where revenue events go, asked at each impression; null while analytics is not running.
    std::function<AnalyticsBackend*()> analytics;
};

class AdManager final : public Tracked, public LobbyAds {
  public:
    explicit AdManager(AdManagerOptions options);
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // The running application's manager, or null (then no video is ever ready).
    static AdManager* Instance();
    static void SetInstance(AdManager* manager);

    bool IsInited() const { return _isInited; }
    bool IsIniting() const { return _isIniting; }
    bool IsAdDisabled() const { return _adUserANRRate == AdUserANRRate::Critical; }
    AdUserANRRate UserANRRate() const { return _adUserANRRate; }
    AdMediation CurrentAdMediation() const { return _adMediation; }
    bool IsMute() const { return _isMute; }
    void SetIsMute(bool mute);

    void Init();
    void PrepareVideo() override;
    bool IsVideoCached(bool includeConsent);
    bool IsVideoCached() const override;
    // True when something started playing; userObject comes back with the completion.
    bool ShowVideo(bool includeConsent, std::any userObject = {});
    bool IsVideoLoading() const;
    void PrepareInterstitial();
    bool IsInterstitialCached(bool includeConsent) const;
    bool ShowInterstitial(bool includeConsent);
    bool IsInterstitialLoading() const;

    AdCallback& Callback() { return _adCallback; }
    template <class T>
    void AddListener(AdListenerType type, T* owner, void (T::*method)()) {
        _adCallback.AddListener(type, owner, method);
    }
    template <class T>
    void RemoveListener(AdListenerType type, T* owner, void (T::*method)()) {
        _adCallback.RemoveListener(type, owner, method);
    }
    template <class T>
    void AddListenerVideoCompleted(T* owner, void (T::*method)(std::shared_ptr<AdRewardItem>)) {
        _adCallback.AddListenerVideoCompleted(owner, method);
    }
    template <class T>
    void RemoveListenerVideoCompleted(T* owner, void (T::*method)(std::shared_ptr<AdRewardItem>)) {
        _adCallback.RemoveListenerVideoCompleted(owner, method);
    }

    bool IsUMPConsentCompleted() const;
    bool IsUMPConsentRequiredAndReady() const;
    void ShowUMPConsentAlert();
    bool IsUMPConsentObtainedAndAccepted() const;
    bool IsUMPConsentObtainedAndRejected() const;
    bool IsUMPConsentRejectedAndReadyAgain() const;
    bool IsUMPConsentOptionsRequired() const;
    void ShowUMPConsentOptionsAlert();
    void UpdateAllUMPConsent();
    void ForceAllAdsIncludeConsent(bool includeConsent) { _forceAdsIncludeConsent = includeConsent; }
    bool HasConsentClient() const { return _adConsent != nullptr; }
    // Makes the consent client ready for the settings' questions without starting advertising.
    void EnsureConsentClient();

    bool IsATTConsentRequired();
    bool IsATTConsentRequiredAndMainSceneReady();
    bool ShowATTConsentAlert();
    void UpdateATTConsent() {}

    void SaveAdData();
    const Ads::AdData* HealthData() const { return _adData.get(); }
    AdPaidEvent& PaidEvent() { return _paidEvent; }
    void Log(const std::string& message) const;

  private:
    void CreateAdConsent();
    void InitAdConsent();
    void InitAdData();
    void UpdateUMPConsentBeforeInit();
    void UpdateUMPConsentAfterInit();
    void DoMediationInit();
    void InitCompleted(AdMediation adMediation, AdUserANRRate anrRate);
    void InitFailed();
    void ANRRateChanged(AdMediation adMediation, AdUserANRRate anrRate);
    bool IsConsentAllowed(bool includeConsent) const;
    bool ShowConsentAsVideo(std::any userObject);
    bool ShowConsentAsInterstitial();
    double CoolSeconds() const;
    bool IsBlocked(AdUserANRRate rate, double detectTime) const;
    // Drops the groups and sources of an earlier start, so that none stays subscribed.
    void ClearNetworkSetUp();

    void OnConsentCompleted();
    void OnUMPDidCache();
    void OnUMPUpdateAlertDidCache();
    // The lobby's view of the notifications.
    void LobbyVideoDidCache() { LobbyAds::VideoDidCache.Raise(); }
    void LobbyVideoDidShow() { LobbyAds::VideoDidShow.Raise(); }
    void LobbyVideoShowFailed() { LobbyAds::VideoShowFailed.Raise(); }
    void LobbyATTConsentDidObtain() { LobbyAds::ATTConsentDidObtain.Raise(); }

    AdManagerOptions _options;
    bool _isInited = false;
    bool _isIniting = false;
    bool _isMediationIniting = false;
    std::unique_ptr<AdConsent> _adConsent;
    AdUserANRRate _adUserANRRate = AdUserANRRate::Unknow;
    std::unique_ptr<Ads::AdData> _adData;
    AdMediation _adMediation;
    bool _isUMPConsentDisabled = false;
    // Consent was turned off because the client could not tell, not because it does not apply.
    bool _isUMPConsentFailed = false;
    bool _forceAdsIncludeConsent = true;
    bool _isUMPConsentUpdateDidCacheWaitingForInit = false;
    bool _isInterstitialRequestWaiting = false;
    bool _isVideoRequestWaiting = false;
    bool _isMute = false;
    bool _consentClientReady = false;
    AdCallback _adCallback;
    AdPaidEvent _paidEvent;
    // The sources outlive the groups that list them (declared first, destroyed last).
    std::unique_ptr<AdAdmobNetwork> _admobNetwork;
    std::vector<std::unique_ptr<AdAdmob>> _admobSources;
    std::unique_ptr<AdIronSource> _ironSource;
    std::unique_ptr<AdInterstitialGroup> _interstitialGroup;
    std::unique_ptr<AdVideoGroup> _videoGroup;
};

}  // namespace lb
