#pragma once
// The shared vocabulary of advertising: health rates, consent statuses, notification kinds, timing constants,
// the reward token of one completed video, and the two interfaces every ad source implements together with the
// notifications a source raises.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace lb {

// How the ad side reaches the main thread: the action runs there after the delay, in real time.
using AdPost = std::function<void(std::function<void()> action, float delaySeconds)>;

// The main-thread queue and the clock (Unix seconds) that the ad side runs on.
struct AdEnv {
    AdPost post;
    std::function<double()> now;
};

enum class AdUserANRRate : int32_t { Unknow = 0, Normal = 1, Slow = 2, Suspected = 3, Critical = 4 };
enum class AdUMPConsentStatus : int32_t { Unknow = 0, Consent = 1, NotConsent = 2 };
enum class AdUMPConsentPlatformID : int32_t {
    None = 0,
    Google = 1,
    IronSource = 2,
    UnityAds = 3,
    Meta = 4,
    Mintegral = 5,
    Liftoff = 6,
    FyberDT = 7
};
enum class AdATTConsentStatus : int32_t { NotDetermined = 0, Restricted = 1, Denied = 2, Authroized = 3 };

enum class AdListenerType : int32_t {
    InterstitialDidCache = 0,
    InterstitialDidShow = 1,
    InterstitialDidDismiss = 2,
    VideoDidCache = 3,
    VideoCacheFailed = 4,
    VideoDidShow = 5,
    VideoDidDismiss = 6,
    VideoShowFailed = 7,
    UMPConsentDidCache = 8,
    UMPConsentDidObtain = 9,
    UMPConsentUpdateAlertDidCache = 10,
    ATTConsentDidObtain = 11,
};
inline constexpr int kAdListenerTypeCount = 12;

struct AdConstant {
    static constexpr double AdCacheOutdatedInterval = 3000.0;
    static constexpr double AdPreparingTimeoutInterval = 120.0;
    static constexpr float AdANRTimeSlow = 0.8f;
    static constexpr float AdANRTimeSuspected = 2.0f;
    static constexpr float AdANRTimeCritical = 5.1f;
    static constexpr int AdVideoExtraPrepareDelay = 15;
};

// The health rate of a main-thread block of `blockTime` seconds.
AdUserANRRate ConvertToANRRate(float blockTime);

// Handed to every listener of one completed video: a listener pays only while IsRewarded is false and then
// marks it, so one video pays once however many listen.
class AdRewardItem {
  public:
    AdRewardItem(std::string videoID, std::any userObject)
        : _videoID(std::move(videoID)), _userObject(std::move(userObject)) {}
    bool IsRewarded() const { return _isRewarded; }
    void MarkRewarded() { _isRewarded = true; }
    // Empty when the consent form played in place of the video.
    const std::string& VideoID() const { return _videoID; }
    const std::any& UserObject() const { return _userObject; }

  private:
    bool _isRewarded = false;
    std::string _videoID;
    std::any _userObject;
};

class IAdVideo;
class IAdInterstitial;

struct AdVideoArgs {
    IAdVideo* AdVideo = nullptr;
};
struct AdInterstitialArgs {
    IAdInterstitial* AdInterstitial = nullptr;
};

class IAdVideo {
  public:
    virtual ~IAdVideo() = default;
    virtual std::string VideoID() const = 0;
    virtual bool IsExtraFill() const = 0;
    virtual bool IsVideoLoading() const = 0;
    virtual bool IsVideoReady() const = 0;
    virtual bool PrepareVideo(bool isMute) = 0;
    virtual bool ShowVideo(bool isMute) = 0;
    virtual bool IsPreparingVideoTimeout() const = 0;
    virtual bool IsCachedVideoOutdated() const = 0;
};

class IAdInterstitial {
  public:
    virtual ~IAdInterstitial() = default;
    virtual std::string InterstitialID() const = 0;
    virtual bool IsInterstitialLoading() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool PrepareInterstitial(bool isMute) = 0;
    virtual bool ShowInterstitial(bool isMute) = 0;
    virtual bool IsPreparingInterstitialTimeout() const = 0;
    virtual bool IsCachedInterstitialOutdated() const = 0;
};

class AdListener;

// The base of the ad sources: their eleven notifications, each with the source as sender. The groups subscribe.
class AdListener : public Tracked {
  public:
    Event<AdListener*, AdInterstitialArgs> InterstitialDidLoad;
    Event<AdListener*, AdInterstitialArgs> InterstitialLoadFailed;
    Event<AdListener*, AdInterstitialArgs> InterstitialDidOpen;
    Event<AdListener*, AdInterstitialArgs> InterstitialDidClose;
    Event<AdListener*, AdInterstitialArgs> InterstitialOpenFailed;
    Event<AdListener*, AdVideoArgs> VideoDidLoad;
    Event<AdListener*, AdVideoArgs> VideoLoadFailed;
    Event<AdListener*, AdVideoArgs> VideoDidOpen;
    Event<AdListener*, AdVideoArgs> VideoOpenFailed;
    Event<AdListener*, AdVideoArgs> VideoDidClose;
    Event<AdListener*, AdVideoArgs> VideoCompleted;

    virtual void OnCallbackInterstitialDidLoad(AdInterstitialArgs args) { InterstitialDidLoad.Raise(this, args); }
    virtual void OnCallbackInterstitialLoadFailed(AdInterstitialArgs args) { InterstitialLoadFailed.Raise(this, args); }
    virtual void OnCallbackInterstitialDidOpen(AdInterstitialArgs args) { InterstitialDidOpen.Raise(this, args); }
    virtual void OnCallbackInterstitialDidClose(AdInterstitialArgs args) { InterstitialDidClose.Raise(this, args); }
    virtual void OnCallbackInterstitialOpenFailed(AdInterstitialArgs args) { InterstitialOpenFailed.Raise(this, args); }
    virtual void OnCallbackVideoDidLoad(AdVideoArgs args) { VideoDidLoad.Raise(this, args); }
    virtual void OnCallbackVideoLoadFailed(AdVideoArgs args) { VideoLoadFailed.Raise(this, args); }
    virtual void OnCallbackVideoDidOpen(AdVideoArgs args) { VideoDidOpen.Raise(this, args); }
    virtual void OnCallbackVideoOpenFailed(AdVideoArgs args) { VideoOpenFailed.Raise(this, args); }
    virtual void OnCallbackVideoDidClose(AdVideoArgs args) { VideoDidClose.Raise(this, args); }
    virtual void OnCallbackVideoCompleted(AdVideoArgs args) { VideoCompleted.Raise(this, args); }
};

// Runs a call into a network or consent client; anything it throws is dropped and the fallback answered.
template <class F, class R>
R GuardedAdCall(F&& call, R fallback) {
    try {
        return call();
    } catch (...) {
        return fallback;
    }
}
template <class F>
void GuardedAdCall(F&& call) {
    try {
        call();
    } catch (...) {
    }
}

}  // namespace lb
