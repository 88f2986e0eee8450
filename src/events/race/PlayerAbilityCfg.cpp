/*
 * Models simulated racers with a table of pace and chances per ability class. CreatePlayerAbility
 * draws four classes from the player's wins and losses in the current race, and the other
 * functions turn a class into seconds per level, a level cap or a probability. Nothing is kept
 * between calls: randomness and time come in through the arguments.
 */
#include "events/race/PlayerAbilityCfg.h"

#include <cmath>

#include "events/calendar/LocalTime.h"

namespace lb::events {

namespace {

// One ability class: seconds per level early and later in a round, the most levels credited at
// once, then the fail, miss and consecutive chances for each race type. The initializers are
// positional, so a reordered field silently changes the meaning of every row.
struct AbilityRow {
    int earlyTime;
    int time;
    int cap;
    float failSled, failKnight, missSled, missKnight, consecutiveSled, consecutiveKnight;
};

// Expert, Pro, Good, Normal, Bad, then the row for any other value.
constexpr AbilityRow kRows[6] = {
    {900, 1200, 20, 0.1f, 0.08f, 0.05f, 0.45f, 0.6f, 0.6f}, {1200, 1800, 15, 0.2f, 0.15f, 0.1f, 0.45f, 0.5f, 0.4f},
    {1500, 2700, 8, 0.4f, 0.2f, 0.2f, 0.5f, 0.4f, 0.35f},   {1800, 3600, 5, 0.5f, 0.3f, 0.3f, 0.6f, 0.3f, 0.3f},
    {2700, 18000, 3, 0.7f, 0.5f, 0.5f, 0.8f, 0.2f, 0.2f},   {1200, 1200, 20, 0.5f, 0.3f, 0.3f, 0.6f, 0.3f, 0.3f},
};

// Accepts any integer: values outside 0 to 4 land on the sixth row instead of reading past the
// table.
const AbilityRow& RowOf(int ability) {
    return kRows[ability >= 0 && ability <= 4 ? ability : 5];
}

RacePlayerAbility Uniform(EventRandom& random, RacePlayerAbility from, RacePlayerAbility to) {
    return static_cast<RacePlayerAbility>(random.IntBetween(static_cast<int>(from), static_cast<int>(to)));
}

}  // namespace

// More wins bring stronger opponents and more losses soften them. From two wins on, the first slot
// is drawn apart from the other three; below that, all four slots share one rule.
std::array<RacePlayerAbility, 4> PlayerAbilityCfg::CreatePlayerAbility(EventRandom& random, RaceType type, int winNum,
                                                                       int loseNum) {
    using A = RacePlayerAbility;
    std::array<A, 4> list{};
    const bool knight = type == RaceType::Knight;
    if (winNum >= 2 && loseNum <= 0) {
        list[0] = A::Expert;
        for (int i = 1; i < 4; ++i) {
            list[static_cast<std::size_t>(i)] = Uniform(random, A::Expert, A::Bad);
        }
        return list;
    }
    if (winNum >= 2) {
        const float r = random.Unit();
        if (loseNum == 1) {
            list[0] = r <= 0.7f ? A::Expert : A::Pro;
        } else if (loseNum <= 4) {
            list[0] = r <= 0.4f ? A::Expert : A::Pro;
        } else if (knight) {
            if (loseNum >= 10) {
                // The cut points are cumulative: 0.01 and 0.3 leave Expert 1 percent, Pro 29 and
                // Good 70. With five to nine losses the split is 5, 55 and 40.
                list[0] = r <= 0.01f ? A::Expert : (r <= 0.3f ? A::Pro : A::Good);
            } else {
                list[0] = r <= 0.05f ? A::Expert : (r <= 0.6f ? A::Pro : A::Good);
            }
        } else {
            list[0] = r <= 0.1f ? A::Expert : A::Pro;
        }
        // An Expert already in the list lowers the Expert chance of the slots after it. In a sled
        // race without one, a draw of 0.04 gives Expert; the same draw in the next slot is above
        // 0.01 but below 0.11, so it gives Pro.
        bool hasExpert = list[0] == A::Expert;
        for (int i = 1; i < 4; ++i) {
            const float e = knight ? (hasExpert ? 0.005f : 0.03f) : (hasExpert ? 0.01f : 0.05f);
            const float p = knight ? 0.05f : 0.1f;
            const float draw = random.Unit();
            A& entry = list[static_cast<std::size_t>(i)];
            if (draw < e) {
                entry = A::Expert;
                hasExpert = true;
            } else if (draw < e + p) {
                entry = A::Pro;
            } else {
                entry = Uniform(random, A::Good, A::Bad);
            }
        }
        return list;
    }
    for (A& entry : list) {
        const float r = random.Unit();
        if (winNum == 1) {
            const float lo = loseNum < 3 ? 0.03f : 0.01f;
            const float hi = loseNum < 3 ? 0.13f : 0.06f;
            entry = r < lo ? A::Expert : (r < hi ? A::Pro : Uniform(random, A::Good, A::Bad));
        } else if (loseNum <= 0) {
            entry = r < 0.03f ? A::Pro : Uniform(random, A::Good, A::Bad);
        } else {
            // Without a win no slot can become Expert, and after a loss Pro falls from 3 percent
            // to half a percent.
            entry = r < 0.005f ? A::Pro : (r < 0.105f ? A::Good : Uniform(random, A::Normal, A::Bad));
        }
    }
    return list;
}

int PlayerAbilityCfg::LevelTime(RacePlayerAbility ability, bool early) {
    const AbilityRow& row = RowOf(static_cast<int>(ability));
    return early ? row.earlyTime : row.time;
}

int PlayerAbilityCfg::LevelCap(RacePlayerAbility ability) {
    return RowOf(static_cast<int>(ability)).cap;
}

int PlayerAbilityCfg::GetLevelNumFromEndedTime(const EventClock& clock, double levelEndedTime,
                                               RacePlayerAbility ability, int levels, int goalLevels) {
    if (levelEndedTime <= 0 || !clock.HasServerTime()) {
        return 0;
    }
    const double elapsed = clock.ServerNow() - levelEndedTime;
    if (elapsed <= 0) {
        return 0;
    }
    // With a goal of 10 levels, 3 finished levels (0.3) still count as early and 4 (0.4) do not. A
    // goal of zero or less is never early, which also avoids the division by zero.
    const bool early = goalLevels > 0 && static_cast<float>(levels) / static_cast<float>(goalLevels) < kEarlyShare;
    if (elapsed <= (early ? kAutoPlayStartMinTimeEarly : kAutoPlayStartMinTime)) {
        return 0;
    }
    // Only whole levels count: an early Expert away for 2000 seconds gets 2000 / 900, so 2 levels.
    // Passing the minimum wait is not enough for slow classes, as a late Bad player needs 18000
    // seconds for one level.
    const int n = ClampToInt(std::trunc(elapsed / LevelTime(ability, early)));
    return std::min(n, LevelCap(ability));
}

// The class picks the rate only for Sled and Knight; another race type gets a fixed value, as in
// the two functions below.
float PlayerAbilityCfg::GetLevelFailRate(RaceType type, int ability) {
    if (type == RaceType::Sled) {
        return RowOf(ability).failSled;
    }
    return type == RaceType::Knight ? RowOf(ability).failKnight : 0.5f;
}

float PlayerAbilityCfg::GetLevelMissRate(RaceType type, int ability) {
    if (type == RaceType::Sled) {
        return RowOf(ability).missSled;
    }
    return type == RaceType::Knight ? RowOf(ability).missKnight : 0.3f;
}

float PlayerAbilityCfg::GetLevelConsecutiveRate(RaceType type, int ability) {
    if (type == RaceType::Sled) {
        return RowOf(ability).consecutiveSled;
    }
    return type == RaceType::Knight ? RowOf(ability).consecutiveKnight : 0.3f;
}

}  // namespace lb::events
