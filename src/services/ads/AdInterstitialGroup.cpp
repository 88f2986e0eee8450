/*
 * Loads interstitial sources one after another and shows the first ready one in the order they
 * were added. PrepareInterstitial queues the sources that are not ready, and CheckNextPreparing
 * moves the front one into _loadingInterstitial and starts it; its load or failure event then
 * advances the queue. A closed ad, or one that failed to open, goes back for loading. The mutex
 * covers only _loadingQueue, so calls and source events are expected on one thread.
 */
#include "services/ads/AdInterstitialGroup.h"

#include <algorithm>

namespace lb {

AdInterstitialGroup::AdInterstitialGroup(AdCallback* adCallback) : _adCallback(adCallback) {
    _mainPlatformAds.reserve(2);
    _loadingQueue.reserve(2);
}

// The sources outlive the group and hold handlers bound to it, so every handler added in Add must
// be removed here or a later event would reach a destroyed object.
AdInterstitialGroup::~AdInterstitialGroup() {
    for (IAdInterstitial* interstitial : _mainPlatformAds) {
        if (auto* listener = dynamic_cast<AdListener*>(interstitial)) {
            listener->InterstitialDidLoad.RemoveAll(this);
            listener->InterstitialLoadFailed.RemoveAll(this);
            listener->InterstitialDidOpen.RemoveAll(this);
            listener->InterstitialDidClose.RemoveAll(this);
            listener->InterstitialOpenFailed.RemoveAll(this);
        }
    }
}

void AdInterstitialGroup::Add(IAdInterstitial* interstitial) {
    // A second Add of the same source would bind the handlers twice and handle each of its events
    // twice.
    if (!interstitial ||
        std::find(_mainPlatformAds.begin(), _mainPlatformAds.end(), interstitial) != _mainPlatformAds.end()) {
        return;
    }
    // A source that is no AdListener is still accepted but sends no events; its loading slot is
    // then freed only by ForgetStaleLoading.
    if (auto* listener = dynamic_cast<AdListener*>(interstitial)) {
        listener->InterstitialDidLoad.Add(this, &AdInterstitialGroup::OnDidLoad);
        listener->InterstitialLoadFailed.Add(this, &AdInterstitialGroup::OnLoadFailed);
        listener->InterstitialDidOpen.Add(this, &AdInterstitialGroup::OnDidOpen);
        listener->InterstitialDidClose.Add(this, &AdInterstitialGroup::OnDidClose);
        listener->InterstitialOpenFailed.Add(this, &AdInterstitialGroup::OnOpenFailed);
    }
    _mainPlatformAds.push_back(interstitial);
}

bool AdInterstitialGroup::IsReady() const {
    return std::any_of(_mainPlatformAds.begin(), _mainPlatformAds.end(),
                       [](IAdInterstitial* i) { return i->IsInterstitialReady(); });
}

// A load that has timed out does not count, though the slot is left for ForgetStaleLoading to
// clear. Waiting sources do count, even if none has started.
bool AdInterstitialGroup::IsLoading() const {
    if (_loadingInterstitial && !_loadingInterstitial->IsPreparingInterstitialTimeout()) {
        return true;
    }
    std::lock_guard lock(_loadingQueueLock);
    return !_loadingQueue.empty();
}

// Frees the slot when its load timed out or finished without the event arriving; otherwise one
// silent source would block the queue for good.
void AdInterstitialGroup::ForgetStaleLoading() {
    if (_loadingInterstitial &&
        (_loadingInterstitial->IsPreparingInterstitialTimeout() || _loadingInterstitial->IsInterstitialReady())) {
        _loadingInterstitial = nullptr;
    }
}

void AdInterstitialGroup::PrepareInterstitial() {
    ForgetStaleLoading();
    if (_loadingInterstitial) {
        return;
    }
    {
        std::lock_guard lock(_loadingQueueLock);
        // Refilled only when empty, so repeated calls cannot queue a source twice.
        if (_loadingQueue.empty()) {
            for (IAdInterstitial* interstitial : _mainPlatformAds) {
                if (!interstitial->IsInterstitialReady()) {
                    _loadingQueue.push_back(interstitial);
                }
            }
        }
    }
    // Called after the lock's scope has ended, because it takes the same non-recursive mutex.
    CheckNextPreparing();
}

// Returns true while a load is under way and false once the queue is used up. Sources that are
// already ready or refuse to start are dropped, and the loop goes on to the next.
bool AdInterstitialGroup::CheckNextPreparing() {
    for (;;) {
        ForgetStaleLoading();
        if (_loadingInterstitial) {
            return true;
        }
        {
            std::lock_guard lock(_loadingQueueLock);
            if (_loadingQueue.empty()) {
                return false;
            }
            // Set before the load starts, since OnDidLoad and OnLoadFailed advance the queue only
            // for the source in this slot.
            _loadingInterstitial = _loadingQueue.front();
            _loadingQueue.erase(_loadingQueue.begin());
        }
        if (!_loadingInterstitial->IsInterstitialReady() && _loadingInterstitial->PrepareInterstitial(IsMute)) {
            return true;
        }
        _loadingInterstitial = nullptr;
    }
}

bool AdInterstitialGroup::IsInterstitialInLoadingQueue(IAdInterstitial* interstitial) const {
    if (!interstitial) {
        return false;
    }
    if (interstitial == _loadingInterstitial) {
        return true;
    }
    std::lock_guard lock(_loadingQueueLock);
    return std::find(_loadingQueue.begin(), _loadingQueue.end(), interstitial) != _loadingQueue.end();
}

void AdInterstitialGroup::AddInterstitialToLoadingQueue(IAdInterstitial* interstitial) {
    if (!interstitial || IsInterstitialInLoadingQueue(interstitial)) {
        return;
    }
    {
        std::lock_guard lock(_loadingQueueLock);
        _loadingQueue.push_back(interstitial);
    }
    if (!_loadingInterstitial) {
        CheckNextPreparing();
    }
}

bool AdInterstitialGroup::ShowInterstitial() {
    // Collected up front, so a failed attempt that changes a source's state does not alter which
    // ones are tried. If none shows, loading starts for a later call.
    std::vector<IAdInterstitial*> ready;
    for (IAdInterstitial* interstitial : _mainPlatformAds) {
        if (interstitial->IsInterstitialReady()) {
            ready.push_back(interstitial);
        }
    }
    for (IAdInterstitial* interstitial : ready) {
        if (interstitial->ShowInterstitial(IsMute)) {
            return true;
        }
    }
    PrepareInterstitial();
    return false;
}

// While other loads are pending, only this source is appended; when idle, PrepareInterstitial
// queues every source that is not ready.
void AdInterstitialGroup::Requeue(IAdInterstitial* interstitial) {
    bool busy = _loadingInterstitial != nullptr;
    if (!busy) {
        std::lock_guard lock(_loadingQueueLock);
        busy = !_loadingQueue.empty();
    }
    if (busy) {
        AddInterstitialToLoadingQueue(interstitial);
    } else {
        PrepareInterstitial();
    }
}

void AdInterstitialGroup::OnDidLoad(AdListener* /*sender*/, AdInterstitialArgs args) {
    // A late event from a source no longer in the slot must not advance the queue, but the ad is
    // still reported as cached.
    if (args.AdInterstitial && args.AdInterstitial == _loadingInterstitial) {
        _loadingInterstitial = nullptr;
        CheckNextPreparing();
    }
    if (_adCallback) {
        _adCallback->InterstitialDidCache();
    }
}

// The failed source is not retried at once; it is queued again by a later PrepareInterstitial. The
// callback is not told.
void AdInterstitialGroup::OnLoadFailed(AdListener* /*sender*/, AdInterstitialArgs args) {
    if (args.AdInterstitial && args.AdInterstitial == _loadingInterstitial) {
        _loadingInterstitial = nullptr;
        CheckNextPreparing();
    }
}

void AdInterstitialGroup::OnDidOpen(AdListener* /*sender*/, AdInterstitialArgs /*args*/) {
    if (_adCallback) {
        _adCallback->InterstitialDidShow();
    }
}

void AdInterstitialGroup::OnDidClose(AdListener* /*sender*/, AdInterstitialArgs args) {
    // Reloading begins before the callback hears of the dismissal.
    Requeue(args.AdInterstitial);
    if (_adCallback) {
        _adCallback->InterstitialDidDismiss();
    }
}

void AdInterstitialGroup::OnOpenFailed(AdListener* /*sender*/, AdInterstitialArgs args) {
    Requeue(args.AdInterstitial);
}

}  // namespace lb
