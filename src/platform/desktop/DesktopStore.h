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

    DesktopStore(FileSystem& files, std::string ordersPath, std::map<std::string, std::string> prices, AskBuy ask);

    void Start(StoreCallbacks callbacks) override;
    void RequestPrices(const std::vector<std::string>& productIdentifiers) override;
    void Purchase(const std::string& productIdentifier) override;
    void FinishTransaction(const std::string& transactionID) override;

    const std::vector<StoreOrder>& UnfinishedOrders() const { return _orders; }

  private:
    void Load();
    FileResult Save() const;
    void Bought(const std::string& productIdentifier);

    FileSystem& _files;
    std::string _path;
    std::map<std::string, std::string> _prices;
    AskBuy _ask;
    StoreCallbacks _callbacks;
    std::string _prefix;
    uint64_t _nextOrder = 1;
    std::vector<StoreOrder> _orders;
};

}  // namespace lb
