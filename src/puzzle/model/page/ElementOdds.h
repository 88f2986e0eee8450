#pragma once
// Spawn rules of a generator: colour weights of normal pieces and the rules for special elements.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "puzzle/model/elements/ElementCfg.h"

namespace lb {

class BoardRandom;

// Colour weights, kept in the order colours were first added (the draw walks this order).
class NormalElementOdds {
  public:
    NormalElementOdds() = default;
    explicit NormalElementOdds(std::string_view text) { Parse(text); }

    const std::vector<std::pair<ElementColor, int>>& ElementOdds() const { return _odds; }
    void SetOdds(ElementColor color, int weight);
    void Init(const std::vector<ElementColor>& colors);
    int64_t GetTotalOdds() const;
    int GetOdds(ElementColor color) const;
    // Random when the weights sum to 0 or less.
    ElementColor RandomColor(BoardRandom& random) const;

    void Parse(std::string_view text);
    std::string CreateCfgString() const;

  private:
    std::vector<std::pair<ElementColor, int>> _odds;
};

class SpecialElementOdds {
  public:
    static constexpr const char* CfgKeyType = "1";
    static constexpr const char* CfgKeyLimitCount = "2";
    static constexpr const char* CfgKeyMaxCount = "3";
    static constexpr const char* CfgKeyOdds = "4";
    static constexpr const char* CfgKeyElementLevel = "5";
    static constexpr const char* CfgKeyMinCount = "6";

    explicit SpecialElementOdds(SpecialElementType type = SpecialElementType::None) : Type(type) {}
    explicit SpecialElementOdds(std::string_view text) { Parse(text); }

    SpecialElementType Type = SpecialElementType::None;
    int LimitCount = 0;
    int MaxCount = 0;
    int MinCount = 0;
    int Odds = 0;
    lb::ElementLevel ElementLevel = lb::ElementLevel::Lv1;

    void Init() { *this = SpecialElementOdds(); }
    ElementCfg CreateNewElementCfg(BoardRandom& random) const;
    void Parse(std::string_view text);
    std::string CreateCfgString() const;
};

}  // namespace lb
