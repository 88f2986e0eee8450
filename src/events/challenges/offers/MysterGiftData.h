#pragma once
// The mystery gift offer: a five-day window every so often with a ladder of up to 50 boxes claimed one after
// another, some free and some bought. What a closed window still owes is paid at the next lobby visit.

#include <optional>
#include <string>
#include <vector>

#include "events/EventRecord.h"
#include "events/EventServices.h"
#include "events/challenges/offers/OfferCfgs.h"

namespace lb::events {

struct EventConfigs;

class MysterGiftData final : public EventRecord {
  public:
    static constexpr int kWindowSeconds = 432000;
    static constexpr int kPauseSeconds = 864000;
    static constexpr int kCoinBonusPay = 10;
    static constexpr int kCoinBonusMysterGift = 14;

    MysterGiftData(const EventContext& context, const EventConfigs& configs);

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
    std::string FileName() const override { return "/MysterGiftData.bin"; }
    std::string BackupFileName() const override { return "/MysterGiftDataBackup.bin"; }

    int Rank() const { return _rank; }
    bool IsDidPurchase() const { return _isDidPurchase; }
    const MysterGiftCfg* GetMysterGiftCfg(int rank) const;
    const MysterGiftCfg* GetCurrentMysterGiftCfg() const { return GetMysterGiftCfg(_rank); }
    bool IsActive();
    bool IsCollectAll() const { return _rank > MysterGiftCfg::MaxRank; }
    bool IsFinal() const { return _rank + MysterGiftCfg::MaxDisplay > MysterGiftCfg::MaxRank; }
    bool IsClaimed(int rank) const { return rank < _rank; }
    bool IsLocked(int rank) const;
    bool IsFree(int rank) const;
    bool CanClaimReward() const;
    bool CanAutoShow();
    int GetRemainSeconds();
    // What a closed window still owes, with purchases that matched no box; nothing when nothing is owed.
    std::optional<std::vector<Reward>> GetUnclaimedRewards();
    const std::vector<int>& OwedPurchases() const { return _owedPurchases; }

    void CheckActive();
    void ActiveNewMysterGift();
    void DidAutoShow();
    // Pays the current box (a free one, or a bought one) and moves to the next; a box whose payment already
    // reached the player record before a crash is not paid again.
    void DidClaimRewards();
    // What the player record calls the next payment of what is owed (`GetUnclaimedRewards`): the caller pays
    // those rewards under this name in the player's save before `DidClaimLeftReward`.
    std::string LeftoversClaim() const;
    void DidClaimLeftReward();
    void CompleteTransaction(const EventTransaction& transaction);
    double ActiveBeginDate() const { return _activeBeginDate; }
    double ActiveEndDate() const { return _activeEndDate; }

  private:
    // The latest store orders taken, so that one delivered again after a crash is not counted twice.
    static constexpr size_t kKeptOrders = 8;

    // Rewards of the first box from the current one upwards that this product buys, else of any box it buys.
    const MysterGiftCfg* RowBoughtBy(int productID) const;
    std::string BoxClaim(int rank) const;
    void MoveToNextBox();
    // Moves past the boxes the player's save holds paid; the record is left changed, to be written with the next save.
    void SettlePaidBoxes();

    const EventContext& _context;
    const EventConfigs& _configs;
    int _rank = 1;
    double _activeBeginDate = -1;
    double _activeEndDate = -1;
    int _activeLevelID = 0;
    bool _canAutoShow = false;
    bool _isDidPurchase = false;
    std::vector<int> _owedPurchases;
    std::vector<std::string> _takenOrders;
    int _leftoversPaid = 0;  // payments of what was owed, counted so that each has a name of its own
};

}  // namespace lb::events
