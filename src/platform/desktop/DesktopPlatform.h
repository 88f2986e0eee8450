#pragma once
// The desktop back end: the machine's clocks, its disk, XDG folders, the system language and the system's
// web and mail programs.

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace lb {

class ScreenState;

class DesktopClock final : public HostClock {
  public:
    double UtcSeconds() const override;
    double LocalOffsetSeconds() const override;
    double BootSeconds() const override;
};

// Files on disk. A write is: temporary file beside the target, fsync, rename, fsync of the folder.
class DiskFileSystem final : public FileSystem {
  public:
    bool Exists(const std::string& path) const override;
    std::optional<std::string> Read(const std::string& path) const override;
    FileResult Write(const std::string& path, std::string_view bytes) override;
    FileResult Copy(const std::string& from, const std::string& to) override;
    FileResult Remove(const std::string& path) override;
    std::vector<std::string> List(const std::string& folder) const override;
    std::vector<std::string> ListFolders(const std::string& folder) const override;
    FileResult CreateFolder(const std::string& path) override;
};

class DesktopFolders final : public Folders {
  public:
    // appName names the game's folder under the data home.
    explicit DesktopFolders(std::string appName);
    std::string UserData() const override;
    std::string Executable() const override;

  private:
    std::string _appName;
};

class DesktopLanguage final : public Language {
  public:
    SystemLocale System() const override;
};

// Hands the address to xdg-open as one argument of its own, without a shell.
class DesktopOpener final : public Opener {
  public:
    bool OpenUrl(std::string_view url) override;
};

// The data folder by the XDG rules: $XDG_DATA_HOME/appName, else $HOME/.local/share/appName.
std::string XdgDataFolder(const char* xdgDataHome, const char* home, const std::string& appName);

// Removes the temporary files (name.tmp-XXXXXX) that writes cut short by a crash left under the folder, once
// they are older than `minAgeSeconds`, so that a write under way in another instance is left alone. Returns how
// many it removed.
int RemoveLeftoverTemporaries(const std::string& folder, double minAgeSeconds = 10.0);

// A desktop platform whose screen the window keeps up to date through the returned state; its saves live in
// the data folder named `appName`.
std::unique_ptr<Platform> MakeDesktopPlatform(ScreenState** screen, const std::string& appName = "loftbook");

}  // namespace lb
