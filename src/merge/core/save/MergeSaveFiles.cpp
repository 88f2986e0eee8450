/*
 * Connects the merge records to their files and to the game's clocks. Both loaders follow one
 * path: read the record through a SaveFilePair, make a fresh one if nothing loads, then attach it
 * with a write function bound to that same pair. GameMergeTime passes each query on to the device
 * or online clock.
 */
#include "merge/core/save/MergeSaveFiles.h"

#include "data/archive/SaveFilePair.h"
#include "framework/time/VTDate.h"
#include "framework/time/VTDateOnline.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "platform/Platform.h"

namespace lb::merge {

double GameMergeTime::Now() const {
    return VTDate::Timestamp();
}

// With no platform instance the offset is zero, so local dates equal UTC dates.
double GameMergeTime::LocalOffset(double) const {
    return Platform::HasInstance() ? Platform::Instance().GetClock().LocalOffsetSeconds() : 0.0;
}

bool GameMergeTime::IsServerTimeKnown() const {
    return VTDateOnline::IsUpdated();
}

bool GameMergeTime::IsServerTimeUpdating() const {
    return VTDateOnline::IsUpdating();
}

double GameMergeTime::ServerNow() const {
    return VTDateOnline::ServerDate();
}

void GameMergeTime::RequestServerTime(double timeoutSeconds) {
    VTDateOnline::UpdateServerTime(timeoutSeconds);
}

std::shared_ptr<MergeData> LoadMergeData(MergeServices services) {
    auto files = std::make_shared<SaveFilePair>(FileConfigNew::MergeData, BackupPolicy::CopyOnSave);
    std::shared_ptr<MergeData> record = files->Load<MergeData>();
    if (!record) {
        record = std::make_shared<MergeData>();
    }
    // The lambda shares ownership of the file pair, which therefore lives as long as the record's
    // services do.
    if (!services.writeSave) {
        services.writeSave = [files](const IVTCoding& root) { return files->Save(root); };
    }
    if (!services.saveExists) {
        services.saveExists = [files] { return files->MainExists(); };
    }
    // Comes last because it moves the services away; hooks filled in afterwards would not reach
    // the record.
    record->Attach(std::move(services));
    return record;
}

std::shared_ptr<EnergyChooseOneData> LoadEnergyChooseOneData(std::shared_ptr<MergeTime> time) {
    auto files = std::make_shared<SaveFilePair>(FileConfigNew::EnergyChooseOne, BackupPolicy::CopyOnSave);
    std::shared_ptr<EnergyChooseOneData> record = files->Load<EnergyChooseOneData>();
    if (!record) {
        record = std::make_shared<EnergyChooseOneData>();
    }
    record->Attach(std::move(time), [files](const IVTCoding& offer) { return files->Save(offer); });
    return record;
}

}  // namespace lb::merge
