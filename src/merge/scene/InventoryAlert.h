#pragma once
// The bag: the stored items in a grid, its empty slots and a cell that sells one more slot for coins (2000 for
// the sixth, 200 more for each after it, up to 36). A tap on a stored item puts it back on the board, or shows
// that the board is full. The slot's purchase asks first; short of coins the coin shop opens in its place.

#include <functional>
#include <vector>

#include "data/app/IAPTransaction.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "framework/layout/VTLayoutGroup.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "merge/core/items/ItemData.h"

namespace lb::merge {

class InventoryData;
class MergeTip;

// One cell of the bag: a stored item, or an empty slot.
class InventoryItem final : public VTButton {
  public:
    static constexpr const char* kTemplate = "Merge/GameUI/InventoryItem.prefab";

    void InitItem(const ItemPtr& item);
    void Init(const ItemPtr& item) { InitItem(item); }
    bool IsEmptySlot() const;

    int Index = 0;

  private:
    Handle<VTImage> _item;
};

class InventoryAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Merge/GameAlert/InventoryAlert.prefab";
    static constexpr const char* kNewSlot = "Merge/GameUI/NewSlot.prefab";
    static constexpr const char* kAtlas = "MergeScene/InventoryAlert.png";
    static constexpr int kMaxSlots = 36;
    static constexpr int kPaySceneToStore = 58;  // MergeInventoryToMainStore

    static InventoryAlert* Create();
    // 2000 for the sixth slot, 200 more for each one after it.
    static int GetNewSlotPrice(int maxSlot);
    int GetNewSlotPrice() const;

    void BuyAction();
    using VTAlertBase::Dismiss;
    void Dismiss(AlertAnimation animation) override;
    void OnInventoryItemClicked(InventoryItem* cell);

    // The scene's attempt to put an item back on the board; true when it went there.
    std::function<bool(const ItemPtr&)> OnTryToGetItem;
    // A purchase made in the coin shop opened from here.
    Event<const IAPTransactionPtr&> OnPurchaseCompleted;

    const std::vector<Handle<InventoryItem>>& Cells() const { return _cells; }
    bool HasBuyCell() const { return static_cast<bool>(_buyCell); }
    size_t TipCount() const { return _tips.size(); }

  protected:
    void LoadResources() override;

  private:
    void Init();
    void InitLayoutGroup();
    InventoryData* Record() const;
    void ShowBoardFullTip(InventoryItem& cell);

    Handle<VTLayoutGroup> _layoutGroup;
    Handle<Object> _contentContainer;
    std::vector<Handle<InventoryItem>> _cells;
    Handle<Object> _buyCell;
    std::vector<Handle<MergeTip>> _tips;
};

// "Buy a slot for 2000?": paid, the slot added and both saved only when the player says yes and the coins
// were there.
class SlotReconfirmAlert final : public ReconfirmAlert {
  public:
    static constexpr const char* kAddress = "Merge/GameAlert/SlotReconfirmAlert.prefab";
    static constexpr int kCoinConsumeBuyInventory = 26;  // MergeBuyInventory

    static SlotReconfirmAlert* Create(int price);
    void OnConfirmed() override;
    int Price() const { return _price; }
    bool IsBought() const { return _bought; }

  private:
    void Init(int price);

    int _price = 0;
    bool _bought = false;
};

}  // namespace lb::merge
