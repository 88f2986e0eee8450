/*
 * Tracks how far one merge order is fulfilled and shows it on a card. Init binds the template's
 * parts to the order's data; item views and bag items are then offered through the
 * CheckRequirements overloads, which store the matches and let CheckOrderStatus tick the entries.
 * Those ticks are the state from which IsAllChecked, IsPartiallyChecked and the claim button
 * follow. Reset has to come before a fresh round of offers, because stored matches pile up
 * otherwise. The other methods animate the card or mark the stored views on the board.
 */
#include "merge/orders/MergeOrder.h"

#include <fmt/format.h>

#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/AlertWarmer.h"
#include "framework/ui/BuildAlert.h"
#include "merge/board/ItemNode.h"
#include "merge/board/ItemRes.h"
#include "merge/core/config/MergeConfig.h"
#include "puzzle/level/hud/LevelUi.h"

namespace lb::merge {

namespace {

// Id and level must both agree. ItemID::None matches nothing, so an entry that was not set up
// cannot be ticked by an item that itself carries None.
bool Matches(ItemID id, ItemLevel level, const ItemData* item) {
    return item && id != ItemID::None && item->GetItemID() == id && item->GetItemLevel() == level;
}

}  // namespace

// Requested item

void MergeOrderItem::FindParts() {
    // A bound picture stands for all four parts, so later calls return at once. While it is
    // missing, each call repeats the lookups.
    if (_item) {
        return;
    }
    Object& self = GetObject();
    _checkedBg = Handle<VTImage>(level_ui::Find<VTImage>(self, "CheckedBg"));
    _normalBg = Handle<VTImage>(level_ui::Find<VTImage>(self, "NormalBg"));
    _item = Handle<VTImage>(level_ui::Find<VTImage>(self, "Item"));
    _checkMark = Handle<VTImage>(level_ui::Find<VTImage>(self, "CheckMark"));
}

void MergeOrderItem::Init(ItemID id, ItemLevel level) {
    FindParts();
    _itemID = id;
    _itemLevel = level;
    if (_item) {
        _item->SetAtlasName(ItemRes::GetItemAtlasName(id, level));
        _item->GetObject().SetSizeDelta({kPictureSize, kPictureSize});
    }
    _isChecked = false;
    OnItemNotChecked();
}

void MergeOrderItem::OnItemChecked() {
    FindParts();
    _isChecked = true;
    if (_checkedBg) {
        _checkedBg->SetActive(true);
    }
    if (_checkMark) {
        _checkMark->SetActive(true);
    }
    if (_normalBg) {
        _normalBg->SetActive(false);
    }
}

void MergeOrderItem::OnItemNotChecked() {
    FindParts();
    _isChecked = false;
    if (_checkedBg) {
        _checkedBg->SetActive(false);
    }
    if (_checkMark) {
        _checkMark->SetActive(false);
    }
    if (_normalBg) {
        _normalBg->SetActive(true);
    }
}

void MergeOrderItem::OnReceivedItem() {
    // No FindParts here: an entry that was not initialised before has no picture and plays
    // nothing.
    if (!_item) {
        return;
    }
    Handle<Object> picture = &_item->GetObject();
    // The picture swells to 1.5 in 0.15 s and settles back to 1.0 in 0.25 s, 0.4 s in all, so it
    // ends at its resting scale.
    Sequence(this)
        .Append(ScaleTo(picture, 1.5f, 0.15f).Ease(Ease::InSine))
        .Append(ScaleTo(picture, 1.0f, 0.25f).Ease(Ease::OutBack));
}

void MergeOrderItem::OnClickOnItem() {
    if (!OnItemClicked) {
        return;
    }
    const MergeConfig* config = MergeConfig::Instance();
    // The shared pointer keeps the row alive during the callback. A listener has to accept null,
    // which it gets when there is no config, and must not assume the raw pointer outlives the
    // call.
    ItemCfgPtr row = config ? config->GetItemCfg(_itemID, _itemLevel) : nullptr;
    OnItemClicked(row.get());
}

bool MergeOrderItem::IsItem(const ItemData* item) const {
    return Matches(_itemID, _itemLevel, item);
}

bool MergeOrderItem::IsItem(const ItemCfg* row) const {
    return row && _itemID != ItemID::None && row->ID == _itemID && row->Level == _itemLevel;
}

// Returns true just for the step from unticked to ticked. An entry that already has its item
// answers false, which leaves the item free for another entry asking for the same thing.
bool MergeOrderItem::CheckRequirement(const ItemData& item) {
    if (_isChecked) {
        return false;
    }
    if (IsItem(&item) && !item.IsLocked()) {
        OnItemChecked();
        return true;
    }
    OnItemNotChecked();
    return false;
}

bool MergeOrderItem::CheckAbsence(const ItemData& item) {
    if (!_isChecked) {
        return false;
    }
    if (IsItem(&item) && !item.IsLocked()) {
        OnItemNotChecked();
        return true;
    }
    OnItemChecked();
    return false;
}

// Card

MergeOrder* MergeOrder::Create(World& world, Object* parent, const MergeOrderPtr& order) {
    return BuildFromTemplate<MergeOrder>(world, parent, kTemplate, {"MergeScene/MergeUI/LeftMergeUI.png"},
                                         [&order](MergeOrder& card) { card.Init(order); });
}

// Unlike the entry's version this has no early return. Init may drop an entry's handle for a
// one-item order, and looking everything up again lets a later Init with a two-item order get that
// entry back.
void MergeOrder::FindParts() {
    Object& self = GetObject();
    _item1 = Handle<MergeOrderItem>(level_ui::Find<MergeOrderItem>(self, "Items/Item1"));
    _item2 = Handle<MergeOrderItem>(level_ui::Find<MergeOrderItem>(self, "Items/Item2"));
    _rewardNum = Handle<VTText>(level_ui::Find<VTText>(self, "Reward/RewardNum"));
    _cashIcon = Handle<VTImage>(level_ui::Find<VTImage>(self, "Reward/CashIcon"));
    _claimButton = Handle<VTButton>(level_ui::Find<VTButton>(self, "ClaimButton"));
    _character = Handle<VTImage>(level_ui::Find<VTImage>(self, "Character"));
}

void MergeOrder::Init(const MergeOrderPtr& order) {
    if (!order) {
        return;
    }
    FindParts();
    _orderData = order;
    // The handle is taken by reference because clearing it is the point: a dropped entry makes the
    // card count as a one-item order in IsAllChecked and IsNoneChecked. Hiding the entry alone
    // would leave it unticked for good, and the claim button would not appear.
    auto setUp = [](Handle<MergeOrderItem>& entry, ItemID id, ItemLevel level) {
        if (!entry) {
            return;
        }
        if (id == ItemID::None) {
            entry->SetActive(false);
            entry = Handle<MergeOrderItem>();
            return;
        }
        entry->SetActive(true);
        entry->Init(id, level);
    };
    setUp(_item1, order->Item1ID, order->Item1Level);
    setUp(_item2, order->Item2ID, order->Item2Level);
    UpdateRewardNum();
    UpdateCharacter();
    // Comes last, since it reads the ticks that setUp has just cleared through the entries' Init.
    CheckClaimButton();
}

void MergeOrder::UpdateRewardNum() {
    const MergeConfig* config = MergeConfig::Instance();
    // Falls back to 0 without an order or a config, so the label then reads "+0" instead of
    // keeping an earlier amount.
    _reward = _orderData && config ? _orderData->Reward(*config) : 0;
    if (_rewardNum) {
        _rewardNum->SetTextString("+" + std::to_string(_reward));
    }
}

void MergeOrder::UpdateCharacter() {
    // Character numbers start at 1; for 0 or below the picture keeps the sprite it already has.
    if (_character && _orderData && _orderData->Character >= 1) {
        _character->SetAtlasName(fmt::format(fmt::runtime(kCharacterSprite), _orderData->Character));
    }
}

void MergeOrder::CheckClaimButton() {
    if (_claimButton) {
        _claimButton->SetActive(IsAllChecked() && _enabled);
    }
}

// Forgets ticks and stored matches together. Clearing one without the other would break the count:
// old matches left in the lists would tick entries again at the next CheckOrderStatus, even if
// their items have been used up.
void MergeOrder::Reset() {
    if (_item1) {
        _item1->OnItemNotChecked();
    }
    if (_item2) {
        _item2->OnItemNotChecked();
    }
    if (_claimButton) {
        _claimButton->SetActive(false);
    }
    _checkedNodes.clear();
    _checkedDatas.clear();
}

bool MergeOrder::IsOrderItem(const ItemData* item) const {
    if (!item || item->IsLocked()) {
        return false;
    }
    return (_item1 && _item1->IsItem(item)) || (_item2 && _item2->IsItem(item));
}

// The return value compares the card's state before and after the offer. On a two-item card the
// first match turns partly from false to true, and the second turns all to true, so both report a
// change. A third matching view is stored as well but reports false.
bool MergeOrder::CheckRequirements(ItemNode* view) {
    if (!view || !view->GetItemData() || !HasEntries()) {
        return false;
    }
    // A reference to the view's own pointer, so it must not be used once the view's item changes.
    const ItemPtr& item = view->GetItemData();
    if (item->IsLocked() || item->IsBubble()) {
        return false;
    }
    const bool all = IsAllChecked();
    const bool partly = IsPartiallyChecked();
    if (IsOrderItem(item.get())) {
        _checkedNodes.emplace_back(view);
        CheckOrderStatus();
    }
    return all != IsAllChecked() || partly != IsPartiallyChecked();
}

// The bag's variant keeps the item itself, as there is no view to mark. These items count towards
// the ticks but are passed over by the indicator methods.
bool MergeOrder::CheckRequirements(const ItemPtr& item) {
    if (!item || item->IsLocked() || !HasEntries()) {
        return false;
    }
    const bool all = IsAllChecked();
    const bool partly = IsPartiallyChecked();
    if (IsOrderItem(item.get())) {
        _checkedDatas.push_back(item);
        CheckOrderStatus();
    }
    return all != IsAllChecked() || partly != IsPartiallyChecked();
}

// Call it once for each stored item, as both CheckRequirements do. Every call walks the lists from
// the start and does not remember which item filled which entry: with an order for two equal items
// and one of them stored, a second call would let that single item tick the other entry too.
void MergeOrder::CheckOrderStatus() {
    auto offer = [this](const ItemData* item) {
        if (!item) {
            return;
        }
        // The else matters when both entries ask for the same item: one offer fills one entry, so
        // two copies are needed.
        if (_item1 && !_item1->IsChecked() && _item1->IsItem(item)) {
            _item1->OnItemChecked();
        } else if (_item2 && !_item2->IsChecked() && _item2->IsItem(item)) {
            _item2->OnItemChecked();
        }
    };
    for (const Handle<ItemNode>& view : _checkedNodes) {
        if (view) {
            offer(view->GetItemData().get());
        }
    }
    for (const ItemPtr& item : _checkedDatas) {
        offer(item.get());
    }
    CheckClaimButton();
}

// A single-item card is judged by _item1 alone. A card without a first entry answers false here
// and in IsNoneChecked, and so belongs to no state at all.
bool MergeOrder::IsAllChecked() const {
    if (_item1 && _item2) {
        return _item1->IsChecked() && _item2->IsChecked();
    }
    if (_item1) {
        return _item1->IsChecked();
    }
    return false;
}

bool MergeOrder::IsPartiallyChecked() const {
    // Exactly one of two ticks. A single-item card goes straight from none to all and is not
    // partly checked at any time.
    return _item1 && _item2 && (_item1->IsChecked() != _item2->IsChecked());
}

bool MergeOrder::IsNoneChecked() const {
    if (_item1 && _item2) {
        return !_item1->IsChecked() && !_item2->IsChecked();
    }
    if (_item1) {
        return !_item1->IsChecked();
    }
    return false;
}

glm::vec2 MergeOrder::GetCashPosition() const {
    return _cashIcon ? _cashIcon->GetObject().WorldPosition() : glm::vec2{0.0f};
}

void MergeOrder::OnClickOnClaimButton() {
    OnClaimButtonClicked.Raise(this);
}

// Works on the handles that Init has bound, so it has to follow Init. Both entries receive their
// own copy of the listener.
void MergeOrder::SubscribeItemListener(std::function<void(const ItemCfg*)> listener) {
    if (_item1) {
        _item1->OnItemClicked = listener;
    }
    if (_item2) {
        _item2->OnItemClicked = listener;
    }
}

// Clearing the flag is what moves the search on. For an order of two equal items the first call
// returns entry 1, the second entry 2, and the third null.
MergeOrderItem* MergeOrder::GetTargetNode(const ItemCfg* row) {
    for (MergeOrderItem* entry : {_item1.Get(), _item2.Get()}) {
        if (entry && entry->IsChecked() && entry->IsItem(row)) {
            // The flag only; the tick stays on screen until the card goes.
            entry->SetIsChecked(false);
            return entry;
        }
    }
    return nullptr;
}

// With the flags cleared IsAllChecked turns false, so a following SetEnabled leaves the claim
// button alone and does not cut its fade short.
void MergeOrder::OnSubmitOrder() {
    if (_item1) {
        _item1->SetIsChecked(false);
    }
    if (_item2) {
        _item2->SetIsChecked(false);
    }
    VTButton* button = _claimButton.Get();
    if (!button) {
        return;
    }
    // Blocked before the fade, since the button stays visible for up to 0.3 s (0.1 s wait and 0.2
    // s fade) and could otherwise be pressed again.
    button->SetInteractable(false);
    Object& object = button->GetObject();
    if (!object.Get<OpacityGroup>()) {
        button->SetActive(false);
        return;
    }
    Handle<Object> handle = &object;
    // Captures a handle and tests it, because the card may be destroyed while the fade runs.
    Sequence(this).AppendInterval(0.1f).Append(FadeTo(handle, 0.0f, 0.2f)).Then([handle] {
        if (handle) {
            handle->SetActive(false);
        }
    });
}

void MergeOrder::OnOrderItemReceived() {
    if (!_rewardNum) {
        return;
    }
    Handle<Object> label = &_rewardNum->GetObject();
    Handle<Object> icon = _cashIcon ? &_cashIcon->GetObject() : nullptr;
    // The label moves in its parent's space, so the icon's world position is converted first.
    // Without an icon the target is the label's own place and it merely fades.
    glm::vec2 target = label->LocalPosition2D();
    if (icon && label->Parent()) {
        target = label->Parent()->WorldToLocal(icon->WorldPosition());
    }
    auto sequence = Sequence(this)
                        .Append(MoveTo(label, target, 0.3f).Ease(Ease::InBack))
                        .Join(FadeTo(label, 0.0f, 0.3f).Ease(Ease::InSine));
    if (icon) {
        sequence.Join(ScaleTo(icon, 1.3f, 0.3f).Ease(Ease::InExpo)).AppendInterval(0.1f).Then([icon] {
            if (icon) {
                icon->SetActive(false);
            }
        });
    }
}

void MergeOrder::SetEnabled(bool enabled) {
    // A card that is not complete has its button hidden already. Storing the flag below is enough
    // there: CheckClaimButton reads it when the card becomes complete later.
    if (IsAllChecked() && _claimButton) {
        _claimButton->SetActive(enabled);
    }
    _enabled = enabled;
}

void MergeOrder::SetInteractable(bool interactable) {
    if (_claimButton) {
        _claimButton->SetInteractable(interactable);
    }
}

// Positive ids come in rising order and ahead of ids of 0 or below: for a card with id 3, both 7
// and 0 are later. OrderID gives 0 for a card without data. The panel asks this just for cards
// whose own id is positive.
bool MergeOrder::IsOrderIDLessThan(const MergeOrder* other) const {
    if (!other) {
        return false;
    }
    const int32_t mine = OrderID();
    const int32_t theirs = other->OrderID();
    if (theirs > 0) {
        return mine < theirs;
    }
    if (mine > 0) {
        return true;
    }
    return mine < theirs;
}

void MergeOrder::StartBreathing() {
    // Callers repeat this call after each update, so a running cycle must be left alone; a second
    // one would pull at the same scale.
    if (_breathingSequence.IsActive()) {
        return;
    }
    Breathe();
}

// One cycle lasts 1.2 s and ends at scale 1.0, so the next, started from Then, joins without a
// jump. It repeats until StopBreathing kills it.
void MergeOrder::Breathe() {
    Handle<Object> self = &GetObject();
    _breathingSequence = Sequence(this)
                             .Append(ScaleTo(self, 1.01f, 0.3f).Ease(Ease::OutSine).RealTime())
                             .Append(ScaleTo(self, 0.99f, 0.6f).Ease(Ease::InSine).RealTime())
                             .Append(ScaleTo(self, 1.0f, 0.3f).Ease(Ease::InSine).RealTime())
                             .RealTime()
                             .Then([this] {
                                 _breathingSequence = TweenRef();
                                 Breathe();
                             });
}

void MergeOrder::StopBreathing() {
    // The early return also protects other animations: past it every tween on the card's object is
    // killed, which would include a pop in progress on a card that is not breathing.
    if (!_breathingSequence.IsActive()) {
        return;
    }
    _breathingSequence.Kill();
    _breathingSequence = TweenRef();
    // The card's own scale tweens go with it; the claim button's fade-out and the reward's flight stay.
    KillTweens(&GetObject());
    GetObject().SetLocalScale2D({1.0f, 1.0f});
}

// Marks every stored view, surplus copies included, since IsOrderItem does not ask whether the
// entry is already ticked.
void MergeOrder::ShowItemIndicator() {
    const bool all = IsAllChecked();
    for (const Handle<ItemNode>& view : _checkedNodes) {
        if (!view) {
            continue;
        }
        view->OnItemChecked();
        if (all) {
            view->OnItemAllChecked();
        }
    }
}

void MergeOrder::HideItemIndicator() {
    for (const Handle<ItemNode>& view : _checkedNodes) {
        if (view) {
            view->OnItemNotChecked();
            view->OnItemNotAllChecked();
        }
    }
}

void MergeOrder::LayOutAhead() {
    if (Object* title = _claimButton ? _claimButton->GetObject().Find("ClaimText") : nullptr) {
        if (const Label* label = title->Get<Label>()) {
            AlertWarmer::LayOutNow(*label);
        }
    }
    if (const Label* cash = _rewardNum ? _rewardNum->GetObject().Get<Label>() : nullptr) {
        // The strings "+00", "+11" up to "+99" between them contain the plus sign and all ten
        // digits, so any amount is covered without laying out each one.
        for (int digit = 0; digit <= 9; ++digit) {
            AlertWarmer::LayOutNow(*cash, fmt::format("+{0}{0}", digit));
        }
    }
}

// Read from the order's data and not from the entry, so it works after Init dropped an entry. Null
// means no order, no config or an unused slot.
ItemCfgPtr MergeOrder::OrderItem1() const {
    const MergeConfig* config = MergeConfig::Instance();
    if (!_orderData || !config || _orderData->Item1ID == ItemID::None) {
        return nullptr;
    }
    return config->GetItemCfg(_orderData->Item1ID, _orderData->Item1Level);
}

ItemCfgPtr MergeOrder::OrderItem2() const {
    const MergeConfig* config = MergeConfig::Instance();
    if (!_orderData || !config || _orderData->Item2ID == ItemID::None) {
        return nullptr;
    }
    return config->GetItemCfg(_orderData->Item2ID, _orderData->Item2Level);
}

bool MergeOrder::IsClaimShown() const {
    return _claimButton && _claimButton->GetObject().ActiveSelf();
}

const std::string& MergeOrder::RewardText() const {
    // Static because a reference is returned; a local empty string would be gone when the caller
    // reads it.
    static const std::string kEmpty;
    return _rewardNum ? _rewardNum->TextString() : kEmpty;
}

namespace {
const ComponentRegistrar<MergeOrder> kMergeOrder("MergeOrder", [](ComponentFields<MergeOrder>& f) {
    f.Operation("OnClickOnClaimButton", &MergeOrder::OnClickOnClaimButton);
});
const ComponentRegistrar<MergeOrderItem> kMergeOrderItem("MergeOrderItem", [](ComponentFields<MergeOrderItem>& f) {
    f.Operation("OnClickOnItem", &MergeOrderItem::OnClickOnItem);
});
}  // namespace

}  // namespace lb::merge
