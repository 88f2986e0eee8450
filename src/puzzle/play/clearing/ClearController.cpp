/*
 * Drives a group of matched or blasted elements from the first hit to the refilled cells.
 * `ClearMatchingGroup` hits the surroundings, schedules the specials that were caught, and hands
 * the remaining elements to a handler for their kind. A scheduled special comes back through
 * `CheckExploding` with a group of its own, so chain reactions run as repeated passes separated by
 * timers. Elements are registered as busy while their handlers run. The closing methods unregister
 * them first, then refill cells, and only then ask the board whether it may settle.
 */
#include "puzzle/play/clearing/ClearController.h"

#include "engine/scene/World.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/matching/SingleEffectTarget.h"

namespace lb {

// The owner reference is kept beside the board so that `IsDying` can tell the board has gone
// without touching `_board`.
ClearController::ClearController(ClearBoard& board) : _board(board), _boardOwner(board.WorkOwner()) {}

// Pending steps capture `this`, so they have to be stopped here. The world is looked up in the
// form that may give null, because it can be gone before this controller is.
ClearController::~ClearController() {
    World* world = World::InstanceOrNull();
    if (world) {
        world->Timers().StopAll(this);
    }
}

// Registers the step under `this`, the key that the destructor's `StopAll` uses. A pending timer
// does not make `IsClearing` true by itself: whoever schedules a step must also hold a registered
// element, cover or counter until the step runs, or the board may settle in between.
void ClearController::After(float seconds, std::function<void()> step) {
    World::Instance().Timers().After(this, seconds, std::move(step));
}

// True while a single registry or counter is still in use. The glasses, juicers, cake pieces,
// kites, clouds and yo-yos on waiting lists are left out: they wait for the board to settle, and
// counting them would hold that off.
bool ClearController::IsClearing() const {
    return !_actioningElements.empty() || _singleEffectFlyCount > 0 || _waitingGoalFlights > 0 ||
           !_actioningTileCovers.empty() || !_actioningTopCovers.empty() || !_actioningTileWalls.empty() ||
           !_actioningScarfs.empty() || !_waitingSpreadTiles.empty() || _actioningJigsawPieces > 0 ||
           !_actioningJigsaws.empty() || !_actioningBlinds.empty();
}

// Busy registration.

void ClearController::AddActioningElements(const ElementDataPtr& element) {
    // An element flagged `ClearBySpecial` is not registered here, and `DidClearElementData` skips
    // it too. Removal tests the same flag, so an element that is already registered must be taken
    // out before the flag is set, or its entry stays and keeps the board busy.
    if (element && !element->ClearBySpecial) {
        _actioningElements[element->Key()] = element;
    }
}

void ClearController::RemoveActioningElements(const ElementDataPtr& element) {
    if (element && !element->ClearBySpecial) {
        _actioningElements.erase(element->Key());
    }
}

// Returns copies, so a handler that resets the match info later still works with the delays it
// started from. The element and its match info must not be null.
HitTiming ClearController::BeginHit(const ElementDataPtr& element) {
    element->SetStatus(MatchStatus::Actioning);
    AddActioningElements(element);
    const MatchInfo& info = *element->MatchInfo();
    return {info.MatchDelayTime, info.ClearDelayTime, static_cast<int>(element->ElementLevel()), element->ClearAll};
}

// The key names only a cell, so the pointer is compared as well: an element whose entry was
// replaced by a later one on the same cell is no longer actioning.
bool ClearController::IsActioning(const ElementData& element) const {
    auto it = _actioningElements.find(element.Key());
    return it != _actioningElements.end() && it->second.get() == &element;
}

// The pipeline.

void ClearController::ClearMatchingGroup(const MatchingGroupPtr& group) {
    if (!group) {
        return;
    }
    QueueMatchCovers(*group);
    // Walk a copy: the near-by pass adds neighbours that the matched pass below clears as well.
    for (const ElementDataPtr& element : group->GetAllMatchingNodes()) {
        // A piece about to be cleared must not stay under the player's finger or selection.
        if (_board.IsSelected(*element)) {
            _board.ClearTouchesAndSelects();
        }
        CheckNearByElements(element, *group);
    }

    // The caught specials leave this group, since each one fires from its own group once its delay
    // is over. They are registered straight away so that the board stays busy during that wait.
    std::vector<ElementDataPtr> exploding = group->ExplodingElements;
    group->ExplodingElements.clear();
    for (const ElementDataPtr& special : exploding) {
        special->SetStatus(MatchStatus::Actioning);
        AddActioningElements(special);
        After(special->MatchInfo()->MatchDelayTime, [this, special] { CheckExploding(special); });
    }
    SpreadCarpetTiles(group->SpreadCarpetTiles);

    // Asked once for the whole pass, so two toasters in one group get the same answer even if
    // clearing the first changes the goal. Without level data or a goal both answers are false.
    GameData* data = _board.Data();
    bool canCollectToast = data && data->Goal && data->Goal->CanCollect(GoalType::Toast);
    bool canCollectFlask = data && data->Goal && data->Goal->CanCollect(GoalType::Flask);

    std::vector<ElementDataPtr> matched = group->MatchedElements;
    std::vector<ElementDataPtr> catHouses;  // played together once the pass is done
    for (const ElementDataPtr& element : matched) {
        _board.StopElementActions(*element);
        if (element->IsTintEffect()) {
            continue;  // a rainbow mix is turning it into a special
        }
        // A normal hit on a locked element is spent on the lock and the element itself stays. With
        // `ClearAll` the lock goes and the same pass carries on to clear the element.
        if (element->IsLocked()) {
            if (!element->ClearAll) {
                ClearLock(element);
                continue;
            }
            ClearAllLock(element);
        }
        // A cat house that has become a special is not held back: it goes through
        // `DispatchMatched` and is treated as an effect.
        if (element->ElementType() == ElementType::CatHouse && !element->IsEffect()) {
            catHouses.push_back(element);
            continue;
        }
        DispatchMatched(element, canCollectToast, canCollectFlask);
    }
    ClearCatHouses(catHouses);
    // Comes last, so that cover hits added to the group by the near-by pass are played as well.
    ClearGroupCovers(*group);
}

// The order of the tests matters. A mixed special is also an effect, so the mix is tested first.
// Effects and pieces merging into a new special come before the switch, because for them the role
// in this match outweighs the element type: a piece that is combining never reaches its kind's
// handler.
void ClearController::DispatchMatched(const ElementDataPtr& element, bool canCollectToast, bool canCollectFlask) {
    if (element->IsEffect() && element->MatchInfo()->IsMixedEffect()) {
        ClearMixEffect(element);
        return;
    }
    if (element->IsEffect()) {
        ClearEffect(element);
        return;
    }
    if (element->MatchInfo()->IsCombineToEffect()) {
        ClearCombineToEffect(element);
        return;
    }
    switch (element->ElementType()) {
        case ElementType::Milkshake:
            // Only its lock is hit; one freed at once must not stay matched for ever, and may stand on an exit.
            element->SetStatus(MatchStatus::Actioning);
            AddActioningElements(element);
            After(element->MatchInfo()->MatchDelayTime, [this, element] {
                // Released without a refill, because the next step depends on the collect check:
                // only a milkshake that was not collected needs its cell repaired here.
                ReleaseElement(element, false);
                if (!CheckCollectMilkshake(element)) {
                    RepairElementAt(element->Row(), element->Col());
                }
            });
            return;
        case ElementType::Coins:
            ClearCoins(element);
            return;
        case ElementType::JamJar:
            ClearJamJar(element);
            return;
        case ElementType::BrokenRoomLog:
            ClearBrokenRoomLog(element);
            return;
        case ElementType::Candle:
            ClearCandle(element);
            return;
        case ElementType::FireTruck:
            ClearFireTruck(element);
            return;
        case ElementType::CarpetRoll:
            ClearCarpetRoll(element);
            return;
        case ElementType::Hydrangea:
            ClearHydrangea(element);
            return;
        case ElementType::Glass:
            ClearGlass(element);
            return;
        case ElementType::Plasma:
            ClearPlasma(element);
            return;
        case ElementType::Toaster:
            // When the goal takes no toast the hit has no effect. Nothing has been registered or
            // scheduled yet, so resetting the status is enough to make the toaster idle again.
            if (!canCollectToast) {
                element->SetStatus(MatchStatus::None);
                return;
            }
            ClearToaster(element);
            return;
        case ElementType::Snowman:
            if (!canCollectFlask) {
                // The reset must come before the check, which needs every snowman idle, this one
                // included.
                element->SetStatus(MatchStatus::None);
                CheckClearAllSnowman();
                return;
            }
            ClearSnowman(element);
            return;
        case ElementType::Refrigerator:
            ClearRefrigerator(element);
            return;
        case ElementType::Skirt:
            ClearSkirt(element);
            return;
        case ElementType::Jar:
            ClearJar(element);
            return;
        case ElementType::Buttons:
            ClearButtons(element);
            return;
        case ElementType::Billiards:
            ClearBilliards(element);
            return;
        case ElementType::Pinata:
            ClearPinata(element);
            return;
        case ElementType::Candy:
            ClearCandy(element);
            return;
        case ElementType::CrystalBall:
            ClearCrystalBall(element);
            return;
        case ElementType::Juicer:
            ClearJuicer(element);
            return;
        case ElementType::Safe:
            ClearSafe(element);
            return;
        case ElementType::Poker:
            ClearPoker(element);
            return;
        case ElementType::Bullion:
            ClearBullion(element);
            return;
        case ElementType::CakeBox:
            ClearCakeBox(element);
            return;
        case ElementType::CakeRoll:
            ClearCakeRoll(element);
            return;
        case ElementType::Cake:
            ClearCake(element);
            return;
        case ElementType::Jigsaw:
            ClearJigsaw(element);
            return;
        case ElementType::Kite:
            ClearKite(element);
            return;
        case ElementType::Clouds:
            ClearClouds(element);
            return;
        case ElementType::Rabbits:
            ClearRabbits(element);
            return;
        default:
            break;
    }
    // Layered kinds share one handler, so they have no case in the switch and must be caught
    // before the fallback.
    if (IsLayeredKind(element->ElementType())) {
        ClearLayeredElement(element);
        return;
    }
    // Kinds without rules of their own yet go the way of a normal piece rather than stay stuck.
    ClearNormalElement(element);
}

// Passes a hit on to the cells around `element`. Overlays there are hit directly, while obstacles
// that react to neighbours are added to the same group, to be cleared by the matched pass of
// `ClearMatchingGroup`.
void ClearController::CheckNearByElements(const ElementDataPtr& element, MatchingGroup& group) {
    TilePage* page = _board.Page();
    if (!element || !page || !element->CanClearNearBy()) {
        return;
    }
    const MatchInfo& info = *element->MatchInfo();
    // Neighbours of a rainbow are hit when it clears, not when it is hit. With a match delay of
    // 0.5 s and a clear delay of 0.2 s they wait 0.7 s; beside any other piece they would wait 0.5
    // s.
    float delay = info.MatchDelayTime + (element->IsEffectRainbow() ? info.ClearDelayTime : 0.0f);
    bool hitsOverlays = info.MatchType == MatchType::Normal || info.MatchType == MatchType::SuperEffect;
    for (const auto& offset : MatrixPoint::RoundingOffset) {
        int row = element->Row() + offset[MatrixPoint::ROW];
        int col = element->Col() + offset[MatrixPoint::COL];
        if (!page->IsTileActive(row, col)) {
            continue;
        }
        if (hitsOverlays) {
            CheckExplodeTopCover(row, col, delay, MatchType::None, group);
            CheckExplodeScarf(row, col, delay, MatchType::None, group);
        }
        ElementDataPtr neighbour = page->GetElementAt(row, col);
        // An element covering several cells can find itself at an offset, hence the comparison
        // with `element`. Moving and locked neighbours are not hit this way.
        if (!neighbour || neighbour == element || neighbour->IsEmpty() || !neighbour->IsClearable() ||
            neighbour->MoveStatus() != MoveStatus::None || neighbour->IsLocked()) {
            continue;
        }
        // `Matching` is let through because a neighbour already in this group can be touched again
        // by a second piece. Any later status means its hit is already running or over.
        MatchStatus status = neighbour->MatchStatus();
        if (status != MatchStatus::None && status != MatchStatus::Matching) {
            continue;
        }
        if (!neighbour->IsNearByClearable(element.get())) {
            continue;
        }
        // Only the first contact adds the neighbour and sets its delay; a later contact that finds
        // it `Matching` leaves the delay alone.
        if (status == MatchStatus::None) {
            neighbour->MatchInfo()->MatchDelayTime = delay;
            group.AddMatchingElement(neighbour, MatchType::None, false);
        }
        // Drops a neighbour that is `Matching` for a different group, and one that the group did
        // not accept.
        if (!group.Contains(neighbour.get())) {
            continue;
        }
        // These kinds need to know where or with which colour they were touched, so this runs on
        // every contact, not just on the one that added them.
        if (neighbour->ElementType() == ElementType::Refrigerator) {
            neighbour->MatchInfo()->AddExplodedTile(row, col);
        } else if (neighbour->ElementType() == ElementType::Jar) {
            CheckColoringJar(neighbour, HitColor(*element), delay);
        } else if (auto* skirt = dynamic_cast<ElementSkirt*>(neighbour.get())) {
            skirt->SetMatchColor(HitColor(*element));
        }
    }
}

ElementColor ClearController::HitColor(const ElementData& element) {
    if (element.IsEffectRainbow()) {
        return element.MatchInfo()->ExplodeColor;
    }
    return element.IsMatchable() ? element.ElementColor() : ElementColor::Random;
}

// Fires one special after its delay. It is made idle and given fresh match info, then put through
// the whole clearing pass again as the source of a new group.
void ClearController::CheckExploding(const ElementDataPtr& element) {
    if (!element || element->IsEmpty()) {
        return;
    }
    element->SetStatus(MatchStatus::None);
    RemoveActioningElements(element);
    // The colour a rainbow was swapped with outlives the reset: its area is built from it.
    ElementColor explodeColor = element->MatchInfo()->ExplodeColor;
    // The old info holds the delay that has just been waited out; left in place it would count a
    // second time.
    element->ClearMatchInfo();
    element->MatchInfo()->ExplodeColor = explodeColor;
    auto group = std::make_shared<MatchingGroup>();
    group->AddExplodingElement(element, MatchType::Effect);
    // Building the area also moves the special to the matched list. That lets the pass below
    // dispatch it as an effect; left in the exploding list it would only be scheduled again.
    _board.CheckEffectExploding(*group);
    _board.CheckEffectCollection(*group, *element);
    ClearMatchingGroup(group);
    GameData* data = _board.Data();
    if (data && data->Status == GameStatus::BonusEffect) {
        _board.DidExplodeBonusEffect(element->EffectType(), element->Row(), element->Col());
    }
}

// The end of an element.

void ClearController::DidClearElement(const ElementDataPtr& element) {
    if (!element) {
        return;
    }
    element->SetStatus(MatchStatus::Cleared);
    // Must precede `DidClearElementData`, which ends by asking the board to settle: an element
    // still registered there would make the board look busy.
    RemoveActioningElements(element);
    _board.RemoveElementView(element, 0.0f);
    DidClearElementData(element);
}

void ClearController::DidClearElementNode(const ElementDataPtr& element, float delayRecycle) {
    if (!element) {
        return;
    }
    element->ClearMatchInfo();
    element->SetStatus(MatchStatus::Cleared);
    RemoveActioningElements(element);
    // Only the view lingers for `delayRecycle` seconds. The record leaves the page and the cells
    // refill at once, so new pieces can arrive while the old view finishes.
    _board.RemoveElementView(element, delayRecycle);
    DidClearElementData(element);
}

// Takes the record off the page and refills its cells. For an element flagged `ClearBySpecial` it
// does nothing, so no piece is dropped onto a cell that was cleared for something else.
void ClearController::DidClearElementData(const ElementDataPtr& element) {
    TilePage* page = _board.Page();
    if (!element || element->ClearBySpecial || !page) {
        return;
    }
    // Done before the cell is compared, so it happens even when another record already stands
    // there.
    page->RemvoeSpecialElement(element.get());
    // The page may already hold another record there (a special grown on the cell): leave that one.
    if (page->GetElementAt(element->Row(), element->Col()) == element) {
        page->RemoveElement(element);
    }
    // Every cell it leaves refills before the board may settle: a settle check between two cells of a large
    // element would end the move while the later cells still wait for their pieces.
    for (const TilePos& cell : element->Points()) {
        _board.RefillElementAt(cell.Row, cell.Col);
    }
    _board.CheckDidRepairElements();
}

void ClearController::RepairElementAt(int row, int col) {
    _board.RefillElementAt(row, col);
    _board.CheckDidRepairElements();
}

// Works in two passes so that the whole set is idle before matches are looked for. If two
// neighbours of one colour were released in a single pass, the check for the first would still
// find the second busy.
void ClearController::ActionDidDoneWithElements(const std::vector<ElementDataPtr>& elements) {
    for (const ElementDataPtr& element : elements) {
        if (element) {
            element->SetStatus(MatchStatus::None);
            RemoveActioningElements(element);
        }
    }
    for (const ElementDataPtr& element : elements) {
        // Asked again for each element, because the match check of an earlier one may already have
        // claimed it.
        if (!element || !element->IsStatusMatchable(true)) {
            continue;
        }
        if (element->ElementType() == ElementType::Milkshake) {
            CheckCollectMilkshake(element);
        } else if (element->ElementType() == ElementType::Candle) {
            CheckClearAllCandle(element->ElementColor());
        } else {
            _board.CheckMatchingByRepaired(element);
        }
        _board.RefillElementAt(element->Row(), element->Col());
    }
    // One settle check for the whole list, after the last refill, so the board cannot settle
    // halfway through.
    _board.CheckDidRepairElements();
}

// The elements should already be registered as busy, since the timer alone does not hold the
// board. The copied list keeps them alive until it fires, and an empty list schedules nothing.
void ClearController::DelayCheckActionElements(const std::vector<ElementDataPtr>& elements, float seconds) {
    if (elements.empty()) {
        return;
    }
    After(seconds, [this, elements] {
        for (const ElementDataPtr& element : elements) {
            if (element) {
                _board.ReturnElementView(*element);
            }
        }
        ActionDidDoneWithElements(elements);
    });
}

bool ClearController::IsSuperRainbow() const {
    const GameData* data = _board.Data();
    return data && data->IsSuperRainbowActivated;
}

}  // namespace lb
