// Gallery entry "popups": the interface kit's popups as the game draws them, through the real renderer
// offscreen, at the gallery's screen size, once their show animation has ended.

#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "gallery/PopupScene.h"
#include "gallery/SceneHost.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSettleFrames = 60;      // the show takes 0.4 s
constexpr int kHelpSettleFrames = 90;  // a help page's entrance takes 1.2 s

void DrawPopup(GalleryContext& context, GalleryPopup popup, const char* name, int frames = kSettleFrames) {
    const glm::vec2 screen = glm::vec2(context.screenWidth, context.screenHeight);
    std::string error;
    auto host = MakeSceneHost(screen, &error);
    if (!host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery popups", "no offscreen drawing surface: " + error);
        return;
    }
    auto scene = MakePopupScene(*host->Services().textures, screen, &error, popup);
    if (!scene) {
        Diagnostics::Report(ProblemKind::MissingAsset, "gallery popups", error);
        return;
    }
    host->Attach(std::make_unique<SceneApp>(std::move(scene)));
    for (int i = 0; i < frames; ++i) {
        host->Step(kFrameSeconds);
    }
    auto pixels = host->Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, "gallery popups", "the frame could not be read back");
        return;
    }
    context.save(name, Image{pixels->width, pixels->height, std::move(pixels->rgba)});
}

void DrawPopups(GalleryContext& context) {
    DrawPopup(context, GalleryPopup::Reconfirm, "reconfirm");
    DrawPopup(context, GalleryPopup::SystemDialog, "system-dialog");
    DrawPopup(context, GalleryPopup::Help, "help-page", kHelpSettleFrames);
    DrawPopup(context, GalleryPopup::LoadingLevel, "loading-hard-level");
    DrawPopup(context, GalleryPopup::LoadingMerge, "loading-merge");
}

const GalleryRegistrar kPopups("popups", DrawPopups);

}  // namespace
}  // namespace lb::dev
