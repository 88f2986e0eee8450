/*
 * Keeps the stock of an item that produces others and refills it over time. DidSpawnItem takes a
 * unit and starts the clock, and UpdateCounting later turns the time passed into whole units. A
 * source that runs dry enters a charging state, in which CanSpawn refuses until the row's minimum
 * is reached. The state is one count, one start time and one flag, and they must change together:
 * a start time of -1 means that no recharge is running, which belongs to a full source.
 */
#include "merge/core/items/SourceItemData.h"

#include <algorithm>
#include <cmath>

#include "framework/random/VTRandom.h"
#include "framework/text/VTString.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/items/ItemTime.h"

namespace lb::merge {

SourceItemData::SourceItemData(ItemCfgPtr cfg) : ItemData(std::move(cfg)) {
    _capacity = MaxCapacity();
}

SourceItemData::SourceItemData(ItemCfgPtr cfg, ItemID id, ItemLevel level, int32_t row, int32_t col, bool isBubble)
    : ItemData(std::move(cfg), id, level, row, col, isBubble) {
    _capacity = MaxCapacity();
}

SourceItemData::SourceItemData(ItemCfgPtr cfg, ItemID id, ItemLevel level, int32_t capacity, double lastUpdateDate,
                               int32_t row, int32_t col, bool isBubble)
    : ItemData(std::move(cfg), id, level, row, col, isBubble), _capacity(capacity), _lastUpdateDate(lastUpdateDate) {}

SourceItemData::SourceItemData(const ItemData& other, ItemCfgPtr cfg) : ItemData(other, std::move(cfg)) {
    _capacity = MaxCapacity();
}

std::shared_ptr<SourceItemData> SourceItemData::FromCell(ItemCfgPtr cfg, std::string_view text) {
    auto item = std::make_shared<SourceItemData>(nullptr);
    // A count of 0 is not written to the cell, so a missing one has to read as 0. The row is
    // attached after parsing, which takes chain and level from the text.
    item->_capacity = 0;
    item->Parse(text);
    item->_cfg = std::move(cfg);
    return item;
}

const SourceCfg* SourceItemData::GetSourceCfg() const {
    return dynamic_cast<const SourceCfg*>(_cfg.get());
}

bool SourceItemData::IsOneTime() const {
    const SourceCfg* cfg = GetSourceCfg();
    return cfg && (cfg->SourceType == SourceType::BaseOneTime || cfg->SourceType == SourceType::AutoOneTime);
}

bool SourceItemData::IsAuto() const {
    const SourceCfg* cfg = GetSourceCfg();
    return cfg && (cfg->SourceType == SourceType::Auto || cfg->SourceType == SourceType::AutoOneTime);
}

int32_t SourceItemData::MaxCapacity() const {
    const SourceCfg* cfg = GetSourceCfg();
    return cfg ? cfg->MaxCapacity : 0;
}

int32_t SourceItemData::MinCapacity() const {
    const SourceCfg* cfg = GetSourceCfg();
    return cfg ? cfg->MinCapacity : 0;
}

int32_t SourceItemData::CD() const {
    const SourceCfg* cfg = GetSourceCfg();
    // Without a source row the time is -1, which UpdateCounting and CoolRemainTime treat as no
    // recharge.
    return cfg ? cfg->CD : -1;
}

bool SourceItemData::IsSpawnLevel() const {
    const SourceCfg* cfg = GetSourceCfg();
    return cfg && !cfg->DropCfgs.empty();
}

bool SourceItemData::CanSpawn(ItemHost&) {
    if (_capacity <= 0) {
        return false;
    }
    // Units below the minimum are held back only after the source has run dry. With a minimum of
    // 3, a source going down from 5 may still give its last two.
    if (_isCharging && _capacity < MinCapacity()) {
        return false;
    }
    return !IsLocked() && !IsBubble();
}

ItemPtr SourceItemData::Spawn(ItemHost& host) {
    if (!CanSpawn(host)) {
        return nullptr;
    }
    const SourceCfg* cfg = GetSourceCfg();
    if (cfg == nullptr || cfg->DropCfgs.empty()) {
        return nullptr;
    }
    const ItemFactory factory(host.Config());
    if (ForceSpawnSecProduct) {
        // The flag works once: it is cleared before the last drop row is used, and the rates are
        // ignored for this spawn.
        ForceSpawnSecProduct = false;
        const DropCfg& last = cfg->DropCfgs.back();
        return factory.Create(last.DropID, last.DropLevel);
    }
    int64_t sum = 0;
    for (const DropCfg& drop : cfg->DropCfgs) {
        sum += drop.Rate;
    }
    // Without a positive sum there is no valid range to draw from.
    if (sum <= 0) {
        return nullptr;
    }
    // The draw runs over the sum of the rates, so they need not add up to 100. With rates 3 and 1,
    // draws 1 to 3 give the first drop and 4 the second.
    const int64_t draw = VTRandom::RandomInt64Between(1, sum);
    int64_t total = 0;
    for (const DropCfg& drop : cfg->DropCfgs) {
        total += drop.Rate;
        if (total >= draw) {
            return factory.Create(drop.DropID, drop.DropLevel);
        }
    }
    return nullptr;
}

void SourceItemData::DidSpawnItem(ItemHost& host) {
    _capacity = std::max(0, _capacity - 1);
    // Only the first unit taken starts the clock; later drops must not restart a recharge already
    // under way. Without a start time, UpdateCounting would fill the source again at once.
    if (_lastUpdateDate < 0) {
        _lastUpdateDate = host.Now();
    }
    if (_capacity == 0) {
        _isCharging = true;
    }
}

double SourceItemData::GetPassedTime(ItemHost& host) {
    const double now = host.Now();
    // The clock went back, so the present interval starts again from now and the moved start is
    // saved at once.
    if (now < _lastUpdateDate) {
        _lastUpdateDate = now;
        host.SaveMergeNow();
        return 0;
    }
    return now - _lastUpdateDate;
}

bool SourceItemData::UpdateCounting(ItemHost& host) {
    const int32_t maxCapacity = MaxCapacity();
    if (_capacity == maxCapacity) {
        _lastUpdateDate = -1;
        return false;
    }
    // Below the maximum but with no start time there is nothing to measure from, so the source is
    // simply filled.
    if (_lastUpdateDate < 0) {
        _capacity = maxCapacity;
        return false;
    }
    // A row without a positive recharge time never recharges (and never divides by zero).
    const int32_t cd = CD();
    if (cd <= 0) {
        return false;
    }
    // Counts whole recharge intervals; after a long absence several units arrive in one step.
    const int64_t n = TruncateSeconds(GetPassedTime(host) / cd);
    if (n < 1) {
        return false;
    }
    if (_isCharging) {
        // The start time is left alone here, so waiting adds up. With an interval of 60 s and a
        // minimum of 3, 130 s give n = 2 and nothing happens; at 200 s n is 3 and all three units
        // arrive together.
        if (n < MinCapacity()) {
            return false;
        }
        _isCharging = false;
    }
    // Added in 64 bits and capped before the cast, so a huge n cannot wrap.
    _capacity = static_cast<int32_t>(std::min<int64_t>(_capacity + n, maxCapacity));
    // The start moves by whole intervals only, so the remainder counts towards the next unit. At
    // 60 s each, 150 s add 2 units and move the start by 120 s, keeping 30 s. A full source drops
    // the remainder and stops its clock.
    _lastUpdateDate = _capacity == maxCapacity ? -1 : _lastUpdateDate + static_cast<double>(n) * cd;
    host.SaveMergeNow();
    return true;
}

double SourceItemData::CoolRemainTime(ItemHost& host) {
    const int32_t minCapacity = MinCapacity();
    if (_lastUpdateDate <= 0 || minCapacity <= 0 || _capacity >= minCapacity || !_isCharging) {
        return 0;
    }
    const int32_t cd = CD();
    if (cd <= 0) {
        return 0;
    }
    // Time until the minimum is reached, not until the source is full. With 60 s each, a minimum
    // of 3, a count of 0 and 130 s passed, 180 - 130 = 50 s remain.
    return std::max(0.0, static_cast<double>(cd) * (minCapacity - _capacity) - GetPassedTime(host));
}

std::vector<ItemInfoLine> SourceItemData::GetItemInfoText(ItemHost& host) {
    std::vector<ItemInfoLine> lines = ItemData::GetItemInfoText(host);
    if (MinCapacity() >= 1) {
        lines.push_back(ItemInfoLine{"Mainmenu.info_4"});
    }
    return lines;
}

// Lifts the source to its minimum, not its maximum, and begins a new interval. A source already at
// or above the minimum stays as it is.
void SourceItemData::AccelerateCoolDown(ItemHost& host) {
    if (_capacity < MinCapacity()) {
        _capacity = MinCapacity();
        _lastUpdateDate = host.Now();
        _isCharging = false;
    }
}

void SourceItemData::AddCapacity(int32_t n, ItemHost& host) {
    const int32_t maxCapacity = MaxCapacity();
    if (_capacity >= maxCapacity) {
        return;
    }
    _capacity = std::min(_capacity + n, maxCapacity);
    // Reaching the minimum ends charging here too; otherwise the flag would outlive its purpose
    // and hold back the next recharge.
    if (_capacity >= MinCapacity()) {
        _isCharging = false;
    }
    // A source still short of its maximum begins a new interval now, and time already gathered is
    // not kept.
    _lastUpdateDate = _capacity == maxCapacity ? -1 : host.Now();
}

std::string SourceItemData::CreateChildCfgString() const {
    std::vector<std::string> fields;
    // Fields at their resting value are left out: no start time, no units, not charging.
    if (_lastUpdateDate > 0) {
        fields.push_back(std::string(LastUpdateDateKey) + ":" + VTString::ToString(_lastUpdateDate));
    }
    if (_capacity != 0) {
        fields.push_back(std::string(CapacityKey) + ":" + std::to_string(_capacity));
    }
    if (_isCharging) {
        fields.push_back(std::string(IsChargingKey) + ":1");
    }
    return JoinText(fields, "|", [](const std::string& f) { return f; });
}

void SourceItemData::ParseChildCfg(std::string_view text) {
    for (const std::string& part : SplitText(text, '|')) {
        const std::vector<std::string> pieces = SplitText(part, ':');
        if (pieces.size() < 2) {
            continue;
        }
        if (pieces[0] == LastUpdateDateKey) {
            _lastUpdateDate = VTString::DoubleValue(pieces[1], -1);
            // With a NaN start, UpdateCounting would compute n = 0 each time and the source would
            // never recharge.
            if (!std::isfinite(_lastUpdateDate)) {
                _lastUpdateDate = -1;
            }
        } else if (pieces[0] == CapacityKey) {
            // A negative count would be written back with a "-", the board's row separator.
            _capacity = std::max(0, VTString::IntValue(pieces[1], 0));
        } else if (pieces[0] == IsChargingKey) {
            _isCharging = VTString::BoolValue(pieces[1]);
        }
    }
}

}  // namespace lb::merge
