#include "puzzle/level/scene/LevelBoard.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "puzzle/level/BoosterType.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/kinds/ElementNormal.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/clearing/ClearController.h"
#include "puzzle/play/controller/BoardViews.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/matching/MatchingGroup.h"

namespace lb {
namespace {

bool IsIdle(const ElementData& element) {
    return element.IsStatusExchangeable() && !element.IsCovered();
}

// The piece leaves the page and a special takes its cell, shown growing where the piece stood.
ElementDataPtr MakeSpecial(TilePageLayer& board, const ElementDataPtr& element, EffectType type) {
    auto page = board.TilePage();
    auto special = std::make_shared<ElementEffect>(type, *element);
    special->ClearMatchInfo();
    if (BoardPiecePtr node = board.GetElementNode(element->Row(), element->Col()); node && node->Element == element) {
        board.RemoveElementNode(node);
    }
    if (BoardViews* views = board.Views()) {
        views->RemoveElementView(element, 0.0f);
    }
    page->RemoveElement(element);
    page->SetElement(special);
    page->AddSpecialElement(TilePage::GetSpecialElementType(special.get()));
    board.CreateElementNode(special);
    if (BoardViews* views = board.Views()) {
        views->CreateEffectView(special, element, 0.0f);
    }
    return special;
}

}  // namespace

std::vector<ElementDataPtr> LevelBoard::GetNormalElements(const TilePageLayer& board) {
    std::vector<ElementDataPtr> result;
    if (!board.TilePage()) {
        return result;
    }
    for (const auto& [key, element] : board.TilePage()->ElementDatas()) {
        if (element && element->ElementType() == ElementType::Normal && element->Keys().front() == key &&
            IsIdle(*element)) {
            result.push_back(element);
        }
    }
    return result;
}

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

bool LevelBoard::CreatePreBoosterEffect(TilePageLayer& board, const std::vector<EffectType>& types, float& delay) {
    std::vector<EffectType> wanted;
    std::copy_if(types.begin(), types.end(), std::back_inserter(wanted),
                 [](EffectType t) { return t != EffectType::None; });
    std::vector<ElementDataPtr> pieces = GetNormalElements(board);
    if (wanted.empty() || pieces.size() < wanted.size() || !board.TilePage()) {
        return false;
    }
    BoardRandom& random = board.TilePage()->Random();
    for (EffectType type : wanted) {
        const int pick = random.IntBetween(0, static_cast<int>(pieces.size()) - 1);
        ElementDataPtr element = pieces[static_cast<std::size_t>(pick)];
        pieces.erase(pieces.begin() + pick);
        board.GetWorld().Timers().After(&board, delay, [&board, element, type] {
            if (element->ElementType() == ElementType::Normal && IsIdle(*element)) {
                MakeSpecial(board, element, type);
            }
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
        TileData* tile = page.GetTileAt(row, col);
        if (!tile || tile->TileType == TileType::None) {
            return false;
        }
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
        return !group.MatchedScarfNodes.empty();
    }
    if (page.GetTopCover(row, col)) {
        rules.CheckExplodeTopCover(row, col, kStrike, MatchType::SuperEffect, group);
        return !group.MatchedTopCovers.empty();
    }
    ElementDataPtr element = page.GetElementAt(row, col);
    if (!element || element->IsEmpty()) {
        rules.CheckExplodeTileCover(row, col, kStrike, MatchType::SuperEffect, group);
        return !group.MatchedTileCovers.empty();
    }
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
    rules.CheckExplodeTileCover(row, col, kStrike, MatchType::SuperEffect, group);
    return true;
}

}  // namespace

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
    board.StopHint();
    board.ClearTouchesAndSelects();
    rules.ClearMatchingGroup(group);
    if (BoardViews* views = board.Views()) {
        views->RunShake(cross ? BoardShake::Strong : BoardShake::Normal, kHammerStrikeSeconds);
        views->PlayBoardAnimation(cross ? "BoosterHammerCross" : "BoosterHammer", row, col);
        views->PlaySound("UseGameBooster");
    }
    if (cross) {
        board.GetWorld().Timers().After(&board, kHammerStrikeSeconds, [&board] {
            if (BoardViews* views = board.Views()) {
                views->PlaySound("EffectRow");
            }
        });
    }
    return true;
}

bool LevelBoard::ClearEffectElementNodes(TilePageLayer& board) {
    std::vector<ElementDataPtr> specials = GetEffectElements(board);
    float delay = 0.0f;
    for (const ElementDataPtr& special : specials) {
        if (!special->IsEffectCanExplode() || !special->IsStatusExchangeable()) {
            continue;
        }
        // One after the other; a special that an earlier blast already set off is skipped.
        board.GetWorld().Timers().After(&board, delay, [&board, special] {
            if (board.TilePage()->GetElementAt(special->Row(), special->Col()) != special ||
                !special->IsStatusExchangeable()) {
                return;
            }
            auto group = std::make_shared<MatchingGroup>();
            if (group->AddExplodingElement(special, MatchType::Effect)) {
                board.ClearMatchingGroup(group);
            }
        });
        delay += kPlaceInterval;
    }
    return delay > 0.0f;
}

bool LevelBoard::CreateBonusEffect(TilePageLayer& board, int row, int col) {
    ElementDataPtr element = board.TilePage() ? board.TilePage()->GetElementAt(row, col) : nullptr;
    if (!element || element->ElementType() != ElementType::Normal || !IsIdle(*element)) {
        return false;
    }
    MakeSpecial(board, element, board.TilePage()->Random().IntBetween(0, 1) == 0 ? EffectType::Row : EffectType::Col);
    return true;
}

}  // namespace lb
