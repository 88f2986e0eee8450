#pragma once
// Where the templates of popups, board elements and merge items live, by kind. The kinds are passed as
// their saved numbers, so that the framework needs none of the features' records.

#include <string>
#include <string_view>

#include "framework/assets/AddressableRes.h"

namespace lb {

// Popup kinds; a popup template carries its value. Values are saved and configured.
enum class AlertType : int {
    None = 0,
    GameStart = 10,
    GameStartHard = 11,
    GameStartSuperHard = 12,
    BonusLevelStart = 13,
    GameStartOneShot = 14,
    GameFail = 20,
    GameFailHard = 21,
    GameFailSuperHard = 22,
    BonusLevelFail = 23,
    GameFailOneShot = 24,
    GameSuccess = 30,
    GameSuccessOneShot = 31,
    GameSuccessFirstTry = 32,
    PlayOn = 40,
    PlayOnHard = 41,
    PlayOnSuperHard = 42,
    PlayOnOneShot = 43,
    LevelCompleted = 50,
    LevelCompletedHard = 51,
    LevelCompletedSuperHard = 52,
    LevelCompletedOneShot = 53,
    SpecialOffer = 70,
    LivesShop = 100,
    CoinShop = 110,
    TCGameSuccess = 200,
    TCStartAlert = 201,
    TCEndAlert = 202,
    TCHelpAlert = 203,
    PBMainAlert = 300,
    PBSaveCoins = 301,
    CECollectAlert = 400,
    MCGameStart = 500,
    MCGameFail = 501,
    FirstTryFail = 600,
    FirstTryFailHard = 601,
    FirstTryFailSuperHard = 602,
    SystemTest = 10000,
};

// A popup kind's template and whether the game makes it through the popup pools. The address of a kind that the
// address catalogue names is the catalogue's; a popup class takes its address from here or from the catalogue.
struct AlertRow {
    AlertType type;
    const char* name;
    const char* address;
    bool pooled;
};

inline constexpr AlertRow kAlertRows[] = {
    {AlertType::GameStart, "GameStart", AddressableRes::AlertPrefab_GameStart, true},
    {AlertType::GameStartHard, "GameStartHard", AddressableRes::AlertPrefab_GameStartHard, true},
    {AlertType::GameStartSuperHard, "GameStartSuperHard", AddressableRes::AlertPrefab_GameStartSuperHard, true},
    {AlertType::BonusLevelStart, "BonusLevelStart", "Alert/GameStartAlert/BonusLevelStartAlert.prefab", true},
    {AlertType::GameStartOneShot, "GameStartOneShot", AddressableRes::AlertPrefab_GameStartOneShot, true},
    {AlertType::GameFail, "GameFail", AddressableRes::AlertPrefab_GameFail, true},
    {AlertType::GameFailHard, "GameFailHard", AddressableRes::AlertPrefab_GameFailHard, true},
    {AlertType::GameFailSuperHard, "GameFailSuperHard", AddressableRes::AlertPrefab_GameFailSuperHard, true},
    {AlertType::BonusLevelFail, "BonusLevelFail", "Alert/GameFailAlert/BonusLevelFailAlert.prefab", true},
    {AlertType::GameFailOneShot, "GameFailOneShot", "Alert/GameFailAlert/GameFailAlertOneShot.prefab", true},
    {AlertType::GameSuccess, "GameSuccess", AddressableRes::AlertPrefab_GameSuccess, true},
    {AlertType::GameSuccessOneShot, "GameSuccessOneShot", "Alert/GameSuccessAlertOneShot.prefab", true},
    {AlertType::GameSuccessFirstTry, "GameSuccessFirstTry", "Alert/GameSuccessAlertFirstTry.prefab", true},
    {AlertType::PlayOn, "PlayOn", AddressableRes::AlertPrefab_PlayOn, true},
    {AlertType::PlayOnHard, "PlayOnHard", AddressableRes::AlertPrefab_PlayOnHard, true},
    {AlertType::PlayOnSuperHard, "PlayOnSuperHard", AddressableRes::AlertPrefab_PlayOnSuperHard, true},
    {AlertType::PlayOnOneShot, "PlayOnOneShot", "Alert/PlayOnAlert/PlayOnAlertOneShot.prefab", true},
    {AlertType::LevelCompleted, "LevelCompleted", "Alert/LevelCompletedAlert/LevelCompletedAlert.prefab", true},
    {AlertType::LevelCompletedHard, "LevelCompletedHard", "Alert/LevelCompletedAlert/LevelCompletedAlertHard.prefab",
     true},
    {AlertType::LevelCompletedSuperHard, "LevelCompletedSuperHard",
     "Alert/LevelCompletedAlert/LevelCompletedAlertSuperHard.prefab", true},
    {AlertType::LevelCompletedOneShot, "LevelCompletedOneShot",
     "Alert/LevelCompletedAlert/LevelCompletedAlertOneShot.prefab", true},
    {AlertType::SpecialOffer, "SpecialOffer", AddressableRes::AlertPrefab_SpecialOffer, false},
    {AlertType::LivesShop, "LivesShop", AddressableRes::AlertPrefab_LifeShop, false},
    {AlertType::CoinShop, "CoinShop", AddressableRes::AlertPrefab_CoinShop, false},
    {AlertType::TCGameSuccess, "TCGameSuccess", "TreasureChallenge/TCGameSuccessAlert.prefab", true},
    {AlertType::TCStartAlert, "TCStartAlert", "TreasureChallenge/TCStartAlert.prefab", false},
    {AlertType::TCEndAlert, "TCEndAlert", "TreasureChallenge/TCEndAlert.prefab", false},
    {AlertType::TCHelpAlert, "TCHelpAlert", "TreasureChallenge/TCHelpAlert.prefab", false},
    {AlertType::PBMainAlert, "PBMainAlert", AddressableRes::AlertPrefab_PBMain, false},
    {AlertType::PBSaveCoins, "PBSaveCoins", AddressableRes::AlertPrefab_PBSaveCoins, true},
    {AlertType::CECollectAlert, "CECollectAlert", "Alert/CollectEvent/CECollectAlert.prefab", true},
    {AlertType::MCGameStart, "MCGameStart", "Alert/GameStartAlert/GameStartAlertMC.prefab", true},
    {AlertType::MCGameFail, "MCGameFail", "Alert/GameFailAlert/GameFailAlertMC.prefab", true},
    {AlertType::FirstTryFail, "FirstTryFail", "Alert/GameFailAlert/FirstTryFailAlert.prefab", false},
    {AlertType::FirstTryFailHard, "FirstTryFailHard", "Alert/GameFailAlert/FirstTryFailAlertHard.prefab", false},
    {AlertType::FirstTryFailSuperHard, "FirstTryFailSuperHard", "Alert/GameFailAlert/FirstTryFailAlertSuperHard.prefab",
     false},
    {AlertType::SystemTest, "SystemTest", "Tests/SystemTestAlert.prefab", true},
};

constexpr const AlertRow* FindAlertRow(AlertType type) {
    for (const AlertRow& row : kAlertRows) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

// "" for None and for values without a template; usable where a class names its template at compile time.
constexpr const char* AlertPrefabAddress(AlertType type) {
    for (const AlertRow& row : kAlertRows) {
        if (row.type == type) {
            return row.address;
        }
    }
    return "";
}

class PrefabFile {
  public:
    // "" for None and for values without a template.
    static std::string GetAlertPrefabFile(AlertType type);
    // Whether the game makes popups of the type through the popup pools.
    static bool IsPooledAlert(AlertType type);
    // The enumeration name ("GameStartHard"); the number for an unknown value.
    static std::string AlertTypeName(AlertType type);

    // A board element by kind (0 normal, 1 special, 2-43 obstacles, 500 log), its colour (1-6 for normal
    // pieces) and its special kind (1-5); "" for anything else.
    static std::string GetElementPrefabFile(int elementType, int color, int effectType);
    // A merge item by item type (1 base, 2 source, 3 currency, 4 box, 5 storage); "" for anything else.
    static std::string GetItemPrefabFile(int itemType);
};

}  // namespace lb
