#pragma once
// Plays the desktop build's stand-in ad full screen above every popup: a short film with a count-down, game time
// and sound held while it runs. A video watched to its end pays (rewarded, then closed); the skip button closes
// without reward. Runs on real time, so a paused game still plays it.

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "platform/ads/AdNetwork.h"

namespace lb {

class Object;
class World;

class AdVideoScreen final : public Tracked {
  public:
    static constexpr const char* kAddress = "Alert/Ads/VideoAdScreen.prefab";
    static constexpr const char* kAtlas = "Common/VideoAd.png";
    static constexpr const char* kCanvasName = "AdVideoCanvas";
    static constexpr int kCanvasOrder = 900;  // above popups, below the host's dialogs
    static constexpr float kVideoSeconds = 3.0f;
    static constexpr float kInterstitialSeconds = 3.0f;
    static constexpr float kTickSeconds = 1.0f / 30.0f;
    // Its words, in the common text file of the player's language.
    static constexpr const char* kRewardTitleKey = "VideoAd.rewardTitle";
    static constexpr const char* kBreakTitleKey = "VideoAd.breakTitle";
    static constexpr const char* kNoteKey = "VideoAd.note";
    static constexpr const char* kSkipKey = "VideoAd.skip";
    static constexpr const char* kCloseKey = "Common.Close";

    explicit AdVideoScreen(World& world) : _world(world) {}
    ~AdVideoScreen() override;
    AdVideoScreen(const AdVideoScreen&) = delete;
    AdVideoScreen& operator=(const AdVideoScreen&) = delete;

    // False while another ad plays or when the screen cannot be built.
    bool Present(AdFormat format, AdShowCallbacks callbacks);
    bool IsPlaying() const { return _playing; }
    // The player's skip: closes at once without reward.
    void Skip() { Finish(false); }
    float Remaining() const { return _remaining; }

  private:
    Object& Canvas();
    void Tick();
    void Finish(bool watched);

    World& _world;
    Handle<Object> _view;
    TimerHandle _timer;
    AdFormat _format = AdFormat::Video;
    AdShowCallbacks _callbacks;
    bool _playing = false;
    float _length = 0.0f;
    float _remaining = 0.0f;
    float _heldTimeScale = 1.0f;
    bool _heldMusic = false;
};

}  // namespace lb
