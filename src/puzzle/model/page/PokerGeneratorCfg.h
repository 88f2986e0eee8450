#pragma once
// Poker decks: what a poker element deals when its last layer is hit, and the dealer that hands it out.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "puzzle/model/elements/ElementTypes.h"

namespace lb {

enum class PokerElementType : int {
    None = 0,
    EffectSingle = 1,
    EffectRow = 2,
    EffectCol = 3,
    EffectBomb = 4,
    EffectRainbow = 5,
    Cookie = 6,
    IceLock = 7,
    Chick = 8,
    Lollipop = 9,
};

class GeneratorElementCfg {
  public:
    static constexpr const char* CfgKeyType = "1";
    static constexpr const char* CfgKeyCount = "2";
    static constexpr const char* CfgKeyElementLevel = "3";

    explicit GeneratorElementCfg(PokerElementType type = PokerElementType::None) : Type(type) {}
    explicit GeneratorElementCfg(std::string_view text) { Parse(text); }
    virtual ~GeneratorElementCfg() = default;

    PokerElementType Type = PokerElementType::None;
    int Count = 0;
    lb::ElementLevel ElementLevel = lb::ElementLevel::Lv1;

    void Init() { *this = GeneratorElementCfg(); }
    void Parse(std::string_view text);
    std::string CreateCfgString() const;
    void DidGenerator() { --Count; }
    int GetSortID() const;
};

class PokerGeneratorCfg {
  public:
    static constexpr const char* CfgKeyGeneratorID = "1";
    static constexpr const char* CfgKeyGeneratorElementCfg = "2";

    PokerGeneratorCfg() = default;
    explicit PokerGeneratorCfg(int generatorID) : GeneratorID(generatorID) {}
    explicit PokerGeneratorCfg(std::string_view text) { Parse(text); }
    virtual ~PokerGeneratorCfg() = default;

    int GeneratorID = 0;
    // One entry per type in the order added; a type read twice keeps its last entry.
    std::vector<GeneratorElementCfg> GeneratorElementCfgs;

    void Init() { *this = PokerGeneratorCfg(); }
    void SetEntry(const GeneratorElementCfg& entry);
    void Parse(std::string_view text);
    std::string CreateCfgString() const;
    int64_t GetCapacity() const;
    bool IsEmpty() const { return GetCapacity() == 0; }
};

// A throw-away copy of a deck that deals its pieces in a fixed order.
class PokerGenerator {
  public:
    explicit PokerGenerator(const PokerGeneratorCfg* deck);

    std::pair<PokerElementType, ElementLevel> GetGeneratorElementType() const;
    void DidGenerator();
    int64_t GetCapacity() const { return _capacity; }

  private:
    std::vector<GeneratorElementCfg> _elements;
    int64_t _capacity = 0;
};

}  // namespace lb
