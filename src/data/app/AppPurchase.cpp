/*
 * Keeps the store transactions of the application record: those already granted, one per
 * transaction ID in order of arrival, and two queues of purchases still waiting, one for merge
 * products and one for the rest. AddPendingTransaction picks the queue; the Take and DidClaim
 * methods remove one entry at a time. Changes to the queues are saved at once, while AddPurchased
 * only marks the record changed and relies on a later save.
 */
#include "data/app/AppPurchase.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"

namespace lb {

void AppPurchase::EncodeWithCoder(VTEncoder& aCoder) const {
    if (!_purchased.empty()) {
        std::vector<IAPTransactionPtr> granted;
        // The map does not keep the order of arrival, so the separate list gives the sequence.
        // Every ID in it must also be in _purchased, or at() throws; put and AddPurchased keep the
        // two in step.
        for (const std::string& id : _purchasedOrder) {
            granted.push_back(_purchased.at(id));
        }
        aCoder.EncodeArrayForKey(granted, CoderKeyGrantedTransactions);
    }
    if (!_pending.empty()) {
        aCoder.EncodeArrayForKey(_pending, CoderKeyPendingTransactions);
    }
    if (!_pendingMerge.empty()) {
        aCoder.EncodeArrayForKey(_pendingMerge, CoderKeyPendingMergeTransactions);
    }
}

void AppPurchase::InitWithCoder(const VTDecoder& aDecoder) {
    _purchased.clear();
    _purchasedOrder.clear();
    auto put = [this](const std::string& id, const IAPTransactionPtr& transaction) {
        if (!_purchased.contains(id)) {
            _purchasedOrder.push_back(id);
        }
        _purchased[id] = transaction;
    };
    // The form keyed by ID is read first, then the array. An ID found in both keeps its first
    // place but takes the transaction from the array.
    if (auto old = aDecoder.GetDecoderForKey(CoderKeyPurchasedTransactions)) {
        auto byId = VTDecoder::TryDecodeDictionary<std::map<std::string, IAPTransactionPtr>>(old->Node());
        const JsonMembers* members = old->Node() ? old->Node()->TryGetObject() : nullptr;
        if (byId && members) {
            // Walking the JSON members rather than byId matters because a std::map would give the
            // IDs sorted.
            for (const auto& member : *members) {  // document order
                put(member.first, byId->at(member.first));
            }
        }
    }
    for (const auto& transaction : aDecoder.DecodeArrayForKey<IAPTransaction>(CoderKeyGrantedTransactions, {})) {
        if (!transaction->TransactionID.empty()) {
            put(transaction->TransactionID, transaction);
        }
    }
    _pending = aDecoder.DecodeArrayForKey<IAPTransaction>(CoderKeyPendingTransactions, {});
    _pendingMerge = aDecoder.DecodeArrayForKey<IAPTransaction>(CoderKeyPendingMergeTransactions, {});
}

bool AppPurchase::IsAlreadyRewarded(const IAPTransaction* transaction) const {
    // A missing transaction or an empty ID counts as already rewarded, so a caller that asks first
    // grants nothing for it.
    return !transaction || IsAlreadyRewarded(transaction->TransactionID);
}

bool AppPurchase::IsAlreadyRewarded(const std::string& transactionID) const {
    return transactionID.empty() || _purchased.contains(transactionID);
}

void AppPurchase::AddPurchased(const IAPTransactionPtr& transaction) {
    if (!transaction || transaction->TransactionID.empty()) {
        return;
    }
    if (!_purchased.contains(transaction->TransactionID)) {
        _purchasedOrder.push_back(transaction->TransactionID);
    }
    _purchased[transaction->TransactionID] = transaction;
    _isCoderNeed = true;
}

void AppPurchase::AddPendingTransaction(const IAPTransactionPtr& transaction) {
    if (!transaction || IAPProductRanges::IsMysterGift(transaction->ProductID)) {
        return;
    }
    // This must be a reference, so that push_back reaches the member list and not a copy.
    auto& list = IAPProductRanges::IsMergeProduct(transaction->ProductID) ? _pendingMerge : _pending;
    list.push_back(transaction);
    _isCoderNeed = true;
    DataManager::SaveAppData();
}

// Takes out at most one entry: with two piggy bank purchases waiting, one claim leaves the second.
// Without a match nothing is marked or saved.
template <typename Match>
void AppPurchase::RemoveFirst(std::vector<IAPTransactionPtr>& list, Match match) {
    auto found = std::find_if(list.begin(), list.end(), [&](const IAPTransactionPtr& t) { return t && match(*t); });
    if (found == list.end()) {
        return;
    }
    list.erase(found);
    _isCoderNeed = true;
    DataManager::SaveAppData();
}

IAPTransactionPtr AppPurchase::TakeFirst(std::vector<IAPTransactionPtr>& list) {
    if (list.empty()) {
        return nullptr;
    }
    // The pointer is copied before erase destroys the element it came from; the shortened list is
    // saved before the caller receives the transaction.
    IAPTransactionPtr first = list.front();
    list.erase(list.begin());
    _isCoderNeed = true;
    DataManager::SaveAppData();
    return first;
}

IAPTransactionPtr AppPurchase::TakeFirstPendingTransaction() {
    return TakeFirst(_pending);
}

IAPTransactionPtr AppPurchase::TakeFirstPendingMergeTransaction() {
    return TakeFirst(_pendingMerge);
}

void AppPurchase::DidClaimPiggyBankReward() {
    RemoveFirst(_pending, [](const IAPTransaction& t) { return IAPProductRanges::IsPiggyBank(t.ProductID); });
}

void AppPurchase::DidClaimFlashSale1() {
    RemoveFirst(_pendingMerge,
                [](const IAPTransaction& t) { return IAPProductRanges::IsMergeFlashSale1(t.ProductID); });
}

void AppPurchase::DidClaimFlashSale2() {
    RemoveFirst(_pendingMerge,
                [](const IAPTransaction& t) { return IAPProductRanges::IsMergeFlashSale2(t.ProductID); });
}

void AppPurchase::DidClaimEnergyChooseOne(int32_t productID) {
    // Without this check, the ID of any other merge product would remove that product's waiting
    // entry.
    if (!IAPProductRanges::IsEnergyChooseOneProduct(productID)) {
        return;
    }
    RemoveFirst(_pendingMerge, [productID](const IAPTransaction& t) { return t.ProductID == productID; });
}

}  // namespace lb
