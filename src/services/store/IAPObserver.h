#pragma once
// The game's store observer: turns a completed store order into granted, saved and reported transactions, then
// tells the listeners; failures, pending purchases and price answers go to the listeners as they are. The
// listener registry lets shops and offers subscribe per event kind.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/app/IAPTransaction.h"
#include "engine/core/Event.h"
#include "services/store/IAPProduct.h"
#include "services/store/VTIAPManager.h"

namespace lb {

class IAPManager;

enum class IAPListenerType : int32_t {
    OnRequestPricesCompleted = 0,
    OnRequestPricesFailed = 1,
    OnPurchaseCompleted = 2,
    OnPurchaseFailed = 3,
    OnPurchasePending = 4,
    OnRestorePurchaseCompleted = 5,
    OnRestorePurchaseFailed = 6,
};

// Listeners end with their owner (an engine object or a shared record) or when removed by their id. A listener
// that removes itself or others while being told is safe: each notification runs over a snapshot.
class IAPCallback {
  public:
    using Transactions = std::vector<IAPTransactionPtr>;

    template <class Owner>
    ListenerId AddListener(IAPListenerType type, Owner owner, std::function<void()> callback) {
        return Plain(type).Add(owner, std::move(callback));
    }
    void RemoveListener(IAPListenerType type, ListenerId id) { Plain(type).Remove(id); }

    template <class Owner>
    ListenerId AddListenerOnPurchaseCompleted(Owner owner, std::function<void(const IAPTransactionPtr&)> callback) {
        return _onPurchaseCompletedEvent.Add(owner, std::move(callback));
    }
    template <class Owner>
    ListenerId AddListenerOnPurchaseFailed(Owner owner,
                                           std::function<void(const IAPProductPtr&, VTIAPErrorCode)> callback) {
        return _onPurchaseFailedEvent.Add(owner, std::move(callback));
    }
    template <class Owner>
    ListenerId AddListenerOnPurchasePending(Owner owner, std::function<void(const IAPProductPtr&)> callback) {
        return _onPurchasePendingEvent.Add(owner, std::move(callback));
    }
    template <class Owner>
    ListenerId AddListenerOnRestoreCompleted(Owner owner, std::function<void(const Transactions&)> callback) {
        return _onRestoreCompletedEvent.Add(owner, std::move(callback));
    }
    template <class Owner>
    ListenerId AddListenerOnRestoreFailed(Owner owner, std::function<void(VTIAPErrorCode)> callback) {
        return _onRestoreFailedEvent.Add(owner, std::move(callback));
    }
    void RemoveListenerOnPurchaseCompleted(ListenerId id) { _onPurchaseCompletedEvent.Remove(id); }
    void RemoveListenerOnPurchaseFailed(ListenerId id) { _onPurchaseFailedEvent.Remove(id); }
    void RemoveListenerOnPurchasePending(ListenerId id) { _onPurchasePendingEvent.Remove(id); }
    void RemoveListenerOnRestoreCompleted(ListenerId id) { _onRestoreCompletedEvent.Remove(id); }
    void RemoveListenerOnRestoreFailed(ListenerId id) { _onRestoreFailedEvent.Remove(id); }

    // The listeners with data run first, then those without arguments of the same kind.
    void CallEvent(IAPListenerType type) const { _eventListeners[static_cast<std::size_t>(type)].Raise(); }
    void CallEventOnPurchaseCompleted(const IAPTransactionPtr& transaction) const;
    void CallEventOnPurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code) const;
    void CallEventOnPurchasePending(const IAPProductPtr& product) const;
    void CallEventOnRestoreCompleted(const Transactions& transactions) const;
    void CallEventOnRestoreFailed(VTIAPErrorCode code) const;

  private:
    Event<>& Plain(IAPListenerType type) { return _eventListeners[static_cast<std::size_t>(type)]; }

    std::array<Event<>, 7> _eventListeners;
    Event<const IAPTransactionPtr&> _onPurchaseCompletedEvent;
    Event<const IAPProductPtr&, VTIAPErrorCode> _onPurchaseFailedEvent;
    Event<const IAPProductPtr&> _onPurchasePendingEvent;
    Event<const Transactions&> _onRestoreCompletedEvent;
    Event<VTIAPErrorCode> _onRestoreFailedEvent;
};

class IAPObserver final : public IVTIAPObserver {
  public:
    explicit IAPObserver(IAPManager& manager) : _manager(manager) {}

    IAPCallback& Callback() { return _callback; }

    void OnRequestPricesCompleted(const std::vector<VTIAPProductPtr>& products) override;
    void OnRequestPricesFailed() override;
    bool OnPurchaseCompleted(const VTIAPTransaction& transaction) override;
    void OnPurchaseFailed(const VTIAPProductPtr& product, VTIAPErrorCode code) override;
    void OnPurchasePending(const VTIAPProductPtr& product) override;

    // Pays one product of an order: payment records, ads off, rewards, reports. Saving is the caller's.
    void GrantTransaction(const IAPTransactionPtr& transaction);
    static const char* ErrorCodeName(VTIAPErrorCode code);

  private:
    void ReportEvents(const IAPTransactionPtr& transaction, int32_t coinsBefore, bool firstPay);
    IAPProductPtr AsCatalogueProduct(const VTIAPProductPtr& product) const;

    IAPManager& _manager;
    IAPCallback _callback;
};

}  // namespace lb
