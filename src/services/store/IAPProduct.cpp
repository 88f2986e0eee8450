/*
 * Builds a product's price text and keeps its reward list free of entries without a positive
 * count.
 */
#include "services/store/IAPProduct.h"

#include <cmath>
#include <cstdio>

#include "framework/localization/VTLanguage.h"

namespace lb {

namespace {

// Two decimals with thousands separators, as buy buttons show a price.
std::string FormatN2(float value) {
    // Rounding comes first so that the sign test sees the shown value: -0.001 becomes 0.00 without
    // a minus.
    double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    char digits[64];
    std::snprintf(digits, sizeof(digits), "%.2f", std::fabs(rounded));
    std::string text(digits);
    auto point = text.find('.');
    // Commas go in from right to left, so the positions still to come stay valid: 1234567.00 has
    // its point at 7, gets commas at 4 and 1, and ends as 1,234,567.00.
    for (auto at = point; at > 3; at -= 3) {
        text.insert(at - 3, ",");
    }
    return rounded < 0 ? "-" + text : text;
}

}  // namespace

IAPProduct::IAPProduct(IAPProductID id, VTIAPProductType type, std::string identifier)
    : VTIAPProduct(type, std::move(identifier)), _id(id), _priceInUSD(0.99f), _priceInRMB(6) {}

void IAPProduct::AddReward(RewardType type, int32_t count) {
    if (count > 0) {
        _rewards.push_back(std::make_shared<Reward>(type, count));
    }
}

std::string IAPProduct::Price() const {
    if (auto price = LocalizedPrice(); price && !price->empty()) {
        return *price;
    }
    if (VTLanguageManager::CurrentGameLanguage() == VTLanguageType::SimpleChinese) {
        return "\xC2\xA5" + FormatN2(_priceInRMB);
    }
    return "$" + FormatN2(_priceInUSD);
}

// The first matching entry decides; several of one type are not summed.
int32_t IAPProduct::GetRewardCount(RewardType type) const {
    for (const auto& reward : _rewards) {
        if (reward && reward->Type() == type) {
            return reward->Count();
        }
    }
    return 0;
}

}  // namespace lb
