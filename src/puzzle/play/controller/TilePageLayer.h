#pragma once
// The board of a match-three level: turns touches into swaps and taps, asks the matchers for groups,
// hands them to the clearing side, moves falling elements every frame, refills, cascades and reports
// when a move has settled. Every delayed step is a timer of this component and ends with the board.

#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/controller/BoardClearing.h"
#include "puzzle/play/controller/BoardPiece.h"
#include "puzzle/play/controller/BoardViews.h"
#include "puzzle/play/matching/MatchMatrixGroup.h"

namespace lb {

class ConveyorCfg;
class RepairController;

// One touch on the board: where it began and what it began on.
struct TileTouch {
    glm::vec2 WorldLocation{0.0f, 0.0f};
    lb::TilePos TilePos;
    BoardPiecePtr ElementNode;

    bool IsInTile(const lb::TilePos& pos) const { return pos.Row == TilePos.Row && pos.Col == TilePos.Col; }
    bool IsNearTile(const lb::TilePos& pos) const;
};

class TilePageLayer : public Component {
  public:
    static constexpr float kExchangeSeconds = 0.2f;
    static constexpr float kGoalFlightSeconds = 1.0f;
    static constexpr float kEnterFadeDistance = 0.798f;
    static constexpr float kHintIdleSeconds = 5.0f;
    static constexpr float kHintAgainSeconds = 6.0f;
    static constexpr float kHintShowSeconds = 4.5f;
    static constexpr float kDelayExplodeInterval = 0.15f;
    static constexpr float kConveyorSeconds = 0.35f;
    // A belt carries its elements one cell on in this time; an open belt's last one leaves and comes back
    // at the first cell this far off the cells' centres.
    static constexpr float kConveyorStepSeconds = 0.3f;
    static constexpr float kConveyorWrapOffset = 0.285f;
    // A piece has gone through a portal when it has sunk half a cell past the entrance's centre; near a mouth
    // it is drawn smaller by its distance from the mouth's cell centre over this length.
    static constexpr float kPortalSinkDistance = BoardGeometry::kHalfTile;
    static constexpr float kPortalShrinkDistance = 0.912f;
    static constexpr float kJamSpreadSeconds = 0.3f;

    TilePageLayer();
    ~TilePageLayer() override;

    void Init(std::shared_ptr<lb::GameData> gameData, std::shared_ptr<lb::TilePage> tilePage);
    // Starts play: the first cascades and refill; the idle hint when the player's setting allows it.
    void StartGame(bool hintSettingOn = true);
    // Replaces the clearing side (the board owns it).
    void SetClearController(std::unique_ptr<BoardClearing> clearing);
    // The views that show the board (a component implementing `BoardViews`); none plays headless.
    void SetViews(Component* views) { _views = views; }
    BoardViews* Views() const { return dynamic_cast<BoardViews*>(_views.Get()); }

    // Geometry.
    static glm::vec2 GetPageContentSize(const lb::TilePage* tilePage);
    glm::vec2 PageContentSize() const { return _pageContentSize; }
    glm::vec2 GetTilePosition(int row, int col) const;
    glm::vec2 GetTilePositionToWorldSpace(int row, int col) const;
    lb::TilePos GetTilePos(float worldX, float worldY) const;

    // Touches, in world coordinates.
    bool OnTouchBegan(float worldX, float worldY);
    void OnTouchMoved(float worldX, float worldY);
    void OnTouchEnded(float worldX, float worldY);
    void ClearTouchesAndSelects();
    void Select(const BoardPiecePtr& node);
    void Unselect();
    const BoardPiecePtr& SelectedElementNode() const { return _selectedElementNode; }

    // Moves.
    bool CheckExchangeInTile(float beginX, float beginY, float currentX, float currentY, int& row, int& col) const;
    void CheckExchangeElement(const BoardPiecePtr& selected, int row, int col);
    void ExchangeElementNode(const BoardPiecePtr& node, const ElementDataPtr& toElement);
    void TapClearElement(const BoardPiecePtr& node);
    // Two specials swapped together: only the dragged one moves, and the pair mixes where the other stands.
    void ExchangeEffectElement(const BoardPiecePtr& node, const BoardPiecePtr& toNode);

    // Frame loop and settling.
    void Update(float deltaSeconds) override;
    void CheckDidRepairElements();
    bool IsRepairingElements() const;
    bool CheckMatchingByRepaired(const BoardPiecePtr& node);
    bool CheckMatchingByRepaired(int row, int col);
    void CheckAllMatchingElements();
    // An element that came to rest is under hay exactly when its cell's hay still stands.
    void CheckElementCovered(ElementData& element) const;
    void AddMovingElementNode(const BoardPiecePtr& node);
    void AddEnteringElementNode(const BoardPiecePtr& node);
    void ClearMatchingGroup(const MatchingGroupPtr& group);
    // The sound of a match, higher with each step of a cascade (the level's combo count).
    void PlayMatchSoundEffect();

    // Specials that go off one by one, one per interval, in random order.
    void AddDelayExplodeElement(const ElementDataPtr& element);
    void RemoveDelayExplodeElement(const ElementDataPtr& element);

    // The idle hint; `settingOn` is the player's hint setting.
    void EnableHint(bool settingOn);
    void DisableHint();
    void StopHint();
    void ShowHint();
    // Animated, the marker fades out; a move takes it away at once.
    void DismissHint(bool animated = true);
    const std::vector<ElementDataPtr>& MatchHintElements() const { return _matchHintElements; }

    // Moves every belt one cell on; answers whether anything moved.
    bool MoveConveyorNode();

    // Jam grows by one cell after a move that broke none; answers whether it grew.
    bool CheckSpreadJam();
    // The straight neighbours of a cell that have a tile, up, right, down, left.
    std::vector<lb::TilePos> GetRoundingTileData(int row, int col) const;
    // Jam laid during the current move does not grow until the next one.
    void AddNewCreatedJam(const TileCover* jam);
    bool IsNewCreatedJam(const TileCover* jam) const;
    void RemoveNewCreatedJams(const TileCover* jam);
    void ClearNewCreatedJams() { _newCreatedJams.clear(); }

    // Goal flights: the count falls at once, the shown count when the icon lands.
    void FlyGoal(GoalType type, float delay);

    // Coins of the level's end and of bonus levels, which the level pays and flies to its coin counter: a
    // special of the bonus phase went off on a cell (`OnDidExplodeBonusEffect`); a coin element paid coins
    // into the level's reward (`OnCollectBonusCoins`).
    void DidExplodeBonusEffect(EffectType effect, int row, int col);
    void CollectBonusCoins(int coins, int row, int col);
    // Items of the level's collect event (`CollectEventType` numbers) earned on a cell, raised with the cell's
    // world position as `OnRunCollectionAction`, to show after `delay`: the red pieces among a group's matched
    // elements (one bowknot each, when unlocked or cleared whole), a plane made (one airplane), one piece taken
    // off the board. None is reported in the bonus phase but by `RunCollectionAction`, which its moves use.
    static constexpr int kBowknotCollection = 1;
    static constexpr int kAirplaneCollection = 2;
    static int GetBowknotCollectionCount(const ElementData& element);
    static int GetBowknotCollectionCount(const std::vector<ElementDataPtr>& elements);
    void CheckGameCollection(const MatchingGroup& group, int row, int col, float delay);
    void CheckGameCollection(EffectType effect, int row, int col, int count, float delay);
    void CheckGameCollection(const ElementData& element, float delay);
    void AddCollection(int type, int row, int col, int count, float delay);
    void RunCollectionAction(int type, int row, int col, int count, float delay);
    int CollectingGoalCount() const { return _collectingGoalCount; }

    // The element layer's cell map.
    BoardPiecePtr GetElementNode(int row, int col) const;
    BoardPiecePtr CreateElementNode(const ElementDataPtr& element);
    void AddElementNode(const BoardPiecePtr& node);
    void RemoveElementNode(const BoardPiecePtr& node);
    // The node's element moved: it leaves the cells it stood on and takes its new ones.
    void MoveElementNode(const BoardPiecePtr& node, const std::vector<int>& fromKeys);
    const std::map<int, BoardPiecePtr>& ElementNodes() const { return _elementNodes; }

    const std::shared_ptr<lb::GameData>& GameData() const { return _gameData; }
    const std::shared_ptr<lb::TilePage>& TilePage() const { return _tilePage; }
    lb::RepairController& RepairController() { return *_repairController; }
    BoardClearing& ClearController() { return *_clearController; }
    bool PausedUpdate() const { return _pausedUpdate; }
    void SetPausedUpdate(bool paused) { _pausedUpdate = paused; }

    Event<> OnDidExchangeElements;
    Event<> OnDidRepairElements;
    Event<GoalType, int, bool> OnDidCollectGoal;
    Event<EffectType, int, int> OnDidExplodeBonusEffect;
    Event<int, int, int> OnCollectBonusCoins;                 // coins, row, column
    Event<int, glm::vec2, int, float> OnRunCollectionAction;  // type, world position, count, delay

  private:
    void DidExchangeElement(const BoardPiecePtr& node, const BoardPiecePtr& other, const ElementDataPtr& toElement,
                            bool isBack);
    void ExchangeRecords(const BoardPiecePtr& node, const ElementDataPtr& toElement, const BoardPiecePtr& other);
    void FinishSwap(const BoardPiecePtr& node, const BoardPiecePtr& other, const ElementDataPtr& toElement);
    void FinishSwapBack(const BoardPiecePtr& node, const BoardPiecePtr& other, const ElementDataPtr& toElement);
    // Counts the move and sets its flags; answers whether the previous move's jam growth is still due.
    bool AcceptMove();
    // A move was accepted: when the previous move's jam growth is still due, it grows now.
    void SpreadDueJam(bool due);
    void DidExchangeEffectElement(const BoardPiecePtr& node, const BoardPiecePtr& toNode);
    // The groups that the two swapped elements make at their new cells.
    std::pair<MatchingGroupPtr, MatchingGroupPtr> MatchSwapped(const BoardPiecePtr& node, const BoardPiecePtr& other,
                                                               const ElementDataPtr& toElement);
    MatchingGroupPtr CheckMatching(const BoardPiecePtr& node, TileDirection direction, bool isSameColorExchange);
    bool StepMovement(BoardPiece& node, float dt);
    // A piece through a portal sinks into the entrance along its gravity, shrinking; half a cell in it comes
    // out of the exit and grows back as it nears the exit's centre.
    void SinkIntoPortal(BoardPiece& node, MoveInfo& info, MoveTilePos& step, float budget);
    static float PortalScale(float distance);
    // Takes every element of one belt off and puts it one cell on; `moved` gets those with a view.
    void AdvanceBelt(const ConveyorCfg& conveyor, const std::vector<lb::TilePos>& cells,
                     std::vector<ElementDataPtr>& moved);
    bool CheckEndMovingElements();
    // Cells of a cascade's shape with a piece still falling, checked again once pieces come to rest.
    void WaitMatchingElements(const std::vector<ElementDataPtr>& elements);
    void ExplodeOneDelayed();
    void SwapDirections(const ElementData& a, const ElementData& b, TileDirection& dirA, TileDirection& dirB) const;

    Handle<Component> _views;
    std::shared_ptr<lb::GameData> _gameData;
    std::shared_ptr<lb::TilePage> _tilePage;
    glm::vec2 _pageContentSize{0.0f, 0.0f};
    bool _pausedUpdate = false;
    BoardPiecePtr _selectedElementNode;
    std::optional<TileTouch> _beginTouch;
    std::map<int, BoardPiecePtr> _elementNodes;
    std::map<int, BoardPiecePtr> _exchangingElements;
    std::vector<BoardPiecePtr> _movingElements;
    std::vector<BoardPiecePtr> _enteringElements;
    std::vector<BoardPiecePtr> _endMovingElements;
    std::vector<int> _waitMatchingElements;
    std::vector<int> _waitMatchingElementsCache;
    MatchMatrixGroup _matchMatrixGroup;
    std::unique_ptr<lb::RepairController> _repairController;
    std::unique_ptr<BoardClearing> _clearController;
    std::vector<ElementDataPtr> _delayExplodeElements;
    float _delayExplodeTimer = 0.0f;
    bool _hintEnable = false;
    bool _hinting = false;
    float _hintTime = 0.0f;
    std::vector<ElementDataPtr> _matchHintElements;
    TimerHandle _dismissHint;
    int _collectingGoalCount = 0;
    bool _moveConveyor = false;
    bool _movingConveyor = false;
    bool _spreadJam = false;
    bool _regressRabbits = false;
    std::vector<const TileCover*> _newCreatedJams;
    bool _settling = false;
};

}  // namespace lb
