// The cake family: a cake box breaks into two cake rolls, each standing on two cells of a column, and a
// roll into two cakes, the goal pieces. A last hit that finds no room leaves the box or roll at level 1;
// it is tried again at every settle check until the board has room.

#include <algorithm>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

constexpr float kCakeStepSeconds = 0.3f;
// Rolls start at the box's two columns, a little inwards and up, and land on their pairs.
constexpr glm::vec2 kRollStartShift{0.13f, 0.2f};
constexpr float kRollScale = 0.8f;
constexpr float kRollReplace = 0.613f;
constexpr float kRollFlight = 0.533f;
constexpr float kRollSettle = 0.713f;
constexpr float kCakeScale = 0.92f;
constexpr float kCakeRaise = 0.3f;
constexpr float kCakeReplace = 0.58f;
constexpr float kCakeFlight = 0.5f;
constexpr float kCakeSettle = 0.68f;

bool Contains(const std::vector<TilePos>& list, const TilePos& cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

// Tops of two disjoint vertical pairs of cells of one list, with no wall between a pair's cells. Pairs
// already found in an earlier list stay.
void FindRollPairs(TilePage& page, std::vector<TilePos> list, std::optional<TilePos>& first,
                   std::optional<TilePos>& second) {
    page.Random().Shuffle(list);
    for (const TilePos& top : list) {
        TilePos below(top.Row + 1, top.Col);
        if (!Contains(list, below) || page.GetTileWall(top.Row, top.Col, TileDirection::Down)) {
            continue;
        }
        if (first && (top == *first || top == TilePos(first->Row + 1, first->Col) || below == *first)) {
            continue;
        }
        if (!first) {
            first = top;
        } else {
            second = top;
            return;
        }
    }
}

// Lists a box or roll as waiting for room, once; the release it tried failed.
bool Wait(std::vector<ElementDataPtr>& waiting, const ElementDataPtr& element) {
    if (std::find(waiting.begin(), waiting.end(), element) == waiting.end()) {
        waiting.push_back(element);
    }
    return false;
}

}  // namespace

void ClearController::ClearCakeBox(const ElementDataPtr& element) {
    if (!dynamic_cast<ElementCakeBox*>(element.get())) {
        ClearNormalElement(element);
        return;
    }
    ClearCakeReleaser(element, &ClearController::ExplodeCakeBox, _waitingCakeBox, "ElementCakeBoxExplode");
}

void ClearController::ClearCakeRoll(const ElementDataPtr& element) {
    if (!dynamic_cast<ElementCakeRoll*>(element.get())) {
        ClearNormalElement(element);
        return;
    }
    ClearCakeReleaser(element, &ClearController::ExplodeCakeRoll, _waitingCakeRoll, "ElementCakeRollExplode");
}

void ClearController::ClearCakeReleaser(const ElementDataPtr& element,
                                        bool (ClearController::*release)(const ElementDataPtr&),
                                        std::vector<ElementDataPtr>& waiting, const char* sound) {
    std::erase(waiting, element);  // hit while it waited: it tries again now
    const HitTiming hit = BeginHit(element);
    After(hit.MatchDelay, [this, element, release, sound, hit] {
        int level = static_cast<int>(element->ElementLevel());
        if (level > 1) {
            element->SetElementLevel(static_cast<ElementLevel>(level - 1));
            _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
            _board.PlayObstacleHit(*element, level, false, false);
            _board.PlaySound(sound);
        } else if ((this->*release)(element)) {
            element->SetElementLevel(ElementLevel::None);
            _board.PlayObstacleHit(*element, 1, false, false);
            _board.PlaySound(sound);
        }
        After(hit.ClearDelay + kCakeStepSeconds, [this, element] {
            if (static_cast<int>(element->ElementLevel()) < 1) {
                DidClearElementNode(element, 0.0f);
                return;
            }
            // Broken a layer, or waiting for room: it stays where it is, so no cell needs a refill.
            _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
            ReleaseElement(element, false);
            _board.CheckDidRepairElements();
        });
    });
}

void ClearController::PlaceReleasedElement(const ElementDataPtr& element, glm::vec2 from, float scale, float flight,
                                           float replaceAfter, float delay) {
    TilePage* page = _board.Page();
    if (!element || !page) {
        return;
    }
    for (const TilePos& point : element->Points()) {
        ClearElementBySpecial(point.Row, point.Col, replaceAfter);
    }
    page->SetElement(element);
    page->AddSpecialElement(element.get());
    element->SetStatus(MatchStatus::Actioning);
    AddActioningElements(element);
    _board.CreateEffectView(element, nullptr, delay);
    _board.PlaySpawnFlight(*element, from, scale, flight, delay);
}

bool ClearController::ExplodeCakeBox(const ElementDataPtr& element) {
    auto* box = dynamic_cast<ElementCakeBox*>(element.get());
    TilePage* page = _board.Page();
    if (!box || !page) {
        return false;
    }
    DropTargets targets = GetElementTargetPoints(*box, false, false);
    bool defaultTried = false;
    bool randomTried = false;
    std::optional<TilePos> first;
    std::optional<TilePos> second;
    while (!second) {
        // A pair needs both its cells in one grade: idle pieces, empty cells or clearing cells.
        std::vector<TilePos>* list = nullptr;
        for (auto* grade : {&targets.Idle, &targets.Empty, &targets.Clearing}) {
            if (grade->size() > 1) {
                list = grade;
                break;
            }
        }
        if (list) {
            FindRollPairs(*page, *list, first, second);
            list->clear();
        } else if (!defaultTried && box->GetTargetPointCfgID() != box->GetDefaultTargetPointCfgID()) {
            defaultTried = true;
            targets = GetElementTargetPoints(*box, true, false);
        } else if (!randomTried) {
            defaultTried = true;
            randomTried = true;
            targets = GetElementTargetPoints(*box, false, true);
        } else {
            break;
        }
    }
    if (!second) {
        return Wait(_waitingCakeBox, element);
    }
    std::vector<ElementDataPtr> rolls;
    for (int i = 0; i < CAKE_ROLL_COUNT; ++i) {
        const TilePos& top = i == 0 ? *first : *second;
        auto roll = std::make_shared<ElementCakeRoll>(top.Row, top.Col);
        roll->TargetPointID = box->RollTargetPointID;
        // Each roll comes out of one of the box's columns.
        int col = element->Col() + i;
        glm::vec2 from =
            0.5f * (_board.GetTilePosition(element->Row(), col) + _board.GetTilePosition(element->Row() + 1, col)) +
            glm::vec2(i == 0 ? kRollStartShift.x : -kRollStartShift.x, kRollStartShift.y);
        PlaceReleasedElement(roll, from, kRollScale, kRollFlight, kRollReplace, 0.0f);
        rolls.push_back(roll);
    }
    DelayCheckActionElements(rolls, kRollSettle);
    return true;
}

bool ClearController::ExplodeCakeRoll(const ElementDataPtr& element) {
    TilePage* page = _board.Page();
    if (!dynamic_cast<ElementCakeRoll*>(element.get()) || !page) {
        return false;
    }
    DropDraw draw;
    draw.Targets = GetElementTargetPoints(*element, false, false);
    std::optional<TilePos> first = DrawTargetCell(*element, draw);
    std::optional<TilePos> second;
    while (first && (second = DrawTargetCell(*element, draw)) && *second == *first) {
        // the same cell from a later source: drawn again
    }
    if (!first || !second) {
        return Wait(_waitingCakeRoll, element);
    }
    std::vector<ElementDataPtr> cakes;
    for (int i = 0; i < CAKE_COUNT; ++i) {
        const TilePos& cell = i == 0 ? *first : *second;
        auto cake = std::make_shared<ElementCake>(cell.Row, cell.Col);
        // The first comes out of the roll's top cell, the second out of its lower cell.
        glm::vec2 from =
            _board.GetTilePosition(element->Row() + i, element->Col()) + glm::vec2(0.0f, i == 0 ? 0.0f : kCakeRaise);
        PlaceReleasedElement(cake, from, kCakeScale, kCakeFlight, kCakeReplace, 0.0f);
        cakes.push_back(cake);
    }
    DelayCheckActionElements(cakes, kCakeSettle);
    return true;
}

bool ClearController::CheckWaitingCakes(std::vector<ElementDataPtr>& waiting,
                                        bool (ClearController::*release)(const ElementDataPtr&), const char* sound) {
    TilePage* page = _board.Page();
    if (!page || waiting.empty()) {
        return false;
    }
    bool started = false;
    std::vector<ElementDataPtr> snapshot = waiting;  // a failed release appends to the list again
    for (const ElementDataPtr& element : snapshot) {
        if (page->GetElementAt(element->Row(), element->Col()) != element) {
            std::erase(waiting, element);  // it left the board another way
            continue;
        }
        element->SetStatus(MatchStatus::Actioning);
        AddActioningElements(element);
        if (!(this->*release)(element)) {
            ReleaseElement(element, false);
            continue;
        }
        started = true;
        std::erase(waiting, element);
        const MatchInfo& info = *element->MatchInfo();
        float clearDelay = info.ClearDelayTime;
        After(info.MatchDelayTime, [this, element, clearDelay, sound] {
            element->SetElementLevel(ElementLevel::None);
            _board.PlayObstacleHit(*element, 1, false, false);
            _board.PlaySound(sound);
            After(clearDelay + kCakeStepSeconds, [this, element] {
                element->ClearMatchInfo();
                DidClearElement(element);
            });
        });
    }
    return started;
}

bool ClearController::CheckWaitingCakeRoll() {
    return CheckWaitingCakes(_waitingCakeRoll, &ClearController::ExplodeCakeRoll, "ElementCakeRollExplode");
}

bool ClearController::CheckWaitingCakeBox() {
    return CheckWaitingCakes(_waitingCakeBox, &ClearController::ExplodeCakeBox, "ElementCakeBoxExplode");
}

void ClearController::ClearCake(const ElementDataPtr& element) {
    ClearCollectedPiece(element, "ElementCakeCollect");
}

}  // namespace lb
