/*
 * Backs the platform interfaces with POSIX calls, std::filesystem and environment variables, and
 * MakeDesktopPlatform bundles them into one Platform. Operations that change files report failures
 * in a FileResult, while reads and listings turn them into nullopt or a shorter list. Write and
 * RemoveLeftoverTemporaries depend on the same naming: the first creates files ending in ".tmp-"
 * and six characters, the second sweeps up old ones when the platform is made. Changing the
 * pattern in one means changing it in the other.
 */
#include "platform/desktop/DesktopPlatform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/ScreenState.h"

// Passed to posix_spawnp so that the child gets the game's own environment.
extern char** environ;

namespace lb {
namespace fs = std::filesystem;

// Follows the system time, so it can jump either way when that is changed; BootSeconds does not.
double DesktopClock::UtcSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double DesktopClock::LocalOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, daylight saving included: 7200 at UTC+2, negative west of it.
    return static_cast<double>(local.tm_gmtoff);
}

double DesktopClock::BootSeconds() const {
    timespec ts{};
    // CLOCK_BOOTTIME goes on counting while the machine is suspended, unlike CLOCK_MONOTONIC on
    // Linux.
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

namespace {

// Reads errno, so it has to be called before any other system call can change it.
std::string ErrorText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Writes all bytes to fd, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // After a short write only the rest is tried: if 4 of 10 bytes were taken, the next round
        // offers 6.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A rename is a change to the folder, so the folder needs its own flush to make the new name
// survive a power loss. An empty path means the target has no parent part and lies in the working
// directory. Failure is ignored, since the file is already in place by then.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool DiskFileSystem::Exists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> DiskFileSystem::Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only a real read error counts. An empty file sets the fail bit on buffer, not on in, and so
    // gives an empty string instead of nullopt.
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(buffer).str();
}

FileResult DiskFileSystem::Write(const std::string& path, std::string_view bytes) {
    fs::path target(path);
    fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        // The error is not looked at here: if the folder is missing, mkstemp fails and reports it.
        fs::create_directories(folder, ec);
    }
    // The temporary lies beside the target because rename cannot cross file systems. mkstemp
    // replaces the X's in place, so temp then holds the real name, and it creates the file with
    // mode 0600, hence the fchmod before the rename.
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return FileResult::Failure(FileError::WriteFailed, ErrorText("cannot create a temporary file for", path));
    }
    if (!WriteAll(fd, bytes)) {
        // The message is built first, since close and unlink may overwrite errno.
        auto result = FileResult::Failure(FileError::WriteFailed, ErrorText("cannot write", temp));
        ::close(fd);
        ::unlink(temp.c_str());
        return result;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete content.
    if (::fsync(fd) != 0) {
        auto result = FileResult::Failure(FileError::FlushFailed, ErrorText("cannot flush", temp));
        ::close(fd);
        ::unlink(temp.c_str());
        return result;
    }
    ::fchmod(fd, 0644);
    ::close(fd);
    // rename replaces an existing target in one step, so a reader finds either the old file or the
    // new one.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        auto result = FileResult::Failure(FileError::RenameFailed, ErrorText("cannot rename onto", path));
        ::unlink(temp.c_str());
        return result;
    }
    SyncFolder(folder);
    return FileResult::Success();
}

FileResult DiskFileSystem::Copy(const std::string& from, const std::string& to) {
    auto bytes = Read(from);
    if (!bytes) {
        // Existence is checked only after the read failed, to tell an absent source from an
        // unreadable one.
        return FileResult::Failure(Exists(from) ? FileError::ReadFailed : FileError::NotFound, "cannot read " + from);
    }
    return Write(to, *bytes);
}

FileResult DiskFileSystem::Remove(const std::string& path) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return FileResult::Failure(FileError::RemoveFailed, ErrorText("cannot remove", path));
    }
    return FileResult::Success();
}

std::vector<std::string> DiskFileSystem::List(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            names.push_back(it->path().filename().string());
        }
    }
    // Directory order is unspecified, so sorting gives callers a stable list. A missing folder
    // gives an empty one.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> DiskFileSystem::ListFolders(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) {
            names.push_back(it->path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

FileResult DiskFileSystem::CreateFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // An error is forgiven if the folder is there all the same, for instance because another
    // process made it meanwhile.
    if (ec && !fs::is_directory(path)) {
        return FileResult::Failure(FileError::WriteFailed, "cannot create the folder " + path + ": " + ec.message());
    }
    return FileResult::Success();
}

std::string XdgDataFolder(const char* xdgDataHome, const char* home, const std::string& appName) {
    // The XDG rules ignore a relative data home.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + "/" + appName;
    }
    // With home "/home/user" and appName "game" the result is "/home/user/.local/share/game";
    // without a home it is relative to the working directory.
    std::string base = home != nullptr && home[0] != '\0' ? home : ".";
    return base + "/.local/share/" + appName;
}

DesktopFolders::DesktopFolders(std::string appName) : _appName(std::move(appName)) {}

std::string DesktopFolders::UserData() const {
    std::string folder = XdgDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), _appName);
    std::error_code ec;
    // A failure here goes unreported; the path is returned either way.
    fs::create_directories(folder, ec);
    return folder;
}

std::string DesktopFolders::Executable() const {
    std::error_code ec;
    // The link names the running binary whatever the working directory is.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

SystemLocale DesktopLanguage::System() const {
    // The order in which the C library picks the language of messages.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') {
            continue;
        }
        std::string_view text(value);
        // LANGUAGE may hold a list: "de:en" gives "de". Without a colon, find returns npos and the
        // whole text is kept.
        text = text.substr(0, text.find(':'));
        SystemLocale locale = ParseLocale(text);
        if (!locale.language.empty()) {
            return locale;
        }
    }
    return {};
}

bool DesktopOpener::OpenUrl(std::string_view url) {
    auto safe = SanitizeUrl(url);
    if (!safe) {
        return false;
    }
    std::string program = "xdg-open";
    // argv points into program and safe, so both must outlive the spawn call. A true result means
    // that xdg-open was started, not that a page opened.
    char* argv[] = {program.data(), safe->data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    // Some desktops keep xdg-open running as long as the browser; reap it aside so that the game never
    // waits for it and it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

int RemoveLeftoverTemporaries(const std::string& folder, double minAgeSeconds) {
    int removed = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // In "save.json.tmp-a1B2c3" the mark is at 9 and the length is 20, that is 9 + 5 + 6. A
        // name that starts with the mark is skipped.
        const auto at = name.rfind(".tmp-");
        // The names mkstemp gives: six characters after the mark.
        if (at == std::string::npos || at == 0 || name.size() != at + 11 || !it->is_regular_file(ec)) {
            continue;
        }
        std::error_code timeError;
        const auto written = fs::last_write_time(it->path(), timeError);
        // A file whose time cannot be read is left alone, as is one dated in the future, whose age
        // comes out negative.
        if (timeError || std::chrono::duration<double>(now - written).count() < minAgeSeconds) {
            continue;
        }
        std::error_code removeError;
        removed += fs::remove(it->path(), removeError) ? 1 : 0;
    }
    return removed;
}

std::unique_ptr<Platform> MakeDesktopPlatform(ScreenState** screen, const std::string& appName) {
    auto state = std::make_unique<ScreenState>(glm::vec2{1280.0f, 720.0f});
    if (screen != nullptr) {
        *screen = state.get();
    }
    // The caller's screen pointer does not own the state, which moves into the Platform below, so
    // it must not be used after the Platform is gone.
    auto folders = std::make_unique<DesktopFolders>(appName);
    RemoveLeftoverTemporaries(folders->UserData());
    return std::make_unique<Platform>(std::make_unique<DesktopClock>(), std::make_unique<DiskFileSystem>(),
                                      std::move(folders), std::make_unique<DesktopLanguage>(), std::move(state),
                                      std::make_unique<DesktopOpener>());
}

}  // namespace lb
