#pragma once
// A scarf lying over a straight run of cells, as configured and as played.

#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/core/BoardTypes.h"
#include "puzzle/model/core/TilePos.h"

namespace lb {

class ScarfCfg {
  public:
    ScarfCfg() = default;
    explicit ScarfCfg(std::string_view text) { Parse(text); }
    ScarfCfg(const TilePos& start, const TilePos& end) { Init(&start, &end); }
    virtual ~ScarfCfg() = default;

    TilePos StartPos;
    TilePos EndPos;
    int Length = 0;
    TileDirection Direction = TileDirection::Up;
    std::vector<TilePos> TilePoints;
    bool HasEnds() const { return _hasEnds; }

    void Init(const TilePos* start, const TilePos* end);
    void Parse(std::string_view text);
    std::string CreateCfgString() const;

  private:
    bool _hasEnds = false;
};

class ScarfData : public ScarfCfg {
  public:
    ScarfData() = default;
    explicit ScarfData(const ScarfCfg& cfg) : ScarfCfg(cfg) {}

    lb::MatchStatus MatchStatus = lb::MatchStatus::None;
    float MatchDelayTime = 0.0f;

    // The scarf loses its end cell.
    void Explode();
};

}  // namespace lb
