/*
 * Guards a record's two files against losing data that could not be read. Loading sets flags that
 * later writes obey: a pending flag means an unreadable file still has no copy aside, and the
 * known-good flag lets the main file replace the backup. Save clears the main file's pending flag
 * first, then writes, then copies.
 */
#include "data/archive/SaveFilePair.h"

#include "engine/core/Diagnostics.h"
#include "platform/Platform.h"

namespace lb {

// Without a backup policy the name is dropped, and the empty name is what makes loading and
// copying skip the backup.
SaveFilePair::SaveFilePair(std::string mainName, std::string backupName, BackupPolicy policy, std::string_view key)
    : _mainName(std::move(mainName)),
      _backupName(policy == BackupPolicy::None ? std::string() : std::move(backupName)),
      _policy(policy),
      _key(key) {}

std::string SaveFilePair::MainPath() const {
    return FileConfigNew::PathOf(_mainName);
}
std::string SaveFilePair::BackupPath() const {
    return FileConfigNew::PathOf(_backupName);
}

bool SaveFilePair::MainExists() const {
    std::string path = MainPath();
    return !path.empty() && Platform::Instance().Files().Exists(path);
}

bool SaveFilePair::SetAside(const std::string& path) {
    if (path.empty()) {
        return true;
    }
    FileSystem& files = Platform::Instance().Files();
    std::string aside = path + std::string(kAsideSuffix);
    // A copy from an earlier failure counts as success and is not replaced.
    if (files.Exists(aside)) {
        return true;
    }
    FileResult result = files.Copy(path, aside);
    if (!result) {
        Diagnostics::Log(LogLevel::Error, "Could not keep a copy of the unreadable " + path + ": " + result.message);
        return false;
    }
    Diagnostics::Log(LogLevel::Warning, "Kept the unreadable " + path + " as " + aside);
    return true;
}

bool SaveFilePair::Save(const IVTCoding& record) {
    std::string path = MainPath();
    // Setting aside failed during loading, so it is tried again here; writing first would destroy
    // the only copy of the unreadable data.
    if (_mainAsidePending) {
        if (!SetAside(path)) {
            Diagnostics::Log(LogLevel::Error, "Not saving over " + path + " before a copy of it is kept");
            return false;
        }
        _mainAsidePending = false;
    }
    if (!VTKeyedArchiver::ArchiveObjectToFile(record, path, _key)) {
        return false;
    }
    // Must be set before the copy below, which refuses a main file not known to be good.
    _mainKnownGood = true;
    if (_policy == BackupPolicy::CopyOnSave) {
        CopyMainOverBackup();
    }
    // A failed backup copy does not fail the save.
    return true;
}

bool SaveFilePair::CopyMainOverBackup() {
    std::string backup = BackupPath();
    if (backup.empty() || !_mainKnownGood) {
        return false;
    }
    if (_backupAsidePending) {
        if (!SetAside(backup)) {
            return false;
        }
        _backupAsidePending = false;
    }
    FileResult result = Platform::Instance().Files().Copy(MainPath(), backup);
    if (!result) {
        Diagnostics::Log(LogLevel::Warning, "Backup of " + MainPath() + " failed: " + result.message);
        return false;
    }
    return true;
}

}  // namespace lb
