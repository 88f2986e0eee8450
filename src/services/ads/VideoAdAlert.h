#pragma once
// The base of every popup that offers a rewarded video: while active it hears the ad manager's video
// notifications, starts the video, holds its controls while the video plays (5 s at most without a close) and
// grants its reward once per completed video that it started itself. What the reward is and how the video
// button looks are the subclass's: ClaimVideoAdReward and UpdateVideoButton.

#include <cstdint>
#include <memory>

#include "engine/time/Scheduler.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class AdRewardItem;
class AlertVideoButton;

// Handed with a video started from a popup and back with its completion: only that popup's show pays.
struct VideoAdTicket {
    const void* alert = nullptr;
    std::uint64_t serial = 0;
};

class VideoAdAlert : public VTAlertBase {
  public:
    static constexpr float kClaimDelay = 0.1f;
    static constexpr float kCloseDelay = 0.2f;
    static constexpr float kEnableMenuDelay = 5.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRecycle() override;

    // Starts a video (or the consent form in its place); false when nothing played.
    bool ShowVideoAd();
    bool VideoDidCompleted() const { return _videoDidCompleted; }
    bool VideoPlaying() const { return _videoPlaying; }
    bool IsLoadingVideoAd() const { return _loadingVideoAd; }

  protected:
    virtual void AddAdListener();
    virtual void RemoveAdListener();
    virtual void OnVideoDidCache();
    virtual void OnVideoCacheFailed() {}
    virtual void OnVideoShowFailed();
    virtual void OnVideoCompleted(std::shared_ptr<AdRewardItem> adRewardItem);
    virtual void OnVideoClosed();
    virtual void ClaimVideoAdReward() {}
    virtual void UpdateVideoButton(bool /*autoCacheVideo*/) {}
    virtual void EnableMenuForVideoAd();
    virtual void DisableMenuForVideoAd();

    void SetLoadingVideoAd(bool loading) { _loadingVideoAd = loading; }
    // The shared refresh of a video button: ready shows the watch title and enables it; otherwise the loading
    // title, disabled, and (autoCacheVideo) a load is asked for. Answers whether a video is ready.
    bool RefreshVideoState(bool autoCacheVideo);
    // The same for a button: the watch title and enabled, or the loading title and disabled.
    bool RefreshVideoButton(AlertVideoButton* button, bool autoCacheVideo);

  private:
    void Claim();
    // A reward marked for this popup but not yet granted is granted now: the popup is going.
    void ClaimPending();

    bool _adListener = false;
    bool _loadingVideoAd = false;
    bool _videoDidCompleted = false;
    bool _videoPlaying = false;
    bool _startedVideo = false;  // the video on screen was started from this popup
    std::uint64_t _videoSerial = 0;
    bool _claimPending = false;
    TimerHandle _delayEnbaleMenuSequence;
    TimerHandle _claimTimer;
    TimerHandle _closeTimer;
};

}  // namespace lb
