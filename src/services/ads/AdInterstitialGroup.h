#pragma once
// The interstitial sources of the network in use, loaded one at a time from a queue (no pauses, no extra fill)
// and shown first ready first.

#include <mutex>
#include <vector>

#include "services/ads/AdCallback.h"
#include "services/ads/AdTypes.h"

namespace lb {

class AdInterstitialGroup final : public Tracked {
  public:
    explicit AdInterstitialGroup(AdCallback* adCallback);
    ~AdInterstitialGroup() override;
    AdInterstitialGroup(const AdInterstitialGroup&) = delete;
    AdInterstitialGroup& operator=(const AdInterstitialGroup&) = delete;

    // Sources are not owned; they must outlive the group.
    void Add(IAdInterstitial* interstitial);
    bool IsReady() const;
    bool IsLoading() const;
    void PrepareInterstitial();
    bool ShowInterstitial();
    bool IsInterstitialInLoadingQueue(IAdInterstitial* interstitial) const;
    void AddInterstitialToLoadingQueue(IAdInterstitial* interstitial);

    bool IsMute = false;

  private:
    bool CheckNextPreparing();
    void ForgetStaleLoading();
    void Requeue(IAdInterstitial* interstitial);

    void OnDidLoad(AdListener* sender, AdInterstitialArgs args);
    void OnLoadFailed(AdListener* sender, AdInterstitialArgs args);
    void OnDidOpen(AdListener* sender, AdInterstitialArgs args);
    void OnDidClose(AdListener* sender, AdInterstitialArgs args);
    void OnOpenFailed(AdListener* sender, AdInterstitialArgs args);

    AdCallback* _adCallback;  // the manager's; outlives its groups
    std::vector<IAdInterstitial*> _mainPlatformAds;
    mutable std::mutex _loadingQueueLock;
    std::vector<IAdInterstitial*> _loadingQueue;
    IAdInterstitial* _loadingInterstitial = nullptr;
};

}  // namespace lb
