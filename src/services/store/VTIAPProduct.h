#pragma once
// The store bridge's records: one store product with the price text the store returned, and one delivered store
// order.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreBackend.h"

namespace lb {

enum class VTIAPProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// Which outcomes the store announces with its own message.
enum class VTIAPSystemAlert : int32_t { All = 0, Success = 1, Failure = 2, None = 3 };

class VTIAPProduct {
  public:
    VTIAPProduct() = default;
    VTIAPProduct(VTIAPProductType type, std::string productIdentifier)
        : _type(type), _productIdentifier(std::move(productIdentifier)) {}
    virtual ~VTIAPProduct() = default;

    VTIAPProductType Type() const { return _type; }
    void SetType(VTIAPProductType type) { _type = type; }
    const std::string& ProductIdentifier() const { return _productIdentifier; }
    void SetProductIdentifier(std::string identifier) { _productIdentifier = std::move(identifier); }

    // Nothing until the store's prices arrived.
    std::optional<std::string> LocalizedPrice() const;
    // A fullwidth yen sign is stored as the plain one, which every game font has.
    void SetLocalizedPrice(std::string price);
    std::string RewardDescription() const { return {}; }

  private:
    VTIAPProductType _type = VTIAPProductType::Consumable;
    std::string _productIdentifier;
    mutable std::mutex _localizedPriceLock;
    std::optional<std::string> _localizedPrice;
};

using VTIAPProductPtr = std::shared_ptr<VTIAPProduct>;

class VTIAPTransaction {
  public:
    VTIAPTransaction(std::string transactionID, std::vector<std::string> productIDs, int32_t quantity)
        : _transactionID(std::move(transactionID)), _productIDs(std::move(productIDs)), _quantity(quantity) {}

    const std::string& TransactionID() const { return _transactionID; }
    const std::vector<std::string>& ProductIDs() const { return _productIDs; }
    int32_t Quantity() const { return _quantity; }
    bool IsSingleProduct() const { return _productIDs.size() == 1; }
    // Nothing for an order without products.
    std::optional<std::string> FirstProductID() const;

  private:
    std::string _transactionID;
    std::vector<std::string> _productIDs;
    int32_t _quantity;
};

using VTIAPTransactionPtr = std::shared_ptr<const VTIAPTransaction>;

}  // namespace lb
