// The jam jar: loses a level per hit and, when destroyed, jams the 3 x 3 cells around it.

#include <algorithm>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

// Plays a jar's hit in timed steps and spreads jam when its last level goes. After the match delay
// ClearJamJar lowers the level, and at zero ExplodeJamJar covers the cells around while the jar is
// still settling. A second delay then either removes the jar or releases it for the next hit. The
// level stored on the element carries the outcome from one step to the next.
constexpr float kJamJarSettleSeconds = 0.45f;
constexpr float kJamJarRecycle = 0.3f;
constexpr float kJamCreateSeconds = 0.3f;
// A level's jam goal counts this many cells ahead for every jar; the burst gives back those it missed.
constexpr int kJamJarCells = 9;

const char* JamJarSound(int level) {
    return level == 1 ? "ElementJamjarExplode1" : level == 3 ? "ElementJamjarExplode3" : "ElementJamjarExplode2";
}

}  // namespace

void ClearController::ClearJamJar(const ElementDataPtr& element) {
    const HitTiming hit = BeginHit(element);
    After(hit.MatchDelay, [this, element, hit] {
        // A hit at level 3 leaves 2; a ClearAll hit leaves 0 from any level, and the floor keeps a
        // jar already at 0 from going to -1.
        const int now = hit.ClearAll ? 0 : std::max(hit.Level - 1, 0);
        element->SetElementLevel(static_cast<ElementLevel>(now));
        _board.SetElementViewOrder(*element, ElementViewOrder::Actioning);
        _board.PlayObstacleHit(*element, hit.Level, hit.ClearAll, false);
        _board.PlaySound(hit.ClearAll ? JamJarSound(1) : JamJarSound(hit.Level));
        if (now < 1) {
            ExplodeJamJar(element);
        }
        After(kJamJarSettleSeconds, [this, element] {
            if (static_cast<int>(element->ElementLevel()) < 1) {
                DidClearElementNode(element, kJamJarRecycle);
            } else {
                _board.SetElementViewOrder(*element, ElementViewOrder::Normal);
                ReleaseElement(element, true);
            }
        });
    });
}

void ClearController::ExplodeJamJar(const ElementDataPtr& jar) {
    TilePage* page = _board.Page();
    if (!page) {
        return;
    }
    int created = 0;
    for (int row = jar->Row() - 1; row <= jar->Row() + 1; ++row) {
        for (int col = jar->Col() - 1; col <= jar->Col() + 1; ++col) {
            TileData* tile = page->GetTileAt(row, col);
            // Skips cells with no tile, so a jar at the board's edge may reach fewer than nine.
            if (!tile || !page->IsTileActive(row, col) || !page->CheckTileCanSpreadJam(row, col, true)) {
                continue;
            }
            std::shared_ptr<TileCover> jam = tile->TileCover;
            // Read before the spread below fills the cell, as the delayed step must still tell new
            // jam from restored jam.
            const bool fresh = !jam;
            if (jam) {
                // Jam being cleared comes back whole; its pending hits end without effect.
                RestartTileCover(jam, TileCoverLevel::Lv1);
            } else {
                tile->SpreadTileCover(TileCoverType::Jam, TileCoverLevel::Lv1);
                jam = tile->TileCover;
                ++created;
            }
            jam->Status = MatchStatus::Actioning;
            jam->Creating = true;
            _board.PlayJamSpread(row, col, TileDirection::None);
            After(kJamCreateSeconds, [this, jam, row, col, fresh] {
                jam->Status = MatchStatus::None;
                jam->Creating = false;
                TilePage* current = _board.Page();
                // The cover may have been removed or replaced during the delay, and then its view
                // is left alone. Holding `jam` keeps its address from being reused, so equal
                // pointers mean the same cover.
                if (!current || current->GetTileCover(row, col) != jam.get()) {
                    return;
                }
                _board.RemoveCoverView(row, col, false);
                _board.CreateCoverView(row, col);
                if (fresh) {
                    _board.AddNewCreatedJam(jam.get());  // jam that only came back whole may still grow this move
                }
            });
        }
    }
    GameData* data = _board.Data();
    if (GoalItem* item = data && data->Goal ? data->Goal->GetGoalItem(GoalType::Jam) : nullptr) {
        // Restored jam is not in `created`: with 5 new cells the amount is 9 - 5 = 4, or 2 if the
        // goal's count is only 2. A negative count gives 0.
        const int back = std::min(kJamJarCells - created, std::max(item->Count(), 0));
        item->Collect(back);
        item->DidCollect(back);
        _board.UpdateGoal(GoalType::Jam);
    }
}

}  // namespace lb
