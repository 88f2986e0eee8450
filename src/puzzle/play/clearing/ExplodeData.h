#pragma once
// The parameters of one blast: its centre, its delays and how it treats what it reaches.

#include "puzzle/model/elements/ElementData.h"

namespace lb {

struct ExplodeData {
    ExplodeData(int row, int col, lb::MatchType matchType) : Row(row), Col(col), MatchType(matchType) {}

    int Row = 0;
    int Col = 0;
    lb::MatchType MatchType = lb::MatchType::Effect;
    float DelayTime = 0.0f;
    float ClearDelayTime = 0.0f;
    bool ClearAll = false;
    bool SpreadCarpet = false;
    bool SpreadCarpetRoll = false;
    // A booster's blast is not stopped by intercepting elements.
    bool UseBooster = false;
    ElementColor ExplodeColor = ElementColor::None;
    // Set during a run once an intercepting element was hit.
    bool InterceptEffect = false;
    // When set, every element hit is recorded as exploded by it.
    ElementDataPtr ExplodeElement;
};

}  // namespace lb
