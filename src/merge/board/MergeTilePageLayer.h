#pragma once
// The merge board's controller and the root of its views: it takes the scene's touches, selects, drags,
// merges, spawns from producers, frees sealed items and bubbles, and offers the scene the storage, the
// inventory hand-off, selling, buy-back, acceleration, box unlocking and order items. It changes the board
// record, saves after every change it makes and raises its eleven events for the scene to answer.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTNode.h"
#include "merge/board/ItemPools.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/core/config/MergeReward.h"
#include "merge/core/items/ItemData.h"
#include "puzzle/model/core/TilePos.h"

namespace lb {
struct Reward;
}

namespace lb::merge {

class BoxItemData;
class ItemNode;
class MergeData;
class MergeTilePage;
class StorageItemNode;

enum class MergeTipType : int32_t {
    None = 0,
    BoardFull = 1,
    InventoryFull = 2,
    Recharging = 3,
    NewItem = 4,
    Opening = 5,
    Locked = 6,
    CannotStore = 7,
    NoReward = 8,
    NotOpen = 9,
};

struct MergeAnimationConstant {
    static constexpr float TimeItemExchange = 0.1f;
    static constexpr float TimeItemMerge = 0.2f;
};

// The touch in progress on the board.
struct TileTouch {
    glm::vec2 WorldLocation{0.0f};
    std::optional<lb::TilePos> TilePos;
    Handle<merge::ItemNode> ItemNode;
    bool DoubleClick = false;

    int32_t Row() const { return TilePos ? TilePos->Row : 0; }
    int32_t Col() const { return TilePos ? TilePos->Col : 0; }
    bool IsInTile(const std::optional<lb::TilePos>& tile) const;
    bool IsNearTile(const std::optional<lb::TilePos>& tile) const;
};

class MergeTilePageLayer : public VTNode {
  public:
    static constexpr float kTapDelay = 0.1f;
    static constexpr float kDragThreshold = 0.1f;
    static constexpr float kBoxBreakDelay = 0.5f;
    static constexpr float kSpawnPathSeconds = 0.5f;
    static constexpr float kSpawnSettleSeconds = 0.3f;
    static constexpr float kSpawnArcFactor = 0.2f;
    static constexpr float kLandingOffset = 0.335f;
    static constexpr float kSellSeconds = 0.4f;
    static constexpr float kCashGrowSeconds = 0.22f;
    static constexpr float kBubbleReleaseSeconds = 0.5f;

    // Builds the board's scene objects ("Container" with the tile and item layers, and the animation layer)
    // under `parent`; Init then wires them to the player's board.
    static MergeTilePageLayer& Create(Object* parent = nullptr);

    // The current player's merge record.
    void Init();
    void Init(std::shared_ptr<MergeData> mergeData);

    // Overridable operations; the designers' board layer relies on their order.
    virtual void LoadInitialCfg() {}
    virtual void Save();
    virtual bool IsItemSelectable(const ItemData* item) const;
    virtual bool IsItemMovable(const ItemData* item) const;
    virtual bool IsItemMergable(const ItemData* from, const ItemData* to) const;
    virtual bool IsItemExchangable(const ItemData* item) const;
    virtual bool SpawnItem(ItemNode* producer, bool clickToSpawn);

    // Access
    const std::shared_ptr<BoxItemData>& UnlockingBoxData() const { return _unlockingBox; }
    bool IsUnlockingBox() const;
    MergeItemLayer* GetMergeItemLayer() const { return _itemLayer.Get(); }
    MergeAnimationLayer* GetMergeAnimationLayer() const { return _animationLayer.Get(); }
    MergeTilePage* GetMergeTilePage() const { return _board; }
    const std::shared_ptr<MergeData>& GetMergeData() const { return _mergeData; }
    ItemNode* SoldItemNode() const { return _soldNode.Get(); }
    ItemNode* BeginTouchNode() const;
    ItemNode* SelectedNode() const { return _selectedNode.Get(); }
    const std::optional<TileTouch>& Touch() const { return _touch; }
    ItemPools& Pools() const { return *_pools; }
    int LowBubbleCount() const { return _lowBubbleCount; }
    int MiddleBubbleCount() const { return _middleBubbleCount; }
    Object* BoardContainer() const { return _container.Get(); }
    void InvokeOnBoardChanged();
    void InvokeUpdateOrderPanel();
    static glm::vec2 GetPageContentSize();

    // Geometry
    lb::TilePos GetTilePos(glm::vec2 worldPoint) const;
    static glm::vec2 GetTilePosition(int32_t row, int32_t col);
    glm::vec2 GetTilePositionToWorldPosition(int32_t row, int32_t col) const;
    static bool IsTilePosInvalid(const std::optional<lb::TilePos>& tile);
    static bool IsTilePosInvalid(int32_t row, int32_t col);

    // Touches, in world space
    bool OnTouchBegan(glm::vec2 point);
    void OnTouchMoved(glm::vec2 point);
    void OnTouchEnded(glm::vec2 point);
    void OnTouchCancelled(glm::vec2 point);
    // Forgets the touch and ends the merge preview; an item still being dragged goes home.
    void ClearTouches();
    void SelectItemNode(ItemNode* view);
    void UnselectItemNode();
    void SetNodeAnimationStatus(ItemNode* view, AnimationStatus status);

    // Moving and merging
    void CheckMoveItem(ItemNode* view, int32_t row, int32_t col);
    void MoveNodeToTile(ItemNode* view, int32_t row, int32_t col, float time, std::function<void()> completion);
    void MoveNodeToPosition(ItemNode* view, glm::vec2 point, float time, std::function<void()> completion);
    void ExchangeItem(ItemNode* view, const ItemPtr& target);
    void DidExchangeItem(ItemNode* view, const ItemPtr& target);
    void MergeItem(ItemNode* view, const ItemPtr& target);
    static void PlayMergeSound(int32_t level);
    void NearbyMergeItemUnlock(int32_t row, int32_t col);
    void CheckBubble(ItemNode* view);
    bool SpawnBubble(ItemNode* view);
    void StickBubble(ItemPtr item, bool automatic);
    void ReleaseBubble(const ItemPtr& item);
    void AddBubbleCount(ItemLevel level);
    void ReduceBubbleCount(ItemLevel level);

    // Spawning
    void CheckAutoSpawnItem(const ItemPtr& item);
    void CheckAutoSpawnItemAround(int32_t row, int32_t col);
    void CheckAutoSpawnItemAt(int32_t row, int32_t col);
    std::optional<lb::TilePos> GetSpawnPos(const std::optional<lb::TilePos>& centre, bool checkAll) const;
    std::optional<lb::TilePos> GetSpiralPos(const lb::TilePos& centre, int32_t ring) const;
    static glm::ivec2 GetDifferenceIncre(int32_t rowDiff, int32_t colDiff);
    static glm::vec2 GetFirstLandPosition(const std::optional<lb::TilePos>& from, const std::optional<lb::TilePos>& to);
    std::optional<lb::TilePos> GetEmptyPos() const;

    // Storage, inventory, selling, acceleration, boxes and orders
    void CheckStorageItem(StorageItemNode* view);
    void AddStorageItem(ItemID id, ItemLevel level, bool needAnimated);
    // One item reward per storage entry added with its fly-in still to show; they count as shown after.
    std::vector<MergeReward> GetStorageAnimationRewards();
    void PlayStorageCollectAnimation(float delay);
    std::vector<ItemPtr> GetStorageAnimationItems() const;
    void UpdateStorageItem();
    void OnPutItemToInventory(ItemNode* view);
    bool TryGetFromInventory(const ItemPtr& item);
    void AddItemFromInventory(ItemNode* view);
    void ShowItemFromInventory();
    void SellItem(const ItemPtr& item);
    void RedoItem(const ItemPtr& item);
    void AccelerateItem(const ItemPtr& item);
    void UnlockBoxItem(const ItemPtr& item);
    ItemNode* GetOrderItemNode(const ItemCfg* row);
    void DidGetOrderItemNode(ItemNode* view);
    void ClearTempOrderItems() { _reservedOrderItems.clear(); }
    const std::vector<ItemPtr>& ReservedOrderItems() const { return _reservedOrderItems; }
    void MoveItemBack(std::function<void()> completion);

    // Hooks of the designers' tools; the game's board does nothing.
    virtual void TestAddAction(ItemID, ItemLevel) {}
    virtual void TestAddLock(int32_t) {}
    virtual void DeleteSelectNode() {}
    virtual void DeleteNoneSource() {}
    virtual void ClearBoard() {}
    virtual void SetCD(int32_t) {}
    virtual void TestClearStorageData() {}

    Event<ItemPtr> OnDidSelectItem;
    Event<ItemPtr> OnCheckInfoPanel;
    Event<Handle<ItemNode>> OnDidCollectCurrency;
    Event<> OnBoxUnlocked;
    Event<ItemPtr> OnDidSpawnItem;
    Event<MergeTipType, glm::vec2> OnShowTip;
    Event<const std::map<int32_t, Handle<ItemNode>>&> OnBoardChanged;
    Event<> UpdateOrderPanel;
    Event<ItemPtr> OnDidMergeItem;
    Event<> OnEnergyDrained;
    Event<> OnNoEnergySpawn;

  private:
    ItemHost& Host() const;
    ItemNode* ViewOn(const ItemData& item) const;
    // A later step for a view: it runs only while the view still shows that very item on the board.
    void After(float seconds, ItemNode* view, std::function<void(ItemNode&)> step);
    void FadePreview();
    void ClearLastMergeData();
    void SpawnFlight(ItemNode& view, glm::vec2 from, const lb::TilePos& fromTile, const lb::TilePos& to,
                     bool reportNew);
    void OnCurrencyDoubleClick(ItemNode& view);
    void CheckDoubleClickOnItem(ItemNode* view);
    void SubscribeBubble(ItemNode& view);
    void SubscribeAutoSource(ItemNode& view);
    void SubscribeBox(ItemNode& view);
    void OnDidBreakProducer(ItemNode& view);

    std::shared_ptr<BoxItemData> _unlockingBox;
    Handle<Object> _container;
    Handle<MergeTileLayer> _tileLayer;
    Handle<MergeItemLayer> _itemLayer;
    MergeTilePage* _board = nullptr;
    std::shared_ptr<MergeData> _mergeData;
    Handle<MergeAnimationLayer> _animationLayer;
    Handle<ItemPools> _pools;
    std::optional<TileTouch> _touch;
    Handle<ItemNode> _selectedNode;
    Handle<ItemNode> _lastMergeNode;
    ItemPtr _lastMergeData;
    Handle<ItemNode> _soldNode;
    TweenRef _sellSequence;
    std::vector<Handle<ItemNode>> _inventoryViews;
    int _lowBubbleCount = 0;
    int _middleBubbleCount = 0;
    std::vector<ItemPtr> _reservedOrderItems;
};

}  // namespace lb::merge
