#pragma once
// Sprite names and drawing orders of element views, covers, walls and locks, and the animation
// timings the board's clear and blast effects share with the clearing rules.

#include <string>

#include "puzzle/model/core/BoardTypes.h"
#include "puzzle/model/elements/ElementData.h"

namespace lb {

// Drawing order of a group of views; the element layer keeps one container per value, higher above.
enum class ElementOrder : int {
    KiteLine = 1,
    Elements = 2,
    Normal = 3,
    ButtonsLine = 4,
    Buttons = 5,
    ColoredBox = 6,
    Statue = 7,
    Cookie = 8,
    Milkshake = 9,
    Refrigerator = 10,
    Effect_RowCol = 11,
    Effect_Bomb = 12,
    Effect_Single = 13,
    Effect_Rainbow = 14,
    Billiards = 15,
    Book = 16,
    Toaster = 17,
    RingBox = 18,
    CatHouse = 19,
    FireTruck = 20,
    CrystalBall = 21,
    Jar = 22,
    CarpetRoll = 23,
    Juicer = 24,
    Pinata = 25,
    Candle = 26,
    Jigsaw = 27,
    Hydrangea = 28,
    Coins = 29,
    Kite = 30,
    JamJar = 31,
    Poker = 32,
    YoYo = 33,
    Cake = 34,
    Chick = 35,
    Lollipop = 36,
    Skirt = 37,
    Glass = 38,
    Safe = 39,
    Bullion = 40,
    Plasma = 41,
    Snowman = 42,
    Rainbows = 43,
    Clouds = 44,
    Rabbits = 45,
    BrokenRoomLog = 500,
    YoYoIndicator = 1000,
    Hint_1 = 2001,
    Hint_2 = 2002,
    Hint_3 = 2002,
    MaskBack = 10000,
    Entering = 11000,
    PortalMoving = 12000,
    Moving = 13000,
    MaskFront = 15000,
    Exchanging = 20000,
    Actioning = 30000,
};

class ElementRes {
  public:
    // The atlas that holds every board sprite.
    static constexpr const char* kAtlas = "GameScene/Elements.png";

    static std::string GetElementAlatsName(const ElementBase& element);
    static std::string GetNormalElementAlatsName(ElementColor color);
    static std::string GetEffectElementAlatsName(EffectType effect);
    static std::string GetElementLockAlatsName(LockType lockType, int lockLevel);
    static std::string GetCoverAlatsName(TileCoverType coverType, int coverLevel);
    static std::string GetWallAlatsName(TileWallType wallType, int wallLevel, int index);
    static std::string GetWallTapAlatsName() { return "HardWall-11"; }
    static std::string GetGoalIconName(int goalType);
    // Kinds that draw themselves: pictures their own views show by level.
    static std::string GetBookAlatsName(int level);
    static std::string GetRingBoxAlatsName(int level);
    static ElementOrder GetElementOrder(const ElementBase* element);
};

// Timings of the board's animations, in seconds.
struct AnimationConstant {
    static constexpr float TimeElementClear = 0.3f;
    static constexpr float TimeExchangeElement = 0.2f;
    static constexpr float TimeExplodeRowColPrepare = 0.03f;
    static constexpr float TimeExplodeRowColTileDelay = 0.035f;
    static constexpr float TimeExplodeRowColClearDelay = 0.1f;
    static constexpr float TimeExplodeRowCol = 0.43f;
    static constexpr float TimeExplodeBombPrepare = 0.05f;
    static constexpr float TimeExplodeBombClearDelay = 0.1f;
    static constexpr float TimeExplodeBomb = 0.45f;
    static constexpr float TimeExplodeSiglePrepare = 0.15f;
    static constexpr float TimeExplodeSuperBombPrepare = 1.0f;
    static constexpr float TimeExplodeSuperBomb = 1.5f;
    static constexpr float TimeExplodeCrossPrepare = 0.015f;
    static constexpr float TimeExplodeCross = 0.43f;
    static constexpr float TimeExplodeSuperCrossPrepare = 0.7f;
    static constexpr float TimeExplodeSuperCross = 1.5f;
    static constexpr float TimeExplodeSuperRainbowPrepare = 1.2f;
    static constexpr float TimeExplodeSuperRainbow = 2.0f;
    static constexpr float RainbowEffectLaunchTime = 0.2f;
    static constexpr float RainbowEffectLightTime = 0.4f;
    static constexpr float RainbowEffectLightDelay = 0.04f;
    static constexpr float RainbowEffectExplodeDelay = 0.2f;
    static constexpr float CollectGoalAnimtionSpeed = 10.0f;

    // The skeleton skin of a piece colour; "None" for any other value.
    static const char* GetSkinNameWithColor(ElementColor color);
};

}  // namespace lb
