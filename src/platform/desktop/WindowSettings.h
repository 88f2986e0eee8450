#pragma once
// How the player left the desktop window: on the whole screen or not. It lives in a small text file of its own
// in the save folder, read before the window opens (so a full-screen game opens full screen, with no windowed
// frame first) and written whenever the player switches.

#include <string>
#include <string_view>

namespace lb {

class FileSystem;

struct WindowSettings {
    bool fullscreen = false;

    bool operator==(const WindowSettings&) const = default;
};

// One "name=value" line per setting. Unknown lines and unreadable values are passed over, so a newer or damaged
// file still opens a window.
WindowSettings ParseWindowSettings(std::string_view text);
std::string FormatWindowSettings(const WindowSettings& settings);

// The file in a save folder.
std::string WindowSettingsPath(const std::string& userFolder);
// The defaults when the file is missing or unreadable.
WindowSettings LoadWindowSettings(const FileSystem& files, const std::string& userFolder);
// False when the file could not be written (the setting then holds for this run only).
bool SaveWindowSettings(FileSystem& files, const std::string& userFolder, const WindowSettings& settings);

}  // namespace lb
