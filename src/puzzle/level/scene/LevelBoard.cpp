#include "puzzle/level/scene/LevelBoard.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "puzzle/level/BoosterType.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/matching/MatchingGroup.h"

namespace lb {
namespace {

bool IsIdle(const ElementData& element) {
    return element.IsStatusExchangeable() && !element.IsCovered();
}

void MakeSpecial(TilePageLayer& board, const ElementDataPtr& element, EffectType type) {
    element->SetElementType(ElementType::Effect);
    element->SetEffectType(type);
    // The piece's view follows its record; a fresh node shows the special at once.
    if (BoardPiecePtr node = board.GetElementNode(element->Row(), element->Col())) {
        node->Scale = 1.0f;
    }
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

bool LevelBoard::UseGameBooster(TilePageLayer& board, int row, int col, BoosterType type) {
    auto page = board.TilePage();
    if (!page || !page->IsTileActive(row, col)) {
        return false;
    }
    auto group = std::make_shared<MatchingGroup>();
    auto hit = [&](int r, int c) {
        ElementDataPtr element = page->GetElementAt(r, c);
        if (element && !element->IsEmpty() && element->IsStatusExchangeable()) {
            group->AddExplodingElement(element, MatchType::Effect);
        }
    };
    if (type == BoosterType::Hammer) {
        hit(row, col);
    } else if (type == BoosterType::HammerCross) {
        for (const auto& [key, element] : page->ElementDatas()) {
            if (element && (element->Row() == row || element->Col() == col) && element->Keys().front() == key) {
                hit(element->Row(), element->Col());
            }
        }
    } else {
        return false;
    }
    if (group->IsEmpty()) {
        return false;
    }
    board.ClearTouchesAndSelects();
    board.ClearMatchingGroup(group);
    return true;
}

bool LevelBoard::ClearEffectElementNodes(TilePageLayer& board) {
    std::vector<ElementDataPtr> specials = GetEffectElements(board);
    bool any = false;
    for (const ElementDataPtr& special : specials) {
        if (special->IsEffectCanExplode() && special->IsStatusExchangeable()) {
            board.AddDelayExplodeElement(special);
            any = true;
        }
    }
    return any;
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
