/*
 * Pairs a blinds configuration with its running state: BlindsData copies a BlindsCfg and counts
 * down from its CollectCount. It keeps two counters, lowered by separate calls, and only
 * CurrentCount decides completion.
 */
#pragma once
// Blinds hung over a rectangle of cells; each collects pieces of one kind, then rolls away.

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/elements/ElementTypes.h"

namespace lb {

class ElementBase;

// The numbers are written into the configuration text, so renumbering would change the meaning of
// stored levels. Only the ends of the two colour ranges are named; 2 to 5 and 8 to 11 arise by
// casting.
enum class BlindsElementType : int {
    None = 0,
    Normal_1 = 1,
    Normal_6 = 6,
    ColoredBox_1 = 7,
    ColoredBox_6 = 12,
    Book = 13,
    Cookie = 14,
    Billiards = 15,
    Jar = 16,
    Chick = 17,
    Lollipop = 18,
};

class BlindsCfg {
  public:
    static constexpr const char* CfgKeyPoints = "1";
    static constexpr const char* CfgKeyIndex = "2";
    static constexpr const char* CfgKeyCollectType = "3";
    static constexpr const char* CfgKeyCollectCount = "4";

    BlindsCfg() = default;
    explicit BlindsCfg(std::string_view text) { Parse(text); }
    BlindsCfg(const TilePos& start, const TilePos& end);
    BlindsCfg(const BlindsCfg& other);
    BlindsCfg& operator=(const BlindsCfg& other);
    virtual ~BlindsCfg() = default;

    int CollectCount = 0;
    BlindsElementType CollectType = BlindsElementType::None;
    int Index = -1;
    int MinRow = -1;
    int MinCol = -1;
    int MaxRow = -1;
    int MaxCol = -1;

    // Both ends belong to the rectangle, hence the + 1: columns 2 to 7 count as 6. Unset bounds
    // would give 1, so test MinRow first.
    int ColCount() const { return MaxCol - MinCol + 1; }
    int RowCount() const { return MaxRow - MinRow + 1; }
    // Built on first use; does not follow later changes of the rectangle.
    const std::map<int, lb::TilePos>& TilePoints() const;

    // Goes through operator=, which resets the cached cells along with the bounds.
    void Init() { *this = BlindsCfg(); }
    bool Contains(int row, int col) const {
        // Without the MinRow test, unset bounds would contain the cell (-1, -1).
        return MinRow != -1 && row >= MinRow && row <= MaxRow && col >= MinCol && col <= MaxCol;
    }
    std::string GetCollectElementSpriteName() const;
    static BlindsElementType GetBlindsElementType(const ElementBase* element);
    static ElementColor GetElementColor(BlindsElementType type);

    void Parse(std::string_view text);
    std::string CreateCfgString() const;

  private:
    mutable std::map<int, lb::TilePos> _tilePoints;
    mutable bool _tilePointsBuilt = false;
};

class BlindsData : public BlindsCfg {
  public:
    explicit BlindsData(const BlindsCfg& cfg)
        : BlindsCfg(cfg), CurrentCount(cfg.CollectCount), DisplayCount(cfg.CollectCount) {}

    int CurrentCount;
    int DisplayCount;

    // Stops at 0, so collecting 5 with 3 left completes the blinds without a negative count.
    void Collect(int n) { CurrentCount = std::max(0, CurrentCount - n); }
    void DidCollect(int n) { DisplayCount = std::max(0, DisplayCount - n); }
    bool IsCompleted() const { return CurrentCount < 1; }
};

}  // namespace lb
