#pragma once
// Conveyor belts given by their corners, and the turning points of a yo-yo's path.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/core/TilePos.h"

namespace lb {

class ConveyorCfg {
  public:
    static constexpr const char* CfgKeyPoints = "1";
    static constexpr const char* CfgKeyLoop = "2";

    ConveyorCfg() = default;
    explicit ConveyorCfg(std::string_view text) { Parse(text); }
    ConveyorCfg(const std::vector<TilePos>& points, bool loop) { Init(points, loop); }
    ConveyorCfg(const ConveyorCfg&) = default;
    ConveyorCfg& operator=(const ConveyorCfg&) = default;
    virtual ~ConveyorCfg() = default;

    bool Loop = false;
    std::vector<TilePos> TilePointsCfg;  // the corners as configured
    std::vector<TilePos> TilePoints;     // every cell of the belt, first corner first
    int MinRow = 0;
    int MaxRow = 0;
    int MinCol = 0;
    int MaxCol = 0;
    int RowCount = 0;
    int ColCount = 0;

    void Init();
    void Init(const std::vector<TilePos>& points, bool loop);
    void Parse(std::string_view text);
    std::string CreateCfgString() const;
    bool Contains(int row, int col) const;
};

// One stop of a yo-yo's path and how many collections it needs there.
class TurningPoint : public TilePos {
  public:
    static constexpr const char* CfgKeyTilePos = "1";
    static constexpr const char* CfgKeyCount = "2";
    static constexpr int kDefaultCount = 10;

    TurningPoint() = default;
    explicit TurningPoint(std::string_view text) { Parse(text); }

    int Count = kDefaultCount;

    void Parse(std::string_view text);
    std::string CreateCfgString() const;
};

}  // namespace lb
