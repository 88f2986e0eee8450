/*
 * Declares static lookups that turn an element, a cover or a wall, or the few attributes that tell
 * its looks apart, into the name of a picture, and gives the paths of two texture images.
 * GetElementAlatsName takes a whole element, while the others take just the colour, level,
 * direction or type they need, so a caller that has no element can still ask for a name. The class
 * declares no mutable data.
 */
#pragma once
// The one naming table of the level editor's icons: the board, the palette and the generator dialog all ask
// it. An empty name is a sprite without a picture.

#include <string>

#include "puzzle/model/elements/ElementCfg.h"
#include "puzzle/model/tiles/TileCfg.h"

namespace lb::LevelEditor {

class EditElementRes {
  public:
    static constexpr const char* kElementsAtlas = "LevelEditor/Textures/EditElements.png";
    static constexpr const char* kYoYoAtlas = "LevelEditor/Textures/EditYoYo.png";

    // Takes the base class, so a pointer to any kind derived from ElementBase fits. The name comes
    // back by value and belongs to the caller.
    static std::string GetElementAlatsName(const ElementBase* element);
    static std::string GetNormalElementAlatsName(ElementColor color);
    static std::string GetEffectElementAlatsName(EffectType type);
    static std::string GetBookAlatsName(ElementLevel level);
    static std::string GetRingBoxAlatsName_1(ElementLevel level);
    static std::string GetRingBoxAlatsName_2(ElementLevel level);
    static std::string GetCrystalBallAlatsName(ElementColor color);
    static std::string GetStatueAlatsName(ElementLevel level);
    // Colour comes before level here, while GetCandleAlatsName takes them the other way round.
    static std::string GetColoredBoxAlatsName(ElementColor color, ElementLevel level);
    static std::string GetFireTruckAlatsName(TileDirection direction);
    static std::string GetCookieAlatsName(ElementLevel level);
    static std::string GetCatHouseAlatsName(HideType hide, ElementLevel level);
    static std::string GetJarAlatsName(ElementColor color);
    static std::string GetButtonsAlatsName(ElementLevel level);
    static std::string GetCarpetRollAlatsName(ElementLevel level, TileDirection direction);
    static std::string GetPinataAlatsName(ElementLevel level);
    static std::string GetJuicerAlatsName(ElementLevel level);
    static std::string GetCandleAlatsName(ElementLevel level, ElementColor color);
    static std::string GetJigsawAlatsName(ElementLevel level);
    static std::string GetHydrangeaAlatsName(ElementLevel level);
    static std::string GetBilliardsAlatsName(ElementColor color);
    static std::string GetJamJarAtlasName(ElementLevel level);
    static std::string GetPokerAtlasName(ElementLevel level);
    static std::string GetCakeBoxAtlasName(ElementLevel level);
    static std::string GetChickAtlasName(ElementLevel level);
    static std::string GetLollipopAtlasName(ElementLevel level);
    static std::string GetGlassAtlasName(ElementLevel level);
    // The level is a plain int here, where covers and walls bring level types of their own.
    static std::string GetElementLockAlatsName(LockType type, int level);
    static std::string GetEnvelopeAlatsName(EnvelopeType type);
    static std::string GetCoverAlatsName(TileCoverType type, TileCoverLevel level);
    static std::string GetWallAlatsName(TileWallType type, TileWallLevel level);

    // The enumerator's name of a colour, as the yo-yo's pictures are named.
    static const char* ColorName(ElementColor color);
};

}  // namespace lb::LevelEditor
