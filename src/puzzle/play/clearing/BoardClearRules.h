/*
 * Joins two interfaces that face opposite ways. The board calls in through `BoardClearing`, and
 * those calls pass almost unchanged to the owned `ClearController`; the controller calls back
 * through the private `ClearBoard` base, and those calls end at the board or its views. A single
 * clear can therefore enter and leave this object many times before it is done. The clearing logic
 * and its progress live in the controller, while this class holds only the link to the board and
 * the controller itself.
 */
#pragma once
// The clearing rules on the board controller: carries out the board's groups with `ClearController`
// and shows each step on the board's pieces.

#include <memory>
#include <utility>
#include <vector>

#include "puzzle/play/clearing/ClearBoard.h"
#include "puzzle/play/clearing/ClearController.h"
#include "puzzle/play/controller/BoardClearing.h"

namespace lb {

class BoardViews;
class TilePageLayer;

// The bases differ in access on purpose of use: holders of this object see the `BoardClearing`
// calls, while the `ClearBoard` callbacks are reachable only through the reference given to the
// controller. `ClearBoard` is itself a `BoardViews`, so this object receives view calls and relays
// them to the board's attached views; it must never be attached as those views, or each relayed
// call would come straight back.
class BoardClearRules : public BoardClearing, private ClearBoard {
  public:
    explicit BoardClearRules(TilePageLayer& board);
    ~BoardClearRules() override;

    // This and the other forwarding calls use `_rules` without a test, since the constructor
    // always fills it and nothing here resets it.
    void ClearMatchingGroup(const MatchingGroupPtr& group) override { _rules->ClearMatchingGroup(group); }
    bool IsClearing() const override { return _rules->IsClearing(); }
    // Not a plain forward: it checks both elements first and returns null when they do not mix.
    MatchingGroupPtr CheckEffectMixing(const ElementDataPtr& centre, const ElementDataPtr& other) override;
    // This also fulfils the `ClearBoard` callback of the same name. When the controller asks its
    // board to build a special's area, the call lands here and goes back to the controller's own
    // method.
    void CheckEffectExploding(MatchingGroup& group) override { _rules->CheckEffectExploding(group); }
    void CheckBrokenRoomLogExploding(MatchingGroup& group) override { _rules->CheckBrokenRoomLogExploding(group); }
    bool CheckWaitingWork() override { return _rules->CheckWaitingWork(); }
    bool CheckCollectMilkshake(const ElementDataPtr& element) override {
        return _rules->CheckCollectMilkshake(element);
    }
    // Hands the special to the controller right away. The waiting happens before this, on the
    // board's list that `AddDelayExplodeElement` and `RemoveDelayExplodeElement` maintain.
    void ExplodeDelayed(const ElementDataPtr& special) override { _rules->CheckExploding(special); }
    void DidCollectGoal(GoalType type) override { _rules->DidCollectGoal(type); }
    bool ReleaseHeldElements(const std::vector<ElementDataPtr>& elements) override {
        return _rules->ReleaseHeldElements(elements);
    }
    bool CheckRegressRabbits() override { return _rules->CheckRegressRabbits(); }
    // Asking and resetting are separate calls, so whoever acts on the answer must also call
    // `ResetDidBreakJam` when a new count of events should begin.
    bool DidBreakJam() const override { return _rules->DidBreakJam(); }
    void ResetDidBreakJam() override { _rules->ResetDidBreakJam(); }
    // Gives direct access to the controller for calls that `BoardClearing` does not offer. The
    // reference is valid only as long as this object lives.
    ClearController& Rules() { return *_rules; }

  private:
    // The overrides from here on are the controller's callbacks. Being private does not stop it
    // from calling them, because access is checked against `ClearBoard`, where they are public.
    OwnerRef WorkOwner() const override;
    lb::TilePage* Page() const override;
    lb::GameData* Data() const override;
    bool IsSelected(const ElementData& element) const override;
    void ClearTouchesAndSelects() override;
    void RefillElementAt(int row, int col) override;
    void CheckDidRepairElements() override;
    bool CheckMatchingByRepaired(const ElementDataPtr& element) override;
    void DidExplodeBonusEffect(EffectType effect, int row, int col) override;
    void AddDelayExplodeElement(const ElementDataPtr& element) override;
    void RemoveDelayExplodeElement(const ElementDataPtr& element) override;
    glm::vec2 GetTilePosition(int row, int col) const override;
    void StopElementActions(const ElementData& element) override;
    void HideElementView(const ElementData& element) override;
    void ShowElementView(const ElementData& element) override;
    void PlayNormalClear(const ElementData& element) override;
    void SlideElementView(const ElementData& element, glm::vec2 to, float seconds) override;
    void PlayLockBreak(int row, int col, LockType lock, int ropeKind) override;
    void ReloadLock(const ElementData& element) override;
    void FlyGoal(GoalType type, const ElementDataPtr& element, glm::vec2 from, const GoalFlight& flight) override;
    void RemoveElementView(const ElementDataPtr& element, float delayRecycle) override;
    void CreateEffectView(const ElementDataPtr& special, const ElementDataPtr& replaced, float grow) override;
    void PlayEffectExplode(const ElementData& special, bool light) override;
    void PlayRainbowBeam(const ElementData& rainbow, const ElementData& target, float waitSeconds) override;
    void PlayObstacleHit(const ElementData& element, int levelAtHit, bool clearAll, bool collected) override;
    // The one timed effect that reports a length back, so it cannot go through `ToViews`, which
    // returns nothing.
    float PlayTimedObstacleHit(const ElementData& element, int levelAtHit, bool clearAll, float planned) override;
    void CollectBonusCoins(int coins, int row, int col) override;
    void RunShake(BoardShake shake, float delay) override;
    void PlaySound(const char* name) override;
    void PlayCoverHit(const TileCover& cover, int levelBefore, bool clearAll) override;
    void RemoveCoverView(int row, int col, bool top) override;
    void PlayCarpetSpread(int row, int col) override;
    void PlayCarpetRollOut(const ElementData& roll, int before, int after, float start, float cellSeconds) override;
    void CreateCoverView(int row, int col) override;
    void PlayWallHit(const TileWall& wall) override;
    void RemoveWallView(const TileWall& wall) override;
    void PlayScarfHit(const ScarfData& scarf, int row, int col, bool gone) override;
    void PlayStashOpen(const TileStash& stash, bool collected) override;
    void PlayJamSpread(int row, int col, TileDirection direction) override;
    void PlayPetalCreate(int row, int col) override;
    void PlayElementClip(const ElementData& element, const char* clip) override;
    void PlayBoardAnimation(const char* name, int row, int col) override;
    void SetElementViewOrder(const ElementData& element, ElementViewOrder order) override;
    void ReturnElementView(const ElementData& element) override;
    // The attached views, or none on a headless board.
    BoardViews* Views() const;
    // Passes a view call on to the attached views; a headless board shows nothing.
    template <class... Params, class... Args>
    void ToViews(void (BoardViews::*call)(Params...), Args&&... args) const {
        // The method pointer names `BoardViews`, yet the call is still virtual and reaches the
        // attached object's override. `Params` and `Args` are deduced separately, so an argument
        // may convert to the parameter's type instead of having to match it exactly. Only
        // non-const methods that return void fit this signature; `RainbowBlueDirection` and
        // `PlayTimedObstacleHit` therefore test `Views` themselves.
        if (BoardViews* views = Views()) {
            (views->*call)(std::forward<Args>(args)...);
        }
    }
    bool IsBoardBusy() const override;
    // `ClearBoard` returns null here by default; this board can share its records, so both calls
    // pass on the board's own shared pointers.
    std::shared_ptr<lb::TilePage> SharedPage() const override;
    std::shared_ptr<lb::GameData> SharedData() const override;
    bool CanRefillStraight(const TileData& tile, TileDirection from) const override;
    void PlayPlaneFlight(const ElementData& plane, int flight, int toRow, int toCol, float swing,
                         float seconds) override;
    void PlaySpawnFlight(const ElementData& element, glm::vec2 from, float scale, float seconds, float delay) override;
    void UpdateGoal(GoalType type) override;
    void CheckGameCollection(const MatchingGroup& group, int row, int col, float delay) override;
    void CheckGameCollection(EffectType effect, int row, int col, int count, float delay) override;
    void CheckGameCollection(const ElementData& element, float delay) override;
    void CheckEffectCollection(const MatchingGroup& group, const ElementData& special) override;
    void AddNewCreatedJam(const TileCover* jam) override;
    void RemoveNewCreatedJams(const TileCover* jam) override;
    void RemoveLinkRope(int row1, int col1, int row2, int col2) override;
    void PlayJigsawPieceFlight(const JigsawData& jigsaw, glm::vec2 from, int row, int col, float seconds) override;
    void DidCollectJigsawPiece(const JigsawData& jigsaw, int row, int col) override;
    void PlayJigsawDismiss(const JigsawData& jigsaw) override;
    void PlayBlindsCollectFlight(const BlindsData& blinds, const ElementDataPtr& element, glm::vec2 from,
                                 const GoalFlight& flight) override;
    void DidCollectBlinds(const BlindsData& blinds) override;
    void PlayBlindsDismiss(const BlindsData& blinds) override;
    // Expects the page to be changed already: `from` is the old anchor, and the element itself
    // holds the new one. `SwapElementNodes` relies on the same order.
    void MoveElementNode(const ElementData& element, const lb::TilePos& from) override;
    void SwapElementNodes(const ElementData& a, const ElementData& b) override;
    void TravelElementView(const ElementData& element, glm::vec2 to, float seconds, bool linear) override;
    void PlayYoYoCollect(int fromRow, int fromCol, const ElementData& yoyo, float delay, float seconds) override;
    void LightRainbowChain(const ElementData& clouds, bool lit) override;
    TileDirection RainbowBlueDirection(int row, int col) const override;
    void RemoveRainbowsStartNode(int row, int col) override;
    void AddRainbowsStartNode(int row, int col, TileDirection blueDirection, const TilePos& next,
                              const TilePos& last) override;
    void RemoveKiteLine(int row, int col) override;
    void CreateKiteLine(int row, int col, TileDirection direction) override;
    void PlayCatJump(int fromRow, int fromCol, int toRow, int toCol, float seconds) override;
    void PlayPokerDeal(const ElementData& dealt, glm::vec2 from, float delay, bool iceLock) override;

    // Declared before `_rules` because members are initialised in that order, so a callback made
    // while the controller is being built already finds the board bound.
    TilePageLayer& _board;  // owns this
    // Declared last and so destroyed first, while the board reference and the `ClearBoard` base
    // that the controller was given still exist. Changing the order of these two members would
    // change that.
    std::unique_ptr<ClearController> _rules;
};

}  // namespace lb
