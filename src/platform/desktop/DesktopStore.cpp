/*
 * Sells from a fixed price list and keeps unfinished orders in a JSON file. Purchase asks the
 * player, Bought saves the order before reporting it, and the order stays on file until
 * FinishTransaction removes it; Start reports those still there. Start must come before any
 * purchase, because it sets the callbacks and loads the prefix and counter that order ids are made
 * of.
 */
#include "platform/desktop/DesktopStore.h"

#include <memory>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Diagnostics.h"

namespace lb {

namespace {

// Twelve random hex digits keep the ids of separate order files apart, although each file's
// counter starts at 1.
std::string RandomPrefix() {
    std::random_device device;
    std::uniform_int_distribution<uint32_t> digit(0, 15);
    std::string prefix;
    for (int i = 0; i < 12; ++i) {
        prefix += "0123456789abcdef"[digit(device)];
    }
    return prefix;
}

}  // namespace

DesktopStore::DesktopStore(FileSystem& files, std::string ordersPath, std::map<std::string, std::string> prices,
                           AskBuy ask, Announce announce)
    : _files(files),
      _path(std::move(ordersPath)),
      _prices(std::move(prices)),
      _ask(std::move(ask)),
      _announce(std::move(announce)) {}

void DesktopStore::Load() {
    auto text = _files.Read(_path);
    // A missing or unparsable file becomes a JSON value that is no object, so the store starts
    // with no orders and a new prefix.
    auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (json.is_object()) {
        _prefix = json.value("prefix", std::string());
        _nextOrder = json.value("next", uint64_t{1});
        for (const auto& order : json.value("orders", nlohmann::json::array())) {
            if (!order.is_object()) {
                continue;
            }
            StoreOrder loaded;
            loaded.transactionID = order.value("id", std::string());
            loaded.productIdentifiers = {order.value("product", std::string())};
            loaded.quantity = order.value("quantity", 1);
            _orders.push_back(std::move(loaded));
        }
    }
    // A prefix drawn here reaches the disk with the first Save.
    if (_prefix.empty()) {
        _prefix = RandomPrefix();
    }
}

FileResult DesktopStore::Save() const {
    nlohmann::json orders = nlohmann::json::array();
    for (const auto& order : _orders) {
        orders.push_back({{"id", order.transactionID},
                          {"product", order.productIdentifiers.empty() ? "" : order.productIdentifiers.front()},
                          {"quantity", order.quantity}});
    }
    // The counter is kept beside the orders, so that a number is not given out again once its
    // order has been finished and removed.
    nlohmann::json json = {{"prefix", _prefix}, {"next", _nextOrder}, {"orders", orders}};
    return _files.Write(_path, json.dump());
}

void DesktopStore::Start(StoreCallbacks callbacks) {
    _callbacks = std::move(callbacks);
    Load();
    for (const auto& order : _orders) {
        if (_callbacks.purchaseCompleted) {
            _callbacks.purchaseCompleted(order);
        }
    }
}

void DesktopStore::RequestPrices(const std::vector<std::string>& productIdentifiers) {
    std::vector<StorePrice> prices;
    for (const auto& identifier : productIdentifiers) {
        // Unknown products are left out, so the result can be shorter than the request, or empty.
        if (auto found = _prices.find(identifier); found != _prices.end()) {
            prices.push_back({identifier, found->second});
        }
    }
    if (_callbacks.pricesCompleted) {
        _callbacks.pricesCompleted(std::move(prices));
    }
}

void DesktopStore::Purchase(const std::string& productIdentifier) {
    if (!_prices.contains(productIdentifier) || !_ask) {
        Failed(std::nullopt, VTIAPErrorCode::InvalidProduct);
        return;
    }
    // Each question has its own flag, shared by all copies of the callback, so a second answer
    // cannot buy twice.
    auto answered = std::make_shared<bool>(false);
    _ask(productIdentifier, [this, answered, productIdentifier](bool buy) {
        if (*answered) {
            return;
        }
        *answered = true;
        if (buy) {
            Bought(productIdentifier);
        } else if (_callbacks.purchaseFailed) {
            // Cancelling goes straight to the callback and bypasses Failed, so nothing is
            // announced.
            _callbacks.purchaseFailed(productIdentifier, VTIAPErrorCode::UserCancelled);
        }
    });
}

void DesktopStore::Bought(const std::string& productIdentifier) {
    // Prefix "0a1b2c3d4e5f" and counter 7 give "0a1b2c3d4e5f-7" and leave the counter at 8. A
    // failed save does not turn it back, so that number is skipped in this run.
    StoreOrder order{_prefix + "-" + std::to_string(_nextOrder++), {productIdentifier}, 1};
    _orders.push_back(order);
    if (auto saved = Save(); !saved) {
        // An order that could not be kept is not sold: nothing is paid for what might be lost.
        _orders.pop_back();
        Diagnostics::Log(LogLevel::Error, "The store could not keep the order: " + saved.message);
        Failed(productIdentifier, VTIAPErrorCode::SystemUnavailable);
        return;
    }
    if (_callbacks.purchaseCompleted) {
        // Passes the local copy, not the element of _orders, so the callback may finish the
        // transaction and erase that element.
        _callbacks.purchaseCompleted(order);
    }
}

void DesktopStore::Failed(std::optional<std::string> productIdentifier, VTIAPErrorCode code) {
    constexpr int32_t kAll = 0;
    constexpr int32_t kFailure = 2;
    // Failures are announced when _systemAlert is 0 or 2; the callback is told whatever its value.
    if (_announce && (_systemAlert == kAll || _systemAlert == kFailure)) {
        _announce(kFailedMessage);
    }
    if (_callbacks.purchaseFailed) {
        _callbacks.purchaseFailed(std::move(productIdentifier), code);
    }
}

void DesktopStore::ShowAlertPurchaseSuccess(const std::string& message) {
    if (_announce) {
        _announce(message.empty() ? kSuccessMessage : message);
    }
}

void DesktopStore::FinishTransaction(const std::string& transactionID) {
    // An unknown id removes nothing, but the file is still rewritten. If saving fails, the order
    // is gone from memory yet remains in the old file.
    std::erase_if(_orders, [&](const StoreOrder& order) { return order.transactionID == transactionID; });
    if (auto saved = Save(); !saved) {
        // It comes back at the next start, where the game finishes it again without paying.
        Diagnostics::Log(LogLevel::Error, "The store could not forget a finished order: " + saved.message);
    }
}

}  // namespace lb
