#pragma once
// What the merge mode sells that is paid in one file and handed out in another, and how a start puts the two
// back together after a close between their writes.
//
// A store order of a merge product is handed to the merge records that hold its reward until the merge
// scene's claim: the coin shop's flash sales and the choose-one energy offer. Each record counts an order once,
// so an order delivered again after a crash between their files and the player's pays once.
//
// Goods bought in the merge mode with coins, the energy shop's free claim or a video are paid in the player's
// file under a claim the merge save settles (merge/core/shop/PaidGoods.h); a choose-one pack's payout carries
// the pack's claim into the merge save.

#include <cstdint>
#include <string>

namespace lb {

class UserData;
namespace merge {
struct Goods;
}

// True for a merge product (whose catalogue rewards are not granted with the order).
bool CompleteMergeOrder(UserData& user, int32_t productID, const std::string& orderID);

// Marks the payment for `goods` in the player's record, to be saved with the payment itself, before the goods
// are handed out.
void PayForMergeGoods(UserData& user, const merge::Goods& goods);

// At a start: hands out the goods whose payment was saved but whose delivery was not, and marks collected the
// choose-one packs that were paid out before their claim was written.
void SettleMergePayments(UserData& user);

}  // namespace lb
