#include "app/Host.h"

#include <SDL.h>

#include <algorithm>

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Heap.h"
#include "engine/render/TextureStore.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/text/pango/PangoTextShaper.h"
#include "framework/app/VTAppUtil.h"
#include "framework/text/CommonUtil.h"
#include "platform/ScreenState.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/WindowSettings.h"

namespace lb {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMinimisedWaitMs = 250;  // how long a minimised window sleeps between looks at its events

// The window's icon: a gold tile with a darker lip, drawn here so that the host needs no asset.
std::vector<std::uint8_t> IconPixels(int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    const float radius = static_cast<float>(size) * 0.22f;
    const float half = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float px = std::abs(static_cast<float>(x) + 0.5f - half) - (half - radius - 1.0f);
            float py = std::abs(static_cast<float>(y) + 0.5f - half) - (half - radius - 1.0f);
            float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f);
            float alpha = std::clamp(radius - outside, 0.0f, 1.0f);
            float t = static_cast<float>(y) / static_cast<float>(size);
            bool lip = y > size * 82 / 100;
            // Gold from ffe066 at the top to ffab1f at the bottom; the lip is c96f08.
            std::uint8_t r = lip ? 0xc9 : 0xff;
            auto g = static_cast<std::uint8_t>(lip ? 0x6f : 0xe0 - t * (0xe0 - 0xab));
            auto b = static_cast<std::uint8_t>(lip ? 0x08 : 0x66 - t * (0x66 - 0x1f));
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    }
    return rgba;
}

}  // namespace

struct Host::Parts {
    std::unique_ptr<Platform> platform;
    HeadlessPlatform headless;
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<HeadlessTextureStore> headlessTextures;
    std::unique_ptr<PangoTextShaper> text;
    std::unique_ptr<Audio> audio;
    // The frame being built; the last one built stays in the host's list until this one is done, so that a
    // picture of the screen taken during a frame (the designers' batch takes them from its timers) shows it.
    DrawList building;
    bool desktop = false;
    WindowSettings windowSettings;  // desktop: as last saved
};

std::unique_ptr<Host> Host::Create(const HostOptions& options, std::string* error) {
    KeepLargeBlocksMapped();
    std::unique_ptr<Host> host(new Host());
    host->_parts = std::make_unique<Parts>();
    Parts& parts = *host->_parts;
    HostServices& services = host->_services;
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return nullptr;
    };

    glm::ivec2 size = options.windowSize;
    if (options.headless) {
        parts.headless = MakeHeadlessPlatform(options.platform);
        services.platform = parts.headless.platform.get();
        services.screen = parts.headless.screen;
        services.headless = &parts.headless;
        size = glm::ivec2(options.platform.screen);
        host->_drawEvery = std::max(1, options.drawEvery);
    } else {
        parts.platform = MakeDesktopPlatform(&services.screen, options.appName);
        services.platform = parts.platform.get();
        parts.desktop = true;
    }
    Platform::Install(services.platform);

    if (!options.headless || options.pixels) {
        if (options.headless) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        }
        WindowOptions window;
        window.title = options.title;
        window.size = size;
        std::vector<std::uint8_t> icon = IconPixels(64);
        window.icon = {64, 64, icon.data()};
        if (parts.desktop) {
            // The window opens as the player left it.
            parts.windowSettings =
                LoadWindowSettings(services.platform->Files(), services.platform->GetFolders().UserData());
            window.fullscreen = parts.windowSettings.fullscreen;
        }
        std::string why;
        parts.window = DesktopWindow::Open(window, &why);
        if (parts.window == nullptr) {
            return fail("LoftBook needs a display with OpenGL ES 3 and found none (" + why + ").");
        }
        parts.renderer = GlRenderer::Create(&why);
        if (parts.renderer == nullptr) {
            return fail("LoftBook needs OpenGL ES 3 and the graphics driver failed (" + why + ").");
        }
        services.renderer = parts.renderer.get();
        services.textures = parts.renderer.get();
    } else {
        parts.headlessTextures = std::make_unique<HeadlessTextureStore>();
        services.textures = parts.headlessTextures.get();
    }
    TextureStore::Install(services.textures);

    TextShaperOptions text;
    std::vector<std::string> missingFonts;
    text.fontFiles = DefaultFontFiles(&missingFonts);
    for (const std::string& file : missingFonts) {
        // Text still shows, in the installed fonts, but not in the game's own.
        Diagnostics::Report(ProblemKind::MissingAsset, file, "a font of the game is not installed");
    }
    std::string why;
    parts.text = PangoTextShaper::Create(*services.textures, text, &why);
    if (parts.text == nullptr) {
        return fail("LoftBook cannot draw text: " + why + ".");
    }
    services.text = parts.text.get();
    // Pictures in text (the coin sign of prices) come from the loaded atlases.
    parts.text->SetSpriteLookup([](std::string_view name, InlineSprite& sprite) {
        SpritePtr frame = Assets::HasInstance() ? Assets::Instance().Atlases().TryFind(name) : nullptr;
        if (!frame || !frame->texture) {
            return false;
        }
        sprite.texture = frame->texture->Id();
        sprite.uvMin = {frame->uv.x, frame->uv.y};
        sprite.uvMax = {frame->uv.z, frame->uv.w};
        sprite.size = frame->Size();
        sprite.hold = frame;
        return true;
    });
    TextShaper::Install(services.text);

    parts.audio = options.headless ? std::make_unique<SilentAudio>() : OpenAudio();
    services.audio = parts.audio.get();
    Audio::Install(services.audio);
    host->SyncScreen();
    return host;
}

Host::~Host() {
    VTAppUtil::SetExitHandler(nullptr);
    CommonUtil::SetFrameSource(nullptr);
    _app.reset();  // the game lets go of its textures, sounds and files first
    if (_parts == nullptr) {
        return;
    }
    Audio::Install(nullptr);
    TextShaper::Install(nullptr);
    TextureStore::Install(nullptr);
    _parts->audio.reset();
    _parts->text.reset();
    _parts->renderer.reset();
    _parts->headlessTextures.reset();
    _parts->window.reset();
    Platform::Install(nullptr);
}

void Host::Attach(std::unique_ptr<HostApp> app) {
    _app = std::move(app);
    _started = false;
    // The game's quit popup ends the run as closing the window does.
    VTAppUtil::SetExitHandler([this] { RequestQuit(); });
    // The designers' tools save pictures of the screen.
    CommonUtil::SetFrameSource([this] { return Capture(); });
}

void Host::SyncScreen() {
    if (_parts->window == nullptr) {
        return;
    }
    Letterbox area = _parts->window->Area();
    _services.screen->SetSize(glm::vec2(area.size));
    _services.screen->SetPixelDensity(_parts->window->PixelDensity());
    _parts->renderer->SetTarget(_parts->window->Drawable(), area.origin, area.size);
}

void Host::RememberWindow() {
    if (!_parts->desktop || _parts->window == nullptr) {
        return;
    }
    WindowSettings now = _parts->windowSettings;
    now.fullscreen = _parts->window->Fullscreen();
    if (now == _parts->windowSettings) {
        return;
    }
    _parts->windowSettings = now;
    if (!SaveWindowSettings(_services.platform->Files(), _services.platform->GetFolders().UserData(), now)) {
        // The switch still holds for this run.
        Diagnostics::Log(LogLevel::Warning, "the window's full-screen setting could not be saved");
    }
}

void Host::Deliver(const HostEvent& event) {
    if (event.kind == HostEventKind::Resized) {
        SyncScreen();
        RememberWindow();
    }
    if (_app != nullptr) {
        _app->OnEvent(event);
    }
    if (event.kind == HostEventKind::Quit) {
        _quit = true;
    }
}

void Host::DrawFrame(double realSeconds, bool raster) {
    if (_app != nullptr && !_started) {
        _started = true;
        _app->Start();
    }
    _parts->building.Clear();
    if (_app != nullptr) {
        _app->Frame(realSeconds, _parts->building);
    }
    std::swap(_list, _parts->building);
    if (raster && _parts->renderer != nullptr) {
        _parts->renderer->Draw(_list);
    }
}

int Host::Run() {
    if (_parts->window == nullptr) {
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<HostEvent> events;
    auto last = Clock::now();
    while (!_quit) {
        events.clear();
        bool minimised = _parts->window->Minimized();
        _parts->window->Poll(events, minimised ? kMinimisedWaitMs : 0);
        for (const HostEvent& event : events) {
            Deliver(event);
            if (_quit) {
                break;
            }
        }
        if (_quit) {
            break;
        }
        if (_parts->window->Minimized()) {
            // A minimised game is paused, as a phone game in the background is: no frames, and the time
            // away does not count as one long frame.
            last = Clock::now();
            continue;
        }
        auto now = Clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        DrawFrame(elapsed);
        _parts->window->Swap();
        // Keep to 60 frames a second even where the display refreshes faster or has no vertical sync.
        double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (spent < kFrameSeconds - 0.001) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - spent - 0.0005));
        }
    }
    if (_app != nullptr) {
        _app->OnClose();
    }
    return 0;
}

void Host::Step(double realSeconds, std::span<const HostEvent> events) {
    // Headless frames run far faster than real time, so a background load would land at a frame that depends on
    // the machine's speed: each frame first takes what is under way, and a run stays a function of its input.
    if (Assets::HasInstance()) {
        Assets::Instance().Finish();
    }
    for (const HostEvent& event : events) {
        Deliver(event);
    }
    DrawFrame(realSeconds, ++_steps % _drawEvery == 0);
}

std::optional<FramePixels> Host::Capture() {
    if (_parts->renderer == nullptr) {
        return std::nullopt;
    }
    _parts->renderer->Draw(_list);
    return _parts->renderer->Capture();
}

void Host::SetTextInput(bool on) {
    if (_parts->window != nullptr) {
        _parts->window->SetTextInput(on);
    }
}

RenderStats Host::LastStats() const {
    return _parts->renderer != nullptr ? _parts->renderer->LastStats() : RenderStats{};
}

}  // namespace lb
