/*
 * Turns the state of elements, locks, covers, walls and goals into sprite names, and picks a
 * drawing order for an element and a skin name for a colour. Each function works from its
 * arguments alone and keeps nothing between calls. Among the sprite functions, an empty string
 * means there is no sprite to name for that state. GetElementAlatsName is the entry for a whole
 * element and hands normal pieces and specials on to the two functions before it.
 */
#include "puzzle/play/view/elements/ElementRes.h"

#include <fmt/format.h>

namespace lb {

namespace {

// The cast gives an int, so the level can be compared with 0 and is formatted as a number.
int Level(const ElementBase& e) {
    return static_cast<int>(e.ElementLevel());
}

// "prefix" + level, empty at level 0.
std::string Leveled(const char* prefix, const ElementBase& e) {
    // A negative level is empty too. A Cookie at level 3 gives "Elements-Cookie_3".
    return Level(e) > 0 ? fmt::format("{}{}", prefix, Level(e)) : std::string();
}

}  // namespace

// The colour's enum value goes straight into the name, so renumbering ElementColor would change
// which sprite shows. Value 3 gives "Elements-Normal_3"; 0 and 7 lie outside 1 to 6 and give an
// empty name.
std::string ElementRes::GetNormalElementAlatsName(ElementColor color) {
    int c = static_cast<int>(color);
    return c >= 1 && c <= 6 ? fmt::format("Elements-Normal_{}", c) : std::string();
}

// Here too the enum value is the number in the name. Just None is turned away; there is no upper
// bound as there is for colours.
std::string ElementRes::GetEffectElementAlatsName(EffectType effect) {
    return effect == EffectType::None ? std::string() : fmt::format("Elements-Effect_{}", static_cast<int>(effect));
}

// The type decides which other fields are read: some names use level, colour or direction, others
// are fixed whatever the state.
std::string ElementRes::GetElementAlatsName(const ElementBase& e) {
    switch (e.ElementType()) {
        case ElementType::Normal:
            return GetNormalElementAlatsName(e.ElementColor());
        case ElementType::Effect:
            return GetEffectElementAlatsName(e.EffectType());
        case ElementType::Milkshake:
            return "Elements-Milkshake";
        case ElementType::Statue:
            // Level 0 gets a name here as well, "Elements-Statue_0", where Leveled would return an
            // empty one.
            return fmt::format("Elements-Statue_{}", Level(e));
        // Colour comes first, then level: colour value 2 at level 3 gives
        // "Elements-ColoredBox-2_3". If either is below 1 the name is empty.
        case ElementType::ColoredBox: {
            int c = static_cast<int>(e.ElementColor());
            return c >= 1 && Level(e) > 0 ? fmt::format("Elements-ColoredBox-{}_{}", c, Level(e)) : std::string();
        }
        case ElementType::Cookie:
            return Leveled("Elements-Cookie_", e);
        case ElementType::CarpetRoll:
            if (Level(e) < 1) {
                return {};
            }
            // The first number is the axis, not the direction's enum value: 1 for Up and Down, 2
            // for everything else. A roll facing Left at level 2 gives "Elements-CarpetRoll-2_2".
            return fmt::format("Elements-CarpetRoll-{}_{}",
                               e.Direction() == TileDirection::Down || e.Direction() == TileDirection::Up ? 1 : 2,
                               Level(e));
        case ElementType::Pinata:
            return Leveled("Elements-Pinata-", e);
        case ElementType::Candy:
            return "Elements-Candy";
        case ElementType::Candle:
            if (Level(e) < 1) {
                return {};
            }
            // The candle numbers its two colours itself, 1 for red and 2 for yellow, independent
            // of the enum values. Any other colour has no sprite.
            if (e.ElementColor() == ElementColor::Red) {
                return fmt::format("Elements-Candle-1_{}", Level(e));
            }
            if (e.ElementColor() == ElementColor::Yellow) {
                return fmt::format("Elements-Candle-2_{}", Level(e));
            }
            return {};
        case ElementType::Jigsaw:
            return Leveled("Elements-Jigsaw_", e);
        case ElementType::Hydrangea:
            return Leveled("Elements-Hydrangea-", e);
        case ElementType::Billiards:
            // Only the colour matters here; the level is not read, so the name stays the same
            // while the level changes.
            return e.ElementColor() == ElementColor::None
                       ? std::string()
                       : fmt::format("Elements-Billiards-{}", static_cast<int>(e.ElementColor()));
        case ElementType::Coins:
            return "Elements-Coins";
        case ElementType::JamJar:
            return Leveled("Elements-JamJar_", e);
        case ElementType::Poker:
            return Leveled("Elements-Poker_", e);
        case ElementType::Cake:
            return "Elements-Cake";
        case ElementType::Chick:
            return Leveled("Elements-Chick_", e);
        case ElementType::Lollipop:
            return Leveled("Elements-Lollipop_", e);
        case ElementType::Skirt:
            return "Elements-Skirt-Box";
        case ElementType::Safe:
            return "Elements-Cauldron-1";
        case ElementType::Bullion:
            return Leveled("Elements-Cauldron-Pumpkin-", e);
        // The 0 is part of a fixed name, not the level.
        case ElementType::Plasma:
            return "Elements-Plasma_0";
        case ElementType::Snowman:
            return "Elements-Snowman";
        case ElementType::Rabbits:
            return "Elements-Rabbits-Box";
        case ElementType::BrokenRoomLog:
            return "Elements-BrokenRoomLog";
        default:
            return {};  // these kinds draw themselves in their own views
    }
}

// The rope's enum value is the first number and the level the second, so the two rope types have
// separate sprites at the same level. Ice has one series, numbered by level alone: level 2 gives
// "Elements-IceLock-2".
std::string ElementRes::GetElementLockAlatsName(LockType lockType, int lockLevel) {
    if (lockLevel == 0) {
        return {};
    }
    if (lockType == LockType::Rope_1 || lockType == LockType::Rope_2) {
        return fmt::format("Elements-Lock_{}_{}", static_cast<int>(lockType), lockLevel);
    }
    if (lockType == LockType::Ice) {
        return fmt::format("Elements-IceLock-{}", lockLevel);
    }
    return {};
}

std::string ElementRes::GetCoverAlatsName(TileCoverType coverType, int coverLevel) {
    if (coverType == TileCoverType::None || coverLevel == 0) {
        return {};
    }
    // Carpet and Jam look the same at every level other than 0, which was handled above;
    // Grassplot, Petal and Hay have one sprite per level.
    switch (coverType) {
        case TileCoverType::Grassplot:
            return fmt::format("Elements-Grassplot_{}", coverLevel);
        case TileCoverType::Carpet:
            return "Elements-Carpet";
        case TileCoverType::Jam:
            return "Elements-Water";
        case TileCoverType::Petal:
            return fmt::format("Elements-Petals-{}", coverLevel);
        case TileCoverType::Hay:
            return fmt::format("Elements-Hay_{}", coverLevel);
        default:
            return {};
    }
}

// For both wall types the level only tells whether the wall still stands. Wall ignores `index`,
// while HardWall is named by it: level 2 with index 3 gives "HardWall-3", and an index below 1
// gives nothing.
std::string ElementRes::GetWallAlatsName(TileWallType wallType, int wallLevel, int index) {
    if (wallType == TileWallType::Wall && wallLevel != 0) {
        return "Elements-Wall";
    }
    if (wallType == TileWallType::HardWall && wallLevel != 0 && index >= 1) {
        return fmt::format("HardWall-{}", index);
    }
    return {};
}

// The goal type is not checked, so the result is never empty, even for a number that has no icon.
std::string ElementRes::GetGoalIconName(int goalType) {
    return fmt::format("Goals-Icon-{}", goalType);
}

// Takes a bare level because GetElementAlatsName has no case for books and returns an empty name
// for them. Levels outside 1 to 5 are empty.
std::string ElementRes::GetBookAlatsName(int level) {
    return level >= 1 && level <= 5 ? fmt::format("Elements-Book_{}", level) : std::string();
}

// Same scheme as the books, with levels 1 to 4.
std::string ElementRes::GetRingBoxAlatsName(int level) {
    return level >= 1 && level <= 4 ? fmt::format("Elements-RingBox_{}", level) : std::string();
}

// Null is allowed and gets the general Elements order, the same value that a type without a case
// receives. A new element type therefore compiles without an entry here and lands in that general
// order.
ElementOrder ElementRes::GetElementOrder(const ElementBase* e) {
    if (!e) {
        return ElementOrder::Elements;
    }
    switch (e->ElementType()) {
        case ElementType::Normal:
            return ElementOrder::Normal;
        case ElementType::Effect:
            // Every branch of this inner switch returns, so control can't run on into the ring box
            // case. Row and Col share one order.
            switch (e->EffectType()) {
                case EffectType::Single:
                    return ElementOrder::Effect_Single;
                case EffectType::Row:
                case EffectType::Col:
                    return ElementOrder::Effect_RowCol;
                case EffectType::Bomb:
                    return ElementOrder::Effect_Bomb;
                case EffectType::Rainbow:
                    return ElementOrder::Effect_Rainbow;
                default:
                    return ElementOrder::Elements;
            }
        case ElementType::RingBox_1:
        case ElementType::RingBox_2:
            return ElementOrder::RingBox;
        // Three element types share the Cake order, although only Cake itself has a name in
        // GetElementAlatsName.
        case ElementType::CakeBox:
        case ElementType::CakeRoll:
        case ElementType::Cake:
            return ElementOrder::Cake;
        case ElementType::Book:
            return ElementOrder::Book;
        case ElementType::Toaster:
            return ElementOrder::Toaster;
        case ElementType::Refrigerator:
            return ElementOrder::Refrigerator;
        case ElementType::Milkshake:
            return ElementOrder::Milkshake;
        case ElementType::CrystalBall:
            return ElementOrder::CrystalBall;
        case ElementType::Statue:
            return ElementOrder::Statue;
        case ElementType::ColoredBox:
            return ElementOrder::ColoredBox;
        case ElementType::FireTruck:
            return ElementOrder::FireTruck;
        case ElementType::Cookie:
            return ElementOrder::Cookie;
        case ElementType::CatHouse:
            return ElementOrder::CatHouse;
        case ElementType::Jar:
            return ElementOrder::Jar;
        case ElementType::Buttons:
            return ElementOrder::Buttons;
        case ElementType::CarpetRoll:
            return ElementOrder::CarpetRoll;
        case ElementType::Pinata:
            return ElementOrder::Pinata;
        case ElementType::Juicer:
            return ElementOrder::Juicer;
        case ElementType::Candle:
            return ElementOrder::Candle;
        case ElementType::Jigsaw:
            return ElementOrder::Jigsaw;
        case ElementType::Hydrangea:
            return ElementOrder::Hydrangea;
        case ElementType::Billiards:
            return ElementOrder::Billiards;
        case ElementType::Coins:
            return ElementOrder::Coins;
        case ElementType::Kite:
            return ElementOrder::Kite;
        case ElementType::JamJar:
            return ElementOrder::JamJar;
        case ElementType::Poker:
            return ElementOrder::Poker;
        case ElementType::YoYo:
            return ElementOrder::YoYo;
        case ElementType::Chick:
            return ElementOrder::Chick;
        case ElementType::Lollipop:
            return ElementOrder::Lollipop;
        case ElementType::Skirt:
            return ElementOrder::Skirt;
        case ElementType::Glass:
            return ElementOrder::Glass;
        case ElementType::Safe:
            return ElementOrder::Safe;
        case ElementType::Bullion:
            return ElementOrder::Bullion;
        case ElementType::Plasma:
            return ElementOrder::Plasma;
        case ElementType::Snowman:
            return ElementOrder::Snowman;
        case ElementType::Clouds:
            return ElementOrder::Clouds;
        case ElementType::Rainbows:
            return ElementOrder::Rainbows;
        case ElementType::Rabbits:
            return ElementOrder::Rabbits;
        case ElementType::BrokenRoomLog:
            return ElementOrder::BrokenRoomLog;
        default:
            return ElementOrder::Elements;
    }
}

// Returns string literals, so the pointer stays valid for the whole run and the caller frees
// nothing. A colour without a skin gives the text "None", never null.
const char* AnimationConstant::GetSkinNameWithColor(ElementColor color) {
    switch (color) {
        case ElementColor::Red:
            return "Red";
        case ElementColor::Green:
            return "Green";
        case ElementColor::Yellow:
            return "Yellow";
        case ElementColor::Blue:
            return "Blue";
        case ElementColor::Purple:
            return "Purple";
        case ElementColor::Orange:
            return "Orange";
        default:
            return "None";
    }
}

}  // namespace lb
