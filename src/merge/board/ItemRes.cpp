/*
 * Turns item ids, levels and records into sprite names, and picks the container an item is drawn
 * in. The two record overloads of GetItemAtlasName drop null and ItemID::None, then hand id and
 * level to the third, which builds the name from ItemIDName. Nothing is stored, so each result
 * depends on the arguments alone.
 */
#include "merge/board/ItemRes.h"

#include <fmt/format.h>

#include "merge/core/items/ItemData.h"

namespace lb::merge {

// These strings become part of sprite names, so a changed spelling changes which sprite is asked
// for. The switch has no default; an id outside the listed ones drops out of it to the empty
// string.
std::string ItemRes::ItemIDName(ItemID id) {
    switch (id) {
        case ItemID::None:
            return "None";
        case ItemID::Storage:
            return "Storage";
        case ItemID::Energy:
            return "Energy";
        case ItemID::Cash:
            return "Cash";
        case ItemID::EnergyBox:
            return "EnergyBox";
        case ItemID::RedChest:
            return "RedChest";
        case ItemID::GreenChest:
            return "GreenChest";
        case ItemID::DailyBox:
            return "DailyBox";
        case ItemID::Oven:
            return "Oven";
        case ItemID::Refrigerator:
            return "Refrigerator";
        case ItemID::Wardrobe:
            return "Wardrobe";
        case ItemID::Paint:
            return "Paint";
        case ItemID::Gardening:
            return "Gardening";
        case ItemID::Flower:
            return "Flower";
        case ItemID::MakeupTool:
            return "MakeupTool";
        case ItemID::BakedDelights:
            return "BakedDelights";
        case ItemID::Chocolate:
            return "Chocolate";
        case ItemID::IceCream:
            return "IceCream";
        case ItemID::Drink:
            return "Drink";
        case ItemID::Attire:
            return "Attire";
        case ItemID::Mask:
            return "Mask";
        case ItemID::Sculpture:
            return "Sculpture";
        case ItemID::Perfume:
            return "Perfume";
        case ItemID::Cosmetic:
            return "Cosmetic";
    }
    return {};
}

std::string ItemRes::ItemOrderName(ItemOrder order) {
    switch (order) {
        case ItemOrder::Items:
            return "Items";
        case ItemOrder::Base:
            return "Base";
        case ItemOrder::Source:
            return "Source";
        case ItemOrder::Currency:
            return "Currency";
        case ItemOrder::Box:
            return "Box";
        case ItemOrder::Bubble:
            return "Bubble";
        case ItemOrder::Storage:
            return "Storage";
        case ItemOrder::Moving:
            return "Moving";
        case ItemOrder::Actioning:
            return "Actioning";
    }
    // Reached only by a value outside the enumeration, which then gets the name of the plain item
    // container.
    return "Items";
}

std::string ItemRes::GetItemAtlasName(ItemID id, ItemLevel level) {
    std::string name = ItemIDName(id);
    // An undefined id ends here, before a name like Items-_3 could be built.
    if (name.empty()) {
        return {};
    }
    return fmt::format("Items-{}_{}", name, level);
}

std::string ItemRes::GetItemAtlasName(const ItemCfg* row) {
    if (!row || row->ID == ItemID::None) {
        return {};
    }
    return GetItemAtlasName(row->ID, row->Level);
}

std::string ItemRes::GetItemAtlasName(const ItemData* item) {
    if (!item || item->GetItemID() == ItemID::None) {
        return {};
    }
    return GetItemAtlasName(item->GetItemID(), item->GetItemLevel());
}

std::string ItemRes::GetCurrencyAtlasName(ItemID id) {
    return id == ItemID::Energy ? "Items-Currency-Energy" : "Items-Currency-Cash";
}

ItemOrder ItemRes::GetItemOrder(const ItemData* item) {
    // The bubble test comes first, so a bubble goes to the Bubble container whatever its kind,
    // even Storage. Sources, boxes and currencies outside a bubble rest in Items; Moving and
    // Actioning are not chosen here.
    if (item && item->IsBubble()) {
        return ItemOrder::Bubble;
    }
    if (item && item->GetItemType() == ItemType::Storage) {
        return ItemOrder::Storage;
    }
    return ItemOrder::Items;
}

}  // namespace lb::merge
