/*
 * Rings a hinted move with pooled particle strokes and gives them back to their pool when the hint
 * is dismissed. Init measures the box of the hint's points and spawns a stroke for each
 * neighbouring pair; the handles it stores in _animations are what DismissHint stops and
 * RecycleStrokes returns.
 */
#include "puzzle/play/view/MatchHintNode.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "puzzle/model/board/MatchMatrixHint.h"

namespace lb {

namespace {

const ComponentRegistrar<MatchHintAnimation> kMatchHintAnimation("MatchHintAnimation");

// Leaves a live handle alone, so calling it again on a reused stroke only searches for effects
// still missing.
void Bind(Object& object, const char* name, Handle<ParticleSystem>& into) {
    if (into) {
        return;
    }
    if (Object* child = object.Find(name)) {
        into = Handle<ParticleSystem>(child->Get<ParticleSystem>());
    }
}

}  // namespace

void MatchHintAnimation::Init() {
    Bind(GetObject(), kLizi, _liziParticle);
    Bind(GetObject(), kStar, _starParticle);
    Bind(GetObject(), kLine, _lineParticle);
}

void MatchHintAnimation::Reload() {
    Init();
    for (ParticleSystem* system : {_liziParticle.Get(), _starParticle.Get(), _lineParticle.Get()}) {
        if (system) {
            system->Restart();
            system->Play();
        }
    }
}

void MatchHintAnimation::StopParticle() {
    for (ParticleSystem* system : {_liziParticle.Get(), _starParticle.Get(), _lineParticle.Get()}) {
        if (system) {
            system->StopEmitting();
        }
    }
}

void MatchHintAnimation::OnCloned(const CloneMap& map) {
    map.Remap(_liziParticle);
    map.Remap(_starParticle);
    map.Remap(_lineParticle);
}

MatchHintNode& MatchHintNode::Create(MatchHint* matchHint, Object* parent) {
    Object& object = parent ? parent->AddChild(kObjectName) : World::Instance().CreateObject(kObjectName);
    MatchHintNode& node = object.Add<MatchHintNode>();
    node.Init(matchHint);
    return node;
}

void MatchHintNode::Init(MatchHint* matchHint) {
    if (!matchHint) {
        return;
    }
    const std::vector<TilePos>& tiles = matchHint->GetHintTiles();
    if (tiles.empty()) {
        return;
    }
    // The box is seeded from the first point, not from zero, so an outline far from row 0 is not
    // stretched towards it.
    int maxRow = tiles.front().Row;
    int maxCol = tiles.front().Col;
    _row = maxRow;
    _col = maxCol;
    for (const TilePos& p : tiles) {
        _row = std::min(_row, p.Row);
        _col = std::min(_col, p.Col);
        maxRow = std::max(maxRow, p.Row);
        maxCol = std::max(maxCol, p.Col);
    }
    // These are corner points, not cells, so no 1 is added: corners on rows 2 and 4 enclose 2
    // cells.
    _rowCount = maxRow - _row;
    _colCount = maxCol - _col;
    AnimationPools* pools = AnimationPools::Instance();
    if (!pools) {
        return;
    }
    constexpr float kPitch = BoardGeometry::kTileSize;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TilePos& a = tiles[i];
        // The modulo closes the ring: with 4 points, the last stroke joins point 3 to point 0.
        const TilePos& b = tiles[(i + 1) % tiles.size()];
        AnimationNode* node = pools->Spawn(AnimationType::MatchHint);
        if (!node) {
            continue;
        }
        auto* stroke = node->GetObject().Get<MatchHintAnimation>();
        if (!stroke) {
            // A node without the stroke component goes straight back and never enters _animations,
            // so it is not recycled twice.
            pools->Recycle(node);
            continue;
        }
        _animations.emplace_back(node);
        // Midpoint of the pair, measured from the box's centre. With _col 3 and _colCount 2, a
        // stroke from column 3 to 4 gives 3.5 - 3 - 1 = -0.5 tiles.
        const float x = ((a.Col + b.Col) * 0.5f - _col - _colCount * 0.5f) * kPitch;
        // The sign is turned round because rows grow downwards and y upwards: in a box 2 rows
        // high, the top edge lies at +1 tile.
        const float y = (_rowCount * 0.5f - ((a.Row + b.Row) * 0.5f - _row)) * kPitch;
        Object& o = node->GetObject();
        o.SetLocalPosition2D({x, y});
        o.SetParent(&GetObject(), false);
        // Strokes lie along x; one between corners of two rows runs up and down.
        o.SetRotation(a.Row == b.Row ? 0.0f : 90.0f);
        o.SetLocalScale2D({1.0f, 1.0f});
        stroke->Reload();
    }
}

void MatchHintNode::RecycleStrokes() {
    AnimationPools* pools = AnimationPools::Instance();
    for (Handle<AnimationNode>& h : _animations) {
        if (AnimationNode* node = h.Get(); node && pools) {
            pools->Recycle(node);
        }
        h.Reset();
    }
    _animations.clear();
}

void MatchHintNode::DismissHint(bool animated) {
    // Only the first call counts, so a second one during the delay neither restarts it nor cuts it
    // short.
    if (_dismissed) {
        return;
    }
    _dismissed = true;
    if (!animated) {
        // The strokes hang under this object, so they are handed back before it is destroyed.
        RecycleStrokes();
        GetObject().Destroy();
        return;
    }
    for (const Handle<AnimationNode>& h : _animations) {
        if (AnimationNode* node = h.Get()) {
            if (auto* stroke = node->GetObject().Get<MatchHintAnimation>()) {
                stroke->StopParticle();
            }
        }
    }
    GetWorld().Timers().After(this, kDismissSeconds, [this] {
        RecycleStrokes();
        GetObject().Destroy();
    });
}

}  // namespace lb
