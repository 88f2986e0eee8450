/*
 * Takes a chest from locked through its countdown to open and finally empty. No timer drives the
 * lock: CheckLock compares the host clock with the stored start time on demand and clears the flag
 * once the countdown has run. Spawn only picks a drop, and DidSpawnItem uses up the unit
 * afterwards, so calling Spawn alone costs nothing. Limits and drop rows come from the BoxCfg
 * behind _cfg, while start time, count and open flag travel in the cell string.
 */
#include "merge/core/items/BoxItemData.h"

#include <algorithm>
#include <cmath>

#include "framework/random/VTRandom.h"
#include "framework/text/VTString.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/items/ItemTime.h"

namespace lb::merge {

namespace {
constexpr int32_t kBoxRateTotal = 100;
}

BoxItemData::BoxItemData(ItemCfgPtr cfg) : ItemData(std::move(cfg)) {
    // MaxCapacity reads _cfg, which the base constructor has already filled; the cfg parameter has
    // been moved from by now.
    _capacity = MaxCapacity();
}

BoxItemData::BoxItemData(ItemCfgPtr cfg, ItemID id, ItemLevel level, int32_t row, int32_t col, bool isBubble)
    : ItemData(std::move(cfg), id, level, row, col, isBubble) {
    _capacity = MaxCapacity();
}

BoxItemData::BoxItemData(ItemCfgPtr cfg, ItemID id, ItemLevel level, int32_t capacity, double coolBeginDate,
                         int32_t row, int32_t col, bool isBubble)
    : ItemData(std::move(cfg), id, level, row, col, isBubble), _capacity(capacity), _coolBeginDate(coolBeginDate) {}

BoxItemData::BoxItemData(const ItemData& other, ItemCfgPtr cfg) : ItemData(other, std::move(cfg)) {
    // Only the base fields come from the other item. The copy starts full and locked with no
    // countdown, even if the other box was open or partly used.
    _capacity = MaxCapacity();
}

std::shared_ptr<BoxItemData> BoxItemData::FromCell(ItemCfgPtr cfg, std::string_view text) {
    auto item = std::make_shared<BoxItemData>(nullptr);
    // The writer leaves out a count of 0, so a missing count must read as empty. The row is
    // attached last; chain and level come from the text.
    item->_capacity = 0;
    item->Parse(text);
    item->_cfg = std::move(cfg);
    return item;
}

const BoxCfg* BoxItemData::GetBoxCfg() const {
    return dynamic_cast<const BoxCfg*>(_cfg.get());
}

int32_t BoxItemData::MaxCapacity() const {
    const BoxCfg* cfg = GetBoxCfg();
    return cfg ? cfg->Capacity : 0;
}

int32_t BoxItemData::UnlockCD() const {
    const BoxCfg* cfg = GetBoxCfg();
    return cfg ? cfg->UnlockCD : 0;
}

double BoxItemData::GetPassedTime(ItemHost& host) {
    const double now = host.Now();
    // The clock went back behind the start time. The countdown restarts from now, since a negative
    // passed time would lengthen the wait, and the new start is saved at once.
    if (now < _coolBeginDate) {
        _coolBeginDate = now;
        host.SaveMergeNow();
        return 0;
    }
    return now - _coolBeginDate;
}

void BoxItemData::CheckLock(ItemHost& host) {
    if (!_isBoxLocked) {
        return;
    }
    const int32_t unlockCD = UnlockCD();
    // A box without a positive countdown opens on the first check, started or not.
    if (unlockCD > 0) {
        if (_coolBeginDate <= 0) {
            return;
        }
        // Passed time is rounded, halves to even: with a countdown of 60, 59.5 s rounds to 60 and
        // opens the box; with 61, 60.5 s also rounds to 60 and it stays locked.
        if (unlockCD - RoundHalfEven(GetPassedTime(host)) > 0) {
            return;
        }
    }
    _isBoxLocked = false;
}

bool BoxItemData::IsBoxLocked(ItemHost& host) {
    CheckLock(host);
    return _isBoxLocked;
}

bool BoxItemData::IsUnlocking(ItemHost& host) {
    CheckLock(host);
    return _isBoxLocked && _coolBeginDate > 0;
}

bool BoxItemData::CanSpawn(ItemHost& host) {
    CheckLock(host);
    return !_isBoxLocked && _capacity > 0;
}

ItemPtr BoxItemData::Spawn(ItemHost& host) {
    if (!CanSpawn(host)) {
        return nullptr;
    }
    const BoxCfg* cfg = GetBoxCfg();
    if (cfg == nullptr) {
        return nullptr;
    }
    // Rates are percentages of a fixed 100. With rates 30 and 50, draws 1 to 30 give the first
    // drop, 31 to 80 the second, and 81 to 100 nothing.
    const int64_t draw = VTRandom::RandomInt64Between(1, kBoxRateTotal);
    int64_t total = 0;
    for (const DropCfg& drop : cfg->DropCfgs) {
        total += drop.Rate;
        if (total >= draw) {
            return ItemFactory(host.Config()).Create(drop.DropID, drop.DropLevel);
        }
    }
    return nullptr;
}

void BoxItemData::DidSpawnItem(ItemHost&) {
    _capacity = std::max(0, _capacity - 1);
}

bool BoxItemData::CanMerge(const ItemData& other) const {
    if (!ItemData::CanMerge(other)) {
        return false;
    }
    const auto* box = dynamic_cast<const BoxItemData*>(&other);
    // Both boxes must be untouched: a next-level box from ItemFactory starts full, so merging used
    // ones would win back spent drops.
    return box != nullptr && IsFull() && box->IsFull();
}

bool BoxItemData::UpdateCounting(ItemHost& host) {
    CheckLock(host);
    return !_isBoxLocked;
}

double BoxItemData::CoolRemainTime(ItemHost& host) {
    if (!_isBoxLocked || _coolBeginDate <= 0) {
        return 0;
    }
    return std::max(0.0, UnlockCD() - GetPassedTime(host));
}

std::vector<ItemInfoLine> BoxItemData::GetItemInfoText(ItemHost& host) {
    std::vector<ItemInfoLine> lines;
    if (IsMaxLevel()) {
        lines.push_back(ItemInfoLine{"Mainmenu.info_3"});
    } else if (IsFull()) {
        lines.push_back(ItemInfoLine{"Mainmenu.info_2"});
    }
    CheckLock(host);
    if (_isBoxLocked) {
        lines.push_back(ItemInfoLine{CoolRemainTime(host) > 0 ? "Mainmenu.info_12" : "Mainmenu.info_10"});
    } else {
        lines.push_back(ItemInfoLine{"Mainmenu.info_4"});
    }
    return lines;
}

std::string BoxItemData::CreateChildCfgString() const {
    std::vector<std::string> fields;
    if (_coolBeginDate > 0) {
        fields.push_back(std::string(CoolBeginDateKey) + ":" + VTString::ToString(_coolBeginDate));
    }
    if (_capacity != 0) {
        fields.push_back(std::string(CapacityKey) + ":" + std::to_string(_capacity));
    }
    // Locked is the default state, so only an open box writes the flag. An open box with 8 drops
    // left and no start time gives "2:8|3:0".
    if (!_isBoxLocked) {
        fields.push_back(std::string(IsLockedKey) + ":0");
    }
    return JoinText(fields, "|", [](const std::string& f) { return f; });
}

void BoxItemData::ParseChildCfg(std::string_view text) {
    for (const std::string& part : SplitText(text, '|')) {
        const std::vector<std::string> pieces = SplitText(part, ':');
        if (pieces.size() < 2) {
            continue;
        }
        if (pieces[0] == CoolBeginDateKey) {
            _coolBeginDate = VTString::DoubleValue(pieces[1], -1);
            // A NaN start would pass for a running countdown whose passed time rounds to 0, and
            // the box would never open by itself.
            if (!std::isfinite(_coolBeginDate)) {
                _coolBeginDate = -1;
            }
        } else if (pieces[0] == CapacityKey) {
            _capacity = std::max(0, VTString::IntValue(pieces[1], 0));
        } else if (pieces[0] == IsLockedKey) {
            _isBoxLocked = VTString::BoolValue(pieces[1]);
        }
    }
}

}  // namespace lb::merge
