#pragma once
// Goods of the merge mode that are paid for in the player's own file (coins, the energy shop's free claim, a
// watched video) and handed out in the merge save. The two files are written one after the other: the payment
// goes first, under the claim of the next delivery (`PaymentClaim`), and the delivery's write counts it. A
// start that finds a payment's claim but not its delivery hands the goods out then, so a close between the
// two writes neither loses what was paid for nor hands it out twice.
//
// A bought choose-one pack is owed in the offer's own file and paid into this one: the pack's claim is written
// with its payout, so a start that finds the pack still owed but its claim paid only marks it collected.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "merge/core/shop/CountedOrders.h"

namespace lb::merge {

class MergeData;

struct Goods {
    enum class Kind : int32_t { Energy, DailyItem, DailyDeal, ItemRefresh, BagSlot, Bubble, CoolDown };
    Kind What = Kind::Energy;
    // The energy, the daily item's or deal's slot, or the tile key of the bubble freed or the item whose
    // cool-down is ended.
    int32_t Value = 0;

    std::string Name() const;
    // Every goods a payment may name.
    static std::vector<Goods> All();
};

class PaidGoods {
  public:
    // The claim a payment for `goods` is saved under in the player's file.
    std::string PaymentClaim(const Goods& goods) const;
    int32_t Delivered() const { return _delivered; }
    void ReadDelivered(int32_t delivered) { _delivered = delivered > 0 ? delivered : 0; }

    // Hands the goods out and counts the delivery, in one write of the merge save. False when the goods could
    // not be given (a daily item sold out, the tile no longer holds a bubble or an item cooling down); the
    // payment counts as settled all the same. A deal is given even while the online time that its count waits
    // for is unknown, as at a start. The board's goods may be given already by the board's own operation in
    // the same write: that delivery only counts.
    static bool Deliver(MergeData& merge, const Goods& goods, bool flyInLater);
    // Finds the payments whose goods never reached the merge save and hands them out, oldest first; true when
    // any did. `paid` tells whether the player's file holds a claim.
    static bool Settle(MergeData& merge, const std::function<bool(const std::string& claim)>& paid);

    // The claims of choose-one packs whose payout this save holds.
    CountedOrders& PaidPacks() { return _paidPacks; }
    const CountedOrders& PaidPacks() const { return _paidPacks; }

  private:
    int32_t _delivered = 0;
    CountedOrders _paidPacks;
};

}  // namespace lb::merge
