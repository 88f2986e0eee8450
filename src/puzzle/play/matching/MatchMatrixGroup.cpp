#include "puzzle/play/matching/MatchMatrixGroup.h"

#include "puzzle/model/board/TilePage.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb {

namespace {
constexpr int kLine = 3;
constexpr int kRainbowLine = 5;
constexpr int kSpecialLine = 4;
}  // namespace

void MatchMatrixGroup::CollectRun(TilePage& page, const ElementData& element, int dRow, int dCol,
                                  std::vector<ElementDataPtr>& out) {
    for (int row = element.Row() + dRow, col = element.Col() + dCol; page.IsTileActive(row, col);
         row += dRow, col += dCol) {
        ElementDataPtr other = page.GetElementAt(row, col);
        if (!other || other->IsEmpty() || !other->IsStatusMatchable(false) || other->IsCovered() ||
            !element.IsMatch(other.get())) {
            return;
        }
        out.push_back(other);
    }
}

MatchingGroupPtr MatchMatrixGroup::CheckMatching(TilePage& page, const ElementDataPtr& element) {
    if (!element || element->IsCovered() || !element->IsMatchable()) {
        return nullptr;
    }
    _horizontal.clear();
    _vertical.clear();
    CollectRun(page, *element, 0, -1, _horizontal);
    CollectRun(page, *element, 0, 1, _horizontal);
    CollectRun(page, *element, -1, 0, _vertical);
    CollectRun(page, *element, 1, 0, _vertical);
    int across = static_cast<int>(_horizontal.size()) + 1;
    int down = static_cast<int>(_vertical.size()) + 1;
    if (across < kLine && down < kLine) {
        return nullptr;
    }
    EffectType effect = EffectType::None;
    if (across >= kRainbowLine || down >= kRainbowLine) {
        effect = EffectType::Rainbow;
    } else if (across >= kLine && down >= kLine) {
        effect = EffectType::Bomb;
    } else if (across == kSpecialLine) {
        effect = EffectType::Col;
    } else if (down == kSpecialLine) {
        effect = EffectType::Row;
    }
    auto group = std::make_shared<MatchingGroup>();
    group->AddMatchingElement(element, MatchType::Normal, false);
    if (across >= kLine) {
        for (const auto& e : _horizontal) {
            group->AddMatchingElement(e, MatchType::Normal, false);
        }
    }
    if (down >= kLine) {
        for (const auto& e : _vertical) {
            group->AddMatchingElement(e, MatchType::Normal, false);
        }
    }
    if (effect != EffectType::None && element->IsNormal() && !element->IsLocked()) {
        element->MatchInfo()->CombineEffectType = effect;
    }
    group->SorrMatchedElements();
    return group;
}

MatchingGroupPtr MatchMatrixGroup::CheckMatching(TilePageLayer& board, const ElementDataPtr& element) {
    MatchingGroupPtr group = CheckMatching(*board.TilePage(), element);
    if (!group) {
        return nullptr;
    }
    const EffectType effect = element->MatchInfo()->CombineEffectType;
    if (effect != EffectType::None) {
        board.CheckGameCollection(*group, element->Row(), element->Col(), 0.0f);
        board.CheckGameCollection(effect, element->Row(), element->Col(), 1, 0.0f);
        return group;
    }
    // A line of three, in board order: its middle piece. A larger shape that makes no special counts nothing.
    if (group->MatchedElements.size() == kLine && group->ExplodingElements.empty()) {
        const ElementDataPtr& centre = group->MatchedElements[kLine / 2];
        board.CheckGameCollection(*group, centre->Row(), centre->Col(), 0.0f);
    }
    return group;
}

}  // namespace lb
