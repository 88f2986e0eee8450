#pragma once
// A saved balance whose shown amount can wait for rewards still flying towards its counter: the real balance
// changes (and is saved) at once, the shown amount rises as each waiting reward lands. Coins and stars are two
// such balances that differ only in their reward type, event and starting amount.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/coding/VTCoding.h"
#include "framework/rewards/Reward.h"

namespace lb {

class DelayedBalance : public IVTCoding {
  public:
    static constexpr const char* CoderKeyBalance = "1";

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    // The shown amount: frozen while rewards are flying, else the real balance. Spending more than is shown
    // while rewards fly shows none, and the landings make up the difference.
    int32_t DisplayCount() const { return _displayTemp ? std::max<int32_t>(_temp, 0) : _balance; }
    bool IsDisplayTemp() const { return _displayTemp; }
    size_t WaitingRewards() const { return _waiting.size(); }

    // Saturates at the saved range; a negative count is refused. Posts the update event.
    void Add(int32_t count, bool updateTemp);
    // False, with nothing changed and nothing posted, for a negative count or one above the balance.
    bool Use(int32_t count, bool updateTemp);
    void Notify() const;

    // Freezes the shown amount at the real balance, unless it is frozen already.
    void ChangeToDisplayTemp();
    // Queues a flying reward of this balance's type; others and null are ignored.
    void AddDisplayTempReward(const RewardPtr& reward);
    // A reward landed: the shown amount rises by its count; the display ends with the last waiting reward.
    void DidDisplayTempReward(const RewardPtr& reward);
    // Lands everything at once (rewards whose flight never ran).
    void ClearTempDisplay();
    void AddTemp(int32_t count);

  protected:
    DelayedBalance(RewardType type, std::string_view eventName, int32_t initial)
        : _type(type), _eventName(eventName), _balance(initial) {}
    int32_t Balance() const { return _balance; }

  private:
    RewardType _type;
    std::string_view _eventName;
    int32_t _balance;
    bool _displayTemp = false;
    int32_t _temp = 0;
    std::vector<RewardPtr> _waiting;
};

// The soft currency. A new player has none.
class CoinData : public DelayedBalance {
  public:
    CoinData();
    int32_t Coins() const { return Balance(); }
    void NotifyUpdatedCoins() const { Notify(); }
    void AddTempCoins(int32_t count) { AddTemp(count); }
};

// Earned by winning levels, paid for room tasks. A new player starts with one.
class StarData : public DelayedBalance {
  public:
    static constexpr int32_t kNewPlayerStars = 1;
    StarData();
    int32_t Stars() const { return Balance(); }
    void NotifyUpdatedStars() const { Notify(); }
    void AddTempStars(int32_t count) { AddTemp(count); }
};

}  // namespace lb
