/*
 * Reads and writes decks as text and deals pieces from them. The separators nest: a deck splits at
 * "|" and ":", its entry list at "-", and an entry at "#" and "=". PokerGenerator takes its own
 * copy of the entries, sorts them once and then works from the front: GetGeneratorElementType
 * shows the next piece, and DidGenerator takes it off.
 */
#include "puzzle/model/page/PokerGeneratorCfg.h"

#include <algorithm>

#include "puzzle/model/core/CfgText.h"

namespace lb {

void GeneratorElementCfg::Parse(std::string_view text) {
    // Starting from the defaults means a key missing from the text cannot leave a value from an
    // earlier parse.
    Init();
    if (text.empty()) {
        return;
    }
    for (const auto& kv : CfgText::Pairs(text, "#", "=")) {
        int value = CfgText::IntValue(kv.value, 0);
        if (kv.key == CfgKeyType) {
            Type = static_cast<PokerElementType>(value);
        } else if (kv.key == CfgKeyCount) {
            Count = value;
        } else if (kv.key == CfgKeyElementLevel) {
            ElementLevel = static_cast<lb::ElementLevel>(value);
        }
    }
}

std::string GeneratorElementCfg::CreateCfgString() const {
    std::string out = std::string(CfgKeyType) + "=" + std::to_string(static_cast<int>(Type));
    // Zero is the default and may be left out; skipping negatives also keeps a minus sign out of
    // the count, where the deck's "-" separator would split it.
    if (Count > 0) {
        out += std::string("#") + CfgKeyCount + "=" + std::to_string(Count);
    }
    if (ElementLevel != lb::ElementLevel::Lv1) {
        out += std::string("#") + CfgKeyElementLevel + "=" + std::to_string(static_cast<int>(ElementLevel));
    }
    return out;
}

// A higher value is dealt earlier. Types not listed, such as EffectRainbow, get 0 and go first;
// IceLock at -100 goes last.
int GeneratorElementCfg::GetSortID() const {
    switch (Type) {
        case PokerElementType::EffectSingle:
            return -4;
        case PokerElementType::EffectRow:
            return -2;
        case PokerElementType::EffectCol:
            return -3;
        case PokerElementType::EffectBomb:
            return -1;
        case PokerElementType::Cookie:
            return -6;
        case PokerElementType::IceLock:
            return -100;
        case PokerElementType::Chick:
            return -7;
        case PokerElementType::Lollipop:
            return -5;
        default:
            return 0;
    }
}

void PokerGeneratorCfg::SetEntry(const GeneratorElementCfg& entry) {
    for (auto& existing : GeneratorElementCfgs) {
        if (existing.Type == entry.Type) {
            // The new entry takes the old one's place, so A, B, A is kept as the second A followed
            // by B.
            existing = entry;
            return;
        }
    }
    GeneratorElementCfgs.push_back(entry);
}

void PokerGeneratorCfg::Parse(std::string_view text) {
    Init();
    if (text.empty()) {
        return;
    }
    for (const auto& kv : CfgText::Pairs(text, "|", ":")) {
        if (kv.key == CfgKeyGeneratorID) {
            GeneratorID = CfgText::IntValue(kv.value, 0);
        } else if (kv.key == CfgKeyGeneratorElementCfg) {
            for (const auto& part : CfgText::Split(kv.value, "-")) {
                SetEntry(GeneratorElementCfg(std::string_view(part)));
            }
        }
    }
}

std::string PokerGeneratorCfg::CreateCfgString() const {
    std::string out = std::string(CfgKeyGeneratorID) + ":" + std::to_string(GeneratorID);
    if (!GeneratorElementCfgs.empty()) {
        std::vector<std::string> parts;
        for (const auto& entry : GeneratorElementCfgs) {
            parts.push_back(entry.CreateCfgString());
        }
        out += std::string("|") + CfgKeyGeneratorElementCfg + ":" + CfgText::Join(parts, "-");
    }
    return out;
}

int64_t PokerGeneratorCfg::GetCapacity() const {
    // Summed in 64 bits, since several large int counts could overflow an int.
    int64_t total = 0;
    for (const auto& entry : GeneratorElementCfgs) {
        total += entry.Count;
    }
    return total;
}

PokerGenerator::PokerGenerator(const PokerGeneratorCfg* deck) {
    if (!deck) {
        return;
    }
    for (const auto& entry : deck->GeneratorElementCfgs) {
        // Entries with nothing to deal are dropped, so the front entry has at least one piece.
        if (entry.Count > 0) {
            _elements.push_back(entry);
            _capacity += entry.Count;
        }
    }
    // Descending by sort id, with deck order kept among equals: two Cookies (-6) and one
    // EffectBomb (-1) deal the bomb, then both cookies.
    std::stable_sort(_elements.begin(), _elements.end(),
                     [](const auto& a, const auto& b) { return a.GetSortID() > b.GetSortID(); });
}

// Only looks, so repeated calls give the same answer until DidGenerator runs. None at Lv1 means
// the deck is used up or was null.
std::pair<PokerElementType, ElementLevel> PokerGenerator::GetGeneratorElementType() const {
    if (_elements.empty()) {
        return {PokerElementType::None, ElementLevel::Lv1};
    }
    return {_elements.front().Type, _elements.front().ElementLevel};
}

void PokerGenerator::DidGenerator() {
    if (_elements.empty()) {
        return;
    }
    _elements.front().DidGenerator();
    // Removing a spent entry brings the next kind to the front.
    if (_elements.front().Count <= 0) {
        _elements.erase(_elements.begin());
    }
    --_capacity;
}

}  // namespace lb
