#pragma once
// A selling popup's line to the purchase service: while it listens the store delivers orders (the service
// holds them while nobody sells), and completed and failed purchases and price answers reach the popup.
// The listeners end with the popup, and stopping twice unregisters once.

#include <functional>
#include <memory>

#include "data/app/IAPTransaction.h"
#include "engine/core/Event.h"
#include "platform/store/StoreBackend.h"

namespace lb {

class IAPProduct;
class Tracked;
using IAPProductPtr = std::shared_ptr<IAPProduct>;

class ShopStoreLink {
  public:
    struct Handlers {
        std::function<void(const IAPTransactionPtr&)> completed;
        std::function<void(const IAPProductPtr&, VTIAPErrorCode)> failed;
        std::function<void()> prices;
        // The store holds the order for later (a parent's approval): nothing is granted yet.
        std::function<void()> pending;
    };

    ShopStoreLink() = default;
    ShopStoreLink(const ShopStoreLink&) = delete;
    ShopStoreLink& operator=(const ShopStoreLink&) = delete;
    ~ShopStoreLink() { Stop(); }

    void Listen(const Tracked* owner, Handlers handlers);
    void Stop();
    bool IsListening() const { return _listening; }

  private:
    bool _listening = false;
    ListenerId _completed = 0;
    ListenerId _failed = 0;
    ListenerId _prices = 0;
    ListenerId _pending = 0;
};

}  // namespace lb
