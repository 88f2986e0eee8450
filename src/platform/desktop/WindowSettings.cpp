/*
 * Turns the window settings into short text and back, and loads or saves that text through a
 * FileSystem. Parsing and formatting touch no files, and ParseWindowSettings reads back what
 * FormatWindowSettings writes, so a change to one needs the matching change in the other.
 */
#include "platform/desktop/WindowSettings.h"

#include "platform/FileSystem.h"

namespace lb {
namespace {

constexpr std::string_view kFileName = "window.cfg";
constexpr std::string_view kFullscreen = "fullscreen";

// Dropping '\r' as well lets files with Windows line ends parse. The result is a view into the
// caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

WindowSettings ParseWindowSettings(std::string_view text) {
    WindowSettings settings;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. Without this test npos + 1 would wrap to 0 and the
        // loop would never end.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view name = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (name == kFullscreen) {
            // Other values leave the setting as it was, so the last readable line wins:
            // "fullscreen=1" followed by "fullscreen=maybe" stays true.
            if (value == "1" || value == "true") {
                settings.fullscreen = true;
            } else if (value == "0" || value == "false") {
                settings.fullscreen = false;
            }
        }
    }
    return settings;
}

std::string FormatWindowSettings(const WindowSettings& settings) {
    return std::string(kFullscreen) + "=" + (settings.fullscreen ? "1" : "0") + "\n";
}

std::string WindowSettingsPath(const std::string& userFolder) {
    return userFolder + "/" + std::string(kFileName);
}

WindowSettings LoadWindowSettings(const FileSystem& files, const std::string& userFolder) {
    const std::optional<std::string> text = files.Read(WindowSettingsPath(userFolder));
    return text ? ParseWindowSettings(*text) : WindowSettings{};
}

bool SaveWindowSettings(FileSystem& files, const std::string& userFolder, const WindowSettings& settings) {
    return files.Write(WindowSettingsPath(userFolder), FormatWindowSettings(settings)).Ok();
}

}  // namespace lb
