/*
 * Passes the store bridge's answers on to the game's listeners and pays completed orders on the
 * way. OnPurchaseCompleted builds one transaction per product, has the manager mark the order,
 * grants each transaction, has the manager save, and only then raises the events; its result tells
 * the bridge whether the order may be finished. GrantTransaction changes the current user's record
 * and hands the values from before the change to ReportEvents. The price handlers update the
 * manager's flags before they notify.
 */
#include "services/store/IAPObserver.h"

#include "data/DataManager.h"
#include "data/Saturating.h"
#include "data/app/AppInfo.h"
#include "data/user/MergeOrders.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "engine/core/Diagnostics.h"
#include "services/analytics/TAManager.h"
#include "services/store/IAPManager.h"

namespace lb {

void IAPCallback::CallEventOnPurchaseCompleted(const IAPTransactionPtr& transaction) const {
    _onPurchaseCompletedEvent.Raise(transaction);
    CallEvent(IAPListenerType::OnPurchaseCompleted);
}
void IAPCallback::CallEventOnPurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code) const {
    _onPurchaseFailedEvent.Raise(product, code);
    CallEvent(IAPListenerType::OnPurchaseFailed);
}
void IAPCallback::CallEventOnPurchasePending(const IAPProductPtr& product) const {
    _onPurchasePendingEvent.Raise(product);
    CallEvent(IAPListenerType::OnPurchasePending);
}
void IAPCallback::CallEventOnRestoreCompleted(const Transactions& transactions) const {
    _onRestoreCompletedEvent.Raise(transactions);
    CallEvent(IAPListenerType::OnRestorePurchaseCompleted);
}
void IAPCallback::CallEventOnRestoreFailed(VTIAPErrorCode code) const {
    _onRestoreFailedEvent.Raise(code);
    CallEvent(IAPListenerType::OnRestorePurchaseFailed);
}

// A product that is already a catalogue entry is returned as it is, another is looked up by its
// store identifier, and null stays null, so failure and pending listeners must accept a null
// product.
IAPProductPtr IAPObserver::AsCatalogueProduct(const VTIAPProductPtr& product) const {
    if (!product) {
        return nullptr;
    }
    if (auto listed = std::dynamic_pointer_cast<IAPProduct>(product)) {
        return listed;
    }
    return _manager.GetProductLocal(product->ProductIdentifier());
}

// The product list is not needed, as the bridge has already written the store's price texts into
// the products. Both flags change before the event, so a listener that asks the manager finds the
// update finished.
void IAPObserver::OnRequestPricesCompleted(const std::vector<VTIAPProductPtr>&) {
    _manager.SetIsUpdatingPrices(false);
    _manager.SetIsPricesUpdated();
    _callback.CallEvent(IAPListenerType::OnRequestPricesCompleted);
}

// Leaves the prices-updated flag alone, so an earlier successful request still counts.
void IAPObserver::OnRequestPricesFailed() {
    _manager.SetIsUpdatingPrices(false);
    _callback.CallEvent(IAPListenerType::OnRequestPricesFailed);
}

bool IAPObserver::OnPurchaseCompleted(const VTIAPTransaction& order) {
    if (order.ProductIDs().empty()) {
        return false;
    }
    std::vector<IAPTransactionPtr> transactions;
    bool anyListed = false;
    const auto& eventPay = _manager.EventPay();
    // Each identifier gets a transaction with the same order id and quantity, an unlisted one with
    // product id 0. An order of one listed and one unlisted product is therefore still granted.
    for (const auto& identifier : order.ProductIDs()) {
        auto product = _manager.GetProductLocal(identifier);
        anyListed = anyListed || product != nullptr;
        auto transaction =
            std::make_shared<IAPTransaction>(static_cast<int32_t>(product ? product->ID() : IAPProductID::None),
                                             order.TransactionID(), order.Quantity());
        transaction->ProductIdentifier = identifier;
        if (eventPay && eventPay->IsSameProduct(product.get())) {
            transaction->EventPay = eventPay;
        }
        transactions.push_back(std::move(transaction));
    }
    if (!anyListed) {
        // Nothing in it is known: it pays nothing, so it changes nothing and stays with the store.
        Diagnostics::Log(LogLevel::Error, "The store delivered an order for products the catalogue does not list");
        _callback.CallEventOnPurchaseFailed(nullptr, VTIAPErrorCode::InvalidProduct);
        return false;
    }
    // The mark must precede the grants and the save must follow them all: one save then covers the
    // whole order.
    _manager.MarkGranting(transactions.front());
    for (const auto& transaction : transactions) {
        GrantTransaction(transaction);
    }
    bool saved = _manager.SaveGrant(order.TransactionID());
    // Listeners are told even when the save failed, because the grants have already been made in
    // memory. The false result then keeps the order with the bridge, which finds it granted at the
    // next attempt and does not pay it again.
    for (const auto& transaction : transactions) {
        _callback.CallEventOnPurchaseCompleted(transaction);
    }
    return saved;
}

void IAPObserver::OnPurchaseFailed(const VTIAPProductPtr& product, VTIAPErrorCode code) {
    _callback.CallEventOnPurchaseFailed(AsCatalogueProduct(product), code);
}

void IAPObserver::OnPurchasePending(const VTIAPProductPtr& product) {
    _callback.CallEventOnPurchasePending(AsCatalogueProduct(product));
}

// Does not check for an earlier payment itself; the bridge asks the factory before it hands an
// order over. Without a current user nothing is changed.
void IAPObserver::GrantTransaction(const IAPTransactionPtr& transaction) {
    auto user = DataManager::CurrentUser();
    if (!transaction || !user) {
        return;
    }
    // Both values are read before the payment record and the rewards change; read later, the
    // report could show the balance after the purchase and miss a first payment.
    const int32_t coinsBefore = user->CoinCount();
    const bool paidBefore = user->PayData() && user->PayData()->IsPaid();
    if (user->PayData()) {
        user->PayData()->CompleteTransaction(transaction.get(), &IAPManager::PriceInUSD);
    }
    // The merge sales and the energy offer hold a bought item reward until the merge scene hands it out.
    const int32_t productID = transaction->ProductID;
    const bool mergeProduct = CompleteMergeOrder(*user, productID, transaction->TransactionID);
    if (auto info = DataManager::SharedAppInfo(); info && !info->IsAdRemoved()) {
        info->SetIsAdRemoved(true);  // saved with the rewarded mark
    }
    // The merge scene hands out what a merge product pays when it is claimed; granting the catalogue's rewards
    // here as well would pay it twice.
    if (transaction->ProductID != 0 && !mergeProduct) {
        if (auto product = _manager.GetProduct(static_cast<IAPProductID>(transaction->ProductID))) {
            std::vector<RewardPtr> granted = user->AddRewards(product->Rewards(), transaction->Quantity, true);
            transaction->GrantedRewards.insert(transaction->GrantedRewards.end(), granted.begin(), granted.end());
        }
    }
    ReportEvents(transaction, coinsBefore, !paidBefore);
}

void IAPObserver::ReportEvents(const IAPTransactionPtr& transaction, int32_t coinsBefore, bool firstPay) {
    auto product =
        transaction->ProductID != 0 ? _manager.GetProduct(static_cast<IAPProductID>(transaction->ProductID)) : nullptr;
    if (!product) {
        return;
    }
    // No pay event was attached for this product, so one with an unknown scene is made and the
    // payment is still reported.
    if (!transaction->EventPay) {
        transaction->EventPay = std::make_shared<TAEventPay>(product.get(), TAPayScene::Unknow);
    }
    auto& pay = *transaction->EventPay;
    pay.UserCoins = coinsBefore;
    pay.IsFirstPay = firstPay;
    if (auto user = DataManager::CurrentUser()) {
        pay.UserLevel = user->UnlockedLevelID();
    }
    pay.Quantity = transaction->Quantity;
    TAManager::Pay(pay);
    // Reward counts are per unit: 500 coins at quantity 3 are reported as 1500. The saturating
    // product guards against a result beyond 32 bits.
    const int32_t coins = SaturatingProduct32(product->GetRewardCount(RewardType::Coins), transaction->Quantity);
    if (coins > 0) {
        TAManager::CoinsChanged(TAEventCoins(TACoinBonus::Pay, coins));
    }
}

const char* IAPObserver::ErrorCodeName(VTIAPErrorCode code) {
    switch (code) {
        case VTIAPErrorCode::UserCancelled:
            return "UserCancelled";
        case VTIAPErrorCode::SystemUnavailable:
            return "SystemUnavailable";
        case VTIAPErrorCode::InvalidProduct:
            return "InvalidProduct";
        case VTIAPErrorCode::ConnectionFailed:
            return "ConnectionFailed";
        case VTIAPErrorCode::RestoreFailed:
            return "RestoreFailed";
        case VTIAPErrorCode::ProductRewarded:
            return "ProductRewarded";
        case VTIAPErrorCode::ItemAlreadyOwned:
            return "ItemAlreadyOwned";
        default:
            break;
    }
    return "Unknow";
}

}  // namespace lb
