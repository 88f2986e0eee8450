#pragma once
// The result of a store purchase: the product's picture with a shine, and "thank you" or "cancelled". Closing
// a success lands the rewards the purchase granted in the counters, which waited for them until now.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "framework/core/Registered.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class IAPTransaction;
enum class IAPProductID : int32_t;

class PurchaseAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_Purchase;
    static constexpr const char* kAtlas = "Alert/PurchaseAlert/PurchaseAlert.png";

    // Null when the template does not build. `granted` are the handles the purchase's grant returned; without
    // them the counters of the product's reward kinds are landed whole.
    static PurchaseAlert* Create(IAPProductID id, bool success, std::vector<RewardPtr> granted = {});
    // A piggy product's result pays nothing here: the piggy's payout popup does (CreatePurchaseResult).
    static PurchaseAlert* Create(const IAPTransaction& transaction);
    // Shows the result over `host` (inside it); `closed` runs once it has gone. Null when nothing builds.
    static PurchaseAlert* ShowInside(VTAlertBase& host, IAPProductID id, bool success, std::vector<RewardPtr> granted,
                                     std::function<void()> closed);
    // The picture of a product, or empty when it has none of its own.
    static std::string ProductIconAddress(IAPProductID id);

    void CloseButtonAction() override;
    void OnAlertClickedOutside() override { CloseButtonAction(); }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void LoadResources() override { LoadSpriteAtlas(kAtlas); }

    IAPProductID ProductID() const { return _productID; }
    bool PurchaseResult() const { return _purchaseResult; }
    bool DidLand() const { return _landed; }

    // When someone listens, a success's rewards go to it instead of the counters.
    Event<const std::vector<RewardPtr>&> ClaimProductRewards;

  private:
    void Init(IAPProductID id, bool success, std::vector<RewardPtr> granted);
    void LandRewards();

    IAPProductID _productID{};
    bool _purchaseResult = false;
    std::vector<RewardPtr> _granted;
    Handle<Object> _shineAnimation;
    bool _landed = false;
};

// Who breaks a bought piggy bank open: the piggy bank's payout popup registers itself here, so that every screen
// that reports a purchase shows it for a piggy product in place of the ordinary result.
class PiggyPayoutPopup {
  public:
    using Make = VTAlertBase* (*)();
    explicit PiggyPayoutPopup(Make make, Registration registration = Registration::Only)
        : _entry(0, make, registration) {}
    static Make Get();

  private:
    Registered<PiggyPayoutPopup, int, Make> _entry;
};

// The result of a completed purchase: the piggy's payout for a piggy product (when a payout popup is
// registered), otherwise the ordinary result. Null when nothing builds.
VTAlertBase* CreatePurchaseResult(const IAPTransaction& transaction);
// That result shown over `host` (inside it), as a shop shows the purchases made in it; `closed` runs once it has
// gone. Null when nothing builds.
VTAlertBase* ShowPurchaseResultInside(VTAlertBase& host, const IAPTransaction& transaction,
                                      std::function<void()> closed);

}  // namespace lb
