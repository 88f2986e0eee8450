/*
 * Sets up tulips as a DelayedBalance with their own type, event and starting count.
 */
#include "economy/TulipData.h"

#include "data/DataConstant.h"

namespace lb {

TulipData::TulipData() : DelayedBalance(RewardType::Tulip, DataConstant::CustomEvent_UpdatedTulips, kNewPlayerTulips) {}

}  // namespace lb
