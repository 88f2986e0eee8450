/*
 * Keeps the mutable state of a board page in int-keyed maps and plain lists, and offers lookups,
 * edits and yes-or-no tests over it. The page config, level config and random source come in
 * through the constructor and are held by shared pointer. Tiles, elements and overlays are shared
 * objects too, while the spawn generators and the hint matrix belong to the page alone. The
 * overlay tests for blinds, scarves and jigsaws run the matching lookup and treat null as "none on
 * this cell". Container getters return references to the live state rather than copies.
 */
#pragma once
// The board model of one page at play: tiles, covers, overlays, the element on each cell, the spawn
// generators and the counts they need. It draws nothing; the board's layers draw from it.

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "puzzle/model/board/TileData.h"
#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/elements/ElementData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/model/page/TilePageCfg.h"

namespace lb {

// Forward declarations are enough here because these types appear only behind pointers. A source
// file that reads their members, or destroys a MatchMatrixHint through its unique_ptr, needs the
// full definition.
class ElementKite;
class ElementYoYo;
class Goal;
class MatchHint;
class MatchMatrixHint;

using ScarfDataPtr = std::shared_ptr<ScarfData>;
using JigsawDataPtr = std::shared_ptr<JigsawData>;
using BlindsDataPtr = std::shared_ptr<BlindsData>;

// A page can be neither copied nor moved: the unique_ptr to the hint matrix rules out copying, and
// the declared destructor stops the compiler from generating a move. Pass it by reference or
// pointer.
class TilePage {
  public:
    // Rounds of recolouring, and of rebuilding, before a start that cannot lose its matches or gain a
    // move is accepted as it is and left to the shuffle.
    static constexpr int kMaxRecolourRounds = 50;
    static constexpr int kMaxRebuildRounds = 10;

    TilePage(TilePageCfgPtr pageCfg, LevelCfgPtr levelCfg, std::shared_ptr<BoardRandom> random);
    // Must be defined where MatchMatrixHint is a complete type, because destroying the unique_ptr
    // member deletes it. Defaulting the destructor here in the header would fail to compile for
    // files that see only the forward declaration.
    ~TilePage();

    int CurrentRowBegin() const { return _currentRowBegin; }
    int CurrentRowEnd() const { return _currentRowEnd; }
    int CurrentColBegin() const { return _currentColBegin; }
    int CurrentColEnd() const { return _currentColEnd; }
    int RowBegin() const { return _rowBegin; }
    int RowEnd() const { return _rowEnd; }
    int ColBegin() const { return _colBegin; }
    int ColEnd() const { return _colEnd; }
    // Inside the class this method hides the type of the same name, so later members must write
    // lb::LevelCfg or LevelCfgPtr to mean the type. The same holds for TilePageCfg below.
    const LevelCfgPtr& LevelCfg() const { return _levelCfg; }
    const TilePageCfgPtr& TilePageCfg() const { return _tilePageCfg; }
    // The map is const but the tiles it points to are not, so a caller can still change a tile
    // through it. Erasing an entry while looping over this map invalidates the iterator to that
    // entry.
    const std::map<int, TileDataPtr>& TileDatas() const { return _tileDatas; }
    const std::map<int, ElementDataPtr>& ElementDatas() const { return _elementDatas; }
    const std::map<int, ScarfDataPtr>& ScarfDatas() const { return _scarfDatas; }
    const std::vector<JigsawDataPtr>& JigsawDatas() const { return _jigsawDatas; }
    const std::vector<BlindsDataPtr>& BlindsDatas() const { return _blindsDatas; }
    const std::map<int, std::unique_ptr<TileGenerator>>& TileGenerators() const { return _tileGenerators; }
    TileGenerator* DefaultTileGenerator() const { return _defaultTileGenerator; }
    const std::vector<ElementColor>& BonusRandomColors() const { return _bonusRandomColors; }
    // Dereferences without a test, so the page must have been built with a non-null random source.
    BoardRandom& Random() { return *_random; }
    int NeededJigsawPieces = 0;
    int BullionCount = 0;

    // Without a page config both totals are 0 and IsEmpty is true, so a loop bounded by the totals
    // does nothing.
    int TotalRowNum() const { return _tilePageCfg ? _tilePageCfg->TotalRowNum() : 0; }
    int TotalColNum() const { return _tilePageCfg ? _tilePageCfg->TotalColNum() : 0; }
    bool IsEmpty() const { return !_tilePageCfg || _tilePageCfg->IsEmpty(); }

    // Construction steps.
    void ClearElements();
    void InitElements();
    void CheckElementCovered();
    void UpdateNeededJigsawPieces();
    void CheckTileCoveredCarpet();
    void CheckTileCovered();
    void CheckTileWallCovered();

    // Ready matches at the start.
    bool CheckMatchingElements() const;
    // Leaves the page's own maps alone, being const, and hands back two results: the returned map
    // and the flag written through isMatchBegin.
    std::map<int, ElementDataPtr> GetInitMatchingElements(bool& isMatchBegin) const;
    void CheckInitElements();
    void CheckInitElementsUnderCover();
    void CheckMatchingElementsUnderCover(const std::vector<TilePos>& cells);
    // Static, so the answer can depend only on the elements passed in; any check of the cell or
    // its cover is up to the caller.
    static bool IsMatchableUnderCover(const ElementData* element);
    static bool IsMatchUnderCover(const ElementData* a, const ElementData* b);

    // Tiles.
    TileData* GetTileAt(int row, int col) const;
    TileData* GetTileAt(int key) const;
    void SetTile(TileDataPtr tile);
    void RemoveTile(const TileData* tile);
    bool IsTileActive(int row, int col) const;
    // A null position counts as not active; the test comes first so that Row and Col are never
    // read through null.
    bool IsTileActive(const TilePos* pos) const { return pos && IsTileActive(pos->Row, pos->Col); }
    bool IsTileInPageRange(int row, int col) const;
    bool IsTileEmpty(int row, int col) const;
    bool IsTileEnter(int row, int col) const;
    bool IsTileExit(int row, int col) const;
    bool IsTileProtected(int row, int col) const;

    // Covers and overlays.
    TileCover* GetTileCover(int row, int col) const;
    TileCover* GetTopCover(int row, int col) const;
    void RemoveTileCover(int row, int col);
    void RemoveTopCover(int row, int col);
    bool IsCoveredCarpet(int row, int col) const;
    bool IsTileCoverJam(int row, int col) const;
    bool IsTileCoveredHay(int row, int col) const;
    // The caller receives shared ownership, so blinds fetched before RemoveBlindsData stay valid
    // afterwards.
    BlindsDataPtr GetBlindsData(int row, int col) const;
    bool IsCoveredBlinds(int row, int col) const { return GetBlindsData(row, col) != nullptr; }
    ScarfDataPtr GetScarfData(int row, int col) const;
    ScarfDataPtr GetScarfData(int key) const;
    bool IsCoveredScarf(int row, int col) const { return GetScarfData(row, col) != nullptr; }
    JigsawDataPtr GetJigsawData(int row, int col) const;
    JigsawDataPtr GetJigsawData(int key) const;
    bool IsCoveredJigsaw(int row, int col) const { return GetJigsawData(row, col) != nullptr; }
    bool IsCovered(int row, int col) const;
    bool IsCoveredImmovable(int row, int col) const;
    void SetScarfData(const ScarfDataPtr& scarf);
    void RemoveScarfData(const ScarfDataPtr& scarf);
    void RemoveScarfData(int row, int col);
    void SetJigsawData(const JigsawDataPtr& jigsaw);
    void RemoveJigsawData(const JigsawDataPtr& jigsaw);
    void SetBlindsData(const BlindsDataPtr& blinds);
    void RemoveBlindsData(const BlindsDataPtr& blinds);
    BlindsDataPtr GetCollectBlinds(BlindsElementType type) const;
    // The optional lets a caller tell "no value" from a list that is present but empty; test it
    // before reading the list.
    std::optional<std::vector<BlindsElementType>> GetBlindsCollectTypes() const;

    // Elements.
    ElementDataPtr GetElementAt(int row, int col) const;
    ElementDataPtr GetElementAt(int key) const;
    void SetElement(const ElementDataPtr& element);
    void RemoveElement(const ElementDataPtr& element);
    void ExchangeElement(const ElementDataPtr& element, const ElementDataPtr& toElement);
    void MoveElement(const ElementDataPtr& element, const TileData* toTile);
    void AddKiteData(const std::shared_ptr<ElementKite>& kite);
    void RemoveKiteData(const ElementKite* kite);
    void AddYoYoData(const std::shared_ptr<ElementYoYo>& yoyo);
    void RemoveYoYoData(const ElementYoYo* yoyo);
    const std::vector<std::shared_ptr<ElementKite>>& KiteDatas() const { return _kiteDatas; }
    // Returned by pointer, unlike KiteDatas, so a colour without a list can be reported as null;
    // check before dereferencing.
    const std::vector<std::shared_ptr<ElementYoYo>>* GetElementYoYos(ElementColor color) const;
    bool CanCollectYoYo(ElementColor color) const;
    bool IsElementKite(int row, int col) const;
    bool IsElementYoYoPoint(int row, int col) const;

    // Walls, ropes and jam.
    std::shared_ptr<TileWall> GetTileWall(int row, int col, TileDirection direction) const;
    void RemoveTileWall(const TileWall* wall);
    bool CheckExchangeable(int row1, int col1, int row2, int col2) const;
    // Names the neighbour by direction, where the overload above takes both cells' coordinates.
    bool CheckExchangeable(int row, int col, TileDirection direction) const;
    bool CheckLinkdedPoint(int row1, int col1, int row2, int col2) const;
    void RemoveLinkdedPoint(int row1, int col1, int row2, int col2);
    bool CheckTileCanSpreadJam(int row, int col, bool isJamJar) const;

    // Spawning and colours.
    TileGenerator* GetTileGenerator(int id) const;
    ElementColor RandomColor();
    ElementColor RandomBilliardsColor();
    ElementDataPtr CreateNewElementData(const TileData* tile, const Goal* goal);
    ElementDataPtr CreateBonusElementData(const TileData* tile);

    // Special counts.
    void AddSpecialElement(SpecialElementType type);
    void RemvoeSpecialElement(SpecialElementType type);
    void AddSpecialElement(const ElementData* element);
    void RemvoeSpecialElement(const ElementData* element);
    static SpecialElementType GetSpecialElementType(const ElementData* element);
    int GetSpecialElementCount(SpecialElementType type) const;
    const lb::SpecialElementCounts& GetSpecialElementCounts() const { return _specialElementCounts; }

    // Possible moves.
    void CheckMovable();
    int GetMatchHintsCount() const;
    std::shared_ptr<MatchHint> GetMatchHint();

  private:
    bool IsWallBlocking(int row, int col, TileDirection direction) const;
    // Takes a reference, so the caller must already have an element. Changes are made in place and
    // are seen by every holder of the same shared element.
    void RecolourElement(ElementData& element);

    // Two separate ranges are kept, one for the page and one for the current part, and both start
    // at 0.
    int _rowBegin = 0;
    int _rowEnd = 0;
    int _colBegin = 0;
    int _colEnd = 0;
    int _currentRowBegin = 0;
    int _currentRowEnd = 0;
    int _currentColBegin = 0;
    int _currentColEnd = 0;
    LevelCfgPtr _levelCfg;
    TilePageCfgPtr _tilePageCfg;
    std::shared_ptr<BoardRandom> _random;
    // std::map iterates in ascending key order whatever the order of insertion, so a pass over the
    // cells visits them in the same sequence each time. With a hash map, random draws made during
    // such a pass could land on different cells.
    std::map<int, TileDataPtr> _tileDatas;
    std::map<int, ElementDataPtr> _elementDatas;
    std::map<int, ScarfDataPtr> _scarfDatas;
    // Jigsaws are held twice, by key here and as a list below. Both share ownership, so an edit
    // has to keep the two in step: a jigsaw dropped from only one is still alive and still found
    // through the other.
    std::map<int, JigsawDataPtr> _jigsawDatasDic;
    std::vector<JigsawDataPtr> _jigsawDatas;
    std::vector<std::shared_ptr<ElementKite>> _kiteDatas;
    std::map<ElementColor, std::vector<std::shared_ptr<ElementYoYo>>> _yoyoDatas;
    // Blinds have only this list and no keyed map, unlike scarves and jigsaws.
    std::vector<BlindsDataPtr> _blindsDatas;
    std::map<int, std::unique_ptr<TileGenerator>> _tileGenerators;
    // Does not own its target. If it points at a generator held in the map above, erasing that
    // entry would leave it dangling.
    TileGenerator* _defaultTileGenerator = nullptr;
    lb::SpecialElementCounts _specialElementCounts;
    std::unique_ptr<MatchMatrixHint> _matchMatrixHint;
    std::vector<ElementColor> _bonusRandomColors;
    // One key can hold several positions.
    std::map<int, std::vector<TilePos>> _linkedPoints;
};

}  // namespace lb
