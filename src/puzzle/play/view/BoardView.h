#pragma once
// The board as the player sees it. Added to the object that holds a `TilePageLayer`, it builds the
// background, tile, cover, element and animation layers, keeps one pooled view per board piece (its
// place, scale, opacity and selection follow the piece's record every frame) and shows every step of
// the clearing rules (`BoardViews`). A scene places the board with `FitInto` and tells it where each
// goal's icon stands with `SetGoalTarget`; `TilePageLayer::OnDidCollectGoal` fires when an icon lands.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "puzzle/play/controller/BoardPiece.h"
#include "puzzle/play/controller/BoardViews.h"
#include "puzzle/play/view/AnimationLayer.h"
#include "puzzle/play/view/MatchHintNode.h"
#include "puzzle/play/view/elements/ElementPools.h"
#include "puzzle/play/view/elements/ElementRes.h"

namespace lb {

class ElementNode;
class ElementRainbowsNode;
class PathLayer;
class TilePageLayer;

class BoardView : public Component, public BoardViews {
  public:
    static constexpr float kGoalFlightSeconds = 1.0f;

    // Where a goal's icon stands, in world space; none when the goal has no icon on screen.
    using GoalTarget = std::function<std::optional<glm::vec2>(GoalType)>;
    using SoundPlayer = std::function<void(const std::string& name)>;

    BoardView() = default;
    BoardView(const BoardView&) = delete;  // one per board, never copied with its object

    // Builds the layers for the board on this object (call after `TilePageLayer::Init`).
    void Init();
    TilePageLayer* Board() const;

    // Geometry: the board's content rectangle in world space, and the scale that fits it into an area.
    Rect WorldRect() const;
    static float FitScale(glm::vec2 contentSize, glm::vec2 areaSize);
    // Scales and centres the board in a world-space rectangle.
    void FitInto(const Rect& worldArea);

    void SetGoalTarget(GoalTarget target) { _goalTarget = std::move(target); }
    // The scale the scene draws its goal icons at (its panels' scale): a flying item lands that many times as
    // large as it stands on a board of scale 1, whatever the board's own scale. Without one, 1.
    void SetGoalScale(std::function<float()> scale) { _goalScale = std::move(scale); }
    void SetSoundPlayer(SoundPlayer player) { _soundPlayer = std::move(player); }
    // Where items flying off the board are drawn: a scene puts them above its HUD, so that they are seen to
    // reach their icons there. Without one they fly over the board, under what the scene draws after it.
    void SetFlightParent(Object& parent);
    // What flies to the HUD: goal items, and whatever the scene flies there itself.
    Object& FlightLayerObject() const { return *_flightLayer; }
    // The scale, in `container`, at which an item flown at `scale` lands in the scene's panels: the scene's goal
    // scale over the container's own, so it stands on screen as large as at `scale` on a board of scale 1 and
    // the panels' scale. What the scene itself flies into its panels (bonus coins) lands by the same rule.
    float LandingScale(const Object& container, float scale) const;

    // The view standing on a cell, or none.
    ElementNode* GetElementNodeAt(int row, int col) const;
    ElementNode* GetElementNode(const ElementData& element) const;
    Object& TileLayerObject() const { return *_tileLayer; }
    Object& PathLayerObject() const { return *_pathLayer; }
    PathLayer* Paths() const;
    Object& ElementLayerObject() const { return *_elementLayer; }
    Object& CoverLayerObject() const { return *_coverLayer; }
    Object& AnimationLayerObject() const { return *_animationLayer; }
    // The pooled effect animations over the board.
    AnimationLayer* Animations() const { return _animations.Get(); }
    Object& ScarfLayerObject() const { return *_scarfLayer; }
    Object& BlindsLayerObject() const { return *_blindsLayer; }
    Object& JigsawLayerObject() const { return *_jigsawLayer; }
    ElementPools& Pools() { return _pools; }
    // Pieces that have a view (multi-cell pieces once).
    int ViewCount() const { return static_cast<int>(_views.size()); }

    // Brings views in line with the pieces: new pieces get a view, gone pieces give theirs back.
    void SyncViews(float deltaSeconds);

    void LateUpdate(float deltaSeconds) override;
    void OnDestroy() override;

    // BoardViews.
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
    float PlayTimedObstacleHit(const ElementData& element, int levelAtHit, bool clearAll, float planned) override;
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
    void PlayPortalTransport(const TilePortal& portal) override;
    void PlayGeneratorSpawn(int row, int col) override;
    void PlayPlaneFlight(const ElementData& plane, int flight, int toRow, int toCol, float swing,
                         float seconds) override;
    void PlayElementClip(const ElementData& element, const char* clip) override;
    void SetElementViewOrder(const ElementData& element, ElementViewOrder order) override;
    void ReturnElementView(const ElementData& element) override;
    void PlaySpawnFlight(const ElementData& element, glm::vec2 from, float scale, float seconds, float delay) override;
    void PlayJigsawPieceFlight(const JigsawData& jigsaw, glm::vec2 from, int row, int col, float seconds) override;
    void DidCollectJigsawPiece(const JigsawData& jigsaw, int row, int col) override;
    void PlayJigsawDismiss(const JigsawData& jigsaw) override;
    void PlayBlindsCollectFlight(const BlindsData& blinds, const ElementDataPtr& element, glm::vec2 from,
                                 const GoalFlight& flight) override;
    void DidCollectBlinds(const BlindsData& blinds) override;
    void PlayBlindsDismiss(const BlindsData& blinds) override;
    void RemoveLinkRope(int row1, int col1, int row2, int col2) override;
    void LightRainbowChain(const ElementData& clouds, bool lit) override;
    TileDirection RainbowBlueDirection(int row, int col) const override;
    void RemoveRainbowsStartNode(int row, int col) override;
    void AddRainbowsStartNode(int row, int col, TileDirection blueDirection, const TilePos& next,
                              const TilePos& last) override;
    void RemoveKiteLine(int row, int col) override;
    void CreateKiteLine(int row, int col, TileDirection direction) override;
    // The chain end standing under a cloud's cell, or none.
    ElementRainbowsNode* GetRainbowsEnd(int row, int col) const;
    // The rope drawn between two tied buttons, or none.
    Object* GetLinkRope(int row1, int col1, int row2, int col2) const;
    void PlayBoardAnimation(const char* name, int row, int col) override;
    void ShuffleElementView(const ElementData& element, glm::vec2 to, float seconds) override;
    void TravelElementView(const ElementData& element, glm::vec2 to, float seconds, bool linear) override;
    void WrapElementView(const ElementData& element, glm::vec2 out, glm::vec2 in, glm::vec2 to, float seconds) override;
    void PlayYoYoCollect(int fromRow, int fromCol, const ElementData& yoyo, float delay, float seconds) override;
    // The curve a collected piece flies to its yo-yo along, from the centre of its cell to the yo-yo's.
    static PathSegment YoYoCollectPath(int fromRow, int fromCol, int toRow, int toCol, glm::vec2 from, glm::vec2 to);
    void PlayCatJump(int fromRow, int fromCol, int toRow, int toCol, float seconds) override;
    void PlayPokerDeal(const ElementData& dealt, glm::vec2 from, float delay, bool iceLock) override;
    void ShowHint(const std::vector<ElementDataPtr>& elements, const MatchHintPtr& hint) override;
    void DismissHint(bool animated) override;
    void PlayBonusEffectTrail(glm::vec2 fromWorld, int row, int col, float seconds) override;
    // The marker of the hint shown now, or none (two specials to swap show their orbit instead).
    MatchHintNode* HintMarker() const { return _hintMarker.Get(); }
    // The two halves of the orbit round two specials to swap, while that hint shows.
    const std::vector<Handle<AnimationNode>>& SuperMatchHints() const { return _superMatchHints; }

  private:
    struct PieceView {
        BoardPiecePtr Piece;
        ElementDataPtr Element;  // the record the view was made for
        Handle<ElementNode> View;
        int ElementId = -1;
        MoveStatus LastMove = MoveStatus::None;
        glm::vec2 LastStep{0.0f, 0.0f};
        float HoldSeconds = 0.0f;   // the view slides on its own meanwhile
        float AppliedScale = 1.0f;  // what the view last took from the record
        float AppliedOpacity = 1.0f;
        std::uint32_t SeenPass = 0;  // the last SyncViews that found its piece on the board
        bool Flying = false;         // a plane taking its view over the board
        bool Lifted = false;         // drawn between the halves of a hint's orbit
        // Over the board in an animation container for a step of its kind; back among the pieces once idle.
        bool OverBoard = false;
        // In a swap of two specials only the dragged piece moves, onto its partner; the records stay.
        bool SwapsOntoPartner = false;
        // The swap under way: where the view left from, where it goes, how long since it left.
        glm::vec2 SwapFrom{0.0f, 0.0f};
        glm::vec2 SwapTarget{0.0f, 0.0f};
        float SwapSeconds = 0.0f;
    };
    // The element containers of a hint of two specials to swap: the orbit's far half, then the pieces and
    // its near half.
    static constexpr int kSuperHintOrder = 2001;
    static constexpr int kSuperHintLiftOrder = 2002;
    // A copy of a flying plane stays this long after it lands, as the special's own view does.
    static constexpr float kPlaneAfterLanding = 1.0f;

    void ShowSuperMatchHint(const MatchHint& hint);

    PieceView* EnsureView(const BoardPiecePtr& piece);
    // A special going off leaves the pieces' layers and plays over them, in its effect's container.
    void MoveViewOverBoard(const ElementData& element, AnimationOrder order);
    // The steps that take an element's own view over the board for a while: a charged crystal ball's burst,
    // a plasma ball or fire truck going off, a juicer's last milkshake, a yo-yo's flight, a buttons element
    // destroyed, and the last hit of a carpet roll, pinata, cake box or cake roll (`clip` null for a hit).
    void RaiseForStep(const ElementData& element, const char* clip);
    void PlayPlaneTakeOff(const ElementData& plane, bool withPlane);
    // Where a special's view stands (board space) and the cell it stands on: a special dragged onto its
    // partner goes off from the partner's cell, where the pair's blast centres.
    glm::vec2 StandingPosition(const ElementData& special) const;
    TilePos StandingCell(const ElementData& special) const;
    void PlayRainbowLaunch(const ElementData& rainbow);
    void PlayMixExplode(const ElementData& main, const ElementData& partner);
    using ViewMap = std::unordered_map<const BoardPiece*, PieceView>;
    ViewMap::iterator FindEntry(const ElementData& element);
    PieceView* FindView(const ElementData& element);
    const PieceView* FindView(const ElementData& element) const;
    void GiveBack(PieceView& entry);
    void Follow(PieceView& entry, float deltaSeconds);
    Object& OrderContainer(int order);
    // A piece passing a portal is drawn only inside the mouth's cell it is in, so that it sinks out of the
    // entrance and comes out into the exit whatever lies beyond them; none for any other piece.
    Object* PassageContainer(const ElementData& element);
    Object& MouthClip(glm::vec2 cellCentre);
    void BuildTiles();
    // Kinds whose hits and collection show their own pooled burst (or their own clips) in place of the
    // board's plain one.
    static bool HasOwnBurst(ElementType type);
    // The pooled burst of an obstacle kind's hit on the animation layer; false for a kind without one.
    bool PlayObstacleBurst(const ElementData& element, int levelAtHit, bool clearAll, bool collected);
    // Kinds whose view shows a hit in its own clip, with nothing added on the layer.
    static bool ShowsOwnHit(const ElementNode& view, const ElementData& element);
    // The goal's own collect animation on the element's cell (bread, cat, flask), or none.
    AnimationNode* PlayCollectAnimation(GoalType type, const ElementData& element);
    // A collect animation flies into its goal's icon, and goes back to its pool when it lands.
    void FlyNodeToGoal(AnimationNode& node, GoalType type, const GoalFlight& flight);
    // The part of an element's view that is the goal item itself (a refrigerator's soda, a wardrobe's
    // skirt), handed over by the view; none for other goals.
    Object* TakeCollectedPart(GoalType type, const ElementData& element);
    // Any object flies into its goal's icon in the `CollectGoal` container; `done` ends it on landing.
    void FlyObjectToGoal(Object& object, GoalType type, const GoalFlight& flight, std::function<void()> done);
    // A flown icon back to the effects' pool (a part a view handed over is destroyed).
    void EndFlight(const Handle<Object>& flown);
    // The flight of a goal item (an object in the flights or an animation container, where it stands) into its
    // icon at `target` (the object's parent space): after the delay, the wiggle of the goals that wiggle, then a
    // curve of one second growing or shrinking to its landing scale (`LandingScale` of `scale`), tilting and
    // straightening; `done` at the end. Without a target it rises and shrinks away where it is.
    void FlyToGoal(Object& object, GoalType type, std::optional<glm::vec2> target, const GoalFlight& flight,
                   float scale, std::function<void()> done);
    // The wiggle of a goal item on its cell, put into `sequence` from `at`: jolts of the angle that spring back,
    // a swell and a hop, 0.36 s in all. Where it stands at the end.
    static glm::vec2 Wiggle(Object& object, SequenceBuilder& sequence, float at);
    // A refrigerator's door or the body of a refrigerator or wardrobe leaves the view into `order`'s
    // container: the door swings off, a body rises and flies off to the right, and each is then gone.
    void FlyDoor(Object& door);
    void FlyContainerAway(Object& body, AnimationOrder order);
    // Decorations drawn once the pieces stand: ropes between tied buttons and the rainbow chains.
    void BuildLinkRopes();
    void BuildRainbowChains();
    ElementRainbowsNode* AddRainbowsEnd(int row, int col);
    glm::vec2 CellPosition(int row, int col) const;
    glm::vec2 CellPosition(const ElementData& element) const;
    // An envelope out of its stash, waiting over it (board space) for its goal flight.
    struct OpenedEnvelope {
        Handle<Component> Node;
        glm::vec2 At{0.0f, 0.0f};
        float GoalScale = 1.0f;
    };
    OpenedEnvelope* FindOpenedEnvelope(glm::vec2 at);
    void EndOpenedEnvelope(OpenedEnvelope& opened);
    // Flies the envelope waiting at `from` to the goal; false when none waits there.
    bool FlyOpenedEnvelope(glm::vec2 from, const GoalFlight& flight);

    Handle<Object> _boardLayer;  // everything that shakes with the board
    Handle<Object> _tileLayer;
    Handle<Object> _pathLayer;  // kite lines, yo-yo markers
    Handle<Object> _coverLayer;
    Handle<Object> _scarfLayer;
    Handle<Object> _blindsLayer;
    Handle<Object> _jigsawLayer;
    Handle<Object> _elementLayer;
    Handle<Object> _animationLayer;
    Handle<AnimationLayer> _animations;
    Handle<Object> _flightLayer;
    std::vector<Handle<Object>> _landedOnPartner;  // specials whose swap onto their partner ended this frame
    Handle<Object> _parking;
    std::map<int, Handle<Object>> _orderContainers;
    std::map<int, Handle<Object>> _mouthClips;  // by the mouth's cell key
    ViewMap _views;                             // keyed by the piece the entry holds
    std::uint32_t _syncPass = 0;
    std::vector<Handle<ElementNode>> _hinted;
    std::map<std::pair<int, int>, Handle<Object>> _linkRopes;  // by the two cells' keys, smaller first
    std::map<int, Handle<ElementNode>> _rainbowEnds;           // by the cloud's cell key
    std::vector<OpenedEnvelope> _openedEnvelopes;
    Handle<MatchHintNode> _hintMarker;
    std::vector<Handle<AnimationNode>> _superMatchHints;
    std::uint32_t _flightRandom = 0x2545F491u;  // which way bonus trails bend
    std::uint32_t _effectRandom = 0x9E3779B9u;  // where each shake jolts the board
    ElementPools _pools;
    GoalTarget _goalTarget;
    std::function<float()> _goalScale;
    SoundPlayer _soundPlayer;
    BoardShake _shaking = BoardShake::None;
    bool _atlasLoaded = false;
    bool _flightsAbove = false;  // the flights layer hangs under the scene's flight parent
};

}  // namespace lb
