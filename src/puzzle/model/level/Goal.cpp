/*
 * Turns goal text into an ordered list of counters and answers questions about them. Parsing
 * filters and sorts the entries; Init then drops counts below 1, merges repeated types and
 * reorders the items by GetSortID. From there the collect calls lower the counters, finding an
 * item by a linear search on its type. GetGoalType links the board to the goals by naming the goal
 * an element counts towards.
 */
#include "puzzle/model/level/Goal.h"

#include <algorithm>

#include "puzzle/model/core/CfgText.h"
#include "puzzle/model/elements/ElementCfg.h"

namespace lb {

// Guards the cast to GoalType in Parse. The accepted values have gaps, so 35 and 500 pass but 36
// and 999 do not; a new enumerator has to be covered here or its entries are dropped.
bool IsDefinedGoalType(int value) {
    return (value >= 0 && value <= 35) || value == 500 || value == 1000 || value == 1001;
}

bool GoalCfg::Contains(GoalType type) const {
    return std::any_of(_goalItemCfgs.begin(), _goalItemCfgs.end(), [&](const auto& item) { return item.Type == type; });
}

// Appends to the entries already held instead of replacing them. For example 3=5#1=10 becomes
// Normal_1 with 10, then Normal_3 with 5; an entry with an undefined type is skipped.
void GoalCfg::Parse(std::string_view text) {
    for (const auto& kv : CfgText::Pairs(text, "#", "=")) {
        int type = CfgText::IntValue(kv.key, 1);
        int count = CfgText::IntValue(kv.value, 1);
        if (IsDefinedGoalType(type)) {
            _goalItemCfgs.push_back({static_cast<GoalType>(type), count});
        }
    }
    std::stable_sort(_goalItemCfgs.begin(), _goalItemCfgs.end(),
                     [](const auto& a, const auto& b) { return a.Type < b.Type; });
}

std::string GoalCfg::CreateCfgString() {
    // Sorted again because entries may have been changed through MutableGoalItemCfgs since
    // parsing; the text comes out in type order, such as 1=10#3=5.
    std::stable_sort(_goalItemCfgs.begin(), _goalItemCfgs.end(),
                     [](const auto& a, const auto& b) { return a.Type < b.Type; });
    std::vector<std::string> parts;
    for (const auto& item : _goalItemCfgs) {
        parts.push_back(std::to_string(static_cast<int>(item.Type)) + "=" + std::to_string(item.Count));
    }
    return CfgText::Join(parts, "#");
}

// Stops at 0 when more arrive than are wanted: 2 left and 5 collected gives 0. A count of -2
// raises 4 to 6, and can also reopen a finished goal.
void GoalItem::Collect(int count) {
    _count = std::max(0, _count - count);
}
void GoalItem::DidCollect(int count) {
    _displayCount = std::max(0, _displayCount - count);
}

int GoalItem::GetSortID() const {
    return GetSortID(Type);
}

// The thousands separate the groups and the type's number orders items inside one: Statue gives
// 1008, Normal_1 2001, Toast 3010 and Kite 4027. The default group has to stay last, because its
// numbers reach past its own thousand: Jigsaw gives 5001.
int GoalItem::GetSortID(GoalType type) {
    int value = static_cast<int>(type);
    switch (type) {
        case GoalType::Statue:
        case GoalType::Milkshake:
        case GoalType::Cat:
        case GoalType::Scarf:
        case GoalType::Candle:
        case GoalType::Coins:
            return 1000 + value;
        case GoalType::Normal_1:
        case GoalType::Normal_2:
        case GoalType::Normal_3:
        case GoalType::Normal_4:
        case GoalType::Normal_5:
        case GoalType::Normal_6:
        case GoalType::Book:
        case GoalType::Ring:
        case GoalType::Soda:
        case GoalType::ColoredBox:
        case GoalType::Cookie:
        case GoalType::Jar:
        case GoalType::Buttons:
        case GoalType::Candy:
        case GoalType::Billiards:
            return 2000 + value;
        case GoalType::Toast:
        case GoalType::Carpet:
        case GoalType::Envelope:
        case GoalType::Jam:
        case GoalType::Petal:
            return 3000 + value;
        default:
            return 4000 + value;
    }
}

void Goal::Init(std::shared_ptr<const GoalCfg> goalCfg) {
    _goalCfg = std::move(goalCfg);
    _goalItems.clear();
    _isBonusLevel = false;
    if (!_goalCfg) {
        return;
    }
    if (_goalCfg->IsBonusLevel()) {
        _isBonusLevel = true;
        return;
    }
    // Entries of 10 and 5 for one type end as one item whose two counters both hold 15.
    for (const auto& cfg : _goalCfg->GoalItemCfgs()) {
        // Checked before the merge, so a zero or negative entry cannot lower the count of an
        // earlier one.
        if (cfg.Count < 1) {
            continue;
        }
        // A type listed twice would leave its second item uncounted for ever.
        if (GoalItem* existing = GetGoalItem(cfg.Type)) {
            *existing = GoalItem({cfg.Type, existing->Count() + cfg.Count});
            continue;
        }
        _goalItems.emplace_back(cfg);
    }
    std::stable_sort(_goalItems.begin(), _goalItems.end(),
                     [](const GoalItem& a, const GoalItem& b) { return a.GetSortID() < b.GetSortID(); });
}

GoalItem* Goal::GetGoalItem(GoalType type) {
    for (auto& item : _goalItems) {
        if (item.Type == type) {
            return &item;
        }
    }
    return nullptr;
}

const GoalItem* Goal::GetGoalItem(GoalType type) const {
    // The non-const search only reads, so calling it through const_cast leaves the goal unchanged.
    return const_cast<Goal*>(this)->GetGoalItem(type);
}

bool Goal::IsCompleted(GoalType type) const {
    const GoalItem* item = GetGoalItem(type);
    return item && item->IsCompleted();
}

bool Goal::IsCompleted() const {
    // A bonus level has no items, and all_of over an empty list is true, so without this test it
    // would count as completed at once.
    if (_isBonusLevel) {
        return false;
    }
    return std::all_of(_goalItems.begin(), _goalItems.end(), [](const GoalItem& item) { return item.IsCompleted(); });
}

bool Goal::IsDisplayCompleted(GoalType type) const {
    const GoalItem* item = GetGoalItem(type);
    return item && item->IsDisplayCompleted();
}

bool Goal::IsDisplayCompleted() const {
    return std::all_of(_goalItems.begin(), _goalItems.end(),
                       [](const GoalItem& item) { return item.IsDisplayCompleted(); });
}

bool Goal::IsDisplayDone() const {
    return std::all_of(_goalItems.begin(), _goalItems.end(), [](const GoalItem& item) { return item.IsDisplayDone(); });
}

// A type the level does not list is neither collectable here nor completed in IsCompleted(type).
bool Goal::CanCollect(GoalType type) const {
    const GoalItem* item = GetGoalItem(type);
    return item && item->Count() > 0;
}

void Goal::CollectGoal(GoalType type, int count) {
    if (GoalItem* item = GetGoalItem(type)) {
        item->Collect(count);
    }
}

GoalType Goal::GetGoalType(const ElementBase* element) {
    if (!element) {
        return GoalType::None;
    }
    switch (element->ElementType()) {
        case ElementType::Normal: {
            // Colours 1 to 6 share their numbers with Normal_1 to Normal_6, so the colour is cast
            // straight to the goal; a piece of another colour counts towards none.
            int color = static_cast<int>(element->ElementColor());
            return color >= 1 && color <= 6 ? static_cast<GoalType>(color) : GoalType::None;
        }
        case ElementType::Book:
            return GoalType::Book;
        case ElementType::RingBox_1:
            return GoalType::Ring;
        case ElementType::Milkshake:
            return GoalType::Milkshake;
        case ElementType::Statue:
            return GoalType::Statue;
        case ElementType::ColoredBox:
            return GoalType::ColoredBox;
        case ElementType::Cookie:
            return GoalType::Cookie;
        case ElementType::Jar:
            return GoalType::Jar;
        case ElementType::Buttons:
            return GoalType::Buttons;
        case ElementType::Candy:
            return GoalType::Candy;
        case ElementType::Candle:
            return GoalType::Candle;
        case ElementType::Billiards:
            return GoalType::Billiards;
        case ElementType::Coins:
            return GoalType::Coins;
        case ElementType::Kite:
            return GoalType::Kite;
        case ElementType::Cake:
            return GoalType::Cake;
        case ElementType::Chick:
            return GoalType::Chick;
        case ElementType::Lollipop:
            return GoalType::Lollipop;
        case ElementType::Bullion:
            return GoalType::Bullion;
        case ElementType::Clouds:
            return GoalType::Clouds;
        case ElementType::BrokenRoomLog:
            return GoalType::BrokenRoomLog;
        default:
            return GoalType::None;
    }
}

ElementColor Goal::GetNormalGoalColor(GoalType type) {
    int value = static_cast<int>(type);
    return value >= 1 && value <= 6 ? static_cast<ElementColor>(value) : ElementColor::None;
}

int Goal::RemainingCount() const {
    int remaining = 0;
    for (const GoalItem& item : _goalItems) {
        remaining += std::max(item.Count(), 0);
    }
    return remaining;
}

// Reads the config, not the items, so it stays the same while the counters fall. Right after Init
// it equals RemainingCount, which can later exceed it when a negative collect raises a goal. A
// bonus level gives 0.
int Goal::StartCount() const {
    int start = 0;
    if (_goalCfg && !_isBonusLevel) {
        for (const GoalItemCfg& cfg : _goalCfg->GoalItemCfgs()) {
            start += std::max(cfg.Count, 0);
        }
    }
    return start;
}

}  // namespace lb
