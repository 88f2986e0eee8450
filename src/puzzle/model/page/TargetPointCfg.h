#pragma once
// A numbered list of drop cells onto which some kinds put what they release.

#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/core/TilePos.h"

namespace lb {

class TargetPointCfg {
  public:
    static constexpr const char* CfgKeyID = "1";
    static constexpr const char* CfgKeyPoints = "2";

    explicit TargetPointCfg(int id) : ID(id) {}
    TargetPointCfg(int id, const TargetPointCfg& other);
    explicit TargetPointCfg(std::string_view text) { Parse(text); }

    int ID = -1;
    std::vector<TilePos> TargetPoints;

    bool Contain(int row, int col) const;
    void AddPoint(int row, int col);
    void AddPoint(int row1, int col1, int row2, int col2);
    void DeletePoint(int row, int col);

    void Parse(std::string_view text);
    std::string CreateCfgString() const;
};

}  // namespace lb
