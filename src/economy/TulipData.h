#pragma once
// The broken rooms' currency. Tulips are won in levels and paid for broken-room tasks; a new player has six. The
// shown count can wait for tulips still flying to their counter.
#include "economy/DelayedBalance.h"

namespace lb {

class TulipData : public DelayedBalance {
  public:
    static constexpr int32_t kNewPlayerTulips = 6;
    static constexpr const char* CoderKeyTulips = "1";

    TulipData();
    int32_t Tulips() const { return Balance(); }
    void NotifyUpdatedTulips() const { Notify(); }
};

}  // namespace lb
