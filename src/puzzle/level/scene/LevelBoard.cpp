/*
 * Changes a board outside ordinary matching: it turns plain pieces into specials, strikes cells
 * with the hammers and queues specials for explosion. The entry points that change the board test
 * it first and return false when they can't act. Delayed steps run on the world's timers, and by
 * then the board may have moved on, so a timer that turns a piece tests the piece and its cell
 * again before calling MakeSpecial, the last step that pre-level and bonus specials share. Views
 * are optional: each use is guarded, so the page changes in the same way without them.
 */
#include "puzzle/level/scene/LevelBoard.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/ElementNormal.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/clearing/ClearController.h"
#include "puzzle/play/controller/BoardViews.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/matching/MatchingGroup.h"

namespace lb {
namespace {

// A piece that may turn into a special: still, unlocked and uncovered.
bool IsIdle(const ElementData& element) {
    // Asked when a piece is picked and again when its timer fires, because its state can change in
    // between.
    return element.IsStatusExchangeable() && !element.IsLocked() && !element.IsCovered();
}

// The piece leaves the page and a special takes its cell, shown growing where the piece stood.
ElementDataPtr MakeSpecial(TilePageLayer& board, const ElementDataPtr& element, EffectType type) {
    auto page = board.TilePage();
    // Built from the piece it replaces; its match info is cleared so that the special starts
    // without any.
    auto special = std::make_shared<ElementEffect>(type, *element);
    special->ClearMatchInfo();
    // The node goes only if it still carries this very piece; a node showing something else at
    // that cell stays.
    if (BoardPiecePtr node = board.GetElementNode(element->Row(), element->Col()); node && node->Element == element) {
        board.RemoveElementNode(node);
    }
    if (BoardViews* views = board.Views()) {
        views->RemoveElementView(element, 0.0f);
    }
    // The piece leaves before the special is put in, as both claim the same cell.
    page->RemoveElement(element);
    page->SetElement(special);
    page->AddSpecialElement(TilePage::GetSpecialElementType(special.get()));
    board.CreateElementNode(special);
    if (BoardViews* views = board.Views()) {
        // The old piece is already off the page here, but the caller's pointer keeps it alive for
        // the view to read.
        views->CreateEffectView(special, element, 0.0f);
    }
    return special;
}

}  // namespace

// The page's map can list one piece under several keys, so the test against its first key takes it
// only once. Without a page the list is empty.
std::vector<ElementDataPtr> LevelBoard::GetNormalElements(const TilePageLayer& board) {
    std::vector<ElementDataPtr> result;
    if (!board.TilePage()) {
        return result;
    }
    for (const auto& [key, element] : board.TilePage()->ElementDatas()) {
        // Only what the board shows: a page may hold pieces beyond its window.
        if (element && element->ElementType() == ElementType::Normal && element->Keys().front() == key &&
            board.TilePage()->IsTileActive(element->Row(), element->Col()) && IsIdle(*element)) {
            result.push_back(element);
        }
    }
    return result;
}

// Unlike GetNormalElements, this tests neither the active window nor whether the special is idle,
// so callers filter the result themselves.
std::vector<ElementDataPtr> LevelBoard::GetEffectElements(const TilePageLayer& board) {
    std::vector<ElementDataPtr> result;
    if (!board.TilePage()) {
        return result;
    }
    for (const auto& [key, element] : board.TilePage()->ElementDatas()) {
        if (element && element->IsEffect() && element->Keys().front() == key) {
            result.push_back(element);
        }
    }
    return result;
}

// All checks come before the first change, so false leaves the pieces and `delay` untouched; a
// list holding nothing but None also gives false. With `delay` at 0 and three specials, the
// animations start at 0, 0.15 and 0.30 s, the specials land at 0.18, 0.33 and 0.48 s, and `delay`
// comes back as 0.45.
bool LevelBoard::CreatePreBoosterEffect(TilePageLayer& board, const std::vector<EffectType>& types, float& delay) {
    std::vector<EffectType> wanted;
    std::copy_if(types.begin(), types.end(), std::back_inserter(wanted),
                 [](EffectType t) { return t != EffectType::None; });
    std::vector<ElementDataPtr> pieces = GetNormalElements(board);
    // The cast gives null when the board's clear controller is of another kind, and such a board
    // is refused below.
    auto* clearRules = dynamic_cast<BoardClearRules*>(&board.ClearController());
    if (wanted.empty() || pieces.size() < wanted.size() || !board.TilePage() || !clearRules) {
        return false;
    }
    // Pieces whose colour the level fixed are taken only when no other is left.
    std::vector<ElementDataPtr> fixed;
    // A stable split keeps the cell order within both groups, so a drawn index means the same
    // piece for the same board.
    auto split = std::stable_partition(pieces.begin(), pieces.end(),
                                       [](const ElementDataPtr& e) { return !e->InitialCfgColor; });
    // Copied out before the erase, which invalidates `split`.
    fixed.assign(split, pieces.end());
    pieces.erase(split, pieces.end());
    board.StopHint();
    BoardRandom& random = board.TilePage()->Random();
    ClearController& rules = clearRules->Rules();
    for (EffectType type : wanted) {
        // The size check above guarantees a piece for each draw. With two free pieces, one fixed
        // and three specials wanted, the first two draws empty `pieces` and the third takes the
        // fixed one.
        std::vector<ElementDataPtr>& from = pieces.empty() ? fixed : pieces;
        const int pick = random.IntBetween(0, static_cast<int>(from.size()) - 1);
        ElementDataPtr element = from[static_cast<std::size_t>(pick)];
        // Taken out of the list so that no later special draws the same piece.
        from.erase(from.begin() + pick);
        // Held until it turns: nothing matches or moves it meanwhile.
        element->SetStatus(MatchStatus::Actioning);
        // Paired with RemoveActioningElements in the landing timer, which runs whether or not the
        // special gets made.
        rules.AddActioningElements(element);
        // The piece is captured by value, which keeps it alive, and its cell is read when the
        // timer fires.
        board.GetWorld().Timers().After(&board, delay, [&board, element] {
            if (BoardViews* views = board.Views()) {
                views->PlayBoardAnimation("BoosterPre", element->Row(), element->Col());
                views->PlaySound("UsePreBooster");
            }
        });
        board.GetWorld().Timers().After(&board, delay + kPreBoosterLandSeconds, [&board, &rules, element, type] {
            board.CheckGameCollection(*element, 0.0f);
            // The hold must end before IsIdle is asked below, since that test looks at the status.
            element->SetStatus(MatchStatus::None);
            rules.RemoveActioningElements(element);
            // Kept in locals because the repair below needs the cell after the piece may have been
            // replaced.
            const int row = element->Row();
            const int col = element->Col();
            // If the piece was replaced or changed while waiting, no special is made, but the cell
            // is still repaired.
            if (board.TilePage()->GetElementAt(row, col) == element && element->ElementType() == ElementType::Normal &&
                IsIdle(*element)) {
                MakeSpecial(board, element, type);
            }
            rules.RepairElementAt(row, col);
            board.CheckDidRepairElements();
        });
        delay += kPlaceInterval;
    }
    return true;
}

namespace {

// The booster's blast on the cell, held until the hammer comes down.
bool BuildHammerGroup(ClearController& rules, TilePage& page, const GameData* data, int row, int col, BoosterType type,
                      MatchingGroup& group) {
    constexpr float kStrike = LevelBoard::kHammerStrikeSeconds;
    if (type == BoosterType::HammerCross) {
        // The cross starts from any cell with a real tile, whatever lies on it.
        TileData* tile = page.GetTileAt(row, col);
        if (!tile || tile->TileType == TileType::None) {
            return false;
        }
        // One record serves the centre cell, the row and the column, so they share the strike time
        // and clear delay. Within this branch `data` means the blast and hides the GameData
        // parameter.
        ExplodeData data(row, col, MatchType::Effect);
        data.DelayTime = kStrike;
        data.UseBooster = true;
        data.ClearDelayTime = LevelBoard::kHammerClearSeconds;
        data.SpreadCarpet = rules.CheckSpreadCarpet(row, col, &group);
        rules.CheckExplodeElement(row, col, kStrike, group, data, false);
        rules.CheckExplodeRowElements(group, data);
        rules.CheckExplodeColElements(group, data);
        return true;
    }
    // The plain hammer hits only the topmost thing on the cell.
    if (page.IsCoveredBlinds(row, col) || page.IsCoveredJigsaw(row, col)) {
        return false;
    }
    if (page.GetScarfData(row, col)) {
        rules.CheckExplodeScarf(row, col, kStrike, MatchType::SuperEffect, group);
        // Success is read from the list the call should have filled: a scarf that yields no
        // matched node means no strike.
        return !group.MatchedScarfNodes.empty();
    }
    if (page.GetTopCover(row, col)) {
        rules.CheckExplodeTopCover(row, col, kStrike, MatchType::SuperEffect, group);
        return !group.MatchedTopCovers.empty();
    }
    ElementDataPtr element = page.GetElementAt(row, col);
    // With no piece in the way, the hammer reaches the cover on the tile itself.
    if (!element || element->IsEmpty()) {
        rules.CheckExplodeTileCover(row, col, kStrike, MatchType::SuperEffect, group);
        return !group.MatchedTileCovers.empty();
    }
    // A toaster can be hit only while the goal can still collect toast; without game data or a
    // goal that condition is left out.
    if (!element->IsClearable() || !element->IsStatusExchangeable() ||
        (element->ElementType() == ElementType::Toaster && data && data->Goal &&
         !data->Goal->CanCollect(GoalType::Toast))) {
        return false;
    }
    ExplodeData hit(row, col, MatchType::SuperEffect);
    hit.ClearDelayTime = LevelBoard::kHammerPieceClearSeconds;
    rules.CheckExplodeElement(row, col, kStrike, group, hit, false);
    if (group.IsEmpty()) {
        return false;
    }
    // Added after the emptiness test, so the result depends on the piece alone.
    rules.CheckExplodeTileCover(row, col, kStrike, MatchType::SuperEffect, group);
    return true;
}

}  // namespace

// Works in two stages: BuildHammerGroup gathers what would be hit and may refuse, and only then
// are collected items reported, touches dropped and the group cleared. True means that the strike
// is under way; it lands 1.05 s later.
bool LevelBoard::UseGameBooster(TilePageLayer& board, int row, int col, BoosterType type) {
    auto page = board.TilePage();
    if (!page || !page->IsTileActive(row, col) || (type != BoosterType::Hammer && type != BoosterType::HammerCross)) {
        return false;
    }
    auto* clearRules = dynamic_cast<BoardClearRules*>(&board.ClearController());
    if (!clearRules) {
        return false;
    }
    ClearController& rules = clearRules->Rules();
    auto group = std::make_shared<MatchingGroup>();
    if (!BuildHammerGroup(rules, *page, board.GameData().get(), row, col, type, *group)) {
        return false;
    }
    const bool cross = type == BoosterType::HammerCross;
    board.CheckGameCollection(*group, row, col, kHammerStrikeSeconds);
    board.StopHint();
    board.ClearTouchesAndSelects();
    rules.ClearMatchingGroup(group);
    if (BoardViews* views = board.Views()) {
        views->RunShake(cross ? BoardShake::Strong : BoardShake::Normal, kHammerStrikeSeconds);
        views->PlayBoardAnimation(cross ? "BoosterHammerCross" : "BoosterHammer", row, col);
        views->PlaySound("UseGameBooster");
    }
    if (cross) {
        // The sound above plays at once, while the line blast's own sound waits for the strike.
        board.GetWorld().Timers().After(&board, kHammerStrikeSeconds, [&board] {
            if (BoardViews* views = board.Views()) {
                views->PlaySound("EffectRow");
            }
        });
    }
    return true;
}

bool LevelBoard::ClearEffectElementNodes(TilePageLayer& board, std::vector<ElementDataPtr>* scheduled) {
    auto page = board.TilePage();
    if (!page) {
        return false;
    }
    // The whole page, not only the window in view: specials that may go off, rainbows only when nothing
    // else is left, so they go last.
    std::vector<ElementDataPtr> specials;
    std::vector<ElementDataPtr> rainbows;
    for (const ElementDataPtr& special : GetEffectElements(board)) {
        // Specials that can't go off now don't count, so the result can be false while some are
        // still on the board.
        if (!special->IsEffectCanExplode() || !special->IsStatusExchangeable() || special->IsCovered()) {
            continue;
        }
        (special->IsEffectRainbow() ? rainbows : specials).push_back(special);
    }
    // One call sets off one of the two lists. With two row specials and a rainbow, the row
    // specials go now and the rainbow needs a later call.
    std::vector<ElementDataPtr>& chosen = specials.empty() ? rainbows : specials;
    if (chosen.empty()) {
        return false;
    }
    // The board sets one off every 0.15 s, picked at random.
    for (const ElementDataPtr& special : chosen) {
        special->SetStatus(MatchStatus::DelayExplode);
        board.AddDelayExplodeElement(special);
    }
    // Written only on success; on false the caller's list keeps its old contents.
    if (scheduled) {
        *scheduled = chosen;
    }
    return true;
}

// The special's type is settled at the call, but the piece turns only when the timer fires. It
// isn't held meanwhile, unlike the pieces in CreatePreBoosterEffect.
bool LevelBoard::CreateBonusEffect(TilePageLayer& board, int row, int col, glm::vec2 fromWorld, int collectEvent) {
    auto page = board.TilePage();
    ElementDataPtr element = page ? page->GetElementAt(row, col) : nullptr;
    if (!element || element->ElementType() != ElementType::Normal || !IsIdle(*element)) {
        return false;
    }
    // A plane in an airplane event, otherwise a row, column or bomb special, one in three each.
    EffectType type = EffectType::Single;
    if (collectEvent != kAirplaneEvent) {
        constexpr EffectType kTypes[] = {EffectType::Row, EffectType::Col, EffectType::Bomb};
        // Both ends are included: 0 gives Row, 1 Col and 2 Bomb. An airplane event draws no number
        // here, so the page's random sequence doesn't advance.
        type = kTypes[page->Random().IntBetween(0, 2)];
    }
    board.StopHint();
    if (BoardViews* views = board.Views()) {
        views->PlayBonusEffectTrail(fromWorld, row, col, kBonusTrailSeconds);
    }
    // The move's collect-event items: five bowknots, or the plane itself in an airplane event.
    if (collectEvent == kBowknotEvent) {
        // Timed to the trail's landing at 0.25 s, just before the piece turns at 0.278 s. Other
        // event values report nothing.
        board.RunCollectionAction(kBowknotEvent, row, col, kBonusBowknots, kBonusTrailSeconds);
    } else if (collectEvent == kAirplaneEvent) {
        board.RunCollectionAction(kAirplaneEvent, row, col, 1, kBonusTrailSeconds);
    }
    board.GetWorld().Timers().After(&board, kBonusTurnSeconds, [&board, element, type, row, col] {
        // Compared with the captured piece, so another one that has moved into the cell meanwhile
        // is left as it is.
        if (board.TilePage()->GetElementAt(row, col) != element || element->ElementType() != ElementType::Normal ||
            !IsIdle(*element)) {
            return;
        }
        MakeSpecial(board, element, type);
        if (BoardViews* views = board.Views()) {
            views->PlayBoardAnimation("BonusEffectParticle", row, col);
        }
    });
    return true;
}

}  // namespace lb
