#pragma once
// The store bridge between the game's purchase manager and the store backend. It moves every store answer to
// the main thread, asks the game which products exist and which orders it already granted, hands the results to
// the game's observer, holds completed orders while no observer is registered, and finishes an order with the
// store only once the game has granted and saved it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreBackend.h"
#include "services/store/VTIAPProduct.h"

namespace lb {

class IVTIAPFactory {
  public:
    virtual ~IVTIAPFactory() = default;
    virtual bool IsTransactionGranted(const VTIAPTransaction& transaction) = 0;
    // For a granted order: whether its grant is on disk, saving again what is not; only then is it finished.
    virtual bool IsTransactionSaved(const VTIAPTransaction& transaction) = 0;
    virtual std::vector<VTIAPProductPtr> GetAllProducts() = 0;
    virtual VTIAPProductPtr GetProduct(const std::string& productIdentifier) = 0;
};

class IVTIAPObserver {
  public:
    virtual ~IVTIAPObserver() = default;
    virtual void OnRequestPricesCompleted(const std::vector<VTIAPProductPtr>& products) = 0;
    virtual void OnRequestPricesFailed() = 0;
    // True when the order was granted and saved, so the store may forget it.
    virtual bool OnPurchaseCompleted(const VTIAPTransaction& transaction) = 0;
    virtual void OnPurchaseFailed(const VTIAPProductPtr& product, VTIAPErrorCode code) = 0;
    virtual void OnPurchasePending(const VTIAPProductPtr& product) = 0;
};

class VTIAPManager {
  public:
    // Runs an action on the main thread after a delay in seconds.
    using Poster = std::function<void(std::function<void()> action, float delaySeconds)>;
    static constexpr float kCallbackDelay = 0.05f;
    // More units than this in one order is not a real purchase.
    static constexpr int32_t kMaxQuantity = 100;

    VTIAPManager(std::unique_ptr<StoreBackend> backend, Poster poster);
    ~VTIAPManager();
    VTIAPManager(const VTIAPManager&) = delete;
    VTIAPManager& operator=(const VTIAPManager&) = delete;

    // Once: binds the factory and starts the backend, which may deliver unfinished orders from then on.
    void Init(IVTIAPFactory* factory);
    bool IsInitialized() const { return _factory != nullptr; }
    void RegisterObserver(IVTIAPObserver* observer);
    // Only the current observer unregisters; the reference stays for price answers.
    void UnregisterObserver(IVTIAPObserver* observer);
    bool IsRegistered() const { return _isRegistered; }
    // Kept for the success message, and passed to the store, which announces those outcomes itself.
    void SetSystemAlert(VTIAPSystemAlert alert);
    VTIAPSystemAlert SystemAlert() const { return _systemAlert; }

    void RequestPrices(const std::vector<VTIAPProductPtr>& products);
    void Purchase(const VTIAPProductPtr& product);
    void RestorePurchases() {}

    std::size_t PendingCount() const { return _pendingTransactions.size(); }

  private:
    void Post(std::function<void()> action);
    void HandlePricesCompleted(const std::vector<StorePrice>& prices);
    void HandlePricesFailed();
    void HandlePurchaseCompleted(const StoreOrder& order);
    void HandlePurchaseFailed(const std::optional<std::string>& identifier, VTIAPErrorCode code);
    void HandlePurchasePending(const std::optional<std::string>& identifier);
    void HandleTransaction(const VTIAPTransactionPtr& transaction, bool pending);
    void Finish(const VTIAPTransaction& transaction);
    VTIAPProductPtr Lookup(const std::optional<std::string>& identifier) const;
    // A backend that throws leaves the game waiting for an answer it never gets; this makes the answer.
    bool GuardedCall(const char* what, const std::function<void()>& call);

    std::unique_ptr<StoreBackend> _backend;
    Poster _poster;
    IVTIAPFactory* _factory = nullptr;
    IVTIAPObserver* _observer = nullptr;
    bool _isRegistered = false;
    VTIAPSystemAlert _systemAlert = VTIAPSystemAlert::All;
    // Completed orders waiting for an observer, or for their grant to reach the disk; first one per id kept.
    std::map<std::string, VTIAPTransactionPtr> _pendingTransactions;
    // Answers posted to the main thread check this, so none outlives the bridge.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace lb
