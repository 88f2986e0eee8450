// Gallery entries "kind_levels" and "mixtures": the soak's small kind levels and its first random mixtures,
// drawn by the real board view as the bot finds them, each on its own and all on a contact sheet.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "engine/core/SourceTree.h"

#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "gallery/SceneHost.h"
#include "play/MixtureLevels.h"
#include "puzzle/BoardScene.h"
#include "tool/ContactSheet.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr int kShotWidth = 960;
constexpr int kShotHeight = 600;
// Applies to the contact sheet only: a 960 by 600 shot becomes 320 by 200 there, while its own
// picture is saved at full size.
constexpr int kShrink = 3;
constexpr double kFrameSeconds = 1.0 / 60.0;
// About 12 frames at 60 a second before the picture is taken.
constexpr double kSettleSeconds = 0.2;
constexpr int kMixtureCount = 30;

struct Board {
    std::string Name;  // of its own picture
    std::string Label;
    std::string Json;
};

// Each board gets a host of its own, so nothing carries over from the one before. A level that
// cannot be built is reported and skipped, but a missing drawing surface or an unreadable frame
// ends the entry without a sheet.
void DrawBoards(GalleryContext& context, const char* entry, const std::string& title,
                const std::vector<Board>& boards) {
    glm::vec2 screen(kShotWidth, kShotHeight);
    std::vector<SheetItem> items;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        std::string error;
        auto host = MakeSceneHost(screen, &error);
        if (!host) {
            Diagnostics::Report(ProblemKind::Logic, entry, "no offscreen drawing surface: " + error);
            return;
        }
        // The board's seed is its place in the list plus one, which for mixtures equals the seed
        // the level was made from.
        auto scene = MakeBoardScene(*host->Services().textures, screen, boards[i].Json, static_cast<unsigned>(i + 1),
                                    false, &error);
        if (!scene) {
            Diagnostics::Report(ProblemKind::BadContent, std::string(entry) + " " + boards[i].Label, error);
            continue;
        }
        host->Attach(std::make_unique<SceneApp>(std::move(scene)));
        for (double t = 0.0; t < kSettleSeconds; t += kFrameSeconds) {
            host->Step(kFrameSeconds);
        }
        auto pixels = host->Capture();
        if (!pixels) {
            Diagnostics::Report(ProblemKind::Logic, entry, "the frame could not be read back");
            return;
        }
        Image shot{pixels->width, pixels->height, std::move(pixels->rgba)};
        // The small copy is made before the full picture is saved under the board's own name; both
        // come from the same capture.
        items.push_back({boards[i].Label, Downscale(shot, kShrink)});
        context.save(boards[i].Name, shot);
    }
    context.save("sheet", ContactSheet(title, items));
}

void DrawKindLevels(GalleryContext& context) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(::lb::SourceTreeDir()) + "/tests/data/kinds", error)) {
        if (file.path().extension() == ".json") {
            files.push_back(file.path());
        }
    }
    // Besides fixing the sheet's order this fixes each board's seed, which comes from its
    // position: a new file shifts the seeds of those sorted after it.
    std::sort(files.begin(), files.end());
    std::vector<Board> boards;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        boards.push_back({file.stem().string(), file.stem().string(), text.str()});
    }
    DrawBoards(context, "gallery kind_levels", "Kind levels", boards);
}

void DrawMixtures(GalleryContext& context) {
    std::vector<Board> boards;
    for (uint64_t seed = 1; seed <= kMixtureCount; ++seed) {
        // Uses the default of 2 to 5 kinds, as `play --mix` does, so the picture mixture_7 shows
        // the level that command labels mix=7 at its default size.
        MixtureLevel level = MakeMixtureLevel(seed);
        std::string label = std::to_string(seed) + ":";
        for (const auto& kind : level.Kinds) {
            label += " " + kind;
        }
        boards.push_back({"mixture_" + std::to_string(seed), label, level.Json});
    }
    DrawBoards(context, "gallery mixtures", "Mixtures 1 to " + std::to_string(kMixtureCount), boards);
}

const GalleryRegistrar kKindLevels("kind_levels", DrawKindLevels);
const GalleryRegistrar kMixtures("mixtures", DrawMixtures);

}  // namespace
}  // namespace lb::dev
