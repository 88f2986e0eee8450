#pragma once
// The store's orders a merge record has counted, kept in the record's own file: an order delivered again after
// a crash that came between this file's write and the player's (where the store's grants are marked) is
// counted once.

#include <algorithm>
#include <string>
#include <vector>

namespace lb::merge {

class CountedOrders {
  public:
    static constexpr std::size_t Kept = 20;  // the latest orders; an older one is long marked in the player's file

    // False when the order was counted already; an order without an identifier is always counted.
    bool Count(const std::string& orderID) {
        if (orderID.empty()) {
            return true;
        }
        if (Has(orderID)) {
            return false;
        }
        _orders.push_back(orderID);
        if (_orders.size() > Kept) {
            _orders.erase(_orders.begin(), _orders.end() - static_cast<std::ptrdiff_t>(Kept));
        }
        return true;
    }
    bool Has(const std::string& orderID) const {
        return !orderID.empty() && std::find(_orders.begin(), _orders.end(), orderID) != _orders.end();
    }
    const std::vector<std::string>& Orders() const { return _orders; }
    void Read(std::vector<std::string> orders) { _orders = std::move(orders); }

  private:
    std::vector<std::string> _orders;
};

}  // namespace lb::merge
