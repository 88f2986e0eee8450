#pragma once
// The rewarded-video sources of the network in use: main sources first, extra-fill sources only when no main
// one is ready. They load one at a time from a queue; a failure moves on after a pause (1 s, 15 s for extra
// fill). The group turns the sources' notifications into the ad manager's.

#include <any>
#include <mutex>
#include <vector>

#include "services/ads/AdCallback.h"
#include "services/ads/AdTypes.h"

namespace lb {

class AdVideoGroup final : public Tracked {
  public:
    AdVideoGroup(AdCallback* adCallback, AdEnv env);
    ~AdVideoGroup() override;
    AdVideoGroup(const AdVideoGroup&) = delete;
    AdVideoGroup& operator=(const AdVideoGroup&) = delete;

    // Sources are not owned; they must outlive the group or leave it first (Remove).
    void Add(IAdVideo* adVideo);
    void Remove(IAdVideo* adVideo);
    bool IsMainAdReady() const;
    bool IsExtraAdReady() const;
    bool IsReady() const { return IsMainAdReady() || IsExtraAdReady(); }
    bool IsLoading() const;
    void PrepareVideo();
    bool ShowVideo(std::any userObject);
    bool IsVideoInLoadingQueue(IAdVideo* video) const;
    void AddVideoToLoadingQueue(IAdVideo* video);

    bool IsMute = false;

  private:
    void CreateLoadingQueue();
    bool CheckNextPreparing(bool isLastLoadFailed);
    void DoPrepareAdVideo(float delay);
    void ForgetStaleLoading();

    void OnVideoDidLoad(AdListener* sender, AdVideoArgs args);
    void OnVideoLoadFailed(AdListener* sender, AdVideoArgs args);
    void OnVideoDidOpen(AdListener* sender, AdVideoArgs args);
    void OnVideoOpenFailed(AdListener* sender, AdVideoArgs args);
    void OnVideoDidClose(AdListener* sender, AdVideoArgs args);
    void OnVideoCompleted(AdListener* sender, AdVideoArgs args);

    AdCallback* _adCallback;  // the manager's; outlives its groups
    AdEnv _env;
    std::vector<IAdVideo*> _mainPlatformAds;
    std::vector<IAdVideo*> _extraPlatformAds;
    mutable std::mutex _loadingQueueLock;
    std::vector<IAdVideo*> _loadingQueue;
    IAdVideo* _loadingVideo = nullptr;
    IAdVideo* _waitingLoadVideo = nullptr;
    double _waitingLoadEndDate = 0.0;
    bool _isLoadingQueueHasSuccess = false;
    std::any _userObject;
};

}  // namespace lb
