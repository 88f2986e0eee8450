/*
 * Builds, animates and resets the view of one board item. Create picks the node class for the
 * item's type, hands it the host and calls Init, which leads through InitItemNode to
 * UpdateItemSprite and from there to the lock and crown marks. The item's picture and its bubble
 * hang under a container, so the idle sway can move them while selection frame and order marks
 * stay on the root. Child sprites are made on first use and then kept; OnRecycle hides or resets
 * them so that the same view can be initialised again with another item.
 */
#include "merge/board/ItemNode.h"

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/animation/AnimationPools.h"
#include "framework/sound/SoundManager.h"
#include "merge/board/BoxNode.h"
#include "merge/board/CurrencyNode.h"
#include "merge/board/ItemRes.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/board/SourceNode.h"
#include "merge/board/StorageItemNode.h"
#include "merge/core/board/MergeTilePage.h"

namespace lb::merge {

namespace {

constexpr float kBubbleBurstSeconds = 0.67f;
constexpr float kBubbleBitSeconds = 1.0f;
// The bubble skin is gone this long into its burst.
constexpr float kBurstPopSeconds = 0.2f;
// Corner marks stand this far from the tile centre on each axis.
constexpr float kMarkInset = 0.45f;

// Takes a pointer to member, so the caller can name a curve without checking that the pools exist.
// Without them the result is null, and EaseOr then uses its fallback ease.
CurvePtr SharedCurve(CurvePtr AnimationCurvePools::*curve) {
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    return curves ? curves->*curve : nullptr;
}

TweenBuilder EaseOr(TweenBuilder tween, const CurvePtr& curve, Ease fallback) {
    return curve ? tween.Ease(curve) : tween.Ease(fallback);
}

}  // namespace

// Runs again for each item a reused view shows. The container is looked up by name before one is
// made, so a view that already has such a child does not get a second.
void ItemAction::Init(const ItemPtr& item) {
    _item = item;
    SetContentSize({MergeTileConstant::TileSize, MergeTileConstant::TileSize});
    if (!_container) {
        if (Object* found = GetObject().Find(kContainerName)) {
            _container = found;
        } else {
            Object& made = GetObject().AddChild(kContainerName);
            made.SetLocalPosition2D({0.0f, 0.0f});
            made.SetLocalScale2D({1.0f, 1.0f});
            _container = &made;
        }
    }
}

void ItemAction::OnRecycle() {
    _item.reset();
    // Tweens and actions stop before scale and opacity are reset; one still running would write
    // its own values over them.
    KillTweens(&GetObject());
    StopAllActions();
    SetScale(1.0f);
    // A fade cut short (cash still appearing when collected) must not carry over to the next item.
    SetOpacity(1.0f);
    SetActive(true);
}

// A null item counts as type None and gets a plain ItemNode, as does any type without a case of
// its own.
ItemNode& ItemNode::Create(const ItemPtr& item, Object* parent, std::shared_ptr<ItemHost> host) {
    Object& object = World::Instance().CreateObject("ItemNode", parent);
    ItemNode* node = nullptr;
    switch (item ? item->GetItemType() : merge::ItemType::None) {
        case merge::ItemType::Source:
            node = &object.Add<SourceNode>();
            break;
        case merge::ItemType::Currency:
            node = &object.Add<CurrencyNode>();
            break;
        case merge::ItemType::Box:
            node = &object.Add<BoxNode>();
            break;
        case merge::ItemType::Storage:
            node = &object.Add<StorageItemNode>();
            break;
        default:
            node = &object.Add<ItemNode>();
            break;
    }
    // The host goes in before Init because the InitItemNode overrides already read it: without a
    // host, a BoxNode would skip choosing its look.
    node->SetHost(std::move(host));
    node->Init(item);
    return *node;
}

void ItemNode::Init(const ItemPtr& item) {
    ItemAction::Init(item);
    InitItemNode();
}

// Position, order and parent count only on the first call, when the slot is empty; later calls
// just swap the picture and show the sprite again. A slot must therefore keep to one place on the
// tile.
VTSprite& ItemNode::EnsureSprite(Handle<VTSprite>& slot, Object& parent, std::string_view name, std::string_view sprite,
                                 glm::vec2 position, int order) {
    if (!slot) {
        VTSprite& made = VTSprite::Create(name, &parent);
        made.SetPosition2D(position);
        made.SetOrder(order);
        slot = &made;
    }
    slot->SetAtlasName(sprite);
    slot->SetActive(true);
    return *slot;
}

void ItemNode::ClearPicture(const Handle<VTSprite>& sprite) {
    // An empty name leaves a sprite's picture as it is, so a mark that must go loses it here.
    if (sprite) {
        sprite->SetSprite(nullptr);
    }
}

void ItemNode::HideSprite(const Handle<VTSprite>& sprite) {
    if (sprite) {
        sprite->SetActive(false);
    }
}

void ItemNode::InitItemNode() {
    UpdateItemSprite();
    if (_item && _item->IsBubble()) {
        // The bubble is built once and kept until it bursts or the view is recycled, so a repeated
        // InitItemNode adds no second one. As a child of the container it sways along with the
        // item.
        if (!_bubbleAnimation && Container()) {
            Object& bubble = Container()->AddChild(kBubbleAnimationName);
            bubble.GetOrAdd<VTNode>().SetOrder(AnimationOrder);
            if (HasBubbleSkeleton()) {
                auto& skeleton = bubble.Add<SkeletonAnimation>();
                skeleton.SetDataAddress(kBubbleSkeleton);
                skeleton.SetAnimation("Idle", true);
            } else {
                VTSprite& picture = VTSprite::CreateWithAtlasName("Items-Bubble", "Bubble", &bubble);
                // The bubble's idle shimmer: a slow swell of its skin.
                ScaleTo(&picture.GetObject(), 1.04f, kBubbleBitSeconds)
                    .Ease(Ease::InOutSine)
                    .Loops(-1, LoopType::Yoyo)
                    .RealTime();
            }
            _bubbleAnimation = &bubble;
        }
        StartBubbleIdle();
        StartUpdateBubbleTime();
    }
    Reorder();
}

void ItemNode::UpdateItemSprite() {
    UpdateItemSprite(ItemRes::GetItemAtlasName(_item.get()));
}

// An empty name, a Lv2 lock or a missing container leaves the item without a picture. The lock and
// crown marks are refreshed in either case, since they depend on the item's state and not on the
// name.
void ItemNode::UpdateItemSprite(const std::string& spriteName) {
    if (!spriteName.empty() && LockLevel() != ItemLockLevel::Lv2 && Container()) {
        if (!_itemSprite) {
            if (Object* child = Container()->Find("ItemSprite"); child && child->Get<VTSprite>()) {
                _itemSprite = child->Get<VTSprite>();
                _itemSprite->SetOrder(ItemSpriteOrder);
            } else {
                VTSprite& made = VTSprite::Create("ItemSprite", Container());
                made.SetPosition2D({0.0f, 0.0f});
                made.SetOrder(ItemSpriteOrder);
                _itemSprite = &made;
            }
        }
        _itemSprite->SetAtlasName(spriteName);
        _itemSprite->SetActive(true);
        // The resting scale, smaller or larger than 1 as kBubbleScale says for an item in a
        // bubble. Select and OnMergedShow animate relative to it and end on it.
        _itemScale = _item && _item->IsBubble() ? kBubbleScale : 1.0f;
        _itemSprite->SetScale(_itemScale);
    } else {
        ClearPicture(_itemSprite);
    }
    UpdateLockSprite();
    UpdateMaxLevel();
}

// Any lock level shows its own lock picture. Lv1 also tints the item, which stays visible beneath;
// Lv2 goes with a hidden item and puts a tile picture behind the view.
void ItemNode::UpdateLockSprite() {
    const ItemLockLevel lock = LockLevel();
    if (lock != ItemLockLevel::None && Container()) {
        EnsureSprite(_lockSprite, *Container(), "LockSprite", "Items-Lock_" + std::to_string(static_cast<int>(lock)),
                     {0.0f, 0.0f}, LockOrder);
    } else {
        ClearPicture(_lockSprite);
    }
    const glm::vec4 white{1.0f};
    if (lock == ItemLockLevel::Lv1) {
        if (_itemSprite) {
            _itemSprite->SpriteDisplay().SetColor(LockColor);
        }
    } else {
        // Colours go back to white here, so that a tint from an earlier Lv1 lock does not stay on
        // the sprite once the lock changes or the view is reused.
        if (_lockSprite) {
            _lockSprite->SpriteDisplay().SetColor(white);
        }
        if (_itemSprite) {
            _itemSprite->SpriteDisplay().SetColor(white);
        }
    }
    if (lock == ItemLockLevel::Lv2) {
        EnsureSprite(_lockBg, GetObject(), "LockBgSprite", "Tile-Tile_4", {0.0f, 0.0f}, BgOrder);
    } else {
        ClearPicture(_lockBg);
    }
}

// The crown needs a max-level item that is neither locked nor in a bubble; in the other cases a
// crown left from before is hidden.
void ItemNode::UpdateMaxLevel() {
    const bool atTop = _item && _item->IsMaxLevel();
    if (!atTop || (_item && _item->IsLocked())) {
        HideSprite(_crown);
        return;
    }
    if (_item->IsBubble()) {
        HideSprite(_crown);
        return;
    }
    if (Container()) {
        // Bottom-left corner of the tile.
        EnsureSprite(_crown, *Container(), "MaxLevelIndicator", "Items-Indicator-Crown", {-kMarkInset, -kMarkInset},
                     IndicatorOrder);
    }
}

// Gives neighbouring tiles a fixed stacking: the order rises with the column and falls with the
// row. Column 3, row 5 gives 3 - 5 + 100 = 98, and column 4 in the same row gives 99.
void ItemNode::Reorder() {
    SetOrder(Col() - Row() + 100);
}

// Far above what Reorder yields for a board of ordinary size. OnMoveEnded calls Reorder to bring
// the view back among the tiles.
void ItemNode::ReOrderActioning() {
    SetOrder(static_cast<int>(20000));
}

void ItemNode::OnDoubleClicked() {
    Unselect();
    Select();
}

void ItemNode::Select() {
    _selected = true;
    ShowSelectFrame();
    if (!_itemSprite) {
        return;
    }
    // A second tap can arrive in mid-animation, so the old sequence ends and the sprite returns to
    // its resting scale first. Otherwise the new shrink would start from whatever size the last
    // one had reached. The whole reaction lasts 0.7 seconds: 0.1 down to 80 percent, then 0.6
    // back, with the bubble joining in.
    _showSequence.Kill();
    KillTweens(&_itemSprite->GetObject());
    _itemSprite->SetScale(_itemScale);
    CurvePtr show = SharedCurve(&AnimationCurvePools::MergeNodeShow);
    SequenceBuilder s = Sequence(this);
    s.Append(ScaleTo(&_itemSprite->GetObject(), _itemScale * 0.8f, 0.1f));
    if (_bubbleAnimation) {
        s.Join(ScaleTo(_bubbleAnimation, 0.8f, 0.1f));
    }
    s.Append(EaseOr(ScaleTo(&_itemSprite->GetObject(), _itemScale, 0.6f), show, Ease::OutBack));
    if (_bubbleAnimation) {
        s.Join(EaseOr(ScaleTo(_bubbleAnimation, 1.0f, 0.6f), show, Ease::OutBack));
    }
    s.RealTime();
    _showSequence = s;
}

void ItemNode::ShowSelectFrame() {
    EnsureSprite(_selectFrame, GetObject(), "SelectFrame", "Items-Indicator-Selected", {0.0f, 0.0f}, SelectedOrder);
    KillTweens(&_selectFrame->GetObject());
    _selectFrame->SetScale(SelectSpriteStartScale);
    _selectSequence = EaseOr(ScaleTo(&_selectFrame->GetObject(), 1.0f, 0.4f),
                             SharedCurve(&AnimationCurvePools::MergeNodeSelectShow), Ease::OutBack);
}

void ItemNode::Unselect() {
    if (_selectFrame) {
        KillTweens(&_selectFrame->GetObject());
        _selectFrame->SetActive(false);
        // The scale goes back to the start value while the frame is hidden, so the next showing
        // grows from there.
        _selectFrame->SetScale(SelectSpriteStartScale);
    }
    _selectSequence.Kill();
}

void ItemNode::OnStartMove() {
    if (AnimationStatus() == merge::AnimationStatus::Dragging) {
        return;
    }
    Unselect();
    // Only the sprite is hidden; _orderComplete keeps its value, and OnMoveEnded uses it to bring
    // the background back.
    HideSprite(_orderBg);
}

void ItemNode::OnMoveEnded(bool selected) {
    if (selected && _selectFrame) {
        _selectFrame->SetActive(true);
        ScaleTo(&_selectFrame->GetObject(), 1.0f, 0.2f).Ease(Ease::OutBack);
    }
    if (_orderComplete) {
        EnsureSprite(_orderBg, GetObject(), "OrderBg", "Tile-Tile_3", {0.0f, 0.0f}, BgOrder);
    }
    Reorder();
}

void ItemNode::OnMergedShow(float duration) {
    if (!_itemSprite) {
        return;
    }
    // The merged item pops up from 30 percent of its resting scale: from 0.3 to 1 for an item
    // outside a bubble.
    _itemSprite->SetScale(_itemScale * 0.3f);
    EaseOr(ScaleTo(&_itemSprite->GetObject(), _itemScale, duration), SharedCurve(&AnimationCurvePools::ItemMergeScale),
           Ease::OutBack);
}

void ItemNode::OnItemChecked() {
    EnsureSprite(_orderMark, GetObject(), "OrderMark", "Items-Indicator-GoalHit", {kMarkInset, -kMarkInset},
                 IndicatorOrder);
}

void ItemNode::OnItemNotChecked() {
    HideSprite(_orderMark);
}

void ItemNode::OnItemAllChecked() {
    _orderComplete = true;
    EnsureSprite(_orderBg, GetObject(), "OrderBg", "Tile-Tile_3", {0.0f, 0.0f}, BgOrder);
    // EnsureSprite has just switched the background on, so it is switched off again for a view
    // that is busy with an animation. The flag set above lets OnMoveEnded show it later.
    if (AnimationStatus() != merge::AnimationStatus::None) {
        _orderBg->SetActive(false);
    }
}

void ItemNode::OnItemNotAllChecked() {
    _orderComplete = false;
    HideSprite(_orderBg);
}

bool ItemNode::IsOrderCompleteShown() const {
    return _orderBg && _orderBg->GetObject().ActiveSelf();
}
bool ItemNode::IsOrderMarkShown() const {
    return _orderMark && _orderMark->GetObject().ActiveSelf();
}
bool ItemNode::IsCrownShown() const {
    return _crown && _crown->GetObject().ActiveSelf();
}
bool ItemNode::IsSelectFrameShown() const {
    return _selectFrame && _selectFrame->GetObject().ActiveSelf();
}

// A timer that is already running is resumed instead of replaced, so initialising the view twice
// does not make the bubble tick twice a second.
void ItemNode::StartUpdateBubbleTime() {
    if (_bubbleTimer.IsRunning()) {
        _bubbleTimer.Resume();
        return;
    }
    _bubbleTimer = GetWorld().Timers().Every(
        this, 1.0f, [this] { TickBubble(); }, kRepeatForever, Clock::Real);
}

void ItemNode::StopUpdateBubbleTime() {
    _bubbleTimer.Stop();
    _bubbleTimer = {};
}

void ItemNode::TickBubble() {
    if (!_item || !_host) {
        return;
    }
    if (_item->GetBubbleRemainTime(*_host) <= 0 && !_selected) {
        // The timer stops before the event goes out, so the next tick cannot report the same
        // bubble again.
        StopUpdateBubbleTime();
        OnBubbleTimeUp.Raise(_item);
    }
}

// One round takes 1.6 seconds: 0.8 down by 0.05 with a swell to 105 percent, then 0.8 back to
// rest. Each round ends where it began, so the endless loop shows no jump. The old sequence is
// killed first, as two would pull at the same container.
void ItemNode::StartBubbleIdle() {
    if (!Container()) {
        return;
    }
    _bubbleIdleSequence.Kill();
    Handle<Object> content = _container;
    _bubbleIdleSequence = Sequence(this)
                              .Append(MoveTo(content, {0.0f, -0.05f}, 0.8f).Ease(Ease::InOutSine))
                              .Join(ScaleTo(content, 1.05f, 0.8f).Ease(Ease::InOutSine))
                              .Append(MoveTo(content, {0.0f, 0.0f}, 0.8f).Ease(Ease::InOutSine))
                              .Join(ScaleTo(content, 1.0f, 0.8f).Ease(Ease::InOutSine))
                              .Loops(-1);
}

void ItemNode::PlayLandAnimation() {
    {
        if (AnimationNode* effect = SpawnMergeEffect(AnimationType::ItemSpawnLand)) {
            effect->GetObject().SetParent(&GetObject(), false);
            effect->GetObject().SetLocalPosition2D({0.0f, 0.0f});
            effect->GetObject().SetActive(true);
            effect->PlaySpineAnimation("Land", "", false, true);
        }
    }
}

void ItemNode::PlayDropAnimation() {
    {
        if (AnimationNode* effect = SpawnMergeEffect(AnimationType::MergeDrop)) {
            effect->GetObject().SetParent(&GetObject(), false);
            effect->GetObject().SetLocalPosition2D({0.0f, 0.0f});
            effect->GetObject().SetActive(true);
            effect->PlaySpineAnimation("Drop", "", false, true);
        }
    }
}

// Both libraries must be running and the skeleton's asset must exist; otherwise InitItemNode
// builds the bubble from a plain sprite.
bool ItemNode::HasBubbleSkeleton() {
    return SkeletonLibrary::HasInstance() && Assets::HasInstance() && Assets::Instance().Exists(kBubbleSkeleton);
}

void ItemNode::PlayBurst(Object& bubble) {
    if (auto* skeleton = bubble.Get<SkeletonAnimation>()) {
        skeleton->SetAnimation("Burst", false);
        return;
    }
    ScaleTo(&bubble, 1.35f, kBurstPopSeconds).Ease(Ease::OutSine);
    FadeTo(&bubble, 0.0f, kBurstPopSeconds).Ease(Ease::OutSine);
}

void ItemNode::BubbleBreakAnimation() {
    if (_bubbleIdleSequence.IsActive()) {
        _bubbleIdleSequence.Complete();
        _bubbleIdleSequence = {};
        // Out of its bubble the item rests at full size. The container is squared up as well,
        // because the sway may have left it shifted or swollen. The sprite then bounces through
        // 1.2 and 0.9 to 1.0 in 0.44 seconds.
        _itemScale = 1.0f;
        if (Container()) {
            Container()->SetLocalScale2D({1.0f, 1.0f});
            Container()->SetLocalPosition2D({0.0f, 0.0f});
        }
        if (_itemSprite) {
            Handle<Object> sprite = &_itemSprite->GetObject();
            _bubbleBreakSequence = Sequence(this)
                                       .Append(ScaleTo(sprite, 1.2f, 0.2f).Ease(Ease::OutSine))
                                       .Append(ScaleTo(sprite, 0.9f, 0.15f).Ease(Ease::OutSine))
                                       .Append(ScaleTo(sprite, 1.0f, 0.09f).Ease(Ease::OutSine));
        }
    }
    if (_bubbleAnimation) {
        Handle<Object> bubble = _bubbleAnimation;
        PlayBurst(*bubble);
        // The bubble outlives its burst animation's start by 0.67 seconds. The view may be
        // recycled and given a new bubble in that time, so the callback holds a handle to the old
        // one and clears _bubbleAnimation only if it still refers to that same object.
        GetWorld().Timers().After(this, kBubbleBurstSeconds, [this, bubble] {
            if (bubble) {
                bubble->Destroy();
            }
            if (_bubbleAnimation.Get() == bubble.Get()) {
                _bubbleAnimation = {};
            }
        });
        SoundManager::PlayEffect(SoundEffect::MergeBubbleBreak);
    }
}

void ItemNode::BubbleStickAnimation() {
    if (_bubbleIdleSequence.IsActive()) {
        _bubbleIdleSequence.Complete();
        _bubbleIdleSequence = {};
        if (Container()) {
            Container()->SetLocalScale2D({1.0f, 1.0f});
            Container()->SetLocalPosition2D({0.0f, 0.0f});
        }
    }
    if (_bubbleAnimation) {
        Handle<Object> bubble = _bubbleAnimation;
        PlayBurst(*bubble);
        SequenceBuilder s = Sequence(this).AppendInterval(kBurstPopSeconds);
        if (_itemSprite) {
            Handle<Object> sprite = &_itemSprite->GetObject();
            s.Append(ScaleTo(sprite, 0.0f, 0.22f).Ease(Ease::InSine));
            s.Join(FadeTo(sprite, 0.0f, 0.22f).Ease(Ease::InSine));
        }
        _stickSequence = s;
        SoundManager::PlayEffect(SoundEffect::MergeBubbleBreak);
    } else {
        // Without its bubble the view still ends in a short shrink, so the caller's completion runs.
        _stickSequence = Sequence(this).AppendInterval(0.22f);
    }
}

// The base call comes first and already drops the item, so nothing below may rely on _item.
// Sequences are killed before the sprite and container they move are reset; a sway stopped halfway
// would otherwise leave the next item off centre.
void ItemNode::OnRecycle() {
    ItemAction::OnRecycle();
    HideSprite(_selectFrame);
    HideSprite(_crown);
    _showSequence.Kill();
    _stickSequence.Kill();
    _bubbleIdleSequence.Kill();
    _bubbleBreakSequence.Kill();
    HideSprite(_orderMark);
    _orderComplete = false;
    HideSprite(_orderBg);
    StopUpdateBubbleTime();
    if (_itemSprite) {
        _itemSprite->SetScale(1.0f);
        // BubbleStickAnimation leaves the sprite at zero scale and opacity, and the sprite is kept
        // for the next item, so both must be restored.
        _itemSprite->SetOpacity(1.0f);
    }
    if (Container()) {
        Container()->SetLocalScale2D({1.0f, 1.0f});
        Container()->SetLocalPosition2D({0.0f, 0.0f});
    }
    _itemScale = 1.0f;
    // A burst or half-faded bubble cannot be used again. Emptying the handle makes InitItemNode
    // build a fresh one when the next item needs it.
    if (_bubbleAnimation) {
        _bubbleAnimation->DestroyNow();
        _bubbleAnimation = {};
    }
    // A recycled view answers nobody: the next item it shows gets its own listeners.
    OnBubbleTimeUp.Clear();
    _selected = false;
}

}  // namespace lb::merge
