/*
 * Routes store events to a popup while it can take them, and parks finished purchases in the
 * shared pending list when it can't. Once the popup is shown that list is worked off one purchase
 * at a time, each either shown as a result inside the popup or forwarded to the owner, which
 * closes it.
 */
#include "events/challenges/offers/lobby/OfferPurchaseAlert.h"

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "economy/shop/PurchaseAlert.h"
#include "services/store/IAPManager.h"

namespace lb {

void OfferPurchaseAlert::OnEnable() {
    VTAlertBase::OnEnable();
    if (IsDismissing()) {
        return;
    }
    // The callbacks hold a bare this, which is why dismissing, recycling and destroying all stop
    // the link.
    _store.Listen(this, {[this](const IAPTransactionPtr& t) { HandlePurchaseCompleted(t); },
                         [this](const IAPProductPtr& p, VTIAPErrorCode code) { HandlePurchaseFailed(p, code); },
                         [this] { HandlePricesCompleted(); },
                         {}});
}

void OfferPurchaseAlert::OnDestroy() {
    _store.Stop();
    VTAlertBase::OnDestroy();
}

// A recycled popup must not keep the last owner's listeners or its bought flag, which the next
// owner would read as a purchase of its own.
void OfferPurchaseAlert::OnRecycle() {
    VTAlertBase::OnRecycle();
    _store.Stop();
    OnPurchaseCompleted.Clear();
    _didPurchased = false;
    _purchaseAlert = {};
}

void OfferPurchaseAlert::Dismiss(AlertAnimation animation) {
    _store.Stop();
    VTAlertBase::Dismiss(animation);
}

// The base goes first, because the pending check returns early until the popup counts as shown.
void OfferPurchaseAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    CheckPendingTransactions();
}

void OfferPurchaseAlert::Buy(const IAPProductPtr& product, TAPayScene payScene) {
    IAPManager* store = IAPManager::Instance();
    if (!product || !store) {
        return;
    }
    store->Purchase(product, std::make_shared<TAEventPay>(product.get(), payScene));
}

bool OfferPurchaseAlert::IsSettledElsewhere(int32_t productId) {
    return IAPProductRanges::IsMysterGift(productId) || IAPProductRanges::IsMergeProduct(productId);
}

bool OfferPurchaseAlert::ForwardsPending(int32_t productId) const {
    return IAPProductRanges::IsPiggyBank(productId);
}

void OfferPurchaseAlert::HandlePurchaseCompleted(const IAPTransactionPtr& transaction) {
    if (!transaction) {
        return;
    }
    if (!IsDidShow() || IsDismissing() || _purchaseAlert || IsSettledElsewhere(transaction->ProductID)) {
        if (auto purchases = DataManager::SharedAppPurchase()) {
            purchases->AddPendingTransaction(transaction);
        }
        return;
    }
    Forward(transaction);
}

// The flag is set before the event, so listeners already see the popup as bought. A listener may
// dismiss or destroy it, hence the handle and the second look before closing.
void OfferPurchaseAlert::Forward(const IAPTransactionPtr& transaction) {
    _didPurchased = true;
    Handle<OfferPurchaseAlert> self(this);
    OnPurchaseCompleted.Raise(transaction);
    if (self && !self->IsDismissing()) {
        self->Dismiss();
    }
}

void OfferPurchaseAlert::HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code) {
    if (product && code == VTIAPErrorCode::UserCancelled && !_purchaseAlert && !IsDismissing()) {
        ShowPurchaseResult(product->ID(), false, {});
    }
}

void OfferPurchaseAlert::CheckPendingTransactions() {
    auto purchases = DataManager::SharedAppPurchase();
    if (!purchases || _purchaseAlert || IsDismissing() || !IsDidShow()) {
        return;
    }
    // Off the list first: whatever the purchase leads to may check the list again.
    IAPTransactionPtr next = purchases->TakeFirstPendingTransaction();
    if (!next) {
        return;
    }
    if (ForwardsPending(next->ProductID)) {
        Forward(next);
        return;
    }
    // Closing the result checks the list again: with a merge product and then a piggy bank
    // waiting, the first is shown and the second is forwarded after it.
    ShowPurchaseResult(static_cast<IAPProductID>(next->ProductID), true, next->GrantedRewards,
                       [this] { CheckPendingTransactions(); });
}

void OfferPurchaseAlert::ShowPurchaseResult(IAPProductID id, bool success, std::vector<RewardPtr> granted,
                                            std::function<void()> closed) {
    _purchaseAlert =
        Handle<PurchaseAlert>(PurchaseAlert::ShowInside(*this, id, success, std::move(granted), [this, closed] {
            // Emptied before the follow-up runs, since the pending check refuses to work while a
            // result is open.
            _purchaseAlert = {};
            if (closed) {
                closed();
            }
        }));
}

}  // namespace lb
