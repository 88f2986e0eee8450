#pragma once
// Where the templates of popups, board elements and merge items live, by kind. The kinds are passed as
// their saved numbers, so that the framework needs none of the features' records.

#include <string>
#include <string_view>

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
