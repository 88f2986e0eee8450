/*
 * Copies, resets and fills the record of how an element is cleared, and builds the table of
 * neighbour offsets. The Add methods for elements drop null but keep repeats, while tiles are
 * stored as keys and kept once each.
 */
#include "puzzle/model/elements/MatchInfo.h"

#include <algorithm>

namespace lb {

// The list is written out by hand, so a new field has to be added here or a copy gets its default
// value. MixedEffect is copied as a weak reference: the copy names the same partner without
// keeping it alive.
MatchInfo::MatchInfo(const MatchInfo& other)
    : ExplodedElements(other.ExplodedElements),
      TargetElements(other.TargetElements),
      MatchType(other.MatchType),
      MatchDelayTime(other.MatchDelayTime),
      ClearDelayTime(other.ClearDelayTime),
      CollectDelayTime(other.CollectDelayTime),
      CombineEffectType(other.CombineEffectType),
      CombineEffectElements(other.CombineEffectElements),
      CombineEffectPos(other.CombineEffectPos),
      ExplodeColor(other.ExplodeColor),
      MixedEffect(other.MixedEffect),
      IsMainMixedEffect(other.IsMainMixedEffect),
      TintEffect(other.TintEffect),
      AttachedEffect(other.AttachedEffect),
      ExplodedTiles(other.ExplodedTiles),
      SpreadCarpet(other.SpreadCarpet),
      ClearByElement(other.ClearByElement) {}

void MatchInfo::Init() {
    ExplodedElements.clear();
    TargetElements.clear();
    CombineEffectElements.clear();
    ExplodedTiles.clear();
    // The lb:: prefix is needed, as inside the class MatchType names the field and hides the enum.
    MatchType = lb::MatchType::Normal;
    MatchDelayTime = ClearDelayTime = CollectDelayTime = 0.0f;
    CombineEffectType = EffectType::None;
    CombineEffectPos.reset();
    MixedEffect.reset();
    ExplodeColor = ElementColor::Random;
    IsMainMixedEffect = false;
    TintEffect = AttachedEffect = EffectType::None;
    SpreadCarpet = false;
    ClearByElement = ElementType::None;
}

void MatchInfo::AddExplodedElement(ElementDataPtr element) {
    if (element) {
        ExplodedElements.push_back(std::move(element));
    }
}

void MatchInfo::AddTargetElement(ElementDataPtr element) {
    if (element) {
        TargetElements.push_back(std::move(element));
    }
}

void MatchInfo::AddExplodedTile(int row, int col) {
    int key = TilePos::GetKey(row, col);
    if (std::find(ExplodedTiles.begin(), ExplodedTiles.end(), key) == ExplodedTiles.end()) {
        ExplodedTiles.push_back(key);
    }
}

MatrixPoint::MatrixPoint() {
    // Rows follow the index constants LEFT1 to RIGHTDOWN and hold the row offset before the column
    // offset. DOWN2 is 7, and entry 7 is {2, 0}, two rows down.
    const int table[COUNT][2] = {{0, -1}, {0, -2}, {0, 1},   {0, 2},  {-1, 0}, {-2, 0},
                                 {1, 0},  {2, 0},  {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (int i = 0; i < COUNT; ++i) {
        MatrixPoints[i][ROW] = table[i][ROW];
        MatrixPoints[i][COL] = table[i][COL];
    }
}

}  // namespace lb
