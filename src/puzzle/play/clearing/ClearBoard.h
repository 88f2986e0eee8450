#pragma once
// What the clearing rules need of the board they clear: the records, the refill and settle steps, the
// special-effect matcher, and the views that show each step. The board layer implements it; tests fake it.

#include <glm/vec2.hpp>

#include "engine/core/Owner.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/elements/ElementData.h"
#include "puzzle/model/level/Goal.h"

namespace lb {

class GameData;
class MatchingGroup;
class ScarfData;
class TileCover;
class TilePage;
class TileStash;
class TileWall;

// How a cleared element's goal flight starts: the element's own view or the goal's icon.
struct GoalFlight {
    bool FlyView = false;
    float Delay = 0.0f;
    glm::vec2 Offset{0.0f, 0.0f};
    float Scale = 1.0f;
};

// Board shakes, weakest first; a weaker one does not interrupt a stronger one.
enum class BoardShake : int { None = 0, Normal = 1, Strong = 2, Violent = 3 };

class ClearBoard {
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
    // Specials waiting to go off one after the other.
    virtual void AddDelayExplodeElement(const ElementDataPtr& element) = 0;
    virtual void RemoveDelayExplodeElement(const ElementDataPtr& element) = 0;
    virtual glm::vec2 GetTilePosition(int row, int col) const = 0;

    // Views. Each takes the record whose view it changes; a record without a view is ignored.
    virtual void StopElementActions(const ElementData& element) = 0;
    virtual void HideElementView(const ElementData& element) = 0;
    virtual void ShowElementView(const ElementData& element) = 0;
    // The plain clear: the view shrinks away and the colour's clear animation plays on its cell.
    virtual void PlayNormalClear(const ElementData& element) = 0;
    virtual void SlideElementView(const ElementData& element, glm::vec2 to, float seconds) = 0;
    virtual void PlayLockBreak(int row, int col, LockType lock, int ropeKind) = 0;
    virtual void ReloadLock(const ElementData& element) = 0;
    // Counts one more flying goal item; on landing the shown count drops and the settle check runs.
    virtual void FlyGoal(GoalType type, const ElementDataPtr& element, glm::vec2 from, const GoalFlight& flight) = 0;
    // Takes the element's view out of the board and returns it to its pool after the delay.
    virtual void RemoveElementView(const ElementDataPtr& element, float delayRecycle) = 0;
    // A view for a record that replaces another on its cell; `grow` is when it appears.
    virtual void CreateEffectView(const ElementDataPtr& special, const ElementDataPtr& replaced, float grow) = 0;
    // A special's own explosion; `light` picks the lighter animation when many go off at once.
    virtual void PlayEffectExplode(const ElementData& special, bool light) = 0;
    virtual void PlayRainbowBeam(const ElementData& rainbow, const ElementData& target, float waitSeconds) = 0;
    // A layered obstacle's hit: the view picks its clip from the kind, the level before the hit and
    // whether it went at once or was collected.
    virtual void PlayObstacleHit(const ElementData& element, int levelAtHit, bool clearAll, bool collected) = 0;
    virtual void CollectBonusCoins(int coins, int row, int col) = 0;
    virtual void RunShake(BoardShake shake, float delay) = 0;
    virtual void PlaySound(const char* name) = 0;

    // Covers, walls, scarfs and stashes; a board that draws none ignores them.
    // A cover (grass, petal, jam, hay) loses a level; `levelBefore` picks the particles.
    virtual void PlayCoverHit(const TileCover& /*cover*/, int /*levelBefore*/, bool /*clearAll*/) {}
    virtual void RemoveCoverView(int /*row*/, int /*col*/, bool /*top*/) {}
    // Carpet: the spreading clip when laid, then the cover view and its neighbours' corners.
    virtual void PlayCarpetSpread(int /*row*/, int /*col*/) {}
    virtual void CreateCoverView(int /*row*/, int /*col*/) {}
    virtual void PlayWallHit(const TileWall& /*wall*/) {}
    virtual void RemoveWallView(const TileWall& /*wall*/) {}
    // A scarf drops its end cell; `gone` when it was the last one.
    virtual void PlayScarfHit(const ScarfData& /*scarf*/, int /*row*/, int /*col*/, bool /*gone*/) {}
    virtual void PlayStashOpen(const TileStash& /*stash*/) {}
    // A kind's own clip on its view (an element kind names its clips), or a board animation at a cell.
    virtual void PlayElementClip(const ElementData& /*element*/, const char* /*clip*/) {}
    virtual void PlayBoardAnimation(const char* /*name*/, int /*row*/, int /*col*/) {}
};

}  // namespace lb
