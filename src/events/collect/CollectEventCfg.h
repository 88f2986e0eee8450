#pragma once
// A collect event theme's rank table: items needed per rank and what each rank pays. A running event keeps its
// own copy, so it finishes with the table it started with.

#include <vector>

#include "data/coding/VTCoding.h"
#include "events/EventServices.h"

namespace lb::events {

enum class CollectEventType { None = 0, Bowknot = 1, Airplane = 2 };

struct CEBonusCfg : public IVTCoding {
    int Rank = 0;
    int CollectNums = 0;
    int ChestID = 0;  // 0: plain rewards; above 0 the chest's look
    std::vector<Reward> Rewards;

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
};

class CollectEventCfg : public IVTCoding {
  public:
    CollectEventCfg() = default;
    CollectEventCfg(CollectEventType type, std::vector<CEBonusCfg> rows);

    CollectEventType EventType() const { return _eventType; }
    const std::vector<CEBonusCfg>& BonusCfgs() const { return _bonusCfgs; }
    int MaxRank() const { return static_cast<int>(_bonusCfgs.size()); }
    // The row of a rank counted from 1; nothing for ranks below 1 or beyond the table.
    const CEBonusCfg* GetBonusCfg(int rank) const;

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;

  private:
    CollectEventType _eventType = CollectEventType::None;
    std::vector<CEBonusCfg> _bonusCfgs;
};

}  // namespace lb::events
