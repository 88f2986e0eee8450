/*
 * Turns an element's configuration, or a bare cell, into the shared object whose class carries the
 * rules of its kind. Create picks the class from the configuration's type and hands the
 * configuration to its constructor. A kind without a case is logged and comes back as a 1 by 1
 * normal piece, so only a null configuration gives null. CreateNormal and CreateEmpty work from a
 * row and column alone.
 */
#include "puzzle/model/elements/ElementFactory.h"

#include "engine/core/Diagnostics.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/elements/kinds/ElementNormal.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"

namespace lb {

// The class chosen matters as much as the type value, since rules such as IsMatchable and
// IsNearByClearable are virtual and answered by the object's class. A new kind therefore needs a
// case here as well as an enumerator.
ElementDataPtr ElementFactory::Create(const ElementCfgPtr& cfg) {
    if (!cfg) {
        return nullptr;
    }
    using T = ElementType;
    switch (cfg->ElementType()) {
        case T::Normal:
            return std::make_shared<ElementNormal>(cfg);
        case T::Effect:
            return std::make_shared<ElementEffect>(cfg);
        case T::Book:
            return std::make_shared<ElementBook>(cfg);
        case T::Toaster:
            return std::make_shared<ElementToaster>(cfg);
        // The two ring boxes differ only in the kind that LevelledElement stamps on pieces made
        // during play.
        case T::RingBox_1:
            return std::make_shared<ElementRingBox_1>(cfg);
        case T::RingBox_2:
            return std::make_shared<ElementRingBox_2>(cfg);
        case T::Refrigerator:
            return std::make_shared<ElementRefrigerator>(cfg);
        case T::Milkshake:
            return std::make_shared<ElementMilkshake>(cfg);
        case T::CrystalBall:
            return std::make_shared<ElementCrystalBall>(cfg);
        case T::Statue:
            return std::make_shared<ElementStatue>(cfg);
        case T::ColoredBox:
            return std::make_shared<ElementColoredBox>(cfg);
        case T::FireTruck:
            return std::make_shared<ElementFireTruck>(cfg);
        case T::Cookie:
            return std::make_shared<ElementCookie>(cfg);
        case T::CatHouse:
            return std::make_shared<ElementCatHouse>(cfg);
        case T::Jar:
            return std::make_shared<ElementJar>(cfg);
        case T::Buttons:
            return std::make_shared<ElementButtons>(cfg);
        case T::CarpetRoll:
            return std::make_shared<ElementCarpetRoll>(cfg);
        case T::Pinata:
            return std::make_shared<ElementPinata>(cfg);
        case T::Candy:
            return std::make_shared<ElementCandy>(cfg);
        case T::Juicer:
            return std::make_shared<ElementJuicer>(cfg);
        case T::Candle:
            return std::make_shared<ElementCandle>(cfg);
        case T::Jigsaw:
            return std::make_shared<ElementJigsaw>(cfg);
        case T::Hydrangea:
            return std::make_shared<ElementHydrangea>(cfg);
        case T::Billiards:
            return std::make_shared<ElementBilliards>(cfg);
        case T::Coins:
            return std::make_shared<ElementCoins>(cfg);
        case T::Kite:
            return std::make_shared<ElementKite>(cfg);
        case T::Spool:
            return std::make_shared<ElementSpool>(cfg);
        case T::JamJar:
            return std::make_shared<ElementJamJar>(cfg);
        case T::Poker:
            return std::make_shared<ElementPoker>(cfg);
        case T::YoYo:
            return std::make_shared<ElementYoYo>(cfg);
        case T::CakeBox:
            return std::make_shared<ElementCakeBox>(cfg);
        case T::Chick:
            return std::make_shared<ElementChick>(cfg);
        case T::Lollipop:
            return std::make_shared<ElementLollipop>(cfg);
        case T::Skirt:
            return std::make_shared<ElementSkirt>(cfg);
        case T::Glass:
            return std::make_shared<ElementGlass>(cfg);
        case T::Safe:
            return std::make_shared<ElementSafe>(cfg);
        case T::Plasma:
            return std::make_shared<ElementPlasma>(cfg);
        case T::Snowman:
            return std::make_shared<ElementSnowman>(cfg);
        case T::Clouds:
            return std::make_shared<ElementClouds>(cfg);
        case T::Rainbows:
            return std::make_shared<ElementRainbows>(cfg);
        case T::Rabbits:
            return std::make_shared<ElementRabbits>(cfg);
        case T::BrokenRoomLog:
            return std::make_shared<ElementBrokenRoomLog>(cfg);
        // None, CakeRoll, Cake and Bullion end here, as does a number that matches no enumerator.
        // For a Cake configuration the log line ends in "Cake" and the caller gets a normal piece.
        default:
            break;
    }
    Diagnostics::Log(LogLevel::Info, std::string("ElementData Create Fail, unknow element type!~!~ ElementType: ") +
                                         ElementTypeName(cfg->ElementType()));
    // A normal piece must say it is one, or a later downcast by kind would go wrong.
    auto normal = std::make_shared<ElementNormal>(cfg);
    normal->SetElementType(ElementType::Normal);
    // The size goes back to one cell too, since the configuration belongs to another kind and may
    // describe a larger one.
    normal->SetSize(1, 1);
    return normal;
}

// With no configuration to read, the ElementNormal constructor sets the type itself. A piece made
// with Random or None cannot match while it keeps that colour, because IsMatchable refuses both.
ElementDataPtr ElementFactory::CreateNormal(int row, int col, ElementColor color) {
    return std::make_shared<ElementNormal>(row, col, color);
}

// The base class is enough for a cell without a piece; a caller tells it apart by its None type,
// not by a null pointer.
ElementDataPtr ElementFactory::CreateEmpty(int row, int col) {
    auto empty = std::make_shared<ElementData>(row, col);
    empty->SetElementType(ElementType::None);
    return empty;
}

}  // namespace lb
