// Clearing plain pieces, breaking locks and counting what is cleared for the goals.

#include <array>
#include <cmath>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

constexpr float kTimeTolerance = 1e-6f;

struct GoalFlightRow {
    GoalType Type;
    GoalFlight Flight;
};

// Goals whose element view flies itself; every other goal flies its icon.
constexpr GoalFlight kViewFlight{true, 0.0f, {0.0f, 0.0f}, 1.0f};
constexpr GoalFlight kBoxFlight{true, 0.0f, {0.0f, 0.0f}, 0.82f};
const std::array<GoalFlightRow, 16> kViewFlights{{
    {GoalType::Book, {true, 0.8f, {0.05f, 0.3f}, 0.66f}},
    {GoalType::Statue, kViewFlight},
    {GoalType::Milkshake, kViewFlight},
    {GoalType::Cookie, kViewFlight},
    {GoalType::Jar, kViewFlight},
    {GoalType::Candy, kViewFlight},
    {GoalType::Candle, kViewFlight},
    {GoalType::Kite, kViewFlight},
    {GoalType::Cake, kViewFlight},
    {GoalType::Chick, kViewFlight},
    {GoalType::Lollipop, kViewFlight},
    {GoalType::Bullion, kViewFlight},
    {GoalType::Clouds, kViewFlight},
    {GoalType::ColoredBox, kBoxFlight},
    {GoalType::Billiards, kBoxFlight},
    {GoalType::Buttons, {true, 0.4f, {0.0f, 0.0f}, 0.77f}},
}};

}  // namespace

GoalFlight ClearController::GetGoalFlight(GoalType type, float collectDelay) {
    for (const GoalFlightRow& row : kViewFlights) {
        if (row.Type == type) {
            return row.Flight;
        }
    }
    return GoalFlight{false, collectDelay, {0.0f, 0.0f}, 1.0f};
}

void ClearController::ClearNormalElement(const ElementDataPtr& element) {
    if (!element) {
        return;
    }
    const MatchInfo& info = *element->MatchInfo();
    if (info.CombineEffectPos) {
        // Merges into the special grown on another cell, which counts it.
        element->SetStatus(MatchStatus::Clearing);
        AddActioningElements(element);
        _board.SlideElementView(*element,
                                _board.GetTilePosition(info.CombineEffectPos->Row, info.CombineEffectPos->Col),
                                kCombineSlideSeconds);
        After(kCombineSlideSeconds, [this, element] {
            _board.HideElementView(*element);
            After(kCombineHideSeconds, [this, element] { DidClearElement(element); });
        });
        return;
    }
    // Delays are copied now: the record may be replaced before the steps run.
    float preDelay = info.PreDelayTime;
    float matchDelay = info.MatchDelayTime;
    float clearDelay = info.ClearDelayTime;
    CollectResult collected = CheckElementCollect(element);
    AddActioningElements(element);
    if (std::fabs(preDelay) <= kTimeTolerance) {
        element->SetStatus(MatchStatus::Clearing);
    } else {
        element->SetStatus(MatchStatus::Actioning);
        After(preDelay, [element] { element->SetStatus(MatchStatus::Clearing); });
    }
    After(matchDelay, [this, element, collected, clearDelay] {
        if (collected.Any()) {
            _board.HideElementView(*element);  // the flying icon stands for it
        } else {
            _board.PlayNormalClear(*element);
        }
        After(clearDelay + kNormalClearSeconds, [this, element] { DidClearElement(element); });
    });
}

// A log of level 2 or more counts only when a clear-all takes it.
void ClearController::ClearBrokenRoomLog(const ElementDataPtr& element) {
    const HitTiming hit = BeginHit(element);
    const bool collected = (hit.Level < 2 || hit.ClearAll) && CheckElementCollect(element).Any();
    After(hit.MatchDelay, [this, element, hit, collected] {
        if (collected) {
            _board.HideElementView(*element);  // the flying icon stands for it
        } else {
            _board.PlayNormalClear(*element);
        }
        After(hit.ClearDelay + kNormalClearSeconds, [this, element] { DidClearElementNode(element, 0.0f); });
    });
}

CollectResult ClearController::CheckElementCollect(const ElementDataPtr& element) {
    CollectResult result;
    TilePage* page = _board.Page();
    if (!element || !page) {
        return result;
    }
    const MatchInfo& info = *element->MatchInfo();
    float matchDelay = info.MatchDelayTime;
    GoalFlight flight = GetGoalFlight(Goal::GetGoalType(element.get()), info.CollectDelayTime);
    // Where the icon starts is taken now: the view may be recycled before it flies.
    glm::vec2 from = _board.GetTilePosition(element->Row(), element->Col());

    GoalType goalType = Goal::GetGoalType(element.get());
    GameData* data = _board.Data();
    if (goalType != GoalType::None && data && data->Goal && data->Goal->CanCollect(goalType)) {
        data->Goal->CollectGoal(goalType, 1);
        // Counted now, flying later: the board waits for the flight to leave, which keeps it busy until it lands.
        ++_waitingGoalFlights;
        After(matchDelay, [this, goalType, element, from, flight] {
            --_waitingGoalFlights;
            _board.FlyGoal(goalType, element, from, flight);
        });
        result.Goal = true;
    }
    if (!result.Goal) {
        result.Blinds = CheckBlindsCollect(element);
    }
    // Also offered to every yo-yo of its colour that still gathers.
    if (element->ElementType() == ElementType::Normal && !element->IsEffect() &&
        page->CanCollectYoYo(element->ElementColor())) {
        OnYoYoCollectNormalElement(element->ElementColor(), element->Row(), element->Col(), matchDelay,
                                   info.CollectDelayTime);
        result.YoYo = true;
    }
    return result;
}

void ClearController::ClearLock(const ElementDataPtr& element) {
    TilePage* page = _board.Page();
    if (!element || !page) {
        return;
    }
    element->SetStatus(MatchStatus::Actioning);
    AddActioningElements(element);
    float clearDelay = element->MatchInfo()->ClearDelayTime;
    After(element->MatchInfo()->MatchDelayTime, [this, element, clearDelay] {
        LockType lock = element->LockType();
        int level = element->LockLevel();
        if (lock == LockType::Rope_1 || lock == LockType::Rope_2) {
            // The last rope left is the other one: it is the one that snaps then.
            LockType other = lock == LockType::Rope_1 ? LockType::Rope_2 : LockType::Rope_1;
            LockType shown = level >= 2 ? lock : other;
            _board.PlayLockBreak(element->Row(), element->Col(), shown, shown == LockType::Rope_2 ? 2 : 1);
            _board.PlaySound("ElementRope");
        } else if (lock == LockType::Ice) {
            _board.PlayLockBreak(element->Row(), element->Col(), lock, 0);
            _board.PlaySound("ElementIce");
            if (level == 1 && _board.Page()) {
                _board.Page()->RemvoeSpecialElement(SpecialElementType::IceLock);
            }
        }
        element->SetLockLevel(level - 1);
        _board.ReloadLock(*element);
        After(kLockClearSeconds + clearDelay, [this, element] {
            element->ClearMatchInfo();
            element->SetStatus(MatchStatus::None);
            RemoveActioningElements(element);
            if (element->ElementType() == ElementType::Milkshake) {
                CheckCollectMilkshake(element);
            } else {
                _board.CheckMatchingByRepaired(element);
            }
            RepairElementAt(element->Row(), element->Col());
        });
    });
}

void ClearController::ClearAllLock(const ElementDataPtr& element) {
    TilePage* page = _board.Page();
    if (!element || !page) {
        return;
    }
    LockType lock = element->LockType();
    int level = element->LockLevel();
    if (lock == LockType::Ice) {
        page->RemvoeSpecialElement(SpecialElementType::IceLock);
    }
    // The lock goes from the record now, so that the clear that follows treats the piece as free.
    element->SetLockLevel(0);
    After(element->MatchInfo()->MatchDelayTime, [this, element, lock, level] {
        int row = element->Row();
        int col = element->Col();
        if (lock == LockType::Rope_1 || lock == LockType::Rope_2) {
            if (level == 2) {
                _board.PlayLockBreak(row, col, LockType::Rope_1, 1);
                _board.PlayLockBreak(row, col, LockType::Rope_2, 2);
            } else if (level == 1) {
                bool first = lock == LockType::Rope_1;
                _board.PlayLockBreak(row, col, first ? LockType::Rope_2 : LockType::Rope_1, first ? 2 : 1);
            }
            _board.PlaySound("ElementRope");
        } else if (lock == LockType::Ice) {
            _board.PlayLockBreak(row, col, lock, 0);
            _board.PlaySound("ElementIce");
        }
        _board.ReloadLock(*element);
    });
}

}  // namespace lb
