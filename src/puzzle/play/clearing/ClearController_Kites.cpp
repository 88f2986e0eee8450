// Kites and clouds: a hit gives them a step along their path, taken once the board settles. A kite clears
// the cell it flies onto and is collected at the end of its path; a cloud moves onto the next rainbow of
// its chain, and the two clouds of a chain are collected together when they meet.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Diagnostics.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/tiles/TileCfg.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

constexpr float kPathStepSeconds = 0.18f;
constexpr float kKiteHitDelay = 0.09f;
constexpr float kKiteWallDelay = 0.045f;
constexpr float kPathCollectSeconds = 0.3f;
constexpr float kRainbowRecycle = 0.06f;
// The kite's line follows it a cell at a time: the piece it leaves goes after the first beat, the piece it
// takes after the second, when the line starts again from its new cell.
constexpr float kKiteLineStep = 0.06f;
// A cloud's trail: the start piece under it moves on with it after this beat.
constexpr float kCloudTrailSeconds = 0.06f;
// A chain longer than the cloud's cell and the other cloud's still has a rainbow between them.
constexpr std::size_t kTrailWithRainbow = 2;

PathStepElement* AsPathStep(const ElementDataPtr& element) {
    return dynamic_cast<PathStepElement*>(element.get());
}

void AddOnce(std::vector<ElementDataPtr>& list, const ElementDataPtr& element) {
    if (std::find(list.begin(), list.end(), element) == list.end()) {
        list.push_back(element);
    }
}

// The way from one cell to a neighbouring one; None for a cell that is no neighbour.
TileDirection DirectionTowards(const TilePos& from, const TilePos& to) {
    const bool neighbours = std::abs(to.Row - from.Row) + std::abs(to.Col - from.Col) == 1;
    return neighbours ? TileConvert::GetDirection(&from, &to) : TileDirection::None;
}

// The wall between two neighbouring cells, on the side of `to` that faces `from`; none for other cells.
std::optional<TileDirection> SideFacing(const TilePos& from, const TilePos& to) {
    const TileDirection way = DirectionTowards(from, to);
    if (way == TileDirection::None) {
        return std::nullopt;
    }
    return TileConvert::ReverseDirection(way);
}

}  // namespace

// Hits.

void ClearController::ClearKite(const ElementDataPtr& element) {
    PathStepElement* kite = AsPathStep(element);
    if (!kite) {
        ClearNormalElement(element);
        return;
    }
    const float delay = element->MatchInfo()->MatchDelayTime;
    kite->AddMoveSteps(1);
    element->ClearMatchInfo();
    element->SetStatus(MatchStatus::None);
    const bool clouds = element->ElementType() == ElementType::Clouds;
    AddOnce(clouds ? _waitingClouds : _waitingKites, element);
    After(delay, [this, element, clouds] {
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        _board.PlayElementClip(*element, "Activate");
        if (!clouds) {
            _board.PlaySound("ElementKiteActivate");
        } else {
            _board.LightRainbowChain(*element, true);
        }
        _board.CheckDidRepairElements();
    });
}

void ClearController::ClearClouds(const ElementDataPtr& element) {
    ClearKite(element);
}

bool ClearController::CheckWaitingKites() {
    bool started = false;
    std::vector<ElementDataPtr> waiting = _waitingKites;  // a step changes the list
    for (const ElementDataPtr& kite : waiting) {
        started = MoveElementKite(kite, false) || started;
    }
    return started;
}

bool ClearController::CheckWaitingClouds() {
    bool started = false;
    std::vector<ElementDataPtr> waiting = _waitingClouds;
    for (const ElementDataPtr& clouds : waiting) {
        started = MoveElementClouds(clouds, false) || started;
    }
    return started;
}

// The start of a kite's or a cloud's step: the cell it moves to, or none when it cannot move now (with
// `checkRepair`, a step that cannot follow the last one runs the settle check instead).
std::optional<TilePos> ClearController::BeginPathStep(const ElementDataPtr& element,
                                                      std::vector<ElementDataPtr>& waiting, bool checkRepair) {
    TilePage* page = _board.Page();
    PathStepElement* mover = AsPathStep(element);
    if (!page || !mover || mover->MoveSteps() < 1) {
        return std::nullopt;
    }
    if (page->GetElementAt(element->Row(), element->Col()) != element) {
        std::erase(waiting, element);  // it left the board another way
        return std::nullopt;
    }
    std::optional<TilePos> target = mover->NextTargetPoint();
    if (!target) {
        Diagnostics::Log(LogLevel::Warning, element->ElementType() == ElementType::Clouds
                                                ? "MoveElementClouds => NextTargetPoint is NULL"
                                                : "MoveElementKite => NextTargetPoint is NULL");
    }
    if (!target && checkRepair) {
        _board.CheckDidRepairElements();
    }
    return target;
}

// Kites.

bool ClearController::MoveElementKite(const ElementDataPtr& element, bool checkRepair) {
    std::optional<TilePos> target = BeginPathStep(element, _waitingKites, checkRepair);
    if (!target) {
        return false;
    }
    TilePage* page = _board.Page();
    PathStepElement* kite = AsPathStep(element);
    auto refuse = [this, checkRepair] {
        if (checkRepair) {
            _board.CheckDidRepairElements();
        }
        return false;
    };
    const TilePos from = element->TilePos();
    const TilePos to = *target;
    if (page->IsCoveredImmovable(to.Row, to.Col)) {
        return refuse();
    }
    TileData* tile = page->GetTileAt(to.Row, to.Col);
    std::shared_ptr<TileCover> hay;
    if (tile && tile->TopCover && tile->TopCover->CoverLevel() != TileCoverLevel::None &&
        tile->TopCover->IsClearable(MatchType::None) && tile->TopCover->GetMatchingCoverQueue().CheckMatchingValid()) {
        hay = tile->TopCover;
    }
    // The kite takes the cell only from what its step ends for good, an unlocked milkshake (which changes
    // places with it) or its spool; anything else keeps it waiting, so that no cell holds two elements.
    ElementDataPtr occupant = page->GetElementAt(to.Row, to.Col);
    bool swapMilkshake = false;
    bool takeSpool = false;
    if (occupant && !occupant->IsEmpty()) {
        if (!occupant->IsStatusMatchable(true)) {
            return refuse();
        }
        const ElementType type = occupant->ElementType();
        if (type == ElementType::Milkshake && occupant->IsLocked()) {
            Diagnostics::Log(LogLevel::Warning, "MoveElementKite => 带锁的奶昔，目前不支持");
            return refuse();
        }
        swapMilkshake = type == ElementType::Milkshake && !occupant->IsCovered();
        takeSpool = type == ElementType::Spool && !occupant->IsCovered();
        if (!swapMilkshake && !takeSpool && !CanMoverTake(*occupant, hay != nullptr)) {
            if (!occupant->IsClearable()) {
                Diagnostics::Log(LogLevel::Warning, "MoveElementKite => [" + std::string(ElementTypeName(type)) +
                                                        "] targetElementNode.ElementData.IsClearable() is false");
            }
            return refuse();
        }
    }

    auto group = std::make_shared<MatchingGroup>();
    if (hay) {
        hay->ClearAll = true;
        group->AddMatchingTopCover(hay, MatchType::Normal, kKiteHitDelay);
        if (occupant) {
            occupant->ClearCovered(ElementCoveredType::Hay);
        }
        for (TileDirection side : {TileDirection::Up, TileDirection::Left, TileDirection::Down, TileDirection::Right}) {
            if (auto wall = page->GetTileWall(to.Row, to.Col, side)) {
                wall->ClearCovered(ElementCoveredType::Hay);
            }
        }
    }
    if (std::optional<TileDirection> side = SideFacing(from, to)) {
        CheckExplodeTileWall(to.Row, to.Col, kKiteWallDelay, MatchType::Normal, *side, *group);
    }
    if (occupant && !occupant->IsEmpty() && !swapMilkshake && !takeSpool) {
        if (_board.IsSelected(*occupant)) {
            _board.ClearTouchesAndSelects();
        }
        page->RemoveElement(occupant);
        page->RemvoeSpecialElement(occupant.get());
        occupant->ClearAll = true;
        occupant->ClearBySpecial = true;  // its clear goes on without freeing the cell
        occupant->MatchInfo()->MatchDelayTime = kKiteHitDelay;
        group->AddMatchingElement(occupant, MatchType::Normal, true);
    }
    _board.CheckGameCollection(*group, to.Row, to.Col, 0.0f);
    ClearMatchingGroup(group);

    page->RemoveElement(element);
    if (swapMilkshake) {
        page->RemoveElement(occupant);
        occupant->SetTilePos(from);
        page->SetElement(occupant);
        occupant->SetStatus(MatchStatus::Actioning);
        AddActioningElements(occupant);
        After(kPathStepSeconds, [this, occupant, from] {
            occupant->SetStatus(MatchStatus::None);
            RemoveActioningElements(occupant);
            CheckCollectMilkshake(occupant);
            RepairElementAt(from.Row, from.Col);
        });
    } else if (takeSpool) {
        page->RemoveElement(occupant);
        occupant->SetStatus(MatchStatus::Cleared);
        _board.RemoveElementView(occupant, kPathStepSeconds);
    }
    element->SetTilePos(to);
    page->SetElement(element);
    if (swapMilkshake) {
        _board.SwapElementNodes(*element, *occupant);
        _board.TravelElementView(*occupant, _board.GetTilePosition(from.Row, from.Col), kPathStepSeconds, false);
    } else {
        _board.MoveElementNode(*element, from);
    }
    element->SetStatus(MatchStatus::Actioning);
    AddActioningElements(element);
    kite->MoveOneStep();
    _board.PlaySound("ElementKiteMove");
    DrawKiteLineStep(from, to, kite->NextTargetPoint());
    _board.TravelElementView(*element, _board.GetTilePosition(to.Row, to.Col), kPathStepSeconds, false);

    After(kPathStepSeconds, [this, element, from] {
        RepairElementAt(from.Row, from.Col);
        element->SetStatus(MatchStatus::None);
        RemoveActioningElements(element);
        PathStepElement* k = AsPathStep(element);
        if (k && k->NextTargetPoint()) {
            if (k->MoveSteps() > 0) {
                MoveElementKite(element, true);
                return;
            }
            std::erase(_waitingKites, element);
            _board.PlayElementClip(*element, "Reset");
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            _board.CheckDidRepairElements();
            return;
        }
        // The end of its path, with steps left or not: it stays raised while it goes.
        std::erase(_waitingKites, element);
        _board.PlayElementClip(*element, "Reset");
        if (CheckElementCollect(element).Goal) {
            _board.PlaySound("ElementKiteCollect");
            element->SetStatus(MatchStatus::Actioning);
            AddActioningElements(element);
            After(kPathCollectSeconds, [this, element] { DidClearElementNode(element, 0.0f); });
        } else {
            _board.PlayElementClip(*element, "Leave");
            DidClearElementNode(element, 0.0f);
        }
    });
    return true;
}

void ClearController::DrawKiteLineStep(const TilePos& from, const TilePos& to, std::optional<TilePos> next) {
    After(kKiteLineStep, [this, from] { _board.RemoveKiteLine(from.Row, from.Col); });
    After(2.0f * kKiteLineStep, [this, to, next] {
        _board.RemoveKiteLine(to.Row, to.Col);
        if (next) {
            _board.CreateKiteLine(to.Row, to.Col, DirectionTowards(to, *next));
        }
    });
}

// Clouds.

bool ClearController::MoveElementClouds(const ElementDataPtr& element, bool checkRepair) {
    std::optional<TilePos> target = BeginPathStep(element, _waitingClouds, checkRepair);
    if (!target) {
        return false;
    }
    TilePage* page = _board.Page();
    PathStepElement* clouds = AsPathStep(element);
    const TilePos from = element->TilePos();
    const TilePos to = *target;
    ElementDataPtr rainbow = page->GetElementAt(to.Row, to.Col);
    if (!rainbow || rainbow->ElementType() != ElementType::Rainbows) {
        if (checkRepair) {
            _board.CheckDidRepairElements();
        }
        return false;  // never onto the other cloud or off the chain
    }
    const TileDirection blue = _board.RainbowBlueDirection(to.Row, to.Col);  // before the piece goes
    page->RemoveElement(rainbow);
    rainbow->SetStatus(MatchStatus::Cleared);
    _board.RemoveElementView(rainbow, kRainbowRecycle);
    page->RemoveElement(element);
    element->SetTilePos(to);
    page->SetElement(element);
    _board.MoveElementNode(*element, from);
    element->SetStatus(MatchStatus::Actioning);
    AddActioningElements(element);
    clouds->MoveOneStep();
    MoveCloudsTrail(from, to, blue, clouds->TargetPoints());
    _board.TravelElementView(*element, _board.GetTilePosition(to.Row, to.Col), kPathStepSeconds, false);

    After(kPathStepSeconds, [this, element, from] {
        RepairElementAt(from.Row, from.Col);
        TilePage* page = _board.Page();
        auto* c = dynamic_cast<ElementClouds*>(element.get());
        if (!page || !c || c->IsCollecting || page->GetElementAt(element->Row(), element->Col()) != element) {
            return;  // already met and counted, or gone
        }
        _board.PlayElementClip(*element, "Land");
        element->SetStatus(MatchStatus::None);
        RemoveActioningElements(element);
        // At rest: out of the waiting list, its chain dark, and the board may settle.
        auto rest = [this, element, c] {
            std::erase(_waitingClouds, element);
            c->ClearMoveSteps();
            _board.PlayElementClip(*element, "Reset");
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            _board.LightRainbowChain(*element, false);
            _board.CheckDidRepairElements();
        };
        std::optional<TilePos> next = c->NextTargetPoint();
        if (!next) {
            Diagnostics::Log(LogLevel::Warning, "ElementClouds的下一个目标点为null，请检查");
            rest();
            return;
        }
        ElementDataPtr there = page->GetElementAt(next->Row, next->Col);
        const bool rainbowNext = there && there->ElementType() == ElementType::Rainbows;
        const bool cloudsNext = there && there->ElementType() == ElementType::Clouds;
        if (!rainbowNext && !cloudsNext) {
            Diagnostics::Log(LogLevel::Warning, "ElementClouds的下一个目标点上不为云朵或彩虹，请检查");
            rest();
            return;
        }
        if (rainbowNext || there->MatchStatus() != MatchStatus::None) {
            if (c->MoveSteps() > 0) {
                MoveElementClouds(element, true);
            } else {
                rest();
            }
            return;
        }
        // The two clouds meet and both leave, their chain's ends with them: a moment later when the one met
        // counts for the goal.
        const bool arrivedCounted = CheckElementCollect(element).Goal;
        const bool metCounted = CheckElementCollect(there).Goal;
        std::erase(_waitingClouds, element);
        std::erase(_waitingClouds, there);
        for (const ElementDataPtr& pair : {element, there}) {
            _board.RemoveRainbowsStartNode(pair->Row(), pair->Col());
        }
        auto end = [this, element, there] {
            DidClearElementNode(element, 0.0f);
            DidClearElementNode(there, 0.0f);
        };
        if (!metCounted) {
            if (!arrivedCounted) {
                _board.PlayElementClip(*element, "Leave");  // one that counted flies to the goal instead
            }
            _board.PlayElementClip(*there, "Leave");
            end();
            return;
        }
        for (const ElementDataPtr& pair : {element, there}) {
            if (auto* met = dynamic_cast<ElementClouds*>(pair.get())) {
                met->IsCollecting = true;
            }
            _board.PlayElementClip(*pair, "Collect");
            pair->SetStatus(MatchStatus::Actioning);
            AddActioningElements(pair);
        }
        After(kPathCollectSeconds, end);
    });
    return true;
}

// The trail step: the start piece under the cloud moves on with it, unless only the other cloud's cell is left
// ahead. `path` is the cloud's path from its new cell.
void ClearController::MoveCloudsTrail(const TilePos& from, const TilePos& to, TileDirection blue,
                                      const std::vector<TilePos>& path) {
    std::optional<TilePos> next;
    if (path.size() > kTrailWithRainbow) {
        next = path[1];
    }
    After(kCloudTrailSeconds, [this, from, to, blue, next] {
        _board.RemoveRainbowsStartNode(from.Row, from.Col);
        if (next) {
            _board.AddRainbowsStartNode(to.Row, to.Col, blue, *next, from);
        }
    });
}

}  // namespace lb
