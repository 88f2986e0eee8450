// Yo-yos: cleared pieces of their colour fly to them and count down their number; a yo-yo whose number is
// used up waits for the board to settle and then flies to its next turning point, clearing every cell it
// passes. The leg to its last turning point takes it off the board.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Diagnostics.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/model/tiles/TileCfg.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

constexpr float kTimeTolerance = 1e-6f;
// A collected piece flies this long to its yo-yo.
constexpr float kYoYoCollectFlight = 0.8f;
// The hop before every flight, then one cell per step.
constexpr float kYoYoMovePrepare = 0.5f;
constexpr float kYoYoCellSeconds = 0.133f;
// The cell a yo-yo leaves is refilled once it has hopped off.
constexpr float kYoYoStartRefill = kYoYoMovePrepare + kYoYoCellSeconds;
// Walls are hit half a cell before the yo-yo reaches the cell behind them.
constexpr float kYoYoWallLead = 0.0665f;
constexpr float kYoYoExitEnd = 0.3f;
constexpr float kYoYoExitRecycle = 0.5f;

// Kinds that a clear-all hit always takes off the board (a special goes off), so that a mover may land where
// they stand.
constexpr std::array<ElementType, 15> kTakenForGood{
    ElementType::Normal,    ElementType::Effect,    ElementType::Book,          ElementType::Statue,
    ElementType::RingBox_1, ElementType::RingBox_2, ElementType::ColoredBox,    ElementType::Cookie,
    ElementType::Chick,     ElementType::Lollipop,  ElementType::Coins,         ElementType::Candy,
    ElementType::JamJar,    ElementType::CatHouse,  ElementType::BrokenRoomLog,
};

ElementYoYo* AsYoYo(const ElementDataPtr& element) {
    return dynamic_cast<ElementYoYo*>(element.get());
}

// Busy under another yo-yo's flight: that clear goes on, and the cell may be taken.
bool IsBeingClearedByYoYo(const ElementData& element) {
    const MatchStatus status = element.MatchStatus();
    return (status == MatchStatus::Actioning || status == MatchStatus::Clearing) &&
           element.IsClearBy() == ElementType::YoYo;
}

// The walls a step into (row, col) crosses; a diagonal step crosses all four around the corner it passes.
struct WallCrossing {
    int Row;
    int Col;
    TileDirection Side;
};

std::vector<WallCrossing> CrossedWalls(TileDirection direction, int r, int c) {
    using D = TileDirection;
    switch (direction) {
        case D::Up:
            return {{r, c, D::Down}};
        case D::Down:
            return {{r, c, D::Up}};
        case D::Left:
            return {{r, c, D::Right}};
        case D::Right:
            return {{r, c, D::Left}};
        case D::UpLeft:
            return {{r, c, D::Down}, {r, c, D::Right}, {r + 1, c + 1, D::Up}, {r + 1, c + 1, D::Left}};
        case D::UpRight:
            return {{r, c, D::Down}, {r, c, D::Left}, {r + 1, c - 1, D::Up}, {r + 1, c - 1, D::Right}};
        case D::DownLeft:
            return {{r, c, D::Up}, {r, c, D::Right}, {r - 1, c + 1, D::Down}, {r - 1, c + 1, D::Left}};
        case D::DownRight:
            return {{r, c, D::Up}, {r, c, D::Left}, {r - 1, c - 1, D::Down}, {r - 1, c - 1, D::Right}};
        default:
            return {};
    }
}

}  // namespace

bool ClearController::CanMoverTake(const ElementData& occupant, bool hayTaken) {
    if (occupant.IsEmpty()) {
        return true;
    }
    const bool covered = hayTaken ? occupant.IsCovered(ElementCoveredType::Scarf) ||
                                        occupant.IsCovered(ElementCoveredType::Blinds) ||
                                        occupant.IsCovered(ElementCoveredType::Jigsaw)
                                  : occupant.IsCovered();
    if (covered || occupant.Width() > 1 || occupant.Height() > 1 || occupant.IsPermanent()) {
        return false;
    }
    return std::find(kTakenForGood.begin(), kTakenForGood.end(), occupant.ElementType()) != kTakenForGood.end();
}

// Collection.

void ClearController::OnYoYoCollectNormalElement(ElementColor color, int row, int col, float matchDelay,
                                                 float collectDelay) {
    TilePage* page = _board.Page();
    const auto* yoyos = page ? page->GetElementYoYos(color) : nullptr;
    if (!yoyos) {
        return;
    }
    // Walk a copy: a yo-yo may leave the page's list while pieces are offered.
    std::vector<std::shared_ptr<ElementYoYo>> list = *yoyos;
    for (const auto& yoyo : list) {
        if (yoyo->IsCovered() || yoyo->CollectCount() < 1 || page->GetElementAt(yoyo->Row(), yoyo->Col()) != yoyo) {
            continue;
        }
        DoYoYoCollectAnimation(yoyo, row, col, matchDelay, collectDelay);
    }
}

void ClearController::DoYoYoCollectAnimation(const ElementDataPtr& element, int row, int col, float matchDelay,
                                             float collectDelay) {
    ElementYoYo* yoyo = AsYoYo(element);
    if (!yoyo) {
        return;
    }
    yoyo->Collect(1);
    if (element->MatchStatus() != MatchStatus::Actioning) {
        element->SetStatus(MatchStatus::Actioning);
        AddActioningElements(element);
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);  // it swells at each landing piece
    }
    auto fly = [this, element, row, col, collectDelay] {
        _board.PlayYoYoCollect(row, col, *element, collectDelay, kYoYoCollectFlight);
        After(collectDelay + kYoYoCollectFlight, [this, element] { YoYoCollectDone(element); });
    };
    if (std::fabs(matchDelay) <= kTimeTolerance) {
        fly();
    } else {
        After(matchDelay, fly);
    }
}

void ClearController::YoYoCollectDone(const ElementDataPtr& element) {
    ElementYoYo* yoyo = AsYoYo(element);
    if (!yoyo) {
        return;
    }
    yoyo->DidCollect(1);
    _board.PlaySound("ElementYoyoCollect");
    _board.PlayElementClip(*element, "Collect");
    if (yoyo->CollectCount() != yoyo->DisplayCount()) {
        return;  // more pieces are on their way
    }
    element->SetStatus(MatchStatus::None);
    RemoveActioningElements(element);
    _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
    if (yoyo->CollectCount() < 1 &&
        std::find(_waitingYoYos.begin(), _waitingYoYos.end(), element) == _waitingYoYos.end()) {
        _waitingYoYos.push_back(element);
        _board.PlaySound("ElementYoyoCollectFull");
    }
    _board.CheckDidRepairElements();
}

// Flights.

bool ClearController::CheckWaitingYoYo() {
    TilePage* page = _board.Page();
    if (!page || _waitingYoYos.empty()) {
        return false;
    }
    bool started = false;
    std::vector<ElementDataPtr> waiting = _waitingYoYos;  // a flight changes the list
    for (const ElementDataPtr& yoyo : waiting) {
        if (page->GetElementAt(yoyo->Row(), yoyo->Col()) != yoyo) {
            std::erase(_waitingYoYos, yoyo);  // it left the board another way
            continue;
        }
        started = MoveElementYoYo(yoyo) || started;
    }
    return started;
}

void ClearController::CheckYoYoExplodeTileWall(MatchingGroup& group, TileDirection direction, int row, int col,
                                               float wallDelay) {
    for (const WallCrossing& wall : CrossedWalls(direction, row, col)) {
        CheckExplodeTileWall(wall.Row, wall.Col, wallDelay, MatchType::Normal, wall.Side, group);
    }
}

bool ClearController::MoveElementYoYo(const ElementDataPtr& element) {
    TilePage* page = _board.Page();
    ElementYoYo* yoyo = AsYoYo(element);
    if (!page || !yoyo) {
        return false;
    }
    std::optional<TilePos> target = yoyo->GetNextTargetPoint();
    if (!target) {
        Diagnostics::Log(LogLevel::Warning, "yoyoData.GetNextTargetPoint() == null");
        return false;
    }
    std::vector<TilePos> path = yoyo->GetMovePoints();
    if (path.empty() || !path.back().IsEqual(target->Row, target->Col)) {
        // No path, or stops that share no row, column or diagonal (a file the editor did not write).
        Diagnostics::Log(LogLevel::Warning, "yoyoData.GetMovePoints() == null");
        return false;
    }
    // The landing cell must be free for the yo-yo: anything the flight would not take off for good keeps it
    // waiting, so that no cell ever holds two elements.
    ElementDataPtr occupant = page->GetElementAt(target->Row, target->Col);
    if (occupant && !CanMoverTake(*occupant, false)) {
        return false;
    }
    if (occupant && !occupant->IsStatusMatchable(true) && !IsBeingClearedByYoYo(*occupant)) {
        Diagnostics::Log(LogLevel::Warning, "溜溜球目标点的元素，正在动画中，异常情况");
        return false;
    }

    auto group = std::make_shared<MatchingGroup>();
    const TileDirection direction = yoyo->YoYoDirection();
    for (std::size_t i = 0; i < path.size(); ++i) {
        const int row = path[i].Row;
        const int col = path[i].Col;
        const bool onTarget = path[i].IsEqual(target->Row, target->Col);
        const float d = kYoYoStartRefill + kYoYoCellSeconds * static_cast<float>(i);
        TileData* tile = page->GetTileAt(row, col);
        ElementDataPtr there = page->GetElementAt(row, col);
        if (tile && tile->TopCover && !page->IsCoveredImmovable(row, col)) {
            const std::shared_ptr<TileCover> hay = tile->TopCover;
            if (hay->CoverLevel() != TileCoverLevel::None && hay->IsClearable(MatchType::None) &&
                hay->GetMatchingCoverQueue().CheckMatchingValid()) {
                hay->ClearAll = true;
                group->AddMatchingTopCover(hay, MatchType::Normal, d);
                if (there) {
                    there->ClearCovered(ElementCoveredType::Hay);
                }
                for (TileDirection side :
                     {TileDirection::Up, TileDirection::Left, TileDirection::Down, TileDirection::Right}) {
                    if (auto wall = page->GetTileWall(row, col, side)) {
                        wall->ClearCovered(ElementCoveredType::Hay);
                    }
                }
            }
        }
        CheckExplodeScarf(row, col, d, MatchType::Normal, *group);
        CheckYoYoExplodeTileWall(*group, direction, row, col, d - kYoYoWallLead);
        if (!there || there == element || there->IsEmpty() || !there->IsClearable()) {
            continue;
        }
        if (there->IsStatusMatchable(true)) {
            there->MatchInfo()->MatchDelayTime = d;
            there->ClearAll = true;
            there->SetClearByElement(ElementType::YoYo);
            if (onTarget) {
                // Taken off the page now, so that the yo-yo can stand here; its clear goes on without refilling.
                if (_board.IsSelected(*there)) {
                    _board.ClearTouchesAndSelects();
                }
                there->ClearBySpecial = true;
                page->RemvoeSpecialElement(there.get());
                page->RemoveElement(there);
            }
            group->AddMatchingElement(there, MatchType::Normal, true);
            _board.CheckGameCollection(*there, d);
        } else if (onTarget && IsBeingClearedByYoYo(*there)) {
            // Another yo-yo's flight is clearing it: it goes on, but no longer frees the cell.
            RemoveActioningElements(there);
            there->ClearBySpecial = true;
            page->RemvoeSpecialElement(there.get());
            page->RemoveElement(there);
        }
        if (group->Contains(there.get())) {
            if (there->ElementType() == ElementType::Refrigerator) {
                there->MatchInfo()->AddExplodedTile(row, col);
            } else if (auto* skirt = dynamic_cast<ElementSkirt*>(there.get())) {
                skirt->SetMatchColor(ElementColor::Random);
            }
        }
    }
    ClearMatchingGroup(group);

    const TilePos start = element->TilePos();
    const int turningPoints = static_cast<int>(yoyo->TurningPoints().size());
    const float flight = kYoYoCellSeconds * static_cast<float>(path.size());
    page->RemoveElement(element);
    After(kYoYoStartRefill, [this, start] { RepairElementAt(start.Row, start.Col); });
    element->SetTilePos(*target);
    page->SetElement(element);
    _board.MoveElementNode(*element, start);
    element->SetStatus(MatchStatus::Actioning);
    AddActioningElements(element);
    _board.PlayElementClip(*element, "StartMove");  // its view leaves the pieces for the flight
    _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);

    const glm::vec2 to = _board.GetTilePosition(target->Row, target->Col);
    const bool turns = turningPoints > 2;
    After(kYoYoMovePrepare, [this, element, to, flight, turns] {
        _board.PlaySound(turns ? "ElementYoyoFly" : "ElementYoyoFinalFly");
        _board.TravelElementView(*element, to, flight, true);
        After(flight, [this, element, turns] {
            if (turns) {
                ElementYoYo* y = AsYoYo(element);
                if (y) {
                    y->DidMoveFinished();
                }
                _board.PlayElementClip(*element, "Land");
                _board.PlaySound("ElementYoyoCollectTurn");
                _board.ReturnElementView(*element);  // among the pieces of its new cell
                // A turning point that asks for no pieces sends it on at the next settle.
                if (!y || y->CollectCount() > 0) {
                    std::erase(_waitingYoYos, element);
                }
                element->SetStatus(MatchStatus::None);
                RemoveActioningElements(element);
                _board.CheckDidRepairElements();
                return;
            }
            _board.PlayElementClip(*element, "Disappear");
            After(kYoYoExitEnd, [this, element] {
                std::erase(_waitingYoYos, element);
                DidClearElementNode(element, kYoYoExitRecycle);
            });
        });
    });
    return true;
}

}  // namespace lb
