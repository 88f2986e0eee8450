// Gallery entries "widgets" (the framework's lettered numbers, bubbles and tips) and "layouts" (lists, grids,
// title looks, guide lines and a skeleton node), through the real renderer.

#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "gallery/FrameworkWidgetScene.h"
#include "gallery/SceneHost.h"
#include "gallery/WidgetScene.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

using MakeScene = std::unique_ptr<FrameScene> (*)(TextureStore&, glm::vec2, std::string*);

void DrawScene(GalleryContext& context, const std::string& name, MakeScene make) {
    const glm::vec2 screen = glm::vec2(context.screenWidth, context.screenHeight);
    std::string error;
    auto host = MakeSceneHost(screen, &error);
    if (!host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery " + name, "no offscreen drawing surface: " + error);
        return;
    }
    auto scene = make(*host->Services().textures, screen, &error);
    if (!scene) {
        Diagnostics::Report(ProblemKind::MissingAsset, "gallery " + name, error);
        return;
    }
    host->Attach(std::make_unique<SceneApp>(std::move(scene)));
    for (int i = 0; i < 30; ++i) {
        host->Step(1.0 / 60.0);
    }
    auto pixels = host->Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, "gallery " + name, "the frame could not be read back");
        return;
    }
    context.save(name, Image{pixels->width, pixels->height, std::move(pixels->rgba)});
}

void DrawWidgets(GalleryContext& context) {
    DrawScene(context, "widgets", MakeWidgetScene);
}
void DrawLayouts(GalleryContext& context) {
    DrawScene(context, "layouts", MakeFrameworkWidgetScene);
}

const GalleryRegistrar kWidgets("widgets", DrawWidgets);
const GalleryRegistrar kLayouts("layouts", DrawLayouts);

}  // namespace
}  // namespace lb::dev
