// The cells a blast reaches: rows, columns and squares, each cell hit later the further it lies.

#include <algorithm>
#include <iterator>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

// Carpet follows a rainbow's beams, the first one this long after it fires.
constexpr float kRainbowCarpetFirst = 0.6f;

}  // namespace

// Brings the element of one cell into the blast. If the group accepts it, it gets the blast's
// timings and flags; the per-type handling at the end then runs for an element the group holds,
// whether it was added now or by an earlier hit. A missing page, an empty cell or an element that
// is not clearable ends the call with nothing changed.
void ClearController::CheckExplodeElement(int row, int col, float delay, MatchingGroup& group, ExplodeData& data,
                                          bool excludeRainbowEffect) {
    TilePage* page = _board.Page();
    if (!page) {
        return;
    }
    ElementDataPtr element = page->GetElementAt(row, col);
    if (!element || element->IsEmpty() || !element->IsClearable()) {
        return;
    }
    // With the exclusion on, an idle rainbow that is neither covered nor locked is passed over
    // untouched. One under a cover or a lock does not match this test and is hit like other
    // elements.
    if (excludeRainbowEffect && element->IsEffectRainbow() && element->IsStatusMatchable(false) &&
        !element->IsCovered() && !element->IsLocked()) {
        return;
    }
    // An element waiting for a delayed explosion, and not moving, is taken off the board's waiting
    // list and set back to None first, so the status checks below judge it by its new status.
    if (element->MatchStatus() == MatchStatus::DelayExplode && element->MoveStatus() == MoveStatus::None) {
        _board.RemoveDelayExplodeElement(element);
        element->SetStatus(MatchStatus::None);
    }
    // The flag is raised before the group is asked, so an element the group refuses can still stop
    // a line. One already in action counts only while it has levels left, and a locked one does
    // not intercept.
    if (element->IsInterceptEffect() && !element->IsLocked() &&
        (element->IsStatusMatchable(false) ||
         (element->MatchStatus() == MatchStatus::Actioning && element->ElementLevel() > ElementLevel::None))) {
        data.InterceptEffect = true;
    }
    // Timings are written only when the group takes the element. If it refuses, the delays set by
    // an earlier hit stay as they were.
    if (element->IsStatusMatchable(false) && group.AddMatchingElement(element, data.MatchType, false)) {
        MatchInfo& info = *element->MatchInfo();
        info.MatchDelayTime = delay;
        info.ClearDelayTime = data.ClearDelayTime;
        if (data.ExplodeElement) {
            data.ExplodeElement->MatchInfo()->AddExplodedElement(element);
        }
        if (data.ClearAll) {
            element->ClearAll = true;
        }
        // Only an unlocked effect piece carries the carpet on from here; for other elements the
        // carpet is handled per cell in HitAreaCell.
        if (data.SpreadCarpet && element->IsEffect() && !element->IsLocked()) {
            info.SpreadCarpet = true;
        }
    }
    // This asks about membership, not about the add above, so an element that an earlier cell
    // brought in passes too. A Refrigerator reached through several cells therefore has each of
    // those cells recorded.
    if (!group.Contains(element.get())) {
        return;
    }
    if (element->ElementType() == ElementType::Refrigerator) {
        element->MatchInfo()->AddExplodedTile(row, col);
    } else if (element->ElementType() == ElementType::Jar) {
        CheckColoringJar(element, ElementColor::Random, delay);
    } else if (auto* skirt = dynamic_cast<ElementSkirt*>(element.get())) {
        skirt->SetMatchColor(ElementColor::Random);
    }
}

// The element, then the carpet, the cover under it, the hay over it and the scarf across it.
void ClearController::HitAreaCell(int row, int col, float delay, MatchingGroup& group, ExplodeData& data) {
    CheckExplodeElement(row, col, delay, group, data, true);
    // The roll takes precedence: when both flags are set, only the roll's carpet check runs for
    // the cell.
    if (data.SpreadCarpetRoll) {
        CheckSpreadCarpetRoll(row, col, delay, group);
    } else if (data.SpreadCarpet) {
        CheckSpreadCarpet(row, col, delay, group);
    }
    // These three run even if the element check returned early, so a cell without an element can
    // still lose its cover, hay or scarf.
    CheckExplodeTileCover(row, col, delay, MatchType::Effect, group);
    CheckExplodeTopCover(row, col, delay, MatchType::Effect, group);
    CheckExplodeScarf(row, col, delay, MatchType::Effect, group);
}

// One direction of a line blast; `step` is -1 or +1 along the row (or the column). Answers how many cells
// beyond the centre the farthest tile it hit lies.
int ClearController::RunLineRun(MatchingGroup& group, ExplodeData& data, bool alongRow, int step) {
    TilePage& page = *_board.Page();
    float cellStep = data.SpreadCarpetRoll ? kCarpetRollStep : kLineStep;
    int begin = alongRow ? page.CurrentColBegin() : page.CurrentRowBegin();
    int end = alongRow ? page.CurrentColEnd() : page.CurrentRowEnd();
    int centre = alongRow ? data.Col : data.Row;
    int reach = 0;
    // The flag is shared through data and may still be set from the run in the other direction.
    // Without this reset, an interceptor on the left would also cut the run to the right short at
    // its first cell.
    data.InterceptEffect = false;
    // The centre is part of both runs, so a full line visits it twice. A centre outside the
    // current range ends the loop at once and the reach is 0.
    for (int i = centre; i >= begin && i <= end; i += step) {
        int row = alongRow ? data.Row : i;
        int col = alongRow ? i : data.Col;
        // The delay grows by one step per cell from the centre: with the centre at column 4,
        // column 1 is hit 3 steps after DelayTime and column 4 at DelayTime itself.
        float delay = data.DelayTime + cellStep * static_cast<float>(std::abs(i - centre));
        HitAreaCell(row, col, delay, group, data);
        // Empty tiles are still hit but do not extend the reach. From centre 4, with tiles up to
        // column 6 and empty ones at 7 and 8, the answer is 2.
        if (!page.IsTileEmpty(row, col)) {
            reach = std::abs(i - centre);
        }
        // The interceptor's own cell has been hit and counted by now, but the wall on its far side
        // is left alone. A booster's line ignores the interception and runs on.
        if (data.InterceptEffect && !data.UseBooster) {
            return reach;  // the intercepting element takes the rest of this run
        }
        // Walls do not stop a run; the one on the far side of each cell takes a hit.
        TileDirection side = alongRow ? (step < 0 ? TileDirection::Left : TileDirection::Right)
                                      : (step < 0 ? TileDirection::Up : TileDirection::Down);
        CheckExplodeTileWall(row, col, delay, MatchType::Effect, side, group);
    }
    return reach;
}

// RunLineRun dereferences the page unchecked, so the page test here must stay. Only the row needs
// a range check, as the run's own loop bounds the columns. The leftward reach comes first in the
// result, the rightward one second; a row outside the current range hits nothing.
LineReach ClearController::CheckExplodeRowElements(MatchingGroup& group, ExplodeData& data) {
    TilePage* page = _board.Page();
    if (!page || data.Row < page->CurrentRowBegin() || data.Row > page->CurrentRowEnd()) {
        return {};
    }
    int before = RunLineRun(group, data, true, -1);
    return {before, RunLineRun(group, data, true, +1)};
}

// The same for a column: the column is checked here and the rows are bounded by the run. The
// upward reach comes first, then the downward one.
LineReach ClearController::CheckExplodeColElements(MatchingGroup& group, ExplodeData& data) {
    TilePage* page = _board.Page();
    if (!page || data.Col < page->CurrentColBegin() || data.Col > page->CurrentColEnd()) {
        return {};
    }
    int before = RunLineRun(group, data, false, -1);
    return {before, RunLineRun(group, data, false, +1)};
}

// Hits a square of 2 * radius + 1 cells a side around the centre. Unlike a line, the cells share a
// single delay, and an intercepting element does not hold the blast back because the flag is not
// read here.
void ClearController::HitSquare(MatchingGroup& group, ExplodeData& data, int radius) {
    TilePage* page = _board.Page();
    if (!page) {
        return;
    }
    float delay = data.DelayTime + kBombDelay;
    for (int row = data.Row - radius; row <= data.Row + radius; ++row) {
        for (int col = data.Col - radius; col <= data.Col + radius; ++col) {
            // The loops are not clipped to the page's current range, so this test alone decides
            // which cells of the square are hit. A skipped cell's own upper and left walls are
            // skipped with it.
            if (!page->IsTileActive(row, col)) {
                continue;
            }
            HitAreaCell(row, col, delay, group, data);
            // Only the walls inside the square.
            if (row > data.Row - radius) {
                // Taking the upper wall of every row but the first, and below the left wall of
                // every column but the first, asks for each inner wall once and leaves the outline
                // alone. With radius 2 and centre row 5, rows 3 to 7 are hit and the upper walls
                // of rows 4 to 7.
                CheckExplodeTileWall(row, col, delay, MatchType::Effect, TileDirection::Up, group);
            }
            if (col > data.Col - radius) {
                CheckExplodeTileWall(row, col, delay, MatchType::Effect, TileDirection::Left, group);
            }
        }
    }
}

// Radius 2 gives a square of 5 by 5 cells.
void ClearController::CheckExplodeBombElements(MatchingGroup& group, ExplodeData& data) {
    HitSquare(group, data, 2);
}

// Radius 3 gives a square of 7 by 7 cells.
void ClearController::CheckExplodeSuperBombElements(MatchingGroup& group, ExplodeData& data) {
    HitSquare(group, data, 3);
}

}  // namespace lb

namespace lb {

namespace {

// The pieces a rainbow may take, grouped by colour in the order in which the scan first meets the colours:
// idle ones and those still entering, falling or passing a portal. Each colour keeps every piece of it, locked
// ones too; the count that chooses between colours may leave the locked ones out.
struct ColourGroup {
    ElementColor Colour;
    std::vector<ElementDataPtr> Pieces;
    // The number used to compare colours. It can be smaller than the size of Pieces, and is 0 when
    // locked pieces are not counted and the colour has no others.
    size_t Count = 0;
};

// Scans the current page row by row. Random lets every colour through; another colour yields at
// most one group. Nothing is drawn at random here, so the same board gives the same groups in the
// same order.
std::vector<ColourGroup> RainbowColourGroups(TilePage& page, ElementColor color, bool countLocked) {
    auto qualifies = [color](const ElementDataPtr& e) {
        return e && !e->IsEmpty() && e->IsMatchable() && !e->IsCovered() && e->IsStatusMatchable(false) &&
               (color == ElementColor::Random || e->ElementColor() == color);
    };
    std::vector<ColourGroup> groups;
    for (int row = page.CurrentRowBegin(); row <= page.CurrentRowEnd(); ++row) {
        for (int col = page.CurrentColBegin(); col <= page.CurrentColEnd(); ++col) {
            ElementDataPtr e = page.GetElementAt(row, col);
            // An element is taken only at the cell that matches its own Row and Col, so one that
            // the page returns for several cells is not counted more than once.
            if (!qualifies(e) || e->Row() != row || e->Col() != col) {
                continue;
            }
            auto it = std::find_if(groups.begin(), groups.end(),
                                   [&](const ColourGroup& g) { return g.Colour == e->ElementColor(); });
            if (it == groups.end()) {
                groups.push_back({e->ElementColor(), {}, 0});
                // The push may move the vector's storage and invalidate the iterator, so it is
                // taken again from the end.
                it = std::prev(groups.end());
            }
            it->Pieces.push_back(e);
            if (countLocked || !e->IsLocked()) {
                ++it->Count;
            }
        }
    }
    return groups;
}

// The indices of the groups with the highest count (all of them when they tie).
std::vector<size_t> MostFrequent(const std::vector<ColourGroup>& groups) {
    // Starting from 0 is enough even if every count is 0: all groups then tie and all are
    // returned. The result is empty only for an empty input. Counts 5, 7, 7 give the indices 1 and
    // 2.
    size_t best = 0;
    for (const ColourGroup& g : groups) {
        best = std::max(best, g.Count);
    }
    std::vector<size_t> most;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].Count == best) {
            most.push_back(i);
        }
    }
    return most;
}

// Answers a position within the list, not the group index stored there, so callers must look it up
// once more. The list must not be empty. A single candidate is returned without using the random
// generator, which leaves its sequence untouched.
size_t DrawOne(TilePage& page, const std::vector<size_t>& among) {
    return among.size() == 1 ? 0 : static_cast<size_t>(page.Random().IntBetween(0, static_cast<int>(among.size()) - 1));
}

}  // namespace

// Picks one colour and returns all its pieces. With counts of 6 red, 6 blue and 4 green, Random
// draws between red and blue. A given colour is returned whatever its count, or nothing if it has
// no qualifying piece; None always gives nothing.
std::vector<ElementDataPtr> ClearController::GetRainbowTargetElements(ElementColor color, bool countLocked) const {
    TilePage* page = _board.Page();
    if (!page || color == ElementColor::None) {
        return {};
    }
    std::vector<ColourGroup> groups = RainbowColourGroups(*page, color, countLocked);
    if (groups.empty()) {
        return {};
    }
    std::vector<size_t> most = MostFrequent(groups);
    return groups[most[DrawOne(*page, most)]].Pieces;
}

ClearController::RainbowTargets ClearController::GetSuperRainbowTargetElements(ElementColor color,
                                                                               bool countLocked) const {
    RainbowTargets out;
    TilePage* page = _board.Page();
    if (!page || color == ElementColor::None) {
        return out;
    }
    // The pool holds every colour even when one is given, because the second colour has to come
    // from the others.
    std::vector<ColourGroup> pool = RainbowColourGroups(*page, ElementColor::Random, countLocked);
    bool firstOpen = true;
    if (color != ElementColor::Random) {
        auto given =
            std::find_if(pool.begin(), pool.end(), [color](const ColourGroup& g) { return g.Colour == color; });
        // The given colour fills the first place and leaves the pool, so it cannot be drawn again
        // as the second. If it has no pieces on the page, the first place stays open and is drawn
        // below like the second.
        if (given != pool.end()) {
            out.first = std::move(given->Pieces);
            pool.erase(given);
            firstOpen = false;
        }
    }
    // The second colour is another of the highest count when there is one, else one of the next count.
    bool secondOpen = true;
    // Each pass takes at least one group out of the pool, so the loop ends. Counts 7, 7, 4 fill
    // both places in one pass; 7, 4, 4 take the 7 first and draw between the two 4s in a second
    // pass. With a single colour on the page the second list stays empty.
    while ((firstOpen || secondOpen) && !pool.empty()) {
        std::vector<size_t> most = MostFrequent(pool);
        std::vector<size_t> taken;
        if (firstOpen) {
            size_t pick = DrawOne(*page, most);
            out.first = pool[most[pick]].Pieces;
            taken.push_back(most[pick]);
            // Removing the first pick from the candidates keeps the second draw from choosing the
            // same colour.
            most.erase(most.begin() + static_cast<std::ptrdiff_t>(pick));
            firstOpen = false;
        }
        if (secondOpen && !most.empty()) {
            size_t pick = DrawOne(*page, most);
            out.second = pool[most[pick]].Pieces;
            taken.push_back(most[pick]);
            secondOpen = false;
        }
        // Sorted from the highest index down, because erasing a group shifts those behind it. With
        // 0 and 2 taken, erasing 2 first leaves index 0 valid.
        std::sort(taken.rbegin(), taken.rend());
        for (size_t i : taken) {
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return out;
}

// The order of the result is the order in which the rainbow's targets are dealt with. secondColour
// is set on every path, and is true only when a super rainbow found pieces of a second colour.
std::vector<ElementDataPtr> ClearController::ShuffledRainbowTargets(ElementColor color, bool countLocked,
                                                                    bool& secondColour) const {
    TilePage* page = _board.Page();
    secondColour = false;
    if (!page) {
        return {};
    }
    if (!IsSuperRainbow()) {
        std::vector<ElementDataPtr> targets = GetRainbowTargetElements(color, countLocked);
        page->Random().Shuffle(targets);
        return targets;
    }
    RainbowTargets both = GetSuperRainbowTargetElements(color, countLocked);
    // The two colours are shuffled apart and then joined, so every piece of the first colour comes
    // before those of the second. CheckEffectExploding relies on this when it reads the colour
    // from the front piece.
    page->Random().Shuffle(both.first);
    page->Random().Shuffle(both.second);
    secondColour = !both.second.empty();
    both.first.insert(both.first.end(), both.second.begin(), both.second.end());
    // The move is explicit because a member of a local object is not moved implicitly on return;
    // without it the list would be copied.
    return std::move(both.first);
}

void ClearController::CheckEffectExploding(MatchingGroup& group) {
    TilePage* page = _board.Page();
    if (!page) {
        return;
    }
    // A copy, so the loop covers just the specials present at the start even if the group's list
    // changes while cells are hit. DidExplodeElements then uses the same copy to tell handled
    // specials from the rest.
    std::vector<ElementDataPtr> specials = group.ExplodingElements;
    for (const ElementDataPtr& special : specials) {
        ExplodeData data(special->Row(), special->Col(), MatchType::Effect);
        data.ClearDelayTime = kEffectClearDelay;
        data.SpreadCarpet = CheckSpreadCarpet(*special, &group);
        switch (special->EffectType()) {
            case EffectType::Row:
                data.DelayTime = kLineStartDelay;
                CheckExplodeRowElements(group, data);
                break;
            case EffectType::Col:
                data.DelayTime = kLineStartDelay;
                CheckExplodeColElements(group, data);
                break;
            case EffectType::Bomb:
                data.DelayTime = kBombStartDelay;
                CheckExplodeBombElements(group, data);
                break;
            case EffectType::Single: {
                data.ClearDelayTime = 0.0f;  // the plane's own area is cleared as it is hit
                // The plane's area is timed from its own match delay, not from DelayTime, and all
                // its cells and walls share that one moment.
                float delay = special->MatchInfo()->MatchDelayTime + kPlaneAreaDelay;
                for (TileDirection side : MatrixPoint::RoundingDirections) {
                    CheckExplodeTileWall(special->Row(), special->Col(), delay, MatchType::Effect, side, group);
                }
                special->MatchInfo()->SpreadCarpet = data.SpreadCarpet;
                for (const auto& offset : MatrixPoint::RoundingOffset2) {
                    int row = special->Row() + offset[MatrixPoint::ROW];
                    int col = special->Col() + offset[MatrixPoint::COL];
                    if (page->IsTileActive(row, col)) {
                        HitAreaCell(row, col, delay, group, data);
                    }
                }
                break;
            }
            case EffectType::Rainbow: {
                MatchInfo& info = *special->MatchInfo();
                bool secondColour = false;
                std::vector<ElementDataPtr> targets = ShuffledRainbowTargets(info.ExplodeColor, true, secondColour);
                // The wait grows with the number of beams: 10 targets give 10 times
                // kRainbowPerTarget plus kRainbowBase. The count includes targets that the group
                // may refuse below.
                float clearDelay = targets.empty()
                                       ? kRainbowAlone
                                       : kRainbowPerTarget * static_cast<float>(targets.size()) + kRainbowBase;
                if (secondColour) {
                    clearDelay += kSuperRainbowSecondColour;
                }
                // Random is replaced by the colour really drawn, and this must happen before the
                // carpet loop, which tells the second colour's pieces by comparing with
                // ExplodeColor.
                if (!targets.empty() && info.ExplodeColor == ElementColor::Random) {
                    info.ExplodeColor = targets.front()->ElementColor();
                }
                info.ClearDelayTime = clearDelay;
                for (const ElementDataPtr& target : targets) {
                    if (group.AddMatchingElement(target, MatchType::SuperEffect, false)) {
                        info.AddExplodedElement(target);
                    }
                }
                // Every target goes with the rainbow; the carpet follows the order of its beams.
                float carpetDelay = kRainbowCarpetFirst;
                for (const ElementDataPtr& target : info.ExplodedElements) {
                    if (data.SpreadCarpet && target->CanSpreadCarpet()) {
                        float at = carpetDelay;
                        if (target->ElementColor() != info.ExplodeColor) {
                            at += kSuperRainbowSecondColour;
                        }
                        CheckSpreadCarpet(target->Row(), target->Col(), at, group);
                    }
                    // The delay advances for targets that spread no carpet too, so it stays in
                    // step with the beams: the third target's carpet is due at 0.6 plus twice
                    // kRainbowPerTarget, whatever the first two did.
                    carpetDelay += kRainbowPerTarget;
                    CheckExplodeTileCover(target->Row(), target->Col(), clearDelay, MatchType::SuperEffect, group);
                    // All targets share one clearing moment, unlike the staggered carpet, and
                    // their preliminary step comes kRainbowPreClear earlier.
                    target->MatchInfo()->PreDelayTime = clearDelay - kRainbowPreClear;
                    target->MatchInfo()->MatchDelayTime = clearDelay;
                }
                CheckExplodeTileCover(special->Row(), special->Col(), clearDelay, MatchType::SuperEffect, group);
                break;
            }
            // Other effect types hit no area, yet they are still among the specials and move on
            // with them below.
            default:
                break;
        }
    }
    DidExplodeElements(group, specials);
}

// A variant of the rainbow step whose targets are the BrokenRoomLog elements, not a colour.
// Specials that are not rainbows hit nothing here but are still handed to DidExplodeElements.
void ClearController::CheckBrokenRoomLogExploding(MatchingGroup& group) {
    TilePage* page = _board.Page();
    if (!page) {
        return;
    }
    std::vector<ElementDataPtr> specials = group.ExplodingElements;
    for (const ElementDataPtr& rainbow : specials) {
        if (!rainbow->IsEffectRainbow()) {
            continue;
        }
        std::vector<ElementDataPtr> logs = GetRainbowLogTarget();
        page->Random().Shuffle(logs);
        MatchInfo& info = *rainbow->MatchInfo();
        for (const ElementDataPtr& log : logs) {
            if (group.AddMatchingElement(log, MatchType::SuperEffect, false)) {
                info.AddExplodedElement(log);
            }
        }
        // With no logs the wait is just kRainbowBase; there is no separate value for a rainbow
        // without targets as in CheckEffectExploding.
        const float clearDelay = kRainbowPerTarget * static_cast<float>(logs.size()) + kRainbowBase;
        info.ClearDelayTime = clearDelay;
        for (const ElementDataPtr& log : info.ExplodedElements) {
            log->MatchInfo()->PreDelayTime = clearDelay - kRainbowPreClear;
            log->MatchInfo()->MatchDelayTime = clearDelay;
        }
    }
    DidExplodeElements(group, specials);
}

std::vector<ElementDataPtr> ClearController::GetRainbowLogTarget() const {
    std::vector<ElementDataPtr> logs;
    TilePage* page = _board.Page();
    if (!page) {
        return logs;
    }
    for (int row = page->CurrentRowBegin(); row <= page->CurrentRowEnd(); ++row) {
        for (int col = page->CurrentColBegin(); col <= page->CurrentColEnd(); ++col) {
            ElementDataPtr e = page->GetElementAt(row, col);
            // The position test lists a log only at its own cell, so one returned for several
            // cells appears once.
            if (e && e->ElementType() == ElementType::BrokenRoomLog && e->Row() == row && e->Col() == col &&
                e->IsMatchable() && e->IsStatusMatchable(false)) {
                logs.push_back(e);
            }
        }
    }
    return logs;
}

// Moves the handled specials from the exploding list to the front of the matched list without
// duplicates. With special S and matched A, S, B the result is S, A, B.
void ClearController::DidExplodeElements(MatchingGroup& group, const std::vector<ElementDataPtr>& specials) {
    // The specials go first, so that they fire before the pieces of their own area are cleared.
    std::vector<ElementDataPtr> fired = specials;
    for (const ElementDataPtr& e : group.MatchedElements) {
        if (std::find(fired.begin(), fired.end(), e) == fired.end()) {
            fired.push_back(e);
        }
    }
    group.MatchedElements = std::move(fired);
    // Exploding elements that were not in this round's copy stay listed, so a later call can still
    // handle them.
    std::vector<ElementDataPtr> still;
    for (const ElementDataPtr& e : group.ExplodingElements) {
        if (std::find(specials.begin(), specials.end(), e) == specials.end()) {
            still.push_back(e);
        }
    }
    group.ExplodingElements = std::move(still);
}

}  // namespace lb
