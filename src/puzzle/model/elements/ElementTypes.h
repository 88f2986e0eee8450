/*
 * Gives elements, colours, effects, levels, locks and specials fixed numbers, with range checks
 * that take a plain int and a lookup of type names. A cast from int to one of these enums accepts
 * any number, so only the checks can tell a defined value from a stray one.
 */
#pragma once
// Enumerations of elements; their values are what level files hold.

namespace lb {

enum class ElementType : int {
    None = -1,
    Normal = 0,
    Effect = 1,
    Book = 2,
    Toaster = 3,
    RingBox_1 = 4,
    RingBox_2 = 5,
    Refrigerator = 6,
    Milkshake = 7,
    CrystalBall = 8,
    Statue = 9,
    ColoredBox = 10,
    FireTruck = 11,
    Cookie = 12,
    CatHouse = 13,
    Jar = 14,
    Buttons = 15,
    CarpetRoll = 16,
    Pinata = 17,
    Candy = 18,
    Juicer = 19,
    Candle = 20,
    Jigsaw = 21,
    Hydrangea = 22,
    Billiards = 23,
    Coins = 24,
    Kite = 25,
    Spool = 26,
    JamJar = 27,
    Poker = 28,
    YoYo = 29,
    CakeBox = 30,
    CakeRoll = 31,
    Cake = 32,
    Chick = 33,
    Lollipop = 34,
    Skirt = 35,
    Glass = 36,
    Safe = 37,
    Bullion = 38,
    Plasma = 39,
    Snowman = 40,
    Clouds = 41,
    Rainbows = 42,
    Rabbits = 43,
    // Far from the run of 0 to 43, so the range check and the name lookup each treat it as a case
    // of its own.
    BrokenRoomLog = 500,
};

// None and Random sit below the play colours, which lets IsPlayColor test a plain range from 1 to
// 6.
enum class ElementColor : int {
    None = -1,
    Random = 0,
    Red = 1,
    Green = 2,
    Yellow = 3,
    Blue = 4,
    Purple = 5,
    Orange = 6
};
enum class EffectType : int { None = 0, Single = 1, Row = 2, Col = 3, Bomb = 4, Rainbow = 5 };
enum class ElementLevel : int { None = 0, Lv1 = 1, Lv2, Lv3, Lv4, Lv5, Lv6, Lv7, Lv8, Lv9, Lv10 };
enum class LockType : int { None = 0, Rope_1 = 1, Rope_2 = 2, Ice = 3 };
// Holds 0..10: the cell string and the ice-lock special take element-level values for it.
enum class LockLevel : int { None = 0, Lv1 = 1, Lv2 = 2, Lv3 = 3 };
enum class HideType : int { None = 0, Hided = 1 };

// Numbered apart from ElementType, so a cast between the two gives the wrong kind: Cookie is 12
// there and 8 here. Values 0 to 5 do line up with EffectType.
enum class SpecialElementType : int {
    None = 0,
    EffectSingle = 1,
    EffectRow = 2,
    EffectCol = 3,
    EffectBomb = 4,
    EffectRainbow = 5,
    Milkshake = 6,
    RingBox = 7,
    Cookie = 8,
    Jar_0 = 9,
    Jar_1 = 10,
    Jar_2 = 11,
    Jar_3 = 12,
    Jar_4 = 13,
    Jar_5 = 14,
    Jar_6 = 15,
    CarpetRollCol = 16,
    CarpetRollRow = 17,
    Pinata = 18,
    IceLock = 19,
    Jigsaw = 20,
    Coins = 21,
    Billiards = 22,
    Chick = 23,
    Lollipop = 24,
    Bullion = 25,
    BrokenRoomLog = 500,
};

bool IsDefinedElementType(int value);
bool IsDefinedElementColor(int value);
bool IsDefinedEffectType(int value);
bool IsDefinedElementLevel(int value);
bool IsDefinedLockType(int value);
// The six colours pieces take in play; Random and None are not among them.
bool IsPlayColor(ElementColor color);
const char* ElementTypeName(ElementType type);

}  // namespace lb
