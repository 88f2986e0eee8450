#pragma once
// The first ad network: one start-up for the network, shared by its sources, which turns the reported block
// times into health rates; and the sources, each a rewarded-video unit and (the plain one) the interstitial
// unit. Every answer of the client reaches the main thread 0.1 s later before anything changes.

#include <functional>
#include <mutex>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "services/ads/AdTypes.h"

namespace lb {

class AdPaidEvent;
enum class AdMediation : int32_t;

// The units of the first network, build settings.
struct AdAdmobUnits {
    std::string video;
    std::string videoHigh;
    std::string videoExtra;
    std::string interstitial;
};

using AdMediationCallback = std::function<void(AdMediation, AdUserANRRate)>;

class AdAdmobNetwork final : public Tracked {
  public:
    static constexpr float kInitDelay = 0.5f;
    static constexpr float kCallbackDelay = 0.1f;

    AdAdmobNetwork(AdNetwork& client, AdEnv env, AdAdmobUnits units, AdPaidEvent* paid);

    // Starts the network once; later calls while it starts or runs do nothing.
    void AdMediationInit(AdUserANRRate userANRRate, AdMediationCallback onComplete,
                         AdMediationCallback onANRRateChanged);
    AdUserANRRate UserANRRate() const { return _adUserANRRate; }
    bool IsInited() const;

    AdNetwork& Client() { return _client; }
    const AdEnv& Env() const { return _env; }
    const AdAdmobUnits& Units() const { return _units; }
    AdPaidEvent* Paid() const { return _paid; }

  private:
    void OnInitCompleted(float blockTime);
    void OnBlockTimeDetected(float blockTime);

    AdNetwork& _client;
    AdEnv _env;
    AdAdmobUnits _units;
    AdPaidEvent* _paid;
    mutable std::mutex _adMediationInitLock;
    bool _adMediationInited = false;
    bool _adMediationIniting = false;
    AdMediationCallback _onInitComplete;
    AdMediationCallback _onANRRateChanged;
    AdUserANRRate _adUserANRRate = AdUserANRRate::Unknow;
};

class AdAdmob : public AdListener, public IAdInterstitial, public IAdVideo {
  public:
    explicit AdAdmob(AdAdmobNetwork& network) : _network(network) {}

    std::string InterstitialID() const override { return _network.Units().interstitial; }
    bool IsInterstitialLoading() const override { return _isLoadingInterstitial; }
    bool IsInterstitialReady() const override;
    bool PrepareInterstitial(bool isMute) override;
    bool ShowInterstitial(bool isMute) override;
    bool IsPreparingInterstitialTimeout() const override;
    bool IsCachedInterstitialOutdated() const override;

    std::string VideoID() const override { return _network.Units().video; }
    bool IsExtraFill() const override { return false; }
    bool IsVideoLoading() const override { return _isLoadingVideo; }
    bool IsVideoReady() const override;
    bool PrepareVideo(bool isMute) override;
    bool ShowVideo(bool isMute) override;
    bool IsPreparingVideoTimeout() const override;
    bool IsCachedVideoOutdated() const override;

  protected:
    AdAdmobNetwork& _network;

  private:
    double Now() const { return _network.Env().now(); }
    bool HasVideo() const;
    bool HasInterstitial() const;
    void ClearVideo();
    void ClearInterstitial();
    // Posts a handler to the main thread after the client's delay; it runs only while this source lives.
    void Later(std::function<void(AdAdmob&)> handler);

    void OnVideoLoaded();
    void OnVideoFailedToLoad();
    void OnVideoCompleted();
    void OnVideoClosed();
    void OnInterstitialLoaded();
    void OnInterstitialFailedToLoad();

    bool _hasInterstitialAd = false;
    bool _isLoadingInterstitial = false;
    double _interstitialCachedTime = 0.0;
    double _interstitialLoadingTime = 0.0;
    bool _hasVideoAd = false;
    bool _isLoadingVideo = false;
    double _videoCachedTime = 0.0;
    double _videoLoadingTime = 0.0;
    bool _isVideoDisplaying = false;
    bool _isVideoPlayFinished = false;
    bool _isVideoDidClose = false;
};

class AdAdmobHigh final : public AdAdmob {
  public:
    using AdAdmob::AdAdmob;
    std::string VideoID() const override { return _network.Units().videoHigh; }
    bool IsExtraFill() const override { return false; }
};

class AdAdmobExtra final : public AdAdmob {
  public:
    using AdAdmob::AdAdmob;
    std::string VideoID() const override { return _network.Units().videoExtra; }
    bool IsExtraFill() const override { return true; }
};

}  // namespace lb
