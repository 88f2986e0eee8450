// Producers putting new items on the board: the free-tile search in rings, the drop's flight, energy, and
// the automatic sources that fill their surroundings.

#include <cmath>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTNode.h"
#include "merge/board/BoxNode.h"
#include "merge/board/ItemNode.h"
#include "merge/board/ItemPools.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/board/SourceNode.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

namespace {
constexpr float kArcPerTile = MergeTilePageLayer::kSpawnArcFactor * MergeTileConstant::TileSize;
// Growth and shrinking, 0.3 + 0.2 s, together last as long as the flight's path,
// kSpawnPathSeconds.
constexpr float kGrowSeconds = 0.3f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kPeakScale = 1.5f;
constexpr float kNewTipShift = 0.22f;
}  // namespace

// Places one drop and returns true if it got a tile; CheckAutoSpawnItem repeats the call until it
// returns false. DidSpawnItem and the energy come after the tile has been found, so a full board
// reaches neither.
bool MergeTilePageLayer::SpawnItem(ItemNode* producer, bool clickToSpawn) {
    if (!producer || !producer->GetItemData() || !_mergeData || !_board) {
        return false;
    }
    const ItemPtr owner = producer->GetItemData();
    auto* source = dynamic_cast<SourceItemData*>(owner.get());
    const bool automatic = source && source->IsAuto();
    // Energy is asked for clicks on sources that are not automatic; a producer that is no
    // SourceItemData costs none.
    const bool needsEnergy = source && !automatic && clickToSpawn;
    if (needsEnergy && !_mergeData->GetEnergyData().CanSpawn()) {
        OnNoEnergySpawn.Raise();
        return false;
    }
    // The drop, the source's count, the energy spent and the board reach the file in one write.
    MergeData::SaveBatch batch(_mergeData.get());
    ItemPtr item = owner->Spawn(Host());
    if (!item) {
        return false;
    }
    // An automatic source working on its own may fill just the eight tiles around it; a click or
    // another kind of producer may use the whole board.
    const bool checkAll = clickToSpawn || !automatic;
    std::optional<lb::TilePos> tile = GetSpawnPos(owner->TilePos(), checkAll);
    if (!tile) {
        if (clickToSpawn) {
            OnShowTip.Raise(MergeTipType::BoardFull, producer->GetObject().WorldPosition());
            SoundManager::PlayEffect(SoundEffect::MergeFull);
        }
        return false;
    }
    item->SetTilePos(*tile);
    _board->SetItem(item);
    ItemNode& view = _pools->Spawn(item, _itemLayer ? &_itemLayer->GetObject() : &GetObject());
    if (_itemLayer) {
        _itemLayer->SetItemNode(&view);
    }
    if (auto* src = dynamic_cast<SourceItemData*>(item.get()); src && src->IsAuto()) {
        SubscribeAutoSource(view);
    }
    InvokeOnBoardChanged();
    view.OnStartMove();
    SetNodeAnimationStatus(&view, AnimationStatus::Actioning);
    view.SetPosition2D(producer->Position2D());
    SpawnFlight(view, producer->Position2D(), owner->TilePos(), *tile, true);
    SoundManager::PlayEffect(SoundEffect::MergeSourceShoot);

    auto* box = dynamic_cast<BoxItemData*>(owner.get());
    // Read before DidSpawnItem, which may end the box's full state.
    const bool boxWasFull = box && box->IsFull();
    producer->DidSpawnItem();
    if (boxWasFull) {
        OnCheckInfoPanel.Raise(owner);
    }
    if (needsEnergy) {
        _mergeData->UseEnergy(1);
        if (_mergeData->GetEnergyData().Energy() == 0) {
            OnEnergyDrained.Raise();
        }
    }
    OnDidSpawnItem.Raise(item);
    // This drop may have been the last for now. A box or one-time source then breaks, an automatic
    // source is subscribed to again, and others refresh the info panel, storage excepted.
    if (!owner->CanSpawn(Host())) {
        const bool usedUp = box || (source && source->IsOneTime());
        if (usedUp) {
            OnDidBreakProducer(*producer);
            return true;
        }
        if (automatic) {
            SubscribeAutoSource(*producer);
            if (ItemNode* selected = _selectedNode.Get()) {
                OnCheckInfoPanel.Raise(selected->GetItemData());
            }
            Save();
            return true;
        }
        if (owner->GetItemType() != ItemType::Storage) {
            OnCheckInfoPanel.Raise(owner);
        }
    }
    Save();
    return true;
}

// Frees the tile on the board at once but keeps the hidden view for 0.5 s before recycling it. The
// tile is copied for the timer, which by then can no longer rely on the view for it.
void MergeTilePageLayer::OnDidBreakProducer(ItemNode& producer) {
    const ItemPtr owner = producer.GetItemData();
    if (&producer == _selectedNode.Get()) {
        UnselectItemNode();
    }
    producer.SetActive(false);
    SoundManager::PlayEffect(SoundEffect::MergeBoxBreak);
    if (_animationLayer) {
        _animationLayer->PlayBoxBreakAnimation(owner->Row(), owner->Col(), owner->GetItemType());
    }
    _board->RemoveItem(owner);
    Handle<ItemNode> handle = &producer;
    const lb::TilePos tile = owner->TilePos();
    GetWorld().Timers().After(this, kBoxBreakDelay, [this, handle, tile] {
        if (ItemNode* view = handle.Get()) {
            // Removes the entry only if it is still this view: an item put on the tile meanwhile keeps its own.
            if (_itemLayer) {
                _itemLayer->RemoveItem(view);
            }
            _pools->Recycle(view);
        }
        CheckAutoSpawnItemAround(tile.Row, tile.Col);
    });
    OnCheckInfoPanel.Raise(nullptr);
    Save();
}

// Flies a drop along a curve to a point short of its tile in 0.5 s, then slides it the rest of the
// way in 0.3 s. The caller sets the view to Actioning, and the end of the flight sets it back.
void MergeTilePageLayer::SpawnFlight(ItemNode& view, glm::vec2 from, const lb::TilePos& fromTile, const lb::TilePos& to,
                                     bool reportNew) {
    const glm::vec2 land = GetFirstLandPosition(fromTile, to);
    const glm::vec2 end = GetTilePosition(to.Row, to.Col);
    // The bend grows with the distance: from (2,3) to (4,6), a is three times and b twice
    // kArcPerTile. Within one row b is 0, within one column a is 0.
    const float a = kArcPerTile * static_cast<float>(std::abs(to.Col - fromTile.Col));
    const float b = kArcPerTile * static_cast<float>(std::abs(to.Row - fromTile.Row));
    glm::vec2 c1;
    glm::vec2 c2;
    // Towards greater y the drop leaves along y and arrives along x. Otherwise it leaves along x
    // and reaches the landing point from the side of greater y.
    if (land.y > from.y) {
        c1 = {from.x, from.y + b};
        c2 = land.x > from.x ? glm::vec2{land.x - a, land.y} : glm::vec2{land.x + a, land.y};
    } else {
        c1 = land.x > from.x ? glm::vec2{from.x + a, from.y} : glm::vec2{from.x - a, from.y};
        c2 = {land.x, land.y + b};
    }
    view.SetPosition2D(from);
    view.SetScale(0.0f);
    Handle<Object> object = &view.GetObject();
    Handle<ItemNode> handle = &view;
    std::weak_ptr<ItemData> shown = view.GetItemData();
    // A short streak behind the drop.
    VTSprite& trail = VTSprite::CreateWithAtlasName("Items-Indicator-Trail", "ItemSpawnTrail", &view.GetObject());
    trail.SetOrder(ItemNode::BgOrder);
    trail.SetOpacity(0.0f);
    Handle<Object> trailObject = &trail.GetObject();
    FadeTo(trailObject, 0.8f, 0.25f);
    Sequence(&view)
        .Append(PathTo(object, {{land, c1, c2}}, kSpawnPathSeconds).Ease(Ease::OutSine))
        .Insert(0.0f, ScaleTo(object, kPeakScale, kGrowSeconds).Ease(Ease::OutSine))
        .Insert(kGrowSeconds, ScaleTo(object, 1.0f, kShrinkSeconds).Ease(Ease::InOutSine))
        .Insert(kGrowSeconds, FadeTo(trailObject, 0.0f, kShrinkSeconds))
        .Then([this, handle, shown, end, reportNew] {
            ItemNode* node = handle.Get();
            auto item = shown.lock();
            if (!node || node->GetItemData() != item) {
                return;
            }
            node->PlayLandAnimation();
            // reportNew is tested first, so a flight without it, such as a bubble's, does not
            // enter the item as collected either.
            if (reportNew && _mergeData && _mergeData->CheckCollectNewItem(*item)) {
                // Beside the tile where the board stands now: the scene slides and scales the board to fit.
                const glm::vec2 beside{end.x + kNewTipShift, end.y};
                const Object* plane = node->GetObject().Parent();
                OnShowTip.Raise(MergeTipType::NewItem, plane ? plane->LocalToWorld(beside) : beside);
            }
        })
        .Append(MoveTo(object, end, kSpawnSettleSeconds).Ease(Ease::OutSine))
        .Then([this, handle, shown, trailObject] {
            // The streak is a child of the pooled view, so it goes before the check below can
            // return; otherwise it could stay on a view that now shows another item.
            if (trailObject) {
                trailObject->Destroy();
            }
            ItemNode* node = handle.Get();
            if (!node || node->GetItemData() != shown.lock()) {
                return;
            }
            SetNodeAnimationStatus(node, AnimationStatus::None);
            node->OnMoveEnded(node == _selectedNode.Get());
        });
}

// Free tiles

std::optional<lb::TilePos> MergeTilePageLayer::GetSpawnPos(const std::optional<lb::TilePos>& centre,
                                                           bool checkAll) const {
    if (!centre || IsTilePosInvalid(centre->Row, centre->Col)) {
        return std::nullopt;
    }
    const int32_t row = centre->Row;
    const int32_t col = centre->Col;
    // Nearer rings are tried first, and the centre itself is not tried. With 6 as the last row and
    // 8 as the last column, rings beyond the farthest edge lie wholly off the board: from (2,3)
    // the limit is max(4, 2, 5, 3) = 5, from a corner 8.
    const int32_t rings = checkAll ? std::max(std::max(6 - row, row), std::max(8 - col, col)) : 1;
    for (int32_t k = 1; k <= rings; ++k) {
        if (auto tile = GetSpiralPos(*centre, k)) {
            return tile;
        }
    }
    return std::nullopt;
}

// Walks the 8 * ring cells around the centre and gives the first free one. It starts one step past
// a corner and reaches that corner last: around (2,3) with ring 1 the order is (1,3), (1,4),
// (2,4), (3,4), (3,3), (3,2), (2,2), (1,2).
std::optional<lb::TilePos> MergeTilePageLayer::GetSpiralPos(const lb::TilePos& centre, int32_t ring) const {
    if (ring < 1 || ring > 8 || !_board) {
        return std::nullopt;
    }
    const lb::TilePos start{centre.Row - ring, centre.Col - ring};
    lb::TilePos cell = start;
    glm::ivec2 step{0, 1};
    for (int32_t i = 0; i < 8 * ring; ++i) {
        cell.Row += step.x;
        cell.Col += step.y;
        const int32_t dr = cell.Row - centre.Row;
        const int32_t dc = cell.Col - centre.Col;
        // On a ring the two distances are equal at the corners alone, so the walk turns there.
        // Cells off the board are walked too, though not offered, to keep the path whole.
        if (std::abs(dr) == std::abs(dc)) {
            step = GetDifferenceIncre(dr, dc);
        }
        if (!IsTilePosInvalid(cell.Row, cell.Col) && _board->IsTileFree(cell.Row, cell.Col)) {
            return lb::TilePos{cell.Row, cell.Col};
        }
    }
    return std::nullopt;
}

// Gives the step to take from a ring's corner, x for the row and y for the column. If either
// difference is 0 the cell is no corner and the step is zero.
glm::ivec2 MergeTilePageLayer::GetDifferenceIncre(int32_t rowDiff, int32_t colDiff) {
    if (rowDiff < 0 && colDiff < 0) {
        return {0, 1};
    }
    if (rowDiff < 0 && colDiff > 0) {
        return {1, 0};
    }
    if (rowDiff > 0 && colDiff > 0) {
        return {0, -1};
    }
    if (rowDiff > 0 && colDiff < 0) {
        return {-1, 0};
    }
    return {0, 0};
}

// Finds the point on the line between the tiles where the longer axis is still 0.335 short of the
// target. For positions (0,0) and (1,2) that axis is y: y = 2 - 0.335 = 1.665 and x = 1 * 1.665 /
// 2 = 0.8325.
glm::vec2 MergeTilePageLayer::GetFirstLandPosition(const std::optional<lb::TilePos>& from,
                                                   const std::optional<lb::TilePos>& to) {
    if (!from || !to) {
        return {0.0f, 0.0f};
    }
    const glm::vec2 f = GetTilePosition(from->Row, from->Col);
    const glm::vec2 t = GetTilePosition(to->Row, to->Col);
    // Equal coordinates are handled first, so the divisions below do not meet a zero dx or dy.
    if (VTNumber::IsFloatEqual(f.x, t.x)) {
        return t.y < f.y ? glm::vec2{t.x, t.y + kLandingOffset} : glm::vec2{t.x, t.y - kLandingOffset};
    }
    if (VTNumber::IsFloatEqual(f.y, t.y)) {
        return f.x > t.x ? glm::vec2{t.x + kLandingOffset, t.y} : glm::vec2{t.x - kLandingOffset, t.y};
    }
    const float dx = t.x - f.x;
    const float dy = t.y - f.y;
    if (std::abs(dy) > std::abs(dx)) {
        const float y = t.y > f.y ? t.y - kLandingOffset : t.y + kLandingOffset;
        return {f.x + dx * (y - f.y) / dy, y};
    }
    const float x = t.x > f.x ? t.x - kLandingOffset : t.x + kLandingOffset;
    return {x, f.y + dy * (x - f.x) / dx};
}

std::optional<lb::TilePos> MergeTilePageLayer::GetEmptyPos() const {
    if (!_board) {
        return std::nullopt;
    }
    return _board->GetEmptyPos();
}

// Automatic sources

void MergeTilePageLayer::CheckAutoSpawnItem(const ItemPtr& item) {
    // Lets an automatic source drop until SpawnItem returns false. The layer's view must show this
    // very item, and an item in motion is left alone, which is why the moves call this again when
    // they end.
    if (!item || item->IsEmpty() || !_itemLayer) {
        return;
    }
    auto* view = dynamic_cast<SourceNode*>(_itemLayer->GetItemNode(item->Key()));
    auto* source = dynamic_cast<SourceItemData*>(item.get());
    if (!view || !source || view->GetItemData() != item || !source->IsAuto() ||
        item->AnimationStatus() != AnimationStatus::None) {
        return;
    }
    // Bounded by the board: each drop takes a free neighbour.
    for (int i = 0; i < MergeTileConstant::MaxRow * MergeTileConstant::MaxCol && SpawnItem(view, false); ++i) {
    }
}

void MergeTilePageLayer::CheckAutoSpawnItemAround(int32_t row, int32_t col) {
    // Meant for a tile that may have come free; if it has been taken since, nothing happens. The
    // first neighbouring source to fill it wins, and the others find it occupied when SpawnItem
    // searches.
    if (IsTilePosInvalid(row, col) || !_board || !_board->IsTileFree(row, col)) {
        return;
    }
    for (int32_t dr = -1; dr <= 1; ++dr) {
        for (int32_t dc = -1; dc <= 1; ++dc) {
            if (dr != 0 || dc != 0) {
                CheckAutoSpawnItemAt(row + dr, col + dc);
            }
        }
    }
}

void MergeTilePageLayer::CheckAutoSpawnItemAt(int32_t row, int32_t col) {
    if (IsTilePosInvalid(row, col) || !_board) {
        return;
    }
    // A tile without an item may give null here, which CheckAutoSpawnItem turns away.
    CheckAutoSpawnItem(_board->GetItemData(row, col));
}

}  // namespace lb::merge
