#pragma once
// How one element is cleared in a match: its delays, the specials it makes or mixes with, what it hits.

#include <memory>
#include <optional>
#include <vector>

#include "puzzle/model/core/BoardTypes.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/elements/ElementTypes.h"

namespace lb {

class ElementData;
using ElementDataPtr = std::shared_ptr<ElementData>;
using ElementDataWeak = std::weak_ptr<ElementData>;

class MatchInfo {
  public:
    MatchInfo() { Init(); }
    // Copies every value but the pre-delay; the element lists share their records.
    MatchInfo(const MatchInfo& other);
    MatchInfo& operator=(const MatchInfo&) = delete;

    void Init();

    // Records stay alive while a match refers to them, even once the page has dropped them.
    std::vector<ElementDataPtr> ExplodedElements;
    std::vector<ElementDataPtr> TargetElements;
    lb::MatchType MatchType = lb::MatchType::Normal;
    float PreDelayTime = 0.0f;
    float MatchDelayTime = 0.0f;
    float ClearDelayTime = 0.0f;
    float CollectDelayTime = 0.0f;
    EffectType CombineEffectType = EffectType::None;
    std::vector<ElementDataPtr> CombineEffectElements;
    std::optional<TilePos> CombineEffectPos;
    ElementColor ExplodeColor = ElementColor::Random;
    // The partner of a mix of two specials; weak, since each partner points at the other.
    ElementDataWeak MixedEffect;
    bool IsMainMixedEffect = false;
    EffectType TintEffect = EffectType::None;
    EffectType AttachedEffect = EffectType::None;
    std::vector<int> ExplodedTiles;
    bool SpreadCarpet = false;
    ElementType ClearByElement = ElementType::None;

    void AddMatchDelayTime(float delay) { MatchDelayTime += delay; }
    void AddClearDelayTime(float delay) { ClearDelayTime += delay; }
    void SetCombineEffectPos(int row, int col) { CombineEffectPos = TilePos(row, col); }
    bool IsCombineToEffect() const { return CombineEffectType != EffectType::None; }
    bool IsMixedEffect() const { return !MixedEffect.expired(); }
    ElementDataPtr GetMixedEffect() const { return MixedEffect.lock(); }
    void AddExplodedElement(ElementDataPtr element);
    void AddTargetElement(ElementDataPtr element);
    void AddExplodedTile(int row, int col);
};

using MatchInfoPtr = std::shared_ptr<MatchInfo>;

// Neighbour offsets with which matching, the move search and clearing steps look around a cell.
class MatrixPoint {
  public:
    static constexpr int LEFT1 = 0;
    static constexpr int LEFT2 = 1;
    static constexpr int RIGHT1 = 2;
    static constexpr int RIGHT2 = 3;
    static constexpr int UP1 = 4;
    static constexpr int UP2 = 5;
    static constexpr int DOWN1 = 6;
    static constexpr int DOWN2 = 7;
    static constexpr int LEFTUP = 8;
    static constexpr int RIGHTUP = 9;
    static constexpr int LEFTDOWN = 10;
    static constexpr int RIGHTDOWN = 11;
    static constexpr int COUNT = 12;
    static constexpr int ROW = 0;
    static constexpr int COL = 1;

    static constexpr int RoundingOffset[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    static constexpr int RoundingOffset2[5][2] = {{0, 0}, {-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    static constexpr int RoundingOffset3[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    static constexpr TileDirection RoundingDirections[4] = {TileDirection::Up, TileDirection::Left, TileDirection::Down,
                                                            TileDirection::Right};

    MatrixPoint();
    virtual ~MatrixPoint() = default;

    int MatrixPoints[COUNT][2];
};

}  // namespace lb
