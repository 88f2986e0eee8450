#pragma once
// The merge board's three view layers in the board plane (origin at the centre of tile (3, 4), pitch
// 1.34): the tiles with the board frame, the item views sorted into containers so that moving items draw on
// top, and the effects (merge previews and one-shot effects).

#include <deque>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/animation/AnimationPools.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTNode.h"
#include "merge/board/ItemRes.h"
#include "merge/core/items/ItemData.h"

namespace lb::merge {

class ItemNode;
class ItemPools;
class MergeTilePage;

struct MergeLayerOrder {
    static constexpr const char* TileLayer = "TileLayer";
    static constexpr const char* ElementLayer = "ElementLayer";
    static constexpr const char* AnimationLayer = "AnimationLayer";
};

struct TileLayerOrder {
    static constexpr int MergeLayerBg = 0;
    static constexpr int MergeLayerTile = 1;
    static constexpr int MergeLayerElement = 2;
};

// A pooled effect of the type, parked for the caller to place; none while the game has no template for it
// (the board plays on without that effect).
AnimationNode* SpawnMergeEffect(AnimationType type);

class MergeTileBGNode : public VTNode {
  public:
    static MergeTileBGNode& Create(Object* parent);
    void Init(int32_t row, int32_t col);
    void OnSelected();
    void OnUnselected();
    int Index() const { return _index; }
    VTSprite* Sprite() const { return _sprite.Get(); }

  private:
    Handle<VTSprite> _sprite;
    int _index = 1;
};

class MergeTileLayer : public VTNode {
  public:
    void Init();
    void CreateBg();
    void CreateBoard();
    Object* TileContainer() const { return _tileContainer.Get(); }

  private:
    Handle<Object> _tileContainer;
    Handle<Object> _frameContainer;
};

class MergeItemLayer : public VTNode {
  public:
    void Init(MergeTilePage* board, ItemPools& pools);
    const std::map<int32_t, Handle<ItemNode>>& ItemNodes() const { return _views; }
    ItemNode* GetItemNode(int32_t key) const;
    ItemNode* GetItemNode(int32_t row, int32_t col) const;
    void SetItemNode(ItemNode* view);
    void AddItemInLayer(ItemNode* view);
    void AddItemInOrder(ItemNode* view, ItemOrder order);
    void RemoveItem(ItemNode* view);
    void ReOrderActioning(ItemNode* view) { AddItemInOrder(view, ItemOrder::Actioning); }
    void ReOrderMoving(ItemNode* view) { AddItemInOrder(view, ItemOrder::Moving); }
    void ReOrderNormal(ItemNode* view) { AddItemInLayer(view); }
    glm::vec2 StorageItemPosition() const;
    class StorageItemNode* GetStorageItemNode() const;
    Object* ContainerOf(ItemOrder order) const;
    void Clear() {}

  private:
    std::map<int32_t, Handle<ItemNode>> _views;
    std::map<ItemOrder, Handle<Object>> _containers;
    MergeTilePage* _board = nullptr;
};

class MergeAnimationLayer : public VTNode {
  public:
    static constexpr float kPreviewGrowSeconds = 0.266f;
    static constexpr float kPreviewShrinkSeconds = 0.15f;

    void Init(MergeTilePage* board);
    void PlayMergeShineAnimation(int32_t row, int32_t col, const ItemData* item);
    static std::string GetMergeShineName(const ItemData* item);
    static std::string GetMergeShineSkin(const ItemData* item);
    void PlayMergeShowAnimation(int32_t row, int32_t col);
    void CancelMergeShowAnimation(int32_t row, int32_t col, bool animate, std::function<void()> completion);
    void PlayAccelerateAnimation(int32_t row, int32_t col);
    void PlayMergeItemUnlockAnimation(int32_t row, int32_t col, ItemLockLevel lock);
    void PlayBoxBreakAnimation(int32_t row, int32_t col, ItemType type);
    // The tile's preview effect, none before its first preview.
    Object* PreviewOf(int32_t row, int32_t col) const;

  private:
    AnimationNode* PlayOnce(AnimationType type, int32_t row, int32_t col, std::string_view name,
                            std::string_view skin = {});
    void StartNext(int32_t key);

    MergeTilePage* _board = nullptr;
    std::map<int32_t, Handle<Object>> _previews;
    std::map<int32_t, std::deque<TweenRef>> _queues;
};

}  // namespace lb::merge
