/*
 * Keeps files in a sorted map, records opened addresses, and assembles these with a manual clock
 * and fixed settings into a Platform. Write and Copy share one failure counter, so a test can make
 * either fail. MakeHeadlessPlatform chooses memory or disk by whether a save folder is given, and
 * returns plain pointers to the parts beside the Platform that owns them.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "platform/ScreenState.h"
#include "platform/desktop/DesktopPlatform.h"

namespace lb {

bool MemoryFileSystem::Exists(const std::string& path) const {
    return _files.contains(path);
}

std::optional<std::string> MemoryFileSystem::Read(const std::string& path) const {
    auto it = _files.find(path);
    if (it == _files.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Counts every attempt, failed ones too. After FailWritesAfter(2) the counter goes 2, 1, 0 over
// two good writes; it then stays at 0, so later writes fail until it is set again.
bool MemoryFileSystem::NextWriteFails() {
    ++_writeCount;
    if (_writesBeforeFailure < 0) {
        return false;
    }
    if (_writesBeforeFailure == 0) {
        return true;
    }
    --_writesBeforeFailure;
    return false;
}

FileResult MemoryFileSystem::Write(const std::string& path, std::string_view bytes) {
    // Asked before the map is touched, so a failed write leaves the old contents in place.
    if (NextWriteFails()) {
        return FileResult::Failure(FileError::WriteFailed, "cannot write " + path + ": failure injected");
    }
    _files[path] = std::string(bytes);
    return FileResult::Success();
}

FileResult MemoryFileSystem::Copy(const std::string& from, const std::string& to) {
    auto it = _files.find(from);
    if (it == _files.end()) {
        return FileResult::Failure(FileError::NotFound, "cannot read " + from);
    }
    std::string bytes = it->second;
    // Going through Write makes a copy count as a write and lets it be made to fail. A missing
    // source returns earlier and is not counted.
    return Write(to, bytes);
}

// Removing a path that does not exist succeeds too, and removals are not counted as writes.
FileResult MemoryFileSystem::Remove(const std::string& path) {
    _files.erase(path);
    return FileResult::Success();
}

// Paths with the same prefix lie together in the sorted map, so the scan starts at the first and
// stops at the first mismatch. For "/save", "/save/a.txt" gives "a.txt" and "/save/old/b.txt" is
// skipped; the added slash keeps "/saved/x" out.
std::vector<std::string> MemoryFileSystem::List(const std::string& folder) const {
    std::string prefix = folder;
    if (prefix.empty() || prefix.back() != '/') {
        prefix.push_back('/');
    }
    std::vector<std::string> names;
    for (auto it = _files.lower_bound(prefix); it != _files.end() && it->first.starts_with(prefix); ++it) {
        std::string_view name = std::string_view(it->first).substr(prefix.size());
        if (name.find('/') == std::string_view::npos) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::vector<std::string> MemoryFileSystem::ListFolders(const std::string& folder) const {
    std::string prefix = folder;
    if (prefix.empty() || prefix.back() != '/') {
        prefix.push_back('/');
    }
    // The set merges a folder that was made with the same one implied by its files, and sorts the
    // names.
    std::set<std::string> names;
    auto collect = [&](const std::string& path) {
        if (!path.starts_with(prefix)) {
            return;
        }
        std::string_view rest = std::string_view(path).substr(prefix.size());
        if (std::size_t slash = rest.find('/'); slash != std::string_view::npos && slash > 0) {
            names.emplace(rest.substr(0, slash));
        }
    };
    for (const auto& [path, bytes] : _files) {
        collect(path);
    }
    for (const std::string& made : _folders) {
        // The slash makes the folder's own name count: "/save/old" becomes "/save/old/" and gives
        // "old" under "/save".
        collect(made + "/");
    }
    return {names.begin(), names.end()};
}

// "/a/b/" records "/a" and "/a/b". The search starts at index 1 so that the leading slash does not
// yield an empty parent.
FileResult MemoryFileSystem::CreateFolder(const std::string& path) {
    std::string folder = path;
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    // Every folder above it exists too.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        _folders.insert(folder.substr(0, slash));
    }
    _folders.insert(folder);
    return FileResult::Success();
}

bool RecordingOpener::OpenUrl(std::string_view url) {
    auto safe = SanitizeUrl(url);
    if (!safe) {
        return false;
    }
    // Keeps the form SanitizeUrl returned, not the text passed in.
    _opened.push_back(*safe);
    return true;
}

HeadlessPlatform MakeHeadlessPlatform(const HeadlessOptions& options) {
    HeadlessPlatform result;
    auto clock = std::make_unique<ManualClock>(options.utcSeconds);
    auto language = std::make_unique<FixedLanguage>(options.locale);
    auto screen = std::make_unique<ScreenState>(options.screen);
    auto opener = std::make_unique<RecordingOpener>();
    // These pointers are taken before the owners are moved away below; moving a unique_ptr leaves
    // its object in place. They own nothing and must not be used after the Platform is gone.
    result.clock = clock.get();
    result.language = language.get();
    result.screen = screen.get();
    result.opener = opener.get();
    std::unique_ptr<FileSystem> files;
    std::unique_ptr<Folders> folders;
    if (options.saveFolder.empty()) {
        auto memory = std::make_unique<MemoryFileSystem>();
        result.files = memory.get();
        files = std::move(memory);
        folders = std::make_unique<FixedFolders>();
    } else {
        files = std::make_unique<DiskFileSystem>();
        RemoveLeftoverTemporaries(options.saveFolder);
        folders = std::make_unique<FixedFolders>(options.saveFolder);
    }
    result.platform = std::make_unique<Platform>(std::move(clock), std::move(files), std::move(folders),
                                                 std::move(language), std::move(screen), std::move(opener));
    return result;
}

}  // namespace lb
