// The plane: it blasts around its own cell, then flies to the cell that serves the open goals best and
// blasts there, carrying the effect of a special it was swapped with. Two planes send three.

#include <algorithm>

#include <glm/geometric.hpp>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/page/ScarfCfg.h"
#include "puzzle/play/clearing/ClearController.h"
#include "puzzle/play/clearing/PlanePath.h"
#include "puzzle/play/matching/SingleEffectTarget.h"

namespace lb {

namespace {

// Runs a plane from its launch to its landing blasts. ClearEffectSingle marks the plane as
// clearing and, after two delays, SingleEffectSearchTarget picks a target for each flight,
// reserves what stands there and starts the flight. The travel time returned by
// RunSingleEffectFlyAction also times the landing callback, which drops the reservation and then
// calls CheckExplodingTargetElement. The target finder and the count of running flights are
// members shared by the planes, so the finder's carpet flag is set again before each search.
constexpr float kPlaneLaunchWait = 0.25f;
constexpr float kPlaneRecycle = 0.5f;
constexpr float kPlaneLeaveBoard = 0.3f;
constexpr float kPlaneAfterArrival = 1.0f;
constexpr int kPlanePairFlights = 3;
// The flight: half a turn round a big circle, half round a small one, then straight, at this speed.
constexpr float kFlightSpeed = 18.0f;
// Bounds on the flight time in seconds: a path of 9 units would take 9 / 18 = 0.5 and is stretched
// to 0.8, one of 27 units would take 1.5 and is cut to 1.3.
constexpr float kMinFlight = 0.8f;
constexpr float kMaxFlight = 1.3f;
constexpr float kSameCellNudge = 0.1f;

}  // namespace

void ClearController::ClearEffectSingle(const ElementDataPtr& plane) {
    plane->SetStatus(MatchStatus::Clearing);
    AddActioningElements(plane);
    After(plane->MatchInfo()->MatchDelayTime, [this, plane] {
        _board.PlayEffectExplode(*plane, false);
        _board.PlaySound("EffectPlaneLaunch");
        After(kPlaneLaunchWait, [this, plane] { SingleEffectSearchTarget(plane); });
    });
}

float ClearController::RunSingleEffectFlyAction(const ElementData& plane, int flight, int fromRow, int fromCol,
                                                int toRow, int toCol) {
    TilePage* page = _board.Page();
    glm::vec2 s = _board.GetTilePosition(fromRow, fromCol);
    glm::vec2 t = _board.GetTilePosition(toRow, toCol);
    // A plane may aim at its own cell. Moving the end by 0.1 on both axes puts it about 0.14 away,
    // so the path has a length and a direction to work from.
    if (s == t && page) {
        t.x += page->Random().Bool() ? kSameCellNudge : -kSameCellNudge;
        t.y += page->Random().Bool() ? kSameCellNudge : -kSameCellNudge;
    }
    // The distance sets the smallest swing and chance picks one between it and kMaxSwing. Without
    // a page there is no random source, so the smallest is flown.
    const float low = PlanePath::LowestSwing(glm::length(s - t));
    const float swing = page ? page->Random().FloatBetween(low, PlanePath::kMaxSwing) : low;
    const PlanePath path = PlanePath::Make(s, t, swing);
    const float g = path.Length() / kFlightSpeed;
    // h scales the time and leaves the path alone, so a short flight is slower and a long one
    // faster than kFlightSpeed.
    const float h = g < kMinFlight ? kMinFlight / g : (g > kMaxFlight ? kMaxFlight / g : 1.0f);
    _board.PlayPlaneFlight(plane, flight, toRow, toCol, path.Swing, g * h);
    return g * h;
}

void ClearController::SingleEffectSearchTarget(const ElementDataPtr& plane) {
    TilePage* page = _board.Page();
    if (!plane || !page) {
        return;
    }
    ElementDataPtr partner = plane->MatchInfo()->GetMixedEffect();
    int flights = partner && partner->IsEffectSingle() ? kPlanePairFlights : 1;
    bool spreadCarpet = CheckSpreadCarpet(plane->Row(), plane->Col(), nullptr);
    // The finder is built on the first launch that has a shared page and then kept for later
    // planes. Without it no flight starts and the plane explodes on the spot.
    if (!_singleEffectTarget && _board.SharedPage()) {
        _singleEffectTarget = std::make_unique<SingleEffectTarget>(
            _board.SharedData(), _board.SharedPage(),
            [this](const TileData& tile) { return _board.CanRefillStraight(tile, TileDirection::Up); });
    }
    if (_singleEffectTarget) {
        _singleEffectTarget->IsSpreadCarpet = spreadCarpet;
    }
    _board.PlaySound("EffectPlaneFly");
    EffectType attached = plane->MatchInfo()->AttachedEffect;
    int started = 0;
    float ownFlight = 0.0f;
    for (int i = 0; i < flights && _singleEffectTarget; ++i) {
        std::vector<TilePos> cells = _singleEffectTarget->GetTargetPoints();
        // Only cells from the first list are reserved; a cell from the fallback list is flown to
        // without marking anything there.
        bool reserve = !cells.empty();
        if (cells.empty()) {
            cells = _singleEffectTarget->GetTargetPoints2();
        }
        if (cells.empty()) {
            break;
        }
        TilePos target = cells[static_cast<size_t>(page->Random().IntBetween(0, static_cast<int>(cells.size()) - 1))];
        // The hay and scarf are held weakly: another blast may take them before the plane lands.
        std::weak_ptr<TileCover> hay;
        std::weak_ptr<ScarfData> scarf;
        if (reserve) {
            TileData* tile = page->GetTileAt(target.Row, target.Col);
            // At most one thing per cell is reserved, tried in this order: cover, scarf, element.
            // The marks are in place before the next flight of a pair searches.
            if (tile && tile->TopCover) {
                if (!tile->TopCover->GetMatchingCoverQueue().CheckMatchingValid()) {
                    tile->TopCover->GetMatchingCoverQueue().AddWaitingActionRef();
                    hay = tile->TopCover;
                }
            } else if (ScarfDataPtr s = page->GetScarfData(target.Row, target.Col)) {
                s->MatchStatus = MatchStatus::WaitingAction;
                if (std::find(_actioningScarfs.begin(), _actioningScarfs.end(), s) == _actioningScarfs.end()) {
                    _actioningScarfs.push_back(s);
                }
                scarf = s;
            } else if (ElementDataPtr e = page->GetElementAt(target.Row, target.Col); e && !e->IsEmpty()) {
                e->SetStatus(MatchStatus::WaitingAction);
                AddActioningElements(e);
            }
        }
        float duration = RunSingleEffectFlyAction(*plane, i, plane->Row(), plane->Col(), target.Row, target.Col);
        if (i == 0) {
            ownFlight = duration;
        }
        ++_singleEffectFlyCount;
        ++started;
        // The swapped special rides on flight 0 alone; flights 1 and 2 of a pair land with no
        // extra effect.
        EffectType carried = i == 0 ? attached : EffectType::None;
        After(duration, [this, target, hay, scarf, carried, spreadCarpet] {
            // The reservation is dropped before the blast, so the blast does not meet a target
            // that is still marked as waiting. The element is looked up by cell, since the one
            // marked at launch may have gone, and is reset only if it still waits.
            if (auto h = hay.lock()) {
                h->GetMatchingCoverQueue().SubWaitingActionRef();
            }
            if (auto s = scarf.lock(); s && s->MatchStatus == MatchStatus::WaitingAction) {
                s->MatchStatus = MatchStatus::None;
                _actioningScarfs.erase(std::remove(_actioningScarfs.begin(), _actioningScarfs.end(), s),
                                       _actioningScarfs.end());
            }
            if (TilePage* p = _board.Page()) {
                if (ElementDataPtr e = p->GetElementAt(target.Row, target.Col);
                    e && e->MatchStatus() == MatchStatus::WaitingAction) {
                    e->ClearMatchInfo();
                    e->SetStatus(MatchStatus::None);
                    RemoveActioningElements(e);
                }
            }
            CheckExplodingTargetElement(target.Row, target.Col, carried, spreadCarpet);
        });
    }
    if (started > 0) {
        // The plane leaves the board after 0.3 s, well before its shortest flight of 0.8 s ends.
        // The view gets the remainder: for that flight 0.8 + 1.0 - 0.3 = 1.5 s more, so 1.8 s
        // after launch.
        After(kPlaneLeaveBoard, [this, plane, ownFlight] {
            plane->SetStatus(MatchStatus::Cleared);
            RemoveActioningElements(plane);
            // The view keeps flying; it goes back to its pool a second after it lands.
            _board.RemoveElementView(plane, ownFlight + kPlaneAfterArrival - kPlaneLeaveBoard);
            DidClearElementData(plane);
        });
        return;
    }
    _board.PlayElementClip(*plane, "Explode");
    After(kPlaneRecycle, [this, plane] { DidClearElementNode(plane, kPlaneRecycle); });
}

// Lands one flight. The cell itself is hit first, with its carpet, covers and scarf, then what the
// carried special reaches joins the same group, so everything is collected and cleared in one
// pass.
void ClearController::CheckExplodingTargetElement(int row, int col, EffectType attachedEffect, bool spreadCarpet) {
    TilePage* page = _board.Page();
    if (!page) {
        return;
    }
    _board.PlaySound("EffectPlaneExplode");
    auto group = std::make_shared<MatchingGroup>();
    ExplodeData data(row, col, MatchType::SuperEffect);
    data.SpreadCarpet = spreadCarpet || CheckSpreadCarpet(row, col, group.get());
    CheckExplodeElement(row, col, 0.0f, *group, data, false);
    if (data.SpreadCarpet) {
        CheckSpreadCarpet(row, col, 0.0f, *group);
    }
    CheckExplodeTileCover(row, col, 0.0f, MatchType::SuperEffect, *group);
    CheckExplodeTopCover(row, col, 0.0f, MatchType::SuperEffect, *group);
    CheckExplodeScarf(row, col, 0.0f, MatchType::SuperEffect, *group);
    _board.CheckEffectExploding(*group);
    ExplodeData carried(row, col, MatchType::Effect);
    carried.SpreadCarpet = data.SpreadCarpet;
    switch (attachedEffect) {
        case EffectType::Row:
            CheckExplodeRowElements(*group, carried);
            break;
        case EffectType::Col:
            CheckExplodeColElements(*group, carried);
            break;
        case EffectType::Bomb:
            CheckExplodeBombElements(*group, carried);
            break;
        default:
            break;
    }
    _board.CheckGameCollection(*group, row, col, 0.0f);
    ClearMatchingGroup(group);
    if (attachedEffect == EffectType::Row || attachedEffect == EffectType::Col) {
        _board.PlaySound("EffectRow");
        _board.RunShake(BoardShake::Normal, 0.0f);
        _board.PlayBoardAnimation(attachedEffect == EffectType::Row ? "ExplodeRow" : "ExplodeCol", row, col);
    } else if (attachedEffect == EffectType::Bomb) {
        _board.PlaySound("EffectBomb");
        _board.RunShake(BoardShake::Strong, 0.0f);
        _board.PlayBoardAnimation("ExplodeBomb", row, col);
    }
    // Lowered before the repair check, so the check runs with this flight no longer counted.
    --_singleEffectFlyCount;
    _board.CheckDidRepairElements();
}

}  // namespace lb
