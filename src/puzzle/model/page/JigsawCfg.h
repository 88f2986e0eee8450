/*
 * Describes a frame as a map of cells under their TilePos keys, with row and column bounds, counts
 * and one position of its own beside it. JigsawData builds on that for play with two lists of
 * cells, TargetTilePoints and ActioningPoints, and the frame is complete only when both have run
 * empty.
 */
#pragma once
// A jigsaw frame over a group of cells, filled with pieces released by jigsaw boxes.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/core/TilePos.h"

namespace lb {

class BoardRandom;

class JigsawCfg {
  public:
    static constexpr const char* CfgKeyPoints = "1";
    static constexpr const char* CfgKeyIndex = "2";

    JigsawCfg() = default;
    explicit JigsawCfg(std::string_view text) { Parse(text); }
    JigsawCfg(const std::vector<lb::TilePos>& points, int index) { Init(points, index); }
    virtual ~JigsawCfg() = default;

    int Index = 0;
    std::map<int, lb::TilePos> TilePoints;  // by cell key, so in key order
    int MinRow = 0;
    int MaxRow = 0;
    int MinCol = 0;
    int MaxCol = 0;
    int RowCount = 0;
    int ColCount = 0;
    // This field hides the type of the same name inside the class, which is why the type is
    // written lb::TilePos here.
    lb::TilePos TilePos;

    int Row() const { return TilePos.Row; }
    int Col() const { return TilePos.Col; }
    int Key() const { return TilePos.Key(); }

    void Init();
    void Init(const std::vector<lb::TilePos>& points, int index);
    void UpdatePos();
    void Parse(std::string_view text);
    std::string CreateCfgString() const;
    void AddTilePoint(int row, int col);
    void DeleteTilePoint(int row, int col);
    void AddTilePoints(const std::vector<lb::TilePos>& points);
    void DeleteTilePoints(const std::vector<lb::TilePos>& points);
    std::vector<std::vector<lb::TilePos>> GetSplitTilePoints() const;
    // Asks the cell map and not the bounds, so a gap inside the Min/Max rectangle is not part of
    // the frame.
    bool IsJigsaw(int row, int col) const { return TilePoints.count(lb::TilePos::GetKey(row, col)) > 0; }
};

class JigsawData : public JigsawCfg {
  public:
    explicit JigsawData(const JigsawCfg& cfg);

    std::vector<lb::TilePos> TargetTilePoints;
    std::vector<lb::TilePos> ActioningPoints;

    // A cell still in ActioningPoints keeps the frame open even when no target is left.
    bool IsCompleted() const { return TargetTilePoints.empty() && ActioningPoints.empty(); }
    const lb::TilePos* GetRandomPoint(BoardRandom& random) const;
    void AddActioningPoint(const lb::TilePos& cell);
    void RemoveActioningPoint(const lb::TilePos& cell);
};

}  // namespace lb
