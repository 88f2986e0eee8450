/*
 * Builds a theme's rank table and looks up its rows by rank.
 */
#include "events/collect/CollectEventCfg.h"

namespace lb::events {

CollectEventCfg::CollectEventCfg(CollectEventType type, std::vector<CEBonusCfg> rows)
    : _eventType(type), _bonusCfgs(std::move(rows)) {}

const CEBonusCfg* CollectEventCfg::GetBonusCfg(int rank) const {
    if (rank < 1 || rank > MaxRank()) {
        return nullptr;
    }
    // With 5 rows, rank 5 reads index 4. The pointer leads into the table's own vector.
    return &_bonusCfgs[static_cast<std::size_t>(rank - 1)];
}

}  // namespace lb::events
