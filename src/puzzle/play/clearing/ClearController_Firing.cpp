// Obstacles that answer a hit with a blast of their own: the fire truck's water line, the carpet roll's
// carpet, the hydrangea's petals, the glass that shatters across the board, the plasma ball's strikes.

#include <algorithm>
#include <cmath>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

constexpr float kTruckFireWait = 1.0f;
constexpr float kTruckChargeWait = 0.8f;
constexpr float kTruckLineStart = 0.15f;
constexpr float kRollStart = 0.25f;
constexpr float kRollClearDelay = 0.1f;
constexpr float kRollLastExtra = 0.5f;
constexpr float kRollRecycle = 0.6f;
constexpr float kHydrangeaRecycle = 0.5f;
// ExplodeHydrangea covers rows and columns from one before the hydrangea's own to two after it,
// which makes 4 by 4 cells.
constexpr int kPetalSquare = 16;
constexpr float kPetalAppear = 0.15f;
constexpr float kPetalCover = 0.5f;
constexpr float kGlassSpeed = 23.0f;
constexpr float kGlassStart = 0.3f;
constexpr float kGlassGone = 1.1f;
constexpr float kPlasmaBeamStart = 0.2f;
constexpr float kPlasmaBeamStep = 0.04f;
constexpr float kPlasmaBeamToGlow = 0.4f;  // a beam reaches its target and the target starts to sparkle
// Comes to 0.6 seconds: 0.4 for the last beam to arrive and 0.2 for its target to sparkle.
constexpr float kPlasmaBeamTail = kPlasmaBeamToGlow + 0.2f;
constexpr float kPlasmaPreClear = 0.2f;
constexpr float kCellPitch = 1.14f;

const char* HydrangeaSound(int level) {
    switch (level) {
        case 1:
            return "ElementHydrangeaExplode1";
        case 3:
            return "ElementHydrangeaExplode3";
        case 4:
            return "ElementHydrangeaExplode4";
        // Level 2 lands here, as does any level outside 1 to 4.
        default:
            return "ElementHydrangeaExplode2";
    }
}

}  // namespace

// The middle of a piece that may span several cells, measured from the cell it is stored at. At 2
// by 2 the offset is 0.57 to the right and 0.57 down, since y falls as rows grow. A piece of one
// cell gets no offset.
glm::vec2 ClearController::ElementCentre(const ElementData& element) const {
    glm::vec2 at = _board.GetTilePosition(element.Row(), element.Col());
    return at + glm::vec2((element.Width() - 1) * kCellPitch / 2.0f, (1 - element.Height()) * kCellPitch / 2.0f);
}

void ClearController::ClearFireTruck(const ElementDataPtr& element) {
    auto* truck = AsKind<ElementFireTruck>(element);
    if (!truck) {
        return;
    }
    const HitTiming hit = BeginHit(element);
    float matchDelay = hit.MatchDelay;
    // The truck needs two hits for each blast: the first charges it, the next fires. Firing clears
    // the flag and releases the truck without removing it, so it can be charged again.
    if (truck->IsReady) {
        // The raw truck pointer belongs to the element, which is captured beside it to keep it
        // alive until the step runs.
        After(matchDelay, [this, element, truck] {
            _board.PlaySound("ElementFireTruckExplode");
            truck->IsReady = false;
            _board.PlayElementClip(*element, "Explode");
            ExplodeFireTruck(element);
            After(kTruckFireWait, [this, element] { ReleaseElement(element, true); });
        });
        return;
    }
    After(matchDelay, [this, element, truck] {
        _board.PlaySound("ElementFireTruck");
        truck->IsReady = true;
        // The truck is drawn in the raised order while it charges, and goes back to the normal one
        // just before its release.
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        _board.PlayElementClip(*element, "Charge");
        After(kTruckChargeWait, [this, element] {
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            ReleaseElement(element, true);
        });
    });
}

void ClearController::ExplodeFireTruck(const ElementDataPtr& truck) {
    TilePage* page = _board.Page();
    if (!page || !truck) {
        return;
    }
    TileDirection direction = truck->ElementCfg() ? truck->ElementCfg()->Direction() : TileDirection::None;
    // The loop below ends only at the rim of the current page or at something that stops the
    // water, so the direction must be one that moves along a row or column. A truck without a
    // configuration gets None.
    if (!TileConvert::IsStraightDirection(direction)) {
        return;
    }
    auto group = std::make_shared<MatchingGroup>();
    ExplodeData data(truck->Row(), truck->Col(), MatchType::Effect);
    data.DelayTime = kTruckLineStart;
    // The wall on the truck's own cell comes first, as the water has to pass it before it reaches
    // the next cell.
    CheckExplodeTileWall(truck->Row(), truck->Col(), kTruckLineStart, MatchType::Effect, direction, *group);
    int row = truck->Row();
    int col = truck->Col();
    for (int k = 1;; ++k) {
        // Stepping before the test leaves the truck's own cell out. Cell k is hit at 0.15 seconds
        // plus k line steps, so the hits run outward with the water.
        TileConvert::TransformTilePos(direction, row, col);
        if (row < page->CurrentRowBegin() || row > page->CurrentRowEnd() || col < page->CurrentColBegin() ||
            col > page->CurrentColEnd()) {
            break;
        }
        float delay = kTruckLineStart + kLineStep * static_cast<float>(k);
        // The water reaches each cell of the line as the cell is hit, empty cells too.
        After(delay, [this, row, col] { _board.PlayBoardAnimation("FireTruckWater", row, col); });
        // The piece is tested first, since it may set InterceptEffect. The covers and the scarf of
        // the stopping cell are still tested; the wall behind it and all further cells are not.
        CheckExplodeElement(row, col, delay, *group, data, true);
        CheckExplodeTileCover(row, col, delay, MatchType::Effect, *group);
        CheckExplodeTopCover(row, col, delay, MatchType::Effect, *group);
        CheckExplodeScarf(row, col, delay, MatchType::Effect, *group);
        if (data.InterceptEffect) {
            break;
        }
        CheckExplodeTileWall(row, col, delay, MatchType::Effect, direction, *group);
    }
    // The collection check gets the full group before ClearMatchingGroup starts to play it. The
    // other blasts in this file keep the same order.
    _board.CheckGameCollection(*group, truck->Row(), truck->Col(), kTruckLineStart);
    ClearMatchingGroup(group);
}

void ClearController::ClearCarpetRoll(const ElementDataPtr& element) {
    const HitTiming hit = BeginHit(element);
    // ClearAll finishes the roll whatever its level is. Otherwise a roll at level 3 needs three
    // hits: two that lower it and a last one that rolls it out.
    if (hit.Level <= 1 || hit.ClearAll) {
        After(hit.MatchDelay, [this, element, hit] {
            element->SetElementLevel(ElementLevel::None);
            _board.PlayObstacleHit(*element, 1, hit.ClearAll, false);
            TileDirection direction = element->ElementCfg() ? element->ElementCfg()->Direction() : TileDirection::None;
            // The run is worked out before the clip, because the clip needs to know how far the
            // roll gets on either side.
            const LineReach reach = ExplodeCarpetRoll(element->Row(), element->Col(), direction);
            // The roll passes each cell of its run as the carpet is laid there.
            _board.PlayCarpetRollOut(*element, reach.Before, reach.After, kRollStart, kCarpetRollStep);
            _board.PlaySound("ElementCarpetRollExplode");
            // The roll stays on the board half a second longer than a plain clear, so that it can
            // finish its run.
            After(hit.ClearDelay + kRollLastExtra, [this, element] { DidClearElementNode(element, kRollRecycle); });
        });
        return;
    }
    After(hit.MatchDelay, [this, element, hit] {
        _board.PlaySound("ElementCarpetRollMatch");
        // The new level comes from the level the hit began with, so a hit that began at 3 sets 2.
        element->SetElementLevel(static_cast<ElementLevel>(hit.Level - 1));
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        _board.PlayObstacleHit(*element, hit.Level, false, false);
        After(hit.ClearDelay + kNormalClearSeconds, [this, element] {
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            ReleaseElement(element, true);
        });
    });
}

LineReach ClearController::ExplodeCarpetRoll(int row, int col, TileDirection direction) {
    TilePage* page = _board.Page();
    if (!page) {
        return {};
    }
    auto group = std::make_shared<MatchingGroup>();
    // The line check starts from the roll's cell, so that cell gets its carpet here, at once and
    // only if it has none yet.
    if (!page->IsCoveredCarpet(row, col)) {
        group->AddSpreadCarpetTile(row, col, 0.0f);
    }
    ExplodeData data(row, col, MatchType::Effect);
    // This flag makes the shared row and column checks lay carpet along the run. They are the same
    // ones for both axes, so the roll needs no walk of its own.
    data.SpreadCarpetRoll = true;
    data.DelayTime = kRollStart;
    data.ClearDelayTime = kRollClearDelay;
    // Any direction but up and down, None included, rolls along the row.
    const bool column = direction == TileDirection::Up || direction == TileDirection::Down;
    const LineReach reach = column ? CheckExplodeColElements(*group, data) : CheckExplodeRowElements(*group, data);
    _board.CheckGameCollection(*group, row, col, kRollStart);
    ClearMatchingGroup(group);
    return reach;
}

void ClearController::ClearHydrangea(const ElementDataPtr& element) {
    const HitTiming hit = BeginHit(element);
    After(hit.MatchDelay, [this, element, hit] {
        _board.PlaySound(HydrangeaSound(hit.Level));
        // Held at 0 or above, so a hit that began at level 0 can't set a negative level.
        element->SetElementLevel(static_cast<ElementLevel>(std::max(0, hit.Level - 1)));
        _board.PlayObstacleHit(*element, hit.Level, false, false);
        if (hit.Level <= 1) {
            // The petals are set out as the last hit lands, while the hydrangea is still on the
            // board; it leaves only when its clip has ended.
            ExplodeHydrangea(element);
            After(hit.ClearDelay + kNormalClearSeconds,
                  [this, element] { DidClearElementNode(element, kHydrangeaRecycle); });
            return;
        }
        After(hit.ClearDelay + kNormalClearSeconds, [this, element] {
            ReleaseElement(element, false);
            _board.CheckDidRepairElements();
        });
    });
}

void ClearController::ExplodeHydrangea(const ElementDataPtr& hydrangea) {
    TilePage* page = _board.Page();
    if (!page || !hydrangea) {
        return;
    }
    int created = 0;
    for (int row = hydrangea->Row() - 1; row <= hydrangea->Row() + 2; ++row) {
        for (int col = hydrangea->Col() - 1; col <= hydrangea->Col() + 2; ++col) {
            TileData* tile = page->GetTileAt(row, col);
            // Cells without a usable tile, on a conveyor or under a jigsaw get no petal. They
            // don't count as created, which matters for the goal below.
            if (!tile || tile->IsEmpty() || (page->TilePageCfg() && page->TilePageCfg()->IsConveyor(row, col)) ||
                page->IsCoveredJigsaw(row, col)) {
                continue;
            }
            ElementDataPtr element = page->GetElementAt(row, col);
            if (element && !element->IsEmpty() && !element->CanSpreadTileCover(TileCoverType::Petal)) {
                continue;
            }
            // A free cell gets a new petal, and a petal already there is renewed. Any other cover
            // stays as it is.
            if (!tile->TileCover) {
                tile->SpreadTileCover(TileCoverType::Petal, TileCoverLevel::Lv2);
                std::shared_ptr<TileCover> petal = tile->TileCover;
                // While this is set, ClearTileCover turns hits away, and a second hydrangea leaves
                // the petal alone because the branch below asks for it to be unset. It lasts 0.65
                // seconds: 0.15 until the petal appears and 0.5 until it covers the cell.
                petal->Creating = true;
                tile->IsCoveredPetal = true;
                ++created;
                After(kPetalAppear, [this, petal, row, col] {
                    _board.PlaySound("ElementHydrangeaSpread");
                    _board.PlayPetalCreate(row, col);
                    After(kPetalCover, [this, petal, row, col] {
                        petal->Creating = false;
                        _board.CreateCoverView(row, col);
                    });
                });
            } else if (tile->TileCover->CoverType() == TileCoverType::Petal && !tile->TileCover->Creating) {
                // A petal still taking hits grows back: its running hits end without effect.
                std::shared_ptr<TileCover> petal = tile->TileCover;
                // The restart comes before the flag is set again. It raises the epoch, and that is
                // what cuts off the hits still running.
                RestartTileCover(petal, TileCoverLevel::Lv2);
                petal->Creating = true;
                After(kPetalAppear, [this, petal, row, col] {
                    petal->Creating = false;
                    _board.CreateCoverView(row, col);  // it shows whole again, without a burst
                });
            }
        }
    }
    GameData* data = _board.Data();
    GoalItem* item = data && data->Goal ? data->Goal->GetGoalItem(GoalType::Petal) : nullptr;
    if (item) {
        // Cells of the square that got no new petal count towards the goal, up to what is still
        // open. With 10 created, 6 are left over: an item with 4 open takes 4, one with 20 open
        // takes 6.
        int counted = std::min(item->Count(), std::max(0, kPetalSquare - created));
        item->Collect(counted);
        item->DidCollect(counted);
        _board.UpdateGoal(GoalType::Petal);
    }
}

void ClearController::ClearGlass(const ElementDataPtr& element) {
    if (static_cast<int>(element->ElementLevel()) < 1) {
        element->SetStatus(MatchStatus::None);  // a complete glass ignores further hits
        return;
    }
    const HitTiming hit = BeginHit(element);
    After(hit.MatchDelay, [this, element, hit] {
        // The level is read when the hit lands, so it includes what other hits have done since
        // this one began.
        int level = static_cast<int>(element->ElementLevel());
        element->SetElementLevel(static_cast<ElementLevel>(std::max(0, level - 1)));
        _board.PlayObstacleHit(*element, level, false, false);
        _board.PlaySound("ElementGlassExplode");
        After(hit.ClearDelay + kNormalClearSeconds, [this, element] {
            ReleaseElement(element, false);
            if (static_cast<int>(element->ElementLevel()) < 1) {
                // The glass shatters only on a board at rest. Otherwise it waits in a list that
                // CheckWaitingWork goes through later, and the search keeps it from being listed
                // twice.
                if (_board.IsBoardBusy()) {
                    if (std::find(_waitingGlasses.begin(), _waitingGlasses.end(), element) == _waitingGlasses.end()) {
                        _waitingGlasses.push_back(element);
                    }
                } else {
                    ExplodeGlass(element);
                }
            }
            _board.CheckDidRepairElements();
        });
    });
}

void ClearController::ExplodeGlass(const ElementDataPtr& glass) {
    TilePage* page = _board.Page();
    if (!page || !glass) {
        return;
    }
    // ClearGlass has already released the glass, whether it shatters straight away or after
    // waiting, so it is marked busy again for the blast.
    glass->SetStatus(MatchStatus::Actioning);
    AddActioningElements(glass);
    auto group = std::make_shared<MatchingGroup>();
    ExplodeData data(glass->Row(), glass->Col(), MatchType::SuperEffect);
    data.ExplodeElement = glass;
    data.ClearDelayTime = kGlassStart;
    glm::vec2 centre = ElementCentre(*glass);
    for (int row = page->CurrentRowBegin(); row <= page->CurrentRowEnd(); ++row) {
        for (int col = page->CurrentColBegin(); col <= page->CurrentColEnd(); ++col) {
            glm::vec2 at = _board.GetTilePosition(row, col);
            // The hits spread as a ring from the middle of the glass. A cell 2.3 units away is hit
            // after 2.3 / 23 + 0.3 = 0.4 seconds.
            float delay = std::hypot(at.x - centre.x, at.y - centre.y) / kGlassSpeed + kGlassStart;
            // The comparison is by piece and not by position, so no cell that holds the glass
            // makes it hit itself.
            if (page->GetElementAt(row, col) != glass) {
                CheckExplodeElement(row, col, delay, *group, data, true);
            }
            // Each cell tests only the walls on its sides facing away from the glass. Cells in the
            // glass's own column test left and right, those in its row up and down.
            if (col <= glass->Col()) {
                CheckExplodeTileWall(row, col, delay, MatchType::SuperEffect, TileDirection::Left, *group);
            }
            if (col >= glass->Col()) {
                CheckExplodeTileWall(row, col, delay, MatchType::SuperEffect, TileDirection::Right, *group);
            }
            if (row <= glass->Row()) {
                CheckExplodeTileWall(row, col, delay, MatchType::SuperEffect, TileDirection::Up, *group);
            }
            if (row >= glass->Row()) {
                CheckExplodeTileWall(row, col, delay, MatchType::SuperEffect, TileDirection::Down, *group);
            }
            CheckExplodeTileCover(row, col, delay, MatchType::SuperEffect, *group);
            CheckExplodeTopCover(row, col, delay, MatchType::SuperEffect, *group);
            CheckExplodeScarf(row, col, delay, MatchType::SuperEffect, *group);
        }
    }
    _board.PlayElementClip(*glass, "SuperExplode");
    _board.CheckGameCollection(*group, glass->Row(), glass->Col(), kGlassStart);
    ClearMatchingGroup(group);
    _board.PlaySound("ElementGlassBoom");
    // The glass leaves after a fixed time, which doesn't depend on how far the ring has to travel.
    After(kGlassGone, [this, glass] {
        ReleaseElement(glass, false);
        DidClearElement(glass);
    });
}

void ClearController::ClearPlasma(const ElementDataPtr& element) {
    auto* plasma = AsKind<ElementPlasma>(element);
    if (!plasma) {
        return;
    }
    const HitTiming hit = BeginHit(element);
    float m = hit.MatchDelay;
    float c = element->MatchInfo()->ClearDelayTime;
    // Hits below the firing charge only add one step and release the ball. The hit that finds the
    // charge full goes on to the strikes below.
    if (plasma->ProgressIndex < ElementPlasma::kFireCharge) {
        After(m, [this, element, plasma] {
            ++plasma->ProgressIndex;
            _board.PlayElementClip(*element, "Charge");
            _board.PlaySound(plasma->ProgressIndex == 1 ? "ElementPlasmaCharge1" : "ElementPlasmaCharge2");
        });
        // The release is counted from now and not from inside the step above, so the match delay
        // is added here as well.
        After(m + c + kNormalClearSeconds, [this, element] {
            ReleaseElement(element, false);
            _board.CheckDidRepairElements();
        });
        return;
    }
    std::vector<ElementDataPtr> targets = GetRainbowTargetElements(ElementColor::Random, true);
    if (!targets.empty()) {
        // The strikes leave in random order, not in the order in which the targets were found.
        _board.Page()->Random().Shuffle(targets);
    }
    // The blast: every beam has left and reached its target, which sparkles until then.
    const float blast = kPlasmaBeamStart + m + kPlasmaBeamStep * static_cast<float>(targets.size()) + kPlasmaBeamTail;
    // With nothing to strike the ball only lights up for as long as a plain hit lasts.
    const float done = targets.empty() ? c : blast;
    if (!targets.empty()) {
        element->MatchInfo()->ClearDelayTime = blast;
        auto group = std::make_shared<MatchingGroup>();
        int i = 0;
        for (const ElementDataPtr& target : targets) {
            // A target the group turns down gets no beam, and the beam counter stays put, so the
            // beams that do leave keep an even distance.
            if (!group->AddMatchingElement(target, MatchType::SuperEffect, false)) {
                continue;
            }
            element->MatchInfo()->AddExplodedElement(target);
            CheckExplodeTileCover(target->Row(), target->Col(), blast, MatchType::SuperEffect, *group);
            target->MatchInfo()->PreDelayTime = blast - kPlasmaPreClear;
            // All targets share one time, so they go together however early their own beam
            // arrived.
            target->MatchInfo()->MatchDelayTime = blast;
            const float beam = kPlasmaBeamStart + kPlasmaBeamStep * static_cast<float>(i++);
            // The sparkle fills the time from the beam's arrival to the blast. In a blast of 1.2
            // seconds without match delay, the first beam leaves at 0.2 and arrives at 0.6, so its
            // target sparkles for 0.6; the tenth leaves at 0.56 and leaves 0.24.
            const float sparkle = std::max(0.0f, blast - beam - kPlasmaBeamToGlow - m);
            After(m + beam, [this, element, target, sparkle] { _board.PlayRainbowBeam(*element, *target, sparkle); });
        }
        _board.CheckGameCollection(*group, element->Row(), element->Col(), blast + m + kNormalClearSeconds);
        ClearMatchingGroup(group);
    }
    After(m, [this, element, plasma] {
        // One above the firing charge marks the ball as active until the reset below.
        plasma->ProgressIndex = ElementPlasma::kFireCharge + 1;
        _board.PlayElementClip(*element, "Activate");
        _board.PlaySound("ElementPlasmaCharge2");
        _board.PlaySound("ElementPlasmaActivate");
    });
    After(done + kNormalClearSeconds, [this, element, plasma] {
        // The ball isn't used up: it goes back to no charge and is released, so the next hits load
        // it again.
        plasma->ProgressIndex = 0;
        _board.PlayElementClip(*element, "Reset");
        ReleaseElement(element, false);
        _board.CheckDidRepairElements();
    });
}

// Starts work that had to wait for the board and returns true as soon as something has begun, so
// later kinds wait for another call. The order of the tests is the order of precedence.
bool ClearController::CheckWaitingWork() {
    if (CheckWaitingJuicers() || CheckWaitingCakeRoll() || CheckWaitingCakeBox()) {
        return true;
    }
    while (!_waitingGlasses.empty()) {
        ElementDataPtr glass = _waitingGlasses.front();
        // Taken off the list before it is tested, so a glass that has left its cell is dropped and
        // the loop moves on to the next.
        _waitingGlasses.erase(_waitingGlasses.begin());
        TilePage* page = _board.Page();
        if (page && page->GetElementAt(glass->Row(), glass->Col()) == glass) {
            // One glass shatters per call. The others stay listed, as this blast may change the
            // board around them or remove them.
            ExplodeGlass(glass);
            return true;
        }
    }
    if (CheckWaitingKites() || CheckWaitingYoYo() || CheckWaitingClouds()) {
        return true;
    }
    return CheckClearAllSnowman() || CheckMilkshakesOnExits();
}

}  // namespace lb
