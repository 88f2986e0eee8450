// Two specials swapped together and fired as one combined effect.

#include <algorithm>
#include <cmath>

#include "engine/core/Diagnostics.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/ElementNormal.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

// Settles what happens when two specials are swapped together, then plays it, in two phases.
// CheckEffectMixing picks the leading special, links the two match records and enters the cells,
// walls and covers the pair hits into the matching group, with their delays. ClearMixEffect runs
// afterwards on each of the two: it reads those records, lets the leader play the show and only
// times the removal of the other. For a rainbow with another special, StartTintEffect and
// DidClearTintEffect turn a target into a special and queue it to explode. The phases share the
// match records and the timing constants, so a pair's timing has to change in both.
bool IsLine(const ElementData& e) {
    return e.IsEffectRow() || e.IsEffectCol();
}

}  // namespace

// Works out the whole result up front: nothing is played here, only delays and hits are recorded.
// The branches run from the rainbow down to the plane, and the effects are centred on centre's
// cell, except that a rainbow with another special works from the rainbow's own cell.
void ClearController::CheckEffectMixing(MatchingGroup& group, const ElementDataPtr& centre,
                                        const ElementDataPtr& other) {
    TilePage* page = _board.Page();
    // Returning here leaves the group and both records untouched, so ClearMixEffect finds no mix
    // to play.
    if (!page || !centre || !other || !centre->IsEffect() || !other->IsEffect()) {
        return;
    }
    // A rainbow leads any pair it is in, a plane any pair without a rainbow.
    ElementDataPtr main = centre;
    // The leader changes only when other outranks centre. Centre bomb with other plane gives the
    // plane; centre plane with other rainbow gives the rainbow. On equal rank, such as two planes
    // or a bomb and a line, centre leads.
    if ((!centre->IsEffectRainbow() && other->IsEffectRainbow()) ||
        (!centre->IsEffectRainbow() && !centre->IsEffectSingle() && other->IsEffectSingle())) {
        main = other;
    }
    ElementDataPtr partner = main == centre ? other : centre;
    group.AddMatchedElement(main, MatchType::Normal);
    group.AddMatchedElement(partner, MatchType::Normal);
    MatchInfo& mainInfo = *main->MatchInfo();
    MatchInfo& partnerInfo = *partner->MatchInfo();
    // The records point at each other and exactly one is flagged as main. ClearMixEffect relies on
    // that: two mains would play the show twice, and none would play no show at all.
    mainInfo.MixedEffect = partner;
    mainInfo.IsMainMixedEffect = true;
    partnerInfo.MixedEffect = main;
    partnerInfo.IsMainMixedEffect = false;

    // Carpet: pairs led by a rainbow or a plane carpet both cells when either special stands on carpet;
    // the others carry it only from the dragged special's cell onto the cell it was dragged to.
    const bool spreadsFromEither = main->IsEffectRainbow() != partner->IsEffectRainbow() || main->IsEffectSingle();
    // True for exactly one rainbow, or for a leading plane. Two rainbows make the inequality false
    // and fall to the branch below, along with bomb and line pairs.
    if (spreadsFromEither) {
        CheckSpreadCarpet(std::vector<ElementDataPtr>{main, partner}, group);
    } else if (page->IsCoveredCarpet(other->Row(), other->Col()) &&
               !page->IsCoveredCarpet(centre->Row(), centre->Col())) {
        CheckSpreadCarpet(centre->Row(), centre->Col(), 0.0f, group);
    }

    int row = centre->Row();
    int col = centre->Col();
    auto setClear = [&](float seconds) {
        mainInfo.ClearDelayTime = seconds;
        partnerInfo.ClearDelayTime = seconds;
    };
    ExplodeData data(row, col, MatchType::Effect);
    // Starting values for the hits; the branches below overwrite the delays and match type where
    // their pair differs. Row and column stay at the centre unless a copy is changed.
    data.ClearDelayTime = kEffectClearDelay;
    data.SpreadCarpet = CheckSpreadCarpet(row, col, &group);

    if (main->IsEffectRainbow() && partner->IsEffectRainbow()) {
        // The pair and the cells it hits have separate clear times: this one is for the two
        // specials, while the one in data goes with each cell hit.
        setClear(kRainbowPairClear);
        data.MatchType = MatchType::SuperEffect;
        data.ClearDelayTime = kRainbowPairCellClear;
        data.ExplodeElement = main;
        glm::vec2 from = _board.GetTilePosition(row, col);
        for (int r = page->CurrentRowBegin(); r <= page->CurrentRowEnd(); ++r) {
            for (int c = page->CurrentColBegin(); c <= page->CurrentColEnd(); ++c) {
                if (!page->IsTileActive(r, c)) {
                    continue;
                }
                glm::vec2 to = _board.GetTilePosition(r, c);
                // The hits spread as a ring from the centre. A cell 3 units across and 4 down lies
                // 5 units away, so it is hit at kRainbowPairStart + 5 * kRainbowPairPerUnit; the
                // centre itself is reached at kRainbowPairStart.
                float delay = kRainbowPairStart + std::hypot(to.x - from.x, to.y - from.y) * kRainbowPairPerUnit;
                ElementDataPtr there = page->GetElementAt(r, c);
                // The two rainbows are cleared through their own records, so only their element
                // hit is skipped. Carpet, walls, covers and scarf on their cells are still handled
                // below.
                if (there != main && there != partner) {
                    CheckExplodeElement(r, c, delay, group, data, true);
                }
                if (data.SpreadCarpet) {
                    CheckSpreadCarpet(r, c, delay, group);
                }
                // The walls on the sides that face away from the centre.
                if (c <= col) {
                    // With the centre at (4, 4), cell (2, 5) hits its right and up walls, and cell
                    // (2, 4) its left, right and up walls. The comparisons include equality so
                    // that the centre's own row and column are hit on both sides, and the centre
                    // cell on all four.
                    CheckExplodeTileWall(r, c, delay, MatchType::SuperEffect, TileDirection::Left, group);
                }
                if (c >= col) {
                    CheckExplodeTileWall(r, c, delay, MatchType::SuperEffect, TileDirection::Right, group);
                }
                if (r <= row) {
                    CheckExplodeTileWall(r, c, delay, MatchType::SuperEffect, TileDirection::Up, group);
                }
                if (r >= row) {
                    CheckExplodeTileWall(r, c, delay, MatchType::SuperEffect, TileDirection::Down, group);
                }
                CheckExplodeTileCover(r, c, delay, MatchType::SuperEffect, group);
                CheckExplodeTopCover(r, c, delay, MatchType::SuperEffect, group);
                CheckExplodeScarf(r, c, delay, MatchType::SuperEffect, group);
            }
        }
    } else if (main->IsEffectRainbow()) {
        bool secondColour = false;
        std::vector<ElementDataPtr> targets = ShuffledRainbowTargets(ElementColor::Random, false, secondColour);
        if (targets.empty()) {
            return;  // nothing to turn: the pair goes off at once, with no wait for beams
        }
        // The wait grows with the number of targets, so the rainbow stays until its beams are out:
        // 10 targets give 10 * kRainbowPerTarget + kRainbowBase, plus the extra wait if there is a
        // second colour.
        float clear = kRainbowPerTarget * static_cast<float>(targets.size()) + kRainbowBase;
        if (secondColour) {
            clear += kSuperRainbowSecondColour;
        }
        // Asked again for the rainbow's own cell, because data.SpreadCarpet was worked out for the
        // centre and the rainbow may be the other special.
        bool carpet = CheckSpreadCarpet(main->Row(), main->Col(), &group);
        setClear(clear);
        // The first target's colour stands for the first colour; a target of a different colour
        // counts as the second in the timing below.
        mainInfo.ExplodeColor = targets.front()->ElementColor();
        for (size_t i = 0; i < targets.size(); ++i) {
            const ElementDataPtr& target = targets[i];
            // The delay follows the place in the list, so a target the group refuses still uses up
            // its slot and the later ones do not move forward.
            float t = kTintStart + kRainbowPerTarget * static_cast<float>(i);
            // The second colour fires half a second after the first.
            if (target->ElementColor() != mainInfo.ExplodeColor) {
                t += kSuperRainbowSecondColour;
            }
            // An unlocked plain piece turns into a special; a locked one or a ball is only hit.
            const bool tint = target->IsNormal() && !target->IsLocked();
            if (!group.AddMatchingElement(target, tint ? MatchType::Effect : MatchType::SuperEffect, false)) {
                continue;
            }
            mainInfo.AddExplodedElement(target);
            if (tint) {
                EffectType effect = partner->EffectType();
                if (IsLine(*partner)) {
                    // Drawn afresh for each tinted target, so one swap can leave both rows and
                    // columns whichever way the partner pointed. A bomb or plane partner passes on
                    // its own kind unchanged.
                    effect = page->Random().IntBetween(0, 1) == 0 ? EffectType::Row : EffectType::Col;
                }
                target->MatchInfo()->TintEffect = effect;
            } else {
                // Only a target that is hit keeps its delay in its record. For a tinted one, t
                // serves just the carpet below, and StartTintEffect is handed its delay as an
                // argument.
                target->MatchInfo()->MatchDelayTime = t;
            }
            if (carpet && target->CanSpreadCarpet()) {
                CheckSpreadCarpet(target->Row(), target->Col(), t, group);
            }
        }
        CheckExplodeTileCover(main->Row(), main->Col(), clear, MatchType::SuperEffect, group);
    } else if ((main->IsEffectBomb() && IsLine(*partner)) || (IsLine(*main) && partner->IsEffectBomb())) {
        setClear(kSuperClear);
        data.DelayTime = kSuperCrossStart;
        // Three columns, then three rows, whichever way the line special pointed: a centre at (4,
        // 4) gives columns 3 to 5 and rows 3 to 5. Each pass changes a copy, so data still holds
        // the centre when the rows begin.
        for (int d = -1; d <= 1; ++d) {
            ExplodeData line = data;
            line.Col = col + d;
            CheckExplodeColElements(group, line);
        }
        for (int d = -1; d <= 1; ++d) {
            ExplodeData line = data;
            line.Row = row + d;
            CheckExplodeRowElements(group, line);
        }
    } else if (IsLine(*main) && IsLine(*partner)) {
        setClear(kCrossClear);
        data.DelayTime = kCrossStart;
        ExplodeData line = data;
        // Two lines give one full row and one full column through the centre, even when both were
        // rows or both columns.
        CheckExplodeRowElements(group, line);
        CheckExplodeColElements(group, data);
    } else if (main->IsEffectBomb() && partner->IsEffectBomb()) {
        setClear(kSuperClear);
        data.DelayTime = kSuperBombStart;
        CheckExplodeSuperBombElements(group, data);
    } else if (main->IsEffectSingle()) {
        // No setClear in this branch: both planes' clear times stay as their records have them,
        // and the partner is held back through its match delay instead.
        partnerInfo.MatchDelayTime = kPlanePartnerDelay;
        // The plane carries the partner's effect along with it. Two planes carry nothing, hence
        // None.
        mainInfo.AttachedEffect = partner->IsEffectSingle() ? EffectType::None : partner->EffectType();
        mainInfo.SpreadCarpet = data.SpreadCarpet;
        data.ClearDelayTime = 0.0f;
        if (partner->IsEffectSingle()) {
            partnerInfo.SpreadCarpet = CheckSpreadCarpet(partner->Row(), partner->Col(), &group);
            // The square and the walls inside it.
            for (int r = row - 1; r <= row + 1; ++r) {
                for (int c = col - 1; c <= col + 1; ++c) {
                    if (!page->IsTileActive(r, c)) {
                        continue;
                    }
                    HitAreaCell(r, c, 0.0f, group, data);
                    // Only walls between two cells of the square are hit. With the centre at (4,
                    // 4), rows 4 and 5 hit their up walls and columns 4 and 5 their left walls;
                    // the up wall of row 3 is on the outer edge and is left alone.
                    if (r > row - 1) {
                        CheckExplodeTileWall(r, c, 0.0f, MatchType::Effect, TileDirection::Up, group);
                    }
                    if (c > col - 1) {
                        CheckExplodeTileWall(r, c, 0.0f, MatchType::Effect, TileDirection::Left, group);
                    }
                }
            }
        } else {
            for (TileDirection side : MatrixPoint::RoundingDirections) {
                CheckExplodeTileWall(row, col, 0.0f, MatchType::Effect, side, group);
            }
            // Beside a bomb or line partner the plane hits the active cells at these offsets at
            // once, before the carried effect has its turn.
            for (const auto& offset : MatrixPoint::RoundingOffset2) {
                int r = row + offset[MatrixPoint::ROW];
                int c = col + offset[MatrixPoint::COL];
                if (page->IsTileActive(r, c)) {
                    HitAreaCell(r, c, 0.0f, group, data);
                }
            }
        }
    }
}

// Called for each special of the pair, after CheckEffectMixing has filled the records; a special
// outside a mix is ignored. The main one picks the show by the same pairings as CheckEffectMixing,
// so a new pair needs a branch in both.
void ClearController::ClearMixEffect(const ElementDataPtr& special) {
    if (!special || !special->MatchInfo()->IsMixedEffect()) {
        return;
    }
    const MatchInfo& info = *special->MatchInfo();
    if (!info.IsMainMixedEffect) {
        // Its view goes when the pair goes off, with the main one's, so the cell never shows empty between.
        special->SetStatus(MatchStatus::Clearing);
        AddActioningElements(special);
        // The sum is taken now and the partner leaves at that moment, with no sound or effect of
        // its own. The captured pointer keeps the element alive until then.
        After(info.MatchDelayTime + info.ClearDelayTime, [this, special] { DidClearElement(special); });
        return;
    }
    ElementDataPtr partner = info.GetMixedEffect();
    if (!partner || !partner->IsEffect()) {
        Diagnostics::Log(LogLevel::Error, "a mixed special lost its partner");
        return;
    }
    // Tested first because a rainbow may be paired with any kind; the tests below then deal only
    // with bombs, lines and planes.
    if (special->IsEffectRainbow()) {
        if (partner->IsEffectRainbow()) {
            ClearMixEffectRainbowWithRainbow(special);
        } else {
            ClearMixEffectRainbowWithEffect(special);
        }
        return;
    }
    // Both orders are tested because a bomb and a line have equal rank, so either can be the main
    // one.
    if ((IsLine(*special) && partner->IsEffectBomb()) || (special->IsEffectBomb() && IsLine(*partner))) {
        ClearMixEffectRombWithRowCol(special);
    } else if (IsLine(*special) && IsLine(*partner)) {
        ClearMixEffectRowWithCol(special);
    } else if (special->IsEffectBomb() && partner->IsEffectBomb()) {
        ClearMixEffectBombWithBomb(special);
    } else if (special->IsEffectSingle() && !partner->IsEffectRainbow()) {
        ClearMixEffectSingleWithEffect(special);
    } else {
        Diagnostics::Log(LogLevel::Error, "no rule for this pair of specials");
    }
}

// Plays only the show and removes the leader; the cells' hits are already in the group. The clear
// time is copied before the first wait, and counts from the end of the match delay.
void ClearController::ClearMixEffectRainbowWithRainbow(const ElementDataPtr& main) {
    main->SetStatus(MatchStatus::Clearing);
    AddActioningElements(main);
    float clear = main->MatchInfo()->ClearDelayTime;
    After(main->MatchInfo()->MatchDelayTime, [this, main, clear] {
        _board.PlaySound("EffectSuperRainbowReady");
        _board.RunShake(BoardShake::Strong, kRainbowPairStart);
        _board.PlayEffectExplode(*main, false);
        // The same constant starts the hits in CheckEffectMixing, so the sound falls together with
        // the first of them.
        After(kRainbowPairStart, [this] { _board.PlaySound("EffectSuperRainbow"); });
        After(clear, [this, main] { DidClearElement(main); });
    });
}

void ClearController::ClearMixEffectRombWithRowCol(const ElementDataPtr& main) {
    main->SetStatus(MatchStatus::Clearing);
    AddActioningElements(main);
    float clear = main->MatchInfo()->ClearDelayTime;
    After(main->MatchInfo()->MatchDelayTime, [this, main, clear] {
        _board.PlaySound("EffectMix");
        _board.RunShake(BoardShake::Strong, kSuperCrossStart);
        _board.PlayEffectExplode(*main, false);
        // The hits of this cross were given kSuperCrossStart as their delay, so both sounds come
        // as the lines fire.
        After(kSuperCrossStart, [this] {
            _board.PlaySound("EffectBomb");
            _board.PlaySound("EffectRow");
        });
        After(clear, [this, main] { DidClearElement(main); });
    });
}

void ClearController::ClearMixEffectRowWithCol(const ElementDataPtr& main) {
    main->SetStatus(MatchStatus::Clearing);
    AddActioningElements(main);
    float clear = main->MatchInfo()->ClearDelayTime;
    After(main->MatchInfo()->MatchDelayTime, [this, main, clear] {
        _board.PlaySound("EffectRow");
        _board.RunShake(BoardShake::Strong, 0.0f);
        _board.PlayEffectExplode(*main, false);
        After(clear, [this, main] { DidClearElement(main); });
    });
}

void ClearController::ClearMixEffectBombWithBomb(const ElementDataPtr& main) {
    main->SetStatus(MatchStatus::Clearing);
    AddActioningElements(main);
    float clear = main->MatchInfo()->ClearDelayTime;
    After(main->MatchInfo()->MatchDelayTime, [this, main, clear] {
        _board.PlaySound("EffectSuperBombReady");
        _board.RunShake(BoardShake::Violent, kSuperBombStart);
        _board.PlayEffectExplode(*main, false);
        After(kSuperBombStart, [this] { _board.PlaySound("EffectSuperBomb"); });
        // Ends through DidClearElementNode, where the other shows here use DidClearElement; keep
        // that difference if these methods are ever merged.
        After(clear, [this, main] { DidClearElementNode(main, 1.0f); });
    });
}

// The plane's own launch; the effect it carries is in its match record.
void ClearController::ClearMixEffectSingleWithEffect(const ElementDataPtr& plane) {
    ClearEffectSingle(plane);
}

// Beams and timing are those of a rainbow alone; its tinted targets turn into specials on the way.
void ClearController::ClearMixEffectRainbowWithEffect(const ElementDataPtr& rainbow) {
    ClearEffectRainbow(rainbow);
}

// Runs in three steps: the beam after delay, the turn kTintBeamToTurn later, and the queue for
// exploding after a further wait. With delay 0.5 and wait 1, the piece turns at 0.5 +
// kTintBeamToTurn and is queued at 1.5 + kTintBeamToTurn.
void ClearController::StartTintEffect(const ElementDataPtr& rainbow, const ElementDataPtr& target, float delay,
                                      float wait) {
    // Marked and listed before the first wait, so the target already counts as busy while its beam
    // is still to come.
    target->SetStatus(MatchStatus::Evolving);
    AddActioningElements(target);
    // The cell is taken now: the record on it is replaced before the last step.
    int row = target->Row();
    int col = target->Col();
    After(delay, [this, rainbow, target, wait, row, col] {
        _board.PlayRainbowBeam(*rainbow, *target, 0.0f);  // the piece turns, it does not wait to go
        After(kTintBeamToTurn, [this, target, wait, row, col] {
            DidClearTintEffect(target);
            After(wait, [this, row, col] {
                TilePage* page = _board.Page();
                // Looked up again because target is no longer the piece on the board after the
                // turn, and the cell may have changed during the wait.
                ElementDataPtr now = page ? page->GetElementAt(row, col) : nullptr;
                if (!now || !now->IsEffect()) {
                    return;  // nothing of the tint is left on the cell
                }
                // Hands the special over from the actioning list, where DidClearTintEffect put it,
                // to the board's queue of delayed explosions.
                RemoveActioningElements(now);
                now->SetStatus(MatchStatus::DelayExplode);
                _board.AddDelayExplodeElement(now);
            });
        });
    });
}

// Swaps the plain piece for a new special on the same cell and returns it, or null without an
// element or a page. The special is left in Actioning; StartTintEffect releases it later.
ElementDataPtr ClearController::DidClearTintEffect(const ElementDataPtr& element) {
    TilePage* page = _board.Page();
    if (!element || !page) {
        return nullptr;
    }
    // Must come before the swap: it is the plain piece, with its own kind, colour and delays, that
    // counts for goals, blinds and yo-yos.
    CheckElementCollect(element);
    EffectType tint = element->MatchInfo()->TintEffect;
    element->SetStatus(MatchStatus::None);
    // The old piece leaves the list here because no later step does it: StartTintEffect afterwards
    // removes only what then stands on the cell.
    RemoveActioningElements(element);
    auto special = std::make_shared<ElementEffect>(tint, *element);
    // Built from the old piece, then given a cleared match record so that the hit which turned it
    // is not taken for one on the special.
    special->ClearMatchInfo();
    // The check keeps this removal to the old piece itself, in case the cell has come to hold
    // something else.
    if (page->GetElementAt(element->Row(), element->Col()) == element) {
        page->RemoveElement(element);
    }
    page->SetElement(special);
    page->AddSpecialElement(TilePage::GetSpecialElementType(special.get()));
    special->SetStatus(MatchStatus::Actioning);
    AddActioningElements(special);
    _board.CreateEffectView(special, element, 0.0f);
    // The new special is counted once under its own kind, separately from the plain piece
    // collected above.
    _board.CheckGameCollection(tint, special->Row(), special->Col(), 1, 0.0f);
    return special;
}

}  // namespace lb
