// Collect-event items earned on the board: red pieces carry bowknots, planes made count as airplanes. The level
// scene counts what matches its running event and shows a rising counter at the cell.

#include <algorithm>

#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/matching/MatchingGroup.h"

namespace lb {

int TilePageLayer::GetBowknotCollectionCount(const ElementData& element) {
    const bool plainRed = element.ElementType() == ElementType::Normal && !element.IsEffect() &&
                          element.ElementColor() == ElementColor::Red;
    return plainRed && (!element.IsLocked() || element.ClearAll) ? 1 : 0;
}

int TilePageLayer::GetBowknotCollectionCount(const std::vector<ElementDataPtr>& elements) {
    return static_cast<int>(std::count_if(elements.begin(), elements.end(), [](const ElementDataPtr& element) {
        return element && GetBowknotCollectionCount(*element) > 0;
    }));
}

void TilePageLayer::CheckGameCollection(const MatchingGroup& group, int row, int col, float delay) {
    AddCollection(kBowknotCollection, row, col, GetBowknotCollectionCount(group.MatchedElements), delay);
}

void TilePageLayer::CheckGameCollection(EffectType effect, int row, int col, int count, float delay) {
    if (effect == EffectType::Single) {
        AddCollection(kAirplaneCollection, row, col, count, delay);
    }
}

void TilePageLayer::CheckGameCollection(const ElementData& element, float delay) {
    AddCollection(kBowknotCollection, element.Row(), element.Col(), GetBowknotCollectionCount(element), delay);
}

void TilePageLayer::AddCollection(int type, int row, int col, int count, float delay) {
    // The bonus phase earns its items by its own moves alone.
    if (count < 1 || (_gameData && _gameData->Status == GameStatus::BonusEffect)) {
        return;
    }
    RunCollectionAction(type, row, col, count, delay);
}

void TilePageLayer::RunCollectionAction(int type, int row, int col, int count, float delay) {
    OnRunCollectionAction.Raise(type, GetTilePositionToWorldSpace(row, col), count, delay);
}

}  // namespace lb
