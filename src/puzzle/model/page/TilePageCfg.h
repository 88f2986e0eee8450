#pragma once
// One board page of a level file: tiles, starting elements and the page-wide records.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/elements/ElementCfg.h"
#include "puzzle/model/page/BlindsCfg.h"
#include "puzzle/model/page/ConveyorCfg.h"
#include "puzzle/model/page/JigsawCfg.h"
#include "puzzle/model/page/PokerGeneratorCfg.h"
#include "puzzle/model/page/ScarfCfg.h"
#include "puzzle/model/page/TargetPointCfg.h"
#include "puzzle/model/page/TileGeneratorCfg.h"
#include "puzzle/model/tiles/TileCfg.h"

namespace lb {

using TileCfgPtr = std::shared_ptr<TileCfg>;
using TargetPointCfgMap = tsl::ordered_map<int, TargetPointCfg>;
// Generators, decks and belts are held by pointer so that a page's records can be edited in place.
using TileGeneratorCfgPtr = std::shared_ptr<TileGeneratorCfg>;
using PokerGeneratorCfgPtr = std::shared_ptr<PokerGeneratorCfg>;
using ConveyorCfgPtr = std::shared_ptr<ConveyorCfg>;

class TilePageCfg {
  public:
    static constexpr const char* CfgKeyTilePos = "1";
    static constexpr const char* CfgKeyTiles = "2";
    static constexpr const char* CfgKeyElements = "3";
    static constexpr const char* CfgKeyTileGenerators = "4";
    static constexpr const char* CfgKeyConveyors = "5";
    static constexpr const char* CfgKeyScarfs = "6";
    static constexpr const char* CfgKeyJigsaws = "7";
    static constexpr const char* CfgKeyPokerGenerators = "8";
    static constexpr const char* CfgKeyBlinds = "9";
    static constexpr const char* CfgKeyCrystalBallPoints = "a";
    static constexpr const char* CfgKeyPinataPoints = "b";
    static constexpr const char* CfgKeyJuicerPoints = "c";
    static constexpr const char* CfgKeyPokerPoints = "d";
    static constexpr const char* CfgKeyCakeBoxPoints = "e";
    static constexpr const char* CfgKeySafePoints = "f";

    // A new page: 9 by 11 cells, Enter tiles on row 0, a random normal piece on every cell.
    TilePageCfg();
    virtual ~TilePageCfg() = default;

    // Reads a page object given as JSON text; anything that is not an object reads as missing keys.
    void ParseJsonText(std::string_view text);
    // The page object as compact JSON text, members in the writer's order.
    std::string CreateTilePageCfgData();

    std::optional<lb::TilePos> TilePos = lb::TilePos(0, 0);
    int RowBegin = 0;
    int RowEnd = 8;
    int ColBegin = 0;
    int ColEnd = 10;
    tsl::ordered_map<int, TileCfgPtr> TileCfgs;
    tsl::ordered_map<int, ElementCfgPtr> ElementCfgs;
    tsl::ordered_map<int, TileGeneratorCfgPtr> TileGeneratorCfgs;
    tsl::ordered_map<int, PokerGeneratorCfgPtr> PokerGeneratorCfgs;
    std::map<ElementType, TargetPointCfgMap> TargetPointCfgs;
    std::vector<ConveyorCfgPtr> ConveyorCfgs;
    std::vector<ScarfCfg> ScarfCfgs;
    std::vector<JigsawCfg> JigsawCfgs;
    std::optional<std::vector<BlindsCfg>> BlindsCfgs;

    int Row() const { return TilePos ? TilePos->Row : 0; }
    int Col() const { return TilePos ? TilePos->Col : 0; }
    int TotalRowNum() const { return RowEnd - RowBegin + 1; }
    int TotalColNum() const { return ColEnd - ColBegin + 1; }

    TileCfg* GetTileCfg(int row, int col) const;
    bool IsTileEmpty(int row, int col) const;
    bool IsEmpty() const;
    ElementCfg* GetElementCfg(int row, int col) const;
    const TileGeneratorCfg* GetTileGeneratorCfg(int id) const;
    const PokerGeneratorCfg* GetPokerGeneratorCfg(int id) const;
    std::shared_ptr<TileStash> GetTileStash(int row, int col) const;
    std::shared_ptr<TilePortal> GetTilePortalEnter(int row, int col) const;
    std::shared_ptr<TilePortal> GetTilePortalExit(int row, int col) const;
    TileGravity GetTileGravity(int row, int col) const;
    std::shared_ptr<TileWall> GetTileWall(int row, int col, TileDirection direction) const;
    bool IsCoveredHay(int row, int col) const;
    int GetElementCount(ElementType type) const;

    bool IsConveyor(int row, int col) const;
    const ConveyorCfg* GetConveyor(int row, int col) const;

    const TargetPointCfg* GetTargetPointCfg(ElementType type, int id) const;
    const TargetPointCfgMap* GetTargetPointCfgs(ElementType type) const;
    std::vector<int> GetTargetPointCfgIDs(ElementType type) const;
    std::optional<std::vector<std::string>> GetTargetPointCfgData(ElementType type) const;
    void ParseTargetPointCfg(const std::vector<std::string>& entries, ElementType type);

    std::vector<const TileGeneratorCfg*> GetAvailableGeneratorCfgs() const;
    int64_t GetGeneratorElementLimitCount(ElementType type) const;
    bool CanGeneratorElement(ElementType type) const;
    int GetInitialElementCount(ElementType type) const;
    // Deck strings that pokers on the page, or in its generators' initial lists, name; sorted.
    std::optional<std::vector<std::string>> GetPokerGeneratorCfgData() const;

    // Row strings of keys "2" and "3" (also used by the writer).
    void ParseTileRow(int row, std::string_view text, bool& firstTile, bool& firstRow);
    void PairPortals();
    void ParseElementRow(int row, std::string_view text);
    void CreateRowStrings(std::vector<std::pair<std::string, std::string>>& tiles,
                          std::vector<std::pair<std::string, std::string>>& elements) const;
};

using TilePageCfgPtr = std::shared_ptr<TilePageCfg>;

}  // namespace lb
