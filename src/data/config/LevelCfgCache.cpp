/*
 * Looks parsed levels up through weak references and keeps the few most recently used alive with
 * strong ones.
 */
#include "data/config/LevelCfgCache.h"

#include <algorithm>

namespace lb {

std::shared_ptr<LevelCfg> LevelCfgCache::Find(int levelID) {
    auto found = _byID.find(levelID);
    if (found == _byID.end()) {
        return nullptr;
    }
    auto cfg = found->second.lock();
    if (!cfg) {
        _byID.erase(found);
        return nullptr;
    }
    Keep(cfg);
    return cfg;
}

void LevelCfgCache::Add(int levelID, std::shared_ptr<LevelCfg> cfg) {
    std::erase_if(_byID, [](const auto& entry) { return entry.second.expired(); });
    _byID[levelID] = cfg;
    Keep(cfg);
}

void LevelCfgCache::Keep(const std::shared_ptr<LevelCfg>& cfg) {
    // Removing an earlier entry first makes a found level the newest and keeps it from filling two
    // of the four places.
    std::erase(_kept, cfg);
    _kept.push_back(cfg);
    if (_kept.size() > kKeptLevels) {
        _kept.pop_front();
    }
}

}  // namespace lb
