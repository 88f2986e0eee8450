#pragma once
// Sells a premium skin of a slot for coins, or gives it for a watched video; short of coins it opens the coin
// shop inside itself. It only reports: the building layer builds and records the skin.
#include <memory>

#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "services/ads/VideoAdAlert.h"

namespace lb {

class AlertVideoButton;
class BaseUIPanel;
class CoinPanel;
class CoinShopAlert;
class SlotData;
class VTImage;

class PremiumDecorationAlert : public VideoAdAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_PremiumDecoration;
    // The shop and video scene numbers of a premium piece, as the analytics count them.
    static constexpr int kPayScene = 7;
    static constexpr int kCoinConsume = 5;

    // `skinID`: the skin on sale, whose icon the popup shows.
    static PremiumDecorationAlert* Create(std::shared_ptr<SlotData> slotData, int skinID);
    using VTAlertBase::Init;
    virtual void Init(std::shared_ptr<SlotData> slotData, int skinID);
    void LoadResources() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void AlertDidDismiss() override;
    bool OnKeyBackClicked() override;
    // Takes the price from the coins; short of coins nothing is taken and the coin shop opens.
    void BuyAction();
    // Starts the rewarded video that gives the piece.
    void VideoAction();
    static int Price();
    bool DidBuy() const { return _didBuy; }
    bool DidWatch() const { return _didWatch; }
    // The coin shop opened over it for want of coins, while it is open.
    CoinShopAlert* CoinShop() const;

    Event<> OnPremiumDecorationDidBuy;
    Event<> OnPremiumDecorationDidWatch;
    Event<> OnPremiumDecorationCancel;

  protected:
    void ClaimVideoAdReward() override;
    void UpdateVideoButton(bool autoCacheVideo) override;

  private:
    void SetInfo(const char* key);
    void OpenCoinShopInside();

    Handle<BaseUIPanel> _topUIPanel;
    Handle<VTImage> _videoIcon_1;
    Handle<VTImage> _videoIcon_2;
    Handle<AlertVideoButton> _videoButton;
    Handle<CoinShopAlert> _coinShop;
    Handle<CoinPanel> _coinPanel;
    std::shared_ptr<SlotData> _slotData;
    bool _didBuy = false;
    bool _didWatch = false;
};

}  // namespace lb
