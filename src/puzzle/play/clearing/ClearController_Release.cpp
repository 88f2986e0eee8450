// Kinds that release new elements onto drop cells: the pinata's candies, the crystal ball's pieces, the
// juicer's milkshakes and the safe's gold bullion; where they land and how they replace what stood there.

#include <algorithm>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/elements/ElementFactory.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/elements/kinds/ElementNormal.h"
#include "puzzle/model/elements/kinds/LayeredElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/page/PokerGeneratorCfg.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

// Turns hits on releasing pieces into timed steps that place new elements on other cells. A clear
// method usually calls BeginHit at once and does the rest in nested After callbacks, which end by
// releasing the piece or removing it. SpawnElement and ExplodePoker draw cells through
// DrawTargetCell, which works down the graded lists in a DropDraw and refills them from
// GetElementTargetPoints. Juicers that find no cell wait in _waitingJuicers for
// CheckWaitingJuicers, and _collectingBullion keeps the safes' count of needed bullion right while
// collected pieces are still leaving.
constexpr float kSpawnFlight = 0.6f;
constexpr float kSpawnSettle = 0.1f;
// The old view goes this long before the newcomer lands: with a delay of 0.4 s it is removed at
// 0.38 s.
constexpr float kRecycleBeforeLanding = 0.02f;
constexpr int kPinataCandies = 3;
constexpr float kCandyDelay = 0.08f;
constexpr float kCandyGoalStep = 0.1f;
constexpr float kPinataRecycle = 0.5f;
constexpr float kCrystalBurstWait = 0.9f;
constexpr float kCrystalResetWait = 0.4f;
constexpr float kCrystalChargeWait = 0.5f;
constexpr float kJuicerFireWait = 1.0f;
constexpr float kJuicerChargeWait = 0.5f;
constexpr float kJuicerDisappear = 0.2f;
constexpr float kJuicerLeave = 0.3f;
constexpr float kJuicerRecycle = 0.85f;
constexpr float kJuicerReleaseWait = 0.7f;
constexpr int kJuicerLists = 3;
constexpr float kSafeSpawnDelta = 0.001f;

// Where a released element's view starts, from the releasing element, and at what scale.
struct SpawnLook {
    ElementType Source;
    glm::vec2 Offset;
    float Scale;
};
constexpr SpawnLook kSpawnLooks[] = {
    {ElementType::CrystalBall, {0.0f, 0.9f}, 0.35f},
    {ElementType::Pinata, {0.0f, 0.0f}, 0.35f},
    {ElementType::Juicer, {0.0f, -0.43f}, 0.85f},
    {ElementType::Safe, {0.0f, 0.0f}, 0.35f},
};

// Sorts one cell into the list that fits its occupant, or into none when the tile is empty,
// covered or refused by the dropper. The lists stay apart because DrawTargetCell uses them up in a
// fixed order.
void Grade(const TilePage& page, const ElementData& dropper, int row, int col, DropTargets& out) {
    if (page.IsTileEmpty(row, col) || page.IsCovered(row, col)) {
        return;
    }
    ElementDataPtr element = page.GetElementAt(row, col);
    if (!dropper.IsTargetElementValid(element.get())) {
        return;
    }
    TilePos cell(row, col);
    if (!element || element->IsEmpty()) {
        out.Empty.push_back(cell);
    } else if (element->IsStatusMatchable(true)) {
        out.Idle.push_back(cell);
    } else {
        out.Clearing.push_back(cell);
    }
}

bool Listed(const DropTargets& targets, const TilePos& cell) {
    for (const auto* list : {&targets.Idle, &targets.Empty, &targets.Clearing}) {
        if (std::find(list->begin(), list->end(), cell) != list->end()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Drop targets.

DropTargets ClearController::GetElementTargetPoints(const ElementData& dropper, bool checkDefault,
                                                    bool checkRandom) const {
    // checkDefault wins over checkRandom, and with neither set the dropper's own list is read. A
    // list that is not configured gives an empty result, which makes DrawTargetCell move on to its
    // next source.
    DropTargets out;
    TilePage* page = _board.Page();
    if (!page || !page->TilePageCfg()) {
        return out;
    }
    // Cake rolls share the list configured for cake boxes.
    ElementType lookup = dropper.ElementType() == ElementType::CakeRoll ? ElementType::CakeBox : dropper.ElementType();
    const TargetPointCfg* list = nullptr;
    if (checkDefault) {
        list = page->TilePageCfg()->GetTargetPointCfg(lookup, dropper.GetDefaultTargetPointCfgID());
    } else if (checkRandom) {
        if (dropper.ElementType() == ElementType::Juicer) {
            return GetJuicerTargetPointsRandom(dropper);
        }
        // The random stage has no list: every cell of the current page range is graded.
        for (int row = page->CurrentRowBegin(); row <= page->CurrentRowEnd(); ++row) {
            for (int col = page->CurrentColBegin(); col <= page->CurrentColEnd(); ++col) {
                Grade(*page, dropper, row, col, out);
            }
        }
        return out;
    } else {
        list = page->TilePageCfg()->GetTargetPointCfg(lookup, dropper.GetTargetPointCfgID());
    }
    if (list) {
        for (const TilePos& cell : list->TargetPoints) {
            Grade(*page, dropper, cell.Row, cell.Col, out);
        }
    }
    return out;
}

// Gathers cells that lead to an exit: from each exit tile it climbs against gravity and grades
// cells until something blocks the way.
DropTargets ClearController::GetJuicerTargetPointsRandom(const ElementData& juicer) const {
    DropTargets out;
    TilePage* page = _board.Page();
    if (!page) {
        return out;
    }
    for (int row = page->CurrentRowBegin(); row <= page->CurrentRowEnd(); ++row) {
        for (int col = page->CurrentColBegin(); col <= page->CurrentColEnd(); ++col) {
            TileData* tile = page->GetTileAt(row, col);
            if (!tile || tile->TileType != TileType::Exit) {
                continue;
            }
            // Walk against gravity from the exit; a cycle of gravities cannot run for ever.
            int steps = page->TotalRowNum() * page->TotalColNum() + 1;
            // The step budget is one more than the page's cells, 82 on a 9 by 9 page, so a walk
            // without a loop ends by itself first.
            while (tile && !tile->IsEmpty() && steps-- > 0) {
                int r = tile->Row();
                int c = tile->Col();
                ElementDataPtr element = page->GetElementAt(r, c);
                // A listed cell was reached before, from another exit or by this walk, so the way
                // above it needs no second visit.
                if (Listed(out, TilePos(r, c)) || (element && element->IsPermanent())) {
                    break;
                }
                // Graded before the wall test: the cell below a wall still counts, only those
                // beyond it are left out.
                Grade(*page, juicer, r, c, out);
                TileDirection up = TileConvert::TransformDirection(tile->TileGravity, TileDirection::Up);
                auto wall = page->GetTileWall(r, c, up);
                // A wall ends the climb only if it blocks and cannot be cleared; a portal entry
                // ends it too.
                if ((wall && wall->IsBlocking() && !wall->IsClearable()) || tile->TilePortalEnter) {
                    break;
                }
                TileConvert::TransformTilePos(tile->TileGravity, TileDirection::Up, r, c);
                tile = page->GetTileAt(r, c);
            }
        }
    }
    return out;
}

// Draws one random cell and erases it from its list, so the same DropDraw can be passed in for the
// next piece. When the lists run dry they are refilled from the default list and then from the
// random scan, each at most once; after that the result is empty.
std::optional<TilePos> ClearController::DrawTargetCell(const ElementData& dropper, DropDraw& draw) {
    TilePage* page = _board.Page();
    if (!page) {
        return std::nullopt;
    }
    while (true) {
        // Idle pieces are replaced first, then bare cells, and pieces that are busy only as a last
        // choice.
        for (auto* list : {&draw.Targets.Idle, &draw.Targets.Empty, &draw.Targets.Clearing}) {
            if (!list->empty()) {
                size_t i = static_cast<size_t>(page->Random().IntBetween(0, static_cast<int>(list->size()) - 1));
                TilePos cell = (*list)[i];
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                return cell;
            }
        }
        // With own and default ids equal the default stage would read the same list again, so it
        // goes straight to the random stage.
        if (!draw.DefaultTried && dropper.GetTargetPointCfgID() != dropper.GetDefaultTargetPointCfgID()) {
            draw.DefaultTried = true;
            draw.Targets = GetElementTargetPoints(dropper, true, false);
        } else if (!draw.RandomTried) {
            draw.DefaultTried = true;
            draw.RandomTried = true;
            draw.Targets = GetElementTargetPoints(dropper, false, true);
        } else {
            return std::nullopt;
        }
    }
}

// Spawning.

ElementDataPtr ClearController::CreateNewElement(const ElementData& source, int row, int col) const {
    switch (source.ElementType()) {
        case ElementType::CrystalBall:
            return ElementFactory::CreateNormal(row, col, source.ElementColor());
        case ElementType::Pinata:
            return std::make_shared<ElementCandy>(row, col);
        case ElementType::Juicer:
            return std::make_shared<ElementMilkshake>(row, col);
        case ElementType::Safe:
            return std::make_shared<ElementBullion>(row, col);
        default:
            return nullptr;
    }
}

// Takes the occupant off the page at once to make room, while its view stays until just before the
// delay is over.
void ClearController::ClearElementBySpecial(int row, int col, float delay) {
    TilePage* page = _board.Page();
    ElementDataPtr occupant = page ? page->GetElementAt(row, col) : nullptr;
    if (!occupant) {
        return;
    }
    if (_board.IsSelected(*occupant)) {
        _board.ClearTouchesAndSelects();
    }
    if (occupant->MatchStatus() == MatchStatus::Clearing) {
        // Its own clear goes on, but no longer frees the cell or ends the new element's busy state.
        RemoveActioningElements(occupant);
        occupant->ClearBySpecial = true;
    } else {
        // Only a piece that was not already clearing is offered to the goals here and has its view
        // removed; the other branch leaves both to the clear in progress.
        _board.CheckGameCollection(*occupant, delay);
        _board.RemoveElementView(occupant, std::max(0.0f, delay - kRecycleBeforeLanding));
    }
    occupant->SetStatus(MatchStatus::Cleared);
    page->RemoveElement(occupant);
    page->RemvoeSpecialElement(occupant.get());
}

// Places up to capacity new elements and returns how many found no cell: 3 asked with 2 cells to
// be had gives 1. Callers decide what becomes of the remainder.
int ClearController::SpawnElement(const ElementDataPtr& source, int capacity, float time, float delay) {
    TilePage* page = _board.Page();
    if (capacity < 1 || !source || !page) {
        return capacity;
    }
    const SpawnLook* look = nullptr;
    for (const SpawnLook& l : kSpawnLooks) {
        look = l.Source == source->ElementType() ? &l : look;
    }
    glm::vec2 from = ElementCentre(*source) + (look ? look->Offset : glm::vec2(0.0f));
    float scale = look ? look->Scale : 1.0f;
    DropDraw draw;
    draw.Targets = GetElementTargetPoints(*source, false, false);
    std::vector<ElementDataPtr> spawned;
    while (capacity > 0) {
        std::optional<TilePos> cell = DrawTargetCell(*source, draw);
        if (!cell) {
            break;
        }
        ElementDataPtr element = CreateNewElement(*source, cell->Row, cell->Col);
        if (!element) {
            continue;
        }
        PlaceReleasedElement(element, from, scale, time, time + delay, delay);
        spawned.push_back(element);
        --capacity;
    }
    // The new elements are checked together once they have landed; for a pinata that is after 0.6
    // + 0.08 + 0.1 = 0.78 s.
    DelayCheckActionElements(spawned, time + delay + kSpawnSettle);
    return capacity;
}

// Pinata, candy, crystal ball.

void ClearController::ClearPinata(const ElementDataPtr& element) {
    const HitTiming hit = BeginHit(element);
    // The last level, or a hit that clears everything, breaks the pinata; other hits only take one
    // level.
    if (hit.Level <= 1 || hit.ClearAll) {
        After(hit.MatchDelay, [this, element, hit] {
            element->SetElementLevel(ElementLevel::None);
            _board.PlayObstacleHit(*element, hit.Level, hit.ClearAll, false);
            int left = SpawnElement(element, kPinataCandies, kSpawnFlight, kCandyDelay);
            // Candies that found no cell fly straight to the goal while it needs them.
            GameData* data = _board.Data();
            for (int i = 0; i < left; ++i) {
                // Asked again for each candy, because the one before may have met the goal.
                if (data && data->Goal && data->Goal->CanCollect(GoalType::Candy)) {
                    data->Goal->CollectGoal(GoalType::Candy, 1);
                    FlyGoalIcon(GoalType::Candy, element->Row(), element->Col(),
                                kCandyDelay + kCandyGoalStep * static_cast<float>(i));
                }
            }
            _board.PlaySound("ElementPinataExplode");
            After(hit.ClearDelay + kNormalClearSeconds,
                  [this, element] { DidClearElementNode(element, kPinataRecycle); });
        });
        return;
    }
    After(hit.MatchDelay, [this, element, hit] {
        element->SetElementLevel(static_cast<ElementLevel>(hit.Level - 1));
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        _board.PlayObstacleHit(*element, hit.Level, false, false);
        _board.PlaySound("ElementPinataMatch");
        After(hit.ClearDelay + kNormalClearSeconds, [this, element] {
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            ReleaseElement(element, true);
        });
    });
}

void ClearController::ClearCandy(const ElementDataPtr& element) {
    ClearCollectedPiece(element, "ElementCandyCollect");
}

// The goal is settled at once, before the delays, and the result decides the look: a collected
// piece skips the ordinary clear effect. The clear delay is copied out because the callbacks run
// after the local info reference has gone.
void ClearController::ClearCollectedPiece(const ElementDataPtr& element, const char* sound) {
    element->SetStatus(MatchStatus::Clearing);
    AddActioningElements(element);
    const MatchInfo& info = *element->MatchInfo();
    float clearDelay = info.ClearDelayTime;
    bool collected = CheckElementCollect(element).Any();
    After(info.MatchDelayTime, [this, element, collected, clearDelay, sound] {
        if (!collected) {
            _board.PlayNormalClear(*element);
        }
        _board.PlaySound(sound);
        After(clearDelay + kNormalClearSeconds, [this, element] { DidClearElementNode(element, 0.0f); });
    });
}

void ClearController::ClearCrystalBall(const ElementDataPtr& element) {
    GameData* data = _board.Data();
    // In the bonus phase ball is null as well, so one test covers both this and a piece of another
    // kind; neither reaches BeginHit.
    auto* ball = data && data->Status == GameStatus::BonusEffect ? nullptr : AsKind<ElementCrystalBall>(element);
    if (!ball) {
        element->SetStatus(MatchStatus::None);  // no effect in the bonus phase
        return;
    }
    const HitTiming hit = BeginHit(element);
    // A ball below kBurstCharge only gains one charge per hit; the hit after it reaches that value
    // bursts it.
    if (ball->ProgressIndex >= ElementCrystalBall::kBurstCharge) {
        // ball is a bare pointer into element; the callbacks capture both, so the shared pointer
        // keeps it alive through all the waits.
        After(hit.MatchDelay, [this, element, ball] {
            _board.PlaySound("ElementCrystalBallMatch");
            ball->ProgressIndex = ElementCrystalBall::kBurstCharge + 1;
            _board.PlayElementClip(*element, "Explode");
            After(kCrystalBurstWait, [this, element, ball] {
                _board.PlaySound("ElementCrystalBallExplode");
                int capacity = element->Capacity() < 1 ? ElementCfg::kCrystalBallCapacity : element->Capacity();
                SpawnElement(element, capacity, kSpawnFlight, 0.0f);
                After(kCrystalResetWait, [this, element, ball] {
                    ball->ProgressIndex = 0;
                    _board.PlayElementClip(*element, "Reset");
                    ReleaseElement(element, true);
                });
            });
        });
        return;
    }
    After(hit.MatchDelay, [this, element, ball] {
        _board.PlaySound("ElementCrystalBallMatch");
        ++ball->ProgressIndex;
        _board.PlayElementClip(*element, "Explode");
        After(kCrystalChargeWait, [this, element] { ReleaseElement(element, true); });
    });
}

// Juicer.

void ClearController::ClearJuicer(const ElementDataPtr& element) {
    auto* juicer = AsKind<ElementJuicer>(element);
    if (!juicer) {
        return;
    }
    const HitTiming hit = BeginHit(element);
    // Parks a full juicer that found no cell: it is released but kept in the list, at most once,
    // for CheckWaitingJuicers.
    auto wait = [this, element] {
        _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
        ReleaseElement(element, false);
        if (std::find(_waitingJuicers.begin(), _waitingJuicers.end(), element) == _waitingJuicers.end()) {
            _waitingJuicers.push_back(element);
        }
        RepairElementAt(element->Row(), element->Col());
    };
    // A hit on an already full juicer tries the shot again; it leaves the list meanwhile, and wait
    // puts it back on failure.
    if (juicer->Charge >= ElementJuicer::kFullCharge) {
        _waitingJuicers.erase(std::remove(_waitingJuicers.begin(), _waitingJuicers.end(), element),
                              _waitingJuicers.end());
        After(hit.MatchDelay, [this, element, wait] {
            if (!ExplodeJuicer(element)) {
                wait();
            }
        });
        return;
    }
    After(hit.MatchDelay, [this, element, juicer, wait] {
        // The sound is chosen by the charge before this hit, so it must come before the increment.
        _board.PlaySound(juicer->Charge == 1 ? "ElementJuicer1" : "ElementJuicer2");
        ++juicer->Charge;
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        _board.PlayElementClip(*element, "Charge");
        if (juicer->Charge >= ElementJuicer::kFullCharge) {
            After(kJuicerFireWait, [this, element, wait] {
                if (!ExplodeJuicer(element)) {
                    wait();
                }
            });
        } else {
            After(kJuicerChargeWait, [this, element] {
                _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
                ReleaseElement(element, true);
            });
        }
    });
}

// Throws one milkshake and moves the juicer on to its next list. False means nothing was thrown
// and the charge is untouched, so the caller must release the juicer itself.
bool ClearController::ExplodeJuicer(const ElementDataPtr& element) {
    auto* juicer = dynamic_cast<ElementJuicer*>(element.get());
    TilePage* page = _board.Page();
    if (!juicer || !page || !page->TilePageCfg()) {
        return false;
    }
    // Skips missing or empty lists; the id is read again each turn because the index has moved.
    // Past index 3 the loop stops, and SpawnElement can still fall back to default or random
    // cells.
    while (juicer->TargetPointIdx <= kJuicerLists) {
        const TargetPointCfg* list =
            page->TilePageCfg()->GetTargetPointCfg(ElementType::Juicer, juicer->GetTargetPointCfgID());
        if (list && !list->TargetPoints.empty()) {
            break;
        }
        ++juicer->TargetPointIdx;
    }
    if (SpawnElement(element, 1, kSpawnFlight, 0.0f) > 0) {
        return false;  // no cell: it keeps its charge and waits
    }
    juicer->Charge = 0;
    ++juicer->TargetPointIdx;
    // Each shot costs a level: from 2 it drops to 1 and the juicer resets, from 1 it drops to 0
    // and the juicer leaves.
    int level = std::max(0, static_cast<int>(element->ElementLevel()) - 1);
    element->SetElementLevel(static_cast<ElementLevel>(level));
    if (level < 1) {
        After(kJuicerDisappear, [this, element] {
            _board.PlayElementClip(*element, "Disappear");
            After(kJuicerLeave, [this, element] { DidClearElementNode(element, kJuicerRecycle); });
        });
    } else {
        // The juicer restarts at charge 1, not 0. That is set at 0.2 s, before the release at 0.7
        // s allows the next hit.
        After(kJuicerDisappear, [this, element, juicer] {
            juicer->Charge = 1;
            _board.PlayElementClip(*element, "Reset");
            _board.PlaySound("ElementJuicerReset");
        });
        After(kJuicerReleaseWait, [this, element] {
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            ReleaseElement(element, true);
        });
    }
    _board.PlaySound("ElementJuicerExplode");
    return true;
}

// Gives parked juicers another try without a new hit and tells whether one fired.
bool ClearController::CheckWaitingJuicers() {
    bool fired = false;
    std::vector<ElementDataPtr> waiting = _waitingJuicers;  // walk a copy: firing changes the list
    TilePage* page = _board.Page();
    for (const ElementDataPtr& juicer : waiting) {
        if (!page || page->GetElementAt(juicer->Row(), juicer->Col()) != juicer) {
            _waitingJuicers.erase(std::remove(_waitingJuicers.begin(), _waitingJuicers.end(), juicer),
                                  _waitingJuicers.end());
            continue;
        }
        // Puts the juicer in its hit state before the shot, as ClearJuicer does; if no cell is
        // found it is released again and stays listed.
        BeginHit(juicer);
        if (ExplodeJuicer(juicer)) {
            fired = true;
            _waitingJuicers.erase(std::remove(_waitingJuicers.begin(), _waitingJuicers.end(), juicer),
                                  _waitingJuicers.end());
        } else {
            ReleaseElement(juicer, false);
        }
    }
    return fired;
}

// Safe and gold bullion.

int ClearController::GetNeededBullionCount() const {
    GameData* data = _board.Data();
    TilePage* page = _board.Page();
    const GoalItem* item = data && data->Goal ? data->Goal->GetGoalItem(GoalType::Bullion) : nullptr;
    if (!item || item->Count() <= 0 || !page) {
        return 0;
    }
    // Bullion on the page is already on offer, so it is subtracted; pieces being collected have
    // left the goal's count but not yet the page, so they are added back. With 5 still wanted, 3
    // on the page and 1 of them being collected, 5 + 1 - 3 = 3 are needed.
    return std::max(0, item->Count() + _collectingBullion - page->GetSpecialElementCount(SpecialElementType::Bullion));
}

void ClearController::FinishAllSafe() {
    TilePage* page = _board.Page();
    if (!page) {
        return;
    }
    for (const auto& [key, e] : page->ElementDatas()) {
        auto* safe = dynamic_cast<ElementSafe*>(e.get());
        // Matching the key handles a safe once even if the map holds it under several cells. Busy
        // safes are skipped; the end of their own hit repeats the check.
        if (safe && e->Key() == key && !safe->Finished && e->MatchStatus() == MatchStatus::None) {
            safe->Finished = true;
            _board.PlayElementClip(*e, "Close");
        }
    }
}

void ClearController::ClearSafe(const ElementDataPtr& element) {
    auto* safe = AsKind<ElementSafe>(element);
    if (!safe) {
        return;
    }
    if (safe->Finished) {
        element->SetStatus(MatchStatus::None);
        return;
    }
    const HitTiming hit = BeginHit(element);
    // Decided at the hit, so both callbacks follow the same branch although Progress changes
    // between them.
    bool opens = safe->Progress <= 1;
    After(hit.MatchDelay, [this, element, safe, opens, hit] {
        if (opens) {
            safe->Progress = 0;
            _board.PlayElementClip(*element, "Explode");
            _board.PlaySound("ElementSafe1to3");
            int needed = GetNeededBullionCount();
            if (needed > 0) {
                // Limited by the need at the moment of opening: a capacity of 3 with 2 still
                // wanted releases 2.
                SpawnElement(element, std::min(element->Capacity(), needed), kSpawnFlight,
                             hit.ClearDelay + kSafeSpawnDelta);
            }
        } else {
            // Progress runs 3, 2, 1 and the hit at 1 opens the safe. The sound goes by the value
            // before the step.
            _board.PlaySound(safe->Progress == 2 ? "ElementSafe2to1" : "ElementSafe3to2");
            --safe->Progress;
            _board.PlayElementClip(*element, "Explode");
        }
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        After(hit.ClearDelay + kNormalClearSeconds, [this, element, safe, opens] {
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            // Released first, because FinishAllSafe only closes safes whose status is None.
            ReleaseElement(element, false);
            if (GetNeededBullionCount() < 1) {
                FinishAllSafe();  // a finished safe no longer holds its status: it stays idle for good
            } else if (opens) {
                safe->Progress = ElementSafe::kClosedProgress;
            }
            _board.CheckDidRepairElements();
        });
    });
}

void ClearController::ClearBullion(const ElementDataPtr& element) {
    const HitTiming hit = BeginHit(element);
    // The level is tested first, so a bullion with a level to spare is not offered to the goal by
    // this hit.
    bool collected = (hit.Level <= 1 || hit.ClearAll) && CheckElementCollect(element).Goal;
    if (collected) {
        // Raised at once and lowered just before the piece goes, to keep GetNeededBullionCount
        // steady in between.
        ++_collectingBullion;
        After(hit.MatchDelay, [this, element, hit] {
            element->SetElementLevel(ElementLevel::None);
            _board.PlayObstacleHit(*element, hit.Level, hit.ClearAll, true);
            After(hit.ClearDelay + kNormalClearSeconds, [this, element] {
                --_collectingBullion;
                DidClearElementNode(element, 0.0f);
            });
        });
        return;
    }
    After(hit.MatchDelay, [this, element, hit] {
        // A bullion at level 1 that the goal did not take skips this step, keeps its level and is
        // released again.
        if (hit.Level >= 2) {
            if (!hit.ClearAll) {
                _board.PlaySound("ElementSafeBullion");
            }
            element->SetElementLevel(hit.ClearAll ? ElementLevel::None : ElementLevel::Lv1);
            _board.PlayObstacleHit(*element, hit.Level, hit.ClearAll, false);
        }
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        After(hit.ClearDelay + kNormalClearSeconds, [this, element] {
            if (static_cast<int>(element->ElementLevel()) < 1) {
                DidClearElementNode(element, 0.0f);
            } else {
                _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
                ReleaseElement(element, true);
            }
        });
    });
}

}  // namespace lb

namespace lb {

namespace {

constexpr float kPokerRelease = 0.6f;
// The whole deal is spread over this time: 8 cards start 0.02 s apart.
constexpr float kPokerDealSpan = 0.16f;
constexpr float kPokerReplace = 0.4f;
constexpr float kPokerSound = 0.3f;  // as the card lands, before what it deals shows
constexpr float kPokerShow = 0.4f;
constexpr float kPokerLockShow = 0.5f;
// Longer than the slowest card: the last start is below 0.16 s and a lock shows 0.5 s later, so
// below 0.66 s.
constexpr float kPokerSettle = 0.7f;

// The element a card deals onto a cell; none for an ice lock or an unknown card.
ElementDataPtr DealtElement(PokerElementType card, ElementLevel level, int row, int col) {
    switch (card) {
        case PokerElementType::EffectSingle:
            // Effects take no level; the level dealt with the card is dropped.
            return std::make_shared<ElementEffect>(row, col, EffectType::Single);
        case PokerElementType::EffectRow:
            return std::make_shared<ElementEffect>(row, col, EffectType::Row);
        case PokerElementType::EffectCol:
            return std::make_shared<ElementEffect>(row, col, EffectType::Col);
        case PokerElementType::EffectBomb:
            return std::make_shared<ElementEffect>(row, col, EffectType::Bomb);
        case PokerElementType::EffectRainbow:
            return std::make_shared<ElementEffect>(row, col, EffectType::Rainbow);
        case PokerElementType::Cookie:
            return std::make_shared<ElementCookie>(row, col, level);
        case PokerElementType::Chick:
            return std::make_shared<ElementChick>(row, col, level);
        case PokerElementType::Lollipop:
            return std::make_shared<ElementLollipop>(row, col, level);
        default:
            return nullptr;
    }
}

}  // namespace

// Each hit takes one level, or all of them when everything is cleared; reaching 0 deals the cards.
// The level is read again at the release, where 0 means the poker goes and anything above it
// stays.
void ClearController::ClearPoker(const ElementDataPtr& element) {
    const HitTiming hit = BeginHit(element);
    After(hit.MatchDelay, [this, element, hit] {
        int now = hit.ClearAll ? 0 : std::max(0, static_cast<int>(element->ElementLevel()) - 1);
        element->SetElementLevel(static_cast<ElementLevel>(now));
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        _board.PlayObstacleHit(*element, hit.Level, hit.ClearAll, false);
        _board.PlaySound("ElementPokerExplode");
        if (now < 1) {
            ExplodePoker(element);
        }
        After(kPokerRelease, [this, element] {
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            ReleaseElement(element, false);
            if (static_cast<int>(element->ElementLevel()) < 1) {
                DidClearElement(element);
            } else {
                RepairElementAt(element->Row(), element->Col());
            }
        });
    });
}

// Deals the deck onto drop cells. The page changes at once, card by card, and only views and
// sounds wait, so the lookup for a later card already finds what an earlier one dealt.
void ClearController::ExplodePoker(const ElementDataPtr& element) {
    auto* poker = dynamic_cast<ElementPoker*>(element.get());
    TilePage* page = _board.Page();
    if (!poker || !page || !page->TilePageCfg()) {
        return;
    }
    const PokerGeneratorCfg* deck = page->TilePageCfg()->GetPokerGeneratorCfg(poker->GeneratorCfgID());
    if (!deck || deck->IsEmpty()) {
        return;  // nothing is dealt; the poker still leaves
    }
    PokerGenerator cards(deck);
    int n = static_cast<int>(std::min<int64_t>(cards.GetCapacity(), page->TotalRowNum() * page->TotalColNum()));
    DropDraw draw;
    draw.Targets = GetElementTargetPoints(*element, false, false);
    std::vector<ElementDataPtr> dealt;
    float t = 0.0f;
    for (int i = 0; i < n; ++i) {
        auto [card, level] = cards.GetGeneratorElementType();
        std::optional<TilePos> cell;
        ElementDataPtr there;
        // Cells a lock card refuses are used up in the process and do not go back into the lists
        // for later cards.
        while ((cell = DrawTargetCell(*element, draw))) {
            there = page->GetElementAt(cell->Row, cell->Col);
            // An ice lock needs a piece to lock that is not already going.
            if (card != PokerElementType::IceLock ||
                (there && !there->IsEmpty() && there->MatchStatus() != MatchStatus::Clearing)) {
                break;
            }
        }
        if (!cell) {
            break;  // the rest of the deck is lost
        }
        // Called only after a cell was found, so a card that cannot be placed does not get this
        // far.
        cards.DidGenerator();
        if (card == PokerElementType::IceLock) {
            if (_board.IsSelected(*there)) {
                _board.ClearTouchesAndSelects();
            }
            there->SetLockType(LockType::Ice);
            if (level == ElementLevel::Lv1 || level == ElementLevel::Lv2) {
                there->SetLockLevel(static_cast<int>(level));
            }
            page->AddSpecialElement(SpecialElementType::IceLock);
            there->SetStatus(MatchStatus::Actioning);
            AddActioningElements(there);
            dealt.push_back(there);
            _board.PlayPokerDeal(*there, ElementCentre(*element), t, true);
            After(t + kPokerSound, [this] { _board.PlaySound("ElementPokerIcelock"); });
            After(t + kPokerLockShow, [this, there] { _board.ReloadLock(*there); });
        } else if (ElementDataPtr fresh = DealtElement(card, level, cell->Row, cell->Col)) {
            // The old piece must go first: this call looks up the occupant by cell and would
            // otherwise take away the fresh one.
            ClearElementBySpecial(cell->Row, cell->Col, t + kPokerReplace);
            page->SetElement(fresh);
            page->AddSpecialElement(fresh.get());
            fresh->SetStatus(MatchStatus::Actioning);
            AddActioningElements(fresh);
            _board.CreateEffectView(fresh, nullptr, t + kPokerShow);
            _board.SetElementViewOrder(*fresh, ElementViewOrder::Actioning);  // it pops up over its neighbours
            _board.PlayPokerDeal(*fresh, ElementCentre(*element), t, false);
            dealt.push_back(fresh);
            bool special = fresh->IsEffect();
            After(t + kPokerSound,
                  [this, special] { _board.PlaySound(special ? "ElementPokerBooster" : "ElementPokerObstacle"); });
        }
        // n is at least 1 inside the loop, so the division holds. Time moves on even after a card
        // that dealt nothing.
        t += kPokerDealSpan / static_cast<float>(n);
    }
    DelayCheckActionElements(dealt, kPokerSettle);
}

}  // namespace lb
