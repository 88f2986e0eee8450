// Jigsaws and blinds: the overlays that fill up. A destroyed jigsaw box sends a picture piece into the
// first jigsaw still waiting for some; blinds collect the pieces of their kind that no goal took. A full
// overlay goes and frees the cells under it.

#include <algorithm>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/page/BlindsCfg.h"
#include "puzzle/model/page/JigsawCfg.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

constexpr float kJigsawLastHitSeconds = 0.5f;
constexpr float kJigsawRecycle = 0.25f;
constexpr float kJigsawHitSeconds = 0.4f;
// Shown, grown and flown: the piece lands this long after its box went.
constexpr float kJigsawPieceFlight = 1.05f;
constexpr float kJigsawDismissSeconds = 0.4f;
constexpr float kJigsawGoneSeconds = 0.2f;
constexpr float kJigsawGoneSound = 0.1f;
constexpr float kBlindsFlightSeconds = 1.0f;
constexpr float kBlindsDismissSeconds = 0.7f;

struct BlindsFlightRow {
    BlindsElementType First;
    BlindsElementType Last;
    GoalFlight Flight;  // a delay below 0 takes the piece's own collect delay
};

// Obstacles fly their own view to the blinds; plain pieces send their picture. The book sits between the
// boxes and the cookie, so its row comes first.
constexpr BlindsFlightRow kBlindsFlights[] = {
    {BlindsElementType::Book, BlindsElementType::Book, {true, 0.8f, {0.0f, 0.2f}, 0.66f}},
    {BlindsElementType::Normal_1, BlindsElementType::Normal_6, {false, -1.0f, {0.0f, 0.0f}, 1.0f}},
    {BlindsElementType::ColoredBox_1, BlindsElementType::Lollipop, {true, -1.0f, {0.0f, 0.0f}, 1.0f}},
};

GoalFlight BlindsFlight(BlindsElementType type, float collectDelay) {
    for (const BlindsFlightRow& row : kBlindsFlights) {
        if (type >= row.First && type <= row.Last) {
            GoalFlight flight = row.Flight;
            flight.Delay = flight.Delay < 0.0f ? collectDelay : flight.Delay;
            return flight;
        }
    }
    return {false, collectDelay, {0.0f, 0.0f}, 1.0f};
}

std::vector<TilePos> CellsOf(const std::map<int, TilePos>& points) {
    std::vector<TilePos> cells;
    for (const auto& [key, cell] : points) {
        cells.push_back(cell);
    }
    return cells;
}

}  // namespace

// Overlay cells.

void ClearController::UncoverOverlayCells(ElementCoveredType cover, const std::vector<TilePos>& cells,
                                          std::vector<ElementDataPtr>& elements, std::vector<TilePos>& empty) {
    TilePage* page = _board.Page();
    for (const TilePos& cell : cells) {
        DidClearCover(cover, cell.Row, cell.Col);
        ElementDataPtr element = page ? page->GetElementAt(cell.Row, cell.Col) : nullptr;
        if (!element || element->IsEmpty()) {
            empty.push_back(cell);
            continue;
        }
        // A piece wider than one cell is listed once; one busy with work of its own is left to it.
        if (std::find(elements.begin(), elements.end(), element) == elements.end() &&
            element->MatchStatus() == MatchStatus::None) {
            element->SetStatus(MatchStatus::Actioning);
            AddActioningElements(element);
            elements.push_back(element);
        }
    }
}

void ClearController::ReleaseOverlayCells(const std::vector<ElementDataPtr>& elements,
                                          const std::vector<TilePos>& empty) {
    ActionDidDoneWithElements(elements);
    for (const TilePos& cell : empty) {
        _board.RefillElementAt(cell.Row, cell.Col);
    }
}

// Jigsaws.

std::shared_ptr<JigsawData> ClearController::GetActiveJigsaw() const {
    TilePage* page = _board.Page();
    if (!page) {
        return nullptr;
    }
    for (const auto& jigsaw : page->JigsawDatas()) {
        if (jigsaw && !jigsaw->TargetTilePoints.empty()) {
            return jigsaw;
        }
    }
    return nullptr;
}

void ClearController::ClearJigsaw(const ElementDataPtr& element) {
    const HitTiming hit = BeginHit(element);
    if (hit.Level <= 1 || hit.ClearAll) {
        After(hit.MatchDelay, [this, element, hit] {
            element->SetElementLevel(ElementLevel::None);
            _board.PlayObstacleHit(*element, hit.Level, hit.ClearAll, false);
            ExplodeJigsaw(element);
            _board.PlaySound("ElementJigsawExplode");
            After(kJigsawLastHitSeconds, [this, element] { DidClearElementNode(element, kJigsawRecycle); });
        });
        return;
    }
    After(hit.MatchDelay, [this, element, hit] {
        element->SetElementLevel(static_cast<ElementLevel>(hit.Level - 1));
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        _board.PlayObstacleHit(*element, hit.Level, false, false);
        _board.PlaySound("ElementJigsawExplode");
        After(kJigsawHitSeconds, [this, element] {
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            ReleaseElement(element, true);
        });
    });
}

void ClearController::ExplodeJigsaw(const ElementDataPtr& element) {
    TilePage* page = _board.Page();
    std::shared_ptr<JigsawData> jigsaw = GetActiveJigsaw();
    const TilePos* pick = page && jigsaw ? jigsaw->GetRandomPoint(page->Random()) : nullptr;
    if (!pick) {
        return;  // no jigsaw is waiting: the box goes without a piece
    }
    TilePos target = *pick;
    jigsaw->AddActioningPoint(target);
    ++_actioningJigsawPieces;
    _board.PlaySound("ElementJigsawShow");
    _board.PlayJigsawPieceFlight(*jigsaw, ElementCentre(*element), target.Row, target.Col, kJigsawPieceFlight);
    After(kJigsawPieceFlight, [this, jigsaw, target] {
        _board.PlaySound("ElementJigsawLand");
        DidCollectJigsawPiece(jigsaw, target);
    });
}

void ClearController::DidCollectJigsawPiece(const std::shared_ptr<JigsawData>& jigsaw, const TilePos& target) {
    if (!jigsaw) {
        return;
    }
    --_actioningJigsawPieces;
    jigsaw->RemoveActioningPoint(target);
    _board.DidCollectJigsawPiece(*jigsaw, target.Row, target.Col);
    if (!jigsaw->IsCompleted()) {
        _board.CheckDidRepairElements();
        return;
    }
    _actioningJigsaws.push_back(jigsaw);
    std::vector<ElementDataPtr> elements;
    std::vector<TilePos> empty;
    UncoverOverlayCells(ElementCoveredType::Jigsaw, CellsOf(jigsaw->TilePoints), elements, empty);
    _board.PlayJigsawDismiss(*jigsaw);
    After(kJigsawGoneSound, [this] { _board.PlaySound("ElementJigsawDisappear"); });
    After(kJigsawDismissSeconds, [this, jigsaw, elements, empty] {
        if (TilePage* page = _board.Page()) {
            page->RemoveJigsawData(jigsaw);
        }
        ReleaseOverlayCells(elements, empty);
        After(kJigsawGoneSeconds, [this, jigsaw] {
            std::erase(_actioningJigsaws, jigsaw);
            _board.CheckDidRepairElements();
        });
    });
}

// Blinds.

bool ClearController::CheckBlindsCollect(const ElementDataPtr& element) {
    TilePage* page = _board.Page();
    BlindsElementType type = BlindsCfg::GetBlindsElementType(element.get());
    std::shared_ptr<BlindsData> blinds = page ? page->GetCollectBlinds(type) : nullptr;
    if (!blinds) {
        return false;
    }
    blinds->Collect(1);
    const MatchInfo& info = *element->MatchInfo();
    GoalFlight flight = BlindsFlight(type, info.CollectDelayTime);
    // Where the flight starts is taken now: the view may be recycled before it flies.
    glm::vec2 from = ElementCentre(*element);
    if (std::find(_actioningBlinds.begin(), _actioningBlinds.end(), blinds) == _actioningBlinds.end()) {
        _actioningBlinds.push_back(blinds);  // busy from the count on, so the board waits for the landing
    }
    After(info.MatchDelayTime, [this, blinds, element, from, flight] {
        DoBlindsCollectAnimation(blinds, element, from, flight.Delay, flight);
    });
    return true;
}

void ClearController::DoBlindsCollectAnimation(const std::shared_ptr<BlindsData>& blinds, const ElementDataPtr& element,
                                               glm::vec2 from, float delay, const GoalFlight& flight) {
    if (!blinds) {
        return;
    }
    if (std::find(_actioningBlinds.begin(), _actioningBlinds.end(), blinds) == _actioningBlinds.end()) {
        _actioningBlinds.push_back(blinds);
    }
    _board.PlayBlindsCollectFlight(*blinds, element, from, flight);
    After(delay + kBlindsFlightSeconds, [this, blinds] { DidCollectBlinds(blinds); });
}

void ClearController::DidCollectBlinds(const std::shared_ptr<BlindsData>& blinds) {
    blinds->DidCollect(1);
    _board.DidCollectBlinds(*blinds);
    _board.PlaySound("ElementBlindsCollect");
    if (blinds->CurrentCount != blinds->DisplayCount) {
        return;  // other flights to these blinds are still on their way
    }
    if (!blinds->IsCompleted()) {
        std::erase(_actioningBlinds, blinds);
        _board.CheckDidRepairElements();
        return;
    }
    std::vector<ElementDataPtr> elements;
    std::vector<TilePos> empty;
    UncoverOverlayCells(ElementCoveredType::Blinds, CellsOf(blinds->TilePoints()), elements, empty);
    _board.PlayBlindsDismiss(*blinds);
    _board.PlaySound("ElementBlindsExplode");
    After(kBlindsDismissSeconds, [this, blinds, elements, empty] {
        if (TilePage* page = _board.Page()) {
            page->RemoveBlindsData(blinds);
        }
        ReleaseOverlayCells(elements, empty);
        std::erase(_actioningBlinds, blinds);
        _board.CheckDidRepairElements();
    });
}

}  // namespace lb
