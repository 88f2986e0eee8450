/*
 * Builds a world holding a room picture and a plot layer, plays the plot forward with simulated
 * frames and clicks until the wanted step shows, then lets the host tick and draw it.
 * MakePlotScene is the way in, and Build does all the playing before the first Frame. The scene
 * lends its own story config and skeleton library to shared instances, so one such scene should be
 * alive at a time.
 */
#include "rooms/PlotScene.h"

#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/SpriteImage.h"
#include "framework/app/FrameworkServices.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/random/VTRandom.h"
#include "framework/system/VTHttpClient.h"
#include "framework/time/VTDateOnline.h"
#include "gallery/SceneHost.h"
#include "gallery/SceneWorld.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/plot/PlotLayer.h"

namespace lb::dev {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PlotScene final : public FrameScene {
  public:
    explicit PlotScene(TextureStore& textures) : _scene(textures) {}
    // The objects go first, while the services and config they were built with still exist; then
    // the shared instances are cleared, since they were given members that are about to be
    // destroyed.
    ~PlotScene() override {
        _scene.world.DestroyAll();
        StoryConfig::SetInstance(nullptr);
        SkeletonLibrary::SetInstance(nullptr);
    }

    bool Build(glm::vec2 screen, const PlotShot& shot, std::string* error) {
        _scene.Register();
        SkeletonLibrary::SetInstance(&_skeletons);
        _services = std::make_unique<FrameworkServices>(_world, FrameworkSettings{});
        _services->Languages().SetGameLangauge(GalleryLanguage(shot.language));
        _config = std::make_unique<StoryConfig>([this](std::string_view path) -> std::optional<std::string> {
            // A file the story may or may not have (a room's exported layout) is none, not a fault.
            return _scene.assets.Exists(path) ? _scene.assets.LoadText(path) : std::nullopt;
        });
        StoryConfig::SetInstance(_config.get());
        _world.Screen().SetScreenSize(screen);
        Object& ui = _world.CreateObject("UICanvas");
        ui.Add<Canvas>();
        Object& room = ui.AddChild("Room");
        room.EnsureRect();
        room.Stretch();
        room.Add<RawImage>().SetTexture(_scene.assets.LoadTexture("Webp/LoadingSceneBg/BrokenRoom.bytes"));
        auto plot = std::make_shared<PlotData>(RoomKey{StoryBuildingType::Broken, 1, shot.roomID}, shot.plotID);
        if (!plot->PlotCfg()) {
            *error = "no such plot";
            return false;
        }
        PlotLayer* layer = PlotLayer::Create(nullptr, plot, &ui);
        if (!layer) {
            *error = "the plot layer did not build";
            return false;
        }
        _layer = layer;
        layer->StartPlot();
        // Each step is given time to settle, then clicked on until the wanted step shows.
        for (int guard = 0; guard < 4000 && _layer && _layer->StepNumber() < shot.step; ++guard) {
            _world.Tick(kFrame);
            // Frames 89, 179 and so on click, once per 1.5 s of game time. The bound of 4000
            // frames allows 44 clicks, about 67 s, and keeps a plot that stays short of the step
            // from looping forever.
            if (guard % 90 == 89) {
                PointerEvent click;
                _layer->OnPointerClick(click);
            }
        }
        // No clicks are sent here: a settle of 2.5 is about 150 ticks.
        for (float t = 0.0f; t < shot.settle; t += kFrame) {
            _world.Tick(kFrame);
        }
        return true;
    }

    double Frame(double realSeconds, DrawList& list) override {
        _world.Tick(static_cast<float>(realSeconds));
        list.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        _world.Draw(list);
        return 0.0;
    }

  private:
    SceneWorld _scene;
    // Bound to a member of _scene, so it must stay declared after it.
    World& _world = _scene.world;
    SkeletonLibrary _skeletons;
    std::unique_ptr<FrameworkServices> _services;
    std::unique_ptr<StoryConfig> _config;
    Handle<PlotLayer> _layer;
};

}  // namespace

std::unique_ptr<FrameScene> MakePlotScene(TextureStore& textures, glm::vec2 screen, const PlotShot& shot,
                                          std::string* error) {
    auto scene = std::make_unique<PlotScene>(textures);
    // A failed scene is destroyed on return, which clears the shared instances too; error must not
    // be null, as Build writes the reason through it.
    if (!scene->Build(screen, shot, error)) {
        return nullptr;
    }
    return scene;
}

}  // namespace lb::dev
