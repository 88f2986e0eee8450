#pragma once
// Turns a found match or blast into its effects on the board: pieces cleared, obstacles hit, specials
// fired or created, goals counted, cells refilled. Every step is a timer owned by the board, so leaving
// the board ends them; the board asks `IsClearing` before it settles.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Owner.h"
#include "puzzle/model/tiles/MatchingQueue.h"
#include "puzzle/play/clearing/ClearBoard.h"
#include "puzzle/play/clearing/ExplodeData.h"
#include "puzzle/play/controller/BoardClearing.h"
#include "puzzle/play/matching/MatchingGroup.h"

namespace lb {

class BlindsData;
class JigsawData;
class SingleEffectTarget;

// A hit's timing and the element's state at the hit, read when its handler starts.
struct HitTiming {
    float MatchDelay = 0.0f;
    float ClearDelay = 0.0f;
    int Level = 0;
    bool ClearAll = false;
};

// How far a line blast ran on the board on either side of its centre: the cells from the centre to the
// farthest tile it hit towards the line's start (left, up) and towards its end (right, down).
struct LineReach {
    int Before = 0;
    int After = 0;
};

// Drop cells of one source, best first: idle pieces, empty cells, cells whose piece is clearing.
struct DropTargets {
    std::vector<TilePos> Idle;
    std::vector<TilePos> Empty;
    std::vector<TilePos> Clearing;
};

// One dropper's draw: the current source and which fallbacks it has tried.
struct DropDraw {
    DropTargets Targets;
    bool DefaultTried = false;
    bool RandomTried = false;
};

// What one cleared element counted for.
struct CollectResult {
    bool Goal = false;
    bool Blinds = false;
    bool YoYo = false;

    bool Any() const { return Goal || Blinds || YoYo; }
};

class ClearController : public BoardClearing, public Tracked {
  public:
    // Line steps per cell of a row or column blast, and of a carpet roll.
    static constexpr float kLineStep = 0.035f;
    static constexpr float kCarpetRollStep = 0.04f;
    static constexpr float kBombDelay = 0.05f;
    // Start and clear delays of a special that fires alone.
    static constexpr float kLineStartDelay = 0.03f;
    static constexpr float kBombStartDelay = 0.05f;
    static constexpr float kEffectClearDelay = 0.1f;
    static constexpr float kPlaneAreaDelay = 0.15f;
    static constexpr float kRainbowPerTarget = 0.04f;
    static constexpr float kRainbowBase = 0.8f;
    static constexpr float kRainbowAlone = 0.2f;
    static constexpr float kRainbowPreClear = 0.2f;
    // In super-rainbow levels the rainbow's second colour goes this much later, and the rainbow waits for it.
    static constexpr float kSuperRainbowSecondColour = 0.5f;
    // Mixes of two specials.
    static constexpr float kRainbowPairStart = 1.2f;
    static constexpr float kRainbowPairPerUnit = 1.0f / 25.0f;
    static constexpr float kRainbowPairCellClear = 0.3f;
    static constexpr float kRainbowPairClear = 2.0f;
    static constexpr float kTintStart = 0.6f;
    // A tinted piece turns this long after its beam starts.
    static constexpr float kTintBeamToTurn = 0.4f;
    static constexpr float kSuperCrossStart = 0.7f;
    static constexpr float kSuperBombStart = 1.0f;
    static constexpr float kSuperClear = 1.5f;
    static constexpr float kCrossStart = 0.015f;
    static constexpr float kCrossClear = 0.43f;
    static constexpr float kPlanePartnerDelay = 0.3f;
    // After its hit lands, a plain piece takes this long (plus the special's own clear delay) to go.
    static constexpr float kNormalClearSeconds = 0.3f;
    static constexpr float kLockClearSeconds = 0.3f;
    static constexpr float kCombineSlideSeconds = 0.2f;
    static constexpr float kCombineHideSeconds = 0.1f;
    static constexpr float kCombineGrowDelay = 0.15f;
    static constexpr float kCombineIdleDelay = 0.3f;
    static constexpr float kCombineIconStep = 0.05f;
    // With this many bombs going off at once, later ones play the lighter animation.
    static constexpr int kLightBombCount = 4;

    explicit ClearController(ClearBoard& board);
    ~ClearController() override;
    ClearController(const ClearController&) = delete;
    ClearController& operator=(const ClearController&) = delete;

    // Work ends with the board as well as with this controller.
    bool IsDying() const override { return !_boardOwner.IsEmpty() && !_boardOwner.IsLive(); }

    void ClearMatchingGroup(const MatchingGroupPtr& group) override;
    bool IsClearing() const override;

    void CheckNearByElements(const ElementDataPtr& element, MatchingGroup& group);
    void CheckExploding(const ElementDataPtr& element);
    void ExplodeDelayed(const ElementDataPtr& special) override { CheckExploding(special); }

    // Busy registration, keyed by cell: a later element on the same cell replaces the earlier one.
    void AddActioningElements(const ElementDataPtr& element);
    void RemoveActioningElements(const ElementDataPtr& element);
    bool IsActioning(const ElementData& element) const;

    // The end of an element.
    void DidClearElement(const ElementDataPtr& element);
    void DidClearElementNode(const ElementDataPtr& element, float delayRecycle);
    void DidClearElementData(const ElementDataPtr& element);
    void RepairElementAt(int row, int col);
    void ActionDidDoneWithElements(const std::vector<ElementDataPtr>& elements);
    bool ReleaseHeldElements(const std::vector<ElementDataPtr>& elements) override {
        ActionDidDoneWithElements(elements);
        return true;
    }
    void DelayCheckActionElements(const std::vector<ElementDataPtr>& elements, float seconds);

    // Normal pieces, locks and goals.
    void ClearNormalElement(const ElementDataPtr& element);
    void ClearBrokenRoomLog(const ElementDataPtr& element);
    void ClearLock(const ElementDataPtr& element);
    void ClearAllLock(const ElementDataPtr& element);
    CollectResult CheckElementCollect(const ElementDataPtr& element);
    static GoalFlight GetGoalFlight(GoalType type, float collectDelay);

    // Explosion areas.
    void CheckExplodeElement(int row, int col, float delay, MatchingGroup& group, ExplodeData& data,
                             bool excludeRainbowEffect);
    LineReach CheckExplodeRowElements(MatchingGroup& group, ExplodeData& data);
    LineReach CheckExplodeColElements(MatchingGroup& group, ExplodeData& data);
    void CheckExplodeBombElements(MatchingGroup& group, ExplodeData& data);
    void CheckExplodeSuperBombElements(MatchingGroup& group, ExplodeData& data);
    // The area of each special that fires on its own, built into its group; the specials move to the
    // matched list.
    void CheckEffectExploding(MatchingGroup& group);
    // A rainbow swapped with a broken-room log takes every idle log on the board, whatever its colour; all go
    // together when it explodes. Other specials of the group get no area.
    void CheckBrokenRoomLogExploding(MatchingGroup& group);
    // The idle logs of the board, in board order.
    std::vector<ElementDataPtr> GetRainbowLogTarget() const;
    // The specials whose area is set up join the group's matched list, ahead of what they hit.
    static void DidExplodeElements(MatchingGroup& group, const std::vector<ElementDataPtr>& specials);
    // Pieces of the colour, idle or still falling (the most frequent colour for Random), in board order.
    std::vector<ElementDataPtr> GetRainbowTargetElements(ElementColor color, bool countLocked) const;
    // The super rainbow's two colours: the given one (or the most frequent for Random) and the next most
    // frequent; the second list is empty when the board holds a single colour.
    using RainbowTargets = std::pair<std::vector<ElementDataPtr>, std::vector<ElementDataPtr>>;
    RainbowTargets GetSuperRainbowTargetElements(ElementColor color, bool countLocked) const;
    // A rainbow's targets in beam order: its colour shuffled, then in super-rainbow levels the second colour
    // shuffled (secondColour tells whether there is one).
    std::vector<ElementDataPtr> ShuffledRainbowTargets(ElementColor color, bool countLocked, bool& secondColour) const;
    // The super-rainbow event is on for this level.
    bool IsSuperRainbow() const;

    // Specials.
    void ClearEffect(const ElementDataPtr& special);
    void ClearEffectRowColBomb(const ElementDataPtr& special);
    void ClearEffectRainbow(const ElementDataPtr& rainbow);
    void ClearEffectSingle(const ElementDataPtr& plane);
    // The plane's flights: targets chosen and reserved one after the other, each blasting on arrival.
    void SingleEffectSearchTarget(const ElementDataPtr& plane);
    // Flies the plane (or its copy, for a later flight) between two cells; answers how long that takes
    // (0.8 to 1.3 s).
    float RunSingleEffectFlyAction(const ElementData& plane, int flight, int fromRow, int fromCol, int toRow,
                                   int toCol);
    void CheckExplodingTargetElement(int row, int col, EffectType attachedEffect, bool spreadCarpet);
    void ClearCombineToEffect(const ElementDataPtr& element);

    // Two specials swapped together: links them, picks the main one and builds their combined area
    // around the cell of `centre` (the cell dragged onto).
    void CheckEffectMixing(MatchingGroup& group, const ElementDataPtr& centre, const ElementDataPtr& other);
    void ClearMixEffect(const ElementDataPtr& special);
    void ClearMixEffectRainbowWithRainbow(const ElementDataPtr& main);
    void ClearMixEffectRainbowWithEffect(const ElementDataPtr& rainbow);
    void ClearMixEffectRombWithRowCol(const ElementDataPtr& main);
    void ClearMixEffectRowWithCol(const ElementDataPtr& main);
    void ClearMixEffectBombWithBomb(const ElementDataPtr& main);
    void ClearMixEffectSingleWithEffect(const ElementDataPtr& plane);
    // Turns a piece into the special its tint names; returns the new record.
    ElementDataPtr DidClearTintEffect(const ElementDataPtr& element);
    int ExplodingBoomEffect() const { return _explodingBoomEffect; }

    // Layered obstacles and coins: one layer per hit, or all of them with clear-all.
    void ClearLayeredElement(const ElementDataPtr& element);
    void ClearCoins(const ElementDataPtr& element);
    void ClearCandle(const ElementDataPtr& element);
    void CheckClearAllCandle(ElementColor color);
    static bool IsLayeredKind(ElementType type);

    // Firing obstacles: a charge per hit, or a blast of their own.
    void ClearFireTruck(const ElementDataPtr& element);
    void ExplodeFireTruck(const ElementDataPtr& truck);
    void ClearCarpetRoll(const ElementDataPtr& element);
    LineReach ExplodeCarpetRoll(int row, int col, TileDirection direction);
    void ClearHydrangea(const ElementDataPtr& element);
    void ExplodeHydrangea(const ElementDataPtr& hydrangea);
    void ClearGlass(const ElementDataPtr& element);
    void ExplodeGlass(const ElementDataPtr& glass);
    void ClearPlasma(const ElementDataPtr& element);
    // Work held back while the board was busy (a complete glass); one piece per settle check.
    bool CheckWaitingWork() override;

    // Collecting, colouring and linked obstacles.
    void ClearToaster(const ElementDataPtr& element);
    void ClearRefrigerator(const ElementDataPtr& element);
    void ClearSkirt(const ElementDataPtr& element);
    void ClearSnowman(const ElementDataPtr& element);
    // Once the flask goal shows done and every snowman is idle, they all leave; true when they did.
    bool CheckClearAllSnowman();
    // A goal item landed on its icon: a finished flask goal sends the snowmen off, a finished toast goal
    // turns every idle toaster done.
    void DidCollectGoal(GoalType type) override;
    void CheckColoringJar(const ElementDataPtr& element, ElementColor color, float delay);
    void ClearJar(const ElementDataPtr& element);
    void ClearButtons(const ElementDataPtr& element);
    void ClearLinkdedButtons(const ElementDataPtr& element);
    void ClearBilliards(const ElementDataPtr& element);
    // The jam jar loses a level per hit; destroyed, it jams the 3 x 3 cells around it.
    void ClearJamJar(const ElementDataPtr& element);
    void ExplodeJamJar(const ElementDataPtr& jar);
    // A free milkshake on an exit tile is collected when its goal can take it.
    bool CheckCollectMilkshake(const ElementDataPtr& element) override;
    bool CheckMilkshakesOnExits();

    // Releasing kinds: drop cells, the spawning of what they release, and their hits.
    DropTargets GetElementTargetPoints(const ElementData& dropper, bool checkDefault, bool checkRandom) const;
    DropTargets GetJuicerTargetPointsRandom(const ElementData& juicer) const;
    // The next cell in the drawing order (own list, then the default list, then the board), or none.
    std::optional<TilePos> DrawTargetCell(const ElementData& dropper, DropDraw& draw);
    ElementDataPtr CreateNewElement(const ElementData& source, int row, int col) const;
    // Takes a cell's occupant off the board for a released element.
    void ClearElementBySpecial(int row, int col, float delay);
    // Releases up to `capacity` elements from `source`; gives how many found no cell.
    int SpawnElement(const ElementDataPtr& source, int capacity, float time, float delay);
    void ClearPinata(const ElementDataPtr& element);
    void ClearCandy(const ElementDataPtr& element);
    void ClearCrystalBall(const ElementDataPtr& element);
    void ClearJuicer(const ElementDataPtr& element);
    bool ExplodeJuicer(const ElementDataPtr& element);
    bool CheckWaitingJuicers();
    int GetNeededBullionCount() const;
    void FinishAllSafe();
    void ClearPoker(const ElementDataPtr& element);
    // Deals the poker's deck onto its drop cells: pieces replace what stands there, ice locks lock it.
    void ExplodePoker(const ElementDataPtr& element);
    void ClearSafe(const ElementDataPtr& element);
    void ClearBullion(const ElementDataPtr& element);

    // Cake boxes break into two rolls, rolls into two cakes; a last hit that finds no room waits at level 1
    // and is tried again whenever the board settles.
    static constexpr int CAKE_ROLL_COUNT = 2;
    static constexpr int CAKE_COUNT = 2;
    void ClearCakeBox(const ElementDataPtr& element);
    void ClearCakeRoll(const ElementDataPtr& element);
    void ClearCake(const ElementDataPtr& element);
    bool ExplodeCakeBox(const ElementDataPtr& box);
    bool ExplodeCakeRoll(const ElementDataPtr& roll);
    bool CheckWaitingCakeRoll();
    bool CheckWaitingCakeBox();
    // Puts a released element on its cells (their occupants go after `replaceAfter`) and flies its view in
    // from `from`; its action ends with the caller's `DelayCheckActionElements`.
    void PlaceReleasedElement(const ElementDataPtr& element, glm::vec2 from, float scale, float flight,
                              float replaceAfter, float delay);

    // Jigsaw boxes release picture pieces into the first jigsaw still waiting for some; a full jigsaw goes
    // and frees its cells.
    void ClearJigsaw(const ElementDataPtr& element);
    void ExplodeJigsaw(const ElementDataPtr& element);
    void DidCollectJigsawPiece(const std::shared_ptr<JigsawData>& jigsaw, const TilePos& target);
    // The first jigsaw that still has cells waiting for a piece, or none.
    std::shared_ptr<JigsawData> GetActiveJigsaw() const;

    // Blinds collect what the goals do not take; complete, they roll up and free their cells.
    bool CheckBlindsCollect(const ElementDataPtr& element);
    void DoBlindsCollectAnimation(const std::shared_ptr<BlindsData>& blinds, const ElementDataPtr& element,
                                  glm::vec2 from, float delay, const GoalFlight& flight);
    void DidCollectBlinds(const std::shared_ptr<BlindsData>& blinds);

    // Covers, walls, scarfs and envelope stashes: a hit is queued on the object's own record first, so
    // that hits in flight never take more levels than it has, then played by the clear calls.
    static constexpr float kCoverClearSeconds = 0.3f;
    void CheckExplodeTileCover(int row, int col, float delay, MatchType matchType, MatchingGroup& group);
    void CheckExplodeTopCover(int row, int col, float delay, MatchType matchType, MatchingGroup& group);
    void CheckExplodeScarf(int row, int col, float delay, MatchType matchType, MatchingGroup& group);
    void CheckExplodeTileWall(int row, int col, float delay, MatchType matchType, TileDirection direction,
                              MatchingGroup& group);
    void ClearTileCover(const std::shared_ptr<TileCover>& cover);
    void ClearTileCoverJam(const std::shared_ptr<TileCover>& cover);
    void ClearTopCover(const std::shared_ptr<TileCover>& cover);
    void ClearTileWall(const std::shared_ptr<TileWall>& wall);
    void ClearScarf(const std::shared_ptr<ScarfData>& scarf);
    void CheckTileStashNode(int row, int col);
    // An overlay (hay, scarf, blinds, jigsaw) left the cell.
    void DidClearCover(ElementCoveredType coveredType, int row, int col);
    bool IsCoverActioning(const TileCover* cover) const;
    // The cover starts again at `level`: hits still running on it end without effect.
    void RestartTileCover(const std::shared_ptr<TileCover>& cover, TileCoverLevel level);
    // A move broke jam; the board asks before it lets jam grow.
    bool DidBreakJam() const override { return _didBreakJam; }
    void ResetDidBreakJam() override { _didBreakJam = false; }

    // Carpet: whether a hit carries it, which cells take it, and laying it after each cell's delay.
    bool CheckSpreadCarpet(int row, int col, const MatchingGroup* group) const;
    bool CheckSpreadCarpet(const ElementData& element, const MatchingGroup* group) const;
    void CheckSpreadCarpet(int row, int col, float delay, MatchingGroup& group);
    void CheckSpreadCarpetRoll(int row, int col, float delay, MatchingGroup& group);
    bool CheckSpreadCarpet(const std::vector<ElementDataPtr>& elements, MatchingGroup& group);
    void SpreadCarpetTiles(const std::map<int, SpreadTilePos>& cells);
    void LayCarpet(int key, int row, int col);  // the lay step of one waiting cell

    // Travelling kinds: yo-yos gather pieces of their colour and fly along their turning points, kites and
    // clouds step along their paths once the board settles, cats jump between houses, rabbit boxes catch.
    // The landing cell of a kite or yo-yo must be free or hold what the move clears for good.
    // `hayTaken`: hay over it goes with the same move.
    static bool CanMoverTake(const ElementData& occupant, bool hayTaken);
    void OnYoYoCollectNormalElement(ElementColor color, int row, int col, float matchDelay, float collectDelay);
    void DoYoYoCollectAnimation(const ElementDataPtr& yoyo, int row, int col, float matchDelay, float collectDelay);
    void YoYoCollectDone(const ElementDataPtr& yoyo);
    bool CheckWaitingYoYo();
    bool MoveElementYoYo(const ElementDataPtr& yoyo);
    void CheckYoYoExplodeTileWall(MatchingGroup& group, TileDirection direction, int row, int col, float wallDelay);
    void ClearKite(const ElementDataPtr& element);
    void ClearClouds(const ElementDataPtr& element);
    bool CheckWaitingKites();
    bool CheckWaitingClouds();
    bool MoveElementKite(const ElementDataPtr& kite, bool checkRepair);
    bool MoveElementClouds(const ElementDataPtr& clouds, bool checkRepair);
    void DrawKiteLineStep(const TilePos& from, const TilePos& to, std::optional<TilePos> next);
    void MoveCloudsTrail(const TilePos& from, const TilePos& to, TileDirection blue, const std::vector<TilePos>& path);
    void ClearCatHouses(const std::vector<ElementDataPtr>& houses);
    ElementDataPtr CheckMoveCat(const ElementDataPtr& source);
    void ClearCatHouse(const ElementDataPtr& house);
    void MoveCatHouse(const ElementDataPtr& house);
    void ClearRabbits(const ElementDataPtr& element);
    // Boxes hit during the move keep their rabbits; the others let one go. True when one did.
    bool CheckRegressRabbits();
    const std::vector<ElementDataPtr>& WaitingKites() const { return _waitingKites; }
    const std::vector<ElementDataPtr>& WaitingYoYos() const { return _waitingYoYos; }
    const std::vector<ElementDataPtr>& WaitingClouds() const { return _waitingClouds; }

  private:
    // The kind's record, or none: a record of another class is then cleared like a piece, never stuck.
    template <typename Kind>
    Kind* AsKind(const ElementDataPtr& element) {
        auto* kind = dynamic_cast<Kind*>(element.get());
        if (!kind) {
            ClearNormalElement(element);
        }
        return kind;
    }
    // The start of every kind's hit: the element turns busy and its timing is read.
    HitTiming BeginHit(const ElementDataPtr& element);
    // The box or roll breaks, or waits for room; `ExplodeCake` releases, `waiting` is its list.
    void ClearCakeReleaser(const ElementDataPtr& element, bool (ClearController::*release)(const ElementDataPtr&),
                           std::vector<ElementDataPtr>& waiting, const char* sound);
    bool CheckWaitingCakes(std::vector<ElementDataPtr>& waiting,
                           bool (ClearController::*release)(const ElementDataPtr&), const char* sound);
    // Marks the elements on an overlay's cells busy once it went; gives them and the cells left empty.
    void UncoverOverlayCells(ElementCoveredType cover, const std::vector<TilePos>& cells,
                             std::vector<ElementDataPtr>& elements, std::vector<TilePos>& empty);
    void ReleaseOverlayCells(const std::vector<ElementDataPtr>& elements, const std::vector<TilePos>& empty);
    glm::vec2 ElementCentre(const ElementData& element) const;
    void FlyGoalIcon(GoalType type, int row, int col, float delay);
    // The colour a hit passes on to a jar or wardrobe beside it.
    static ElementColor HitColor(const ElementData& element);
    void QueueMatchCovers(MatchingGroup& group);
    void ClearGroupCovers(const MatchingGroup& group);
    std::optional<MatchingData> TakeCoverHit(const std::shared_ptr<TileCover>& cover, bool top);
    void FinishCoverHit(const std::shared_ptr<TileCover>& cover, bool top);
    void CollectCoverGoal(GoalType type, int row, int col);
    void StartTintEffect(const ElementDataPtr& rainbow, const ElementDataPtr& target, float delay, float wait);
    void ReleaseElement(const ElementDataPtr& element, bool refill);
    std::optional<TilePos> BeginPathStep(const ElementDataPtr& element, std::vector<ElementDataPtr>& waiting,
                                         bool checkRepair);
    // A goal piece that one hit takes (candy, cake): it counts, and shrinks away when nothing took it.
    void ClearCollectedPiece(const ElementDataPtr& element, const char* sound);
    void After(float seconds, std::function<void()> step);
    void DispatchMatched(const ElementDataPtr& element, bool canCollectToast, bool canCollectFlask);
    int RunLineRun(MatchingGroup& group, ExplodeData& data, bool alongRow, int step);
    void HitAreaCell(int row, int col, float delay, MatchingGroup& group, ExplodeData& data);
    void HitSquare(MatchingGroup& group, ExplodeData& data, int radius);

    ClearBoard& _board;
    OwnerRef _boardOwner;
    std::map<int, ElementDataPtr> _actioningElements;
    std::vector<std::shared_ptr<TileCover>> _actioningTileCovers;
    std::vector<std::shared_ptr<TileCover>> _actioningTopCovers;
    std::vector<std::shared_ptr<TileWall>> _actioningTileWalls;
    std::vector<std::shared_ptr<ScarfData>> _actioningScarfs;
    std::set<int> _waitingSpreadTiles;
    std::vector<ElementDataPtr> _waitingGlasses;
    std::vector<ElementDataPtr> _waitingJuicers;
    std::vector<ElementDataPtr> _waitingCakeBox;
    std::vector<ElementDataPtr> _waitingCakeRoll;
    int _actioningJigsawPieces = 0;
    std::vector<std::shared_ptr<JigsawData>> _actioningJigsaws;
    std::vector<std::shared_ptr<BlindsData>> _actioningBlinds;
    std::vector<ElementDataPtr> _waitingYoYos;
    std::vector<ElementDataPtr> _waitingKites;
    std::vector<ElementDataPtr> _waitingClouds;
    int _collectingBullion = 0;
    std::unique_ptr<SingleEffectTarget> _singleEffectTarget;
    bool _didBreakJam = false;
    std::map<const TileCover*, int> _coverEpochs;
    int _singleEffectFlyCount = 0;
    // Goals already counted whose flight has not left yet: the piece itself may no longer be busy.
    int _waitingGoalFlights = 0;
    int _explodingBoomEffect = 0;
};

}  // namespace lb
