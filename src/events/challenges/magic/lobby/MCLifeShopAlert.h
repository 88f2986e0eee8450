#pragma once
// The magic challenge's life shop, opened once no challenge life is left: the refill count-down, all three
// lives at once for coins, or three rewarded videos counted on bars. It closes itself as soon as the lives are
// back, whichever way.

#include <vector>

#include "economy/shop/CoinShopAlert.h"
#include "economy/views/CurrencyPanels.h"
#include "engine/core/Event.h"
#include "engine/time/Scheduler.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/BaseUIPanel.h"
#include "services/ads/AlertVideoButton.h"
#include "services/ads/VideoAdAlert.h"

namespace lb {

class AlertRole;
class AlertVideoButton;
class BaseUIPanel;
class CoinPanel;
class CoinShopAlert;
class VTImage;
class VTText;
class UserData;
class World;

namespace events {
class MagicChallengeData;
}

class MCLifeProgress final : public VTNode {
  public:
    void Init();
    void Reload(int progress);
    VTText* Label() const { return _progressLabel.Get(); }
    const std::vector<Handle<Object>>& Bars() const { return _progressBar; }

  private:
    std::vector<Handle<Object>> _progressBar;
    Handle<VTText> _progressLabel;
    bool _didInit = false;
};

class MCLifeShopAlert final : public VideoAdAlert {
  public:
    static constexpr const char* kAddress = "MagicChallenge/Alert/MCLifeShopAlert.prefab";
    static constexpr const char* kAtlas = "MagicChallenge/MCLifeShop.png";
    static constexpr float kFitWidth = 1880.0f;
    static constexpr float kRoleX = -710.0f;
    static constexpr float kPadRoleScale = 0.8f;

    static MCLifeShopAlert* Create(World& world);
    // Charges the refill's coins and gives the lives back; false, with nothing charged, when the coins are short.
    static bool BuyLivesWithCoins(UserData& user, events::MagicChallengeData& record);
    // Counts a video watched for the lives; true when it was the last one asked and the lives are back.
    static bool WatchedVideoForLives(events::MagicChallengeData& record);
    void Init() override;
    void LoadResources() override;
    float AlertContainerScale() const override { return _fitScale; }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    // Taken without effect while a video plays, so that the life it pays is not lost with the shop.
    bool OnKeyBackClicked() override { return VideoPlaying() || VideoAdAlert::OnKeyBackClicked(); }

    void RefillAction();
    void VideoAction();
    int GetRefillLifeTime();
    void CheckFinishRefill();
    void FinishRefill();
    void FitResolution();

    float FitScale() const { return _fitScale; }
    bool IsShowingCoinShop() const { return _showingCoinShop; }
    bool IsCountingDown() const { return _countDown.IsRunning(); }
    VTText* TimerText() const { return _timerLabel.Get(); }
    MCLifeProgress* Progress() const { return _lifeProgress.Get(); }
    CoinShopAlert* OpenCoinShop() const { return _coinShop.Get(); }
    AlertRole* Role() const { return _roleNode.Get(); }

    Event<> OnLifeShopAlertDidRefill;

  protected:
    void ClaimVideoAdReward() override;
    void UpdateVideoButton(bool autoCacheVideo) override;
    void OnVideoClosed() override;
    void OnVideoShowFailed() override;

  private:
    void Tick();

    Handle<BaseUIPanel> _topUIPanel;
    Handle<AlertRole> _roleNode;
    Handle<CoinPanel> _coinPanel;
    Handle<AlertVideoButton> _videoButton;
    Handle<VTText> _timerLabel;
    Handle<MCLifeProgress> _lifeProgress;
    Handle<CoinShopAlert> _coinShop;
    bool _showingCoinShop = false;
    bool _didFind = false;
    bool _finished = false;
    events::MagicChallengeData* _magicChallengeData = nullptr;
    float _fitScale = 1.0f;
    TimerHandle _countDown;
};

}  // namespace lb
