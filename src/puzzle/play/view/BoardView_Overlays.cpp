// What the board shows of released elements arriving and of the overlays that fill up: jigsaw pieces
// flying into their frame, pieces flying to the blinds that collect them, and both overlays going.

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "puzzle/model/page/BlindsCfg.h"
#include "puzzle/model/page/JigsawCfg.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/view/BoardEffects.h"
#include "puzzle/play/view/BoardView.h"
#include "puzzle/play/view/elements/ElementNode.h"
#include "puzzle/play/view/tiles/BlindsLayer.h"
#include "puzzle/play/view/tiles/JigsawLayer.h"

namespace lb {

namespace {

constexpr float kBlindsFlightSeconds = 1.0f;
constexpr float kLandSquash = 1.12f;
constexpr float kLandSeconds = 0.12f;
constexpr const char* kJigsawPieceSprite = "Jigsaw-Piece";

}  // namespace

void BoardView::PlaySpawnFlight(const ElementData& element, glm::vec2 from, float scale, float seconds, float delay) {
    PieceView* entry = FindView(element);
    if (!entry || !entry->View) {
        return;
    }
    // The view leaves its releaser small and lands on its cells with a little squash.
    Object& o = entry->View->GetObject();
    entry->HoldSeconds = delay + seconds + 2.0f * kLandSeconds;
    glm::vec2 to = entry->Piece->Position;
    o.SetLocalPosition2D(from);
    o.SetLocalScale2D({scale, scale});
    Handle<Object> h = &o;
    Sequence(&o)
        .AppendInterval(delay)
        .Append(MoveTo(h, to, seconds).Ease(Ease::OutSine))
        .Join(ScaleTo(h, 1.0f, seconds).Ease(Ease::OutSine))
        .Append(ScaleTo(h, glm::vec2(kLandSquash, 1.0f / kLandSquash), kLandSeconds).Ease(Ease::OutSine))
        .Append(ScaleTo(h, 1.0f, kLandSeconds).Ease(Ease::InOutSine));
}

void BoardView::PlayJigsawPieceFlight(const JigsawData&, glm::vec2 from, int row, int col, float seconds) {
    BoardEffects::JigsawPieceFlight(*_flightLayer, kJigsawPieceSprite, from, CellPosition(row, col), seconds);
}

void BoardView::DidCollectJigsawPiece(const JigsawData& jigsaw, int row, int col) {
    if (auto* layer = _jigsawLayer ? _jigsawLayer->Get<JigsawLayer>() : nullptr) {
        layer->DidCollect(jigsaw, row, col);
    }
    BoardEffects::ObstacleHit(*_animationLayer, CellPosition(row, col), {0.6f, 0.95f, 0.45f, 1.0f});
}

void BoardView::PlayJigsawDismiss(const JigsawData& jigsaw) {
    if (auto* layer = _jigsawLayer ? _jigsawLayer->Get<JigsawLayer>() : nullptr) {
        layer->PlayDismiss(jigsaw);
    }
}

void BoardView::PlayBlindsCollectFlight(const BlindsData& blinds, const ElementDataPtr& element, glm::vec2 from,
                                        const GoalFlight& flight) {
    auto* layer = _blindsLayer ? _blindsLayer->Get<BlindsLayer>() : nullptr;
    Object* node = layer ? layer->GetBlindsNode(blinds) : nullptr;
    Object* plate = node ? node->Find("Plate") : nullptr;
    std::string sprite = blinds.GetCollectElementSpriteName();
    if (element && flight.FlyView) {
        if (ElementNode* view = GetElementNode(*element)) {
            std::string own = view->FlightSprite();
            sprite = own.empty() ? sprite : own;
        }
        HideElementView(*element);
    }
    std::optional<glm::vec2> target;
    if (plate) {
        target = _flightLayer->WorldToLocal(plate->WorldPosition());
    }
    BoardEffects::GoalFlight(*_flightLayer, sprite, from + flight.Offset, target, flight.Delay, kBlindsFlightSeconds,
                             flight.Scale);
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

}  // namespace lb
