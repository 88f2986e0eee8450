#pragma once
// A record with a file of its own writes itself only when it changed or its file is missing, and clears its
// changed mark only after a good write, so that a failed save is tried again.

#include <optional>

#include "data/archive/SaveFilePair.h"
#include "data/coding/VTCoding.h"

namespace lb {

inline bool SaveChangedRecord(VTCoding& record, std::optional<SaveFilePair>& files, SaveFileNames names) {
    if (!files) {
        files.emplace(names, BackupPolicy::CopyOnSave);
    }
    if (!record.IsCoderNeed() && files->MainExists()) {
        return true;
    }
    if (!files->Save(record)) {
        return false;
    }
    record.CoderCompleted();
    return true;
}

}  // namespace lb
