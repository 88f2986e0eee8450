/*
 * Turns kind numbers into template addresses. Popup kinds are looked up in the header's
 * kAlertRows, while board elements and merge items use the name tables and ranges here. An unknown
 * number gives an empty address, which callers have to test for.
 */
#include "framework/pools/PrefabFile.h"

#include <array>

namespace lb {
namespace {

// Obstacle kinds 2 to 43, in their numeric order.
constexpr std::array<const char*, 42> kObstacleNames = {
    "Book",       "Toaster",    "RingBox_1", "RingBox_2", "Refrigerator", "Milkshake", "CrystalBall",
    "Statue",     "ColoredBox", "FireTruck", "Cookie",    "CatHouse",     "Jar",       "Buttons",
    "CarpetRoll", "Pinata",     "Candy",     "Juicer",    "Candle",       "Jigsaw",    "Hydrangea",
    "Billiards",  "Coins",      "Kite",      "Spool",     "JamJar",       "Poker",     "YoYo",
    "CakeBox",    "CakeRoll",   "Cake",      "Chick",     "Lollipop",     "Skirt",     "Glass",
    "Safe",       "Bullion",    "Plasma",    "Snowman",   "Clouds",       "Rainbows",  "Rabbits"};

// Indexed by effect type minus one, so the order is part of the mapping: type 4 is Bomb.
constexpr const char* kEffectNames[] = {"Plane", "Row", "Col", "Bomb", "Rainbow"};
constexpr const char* kItemAddresses[] = {"Merge/ItemNode.prefab", "Merge/SourceNode.prefab",
                                          "Merge/CurrencyNode.prefab", "Merge/BoxNode.prefab",
                                          "Merge/StorageItemNode.prefab"};

constexpr int kNormal = 0;
constexpr int kEffect = 1;
constexpr int kFirstObstacle = 2;
constexpr int kFireTruck = 11;
constexpr int kBrokenRoomLog = 500;

}  // namespace

std::string PrefabFile::GetAlertPrefabFile(AlertType type) {
    return AlertPrefabAddress(type);
}

bool PrefabFile::IsPooledAlert(AlertType type) {
    const AlertRow* row = FindAlertRow(type);
    return row && row->pooled;
}

std::string PrefabFile::AlertTypeName(AlertType type) {
    if (type == AlertType::None) {
        return "None";
    }
    // A value without a row, such as 15, comes back as the text "15", so that reports can still
    // name it.
    const AlertRow* row = FindAlertRow(type);
    return row ? row->name : std::to_string(static_cast<int>(type));
}

// Colour counts only for normal pieces and effectType only for effects; the other kinds ignore
// both.
std::string PrefabFile::GetElementPrefabFile(int elementType, int color, int effectType) {
    if (elementType == kNormal) {
        return color >= 1 && color <= 6 ? "GameScene/Elements/Normal/ElementNormal_" + std::to_string(color) + ".prefab"
                                        : "";
    }
    if (elementType == kEffect) {
        return effectType >= 1 && effectType <= 5
                   ? std::string("GameScene/Elements/Effect/ElementEffect") + kEffectNames[effectType - 1] + ".prefab"
                   : "";
    }
    // Tested before the table, where 11 would find "FireTruck" at index 9 and give an address
    // without the "Node" ending.
    if (elementType == kFireTruck) {
        return "GameScene/Elements/ElementFireTruckNode.prefab";
    }
    // Far past the table's end, so it needs its own case.
    if (elementType == kBrokenRoomLog) {
        return "GameScene/Elements/ElementBrokenRoomLog.prefab";
    }
    // Kind 2 gives index 0 (Book) and 43 gives 41 (Rabbits); 44 gives 42 and falls through. The
    // index stays signed so that negative kinds fail the range test.
    int index = elementType - kFirstObstacle;
    if (index >= 0 && index < static_cast<int>(kObstacleNames.size())) {
        return std::string("GameScene/Elements/Element") + kObstacleNames[static_cast<std::size_t>(index)] + ".prefab";
    }
    return "";
}

// Item types start at 1: type 3 reads index 2, the currency node.
std::string PrefabFile::GetItemPrefabFile(int itemType) {
    return itemType >= 1 && itemType <= 5 ? kItemAddresses[itemType - 1] : "";
}

}  // namespace lb
