/*
 * Owns the host's services and keeps one process-wide pointer to the installed platform. Install
 * must come before Instance, which throws std::logic_error while nothing is installed.
 */
#include "platform/Platform.h"

#include <stdexcept>

namespace lb {
namespace {
Platform* g_installed = nullptr;  // set by the running application for its lifetime
}

Platform::Platform(std::unique_ptr<HostClock> clock, std::unique_ptr<FileSystem> files,
                   std::unique_ptr<Folders> folders, std::unique_ptr<Language> language, std::unique_ptr<Screen> screen,
                   std::unique_ptr<Opener> opener)
    : _clock(std::move(clock)),
      _files(std::move(files)),
      _folders(std::move(folders)),
      _language(std::move(language)),
      _screen(std::move(screen)),
      _opener(std::move(opener)) {}

Platform::~Platform() {
    // Only the installed platform clears the pointer, so destroying another one leaves the current
    // installation in place.
    if (g_installed == this) {
        g_installed = nullptr;
    }
}

Platform& Platform::Instance() {
    if (g_installed == nullptr) {
        throw std::logic_error("no platform installed");
    }
    return *g_installed;
}

bool Platform::HasInstance() {
    return g_installed != nullptr;
}

void Platform::Install(Platform* platform) {
    // Stores a plain pointer without taking ownership; the caller keeps the object alive.
    g_installed = platform;
}

void Platform::SetScreen(std::unique_ptr<Screen> screen) {
    // The old service is destroyed here, so references obtained earlier from GetScreen() become
    // invalid.
    _screen = std::move(screen);
}

void Platform::SetFiles(std::unique_ptr<FileSystem> files) {
    _files = std::move(files);
}

}  // namespace lb
