#include "services/ads/AdManager.h"

#include "data/archive/VTKeyedArchiver.h"
#include "engine/core/Diagnostics.h"
#include "services/ads/AdConsent.h"
#include "services/ads/AdInterstitialGroup.h"
#include "services/ads/AdVideoGroup.h"
#include "services/remote/FirebaseConfig.h"

namespace lb {

namespace {

constinit AdManager* g_manager = nullptr;  // the running application's, registered by it
constexpr double kSecondsPerHour = 3600.0;

}  // namespace

AdManager* AdManager::Instance() {
    return g_manager;
}

void AdManager::SetInstance(AdManager* manager) {
    g_manager = manager;
}

AdManager::AdManager(AdManagerOptions options)
    : _options(std::move(options)),
      _adMediation(AdMediation::Admob),
      _paidEvent(_options.analytics, _options.paidPath) {
    _adCallback.AddListener(AdListenerType::VideoDidCache, this, &AdManager::LobbyVideoDidCache);
    _adCallback.AddListener(AdListenerType::VideoDidShow, this, &AdManager::LobbyVideoDidShow);
    _adCallback.AddListener(AdListenerType::VideoShowFailed, this, &AdManager::LobbyVideoShowFailed);
    _adCallback.AddListener(AdListenerType::ATTConsentDidObtain, this, &AdManager::LobbyATTConsentDidObtain);
}

AdManager::~AdManager() {
    ClearNetworkSetUp();
    if (g_manager == this) {
        g_manager = nullptr;
    }
    if (LobbyAds::Instance() == this) {
        LobbyAds::SetInstance(nullptr);
    }
}

void AdManager::ClearNetworkSetUp() {
    _videoGroup.reset();
    _interstitialGroup.reset();
}

void AdManager::SetIsMute(bool mute) {
    _isMute = mute;
    if (_videoGroup) {
        _videoGroup->IsMute = mute;
    }
    if (_interstitialGroup) {
        _interstitialGroup->IsMute = mute;
    }
}

void AdManager::Log(const std::string& message) const {
    Diagnostics::Log(LogLevel::Info, "AdManager: " + message);
}

// ---- start-up

void AdManager::Init() {
    if (_isInited) {
        return;
    }
    if (_isIniting) {
        if (!_adConsent) {
            InitAdConsent();
        } else if (_adConsent->IsReadyForAds()) {
            DoMediationInit();
        } else {
            _adConsent->Prepare();
        }
        return;
    }
    _isIniting = true;
    InitAdData();
    CreateAdConsent();
    const ConsentSupport support = _adConsent->Support();
    _isUMPConsentFailed = support == ConsentSupport::Failed;
    _isUMPConsentDisabled = support == ConsentSupport::Applies
                                ? (FirebaseConfig::Instance() && FirebaseConfig::Instance()->IsAdConsentDisabled())
                                : true;
    InitAdConsent();
}

void AdManager::CreateAdConsent() {
    if (_adConsent) {
        return;
    }
    _adConsent = std::make_unique<AdConsent>(std::move(_options.consent), _options.env.post);
    Handle<AdManager> self(this);
    auto bind = [self](void (AdManager::*method)()) {
        return [self, method] {
            if (AdManager* manager = self.Get()) {
                (manager->*method)();
            }
        };
    };
    _adConsent->SetCallback(
        bind(&AdManager::OnConsentCompleted), bind(&AdManager::OnUMPDidCache),
        bind(&AdManager::OnUMPUpdateAlertDidCache),
        [self] {
            if (AdManager* manager = self.Get()) {
                manager->_adCallback.ATTConsentDidObtain();
            }
        },
        [](AdATTConsentStatus) {},
        [self] {
            AdManager* manager = self.Get();
            if (manager && manager->_forceAdsIncludeConsent && manager->_isIniting) {
                manager->_adCallback.VideoDidCache();
            }
        });
}

void AdManager::InitAdConsent() {
    if (!_adConsent) {
        CreateAdConsent();
        _adConsent->Init(_isUMPConsentDisabled);
        _adConsent->Prepare();
        return;
    }
    _adConsent->Init(_isUMPConsentDisabled);
    if (_adConsent->IsReadyForAds()) {
        DoMediationInit();
        return;
    }
    _adConsent->Prepare();
}

void AdManager::OnConsentCompleted() {
    if (!_isInited && _isIniting) {
        DoMediationInit();
    }
}

void AdManager::OnUMPDidCache() {
    if (_forceAdsIncludeConsent && _isIniting) {
        _adCallback.InterstitialDidCache();
        _adCallback.VideoDidCache();
    }
    _adCallback.UMPConsentDidCache();
}

void AdManager::OnUMPUpdateAlertDidCache() {
    if (_isInited) {
        _adCallback.UMPConsentUpdateAlertDidCache();
        _isUMPConsentUpdateDidCacheWaitingForInit = false;
    } else {
        _isUMPConsentUpdateDidCacheWaitingForInit = true;
    }
}

void AdManager::InitAdData() {
    if (_adData) {
        return;
    }
    std::shared_ptr<Ads::AdData> read;
    if (!_options.healthPath.empty() && VTKeyedArchiver::UnarchiveObjectWithFile(_options.healthPath, "", read) &&
        read) {
        _adData = std::make_unique<Ads::AdData>(*read);
    } else {
        _adData = std::make_unique<Ads::AdData>();
    }
}

void AdManager::SaveAdData() {
    if (_adData && !_options.healthPath.empty() && !_adData->Save(_options.healthPath)) {
        Log("the network health record was not written; it is written again at the next change");
    }
}

double AdManager::CoolSeconds() const {
    const int64_t hours = FirebaseConfig::Instance() ? FirebaseConfig::Instance()->GetAdANRUserCoolTimeHours()
                                                     : FirebaseConstant::kDefaultANRCoolHours;
    return static_cast<double>(hours) * kSecondsPerHour;
}

bool AdManager::IsBlocked(AdUserANRRate rate, double detectTime) const {
    return rate == AdUserANRRate::Critical && _options.env.now() - detectTime <= CoolSeconds();
}

void AdManager::UpdateUMPConsentBeforeInit() {
    AdNetwork* client = _options.network.get();
    if (!client) {
        return;
    }
    AdUMPConsentStatus unity = AdUMPConsentStatus::Unknow;
    AdUMPConsentStatus mintegral = AdUMPConsentStatus::Unknow;
    AdUMPConsentStatus ironSource = AdUMPConsentStatus::Unknow;
    if (_isUMPConsentDisabled) {
        // Where consent does not apply the partners may personalise; a client that failed tells them nothing.
        const auto status = _isUMPConsentFailed ? AdUMPConsentStatus::Unknow : AdUMPConsentStatus::Consent;
        unity = mintegral = ironSource = status;
    } else if (_adConsent && _adConsent->IsUMPConsentObtained()) {
        unity = _adConsent->GetUMPConsentStatus(AdUMPConsentPlatformID::UnityAds);
        mintegral = _adConsent->GetUMPConsentStatus(AdUMPConsentPlatformID::Mintegral);
        ironSource = _adConsent->GetUMPConsentStatus(AdUMPConsentPlatformID::IronSource);
    } else {
        return;
    }
    AdUnity::AdUMPConsent(*client, unity);
    AdMintegral::AdUMPConsent(*client, mintegral);
    if (_ironSource) {
        _ironSource->AdUMPConsent(ironSource);
    } else {
        GuardedAdCall([&] {
            if (ironSource != AdUMPConsentStatus::Unknow) {
                client->SetPartnerConsent("ironsource", ironSource == AdUMPConsentStatus::Consent);
            }
        });
    }
}

void AdManager::UpdateUMPConsentAfterInit() {
    if (!_isUMPConsentDisabled && _adConsent && _adConsent->IsUMPConsentObtained() && _options.network) {
        AdDTExchange::AdUMPConsent(*_options.network, _adConsent->GetUMPConsentString());
    }
}

void AdManager::UpdateAllUMPConsent() {
    if (_isInited && !_isUMPConsentDisabled && _adConsent && _adConsent->IsUMPConsentObtained()) {
        UpdateUMPConsentBeforeInit();
        UpdateUMPConsentAfterInit();
    }
}

void AdManager::DoMediationInit() {
    if (_isInited || _isMediationIniting) {
        return;
    }
    _isMediationIniting = true;

    FirebaseConfig* remote = FirebaseConfig::Instance();
    AdMediation mediation = remote ? remote->GetAdMediation() : AdMediation::Admob;
    AdUserANRRate rate = AdUserANRRate::Unknow;
    auto rateOf = [&](AdMediation m) {
        return m == AdMediation::IronSource ? _adData->UserANRRateIronSource() : _adData->UserANRRate();
    };
    auto timeOf = [&](AdMediation m) {
        return m == AdMediation::IronSource ? _adData->UserANRIronSourceDetectTime() : _adData->UserANRDetectTime();
    };
    if (_adData) {
        rate = rateOf(mediation);
        if (rate == AdUserANRRate::Critical && !IsBlocked(rate, timeOf(mediation))) {
            rate = AdUserANRRate::Unknow;
        }
        if (rate == AdUserANRRate::Critical) {
            const AdMediation other =
                mediation == AdMediation::IronSource ? AdMediation::Admob : AdMediation::IronSource;
            if (!IsBlocked(rateOf(other), timeOf(other))) {
                mediation = other;
                rate = rateOf(other) == AdUserANRRate::Critical ? AdUserANRRate::Unknow : rateOf(other);
            }
        }
    }
    _adMediation = mediation;
    _adUserANRRate = rate;
    const AdMediationFill fill = remote ? remote->GetAdMediationFill() : AdMediationFill::All;

    auto stop = [this] {
        _isInited = true;
        _isIniting = false;
        _isMediationIniting = false;
    };
    if (rate == AdUserANRRate::Critical || !_options.network) {
        Log(_options.network ? "both networks are blocked: no ads in this run" : "no ad network on this host");
        if (!_options.network) {
            _adUserANRRate = AdUserANRRate::Critical;
        }
        stop();
        return;
    }
    if (_adMediation == AdMediation::Admob && _adConsent && !_adConsent->IsSupportAdmobMediation()) {
        _adMediation = AdMediation::IronSource;
        _adUserANRRate = _adData ? _adData->UserANRRateIronSource() : AdUserANRRate::Normal;
        if (_adUserANRRate == AdUserANRRate::Critical) {
            if (_adData && IsBlocked(_adUserANRRate, _adData->UserANRIronSourceDetectTime())) {
                stop();
                return;
            }
            _adUserANRRate = AdUserANRRate::Unknow;
        }
    }

    ClearNetworkSetUp();
    Handle<AdManager> self(this);
    auto completed = [self](AdMediation m, AdUserANRRate r) {
        if (AdManager* manager = self.Get()) {
            manager->InitCompleted(m, r);
        }
    };
    auto changed = [self](AdMediation m, AdUserANRRate r) {
        if (AdManager* manager = self.Get()) {
            manager->ANRRateChanged(m, r);
        }
    };
    AdNetwork& client = *_options.network;
    if (_adMediation == AdMediation::Admob) {
        UpdateUMPConsentBeforeInit();
        if (!_admobNetwork) {
            _admobNetwork = std::make_unique<AdAdmobNetwork>(client, _options.env, _options.admobUnits, &_paidEvent);
        }
        _admobSources.clear();
        auto add = [&](std::unique_ptr<AdAdmob> source) {
            _admobSources.push_back(std::move(source));
            return _admobSources.back().get();
        };
        AdAdmob* plain = add(std::make_unique<AdAdmob>(*_admobNetwork));
        _interstitialGroup = std::make_unique<AdInterstitialGroup>(&_adCallback);
        _interstitialGroup->Add(plain);
        _videoGroup = std::make_unique<AdVideoGroup>(&_adCallback, _options.env);
        _videoGroup->Add(plain);
        if (fill == AdMediationFill::OnlyHigh) {
            _videoGroup->Add(add(std::make_unique<AdAdmob>(*_admobNetwork)));
        } else {
            auto high = std::make_unique<AdAdmobHigh>(*_admobNetwork);
            if (high->VideoID().empty()) {
                _videoGroup->Add(add(std::make_unique<AdAdmob>(*_admobNetwork)));
            } else {
                _videoGroup->Add(add(std::move(high)));
            }
            auto extra = std::make_unique<AdAdmobExtra>(*_admobNetwork);
            if (!extra->VideoID().empty()) {
                _videoGroup->Add(add(std::move(extra)));
            }
        }
        _admobNetwork->AdMediationInit(_adUserANRRate, completed, changed);
    } else {
        if (!_ironSource) {
            _ironSource = std::make_unique<AdIronSource>(client, _options.env, _options.ironSourceUnits, &_paidEvent);
        }
        UpdateUMPConsentBeforeInit();
        _interstitialGroup = std::make_unique<AdInterstitialGroup>(&_adCallback);
        _interstitialGroup->Add(_ironSource.get());
        _videoGroup = std::make_unique<AdVideoGroup>(&_adCallback, _options.env);
        _videoGroup->Add(_ironSource.get());
        const bool autoCacheDisabled = remote && remote->IsAdAutoCacheDisabled();
        _ironSource->AdMediationInit(
            _adUserANRRate, completed,
            [self] {
                if (AdManager* manager = self.Get()) {
                    manager->InitFailed();
                }
            },
            changed, autoCacheDisabled);
    }
    _videoGroup->IsMute = _isMute;
    _interstitialGroup->IsMute = _isMute;
}

void AdManager::InitCompleted(AdMediation adMediation, AdUserANRRate anrRate) {
    _isInited = true;
    _isIniting = false;
    _isMediationIniting = false;
    _adUserANRRate = anrRate;
    if (_adData) {
        const double now = _options.env.now();
        if (adMediation == AdMediation::Admob) {
            _adData->SetUserANRRate(anrRate, now);
        } else if (adMediation == AdMediation::IronSource) {
            _adData->SetUserANRRateIronSource(anrRate, now);
        }
        SaveAdData();
    }
    UpdateUMPConsentAfterInit();
    if (_isInterstitialRequestWaiting && _interstitialGroup) {
        _isInterstitialRequestWaiting = false;
        _interstitialGroup->PrepareInterstitial();
    }
    if (_isVideoRequestWaiting && _videoGroup) {
        _isVideoRequestWaiting = false;
        _videoGroup->PrepareVideo();
    }
    if (_isUMPConsentUpdateDidCacheWaitingForInit) {
        _isUMPConsentUpdateDidCacheWaitingForInit = false;
        if (_adConsent && _adConsent->IsUMPConsentUpdateAlertCached()) {
            _adCallback.UMPConsentUpdateAlertDidCache();
        }
    }
}

void AdManager::InitFailed() {
    _isInited = false;
    _isIniting = false;
    _isMediationIniting = false;
    // The next request builds the groups again; the old ones must not stay subscribed to the one source.
    ClearNetworkSetUp();
}

void AdManager::ANRRateChanged(AdMediation adMediation, AdUserANRRate anrRate) {
    if (_adData) {
        const AdUserANRRate stored = adMediation == AdMediation::Admob        ? _adData->UserANRRate()
                                     : adMediation == AdMediation::IronSource ? _adData->UserANRRateIronSource()
                                                                              : AdUserANRRate::Unknow;
        if (anrRate > stored) {
            const double now = _options.env.now();
            if (adMediation == AdMediation::Admob) {
                _adData->SetUserANRRate(anrRate, now);
            } else if (adMediation == AdMediation::IronSource) {
                _adData->SetUserANRRateIronSource(anrRate, now);
            }
            SaveAdData();
        }
    }
    if (anrRate > _adUserANRRate) {
        _adUserANRRate = anrRate;
    }
}

// ---- requests

void AdManager::PrepareVideo() {
    if (_adUserANRRate == AdUserANRRate::Critical) {
        return;
    }
    if (!_isInited) {
        _isVideoRequestWaiting = true;
        Init();
        return;
    }
    if (_videoGroup) {
        _videoGroup->PrepareVideo();
    }
}

void AdManager::PrepareInterstitial() {
    if (_adUserANRRate == AdUserANRRate::Critical) {
        return;
    }
    if (!_isInited) {
        _isInterstitialRequestWaiting = true;
        Init();
        return;
    }
    if (_interstitialGroup) {
        _interstitialGroup->PrepareInterstitial();
    }
}

bool AdManager::IsConsentAllowed(bool includeConsent) const {
    return (includeConsent || _forceAdsIncludeConsent) && _isIniting;
}

bool AdManager::IsVideoCached(bool includeConsent) {
    if (_isInited) {
        return _videoGroup && _videoGroup->IsReady();
    }
    if (!IsConsentAllowed(includeConsent)) {
        return false;
    }
    if (_adConsent && _adConsent->IsUMPConsentCompleted()) {
        return false;
    }
    return !_isMediationIniting && _adConsent && _adConsent->IsUMPConsentRequiredAndReady();
}

bool AdManager::IsVideoCached() const {
    return const_cast<AdManager*>(this)->IsVideoCached(true);
}

bool AdManager::IsVideoLoading() const {
    if (!_isInited) {
        return _isVideoRequestWaiting;
    }
    return _videoGroup && _videoGroup->IsLoading();
}

bool AdManager::IsInterstitialLoading() const {
    if (!_isInited) {
        return _isInterstitialRequestWaiting;
    }
    return _interstitialGroup && _interstitialGroup->IsLoading();
}

bool AdManager::IsInterstitialCached(bool includeConsent) const {
    if (_isInited) {
        return _interstitialGroup && _interstitialGroup->IsReady();
    }
    return IsConsentAllowed(includeConsent) && !_isMediationIniting && _adConsent &&
           _adConsent->IsUMPConsentRequiredAndReady();
}

bool AdManager::ShowVideo(bool includeConsent, std::any userObject) {
    if (_isInited) {
        return _videoGroup && _videoGroup->ShowVideo(std::move(userObject));
    }
    if (!IsConsentAllowed(includeConsent)) {
        return false;
    }
    if (!_isMediationIniting && _adConsent && _adConsent->IsUMPConsentRequiredAndReady()) {
        return ShowConsentAsVideo(std::move(userObject));
    }
    CreateAdConsent();
    return false;
}

bool AdManager::ShowConsentAsVideo(std::any userObject) {
    if (!_adConsent || _isInited) {
        return false;
    }
    if (_isMediationIniting || !_adConsent->IsUMPConsentRequiredAndReady()) {
        CreateAdConsent();
        return false;
    }
    Handle<AdManager> self(this);
    const bool shown = _adConsent->ShowUMPConsentAlert(
        [self] {
            if (AdManager* manager = self.Get()) {
                manager->_adCallback.VideoShowFailed();
            }
        },
        [self, userObject] {
            if (AdManager* manager = self.Get()) {
                manager->_adCallback.VideoCompleted(std::make_shared<AdRewardItem>(std::string(), userObject));
                manager->_adCallback.VideoDidDismiss();
                manager->_adCallback.UMPConsentDidObtain();
            }
        });
    if (shown) {
        _adCallback.VideoDidShow();
    }
    return shown;
}

bool AdManager::ShowInterstitial(bool includeConsent) {
    if (_isInited) {
        return _interstitialGroup && _interstitialGroup->ShowInterstitial();
    }
    if (IsConsentAllowed(includeConsent) && !_isMediationIniting && _adConsent &&
        _adConsent->IsUMPConsentRequiredAndReady()) {
        return ShowConsentAsInterstitial();
    }
    CreateAdConsent();
    PrepareInterstitial();
    return false;
}

bool AdManager::ShowConsentAsInterstitial() {
    if (!_adConsent) {
        return false;
    }
    Handle<AdManager> self(this);
    const bool shown = _adConsent->ShowUMPConsentAlert({}, [self] {
        if (AdManager* manager = self.Get()) {
            manager->_adCallback.InterstitialDidDismiss();
            manager->_adCallback.UMPConsentDidObtain();
        }
    });
    if (shown) {
        _adCallback.InterstitialDidShow();
    }
    return shown;
}

// ---- consent questions

bool AdManager::IsUMPConsentCompleted() const {
    return _adConsent && _adConsent->IsUMPConsentCompleted();
}

bool AdManager::IsUMPConsentRequiredAndReady() const {
    if (_isInited || _isMediationIniting || !_adConsent) {
        return false;
    }
    return _adConsent->IsUMPConsentRequiredAndReady();
}

void AdManager::ShowUMPConsentAlert() {
    if (!IsUMPConsentRequiredAndReady()) {
        return;
    }
    Handle<AdManager> self(this);
    _adConsent->ShowUMPConsentAlert({}, [self] {
        if (AdManager* manager = self.Get()) {
            manager->_adCallback.UMPConsentDidObtain();
        }
    });
}

bool AdManager::IsUMPConsentObtainedAndAccepted() const {
    return _adConsent && _adConsent->IsUMPConsentObtainedAndAccepted();
}

bool AdManager::IsUMPConsentObtainedAndRejected() const {
    return _adConsent && _adConsent->IsUMPConsentObtainedAndRejected();
}

bool AdManager::IsUMPConsentRejectedAndReadyAgain() const {
    return _isInited && _adConsent && _adConsent->IsUMPConsentRejectedAndReadyAgain();
}

bool AdManager::IsUMPConsentOptionsRequired() const {
    return _adConsent && _adConsent->IsUMPOptionsRequired();
}

void AdManager::EnsureConsentClient() {
    if (_adConsent && (_isIniting || _isInited || _consentClientReady)) {
        return;
    }
    CreateAdConsent();
    if (!_isIniting && !_isInited) {
        const ConsentSupport support = _adConsent->Support();
        _adConsent->Init(support != ConsentSupport::Applies);
    }
    _consentClientReady = true;
}

void AdManager::ShowUMPConsentOptionsAlert() {
    EnsureConsentClient();
    Handle<AdManager> self(this);
    _adConsent->ShowUMPOptionsUpdateConsentAlert({}, [self] {
        if (AdManager* manager = self.Get()) {
            manager->UpdateAllUMPConsent();
            manager->_adCallback.UMPConsentDidObtain();
        }
    });
}

bool AdManager::IsATTConsentRequired() {
    if (!_isInited) {
        CreateAdConsent();
    }
    return false;
}

bool AdManager::IsATTConsentRequiredAndMainSceneReady() {
    return IsATTConsentRequired();
}

bool AdManager::ShowATTConsentAlert() {
    return IsATTConsentRequired();
}

}  // namespace lb
