#pragma once
// What a board shows beyond its pieces' records: the visible side of each clearing step, the goal
// flights and the hint. The board and its clearing rules call it when a view is attached and do the
// bare record change otherwise, so the same board plays headless. Records and rules include no views:
// the view layer implements this (puzzle/play/view/BoardView).

#include <vector>

#include <glm/vec2.hpp>

#include "puzzle/model/board/MatchMatrixHint.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/elements/ElementData.h"
#include "puzzle/model/level/Goal.h"

namespace lb {

class BlindsData;
class JigsawData;
class ScarfData;
class TileCover;
class TilePortal;
class TileStash;
class TileWall;

// How a cleared element's goal flight starts: the element's own view or the goal's icon.
struct GoalFlight {
    bool FlyView = false;
    float Delay = 0.0f;
    glm::vec2 Offset{0.0f, 0.0f};
    float Scale = 1.0f;
    // The goal's own collect animation plays on the element's cell and flies (toast, cat, flask); the
    // goal's icon when the board has none to play.
    bool FlyAnimation = false;

    // Items of some goals wiggle on their cell before they fly: the wiggle, then as long again still.
    static constexpr float kWiggleSeconds = 0.36f;
    static constexpr bool Wiggles(GoalType type) {
        switch (type) {
            case GoalType::Statue:
            case GoalType::Ring:
            case GoalType::Candle:
            case GoalType::Billiards:
            case GoalType::Kite:
            case GoalType::Chick:
            case GoalType::Lollipop:
            case GoalType::Clouds:
            case GoalType::BrokenRoomLog:
                return true;
            default:
                return false;
        }
    }
    // How long an item of the goal stays on its cell, after its delay, before its flight starts.
    static constexpr float LeadSeconds(GoalType type) { return Wiggles(type) ? 2.0f * kWiggleSeconds : 0.0f; }
};

// Where a piece's view sorts among the pieces while it plays a step: among them, raised over its
// neighbours, or raised over raised neighbours too.
enum class ElementViewOrder : int { Normal = 0, Actioning = 1, Actioning2 = 2 };

// Board shakes, weakest first; a weaker one does not interrupt a stronger one.
enum class BoardShake : int { None = 0, Normal = 1, Strong = 2, Violent = 3 };

class BoardViews {
  public:
    virtual ~BoardViews() = default;

    // Pieces. Each takes the record whose view it changes; a record without a view is ignored.
    virtual void StopElementActions(const ElementData& element) = 0;
    virtual void HideElementView(const ElementData& element) = 0;
    virtual void ShowElementView(const ElementData& element) = 0;
    // The plain clear: the view shrinks away and the colour's clear animation plays on its cell.
    virtual void PlayNormalClear(const ElementData& element) = 0;
    virtual void SlideElementView(const ElementData& element, glm::vec2 to, float seconds) = 0;
    virtual void PlayLockBreak(int row, int col, LockType lock, int ropeKind) = 0;
    virtual void ReloadLock(const ElementData& element) = 0;
    // Shows one goal item flying from `from` (board space) to its goal icon; the board counts it.
    virtual void FlyGoal(GoalType type, const ElementDataPtr& element, glm::vec2 from, const GoalFlight& flight) = 0;
    // The element has left the board; its view goes back to its pool after the delay.
    virtual void RemoveElementView(const ElementDataPtr& element, float delayRecycle) = 0;
    // A special appears where `replaced` stood; `grow` is when it shows.
    virtual void CreateEffectView(const ElementDataPtr& special, const ElementDataPtr& replaced, float grow) = 0;
    virtual void PlayEffectExplode(const ElementData& special, bool light) = 0;
    virtual void PlayRainbowBeam(const ElementData& rainbow, const ElementData& target, float waitSeconds) = 0;
    virtual void PlayObstacleHit(const ElementData& element, int levelAtHit, bool clearAll, bool collected) = 0;
    // The hit of a kind whose rules wait for the clip that shows it: answers how long that clip plays, or
    // `planned` (what the kind's clips are made to last) when no clip shows the hit.
    virtual float PlayTimedObstacleHit(const ElementData& element, int levelAtHit, bool clearAll, float planned) {
        PlayObstacleHit(element, levelAtHit, clearAll, false);
        return planned;
    }
    virtual void RunShake(BoardShake shake, float delay) = 0;
    virtual void PlaySound(const char* name) = 0;

    // Covers, walls, scarfs and stashes; a board that draws none ignores them.
    // A cover (grass, petal, jam, hay) loses a level; `levelBefore` picks the particles.
    virtual void PlayCoverHit(const TileCover& /*cover*/, int /*levelBefore*/, bool /*clearAll*/) {}
    virtual void RemoveCoverView(int /*row*/, int /*col*/, bool /*top*/) {}
    // Carpet: the spreading clip when laid, then the cover view and its neighbours' corners.
    virtual void PlayCarpetSpread(int /*row*/, int /*col*/) {}
    // A carpet roll's last layer unrolls along its line: from `start` seconds on it passes a cell every
    // `cellSeconds`, `before` cells towards the line's start (left, up) and `after` towards its end.
    virtual void PlayCarpetRollOut(const ElementData& /*roll*/, int /*before*/, int /*after*/, float /*start*/,
                                   float /*cellSeconds*/) {}
    virtual void CreateCoverView(int /*row*/, int /*col*/) {}
    virtual void PlayWallHit(const TileWall& /*wall*/) {}
    virtual void RemoveWallView(const TileWall& /*wall*/) {}
    // A scarf drops its end cell; `gone` when it was the last one.
    virtual void PlayScarfHit(const ScarfData& /*scarf*/, int /*row*/, int /*col*/, bool /*gone*/) {}
    // An uncovered stash leaves the board; `collected`: its envelope counted for the goal, and opens to fly there.
    virtual void PlayStashOpen(const TileStash& /*stash*/, bool /*collected*/) {}
    // Jam spreads onto a cell (`direction`: the way it came, None out of a jar); a petal cover grows on one.
    virtual void PlayJamSpread(int /*row*/, int /*col*/, TileDirection /*direction*/) {}
    virtual void PlayPetalCreate(int /*row*/, int /*col*/) {}
    // A piece goes through a portal; a spawn tile makes a new piece.
    virtual void PlayPortalTransport(const TilePortal& /*portal*/) {}
    virtual void PlayGeneratorSpawn(int /*row*/, int /*col*/) {}
    // A plane flies to a cell in `seconds`, its loop swung out by `swing` degrees (PlanePath): flight 0 is
    // the plane's own view, later ones copies of it.
    virtual void PlayPlaneFlight(const ElementData& /*plane*/, int /*flight*/, int /*toRow*/, int /*toCol*/,
                                 float /*swing*/, float /*seconds*/) {}
    // A released element flies from `from` (board space, at `scale`) to its cell in `seconds`, shown
    // after `delay`.
    virtual void PlaySpawnFlight(const ElementData& /*element*/, glm::vec2 /*from*/, float /*scale*/, float /*seconds*/,
                                 float /*delay*/) {}
    // The rope between two tied buttons goes.
    virtual void RemoveLinkRope(int /*row1*/, int /*col1*/, int /*row2*/, int /*col2*/) {}
    // A kind's own clip on its view (an element kind names its clips), or a board animation at a cell.
    virtual void PlayElementClip(const ElementData& /*element*/, const char* /*clip*/) {}
    virtual void PlayBoardAnimation(const char* /*name*/, int /*row*/, int /*col*/) {}
    // The element's view is raised over its neighbours while it plays its hit, and goes back among them.
    virtual void SetElementViewOrder(const ElementData& /*element*/, ElementViewOrder /*order*/) {}
    // The end of an action that took the element's view elsewhere (a released piece's flight over the board, a
    // dealt card's piece raised as it pops up): the view goes back into its kind's container, among the pieces.
    virtual void ReturnElementView(const ElementData& /*element*/) {}

    // Jigsaws: a picture piece flies from `from` (board space) into its cell in `seconds`, lands there,
    // and a full jigsaw fades away.
    virtual void PlayJigsawPieceFlight(const JigsawData& /*jigsaw*/, glm::vec2 /*from*/, int /*row*/, int /*col*/,
                                       float /*seconds*/) {}
    virtual void DidCollectJigsawPiece(const JigsawData& /*jigsaw*/, int /*row*/, int /*col*/) {}
    virtual void PlayJigsawDismiss(const JigsawData& /*jigsaw*/) {}
    // Blinds: what they collect flies to them after `flight.Delay` for one second (the element's own view
    // when `flight.FlyView`), the count shown follows the record when it lands, and complete blinds roll up.
    virtual void PlayBlindsCollectFlight(const BlindsData& /*blinds*/, const ElementDataPtr& /*element*/,
                                         glm::vec2 /*from*/, const GoalFlight& /*flight*/) {}
    virtual void DidCollectBlinds(const BlindsData& /*blinds*/) {}
    virtual void PlayBlindsDismiss(const BlindsData& /*blinds*/) {}

    // A shuffle takes the element to its new cell `to` (board space) along a curve in `seconds`.
    virtual void ShuffleElementView(const ElementData& /*element*/, glm::vec2 /*to*/, float /*seconds*/) {}
    // An element that travels on its own (kite, clouds, yo-yo) glides to `to`, evenly or eased in and out.
    virtual void TravelElementView(const ElementData& /*element*/, glm::vec2 /*to*/, float /*seconds*/,
                                   bool /*linear*/) {}
    // An element leaves the end of an open belt and comes back at its first cell: it moves to `out` shrinking
    // to nothing, shows again at `in` and grows back onto `to`, each half in `seconds` / 2, evenly.
    virtual void WrapElementView(const ElementData& /*element*/, glm::vec2 /*out*/, glm::vec2 /*in*/, glm::vec2 /*to*/,
                                 float /*seconds*/) {}
    // A cat leaps from one house to another in `seconds`.
    virtual void PlayCatJump(int /*fromRow*/, int /*fromCol*/, int /*toRow*/, int /*toCol*/, float /*seconds*/) {}
    // A poker deals a card onto `dealt`'s cell: the card flies from `from` (board space) after `delay`, the
    // new piece (or, with `iceLock`, the lock on the piece standing there) shows when it lands.
    virtual void PlayPokerDeal(const ElementData& /*dealt*/, glm::vec2 /*from*/, float /*delay*/, bool /*iceLock*/) {}
    // A piece of the yo-yo's colour flies from a cell to the yo-yo after `delay`, in `seconds`.
    virtual void PlayYoYoCollect(int /*fromRow*/, int /*fromCol*/, const ElementData& /*yoyo*/, float /*delay*/,
                                 float /*seconds*/) {}
    // Kite lines: the piece on a cell of a kite's path goes; a flying kite draws an end piece on its new cell
    // pointing the way it flies next (none for `None`).
    virtual void RemoveKiteLine(int /*row*/, int /*col*/) {}
    virtual void CreateKiteLine(int /*row*/, int /*col*/, TileDirection /*direction*/) {}
    // Rainbow chains: a cloud's chain lights while the cloud moves. The start piece under a moving cloud
    // goes from the cell it left, and a new one on its new cell continues the band side (`blueDirection`) of
    // the rainbow piece it took, from `last` towards `next`. Read that side while the piece still stands.
    virtual void LightRainbowChain(const ElementData& /*clouds*/, bool /*lit*/) {}
    virtual TileDirection RainbowBlueDirection(int /*row*/, int /*col*/) const { return TileDirection::None; }
    virtual void RemoveRainbowsStartNode(int /*row*/, int /*col*/) {}
    virtual void AddRainbowsStartNode(int /*row*/, int /*col*/, TileDirection /*blueDirection*/,
                                      const TilePos& /*next*/, const TilePos& /*last*/) {}

    // The board's idle hint (the clearing rules never show one): the hinted pieces, the piece to move first,
    // and the move found. Dismissed animated when its time is up, at once on a move.
    virtual void ShowHint(const std::vector<ElementDataPtr>& /*elements*/, const MatchHintPtr& /*hint*/) {}
    virtual void DismissHint(bool /*animated*/) {}

    // An end-of-level bonus move: its trail flies from `fromWorld` (a world point: the moves counter) to the
    // cell in `seconds`.
    virtual void PlayBonusEffectTrail(glm::vec2 /*fromWorld*/, int /*row*/, int /*col*/, float /*seconds*/) {}
};

}  // namespace lb
