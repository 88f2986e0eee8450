// Gallery entry "popups": the interface kit's popups as the game draws them, through the real renderer
// offscreen, at the gallery's screen size, once their show animation has ended.

#include "gallery/PopupScene.h"
#include "gallery/SceneHost.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr int kSettleFrames = 60;      // the show takes 0.4 s
constexpr int kHelpSettleFrames = 90;  // a help page's entrance takes 1.2 s

void DrawPopup(GalleryContext& context, GalleryPopup popup, const char* name, int frames = kSettleFrames) {
    const glm::vec2 screen = glm::vec2(context.screenWidth, context.screenHeight);
    ShootScene(context, screen, "gallery popups", name, frames, [&](TextureStore& textures, std::string* error) {
        return MakePopupScene(textures, screen, error, popup, context.language);
    });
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
