#pragma once
// The store billing the game talks to: prices, purchases and the finishing of delivered orders. A backend may
// answer on any thread; the store bridge moves every answer to the main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lb {

// The store's failure codes; the numbers are what a backend reports.
enum class VTIAPErrorCode : int32_t {
    Unknow = 0,
    UserCancelled = 1,
    SystemUnavailable = 2,
    InvalidProduct = 3,
    ConnectionFailed = 4,
    RestoreFailed = 5,
    ProductRewarded = 6,
    ItemAlreadyOwned = 9,
};

// One order as the store delivers it; one order can carry several products.
struct StoreOrder {
    std::string transactionID;
    std::vector<std::string> productIdentifiers;
    int32_t quantity = 1;
};

struct StorePrice {
    std::string productIdentifier;
    std::string localizedPrice;
};

struct StoreCallbacks {
    std::function<void(std::vector<StorePrice>)> pricesCompleted;
    std::function<void()> pricesFailed;
    std::function<void(StoreOrder)> purchaseCompleted;
    std::function<void(std::optional<std::string> productIdentifier, VTIAPErrorCode)> purchaseFailed;
    std::function<void(std::optional<std::string> productIdentifier)> purchasePending;
};

class StoreBackend {
  public:
    virtual ~StoreBackend() = default;

    // Once, before any other call; unfinished orders may be delivered again from here on.
    virtual void Start(StoreCallbacks callbacks) = 0;
    virtual void RequestPrices(const std::vector<std::string>& productIdentifiers) = 0;
    virtual void Purchase(const std::string& productIdentifier) = 0;
    // The game has granted and saved the order; the store forgets it.
    virtual void FinishTransaction(const std::string& transactionID) = 0;
    // Which outcomes the store announces with a message of its own: all 0, successes 1, failures 2, none 3.
    virtual void SetSystemAlert(int32_t mode) = 0;
    // The store's own message after a delivered purchase.
    virtual void ShowAlertPurchaseSuccess(const std::string& message) = 0;
};

}  // namespace lb
