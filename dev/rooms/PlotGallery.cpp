// Gallery entry "plots": the plot player over a broken room at the moments that matter: a dialogue, a call,
// a found item and a cut to black, through the real renderer.
#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "gallery/SceneHost.h"
#include "rooms/PlotScene.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void DrawPlots(GalleryContext& context) {
    const glm::vec2 screen = glm::vec2(context.screenWidth, context.screenHeight);
    const PlotShot shots[] = {
        {"dialogue", 1, 0, 3, 2.5f},     {"dialogue_right", 1, 0, 5, 2.5f}, {"call_ringing", 1, 1, 3, 0.9f},
        {"call_talking", 1, 1, 3, 3.6f}, {"item", 1, 2, 2, 3.0f},           {"black", 1, 0, 1, 2.0f},
    };
    for (const PlotShot& shot : shots) {
        std::string error;
        auto host = MakeSceneHost(screen, &error);
        if (!host) {
            Diagnostics::Report(ProblemKind::Logic, "gallery plots", "no offscreen drawing surface: " + error);
            return;
        }
        auto scene = MakePlotScene(*host->Services().textures, screen, shot, &error);
        if (!scene) {
            Diagnostics::Report(ProblemKind::MissingAsset, "gallery plots " + shot.name, error);
            continue;
        }
        host->Attach(std::make_unique<SceneApp>(std::move(scene)));
        host->Step(kFrameSeconds);
        auto pixels = host->Capture();
        if (!pixels) {
            Diagnostics::Report(ProblemKind::Logic, "gallery plots", "the frame could not be read back");
            return;
        }
        context.save(shot.name, Image{pixels->width, pixels->height, std::move(pixels->rgba)});
    }
}

const GalleryRegistrar kPlots("plots", DrawPlots);

}  // namespace
}  // namespace lb::dev
