/*
 * Sits between the store backend and the game: passes requests to the backend and turns its
 * answers into calls on one observer. Init must come first, as it sets the factory and hands the
 * backend its callbacks; each callback goes through Post to a Handle method. Orders that cannot be
 * delivered or finished yet are held by id in _pendingTransactions and offered again by
 * RegisterObserver. HandleTransaction decides for both paths whether an order is granted, held or
 * finished, and the factory's granted check keeps it from being paid twice.
 */
#include "services/store/VTIAPManager.h"

#include <exception>

#include "engine/core/Diagnostics.h"

namespace lb {

VTIAPManager::VTIAPManager(std::unique_ptr<StoreBackend> backend, Poster poster)
    : _backend(std::move(backend)), _poster(std::move(poster)) {}

// Posted actions hold only a weak reference to this flag, so those still queued do nothing once it
// is false or gone.
VTIAPManager::~VTIAPManager() {
    *_alive = false;
}

// Without a poster the action runs at once, inside the caller.
void VTIAPManager::Post(std::function<void()> action) {
    std::weak_ptr<bool> alive = _alive;
    auto guarded = [alive, action = std::move(action)] {
        if (auto flag = alive.lock(); flag && *flag) {
            action();
        }
    };
    if (_poster) {
        _poster(std::move(guarded), kCallbackDelay);
    } else {
        guarded();
    }
}

// True means only that the call did not throw; the store's real answer comes through the
// callbacks. Exceptions end here and are logged.
bool VTIAPManager::GuardedCall(const char* what, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Diagnostics::Log(LogLevel::Error, std::string("The store failed to ") + what + ": " + e.what());
    } catch (...) {
        Diagnostics::Log(LogLevel::Error, std::string("The store failed to ") + what);
    }
    return false;
}

void VTIAPManager::Init(IVTIAPFactory* factory) {
    if (_factory || !factory) {
        return;
    }
    // Set before Start, because without a poster a callback raised during Start runs at once and
    // needs the factory.
    _factory = factory;
    if (!_backend) {
        return;
    }
    StoreCallbacks callbacks;
    callbacks.pricesCompleted = [this](std::vector<StorePrice> prices) {
        Post([this, prices = std::move(prices)] { HandlePricesCompleted(prices); });
    };
    callbacks.pricesFailed = [this] { Post([this] { HandlePricesFailed(); }); };
    callbacks.purchaseCompleted = [this](StoreOrder order) {
        Post([this, order = std::move(order)] { HandlePurchaseCompleted(order); });
    };
    callbacks.purchaseFailed = [this](std::optional<std::string> identifier, VTIAPErrorCode code) {
        Post([this, identifier = std::move(identifier), code] { HandlePurchaseFailed(identifier, code); });
    };
    callbacks.purchasePending = [this](std::optional<std::string> identifier) {
        Post([this, identifier = std::move(identifier)] { HandlePurchasePending(identifier); });
    };
    GuardedCall("start", [&] { _backend->Start(std::move(callbacks)); });
}

void VTIAPManager::RegisterObserver(IVTIAPObserver* observer) {
    if (!_factory || !observer) {
        return;
    }
    _observer = observer;
    _isRegistered = true;
    if (_pendingTransactions.empty()) {
        return;
    }
    // A copy, because HandleTransaction erases finished orders from the map while the loop below
    // runs; the shared pointers keep them alive.
    std::vector<VTIAPTransactionPtr> held;
    held.reserve(_pendingTransactions.size());
    for (const auto& [id, transaction] : _pendingTransactions) {
        held.push_back(transaction);
    }
    for (const auto& transaction : held) {
        if (!_isRegistered) {
            break;  // a listener closed the last selling popup meanwhile; the rest stays held
        }
        HandleTransaction(transaction, true);
    }
}

void VTIAPManager::UnregisterObserver(IVTIAPObserver* observer) {
    // Only the flag is cleared. The observer pointer stays, so price answers still reach it while
    // purchases are held, and the observer has to live on after unregistering.
    if (_factory && observer && observer == _observer) {
        _isRegistered = false;
    }
}

void VTIAPManager::SetSystemAlert(VTIAPSystemAlert alert) {
    _systemAlert = alert;
    if (_backend) {
        GuardedCall("set its messages", [&] { _backend->SetSystemAlert(static_cast<int32_t>(alert)); });
    }
}

void VTIAPManager::RequestPrices(const std::vector<VTIAPProductPtr>& products) {
    std::vector<std::string> identifiers;
    for (const auto& product : products) {
        if (product) {
            identifiers.push_back(product->ProductIdentifier());
        }
    }
    // A request that cannot be sent is still answered with a failure; otherwise the observer would
    // never get to clear the manager's updating flag.
    if (identifiers.empty() || !_backend) {
        Post([this] { HandlePricesFailed(); });
        return;
    }
    if (!GuardedCall("request prices", [&] { _backend->RequestPrices(identifiers); })) {
        Post([this] { HandlePricesFailed(); });
    }
}

void VTIAPManager::Purchase(const VTIAPProductPtr& product) {
    if (!product || !_backend) {
        Post([this] { HandlePurchaseFailed(std::nullopt, VTIAPErrorCode::InvalidProduct); });
        return;
    }
    std::string identifier = product->ProductIdentifier();
    if (!GuardedCall("start a purchase", [&] { _backend->Purchase(identifier); })) {
        Post([this, identifier] { HandlePurchaseFailed(identifier, VTIAPErrorCode::SystemUnavailable); });
    }
}

VTIAPProductPtr VTIAPManager::Lookup(const std::optional<std::string>& identifier) const {
    if (!identifier || !_factory) {
        return nullptr;
    }
    return _factory->GetProduct(*identifier);
}

void VTIAPManager::HandlePricesCompleted(const std::vector<StorePrice>& prices) {
    std::vector<VTIAPProductPtr> result;
    for (const auto& price : prices) {
        // The text goes into the product the factory returned, where IAPProduct::Price picks it
        // up; prices for unknown identifiers are dropped.
        if (auto product = Lookup(price.productIdentifier)) {
            product->SetLocalizedPrice(price.localizedPrice);
            result.push_back(std::move(product));
        }
    }
    if (_observer) {
        _observer->OnRequestPricesCompleted(result);
    }
}

void VTIAPManager::HandlePricesFailed() {
    if (_observer) {
        _observer->OnRequestPricesFailed();
    }
}

void VTIAPManager::HandlePurchaseCompleted(const StoreOrder& order) {
    std::vector<std::string> identifiers;
    // Empty identifiers are dropped before the check: an order with one empty and one real
    // identifier goes on with the real one, an order with only empty ones is refused.
    for (const auto& identifier : order.productIdentifiers) {
        if (!identifier.empty()) {
            identifiers.push_back(identifier);
        }
    }
    if (order.transactionID.empty() || identifiers.empty() || order.quantity < 1 || order.quantity > kMaxQuantity) {
        // Such an order could never be recorded as granted, so it would pay at every delivery.
        Diagnostics::Log(LogLevel::Error, "The store delivered an order without an id, products or a sane quantity");
        if (_isRegistered && _observer) {
            _observer->OnPurchaseFailed(
                Lookup(identifiers.empty() ? std::nullopt : std::optional<std::string>(identifiers[0])),
                VTIAPErrorCode::InvalidProduct);
        }
        return;
    }
    HandleTransaction(std::make_shared<VTIAPTransaction>(order.transactionID, std::move(identifiers), order.quantity),
                      false);
}

// An order that arrives while nothing is registered is held. The next register grants it; if the
// save fails it stays held, and the register after that takes the granted branch, which pays
// nothing and finishes the order once it is saved. The pending argument says that the order
// already comes from the held ones.
void VTIAPManager::HandleTransaction(const VTIAPTransactionPtr& transaction, bool pending) {
    if (_factory->IsTransactionGranted(*transaction)) {
        // Granted before: never again. It is finished once its grant is on disk.
        auto product = Lookup(transaction->FirstProductID());
        if (_isRegistered && _observer && product) {
            _observer->OnPurchaseFailed(product, VTIAPErrorCode::ProductRewarded);
        }
        if (_factory->IsTransactionSaved(*transaction)) {
            _pendingTransactions.erase(transaction->TransactionID());
            Finish(*transaction);
        } else {
            // try_emplace keeps the entry already held when the store delivers the same order
            // again.
            _pendingTransactions.try_emplace(transaction->TransactionID(), transaction);
        }
        return;
    }
    if (!_isRegistered || !_observer) {
        if (!pending) {
            _pendingTransactions.try_emplace(transaction->TransactionID(), transaction);
        }
        return;
    }
    bool saved = _observer->OnPurchaseCompleted(*transaction);
    if (!saved) {
        // Not granted (no listed product) or not on disk yet: kept, unfinished, and tried again on the next register.
        _pendingTransactions.try_emplace(transaction->TransactionID(), transaction);
        return;
    }
    _pendingTransactions.erase(transaction->TransactionID());
    Finish(*transaction);
    if (_backend && (_systemAlert == VTIAPSystemAlert::All || _systemAlert == VTIAPSystemAlert::Success)) {
        // Only a newly granted and saved order gets here, and the message describes its first
        // product alone.
        auto product = Lookup(transaction->FirstProductID());
        const std::string message = product ? product->RewardDescription() : std::string();
        GuardedCall("show its success message", [&] { _backend->ShowAlertPurchaseSuccess(message); });
    }
}

void VTIAPManager::Finish(const VTIAPTransaction& transaction) {
    if (_backend && !transaction.TransactionID().empty()) {
        // A failed finish is only logged: the order has left the held ones, but a new delivery
        // would take the granted branch and try again.
        GuardedCall("finish an order", [&] { _backend->FinishTransaction(transaction.TransactionID()); });
    }
}

void VTIAPManager::HandlePurchaseFailed(const std::optional<std::string>& identifier, VTIAPErrorCode code) {
    // Unlike price answers, purchase failures are dropped while nothing is registered.
    if (_isRegistered && _observer) {
        _observer->OnPurchaseFailed(Lookup(identifier), code);
    }
}

void VTIAPManager::HandlePurchasePending(const std::optional<std::string>& identifier) {
    if (_isRegistered && _observer) {
        _observer->OnPurchasePending(Lookup(identifier));
    }
}

}  // namespace lb
