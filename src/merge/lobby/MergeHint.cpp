/*
 * Finds one useful move on the merge board and shows it, either as two items wobbling towards each
 * other or as a hand tapping one tile. CheckHint drives it: it gathers mergeable pairs into lists
 * by kind, picks one from the first list that has any, and falls back to single tiles worth
 * tapping when there is no pair. The chosen views go into _hintingNodes together with the items
 * they showed, and the wobble, the hand and the stop logic rely on that record. Each wobble cycle
 * checks that the board still matches the record before it starts the next. StopHint restores the
 * drawing order first and clears the record last, so a new search can begin.
 */
#include "merge/lobby/MergeHint.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/random/ExtensionsClass.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeScene.h"
#include "merge/orders/MergeOrder.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/MergeHud.h"
#include "puzzle/level/guide/GuideWidgets.h"

namespace lb::merge {

namespace {

constexpr const char* kGuideAtlas = "Common/Guide.png";

bool SameTiles(const TilePos& a, const TilePos& b) {
    return a.Row == b.Row && a.Col == b.Col;
}

}  // namespace

// Compares pairs without regard to order: {5,3}-{5,4} equals {5,4}-{5,3}. A pair with a missing
// end equals nothing, not even another incomplete pair.
bool MergeHint::HintPos::IsSame(const std::optional<TilePos>& a, const std::optional<TilePos>& b) const {
    if (!Pos1 || !Pos2 || !a || !b) {
        return false;
    }
    return (SameTiles(*Pos1, *a) && SameTiles(*Pos2, *b)) || (SameTiles(*Pos1, *b) && SameTiles(*Pos2, *a));
}

bool MergeHint::HintPos::IsSame(const HintPos& other) const {
    return IsSame(other.Pos1, other.Pos2);
}

// Returns null without a template loader or when the built template carries no MergeHint. The
// atlas load is matched by exactly one unload: the hint takes over that duty through _atlasHeld,
// and if there is no hint the load is undone here.
MergeHint* MergeHint::Create(MergeScene& scene, Object* parent) {
    if (!TemplateLoader::HasInstance()) {
        return nullptr;
    }
    // The hand's atlas is held while the hint lives; it is looked up as the template builds.
    const bool held = Assets::HasInstance() && Assets::Instance().Atlases().Load(kGuideAtlas);
    Object* built = TemplateLoader::Instance().Instantiate(kTemplate, scene.GetWorld(), parent);
    MergeHint* hint = built ? built->Get<MergeHint>() : nullptr;
    if (hint) {
        hint->_atlasHeld = held;
        hint->Init(scene);
    } else if (held) {
        Assets::Instance().Atlases().Unload(kGuideAtlas);
    }
    return hint;
}

// Uses StopMergeAnimation rather than StopHint, so no stop event is raised and no view is
// reordered during teardown. Clearing _atlasHeld keeps a repeated call from unloading the atlas
// twice.
void MergeHint::OnDestroy() {
    StopMergeAnimation();
    if (_atlasHeld && Assets::HasInstance()) {
        Assets::Instance().Atlases().Unload(kGuideAtlas);
    }
    _atlasHeld = false;
    VTNode::OnDestroy();
}

void MergeHint::Init(MergeScene& scene) {
    _mergeScene = &scene;
    _mergeTilePageLayer = scene.GetMergeTilePageLayer();
    Object& self = GetObject();
    _container = Handle<Object>(self.Find("Container"));
    if (_container) {
        // The container takes the board's scale, so the hand inside it is sized like the tiles it
        // points at.
        _container->SetLocalScale2D({scene.TilePageLayerScale(), scene.TilePageLayerScale()});
        if (Object* hand = _container->Find("GuideHand")) {
            _guideHand = Handle<GuideHand>(hand->Get<GuideHand>());
        }
    }
    if (_guideHand) {
        _guideHand->HiddenHand();
    }
    // The handlers below capture this handle by value and test it on each raise, since the board
    // can be gone by the time a hint starts or stops.
    Handle<MergeTilePageLayer> board = _mergeTilePageLayer;
    OnStartNodeHint.Add(this, [board](ItemNode* view) {
        if (!view) {
            return;
        }
        // A free item that leans onto a sealed one is drawn over it.
        const bool locked = view->GetItemData() && view->GetItemData()->IsLocked();
        view->SetOrder(locked ? LOCKED_ORDER : NORMAL_ORDER);
        if (board && board->GetMergeItemLayer()) {
            board->GetMergeItemLayer()->ReOrderActioning(view);
        }
    });
    OnStopNodeHint.Add(this, [board](ItemNode* view) {
        if (view && board && board->GetMergeItemLayer()) {
            board->GetMergeItemLayer()->ReOrderNormal(view);
            view->Reorder();
        }
    });
}

// Tap hints are for players who have not yet claimed one particular album rank reward. Without a
// board or save data the answer is no.
bool MergeHint::CanShowClickHint() const {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    const auto& merge = board ? board->GetMergeData() : nullptr;
    return merge && !merge->GetAlbumData().HasClaimedReward(MergeCfgConstant::ClickHintCloseAlbum,
                                                            MergeCfgConstant::ClickHintCloseRank);
}

// Copies the page's items in random order. CheckBox, CheckUnlockedBox and CheckSource take the
// first match they meet, so this shuffle is what makes their choice random. Without a page the
// list is empty and those searches find nothing.
std::vector<ItemPtr> MergeHint::ShuffledItems() const {
    std::vector<ItemPtr> items;
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    MergeTilePage* page = board ? board->GetMergeTilePage() : nullptr;
    if (!page) {
        return items;
    }
    for (const auto& [key, item] : page->ItemDatas()) {
        items.push_back(item);
    }
    ExtensionsClass::Shuffle(items);
    return items;
}

ItemNode* MergeHint::ViewAt(const TilePos& tile) const {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    MergeItemLayer* layer = board ? board->GetMergeItemLayer() : nullptr;
    return layer ? layer->GetItemNode(tile.Row, tile.Col) : nullptr;
}

// An item is held when some order in the panel counts it as its own and that order's IsNoneChecked
// is false. If the panel can't be reached nothing is held; CheckMerge refuses to run in that case,
// while CheckLock goes on and treats the items as free.
bool MergeHint::IsHeldForOrder(const ItemData& item) const {
    MergeScene* scene = _mergeScene.Get();
    MergeLeftUI* left = scene ? scene->GetMergeLeftUI() : nullptr;
    MergeOrderPanel* panel = left ? left->GetMergeOrderPanel() : nullptr;
    if (!panel) {
        return false;
    }
    for (const Handle<MergeOrder>& order : panel->Orders()) {
        if (order && order->IsOrderItem(&item) && !order->IsNoneChecked()) {
            return true;
        }
    }
    return false;
}

// Reads as 0 without save data, which fails the "at least 1" test of the searches that need
// energy.
int32_t MergeHint::Energy() const {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    const auto& merge = board ? board->GetMergeData() : nullptr;
    return merge ? merge->GetEnergyData().Energy() : 0;
}

// Returns false when there is no board, when a hint is already running, or when nothing was found.
// The order of the checks is the priority: opening a sealed item, then a plain merge, then the
// taps.
bool MergeHint::CheckHint() {
    if (!_mergeTilePageLayer || IsMergeHinting()) {
        return false;
    }
    // The lists hold tile positions from the previous search, which may no longer match the board,
    // so they are emptied before new pairs are added.
    _source.clear();
    _box.clear();
    _cash.clear();
    _energy.clear();
    _other.clear();
    HintPos pair;
    // CheckMerge can share the lists with CheckLock, because CheckLock fails only when all of them
    // are still empty.
    if (CheckLock(pair) || CheckMerge(pair)) {
        StartHint(pair);
        return true;
    }
    // True here means the search is settled, not that something is on screen: with tap hints
    // closed, no hint starts.
    if (!CanShowClickHint()) {
        return true;
    }
    TilePos tile;
    // Ready currency comes first as it needs neither energy nor a free tile; opened boxes and
    // sources need both and come last.
    if (CheckCurrency(tile) || CheckBox(tile) || CheckUnlockedBox(tile) || CheckSource(tile)) {
        StartHint(tile);
        return true;
    }
    return false;
}

// Looks for a sealed item that a free one can be merged into. Only lock level Lv1 counts, and
// items at top level are skipped. The partner must be free and not held for an order, so the hint
// doesn't use up something an order is waiting for.
bool MergeHint::CheckLock(HintPos& found) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    MergeTilePage* page = board ? board->GetMergeTilePage() : nullptr;
    if (!page) {
        return false;
    }
    for (const ItemPtr& item : ShuffledItems()) {
        if (!item || item->LockLevel() != ItemLockLevel::Lv1 || item->IsMaxLevel()) {
            continue;
        }
        for (const auto& [key, partner] : page->ItemDatas()) {
            if (!partner || partner == item || partner->IsEmpty() || partner->IsLocked() || IsHeldForOrder(*partner) ||
                !partner->CanMerge(*item)) {
                continue;
            }
            // The sealed item goes first, so its type decides which list the pair joins.
            TryAdd({TilePos(item->Row(), item->Col()), TilePos(partner->Row(), partner->Col())});
        }
    }
    const std::optional<HintPos> pick = GetHintPos();
    if (pick) {
        found = *pick;
    }
    return pick.has_value();
}

// Pairs two free items. The inner loop runs over the whole page, so a pair A-B can turn up again
// as B-A; TryAdd drops the second.
bool MergeHint::CheckMerge(HintPos& found) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    MergeTilePage* page = board ? board->GetMergeTilePage() : nullptr;
    if (!page || page->ItemDatas().empty() || !_mergeScene || !_mergeScene->GetMergeLeftUI() ||
        !_mergeScene->GetMergeLeftUI()->GetMergeOrderPanel()) {
        return false;
    }
    for (const ItemPtr& item : ShuffledItems()) {
        if (!item || item->IsEmpty() || item->IsLocked() || item->IsMaxLevel() || IsHeldForOrder(*item)) {
            continue;
        }
        for (const auto& [key, partner] : page->ItemDatas()) {
            if (!partner || partner == item || partner->IsEmpty() || partner->IsLocked() || !partner->CanMerge(*item)) {
                continue;
            }
            TryAdd({TilePos(item->Row(), item->Col()), TilePos(partner->Row(), partner->Col())});
        }
    }
    const std::optional<HintPos> pick = GetHintPos();
    if (pick) {
        found = *pick;
    }
    return pick.has_value();
}

// Files the pair under the type of the item at Pos1. Currency other than energy and cash, and item
// types not named here, get no list and are never hinted as pairs.
void MergeHint::TryAdd(const HintPos& pair) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    MergeTilePage* page = board ? board->GetMergeTilePage() : nullptr;
    if (!pair.Pos1 || !pair.Pos2 || !page) {
        return;
    }
    const ItemPtr first = page->GetItemData(pair.Pos1->Row, pair.Pos1->Col);
    if (!first) {
        return;
    }
    std::vector<HintPos>* list = nullptr;
    switch (first->GetItemType()) {
        case ItemType::Base:
            list = &_other;
            break;
        case ItemType::Source:
            list = &_source;
            break;
        case ItemType::Box:
            list = &_box;
            break;
        case ItemType::Currency:
            list = first->GetItemID() == ItemID::Energy ? &_energy
                   : first->GetItemID() == ItemID::Cash ? &_cash
                                                        : nullptr;
            break;
        default:
            break;
    }
    // Without this test a pair met from both ends would sit in the list twice and be drawn twice
    // as often as a pair met once.
    if (!list || std::any_of(list->begin(), list->end(), [&pair](const HintPos& p) { return p.IsSame(pair); })) {
        return;
    }
    list->push_back(pair);
}

// Takes a random pair from the first list that isn't empty. With one source pair and ten in
// _other, the source pair is chosen every time; chance only decides within a list. Nullopt means
// all five lists are empty.
std::optional<MergeHint::HintPos> MergeHint::GetHintPos() {
    for (const std::vector<HintPos>* list : {&_source, &_box, &_cash, &_energy, &_other}) {
        if (!list->empty()) {
            return ExtensionsClass::GetRandomItem(*list);
        }
    }
    return std::nullopt;
}

// Only free currency at top level is offered for a tap; lower levels are left to the merge
// searches. Energy is considered only when there is no such cash.
bool MergeHint::CheckCurrency(TilePos& found) {
    std::vector<ItemPtr> cash;
    std::vector<ItemPtr> energy;
    for (const ItemPtr& item : ShuffledItems()) {
        if (!item || item->IsLocked() || item->GetItemType() != ItemType::Currency || !item->IsMaxLevel()) {
            continue;
        }
        if (item->GetItemID() == ItemID::Cash) {
            cash.push_back(item);
        } else if (item->GetItemID() == ItemID::Energy) {
            energy.push_back(item);
        }
    }
    const std::vector<ItemPtr>& pool = cash.empty() ? energy : cash;
    if (pool.empty()) {
        return false;
    }
    const ItemPtr pick = ExtensionsClass::GetRandomItem(pool);
    found = TilePos(pick->Row(), pick->Col());
    return true;
}

// Looks for a box whose unlocking can be started. Two locks are involved: IsLocked is the board's
// seal on the item, IsBoxLocked the box's own lock, and a match has the first open and the second
// closed.
bool MergeHint::CheckBox(TilePos& found) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    const auto& merge = board ? board->GetMergeData() : nullptr;
    if (!merge) {
        return false;
    }
    // While one box is still unlocking, no other is suggested. IsUnlockingBox is tested first
    // because the box data is dereferenced right after it.
    if (board->IsUnlockingBox() && board->UnlockingBoxData()->IsUnlocking(*merge)) {
        return false;
    }
    for (const ItemPtr& item : ShuffledItems()) {
        auto* box = dynamic_cast<BoxItemData*>(item.get());
        if (!box || box->IsLocked() || !box->IsBoxLocked(*merge) || box->IsUnlocking(*merge)) {
            continue;
        }
        found = TilePos(item->Row(), item->Col());
        return true;
    }
    return false;
}

// Looks for an unsealed box whose own lock is already open. A full board or less than 1 energy
// ends the search before any item is looked at.
bool MergeHint::CheckUnlockedBox(TilePos& found) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    const auto& merge = board ? board->GetMergeData() : nullptr;
    MergeTilePage* page = board ? board->GetMergeTilePage() : nullptr;
    if (!merge || !page || page->IsFull() || Energy() < 1) {
        return false;
    }
    for (const ItemPtr& item : ShuffledItems()) {
        auto* box = dynamic_cast<BoxItemData*>(item.get());
        if (!box || box->IsLocked() || box->IsBoxLocked(*merge)) {
            continue;
        }
        found = TilePos(item->Row(), item->Col());
        return true;
    }
    return false;
}

bool MergeHint::CheckSource(TilePos& found) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    const auto& merge = board ? board->GetMergeData() : nullptr;
    MergeTilePage* page = board ? board->GetMergeTilePage() : nullptr;
    if (!merge || !page || page->IsFull() || Energy() < 1) {
        return false;
    }
    for (const ItemPtr& item : ShuffledItems()) {
        // CanSpawn is asked per source, on top of the shared energy and space tests, so a source
        // that can't give anything now is passed over.
        if (!item || item->IsLocked() || item->GetItemType() != ItemType::Source || !item->CanSpawn(*merge)) {
            continue;
        }
        found = TilePos(item->Row(), item->Col());
        return true;
    }
    return false;
}

// Shows a merge hint. Both views and their items are checked before the first event is raised, so
// a pair that can't be shown leaves the drawing order untouched.
void MergeHint::StartHint(const HintPos& pair) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    if (!board || !board->GetMergeItemLayer() || !pair.Pos1 || !pair.Pos2) {
        return;
    }
    ItemNode* first = ViewAt(*pair.Pos1);
    ItemNode* second = ViewAt(*pair.Pos2);
    if (!first || !second || !first->GetItemData() || !second->GetItemData()) {
        return;
    }
    OnStartNodeHint.Raise(first);
    OnStartNodeHint.Raise(second);
    // With a sealed item in the pair, the orders set by the start handler must stay, as they keep
    // the free item drawn above the sealed one. Only two free items go through Reorder.
    if (!first->GetItemData()->IsLocked() && !second->GetItemData()->IsLocked()) {
        first->Reorder();
        second->Reorder();
    }
    StartMergeAnimation(*first, *second);
}

void MergeHint::StartMergeAnimation(ItemNode& first, ItemNode& second) {
    if (IsMergeHinting()) {
        return;
    }
    // Both entries are stored before any wobble starts, because PlayMergeHintAnimation finds its
    // view by index in this list.
    _hintingNodes.push_back({Handle<ItemNode>(&first), first.GetItemData()});
    _hintingNodes.push_back({Handle<ItemNode>(&second), second.GetItemData()});
    const glm::vec2 a = first.GetObject().LocalPosition2D();
    const glm::vec2 b = second.GetObject().LocalPosition2D();
    // Normalising a zero vector would give NaN positions, so views at the same spot get no
    // direction and only pulse. Otherwise, with a at (0,0) and b at (134,0), the first leans along
    // (1,0) and the second along (-1,0).
    const glm::vec2 towards = glm::length(b - a) > 0.0f ? glm::normalize(b - a) : glm::vec2{0.0f};
    for (std::size_t i = 0; i < _hintingNodes.size(); ++i) {
        // A sealed item pulses in place; a free one leans towards its partner.
        const bool locked = _hintingNodes[i].item->IsLocked();
        PlayMergeHintAnimation(i, locked ? glm::vec2{0.0f} : (i == 0 ? towards : -towards), 1);
    }
}

// Checks both sides of the record: the view must still show the recorded item, and the page must
// still hold that item at the item's own row and column. The first fails when a view is reused,
// the second when the item has left the board.
bool MergeHint::IsStillHinted(const Hinted& hinted) const {
    ItemNode* view = hinted.view.Get();
    if (!view || view->GetItemData() != hinted.item || !hinted.item) {
        return false;
    }
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    MergeTilePage* page = board ? board->GetMergeTilePage() : nullptr;
    return page && page->GetItemData(hinted.item->Row(), hinted.item->Col()) == hinted.item;
}

// Plays one wobble, out and back, then calls itself for the next. Cycles count from 1 to
// ANIMATION_ITERATION; the last one adds the rest and the count returns to 1. If the count were 2,
// it would run wobble, wobble, rest, wobble and so on. A zero direction leaves just the scaling to
// 1.2 and back.
void MergeHint::PlayMergeHintAnimation(std::size_t index, glm::vec2 direction, int cycle) {
    if (index >= _hintingNodes.size() || !IsStillHinted(_hintingNodes[index])) {
        return;
    }
    ItemNode* view = _hintingNodes[index].view.Get();
    VTSprite* picture = view->ItemSprite();
    if (!picture) {
        return;
    }
    Handle<Object> sprite(&picture->GetObject());
    Handle<MergeHint> me(this);
    // Each hinted view keeps its own place in the list, so stopping the hint always finds every wobble.
    if (_sequences.size() <= index) {
        _sequences.resize(index + 1);
    }
    _sequences[index] = Sequence(this)
                            .Append(MoveTo(sprite, direction * kWobbleDistance, kOutSeconds).Ease(Ease::OutCubic))
                            .Join(ScaleTo(sprite, 1.2f, kOutSeconds).Ease(Ease::OutCubic))
                            .Append(MoveTo(sprite, {0.0f, 0.0f}, kBackSeconds).Ease(Ease::OutSine))
                            .Join(ScaleTo(sprite, 1.0f, kBackSeconds).Ease(Ease::OutCubic))
                            .AppendInterval(cycle == ANIMATION_ITERATION ? kRestSeconds : 0.0f)
                            .Then([me, index, direction, cycle] {
                                // The handle covers a hint destroyed meanwhile, and the index test
                                // a hint stopped meanwhile, since stopping empties _sequences.
                                if (!me || index >= me->_sequences.size()) {
                                    return;
                                }
                                const int next = cycle >= ANIMATION_ITERATION ? 1 : cycle + 1;
                                if (index < me->_hintingNodes.size() && !me->IsStillHinted(me->_hintingNodes[index])) {
                                    // The view shows another item now: the hint is over.
                                    me->StopHint();
                                    return;
                                }
                                me->PlayMergeHintAnimation(index, direction, next);
                            })
                            .RealTime();
}

// Shows a tap hint: the view is recorded and raised like a merge view, but the hand moves instead
// of the item.
void MergeHint::StartHint(const TilePos& tile) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    if (!_guideHand || !board || !board->GetMergeItemLayer() || !_container) {
        return;
    }
    ItemNode* view = ViewAt(tile);
    if (!view || !view->GetItemData()) {
        return;
    }
    OnStartNodeHint.Raise(view);
    _hintingNodes.push_back({Handle<ItemNode>(view), view->GetItemData()});
    // The hand is placed in container space while the view lives in the board's, so the position
    // goes through world space.
    const glm::vec2 at = _container->WorldToLocal(view->GetObject().WorldPosition());
    _guideHand->ShowHandDoubleClick(at);
}

bool MergeHint::IsHandShown() const {
    return _guideHand && _guideHand->GetObject().ActiveSelf() && _guideHand->IsAnimating();
}

std::vector<ItemPtr> MergeHint::HintedItems() const {
    std::vector<ItemPtr> items;
    for (const Hinted& hinted : _hintingNodes) {
        if (IsStillHinted(hinted)) {
            items.push_back(hinted.item);
        }
    }
    return items;
}

// The stop events must come before StopMergeAnimation, which empties the list they are raised
// from. Calling this with no hint running just hides the hand.
void MergeHint::StopHint() {
    for (const Hinted& hinted : _hintingNodes) {
        // A view recycled meanwhile belongs to another item: it is not ours to reorder.
        if (IsStillHinted(hinted)) {
            OnStopNodeHint.Raise(hinted.view.Get());
        }
    }
    StopMergeAnimation();
    if (_guideHand) {
        _guideHand->HiddenHand();
    }
}

// Killing a sequence leaves the picture where it was, at worst kWobbleDistance away and at scale
// 1.2, so each one is eased back to rest. This includes views that now show another item, since
// the offset belongs to the view's picture and would otherwise stay on the new item.
void MergeHint::StopMergeAnimation() {
    for (TweenRef& sequence : _sequences) {
        sequence.Kill();
    }
    _sequences.clear();
    for (const Hinted& hinted : _hintingNodes) {
        ItemNode* view = hinted.view.Get();
        VTSprite* picture = view ? view->ItemSprite() : nullptr;
        if (!picture) {
            continue;
        }
        Handle<Object> sprite(&picture->GetObject());
        // Tweens still running on the picture would compete with the two that bring it to rest.
        KillTweens(sprite.Get());
        MoveTo(sprite, {0.0f, 0.0f}, kStopSeconds).Ease(Ease::OutCubic).RealTime();
        ScaleTo(sprite, 1.0f, kStopSeconds).Ease(Ease::OutCubic).RealTime();
    }
    _hintingNodes.clear();
}

namespace {
// Registers the component under the name "MergeHint" with no template fields; what the hint needs
// from the scene is set in Init instead.
const ComponentRegistrar<MergeHint> kMergeHint("MergeHint", [](ComponentFields<MergeHint>&) {});
}  // namespace

}  // namespace lb::merge
