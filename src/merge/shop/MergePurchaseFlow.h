#pragma once
// How the merge mode's selling popups answer the store: a purchase that arrives while the popup cannot show
// it waits in the queue; a merge product is held and closes the popup, whose owner then shows its claim; any
// other product shows its result inside the popup, and the queue is taken up when that result closes.

#include <functional>

#include "data/app/IAPTransaction.h"
#include "economy/shop/PurchaseAlert.h"
#include "engine/core/Handle.h"
#include "services/store/IAPProduct.h"

namespace lb {
class VTAlertBase;
}

namespace lb::merge {

class MergePurchaseFlow {
  public:
    // `busy` tells when the popup has something else open over it (another shop) and must queue.
    MergePurchaseFlow(VTAlertBase& host, std::function<bool()> busy = {}, std::function<void()> resultClosed = {})
        : _host(host), _busy(std::move(busy)), _resultClosed(std::move(resultClosed)) {}

    void Completed(const IAPTransactionPtr& transaction);
    void Failed(const IAPProductPtr& product, VTIAPErrorCode code);
    void CheckPending();
    void ShowResult(const IAPTransactionPtr& transaction);

    const IAPTransactionPtr& Held() const { return _held; }
    void ClearHeld() { _held = nullptr; }
    // The purchase's result open over the popup: the ordinary one, or the piggy's payout for a piggy.
    VTAlertBase* OpenResult() const { return _result.Get(); }

  private:
    VTAlertBase& _host;
    std::function<bool()> _busy;
    std::function<void()> _resultClosed;
    Handle<VTAlertBase> _result;
    IAPTransactionPtr _held;
};

}  // namespace lb::merge
