// Rabbit boxes: each hit catches a rabbit, a move that does not hit the box lets one go again, and the hit
// that finds three caught completes the box, which counts four Rabbit goals and floats away.

#include <algorithm>
#include <set>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

constexpr float kRabbitsReleaseExtra = 0.3f;
constexpr float kRabbitIconStep = 0.05f;

ElementRabbits* AsRabbits(const ElementDataPtr& element) {
    return dynamic_cast<ElementRabbits*>(element.get());
}

}  // namespace

void ClearController::ClearRabbits(const ElementDataPtr& element) {
    ElementRabbits* box = AsRabbits(element);
    if (!box) {
        ClearNormalElement(element);
        return;
    }
    const HitTiming hit = BeginHit(element);
    box->DidExplode = true;
    if (box->Progress() < ElementRabbits::MAX_PROGRESS - 1) {
        After(hit.MatchDelay, [this, element, hit] {
            if (ElementRabbits* b = AsRabbits(element)) {
                b->Increase();
            }
            _board.PlayObstacleHit(*element, hit.Level, false, false);
            After(hit.ClearDelay + kRabbitsReleaseExtra, [this, element] { ReleaseElement(element, true); });
        });
        return;
    }
    // The last rabbit: the box is complete. Only the rabbits the goal still wants are counted and fly.
    int counted = 0;
    GameData* data = _board.Data();
    if (data && data->Goal && data->Goal->CanCollect(GoalType::Rabbit)) {
        const GoalItem* item = data->Goal->GetGoalItem(GoalType::Rabbit);
        counted = std::min(ElementRabbits::MAX_PROGRESS, item ? item->Count() : 0);
        data->Goal->CollectGoal(GoalType::Rabbit, counted);
    }
    const glm::vec2 centre = ElementCentre(*element);
    After(hit.MatchDelay, [this, element, hit, counted, centre] {
        if (ElementRabbits* b = AsRabbits(element)) {
            b->Increase();
        }
        _board.PlayObstacleHit(*element, hit.Level, false, false);
        const GoalFlight flight = GetGoalFlight(GoalType::Rabbit, 0.0f);
        for (int i = 0; i < counted; ++i) {
            After(kRabbitIconStep * static_cast<float>(i + 1),
                  [this, centre, flight] { _board.FlyGoal(GoalType::Rabbit, nullptr, centre, flight); });
        }
        After(hit.ClearDelay + kRabbitsReleaseExtra, [this, element] {
            ReleaseElement(element, false);
            // A copy of the box floats away; the view itself goes back to its pool with the element.
            _board.PlayElementClip(*element, "Leave");
            DidClearElement(element);
        });
    });
}

bool ClearController::CheckRegressRabbits() {
    TilePage* page = _board.Page();
    if (!page) {
        return false;
    }
    bool regressed = false;
    std::set<const ElementData*> seen;
    for (const auto& [key, element] : page->ElementDatas()) {
        ElementRabbits* box = AsRabbits(element);
        if (!box || !seen.insert(element.get()).second || box->IsCompleted()) {
            continue;
        }
        if (box->DidExplode) {
            box->DidExplode = false;
        } else if (box->Progress() > 0) {
            box->Decrease();
            _board.PlayElementClip(*element, "Regress");
            regressed = true;
        }
    }
    return regressed;
}

}  // namespace lb
