#pragma once
// The silent back end: a clock that moves only when told, files in memory (with a way to make writes fail),
// a fixed folder, language and screen, and an opener that only records. Tests and the developer tool run
// the real game on it.

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "platform/Platform.h"

namespace lb {

class ScreenState;

class ManualClock final : public HostClock {
  public:
    explicit ManualClock(double utcSeconds = 1.7e9, double bootSeconds = 1000.0)
        : _utc(utcSeconds), _boot(bootSeconds) {}

    double UtcSeconds() const override { return _utc; }
    double LocalOffsetSeconds() const override { return _localOffset; }
    double BootSeconds() const override { return _boot; }

    // Moves wall and boot time forward together, as time passing does.
    void Advance(double seconds) {
        _utc += seconds;
        _boot += seconds;
    }
    // Changes the wall clock alone, as a user setting the date does.
    void SetUtc(double seconds) { _utc = seconds; }
    void SetLocalOffset(double seconds) { _localOffset = seconds; }
    void SetBoot(double seconds) { _boot = seconds; }

  private:
    double _utc;
    double _boot;
    double _localOffset = 0.0;
};

// Files in memory. Writes are all-or-nothing like the disk's; FailWritesAfter lets a test fail the n-th
// write from now (and every later one until cleared) to prove that a failed save loses nothing.
class MemoryFileSystem final : public FileSystem {
  public:
    bool Exists(const std::string& path) const override;
    std::optional<std::string> Read(const std::string& path) const override;
    FileResult Write(const std::string& path, std::string_view bytes) override;
    FileResult Copy(const std::string& from, const std::string& to) override;
    FileResult Remove(const std::string& path) override;
    std::vector<std::string> List(const std::string& folder) const override;
    // Folders made, and those that hold a file.
    std::vector<std::string> ListFolders(const std::string& folder) const override;
    FileResult CreateFolder(const std::string& path) override;

    // 0 fails the next write; a negative count never fails (the default).
    void FailWritesAfter(int successfulWrites) { _writesBeforeFailure = successfulWrites; }
    int WriteCount() const { return _writeCount; }
    const std::map<std::string, std::string>& Contents() const { return _files; }

  private:
    bool NextWriteFails();

    std::map<std::string, std::string> _files;
    std::set<std::string> _folders;
    int _writesBeforeFailure = -1;
    int _writeCount = 0;
};

class FixedFolders final : public Folders {
  public:
    explicit FixedFolders(std::string userData = "/save", std::string executable = ".")
        : _userData(std::move(userData)), _executable(std::move(executable)) {}
    std::string UserData() const override { return _userData; }
    std::string Executable() const override { return _executable; }

  private:
    std::string _userData;
    std::string _executable;
};

class FixedLanguage final : public Language {
  public:
    explicit FixedLanguage(SystemLocale locale = {"en", "", ""}) : _locale(std::move(locale)) {}
    SystemLocale System() const override { return _locale; }
    void Set(SystemLocale locale) { _locale = std::move(locale); }

  private:
    SystemLocale _locale;
};

// Accepts what the desktop opener would accept and keeps the addresses instead of opening them.
class RecordingOpener final : public Opener {
  public:
    bool OpenUrl(std::string_view url) override;
    const std::vector<std::string>& Opened() const { return _opened; }

  private:
    std::vector<std::string> _opened;
};

// The parts of a headless platform that a test or the tool drives, beside the platform itself.
struct HeadlessPlatform {
    std::unique_ptr<Platform> platform;
    ManualClock* clock = nullptr;
    MemoryFileSystem* files = nullptr;  // null when the files are on disk
    FixedLanguage* language = nullptr;
    ScreenState* screen = nullptr;
    RecordingOpener* opener = nullptr;
};

struct HeadlessOptions {
    glm::vec2 screen{1920.0f, 1080.0f};
    double utcSeconds = 1.7e9;
    SystemLocale locale{"en", "", ""};
    std::string saveFolder;  // empty: files in memory under "/save"; otherwise that folder on disk
};

HeadlessPlatform MakeHeadlessPlatform(const HeadlessOptions& options = {});

}  // namespace lb
