#pragma once
// Where a flying plane goes: candidate cells that serve the level's open goals best, in four tiers, or
// else any cell worth hitting. The caller picks one at random and reserves it.

#include <functional>
#include <memory>
#include <vector>

#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/level/Goal.h"

namespace lb {

class ElementData;
class GameData;
class TileData;
class TilePage;

class SingleEffectTarget {
  public:
    // Whether an emptied tile would be refilled straight from above (the board's refill rule); the
    // milkshake's diagonal slide is only a target where it would not.
    using RefillsFromAbove = std::function<bool(const TileData& tile)>;

    SingleEffectTarget(std::shared_ptr<GameData> gameData, std::shared_ptr<TilePage> tilePage,
                       RefillsFromAbove refillsFromAbove = {});

    bool IsSpreadCarpet = false;

    std::vector<TilePos> GetTargetPoints();
    std::vector<TilePos> GetTargetPointsForGoalType(GoalType goalType);
    std::vector<TilePos> GetTargetPoints2();

    bool CheckTileForbid(int row, int col) const;
    static bool CheckTargetIsBarrier(const ElementData& element);
    static bool CheckTargetIsNormal(const ElementData& element) { return IsPieceOrSpecial(element); }

  private:
    static bool IsPieceOrSpecial(const ElementData& element);
    static bool IsPlainTarget(const ElementData& element);
    static bool IsUsable(const ElementData& element);
    // Usable for the cover goals, whose cells look at the element themselves: no status, no permanence, no cover.
    static bool IsFreeToHit(const ElementData& element);
    void AddTargetPoint(std::vector<TilePos>& list, int row, int col, const ElementData& element);
    void CheckCloudsBarrier(std::vector<TilePos>& list, const ElementData& element);
    void CheckTargetPointsForMilkshake(int row, int col);
    void CheckTargetPointsForBlinds(const ElementData& element);
    void MilkshakeTargets(TilePage& page);
    void CarpetTargets(TilePage& page, int row, int col);
    void EnvelopeTargets(TilePage& page, int row, int col);
    void JamTargets(TilePage& page, int row, int col);
    void PetalTargets(TilePage& page, int row, int col);
    void ElementTargets(GoalType goalType, int row, int col, const ElementData& element);
    bool IsListed(const TilePos& pos) const;
    const std::vector<TilePos>& Best() const;
    void ClearTiers();

    std::weak_ptr<GameData> _gameData;
    std::weak_ptr<TilePage> _tilePage;
    RefillsFromAbove _refillsFromAbove;
    std::vector<GoalType> _checkGoals_1;
    std::vector<GoalType> _checkGoals_2;
    std::vector<TilePos> _targetPoints_1;
    std::vector<TilePos> _targetPoints_2;
    std::vector<TilePos> _targetPoints_3;
    std::vector<TilePos> _targetPoints_4;
};

}  // namespace lb
