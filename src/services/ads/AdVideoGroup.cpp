/*
 * Loads rewarded videos from several sources one at a time and shows the first ready one that
 * agrees to play. PrepareVideo fills a queue, CheckNextPreparing moves its front into
 * _loadingVideo, and the sources' notifications or a posted pause carry the work on to the next.
 * Main sources come before extra ones both in loading and in showing. The group holds plain
 * pointers, so a source must stay alive until it is removed or the group is gone. The lock covers
 * the queue alone, not _loadingVideo or the waiting fields.
 */
#include "services/ads/AdVideoGroup.h"

#include <algorithm>

namespace lb {

namespace {

constexpr float kMainRetrySeconds = 1.0f;
constexpr double kLateRetrySeconds = 1.0;

bool Contains(const std::vector<IAdVideo*>& list, const IAdVideo* video) {
    return std::find(list.begin(), list.end(), video) != list.end();
}

}  // namespace

AdVideoGroup::AdVideoGroup(AdCallback* adCallback, AdEnv env) : _adCallback(adCallback), _env(std::move(env)) {
    _mainPlatformAds.reserve(2);
    _extraPlatformAds.reserve(1);
    _loadingQueue.reserve(3);
}

AdVideoGroup::~AdVideoGroup() {
    // A source may outlive this group (the second network's single source does): it must not call back here.
    for (auto* list : {&_mainPlatformAds, &_extraPlatformAds}) {
        for (IAdVideo* video : *list) {
            if (auto* listener = dynamic_cast<AdListener*>(video)) {
                listener->VideoDidLoad.RemoveAll(this);
                listener->VideoLoadFailed.RemoveAll(this);
                listener->VideoDidOpen.RemoveAll(this);
                listener->VideoOpenFailed.RemoveAll(this);
                listener->VideoDidClose.RemoveAll(this);
                listener->VideoCompleted.RemoveAll(this);
            }
        }
    }
}

void AdVideoGroup::Add(IAdVideo* adVideo) {
    if (!adVideo) {
        return;
    }
    auto& list = adVideo->IsExtraFill() ? _extraPlatformAds : _mainPlatformAds;
    // A second subscription would deliver each notification twice, so a source already listed is
    // left as it is.
    if (Contains(list, adVideo)) {
        return;
    }
    list.push_back(adVideo);
    if (auto* listener = dynamic_cast<AdListener*>(adVideo)) {
        listener->VideoDidLoad.Add(this, &AdVideoGroup::OnVideoDidLoad);
        listener->VideoLoadFailed.Add(this, &AdVideoGroup::OnVideoLoadFailed);
        listener->VideoDidOpen.Add(this, &AdVideoGroup::OnVideoDidOpen);
        listener->VideoOpenFailed.Add(this, &AdVideoGroup::OnVideoOpenFailed);
        listener->VideoDidClose.Add(this, &AdVideoGroup::OnVideoDidClose);
        listener->VideoCompleted.Add(this, &AdVideoGroup::OnVideoCompleted);
    }
}

// Clears every place that may point to the source, the lists, the queue, the current load and the
// pause, since its owner may destroy it afterwards.
void AdVideoGroup::Remove(IAdVideo* adVideo) {
    for (auto* list : {&_mainPlatformAds, &_extraPlatformAds}) {
        list->erase(std::remove(list->begin(), list->end(), adVideo), list->end());
    }
    {
        std::lock_guard lock(_loadingQueueLock);
        _loadingQueue.erase(std::remove(_loadingQueue.begin(), _loadingQueue.end(), adVideo), _loadingQueue.end());
    }
    if (_loadingVideo == adVideo) {
        _loadingVideo = nullptr;
    }
    if (_waitingLoadVideo == adVideo) {
        _waitingLoadVideo = nullptr;
        _waitingLoadEndDate = 0.0;
    }
    if (auto* listener = dynamic_cast<AdListener*>(adVideo)) {
        listener->VideoDidLoad.RemoveAll(this);
        listener->VideoLoadFailed.RemoveAll(this);
        listener->VideoDidOpen.RemoveAll(this);
        listener->VideoOpenFailed.RemoveAll(this);
        listener->VideoDidClose.RemoveAll(this);
        listener->VideoCompleted.RemoveAll(this);
    }
}

bool AdVideoGroup::IsMainAdReady() const {
    return std::any_of(_mainPlatformAds.begin(), _mainPlatformAds.end(), [](IAdVideo* v) { return v->IsVideoReady(); });
}

bool AdVideoGroup::IsExtraAdReady() const {
    return std::any_of(_extraPlatformAds.begin(), _extraPlatformAds.end(),
                       [](IAdVideo* v) { return v->IsVideoReady(); });
}

bool AdVideoGroup::IsLoading() const {
    // A load past its timeout no longer counts, but sources still queued do.
    if (_loadingVideo && !_loadingVideo->IsPreparingVideoTimeout()) {
        return true;
    }
    std::lock_guard lock(_loadingQueueLock);
    return !_loadingQueue.empty();
}

void AdVideoGroup::ForgetStaleLoading() {
    // Without this, a source that never answers would hold _loadingVideo and keep the rest of the
    // queue from loading.
    if (_loadingVideo && (_loadingVideo->IsPreparingVideoTimeout() || _loadingVideo->IsVideoReady())) {
        _loadingVideo = nullptr;
    }
}

void AdVideoGroup::PrepareVideo() {
    ForgetStaleLoading();
    if (_loadingVideo) {
        // If the pause was due to end at 100, a call at 100.5 still leaves the load to the posted
        // action, while one at 101.5 starts it here.
        if (_loadingVideo == _waitingLoadVideo && _env.now() - _waitingLoadEndDate > kLateRetrySeconds) {
            // The retry pause ended long ago without its continuation: load now.
            _waitingLoadVideo = nullptr;
            _waitingLoadEndDate = 0.0;
            if (!_loadingVideo->PrepareVideo(IsMute)) {
                _loadingVideo = nullptr;
            }
        }
        if (_loadingVideo) {
            return;
        }
    }
    {
        std::lock_guard lock(_loadingQueueLock);
        // A queue left over from an earlier round, for example after a timeout, is continued
        // rather than rebuilt.
        if (_loadingQueue.empty()) {
            CreateLoadingQueue();
        }
    }
    if (!CheckNextPreparing(false) && _adCallback) {
        _adCallback->VideoCacheFailed();
    }
}

// The caller must hold _loadingQueueLock. The success flag starts afresh with each round; once one
// source has loaded, later failures in that round raise no VideoCacheFailed.
void AdVideoGroup::CreateLoadingQueue() {
    _isLoadingQueueHasSuccess = false;
    _loadingQueue.clear();
    for (IAdVideo* video : _mainPlatformAds) {
        if (!video->IsVideoReady()) {
            _loadingQueue.push_back(video);
        }
    }
    for (IAdVideo* video : _extraPlatformAds) {
        if (!video->IsVideoReady()) {
            _loadingQueue.push_back(video);
        }
    }
}

// Returns true when a load is running or scheduled, false when the queue ran out. After a failure
// the next source waits first: with main sources A and B and an extra X queued, A's failure gives
// B a pause of 1 second, B's failure gives X 15 seconds, and X's failure ends with false.
bool AdVideoGroup::CheckNextPreparing(bool isLastLoadFailed) {
    // A loop in place of the recursion of one source after another.
    for (;;) {
        ForgetStaleLoading();
        if (_loadingVideo) {
            return true;
        }
        {
            std::lock_guard lock(_loadingQueueLock);
            if (_loadingQueue.empty()) {
                return false;
            }
            // The source leaves the queue under the lock, but its PrepareVideo is called after the
            // lock is released, because a notification raised inside that call may need the queue
            // again.
            _loadingVideo = _loadingQueue.front();
            _loadingQueue.erase(_loadingQueue.begin());
        }
        IAdVideo* taken = _loadingVideo;
        // An extra source is not loaded while a main one is ready. A source that became ready
        // since the queue was built is passed over too.
        if ((taken->IsExtraFill() && IsMainAdReady()) || taken->IsVideoReady()) {
            _loadingVideo = nullptr;
            continue;
        }
        if (isLastLoadFailed) {
            // The source stays in _loadingVideo during the pause, so no other load starts
            // meanwhile.
            _waitingLoadVideo = taken;
            const float pause =
                taken->IsExtraFill() ? static_cast<float>(AdConstant::AdVideoExtraPrepareDelay) : kMainRetrySeconds;
            _waitingLoadEndDate = _env.now() + pause;
            DoPrepareAdVideo(pause);
            return true;
        }
        if (taken->PrepareVideo(IsMute)) {
            return true;
        }
        // A refused request moves straight on to the next source; only a reported failure brings
        // in the pause.
        _loadingVideo = nullptr;
    }
}

void AdVideoGroup::DoPrepareAdVideo(float delay) {
    Handle<AdVideoGroup> self(this);
    _env.post(
        [self] {
            // The group may be destroyed during the pause, in which case the action does nothing.
            AdVideoGroup* group = self.Get();
            if (!group) {
                return;
            }
            group->_waitingLoadVideo = nullptr;
            group->_waitingLoadEndDate = 0.0;
            // After Remove has cleared _loadingVideo there is nothing to load. A refusal here
            // counts as a failure, so the next source gets a pause of its own.
            if (group->_loadingVideo && !group->_loadingVideo->PrepareVideo(group->IsMute)) {
                group->_loadingVideo = nullptr;
                if (!group->CheckNextPreparing(true) && !group->_isLoadingQueueHasSuccess && group->_adCallback) {
                    group->_adCallback->VideoCacheFailed();
                }
            }
        },
        delay);
}

bool AdVideoGroup::IsVideoInLoadingQueue(IAdVideo* video) const {
    if (!video) {
        return false;
    }
    if (video == _loadingVideo) {
        return true;
    }
    std::lock_guard lock(_loadingQueueLock);
    return Contains(_loadingQueue, video);
}

void AdVideoGroup::AddVideoToLoadingQueue(IAdVideo* video) {
    if (!video || IsVideoInLoadingQueue(video)) {
        return;
    }
    {
        std::lock_guard lock(_loadingQueueLock);
        // Keeps main before extra: with B and X waiting, a main source A gives A, B, X, while an
        // extra one goes to the end.
        if (video->IsExtraFill()) {
            _loadingQueue.push_back(video);
        } else {
            _loadingQueue.insert(_loadingQueue.begin(), video);
        }
    }
    if (!_loadingVideo) {
        CheckNextPreparing(false);
    }
}

void AdVideoGroup::OnVideoDidLoad(AdListener* /*sender*/, AdVideoArgs args) {
    _isLoadingQueueHasSuccess = true;
    // A source other than the current one may also report a load; that must not end the load in
    // progress, but listeners are still told.
    if (args.AdVideo && args.AdVideo == _loadingVideo) {
        _loadingVideo = nullptr;
        CheckNextPreparing(false);
    }
    if (_adCallback) {
        _adCallback->VideoDidCache();
    }
}

void AdVideoGroup::OnVideoLoadFailed(AdListener* /*sender*/, AdVideoArgs args) {
    // A late failure from a source already given up on is ignored, otherwise it would cancel the
    // load that replaced it.
    if (!args.AdVideo || args.AdVideo != _loadingVideo) {
        return;
    }
    _loadingVideo = nullptr;
    if (!CheckNextPreparing(true) && !_isLoadingQueueHasSuccess && _adCallback) {
        _adCallback->VideoCacheFailed();
    }
}

void AdVideoGroup::OnVideoDidOpen(AdListener* /*sender*/, AdVideoArgs /*args*/) {
    if (_adCallback) {
        _adCallback->VideoDidShow();
    }
}

void AdVideoGroup::OnVideoOpenFailed(AdListener* /*sender*/, AdVideoArgs /*args*/) {
    if (_adCallback) {
        _adCallback->VideoShowFailed();
    }
}

void AdVideoGroup::OnVideoDidClose(AdListener* /*sender*/, AdVideoArgs args) {
    bool busy = _loadingVideo != nullptr;
    if (!busy) {
        std::lock_guard lock(_loadingQueueLock);
        busy = !_loadingQueue.empty();
    }
    // During a round PrepareVideo would not put the closed source back into the queue, so it is
    // added by itself. When idle, a new round takes in every source that is not ready.
    if (busy) {
        AddVideoToLoadingQueue(args.AdVideo);
    } else {
        PrepareVideo();
    }
    if (_adCallback) {
        _adCallback->VideoDidDismiss();
    }
}

void AdVideoGroup::OnVideoCompleted(AdListener* /*sender*/, AdVideoArgs args) {
    if (!_adCallback) {
        return;
    }
    auto item = std::make_shared<AdRewardItem>(args.AdVideo ? args.AdVideo->VideoID() : std::string(), _userObject);
    // Cleared before the listeners run, so one that shows another video at once does not lose the
    // new object.
    _userObject.reset();
    _adCallback->VideoCompleted(item);
}

bool AdVideoGroup::ShowVideo(std::any userObject) {
    std::vector<IAdVideo*> ready;
    for (IAdVideo* video : _mainPlatformAds) {
        if (video->IsVideoReady()) {
            ready.push_back(video);
        }
    }
    for (IAdVideo* video : _extraPlatformAds) {
        if (video->IsVideoReady()) {
            ready.push_back(video);
        }
    }
    if (ready.empty()) {
        return false;
    }
    // Stored before any source is asked to play, since OnVideoCompleted takes it from here. With
    // nothing ready, the earlier object is left untouched.
    _userObject = std::move(userObject);
    for (IAdVideo* video : ready) {
        // A source that refuses hands over to the next ready one, so false means that none of them
        // started.
        if (video->ShowVideo(IsMute)) {
            return true;
        }
    }
    return false;
}

}  // namespace lb
