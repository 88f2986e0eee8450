/*
 * Wraps an optional consent client, passing its events to the main thread and answering questions
 * about the user's choice. Callbacks are set first, then Init attaches the listener, then Prepare
 * asks the client to get ready. Until Init has attached to a client, the queries give neutral
 * answers such as unanswered, false or an empty string. Disabling the consent step makes it count
 * as completed without any answer.
 */
#include "services/ads/AdConsent.h"

namespace lb {

AdConsent::AdConsent(std::unique_ptr<ConsentClient> client, AdPost post)
    : _client(std::move(client)), _post(std::move(post)) {}

// The empty listener makes the client let go of the functions that point back here; calls already
// posted are stopped by the handle in OnMain.
AdConsent::~AdConsent() {
    if (_client) {
        GuardedAdCall([&] { _client->SetListener({}); });
    }
}

ConsentSupport AdConsent::Support() const {
    if (!_client) {
        return ConsentSupport::NotApplicable;
    }
    return GuardedAdCall([&] { return _client->Support(); }, ConsentSupport::Failed);
}

// Wraps an action so that the client may call it from its own thread: the call only posts, and the
// handle is checked when the post runs. That check is why the listeners in Init can capture a
// plain this. An empty action is accepted and does nothing.
std::function<void()> AdConsent::OnMain(std::function<void()> action) {
    Handle<AdConsent> self(this);
    AdPost post = _post;
    return [self, post, action = std::move(action)] {
        post(
            [self, action] {
                if (self.Get() && action) {
                    action();
                }
            },
            0.0f);
    };
}

void AdConsent::SetCallback(std::function<void()> onConsentCompleted, std::function<void()> onUMPDidCache,
                            std::function<void()> onUMPUpdateAlertDidCache, std::function<void()> onATTDidComplete,
                            std::function<void(AdATTConsentStatus)> onATTConsentUserDidConfirm,
                            std::function<void()> onATTConsentDidCache) {
    _onConsentCompleted = std::move(onConsentCompleted);
    _onUMPConsentDidCache = std::move(onUMPDidCache);
    _onUMPConsentUpdateAlertDidCache = std::move(onUMPUpdateAlertDidCache);
    _onATTConsentDidComplete = std::move(onATTDidComplete);
    _onATTConsentUserDidConfirm = std::move(onATTConsentUserDidConfirm);
    _onATTConsentDidCache = std::move(onATTConsentDidCache);
}

// The disabled flag is stored on each call, but the listener is attached once. With no client
// _isCreated stays false, which the other methods test before they use the client.
void AdConsent::Init(bool isUMPDisabled) {
    _isUMPConsentDisabled = isUMPDisabled;
    if (isUMPDisabled || _isCreated || !_client) {
        return;
    }
    _isCreated = true;
    ConsentListener listener;
    // The stored callback is looked up when the event runs, so a later SetCallback takes effect
    // without attaching the listener again.
    listener.completed = OnMain([this] {
        if (_onConsentCompleted) {
            _onConsentCompleted();
        }
    });
    listener.formDidCache = OnMain([this] {
        if (_onUMPConsentDidCache) {
            _onUMPConsentDidCache();
        }
    });
    listener.updateFormDidCache = OnMain([this] {
        if (_onUMPConsentUpdateAlertDidCache) {
            _onUMPConsentUpdateAlertDidCache();
        }
    });
    GuardedAdCall([&] { _client->SetListener(std::move(listener)); });
}

// When disabled, the completion callback runs inside this call and is not posted, so SetCallback
// has to come before it.
void AdConsent::Prepare() {
    if (_isUMPConsentDisabled) {
        if (_onConsentCompleted) {
            _onConsentCompleted();
        }
        return;
    }
    if (_isCreated) {
        GuardedAdCall([&] { _client->Prepare(); });
    }
}

// A failed client call reads as Unanswered, so an error is never taken for an acceptance or a
// rejection.
ConsentAnswer AdConsent::Answer() const {
    if (!_isCreated) {
        return ConsentAnswer::Unanswered;
    }
    return GuardedAdCall([&] { return _client->Answer(); }, ConsentAnswer::Unanswered);
}

// Differs from IsUMPConsentObtained when the step is disabled: with no listener attached, this is
// true while that one is false, as nobody was asked.
bool AdConsent::IsUMPConsentCompleted() const {
    return _isUMPConsentDisabled || Answer() != ConsentAnswer::Unanswered;
}

bool AdConsent::IsReadyForAds() const {
    return IsUMPConsentCompleted();
}

bool AdConsent::IsUMPConsentObtained() const {
    return Answer() != ConsentAnswer::Unanswered;
}

bool AdConsent::IsUMPConsentObtainedAndRejected() const {
    return Answer() == ConsentAnswer::Rejected;
}

bool AdConsent::IsUMPConsentObtainedAndAccepted() const {
    return Answer() == ConsentAnswer::Accepted;
}

bool AdConsent::IsUMPConsentRequiredAndReady() const {
    return _isCreated && Answer() == ConsentAnswer::Unanswered &&
           GuardedAdCall([&] { return _client->IsFormReady(); }, false);
}

bool AdConsent::IsUMPConsentRejectedAndReadyAgain() const {
    return IsUMPConsentObtainedAndRejected();
}

bool AdConsent::IsUMPConsentUpdateAlertCached() const {
    return _isCreated && GuardedAdCall([&] { return _client->IsUpdateFormReady(); }, false);
}

bool AdConsent::IsUMPOptionsRequired() const {
    return _isCreated && GuardedAdCall([&] { return _client->IsOptionsRequired(); }, false);
}

// Before Init has attached to a client, the false result is the only sign of failure; onShowFailed
// is not called.
bool AdConsent::ShowUMPConsentAlert(std::function<void()> onShowFailed, std::function<void()> onDidDismiss) {
    if (!_isCreated) {
        return false;
    }
    return GuardedAdCall(
        [&] { return _client->ShowForm(OnMain(std::move(onShowFailed)), OnMain(std::move(onDidDismiss))); }, false);
}

// With no result to return, the missing start is told through onShowFailed, directly within this
// call, whereas the client's own answers are posted.
void AdConsent::ShowUMPOptionsUpdateConsentAlert(std::function<void()> onShowFailed,
                                                 std::function<void()> onDidDismiss) {
    if (!_isCreated) {
        if (onShowFailed) {
            onShowFailed();
        }
        return;
    }
    GuardedAdCall([&] { _client->ShowOptionsForm(OnMain(std::move(onShowFailed)), OnMain(std::move(onDidDismiss))); });
}

std::string AdConsent::GetUMPConsentString() const {
    if (!_isCreated) {
        return {};
    }
    return GuardedAdCall([&] { return _client->ConsentString(); }, std::string());
}

AdUMPConsentStatus AdConsent::GetUMPConsentStatus(AdUMPConsentPlatformID platformID) const {
    if (!_isCreated) {
        return AdUMPConsentStatus::Unknow;
    }
    // A client that fails to tell, or answers something else, leaves the partner's consent unknown.
    const ConsentAnswer answer = GuardedAdCall([&] { return _client->PartnerAnswer(static_cast<int32_t>(platformID)); },
                                               ConsentAnswer::Unanswered);
    // Unanswered falls to the default, so a partner without a clear yes or no is reported as
    // Unknow and not as NotConsent.
    switch (answer) {
        case ConsentAnswer::Accepted:
            return AdUMPConsentStatus::Consent;
        case ConsentAnswer::Rejected:
            return AdUMPConsentStatus::NotConsent;
        default:
            return AdUMPConsentStatus::Unknow;
    }
}

}  // namespace lb
