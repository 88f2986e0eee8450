/*
 * Builds the bag's grid from the player's inventory record and sells further slots for coins. The
 * record decides what is shown: InitLayoutGroup makes the cells anew from it after an item has
 * left or a slot was bought, and a cell keeps its index into the record. Taking an item out is
 * left to the OnTryToGetItem callback, so the bag's opener must set it for items to leave. Buying
 * runs through a second popup, which spends the coins and delivers the slot itself; the bag reads
 * its confirmed flag when it closes.
 */
#include "merge/scene/InventoryAlert.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/user/MergeOrders.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/CoinShopAlert.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "framework/ui/BuildAlert.h"
#include "merge/board/ItemRes.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/PaidGoods.h"
#include "merge/scene/MergeTip.h"
#include "services/analytics/TAEvents.h"
#include "services/analytics/TAManager.h"

namespace lb::merge {

namespace {

std::shared_ptr<MergeData> PlayerMerge() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->MergeData() : nullptr;
}

Object* Build(World& world, const char* address, Object* parent) {
    return TemplateLoader::HasInstance() ? TemplateLoader::Instance().Instantiate(address, world, parent) : nullptr;
}

}  // namespace

// ---- cells ----

void InventoryItem::InitItem(const ItemPtr& item) {
    if (!_item) {
        if (Object* picture = GetObject().Find("Item")) {
            _item = picture->Get<VTImage>();
        }
    }
    if (VTImage* picture = _item.Get()) {
        // An empty slot is shown by hiding the picture. IsEmptySlot reads the same active flag
        // back, so switching the picture for another reason would change its answer.
        picture->GetObject().SetActive(static_cast<bool>(item));
        if (item) {
            picture->SetAtlasName(ItemRes::GetItemAtlasName(item.get()));
        }
    }
}

bool InventoryItem::IsEmptySlot() const {
    return !_item || !_item->GetObject().ActiveSelf();
}

// ---- the bag ----

int InventoryAlert::GetNewSlotPrice(int maxSlot) {
    // maxSlot is the present size, not the number of the slot for sale: 5 gives 2000 * 1.0 = 2000,
    // 6 gives 2000 * 1.1 = 2200, and 35, the last size that can still grow, gives 2000 * 4.0 =
    // 8000.
    return static_cast<int>(2000.0 * (1.0 + 0.1 * (maxSlot - 5)));
}

int InventoryAlert::GetNewSlotPrice() const {
    InventoryData* record = Record();
    // Without a record the price falls back to that of a bag of 5, which is 2000.
    return GetNewSlotPrice(record ? record->MaxSlot : 5);
}

// The pointer leads into the merge save but does not keep it alive, as the shared pointer ends
// here. Fetch it anew in each method rather than storing it.
InventoryData* InventoryAlert::Record() const {
    auto merge = PlayerMerge();
    return merge ? &merge->GetInventoryData() : nullptr;
}

InventoryAlert* InventoryAlert::Create() {
    return BuildAlert<InventoryAlert>(kAddress, {"ui/Kit.png", "MergeScene/Items.png", kAtlas},
                                      [](InventoryAlert& alert) { alert.Init(); });
}

void InventoryAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
}

void InventoryAlert::Init() {
    VTAlertBase::Init();
    if (Object* content = GetObject().Find("Container/Scroll/Content")) {
        _contentContainer = content;
        _layoutGroup = content->Get<VTLayoutGroup>();
    }
    InitLayoutGroup();
    if (InventoryData* record = Record()) {
        record->OnShowInventory();
    }
}

void InventoryAlert::InitLayoutGroup() {
    VTLayoutGroup* grid = _layoutGroup.Get();
    InventoryData* record = Record();
    if (!grid || !record) {
        return;
    }
    World& world = GetObject().GetWorld();
    std::vector<Object*> cells;
    // The old handles go first, so after a rebuild Cells and HasBuyCell speak of the new grid
    // alone, and a bag that has reached kMaxSlots ends up with no buy cell.
    _cells.clear();
    _buyCell = {};
    const int stored = static_cast<int>(record->InventoryItems.size());
    // A record with more items than slots still gets a cell for each item: MaxSlot 5 with 7 items
    // makes 7 cells, while MaxSlot 7 with 3 items makes 3 filled and 4 empty ones.
    for (int i = 0; i < std::max(record->MaxSlot, stored); ++i) {
        Object* built = Build(world, InventoryItem::kTemplate, &grid->GetObject());
        InventoryItem* cell = built ? built->Get<InventoryItem>() : nullptr;
        if (!cell) {
            continue;
        }
        // The index is the place in the record, not in _cells, where places shift when a cell
        // could not be built.
        cell->Index = i;
        cell->InitItem(i < stored ? record->InventoryItems[i] : nullptr);
        if (i < stored) {
            // The click holds a handle instead of a pointer, so a cell that is gone by then
            // arrives as null and is turned away in OnInventoryItemClicked.
            Handle<InventoryItem> handle = cell;
            cell->OnClickedEvent.Add(this, [this, handle] { OnInventoryItemClicked(handle.Get()); });
        }
        _cells.emplace_back(cell);
        cells.push_back(built);
    }
    if (record->MaxSlot < kMaxSlots) {
        if (Object* slot = Build(world, kNewSlot, &grid->GetObject())) {
            _buyCell = slot;
            if (Object* button = slot->Find("VTButton")) {
                if (VTButton* buy = button->Get<VTButton>()) {
                    buy->OnClickedEvent.Add(this, [this] { BuyAction(); });
                }
                if (Object* price = button->Find("Price")) {
                    if (VTText* label = price->Get<VTText>()) {
                        label->SetTextString(std::to_string(GetNewSlotPrice()));
                    }
                }
            }
            cells.push_back(slot);
        }
    }
    grid->StartLayout(cells);
}

void InventoryAlert::OnInventoryItemClicked(InventoryItem* cell) {
    InventoryData* record = Record();
    if (!cell || !record || cell->Index < 0 || cell->Index >= static_cast<int>(record->InventoryItems.size())) {
        return;
    }
    // Copied out, as the callback may take the item from InventoryItems and a reference into that
    // list might not survive it.
    const ItemPtr item = record->InventoryItems[cell->Index];
    if (!item || !IsEnabled()) {
        return;
    }
    // On success the remaining items may have new places, so cells and indices are made again.
    // With no callback set, the tap ends in the board-full tip.
    if (OnTryToGetItem && OnTryToGetItem(item)) {
        InitLayoutGroup();
        return;
    }
    ShowBoardFullTip(*cell);
}

void InventoryAlert::ShowBoardFullTip(InventoryItem& cell) {
    Object* parent = Container() ? &Container()->GetObject() : &GetObject();
    Object* built = Build(GetObject().GetWorld(), MergeTip::kTemplate, parent);
    MergeTip* tip = built ? built->Get<MergeTip>() : nullptr;
    if (!tip) {
        return;
    }
    _tips.emplace_back(tip);
    tip->Reload(fmt::format("ClickInfo_{}", 1));
    Handle<MergeTip> handle = tip;
    tip->ShowAction(cell.GetObject().WorldPosition(), [this, handle] {
        // Dead handles are swept out along with the finished tip, so the list does not grow with
        // each tap.
        std::erase_if(_tips, [&handle](const Handle<MergeTip>& t) { return !t || t == handle; });
        if (handle) {
            handle->GetObject().Destroy();
        }
    });
}

void InventoryAlert::BuyAction() {
    InventoryData* record = Record();
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!record || !user || record->MaxSlot >= kMaxSlots || !IsEnabled()) {
        return;
    }
    const int price = GetNewSlotPrice();
    // Short of coins the question is not asked at all. Purchases made in the shop are passed on
    // through the bag's own event, so a listener needs to know only the bag.
    if (user->CoinCount() < price) {
        CoinShopAlert* shop = CoinShopAlert::Create(static_cast<TAPayScene>(kPaySceneToStore), nullptr, false);
        if (!shop) {
            return;
        }
        shop->OnPurchaseCompleted.Add(this,
                                      [this](const IAPTransactionPtr& bought) { OnPurchaseCompleted.Raise(bought); });
        PushAlert(shop);
        return;
    }
    SlotReconfirmAlert* question = SlotReconfirmAlert::Create(price);
    if (!question) {
        return;
    }
    // Nothing is paid here. SlotReconfirmAlert::OnConfirmed does that and takes its confirmed flag
    // back on failure, so the grid is rebuilt only after a purchase that went through.
    question->OnAlertDidDismiss.Add(this, [this](VTAlertBase* closed) {
        auto* asked = dynamic_cast<SlotReconfirmAlert*>(closed);
        if (asked && asked->IsConfirmed()) {
            InitLayoutGroup();
        }
    });
    PushAlert(question);
}

void InventoryAlert::Dismiss(AlertAnimation animation) {
    VTAlertBase::Dismiss(animation);
    for (const Handle<MergeTip>& tip : _tips) {
        if (tip) {
            tip->Kill();
        }
    }
}

// ---- the slot's question ----

SlotReconfirmAlert* SlotReconfirmAlert::Create(int price) {
    return BuildAlert<SlotReconfirmAlert>(kAddress, {"ui/Kit.png", InventoryAlert::kAtlas},
                                          [price](SlotReconfirmAlert& alert) { alert.Init(price); });
}

void SlotReconfirmAlert::Init(int price) {
    VTAlertBase::Init();
    // The price shown is the price charged: it is kept here and not worked out again on
    // confirming.
    _price = price;
    if (Object* label = GetObject().Find("Container/ConfirmButton/PriceLabel")) {
        if (VTText* text = label->Get<VTText>()) {
            text->SetTextString(fmt::format("{}", price));
        }
    }
    if (Object* info = GetObject().Find("Container/InfoLabel")) {
        if (auto* text = info->Get<VTLocalizedText>()) {
            // The text shaper lays out right-to-left lines itself, so an Arabic line takes the colour tags as
            // every other does; mirrored tags would be shown as characters.
            const std::string green = fmt::format("<color=#0ac400ff>{}</color>", price);
            text->SetText(VTLocalizedText::FormatText(
                VTLocalizedText::GetLocalizedString("InventoryPop.info_1", LocalizedFileTag::Merge), green));
        }
    }
}

void SlotReconfirmAlert::OnConfirmed() {
    // The base runs first, so that a refusal below has the last word on the confirmed flag the bag
    // will read.
    ReconfirmAlert::OnConfirmed();
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    auto merge = PlayerMerge();
    // The slot is bought only below the largest bag and only when the coins were really spent.
    if (!user || !merge || !user->CoinData() || merge->GetInventoryData().MaxSlot >= InventoryAlert::kMaxSlots) {
        SetIsConfirmed(false);
        return;
    }
    if (!user->CoinData()->Use(_price, true)) {
        SetIsConfirmed(false);
        return;
    }
    TAManager::CoinsChanged(TAEventCoins(static_cast<TACoinConsume>(kCoinConsumeBuyInventory), _price));
    // The coins are saved under the slot's claim first; the slot goes into the merge save with its delivery.
    PayForMergeGoods(*user, {Goods::Kind::BagSlot, 0});
    DataManager::SaveUserData();
    PaidGoods::Deliver(*merge, {Goods::Kind::BagSlot, 0}, false);
    _bought = true;
}

namespace {
const ComponentRegistrar<InventoryItem> kInventoryItem("InventoryItem", [](ComponentFields<InventoryItem>& f) {
    f.Field("onClick", &InventoryItem::SetOperation);
});
const ComponentRegistrar<InventoryAlert> kInventoryAlert("InventoryAlert", [](ComponentFields<InventoryAlert>& f) {
    f.Operation("CloseButtonAction", &InventoryAlert::CloseButtonAction);
});
const ComponentRegistrar<SlotReconfirmAlert> kSlotReconfirmAlert(
    "SlotReconfirmAlert", [](ComponentFields<SlotReconfirmAlert>& f) {
        f.Operation("Confirm", &SlotReconfirmAlert::Confirm)
            .Operation("Decline", &SlotReconfirmAlert::Decline)
            .Operation("CloseButtonAction", &SlotReconfirmAlert::CloseButtonAction);
    });
}  // namespace

}  // namespace lb::merge
