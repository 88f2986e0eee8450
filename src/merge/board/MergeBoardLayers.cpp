/*
 * Builds three layers of the board: a checkered background, the item views, and the effects played
 * on tiles. On Init the item layer fills itself from the page with views from the pools, and from
 * then on finds a view by its tile key; its containers only decide the sorting. The effects layer
 * plays effects from the animation pools and keeps a merge preview and a tween queue for each tile
 * that needed one. In such a queue the front tween runs, while a shrink added behind it waits
 * paused until the front one has removed itself.
 */
#include "merge/board/MergeBoardLayers.h"

#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "merge/board/ItemNode.h"
#include "merge/board/ItemPools.h"
#include "merge/board/StorageItemNode.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/items/StorageItemData.h"

namespace lb::merge {

namespace {

constexpr int kTileNodeOrder = 10;
constexpr float kFramePadding = MergeTileConstant::TileBorderSize * 2.0f;

// Tiles, item views and effects all take their place from here, so they share the same local
// coordinates for a tile.
glm::vec2 TileCentre(int32_t row, int32_t col) {
    return MergeTilePos::GetTilePosition(row, col);
}

// The layer's own sorting layer, where the world defines one.
void UseSortingLayer(VTNode& node, const char* layer) {
    if (node.GetWorld().Layers().IndexOf(layer) >= 0) {
        node.SetSortingLayerName(layer);
    }
}

}  // namespace

AnimationNode* SpawnMergeEffect(AnimationType type) {
    const std::string address = AnimationRes::GetAnimationPrefabFile(type);
    if (address.empty() || !TemplateLoader::HasInstance() || !TemplateLoader::Instance().Exists(address)) {
        return nullptr;
    }
    AnimationPools* pools = AnimationPools::Instance();
    return pools ? pools->Spawn(type) : nullptr;
}

// Tiles

MergeTileBGNode& MergeTileBGNode::Create(Object* parent) {
    return World::Instance().CreateObject("MergeTileBGNode", parent).Add<MergeTileBGNode>();
}

void MergeTileBGNode::Init(int32_t row, int32_t col) {
    if (!_sprite) {
        _sprite = &VTSprite::Create("Tile", &GetObject());
    }
    // Neighbours alternate between pictures 1 and 2: row 2, column 3 gives 5 % 2 + 1 = 2, and
    // column 4 gives 1. The index is kept so that OnUnselected can restore the picture after
    // OnSelected has shown picture 3.
    _index = (row + col) % 2 + 1;
    _sprite->SetAtlasName("Tile-Tile_" + std::to_string(_index));
}

void MergeTileBGNode::OnSelected() {
    if (_sprite) {
        _sprite->SetAtlasName("Tile-Tile_3");
    }
}

void MergeTileBGNode::OnUnselected() {
    if (_sprite) {
        _sprite->SetAtlasName("Tile-Tile_" + std::to_string(_index));
    }
}

void MergeTileLayer::Init() {
    SetContentSize(MergeTilePos::PageContentSize());
    UseSortingLayer(*this, MergeLayerOrder::TileLayer);
    if (!_frameContainer) {
        Object& frame = GetObject().AddChild("TileBgContainer");
        frame.GetOrAdd<VTNode>().SetOrder(TileLayerOrder::MergeLayerBg);
        _frameContainer = &frame;
    }
    if (!_tileContainer) {
        Object& tiles = GetObject().AddChild("TileNodeContainer");
        tiles.GetOrAdd<VTNode>().SetOrder(TileLayerOrder::MergeLayerTile);
        _tileContainer = &tiles;
    }
    CreateBg();
    CreateBoard();
}

void MergeTileLayer::CreateBg() {
    VTSprite& bg = VTSprite::CreateWithAtlasName("Tile-TileBg", "TileBg", _frameContainer.Get());
    bg.SetContentSize(ContentSize());
    SpriteRenderer& renderer = bg.SpriteDisplay();
    renderer.Shape().type = ImageType::Sliced;
    renderer.SetSize(ContentSize() + glm::vec2(kFramePadding));
}

void MergeTileLayer::CreateBoard() {
    for (int32_t row = 0; row < MergeTileConstant::MaxRow; ++row) {
        for (int32_t col = 0; col < MergeTileConstant::MaxCol; ++col) {
            MergeTileBGNode& tile = MergeTileBGNode::Create(_tileContainer.Get());
            tile.Init(row, col);
            tile.SetPosition2D(TileCentre(row, col));
            tile.SetOrder(kTileNodeOrder);
        }
    }
}

// Items

void MergeItemLayer::Init(MergeTilePage* board, ItemPools& pools) {
    SetContentSize(MergeTilePos::PageContentSize());
    UseSortingLayer(*this, MergeLayerOrder::ElementLayer);
    _board = board;
    if (!board) {
        return;
    }
    // The items are copied out first, so the syncing and spawning below do not run inside an
    // iteration over the page's items.
    std::vector<ItemPtr> items;
    for (const auto& [key, item] : board->ItemDatas()) {
        if (item && !item->IsEmpty()) {
            items.push_back(item);
        }
    }
    for (const ItemPtr& item : items) {
        if (auto* storage = dynamic_cast<StorageItemData*>(item.get())) {
            storage->SyncStorageItem();
        }
        ItemNode& view = pools.Spawn(item, &GetObject());
        // The position is set while the view hangs directly under the layer; SetItemNode then
        // moves it into its container with the same local position.
        view.SetPosition2D(TileCentre(item->Row(), item->Col()));
        SetItemNode(&view);
    }
}

ItemNode* MergeItemLayer::GetItemNode(int32_t key) const {
    // Using find instead of operator[] keeps a lookup from adding an entry for an empty tile. A
    // view destroyed since it was entered also comes back as null.
    auto it = _views.find(key);
    return it == _views.end() ? nullptr : it->second.Get();
}

ItemNode* MergeItemLayer::GetItemNode(int32_t row, int32_t col) const {
    if (!MergeTilePos::IsOnBoard(row, col)) {
        return nullptr;
    }
    return GetItemNode(lb::TilePos{row, col}.Key());
}

void MergeItemLayer::SetItemNode(ItemNode* view) {
    if (!view || !view->GetItemData()) {
        return;
    }
    // A later view on the same tile replaces the entry; the earlier one is neither recycled nor
    // taken out of its container here.
    _views[view->Key()] = view;
    AddItemInLayer(view);
}

void MergeItemLayer::AddItemInLayer(ItemNode* view) {
    if (!view || !view->GetItemData()) {
        return;
    }
    AddItemInOrder(view, ItemRes::GetItemOrder(view->GetItemData().get()));
}

Object* MergeItemLayer::ContainerOf(ItemOrder order) const {
    auto it = _containers.find(order);
    return it == _containers.end() ? nullptr : it->second.Get();
}

void MergeItemLayer::AddItemInOrder(ItemNode* view, ItemOrder order) {
    if (!view || !view->GetItemData()) {
        return;
    }
    // Containers are made on first use and take the enumeration's value as their sorting order, so
    // Moving gets 10000 where Storage gets 6.
    Handle<Object>& container = _containers[order];
    if (!container) {
        Object& made = GetObject().AddChild(ItemRes::ItemOrderName(order));
        made.GetOrAdd<VTNode>().SetOrder(static_cast<int>(order));
        container = &made;
    }
    if (view->GetObject().Parent() != container.Get()) {
        const glm::vec2 local = view->Position2D();
        view->GetObject().SetParent(container.Get(), false);
        view->SetPosition2D(local);
    }
}

void MergeItemLayer::RemoveItem(ItemNode* view) {
    if (!view || !view->GetItemData()) {
        return;
    }
    // The entry is looked up by the item's present tile, so call this before the item moves or
    // leaves the view; otherwise the old entry is not found.
    auto it = _views.find(view->Key());
    // Only this very view: a view put on the tile meanwhile keeps its entry.
    if (it != _views.end() && it->second.Get() == view) {
        _views.erase(it);
    }
}

glm::vec2 MergeItemLayer::StorageItemPosition() const {
    // GetStorageItemNode looks at the same tile, row 6 and column 0; change both together.
    return GetObject().LocalToWorld(TileCentre(6, 0));
}

StorageItemNode* MergeItemLayer::GetStorageItemNode() const {
    return dynamic_cast<StorageItemNode*>(GetItemNode(6, 0));
}

// Effects

void MergeAnimationLayer::Init(MergeTilePage* board) {
    _board = board;
    SetContentSize(MergeTilePos::PageContentSize());
    UseSortingLayer(*this, MergeLayerOrder::AnimationLayer);
}

AnimationNode* MergeAnimationLayer::PlayOnce(AnimationType type, int32_t row, int32_t col, std::string_view name,
                                             std::string_view skin) {
    AnimationNode* effect = SpawnMergeEffect(type);
    if (!effect) {
        return nullptr;
    }
    effect->GetObject().SetParent(&GetObject(), false);
    effect->GetObject().SetLocalPosition2D(TileCentre(row, col));
    // The effect comes from a pool, so its scale is set anew in case an earlier use changed it.
    effect->GetObject().SetLocalScale2D({1.0f, 1.0f});
    effect->GetObject().SetActive(true);
    effect->PlaySpineAnimation(name, skin, false, true);
    return effect;
}

std::string MergeAnimationLayer::GetMergeShineName(const ItemData* item) {
    if (!item || !item->ItemCfg() || item->ItemCfg()->MaxLevel <= 0) {
        return {};
    }
    // Level 3 of 9 gives 0.333, just over 0.33, and so Merge2; level 6 gives 0.667, still Merge2;
    // level 7 gives 0.778 and Merge3. The check above keeps a MaxLevel of zero out of the
    // division.
    const float r = static_cast<float>(item->GetItemLevel()) / static_cast<float>(item->ItemCfg()->MaxLevel);
    if (r <= 0.33f) {
        return "Merge1";
    }
    return r <= 0.67f ? "Merge2" : "Merge3";
}

std::string MergeAnimationLayer::GetMergeShineSkin(const ItemData* item) {
    if (!item) {
        return {};
    }
    // Ids without a case, such as 5008, get Blue, so only a null item yields an empty skin.
    switch (static_cast<int32_t>(item->GetItemID())) {
        case 102:
            return "Green";
        case 502:
        case 1006:
        case 1007:
        case 5003:
        case 5005:
            return "Pink";
        case 503:
        case 1001:
        case 1004:
            return "Green";
        case 1003:
        case 5004:
            return "Yellow";
        case 1005:
        case 5002:
            return "Brown";
        case 5001:
            return "Orange";
        case 5006:
        case 5007:
        case 5009:
            return "Purple";
        default:
            return "Blue";
    }
}

void MergeAnimationLayer::PlayMergeShineAnimation(int32_t row, int32_t col, const ItemData* item) {
    const std::string name = GetMergeShineName(item);
    const std::string skin = GetMergeShineSkin(item);
    if (name.empty() || skin.empty()) {
        return;
    }
    PlayOnce(AnimationType::ItemMergeShine, row, col, name, skin);
}

Object* MergeAnimationLayer::PreviewOf(int32_t row, int32_t col) const {
    auto it = _previews.find(lb::TilePos{row, col}.Key());
    return it == _previews.end() ? nullptr : it->second.Get();
}

void MergeAnimationLayer::PlayMergeShowAnimation(int32_t row, int32_t col) {
    const int32_t key = lb::TilePos{row, col}.Key();
    Handle<Object>& preview = _previews[key];
    if (!preview) {
        // Kept on its tile for the whole scene and reused.
        Object& made = GetObject().AddChild("MergePreview");
        VTSprite::CreateWithAtlasName("Items-Indicator-Preview", "Glow", &made);
        made.SetLocalPosition2D(TileCentre(row, col));
        made.SetLocalScale2D({0.0f, 0.0f});
        made.SetActive(false);
        RotateTo(&made, -360.0f, 4.0f, RotateMode::Relative).Ease(Ease::Linear).Loops(-1);
        preview = &made;
    }
    float elapsed = 0.0f;
    auto& queue = _queues[key];
    if (!queue.empty()) {
        // Read before the tweens are killed. The time the front tween has run is taken off the new
        // grow, never below zero: after 0.1 seconds the grow lasts kPreviewGrowSeconds - 0.1.
        elapsed = queue.front().Elapsed();
    }
    for (TweenRef& tween : queue) {
        tween.Kill();
    }
    queue.clear();
    preview->SetActive(true);
    Handle<Object> target = preview;
    // Being alone in the cleared queue, this tween is the front one, so at its end it pops itself
    // and starts a shrink that was queued meanwhile.
    TweenRef grow =
        Sequence(this).Append(ScaleTo(target, 1.0f, std::max(0.0f, kPreviewGrowSeconds - elapsed))).Then([this, key] {
            auto& q = _queues[key];
            if (!q.empty()) {
                q.pop_front();
            }
            StartNext(key);
        });
    queue.push_back(grow);
}

// The finished tween must already be popped, or it would be played again instead of the next one.
void MergeAnimationLayer::StartNext(int32_t key) {
    auto& q = _queues[key];
    if (!q.empty()) {
        q.front().Play();
    }
}

// With animate, the shrink runs at once if the queue is empty and otherwise waits its turn.
// Cancelled during a grow, the queue holds grow, then shrink: the grow ends, pops itself, and
// StartNext plays the shrink. The completion is called only at the end of an animated shrink, not
// on the immediate hide, nor when the tile has no preview or queue.
void MergeAnimationLayer::CancelMergeShowAnimation(int32_t row, int32_t col, bool animate,
                                                   std::function<void()> completion) {
    const int32_t key = lb::TilePos{row, col}.Key();
    auto previewIt = _previews.find(key);
    auto queueIt = _queues.find(key);
    if (previewIt == _previews.end() || !previewIt->second || queueIt == _queues.end()) {
        return;
    }
    Handle<Object> preview = previewIt->second;
    auto& queue = queueIt->second;
    if (!animate) {
        for (TweenRef& tween : queue) {
            tween.Kill();
        }
        queue.clear();
        preview->SetActive(false);
        preview->SetLocalScale2D({0.0f, 0.0f});
        return;
    }
    SequenceBuilder shrink = Sequence(this)
                                 .Append(ScaleTo(preview, 0.0f, kPreviewShrinkSeconds))
                                 .Then([this, key, preview, completion = std::move(completion)] {
                                     if (preview) {
                                         preview->SetActive(false);
                                     }
                                     if (completion) {
                                         completion();
                                     }
                                     auto& q = _queues[key];
                                     if (!q.empty()) {
                                         q.pop_front();
                                     }
                                     StartNext(key);
                                 });
    // Tested before the push: once added, the shrink itself would make the queue non-empty, and a
    // lone paused shrink would have no earlier tween to start it.
    if (!queue.empty()) {
        shrink.Pause();
    }
    queue.push_back(shrink);
}

void MergeAnimationLayer::PlayAccelerateAnimation(int32_t row, int32_t col) {
    PlayOnce(AnimationType::Accelerate, row, col, "Accelerate");
}

void MergeAnimationLayer::PlayMergeItemUnlockAnimation(int32_t row, int32_t col, ItemLockLevel lock) {
    // Only Lv1 plays BoardBreak; every other lock level plays BoxBreak.
    PlayOnce(AnimationType::MergeItemUnlock, row, col, lock == ItemLockLevel::Lv1 ? "BoardBreak" : "BoxBreak");
}

void MergeAnimationLayer::PlayBoxBreakAnimation(int32_t row, int32_t col, ItemType type) {
    // The spelling is the animation name as handed to PlayOnce; Destory2 is for sources, Destory1
    // for every other kind.
    PlayOnce(AnimationType::ItemDestory, row, col, type == ItemType::Source ? "Destory2" : "Destory1");
}

}  // namespace lb::merge
