// Gallery entry "plots": the plot player over a broken room at the moments that matter: a dialogue, a call,
// a found item and a cut to black, through the real renderer; and one sheet of every role's every face.
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Image.h"
#include "engine/core/Diagnostics.h"
#include "gallery/SceneHost.h"
#include "rooms/PlotScene.h"
#include "rooms/model/PlotCast.h"
#include "rooms/plot/PlotPicture.h"
#include "tool/ContactSheet.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

void DrawPortraits(GalleryContext& context) {
    std::vector<SheetItem> items;
    for (int role = 1; role < static_cast<int>(PlotCast::Roles().size()); ++role) {
        for (int face = 1; face <= PlotCast::FaceCount(role); ++face) {
            const std::string address = PlotPicture::RoleAddress(role, face);
            auto bytes = context.assets.LoadBytes(address);
            std::string error;
            auto image = bytes ? DecodeImage(*bytes, &error) : std::nullopt;
            if (!image) {
                Diagnostics::Report(ProblemKind::BadContent, address, "the portrait does not decode: " + error);
                continue;
            }
            items.push_back({std::to_string(role) + "_" + std::to_string(face), std::move(*image)});
        }
    }
    context.save("portraits", ContactSheet("Webp/PlotRole", items, context.screenWidth));
}

void DrawPlots(GalleryContext& context) {
    const glm::vec2 screen = glm::vec2(context.screenWidth, context.screenHeight);
    const PlotShot shots[] = {
        {"dialogue", 1, 0, 3, 2.5f},     {"dialogue_right", 1, 0, 5, 2.5f}, {"call_ringing", 1, 1, 3, 0.9f},
        {"call_talking", 1, 1, 3, 3.6f}, {"item", 1, 2, 2, 3.0f},           {"black", 1, 0, 1, 2.0f},
    };
    for (PlotShot shot : shots) {
        shot.language = context.language;
        ShootScene(context, screen, "gallery plots", shot.name, 1, [&](TextureStore& textures, std::string* error) {
            return MakePlotScene(textures, screen, shot, error);
        });
    }
    DrawPortraits(context);
}

const GalleryRegistrar kPlots("plots", DrawPlots);

}  // namespace
}  // namespace lb::dev
