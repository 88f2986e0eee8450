/*
 * Carries a popup's rewarded video from its start to the grant. ShowVideoAd locks the controls and
 * sends out a ticket with a fresh serial; OnVideoCompleted accepts just the item that brings this
 * ticket back and leaves a pending claim. A short timer turns that claim into ClaimVideoAdReward,
 * while destroying or recycling the popup settles it at once. OnVideoClosed gives the controls
 * back slightly later than the claim delay.
 */
#include "services/ads/VideoAdAlert.h"

#include "engine/scene/World.h"
#include "services/ads/AdManager.h"
#include "services/ads/AlertVideoButton.h"

namespace lb {

void VideoAdAlert::OnEnable() {
    VTAlertBase::OnEnable();
    AddAdListener();
}

void VideoAdAlert::OnDisable() {
    RemoveAdListener();
    VTAlertBase::OnDisable();
}

void VideoAdAlert::OnDestroy() {
    RemoveAdListener();
    // RemoveAdListener returns early when the listeners are already gone, so a claim still pending
    // has to be settled here separately.
    ClaimPending();
    VTAlertBase::OnDestroy();
}

void VideoAdAlert::OnRecycle() {
    // Settled before the flags are reset, so the reward code still sees the state of the video
    // that earned it.
    ClaimPending();
    _delayEnbaleMenuSequence.Stop();
    _closeTimer.Stop();
    _videoPlaying = false;
    _startedVideo = false;
    _videoDidCompleted = false;
    _loadingVideoAd = false;
    VTAlertBase::OnRecycle();
}

void VideoAdAlert::AddAdListener() {
    AdManager* ads = AdManager::Instance();
    // Without a manager the flag stays false, so the next enable tries again; with it set, a
    // second call cannot register the handlers twice.
    if (_adListener || !ads) {
        return;
    }
    ads->AddListener(AdListenerType::VideoDidCache, this, &VideoAdAlert::OnVideoDidCache);
    ads->AddListener(AdListenerType::VideoCacheFailed, this, &VideoAdAlert::OnVideoCacheFailed);
    ads->AddListener(AdListenerType::VideoDidDismiss, this, &VideoAdAlert::OnVideoClosed);
    ads->AddListener(AdListenerType::VideoShowFailed, this, &VideoAdAlert::OnVideoShowFailed);
    ads->AddListenerVideoCompleted(this, &VideoAdAlert::OnVideoCompleted);
    _adListener = true;
}

void VideoAdAlert::RemoveAdListener() {
    if (!_adListener) {
        return;
    }
    _adListener = false;
    if (AdManager* ads = AdManager::Instance()) {
        ads->RemoveListener(AdListenerType::VideoDidCache, this, &VideoAdAlert::OnVideoDidCache);
        ads->RemoveListener(AdListenerType::VideoCacheFailed, this, &VideoAdAlert::OnVideoCacheFailed);
        ads->RemoveListener(AdListenerType::VideoDidDismiss, this, &VideoAdAlert::OnVideoClosed);
        ads->RemoveListener(AdListenerType::VideoShowFailed, this, &VideoAdAlert::OnVideoShowFailed);
        ads->RemoveListenerVideoCompleted(this, &VideoAdAlert::OnVideoCompleted);
    }
    // Leaving with a reward marked for this popup: it is granted now, never lost.
    ClaimPending();
}

void VideoAdAlert::OnVideoDidCache() {
    // A popup that was not waiting for a video ignores the news. The false passed on asks for no
    // further load.
    if (_loadingVideoAd) {
        _loadingVideoAd = false;
        UpdateVideoButton(false);
    }
}

void VideoAdAlert::OnVideoShowFailed() {
    if (_startedVideo) {
        _startedVideo = false;
        _videoPlaying = false;
    } else if (IsShowing() || IsDismissing()) {
        return;  // its show or dismissal sets its controls when it ends
    }
    EnableMenuForVideoAd();
    UpdateVideoButton(true);
}

void VideoAdAlert::EnableMenuForVideoAd() {
    // Stopping the timer here means that whichever comes first, a close, a failure or the
    // five-second fallback, cancels the fallback.
    SetEnabled(true);
    _delayEnbaleMenuSequence.Stop();
}

void VideoAdAlert::DisableMenuForVideoAd() {
    SetEnabled(false);
    _delayEnbaleMenuSequence.Stop();
}

bool VideoAdAlert::RefreshVideoState(bool autoCacheVideo) {
    AdManager* ads = AdManager::Instance();
    if (ads && ads->IsVideoCached(true)) {
        _loadingVideoAd = false;
        return true;
    }
    // Set even when no load is requested, because OnVideoDidCache refreshes the button only while
    // this flag is up.
    _loadingVideoAd = true;
    if (autoCacheVideo && ads) {
        ads->PrepareVideo();
    }
    return false;
}

bool VideoAdAlert::RefreshVideoButton(AlertVideoButton* button, bool autoCacheVideo) {
    const bool ready = RefreshVideoState(autoCacheVideo);
    if (button) {
        if (ready) {
            button->ShowWatchTitle();
        } else {
            button->ShowLoadingTitle();
        }
        button->SetEnabled(ready);
    }
    return ready;
}

bool VideoAdAlert::ShowVideoAd() {
    DisableMenuForVideoAd();
    _videoDidCompleted = false;
    _videoPlaying = false;
    AdManager* ads = AdManager::Instance();
    _startedVideo = true;
    // Raised before the ticket is built, so each show has its own number: a late completion
    // carrying serial 1 is refused once a second show has made it 2.
    ++_videoSerial;
    if (!ads || !ads->ShowVideo(true, VideoAdTicket{this, _videoSerial})) {
        _startedVideo = false;
        EnableMenuForVideoAd();
        UpdateVideoButton(true);
        return false;
    }
    if (World* world = World::InstanceOrNull()) {
        _delayEnbaleMenuSequence = world->Timers().After(
            this, kEnableMenuDelay, [this] { EnableMenuForVideoAd(); }, Clock::Real);
    }
    _videoPlaying = true;
    return true;
}

void VideoAdAlert::OnVideoCompleted(std::shared_ptr<AdRewardItem> adRewardItem) {
    // Only the popup that started the video pays (its close may come first), and only once.
    if (!adRewardItem || adRewardItem->IsRewarded()) {
        return;
    }
    // The pointer form of any_cast yields null for an object of another type instead of throwing,
    // so items from other callers simply drop out.
    const auto* ticket = std::any_cast<VideoAdTicket>(&adRewardItem->UserObject());
    if (!ticket || ticket->alert != this || ticket->serial != _videoSerial) {
        return;
    }
    // Marked before the delayed claim, so a repeated notification with the same item stops at the
    // first check.
    adRewardItem->MarkRewarded();
    _videoDidCompleted = true;
    _claimPending = true;
    if (World* world = World::InstanceOrNull()) {
        _claimTimer = world->Timers().After(
            this, kClaimDelay, [this] { Claim(); }, Clock::Real);
    } else {
        Claim();
    }
}

void VideoAdAlert::Claim() {
    if (!_claimPending) {
        return;
    }
    // Cleared before the reward runs: if granting closes the popup, the ClaimPending on that path
    // finds nothing left to pay.
    _claimPending = false;
    _claimTimer.Stop();
    ClaimVideoAdReward();
}

void VideoAdAlert::ClaimPending() {
    if (_claimPending) {
        Claim();
    }
}

void VideoAdAlert::OnVideoClosed() {
    // Every open video popup comes back: the video gone may have been the one its button offered.
    const bool mine = _startedVideo;
    _startedVideo = false;
    // The flag is captured because the member is cleared at once, but _videoDidCompleted is read
    // when the timer fires, so a completion arriving within those 0.2 seconds still counts.
    auto closed = [this, mine] {
        if (!mine && (IsShowing() || IsDismissing())) {
            return;
        }
        _videoPlaying = false;
        EnableMenuForVideoAd();
        if (!mine || !_videoDidCompleted) {
            UpdateVideoButton(true);
        }
    };
    if (World* world = World::InstanceOrNull()) {
        _closeTimer = world->Timers().After(this, kCloseDelay, closed, Clock::Real);
    } else {
        closed();
    }
}

}  // namespace lb
