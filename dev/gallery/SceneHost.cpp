/*
 * Draws one picture from start to finish: a fresh host, a scene built on that host's textures, a
 * fixed number of steps, then the pixels read back and handed to the context's save callback.
 */
#include "gallery/SceneHost.h"

#include "engine/assets/Image.h"
#include "engine/core/Diagnostics.h"

namespace lb::dev {

bool ShootScene(GalleryContext& context, glm::vec2 screen, const std::string& where, const std::string& name,
                int frames, const SceneBuilder& build) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    // A picture that was not asked for counts as success, and leaves before a host is created for
    // it.
    if (!context.Wants(name)) {
        return true;
    }
    std::string error;
    auto host = MakeSceneHost(screen, &error);
    if (!host) {
        Diagnostics::Report(ProblemKind::Logic, where, "no offscreen drawing surface: " + error);
        return false;
    }
    auto scene = build(*host->Services().textures, &error);
    if (!scene) {
        Diagnostics::Report(ProblemKind::MissingAsset, where, name + ": " + error);
        return false;
    }
    host->Attach(std::make_unique<SceneApp>(std::move(scene)));
    // The read-back below needs these steps first, since building the scene draws nothing.
    for (int i = 0; i < frames; ++i) {
        host->Step(kFrameSeconds);
    }
    auto pixels = host->Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, where, "the frame could not be read back");
        return false;
    }
    context.save(name, Image{pixels->width, pixels->height, std::move(pixels->rgba)});
    return true;
}

}  // namespace lb::dev
