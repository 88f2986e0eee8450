/*
 * Draws the outcome of a round in advance and then lets play-on spending improve it. First the
 * number of final survivors is drawn, then the others are spread over seven stages as fallers, so
 * the order of the two steps matters. Survivors and fallers together make up the 99 others, and
 * each later change moves one player from the first group to the second. The prize is split among
 * the survivors and the player, so fewer survivors mean a larger share.
 */
#include "events/quest/QuestRoundProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Diagnostics.h"

namespace lb::events {

QuestRoundProgress::QuestRoundProgress(const TreasureQuestCfg& cfg, EventRandom& random, int userLevel, int winNum) {
    InitFinalPlayers(cfg, random, userLevel, winNum);
    InitFailLevels(cfg, random);
}

// A player without a win draws from a band of their own. Later rounds pick one of four bands by
// chance, and the user level shifts the odds between them.
void QuestRoundProgress::InitFinalPlayers(const TreasureQuestCfg& cfg, EventRandom& random, int userLevel, int winNum) {
    constexpr int kUnlock = TreasureQuestCfg::kUnlockLevelID;
    int drawn = 0;
    if (winNum < 1) {
        drawn = random.IntBetween(cfg.FirstWinMinFinalOtherPlayers, cfg.FirstWinMaxFinalOtherPlayers);
    } else {
        float slope = 0;
        // Guards the division: a limit at or below the unlock level leaves the slope at zero and
        // the low-prize rate at its maximum.
        if (cfg.LowPrizeMaxLevel > kUnlock) {
            slope = std::max(0.0f, (cfg.DefaultLowPrizeMaxRate - cfg.DefaultLowPrizeMinRate) /
                                       (cfg.LowPrizeMaxLevel - static_cast<float>(kUnlock)));
        }
        // The chance of a low prize falls in a straight line from the unlock level on. With rates
        // 0.5 and 0.1 and a limit of level 330 the slope is 0.002, so level 230 gets 0.3.
        const float low =
            std::max(cfg.DefaultLowPrizeMinRate,
                     cfg.DefaultLowPrizeMaxRate - slope * static_cast<float>(std::max(0, userLevel - kUnlock)));
        float high = 0;
        if (cfg.LowPrizeMaxLevel > static_cast<float>(userLevel)) {
            high = cfg.DefaultHighPrizeMinRate;
        } else if (static_cast<float>(userLevel) >= cfg.HighPrizeMinLevel) {
            high = cfg.DefaultHighPrizeMaxRate;
        } else {
            high = random.FloatBetween(cfg.DefaultHighPrizeMinRate, cfg.DefaultHighPrizeMaxRate);
        }
        // One draw is held against running sums. With u 0.05, low 0.3 and high 0.2, a draw of 0.4
        // is above 0.35 but within 0.55 and lands in the high-prize band; anything above 0.55
        // takes the middle band.
        const float r = random.Unit();
        const float u = cfg.DefaultUltimatePrizeRate;
        if (r <= u) {
            drawn = random.IntBetween(0, cfg.MinFinalOtherPlayers - 1);
        } else if (r <= u + low) {
            drawn = random.IntBetween(cfg.LowPrizeFinalOtherPlayers, cfg.MaxFinalOtherPlayers);
        } else if (r <= u + low + high) {
            drawn = random.IntBetween(cfg.MinFinalOtherPlayers, cfg.HighPrizeFinalOtherPlayers - 1);
        } else {
            drawn = random.IntBetween(cfg.HighPrizeFinalOtherPlayers, cfg.LowPrizeFinalOtherPlayers - 1);
        }
    }
    // A configuration outside 0..99 would break the stage sums.
    drawn = std::clamp(drawn, 0, TreasureQuestCfg::kOtherPlayers);
    // The first value stays as the baseline from which CheckExtraRewards measures how far the
    // share has grown.
    _initFinalOtherPlayers = _finalOtherPlayers = drawn;
    _isCoderNeed = true;
}

// Splits the fallers by shares of what is left, not of the whole. With 80 fallers and each share
// at 0.5, stages 1 to 3 take 40 as 20, 10 and 10, stages 4 and 5 take 10 each, and stages 6 and 7
// take 10 each.
void QuestRoundProgress::InitFailLevels(const TreasureQuestCfg& cfg, EventRandom& random) {
    _failPlayersWithLevels.clear();
    const int f = TreasureQuestCfg::kOtherPlayers - _finalOtherPlayers;
    const float p1 = random.FloatBetween(cfg.FailMinPercentInRange1, cfg.FailMaxPercentInRange1);
    const float q1 = random.FloatBetween(cfg.FailMinPercentInLevel1, cfg.FailMaxPercentInLevel1);
    const float q2 = random.FloatBetween(cfg.FailMinPercentInLevel2, cfg.FailMaxPercentInLevel2);
    const float p2 = random.FloatBetween(cfg.FailMinPercentInRange2, cfg.FailMaxPercentInRange2);
    const float q4 = random.FloatBetween(cfg.FailMinPercentInLevel4, cfg.FailMaxPercentInLevel4);
    const float q6 = random.FloatBetween(cfg.FailMinPercentInLevel6, cfg.FailMaxPercentInLevel6);
    const auto part = [](float share, int of) {
        // Rounds down and stays within the group, so the remainder given to the last stage of each
        // group is never negative and the seven numbers add up to f.
        return std::clamp(static_cast<int>(share * static_cast<float>(of)), 0, of);
    };
    const int a = part(p1, f);
    const int s1 = part(q1, a);
    const int s2 = part(q2, a - s1);
    const int s3 = a - s1 - s2;
    const int e = part(p2, f - a);
    const int s4 = part(q4, e);
    const int s5 = e - s4;
    const int s6 = part(q6, f - a - e);
    const int s7 = f - a - e - s6;
    _failPlayersWithLevels = {s1, s2, s3, s4, s5, s6, s7};
    _isCoderNeed = true;
}

int QuestRoundProgress::GetRemainOtherPlayerNum(int passedLevels) const {
    if (passedLevels < 1) {
        return TreasureQuestCfg::kOtherPlayers;
    }
    // After the last stage the stored survivor count is the answer, without summing.
    if (passedLevels > 6) {
        return _finalOtherPlayers;
    }
    int remain = TreasureQuestCfg::kOtherPlayers;
    // Stops at the end of a short or empty list; an empty one leaves all 99 standing.
    for (int i = 0; i < passedLevels && i < static_cast<int>(_failPlayersWithLevels.size()); ++i) {
        remain -= _failPlayersWithLevels[static_cast<std::size_t>(i)];
    }
    return remain;
}

int QuestRoundProgress::GetFailOtherPlayerNumForLevel(int level) const {
    // Levels count from 1 and the list from 0; a level outside the list has no fallers.
    if (level < 1 || level > static_cast<int>(_failPlayersWithLevels.size())) {
        return 0;
    }
    return _failPlayersWithLevels[static_cast<std::size_t>(level - 1)];
}

void QuestRoundProgress::AddFailPlayerNumToLevel(int level, int failPlayerNum) {
    if (failPlayerNum < 1) {
        return;
    }
    if (level >= 1 && level <= static_cast<int>(_failPlayersWithLevels.size())) {
        _failPlayersWithLevels[static_cast<std::size_t>(level - 1)] += failPlayerNum;
    }
    _isCoderNeed = true;
}

// Rounds the share up to the next ten coins: 3 players get 3340 each, since 10000 / 30 is 333.3,
// rounded up to 334 and multiplied by ten.
int QuestRoundProgress::GetRewardCoinsWithPlayers(int players) {
    if (players <= 0) {
        return 0;
    }
    if (players == 1) {
        return TreasureQuestCfg::kTotalCoinsNum;
    }
    return static_cast<int>(
               std::ceil(static_cast<float>(TreasureQuestCfg::kTotalCoinsNum) / static_cast<float>(players * 10))) *
           10;
}

// Adds the player to the others before splitting the prize.
int QuestRoundProgress::ShareFor(int others) {
    return others < 0 ? 0 : GetRewardCoinsWithPlayers(others + 1);
}

int QuestRoundProgress::GetFinalRewardCoins() const {
    return ShareFor(_finalOtherPlayers);
}

void QuestRoundProgress::AddPlayonCoins(const TreasureQuestCfg& cfg, EventRandom& random, int coins, int passedLevels) {
    if (coins < 1 || passedLevels > 6) {
        return;
    }
    _playOnUsedCoins += coins;
    // The coins are passed on by themselves, because the check keeps its own sum of spending that
    // counts toward fewer survivors.
    CheckExtraRewards(cfg, random, passedLevels, false, coins);
    _isCoderNeed = true;
}

void QuestRoundProgress::AddPlayonPaidUSD(const TreasureQuestCfg& cfg, EventRandom& random, float usdPrice,
                                          int passedLevels) {
    // Written as a negation so that a price that is not a number is turned away too.
    if (!(usdPrice > 0) || passedLevels > 6) {
        return;
    }
    _playOnPaidTimes += 1;
    _playOnPaidUSD += usdPrice;
    // A purchase counts as a fixed number of coins, whatever its price.
    CheckExtraRewards(cfg, random, passedLevels, true, cfg.ExtraCoinsForPurchaseTimes);
    _isCoderNeed = true;
}

// Removes survivors as long as the growth of the player's share is covered by what was spent.
// Earlier spending that is still credited counts too, so small amounts can add up.
void QuestRoundProgress::CheckExtraRewards(const TreasureQuestCfg& cfg, EventRandom& random, int passedLevels,
                                           bool isPurchase, int coins) {
    const int init = ShareFor(_initFinalOtherPlayers);
    const int cur = ShareFor(_finalOtherPlayers);
    const int budget =
        _playOnUsedCoinsWithExtraRewards + coins + cfg.ExtraCoinsForPurchaseTimes * _playOnPaidTimesWithExtraRewards;
    if (isPurchase) {
        _playOnPaidTimesWithExtraRewards += 1;
    } else {
        _playOnUsedCoinsWithExtraRewards += coins;
    }
    _isCoderNeed = true;
    // The credit above stays when the budget is still too small, ready for the next spend.
    if (budget <= cur - init || _finalOtherPlayers <= 1) {
        return;
    }
    int n = 0;
    // Here p is the number of players sharing, the player included, after one more survivor is
    // gone. From 20 others the share is 480; a budget of 60 covers 500 and 530 but not 560, so n
    // is 2. Ending at 2 keeps at least one other in the field.
    for (int p = _finalOtherPlayers; p >= 2; --p) {
        if (GetRewardCoinsWithPlayers(p) - cur > budget - (cur - init)) {
            break;
        }
        ++n;
    }
    if (n == 0) {
        return;
    }
    int removed = 0;
    // Each affordable removal still has to win its own draw. The rate is chosen afresh each time,
    // as the falling survivor count can cross the low-prize limit.
    for (int i = 0; i < n && _finalOtherPlayers > 0; ++i) {
        float rate = cfg.ExtraRateForUsedCoins;
        if (isPurchase) {
            rate = cfg.ExtraRateForPurchase;
        } else if (_finalOtherPlayers > cfg.LowPrizeFinalOtherPlayers) {
            rate = cfg.ExtraRateForUsedCoinsLowPrize;
        }
        if (!(random.Unit() < rate)) {
            continue;
        }
        _finalOtherPlayers -= 1;
        ++removed;
        int stage = TreasureQuestCfg::kTotalLevelNum;
        // After six stages only the seventh is left, and the range starting at passedLevels + 2
        // would be empty.
        if (passedLevels != 6) {
            stage = random.Unit() < cfg.RateAddFailNumToCurrentLevel
                        ? passedLevels + 1
                        : random.IntBetween(passedLevels + 2, TreasureQuestCfg::kTotalLevelNum);
        }
        // Matches the survivor taken off above, which keeps the stage sums at 99.
        AddFailPlayerNumToLevel(stage, 1);
    }
    // If every draw failed, this spend loses its credit and does not count toward later budgets.
    if (removed == 0) {
        if (isPurchase) {
            _playOnPaidTimesWithExtraRewards -= 1;
        } else {
            _playOnUsedCoinsWithExtraRewards -= coins;
        }
        Diagnostics::Log(LogLevel::Info, "treasure quest: play-on brought no fewer survivors");
    }
}

}  // namespace lb::events
