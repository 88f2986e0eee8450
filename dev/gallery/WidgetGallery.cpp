// Gallery entry "widgets": the framework's lettered numbers, bubbles and tips through the real renderer.

#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "gallery/SceneHost.h"
#include "gallery/WidgetScene.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

void DrawWidgets(GalleryContext& context) {
    const glm::vec2 screen = glm::vec2(context.screenWidth, context.screenHeight);
    std::string error;
    auto host = MakeSceneHost(screen, &error);
    if (!host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery widgets", "no offscreen drawing surface: " + error);
        return;
    }
    auto scene = MakeWidgetScene(*host->Services().textures, screen, &error);
    if (!scene) {
        Diagnostics::Report(ProblemKind::MissingAsset, "gallery widgets", error);
        return;
    }
    host->Attach(std::make_unique<SceneApp>(std::move(scene)));
    for (int i = 0; i < 30; ++i) {
        host->Step(1.0 / 60.0);
    }
    auto pixels = host->Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, "gallery widgets", "the frame could not be read back");
        return;
    }
    context.save("widgets", Image{pixels->width, pixels->height, std::move(pixels->rgba)});
}

const GalleryRegistrar kWidgets("widgets", DrawWidgets);

}  // namespace
}  // namespace lb::dev
