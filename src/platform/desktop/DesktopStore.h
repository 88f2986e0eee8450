#pragma once
// The store of the desktop build: no money moves. It knows the catalogue's identifiers and reference prices,
// asks the player to confirm or cancel each purchase (the dialog says that the purchase is simulated), and keeps
// every order it has delivered in a file of its own until the game finishes it, delivering the rest again at the
// next start. Order ids carry a random prefix chosen once and a counter, so they never repeat across restarts.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/store/StoreBackend.h"

namespace lb {

class DesktopStore final : public StoreBackend {
  public:
    // Asks Buy or Cancel for a product; the answer may come later, and only the first answer counts.
    using AskBuy = std::function<void(const std::string& productIdentifier, std::function<void(bool buy)> answer)>;
    // Shows one of the store's own messages.
    using Announce = std::function<void(const std::string& message)>;
    static constexpr const char* kFailedMessage = "The purchase could not be completed. Nothing was charged.";
    static constexpr const char* kSuccessMessage = "Thank you for your purchase!";

    DesktopStore(FileSystem& files, std::string ordersPath, std::map<std::string, std::string> prices, AskBuy ask,
                 Announce announce = {});

    void Start(StoreCallbacks callbacks) override;
    void RequestPrices(const std::vector<std::string>& productIdentifiers) override;
    void Purchase(const std::string& productIdentifier) override;
    void FinishTransaction(const std::string& transactionID) override;
    void SetSystemAlert(int32_t mode) override { _systemAlert = mode; }
    void ShowAlertPurchaseSuccess(const std::string& message) override;

    const std::vector<StoreOrder>& UnfinishedOrders() const { return _orders; }

  private:
    void Load();
    FileResult Save() const;
    void Bought(const std::string& productIdentifier);
    // A failure the store caused itself (not the player's cancel), announced when its messages say so.
    void Failed(std::optional<std::string> productIdentifier, VTIAPErrorCode code);

    FileSystem& _files;
    std::string _path;
    std::map<std::string, std::string> _prices;
    AskBuy _ask;
    Announce _announce;
    int32_t _systemAlert = 0;  // all
    StoreCallbacks _callbacks;
    std::string _prefix;
    uint64_t _nextOrder = 1;
    std::vector<StoreOrder> _orders;
};

}  // namespace lb
