// Cat houses: the houses of one hit are played together, because a cat that sits out on a house that is
// hit jumps to a closed neighbour when it can, and both houses play their part of the jump in step. A cat
// counts for the Cat goal only when the house it sits on is destroyed under it.

#include <algorithm>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/BoardTypes.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

// How long a hit's clip plays, which the house waits before it is released (a cat coming out or going in
// takes longer); the clips are made to these lengths, and a board that shows no clip waits them as well.
constexpr float kCatHitSeconds = 0.4f;
constexpr float kCatShowHitSeconds = 0.8f;
// A cat leaving a house that survives the hit lands on its new house this much later.
constexpr float kCatJumpSeconds = 0.5f;
constexpr float kCatShowSeconds = 0.5f;
// The shortest leap shown, for a cat whose house is destroyed under it (it shows on its new house at once).
constexpr float kCatLeapSeconds = 0.3f;
constexpr float kCatHouseRecycle = 0.5f;
constexpr GoalFlight kCatFlight{false, 0.67f, {0.0f, 0.05f}, 0.65f, true};

ElementCatHouse* AsCatHouse(const ElementDataPtr& element) {
    return dynamic_cast<ElementCatHouse*>(element.get());
}

}  // namespace

void ClearController::ClearCatHouses(const std::vector<ElementDataPtr>& houses) {
    if (houses.empty()) {
        return;
    }
    std::vector<ElementDataPtr> shown;
    for (const ElementDataPtr& house : houses) {
        if (const ElementCatHouse* h = AsCatHouse(house); h && h->IsCatOut()) {
            shown.push_back(house);
        }
    }
    // A cat may jump into a house whose own cat left earlier in the same hit, so passes repeat until none jumps.
    std::vector<ElementDataPtr> arrivals;
    bool jumped = true;
    while (jumped && !shown.empty()) {
        jumped = false;
        for (auto it = shown.begin(); it != shown.end(); ++it) {
            if ((*it)->ClearAll) {
                continue;
            }
            if (ElementDataPtr target = CheckMoveCat(*it)) {
                const ElementDataPtr source = *it;
                const float leap = std::max(kCatLeapSeconds, AsCatHouse(target)->WillShowDelay);
                After(source->MatchInfo()->MatchDelayTime, [this, source, target, leap] {
                    _board.PlayCatJump(source->Row(), source->Col(), target->Row(), target->Col(), leap);
                });
                shown.erase(it);
                if (std::find(houses.begin(), houses.end(), target) == houses.end() &&
                    std::find(arrivals.begin(), arrivals.end(), target) == arrivals.end()) {
                    arrivals.push_back(target);
                }
                jumped = true;
                break;
            }
        }
    }
    for (const ElementDataPtr& house : houses) {
        house->SetStatus(MatchStatus::Actioning);
        AddActioningElements(house);
        After(house->MatchInfo()->MatchDelayTime, [this, house] { ClearCatHouse(house); });
    }
    for (const ElementDataPtr& house : arrivals) {
        house->SetStatus(MatchStatus::Actioning);
        AddActioningElements(house);
        After(house->MatchInfo()->MatchDelayTime, [this, house] { MoveCatHouse(house); });
    }
}

ElementDataPtr ClearController::CheckMoveCat(const ElementDataPtr& source) {
    TilePage* page = _board.Page();
    ElementCatHouse* from = AsCatHouse(source);
    if (!page || !from) {
        return nullptr;
    }
    std::vector<ElementDataPtr> candidates;
    for (const auto& offset : MatrixPoint::RoundingOffset) {
        const int row = source->Row() + offset[MatrixPoint::ROW];
        const int col = source->Col() + offset[MatrixPoint::COL];
        if (!page->IsTileActive(row, col)) {
            continue;
        }
        ElementDataPtr there = page->GetElementAt(row, col);
        const ElementCatHouse* house = AsCatHouse(there);
        if (!house || there->IsLocked() || there->IsCovered() || static_cast<int>(there->ElementLevel()) < 1) {
            continue;
        }
        const MatchStatus status = there->MatchStatus();
        if (status != MatchStatus::None && status != MatchStatus::Matching) {
            continue;
        }
        if ((house->IsCatOut() && !house->WillHide) || house->WillShow) {
            continue;
        }
        // A house hit by the same group takes the cat only when it survives the hit.
        if (status == MatchStatus::Matching && (there->ElementLevel() == ElementLevel::Lv1 || there->ClearAll)) {
            continue;
        }
        candidates.push_back(there);
    }
    if (candidates.empty()) {
        return nullptr;
    }
    ElementDataPtr target =
        candidates[static_cast<std::size_t>(page->Random().IntBetween(0, static_cast<int>(candidates.size()) - 1))];
    ElementCatHouse* to = AsCatHouse(target);
    from->WillHide = true;
    to->WillShow = true;
    if (target->MatchStatus() == MatchStatus::None) {
        target->MatchInfo()->MatchDelayTime = source->MatchInfo()->MatchDelayTime;
    }
    if (static_cast<int>(source->ElementLevel()) > 1) {
        to->WillShowDelay = kCatJumpSeconds;  // the cat leaves a house that stays: it takes the jump
    }
    return target;
}

void ClearController::ClearCatHouse(const ElementDataPtr& element) {
    ElementCatHouse* house = AsCatHouse(element);
    if (!house) {
        return;
    }
    const int level = static_cast<int>(element->ElementLevel());
    const bool clearAll = element->ClearAll;
    const int lower = std::max(0, level - 1);
    float seconds = kCatHitSeconds;
    // Raised over the houses around it, which a cat leaping out of it lands on raised themselves.
    _board.SetElementViewOrder(*element, ElementViewOrder::Actioning2);
    if (house->IsCatOut()) {
        if (house->WillHide && !house->WillShow) {
            element->SetHideType(HideType::None);  // its cat jumps away
        } else if (house->WillHide) {
            seconds = kCatShowHitSeconds;  // its cat leaves as another comes out
        }
        element->SetElementLevel(static_cast<ElementLevel>(clearAll ? 0 : lower));
        if (element->ElementLevel() == ElementLevel::None && house->IsCatOut()) {
            // The cat is caught in its destroyed house.
            GameData* data = _board.Data();
            if (data && data->Goal && data->Goal->CanCollect(GoalType::Cat)) {
                data->Goal->CollectGoal(GoalType::Cat, 1);
                _board.FlyGoal(GoalType::Cat, element, ElementCentre(*element), kCatFlight);
            }
            _board.PlaySound("ElementCat");
        }
    } else {
        if (house->WillShow) {
            element->SetHideType(HideType::Hided);  // a jumping cat arrives as the chest breaks
            seconds = kCatShowHitSeconds;
        }
        element->SetElementLevel(static_cast<ElementLevel>(clearAll ? 0 : lower));
    }
    seconds = _board.PlayTimedObstacleHit(*element, level, clearAll, seconds);
    After(seconds, [this, element, level, clearAll] {
        if (ElementCatHouse* h = AsCatHouse(element)) {
            h->ResetPlan();
        }
        if (level <= 1 || clearAll || element->ElementLevel() == ElementLevel::None) {
            DidClearElementNode(element, kCatHouseRecycle);
        } else {
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            ReleaseElement(element, true);
        }
    });
}

void ClearController::MoveCatHouse(const ElementDataPtr& element) {
    ElementCatHouse* house = AsCatHouse(element);
    if (!house) {
        return;
    }
    After(house->WillShowDelay, [this, element] {
        element->SetHideType(HideType::Hided);
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        _board.PlayElementClip(*element, "CatShow");
        After(kCatShowSeconds, [this, element] {
            if (ElementCatHouse* h = AsCatHouse(element)) {
                h->ResetPlan();
            }
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            ReleaseElement(element, true);
        });
    });
}

}  // namespace lb
