#pragma once
// What the clearing rules need of the board they clear: the records, the refill and settle steps, the
// special-effect matcher, and the views that show each step. The board layer implements it; tests fake it.

#include <glm/vec2.hpp>

#include "engine/core/Owner.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/elements/ElementData.h"
#include "puzzle/model/level/Goal.h"
#include "puzzle/play/controller/BoardViews.h"

namespace lb {

class GameData;
class MatchingGroup;
class ScarfData;
class TileCover;
class TileData;
class TilePage;
class TileStash;
class TileWall;

class ClearBoard : public BoardViews {
  public:
    virtual ~ClearBoard() = default;

    // Every delayed step of the rules ends with this owner.
    virtual OwnerRef WorkOwner() const = 0;
    virtual lb::TilePage* Page() const = 0;
    // May be absent: then no goal is counted.
    virtual lb::GameData* Data() const = 0;

    virtual bool IsSelected(const ElementData& element) const = 0;
    virtual void ClearTouchesAndSelects() = 0;
    // Refills one cell (no settle check).
    virtual void RefillElementAt(int row, int col) = 0;
    virtual void CheckDidRepairElements() = 0;
    virtual bool CheckMatchingByRepaired(const ElementDataPtr& element) = 0;
    // Builds a fired special's area into the group and moves the special to its matched list.
    virtual void CheckEffectExploding(MatchingGroup& group) = 0;
    virtual void DidExplodeBonusEffect(EffectType effect, int row, int col) = 0;
    // A coin element paid `coins` into a bonus level's reward on its cell.
    virtual void CollectBonusCoins(int coins, int row, int col) = 0;
    // Specials waiting to go off one after the other.
    virtual void AddDelayExplodeElement(const ElementDataPtr& element) = 0;
    virtual void RemoveDelayExplodeElement(const ElementDataPtr& element) = 0;
    virtual glm::vec2 GetTilePosition(int row, int col) const = 0;
    // The views of each step are the `BoardViews` calls.

    // The element has moved in the page from the cells anchored at `from`: its view now stands for its new
    // cells (it glides there with `TravelElementView`).
    virtual void MoveElementNode(const ElementData& /*element*/, const lb::TilePos& /*from*/) {}
    // Two one-cell elements have changed cells in the page; their views change with them.
    virtual void SwapElementNodes(const ElementData& /*a*/, const ElementData& /*b*/) {}

    // The records as shared, for helpers that hold them weakly; none on a board that cannot share them.
    virtual std::shared_ptr<lb::TilePage> SharedPage() const { return nullptr; }
    virtual std::shared_ptr<lb::GameData> SharedData() const { return nullptr; }
    // Whether the refill would fill this tile, once empty, straight from `from` (its own gravity's frame).
    virtual bool CanRefillStraight(const TileData& /*tile*/, TileDirection /*from*/) const { return false; }
    // Whether anything on the board still moves or clears.
    virtual bool IsBoardBusy() const { return false; }
    // A goal's count changed without a flight; the panel shows it now.
    virtual void UpdateGoal(GoalType /*type*/) {}
    // Collect-event items a step earned at a cell, shown after `delay`: a group's red pieces, a special made,
    // one piece taken off its cell; and a special going off with its group (the board reports none in its
    // bonus phase).
    virtual void CheckGameCollection(const MatchingGroup& /*group*/, int /*row*/, int /*col*/, float /*delay*/) {}
    virtual void CheckGameCollection(EffectType /*effect*/, int /*row*/, int /*col*/, int /*count*/, float /*delay*/) {}
    virtual void CheckGameCollection(const ElementData& /*element*/, float /*delay*/) {}
    virtual void CheckEffectCollection(const MatchingGroup& /*group*/, const ElementData& /*special*/) {}
    // Jam laid during this move; it does not grow until the next one.
    virtual void AddNewCreatedJam(const TileCover* /*jam*/) {}
    virtual void RemoveNewCreatedJams(const TileCover* /*jam*/) {}
};

}  // namespace lb
