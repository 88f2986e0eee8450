// The game as the host runs it: the world, the assets and templates, the framework's services and the
// start-up records for one run, the host's input handed to the world, and a frame of the world drawn.

#include <limits>
#include <memory>

#include "app/AppServices.h"
#include "app/Host.h"
#include "app/SplashScene.h"
#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/render/StoreTextureUploader.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Label.h"
#include "framework/app/FrameworkServices.h"
#include "framework/app/VTApplication.h"
#include "framework/assets/VTSpriteAtlasCache.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/scenes/SceneType.h"
#include "framework/system/VTHttpClient.h"
#include "platform/ScreenState.h"
#include "rooms/model/StoryData.h"
#include "rooms/view/BuildingRes.h"

namespace lb {
namespace {

// The atlases every screen uses, loaded once for the run.
constexpr glm::vec4 kSplashColour{0.38f, 0.77f, 1.0f, 1.0f};

// Owns everything one run needs and lends it out through global instances. The constructor
// publishes them, Start shows the splash, EnterGame leads on to the first real scene, and the
// destructor withdraws them.
class GameApp final : public HostApp {
  public:
    GameApp(Host& host, GameAppOptions options)
        : _host(&host),
          _options(std::move(options)),
          _assets(AssetsSettings{Assets::DefaultRoots(),
                                 std::make_shared<StoreTextureUploader>(*host.Services().textures)}) {
        // The instances are set before the scenes are registered and the framework services are
        // made, so that code run by those steps can already reach the world, assets, templates and
        // skeletons.
        World::SetInstance(&_world);
        Assets::SetInstance(&_assets);
        TemplateLoader::SetInstance(&_templates);
        SkeletonLibrary::SetInstance(&_skeletons);
        SceneRegistrar::RegisterAll(_world);
        Keyboard::Reset();  // no field of an earlier run holds it
        FrameworkSettings settings;
        settings.timeEndpoints = FrameworkSettings::EndpointsFromUserFolder();
        // A player's game draws anew at each start; a headless run keeps the fixed seed, so it replays.
        if (host.Services().headless == nullptr) {
            settings.seed = FrameworkSettings::SeedOfThisStart();
        }
        _services = std::make_unique<FrameworkServices>(_world, std::move(settings));
        // The world needs the screen's size before the first frame; later changes arrive as
        // Resized events.
        SyncScreen();
    }

    // The order matters. Objects are destroyed first, while the services, records and assets they
    // may use still exist. The DataConfig instance is cleared before the record behind it is
    // freed, and the player's data goes before the configuration. The global pointers are cleared
    // last, just before the members they point to are destroyed.
    ~GameApp() override {
        _world.DestroyAll();
        _services.reset();
        DataConfig::SetInstance(nullptr);
        _records.data.reset();
        _records.config.reset();
        SkeletonLibrary::SetInstance(nullptr);
        TemplateLoader::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
        World::SetInstance(nullptr);
    }

    void Start() override {
        // The logo needs none of them: their pages decode in the background while it stands.
        _services->SpriteAtlases().PrefetchCommonSpriteAtlasAssets();
        Object& ui = _world.CreateObject("SplashScene");
        ui.Add<Canvas>();
        Object& logo = ui.AddChild("Logo");
        logo.EnsureRect();
        logo.SetSizeDelta({1600.0f, 300.0f});
        auto& title = logo.Add<Label>();
        title.SetText("LoftBook");
        title.EditStyle([](TextStyle& s) {
            s.size = 120.0f;
            s.anchor = TextAnchor::MiddleCenter;
            s.outline = {true, {0.79f, 0.44f, 0.03f, 1.0f}, {0.0f, 0.0f}, 8.0f};
            s.shadow = {true, {0.0f, 0.0f, 0.0f, 0.35f}, {0.0f, -10.0f}, 0.0f};
        });
        // Nothing in this class fills the records; they are handed to the splash scene, and the
        // destructor frees them.
        auto& splash = ui.Add<SplashScene>(_records);
        // Capturing this is sound because the destructor destroys the world's objects, this scene
        // among them, before the rest of the app goes.
        splash.OnEnterGame = [this](SceneType first) { EnterGame(first); };
    }

    void OnEvent(const HostEvent& event) override {
        Input& input = _world.GetInput();
        // Pointer 0 is the mouse and gets its own finger number; any other pointer keeps its
        // number, so 3 stays finger 3. The same mapping serves down, move, up and cancel, so a
        // press and its release meet on one finger.
        const int finger = event.pointer == 0 ? kMouseFinger : static_cast<int>(event.pointer);
        switch (event.kind) {
            case HostEventKind::PointerDown:
                input.PointerDown(finger, event.position);
                break;
            case HostEventKind::PointerMove:
                input.PointerMove(finger, event.position);
                break;
            case HostEventKind::PointerUp:
                input.PointerUp(finger, event.position);
                break;
            case HostEventKind::PointerCancel:
                input.PointerCancel(finger);
                break;
            case HostEventKind::Back:
                input.KeyDown(Key::Back);
                break;
            case HostEventKind::Foreground:
                // There may be no listener yet, and then the event is dropped.
                if (VTAppListener* listener = VTApplication::Listener()) {
                    listener->OnAppWillEnterForeground();
                }
                break;
            case HostEventKind::Background:
                if (VTAppListener* listener = VTApplication::Listener()) {
                    listener->OnAppDidEnterBackground();
                }
                break;
            case HostEventKind::TextInput:
                input.TextTyped(event.text);
                break;
            case HostEventKind::TextDelete:
                // Delete and submit arrive as text events but are passed on as key presses, unlike
                // typed text.
                input.KeyDown(Key::Backspace);
                break;
            case HostEventKind::TextSubmit:
                input.KeyDown(Key::Enter);
                break;
            case HostEventKind::Resized:
                SyncScreen();
                break;
            default:
                break;
        }
    }

    void Frame(double realSeconds, DrawList& list) override {
        // Loaded assets are taken in before the world's step, so that the step can use them.
        // Drawing comes last and shows the state the step has just produced.
        _assets.Update();
        _world.Tick(static_cast<float>(realSeconds));
        // The platform delivers typed text only while a text field holds the keyboard.
        if (Keyboard::Wanted() != _textInput) {
            _textInput = Keyboard::Wanted();
            _host->SetTextInput(_textInput);
        }
        list.clearColor = kSplashColour;
        _world.Draw(list);
    }

    void OnClose() override {
        // The game may be closed while the splash still stands, before there is any data to save.
        if (DataManager::Instance()) {
            DataManager::SaveDataManager();
        }
    }

  private:
    void EnterGame(SceneType first) {
        // Every screen from here on draws from them; pages not yet decoded in the background are decoded now.
        _services->SpriteAtlases().LoadCommonSpriteAtlasAssets();
        // Both callbacks look up the current user when they run and capture nothing of this
        // object. Without a user or a story the room number is the largest int, so no smaller
        // number reaches it.
        LoadingScene::Instance().SetBrokenRoomNumber([] {
            auto user = DataManager::CurrentUser();
            const auto story = user ? user->StoryData() : nullptr;
            return story ? story->BrokenRoomID() : std::numeric_limits<int>::max();
        });
        LoadingScene::Instance().SetRoomPreload([](SceneType type) {
            auto user = DataManager::CurrentUser();
            // The shared pointer returned by StoryData lives to the end of this statement, which
            // covers the call but nothing after it.
            return BuildingResManager::PreloadSceneRoom(user ? user->StoryData().get() : nullptr, type);
        });
        // A scene named in the options overrides the splash's choice. If the build lacks it, the
        // problem is reported and no other scene is loaded in its place.
        if (!_options.firstScene.empty()) {
            if (_world.HasScene(_options.firstScene)) {
                VTSceneManager::LoadScene(_options.firstScene);
            } else {
                Diagnostics::Report(ProblemKind::MissingAsset, _options.firstScene, "this build has no such scene");
            }
            return;
        }
        std::shared_ptr<SceneParam> param;
        if (first == SceneType::BrokenRoom) {
            param = std::make_shared<SceneParamBroken>(MainSource::AppLaunch);
        } else if (first == SceneType::TreasureChallenge) {
            param = std::make_shared<SceneParamTreasure>(MainSource::AppLaunch, nullptr, false);
        } else {
            // Any type other than the two above ends up here and enters the ordinary room.
            param = std::make_shared<SceneParamRoom>(MainSource::AppLaunch);
        }
        // The name is read before param is moved into either branch.
        if (_world.HasScene(param->SceneName())) {
            GameSceneManager::LoadScene(std::move(param));
        } else {
            // The lobby scenes register themselves; until this build has them, the loading screen stays.
            LoadingScene::Instance().Hold(std::move(param));
        }
    }

    void SyncScreen() { _world.Screen().SetScreenSize(_host->Services().screen->Size()); }

    // Not owned: the host must outlive the app, which calls it in each frame where the keyboard
    // changes hands and at each resize.
    Host* _host;
    GameAppOptions _options;
    // Members are destroyed in reverse order, so the world outlives the assets, templates and
    // skeletons declared after it.
    World _world;
    Assets _assets;
    TemplateLoader _templates;
    SkeletonLibrary _skeletons;
    std::unique_ptr<FrameworkServices> _services;
    StartUpRecords _records;
    bool _textInput = false;  // what the host was last told
};

}  // namespace

std::unique_ptr<HostApp> CreateGameApp(Host& host, GameAppOptions options) {
    return std::make_unique<GameApp>(host, std::move(options));
}

}  // namespace lb
