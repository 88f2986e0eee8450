#pragma once
// Everything the host provides, as one object that the running application installs. The desktop back end
// talks to the real machine; the headless one is silent and deterministic (tests, the developer tool).

#include <memory>

#include "platform/HostClock.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"
#include "platform/Language.h"
#include "platform/Opener.h"
#include "platform/Screen.h"

namespace lb {

class Platform {
  public:
    Platform(std::unique_ptr<HostClock> clock, std::unique_ptr<FileSystem> files, std::unique_ptr<Folders> folders,
             std::unique_ptr<Language> language, std::unique_ptr<Screen> screen, std::unique_ptr<Opener> opener);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    HostClock& GetClock() const { return *_clock; }
    FileSystem& Files() const { return *_files; }
    Folders& GetFolders() const { return *_folders; }
    Language& GetLanguage() const { return *_language; }
    Screen& GetScreen() const { return *_screen; }
    Opener& GetOpener() const { return *_opener; }

    // The platform the running application installed; throws when there is none.
    static Platform& Instance();
    static bool HasInstance();
    // The application installs its platform for its lifetime and uninstalls it (nullptr) when it ends.
    static void Install(Platform* platform);

    // Swaps one service (a test that wants a failing file system, a host that learns its screen later).
    void SetScreen(std::unique_ptr<Screen> screen);
    void SetFiles(std::unique_ptr<FileSystem> files);

  private:
    std::unique_ptr<HostClock> _clock;
    std::unique_ptr<FileSystem> _files;
    std::unique_ptr<Folders> _folders;
    std::unique_ptr<Language> _language;
    std::unique_ptr<Screen> _screen;
    std::unique_ptr<Opener> _opener;
};

}  // namespace lb
