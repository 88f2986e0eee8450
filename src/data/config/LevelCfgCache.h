#pragma once
// Parsed level files by level number. A level is shared by address as long as anyone holds it (the board in
// play, a record), and the last few read stay besides, so a long session does not keep every level it has
// ever played in memory.

#include <cstddef>
#include <deque>
#include <map>
#include <memory>

namespace lb {

class LevelCfg;

class LevelCfgCache {
  public:
    // Levels kept after their last holder lets go: the one just played, the next, and a retry or two.
    static constexpr std::size_t kKeptLevels = 4;

    // The level while it is held or among the last kept; null otherwise.
    std::shared_ptr<LevelCfg> Find(int levelID);
    void Add(int levelID, std::shared_ptr<LevelCfg> cfg);

  private:
    void Keep(const std::shared_ptr<LevelCfg>& cfg);

    std::map<int, std::weak_ptr<LevelCfg>> _byID;
    std::deque<std::shared_ptr<LevelCfg>> _kept;  // most recent last
};

}  // namespace lb
