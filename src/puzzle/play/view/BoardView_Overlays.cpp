// What the board shows of released elements arriving and of the overlays that fill up (jigsaw pieces
// flying into their frame, pieces flying to the blinds that collect them, both overlays going), and the
// decorations between pieces: ropes between tied buttons and the rainbow chains between clouds.

#include <algorithm>
#include <array>

#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/page/BlindsCfg.h"
#include "puzzle/model/page/JigsawCfg.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/view/AnimationLayer.h"
#include "puzzle/play/view/BoardEffects.h"
#include "puzzle/play/view/BoardView.h"
#include "puzzle/play/view/elements/ElementNode.h"
#include "puzzle/play/view/elements/ElementSprites.h"
#include "puzzle/play/view/elements/kinds/AnimatedNodes.h"
#include "puzzle/play/view/elements/kinds/RainbowsNode.h"
#include "puzzle/play/view/tiles/BlindsLayer.h"
#include "puzzle/play/view/tiles/JigsawLayer.h"

namespace lb {

namespace {

constexpr float kLandSquash = 1.12f;
constexpr float kLandSeconds = 0.12f;
// The longest pop a released kind plays as it lands (the cake roll's).
constexpr float kSpawnPopSeconds = 0.533f;
constexpr const char* kLonePieceSprite = "JigsawPiece-0";
constexpr const char* kRopeSprite = "Elements-Buttons-rope";
constexpr float kRopeFadeSeconds = 0.1f;
constexpr float kHalfTile = BoardGeometry::kTileSize * 0.5f;
constexpr int kShortestChain = 3;

// A rope to each of the eight neighbours: where it sits from the button's centre and how it is turned.
struct RopeSpot {
    int Row;
    int Col;
    float Rotation;
};
constexpr std::array<RopeSpot, 8> kRopeSpots{{
    {0, 1, 90.0f},
    {0, -1, 90.0f},
    {-1, 0, 0.0f},
    {1, 0, 0.0f},
    {1, 1, 45.0f},
    {-1, 1, -45.0f},
    {1, -1, -45.0f},
    {-1, -1, 45.0f},
}};

std::pair<int, int> LinkKey(int row1, int col1, int row2, int col2) {
    int a = TilePos::GetKey(row1, col1);
    int b = TilePos::GetKey(row2, col2);
    return {std::min(a, b), std::max(a, b)};
}

}  // namespace

void BoardView::PlaySpawnFlight(const ElementData& element, glm::vec2 from, float scale, float seconds, float delay) {
    PieceView* entry = FindView(element);
    if (!entry || !entry->View) {
        return;
    }
    // The view leaves its releaser small and lands on its cells with a little squash, or with the pop of
    // its own kind.
    Object& o = entry->View->GetObject();
    // It flies over the board, pieces and covers alike, until its action ends and it goes back among them.
    if (AnimationLayer* animations = _animations.Get()) {
        animations->AddObjectInLayer(o, AnimationOrder::Top, false);
        entry->OverBoard = true;
    }
    auto* pop = dynamic_cast<SpawnPop*>(entry->View.Get());
    entry->HoldSeconds = delay + seconds + (pop ? kSpawnPopSeconds : 2.0f * kLandSeconds);
    glm::vec2 to = entry->Piece->Position;
    o.SetLocalPosition2D(from);
    o.SetLocalScale2D({scale, scale});
    Handle<Object> h = &o;
    auto flight = Sequence(&o)
                      .AppendInterval(delay)
                      .Append(MoveTo(h, to, seconds).Ease(Ease::OutSine))
                      .Join(ScaleTo(h, 1.0f, seconds).Ease(Ease::OutSine));
    if (pop) {
        Handle<ElementNode> view = entry->View;
        flight.Then([view] {
            if (auto* p = dynamic_cast<SpawnPop*>(view.Get())) {
                p->OnSpawn();
            }
        });
        return;
    }
    flight.Append(ScaleTo(h, glm::vec2(kLandSquash, 1.0f / kLandSquash), kLandSeconds).Ease(Ease::OutSine))
        .Append(ScaleTo(h, 1.0f, kLandSeconds).Ease(Ease::InOutSine));
}

void BoardView::PlayJigsawPieceFlight(const JigsawData& jigsaw, glm::vec2 from, int row, int col, float seconds) {
    // The piece flies in the shape it will have in its cell; a cell alone flies a piece rounded all round.
    std::string sprite = JigsawLayer::PieceSprite(jigsaw, row, col);
    AnimationLayer* animations = _animations.Get();
    if (!animations) {
        return;
    }
    BoardEffects::JigsawPieceFlight(*animations, animations->EnsureContainer(AnimationOrder::Top),
                                    sprite.empty() ? kLonePieceSprite : sprite, from, CellPosition(row, col), seconds);
}

void BoardView::DidCollectJigsawPiece(const JigsawData& jigsaw, int row, int col) {
    if (auto* layer = _jigsawLayer ? _jigsawLayer->Get<JigsawLayer>() : nullptr) {
        layer->DidCollect(jigsaw, row, col);
    }
    // The landing flash is left to its caller: it goes back to its pool when its clip has played.
    if (AnimationLayer* animations = _animations.Get()) {
        if (AnimationNode* flash = animations->PlayAnimationElementJigsaw(row, col)) {
            animations->DelayRecycle(flash, flash->GetAnimationDuration("Collect"));
        }
    }
}

void BoardView::PlayJigsawDismiss(const JigsawData& jigsaw) {
    if (auto* layer = _jigsawLayer ? _jigsawLayer->Get<JigsawLayer>() : nullptr) {
        layer->PlayDismiss(jigsaw);
    }
}

void BoardView::PlayBlindsCollectFlight(const BlindsData& blinds, const ElementDataPtr& element, glm::vec2 from,
                                        const GoalFlight& flight) {
    auto* layer = _blindsLayer ? _blindsLayer->Get<BlindsLayer>() : nullptr;
    AnimationLayer* animations = _animations.Get();
    std::optional<glm::vec2> at = layer ? layer->GetCollectPos(blinds) : std::nullopt;
    std::string sprite = blinds.GetCollectElementSpriteName();
    if (element && flight.FlyView) {
        if (ElementNode* view = GetElementNode(*element)) {
            std::string own = view->FlightSprite();
            sprite = own.empty() ? sprite : own;
        }
        HideElementView(*element);
    }
    if (!at || !animations) {
        return;  // no blinds on screen to fly to
    }
    // The copy stands where the picture stood, `Offset` off the element's place, and lands on the plate.
    Object& container = animations->EnsureContainer(AnimationOrder::CollectGoal);
    Object& icon = animations->TakeSprite(container, "BlindsCollect", sprite);
    icon.SetLocalPosition2D(from + flight.Offset);
    BoardEffects::BlindsCollectFlight(*animations, icon, container.WorldToLocal(*at), flight.Delay,
                                      BlindsLayer::CollectScale(blinds) * flight.Scale);
}

void BoardView::DidCollectBlinds(const BlindsData& blinds) {
    if (auto* layer = _blindsLayer ? _blindsLayer->Get<BlindsLayer>() : nullptr) {
        layer->DidCollect(blinds);
    }
}

void BoardView::PlayBlindsDismiss(const BlindsData& blinds) {
    if (auto* layer = _blindsLayer ? _blindsLayer->Get<BlindsLayer>() : nullptr) {
        layer->PlayDismiss(blinds);
    }
}

// Ropes between tied buttons.

void BoardView::BuildLinkRopes() {
    for (auto& [key, rope] : _linkRopes) {
        if (Object* o = rope.Get()) {
            o->Destroy();
        }
    }
    _linkRopes.clear();
    TilePageLayer* board = Board();
    TilePage* page = board ? board->TilePage().get() : nullptr;
    if (!page) {
        return;
    }
    Object& container = OrderContainer(static_cast<int>(ElementOrder::ButtonsLine));
    for (const auto& [key, element] : page->ElementDatas()) {
        if (!element || element->Key() != key || element->ElementType() != ElementType::Buttons) {
            continue;
        }
        int row = element->Row();
        int col = element->Col();
        for (const RopeSpot& spot : kRopeSpots) {
            int r = row + spot.Row;
            int c = col + spot.Col;
            // A link written at both ends is one rope.
            std::pair<int, int> link = LinkKey(row, col, r, c);
            if (!page->CheckLinkdedPoint(row, col, r, c) || _linkRopes.contains(link)) {
                continue;
            }
            Object& rope = container.AddChild("ButtonsRope");
            rope.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(kRopeSprite));
            rope.SetLocalPosition2D(CellPosition(row, col) + glm::vec2(kHalfTile * static_cast<float>(spot.Col),
                                                                       -kHalfTile * static_cast<float>(spot.Row)));
            rope.SetRotation(spot.Rotation);
            _linkRopes.emplace(link, &rope);
        }
    }
}

Object* BoardView::GetLinkRope(int row1, int col1, int row2, int col2) const {
    auto it = _linkRopes.find(LinkKey(row1, col1, row2, col2));
    return it == _linkRopes.end() ? nullptr : it->second.Get();
}

void BoardView::RemoveLinkRope(int row1, int col1, int row2, int col2) {
    auto it = _linkRopes.find(LinkKey(row1, col1, row2, col2));
    if (it == _linkRopes.end()) {
        return;
    }
    if (Object* rope = it->second.Get()) {
        rope->GetOrAdd<OpacityGroup>();
        FadeTo(rope, 0.0f, kRopeFadeSeconds).Ease(Ease::Linear);
        rope->Destroy(kRopeFadeSeconds);
    }
    _linkRopes.erase(it);
}

// Rainbow chains.

ElementRainbowsNode* BoardView::AddRainbowsEnd(int row, int col) {
    // The ends stand under the clouds: bare rainbow records that the board does not hold.
    auto record = std::make_shared<ElementRainbows>(row, col);
    record->SetElementType(ElementType::Rainbows);
    Object& parent = OrderContainer(static_cast<int>(ElementOrder::Rainbows));
    auto* end = dynamic_cast<ElementRainbowsNode*>(&_pools.Spawn(record, parent));
    if (!end) {
        return nullptr;
    }
    int key = TilePos::GetKey(row, col);
    if (auto it = _rainbowEnds.find(key); it != _rainbowEnds.end() && it->second) {
        _pools.Recycle(it->second.Get());
    }
    end->GetObject().SetLocalPosition2D(CellPosition(row, col));
    _rainbowEnds[key] = end;
    return end;
}

void BoardView::RemoveRainbowsStartNode(int row, int col) {
    if (auto it = _rainbowEnds.find(TilePos::GetKey(row, col)); it != _rainbowEnds.end()) {
        _pools.Recycle(it->second.Get());
        _rainbowEnds.erase(it);
    }
}

ElementRainbowsNode* BoardView::GetRainbowsEnd(int row, int col) const {
    auto it = _rainbowEnds.find(TilePos::GetKey(row, col));
    return it == _rainbowEnds.end() ? nullptr : dynamic_cast<ElementRainbowsNode*>(it->second.Get());
}

void BoardView::BuildRainbowChains() {
    for (auto& [key, end] : _rainbowEnds) {
        _pools.Recycle(end.Get());
    }
    _rainbowEnds.clear();
    TilePageLayer* board = Board();
    TilePage* page = board ? board->TilePage().get() : nullptr;
    if (!page) {
        return;
    }
    std::vector<ElementDataPtr> clouds;  // in cell key order
    for (const auto& [key, element] : page->ElementDatas()) {
        if (element && element->Key() == key && element->ElementType() == ElementType::Clouds) {
            clouds.push_back(element);
        }
    }
    std::vector<const ElementData*> handled;
    auto isHandled = [&](const ElementData* e) {
        return std::find(handled.begin(), handled.end(), e) != handled.end();
    };
    for (const ElementDataPtr& cloud : clouds) {
        const std::vector<TilePos>* path = cloud->ElementCfg() ? &cloud->ElementCfg()->TargetPoints() : nullptr;
        if (isHandled(cloud.get()) || !path || path->size() < kShortestChain) {
            continue;
        }
        const TilePos& first = path->front();
        ElementDataPtr starter = page->GetElementAt(first.Row, first.Col);
        if (!starter || starter->ElementType() != ElementType::Clouds) {
            continue;  // a chain starts under a cloud
        }
        ElementRainbowsNode* start = AddRainbowsEnd(first.Row, first.Col);
        if (!start) {
            continue;
        }
        start->UpdateStartNode(starter->Direction(), (*path)[1]);
        const ElementRainbowsNode* previous = start;
        for (std::size_t i = 1; i + 1 < path->size(); ++i) {
            const TilePos& cell = (*path)[i];
            auto* piece = dynamic_cast<ElementRainbowsNode*>(GetElementNodeAt(cell.Row, cell.Col));
            if (!piece) {
                continue;
            }
            piece->UpdateLinkedPos(previous, (*path)[i + 1]);
            previous = piece;
        }
        const TilePos& last = path->back();
        const TilePos& beforeLast = (*path)[path->size() - 2];
        if (ElementRainbowsNode* end = AddRainbowsEnd(last.Row, last.Col)) {
            end->UpdateEndNode(dynamic_cast<ElementRainbowsNode*>(GetElementNodeAt(beforeLast.Row, beforeLast.Col)));
        }
        if (ElementDataPtr other = page->GetElementAt(last.Row, last.Col)) {
            handled.push_back(other.get());
        }
        handled.push_back(cloud.get());
    }
}

void BoardView::LightRainbowChain(const ElementData& clouds, bool lit) {
    const std::vector<TilePos>* path = clouds.ElementCfg() ? &clouds.ElementCfg()->TargetPoints() : nullptr;
    if (!path) {
        return;
    }
    // Ends may have moved along the chain with their clouds: any cell of it may hold one.
    for (const TilePos& cell : *path) {
        ElementRainbowsNode* piece = GetRainbowsEnd(cell.Row, cell.Col);
        if (!piece) {
            piece = dynamic_cast<ElementRainbowsNode*>(GetElementNodeAt(cell.Row, cell.Col));
        }
        if (piece) {
            lit ? piece->Activate() : piece->UnActivate();
        }
    }
}

TileDirection BoardView::RainbowBlueDirection(int row, int col) const {
    auto* piece = dynamic_cast<ElementRainbowsNode*>(GetElementNodeAt(row, col));
    return piece ? piece->BlueDirection() : TileDirection::None;
}

void BoardView::AddRainbowsStartNode(int row, int col, TileDirection blueDirection, const TilePos& next,
                                     const TilePos& last) {
    ElementRainbowsNode* start = AddRainbowsEnd(row, col);
    auto* following = dynamic_cast<ElementRainbowsNode*>(GetElementNodeAt(next.Row, next.Col));
    if (!start || !following) {
        return;
    }
    start->UpdateIntervalNode(blueDirection, next, last);
    if (following->IsActivated()) {
        start->Activate();  // the chain is lit while its cloud moves
    }
}

}  // namespace lb
