#pragma once
// The board's topmost layer of pooled effect animations: explosions, bursting obstacles, booster strikes,
// beams and flying cards. Each effect kind has its own container, so effects of one kind share a sorting
// order; the Play operations are the fixed recipes of the board's effects.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "framework/animation/AnimationPools.h"
#include "framework/ui/VTNode.h"
#include "puzzle/model/core/BoardTypes.h"
#include "puzzle/model/elements/ElementTypes.h"

namespace lb {

class GameData;
class GameObjectPool;
class TilePage;

// The containers of the layer; the value is the sorting order, the name the container's name.
enum class AnimationOrder : int {
    CrystalBall = 0,
    Normal = 1,
    Billiards = 2,
    Rope = 3,
    Petal = 4,
    IceLock = 5,
    Statue = 6,
    ColoredBox = 7,
    Refrigerator = 8,
    Jar = 9,
    Pinata = 10,
    Candy = 11,
    Jigsaw = 12,
    Juicer = 13,
    Poker = 14,
    Cake = 15,
    Chick = 16,
    Skirt = 17,
    Rabbits = 18,
    Snowman = 19,
    Elements = 100,
    JuicerDisappear = 101,
    Effect_RowCol = 102,
    Effect_Bomb = 103,
    Effect_Cross = 104,
    Effect_Single = 105,
    ExplodeAround = 106,
    Effect_RainbowLight = 107,
    Effect_Rainbow = 108,
    WaitExplode = 109,
    TintEffect = 110,
    ElementParticles = 111,
    Book = 112,
    Ringbox = 113,
    Grassplot = 114,
    Cookie = 115,
    Button = 116,
    Hay = 117,
    BonusEffectParticle = 118,
    CollectYoYo = 119,
    Top = 1000,
    Booster = 1100,
    CollectGoal = 1200,
    CollectCoin = 1300,
};

// The value's name ("Effect_RowCol"); the digits for a value without one.
std::string AnimationOrderName(AnimationOrder order);

class AnimationLayer final : public VTNode {
  public:
    static constexpr const char* kObjectName = "AnimationLayer";
    static constexpr const char* kSortingLayer = "AnimationLayer";
    // The art's own lengths: a beam is drawn 6.8 long pointing up, a flying card 6.84 long pointing right.
    static constexpr float kBeamArtLength = 6.8f;
    static constexpr float kPokerArtLength = 6.84f;
    static constexpr float kBilliardsBounceSeconds = 0.44f;
    static constexpr float kBilliardsRest = -0.15f;
    static constexpr float kWallEdge = 0.57f;
    // The cross hammer's beams, clipped to the tiles: the child of its node and the skeleton inside it.
    static constexpr const char* kCrossBeams = "Beams";
    static constexpr const char* kCrossLines = "Lines";

    static constexpr const char* kSpritePool = "EffectSprites";
    static constexpr int kSpritePoolSize = 96;

    // A new layer object "AnimationLayer" under `parent`.
    static AnimationLayer& Create(Object* parent = nullptr);

    AnimationLayer();
    ~AnimationLayer() override;

    void Init(std::shared_ptr<lb::GameData> gameData, std::shared_ptr<lb::TilePage> tilePage);
    const std::shared_ptr<lb::GameData>& GameData() const { return _gameData; }
    const std::shared_ptr<lb::TilePage>& TilePage() const { return _tilePage; }

    void AddNodeInLayer(AnimationNode* node, AnimationOrder order, bool worldPositionStays);
    // Any object into the container of `order`: a special's own view going off over the pieces.
    void AddObjectInLayer(Object& object, AnimationOrder order, bool worldPositionStays);
    void AddNodeInLayer(AnimationNode* node, AnimationOrder order, int row, int col);
    glm::vec2 GetTilePosition(int row, int col) const;
    void DelayRecycle(AnimationNode* node, float delay);
    // The container of an order, or null before its first effect.
    Object* Container(AnimationOrder order) const;
    // Line blasts run past any board's far edge, and bomb bursts, a plane's take-off ring and the sparks of
    // a cleared piece reach past an edge cell; their containers show them over the board's cells only.
    static bool ClipsToBoard(AnimationOrder order) {
        return order == AnimationOrder::Effect_RowCol || order == AnimationOrder::Effect_Cross ||
               order == AnimationOrder::Effect_Bomb || order == AnimationOrder::ExplodeAround ||
               order == AnimationOrder::Normal;
    }
    // Gives a container the board's cells as its mask (also the pieces' container of those that enter).
    void ShapeToBoard(Object& container) const;
    // The cells of the shape a container is drawn through; 0 for one that is not.
    std::size_t BoardShapeCells(AnimationOrder order) const;
    // The container of an order, made on first use (for the board's own nodes that fly over the pieces).
    Object& EnsureContainer(AnimationOrder order);

    // The board's hand-made effects (sparks, peels, flying copies and icons) draw plain sprites from one
    // pool that lives with the layer. A taken sprite stands clean at the origin of `parent`: no tint, full
    // opacity, scale 1, no rotation, nothing running.
    Object& TakeSprite(Object& parent, const char* name, const std::string& sprite);
    // Back to the pool after `delay` seconds of game time, ending what it runs. A return for a use that
    // already ended is ignored; an object the pool never gave out is destroyed instead.
    void ReturnSprite(Object& object, float delay = 0.0f);
    // The sprites waiting in the pool.
    int IdleSprites() const;

    void PlayClearElementNormal(int row, int col, ElementColor color);
    void PlayAnimationExplodeRow(int row, int col);
    void PlayAnimationExplodeCol(int row, int col);
    void PlayAnimationExplodeBomb(int row, int col);
    void PlayAnimationExplodeCross(int row, int col);
    void PlayAnimationExplodeSuperCross(int row, int col, EffectType mixedEffectType);
    void PlayAnimationExplodeSuperRainbow(int row, int col);
    void PlayRainbowLightAnimation(glm::vec2 from, glm::vec2 to, ElementColor color, bool isBrokenRoomLog);
    void PlayWaitExplodeAnimation(int row, int col, float duration);
    void PlayAnimationNewEffect(int row, int col);
    void PlayAnimationTintEffect(int row, int col);
    void PlayAnimationBonusEffectParticle(int row, int col);
    void PlayAnimationExplodeAround(int row, int col);
    void PlayAnimationExplodeSuperAround(int row, int col);
    void PlayElementBookExplode(int row, int col, ElementLevel level);
    // The bursts of every layer a clear-all takes from a book of `level`.
    void PlayElementBookExplodeAll(int row, int col, ElementLevel level);
    void PlayAnimationGrassplotExplode(int row, int col, TileCoverLevel coverLevel);
    void PlayPetalExplode(int row, int col, TileCoverLevel coverLevel);
    void PlayAnimationElementRope(int row, int col, LockType lockType);
    void PlayAnimationElementIce(int row, int col);
    void PlayAnimationElementStatue(int row, int col);
    void PlayAnimationElementWall(int row, int col, TileDirection direction);
    void PlayElementColoredBoxExplode(int row, int col, ElementColor color, ElementLevel level);
    void PlayElementCookieExplode(int row, int col, ElementLevel level);
    void PlayAnimationHayExplode(int row, int col, TileCoverLevel hayLevel);
    // These leave the node's end to the caller.
    AnimationNode* PlayAnimationElementCat(int row, int col);
    AnimationNode* PlayAnimationElementBread(int row, int col);
    AnimationNode* PlayAnimationElementJigsaw(int row, int col);
    AnimationNode* PlaySnowmanCollect(int row, int col);
    // goalScale is the scale the caller flies the goal icon at; written only when a node was spawned.
    AnimationNode* PlayAnimationElementEnvelope(glm::vec2 position, TileDirection direction, EnvelopeType envelopeType,
                                                float& goalScale);
    // These return to the pool when their clip ends.
    AnimationNode* PlayAnimationElementBillards(int row, int col);
    AnimationNode* PlayAnimationElementChick(int row, int col, ElementLevel level);
    AnimationNode* PlayAnimationLollipop(int row, int col, ElementLevel level);
    void PlayPokerFlyAnimation(glm::vec2 from, glm::vec2 to);
    void PlayPokerCreateAnimation(bool isIceLock, glm::vec2 position);
    void PlayPokerDropAnimation(glm::vec2 position);
    void PlayAnimationBoosterHammer(int row, int col);
    void PlayAnimationBoosterHammerCross(int row, int col);
    void PlayAnimationBoosterShuffle();
    void PlayAnimationBoosterPre(int row, int col);

  private:
    // The end of a played node: after a time, when its clip ends, or left to the caller.
    enum class End { After, OnCompletion, Caller };
    AnimationNode* Spawn(AnimationType type) const;
    // Spawns, parents at the cell, plays `clip` (none when empty) and ends the node.
    AnimationNode* PlayAt(AnimationType type, AnimationOrder order, int row, int col, const std::string& clip, End end,
                          float after = 0.0f, const std::string& skin = {});
    // The same, placed at `position` before parenting.
    AnimationNode* PlayPlaced(AnimationType type, AnimationOrder order, glm::vec2 position, const std::string& clip,
                              End end, float after = 0.0f, const std::string& skin = {});
    void Finish(AnimationNode* node, const std::string& clip, End end, float after, const std::string& skin);

    std::shared_ptr<lb::GameData> _gameData;
    std::shared_ptr<lb::TilePage> _tilePage;
    glm::vec2 _contentSize{0.0f};
    std::map<AnimationOrder, Handle<Object>> _containers;
    std::unique_ptr<GameObjectPool> _sprites;
};

}  // namespace lb
