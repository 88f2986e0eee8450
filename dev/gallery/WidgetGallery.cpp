// Gallery entries "widgets" (the framework's lettered numbers, bubbles and tips) and "layouts" (lists, grids,
// title looks, guide lines and a skeleton node), through the real renderer.

#include "gallery/FrameworkWidgetScene.h"
#include "gallery/SceneHost.h"
#include "gallery/WidgetScene.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

using MakeScene = std::unique_ptr<FrameScene> (*)(TextureStore&, glm::vec2, std::string*);

void DrawScene(GalleryContext& context, const std::string& name, MakeScene make) {
    constexpr int kSettleFrames = 30;
    const glm::vec2 screen = glm::vec2(context.screenWidth, context.screenHeight);
    ShootScene(context, screen, "gallery " + name, name, kSettleFrames,
               [&](TextureStore& textures, std::string* error) { return make(textures, screen, error); });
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
