#pragma once
// The game's single entry point to purchases: owns the product catalogue, starts the store bridge with itself as
// its product factory, owns the store observer with its listeners, requests prices and starts purchases. An order
// counts as granted once its rewards are given; it is finished with the store only when the player record and the
// rewarded mark are both on disk.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/analytics/TAEvents.h"
#include "services/store/IAPObserver.h"
#include "services/store/IAPProduct.h"
#include "services/store/VTIAPManager.h"

namespace lb {

class IAPManager final : public IVTIAPFactory {
  public:
    static constexpr const char* kCatalogueAddress = "Configs/Game/IAPProductCfg.json";

    // The catalogue's text; nothing (a missing file) leaves it empty.
    IAPManager(std::optional<std::string> catalogueJson, std::unique_ptr<VTIAPManager> bridge);
    ~IAPManager() override;
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

    static IAPManager* Instance();
    static void SetInstance(IAPManager* manager);

    // The start-up sequence: start the bridge, stay unregistered until a selling popup opens, let the store
    // announce only failures itself, ask for prices.
    void StartUp();

    void Init();
    bool IsInitialized() const { return _isInitialized; }
    // Counted: every selling popup that registers unregisters once, and purchases are delivered while any is open.
    void Register();
    void Unregister();
    bool IsRegistered() const { return _registrations > 0; }
    void SetSystemAlert(VTIAPSystemAlert alert);

    IAPObserver& Observer() { return *_observer; }
    IAPCallback& Callback() { return _observer->Callback(); }

    void RequestAllPrices();
    bool IsUpdatingPrices() const { return _isUpdatingPrices; }
    void SetIsUpdatingPrices(bool value) { _isUpdatingPrices = value; }
    bool isPricesUpdated() const { return _isPricesUpdated; }
    void SetIsPricesUpdated() { _isPricesUpdated = true; }

    void Purchase(const IAPProductPtr& product, TAEventPayPtr eventPay);
    const TAEventPayPtr& EventPay() const { return _eventPay; }

    IAPProductPtr GetProduct(IAPProductID id);
    IAPProductPtr GetProductLocal(const std::string& identifier);
    IAPProductID GetProductID(const std::string& identifier);
    std::vector<IAPProductPtr> AllProducts();
    static IAPProductID GetMatchedProductID(IAPProductID id);
    // Purchases are limited where the system speaks Russian and the remote switch is on: no new offer starts.
    static bool IsLimitedPurchase();
    static std::optional<float> PriceInUSD(int32_t productID);

    // Product factory of the bridge.
    bool IsTransactionGranted(const VTIAPTransaction& transaction) override;
    bool IsTransactionSaved(const VTIAPTransaction& transaction) override;
    std::vector<VTIAPProductPtr> GetAllProducts() override;
    VTIAPProductPtr GetProduct(const std::string& productIdentifier) override;

    // Before an order's products are paid: from now on it counts as granted, and the player record, which will
    // hold its rewards, names it.
    void MarkGranting(const IAPTransactionPtr& first);
    // Puts a marked order's grant on disk: the player record first, then the rewarded mark of the application
    // record. False when a write failed; the next call tries again.
    bool SaveGrant(const std::string& transactionID);

  private:
    void LoadAllProducts(const std::optional<std::string>& json);

    std::unique_ptr<VTIAPManager> _bridge;
    std::unique_ptr<IAPObserver> _observer;
    bool _isInitialized = false;
    int _registrations = 0;
    bool _isUpdatingPrices = false;
    bool _isPricesUpdated = false;
    TAEventPayPtr _eventPay;
    mutable std::mutex _productsLock;
    std::map<std::string, IAPProductPtr> _allProducts;
    // Orders paid in this run whose grant is not yet fully on disk, with the transaction to mark.
    std::map<std::string, IAPTransactionPtr> _unsavedGrants;
};

}  // namespace lb
