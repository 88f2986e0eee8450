// Gallery entry "effects": the effects through the real renderer offscreen, as a strip of moments from
// the burst to the settle, one moment a row.

#include <cstring>

#include "app/Host.h"
#include "effects/EffectScene.h"
#include "engine/assets/Image.h"
#include "engine/core/Diagnostics.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMoments[] = {6, 15, 27, 45, 70, 100};  // frames after the start
constexpr int kWidth = 1200;
constexpr int kHeight = 400;

class SceneApp final : public HostApp {
  public:
    explicit SceneApp(std::unique_ptr<FrameScene> scene) : _scene(std::move(scene)) {}
    void Frame(double realSeconds, DrawList& list) override { _scene->Frame(realSeconds, list); }

  private:
    std::unique_ptr<FrameScene> _scene;
};

void DrawEffects(GalleryContext& context) {
    HostOptions options;
    options.headless = true;
    options.pixels = true;
    options.platform.screen = glm::vec2(kWidth, kHeight);
    std::string error;
    auto host = Host::Create(options, &error);
    if (!host || !host->Services().renderer) {
        Diagnostics::Report(ProblemKind::Logic, "gallery effects", "no offscreen drawing surface: " + error);
        return;
    }
    auto scene = MakeEffectScene(*host->Services().textures, options.platform.screen, &error);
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
    context.save("strip", strip);
}

const GalleryRegistrar kEffects("effects", DrawEffects);

}  // namespace
}  // namespace lb::dev
