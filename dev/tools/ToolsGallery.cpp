// Gallery entry "tools": the designers' tools as `loftbook-tools` runs them, from the test hub on, at the
// gallery's screen.

#include <string>

#include "app/Host.h"
#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/ui/DropDown.h"
#include "framework/scenes/GameSceneManager.h"
#include "gallery/SceneHost.h"
#include "tool/Registry.h"
#include "tools/room_plot_editor/hub/TestMainScene.h"

namespace lb::dev {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void Run(Host& host, double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) {
        host.Step(kFrame);
    }
}

void Save(GalleryContext& context, Host& host, const std::string& name) {
    if (!context.Wants(name)) {
        return;
    }
    auto pixels = host.Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the frame could not be read back");
        return;
    }
    context.save(name, Image{pixels->width, pixels->height, std::move(pixels->rgba)});
}

tools::TestMainScene* Hub() {
    Object* root = World::Instance().Find(tools::TestMainScene::kSceneName, true);
    return root ? root->Get<tools::TestMainScene>() : nullptr;
}

void DrawTools(GalleryContext& context) {
    std::string error;
    auto host = MakeSceneHost(glm::vec2(context.screenWidth, context.screenHeight), &error);
    if (!host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "no offscreen drawing surface: " + error);
        return;
    }
    host->Attach(CreateGameApp(*host, ToolsAppOptions()));
    Run(*host, 2.0);
    for (double t = 0.0; !Hub() && t < 10.0; t += kFrame) {
        host->Step(kFrame);
    }
    Run(*host, 1.0);
    tools::TestMainScene* hub = Hub();
    if (!hub) {
        Diagnostics::Report(ProblemKind::Logic, "gallery tools", "the test hub did not open");
        return;
    }
    Save(context, *host, "hub");
    Object* language = World::Instance().Find("TestMain/TopUI/Language", true);
    if (auto* dropDown = language ? language->Get<DropDown>() : nullptr) {
        dropDown->Open();
        Run(*host, 0.2);
        Save(context, *host, "hub-language");
        dropDown->Close();
        Run(*host, 0.1);
    }
}

const GalleryRegistrar kTools("tools", DrawTools);

}  // namespace
}  // namespace lb::dev
