#pragma once
// The views of merge items: ItemAction holds the shown item and its content node; ItemNode draws the
// picture with its lock marks, top-level crown, selection frame, order marks and, for a bubble, the bubble
// around it and its 60-second life. Sources, boxes, the storage and currencies extend it.

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTNode.h"
#include "merge/core/items/ItemData.h"

namespace lb::merge {

class ItemAction : public VTNode {
  public:
    static constexpr const char* kContainerName = "Container";

    // The records the views read (the clock and configuration of the merge save root).
    void SetHost(std::shared_ptr<ItemHost> host) { _host = std::move(host); }
    const std::shared_ptr<ItemHost>& Host() const { return _host; }

    virtual void Init(const ItemPtr& item);
    virtual void OnRecycle();

    const ItemPtr& GetItemData() const { return _item; }
    Object* Container() const { return _container.Get(); }
    int32_t Row() const { return _item ? _item->Row() : 0; }
    int32_t Col() const { return _item ? _item->Col() : 0; }
    int32_t Key() const { return _item ? _item->Key() : 0; }
    ItemLevel GetItemLevel() const { return _item ? _item->GetItemLevel() : 0; }
    merge::ItemID GetItemID() const { return _item ? _item->GetItemID() : merge::ItemID::None; }
    ItemLockLevel LockLevel() const { return _item ? _item->LockLevel() : ItemLockLevel::None; }
    merge::ItemType GetItemType() const { return _item ? _item->GetItemType() : merge::ItemType::None; }

  protected:
    ItemPtr _item;
    std::shared_ptr<ItemHost> _host;
    Handle<Object> _container;
};

class ItemNode : public ItemAction {
  public:
    static constexpr glm::vec4 LockColor{150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    static constexpr int BgOrder = 0;
    static constexpr int SelectedOrder = 1;
    static constexpr int LockOrder = 2;
    static constexpr int ItemSpriteOrder = 3;
    static constexpr int IndicatorOrder = 4;
    static constexpr int AnimationOrder = 10;
    static constexpr float SelectSpriteStartScale = 0.6f;
    static constexpr float kBubbleScale = 0.8f;
    static constexpr const char* kBubbleAnimationName = "BubbleAnimation";
    static constexpr const char* kBubbleSkeleton = "Merge/Animation/Bubble.skeleton";

    // A new view of the item's kind; only when no pooled view can be had.
    static ItemNode& Create(const ItemPtr& item, Object* parent, std::shared_ptr<ItemHost> host);

    void Init(const ItemPtr& item) override;
    void OnRecycle() override;

    virtual void InitItemNode();
    virtual void UpdateItemSprite();
    virtual void UpdateItemSprite(const std::string& spriteName);
    virtual void UpdateLockSprite();
    virtual void UpdateMaxLevel();
    virtual void OnDoubleClicked();
    virtual void ShowClock(bool animated) {}
    virtual void HideClock() {}
    virtual void CheckUpdateTime() {}
    virtual void DidSpawnItem() {}

    // Draws above the views to its left and below it.
    void Reorder();
    void ReOrderNormal() { Reorder(); }
    void ReOrderActioning();

    void Select();
    void Unselect();
    void SetUnselect() { _selected = false; }
    bool IsSelected() const { return _selected; }
    void ShowSelectFrame();
    void OnStartMove();
    void OnMoveEnded(bool selected);
    void OnMergedShow(float duration);
    void OnItemChecked();
    void OnItemNotChecked();
    void OnItemAllChecked();
    void OnItemNotAllChecked();
    void StartUpdateBubbleTime();
    void StopUpdateBubbleTime();
    void PlayLandAnimation();
    void PlayDropAnimation();
    void BubbleBreakAnimation();
    void BubbleStickAnimation();

    merge::AnimationStatus AnimationStatus() const {
        return _item ? _item->AnimationStatus() : merge::AnimationStatus::None;
    }
    void SetAnimationStatus(merge::AnimationStatus status) {
        if (_item) {
            _item->SetAnimationStatus(status);
        }
    }
    VTSprite* ItemSprite() const { return _itemSprite.Get(); }
    VTSprite* LockSprite() const { return _lockSprite.Get(); }
    VTSprite* LockBackground() const { return _lockBg.Get(); }
    const TweenRef& StickSequence() const { return _stickSequence; }
    bool IsOrderCompleteShown() const;
    bool IsOrderMarkShown() const;
    bool IsCrownShown() const;
    bool IsSelectFrameShown() const;
    bool HasBubbleAnimation() const { return static_cast<bool>(_bubbleAnimation); }

    Event<ItemPtr> OnBubbleTimeUp;

  protected:
    // A sprite under `parent` at `position` with its order, made on first need and then given new pictures.
    VTSprite& EnsureSprite(Handle<VTSprite>& slot, Object& parent, std::string_view name, std::string_view sprite,
                           glm::vec2 position, int order);
    static void HideSprite(const Handle<VTSprite>& sprite);
    static void ClearPicture(const Handle<VTSprite>& sprite);
    static bool HasBubbleSkeleton();
    static void PlayBurst(Object& bubble);
    void StartBubbleIdle();
    void TickBubble();

    Handle<VTSprite> _itemSprite;
    Handle<VTSprite> _selectFrame;
    Handle<VTSprite> _crown;
    Handle<VTSprite> _lockSprite;
    Handle<VTSprite> _lockBg;
    Handle<VTSprite> _orderMark;
    Handle<VTSprite> _orderBg;
    Handle<Object> _bubbleAnimation;
    TimerHandle _bubbleTimer;
    TweenRef _showSequence;
    TweenRef _selectSequence;
    TweenRef _stickSequence;
    TweenRef _bubbleIdleSequence;
    TweenRef _bubbleBreakSequence;
    float _itemScale = 1.0f;
    bool _orderComplete = false;
    bool _selected = false;
};

}  // namespace lb::merge
