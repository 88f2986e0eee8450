#pragma once
// How the board hands matched groups on: the clearing side decides what each group takes away and
// tells the board when it is done. `PlainClearing` clears matched pieces; the full rules replace it.

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Handle.h"
#include "puzzle/play/matching/MatchingGroup.h"

namespace lb {

enum class GoalType : int;
class TilePageLayer;

class BoardClearing {
  public:
    virtual ~BoardClearing() = default;
    virtual void ClearMatchingGroup(const MatchingGroupPtr& group) = 0;
    // True while any step it scheduled is still pending.
    virtual bool IsClearing() const = 0;
    // Two specials swapped together: their combined blast, centred on the cell dragged onto, or none.
    virtual MatchingGroupPtr CheckEffectMixing(const ElementDataPtr& centre, const ElementDataPtr& other) {
        return nullptr;
    }
    // A special set off by a move (a tap, or a swap with a piece): its blast is set up in the move's own group,
    // as when it is hit, and it joins the group's matched pieces.
    virtual void CheckEffectExploding(MatchingGroup& /*group*/) {}
    // The same for a rainbow swapped with a broken-room log: it takes every log on the board.
    virtual void CheckBrokenRoomLogExploding(MatchingGroup& /*group*/) {}
    // Asked when the board would settle: true when the rules started held-back work instead.
    virtual bool CheckWaitingWork() { return false; }
    // A milkshake that stands on an exit leaves there; true when it does.
    virtual bool CheckCollectMilkshake(const ElementDataPtr& /*element*/) { return false; }
    // A special of the board's waiting list goes off alone, its blast set up as when it is hit.
    virtual void ExplodeDelayed(const ElementDataPtr& special);
    // A goal item has landed on its icon (its shown count is up to date).
    virtual void DidCollectGoal(GoalType /*type*/) {}
    // Elements the board held for its own action (a belt's advance) are free again, and the rules check them
    // as their own (a cascade, a milkshake on an exit); false when they leave that to the board.
    virtual bool ReleaseHeldElements(const std::vector<ElementDataPtr>& /*elements*/) { return false; }
    // Once a move has settled: boxes that the move did not hit let a caught rabbit go; true when one did.
    virtual bool CheckRegressRabbits() { return false; }
    // Whether the current move broke jam (jam then does not grow after it).
    virtual bool DidBreakJam() const { return false; }
    virtual void ResetDidBreakJam() {}
};

// Takes matched elements off the board after the clear delay, counts their goals and refills the cells.
// Its steps are its own work, so a board that swaps in other rules drops the pending ones.
class PlainClearing : public BoardClearing, public Tracked {
  public:
    static constexpr float kClearDelay = 0.3f;

    explicit PlainClearing(TilePageLayer& board) : _board(board) {}
    void ClearMatchingGroup(const MatchingGroupPtr& group) override;
    bool IsClearing() const override { return !_clearing.empty(); }

  private:
    void DidClearElement(const ElementDataPtr& element);

    TilePageLayer& _board;  // owns this
    std::set<const ElementData*> _clearing;
};

}  // namespace lb
