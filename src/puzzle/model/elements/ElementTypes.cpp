/*
 * Checks raw numbers against the ranges of the element enums and turns an element type into text.
 * The bounds are written out by hand, so a new enumerator outside them is refused until its check
 * is widened.
 */
#include "puzzle/model/elements/ElementTypes.h"

namespace lb {

bool IsDefinedElementType(int value) {
    return (value >= -1 && value <= 43) || value == 500;
}
bool IsDefinedElementColor(int value) {
    return value >= -1 && value <= 6;
}
bool IsDefinedEffectType(int value) {
    return value >= 0 && value <= 5;
}
bool IsDefinedElementLevel(int value) {
    return value >= 0 && value <= 10;
}
bool IsDefinedLockType(int value) {
    return value >= 0 && value <= 3;
}
bool IsPlayColor(ElementColor color) {
    return static_cast<int>(color) >= 1 && static_cast<int>(color) <= 6;
}

const char* ElementTypeName(ElementType type) {
    // Indexed by the enum value, so the entries must follow ElementType from 0 to 43 without gaps:
    // value 31 gives "CakeRoll". None (-1) and BrokenRoomLog (500) lie outside the table and are
    // answered before the lookup.
    static constexpr const char* kNames[] = {
        "Normal",      "Effect", "Book",       "Toaster",   "RingBox_1", "RingBox_2", "Refrigerator", "Milkshake",
        "CrystalBall", "Statue", "ColoredBox", "FireTruck", "Cookie",    "CatHouse",  "Jar",          "Buttons",
        "CarpetRoll",  "Pinata", "Candy",      "Juicer",    "Candle",    "Jigsaw",    "Hydrangea",    "Billiards",
        "Coins",       "Kite",   "Spool",      "JamJar",    "Poker",     "YoYo",      "CakeBox",      "CakeRoll",
        "Cake",        "Chick",  "Lollipop",   "Skirt",     "Glass",     "Safe",      "Bullion",      "Plasma",
        "Snowman",     "Clouds", "Rainbows",   "Rabbits",
    };
    int value = static_cast<int>(type);
    if (type == ElementType::None) {
        return "None";
    }
    if (type == ElementType::BrokenRoomLog) {
        return "BrokenRoomLog";
    }
    if (value >= 0 && value <= 43) {
        return kNames[value];
    }
    return "Unknown";
}

}  // namespace lb
