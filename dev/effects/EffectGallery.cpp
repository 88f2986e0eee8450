// Gallery entry "effects": the effects through the real renderer offscreen, as strips of moments from the
// burst to the settle, one moment a row: the engine's own effects, and the live events' pooled ones.

#include <cstring>

#include "effects/EffectScene.h"
#include "effects/PooledEffectScene.h"
#include "engine/assets/Image.h"
#include "engine/core/Diagnostics.h"
#include "gallery/SceneHost.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMoments[] = {6, 15, 27, 45, 70, 100};  // frames after the start
// A row as wide as the widest screen the window letterboxes to (64:27), no wider, or it comes back cut.
constexpr int kWidth = 1200;
constexpr int kHeight = 507;

using MakeScene = std::unique_ptr<FrameScene> (*)(TextureStore&, glm::vec2, std::string*);

// One picture: the scene's moments one under the other.
void DrawStrip(GalleryContext& context, const char* name, MakeScene make) {
    const glm::vec2 screen = glm::vec2(kWidth, kHeight);
    std::string error;
    auto host = MakeSceneHost(screen, &error);
    if (!host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery effects", "no offscreen drawing surface: " + error);
        return;
    }
    auto scene = make(*host->Services().textures, screen, &error);
    if (!scene) {
        Diagnostics::Report(ProblemKind::MissingAsset, "gallery effects", error);
        return;
    }
    host->Attach(std::make_unique<SceneApp>(std::move(scene)));
    constexpr int kRows = static_cast<int>(std::size(kMoments));
    Image strip{kWidth, kHeight * kRows, std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight * kRows * 4, 255)};
    int frame = 0;
    for (int row = 0; row < kRows; ++row) {
        for (; frame < kMoments[row]; ++frame) {
            host->Step(kFrameSeconds);
        }
        auto pixels = host->Capture();
        if (!pixels || pixels->width != kWidth || pixels->height != kHeight) {
            Diagnostics::Report(ProblemKind::Logic, "gallery effects", "the frame could not be read back");
            return;
        }
        std::memcpy(strip.rgba.data() + std::size_t{kWidth} * kHeight * 4 * row, pixels->rgba.data(),
                    pixels->rgba.size());
    }
    context.save(name, strip);
}

// The engine's effects ("strip") and the live events' pooled ones ("pooled").
void DrawEffects(GalleryContext& context) {
    if (context.Wants("strip")) {
        DrawStrip(context, "strip", &MakeEffectScene);
    }
    if (context.Wants("pooled")) {
        DrawStrip(context, "pooled", &MakePooledEffectScene);
    }
}

const GalleryRegistrar kEffects("effects", DrawEffects);

}  // namespace
}  // namespace lb::dev
