#pragma once
// One order card of the order panel: the character who asks, one or two requested items with their ticks,
// the merge cash the order pays and a claim button that shows once every requested item is held. After each
// board change the panel offers the card the board's views and the bag's items; the card counts the ones it
// asked for and ticks its entries.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "merge/core/config/ItemCfg.h"
#include "merge/core/items/ItemData.h"
#include "merge/core/orders/MergeOrderData.h"

namespace lb {
class World;
}

namespace lb::merge {

class ItemNode;

class MergeOrderItem : public VTNode {
  public:
    static constexpr float kPictureSize = 96.0f;

    void Init(ItemID id, ItemLevel level);
    void OnItemChecked();
    void OnItemNotChecked();
    void SetIsChecked(bool checked) { _isChecked = checked; }
    void OnReceivedItem();
    // The entry's button: reports the requested row.
    void OnClickOnItem();
    bool IsItem(const ItemData* item) const;
    bool IsItem(const ItemCfg* row) const;
    bool CheckRequirement(const ItemData& item);
    bool CheckAbsence(const ItemData& item);

    ItemID GetItemID() const { return _itemID; }
    ItemLevel GetItemLevel() const { return _itemLevel; }
    bool IsChecked() const { return _isChecked; }
    VTImage* Picture() const { return _item.Get(); }

    std::function<void(const ItemCfg*)> OnItemClicked;

  private:
    void FindParts();

    Handle<VTImage> _checkedBg;
    Handle<VTImage> _normalBg;
    Handle<VTImage> _item;
    Handle<VTImage> _checkMark;
    ItemID _itemID = ItemID::None;
    ItemLevel _itemLevel = kNoLevel;
    bool _isChecked = false;
};

class MergeOrder : public VTNode {
  public:
    static constexpr const char* kTemplate = "Merge/GameUI/MergeOrder.prefab";
    static constexpr const char* kCharacterSprite = "LeftMergeUI-Character-{0}";

    // A card for the order under `parent`, from the template; null when the template cannot be built.
    static MergeOrder* Create(World& world, Object* parent, const MergeOrderPtr& order);

    void Init(const MergeOrderPtr& order);
    void UpdateRewardNum();
    void UpdateCharacter();
    void CheckClaimButton();
    void Reset();
    bool IsOrderItem(const ItemData* item) const;
    // Counts a board view or a bag item for the order; true when that changed the card's state.
    bool CheckRequirements(ItemNode* view);
    bool CheckRequirements(const ItemPtr& item);
    void CheckOrderStatus();
    bool IsAllChecked() const;
    bool IsPartiallyChecked() const;
    bool IsNoneChecked() const;
    glm::vec2 GetCashPosition() const;
    void OnClickOnClaimButton();
    void SubscribeItemListener(std::function<void(const ItemCfg*)> listener);
    // The ticked entry that asked for this row; each call finds the next one.
    MergeOrderItem* GetTargetNode(const ItemCfg* row);
    void OnSubmitOrder();
    void OnOrderItemReceived();
    void SetEnabled(bool enabled);
    void SetInteractable(bool interactable);
    bool IsOrderIDLessThan(const MergeOrder* other) const;
    void StartBreathing();
    void StopBreathing();
    void ShowItemIndicator();
    void HideItemIndicator();
    // Lays out ahead, under the scene's loading screen, the claim button's title and the cash counts a card
    // shows, so that a new card's first frame finds their glyphs rasterised.
    void LayOutAhead();

    const std::vector<Handle<ItemNode>>& CheckedNodes() const { return _checkedNodes; }
    VTButton* ClaimButton() const { return _claimButton.Get(); }
    const MergeOrderPtr& OrderData() const { return _orderData; }
    int32_t Reward() const { return _reward; }
    int32_t OrderID() const { return _orderData ? _orderData->OrderID : 0; }
    int32_t Character() const { return _orderData ? _orderData->Character : 0; }
    ItemCfgPtr OrderItem1() const;
    ItemCfgPtr OrderItem2() const;
    MergeOrderItem* Entry1() const { return _item1.Get(); }
    MergeOrderItem* Entry2() const { return _item2.Get(); }
    bool IsBreathing() const { return _breathingSequence.IsActive(); }
    bool IsClaimShown() const;
    const std::string& RewardText() const;

    Event<MergeOrder*> OnClaimButtonClicked;

  private:
    void FindParts();
    bool HasEntries() const { return _item1 || _item2; }
    void Breathe();

    Handle<MergeOrderItem> _item1;
    Handle<MergeOrderItem> _item2;
    Handle<VTText> _rewardNum;
    Handle<VTImage> _cashIcon;
    Handle<VTButton> _claimButton;
    Handle<VTImage> _character;
    TweenRef _breathingSequence;
    std::vector<Handle<ItemNode>> _checkedNodes;
    std::vector<ItemPtr> _checkedDatas;
    bool _enabled = true;
    MergeOrderPtr _orderData;
    int32_t _reward = 0;
};

}  // namespace lb::merge
