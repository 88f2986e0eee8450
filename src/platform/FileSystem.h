#pragma once
// Files of the host. Every write goes to a temporary file, is flushed to disk and renamed over the target,
// so a crash leaves either the old or the new file, never a torn one; each write returns a result that the
// caller must look at.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

enum class FileError {
    None,
    NotFound,
    ReadFailed,
    WriteFailed,  // temporary file could not be created or written
    FlushFailed,
    RenameFailed,
    RemoveFailed,
};

struct [[nodiscard]] FileResult {
    FileError error = FileError::None;
    std::string message;  // what failed and on which path, for the log

    bool Ok() const { return error == FileError::None; }
    explicit operator bool() const { return Ok(); }

    static FileResult Success() { return {}; }
    static FileResult Failure(FileError error, std::string message) { return {error, std::move(message)}; }
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    virtual bool Exists(const std::string& path) const = 0;
    // The whole file as bytes; nothing when it is missing or unreadable.
    virtual std::optional<std::string> Read(const std::string& path) const = 0;
    // Replaces the file's content atomically; creates missing parent folders.
    virtual FileResult Write(const std::string& path, std::string_view bytes) = 0;
    // Copies a file over another, atomically as Write does.
    virtual FileResult Copy(const std::string& from, const std::string& to) = 0;
    // Removing a file that does not exist succeeds.
    virtual FileResult Remove(const std::string& path) = 0;
    // Names (not paths) of the files directly in a folder, sorted; empty when the folder is missing.
    virtual std::vector<std::string> List(const std::string& folder) const = 0;
    // Names of the folders directly in a folder, sorted; empty when it is missing or the host keeps none.
    virtual std::vector<std::string> ListFolders(const std::string& folder) const { return {}; }
    // Makes a folder and the folders above it; one that exists already succeeds.
    virtual FileResult CreateFolder(const std::string& path) { return FileResult::Success(); }
};

}  // namespace lb
