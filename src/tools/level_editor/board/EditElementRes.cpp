/*
 * Turns an element's type, colour, level, direction and similar settings into the name of the
 * editor's flat icon for it. GetElementAlatsName is the entry point for a whole element: it
 * switches on the type and passes the fields that matter to the getter for that type, or returns a
 * fixed name. Locks, envelopes, covers and walls are not reached through it and have to be asked
 * for separately. An empty name means there is no picture, and nothing here checks that a sprite
 * of the returned name exists.
 */
#include "tools/level_editor/board/EditElementRes.h"

#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/play/view/elements/ElementRes.h"

namespace lb::LevelEditor {
namespace {

// The shared "no picture" answer. The getters return std::string by value, so callers receive a
// copy and never a reference to this object.
const std::string kNone;

// Appends the enumerator's number to the prefix, so a level numbered 2 with "EditElements-Book_"
// gives "EditElements-Book_2". The sprite names therefore depend on the enum's numeric values, and
// renumbering ElementLevel would ask for different pictures.
std::string WithLevel(const char* prefix, ElementLevel level) {
    return level == ElementLevel::None ? kNone : prefix + std::to_string(static_cast<int>(level));
}

// True for a definite colour only. Random is ruled out along with None because neither picks one
// numbered picture; getters that do have a picture for those cases handle them themselves.
bool Coloured(ElementColor color) {
    return color != ElementColor::None && color != ElementColor::Random;
}

std::string Number(ElementColor color) {
    return std::to_string(static_cast<int>(color));
}

}  // namespace

// Names a colour, not a picture. Only Random is answered here; None goes on to the skin lookup
// like the definite colours.
const char* EditElementRes::ColorName(ElementColor color) {
    // The editor offers "Random" where the board's skins have no colour; the rest are the skins' own names.
    return color == ElementColor::Random ? "Random" : AnimationConstant::GetSkinNameWithColor(color);
}

std::string EditElementRes::GetNormalElementAlatsName(ElementColor color) {
    return Coloured(color) ? "EditElements-Normal_" + Number(color) : kNone;
}

// The effect's enum number is the suffix, so an effect numbered 3 gives "EditElements-Effect_3".
std::string EditElementRes::GetEffectElementAlatsName(EffectType type) {
    return type == EffectType::None ? kNone : "EditElements-Effect_" + std::to_string(static_cast<int>(type));
}

std::string EditElementRes::GetBookAlatsName(ElementLevel level) {
    return WithLevel("EditElements-Book_", level);
}

// The two ring box types differ only at Lv1, where each has its own picture, "1_1" here and "1_2"
// in the getter below. At other levels both build the same name, so a change to the shared prefix
// must be made in both.
std::string EditElementRes::GetRingBoxAlatsName_1(ElementLevel level) {
    return level == ElementLevel::Lv1 ? "EditElements-RingBox_1_1" : WithLevel("EditElements-RingBox_", level);
}

std::string EditElementRes::GetRingBoxAlatsName_2(ElementLevel level) {
    return level == ElementLevel::Lv1 ? "EditElements-RingBox_1_2" : WithLevel("EditElements-RingBox_", level);
}

std::string EditElementRes::GetCrystalBallAlatsName(ElementColor color) {
    return Coloured(color) ? "EditElements-CrystalBall_" + Number(color) : kNone;
}

std::string EditElementRes::GetStatueAlatsName(ElementLevel level) {
    return WithLevel("EditElements-Statue_", level);
}

// Needs both a definite colour and a level, since both numbers are in the name, colour first:
// colour 3 at level 2 gives "EditElements-ColoredBox-3_2".
std::string EditElementRes::GetColoredBoxAlatsName(ElementColor color, ElementLevel level) {
    if (!Coloured(color) || level == ElementLevel::None) {
        return kNone;
    }
    return "EditElements-ColoredBox-" + Number(color) + "_" + std::to_string(static_cast<int>(level));
}

// The pictures are numbered clockwise from Up, 1 to 4, and spelled out so that they don't depend
// on TileDirection's own values. This isn't the numbering of GetYoYoDirectionIndex, which starts
// at Left and counts eight. Directions other than these four have no picture.
std::string EditElementRes::GetFireTruckAlatsName(TileDirection direction) {
    switch (direction) {
        case TileDirection::Up:
            return "EditElements-FireTruck-1_2";
        case TileDirection::Right:
            return "EditElements-FireTruck-2_2";
        case TileDirection::Down:
            return "EditElements-FireTruck-3_2";
        case TileDirection::Left:
            return "EditElements-FireTruck-4_2";
        default:
            return kNone;
    }
}

std::string EditElementRes::GetCookieAlatsName(ElementLevel level) {
    return WithLevel("EditElements-Cookie_", level);
}

// Any hide type but None switches to the second set of pictures; which hide type it is makes no
// difference. Without a level the result is empty in both sets.
std::string EditElementRes::GetCatHouseAlatsName(HideType hide, ElementLevel level) {
    return WithLevel(hide != HideType::None ? "EditElements-CatHouse-2_" : "EditElements-CatHouse-1_", level);
}

// Unlike the other coloured elements, a jar with None or Random still gets a picture, number 0, so
// this never returns an empty name.
std::string EditElementRes::GetJarAlatsName(ElementColor color) {
    return Coloured(color) ? "EditElements-Jar_" + Number(color) : "EditElements-Jar_0";
}

// The separator is part of the prefix and varies between families: a hyphen here, an underscore
// for books or cookies. It has to match the sprite's name exactly.
std::string EditElementRes::GetButtonsAlatsName(ElementLevel level) {
    return WithLevel("EditElements-Buttons-", level);
}

// The direction only selects the axis: Up and Down share the first set, and any other direction
// uses the second. A roll of level number 3 facing Up gives "EditElements-CarpetRoll-1_3", and the
// same roll facing Left gives "EditElements-CarpetRoll-2_3".
std::string EditElementRes::GetCarpetRollAlatsName(ElementLevel level, TileDirection direction) {
    const bool upright = direction == TileDirection::Up || direction == TileDirection::Down;
    return (upright ? "EditElements-CarpetRoll-1_" : "EditElements-CarpetRoll-2_") +
           std::to_string(static_cast<int>(level));
}

std::string EditElementRes::GetPinataAlatsName(ElementLevel level) {
    return WithLevel("EditElements-Pinata-", level);
}

std::string EditElementRes::GetJuicerAlatsName(ElementLevel level) {
    return WithLevel("EditElements-Juicer-", level);
}

// Only red and yellow candles have pictures, and the set number is written out here instead of
// being taken from the colour's enum value. Any other colour, Random included, gives an empty name
// whatever the level.
std::string EditElementRes::GetCandleAlatsName(ElementLevel level, ElementColor color) {
    if (color == ElementColor::Red) {
        return WithLevel("EditElements-Candle-1_", level);
    }
    if (color == ElementColor::Yellow) {
        return WithLevel("EditElements-Candle-2_", level);
    }
    return kNone;
}

std::string EditElementRes::GetJigsawAlatsName(ElementLevel level) {
    return WithLevel("EditElements-Jigsaw_", level);
}

std::string EditElementRes::GetHydrangeaAlatsName(ElementLevel level) {
    return WithLevel("EditElements-Hydrangea-", level);
}

// Coloured() isn't used because Random has a picture here: it borrows number 1. Only None is left
// without one.
std::string EditElementRes::GetBilliardsAlatsName(ElementColor color) {
    if (color == ElementColor::None) {
        return kNone;
    }
    return color == ElementColor::Random ? "EditElements-Billiards-1" : "EditElements-Billiards-" + Number(color);
}

std::string EditElementRes::GetJamJarAtlasName(ElementLevel level) {
    return WithLevel("EditElements-JamJar_", level);
}

std::string EditElementRes::GetPokerAtlasName(ElementLevel level) {
    return WithLevel("EditElements-Poker_", level);
}

std::string EditElementRes::GetCakeBoxAtlasName(ElementLevel level) {
    return WithLevel("EditElements-CakeBox-CakeBox_", level);
}

std::string EditElementRes::GetChickAtlasName(ElementLevel level) {
    return WithLevel("EditElements-Chick_", level);
}

std::string EditElementRes::GetLollipopAtlasName(ElementLevel level) {
    return WithLevel("EditElements-Lollipop_", level);
}

// ElementGlass decides which levels count, so its valid range stays in one place and isn't
// repeated here.
std::string EditElementRes::GetGlassAtlasName(ElementLevel level) {
    return ElementGlass::IsLevelValid(level) ? "EditElements-Glass_" + std::to_string(static_cast<int>(level)) : kNone;
}

// The level is a plain int, with 0 meaning no lock. Rope names carry the type's number and then
// the level, so a rope type numbered 1 at level 3 gives "EditElements-Lock_1_3"; ice has its own
// prefix and carries the level alone.
std::string EditElementRes::GetElementLockAlatsName(LockType type, int level) {
    if (level == 0) {
        return kNone;
    }
    switch (type) {
        case LockType::Rope_1:
        case LockType::Rope_2:
            return "EditElements-Lock_" + std::to_string(static_cast<int>(type)) + "_" + std::to_string(level);
        case LockType::Ice:
            return "EditElements-IceLock-" + std::to_string(level);
        default:
            return kNone;
    }
}

std::string EditElementRes::GetEnvelopeAlatsName(EnvelopeType type) {
    switch (type) {
        case EnvelopeType::Rectangle_1:
            return "EditElements-Envelope_1";
        case EnvelopeType::Rectangle_2:
            return "EditElements-Envelope_2";
        case EnvelopeType::Rectangle_3:
            return "EditElements-Envelope_3";
        default:
            return kNone;
    }
}

// Both type and level must be set, even for carpet and jam, whose single picture ignores the
// level's number.
std::string EditElementRes::GetCoverAlatsName(TileCoverType type, TileCoverLevel level) {
    if (type == TileCoverType::None || level == TileCoverLevel::None) {
        return kNone;
    }
    const std::string n = std::to_string(static_cast<int>(level));
    switch (type) {
        case TileCoverType::Grassplot:
            return "EditElements-Grassplot_" + n;
        case TileCoverType::Carpet:
            return "EditElements-Carpet";
        case TileCoverType::Jam:
            return "EditElements-Jam";
        case TileCoverType::Petal:
            return "EditElements-Petals-" + n;
        case TileCoverType::Hay:
            return "EditElements-Hay_" + n;
        default:
            return kNone;
    }
}

// One picture serves all wall levels; the level only tells whether there is a wall at all.
std::string EditElementRes::GetWallAlatsName(TileWallType type, TileWallLevel level) {
    return level != TileWallLevel::None && type == TileWallType::Wall ? "EditElements-Wall" : kNone;
}

// Accepts null and answers with an empty name. A type without a case does the same, so a new
// element type stays without an icon until it is added to the switch. An empty name can also come
// from a listed type whose fields are unset, such as a Normal element with colour Random.
std::string EditElementRes::GetElementAlatsName(const ElementBase* element) {
    if (!element) {
        return kNone;
    }
    const ElementLevel level = element->ElementLevel();
    const ElementColor color = element->ElementColor();
    switch (element->ElementType()) {
        case ElementType::Normal:
            return GetNormalElementAlatsName(color);
        case ElementType::Effect:
            return GetEffectElementAlatsName(element->EffectType());
        case ElementType::Book:
            return GetBookAlatsName(level);
        case ElementType::Toaster:
            return "EditElements-Toaster";
        case ElementType::RingBox_1:
            return GetRingBoxAlatsName_1(level);
        case ElementType::RingBox_2:
            return GetRingBoxAlatsName_2(level);
        case ElementType::Refrigerator:
            return "EditElements-Refrigerator";
        case ElementType::Milkshake:
            return "EditElements-Milkshake";
        case ElementType::CrystalBall:
            return GetCrystalBallAlatsName(color);
        case ElementType::Statue:
            return GetStatueAlatsName(level);
        case ElementType::ColoredBox:
            return GetColoredBoxAlatsName(color, level);
        case ElementType::FireTruck:
            return GetFireTruckAlatsName(element->Direction());
        case ElementType::Cookie:
            return GetCookieAlatsName(level);
        case ElementType::CatHouse:
            return GetCatHouseAlatsName(element->HideType(), level);
        case ElementType::Jar:
            return GetJarAlatsName(color);
        case ElementType::Buttons:
            return GetButtonsAlatsName(level);
        case ElementType::CarpetRoll:
            return GetCarpetRollAlatsName(level, element->Direction());
        case ElementType::Pinata:
            return GetPinataAlatsName(level);
        case ElementType::Juicer:
            return GetJuicerAlatsName(level);
        case ElementType::Candle:
            return GetCandleAlatsName(level, color);
        case ElementType::Jigsaw:
            return GetJigsawAlatsName(level);
        case ElementType::Hydrangea:
            return GetHydrangeaAlatsName(level);
        case ElementType::Billiards:
            return GetBilliardsAlatsName(color);
        case ElementType::Coins:
            return "EditElements-Coins";
        case ElementType::Kite:
            return "EditElements-Kite-kite";
        case ElementType::Spool:
            return "EditElements-Kite-spool";
        case ElementType::JamJar:
            return GetJamJarAtlasName(level);
        case ElementType::Poker:
            return GetPokerAtlasName(level);
        // This name starts with "EditYoYo-", not with the "EditElements-" used by the other cases.
        case ElementType::YoYo:
            return "EditYoYo-YoYo";
        case ElementType::CakeBox:
            return GetCakeBoxAtlasName(level);
        case ElementType::Chick:
            return GetChickAtlasName(level);
        case ElementType::Lollipop:
            return GetLollipopAtlasName(level);
        case ElementType::Skirt:
            return "EditElements-Skirt-Box";
        case ElementType::Glass:
            return GetGlassAtlasName(level);
        case ElementType::Safe:
            return "EditElements-Safe";
        case ElementType::Plasma:
            return "EditElements-Plasma";
        case ElementType::Snowman:
            return "EditElements-Snowman";
        case ElementType::Rabbits:
            return "EditElements-Rabbits";
        case ElementType::BrokenRoomLog:
            return "EditElements-BrokenRoomLog";
        default:
            return kNone;
    }
}

}  // namespace lb::LevelEditor
