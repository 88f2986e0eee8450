// Gallery entry "popups": the interface kit's popups as the game draws them, through the real renderer
// offscreen, at the gallery's screen size, once their show animation has ended.

#include "app/Host.h"
#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "gallery/PopupScene.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSettleFrames = 60;  // the show takes 0.4 s

class SceneApp final : public HostApp {
  public:
    explicit SceneApp(std::unique_ptr<FrameScene> scene) : _scene(std::move(scene)) {}
    void Frame(double realSeconds, DrawList& list) override { _scene->Frame(realSeconds, list); }

  private:
    std::unique_ptr<FrameScene> _scene;
};

void DrawPopups(GalleryContext& context) {
    HostOptions options;
    options.headless = true;
    options.pixels = true;
    options.platform.screen = glm::vec2(context.screenWidth, context.screenHeight);
    std::string error;
    auto host = Host::Create(options, &error);
    if (!host || !host->Services().renderer) {
        Diagnostics::Report(ProblemKind::Logic, "gallery popups", "no offscreen drawing surface: " + error);
        return;
    }
    auto scene = MakePopupScene(*host->Services().textures, options.platform.screen, &error);
    if (!scene) {
        Diagnostics::Report(ProblemKind::MissingAsset, "gallery popups", error);
        return;
    }
    host->Attach(std::make_unique<SceneApp>(std::move(scene)));
    for (int i = 0; i < kSettleFrames; ++i) {
        host->Step(kFrameSeconds);
    }
    auto pixels = host->Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, "gallery popups", "the frame could not be read back");
        return;
    }
    context.save("reconfirm", Image{pixels->width, pixels->height, std::move(pixels->rgba)});
}

const GalleryRegistrar kPopups("popups", DrawPopups);

}  // namespace
}  // namespace lb::dev
