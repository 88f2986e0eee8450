#pragma once
// Where the merge records live on disk and the clocks they run on in the game: the save root in
// "/MergeData.bin" (copied to "/MergeDataBackup.bin" after every good write) and the energy offer in
// "/EnergyChooseOneData.bin" with its backup. Each loads from the main file, else the backup, else new.

#include <memory>

#include "merge/core/save/MergeServices.h"

namespace lb::merge {

class EnergyChooseOneData;
class MergeData;

// The device clock and the online time of the running game.
class GameMergeTime final : public MergeTime {
  public:
    double Now() const override;
    double LocalOffset(double utcSeconds) const override;
    bool IsServerTimeKnown() const override;
    bool IsServerTimeUpdating() const override;
    double ServerNow() const override;
    void RequestServerTime(double timeoutSeconds) override;
};

// The save root, attached to `services` with its file as the write target (the services' own writeSave
// and saveExists, when set, are kept).
std::shared_ptr<MergeData> LoadMergeData(MergeServices services);
std::shared_ptr<EnergyChooseOneData> LoadEnergyChooseOneData(std::shared_ptr<MergeTime> time);

}  // namespace lb::merge
