// Obstacles that hand out goal items or react in their own way: toasters, refrigerators, wardrobes,
// snowmen, colour jars, tied buttons, billiards racks, and milkshakes collected on an exit tile.

#include <algorithm>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

constexpr GoalFlight kToastFlight{false, 0.3f, {0.0f, 1.06f}, 0.7f, true};
constexpr float kToasterRelease = 0.3f;
constexpr float kSodaStep = 0.05f;
constexpr GoalFlight kSkirtFlight{false, 0.0f, {0.0f, 0.0f}, 0.6f, true};
// The flask's "Collect" clip runs for the flight's delay before it flies; its art fits it.
constexpr GoalFlight kFlaskFlight{false, 0.6f, {0.0f, 0.9f}, 0.9f, true};
constexpr float kSnowmanLeave = 0.7f;
constexpr float kJarPopExtra = 0.5f;
constexpr float kJarRecycle = 0.6f;
constexpr float kJarColourSeconds = 0.4f;
constexpr float kButtonsBreakExtra = 0.55f;
constexpr float kButtonsChainStep = 0.1f;
constexpr float kButtonsLeave = 0.45f;
constexpr float kButtonsRecycle = 0.4f;
// Upper bound on random redraws when a rack looks for a colour other than its own, so a list that
// holds only that colour cannot loop forever.
constexpr int kBilliardsColourDraws = 20;
constexpr float kBilliardsCollectSound = 1.3f;
constexpr float kMilkshakeLeave = 0.3f;

// A missing data object or goal counts as "cannot collect", so callers may dereference data->Goal
// without further tests once this returns true.
bool CanCollect(const GameData* data, GoalType type) {
    return data && data->Goal && data->Goal->CanCollect(type);
}

}  // namespace

void ClearController::FlyGoalIcon(GoalType type, int row, int col, float delay) {
    GoalFlight flight = GetGoalFlight(GoalType::None, delay);
    _board.FlyGoal(type, nullptr, _board.GetTilePosition(row, col), flight);
}

// A toaster is never removed here: it either goes back to idle or is released after its bread has
// popped. When the goal takes no more toast, the status is simply put back to None, with no hit
// begun and no timer started.
void ClearController::ClearToaster(const ElementDataPtr& element) {
    GameData* data = _board.Data();
    if (!CanCollect(data, GoalType::Toast)) {
        element->SetStatus(MatchStatus::None);
        return;
    }
    // Counted before the delay rather than when the bread flies, so a toaster hit in the meantime
    // is tested against a goal that already includes this one.
    data->Goal->CollectGoal(GoalType::Toast, 1);
    const HitTiming hit = BeginHit(element);
    After(hit.MatchDelay, [this, element] {
        _board.PlayElementClip(*element, "Explode");
        // The bread pops out of the toaster and flies (the goal's icon when the board has no bread to show).
        _board.FlyGoal(GoalType::Toast, element, _board.GetTilePosition(element->Row(), element->Col()), kToastFlight);
        After(kToasterRelease, [this, element] {
            ReleaseElement(element, true);
            GameData* d = _board.Data();
            // The goal may have been completed on display while this toaster was busy.
            // DidCollectGoal skips toasters whose status is not None, so this one makes the same
            // test for itself after its release.
            if (auto* toaster = dynamic_cast<ElementToaster*>(element.get());
                toaster && d && d->Goal && d->Goal->IsDisplayCompleted(GoalType::Toast)) {
                toaster->Finished = true;
                _board.PlayElementClip(*element, "Finish");
            }
        });
    });
}

// Acts only once the goal is complete on display, not merely counted. Flask then tries to send the
// snowmen off, Toast switches the idle toasters to their finished state, and other goal types need
// nothing.
void ClearController::DidCollectGoal(GoalType type) {
    GameData* data = _board.Data();
    TilePage* page = _board.Page();
    if (!data || !data->Goal || !page || !data->Goal->IsDisplayCompleted(type)) {
        return;
    }
    if (type == GoalType::Flask) {
        CheckClearAllSnowman();
        return;
    }
    if (type != GoalType::Toast) {
        return;
    }
    for (int row = page->CurrentRowBegin(); row <= page->CurrentRowEnd(); ++row) {
        for (int col = page->CurrentColBegin(); col <= page->CurrentColEnd(); ++col) {
            ElementDataPtr element = page->GetElementAt(row, col);
            // An empty cell gives a null pointer, which dynamic_cast passes through as null; the
            // toaster test below must therefore stay ahead of the uses of element.
            auto* toaster = dynamic_cast<ElementToaster*>(element.get());
            // The row and column test accepts an element only at its own position, so one reached
            // through several cells is finished once. Busy toasters are left to the release step
            // of ClearToaster.
            if (toaster && element->Row() == row && element->Col() == col && !toaster->Finished &&
                element->MatchStatus() == MatchStatus::None) {
                toaster->Finished = true;
                _board.PlayElementClip(*element, "Finish");
            }
        }
    }
}

// The first hit spends itself on the door and takes no soda, however many cells it came from.
// Later hits take sodas by cell count, and the fridge leaves once a check after the animation
// finds it empty. The lambdas capture element along with fridge because fridge is only a plain
// pointer to the same object.
void ClearController::ClearRefrigerator(const ElementDataPtr& element) {
    auto* fridge = AsKind<ElementRefrigerator>(element);
    if (!fridge) {
        return;
    }
    const HitTiming hit = BeginHit(element);
    const MatchInfo& info = *element->MatchInfo();
    // Taken at the moment of the hit and carried by value, so changes to the match info during the
    // delay do not alter how many sodas this hit asks for.
    int cells = static_cast<int>(info.ExplodedTiles.size());
    After(hit.MatchDelay, [this, element, fridge, cells, hit] {
        if (!fridge->IsClearDoor) {
            fridge->IsClearDoor = true;  // the first hit only opens the door
            _board.PlayElementClip(*element, "Door");
            _board.PlaySound("ElementDoor");
        } else {
            int sodas = fridge->CollectSoda(cells);  // one for each cell the hit came from
            _board.PlaySound("ElementSoda");
            GameData* data = _board.Data();
            for (int i = 0; i < sodas; ++i) {
                // Asked again for each soda, because the goal can fill up partway. If four sodas
                // leave and the goal accepts two, two are counted and fly at 0 and 0.05 seconds;
                // the other two have still left the fridge.
                if (CanCollect(data, GoalType::Soda)) {
                    data->Goal->CollectGoal(GoalType::Soda, 1);
                    // The soda itself leaves its shelf (the goal's icon when the board shows none).
                    GoalFlight flight{false, kSodaStep * static_cast<float>(i), {0.0f, 0.0f}, 1.0f, true};
                    _board.FlyGoal(GoalType::Soda, element, ElementCentre(*element), flight);
                }
            }
            _board.PlayElementClip(*element, "Soda");  // the sodas no goal took go
        }
        // This timer starts inside the first one, so the release comes after the match delay plus
        // the clear delay plus the normal clear time. An emptied fridge is cleared as an element;
        // otherwise its cell is only repaired.
        After(hit.ClearDelay + kNormalClearSeconds, [this, element, fridge] {
            ReleaseElement(element, false);
            if (fridge->IsClearAllSoda()) {
                _board.PlayElementClip(*element, "Leave");
                DidClearElement(element);
            } else {
                RepairElementAt(element->Row(), element->Col());
            }
        });
    });
}

// A hit does not have to free a skirt: a negative result from ClearColor means none leaves, and
// then no clip plays and nothing is counted. The closing timer is started regardless, since it is
// what releases the element and checks whether it is completed.
void ClearController::ClearSkirt(const ElementDataPtr& element) {
    auto* skirt = AsKind<ElementSkirt>(element);
    if (!skirt) {
        return;
    }
    const HitTiming hit = BeginHit(element);
    float clearDelay = element->MatchInfo()->ClearDelayTime;
    After(hit.MatchDelay, [this, element, skirt, clearDelay] {
        // Counted only for a skirt that leaves; the recorded colour is consumed either way.
        if (skirt->ClearColor() >= 0) {
            GameData* data = _board.Data();
            if (CanCollect(data, GoalType::Skirt)) {
                data->Goal->CollectGoal(GoalType::Skirt, 1);
                _board.PlayElementClip(*element, "Skirt");
                // The skirt that jumped off its hook flies itself (the goal's icon when the board shows none).
                _board.FlyGoal(GoalType::Skirt, element, ElementCentre(*element), kSkirtFlight);
                _board.PlaySound("ElementSkirtCollect");
            } else {
                _board.PlayElementClip(*element, "SkirtLost");
            }
        }
        After(clearDelay + kNormalClearSeconds, [this, element, skirt] {
            ReleaseElement(element, false);
            if (skirt->IsCompleted()) {
                _board.PlayElementClip(*element, "Leave");
                DidClearElement(element);
            } else {
                RepairElementAt(element->Row(), element->Col());
            }
        });
    });
}

void ClearController::ClearSnowman(const ElementDataPtr& element) {
    GameData* data = _board.Data();
    if (!CanCollect(data, GoalType::Flask)) {
        // The status has to be reset before the check below, which gives up as soon as it finds a
        // snowman that is not idle, this one included. This hit may be the last thing the group
        // was waiting for.
        element->SetStatus(MatchStatus::None);
        CheckClearAllSnowman();
        return;
    }
    data->Goal->CollectGoal(GoalType::Flask, 1);
    const HitTiming hit = BeginHit(element);
    float clearDelay = element->MatchInfo()->ClearDelayTime;
    After(hit.MatchDelay, [this, element, clearDelay] {
        _board.PlaySound("ElementSnowmanHit");
        _board.PlayElementClip(*element, "Hit");
        // The flask rises from the snowman, then flies (the goal's icon when the board has none to show).
        _board.FlyGoal(GoalType::Flask, element, _board.GetTilePosition(element->Row(), element->Col()), kFlaskFlight);
        After(clearDelay + kNormalClearSeconds, [this, element] {
            // Released first so that this snowman no longer holds back the group check; the board
            // is asked about the end of repairs last, when any departure has already been started.
            ReleaseElement(element, false);
            CheckClearAllSnowman();
            _board.CheckDidRepairElements();
        });
    });
}

// Snowmen leave all together or not at all. The check is repeated from several places, when the
// flask goal completes on display and when a hit snowman becomes idle, because either can be the
// last condition to be met. Returns true only when a departure was started.
bool ClearController::CheckClearAllSnowman() {
    TilePage* page = _board.Page();
    GameData* data = _board.Data();
    if (!page || !data || !data->Goal || !data->Goal->IsDisplayCompleted(GoalType::Flask)) {
        return false;
    }
    // Read from the page each time, so that a snowman that left another way is never listed.
    std::vector<ElementDataPtr> snowmen;
    for (const auto& [key, e] : page->ElementDatas()) {
        if (e && e->ElementType() == ElementType::Snowman && e->Key() == key) {
            if (e->MatchStatus() != MatchStatus::None) {
                // One busy snowman postpones the whole group; ClearSnowman calls this check again
                // when that one is released.
                return false;
            }
            snowmen.push_back(e);
        }
    }
    if (snowmen.empty()) {
        return false;
    }
    for (const ElementDataPtr& snowman : snowmen) {
        _board.PlayElementClip(*snowman, "Explode");
        // Set at once, not when the timer fires: a second call during the leaving time then meets
        // a snowman that is not idle and returns false, so none is cleared twice.
        snowman->SetStatus(MatchStatus::Actioning);
        AddActioningElements(snowman);
        After(kSnowmanLeave, [this, snowman] { DidClearElement(snowman); });
    }
    _board.PlaySound("ElementSnowmanExplode");
    return true;
}

// Only records the colour and delay; ClearJar applies them later. The first colour wins: if red is
// recorded and blue arrives before the jar is cleared, blue is ignored. Locked, covered and
// already coloured jars are left alone.
void ClearController::CheckColoringJar(const ElementDataPtr& element, ElementColor color, float delay) {
    auto* jar = dynamic_cast<ElementJar*>(element.get());
    if (!jar || color == ElementColor::None || jar->IsLocked() || jar->IsCovered() || !jar->IsColourless() ||
        jar->MatchingColor != ElementColor::None) {
        return;
    }
    TilePage* page = _board.Page();
    // Random is turned into a real colour here, so the jar later receives one definite colour.
    // Without a page it stays Random.
    jar->MatchingColor = color == ElementColor::Random && page ? page->RandomColor() : color;
    jar->MatchInfo()->MatchDelayTime = delay;
}

// A jar has two kinds of hit. A colourless one only takes on its recorded colour and loses no
// level, while a coloured one, or any jar under a clear-all, loses a level and may be collected or
// destroyed.
void ClearController::ClearJar(const ElementDataPtr& element) {
    auto* jar = AsKind<ElementJar>(element);
    if (!jar) {
        return;
    }
    const HitTiming hit = BeginHit(element);
    if (!jar->IsColourless() || hit.ClearAll) {
        // The goal is consulted only on the hit that finishes the jar. At level 3 the first test
        // fails, CheckElementCollect is not called, and the jar drops to level 2 and is released;
        // at level 1 it is either collected or destroyed at level 0.
        bool collected = (hit.Level <= 1 || hit.ClearAll) && CheckElementCollect(element).Any();
        After(hit.MatchDelay, [this, element, hit, collected] {
            element->SetElementLevel(
                static_cast<ElementLevel>(collected || hit.ClearAll ? 0 : std::max(0, hit.Level - 1)));
            _board.PlayObstacleHit(*element, hit.Level, hit.ClearAll, collected);
            if (collected) {
                After(hit.ClearDelay + kNormalClearSeconds, [this, element] { DidClearElementNode(element, 0.0f); });
                return;
            }
            After(hit.ClearDelay + kJarPopExtra, [this, element] {
                if (static_cast<int>(element->ElementLevel()) < 1) {
                    DidClearElementNode(element, kJarRecycle);
                } else {
                    ReleaseElement(element, true);
                }
            });
        });
        return;
    }
    if (jar->MatchingColor == ElementColor::None) {
        // BeginHit has already run, so a jar with no colour to take must still be released to end
        // the hit.
        ReleaseElement(element, true);
        return;
    }
    After(hit.MatchDelay, [this, element, jar] {
        _board.PlaySound("ElementJar");
        jar->SetElementColor(jar->MatchingColor);
        // Cleared after use, since CheckColoringJar refuses a jar that still has a recorded
        // colour.
        jar->MatchingColor = ElementColor::None;
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        _board.PlayElementClip(*element, "Coloring");
        After(kJarColourSeconds, [this, element] {
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            ReleaseElement(element, true);
        });
    });
}

// Two flags coordinate this with the tied group. ClearingLinked means a timer that will run
// ClearLinkdedButtons is pending, and Breaking means an ordinary one-level hit is in progress. A
// neighbour's chain reads both to decide whether to leave this button, take it over or start it.
void ClearController::ClearButtons(const ElementDataPtr& element) {
    auto* buttons = AsKind<ElementButtons>(element);
    if (!buttons) {
        return;
    }
    const HitTiming hit = BeginHit(element);
    if (hit.Level <= 1 || element->ClearAll) {
        buttons->ClearingLinked = true;
        After(hit.MatchDelay, [this, element, buttons] {
            buttons->ClearingLinked = false;
            ClearLinkdedButtons(element);
        });
        return;
    }
    buttons->Breaking = true;
    After(hit.MatchDelay, [this, element, buttons, hit] {
        if (!buttons->Breaking) {
            return;  // the tied group took it meanwhile
        }
        // Level 1 and clear-all returned above, so the result is at least 1: a level 3 button
        // becomes level 2 and stays on the board.
        element->SetElementLevel(static_cast<ElementLevel>(hit.Level - 1));
        _board.PlayObstacleHit(*element, hit.Level, false, false);
        _board.PlaySound("ElementButtonMatch");
        After(hit.ClearDelay + kButtonsBreakExtra, [this, element, buttons] {
            // Tested a second time because the group can also take the button during the break
            // animation; releasing it then would free an element the chain is clearing.
            if (!buttons->Breaking) {
                return;
            }
            buttons->Breaking = false;
            ReleaseElement(element, true);
        });
    });
}

// Removes this button whatever its level and passes the removal on to tied neighbours through
// timers. In a row of three, the second goes 0.1 seconds after the first and the third 0.1 seconds
// after that.
void ClearController::ClearLinkdedButtons(const ElementDataPtr& element) {
    auto* buttons = dynamic_cast<ElementButtons*>(element.get());
    TilePage* page = _board.Page();
    if (!buttons || !page || buttons->DidClearAll) {
        return;
    }
    // Marked before the neighbours are visited, so a ring of tied buttons ends instead of coming
    // back to its start.
    buttons->DidClearAll = true;
    int row = element->Row();
    int col = element->Col();
    for (const auto& offset : MatrixPoint::RoundingOffset3) {
        int r = row + offset[MatrixPoint::ROW];
        int c = col + offset[MatrixPoint::COL];
        ElementDataPtr other = page->GetElementAt(r, c);
        auto* next = dynamic_cast<ElementButtons*>(other.get());
        if (!next || next->DidClearAll || !page->CheckLinkdedPoint(row, col, r, c)) {
            continue;
        }
        // A link may be written at both ends: every rope of it goes.
        while (page->CheckLinkdedPoint(row, col, r, c)) {
            page->RemoveLinkdedPoint(row, col, r, c);
        }
        _board.RemoveLinkRope(row, col, r, c);
        // This neighbour already has its own timer for the chain, so starting another is needless.
        // The link between the two is gone by now either way.
        if (next->MatchStatus() == MatchStatus::Actioning && next->ClearingLinked) {
            continue;
        }
        if (next->MatchStatus() == MatchStatus::Actioning) {
            // Cancels the neighbour's ordinary hit: its pending timers see the flag down and
            // return without lowering the level or releasing it. It is already Actioning, so it is
            // not registered again.
            next->Breaking = false;
        } else {
            next->SetStatus(MatchStatus::Actioning);
            AddActioningElements(other);
        }
        next->ClearingLinked = true;
        After(kButtonsChainStep, [this, other, next] {
            next->ClearingLinked = false;
            ClearLinkdedButtons(other);
        });
    }
    // The timers have already waited out the hit's delay, so the stored value is dropped before
    // the collect check looks at the element.
    element->MatchInfo()->MatchDelayTime = 0.0f;
    if (CheckElementCollect(element).Any()) {
        _board.PlayElementClip(*element, "Collect");
        _board.PlaySound("ElementButtonCollect");
        After(kButtonsLeave, [this, element] { DidClearElementNode(element, 0.0f); });
    } else {
        _board.PlayElementClip(*element, "Destroy");
        _board.PlaySound("ElementButtonExplode");
        After(kButtonsLeave, [this, element] { DidClearElementNode(element, kButtonsRecycle); });
    }
}

// A hit takes one off the rack's count, and a rack that remains changes colour. Whether it is
// collected is settled before the delay, while Count still holds the value from before the hit,
// which is why the test is for 1 or less.
void ClearController::ClearBilliards(const ElementDataPtr& element) {
    auto* rack = AsKind<ElementBilliards>(element);
    if (!rack) {
        return;
    }
    const HitTiming hit = BeginHit(element);
    bool collected = (rack->Count <= 1 || hit.ClearAll) && CheckElementCollect(element).Any();
    After(hit.MatchDelay, [this, element, rack, hit, collected] {
        ElementColor next = ElementColor::None;
        TilePage* page = _board.Page();
        const std::vector<ElementColor>* colours =
            page && page->LevelCfg() ? &page->LevelCfg()->BilliardsColors() : nullptr;
        if (rack->Count > 1 && !hit.ClearAll && colours && !colours->empty()) {
            ElementColor own = element->ElementColor();
            // Draws until the colour differs from the current one. Colours listed more than once
            // come up more often.
            for (int draw = 0; draw < kBilliardsColourDraws; ++draw) {
                next = (*colours)[static_cast<size_t>(
                    page->Random().IntBetween(0, static_cast<int>(colours->size()) - 1))];
                if (next != own) {
                    break;
                }
            }
            if (next == own || next == ElementColor::None) {
                // After unlucky draws, the first listed colour that differs is used. If the list
                // holds only the rack's own colour, nothing is found and the colour stays as it
                // is.
                auto other = std::find_if(colours->begin(), colours->end(), [own](ElementColor c) { return c != own; });
                if (other != colours->end()) {
                    next = *other;
                }
            }
        }
        rack->Count = hit.ClearAll ? 0 : std::max(0, rack->Count - 1);
        if (next != ElementColor::None && rack->Count > 0) {
            element->SetElementColor(next);
        }
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        // Count has just been lowered, so adding one restores the number before an ordinary hit: a
        // rack of 3 now holds 2 and passes 3.
        _board.PlayObstacleHit(*element, rack->Count + 1, hit.ClearAll, collected);
        if (collected) {
            // Sounds as the rack lands in the goal.
            After(kBilliardsCollectSound, [this] { _board.PlaySound("ElementBilliardsCollect"); });
        } else {
            _board.PlaySound("ElementBilliardsChange");
        }
        After(hit.ClearDelay + kNormalClearSeconds, [this, element, rack] {
            if (rack->Count < 1) {
                DidClearElementNode(element, 0.0f);
                return;
            }
            // The rack is released before the match check, so that it is no longer held by this
            // hit when its new colour is looked at; the repair of its cell comes last.
            ReleaseElement(element, false);
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            _board.CheckMatchingByRepaired(element);  // its new colour may complete a line
            RepairElementAt(element->Row(), element->Col());
        });
    });
}

// Returns true only when a goal takes the milkshake. One that is locked, off an exit tile or not
// wanted by a goal is left in place, and its only possible change is a zeroed match delay.
bool ClearController::CheckCollectMilkshake(const ElementDataPtr& element) {
    TilePage* page = _board.Page();
    if (!element || element->ElementType() != ElementType::Milkshake || element->IsLocked() || !page) {
        return false;
    }
    TileData* tile = page->GetTileAt(element->Row(), element->Col());
    if (!tile || tile->TileType != TileType::Exit) {
        return false;
    }
    element->MatchInfo()->MatchDelayTime = 0.0f;
    if (!CheckElementCollect(element).Goal) {
        return false;
    }
    _board.StopElementActions(*element);  // it leaves from where it stands, not mid-bounce
    // The returned timing is not needed: the milkshake has no match to wait for and leaves after
    // its own fixed time.
    BeginHit(element);
    _board.PlaySound("ElementMilkshake");
    After(kMilkshakeLeave, [this, element] { DidClearElementNode(element, 0.0f); });
    return true;
}

// Looks for milkshakes that are idle and not moving, and lists them before collecting any, so the
// element map is not walked while collecting acts on its elements.
bool ClearController::CheckMilkshakesOnExits() {
    TilePage* page = _board.Page();
    if (!page) {
        return false;
    }
    std::vector<ElementDataPtr> waiting;
    for (const auto& [key, e] : page->ElementDatas()) {
        if (e && e->ElementType() == ElementType::Milkshake && e->Key() == key &&
            e->MatchStatus() == MatchStatus::None && e->MoveStatus() == MoveStatus::None) {
            waiting.push_back(e);
        }
    }
    bool any = false;
    for (const ElementDataPtr& milkshake : waiting) {
        // The call stands to the left of the || on purpose. With the operands swapped, the first
        // success would short-circuit the rest and leave the other milkshakes on their exits.
        any = CheckCollectMilkshake(milkshake) || any;
    }
    return any;
}

}  // namespace lb
