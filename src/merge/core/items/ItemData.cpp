/*
 * Holds the behaviour shared by all item kinds: identity, emptiness, merge rules, bubble life and
 * the cell string. CreateCfgString writes the common fields and then appends the kind's own state
 * through the virtual CreateChildCfgString; Parse goes the other way and hands that piece to
 * ParseChildCfg. Parse changes only what the text names, so the values a record holds beforehand
 * act as the defaults.
 */
#include "merge/core/items/ItemData.h"

#include <algorithm>
#include <cmath>

#include "framework/text/VTString.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/items/ItemTime.h"

namespace lb::merge {

void ItemBase::SetLockLevel(int32_t level) {
    // Clamping keeps the cast within the lock levels: a stored 7 becomes 2 and a negative number
    // becomes 0, which is free.
    _lockLevel = static_cast<ItemLockLevel>(std::clamp(level, 0, 2));
}

ItemData::ItemData(ItemCfgPtr cfg, ItemID id, ItemLevel level, int32_t row, int32_t col, bool isBubble)
    : _cfg(std::move(cfg)) {
    _itemID = id;
    _itemLevel = level;
    _tilePos = {row, col};
    _isBubble = isBubble;
}

ItemData::ItemData(ItemCfgPtr cfg) : _cfg(std::move(cfg)) {
    if (_cfg) {
        _itemID = _cfg->ID;
        _itemLevel = _cfg->Level;
    }
}

ItemData::ItemData(const ItemData& other, ItemCfgPtr cfg) : _cfg(std::move(cfg)) {
    _tilePos = other._tilePos;
    _itemID = other._itemID;
    _itemLevel = other._itemLevel;
    _lockLevel = other._lockLevel;
}

ItemType ItemData::GetItemType() const {
    if (IsEmpty()) {
        return ItemType::None;
    }
    if (_itemID == ItemID::Storage) {
        return ItemType::Storage;
    }
    // The row can still be missing here, because a locked item does not count as empty even
    // without one.
    return _cfg ? _cfg->Type : ItemType::None;
}

bool ItemData::IsEmpty() const {
    // A lock occupies the tile whatever lies under it, so it is tested before the chain and the
    // row.
    if (_lockLevel != ItemLockLevel::None) {
        return false;
    }
    return _itemID == ItemID::None || !_cfg;
}

bool ItemData::IsMoveable() const {
    return _lockLevel == ItemLockLevel::None && GetItemType() != ItemType::Storage;
}

bool ItemData::CanMerge(const ItemData& other) const {
    if (&other == this || other._itemID != _itemID || other._itemLevel != _itemLevel) {
        return false;
    }
    // Chain and level are equal by now, so the other item's row answers the top-level question for
    // both.
    if (!other._cfg || other._cfg->IsMaxLevel()) {
        return false;
    }
    // Only the second lock level blocks a merge; an item at the first level can still take part.
    if (_lockLevel == ItemLockLevel::Lv2 || other._lockLevel == ItemLockLevel::Lv2) {
        return false;
    }
    return !_isBubble && !other._isBubble;
}

std::vector<ItemInfoLine> ItemData::GetItemInfoText(ItemHost&) {
    return {ItemInfoLine{IsMaxLevel() ? "Mainmenu.info_3" : "Mainmenu.info_2"}};
}

double ItemData::GetBubbleRemainTime(ItemHost& host) {
    const double now = host.Now();
    // A start time in the future means the clock went back; the bubble then gets its full life
    // again, and the change is saved at once.
    if (_bubbleShowTime < 0 || _bubbleShowTime > now) {
        _bubbleShowTime = now;
        host.SaveMergeNow();
    }
    // Goes negative once the bubble's time is over. With a life of 60, a bubble shown at 1000 has
    // 15 left at 1045 and -10 at 1070.
    return _bubbleShowTime + MergeCfgConstant::BubbleLastTime - now;
}

int32_t ItemData::AccelerateCost(ItemHost& host) {
    const int64_t remain = TruncateSeconds(CoolRemainTime(host));
    // Only whole minutes are charged, 10 each on top of a base of 20: 59 s cost 20, 150 s cost 2 x
    // 10 + 20 = 40. The sum is done in 64 bits and clamped before narrowing.
    const int64_t price = (remain / 60) * 10 + 20;
    return static_cast<int32_t>(std::clamp<int64_t>(price, 20, INT32_MAX));
}

std::string ItemData::CreateCfgString() const {
    std::string text;
    if (_itemID != ItemID::None) {
        text += std::to_string(ToInt(_itemID));
    }
    if (_itemLevel != 0) {
        text += std::string("#") + ItemLevelCfgKey + "=" + std::to_string(_itemLevel);
    }
    if (_lockLevel != ItemLockLevel::None) {
        text += std::string("#") + ItemLockLevelCfgKey + "=" + std::to_string(static_cast<int>(_lockLevel));
    }
    if (_isBubble) {
        text += std::string("#") + ItemIsBubbleCfgKey + "=1";
    }
    if (_bubbleShowTime >= 0) {
        // Written in whole seconds because Parse reads the field as an integer; the fraction is
        // lost.
        text += std::string("#") + ItemBubbleShowTimeCfgKey + "=" + std::to_string(TruncateSeconds(_bubbleShowTime));
    }
    switch (GetItemType()) {
        case ItemType::Box:
            text += std::string("#") + BoxItemCfgKey + "=" + CreateChildCfgString();
            break;
        case ItemType::Source:
            text += std::string("#") + SourceItemCfgKey + "=" + CreateChildCfgString();
            break;
        case ItemType::Storage:
            text += std::string("#") + StorageItemCfgKey + "=" + CreateChildCfgString();
            break;
        default:
            break;
    }
    return text;
}

void ItemData::Parse(std::string_view text) {
    if (text.empty()) {
        return;
    }
    const std::vector<std::string> parts = SplitText(text, '#');
    const int64_t id = VTString::Int64Value(parts[0], 0);
    // An unknown chain leaves the record's present ID untouched.
    if (id != 0 && IsDefinedItemID(id)) {
        _itemID = static_cast<ItemID>(id);
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        const size_t eq = parts[i].find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string key = parts[i].substr(0, eq);
        std::string value = parts[i].substr(eq + 1);
        // Further "=" pieces are not part of the value.
        if (const size_t more = value.find('='); more != std::string::npos) {
            value.resize(more);
        }
        if (key == ItemLevelCfgKey) {
            // Out-of-range levels would be written back with a "-", the board's row separator.
            _itemLevel = std::clamp(VTString::IntValue(value, 1), 0, kMaxItemLevel);
        } else if (key == ItemLockLevelCfgKey) {
            SetLockLevel(VTString::IntValue(value, 0));
        } else if (key == ItemIsBubbleCfgKey) {
            _isBubble = VTString::BoolValue(value);
        } else if (key == ItemBubbleShowTimeCfgKey) {
            _bubbleShowTime = static_cast<double>(VTString::Int64Value(value, -1));
        } else if (key == BoxItemCfgKey || key == SourceItemCfgKey || key == StorageItemCfgKey) {
            // The key is not compared with the item's kind. The record's own override decides how
            // the text is read, and a plain ItemData ignores it.
            ParseChildCfg(value);
        }
    }
}

}  // namespace lb::merge
