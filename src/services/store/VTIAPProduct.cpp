/*
 * Guards the price text with a lock, so a reader gets a whole copy even while another thread
 * stores a new one.
 */
#include "services/store/VTIAPProduct.h"

namespace lb {

std::optional<std::string> VTIAPProduct::LocalizedPrice() const {
    std::lock_guard lock(_localizedPriceLock);
    return _localizedPrice;
}

void VTIAPProduct::SetLocalizedPrice(std::string price) {
    static constexpr std::string_view kFullwidthYen = "\xEF\xBF\xA5";
    static constexpr std::string_view kYen = "\xC2\xA5";
    // The plain sign is two bytes against three, so the search goes on from just past the new
    // sign, not the old length.
    for (auto at = price.find(kFullwidthYen); at != std::string::npos; at = price.find(kFullwidthYen, at)) {
        price.replace(at, kFullwidthYen.size(), kYen);
        at += kYen.size();
    }
    std::lock_guard lock(_localizedPriceLock);
    _localizedPrice = std::move(price);
}

std::optional<std::string> VTIAPTransaction::FirstProductID() const {
    if (_productIDs.empty()) {
        return std::nullopt;
    }
    return _productIDs.front();
}

}  // namespace lb
