/*
 * Makes the weighted and uniform random choices, picks the looks of simulated players and pays
 * rewards out. The index, portrait and frame picks draw through the virtual IntBetween, so the
 * supplied source decides their results.
 */
#include "events/EventServices.h"

#include <algorithm>

namespace lb::events {

int EventRandom::WeightedIndex(const std::vector<int>& weights) {
    if (weights.empty()) {
        return -1;
    }
    std::int64_t sum = 0;
    for (int weight : weights) {
        sum += std::max(weight, 0);
    }
    // The 64-bit sum is capped to the int range that IntBetween takes. With weights {2, 3}, r runs
    // from 0 to 5: 0 to 2 pick index 0, and 3 to 5 pick index 1.
    const int r = IntBetween(0, static_cast<int>(std::min<std::int64_t>(sum, 0x7fffffff)));
    std::int64_t total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        total += std::max(weights[i], 0);
        if (total >= r) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(weights.size()) - 1;
}

int EventRandom::PickIndex(std::size_t size) {
    if (size == 0) {
        return -1;
    }
    return IntBetween(0, static_cast<int>(size) - 1);
}

int SeededEventRandom::IntBetween(int a, int b) {
    // uniform_int_distribution requires its lower bound not to exceed the upper one.
    if (a > b) {
        std::swap(a, b);
    }
    return std::uniform_int_distribution<int>(a, b)(_engine);
}

float SeededEventRandom::Unit() {
    // 24 bits give every float step of [0, 1], both ends included.
    constexpr std::uint64_t kSteps = 1u << 24;
    return static_cast<float>(_engine() % (kSteps + 1)) / static_cast<float>(kSteps);
}

namespace {
constexpr int kFreeAvatars = 13;
constexpr int kFreeFrames = 5;
}  // namespace

int EventPlayer::RandomAvatarID(EventRandom& random) const {
    // Rolls of 6 to 100 take a free portrait, so a special one comes up 5 times in 100; frames use
    // the same odds.
    if (random.IntBetween(1, 100) > 5) {
        return random.IntBetween(1, kFreeAvatars);
    }
    return kSpecialAvatars[random.PickIndex(std::size(kSpecialAvatars))];
}

int EventPlayer::RandomFrameID(EventRandom& random) const {
    if (random.IntBetween(1, 100) < 6) {
        return kSpecialFrames[random.PickIndex(std::size(kSpecialFrames))];
    }
    return random.IntBetween(1, kFreeFrames);
}

void PayRewards(EventPlayer& player, const std::vector<Reward>& rewards, int coinBonusScene, bool animate) {
    int coins = 0;
    for (const Reward& reward : rewards) {
        coins += reward.Type == kRewardCoins ? reward.Count : 0;
    }
    // Coins are summed into one event, so 50 and 20 report as 70, and a list without coins reports
    // nothing.
    if (coins > 0) {
        EventAnalytics event;
        event.Name = kCoinBonusEvent;
        event.Type = coinBonusScene;
        event.Coins = coins;
        player.Track(event);
    }
    for (const Reward& reward : rewards) {
        player.AddReward(reward, animate);
    }
    player.SaveUserData();
}

}  // namespace lb::events
