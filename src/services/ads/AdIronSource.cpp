#include "services/ads/AdIronSource.h"

#include "services/remote/FirebaseConfig.h"

namespace lb {

namespace {

constexpr const char* kPartnerSelf = "ironsource";
constexpr double kMicros = 1000000.0;

void PassStatus(AdNetwork& client, const char* partner, AdUMPConsentStatus status) {
    if (status == AdUMPConsentStatus::Unknow) {
        return;
    }
    GuardedAdCall([&] { client.SetPartnerConsent(partner, status == AdUMPConsentStatus::Consent); });
}

}  // namespace

void AdUnity::AdUMPConsent(AdNetwork& client, AdUMPConsentStatus consentStatus) {
    PassStatus(client, kPartner, consentStatus);
}

void AdMintegral::AdUMPConsent(AdNetwork& client, AdUMPConsentStatus consentStatus) {
    PassStatus(client, kPartner, consentStatus);
}

void AdDTExchange::AdUMPConsent(AdNetwork& client, const std::string& consentString) {
    if (consentString.empty()) {
        return;
    }
    GuardedAdCall([&] { client.SetConsentString(kPartner, consentString); });
}

AdIronSource::AdIronSource(AdNetwork& plugin, AdEnv env, AdIronSourceUnits units, AdPaidEvent* paid)
    : _plugin(plugin), _env(std::move(env)), _units(std::move(units)), _paid(paid) {}

void AdIronSource::AdUMPConsent(AdUMPConsentStatus consentStatus) {
    PassStatus(_plugin, kPartnerSelf, consentStatus);
}

bool AdIronSource::IsInited() const {
    std::lock_guard lock(_adMediationInitLock);
    return _adMediationInited;
}

void AdIronSource::Later(std::function<void(AdIronSource&)> handler, float delay) {
    Handle<AdIronSource> self(this);
    _env.post(
        [self, handler = std::move(handler)] {
            if (AdIronSource* source = self.Get()) {
                handler(*source);
            }
        },
        delay);
}

void AdIronSource::AdMediationInit(AdUserANRRate /*userANRRate*/, AdMediationCallback onComplete,
                                   std::function<void()> onFail, AdMediationCallback onANRRateChanged,
                                   bool /*isAutoCacheDisabled*/) {
    {
        std::lock_guard lock(_adMediationInitLock);
        if (_adMediationInited || _adMediationIniting) {
            return;
        }
        _adMediationIniting = true;
    }
    _onInitComplete = std::move(onComplete);
    _onInitFailed = std::move(onFail);
    _onANRRateChanged = std::move(onANRRateChanged);
    _isStarted = true;
    Handle<AdIronSource> self(this);
    GuardedAdCall([&] {
        _plugin.Start(
            [self](float blockTime) {
                if (auto* s = self.Get()) {
                    s->Later([blockTime](AdIronSource& a) { a.OnInitCompleted(blockTime); }, kInitDelay);
                }
            },
            [self] {
                if (auto* s = self.Get()) {
                    s->Later([](AdIronSource& a) { a.OnInitFailed(); });
                }
            },
            [self](float blockTime) {
                if (auto* s = self.Get()) {
                    s->Later([blockTime](AdIronSource& a) { a.OnBlockTimeDetected(blockTime); });
                }
            });
    });
}

void AdIronSource::OnInitCompleted(float blockTime) {
    _adUserANRRate = ConvertToANRRate(blockTime);
    {
        std::lock_guard lock(_adMediationInitLock);
        _adMediationIniting = false;
        _adMediationInited = true;
    }
    if (_onInitComplete) {
        _onInitComplete(AdMediation::IronSource, _adUserANRRate);
    }
}

void AdIronSource::OnInitFailed() {
    {
        std::lock_guard lock(_adMediationInitLock);
        _adMediationIniting = false;
        _adMediationInited = false;
    }
    if (_onInitFailed) {
        _onInitFailed();
    }
}

void AdIronSource::OnBlockTimeDetected(float blockTime) {
    const AdUserANRRate rate = ConvertToANRRate(blockTime);
    if (rate > _adUserANRRate) {
        _adUserANRRate = rate;
        if (_onANRRateChanged) {
            _onANRRateChanged(AdMediation::IronSource, rate);
        }
    }
}

void AdIronSource::OnPaidEvent(const AdPaidValue& paidValue) {
    if (_paid) {
        _paid->OnPaidEventIronSource(paidValue);
    }
}

bool AdIronSource::IsUsable() const {
    return _isStarted && IsInited() && _adUserANRRate != AdUserANRRate::Critical;
}

bool AdIronSource::IsVideoLoading() const {
    return IsUsable() && _videoLoading;
}

bool AdIronSource::IsVideoReady() const {
    return IsUsable() && GuardedAdCall([&] { return _plugin.CanShow(AdFormat::Video, _units.video); }, false);
}

bool AdIronSource::IsInterstitialLoading() const {
    return IsUsable() && _interstitialLoading;
}

bool AdIronSource::IsInterstitialReady() const {
    return IsUsable() &&
           GuardedAdCall([&] { return _plugin.CanShow(AdFormat::Interstitial, _units.interstitial); }, false);
}

bool AdIronSource::PrepareVideo(bool /*isMute*/) {
    if (!IsUsable() || IsVideoReady()) {
        return false;
    }
    Handle<AdIronSource> self(this);
    const bool started = GuardedAdCall(
        [&] {
            return _plugin.Load(AdFormat::Video, _units.video, [self](bool loaded) {
                if (auto* s = self.Get()) {
                    s->Later([loaded](AdIronSource& a) {
                        a._videoLoading = false;
                        loaded ? a.OnCallbackVideoDidLoad({&a}) : a.OnCallbackVideoLoadFailed({&a});
                    });
                }
            });
        },
        false);
    _videoLoading = started;
    return started;
}

bool AdIronSource::PrepareInterstitial(bool /*isMute*/) {
    if (!IsUsable() || IsInterstitialReady()) {
        return false;
    }
    Handle<AdIronSource> self(this);
    const bool started = GuardedAdCall(
        [&] {
            return _plugin.Load(AdFormat::Interstitial, _units.interstitial, [self](bool loaded) {
                if (auto* s = self.Get()) {
                    s->Later([loaded](AdIronSource& a) {
                        a._interstitialLoading = false;
                        loaded ? a.OnCallbackInterstitialDidLoad({&a}) : a.OnCallbackInterstitialLoadFailed({&a});
                    });
                }
            });
        },
        false);
    _interstitialLoading = started;
    return started;
}

AdShowCallbacks AdIronSource::ShowCallbacks(AdFormat format) {
    Handle<AdIronSource> self(this);
    const bool video = format == AdFormat::Video;
    auto later = [self](std::function<void(AdIronSource&)> handler) {
        return [self, handler = std::move(handler)] {
            if (auto* s = self.Get()) {
                s->Later(handler);
            }
        };
    };
    AdShowCallbacks callbacks;
    if (video) {
        callbacks.opened = later([](AdIronSource& a) { a.OnCallbackVideoDidOpen({&a}); });
        callbacks.failedToOpen = later([](AdIronSource& a) { a.OnCallbackVideoOpenFailed({&a}); });
        callbacks.rewarded = later([](AdIronSource& a) { a.OnCallbackVideoCompleted({&a}); });
        callbacks.closed = later([](AdIronSource& a) { a.OnCallbackVideoDidClose({&a}); });
    } else {
        callbacks.opened = later([](AdIronSource& a) { a.OnCallbackInterstitialDidOpen({&a}); });
        callbacks.closed = later([](AdIronSource& a) { a.OnCallbackInterstitialDidClose({&a}); });
    }
    if (_paid && _paid->Enabled) {
        const std::string unit = video ? _units.video : _units.interstitial;
        const std::string kind = video ? "rewarded_video" : "interstitial";
        callbacks.paid = [self, unit, kind](int64_t micros, int /*precision*/) {
            if (auto* s = self.Get()) {
                AdPaidValue value{static_cast<double>(micros) / kMicros, "", kind, unit};
                s->Later([value](AdIronSource& a) { a.OnPaidEvent(value); });
            }
        };
    }
    return callbacks;
}

bool AdIronSource::ShowVideo(bool /*isMute*/) {
    if (!IsUsable()) {
        return false;
    }
    return GuardedAdCall([&] { return _plugin.Show(AdFormat::Video, _units.video, ShowCallbacks(AdFormat::Video)); },
                         false);
}

bool AdIronSource::ShowInterstitial(bool /*isMute*/) {
    if (!IsUsable()) {
        return false;
    }
    return GuardedAdCall(
        [&] {
            return _plugin.Show(AdFormat::Interstitial, _units.interstitial, ShowCallbacks(AdFormat::Interstitial));
        },
        false);
}

}  // namespace lb
