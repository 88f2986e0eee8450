/*
 * Names paid goods, hands them out in the merge save and finds payments still waiting for their
 * goods. A claim carries the number of the next delivery, so raising the counter in Deliver
 * retires the claim just served and opens the next one. Settle tries that number with the goods
 * listed by Goods::All and calls Deliver until no claim matches. Counter and stock both live in
 * the coin shop's data, reached through the merge record.
 */
#include "merge/core/shop/PaidGoods.h"

#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/ItemCfg.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/items/StorageItemData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/EnergyShopData.h"
#include "merge/core/shop/MergeCoinShopData.h"

namespace lb::merge {

// The text goes into claims already saved in the player's file, so a changed spelling would leave
// an older claim unmatched. A bubble at tile key 23 gives "Bubble23"; the refresh and the slot
// carry no value.
std::string Goods::Name() const {
    switch (What) {
        case Kind::Energy:
            return "Energy" + std::to_string(Value);
        case Kind::DailyItem:
            return "Item" + std::to_string(Value);
        case Kind::DailyDeal:
            return "Deal" + std::to_string(Value);
        case Kind::ItemRefresh:
            return "Refresh";
        case Kind::BagSlot:
            return "Slot";
        case Kind::Bubble:
            return "Bubble" + std::to_string(Value);
        case Kind::CoolDown:
            return "CoolDown" + std::to_string(Value);
    }
    return {};
}

// Settle can find just what is listed here. A new kind, or an energy payment of another amount,
// has to be added or its claim goes unnoticed after a close.
std::vector<Goods> Goods::All() {
    std::vector<Goods> all{{Kind::Energy, EnergyShopData::CoinEnergy}, {Kind::Energy, EnergyShopData::VideoEnergy}};
    for (int32_t slot = 0; slot < MergeCoinShopData::DailyItemSlots; ++slot) {
        all.push_back({Kind::DailyItem, slot});
    }
    for (int32_t slot = 0; slot < static_cast<int32_t>(MergeCoinShopData::DailyDealItems.size()); ++slot) {
        all.push_back({Kind::DailyDeal, slot});
    }
    all.push_back({Kind::ItemRefresh, 0});
    all.push_back({Kind::BagSlot, 0});
    for (int32_t row = 0; row < MergeTileConstant::MaxRow; ++row) {
        for (int32_t col = 0; col < MergeTileConstant::MaxCol; ++col) {
            all.push_back({Kind::Bubble, lb::TilePos::GetKey(row, col)});
            all.push_back({Kind::CoolDown, lb::TilePos::GetKey(row, col)});
        }
    }
    return all;
}

// With four deliveries counted, daily item slot 2 gives "MergeGoods/5/Item2".
std::string PaidGoods::PaymentClaim(const Goods& goods) const {
    return "MergeGoods/" + std::to_string(_delivered + 1) + "/" + goods.Name();
}

bool PaidGoods::Deliver(MergeData& merge, const Goods& goods, bool flyInLater) {
    MergeData::SaveBatch batch(&merge);
    MergeCoinShopData& shop = merge.GetMergeCoinShopData();
    bool given = false;
    switch (goods.What) {
        case Goods::Kind::Energy: {
            // shown once the flying energy lands
            EnergyData& energy = merge.GetEnergyData();
            energy.Gain(goods.Value);
            energy.AddTempEnergy(goods.Value);
            given = true;
            break;
        }
        case Goods::Kind::DailyItem: {
            const std::shared_ptr<const ItemCfg> item = shop.GetDailyItem(goods.Value);
            auto storage = merge.GetMergeTilePage().GetStorageItem();
            // The purchase comes last in the condition because it uses up stock: without a storage
            // item or a configured item nothing is bought.
            if (item && storage && shop.BuyDailyItem(goods.Value)) {
                storage->AddStorageItem(item->ID, item->Level, flyInLater);
                given = true;
            }
            break;
        }
        case Goods::Kind::DailyDeal: {
            // A negative slot turns into a huge unsigned number, so the one bound check rejects it
            // as well.
            const std::size_t slot = static_cast<std::size_t>(goods.Value);
            const auto item = slot < MergeCoinShopData::DailyDealItems.size()
                                  ? merge.Config().GetItemCfg(MergeCoinShopData::DailyDealItems[slot], 1)
                                  : nullptr;
            auto storage = merge.GetMergeTilePage().GetStorageItem();
            if (item && storage) {
                // The result is left unread, so a refusal by the shop does not hold back the deal.
                shop.BuyDailyDeal(goods.Value);
                storage->AddStorageItem(item->ID, item->Level, flyInLater);
                given = true;
            }
            break;
        }
        case Goods::Kind::ItemRefresh:
            shop.RefreshDailyItem(false);
            given = true;
            break;
        case Goods::Kind::BagSlot:
            given = merge.GetInventoryData().AddSlot();
            break;
        case Goods::Kind::Bubble: {
            const ItemPtr item = merge.GetMergeTilePage().GetItemData(goods.Value);
            if (item && item->IsBubble()) {
                item->FreeFromBubble();
                given = true;
            }
            break;
        }
        case Goods::Kind::CoolDown: {
            const ItemPtr item = merge.GetMergeTilePage().GetItemData(goods.Value);
            // as the board's own acceleration does; both leave an item already ready as it is
            if (auto* source = dynamic_cast<SourceItemData*>(item.get())) {
                source->AccelerateCoolDown(merge);
                given = true;
            } else if (auto* box = dynamic_cast<BoxItemData*>(item.get())) {
                box->AccelerateUnlock();
                given = true;
            }
            break;
        }
    }
    // Counted even when nothing was given. Otherwise the same claim would match again and the loop
    // in Settle would not end.
    ++shop.Deliveries()._delivered;
    merge.DataChanged();
    return given;
}

bool PaidGoods::Settle(MergeData& merge, const std::function<bool(const std::string& claim)>& paid) {
    MergeData::SaveBatch batch(&merge);
    PaidGoods& record = merge.GetMergeCoinShopData().Deliveries();
    bool any = false;
    // Each delivery changes the number in the claims, so the search starts over. With two counted
    // and claims 3 and 4 paid, it delivers 3, then 4, and stops on the third pass.
    for (bool found = true; found;) {
        found = false;
        for (const Goods& goods : Goods::All()) {
            if (paid(record.PaymentClaim(goods))) {
                Deliver(merge, goods, false);
                found = any = true;
                break;
            }
        }
    }
    return any;
}

}  // namespace lb::merge
