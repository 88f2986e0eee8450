// The merge scene's order claims and its currency flights.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/animation/AnimationType.h"
#include "framework/random/VTRandom.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTImage.h"
#include "merge/board/ItemNode.h"
#include "merge/board/ItemPools.h"
#include "merge/board/ItemRes.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeGuideLayer.h"
#include "merge/lobby/MergeScene.h"
#include "merge/orders/MergeOrder.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/AlbumButton.h"
#include "merge/scene/EnergyPanel.h"
#include "merge/scene/InventoryButton.h"
#include "merge/scene/ItemReconfirmAlert.h"

namespace lb::merge {

namespace {

// Takes an order from the tap on its card to the cash landing on the album button. CheckClaimOrder
// looks for the items on the board and asks before using the bag; ClaimOrderAction then changes
// board, order and cash in one batch, while SubmitOrderAction and PlayCollectCurrencyAnimation
// only show what is already recorded. The panel is locked from the claim until the cash starts to
// fly. Delayed steps hold handles and test them, because cards, views and icons can be gone by the
// time they run.
std::shared_ptr<MergeData> CurrentMerge() {
    auto user = DataManager::CurrentUser();
    return user ? user->MergeData() : nullptr;
}

// The rows of an order in order, the second only when asked for.
std::vector<ItemCfgPtr> OrderRows(const MergeOrder& order) {
    std::vector<ItemCfgPtr> rows;
    if (ItemCfgPtr first = order.OrderItem1()) {
        rows.push_back(first);
    }
    if (ItemCfgPtr second = order.OrderItem2()) {
        rows.push_back(second);
    }
    return rows;
}

void PlayEffectAt(Object* layer, AnimationType type, glm::vec2 local, std::string_view name) {
    AnimationPools* pools = AnimationPools::Instance();
    const std::string address = AnimationRes::GetAnimationPrefabFile(type);
    // A missing layer, pool or prefab means no effect and no error. The prefab is looked up before
    // Spawn, so nothing is taken from the pool without being shown.
    if (!layer || !pools || address.empty() || !TemplateLoader::HasInstance() ||
        !TemplateLoader::Instance().Exists(address)) {
        return;
    }
    AnimationNode* effect = pools->Spawn(type);
    if (!effect) {
        return;
    }
    // The position is local to the layer, so the parent is set first, without keeping the old
    // world position.
    effect->GetObject().SetParent(layer, false);
    effect->GetObject().SetLocalPosition2D(local);
    effect->GetObject().SetActive(true);
    effect->PlaySpineGraphic(name, {}, false, true);
}

}  // namespace

void MergeScene::WireOrders() {
    MergeOrderPanel* panel = _mergeLeftUI ? _mergeLeftUI->GetMergeOrderPanel() : nullptr;
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    if (!panel || !board) {
        return;
    }
    panel->SubscribeClaimListener([this](MergeOrder* order) { CheckClaimOrder(order); });
    // A tap on an item a card asks for tells about that item.
    panel->SubscribeItemListener([this](const ItemCfg* row) {
        if (row && _enableTouch) {
            ShowItemInfoAlert(*row);
        }
    });
    // The board's events hold the panel through a handle, so a board change that arrives after the
    // panel is gone does nothing.
    Handle<MergeOrderPanel> orders = panel;
    board->OnBoardChanged.Add(this, [orders](const std::map<int32_t, Handle<ItemNode>>& views) {
        if (orders) {
            orders->CheckItems(views);
        }
    });
    board->UpdateOrderPanel.Add(this, [orders] {
        if (orders) {
            orders->UpdatePanel();
        }
    });
    Handle<MergeTilePageLayer> tiles = board;
    // A new order has not yet been compared with the board. Raising OnBoardChanged sends the views
    // through the subscription above into CheckItems, and UpdatePanel follows once the cards know
    // what they have.
    panel->OnGenerateNewOrder.Add(this, [orders, tiles] {
        if (tiles) {
            tiles->InvokeOnBoardChanged();
        }
        if (orders) {
            orders->UpdatePanel();
        }
    });
}

// An order counts as open only if its card is still among the panel's cards and its data is still
// among the generator's existing orders. A card that is still shown after its order was completed
// fails the second test, which stops a second claim.
bool MergeScene::IsOrderOpen(const MergeOrder* order) const {
    MergeOrderPanel* panel = _mergeLeftUI ? _mergeLeftUI->GetMergeOrderPanel() : nullptr;
    auto merge = CurrentMerge();
    if (!order || !panel || !merge || !order->OrderData()) {
        return false;
    }
    const auto& cards = panel->AllOrders();
    if (std::none_of(cards.begin(), cards.end(),
                     [order](const Handle<MergeOrder>& card) { return card.Get() == order; })) {
        return false;
    }
    const auto& open = merge->GetMergeOrderGenerator().ExistingOrders();
    return std::find(open.begin(), open.end(), order->OrderData()) != open.end();
}

void MergeScene::CheckClaimOrder(MergeOrder* order) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    if (!order || !board || !(_isGuiding || IsAutoPopupFinished()) || !IsOrderOpen(order)) {
        return;
    }
    const std::vector<ItemCfgPtr> rows = OrderRows(*order);
    if (rows.empty()) {
        return;
    }
    // One entry per row, null where the board has no match, so the positions in found stay in line
    // with those in rows.
    std::vector<ItemNode*> found;
    std::vector<ItemCfgPtr> missing;
    for (const ItemCfgPtr& row : rows) {
        ItemNode* view = board->GetOrderItemNode(row.get());
        found.push_back(view);
        if (!view) {
            missing.push_back(row);
        }
    }
    if (missing.empty()) {
        // The board's temporary picks are cleared once the nodes are in hand. Both ways out of
        // this search do so, which leaves no old picks behind for the next one.
        board->ClearTempOrderItems();
        ClaimOrderAction(order, found[0], found.size() > 1 ? found[1] : nullptr);
        return;
    }
    board->ClearTempOrderItems();
    // The question is asked only when the bag does hold what the board lacks.
    auto merge = CurrentMerge();
    if (!merge) {
        return;
    }
    InventoryData& bag = merge->GetInventoryData();
    for (const ItemCfgPtr& row : missing) {
        // Equal rows are counted together. If both rows ask for the same item and level and both
        // are missing, wanted is 2, and a bag holding one of them is not enough.
        const auto wanted = std::count_if(missing.begin(), missing.end(), [&row](const ItemCfgPtr& other) {
            return other->ID == row->ID && other->Level == row->Level;
        });
        if (bag.CountItems(*row) < wanted) {
            return;
        }
    }
    ItemReconfirmAlert* alert = ItemReconfirmAlert::Create(missing);
    if (!alert) {
        return;
    }
    // Touch is off from here until the dismiss callback, whose first step turns it on before any
    // of its returns.
    DisableTouch();
    Handle<MergeOrder> card = order;
    Handle<ItemReconfirmAlert> question = alert;
    alert->OnAlertDidDismiss.Add(this, [this, card, question](VTAlertBase*) {
        EnableTouch();
        MergeTilePageLayer* tiles = _mergeTilePageLayer.Get();
        if (tiles) {
            tiles->ClearTempOrderItems();
        }
        // The order is checked again because it may have been completed or replaced while the
        // question was open.
        if (!question || !question->IsConfirmed() || !card || !tiles || !IsOrderOpen(card.Get())) {
            return;
        }
        auto record = CurrentMerge();
        if (!record) {
            return;
        }
        // The board may have changed while the question was open: pick again, and take from the bag only
        // what it still holds.
        const std::vector<ItemCfgPtr> wanted = OrderRows(*card);
        std::vector<ItemNode*> nodes;
        std::vector<ItemCfgPtr> fromBag;
        for (const ItemCfgPtr& row : wanted) {
            ItemNode* view = tiles->GetOrderItemNode(row.get());
            nodes.push_back(view);
            if (!view) {
                fromBag.push_back(row);
            }
        }
        tiles->ClearTempOrderItems();
        InventoryData& inventory = record->GetInventoryData();
        for (const ItemCfgPtr& row : fromBag) {
            const auto count = std::count_if(fromBag.begin(), fromBag.end(), [&row](const ItemCfgPtr& other) {
                return other->ID == row->ID && other->Level == row->Level;
            });
            if (inventory.CountItems(*row) < count) {
                return;
            }
        }
        // The batch opens before the bag loses anything and lives until the callback ends, so it
        // also spans the changes made in ClaimOrderAction.
        MergeData::SaveBatch batch(record.get());
        ItemFactory factory(record->Config());
        std::vector<ItemPtr> taken;
        // Every item is created before any is removed from the bag. If one cannot be made, the
        // return leaves the bag untouched.
        for (const ItemCfgPtr& row : fromBag) {
            ItemPtr item = factory.Create(row);
            if (!item) {
                return;
            }
            taken.push_back(item);
        }
        for (const ItemCfgPtr& row : fromBag) {
            inventory.RemoveItem(*row);
        }
        // The bag's items fly in from the bag's button.
        InventoryButton* bagButton = GetInventoryButton();
        const glm::vec2 from = bagButton ? bagButton->GetObject().WorldPosition() : tiles->GetObject().WorldPosition();
        std::size_t next = 0;
        // The empty places are filled in the order of fromBag. With a view for the first row and
        // none for the second, nodes is {view, null}, and taken[0] goes into nodes[1].
        for (ItemNode*& node : nodes) {
            if (node) {
                continue;
            }
            ItemPtr& item = taken[next++];
            // The tile -1, -1 marks an item that does not stand on the board, so ClaimOrderAction
            // frees no tile for it.
            item->SetTilePos(-1, -1);
            ItemNode& view = tiles->Pools().Spawn(item, &tiles->GetObject());
            view.GetObject().SetWorldPosition(from);
            // The view stays hidden: SubmitOrderAction needs only its position and its item, and
            // flies an icon in its place.
            view.SetActive(false);
            node = &view;
        }
        ClaimOrderAction(card.Get(), nodes[0], nodes.size() > 1 ? nodes[1] : nullptr);
    });
    ShowGameAlert(alert, true);
}

void MergeScene::ClaimOrderAction(MergeOrder* order, ItemNode* node1, ItemNode* node2) {
    MergeOrderPanel* panel = _mergeLeftUI ? _mergeLeftUI->GetMergeOrderPanel() : nullptr;
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    auto merge = CurrentMerge();
    if (!order || (!node1 && !node2) || !panel || !board || !merge || !IsOrderOpen(order)) {
        return;
    }
    const ItemCfgPtr row1 = order->OrderItem1();
    const ItemCfgPtr row2 = order->OrderItem2();
    // Each row the order asks for needs its node. This is settled before the batch, the lock and
    // the guide, so a refused claim changes nothing.
    if ((row1 && !node1) || (row2 && !node2)) {
        return;
    }
    // Items, order and cash reach the file in one write.
    MergeData::SaveBatch batch(merge.get());
    // The lock is lifted in the last step of the sequence below; until then the panel stays
    // locked.
    panel->SetLocked(true);
    if (MergeGuideLayer* guide = _guideLayer.Get()) {
        guide->OnDidSubmitOrder();
    }
    struct Freed {
        int32_t row;
        int32_t col;
    };
    std::vector<Freed> freed;
    float wait = 0.0f;
    auto take = [&](ItemNode* node, const ItemCfgPtr& row) {
        const ItemPtr& item = node->GetItemData();
        // The page must hold this very item at its row and column. An item brought from the bag
        // fails the test, so the board is not told to give it up.
        const bool onBoard = item && board->GetMergeTilePage() &&
                             board->GetMergeTilePage()->GetItemData(item->Row(), item->Col()) == item;
        if (onBoard) {
            // The tile is noted before the board lets go of the node, since it is needed once both
            // items are out.
            freed.push_back({item->Row(), item->Col()});
            board->DidGetOrderItemNode(node);
        }
        // The flights run side by side, so the longer one sets the wait. A flight that cannot be
        // shown adds 0.
        wait = std::max(wait, SubmitOrderAction(node, order->GetTargetNode(row.get())));
    };
    if (row1) {
        take(node1, row1);
    }
    if (row2) {
        take(node2, row2);
    }
    order->OnSubmitOrder();
    panel->OnOrderCompleted(order);
    // Spawning around the freed tiles waits until both items are off the board and the order is
    // completed, so the first tile is not handled while the second item is still in place.
    for (const Freed& tile : freed) {
        board->CheckAutoSpawnItemAround(tile.row, tile.col);
    }
    board->InvokeOnBoardChanged();
    Handle<MergeOrder> card = order;
    Handle<MergeOrderPanel> orders = panel;
    // The wait covers the flights; then the card takes in its items, and after kOrderCashDelay the
    // cash flies. The unlock is outside the card's test, so the panel is released even if the card
    // has gone.
    Sequence(this)
        .AppendInterval(wait)
        .Then([card] {
            if (card) {
                card->OnOrderItemReceived();
            }
        })
        .AppendInterval(kOrderCashDelay)
        .Then([this, card, orders] {
            if (card) {
                CollectOrderAction(card.Get());
            }
            if (orders) {
                orders->SetLocked(false);
                orders->UpdatePanel();
            }
        });
    SoundManager::PlayEffect(SoundEffect::MergeOrderSubmit);
    // The cash is credited here, without waiting for the icons; CollectOrderAction later shows the
    // same reward.
    merge->GetAlbumData().AddCash(order->Reward());
}

float MergeScene::SubmitOrderAction(ItemNode* node, MergeOrderItem* slot) {
    Object* layer = EffectLayer();
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    if (!node || !slot || !layer || !board) {
        // With no flight to play, the node still has to go back to the pool. The 0 returned lets
        // the claim carry on without a wait.
        if (node && board) {
            board->Pools().Recycle(node);
        }
        return 0.0f;
    }
    // The start is read in world units, because node, slot and icon sit under different parents;
    // each point is then converted into the effect layer.
    const glm::vec2 world = node->GetObject().WorldPosition();
    node->SetActive(false);
    const glm::vec2 start = layer->WorldToLocal(world);
    const glm::vec2 end = layer->WorldToLocal(slot->GetObject().WorldPosition());
    VTImage& icon =
        VTImage::CreateWithAtlasName(ItemRes::GetItemAtlasName(node->GetItemData().get()), "OrderItemFlight", layer);
    icon.GetObject().SetSizeDelta({kFlightIconSize, kFlightIconSize});
    icon.GetObject().SetLocalPosition2D(start);
    icon.GetObject().SetLocalScale2D({_tilePageLayerScale, _tilePageLayerScale});
    // The bend of the path is set in world units too: the icon first swings right and up, and the
    // second control point lies straight above the start.
    const glm::vec2 c1 = layer->WorldToLocal(world + glm::vec2{2.68f, 1.34f});
    const glm::vec2 c2 = layer->WorldToLocal(world + glm::vec2{0.0f, 1.34f});
    Handle<Object> trail;
    if (TemplateLoader::HasInstance() && TemplateLoader::Instance().Exists(kOrderTrail)) {
        trail = TemplateLoader::Instance().Instantiate(kOrderTrail, GetWorld(), &icon.GetObject());
        if (trail) {
            // The trail hangs on the icon but stays off until the sequence turns it on, so it
            // draws nothing at the start.
            trail->SetActive(false);
        }
    }
    Handle<Object> flying = &icon.GetObject();
    Handle<ItemNode> view = node;
    Handle<MergeOrderItem> target = slot;
    Handle<MergeTilePageLayer> tiles = board;
    const float slotWidth = slot->Picture() ? slot->Picture()->GetObject().SizeDelta().x : MergeOrderItem::kPictureSize;
    // The scale at which the icon is as wide as the slot's picture. With a picture half as wide as
    // kFlightIconSize and a layer scale of 1 it is 0.5.
    const float endScale = slotWidth / kFlightIconSize * _tilePageLayerScale;
    Object* effects = layer;
    Handle<Object> effectLayer = effects;
    // The icon grows to 1.5 times the layer scale by 0.56 s and shrinks to the slot's size in the
    // next 0.14 s. The trail starts at 0.315 s and fades for 0.28 s, so emission stops at 0.315 +
    // 0.28 = 0.595 s. A change to one of these times needs the others moved with it.
    Sequence(this)
        .Append(PathTo(flying, {PathSegment{end, c1, c2}}, kOrderFlightSeconds).Ease(Ease::InSine))
        .Join(ScaleTo(flying, 1.5f * _tilePageLayerScale, 0.56f).Ease(Ease::OutSine))
        .InsertCallback(0.315f,
                        [trail] {
                            if (!trail) {
                                return;
                            }
                            trail->SetActive(true);
                            // The trail shortens from three quarters of a second to nothing as the item lands.
                            if (auto* ribbon = trail->Get<TrailRenderer>()) {
                                ribbon->SetLife(0.75f);
                                Handle<Object> owner = trail;
                                To<float>(
                                    owner.Get(), [] { return 0.75f; },
                                    [owner](const float& life) {
                                        if (auto* r = owner ? owner->Get<TrailRenderer>() : nullptr) {
                                            r->SetLife(life);
                                        }
                                    },
                                    0.0f, 0.28f);
                            }
                        })
        .Insert(0.56f, ScaleTo(flying, endScale, 0.14f).Ease(Ease::InSine))
        .InsertCallback(0.595f,
                        [trail] {
                            if (!trail) {
                                return;
                            }
                            if (auto* ribbon = trail->Get<TrailRenderer>()) {
                                ribbon->SetEmitting(false);
                            }
                        })
        .Then([flying, view, target, tiles, effectLayer, end] {
            if (flying) {
                flying->Destroy();
            }
            // The hidden view goes back to the pool only now, when its icon has landed.
            if (view && tiles) {
                tiles->Pools().Recycle(view.Get());
            }
            if (target) {
                target->OnReceivedItem();
            }
            PlayEffectAt(effectLayer.Get(), AnimationType::OrderFinishShine, end, "Land");
        });
    return kOrderFlightSeconds;
}

// More cash shows more icons, but far fewer than its value: a reward of 15 falls in the band from
// 11 to 20 and gives 7. A reward in none of the bands gives 13.
int MergeScene::OrderCashIconCount(int reward) {
    if (reward >= 2 && reward <= 5) {
        return 3;
    }
    if (reward >= 6 && reward <= 10) {
        return 5;
    }
    if (reward >= 11 && reward <= 20) {
        return 7;
    }
    if (reward >= 21 && reward <= 50) {
        return 9;
    }
    if (reward >= 51 && reward <= 100) {
        return 11;
    }
    return 13;
}

void MergeScene::CollectOrderAction(MergeOrder* order) {
    AlbumButton* album = _mergeLeftUI ? _mergeLeftUI->GetAlbumButton() : nullptr;
    if (!order || !album) {
        return;
    }
    PlayCollectCurrencyAnimation(order->GetCashPosition(), album, ItemID::Cash, order->Reward(),
                                 OrderCashIconCount(order->Reward()), kOrderCashInterval, nullptr);
}

// The target is cast anew at each use; a handle that has become empty gives null, and the callers
// then skip the step.
IMergeCurrencyTarget* MergeScene::AsCurrencyTarget(VTNode* node) {
    return dynamic_cast<IMergeCurrencyTarget*>(node);
}

void MergeScene::PlayCollectCurrencyAnimation(glm::vec2 start, Handle<VTNode> target, ItemID item, int totalValue,
                                              int iconCount, float interval, std::function<void()> onComplete) {
    Object* layer = EffectLayer();
    IMergeCurrencyTarget* counter = AsCurrencyTarget(target.Get());
    // Returning here loses only the show, since both claim and sale record their cash on their
    // own. At least one icon is needed because the spread is divided by iconCount.
    if (item == ItemID::None || !counter || !layer || iconCount < 1) {
        return;
    }
    const glm::vec2 end = layer->WorldToLocal(counter->GetTargetPosition());
    const glm::vec2 from = layer->WorldToLocal(start);
    // Flight distances are reckoned in design units.
    const float distance = glm::length(end - from);
    std::vector<float> slots;
    for (int i = 0; i < iconCount; ++i) {
        // The middles of equal slots, counted in slot widths: 0.5, 1.5, 2.5 and so on.
        slots.push_back((2.0f * static_cast<float>(i) + 1.0f) * 0.5f);
    }
    if (item == ItemID::Cash) {
        SoundManager::DelayPlayEffect(SoundEffect::MergeCashSpread, 0.2f);
    } else if (item == ItemID::Energy) {
        SoundManager::DelayPlayEffect(SoundEffect::MergeEnergySpread, 0.25f);
    }
    // Time and bend both grow with the distance. At 725 units base is 725 / 1450 * 0.4 = 0.2 s and
    // k is 50.
    const float base = distance / 1450.0f * 0.4f;
    const float k = distance / 1450.0f * 100.0f;
    // The icons share a strip 200 units wide around the start. With 4 icons a slot is 50 wide, and
    // the offsets are -75, -25, 25 and 75.
    const float spread = 200.0f / static_cast<float>(iconCount);
    const bool above = end.y > from.y;
    // The icons scatter away from the target's side: downwards when the target is higher, upwards
    // otherwise.
    const float jitter = above ? -100.0f : 100.0f;
    const std::string sprite = ItemRes::GetCurrencyAtlasName(item);
    Handle<Object> effectLayer = layer;
    for (int i = 0; i < iconCount; ++i) {
        // A used slot is erased, so no two icons share one, and the random pick keeps them from
        // leaving in a row from left to right.
        const int pick = VTRandom::RandomIntBetween(0, static_cast<int>(slots.size()) - 1);
        const float slot = slots[static_cast<std::size_t>(pick)];
        slots.erase(slots.begin() + pick);
        const float rise =
            jitter < 0.0f ? -VTRandom::RandomFloatBetween(0.0f, -jitter) : VTRandom::RandomFloatBetween(0.0f, jitter);
        const glm::vec2 p{from.x + spread * slot - 100.0f, from.y + rise};
        // An icon exactly at the start has no direction, and normalizing a zero vector would give
        // invalid coordinates, so it gets none and stays where it is.
        const glm::vec2 away = glm::length(p - from) > 0.0f ? glm::normalize(p - from) : glm::vec2{0.0f};
        // The first 0.25 s push the icon up to 50 units further out before it turns towards the
        // target.
        const glm::vec2 q = p + away * VTRandom::RandomFloatBetween(0.0f, 50.0f);
        const bool right = p.x > from.x;
        glm::vec2 c1;
        glm::vec2 c2;
        // The control points depend on the icon's side and on whether the target is higher. For an
        // icon on the right with a higher target, the path leaves to the right and reaches the end
        // from below; the other cases turn the same curve.
        if (right && above) {
            c1 = {q.x + k, q.y};
            c2 = {end.x, end.y - k};
        } else if (right) {
            c1 = {q.x, q.y - k};
            c2 = {end.x + k, end.y};
        } else if (above) {
            c1 = {q.x, q.y + k};
            c2 = {end.x - k, end.y};
        } else {
            c1 = {q.x - k, q.y};
            c2 = {end.x, end.y + k};
        }
        VTImage& icon = VTImage::CreateWithAtlasName(sprite, "CurrencyFlight", layer);
        icon.GetObject().SetSizeDelta({kCashIconSize * _tilePageLayerScale, kCashIconSize * _tilePageLayerScale});
        icon.GetObject().SetLocalPosition2D(p);
        Handle<Object> flying = &icon.GetObject();
        Sequence(this)
            .Append(MoveTo(flying, q, 0.25f).Ease(Ease::OutExpo))
            .Append(
                PathTo(flying, {PathSegment{end, c1, c2}}, base + interval * static_cast<float>(i)).Ease(Ease::InCubic))
            .Then([flying, target, effectLayer, end] {
                if (flying) {
                    flying->Destroy();
                }
                if (IMergeCurrencyTarget* landing = AsCurrencyTarget(target.Get())) {
                    landing->Animate();
                }
                PlayEffectAt(effectLayer.Get(), AnimationType::CurrencyCollect, end, "Land");
            });
    }
    const int count = iconCount;
    // The count starts as the first icon lands and runs until the last. With base 0.2, interval
    // 0.13 and 4 icons it starts at 0.45 s and takes 0.39 s, and the last icon lands at 0.84 s.
    GetWorld().Timers().After(this, base + 0.25f, [target, totalValue, interval, count] {
        if (IMergeCurrencyTarget* landing = AsCurrencyTarget(target.Get())) {
            landing->AddDisplayCount(totalValue, interval * static_cast<float>(count - 1));
        }
    });
    if (onComplete) {
        // The callback comes one interval after the last landing, at 0.2 + 0.25 + 0.13 * 4 = 0.97
        // s in the same example.
        GetWorld().Timers().After(this, base + 0.25f + interval * static_cast<float>(count), std::move(onComplete));
    }
}

}  // namespace lb::merge
