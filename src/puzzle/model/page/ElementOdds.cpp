/*
 * Holds the spawn weights of normal colours and the rules for a special element, each with its own
 * text form. NormalElementOdds draws a colour by walking its weights in stored order, so that
 * order is part of the result and is kept by both updating and writing. SpecialElementOdds creates
 * the configuration of a new element from its type and level.
 */
#include "puzzle/model/page/ElementOdds.h"

#include <algorithm>

#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/core/CfgText.h"

namespace lb {

// Updates an existing colour in place, which keeps one entry per colour and its position in the
// draw.
void NormalElementOdds::SetOdds(ElementColor color, int weight) {
    auto it = std::find_if(_odds.begin(), _odds.end(), [&](const auto& pair) { return pair.first == color; });
    if (it != _odds.end()) {
        it->second = weight;
    } else {
        _odds.emplace_back(color, weight);
    }
}

// Equal weights for the listed colours; nothing is cleared, so colours not listed keep the weight
// they had.
void NormalElementOdds::Init(const std::vector<ElementColor>& colors) {
    for (ElementColor color : colors) {
        SetOdds(color, 10);
    }
}

// Summed in 64 bits, so several large int weights cannot overflow the total.
int64_t NormalElementOdds::GetTotalOdds() const {
    int64_t total = 0;
    for (const auto& [color, weight] : _odds) {
        total += weight;
    }
    return total;
}

int NormalElementOdds::GetOdds(ElementColor color) const {
    for (const auto& [c, weight] : _odds) {
        if (c == color) {
            return weight;
        }
    }
    return 0;
}

ElementColor NormalElementOdds::RandomColor(BoardRandom& random) const {
    int64_t total = GetTotalOdds();
    if (total <= 0) {
        return ElementColor::Random;
    }
    // With weights 10, 20 and 5 the total is 35. A b of 25 passes the first colour, leaving 15,
    // and stops at the second because 20 is not less than 15. So 1 to 10 picks the first, 11 to 30
    // the second and 31 to 35 the third. A weight of 0 is always passed over, since b stays at
    // least 1.
    int64_t b = random.Int64Between(1, total);
    for (const auto& [color, weight] : _odds) {
        if (weight < b) {
            b -= weight;
            continue;
        }
        return color;
    }
    return ElementColor::Random;
}

void NormalElementOdds::Parse(std::string_view text) {
    if (text.empty()) {
        return;
    }
    _odds.clear();
    for (const auto& kv : CfgText::Pairs(text, "#", "=")) {
        // An empty key ends the reading and drops the pairs after it, while an undefined colour
        // number skips just its own pair.
        if (kv.key.empty()) {
            break;
        }
        int color = CfgText::IntValue(kv.key, 0);
        int weight = CfgText::IntValue(kv.value, 0);
        if (IsDefinedElementColor(color)) {
            SetOdds(static_cast<ElementColor>(color), weight);
        }
    }
}

std::string NormalElementOdds::CreateCfgString() const {
    std::vector<std::string> parts;
    for (const auto& [color, weight] : _odds) {
        parts.push_back(std::to_string(static_cast<int>(color)) + "=" + std::to_string(weight));
    }
    return CfgText::Join(parts, "#");
}

ElementCfg SpecialElementOdds::CreateNewElementCfg(BoardRandom& random) const {
    // Only a RingBox takes a value from the generator; the other types leave its sequence
    // untouched.
    bool ringBoxFirst = Type == SpecialElementType::RingBox ? random.Bool() : true;
    return ElementCfg(Type, ElementLevel, ringBoxFirst);
}

void SpecialElementOdds::Parse(std::string_view text) {
    // Resets before the empty check, so empty text yields the defaults, unlike the normal odds,
    // which keep their weights.
    Init();
    if (text.empty()) {
        return;
    }
    for (const auto& kv : CfgText::Pairs(text, "#", "=")) {
        int value = CfgText::IntValue(kv.value, 0);
        if (kv.key == CfgKeyType) {
            Type = static_cast<SpecialElementType>(value);
        } else if (kv.key == CfgKeyLimitCount) {
            LimitCount = value;
        } else if (kv.key == CfgKeyMaxCount) {
            MaxCount = value;
        } else if (kv.key == CfgKeyMinCount) {
            MinCount = value;
        } else if (kv.key == CfgKeyOdds) {
            Odds = value;
        } else if (kv.key == CfgKeyElementLevel) {
            ElementLevel = static_cast<lb::ElementLevel>(value);
        }
    }
}

// The type is written even when it is None, so each later item can begin with "#". Type 3 with
// odds 20 gives "1=3#4=20". Items are told apart by key, so MinCount under key 6 may come before
// Odds under key 4.
std::string SpecialElementOdds::CreateCfgString() const {
    std::string out = std::string(CfgKeyType) + "=" + std::to_string(static_cast<int>(Type));
    auto add = [&out](const char* key, int value) { out += std::string("#") + key + "=" + std::to_string(value); };
    if (LimitCount > 0) {
        add(CfgKeyLimitCount, LimitCount);
    }
    if (MaxCount > 0) {
        add(CfgKeyMaxCount, MaxCount);
    }
    if (MinCount > 0) {
        add(CfgKeyMinCount, MinCount);
    }
    if (Odds > 0) {
        add(CfgKeyOdds, Odds);
    }
    if (ElementLevel != lb::ElementLevel::Lv1) {
        add(CfgKeyElementLevel, static_cast<int>(ElementLevel));
    }
    return out;
}

}  // namespace lb
