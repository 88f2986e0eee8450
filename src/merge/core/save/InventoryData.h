#pragma once
// Items put away off the board, with a slot count that grows by purchase; and the progress of the merge
// tutorial. Both are saved inside the merge save root.

#include <optional>
#include <string>
#include <vector>

#include "data/coding/VTCoding.h"
#include "merge/core/items/ItemData.h"

namespace lb::merge {

class MergeData;

class InventoryData : public IVTCoding {
  public:
    static constexpr const char* InventoryItemKey = "1";
    static constexpr const char* InventorySlotNumKey = "2";
    static constexpr const char* CanShowReminderKey = "3";
    static constexpr const char* HasShownReminderKey = "4";

    InventoryData();
    // Builds the items read from the save once the configuration is known.
    void Attach(MergeData* root);

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    bool AddItem(const ItemPtr& item);
    // Each returns whether an item was there to take out.
    bool RemoveItem(const ItemPtr& item);
    // The first stored item of the row's chain and level.
    bool RemoveItem(const ItemCfg& cfg);
    // How many unlocked items of this chain and level the bag holds.
    int32_t CountItems(const ItemCfg& cfg) const;
    // One more slot, never beyond the largest bag; false when it is full already.
    bool AddSlot();
    // Coins for the next slot: 2000 for the 6th, 200 more for each one after it.
    int32_t NewSlotPrice() const;
    bool IsFull() const { return static_cast<int32_t>(InventoryItems.size()) >= MaxSlot; }
    void OnShowInventory();
    void OnClaimReward();

    int32_t MaxSlot;
    std::vector<ItemPtr> InventoryItems;
    bool CanShowReminder = false;
    bool HasShownReminder = false;

  private:
    MergeData* _root = nullptr;
    std::optional<std::string> _unresolvedItems;
};

enum class MergeGuideStep : int32_t {
    None = 0,
    EnterMergeScene = 1,
    MergeOven1 = 2,
    MergeOven2 = 3,
    MergeOven3 = 4,
    SpawnItem = 5,
    MergeBun1 = 6,
    MergeBun2 = 7,
    SubmitOrder101 = 8,
    SubmitRestOrder = 9,
    EnterAlbum = 10,
    GetItemFromStorage = 11,
    MergeOven4 = 12,
    SpawnChocolate = 13,
};

class MergeGuideData : public IVTCoding {
  public:
    static constexpr const char* StepKey = "1";
    static constexpr const char* IsFinishedKey = "2";
    static constexpr const char* TilePosKey = "3";
    static constexpr const char* HasUnlockedKey = "4";

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    void OnDidUnlockMerge() { HasUnlocked = true; }

    MergeGuideStep Step = MergeGuideStep::EnterMergeScene;
    bool IsFinished = false;
    std::optional<lb::TilePos> TilePos;
    bool HasUnlocked = false;
};

}  // namespace lb::merge
