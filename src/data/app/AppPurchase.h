#pragma once
// Store purchases: the transactions whose rewards were granted (so a purchase is never granted twice), and the
// paid rewards that a popup still has to hand out. Both are saved, so a reward paid for just before the game
// ended is handed out after the restart, once.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/app/IAPTransaction.h"
#include "data/coding/VTCoding.h"

namespace lb {

class AppPurchase : public IVTCoding {
  public:
    static constexpr const char* CoderKeyPurchasedTransactions = "a";  // older form, read only
    static constexpr const char* CoderKeyGrantedTransactions = "1";
    static constexpr const char* CoderKeyPendingTransactions = "2";
    static constexpr const char* CoderKeyPendingMergeTransactions = "3";

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    const std::map<std::string, IAPTransactionPtr>& PurchasedTransactions() const { return _purchased; }
    const std::vector<IAPTransactionPtr>& PendingTransactions() const { return _pending; }
    const std::vector<IAPTransactionPtr>& PendingMergeTransactions() const { return _pendingMerge; }

    // A transaction without an identifier counts as rewarded: it could never be recorded, so granting it would
    // grant it every time.
    bool IsAlreadyRewarded(const IAPTransaction* transaction) const;
    bool IsAlreadyRewarded(const std::string& transactionID) const;
    // Ignored for a missing transaction or an empty identifier.
    void AddPurchased(const IAPTransactionPtr& transaction);

    // Queues a paid reward for its popup (mystery gifts are handed out by their own record) and saves.
    void AddPendingTransaction(const IAPTransactionPtr& transaction);
    // Each removes the first matching pending transaction and saves when it removed one.
    // Takes the oldest queued paid reward off the queue (saved), or null when none waits.
    IAPTransactionPtr TakeFirstPendingTransaction();
    // The same for the queue of merge purchases, which the merge scene hands out.
    IAPTransactionPtr TakeFirstPendingMergeTransaction();
    void DidClaimPiggyBankReward();
    void DidClaimFlashSale1();
    void DidClaimFlashSale2();
    void DidClaimEnergyChooseOne(int32_t productID);

    bool IsCoderNeed() const { return _isCoderNeed; }
    void SetIsCoderNeed(bool value) { _isCoderNeed = value; }

  private:
    IAPTransactionPtr TakeFirst(std::vector<IAPTransactionPtr>& list);
    template <typename Match>
    void RemoveFirst(std::vector<IAPTransactionPtr>& list, Match match);

    std::map<std::string, IAPTransactionPtr> _purchased;
    // Insertion order of the purchased transactions, which is the order they are written in.
    std::vector<std::string> _purchasedOrder;
    std::vector<IAPTransactionPtr> _pending;
    std::vector<IAPTransactionPtr> _pendingMerge;
    bool _isCoderNeed = false;
};

}  // namespace lb
