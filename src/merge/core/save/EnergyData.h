#pragma once
// Merge energy: one point per source tap, refilled by one every 120 seconds of server time up to 100.
// Gains are not capped. The displayed count lags behind gains until the flying energy icons land.

#include <cstdint>

#include "data/coding/VTCoding.h"

namespace lb::merge {

class MergeData;

class EnergyData : public IVTCoding {
  public:
    static constexpr const char* EnergyCfgKey = "1";
    static constexpr const char* CoolBeginCfgKey = "2";
    static constexpr const char* UseTimeKey = "3";
    static constexpr int32_t MaxEnergyCount = 100;

    EnergyData() = default;
    void Attach(MergeData* root) { _root = root; }

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    // The displayed energy.
    int32_t Energy() const { return _displayEnergy; }
    int32_t RealEnergy() const { return _energy; }
    bool IsMaxEnergy() const { return _energy >= MaxEnergyCount; }
    bool CanSpawn() const { return _energy > 0; }
    bool UpdateEnergy();
    int32_t GetRemainSeconds();
    bool Use(int32_t count);
    void Gain(int32_t count);
    void AddTempEnergy(int32_t count);
    double CoolBegin() const { return _coolBegin; }
    // How many times refill points were added since the record was made, whoever asked: a counter that
    // follows the energy tells from it that refilled points are already in the count.
    uint32_t Refills() const { return _refills; }

  private:
    double ElapsedRefillTime(double serverNow);
    void Save();

    MergeData* _root = nullptr;
    int32_t _energy = MaxEnergyCount;
    int32_t _displayEnergy = MaxEnergyCount;
    double _coolBegin = -1;
    double _useTime = -1;
    uint32_t _refills = 0;
};

}  // namespace lb::merge
