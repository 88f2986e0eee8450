#pragma once
// The editor's forms of a page's small records: tiles, elements, generators with their odds, poker decks and
// belts. Each is the game's record with setters and the few rules a designer's change must keep; none adds a
// stored field, so the game's level writer writes them as it writes its own.

#include <memory>
#include <string_view>
#include <vector>

#include "puzzle/model/elements/ElementCfg.h"
#include "puzzle/model/page/ConveyorCfg.h"
#include "puzzle/model/page/ElementOdds.h"
#include "puzzle/model/page/PokerGeneratorCfg.h"
#include "puzzle/model/page/TileGeneratorCfg.h"
#include "puzzle/model/tiles/TileCfg.h"

namespace lb {

// A belt being laid corner by corner; closing it on its first corner makes it a loop.
class EditConveyorCfg : public ConveyorCfg {
  public:
    EditConveyorCfg() = default;
    explicit EditConveyorCfg(std::string_view text) : ConveyorCfg(text) {}
    EditConveyorCfg(const std::vector<TilePos>& corners, bool loop) : ConveyorCfg(corners, loop) {}
    // Corners and loop flag copied, the path laid again from them.
    explicit EditConveyorCfg(const ConveyorCfg& other) : ConveyorCfg(other.TilePointsCfg, other.Loop) {}

    // Appends the cells passed on the way to the corner; the first corner again closes the belt.
    void AddTilePoint(const TilePos* corner, const std::vector<TilePos>* cells);
};

}  // namespace lb

namespace lb::LevelEditor {

class EditTileCfg : public TileCfg {
  public:
    // A plain tile: gravity down, the default generator, nothing on it.
    EditTileCfg(lb::TileType type, int row, int col);
    // A deep copy: covers, walls, stash and portals become records of their own.
    explicit EditTileCfg(const TileCfg& other) : TileCfg(other) {}

    void SetTileType(lb::TileType type) { TileType = type; }
    // Every tile under a stash of several cells holds the same stash.
    void SetTileStash(std::shared_ptr<lb::TileStash> stash) { TileStash = std::move(stash); }
    void SetTilePortalEnter(std::shared_ptr<TilePortal> portal) { TilePortalEnter = std::move(portal); }
    void SetTilePortalExit(std::shared_ptr<TilePortal> portal) { TilePortalExit = std::move(portal); }
    void SetTileGravity(lb::TileGravity gravity) { TileGravity = gravity; }
    void SetTileGeneratorID(int id) { TileGeneratorID = id; }
    void SetProtected(bool value) { Protected = value; }

    // A type and a level both set put a new cover on the tile; either one None takes it off.
    void SetTileCover(TileCoverType type, TileCoverLevel level);
    void SetTopCover(TileCoverType type, TileCoverLevel level);
    // The tile's own side only; the neighbour's facing side is the board's business.
    void SetTileWall(TileWallType type, TileWallLevel level, TileDirection direction);
};

class EditElementCfg : public ElementCfg {
  public:
    // A plain piece: one random normal piece on the cell.
    EditElementCfg(int row, int col) : ElementCfg(row, col) {}
    // A copy; the yo-yo's turning points and the skirt's colours stay shared with the source.
    explicit EditElementCfg(const ElementCfg& other) : ElementCfg(other) {}

    void SetTilePos(int row, int col) { Init(row, col); }
    void SetWidth(int width) { _width = width; }
    void SetHeight(int height) { _height = height; }
    void SetElementType(lb::ElementType type) { _elementType = type; }
    void SetEffectType(lb::EffectType type) { _effectType = type; }
    void SetElementLevel(lb::ElementLevel level) { _elementLevel = level; }
    void SetElementDirection(TileDirection direction) { _direction = direction; }
    void SetHideType(lb::HideType type) { _hideType = type; }
    void SetTargetPointCfgID(int id) { TargetPointCfgID = id; }
    void SetGeneratorCfgID(int id) { GeneratorCfgID = id; }
    // The list itself is kept, so the skirt's colours and this record stay one list.
    void SetSkirtColor(std::shared_ptr<std::vector<lb::ElementColor>> colors) { SetSkirtColors(std::move(colors)); }
    // Forgets the path (configured corners and every cell).
    void ClearTargetPoints();
    void RemoveLinkedPoints() { _linkedPoints.reset(); }

    // A lock the kind refuses leaves the element as it was; a None type or level unlocks it.
    void SetLock(lb::LockType type, int level);
    bool IsLockable(lb::LockType type) const;
    bool IsPermanentAndImmovable() const { return IsPermanentAndImmovable(_elementType); }
    static bool IsPermanentAndImmovable(lb::ElementType type);

    // The yo-yo's first leg; None with fewer than two turning points.
    TileDirection YoYoDirection() const;
    // The count of the yo-yo's first turning point; 1 without points.
    int YoYoCollectCount() const;
    // A point in line with the last leg moves the last point there; any other is a new corner.
    void AddYoYoTurningPoint(const lb::TilePos* pos);
    bool ContainsYoYoTurningPoint(int row, int col) const;
    bool ContainsYoYoTurningPoint(const lb::TilePos* pos) const {
        return pos && ContainsYoYoTurningPoint(pos->Row, pos->Col);
    }
    // Cuts the path back to the point before the given one.
    void RemoveYoYoTurningPoint(const lb::TilePos* pos);
};

using EditTileCfgPtr = std::shared_ptr<EditTileCfg>;
using EditElementCfgPtr = std::shared_ptr<EditElementCfg>;

class EditNormalElementOdds : public NormalElementOdds {
  public:
    EditNormalElementOdds() = default;
    explicit EditNormalElementOdds(std::string_view text) : NormalElementOdds(text) {}
    explicit EditNormalElementOdds(const NormalElementOdds& other) : NormalElementOdds(other) {}

    bool Contains(ElementColor color) const;
    // Colours that left the level lose their weight; new ones start at 10; the others keep theirs.
    void UpdateColors(const std::vector<ElementColor>& colors);
    void Remove(ElementColor color);
};

class EditSpecialElementOdds : public SpecialElementOdds {
  public:
    explicit EditSpecialElementOdds(SpecialElementType type) : SpecialElementOdds(type) {}
    explicit EditSpecialElementOdds(std::string_view text) : SpecialElementOdds(text) {}
    explicit EditSpecialElementOdds(const SpecialElementOdds& other) : SpecialElementOdds(other) {}
};

class EditTileGeneratorCfg : public TileGeneratorCfg {
  public:
    static constexpr int kMaxSpecialRules = 3;

    // An empty rule: weight 10 for each of the level's colours, invisible.
    EditTileGeneratorCfg(int generatorID, const std::vector<ElementColor>& colors);
    explicit EditTileGeneratorCfg(const TileGeneratorCfg& other) : TileGeneratorCfg(other) {}

    void SetInvisibility(bool value) { Invisibility = value; }
    void SetNormalElementOdds(ElementColor color, int weight) { NormalElementOdds.SetOdds(color, weight); }
    int GetNormalElementOdds(ElementColor color) const { return NormalElementOdds.GetOdds(color); }
    void UpdateNormalElementOdds(const std::vector<ElementColor>& colors);

    bool Contains(SpecialElementType type) const { return GetSpecialElementOdds(type) != nullptr; }
    SpecialElementOdds* GetEditSpecialElementOdds(SpecialElementType type);
    // None for a kind already listed (silently) and past three rules (with a message).
    SpecialElementOdds* AddSpecialElementOdds(SpecialElementType type);
    void RemoveSpecialElementOdds(SpecialElementType type);
    // Refused with a message when the rules' odds would add up to more than 100.
    bool SetSpecialElementOdds(SpecialElementType type, int odds);
    int GetTotalSpecialElementOdds() const;

    // The caller keeps the index in range.
    void AddInitialElementCfg(std::size_t index, const ElementCfg& element);
    void DeleteInitialElementCfg(std::size_t index);
    // Drops coloured normal pieces and jars whose colour left the level.
    void UpdateInitialElementColor(const std::vector<ElementColor>& colors);
};

class EditGeneratorElementCfg : public GeneratorElementCfg {
  public:
    explicit EditGeneratorElementCfg(PokerElementType type) : GeneratorElementCfg(type) {}
    explicit EditGeneratorElementCfg(std::string_view text) : GeneratorElementCfg(text) {}
    explicit EditGeneratorElementCfg(const GeneratorElementCfg& other) : GeneratorElementCfg(other) {}
};

class EditPokerGeneratorCfg : public PokerGeneratorCfg {
  public:
    explicit EditPokerGeneratorCfg(int generatorID) : PokerGeneratorCfg(generatorID) {}
    explicit EditPokerGeneratorCfg(const PokerGeneratorCfg* other) {
        if (other) {
            PokerGeneratorCfg::operator=(*other);
        }
    }

    bool Contains(PokerElementType type) const { return GetEditGeneratorElementCfg(type) != nullptr; }
    GeneratorElementCfg* GetEditGeneratorElementCfg(PokerElementType type);
    const GeneratorElementCfg* GetEditGeneratorElementCfg(PokerElementType type) const;
    // None when the kind is in the deck already.
    GeneratorElementCfg* AddGeneratorElementCfg(PokerElementType type);
    void RemoveGeneratorElementCfg(PokerElementType type);
};

using EditTileGeneratorCfgPtr = std::shared_ptr<EditTileGeneratorCfg>;
using EditPokerGeneratorCfgPtr = std::shared_ptr<EditPokerGeneratorCfg>;
using EditConveyorCfgPtr = std::shared_ptr<EditConveyorCfg>;

}  // namespace lb::LevelEditor
