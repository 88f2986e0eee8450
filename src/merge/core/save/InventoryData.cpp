/*
 * Keeps the stored items and the tutorial progress and moves both in and out of the save. Decoding
 * only holds on to the item text, because building items takes the configuration; Attach turns
 * that text into items once the root has one, and until then encoding writes the text back as it
 * was read. Adding or removing items and adding slots change memory alone, so the caller has to
 * save, while the reminder methods save through the root.
 */
#include "merge/core/save/InventoryData.h"

#include <algorithm>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

InventoryData::InventoryData() : MaxSlot(MergeCfgConstant::StartInventorySlot) {}

void InventoryData::Attach(MergeData* root) {
    _root = root;
    // Without a configuration the text stays pending for a later Attach. Items go straight into
    // the list, past the slot check of AddItem, so a saved bag with more items than slots keeps
    // them all and merely refuses new ones.
    if (_unresolvedItems && root && root->HasConfig()) {
        const ItemFactory factory(root->Config());
        for (const std::string& cell : SplitText(*_unresolvedItems, '-')) {
            // A cell the factory cannot build is dropped, and so is absent from the next write.
            if (ItemPtr item = factory.Create(cell)) {
                InventoryItems.push_back(item);
            }
        }
        // Once the bag is emptied, EncodeWithCoder falls through to this text; left set, it would
        // write the old items back.
        _unresolvedItems.reset();
    }
}

void InventoryData::EncodeWithCoder(VTEncoder& aCoder) const {
    if (!InventoryItems.empty()) {
        aCoder.EncodeStringForKey(
            JoinText(InventoryItems, "-", [](const ItemPtr& item) { return item->CreateCfgString(); }),
            InventoryItemKey);
    } else if (_unresolvedItems) {
        aCoder.EncodeStringForKey(*_unresolvedItems, InventoryItemKey);
    }
    // Values equal to the defaults are left out, since InitWithCoder supplies the same ones for
    // absent keys.
    if (MaxSlot > MergeCfgConstant::StartInventorySlot) {
        aCoder.EncodeIntForKey(MaxSlot, InventorySlotNumKey);
    }
    if (CanShowReminder) {
        aCoder.EncodeBoolForKey(true, CanShowReminderKey);
    }
    if (HasShownReminder) {
        aCoder.EncodeBoolForKey(true, HasShownReminderKey);
    }
}

void InventoryData::InitWithCoder(const VTDecoder& aDecoder) {
    const std::string items = aDecoder.DecodeStringForKey(InventoryItemKey, "");
    if (!items.empty()) {
        _unresolvedItems = items;
    }
    MaxSlot = std::clamp(aDecoder.DecodeIntForKey(InventorySlotNumKey, MergeCfgConstant::StartInventorySlot),
                         MergeCfgConstant::StartInventorySlot, MergeCfgConstant::MaxInventorySlot);
    CanShowReminder = aDecoder.DecodeBoolForKey(CanShowReminderKey, false);
    HasShownReminder = aDecoder.DecodeBoolForKey(HasShownReminderKey, false);
}

bool InventoryData::AddSlot() {
    if (MaxSlot >= MergeCfgConstant::MaxInventorySlot) {
        return false;
    }
    ++MaxSlot;
    return true;
}

// Depends on the slots already added: after two of them the next costs the start price plus 400.
// The upper limit is not looked at here; AddSlot enforces it.
int32_t InventoryData::NewSlotPrice() const {
    return MergeCfgConstant::InventorySlotStartPrice + 200 * (MaxSlot - MergeCfgConstant::StartInventorySlot);
}

bool InventoryData::AddItem(const ItemPtr& item) {
    if (!item || IsFull()) {
        return false;
    }
    InventoryItems.push_back(item);
    return true;
}

bool InventoryData::RemoveItem(const ItemPtr& item) {
    auto it = std::find(InventoryItems.begin(), InventoryItems.end(), item);
    if (it == InventoryItems.end()) {
        return false;
    }
    InventoryItems.erase(it);
    return true;
}

// Passes over locked items by the same test as CountItems, so a count above zero means this call
// finds one.
bool InventoryData::RemoveItem(const ItemCfg& cfg) {
    auto it = std::find_if(InventoryItems.begin(), InventoryItems.end(), [&cfg](const ItemPtr& item) {
        return item && !item->IsLocked() && item->GetItemID() == cfg.ID && item->GetItemLevel() == cfg.Level;
    });
    if (it == InventoryItems.end()) {
        return false;
    }
    InventoryItems.erase(it);
    return true;
}

int32_t InventoryData::CountItems(const ItemCfg& cfg) const {
    return static_cast<int32_t>(
        std::count_if(InventoryItems.begin(), InventoryItems.end(), [&cfg](const ItemPtr& item) {
            return item && !item->IsLocked() && item->GetItemID() == cfg.ID && item->GetItemLevel() == cfg.Level;
        }));
}

// HasShownReminder stays set, which keeps OnClaimReward from raising the reminder again.
void InventoryData::OnShowInventory() {
    CanShowReminder = false;
    if (_root) {
        _root->DataChanged();
    }
}

// Raises the reminder once per record, as HasShownReminder is saved with it. Without a root
// nothing is marked, so a later claim can still do it.
void InventoryData::OnClaimReward() {
    if (HasShownReminder || !_root) {
        return;
    }
    if (!_root->GetAlbumData().HasClaimedReward(MergeCfgConstant::InventoryUnlockAlbum,
                                                MergeCfgConstant::InventoryUnlockRank)) {
        return;
    }
    CanShowReminder = true;
    HasShownReminder = true;
    _root->DataChanged();
}

void MergeGuideData::EncodeWithCoder(VTEncoder& aCoder) const {
    if (Step != MergeGuideStep::None) {
        aCoder.EncodeIntForKey(static_cast<int32_t>(Step), StepKey);
    }
    if (IsFinished) {
        aCoder.EncodeBoolForKey(true, IsFinishedKey);
    }
    if (TilePos) {
        aCoder.EncodeStringForKey(TilePos->GetPosString(), TilePosKey);
    }
    aCoder.EncodeBoolForKey(HasUnlocked, HasUnlockedKey);
}

// Step 14 has no enumerator, but the enum's fixed int32_t type can hold it.
void MergeGuideData::InitWithCoder(const VTDecoder& aDecoder) {
    // The tutorial may end one past its last step.
    Step = static_cast<MergeGuideStep>(std::clamp(aDecoder.DecodeIntForKey(StepKey, 1), 0, 14));
    IsFinished = aDecoder.DecodeBoolForKey(IsFinishedKey, false);
    const std::string tile = aDecoder.DecodeStringForKey(TilePosKey, "");
    if (!tile.empty()) {
        TilePos = lb::TilePos(tile, ",");
    }
    HasUnlocked = aDecoder.DecodeBoolForKey(HasUnlockedKey, false);
    // A step past the first implies the mode was opened: a save with step 5 and no unlocked flag
    // reads back as unlocked.
    if (!HasUnlocked && static_cast<int32_t>(Step) > 1) {
        HasUnlocked = true;
    }
}

}  // namespace lb::merge
