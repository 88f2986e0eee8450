#pragma once
// Sells a premium skin of a slot for coins (a watched video will give it too once videos are offered).
// It only reports: the building layer builds and records the skin.
#include <memory>

#include "engine/core/Event.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class BaseUIPanel;
class CoinPanel;
class SlotData;

class PremiumDecorationAlert : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Alert/PremiumDecorationAlert.prefab";

    // `skinID`: the skin on sale, whose icon the popup shows.
    static PremiumDecorationAlert* Create(std::shared_ptr<SlotData> slotData, int skinID);
    using VTAlertBase::Init;
    virtual void Init(std::shared_ptr<SlotData> slotData, int skinID);
    void LoadResources() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void AlertDidDismiss() override;
    // Takes the price from the coins; short of coins nothing is taken.
    void BuyAction();
    static int Price();
    bool DidBuy() const { return _didBuy; }

    Event<> OnPremiumDecorationDidBuy;
    Event<> OnPremiumDecorationDidWatch;
    Event<> OnPremiumDecorationCancel;

  private:
    void SetInfo(const char* key);

    Handle<BaseUIPanel> _topUIPanel;
    Handle<CoinPanel> _coinPanel;
    std::shared_ptr<SlotData> _slotData;
    bool _didBuy = false;
    bool _didWatch = false;
};

}  // namespace lb
