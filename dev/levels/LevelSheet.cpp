// Gallery entry "level_sheet": sixty committed levels drawn by the real board view, on one sheet: the
// first ten and fifty spread over the rest, skipping bonus levels.

#include <string>
#include <vector>

#include "bake/Raster.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "gallery/SceneHost.h"
#include "puzzle/BoardScene.h"
#include "puzzle/model/level/LevelCfg.h"
#include "tool/ContactSheet.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr int kShotWidth = 960;
constexpr int kShotHeight = 600;
constexpr int kShrink = 3;
constexpr int kFirst = 10;
constexpr int kSpread = 50;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSettleSeconds = 0.2;

// Levels 1 to 10 are taken unchecked, while the rest are cut into fifty equal runs of ids and each
// run gives its first level that has a file and is no bonus level. A run without one adds nothing,
// so the list can hold fewer than sixty.
std::vector<int> SheetLevels(Assets& assets) {
    std::vector<int> ids;
    for (int id = 1; id <= kFirst; ++id) {
        ids.push_back(id);
    }
    // Integer division: with 1010 levels the step would be 20 and the runs would start at 11, 31,
    // 51 and so on. Levels left over by the division are not looked at.
    int step = (LevelConstant::MaxLevelCount - kFirst) / kSpread;
    for (int k = 0; k < kSpread; ++k) {
        for (int id = kFirst + 1 + k * step; id < kFirst + 1 + (k + 1) * step; ++id) {
            auto text = assets.LoadText("Configs/Levels/Level_" + std::to_string(id) + ".json");
            if (text && !LevelCfg(id, *text, LevelType::Main).GoalCfg()->IsBonusLevel()) {
                ids.push_back(id);
                break;
            }
        }
    }
    return ids;
}

// A level without text is skipped, but a failed surface, scene or read-back reports and returns
// before the save, so no partial sheet is written. Each level gets a host of its own, and nothing
// carries over from the board before it.
void DrawSheet(GalleryContext& context) {
    glm::vec2 screen(kShotWidth, kShotHeight);
    std::vector<SheetItem> items;
    for (int id : SheetLevels(context.assets)) {
        auto text = context.assets.LoadText("Configs/Levels/Level_" + std::to_string(id) + ".json");
        if (!text) {
            continue;
        }
        std::string error;
        auto host = MakeSceneHost(screen, &error);
        if (!host) {
            Diagnostics::Report(ProblemKind::Logic, "gallery level_sheet", "no offscreen drawing surface: " + error);
            return;
        }
        auto scene =
            MakeBoardScene(*host->Services().textures, screen, *text, static_cast<unsigned>(id), false, &error);
        if (!scene) {
            Diagnostics::Report(ProblemKind::MissingAsset, "gallery level_sheet", error);
            return;
        }
        host->Attach(std::make_unique<SceneApp>(std::move(scene)));
        // About twelve fixed steps of a sixtieth of a second run before the capture, independent
        // of real time.
        for (double t = 0.0; t < kSettleSeconds; t += kFrameSeconds) {
            host->Step(kFrameSeconds);
        }
        auto pixels = host->Capture();
        if (!pixels) {
            Diagnostics::Report(ProblemKind::Logic, "gallery level_sheet", "the frame could not be read back");
            return;
        }
        Image shot{pixels->width, pixels->height, std::move(pixels->rgba)};
        items.push_back({"Level " + std::to_string(id), Downscale(shot, kShrink)});
    }
    context.save("sheet", ContactSheet("Sixty levels", items));
}

const GalleryRegistrar kLevelSheet("level_sheet", DrawSheet);

}  // namespace
}  // namespace lb::dev
