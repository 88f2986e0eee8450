#pragma once
// Generators of Enter tiles: colour odds, special-element rules and a list of pieces handed out first.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/elements/ElementCfg.h"
#include "puzzle/model/page/ElementOdds.h"

namespace lb {

class BoardRandom;
class Goal;
enum class GoalType : int;

using SpecialElementCounts = std::map<SpecialElementType, int>;

class TileGeneratorCfg {
  public:
    static constexpr const char* CfgKeyGeneratorID = "1";
    static constexpr const char* CfgKeyNormalElementOdds = "2";
    static constexpr const char* CfgKeySpecialElementOdds = "3";
    static constexpr const char* CfgKeyInitialElements = "4";
    static constexpr const char* CfgKeyInvisibility = "5";

    TileGeneratorCfg() = default;
    TileGeneratorCfg(int generatorID, const std::vector<ElementColor>& colors);
    explicit TileGeneratorCfg(std::string_view text) { Parse(text); }
    TileGeneratorCfg(const TileGeneratorCfg& other) = default;
    virtual ~TileGeneratorCfg() = default;

    int GeneratorID = 0;
    lb::NormalElementOdds NormalElementOdds;
    std::vector<SpecialElementOdds> SpecialElementOddsCfg;
    std::vector<ElementCfg> InitialElementCfgs;
    bool Invisibility = true;

    void Init() { *this = TileGeneratorCfg(); }
    const SpecialElementOdds* GetSpecialElementOdds(SpecialElementType type) const;

    void Parse(std::string_view text);
    // Initial pieces whose cell string would hold the list separator "-" are left out (logged).
    std::string CreateCfgString() const;
};

// A generator at play: it hands out its initial list, then draws by its rules.
class TileGenerator {
  public:
    explicit TileGenerator(const TileGeneratorCfg& cfg) : _cfg(cfg) {}

    const lb::TileGeneratorCfg& TileGeneratorCfg() const { return _cfg; }
    int GeneratorID() const { return _cfg.GeneratorID; }

    std::optional<ElementCfg> CreateNewElementCfg(const SpecialElementCounts& counts, const Goal* goal,
                                                  BoardRandom& random);
    ElementColor RandomColor(BoardRandom& random) const { return _cfg.NormalElementOdds.RandomColor(random); }
    int SpawnCount(SpecialElementType type) const;

    static int GetSpecialElementCount(SpecialElementType type, const SpecialElementCounts& counts);
    static GoalType GetGoalType(SpecialElementType type);

  private:
    lb::TileGeneratorCfg _cfg;
    std::map<SpecialElementType, int> _spawnCounts;
    size_t _initialIndex = 0;
};

}  // namespace lb
