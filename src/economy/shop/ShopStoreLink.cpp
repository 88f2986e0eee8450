/*
 * Ties one owner's purchase handlers to the store's callbacks and takes them off again. Listen
 * keeps an id for each handler it attaches, and Stop hands those ids back, with _listening keeping
 * registration and unregistration paired.
 */
#include "economy/shop/ShopStoreLink.h"

#include "services/store/IAPManager.h"

namespace lb {

void ShopStoreLink::Listen(const Tracked* owner, Handlers handlers) {
    IAPManager* store = IAPManager::Instance();
    if (_listening || !store || !owner) {
        return;
    }
    _listening = true;
    IAPCallback& callback = store->Callback();
    if (handlers.completed) {
        _completed = callback.AddListenerOnPurchaseCompleted(owner, std::move(handlers.completed));
    }
    if (handlers.failed) {
        _failed = callback.AddListenerOnPurchaseFailed(owner, std::move(handlers.failed));
    }
    if (handlers.prices) {
        _prices = callback.AddListener(IAPListenerType::OnRequestPricesCompleted, owner, std::move(handlers.prices));
    }
    if (handlers.pending) {
        _pending = callback.AddListener(IAPListenerType::OnPurchasePending, owner, std::move(handlers.pending));
    }
    // Registered last, so that orders the store delivers from here on find the listeners attached.
    store->Register();
}

void ShopStoreLink::Stop() {
    if (!_listening) {
        return;
    }
    _listening = false;
    if (IAPManager* store = IAPManager::Instance()) {
        IAPCallback& callback = store->Callback();
        callback.RemoveListenerOnPurchaseCompleted(_completed);
        callback.RemoveListenerOnPurchaseFailed(_failed);
        callback.RemoveListener(IAPListenerType::OnRequestPricesCompleted, _prices);
        callback.RemoveListener(IAPListenerType::OnPurchasePending, _pending);
        store->Unregister();
    }
    // A handler left empty in Listen keeps the id 0, which Stop passes to the removal calls like
    // the others.
    _completed = _failed = _prices = _pending = 0;
}

}  // namespace lb
