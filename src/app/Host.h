#pragma once
// The application host: it sets up the platform, the window and renderer, text and sound, installs them as
// the running application's instances, and drives the game's frames. On the desktop it runs the window's
// loop (60 frames a second, next to nothing while minimised); headless, the caller steps it frame by frame.

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "platform/HostEvents.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lb {

class Audio;
class DesktopWindow;
class Platform;
class ScreenState;
class TextShaper;
class TextureStore;

// What the host gives the game: every service, already installed as its instance.
struct HostServices {
    Platform* platform = nullptr;
    TextureStore* textures = nullptr;
    Renderer* renderer = nullptr;  // null when headless without pixels
    TextShaper* text = nullptr;
    Audio* audio = nullptr;
    ScreenState* screen = nullptr;         // the drawing area the game lays out on
    HeadlessPlatform* headless = nullptr;  // the headless platform's controls, null on the desktop
};

// The game as the host sees it. The framework's start-up implements it.
class HostApp {
  public:
    virtual ~HostApp() = default;

    // Once, before the first frame.
    virtual void Start() {}
    // Input, focus and size changes, in arrival order, before the frame they belong to.
    virtual void OnEvent(const HostEvent& event) {}
    // One frame: advance by the real time since the last one, then walk the scene into the list.
    virtual void Frame(double realSeconds, DrawList& list) = 0;
    // The window is closing: save. The host ends after it returns.
    virtual void OnClose() {}
};

struct HostOptions {
    bool headless = false;
    // Headless only: draw into an offscreen GL surface so that frames can be captured.
    bool pixels = false;
    // Headless with pixels: rasterise one frame in this many. Every frame still runs and builds its draw list,
    // and textures still load and upload as they would; long bot runs spend their time drawing otherwise.
    int drawEvery = 1;
    std::string title = "LoftBook";
    std::string appName = "loftbook";  // desktop: the save folder's name under the data home
    glm::ivec2 windowSize{1280, 720};  // desktop: the window's starting size
    HeadlessOptions platform;          // headless: the screen, clock, language and save folder
};

class Host {
  public:
    // Nothing when there is no display or OpenGL (error says why, in one sentence).
    static std::unique_ptr<Host> Create(const HostOptions& options, std::string* error);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HostServices& Services() { return _services; }
    void Attach(std::unique_ptr<HostApp> app);

    // Desktop: runs until the window closes; returns the process's exit code.
    int Run();
    // Headless: delivers the events, runs one frame and draws it (when there are pixels).
    void Step(double realSeconds, std::span<const HostEvent> events = {});
    // The last frame drawn again and read back; nothing without pixels.
    std::optional<FramePixels> Capture();
    RenderStats LastStats() const;
    const DrawList& LastList() const { return _list; }
    // Ends Run after the current frame, as closing the window does (the game saves first).
    void RequestQuit() { _quit = true; }
    // Typed text arrives as TextInput events while on (a text field is being edited).
    void SetTextInput(bool on);

  private:
    Host() = default;
    void Deliver(const HostEvent& event);
    void DrawFrame(double realSeconds, bool raster = true);
    void SyncScreen();
    // Saves the window's full-screen state when the player switched it.
    void RememberWindow();

    struct Parts;
    std::unique_ptr<Parts> _parts;
    HostServices _services;
    std::unique_ptr<HostApp> _app;
    DrawList _list;
    bool _started = false;
    int _drawEvery = 1;
    long _steps = 0;
    bool _quit = false;
};

// What differs between the programs that run the game.
struct GameAppOptions {
    // The scene opened by name (with the default fade) once the loading sequence has run, in place of the
    // player's lobby; empty for the game itself.
    std::string firstScene;
};

// The game itself, built by the framework's start-up over the host's services.
std::unique_ptr<HostApp> CreateGameApp(Host& host, GameAppOptions options = {});

// The designers' tools: the same game and loading sequence, opening the test hub, with saves of their own so
// that a test play never touches the player's.
inline constexpr const char* kToolsAppName = "loftbook-tools";
inline constexpr const char* kToolsFirstScene = "TestMain";
inline GameAppOptions ToolsAppOptions() {
    return GameAppOptions{kToolsFirstScene};
}

}  // namespace lb
