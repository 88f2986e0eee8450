#include "framework/pools/PrefabFile.h"

#include <array>

namespace lb {
namespace {

struct AlertRow {
    AlertType type;
    const char* name;
    const char* address;
    bool pooled;
};

constexpr AlertRow kAlerts[] = {
    {AlertType::GameStart, "GameStart", "Alert/GameStartAlert/GameStartAlert.prefab", true},
    {AlertType::GameStartHard, "GameStartHard", "Alert/GameStartAlert/GameStartAlertHard.prefab", true},
    {AlertType::GameStartSuperHard, "GameStartSuperHard", "Alert/GameStartAlert/GameStartAlertSuperHard.prefab", true},
    {AlertType::BonusLevelStart, "BonusLevelStart", "Alert/GameStartAlert/BonusLevelStartAlert.prefab", true},
    {AlertType::GameStartOneShot, "GameStartOneShot", "Alert/GameStartAlert/GameStartAlertOneShot.prefab", true},
    {AlertType::GameFail, "GameFail", "Alert/GameFailAlert/GameFailAlert.prefab", true},
    {AlertType::GameFailHard, "GameFailHard", "Alert/GameFailAlert/GameFailAlertHard.prefab", true},
    {AlertType::GameFailSuperHard, "GameFailSuperHard", "Alert/GameFailAlert/GameFailAlertSuperHard.prefab", true},
    {AlertType::BonusLevelFail, "BonusLevelFail", "Alert/GameFailAlert/BonusLevelFailAlert.prefab", true},
    {AlertType::GameFailOneShot, "GameFailOneShot", "Alert/GameFailAlert/GameFailAlertOneShot.prefab", true},
    {AlertType::GameSuccess, "GameSuccess", "Alert/GameSuccessAlert.prefab", true},
    {AlertType::GameSuccessOneShot, "GameSuccessOneShot", "Alert/GameSuccessAlertOneShot.prefab", true},
    {AlertType::GameSuccessFirstTry, "GameSuccessFirstTry", "Alert/GameSuccessAlertFirstTry.prefab", true},
    {AlertType::PlayOn, "PlayOn", "Alert/PlayOnAlert/PlayOnAlert.prefab", true},
    {AlertType::PlayOnHard, "PlayOnHard", "Alert/PlayOnAlert/PlayOnAlertHard.prefab", true},
    {AlertType::PlayOnSuperHard, "PlayOnSuperHard", "Alert/PlayOnAlert/PlayOnAlertSuperHard.prefab", true},
    {AlertType::PlayOnOneShot, "PlayOnOneShot", "Alert/PlayOnAlert/PlayOnAlertOneShot.prefab", true},
    {AlertType::LevelCompleted, "LevelCompleted", "Alert/LevelCompletedAlert/LevelCompletedAlert.prefab", true},
    {AlertType::LevelCompletedHard, "LevelCompletedHard", "Alert/LevelCompletedAlert/LevelCompletedAlertHard.prefab",
     true},
    {AlertType::LevelCompletedSuperHard, "LevelCompletedSuperHard",
     "Alert/LevelCompletedAlert/LevelCompletedAlertSuperHard.prefab", true},
    {AlertType::LevelCompletedOneShot, "LevelCompletedOneShot",
     "Alert/LevelCompletedAlert/LevelCompletedAlertOneShot.prefab", true},
    {AlertType::SpecialOffer, "SpecialOffer", "Alert/SpecialOfferAlert/SpecialOfferAlert.prefab", false},
    {AlertType::LivesShop, "LivesShop", "Alert/LifeShopAlert.prefab", false},
    {AlertType::CoinShop, "CoinShop", "Alert/CoinShopAlert/CoinShopAlert.prefab", false},
    {AlertType::TCGameSuccess, "TCGameSuccess", "TreasureChallenge/TCGameSuccessAlert.prefab", true},
    {AlertType::TCStartAlert, "TCStartAlert", "TreasureChallenge/TCStartAlert.prefab", false},
    {AlertType::TCEndAlert, "TCEndAlert", "TreasureChallenge/TCEndAlert.prefab", false},
    {AlertType::TCHelpAlert, "TCHelpAlert", "TreasureChallenge/TCHelpAlert.prefab", false},
    {AlertType::PBMainAlert, "PBMainAlert", "Alert/PiggyBank/PBMainAlert.prefab", false},
    {AlertType::PBSaveCoins, "PBSaveCoins", "Alert/PiggyBank/PBSaveCoinsAlert.prefab", true},
    {AlertType::CECollectAlert, "CECollectAlert", "Alert/CollectEvent/CECollectAlert.prefab", true},
    {AlertType::MCGameStart, "MCGameStart", "Alert/GameStartAlert/GameStartAlertMC.prefab", true},
    {AlertType::MCGameFail, "MCGameFail", "Alert/GameFailAlert/GameFailAlertMC.prefab", true},
    {AlertType::FirstTryFail, "FirstTryFail", "Alert/GameFailAlert/FirstTryFailAlert.prefab", false},
    {AlertType::FirstTryFailHard, "FirstTryFailHard", "Alert/GameFailAlert/FirstTryFailAlertHard.prefab", false},
    {AlertType::FirstTryFailSuperHard, "FirstTryFailSuperHard", "Alert/GameFailAlert/FirstTryFailAlertSuperHard.prefab",
     false},
    {AlertType::SystemTest, "SystemTest", "Tests/SystemTestAlert.prefab", true},
};

const AlertRow* FindAlert(AlertType type) {
    for (const AlertRow& row : kAlerts) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

// Obstacle kinds 2 to 43, in their numeric order.
constexpr std::array<const char*, 42> kObstacleNames = {
    "Book",       "Toaster",    "RingBox_1", "RingBox_2", "Refrigerator", "Milkshake", "CrystalBall",
    "Statue",     "ColoredBox", "FireTruck", "Cookie",    "CatHouse",     "Jar",       "Buttons",
    "CarpetRoll", "Pinata",     "Candy",     "Juicer",    "Candle",       "Jigsaw",    "Hydrangea",
    "Billiards",  "Coins",      "Kite",      "Spool",     "JamJar",       "Poker",     "YoYo",
    "CakeBox",    "CakeRoll",   "Cake",      "Chick",     "Lollipop",     "Skirt",     "Glass",
    "Safe",       "Bullion",    "Plasma",    "Snowman",   "Clouds",       "Rainbows",  "Rabbits"};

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
    const AlertRow* row = FindAlert(type);
    return row ? row->address : "";
}

bool PrefabFile::IsPooledAlert(AlertType type) {
    const AlertRow* row = FindAlert(type);
    return row && row->pooled;
}

std::string PrefabFile::AlertTypeName(AlertType type) {
    if (type == AlertType::None) {
        return "None";
    }
    const AlertRow* row = FindAlert(type);
    return row ? row->name : std::to_string(static_cast<int>(type));
}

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
    if (elementType == kFireTruck) {
        return "GameScene/Elements/ElementFireTruckNode.prefab";
    }
    if (elementType == kBrokenRoomLog) {
        return "GameScene/Elements/ElementBrokenRoomLog.prefab";
    }
    int index = elementType - kFirstObstacle;
    if (index >= 0 && index < static_cast<int>(kObstacleNames.size())) {
        return std::string("GameScene/Elements/Element") + kObstacleNames[static_cast<std::size_t>(index)] + ".prefab";
    }
    return "";
}

std::string PrefabFile::GetItemPrefabFile(int itemType) {
    return itemType >= 1 && itemType <= 5 ? kItemAddresses[itemType - 1] : "";
}

}  // namespace lb
