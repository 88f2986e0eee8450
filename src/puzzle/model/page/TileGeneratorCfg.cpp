/*
 * Reads and writes generator rules as text, and draws pieces by those rules. TileGenerator plays
 * from its own copy of the configuration: CreateNewElementCfg first hands out the initial list in
 * order, then lets one roll run through the special rules, and falls back to a normal piece. The
 * caller passes in the goal and what is on the board; the generator itself remembers only its
 * place in the initial list and how many of each special type it has spawned.
 */
#include "puzzle/model/page/TileGeneratorCfg.h"

#include "engine/core/Diagnostics.h"
#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/core/CfgText.h"
#include "puzzle/model/level/Goal.h"

namespace lb {

TileGeneratorCfg::TileGeneratorCfg(int generatorID, const std::vector<ElementColor>& colors)
    : GeneratorID(generatorID) {
    NormalElementOdds.Init(colors);
}

// Gives the first rule when a type is listed twice. The pointer leads into the vector, so it ends
// when SpecialElementOddsCfg is changed.
const SpecialElementOdds* TileGeneratorCfg::GetSpecialElementOdds(SpecialElementType type) const {
    for (const auto& odds : SpecialElementOddsCfg) {
        if (odds.Type == type) {
            return &odds;
        }
    }
    return nullptr;
}

void TileGeneratorCfg::Parse(std::string_view text) {
    // The special and initial lists are appended to below, so they must start empty; a missing
    // Invisibility key then also means true.
    Init();
    if (text.empty()) {
        return;
    }
    for (const auto& kv : CfgText::Pairs(text, "|", ":")) {
        if (kv.key == CfgKeyGeneratorID) {
            GeneratorID = CfgText::IntValue(kv.value, 0);
        } else if (kv.key == CfgKeyNormalElementOdds) {
            NormalElementOdds = lb::NormalElementOdds(kv.value);
        } else if (kv.key == CfgKeySpecialElementOdds) {
            for (const auto& part : CfgText::Split(kv.value, "-")) {
                SpecialElementOddsCfg.emplace_back(std::string_view(part));
            }
        } else if (kv.key == CfgKeyInitialElements) {
            for (const auto& part : CfgText::Split(kv.value, "-")) {
                InitialElementCfgs.emplace_back(part, 0, 0);
            }
        } else if (kv.key == CfgKeyInvisibility) {
            Invisibility = CfgText::BoolValue(kv.value);
        }
    }
}

std::string TileGeneratorCfg::CreateCfgString() const {
    std::string out = std::string(CfgKeyGeneratorID) + ":" + std::to_string(GeneratorID);
    out += std::string("|") + CfgKeyNormalElementOdds + ":" + NormalElementOdds.CreateCfgString();
    if (!SpecialElementOddsCfg.empty()) {
        std::vector<std::string> parts;
        for (const auto& odds : SpecialElementOddsCfg) {
            parts.push_back(odds.CreateCfgString());
        }
        out += std::string("|") + CfgKeySpecialElementOdds + ":" + CfgText::Join(parts, "-");
    }
    std::vector<std::string> initial;
    for (const auto& cfg : InitialElementCfgs) {
        // "No colour" would be written as 4=-1, which the list separator splits apart; the list reads
        // a missing colour the same way, so it is left out. Anything else holding "-" cannot be kept.
        ElementCfg written(cfg);
        if (written.ElementColor() == ElementColor::None) {
            written.SetElementColor(ElementColor::Random);
        }
        std::string text = written.CreateCfgString();
        // "|" and ":" are checked as well because they separate the fields around this list, and
        // would cut the text there.
        if (text.find_first_of("-|:") != std::string::npos) {
            Diagnostics::Log(LogLevel::Warning, "TileGeneratorCfg drops initial element " + text);
            continue;
        }
        initial.push_back(text);
    }
    if (!initial.empty()) {
        out += std::string("|") + CfgKeyInitialElements + ":" + CfgText::Join(initial, "-");
    }
    // True is the default that Init restores, so only false has to be written.
    if (!Invisibility) {
        out += std::string("|") + CfgKeyInvisibility + ":0";
    }
    return out;
}

int TileGenerator::GetSpecialElementCount(SpecialElementType type, const SpecialElementCounts& counts) {
    int value = static_cast<int>(type);
    // Jars of all kinds share one board count, stored under Jar_0, so the caller must tally them
    // there. Asking for any jar from Jar_0 to Jar_6 gives that total.
    if (value >= static_cast<int>(SpecialElementType::Jar_0) && value <= static_cast<int>(SpecialElementType::Jar_6)) {
        type = SpecialElementType::Jar_0;
    }
    auto it = counts.find(type);
    return it == counts.end() ? 0 : it->second;
}

GoalType TileGenerator::GetGoalType(SpecialElementType type) {
    int value = static_cast<int>(type);
    if (value >= static_cast<int>(SpecialElementType::Jar_0) && value <= static_cast<int>(SpecialElementType::Jar_6)) {
        return GoalType::Jar;
    }
    switch (type) {
        case SpecialElementType::Milkshake:
            return GoalType::Milkshake;
        case SpecialElementType::RingBox:
            return GoalType::Ring;
        case SpecialElementType::Cookie:
            return GoalType::Cookie;
        default:
            // None tells CreateNewElementCfg that no goal item can cap this type.
            return GoalType::None;
    }
}

// Counts by exact type, so each jar kind has its own spawn count although the board count is
// shared.
int TileGenerator::SpawnCount(SpecialElementType type) const {
    auto it = _spawnCounts.find(type);
    return it == _spawnCounts.end() ? 0 : it->second;
}

std::optional<ElementCfg> TileGenerator::CreateNewElementCfg(const SpecialElementCounts& counts, const Goal* goal,
                                                             BoardRandom& random) {
    // Returns before the initial list moves on, so a call without a goal uses nothing up.
    if (!goal) {
        return std::nullopt;
    }
    if (_initialIndex < _cfg.InitialElementCfgs.size()) {
        // The index moves with each piece, so an entry is handed out once. These pieces are not
        // added to _spawnCounts and do not use up a LimitCount.
        const ElementCfg& entry = _cfg.InitialElementCfgs[_initialIndex++];
        // Only a normal piece gets its random colour settled here, by this generator's odds; other
        // entries go out as written.
        if (entry.ElementType() == ElementType::Normal && entry.IsRandomColor()) {
            return ElementCfg(ElementType::Normal, RandomColor(random));
        }
        return entry;
    }
    // One roll serves all rules, each taking its Odds off. With odds 10 and 20, a roll of 25
    // leaves 15 after the first and -5 after the second, which wins. So 1 to 10 picks the first,
    // 11 to 30 the second, and 31 to 100 a normal piece.
    int roll = random.IntBetween(1, 100);
    for (const auto& entry : _cfg.SpecialElementOddsCfg) {
        int spawned = SpawnCount(entry.Type);
        int onBoard = GetSpecialElementCount(entry.Type, counts);
        GoalType goalType = GetGoalType(entry.Type);
        const GoalItem* item = goalType == GoalType::None ? nullptr : goal->GetGoalItem(goalType);
        int value = static_cast<int>(entry.Type);
        bool isJar = value >= static_cast<int>(SpecialElementType::Jar_0) &&
                     value <= static_cast<int>(SpecialElementType::Jar_6);
        if (entry.Type == SpecialElementType::Milkshake || entry.Type == SpecialElementType::RingBox) {
            // These two are made only for a goal that asks for them, and only while the board
            // holds fewer than the goal item's count.
            if (!item || onBoard >= item->Count()) {
                continue;
            }
        } else if (entry.Type == SpecialElementType::Cookie || isJar) {
            // Cookies and jars may also appear without a goal; a goal item merely caps them.
            if (item && onBoard >= item->Count()) {
                continue;
            }
        }
        // A LimitCount of 0 means no limit. The test stands before the minimum, so a spent limit
        // also stops forced pieces.
        if (entry.LimitCount > 0 && spawned >= entry.LimitCount) {
            continue;
        }
        // Below its minimum a rule wins whatever is left of the roll, so only a rule earlier in
        // the list can come before it.
        if (entry.MinCount > 0 && onBoard < entry.MinCount) {
            ElementCfg made = entry.CreateNewElementCfg(random);
            // A RingBox_2 drawn here is swapped for a RingBox_1, the kind that the rolled path
            // below counts towards the limit.
            if (entry.Type == SpecialElementType::RingBox && made.ElementType() == ElementType::RingBox_2) {
                made = ElementCfg(ElementType::RingBox_1, entry.ElementLevel);
            }
            _spawnCounts[entry.Type] = spawned + 1;
            return made;
        }
        // A rule skipped here or above leaves the roll untouched, so its share passes to the rules
        // after it.
        if (entry.MaxCount > 0 && onBoard >= entry.MaxCount) {
            continue;
        }
        roll -= entry.Odds;
        if (roll > 0) {
            continue;
        }
        ElementCfg made = entry.CreateNewElementCfg(random);
        // A rolled ring box uses up the limit only as RingBox_1; other types count whatever was
        // made.
        if (entry.Type != SpecialElementType::RingBox || made.ElementType() == ElementType::RingBox_1) {
            _spawnCounts[entry.Type] = spawned + 1;
        }
        return made;
    }
    // With no colours to draw from there is no fallback piece, so the caller must handle an empty
    // result.
    if (_cfg.NormalElementOdds.ElementOdds().empty()) {
        return std::nullopt;
    }
    return ElementCfg(ElementType::Normal, RandomColor(random));
}

}  // namespace lb
