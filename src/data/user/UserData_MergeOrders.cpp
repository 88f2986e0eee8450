/*
 * Ties payments for merge goods to the player's pay record. Paying stores a claim there, named by
 * the merge shop's deliveries record; settling lets the paid goods look those claims up, then
 * marks the energy offer's packs as collected where the deliveries record already lists them as
 * paid.
 */
#include "data/user/MergeOrders.h"

#include <vector>

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "merge/core/shop/MergeCoinShopData.h"
#include "merge/core/shop/PaidGoods.h"

namespace lb {

void PayForMergeGoods(UserData& user, const merge::Goods& goods) {
    const auto& merge = user.MergeData();
    if (merge && user.PayData()) {
        user.PayData()->AddPaidClaim(merge->GetMergeCoinShopData().Deliveries().PaymentClaim(goods));
    }
}

void SettleMergePayments(UserData& user) {
    const auto& merge = user.MergeData();
    const auto& pay = user.PayData();
    // Returns before anything is touched, so a call made without the merge configuration leaves
    // the claims for a later one.
    if (!merge || !merge->HasConfig() || !pay) {
        return;
    }
    merge::PaidGoods::Settle(*merge, [&pay](const std::string& claim) { return pay->HasPaidClaim(claim); });
    const merge::PaidGoods& record = merge->GetMergeCoinShopData().Deliveries();
    const auto& offer = pay->EnergyChooseOneData();
    if (!offer) {
        return;
    }
    // Oldest first, as the claims take them; each collected pack moves the next one's claim on.
    for (bool found = true; found;) {
        // The scan restarts after each collected pack with a newly read list and ends on the first
        // pass that collects nothing. It therefore relies on DidCollectProduct to change the list
        // or the next claim name.
        found = false;
        const std::vector<int32_t> owed = offer->PurchasedProduct();
        for (int32_t product : owed) {
            if (record.PaidPacks().Has(offer->ClaimName(product))) {
                offer->DidCollectProduct(product);
                if (auto purchases = DataManager::SharedAppPurchase()) {
                    purchases->DidClaimEnergyChooseOne(product);
                }
                found = true;
                break;
            }
        }
    }
}

}  // namespace lb
