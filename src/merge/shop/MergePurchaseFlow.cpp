/*
 * Routes each finished purchase to one of three ends: the pending queue, a result shown inside the
 * host popup, or a held transaction that closes the popup. Closing a result calls CheckPending,
 * which takes up the next queued purchase, so the queue drains one result at a time.
 */
#include "merge/shop/MergePurchaseFlow.h"

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "framework/ui/VTAlertBase.h"

namespace lb::merge {

void MergePurchaseFlow::Completed(const IAPTransactionPtr& transaction) {
    if (!transaction) {
        return;
    }
    const int32_t id = transaction->ProductID;
    if (!_host.IsDidShow() || _result || IAPProductRanges::IsMysterGift(id) || (_busy && _busy())) {
        if (auto purchases = DataManager::SharedAppPurchase()) {
            purchases->AddPendingTransaction(transaction);
        }
        return;
    }
    if (!IAPProductRanges::IsMergeProduct(id)) {
        ShowResult(transaction);
        return;
    }
    // Held before the dismissal, so Held() already returns the transaction while the popup closes.
    _held = transaction;
    _host.DismissAlert();
}

void MergePurchaseFlow::Failed(const IAPProductPtr& product, VTIAPErrorCode code) {
    // Only a cancellation by the user opens an alert here, and only when no other result is open.
    if (product && code == VTIAPErrorCode::UserCancelled && !_result) {
        _result =
            Handle<VTAlertBase>(PurchaseAlert::ShowInside(_host, product->ID(), false, {}, [this] { _result = {}; }));
    }
}

void MergePurchaseFlow::ShowResult(const IAPTransactionPtr& transaction) {
    if (!transaction || transaction->ProductID == 0 || _result) {
        return;
    }
    _result = Handle<VTAlertBase>(ShowPurchaseResultInside(_host, *transaction, [this] {
        // Cleared first, because CheckPending returns at once while a result is set. With two
        // ordinary purchases queued, closing the first result shows the second.
        _result = {};
        if (_resultClosed) {
            _resultClosed();
        }
        CheckPending();
    }));
}

void MergePurchaseFlow::CheckPending() {
    auto purchases = DataManager::SharedAppPurchase();
    if (!purchases || _result || _host.IsDismissing() || (_busy && _busy())) {
        return;
    }
    // A merge pack that arrived while the popup was busy closes it for its claim.
    if (!purchases->PendingMergeTransactions().empty()) {
        _held = purchases->TakeFirstPendingMergeTransaction();
        _host.DismissAlert();
        return;
    }
    if (IAPTransactionPtr next = purchases->TakeFirstPendingTransaction()) {
        ShowResult(next);
    }
}

}  // namespace lb::merge
