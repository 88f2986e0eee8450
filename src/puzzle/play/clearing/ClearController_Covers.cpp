// Hits on what lies under and over the pieces: grass, petals and jam under them, hay over them, walls
// between cells, scarfs across them, and the envelope stash that opens once its grass is gone.

#include <algorithm>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/page/ScarfCfg.h"
#include "puzzle/play/clearing/ClearController.h"

namespace lb {

namespace {

// An opened envelope waits this long over its stash before it flies to the goal.
constexpr float kEnvelopeFlightDelay = 1.0f;

// Keeps a list free of duplicates and tells whether the item was new. It compares the pointers, so
// two covers with equal contents remain separate entries. TakeCoverHit relies on the result to set
// the status only when a cover enters its list.
template <typename T>
bool AddListed(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) {
        return false;
    }
    list.push_back(item);
    return true;
}

// An item that isn't listed leaves the list as it was, so callers such as RestartTileCover need no
// test first.
template <typename T>
void RemoveListed(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// A rainbow mixed with another special hits only the cover under itself: the special it was swapped with
// goes without a blast, and each piece it turns hits its own cover when it fires as a special.
bool IsRainbowWithSpecial(const MatchingGroup& group) {
    // One such rainbow decides for the whole group. A rainbow mixed with a second rainbow doesn't
    // count, nor does one without a partner; QueueMatchCovers then goes through their pieces as
    // usual.
    return std::any_of(group.MatchedElements.begin(), group.MatchedElements.end(), [](const ElementDataPtr& e) {
        if (!e->IsEffectRainbow() || !e->MatchInfo()->IsMainMixedEffect) {
            return false;
        }
        ElementDataPtr partner = e->MatchInfo()->GetMixedEffect();
        return partner && !partner->IsEffectRainbow();
    });
}

// The pieces a cover under them lets be hit; any other kind protects the cover.
bool LetsCoverBeHit(const ElementData* element) {
    if (!element || element->IsEmpty()) {
        return true;
    }
    // The lock is tested ahead of the kind, so a locked normal piece or a locked special still
    // protects its cover.
    if (element->IsLocked()) {
        return false;
    }
    ElementType type = element->ElementType();
    return type == ElementType::Normal || element->IsEffect() || type == ElementType::Milkshake ||
           type == ElementType::Billiards;
}

}  // namespace

// Holds from the first hit that TakeCoverHit takes until FinishCoverHit has ended the last one, or
// until RestartTileCover drops the cover. Both lists are searched, so the caller needn't know
// whether the cover lies under or over the piece.
bool ClearController::IsCoverActioning(const TileCover* cover) const {
    auto same = [cover](const std::shared_ptr<TileCover>& c) { return c.get() == cover; };
    return std::any_of(_actioningTileCovers.begin(), _actioningTileCovers.end(), same) ||
           std::any_of(_actioningTopCovers.begin(), _actioningTopCovers.end(), same);
}

// Queueing tests.

void ClearController::CheckExplodeTileCover(int row, int col, float delay, MatchType matchType, MatchingGroup& group) {
    // This only queues the hit in the group; the level falls later, when ClearGroupCovers plays
    // it. A test that fails drops the hit silently, so a caller may pass a cell without a tile or
    // cover.
    TilePage* page = _board.Page();
    TileData* tile = page ? page->GetTileAt(row, col) : nullptr;
    if (!tile || tile->IsEmpty() || !tile->TileCover || page->IsCovered(row, col)) {
        return;
    }
    const std::shared_ptr<TileCover>& cover = tile->TileCover;
    // Carpet takes no hits here; QueueMatchCovers hands it to CheckSpreadCarpet. The last test
    // asks the queue and not the cover, because the queue's level falls when a hit is taken while
    // the level of a cover like grass falls only after the delay. Grass at level 1 with a hit on
    // its way still reads 1 itself.
    if (cover->CoverType() == TileCoverType::None || cover->CoverType() == TileCoverType::Carpet ||
        !cover->IsClearable(MatchType::None) || !cover->GetMatchingCoverQueue().CheckMatchingValid()) {
        return;
    }
    ElementDataPtr element = page->GetElementAt(row, col);
    if (!LetsCoverBeHit(element.get())) {
        return;
    }
    group.AddMatchingTileCover(cover, matchType, delay);
}

void ClearController::CheckExplodeTopCover(int row, int col, float delay, MatchType matchType, MatchingGroup& group) {
    TilePage* page = _board.Page();
    TileData* tile = page ? page->GetTileAt(row, col) : nullptr;
    // Hay lies over the piece, so the piece below has no say and isn't looked up. The cover test
    // is also another one than for tile covers: IsCoveredImmovable instead of IsCovered.
    if (!tile || !tile->TopCover || page->IsCoveredImmovable(row, col)) {
        return;
    }
    const std::shared_ptr<TileCover>& hay = tile->TopCover;
    if (hay->CoverLevel() == TileCoverLevel::None || !hay->IsClearable(MatchType::None) ||
        !hay->GetMatchingCoverQueue().CheckMatchingValid()) {
        return;
    }
    group.AddMatchingTopCover(hay, matchType, delay);
}

void ClearController::CheckExplodeScarf(int row, int col, float delay, MatchType, MatchingGroup& group) {
    TilePage* page = _board.Page();
    ScarfDataPtr scarf = page ? page->GetScarfData(row, col) : nullptr;
    // A scarf takes one hit at a time. ClearScarf sets the status to Actioning and puts it back to
    // None at the end, so hits on any of its cells in between are dropped.
    if (scarf && scarf->MatchStatus == MatchStatus::None) {
        group.AddMatchingScarf(scarf, delay);
    }
}

void ClearController::CheckExplodeTileWall(int row, int col, float delay, MatchType matchType, TileDirection direction,
                                           MatchingGroup& group) {
    TilePage* page = _board.Page();
    std::shared_ptr<TileWall> wall = page ? page->GetTileWall(row, col, direction) : nullptr;
    // As with covers, the queue is asked as well as the wall, since the wall's own level falls
    // only after the hit's delay.
    if (!wall || wall->WallLevel() == TileWallLevel::None || !wall->IsClearable() ||
        !wall->GetMatchingWallQueue().CheckMatchingValid()) {
        return;
    }
    group.AddMatchingTileWall(wall, matchType, delay);
}

// What a match hits besides its pieces: the cover under each of them, and carpet for the whole line.

void ClearController::QueueMatchCovers(MatchingGroup& group) {
    if (IsRainbowWithSpecial(group)) {
        return;  // its set-up hit the cover under the rainbow, the only one it hits
    }
    // The pieces are copied out first, because the loop adds to the same group it reads from.
    std::vector<ElementDataPtr> all = group.GetAllMatchingNodes();
    std::vector<ElementDataPtr> matched;
    for (const ElementDataPtr& element : all) {
        const MatchInfo& info = *element->MatchInfo();
        CheckExplodeTileCover(element->Row(), element->Col(), info.MatchDelayTime, info.MatchType, group);
        // Only pieces of a plain match count for the carpet line. A piece caught by an effect
        // still has its cover queued above.
        if (info.MatchType == MatchType::Normal) {
            matched.push_back(element);
        }
    }
    CheckSpreadCarpet(matched, group);
}

// Each entry takes at most one hit from its queue, and an entry whose queue is empty does nothing.
// A cover listed twice with two queued hits therefore loses two levels, each after its own delay.
void ClearController::ClearGroupCovers(const MatchingGroup& group) {
    for (const auto& cover : group.MatchedTileCovers) {
        // The two paths aren't interchangeable: ClearTileCover lowers the level after the delay
        // and checks the cover's epoch, while ClearTileCoverJam does neither.
        if (cover->CoverType() == TileCoverType::Jam) {
            ClearTileCoverJam(cover);
        } else {
            ClearTileCover(cover);
        }
    }
    for (const auto& hay : group.MatchedTopCovers) {
        ClearTopCover(hay);
    }
    for (const auto& wall : group.MatchedTileWalls) {
        ClearTileWall(wall);
    }
    for (const auto& scarf : group.MatchedScarfNodes) {
        ClearScarf(scarf);
    }
}

// Playing a queued hit.

void ClearController::CollectCoverGoal(GoalType type, int row, int col) {
    GameData* data = _board.Data();
    if (data && data->Goal && data->Goal->CanCollect(type)) {
        // The goal is counted before the flight starts, so the flight is for show only. If the
        // goal can't take more of this type, nothing flies either.
        data->Goal->CollectGoal(type, 1);
        _board.FlyGoal(type, nullptr, _board.GetTilePosition(row, col), GetGoalFlight(type, 0.0f));
    }
}

// Takes the oldest pending hit off the queue, marks the cover busy for its first running hit and lowers
// the queue's own level, so that the next queueing test sees the hit as taken.
std::optional<MatchingData> ClearController::TakeCoverHit(const std::shared_ptr<TileCover>& cover, bool top) {
    MatchingCoverQueue& queue = cover->GetMatchingCoverQueue();
    std::optional<MatchingData> hit = queue.GetFirstMatchData();
    if (!hit) {
        return hit;
    }
    // CheckActioningRef is true while no hit is running, so it must be asked before
    // AddActioningRef below. AddListed has to stand before the test of top: it also lists hay,
    // which gets no status of its own here.
    if (queue.CheckActioningRef() && AddListed(top ? _actioningTopCovers : _actioningTileCovers, cover) && !top) {
        cover->Status = MatchStatus::Actioning;
    }
    queue.AddActioningRef();
    // Hay marked ClearAll uses up its whole queue level with this one hit, so no further hit
    // passes the queueing test.
    if (top && cover->ClearAll) {
        queue.ExplodeAll();
    } else {
        queue.ReduceCoverLevel();
    }
    queue.RemoveMatchingData();
    return hit;
}

void ClearController::ClearTileCover(const std::shared_ptr<TileCover>& cover) {
    // A cover still being created takes no hit; ExplodeHydrangea sets this flag while a petal
    // appears.
    if (!cover || cover->Creating) {
        return;
    }
    std::optional<MatchingData> hit = TakeCoverHit(cover, false);
    if (!hit) {
        return;
    }
    // The epoch is remembered with the hit. RestartTileCover raises it, and both delayed steps
    // below compare it, so a hit from before the restart can't lower or remove the renewed cover.
    int epoch = _coverEpochs[cover.get()];
    After(hit->DelayTime, [this, cover, epoch] {
        if (_coverEpochs[cover.get()] != epoch) {
            return;  // the cover grew back meanwhile: this hit ends without effect
        }
        // The level is read when the hit lands and not when it is queued. With hits at 0.1 and 0.3
        // seconds on a level 2 cover, the first plays from level 2 and the second from level 1.
        int before = static_cast<int>(cover->CoverLevel());
        cover->ReduceCoverLevel();
        _board.PlayCoverHit(*cover, before, false);
        if (cover->CoverType() == TileCoverType::Grassplot || cover->CoverType() == TileCoverType::Petal) {
            _board.PlaySound("ElementGrass");
        }
        // The cover stays on the page while its clip plays. The epoch is compared once more
        // because the cover may also restart during this wait.
        After(kCoverClearSeconds, [this, cover, epoch] {
            if (_coverEpochs[cover.get()] == epoch) {
                FinishCoverHit(cover, false);
            }
        });
    });
}

// Makes a cover whole again while hits on it may still be running. ExplodeHydrangea uses it for
// petals.
void ClearController::RestartTileCover(const std::shared_ptr<TileCover>& cover, TileCoverLevel level) {
    ++_coverEpochs[cover.get()];
    // The outdated hits never get to FinishCoverHit, which would otherwise take the cover off the
    // list and reset its status, so both are done here.
    RemoveListed(_actioningTileCovers, cover);
    cover->Status = MatchStatus::None;
    cover->UpdateCoverLevel(level);
    _board.CheckDidRepairElements();
}

void ClearController::ClearTileCoverJam(const std::shared_ptr<TileCover>& cover) {
    if (!cover) {
        return;
    }
    std::optional<MatchingData> hit = TakeCoverHit(cover, false);
    if (!hit) {
        return;
    }
    // Jam loses its level at once, so that the growth after this move sees it broken.
    int before = static_cast<int>(cover->CoverLevel());
    cover->ReduceCoverLevel();
    _didBreakJam = true;
    _board.RemoveNewCreatedJams(cover.get());
    // The old level is carried along, since the cover has already lost it when this step runs and
    // the clip needs the level it had before.
    After(hit->DelayTime, [this, cover, before] {
        _board.PlayCoverHit(*cover, before, false);
        _board.PlaySound("ElementJam");
        After(kCoverClearSeconds, [this, cover] { FinishCoverHit(cover, false); });
    });
}

void ClearController::ClearTopCover(const std::shared_ptr<TileCover>& hay) {
    if (!hay) {
        return;
    }
    // Read once and carried along, so that the delayed step breaks the hay in the same way as
    // TakeCoverHit has just lowered its queue.
    bool clearAll = hay->ClearAll;
    std::optional<MatchingData> hit = TakeCoverHit(hay, true);
    if (!hit) {
        return;
    }
    After(hit->DelayTime, [this, hay, clearAll] {
        _board.PlaySound("ElementHay");
        int before = static_cast<int>(hay->CoverLevel());
        if (clearAll) {
            hay->ExplodeAll();
        } else {
            hay->Explode();
        }
        // Hay that goes all at once plays from level 1 whatever its height was, with the flag set
        // for the whole blast.
        _board.PlayCoverHit(*hay, clearAll ? 1 : before, clearAll);
        After(kCoverClearSeconds, [this, hay] { FinishCoverHit(hay, true); });
    });
}

// Ends one hit for tile covers, jam and hay alike. With two hits running on one cover, the first
// call lowers the count from 2 to 1 and returns; the second brings it to 0 and decides whether the
// cover goes.
void ClearController::FinishCoverHit(const std::shared_ptr<TileCover>& cover, bool top) {
    MatchingCoverQueue& queue = cover->GetMatchingCoverQueue();
    queue.SubActioningRef();
    if (!queue.CheckActioningRef()) {
        return;  // the last running hit finishes the work
    }
    if (top) {
        RemoveListed(_actioningTopCovers, cover);
    } else {
        RemoveListed(_actioningTileCovers, cover);
        cover->Status = MatchStatus::None;
    }
    TilePage* page = _board.Page();
    int row = cover->Row();
    int col = cover->Col();
    TileData* tile = page ? page->GetTileAt(row, col) : nullptr;
    // The cell may hold another cover by now, or none. Comparing the pointers keeps this hit from
    // removing a cover it doesn't belong to. If this is true, the page is there too, which the
    // code below depends on.
    bool onPage = tile && (top ? tile->TopCover : tile->TileCover) == cover;
    if (static_cast<int>(cover->CoverLevel()) > 0 || !onPage) {
        // Hay that has only lost a level has its cell repaired directly; in the other cases the
        // general check is enough.
        if (top && onPage) {
            RepairElementAt(row, col);
        } else {
            _board.CheckDidRepairElements();
        }
        return;
    }
    if (top) {
        // The piece is freed of the hay first and then tested for a match, both before the hay
        // leaves the page. The cell itself is repaired last.
        DidClearCover(ElementCoveredType::Hay, row, col);
        if (ElementDataPtr element = page->GetElementAt(row, col)) {
            _board.CheckMatchingByRepaired(element);
        }
        _board.RemoveCoverView(row, col, true);
        page->RemoveTopCover(row, col);
        RepairElementAt(row, col);
        return;
    }
    TileCoverType type = cover->CoverType();
    _board.RemoveCoverView(row, col, false);
    page->RemoveTileCover(row, col);
    if (type == TileCoverType::Petal) {
        CollectCoverGoal(GoalType::Petal, row, col);
    } else if (type == TileCoverType::Jam) {
        CollectCoverGoal(GoalType::Jam, row, col);
    } else if (type == TileCoverType::Grassplot) {
        // This has to follow RemoveTileCover: the stash stays shut as long as any of its cells has
        // grass, this one included.
        CheckTileStashNode(row, col);
    }
    _board.CheckDidRepairElements();
}

void ClearController::ClearTileWall(const std::shared_ptr<TileWall>& wall) {
    if (!wall) {
        return;
    }
    MatchingWallQueue& queue = wall->GetMatchingWallQueue();
    std::optional<MatchingData> hit = queue.GetFirstMatchData();
    if (!hit) {
        return;
    }
    // As in TakeCoverHit, the wall is listed for its first running hit only, so the count must be
    // tested before it is raised.
    if (queue.CheckActioningRef()) {
        AddListed(_actioningTileWalls, wall);
    }
    queue.AddActioningRef();
    queue.ReduceWallLevel();
    queue.RemoveMatchingData();
    After(hit->DelayTime, [this, wall] {
        _board.PlaySound("ElementWall");
        wall->ReduceWallLevel();
        _board.PlayWallHit(*wall);
        After(kCoverClearSeconds, [this, wall] {
            MatchingWallQueue& q = wall->GetMatchingWallQueue();
            q.SubActioningRef();
            if (!q.CheckActioningRef()) {
                return;
            }
            RemoveListed(_actioningTileWalls, wall);
            TilePage* page = _board.Page();
            if (!page || static_cast<int>(wall->WallLevel()) > 0) {
                _board.CheckDidRepairElements();
                return;
            }
            int row = wall->Row();
            int col = wall->Col();
            int otherRow = row;
            int otherCol = col;
            // A wall stands between two cells but stores only one of them and a direction. One
            // step in that direction gives the cell on the other side.
            TileConvert::TransformTilePos(wall->Direction(), otherRow, otherCol);
            _board.RemoveWallView(*wall);
            // Position and neighbour are worked out above, before the wall leaves the page. Both
            // cells are then repaired, because either may have been held back by it.
            page->RemoveTileWall(wall.get());
            RepairElementAt(row, col);
            // A wall at the rim may have no tile on its far side.
            if (page->GetTileAt(otherRow, otherCol)) {
                RepairElementAt(otherRow, otherCol);
            }
        });
    });
}

void ClearController::ClearScarf(const std::shared_ptr<ScarfData>& scarf) {
    if (!scarf || scarf->TilePoints.empty()) {
        return;
    }
    scarf->MatchStatus = MatchStatus::Actioning;
    AddListed(_actioningScarfs, scarf);
    // Whichever cell was hit, the scarf loses the last of its points. The position is copied here
    // because the list is shortened before the release runs.
    TilePos last = scarf->TilePoints.back();
    float delay = scarf->MatchDelayTime;
    bool single = scarf->TilePoints.size() == 1;
    GameData* data = _board.Data();
    bool collected = false;
    // Only the hit on the last remaining point counts for the goal. A scarf with three points
    // gives nothing for the first two hits and one scarf for the third. It is counted now and
    // flies after the delay.
    if (single && data && data->Goal && data->Goal->CanCollect(GoalType::Scarf)) {
        data->Goal->CollectGoal(GoalType::Scarf, 1);
        collected = true;
    }
    // Runs once the hit has ended. The status must go back to None, or CheckExplodeScarf would
    // turn down each later hit on the rest of the scarf.
    auto release = [this, scarf, last] {
        scarf->MatchStatus = MatchStatus::None;
        scarf->MatchDelayTime = 0.0f;
        RemoveListed(_actioningScarfs, scarf);
        DidClearCover(ElementCoveredType::Scarf, last.Row, last.Col);
        if (TilePage* page = _board.Page()) {
            if (ElementDataPtr element = page->GetElementAt(last.Row, last.Col)) {
                _board.CheckMatchingByRepaired(element);
            }
        }
        RepairElementAt(last.Row, last.Col);
    };
    After(delay, [this, scarf, last, single, collected, release] {
        TilePage* page = _board.Page();
        if (collected) {
            _board.FlyGoal(GoalType::Scarf, nullptr, _board.GetTilePosition(last.Row, last.Col),
                           GetGoalFlight(GoalType::Scarf, 0.0f));
        }
        _board.PlayScarfHit(*scarf, last.Row, last.Col, single);
        if (page && page->GetScarfData(last.Row, last.Col) == scarf) {
            page->RemoveScarfData(last.Row, last.Col);
        }
        // The point is taken off only if it is still the last one, so one hit never shortens the
        // scarf by a different point.
        if (!scarf->TilePoints.empty() && scarf->TilePoints.back() == last) {
            scarf->Explode();
        }
        // With no scarf left there is nothing to wait for; a longer one is released after the
        // usual clearing time.
        if (single) {
            release();
        } else {
            After(kCoverClearSeconds, release);
        }
    });
}

// Called when grass has left a cell. It finds the stash that lists this cell among its keys, and
// opens it only when none of its cells has grass any more.
void ClearController::CheckTileStashNode(int row, int col) {
    TilePage* page = _board.Page();
    if (!page) {
        return;
    }
    int key = TilePos::GetKey(row, col);
    std::shared_ptr<TileStash> stash;
    for (const auto& [tileKey, tile] : page->TileDatas()) {
        if (tile && tile->TileStash && tile->TileStash->Type() != TileStashType::None) {
            std::vector<int> keys = tile->TileStash->Keys();
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
                stash = tile->TileStash;
                break;
            }
        }
    }
    if (!stash) {
        return;
    }
    std::vector<int> keys = stash->Keys();
    for (int cellKey : keys) {
        TileCover* cover = page->GetTileAt(cellKey) ? page->GetTileAt(cellKey)->TileCover.get() : nullptr;
        if (cover && cover->CoverType() == TileCoverType::Grassplot) {
            return;  // still hidden under grass somewhere
        }
    }
    // The stash is removed from each of its cells, so a later call can't find it and open it
    // twice. The local shared pointer keeps it alive for the clip and the flight below.
    for (int cellKey : keys) {
        if (TileData* tile = page->GetTileAt(cellKey)) {
            tile->RemoveTileStash();
            tile->IsHidingStash = false;
        }
    }
    GameData* data = _board.Data();
    const bool collected = data && data->Goal && data->Goal->CanCollect(GoalType::Envelope);
    if (collected) {
        data->Goal->CollectGoal(GoalType::Envelope, 1);
    }
    _board.PlayStashOpen(*stash, collected);
    if (collected) {
        // The envelope shows itself over its stash first, then flies from the middle of the stash.
        glm::vec2 from = _board.GetTilePosition(stash->Row(), stash->Col()) +
                         glm::vec2(static_cast<float>(stash->Width() - 1), -static_cast<float>(stash->Height() - 1)) *
                             (BoardGeometry::kTileSize * 0.5f);
        // The start point is half the stash's extent away from its first cell. For a stash 3 wide
        // and 2 high that is one tile to the right and half a tile down.
        _board.FlyGoal(GoalType::Envelope, nullptr, from, GetGoalFlight(GoalType::None, kEnvelopeFlightDelay));
    }
}

// Takes one kind of covering off the piece and off the walls on all four sides of the cell. The
// cover itself is removed by the caller.
void ClearController::DidClearCover(ElementCoveredType coveredType, int row, int col) {
    TilePage* page = _board.Page();
    if (!page) {
        return;
    }
    if (ElementDataPtr element = page->GetElementAt(row, col)) {
        element->ClearCovered(coveredType);
        // Candles are checked by colour, so freeing one of them may matter to the others of that
        // colour.
        if (element->ElementType() == ElementType::Candle) {
            CheckClearAllCandle(element->ElementColor());
        }
    }
    for (TileDirection side : {TileDirection::Up, TileDirection::Left, TileDirection::Down, TileDirection::Right}) {
        if (auto wall = page->GetTileWall(row, col, side)) {
            wall->ClearCovered(coveredType);
        }
    }
}

}  // namespace lb
