#pragma once
// A thin front over the host's consent client: it starts it, asks it the consent questions, shows its forms and
// passes its callbacks (question settled, form ready, update form ready) to the ad manager, all on the main
// thread. The tracking-authorisation prompt does not exist here: its questions have constant answers.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ConsentClient.h"
#include "services/ads/AdTypes.h"

namespace lb {

class AdConsent final : public Tracked {
  public:
    // client may be null: consent then reads as not applying.
    AdConsent(std::unique_ptr<ConsentClient> client, AdPost post);
    ~AdConsent() override;

    bool IsSupportAdmobMediation() const { return true; }
    // Whether consent must be asked; a client that fails to tell answers Failed.
    ConsentSupport Support() const;
    bool IsSupportUMPConsent() const { return Support() == ConsentSupport::Applies; }

    void SetCallback(std::function<void()> onConsentCompleted, std::function<void()> onUMPDidCache,
                     std::function<void()> onUMPUpdateAlertDidCache, std::function<void()> onATTDidComplete,
                     std::function<void(AdATTConsentStatus)> onATTConsentUserDidConfirm,
                     std::function<void()> onATTConsentDidCache);
    void Init(bool isUMPDisabled);
    void Prepare();

    bool IsUMPConsentCompleted() const;
    bool IsReadyForAds() const;
    bool IsUMPConsentObtained() const;
    bool IsUMPConsentObtainedAndRejected() const;
    bool IsUMPConsentObtainedAndAccepted() const;
    bool IsUMPConsentRequiredAndReady() const;
    bool IsUMPConsentRejectedAndReadyAgain() const;
    bool IsUMPConsentUpdateAlertCached() const;
    bool IsUMPOptionsRequired() const;
    bool ShowUMPConsentAlert(std::function<void()> onShowFailed, std::function<void()> onDidDismiss);
    void ShowUMPOptionsUpdateConsentAlert(std::function<void()> onShowFailed, std::function<void()> onDidDismiss);
    std::string GetUMPConsentString() const;
    AdUMPConsentStatus GetUMPConsentStatus(AdUMPConsentPlatformID platformID) const;

    bool IsATTConsentRequired() const { return false; }
    bool ShowATTConsentAlert(const std::function<void()>& /*onDidDismiss*/) { return false; }
    AdATTConsentStatus GetATTConsentStatus() const { return AdATTConsentStatus::NotDetermined; }

  private:
    ConsentAnswer Answer() const;
    std::function<void()> OnMain(std::function<void()> action);

    std::unique_ptr<ConsentClient> _client;
    AdPost _post;
    bool _isUMPConsentDisabled = false;
    bool _isCreated = false;  // the client was started (consent enabled)
    std::function<void()> _onConsentCompleted;
    std::function<void()> _onUMPConsentDidCache;
    std::function<void()> _onUMPConsentUpdateAlertDidCache;
    std::function<void()> _onATTConsentDidComplete;
    std::function<void(AdATTConsentStatus)> _onATTConsentUserDidConfirm;
    std::function<void()> _onATTConsentDidCache;
};

}  // namespace lb
