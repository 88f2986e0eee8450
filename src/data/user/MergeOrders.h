#pragma once
// A store order of a merge product handed to the merge records that hold its reward until the merge scene's
// claim: the coin shop's flash sales and the choose-one energy offer. Each record counts an order once, so an
// order delivered again after a crash between their files and the player's pays once.

#include <cstdint>
#include <string>

namespace lb {

class UserData;

// True for a merge product (whose catalogue rewards are not granted with the order).
bool CompleteMergeOrder(UserData& user, int32_t productID, const std::string& orderID);

}  // namespace lb
