/*
 * Shows the board's effects over the tiles as pooled animation nodes and sprites. The usual path
 * of a play call is to choose an animation type, a drawing order and a clip, take a node with
 * `Spawn`, hang it in the container of that order and let `Finish` start the clip and schedule the
 * node's return. Containers are made at first use, and some of them clip to the board's cells.
 * `Init` has to run before the first effect, because positions, container sizes and the clip shape
 * come from the page it stores. Loose sprites go through a second pool that belongs to the layer,
 * by `TakeSprite` and `ReturnSprite`.
 */
#include "puzzle/play/view/AnimationLayer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/scene/Graphic.h"
#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/pools/GameObjectPool.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

// Any board clears pieces of every colour and makes and mixes specials: those effects load with the board,
// not at their first use in the middle of play.
constexpr AnimationType kBoardEffects[] = {
    AnimationType::ClearNormalElement_1, AnimationType::ClearNormalElement_2,
    AnimationType::ClearNormalElement_3, AnimationType::ClearNormalElement_4,
    AnimationType::ClearNormalElement_5, AnimationType::ClearNormalElement_6,
    AnimationType::ExplodeRow,           AnimationType::ExplodeCol,
    AnimationType::ExplodeBomb,          AnimationType::ExplodeCross,
    AnimationType::ExplodeSuperCross,    AnimationType::ExplodeSuperRainbow,
    AnimationType::RainbowLight,         AnimationType::NewEffect,
    AnimationType::ExplodeAround,        AnimationType::ExplodeSuperAround,
    AnimationType::WaitExplode,          AnimationType::TintEffect,
    AnimationType::BonusEffectParticle,  AnimationType::MatchHint,
    AnimationType::SuperMatchHint,
};

// The direction of `d` in degrees, counterclockwise from the x axis, between -180 and 180: (0, 1)
// gives 90 and (-1, 0) gives 180. The callers subtract a quarter turn themselves when their art
// points along y.
float AngleOf(glm::vec2 d) {
    return std::atan2(d.y, d.x) * kDegrees;
}

float LengthOf(glm::vec2 d) {
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// The board's cells as one shape: what is drawn through it shows over the board only, also where the
// board's outline leaves a cell out.
class BoardShape final : public Graphic {
  public:
    // Keeps both forms: the cells as given for `CellCount`, the joined blocks for `Draw`. The
    // joining happens here once per change of the board instead of in every draw.
    void SetCells(std::vector<Rect> cells) {
        _cells = std::move(cells);
        _blocks = Blocks(_cells);
    }
    std::size_t CellCount() const { return _cells.size(); }
    void Draw(const DrawContext& context, DrawList& list) const override {
        for (const Rect& block : _blocks) {
            context.AddQuad(list, block.min, block.max, {0.0f, 0.0f, 1.0f, 1.0f}, Color(), 0);
        }
    }

  private:
    // The cells (row by row, each row from left to right) joined where they overlap into the fewest rectangles
    // of the same outline: the runs of a row, then runs of the same width in the rows below. The mask draws each
    // frame, and a whole board is one rectangle instead of a quad per cell.
    static std::vector<Rect> Blocks(const std::vector<Rect>& cells) {
        std::vector<Rect> runs;
        // A cell is compared with the last run alone, which is why the cells must come row by row
        // and from left to right. With x spans 0 to 10, 10 to 20 and 30 to 40 in one row, the
        // first two become a run from 0 to 20 and the third starts its own.
        for (const Rect& cell : cells) {
            if (!runs.empty() && Joins(runs.back(), cell, 0)) {
                runs.back().max.x = cell.max.x;
            } else {
                runs.push_back(cell);
            }
        }
        std::vector<Rect> blocks;
        // All blocks are searched, not just the last: a row split by a gap yields several runs, so
        // the block a run continues may lie several places back. A run with another width than the
        // block before it matches none and opens a new block, which keeps the outline exact.
        for (const Rect& run : runs) {
            auto same = std::find_if(blocks.begin(), blocks.end(), [&](const Rect& b) { return Joins(b, run, 1); });
            if (same != blocks.end()) {
                same->max.y = run.max.y;
            } else {
                blocks.push_back(run);
            }
        }
        return blocks;
    }
    // Whether `next` continues `r` along an axis (0: x, 1: y): the same span across it, and overlapping or
    // touching along it.
    static bool Joins(const Rect& r, const Rect& next, int axis) {
        // The spans across the axis are compared for exact equality, so joining relies on cells of
        // one row, or one column, having identical edges. A mismatch does no harm to the outline;
        // it just leaves more rectangles to draw. Along the axis `next` must start inside `r` or
        // on its far edge, so growth goes towards larger coordinates.
        const int across = 1 - axis;
        return r.min[across] == next.min[across] && r.max[across] == next.max[across] &&
               next.min[axis] <= r.max[axis] && next.min[axis] >= r.min[axis];
    }

    std::vector<Rect> _cells;
    std::vector<Rect> _blocks;
};

// Picks the n-th of `count` numbered types by arithmetic on the enum, so those values have to stay
// consecutive and in order. With `ClearNormalElement_1` and a count of 6, n = 3 gives
// `ClearNormalElement_3`, while 0 or 7 gives `None`, for which `Spawn` returns null and no effect
// appears.
AnimationType Numbered(AnimationType first, int n, int count) {
    if (n < 1 || n > count) {
        return AnimationType::None;
    }
    return static_cast<AnimationType>(static_cast<int>(first) + n - 1);
}

// The clip of a level 1, 2, ...; none for a level outside the list.
const char* ClipOfLevel(ElementLevel level, std::initializer_list<const char*> clips) {
    // Level 2 of {"Explode_1", "ExplodeAll_3", "ExplodeAll_2"} takes index 1, "ExplodeAll_3". The
    // pointer stays valid after the list is gone because it points to a string literal. The empty
    // result makes `Finish` start no clip when there is no skin either.
    const int n = static_cast<int>(level);
    return n >= 1 && n <= static_cast<int>(clips.size()) ? *(clips.begin() + (n - 1)) : "";
}

}  // namespace

// Gives a container's object its name. The macro spells the enumerator, so a new order needs an
// entry here to be named; until then it falls through to its number as text.
std::string AnimationOrderName(AnimationOrder order) {
    switch (order) {
#define LB_ORDER(name)         \
    case AnimationOrder::name: \
        return #name;
        LB_ORDER(CrystalBall)
        LB_ORDER(Normal)
        LB_ORDER(Billiards)
        LB_ORDER(Rope)
        LB_ORDER(Petal)
        LB_ORDER(IceLock)
        LB_ORDER(Statue)
        LB_ORDER(ColoredBox)
        LB_ORDER(Refrigerator)
        LB_ORDER(Jar)
        LB_ORDER(Pinata)
        LB_ORDER(Candy)
        LB_ORDER(Jigsaw)
        LB_ORDER(Juicer)
        LB_ORDER(Poker)
        LB_ORDER(Cake)
        LB_ORDER(Chick)
        LB_ORDER(Skirt)
        LB_ORDER(Rabbits)
        LB_ORDER(Snowman)
        LB_ORDER(Elements)
        LB_ORDER(JuicerDisappear)
        LB_ORDER(Effect_RowCol)
        LB_ORDER(Effect_Bomb)
        LB_ORDER(Effect_Cross)
        LB_ORDER(Effect_Single)
        LB_ORDER(ExplodeAround)
        LB_ORDER(Effect_RainbowLight)
        LB_ORDER(Effect_Rainbow)
        LB_ORDER(WaitExplode)
        LB_ORDER(TintEffect)
        LB_ORDER(ElementParticles)
        LB_ORDER(Book)
        LB_ORDER(Ringbox)
        LB_ORDER(Grassplot)
        LB_ORDER(Cookie)
        LB_ORDER(Button)
        LB_ORDER(Hay)
        LB_ORDER(BonusEffectParticle)
        LB_ORDER(CollectYoYo)
        LB_ORDER(Top)
        LB_ORDER(Booster)
        LB_ORDER(CollectGoal)
        LB_ORDER(CollectCoin)
#undef LB_ORDER
    }
    return std::to_string(static_cast<int>(order));
}

AnimationLayer& AnimationLayer::Create(Object* parent) {
    return CreateNode<AnimationLayer>(kObjectName, kObjectName, parent);
}

AnimationLayer::AnimationLayer() = default;
AnimationLayer::~AnimationLayer() = default;

namespace {

Handle<Object> NewEffectSprite(Object& parked) {
    Object& o = parked.AddChild(AnimationLayer::kSpritePool);
    o.Add<SpriteRenderer>();
    o.Add<OpacityGroup>();
    return Handle<Object>(&o);
}

// What one use of a sprite changed, undone before the next use.
void CleanEffectSprite(Object& o) {
    o.SetName(AnimationLayer::kSpritePool);
    o.SetLocalPosition2D({0.0f, 0.0f});
    o.SetLocalScale({1.0f, 1.0f, 1.0f});
    o.SetRotation(0.0f);
    o.GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    auto& sprite = o.GetOrAdd<SpriteRenderer>();
    sprite.SetSprite(nullptr);
    sprite.SetColor(glm::vec4(1.0f));
    sprite.SetBlend(BlendMode::Alpha);
    sprite.SetOrder(0);
    sprite.SetSize(glm::vec2(0.0f));
    sprite.Shape() = SpriteShape{};
}

}  // namespace

// Lends a sprite object, reset to neutral values, already parented, named and showing `sprite`.
// The borrower gives it back through `ReturnSprite`.
Object& AnimationLayer::TakeSprite(Object& parent, const char* name, const std::string& sprite) {
    // The pool is built at the first request, so a layer that needs no loose sprites has neither
    // the pool nor its parking object.
    if (!_sprites) {
        Object& parked = GetObject().AddChild(kSpritePool);
        _sprites = std::make_unique<GameObjectPool>(
            [h = Handle<Object>(&parked)](const std::optional<PoolParams>&) {
                return h ? NewEffectSprite(*h.Get()) : Handle<Object>();
            },
            &parked, kSpritePoolSize);
        _sprites->RecycleAction = [](Handle<Object>& o, const std::optional<PoolParams>&) {
            if (Object* object = o.Get()) {
                CleanEffectSprite(*object);
            }
        };
    }
    Object* taken = _sprites->Spawn(std::nullopt);
    if (taken == nullptr) {
        // The pool's parent went with the board before it: the effect still shows, on its own.
        taken = &parent.AddChild(kSpritePool);
        CleanEffectSprite(*taken);
    }
    // `false` keeps the local values instead of the world ones, so the sprite starts at the new
    // parent's origin with scale 1 whatever that parent's own transform is.
    taken->SetParent(&parent, false);
    taken->SetName(name);
    taken->Get<SpriteRenderer>()->SetSprite(ElementSprites::Find(sprite));
    return *taken;
}

// Counterpart of `TakeSprite` that accepts both kinds of object it hands out. A generation of 0
// marks one that is not on loan from this pool, such as the stand-alone sprite made when `Spawn`
// failed, and that one is destroyed after the delay instead.
void AnimationLayer::ReturnSprite(Object& object, float delay) {
    if (!_sprites || _sprites->SpawnGeneration(object) == 0) {
        object.Destroy(delay);
        return;
    }
    if (delay > 0.0f) {
        _sprites->DelayRecycle(&object, delay);
    } else {
        // The generation names the loan being ended, so the pool is told which use of the object
        // this recycle belongs to and not merely which object.
        _sprites->Recycle(&object, _sprites->SpawnGeneration(object));
    }
}

int AnimationLayer::IdleSprites() const {
    return _sprites ? _sprites->Count() : 0;
}

void AnimationLayer::Init(std::shared_ptr<lb::GameData> gameData, std::shared_ptr<lb::TilePage> tilePage) {
    _gameData = std::move(gameData);
    _tilePage = std::move(tilePage);
    // From here on the members are read, since the moves above have emptied the parameters. The
    // size has to be set before any container exists: `EnsureContainer` copies it once and does
    // not follow later changes.
    _contentSize = TilePageLayer::GetPageContentSize(_tilePage.get());
    SetContentSize(_contentSize);
    // The layer's own sorting layer, where the world defines one.
    if (GetWorld().Layers().IndexOf(kSortingLayer) >= 0) {
        SetSortingLayerName(kSortingLayer);
    }
    if (AnimationPools* pools = AnimationPools::Instance()) {
        pools->Preload(kBoardEffects);
    }
}

// Gives `container` a mask in the form of the page's cells, leaving out those without a tile or of
// type `None`. It may be called again on the same object: shape and mask are reused and the cells
// replaced. Without a page or its configuration the container is left as it was.
void AnimationLayer::ShapeToBoard(Object& container) const {
    // The conditional yields a temporary, whose life the const reference extends to the end of the
    // function.
    const TilePageCfgPtr& cfg = _tilePage ? _tilePage->TilePageCfg() : nullptr;
    if (!cfg) {
        return;
    }
    // Each cell a little wider, so that neighbours leave no seam.
    constexpr float kHalf = BoardGeometry::kTileSize * 0.5f + 0.01f;
    std::vector<Rect> cells;
    // Both ends of the ranges are inclusive. Rows outside and columns inside is the order that
    // `Blocks` needs to join neighbours.
    for (int row = cfg->RowBegin; row <= cfg->RowEnd; ++row) {
        for (int col = cfg->ColBegin; col <= cfg->ColEnd; ++col) {
            const TileData* tile = _tilePage->GetTileAt(row, col);
            if (tile && tile->TileType != TileType::None) {
                // Cell positions are relative to the layer, so the container's origin must
                // coincide with the layer's for the mask to lie over the tiles.
                const glm::vec2 at = GetTilePosition(row, col);
                cells.push_back(Rect{at - glm::vec2(kHalf), at + glm::vec2(kHalf)});
            }
        }
    }
    container.GetOrAdd<BoardShape>().SetCells(std::move(cells));
    // The shape serves as a stencil for the children and is not itself painted over the board.
    container.GetOrAdd<Mask>().SetShowsGraphic(false);
}

// Counts the cells handed to the shape, not the joined rectangles. The answer is 0 both for an
// order whose container does not exist yet and for one that is not clipped.
std::size_t AnimationLayer::BoardShapeCells(AnimationOrder order) const {
    Object* container = Container(order);
    const BoardShape* shape = container != nullptr ? container->Get<BoardShape>() : nullptr;
    return shape != nullptr ? shape->CellCount() : 0;
}

// Looks up without creating. A container that has been destroyed leaves a stale entry whose handle
// gives null, so it counts as missing and `EnsureContainer` replaces the entry.
Object* AnimationLayer::Container(AnimationOrder order) const {
    const auto found = _containers.find(order);
    return found != _containers.end() ? found->second.Get() : nullptr;
}

Object& AnimationLayer::EnsureContainer(AnimationOrder order) {
    if (Object* container = Container(order)) {
        return *container;
    }
    Object& made = GetObject().AddChild(AnimationOrderName(order));
    // The enum's numeric value is the drawing order, so rearranging the enumerators changes which
    // effects cover which.
    made.Add<VTNode>().SetOrder(static_cast<int>(order));
    // Two clips work together here: the rectangle cuts at the page's size, the mask inside it at
    // the cells that really have a tile.
    if (ClipsToBoard(order)) {
        made.EnsureRect();
        made.SetSizeDelta(_contentSize);
        made.Add<RectClip>();
        ShapeToBoard(made);
    }
    _containers[order] = Handle<Object>(&made);
    return made;
}

void AnimationLayer::AddNodeInLayer(AnimationNode* node, AnimationOrder order, bool worldPositionStays) {
    if (node == nullptr) {
        return;
    }
    AddObjectInLayer(node->GetObject(), order, worldPositionStays);
}

void AnimationLayer::AddObjectInLayer(Object& object, AnimationOrder order, bool worldPositionStays) {
    object.SetParent(&EnsureContainer(order), worldPositionStays);
}

void AnimationLayer::AddNodeInLayer(AnimationNode* node, AnimationOrder order, int row, int col) {
    if (node == nullptr) {
        return;
    }
    // Parent first, then position: the cell's coordinates are local to the container, and the
    // node's earlier place in the world is of no interest.
    AddNodeInLayer(node, order, false);
    node->GetObject().SetLocalPosition2D(GetTilePosition(row, col));
}

glm::vec2 AnimationLayer::GetTilePosition(int row, int col) const {
    return TilePos::GetTilePosition(row, col, _contentSize);
}

void AnimationLayer::DelayRecycle(AnimationNode* node, float delay) {
    if (AnimationPools* pools = AnimationPools::Instance(); pools != nullptr && node != nullptr) {
        pools->DelayRecycle(node, delay);
    }
}

// Null is an ordinary answer, given for `None` or when no pools exist, and the callers here drop
// the effect silently in that case. A node that does come back has to be scheduled for return,
// normally through `Finish`.
AnimationNode* AnimationLayer::Spawn(AnimationType type) const {
    AnimationPools* pools = type == AnimationType::None ? nullptr : AnimationPools::Instance();
    return pools != nullptr ? pools->Spawn(type) : nullptr;
}

// Starts the clip unlooped and settles who returns the node: the pool after `after` seconds, the
// pool after the clip's own length, or the caller. `after` counts for `End::After` alone. With
// both clip and skin empty nothing is started here, as for effects that run without a named clip.
// `node` must not be null.
void AnimationLayer::Finish(AnimationNode* node, const std::string& clip, End end, float after,
                            const std::string& skin) {
    if (!clip.empty() || !skin.empty()) {
        node->PlaySpineAnimation(clip, skin, false, false);
    }
    switch (end) {
        case End::After:
            DelayRecycle(node, after);
            break;
        case End::OnCompletion:
            DelayRecycle(node, node->GetAnimationDuration(clip));
            break;
        case End::Caller:
            break;
    }
}

AnimationNode* AnimationLayer::PlayAt(AnimationType type, AnimationOrder order, int row, int col,
                                      const std::string& clip, End end, float after, const std::string& skin) {
    AnimationNode* node = Spawn(type);
    if (node == nullptr) {
        return nullptr;
    }
    AddNodeInLayer(node, order, row, col);
    Finish(node, clip, end, after, skin);
    return node;
}

AnimationNode* AnimationLayer::PlayPlaced(AnimationType type, AnimationOrder order, glm::vec2 position,
                                          const std::string& clip, End end, float after, const std::string& skin) {
    AnimationNode* node = Spawn(type);
    if (node == nullptr) {
        return nullptr;
    }
    // Setting the position before parenting works because the node joins the container with its
    // local values kept.
    node->GetObject().SetLocalPosition2D(position);
    AddNodeInLayer(node, order, false);
    Finish(node, clip, end, after, skin);
    return node;
}

void AnimationLayer::PlayClearElementNormal(int row, int col, ElementColor color) {
    PlayAt(Numbered(AnimationType::ClearNormalElement_1, static_cast<int>(color), 6), AnimationOrder::Normal, row, col,
           {}, End::After, 1.0f);
}

void AnimationLayer::PlayAnimationExplodeRow(int row, int col) {
    PlayAt(AnimationType::ExplodeRow, AnimationOrder::Effect_RowCol, row, col, "ExplodeRow", End::After, 1.0f);
}

void AnimationLayer::PlayAnimationExplodeCol(int row, int col) {
    PlayAt(AnimationType::ExplodeCol, AnimationOrder::Effect_RowCol, row, col, "ExplodeCol", End::After, 1.0f);
}

void AnimationLayer::PlayAnimationExplodeBomb(int row, int col) {
    PlayAt(AnimationType::ExplodeBomb, AnimationOrder::Effect_Bomb, row, col, "Explode", End::After, 1.0f);
}

void AnimationLayer::PlayAnimationExplodeCross(int row, int col) {
    PlayAt(AnimationType::ExplodeCross, AnimationOrder::Effect_Cross, row, col, "ExplodeCross", End::After, 1.0f);
}

void AnimationLayer::PlayAnimationExplodeSuperCross(int row, int col, EffectType mixedEffectType) {
    // The skin depends on `Row` alone; any other effect type gets the column skin.
    PlayAt(AnimationType::ExplodeSuperCross, AnimationOrder::Effect_Cross, row, col, "ExplodeSuperCross", End::After,
           1.8f, mixedEffectType == EffectType::Row ? "BombRow" : "BombCol");
}

void AnimationLayer::PlayAnimationExplodeSuperRainbow(int row, int col) {
    // Without game data the normal skin is used.
    const bool super = _gameData && _gameData->IsSuperRainbowActivated;
    PlayAt(AnimationType::ExplodeSuperRainbow, AnimationOrder::Top, row, col, "ExplodeSuperRainbow", End::After, 2.0f,
           super ? "Super" : "Normal");
}

void AnimationLayer::PlayRainbowLightAnimation(glm::vec2 from, glm::vec2 to, ElementColor color, bool isBrokenRoomLog) {
    AnimationNode* node = Spawn(AnimationType::RainbowLight);
    if (node == nullptr) {
        return;
    }
    // The beam's art is centred and runs along y, so it sits at the midpoint, is stretched in y
    // and is turned by a quarter less than the angle. From (0, 0) to (3, 4) the centre is (1.5,
    // 2), the length 5, the angle about 53 degrees and the rotation about -37.
    const glm::vec2 d = to - from;
    Object& o = node->GetObject();
    o.SetLocalPosition2D((from + to) * 0.5f);
    o.SetLocalScale2D({1.0f, LengthOf(d) / kBeamArtLength});
    o.SetRotation(AngleOf(d) - 90.0f);
    AddNodeInLayer(node, AnimationOrder::Effect_RainbowLight, false);
    // A broken room log uses the fifth launch clip whatever `color` says.
    const int n = isBrokenRoomLog ? 5 : static_cast<int>(color);
    Finish(node, "Launch_" + std::to_string(n), End::After, 0.6f, {});
}

void AnimationLayer::PlayWaitExplodeAnimation(int row, int col, float duration) {
    PlayAt(AnimationType::WaitExplode, AnimationOrder::WaitExplode, row, col, {}, End::After, duration);
}

void AnimationLayer::PlayAnimationNewEffect(int row, int col) {
    PlayAt(AnimationType::NewEffect, AnimationOrder::Elements, row, col, "NewEffect", End::After, 0.7f);
}

void AnimationLayer::PlayAnimationTintEffect(int row, int col) {
    PlayAt(AnimationType::TintEffect, AnimationOrder::TintEffect, row, col, "TintEffect", End::After, 0.7f);
}

void AnimationLayer::PlayAnimationBonusEffectParticle(int row, int col) {
    PlayAt(AnimationType::BonusEffectParticle, AnimationOrder::BonusEffectParticle, row, col, {}, End::After, 2.0f);
}

void AnimationLayer::PlayAnimationExplodeAround(int row, int col) {
    PlayAt(AnimationType::ExplodeAround, AnimationOrder::ExplodeAround, row, col, "Explode", End::After, 1.7f);
}

void AnimationLayer::PlayAnimationExplodeSuperAround(int row, int col) {
    PlayAt(AnimationType::ExplodeSuperAround, AnimationOrder::ExplodeAround, row, col, "ExplodeSuperAround", End::After,
           1.3f);
}

void AnimationLayer::PlayElementBookExplode(int row, int col, ElementLevel level) {
    PlayAt(Numbered(AnimationType::BookParticle_1, static_cast<int>(level), 5), AnimationOrder::ElementParticles, row,
           col, {}, End::After, 1.0f);
}

void AnimationLayer::PlayElementBookExplodeAll(int row, int col, ElementLevel level) {
    const int top = static_cast<int>(level);
    if (top < 1 || top > 5) {
        return;
    }
    // Each layer the clear takes: two at most, three from the fifth.
    const int lowest = top == 1 ? 1 : (top == 5 ? 3 : top - 1);
    // Level 5 plays the bursts 5, 4 and 3, level 4 plays 4 and 3, level 2 plays 2 and 1, and level
    // 1 plays just its own. They start together on the same cell, each with a node of its own.
    for (int n = top; n >= lowest; --n) {
        PlayElementBookExplode(row, col, static_cast<ElementLevel>(n));
    }
}

void AnimationLayer::PlayAnimationGrassplotExplode(int row, int col, TileCoverLevel coverLevel) {
    PlayAt(Numbered(AnimationType::GrassplotParticle_1, static_cast<int>(coverLevel), 3),
           AnimationOrder::ElementParticles, row, col, {}, End::After, 1.0f);
}

void AnimationLayer::PlayPetalExplode(int row, int col, TileCoverLevel coverLevel) {
    // A cover level other than these two leaves the clip empty; the node is still taken and handed
    // back.
    const char* clip =
        coverLevel == TileCoverLevel::Lv1 ? "Explode_1" : (coverLevel == TileCoverLevel::Lv2 ? "Explode_2" : "");
    PlayAt(AnimationType::Petal, AnimationOrder::Petal, row, col, clip, End::OnCompletion);
}

void AnimationLayer::PlayAnimationElementRope(int row, int col, LockType lockType) {
    const char* clip = lockType == LockType::Rope_2 ? "Explode_2" : (lockType == LockType::Rope_1 ? "Explode_1" : "");
    PlayAt(AnimationType::Rope, AnimationOrder::Rope, row, col, clip, End::After, 0.8f);
}

void AnimationLayer::PlayAnimationElementIce(int row, int col) {
    PlayAt(AnimationType::IceLock, AnimationOrder::IceLock, row, col, "Explode", End::After, 0.5f);
}

void AnimationLayer::PlayAnimationElementStatue(int row, int col) {
    PlayAt(AnimationType::Statue, AnimationOrder::Statue, row, col, "Explode", End::After, 0.85f);
}

void AnimationLayer::PlayAnimationElementWall(int row, int col, TileDirection direction) {
    // Moves the burst from the cell's centre to the side where the wall stands. A direction
    // outside the four keeps it in the centre with the column clip.
    glm::vec2 edge{0.0f};
    switch (direction) {
        case TileDirection::Up:
            edge = {0.0f, kWallEdge};
            break;
        case TileDirection::Left:
            edge = {-kWallEdge, 0.0f};
            break;
        case TileDirection::Down:
            edge = {0.0f, -kWallEdge};
            break;
        case TileDirection::Right:
            edge = {kWallEdge, 0.0f};
            break;
        default:
            break;
    }
    // A wall above or below the cell lies horizontally and takes the row clip; one at the left or
    // right takes the column clip.
    const bool across = direction == TileDirection::Up || direction == TileDirection::Down;
    PlayPlaced(AnimationType::Wall, AnimationOrder::Statue, GetTilePosition(row, col) + edge,
               across ? "ExplodeRow" : "ExplodeCol", End::After, 0.8f);
}

void AnimationLayer::PlayElementColoredBoxExplode(int row, int col, ElementColor color, ElementLevel level) {
    const int n = static_cast<int>(level);
    const std::string clip = n >= 1 && n <= 3 ? "Explode_" + std::to_string(n) : "Unknow";
    PlayAt(AnimationType::ColoredBox, AnimationOrder::ColoredBox, row, col, clip, End::After, 0.8f,
           AnimationConstant::GetSkinNameWithColor(color));
}

void AnimationLayer::PlayElementCookieExplode(int row, int col, ElementLevel level) {
    PlayAt(Numbered(AnimationType::Cookie_1, static_cast<int>(level), 3), AnimationOrder::Cookie, row, col, {},
           End::After, 0.6f);
}

void AnimationLayer::PlayAnimationHayExplode(int row, int col, TileCoverLevel hayLevel) {
    PlayAt(Numbered(AnimationType::Hay_1, static_cast<int>(hayLevel), 2), AnimationOrder::Hay, row, col, {}, End::After,
           0.6f);
}

AnimationNode* AnimationLayer::PlayAnimationElementCat(int row, int col) {
    // `End::Caller` leaves the node out of the pool for as long as the caller needs it, so whoever
    // receives it must hand it to `DelayRecycle`. The bread, jigsaw, snowman and envelope methods
    // have the same contract, and each may return null.
    return PlayAt(AnimationType::Cat, AnimationOrder::Top, row, col, "Collect", End::Caller);
}

AnimationNode* AnimationLayer::PlayAnimationElementBread(int row, int col) {
    return PlayAt(AnimationType::Bread, AnimationOrder::Top, row, col, "Create", End::Caller);
}

AnimationNode* AnimationLayer::PlayAnimationElementJigsaw(int row, int col) {
    return PlayAt(AnimationType::Jigsaw, AnimationOrder::Top, row, col, "Collect", End::Caller);
}

AnimationNode* AnimationLayer::PlaySnowmanCollect(int row, int col) {
    return PlayAt(AnimationType::Snowman, AnimationOrder::Snowman, row, col, "Collect", End::Caller);
}

// Unlike the nodes left to the caller, this one is already scheduled for return at the end of its
// clip. The result is for use during that time and must not be recycled again.
AnimationNode* AnimationLayer::PlayAnimationElementBillards(int row, int col) {
    AnimationNode* node =
        PlayAt(AnimationType::Billiards, AnimationOrder::Billiards, row, col, "ElementBilliards", End::OnCompletion);
    if (node == nullptr) {
        return nullptr;
    }
    // The ball bounces on the designer's curve while its clip plays.
    if (Object* skeleton = node->GetObject().Find(AnimationNode::kAnimationChild)) {
        CurvePtr curve;
        if (AnimationCurvePools* curves = AnimationCurvePools::Instance()) {
            curve = curves->ElementBilliardMove;
        }
        // The tween calls `place` on later frames, when the object may already be destroyed, hence
        // a handle that is checked on each call.
        Handle<Object> bone(skeleton);
        auto place = [bone, curve](const float& v) {
            if (Object* o = bone.Get()) {
                const float y = curve ? curve->Evaluate(v) : v;
                o->SetLocalPosition2D({o->LocalPosition2D().x, y + kBilliardsRest});
            }
        };
        // Puts the ball at the start of its path at once, so that a reused node is not seen where
        // its last bounce ended before the tween's first step.
        place(0.0f);
        FloatTo(
            skeleton, [] { return 0.0f; }, place, 1.0f, kBilliardsBounceSeconds)
            .Ease(Ease::Linear);
    }
    return node;
}

// The clip name is built from size and direction: `Rectangle_2` facing left gives "Collect_M_2",
// facing up "Collect_M_1". An unlisted type gets "Collect_S_1" for every direction and a scale of
// 1. `goalScale` is written only when a node was obtained, so the caller has to initialise it.
AnimationNode* AnimationLayer::PlayAnimationElementEnvelope(glm::vec2 position, TileDirection direction,
                                                            EnvelopeType envelopeType, float& goalScale) {
    AnimationNode* node = Spawn(AnimationType::Envelope);
    if (node == nullptr) {
        return nullptr;
    }
    const char* size = "S";
    float scale = 1.0f;
    bool sized = true;
    switch (envelopeType) {
        case EnvelopeType::Rectangle_3:
            size = "L";
            scale = 0.23f;
            break;
        case EnvelopeType::Rectangle_2:
            size = "M";
            scale = 0.27f;
            break;
        case EnvelopeType::Rectangle_1:
            scale = 0.37f;
            break;
        default:
            sized = false;
            break;
    }
    const bool upright = direction == TileDirection::Up || direction == TileDirection::Down;
    const std::string clip = std::string("Collect_") + size + (sized && !upright ? "_2" : "_1");
    node->GetObject().SetLocalPosition2D(position);
    AddNodeInLayer(node, AnimationOrder::Top, false);
    Finish(node, clip, End::Caller, 0.0f, {});
    goalScale = scale;
    return node;
}

void AnimationLayer::PlayPokerFlyAnimation(glm::vec2 from, glm::vec2 to) {
    AnimationNode* node = Spawn(AnimationType::Poker);
    if (node == nullptr) {
        return;
    }
    // This art runs along x and begins at its origin, so it is placed at `from`, stretched in x
    // and turned by the plain angle. For a flight from (0, 0) to (3, 4) it is scaled to length 5
    // and turned by about 53 degrees.
    const glm::vec2 d = to - from;
    Object& o = node->GetObject();
    o.SetLocalPosition2D(from);
    o.SetLocalScale2D({LengthOf(d) / kPokerArtLength, 1.0f});
    o.SetRotation(AngleOf(d));
    AddNodeInLayer(node, AnimationOrder::Poker, false);
    Finish(node, "ElementPokerFly", End::OnCompletion, 0.0f, {});
}

void AnimationLayer::PlayPokerCreateAnimation(bool isIceLock, glm::vec2 position) {
    PlayPlaced(AnimationType::Poker, AnimationOrder::Poker, position,
               isIceLock ? "CreateNewElement_2" : "CreateNewElement_1", End::OnCompletion);
}

void AnimationLayer::PlayPokerDropAnimation(glm::vec2 position) {
    PlayPlaced(AnimationType::Poker, AnimationOrder::Poker, position, "Drop", End::OnCompletion);
}

AnimationNode* AnimationLayer::PlayAnimationElementChick(int row, int col, ElementLevel level) {
    // The clips are listed by level, not by their own number: level 1 plays "Explode_1", level 2
    // "ExplodeAll_3" and level 3 "ExplodeAll_2".
    return PlayAt(AnimationType::Chick, AnimationOrder::Top, row, col,
                  ClipOfLevel(level, {"Explode_1", "ExplodeAll_3", "ExplodeAll_2"}), End::OnCompletion);
}

AnimationNode* AnimationLayer::PlayAnimationLollipop(int row, int col, ElementLevel level) {
    return PlayAt(AnimationType::Lollipop, AnimationOrder::Top, row, col,
                  ClipOfLevel(level, {"Explode_1", "ExplodeAll_5", "ExplodeAll_4", "ExplodeAll_3"}), End::OnCompletion);
}

void AnimationLayer::PlayAnimationBoosterHammer(int row, int col) {
    PlayAt(AnimationType::BoosterHammer, AnimationOrder::Booster, row, col, "Use", End::After, 2.1f);
}

void AnimationLayer::PlayAnimationBoosterHammerCross(int row, int col) {
    AnimationNode* node =
        PlayAt(AnimationType::BoosterHammerCross, AnimationOrder::Booster, row, col, "Use", End::After, 2.8f);
    // The hammer's own clip is already running here, so a node without the beams child still plays
    // and goes back to the pool.
    Object* beams = node != nullptr ? node->GetObject().Find(kCrossBeams) : nullptr;
    if (beams == nullptr) {
        return;
    }
    // The beams run the length of any board; their frame covers the tiles and clips them there, while the
    // beams themselves start from the struck cell.
    const glm::vec2 cell = GetTilePosition(row, col);
    beams->EnsureRect();
    beams->SetPivot({0.5f, 0.5f});
    beams->SetSize(_contentSize);
    // The node sits on the struck cell, so shifting the frame by the opposite amount brings its
    // centre back to the board's, where the mask's cells are measured from. The lines inside get
    // the shift undone: with the cell at (2, 1) the frame goes to (-2, -1), the lines to (2, 1),
    // and they end up on the cell again.
    beams->SetLocalPosition2D(-cell);
    ShapeToBoard(*beams);  // a pooled node may have served another board
    if (Object* lines = beams->Find(kCrossLines)) {
        lines->SetLocalPosition2D(cell);
        if (auto* skeleton = lines->Get<SkeletonAnimation>()) {
            skeleton->SetAnimation("Use", false);
        }
    }
}

void AnimationLayer::PlayAnimationBoosterShuffle() {
    AnimationNode* node = Spawn(AnimationType::BoosterShuffle);
    if (node == nullptr) {
        return;
    }
    // No cell is involved: the node keeps the local position it came with, inside the container.
    AddNodeInLayer(node, AnimationOrder::Booster, false);
    Finish(node, "Use", End::After, 1.8f, {});
}

void AnimationLayer::PlayAnimationBoosterPre(int row, int col) {
    PlayAt(AnimationType::BoosterPre, AnimationOrder::Top, row, col, "Use", End::After, 1.6f);
}

}  // namespace lb
