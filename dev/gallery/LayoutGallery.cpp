// Gallery entry "layouts": scroll lists, grids, title effects, guide lines and a skeleton node through the real
// renderer.

#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "gallery/FrameworkWidgetScene.h"
#include "gallery/SceneHost.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// Renders the framework widget scene offscreen at the context's screen size and saves one still;
// each stage depends on the one before, so a failure is reported and ends the entry with no
// picture.
void DrawLayouts(GalleryContext& context) {
    const glm::vec2 screen = glm::vec2(context.screenWidth, context.screenHeight);
    std::string error;
    auto host = MakeSceneHost(screen, &error);
    if (!host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery layouts", "no offscreen drawing surface: " + error);
        return;
    }
    // Built from the host's own textures, so the host must exist first.
    auto scene = MakeFrameworkWidgetScene(*host->Services().textures, screen, &error);
    if (!scene) {
        Diagnostics::Report(ProblemKind::MissingAsset, "gallery layouts", error);
        return;
    }
    host->Attach(std::make_unique<SceneApp>(std::move(scene)));
    // 30 fixed steps of 1/60 add up to 0.5 s, independent of real elapsed time.
    for (int i = 0; i < 30; ++i) {
        host->Step(1.0 / 60.0);
    }
    auto pixels = host->Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, "gallery layouts", "the frame could not be read back");
        return;
    }
    // The pixel buffer is moved out, so `pixels` no longer holds the image afterwards.
    context.save("layouts", Image{pixels->width, pixels->height, std::move(pixels->rgba)});
}

const GalleryRegistrar kLayouts("layouts", DrawLayouts);

}  // namespace
}  // namespace lb::dev
