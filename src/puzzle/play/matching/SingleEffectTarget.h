#pragma once
// Where a flying plane goes: candidate cells that serve the level's open goals best, in four tiers, or
// else any cell worth hitting. The caller picks one at random and reserves it.

#include <memory>
#include <vector>

#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/level/Goal.h"

namespace lb {

class ElementData;
class GameData;
class TilePage;

class SingleEffectTarget {
  public:
    SingleEffectTarget(std::shared_ptr<GameData> gameData, std::shared_ptr<TilePage> tilePage);

    bool IsSpreadCarpet = false;

    std::vector<TilePos> GetTargetPoints();
    std::vector<TilePos> GetTargetPointsForGoalType(GoalType goalType);
    std::vector<TilePos> GetTargetPoints2();

    bool CheckTileForbid(int row, int col) const;
    static bool CheckTargetIsBarrier(const ElementData& element);
    static bool CheckTargetIsNormal(const ElementData& element) { return IsPieceOrSpecial(element); }

  private:
    static bool IsPieceOrSpecial(const ElementData& element);
    bool IsUsable(const ElementData& element) const;
    void AddTargetPoint(std::vector<TilePos>& list, int row, int col, const ElementData& element);
    const std::vector<TilePos>& Best() const;
    void ClearTiers();

    std::weak_ptr<GameData> _gameData;
    std::weak_ptr<TilePage> _tilePage;
    std::vector<GoalType> _checkGoals_1;
    std::vector<GoalType> _checkGoals_2;
    std::vector<TilePos> _targetPoints_1;
    std::vector<TilePos> _targetPoints_2;
    std::vector<TilePos> _targetPoints_3;
    std::vector<TilePos> _targetPoints_4;
};

}  // namespace lb
