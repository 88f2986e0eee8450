/*
 * Starts one ad client a single time and runs the load, show and expiry cycle of videos and
 * interstitials on top of it. The network object holds the start state and the health rate, which
 * the sources read before loading. In a source, a prepare call starts a load, the client's answer
 * comes back through a delayed post, and the loaded handler stamps the time from which the ad's
 * age is measured. A show call spends the cached ad before asking the client to open it, so the
 * next show needs a new load. Client calls are guarded, with a fallback value where a result is
 * needed.
 */
#include "services/ads/AdAdmob.h"

#include "services/ads/AdPaidEvent.h"
#include "services/remote/FirebaseConfig.h"

namespace lb {

AdAdmobNetwork::AdAdmobNetwork(AdNetwork& client, AdEnv env, AdAdmobUnits units, AdPaidEvent* paid)
    : _client(client), _env(std::move(env)), _units(std::move(units)), _paid(paid) {}

bool AdAdmobNetwork::IsInited() const {
    std::lock_guard lock(_adMediationInitLock);
    return _adMediationInited;
}

// The flags are checked and set under one lock, so of two racing callers just one starts the
// client. The other returns before its callbacks are stored, so they are never called.
void AdAdmobNetwork::AdMediationInit(AdUserANRRate /*userANRRate*/, AdMediationCallback onComplete,
                                     AdMediationCallback onANRRateChanged) {
    {
        std::lock_guard lock(_adMediationInitLock);
        if (_adMediationInited || _adMediationIniting) {
            return;
        }
        _adMediationIniting = true;
    }
    _onInitComplete = std::move(onComplete);
    _onANRRateChanged = std::move(onANRRateChanged);
    // The client's answers capture a handle and a copy of the post function instead of this, so
    // they touch nothing of the network until the posted part runs and finds it still alive.
    Handle<AdAdmobNetwork> self(this);
    AdPost post = _env.post;
    GuardedAdCall([&] {
        _client.Start(
            [self, post](float blockTime) {
                post(
                    [self, blockTime] {
                        if (auto* network = self.Get()) {
                            network->OnInitCompleted(blockTime);
                        }
                    },
                    kInitDelay);
            },
            [] {},  // this network reports no failed start
            [self, post](float blockTime) {
                post(
                    [self, blockTime] {
                        if (auto* network = self.Get()) {
                            network->OnBlockTimeDetected(blockTime);
                        }
                    },
                    0.0f);
            });
    });
}

void AdAdmobNetwork::OnInitCompleted(float blockTime) {
    // The rate is stored before the flag is raised, so whoever sees IsInited return true finds the
    // rate of the start already in place.
    _adUserANRRate = ConvertToANRRate(blockTime);
    {
        // The lock ends with this block, before the callback below: that callback may ask
        // IsInited, which takes the same non-recursive mutex and could not get it while it is held
        // here.
        std::lock_guard lock(_adMediationInitLock);
        _adMediationIniting = false;
        _adMediationInited = true;
    }
    if (_onInitComplete) {
        _onInitComplete(AdMediation::Admob, _adUserANRRate);
    }
}

// Here the rate can only climb: with Slow stored, a block time rated Normal is ignored, while one
// rated Suspected is stored and reported. The comparison relies on the enum values rising with
// severity.
void AdAdmobNetwork::OnBlockTimeDetected(float blockTime) {
    const AdUserANRRate rate = ConvertToANRRate(blockTime);
    if (rate > _adUserANRRate) {
        _adUserANRRate = rate;
        if (_onANRRateChanged) {
            _onANRRateChanged(AdMediation::Admob, rate);
        }
    }
}

// Handlers get the source as an argument instead of capturing it, because the handle is resolved
// only when the delayed post runs. If the source is gone by then, the handler is dropped.
void AdAdmob::Later(std::function<void(AdAdmob&)> handler) {
    Handle<AdAdmob> self(this);
    _network.Env().post(
        [self, handler = std::move(handler)] {
            if (AdAdmob* source = self.Get()) {
                handler(*source);
            }
        },
        AdAdmobNetwork::kCallbackDelay);
}

// Needs both the source's own flag and the client's word. The client is not asked until a load has
// been recorded, and a failed call counts as no ad. VideoID is virtual, so a derived source asks
// about its own unit.
bool AdAdmob::HasVideo() const {
    return _hasVideoAd && GuardedAdCall([&] { return _network.Client().CanShow(AdFormat::Video, VideoID()); }, false);
}

bool AdAdmob::HasInterstitial() const {
    return _hasInterstitialAd &&
           GuardedAdCall([&] { return _network.Client().CanShow(AdFormat::Interstitial, InterstitialID()); }, false);
}

// Also false when there is no showable ad, so false alone does not mean a fresh one is held. An
// age exactly equal to the interval still counts as fresh.
bool AdAdmob::IsCachedVideoOutdated() const {
    return HasVideo() && Now() - _videoCachedTime > AdConstant::AdCacheOutdatedInterval;
}

bool AdAdmob::IsVideoReady() const {
    return HasVideo() && !IsCachedVideoOutdated();
}

bool AdAdmob::IsPreparingVideoTimeout() const {
    return _isLoadingVideo && Now() - _videoLoadingTime > AdConstant::AdPreparingTimeoutInterval;
}

// Drops the loading flag along with the ad, since PrepareVideo would otherwise take a load to be
// running and start none. The playback flags stay as they are.
void AdAdmob::ClearVideo() {
    _hasVideoAd = false;
    _videoCachedTime = 0.0;
    _videoLoadingTime = 0.0;
    _isLoadingVideo = false;
}

// True means a load is under way, new or earlier, and its result follows as a callback. False
// means nothing was started, because the health rate is Critical or a ready ad is already held. An
// ad the client can no longer show is neither ready nor outdated, so it does not stop a new load.
bool AdAdmob::PrepareVideo(bool isMute) {
    if (_network.UserANRRate() == AdUserANRRate::Critical || IsVideoReady()) {
        return false;
    }
    if (_hasVideoAd && IsCachedVideoOutdated()) {
        ClearVideo();
    }
    // One load at a time: a second one would also restart the clock that IsPreparingVideoTimeout
    // measures.
    if (_isLoadingVideo) {
        return true;
    }
    _videoLoadingTime = Now();
    _isLoadingVideo = true;
    Handle<AdAdmob> self(this);
    const bool started = GuardedAdCall(
        [&] {
            // SetMuted names no unit and the client is shared by the sources, so the sound is set
            // anew before each load and each show.
            _network.Client().SetMuted(isMute);
            return _network.Client().Load(AdFormat::Video, VideoID(), [self](bool loaded) {
                if (AdAdmob* source = self.Get()) {
                    source->Later([loaded](AdAdmob& s) { loaded ? s.OnVideoLoaded() : s.OnVideoFailedToLoad(); });
                }
            });
        },
        false);
    if (!started) {
        // The client refused at once: reported as a failed load, as the client's own answer would be.
        Later([](AdAdmob& s) { s.OnVideoFailedToLoad(); });
    }
    return true;
}

void AdAdmob::OnVideoLoaded() {
    _hasVideoAd = true;
    _isLoadingVideo = false;
    _videoLoadingTime = 0.0;
    // The ad's age counts from this moment, not from the request, so a slow load does not shorten
    // its life.
    _videoCachedTime = Now();
    OnCallbackVideoDidLoad({this});
}

void AdAdmob::OnVideoFailedToLoad() {
    _isLoadingVideo = false;
    _videoLoadingTime = 0.0;
    OnCallbackVideoLoadFailed({this});
}

// Returns whether the client took the show; how it went comes later through the callbacks. An
// outdated ad is dropped here instead of shown, and the caller has to prepare again.
bool AdAdmob::ShowVideo(bool isMute) {
    if (!_hasVideoAd) {
        return false;
    }
    if (IsCachedVideoOutdated()) {
        ClearVideo();
        return false;
    }
    if (!IsVideoReady()) {
        return false;
    }
    // The ad is spent before the client is asked, so it cannot be offered twice; if the show fails
    // it stays spent and PrepareVideo can load another. The two finish flags must be reset: a
    // close without a reward leaves _isVideoDidClose set, and the next video would then complete
    // on its reward alone, before it closed.
    _videoCachedTime = 0.0;
    _videoLoadingTime = 0.0;
    _isLoadingVideo = false;
    _isVideoPlayFinished = false;
    _isVideoDidClose = false;
    _hasVideoAd = false;
    _isVideoDisplaying = true;
    Handle<AdAdmob> self(this);
    AdPaidEvent* paid = _network.Paid();
    AdShowCallbacks callbacks;
    callbacks.opened = [self] {
        if (auto* s = self.Get()) {
            s->Later([](AdAdmob& a) { a.OnCallbackVideoDidOpen({&a}); });
        }
    };
    callbacks.failedToOpen = [self] {
        if (auto* s = self.Get()) {
            s->Later([](AdAdmob& a) {
                a._isVideoDisplaying = false;
                a.OnCallbackVideoOpenFailed({&a});
            });
        }
    };
    callbacks.rewarded = [self] {
        if (auto* s = self.Get()) {
            s->Later([](AdAdmob& a) { a.OnVideoCompleted(); });
        }
    };
    callbacks.closed = [self] {
        if (auto* s = self.Get()) {
            s->Later([](AdAdmob& a) { a.OnVideoClosed(); });
        }
    };
    // Enabled is read once per show, here, so turning it on later adds no paid reports to a video
    // already handed to the client.
    if (paid && paid->Enabled) {
        callbacks.paid = [self, paid](int64_t micros, int precision) {
            if (auto* s = self.Get()) {
                s->Later([paid, micros, precision](AdAdmob&) { paid->OnPaidEventAdmob(micros, precision); });
            }
        };
    }
    const bool shown = GuardedAdCall(
        [&] {
            _network.Client().SetMuted(isMute);
            return _network.Client().Show(AdFormat::Video, VideoID(), std::move(callbacks));
        },
        false);
    if (!shown) {
        _isVideoDisplaying = false;
    }
    return shown;
}

// Reward and close may come in either order, and whichever comes second raises the completion.
// Reward first: the flag is set here, then OnVideoClosed raises the completion followed by the
// close event. Close first: the close event goes out at once and the completion follows from here.
// A close without a reward raises no completion.
void AdAdmob::OnVideoCompleted() {
    _isVideoPlayFinished = true;
    if (_isVideoDidClose) {
        _isVideoPlayFinished = false;
        _isVideoDidClose = false;
        _isVideoDisplaying = false;
        OnCallbackVideoCompleted({this});
    }
}

void AdAdmob::OnVideoClosed() {
    _isVideoDidClose = true;
    if (_isVideoPlayFinished) {
        _isVideoPlayFinished = false;
        _isVideoDidClose = false;
        _isVideoDisplaying = false;
        OnCallbackVideoCompleted({this});
    }
    OnCallbackVideoDidClose({this});
}

// The interstitial has its own flags and times, so it loads and expires independently of the
// video, by the same intervals.
bool AdAdmob::IsCachedInterstitialOutdated() const {
    return HasInterstitial() && Now() - _interstitialCachedTime > AdConstant::AdCacheOutdatedInterval;
}

bool AdAdmob::IsInterstitialReady() const {
    return HasInterstitial() && !IsCachedInterstitialOutdated();
}

bool AdAdmob::IsPreparingInterstitialTimeout() const {
    return _isLoadingInterstitial && Now() - _interstitialLoadingTime > AdConstant::AdPreparingTimeoutInterval;
}

void AdAdmob::ClearInterstitial() {
    _hasInterstitialAd = false;
    _interstitialCachedTime = 0.0;
    _interstitialLoadingTime = 0.0;
    _isLoadingInterstitial = false;
}

// Both kinds may load at the same time, as neither prepare method looks at the other's loading
// flag.
bool AdAdmob::PrepareInterstitial(bool isMute) {
    if (_network.UserANRRate() == AdUserANRRate::Critical || IsInterstitialReady()) {
        return false;
    }
    if (_hasInterstitialAd && IsCachedInterstitialOutdated()) {
        ClearInterstitial();
    }
    if (_isLoadingInterstitial) {
        return true;
    }
    _interstitialLoadingTime = Now();
    _isLoadingInterstitial = true;
    Handle<AdAdmob> self(this);
    const bool started = GuardedAdCall(
        [&] {
            _network.Client().SetMuted(isMute);
            return _network.Client().Load(AdFormat::Interstitial, InterstitialID(), [self](bool loaded) {
                if (AdAdmob* source = self.Get()) {
                    source->Later(
                        [loaded](AdAdmob& s) { loaded ? s.OnInterstitialLoaded() : s.OnInterstitialFailedToLoad(); });
                }
            });
        },
        false);
    // A refused load still returns true below. The failure arrives through the posted handler, and
    // until then the loading flag holds back a second request.
    if (!started) {
        Later([](AdAdmob& s) { s.OnInterstitialFailedToLoad(); });
    }
    return true;
}

void AdAdmob::OnInterstitialLoaded() {
    _hasInterstitialAd = true;
    _isLoadingInterstitial = false;
    _interstitialLoadingTime = 0.0;
    _interstitialCachedTime = Now();
    OnCallbackInterstitialDidLoad({this});
}

// Ends the load so that the next prepare call can try again; no retry is started here.
void AdAdmob::OnInterstitialFailedToLoad() {
    _isLoadingInterstitial = false;
    _interstitialLoadingTime = 0.0;
    OnCallbackInterstitialLoadFailed({this});
}

// There is no reward to wait for, so unlike the video this needs no finish flags and each client
// answer is passed on by itself. A false result does not bring the spent ad back.
bool AdAdmob::ShowInterstitial(bool isMute) {
    if (!_hasInterstitialAd) {
        return false;
    }
    if (IsCachedInterstitialOutdated()) {
        ClearInterstitial();
        return false;
    }
    if (!IsInterstitialReady()) {
        return false;
    }
    _interstitialCachedTime = 0.0;
    _interstitialLoadingTime = 0.0;
    _isLoadingInterstitial = false;
    _hasInterstitialAd = false;
    Handle<AdAdmob> self(this);
    AdPaidEvent* paid = _network.Paid();
    AdShowCallbacks callbacks;
    callbacks.opened = [self] {
        if (auto* s = self.Get()) {
            s->Later([](AdAdmob& a) { a.OnCallbackInterstitialDidOpen({&a}); });
        }
    };
    callbacks.failedToOpen = [self] {
        if (auto* s = self.Get()) {
            s->Later([](AdAdmob& a) { a.OnCallbackInterstitialOpenFailed({&a}); });
        }
    };
    callbacks.closed = [self] {
        if (auto* s = self.Get()) {
            s->Later([](AdAdmob& a) { a.OnCallbackInterstitialDidClose({&a}); });
        }
    };
    if (paid && paid->Enabled) {
        callbacks.paid = [self, paid](int64_t micros, int precision) {
            if (auto* s = self.Get()) {
                s->Later([paid, micros, precision](AdAdmob&) { paid->OnPaidEventAdmob(micros, precision); });
            }
        };
    }
    return GuardedAdCall(
        [&] {
            _network.Client().SetMuted(isMute);
            return _network.Client().Show(AdFormat::Interstitial, InterstitialID(), std::move(callbacks));
        },
        false);
}

}  // namespace lb
