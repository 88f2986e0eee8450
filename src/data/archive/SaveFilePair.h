#pragma once
// One saved record's main file and backup, read and written the way every owner does it: the main file, else the
// backup; a file that exists but cannot be read is copied aside (name + ".unreadable") before anything is written
// over it, and it is never copied over the backup.

#include <memory>
#include <string>
#include <string_view>

#include "data/GlobalConfig.h"
#include "data/archive/FileConfig.h"
#include "data/archive/VTKeyedArchiver.h"

namespace lb {

enum class BackupPolicy {
    CopyOnSave,  // a good write of the main file is copied over the backup
    CopyOnLoad,  // a good read of the main file is copied over the backup; saving writes the main file only
    None,        // no backup file
};

class SaveFilePair {
  public:
    SaveFilePair(std::string mainName, std::string backupName, BackupPolicy policy,
                 std::string_view key = GlobalConfig::GameEncryptKey());
    SaveFilePair(SaveFileNames names, BackupPolicy policy, std::string_view key = GlobalConfig::GameEncryptKey())
        : SaveFilePair(std::string(names.main), std::string(names.backup), policy, key) {}

    // The record of the main file, else of the backup; null when neither holds one.
    template <typename T>
    std::shared_ptr<T> Load() {
        std::shared_ptr<T> record;
        (void)LoadWith(
            [&](const std::string& path) { return VTKeyedArchiver::ReadObjectFromFile(path, _key, record); });
        return record;
    }
    // As Load, for a record the owner made itself: `read(path)` reads one file into it (with Key()) and says how
    // that went. True when the main file or the backup was read.
    template <typename Read>
    bool LoadWith(Read read) {
        _mainStatus = read(MainPath());
        _mainKnownGood = _mainStatus == ArchiveReadStatus::Read;
        if (_mainKnownGood) {
            if (_policy == BackupPolicy::CopyOnLoad) {
                CopyMainOverBackup();
            }
            return true;
        }
        if (_mainStatus == ArchiveReadStatus::Unreadable) {
            _mainAsidePending = !SetAside(MainPath());
        }
        if (_backupName.empty()) {
            return false;
        }
        const ArchiveReadStatus backup = read(BackupPath());
        if (backup == ArchiveReadStatus::Unreadable) {
            _backupAsidePending = !SetAside(BackupPath());
        }
        return backup == ArchiveReadStatus::Read;
    }
    std::string_view Key() const { return _key; }

    // Writes the main file (and, copying on save, the backup after it). False when the main file was not written;
    // the owner then keeps its record marked as changed so that the next save tries again.
    [[nodiscard]] bool Save(const IVTCoding& record);
    // Copies the main file over the backup, but only a main file this pair has just read or written whole; a
    // failure is logged and otherwise ignored.
    bool CopyMainOverBackup();

    bool MainExists() const;
    // How the last Load found the main file.
    ArchiveReadStatus MainStatus() const { return _mainStatus; }
    std::string MainPath() const;
    std::string BackupPath() const;

    static constexpr std::string_view kAsideSuffix = ".unreadable";

  private:
    // Keeps a copy of an unreadable file; the first copy is kept if there is one already.
    static bool SetAside(const std::string& path);

    std::string _mainName;
    std::string _backupName;
    BackupPolicy _policy;
    std::string _key;
    ArchiveReadStatus _mainStatus = ArchiveReadStatus::Missing;
    bool _mainAsidePending = false;
    bool _mainKnownGood = false;
    bool _backupAsidePending = false;
};

}  // namespace lb
