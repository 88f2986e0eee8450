#pragma once
// The list of order cards on the merge scene's left side. It keeps one card per open order, tops the list up
// with fixed and random orders, re-checks after every board change which requested items the player holds,
// shows completable orders first, animates new cards, moves and a handed-in card's removal, and marks on the
// board the items that the open orders ask for.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "framework/ui/VTNode.h"
#include "merge/core/config/ItemCfg.h"
#include "merge/core/orders/MergeOrderData.h"

namespace lb {
class VTScrollRect;
class World;
}  // namespace lb

namespace lb::merge {

class ItemNode;
class MergeData;
class MergeOrder;
class MergeOrderGenerator;

class MergeOrderPanel : public VTNode {
  public:
    static constexpr const char* kTemplate = "Merge/GameUI/MergeOrderPanel.prefab";
    static constexpr float OrderHeight = 235.0f;
    static constexpr float OrderOffset = 20.0f;
    static constexpr float kContentPadding = 47.0f;
    static constexpr float kTopUpSeconds = 600.0f;
    static constexpr float kSettleSeconds = 0.7f;
    static constexpr int kVisibleCards = 3;

    static MergeOrderPanel* Create(World& world, Object* parent = nullptr);

    // The current player's orders.
    void Init();
    void Init(std::shared_ptr<MergeData> merge);
    void ShowPanel();
    void CheckItems(const std::map<int32_t, Handle<ItemNode>>& views);
    void UpdatePanel();
    void OnOrderCompleted(MergeOrder* order);
    void OnAlbumCollect() { CheckFixedOrder(); }
    void SubscribeClaimListener(std::function<void(MergeOrder*)> listener);
    void SubscribeItemListener(std::function<void(const ItemCfg*)> listener);
    void OnItemClicked(const ItemCfg* row);
    void SetEnabled(bool enabled);
    void SetInteractable(bool interactable);
    void SetLocked(bool locked) { _isLocked = locked; }
    bool ShouldRecheckOrder() const;
    void CheckOrderBreathing();
    void ReorderSorting();
    void UpdateContentHeight();
    static float GetPosY(int index) { return -OrderOffset - OrderHeight * static_cast<float>(index); }
    void StartTimer();
    void CancelTimer();
    void OnBeginDrag();
    void OnEndDrag();
    // Where a drag that ends with the content at this height settles (a card's top at the view's top).
    static int SnapIndex(float contentY, int cards);

    Object* Container() const { return _container.Get(); }
    Object* Content() const { return _content.Get(); }
    const std::vector<Handle<MergeOrder>>& Orders() const { return _displayOrders; }
    const std::vector<Handle<MergeOrder>>& AllOrders() const { return _mergeOrders; }
    bool IsAnimating() const { return _isAnimating; }
    bool IsLocked() const { return _isLocked; }
    bool IsEnabled() const { return _enabled; }
    bool IsGuideShown() const;
    bool HasTimer() const { return _timer.IsRunning(); }

    Event<> OnOrderBecomeAllChecked;
    Event<> OnGenerateNewOrder;

  private:
    void FindParts();
    void AddNewOrder(const MergeOrderPtr& order);
    void CheckFixedOrder();
    void CheckOrderLimits(int lower);
    void ReorderOrderList(std::vector<Handle<MergeOrder>>& group, const std::vector<Handle<MergeOrder>>& previous);
    void SetItemNodeStatus(MergeOrder* order);
    void PopCard(MergeOrder* card, int index);
    void Settle();
    void FinishSubmission();
    void ShowGuide(bool show);
    void ScrollToTop();
    int IndexIn(const std::vector<Handle<MergeOrder>>& list, const MergeOrder* card) const;
    bool IsDisplayed(const MergeOrder* card) const { return IndexIn(_displayOrders, card) >= 0; }
    bool IsNew(const MergeOrder* card) const { return IndexIn(_newOrders, card) >= 0; }
    void PlaySoundIfDue();

    Handle<VTScrollRect> _scrollRect;
    Handle<Object> _content;
    Handle<Object> _container;
    Handle<Object> _guide;
    std::shared_ptr<MergeData> _merge;
    MergeOrderGenerator* _orderGenerator = nullptr;
    std::vector<Handle<MergeOrder>> _mergeOrders;
    TimerHandle _timer;
    std::function<void(MergeOrder*)> ClaimButtonAction;
    std::function<void(const ItemCfg*)> ItemButtonAction;
    bool _orderChanged = false;
    bool _shouldPlaySound = false;
    bool _isAnimating = false;
    bool _isLocked = false;
    bool _enabled = true;
    Handle<MergeOrder> _submittedOrder;
    std::vector<Handle<MergeOrder>> _newOrders;
    std::vector<Handle<MergeOrder>> _changedOrder;
    std::vector<Handle<MergeOrder>> _displayOrders;
};

}  // namespace lb::merge
