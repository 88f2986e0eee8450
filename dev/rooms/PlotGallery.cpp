// Gallery entry "plots": the plot player over a broken room at the moments that matter: a dialogue, a call,
// a found item and a cut to black, through the real renderer.
#include "gallery/SceneHost.h"
#include "rooms/PlotScene.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

void DrawPlots(GalleryContext& context) {
    const glm::vec2 screen = glm::vec2(context.screenWidth, context.screenHeight);
    const PlotShot shots[] = {
        {"dialogue", 1, 0, 3, 2.5f},     {"dialogue_right", 1, 0, 5, 2.5f}, {"call_ringing", 1, 1, 3, 0.9f},
        {"call_talking", 1, 1, 3, 3.6f}, {"item", 1, 2, 2, 3.0f},           {"black", 1, 0, 1, 2.0f},
    };
    for (const PlotShot& shot : shots) {
        ShootScene(context, screen, "gallery plots", shot.name, 1, [&](TextureStore& textures, std::string* error) {
            return MakePlotScene(textures, screen, shot, error);
        });
    }
}

const GalleryRegistrar kPlots("plots", DrawPlots);

}  // namespace
}  // namespace lb::dev
