// Gallery entry "board": the board with its views through the real renderer offscreen: a level like the
// look picture, every piece colour and special, and frame strips of each special and each mix.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Diagnostics.h"
#include "gallery/SceneHost.h"
#include "puzzle/BoardScene.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// A 9 by 9 board with its corners cut, six colours and the five specials.
constexpr const char* kLookLevel = R"({"3":22,"6":"7=15#1=24","4":[1,2,3,4,5,6],"5":[{"1":"0,0",
 "2":{"0":",1,1,1,1,1,1,1,","1":"3,3,3,3,3,3,3,3,3","2":"3,3,3,3,3,3,3,3,3","3":"3,3,3,3,3,3,3,3,3",
      "4":"3,3,3,3,3,3,3,3,3","5":"3,3,3,3,3,3,3,3,3","6":"3,3,3,3,3,3,3,3,3","7":"3,3,3,3,3,3,3,3,3",
      "8":",3,3,3,3,3,3,3,"},
 "3":{"0":"-1,,,,,,,,-1","1":",,,,,,,,","2":",,1#5=5,,,,,,","3":",,,,1#5=4,,,,","4":",1#5=2,,,,,1#5=1,,",
      "5":",,,,,,,1#5=3,","6":",,,,,,,,","7":",,,,,,,,","8":"-1,,,,,,,,-1"}}]})";

struct Shot {
    std::unique_ptr<Host> host;
    BoardScene* scene = nullptr;
};

Shot Open(GalleryContext& context, const std::string& level, unsigned seed, bool start) {
    Shot shot;
    glm::vec2 screen(context.screenWidth, context.screenHeight);
    std::string error;
    shot.host = MakeSceneHost(screen, &error);
    if (!shot.host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery board", "no offscreen drawing surface: " + error);
        return shot;
    }
    auto scene = MakeBoardScene(*shot.host->Services().textures, screen, level, seed, start, &error);
    if (!scene) {
        Diagnostics::Report(ProblemKind::MissingAsset, "gallery board", error);
        shot.host.reset();
        return shot;
    }
    shot.scene = scene.get();
    shot.host->Attach(std::make_unique<SceneApp>(std::move(scene)));
    return shot;
}

void Step(Shot& shot, double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += kFrameSeconds) {
        shot.host->Step(kFrameSeconds);
    }
}

void Save(GalleryContext& context, Shot& shot, const std::string& name) {
    auto pixels = shot.host->Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, "gallery board", "the frame could not be read back");
        return;
    }
    context.save(name, Image{pixels->width, pixels->height, std::move(pixels->rgba)});
}

void DrawLook(GalleryContext& context) {
    Shot shot = Open(context, kLookLevel, 7, false);
    if (!shot.host) {
        return;
    }
    Step(shot, 0.2);
    Save(context, shot, "level");
}

void DrawBoard(GalleryContext& context) {
    DrawLook(context);
}

const GalleryRegistrar kBoard("board", DrawBoard);

}  // namespace
}  // namespace lb::dev
