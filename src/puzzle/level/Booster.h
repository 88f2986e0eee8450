#pragma once
// The player's stock of one booster kind with its unlimited window, the kind's configuration row, and the
// builders of its text keys and icon name.

#include <cstdint>
#include <memory>
#include <string>

#include "data/coding/VTCoding.h"
#include "economy/TimeWindow.h"
#include "puzzle/model/level/BoosterType.h"

namespace lb {

class JsonData;

// One row of the booster configuration file.
struct BoosterCfg {
    BoosterType Type = BoosterType::None;
    int32_t UnlockLevelID = 0;  // also the level whose start popup teaches a pre-level kind
    int32_t Price = 0;          // coins for one purchase of kBoostersPerPurchase

    static BoosterCfg FromJson(const JsonData& row);
};

struct BoosterConstant {
    static constexpr int32_t kBoostersPerPurchase = 3;
    static constexpr int32_t kBoostersOnUnlock = 3;

    static std::string GetBoosterTitleKey(BoosterType type);
    static std::string GetInGameBoosterTitleKey(BoosterType type);
    static std::string GetBoosterInfoKey(BoosterType type);
    static std::string GetBoosterUseKey(BoosterType type);
    static std::string GetBoosterIconAtlasName(BoosterType type);
};

class Booster : public IVTCoding {
  public:
    static constexpr const char* CoderKeyType = "1";
    static constexpr const char* CoderKeyCount = "2";
    static constexpr const char* CoderKeyUnlimitedStart = "3";
    static constexpr const char* CoderKeyUnlimitedEnd = "4";
    static constexpr const char* CoderKeyLocked = "5";

    Booster() = default;
    explicit Booster(BoosterType type) : _type(type) {}

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    BoosterType Type() const { return _type; }
    int32_t Count() const { return _count; }
    bool IsLocked() const { return _isLocked; }

    // The kind's configuration row, looked up once; null when the configuration has none.
    const BoosterCfg* GetBoosterCfg() const;
    // Coins for one purchase; 0 without a row.
    int32_t Price() const;

    // Saturates; a negative count is refused.
    void AddCount(int32_t count);
    // False, with nothing taken, when the stock is smaller or the count negative.
    bool CostCount(int32_t count);

    // Whole seconds left in the unlimited window. A clock set back moves the window to start now with its full
    // length; an expired window is cleared.
    int32_t GetUnlimitedRemainSeconds();
    bool IsUnlimited() { return GetUnlimitedRemainSeconds() > 0; }
    // A running window is extended from its end, an expired one opened from now.
    void AddUnlimitedTime(int32_t minutes);
    void ClearUnlimitedTime();
    double UnlimitedStartTime() const { return _unlimited.begin; }
    double UnlimitedEndTime() const { return _unlimited.end; }

    // The first unlock gives kBoostersOnUnlock boosters; later calls do nothing. False when it was unlocked already.
    bool Unlock();

  private:
    BoosterType _type = BoosterType::None;
    int32_t _count = 0;
    TimeWindow _unlimited;
    bool _isLocked = true;
    mutable std::shared_ptr<const BoosterCfg> _boosterCfg;
};

using BoosterPtr = std::shared_ptr<Booster>;

}  // namespace lb
