// Carpet spreading: a match or blast that involves carpet lays it on the cells it clears. A cell whose
// carpet is scheduled already counts as carpeted, so that it is counted for the goal once.

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

bool ClearController::CheckSpreadCarpet(int row, int col, const MatchingGroup* group) const {
    TilePage* page = _board.Page();
    if (!page) {
        return false;
    }
    if (ElementDataPtr element = page->GetElementAt(row, col); element && !element->IsEmpty()) {
        return CheckSpreadCarpet(*element, group);
    }
    int key = TilePos::GetKey(row, col);
    return page->IsCoveredCarpet(row, col) || (group && group->SpreadCarpetTiles.count(key)) ||
           _waitingSpreadTiles.count(key);
}

bool ClearController::CheckSpreadCarpet(const ElementData& element, const MatchingGroup* group) const {
    TilePage* page = _board.Page();
    if (!page || !element.CanSpreadCarpet() || element.IsCovered()) {
        return false;
    }
    int key = element.Key();
    return page->IsCoveredCarpet(element.Row(), element.Col()) || (group && group->SpreadCarpetTiles.count(key)) ||
           element.MatchInfo()->SpreadCarpet || _waitingSpreadTiles.count(key);
}

void ClearController::CheckSpreadCarpet(int row, int col, float delay, MatchingGroup& group) {
    TilePage* page = _board.Page();
    TileData* tile = page ? page->GetTileAt(row, col) : nullptr;
    if (!tile || tile->IsEmpty() || !tile->CanCoverCarpet || page->IsCovered(row, col)) {
        return;
    }
    ElementDataPtr element = page->GetElementAt(row, col);
    if (element && !element->IsEmpty() && !element->CanSpreadCarpet()) {
        return;
    }
    group.AddSpreadCarpetTile(row, col, delay);
}

void ClearController::CheckSpreadCarpetRoll(int row, int col, float delay, MatchingGroup& group) {
    CheckSpreadCarpet(row, col, delay, group);
}

bool ClearController::CheckSpreadCarpet(const std::vector<ElementDataPtr>& elements, MatchingGroup& group) {
    TilePage* page = _board.Page();
    if (!page || elements.empty()) {
        return false;
    }
    bool onCarpet = false;
    for (const ElementDataPtr& e : elements) {
        if (e && page->IsCoveredCarpet(e->Row(), e->Col()) && e->CanSpreadCarpet() && !e->IsCovered()) {
            onCarpet = true;
            break;
        }
    }
    if (!onCarpet) {
        return false;
    }
    for (const ElementDataPtr& e : group.GetAllMatchingNodes()) {
        if (!page->IsCoveredCarpet(e->Row(), e->Col()) && e->CanSpreadCarpet() && !e->IsCovered()) {
            CheckSpreadCarpet(e->Row(), e->Col(), 0.0f, group);
        }
    }
    return true;
}

void ClearController::SpreadCarpetTiles(const std::map<int, SpreadTilePos>& cells) {
    TilePage* page = _board.Page();
    if (!page) {
        return;
    }
    for (const auto& [key, cell] : cells) {
        TileData* tile = page->GetTileAt(key);
        if (!tile || tile->IsCoveredCarpet || !tile->CanCoverCarpet) {
            continue;
        }
        // A cell that already waits is laid by whichever blast reaches it first; the later one finds it laid.
        _waitingSpreadTiles.insert(key);
        int row = cell.Row;
        int col = cell.Col;
        After(cell.DelayTime(), [this, key, row, col] {
            _waitingSpreadTiles.erase(key);
            LayCarpet(key, row, col);
            // The last carpet laid may end the move (no goal icon to land when the goal is done).
            _board.CheckDidRepairElements();
        });
    }
}

void ClearController::LayCarpet(int key, int row, int col) {
    TilePage* p = _board.Page();
    TileData* t = p ? p->GetTileAt(key) : nullptr;
    if (!t || t->IsCoveredCarpet || !t->CanCoverCarpet) {
        return;  // laid by another blast meanwhile: the finish step has nothing to do either
    }
    GameData* data = _board.Data();
    if (data && data->Goal && data->Goal->CanCollect(GoalType::Carpet)) {
        data->Goal->CollectGoal(GoalType::Carpet, 1);
        _board.FlyGoal(GoalType::Carpet, nullptr, _board.GetTilePosition(row, col),
                       GetGoalFlight(GoalType::Carpet, 0.0f));
    }
    t->SpreadCarpet();
    std::shared_ptr<TileCover> carpet = t->TileCover;
    if (carpet) {
        carpet->Status = MatchStatus::Actioning;
    }
    _board.PlayCarpetSpread(row, col);
    After(kCoverClearSeconds, [this, carpet, row, col] {
        if (carpet) {
            carpet->Status = MatchStatus::None;
        }
        _board.CreateCoverView(row, col);
    });
}

}  // namespace lb
