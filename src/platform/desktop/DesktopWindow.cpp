/*
 * Opens an SDL window with an OpenGL ES 3 context, keeps the rectangle the game draws in, and
 * turns SDL events into HostEvents measured in that rectangle. Open builds the object step by step
 * and returns it only when the required parts exist; the destructor releases whatever was made by
 * then. UpdateArea sets _drawable and _area together and ToArea reads both, so a size change has
 * to go through UpdateArea before further pointer positions are converted. Poll sees to that for
 * size events and also tracks the mouse button.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace lb {

// Tries the full width first and falls back to the full height when that comes out too tall. At
// 4:3, 1000 x 1000 gives 1000 x 750 at (0, 125), while 2000 x 1000 would need a height of 1500 and
// so becomes 1333 x 1000 at (333, 0). An empty drawable or an aspect of zero or less gives an
// empty box.
Letterbox FitAspect(glm::ivec2 drawable, float aspect) {
    Letterbox box;
    if (drawable.x <= 0 || drawable.y <= 0 || aspect <= 0.0f) {
        return box;
    }
    int width = drawable.x;
    int height = static_cast<int>(std::lround(static_cast<float>(width) / aspect));
    if (height > drawable.y) {
        height = drawable.y;
        // The cap holds the width within the drawable however the rounding falls, so the origin
        // stays at zero or above.
        width = std::min(drawable.x, static_cast<int>(std::lround(static_cast<float>(height) * aspect)));
    }
    box.size = {width, height};
    box.origin = {(drawable.x - width) / 2, (drawable.y - height) / 2};
    return box;
}

Letterbox FitWindow(glm::ivec2 drawable) {
    // Checked here as well as in FitAspect because the height is about to be a divisor.
    if (drawable.x <= 0 || drawable.y <= 0) {
        return {};
    }
    const float aspect = static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
    return FitAspect(drawable, std::clamp(aspect, kNarrowestAspect, kWidestAspect));
}

namespace {

bool IsInvisibleDriver(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string* error) {
    // For failures that SDL itself reports. The error text is read before the caller's return
    // destroys a half-built window, whose clean-up could replace it.
    auto fail = [&](const char* what) {
        if (error != nullptr) {
            *error = std::string(what) + ": " + SDL_GetError();
        }
        return nullptr;
    };
    // Selects EGL instead of GLX on X11. It has to be set before SDL loads its GL support.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // These two hints stop SDL from deriving touches from the mouse and mouse events from touches.
    // Poll handles both kinds, so one press would otherwise be reported twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("no display");
    }
    // Where no display answers, SDL falls back to drawing offscreen: a window that nobody can see is no window,
    // unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver != nullptr && IsInvisibleDriver(driver) && (asked == nullptr || SDL_strcasecmp(asked, driver) != 0)) {
        // No DesktopWindow exists yet whose destructor would do this.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error != nullptr) {
            *error = "no display";
        }
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    // From here on the destructor balances SDL_InitSubSystem, on the early returns below too.
    window->_ownsVideo = true;
    // SDL reads these attributes when it creates the window and the context, so they come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window->_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                         options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window->_window == nullptr) {
        return fail("no window");
    }
    // Keeps the GL driver loaded to the end of the process: unloading it early frees nothing worth having
    // and leaves the driver's own allocations dangling for the leak checker.
    SDL_GL_LoadLibrary(nullptr);
    window->_context = SDL_GL_CreateContext(window->_window);
    if (window->_context == nullptr) {
        return fail("no OpenGL ES 3");
    }
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    // The size set earlier was only a request; this is what the context really got.
    if (stencil < 8) {
        if (error != nullptr) {
            *error = "no stencil buffer";
        }
        return nullptr;
    }
    // SDL_GL_SetSwapInterval returns 0 on success and needs the current context made above.
    // HasVsync therefore tells whether a requested vsync was accepted, not merely wished for.
    window->_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (options.fullscreen) {
        window->SetFullscreen(true);
    }
    if (options.icon.rgba != nullptr && options.icon.width > 0 && options.icon.height > 0) {
        // The surface borrows the caller's pixels, 4 bytes each in R, G, B, A order, and
        // SDL_FreeSurface leaves them alone. SDL takes a non-const pointer, hence the cast. An
        // icon that cannot be made is passed over and the window still opens.
        SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(options.icon.rgba), options.icon.width,
                                               options.icon.height, 32, options.icon.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon != nullptr) {
            SDL_SetWindowIcon(window->_window, icon);
            SDL_FreeSurface(icon);
        }
    }
    // SDL2 can begin with text input already on, and Poll would then take Backspace and Return for
    // editing.
    SDL_StopTextInput();  // on only while a text field is edited
    window->UpdateArea();
    return window;
}

// The context goes before its window and the video subsystem last. The tests let Open drop an
// object that has only some of them.
DesktopWindow::~DesktopWindow() {
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    if (_ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Asks for the size in pixels, which at high DPI is larger than the window size in window
// coordinates.
void DesktopWindow::UpdateArea() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    _drawable = {w, h};
    _area = FitWindow(_drawable);
}

// Drawable pixels per window coordinate: a 2560 pixel wide drawable in a 1280 wide window gives 2.
// A width of 0 gives 1 instead of a division by zero.
float DesktopWindow::PixelDensity() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return w > 0 ? static_cast<float>(_drawable.x) / static_cast<float>(w) : 1.0f;
}

bool DesktopWindow::Minimized() const {
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP, which SetFullscreen uses, contains this bit, so the one test
// covers it.
bool DesktopWindow::Fullscreen() const {
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Refreshes the area at once, so callers need not wait for the size event to reach Poll.
void DesktopWindow::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateArea();
}

void DesktopWindow::SetTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Scales to pixels, then takes off the left and top bars. With a 1000 x 1000 drawable at density 1
// the area is 1000 x 750 and top is 125, so windowY 125 becomes 0. Points in the bars are not
// clamped: they come out negative or beyond the area's size.
glm::vec2 DesktopWindow::ToArea(float windowX, float windowY) const {
    float density = PixelDensity();
    // The area's origin is bottom left in GL terms; events are y down from the top of the window.
    float top = static_cast<float>(_drawable.y - _area.origin.y - _area.size.y);
    return {windowX * density - static_cast<float>(_area.origin.x), windowY * density - top};
}

// Only the first event is waited for; the rest of the queue is drained without waiting. A wait
// that times out appends nothing.
void DesktopWindow::Poll(std::vector<HostEvent>& out, int waitMs) {
    SDL_Event event;
    bool have = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
    while (have) {
        HostEvent e;
        bool emit = true;
        switch (event.type) {
            case SDL_QUIT:
                e.kind = HostEventKind::Quit;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    // No state is kept between these, so a window that loses focus and is also
                    // minimized yields Background twice.
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        e.kind = HostEventKind::Foreground;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        e.kind = HostEventKind::Background;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Done before the loop goes on, so pointer events later in the same queue
                        // are converted with the new area.
                        UpdateArea();
                        e.kind = HostEventKind::Resized;
                        break;
                    default:
                        emit = false;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which == SDL_TOUCH_MOUSEID) {
                    emit = false;
                } else if (event.button.button == SDL_BUTTON_X1) {
                    e.kind = HostEventKind::Back;
                } else if (event.button.button == SDL_BUTTON_LEFT) {
                    _mouseDown = true;
                    e.kind = HostEventKind::PointerDown;
                    e.position = ToArea(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                } else {
                    emit = false;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a left press seen here, so a mouse PointerUp has its
                // PointerDown before it.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown) {
                    emit = false;
                } else {
                    _mouseDown = false;
                    e.kind = HostEventKind::PointerUp;
                    e.position = ToArea(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Movement without the button held is dropped: hovering is not reported.
                if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) {
                    emit = false;
                } else {
                    e.kind = HostEventKind::PointerMove;
                    e.position = ToArea(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                e.kind = event.type == SDL_FINGERDOWN ? HostEventKind::PointerDown
                         : event.type == SDL_FINGERUP ? HostEventKind::PointerUp
                                                      : HostEventKind::PointerMove;
                // Touch ids are kept apart from the mouse's 0.
                e.pointer = static_cast<std::int64_t>(event.tfinger.fingerId) + 1;
                // SDL gives finger positions as fractions of the window, while ToArea expects
                // window coordinates: 0.5 in a 1280 wide window becomes 640.
                int w = 0;
                int h = 0;
                SDL_GetWindowSize(_window, &w, &h);
                e.position = ToArea(event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h));
                break;
            }
            case SDL_KEYDOWN:
                // The repeat test keeps a held F11 from flipping back and forth. This branch
                // stands before TextSubmit so that pressing Alt+Enter while a field is edited
                // switches the screen instead of submitting.
                if (event.key.repeat == 0 &&
                    (event.key.keysym.sym == SDLK_F11 ||
                     ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
                      (event.key.keysym.mod & KMOD_ALT) != 0))) {
                    // Full screen and back; the size change follows as its own event.
                    SetFullscreen(!Fullscreen());
                    e.kind = HostEventKind::Resized;
                } else if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    e.kind = HostEventKind::Back;
                } else if (event.key.keysym.sym == SDLK_BACKSPACE && SDL_IsTextInputActive()) {
                    e.kind = HostEventKind::TextDelete;
                } else if ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
                           SDL_IsTextInputActive()) {
                    e.kind = HostEventKind::TextSubmit;
                } else {
                    emit = false;
                }
                break;
            case SDL_TEXTINPUT:
                e.kind = HostEventKind::TextInput;
                e.text = event.text.text;
                break;
            default:
                emit = false;
        }
        if (emit) {
            out.push_back(std::move(e));
        }
        have = SDL_PollEvent(&event) != 0;
    }
}

void DesktopWindow::Swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace lb
