/*
 * Describes one possible move and the class that collects such moves. A MatchHint shares ownership
 * of its pieces, so it can outlive a change of the board and then refer to pieces that have moved
 * on. MatchMatrixHint keeps its lists and scratch caches between calls, and CheckMatchHints
 * rebuilds them for the page it is given.
 */
#pragma once
// The finder of possible moves: every swap that makes a match, every swap of two specials, and the
// specials that a tap fires, sorted into priority groups.

#include <map>
#include <memory>
#include <vector>

#include "puzzle/model/elements/ElementData.h"

namespace lb {

class TilePage;

enum class HintType : int { Normal = 0, NewEffect = 1, ExchangeEffect = 2, Rainbow = 3, TapEffect = 4 };

class MatchHint {
  public:
    ElementDataPtr MatchElement;
    // Null in a TapEffect hint, which needs no second piece; MatchDirection then stays None.
    ElementDataPtr ExchangeElement;
    TileDirection MatchDirection = TileDirection::None;
    lb::HintType HintType = lb::HintType::Normal;
    // Differs from None only when HintType is NewEffect.
    EffectType NewEffectType = EffectType::None;

    const std::vector<ElementDataPtr>& ToMatchElements() const { return _toMatchElements; }
    void AddToMatchElements(const std::vector<ElementDataPtr>& elements);
    void AddToMatchElement(const ElementDataPtr& element);
    // Corner points of the hint's cells, clockwise; made once.
    const std::vector<TilePos>& GetHintTiles();

  private:
    std::vector<ElementDataPtr> _toMatchElements;
    // Unset until GetHintTiles runs; a set but empty vector means there was nothing to outline.
    std::optional<std::vector<TilePos>> _hintTiles;
};

using MatchHintPtr = std::shared_ptr<MatchHint>;

class MatchMatrixHint : public MatrixPoint {
  public:
    void CheckMatchHints(TilePage* page);
    int GetMatchHintsCount() const { return static_cast<int>(_matchHints.size()); }
    MatchHintPtr GetMatchHint();
    void ClearMatchCache();

  private:
    bool CheckMatching(TilePage& page, const ElementData& m, int index, RotateAngle angle, int row, int col);
    EffectType CheckHintMatchRainbow(TilePage& page, const ElementData& m, RotateAngle angle, int row, int col);
    EffectType CheckHintMatchBombRowCol(RotateAngle angle);
    EffectType CheckHintMatchSingle(TilePage& page, const ElementData& m, RotateAngle angle, int row, int col);
    void CheckHintMatchNormal();
    void Add(int index);

    // Scratch for the swap under test, indexed like MatrixPoints; the map below holds the matched
    // pieces under the same index.
    bool _matchResults[COUNT] = {};
    std::map<int, ElementDataPtr> _matchedElements;
    std::vector<MatchHintPtr> _matchHints;
    // Groups in falling priority; the 3_ lists are used only when the others are empty.
    std::vector<MatchHintPtr> _hintList1_1_1;
    std::vector<MatchHintPtr> _hintList1_1_2;
    std::vector<MatchHintPtr> _hintList1_2_1;
    std::vector<MatchHintPtr> _hintList1_2_2;
    std::vector<MatchHintPtr> _hintList2;
    std::vector<MatchHintPtr> _hintList3_1;
    std::vector<MatchHintPtr> _hintList3_2;
    std::vector<ElementDataPtr> _toMatchElements;
    int m_hintIndex = 0;
};

}  // namespace lb
