#pragma once
// The popup of a personal offer that sells through the store (the special offer, the piggy bank, the mystery
// gift, the holiday sales): it listens to the store while it is up, and stops when it is dismissed or destroyed;
// a purchase that completes while it can take one is handed to its owner and closes it; one that arrives while
// it is still showing, while a purchase result is open over it, or that another screen settles waits in the
// shared pending list; a cancelled store dialog shows the cancelled result inside it.

#include <functional>
#include <memory>
#include <vector>

#include "data/app/IAPTransaction.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/shop/ShopStoreLink.h"
#include "engine/core/Event.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/VTAlertBase.h"
#include "services/analytics/TAEvents.h"

namespace lb {

class IAPProduct;
using IAPProductPtr = std::shared_ptr<IAPProduct>;
enum class IAPProductID : int32_t;

class OfferPurchaseAlert : public VTAlertBase {
  public:
    // The offer was bought through this popup (its owner reads it when the popup has closed).
    bool DidPurchased() const { return _didPurchased; }
    PurchaseAlert* OpenPurchaseAlert() const { return _purchaseAlert.Get(); }
    bool IsListeningToStore() const { return _store.IsListening(); }

    void OnEnable() override;
    void OnDestroy() override;
    void OnRecycle() override;
    void Dismiss(AlertAnimation animation) override;
    using VTAlertBase::Dismiss;
    void AlertDidShow() override;

    // A completed purchase this popup handed over; raised before it closes.
    Event<const IAPTransactionPtr&> OnPurchaseCompleted;

  protected:
    // Starts the store's purchase of the product for the analytics scene; nothing without a product.
    void Buy(const IAPProductPtr& product, TAPayScene payScene);
    // A pending purchase this popup hands to its owner rather than showing its result itself.
    virtual bool ForwardsPending(int32_t productId) const;
    // A completed purchase: queued while the popup cannot take it (or another screen settles it), else handed
    // over and the popup closes.
    virtual void HandlePurchaseCompleted(const IAPTransactionPtr& transaction);
    virtual void HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code);
    virtual void HandlePricesCompleted() {}
    // The pending list's first purchase, taken off the list before anything reacts to it.
    void CheckPendingTransactions();
    void Forward(const IAPTransactionPtr& transaction);
    // A purchase result inside this popup; `closed` runs once it has gone.
    void ShowPurchaseResult(IAPProductID id, bool success, std::vector<RewardPtr> granted,
                            std::function<void()> closed = {});
    static bool IsSettledElsewhere(int32_t productId);

  private:
    ShopStoreLink _store;
    Handle<PurchaseAlert> _purchaseAlert;
    bool _didPurchased = false;
};

}  // namespace lb
