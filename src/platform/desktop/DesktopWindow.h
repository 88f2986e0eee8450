#pragma once
// The game's window: SDL2 with an OpenGL ES 3 context (stencil included). The game fills it at any aspect from 4:3
// to 21:9 and letterboxes only beyond; it draws at the drawable's full resolution (sharp at high DPI) and reports
// input in drawing-area pixels. F11 and Alt+Enter switch to full screen and back. With SDL_VIDEODRIVER=offscreen it
// works without a display.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/HostEvents.h"

struct SDL_Window;

namespace lb {

struct WindowIcon {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;  // straight alpha, rows top to bottom
};

struct WindowOptions {
    std::string title = "LoftBook";
    glm::ivec2 size{1280, 720};  // window coordinates
    WindowIcon icon;
    bool vsync = true;
    bool fullscreen = false;  // starts on the whole screen
};

// The aspects the game's screens fit: a drawable between them is filled, one beyond is letterboxed to the nearest.
inline constexpr float kNarrowestAspect = 4.0f / 3.0f;
inline constexpr float kWidestAspect = 43.0f / 18.0f;  // the widest "21:9" screens: 3440 x 1440 (2560 x 1080 is 64:27)

struct Letterbox {
    glm::ivec2 origin{0};  // drawable pixels, bottom left
    glm::ivec2 size{0};
};

// The largest rectangle of the given aspect centred in the drawable.
Letterbox FitAspect(glm::ivec2 drawable, float aspect);
// Where the game draws in a drawable: all of it from 4:3 to 21:9, else the largest centred rectangle of the
// nearer of those aspects.
Letterbox FitWindow(glm::ivec2 drawable);

class DesktopWindow {
  public:
    // Nothing when there is no display or no OpenGL ES 3; error then holds the reason.
    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string* error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Appends the events since the last call. Waits up to waitMs for one when nothing is pending (0: no wait).
    void Poll(std::vector<HostEvent>& out, int waitMs = 0);
    void Swap();

    glm::ivec2 Drawable() const { return _drawable; }
    Letterbox Area() const { return _area; }
    float PixelDensity() const;
    bool Minimized() const;
    bool HasVsync() const { return _vsync; }
    // Text input (an on-screen field is being edited) on or off.
    void SetTextInput(bool on);
    bool Fullscreen() const;
    void SetFullscreen(bool on);

  private:
    DesktopWindow() = default;
    void UpdateArea();
    glm::vec2 ToArea(float windowX, float windowY) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    glm::ivec2 _drawable{0};
    Letterbox _area;
    bool _vsync = false;
    bool _mouseDown = false;
    bool _ownsVideo = false;
};

}  // namespace lb
