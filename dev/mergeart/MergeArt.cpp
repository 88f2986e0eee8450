#include "mergeart/MergeArt.h"

#include <array>
#include <utility>

namespace lb::dev::mergeart {

using merge::ItemID;

std::string ChainName(ItemID id) {
    static constexpr std::array<std::pair<ItemID, const char*>, 23> kNames{{
        {ItemID::Storage, "Storage"},
        {ItemID::Energy, "Energy"},
        {ItemID::Cash, "Cash"},
        {ItemID::EnergyBox, "EnergyBox"},
        {ItemID::RedChest, "RedChest"},
        {ItemID::GreenChest, "GreenChest"},
        {ItemID::DailyBox, "DailyBox"},
        {ItemID::Oven, "Oven"},
        {ItemID::Refrigerator, "Refrigerator"},
        {ItemID::Wardrobe, "Wardrobe"},
        {ItemID::Paint, "Paint"},
        {ItemID::Gardening, "Gardening"},
        {ItemID::Flower, "Flower"},
        {ItemID::MakeupTool, "MakeupTool"},
        {ItemID::BakedDelights, "BakedDelights"},
        {ItemID::Chocolate, "Chocolate"},
        {ItemID::IceCream, "IceCream"},
        {ItemID::Drink, "Drink"},
        {ItemID::Attire, "Attire"},
        {ItemID::Mask, "Mask"},
        {ItemID::Sculpture, "Sculpture"},
        {ItemID::Perfume, "Perfume"},
        {ItemID::Cosmetic, "Cosmetic"},
    }};
    for (const auto& [chain, name] : kNames) {
        if (chain == id) {
            return name;
        }
    }
    return {};
}

std::string ItemSprite(ItemID id, merge::ItemLevel level) {
    std::string name = ChainName(id);
    return name.empty() ? std::string() : "Items-" + name + "_" + std::to_string(level);
}

std::vector<FixedSprite> FixedSprites() {
    std::vector<FixedSprite> sprites;
    for (const char* name : {"Tile-TileBg", "Tile-Tile_1", "Tile-Tile_2", "Tile-Tile_3", "Tile-Tile_4"}) {
        sprites.push_back({kTileAtlas, name});
    }
    for (const char* name :
         {"Items-Indicator-Selected", "Items-Indicator-Crown", "Items-Indicator-GoalHit", "Items-Indicator-Power",
          "Items-Indicator-Help", "Items-Lock_1", "Items-Lock_2", "Items-Currency-Energy", "Items-Currency-Cash",
          "Items-StorageNode-StorageLabelBg", "Items-StorageNode-Box", "Items-StorageNode-BoxTop", "Items-Bubble"}) {
        sprites.push_back({kItemsAtlas, name});
    }
    for (int digit = 0; digit <= 9; ++digit) {
        sprites.push_back({kItemsAtlas, "Items-StorageNode-StorageNumbers-" + std::to_string(digit)});
    }
    return sprites;
}

std::vector<SkeletonNeed> Skeletons() {
    return {};
}

}  // namespace lb::dev::mergeart
