// Gallery entry "board_clips": every clip of the board's element skeletons, frame by frame: one picture per
// clip ("{kind}_{clip}"), its moments laid out left to right and top to bottom over a quiet board, each
// frozen copy at its own moment, so a clip is seen whole at once.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Image.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "gallery/SceneHost.h"
#include "puzzle/BoardScene.h"
#include "puzzle/ClipGallery.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "tool/ContactSheet.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr int kPixels = 600;
constexpr double kFrameSeconds = 1.0 / 60.0;
// The closest spacing in seconds between two copies; longer clips are spread wider so that they
// fit the frame limit.
constexpr float kStep = 0.05f;
constexpr int kMostFrames = 20;
// The board's width in world units that the copies are laid over.
constexpr float kRoom = 7.6f;

// A 7 by 7 board of one quiet colour pattern and no matches.
constexpr const char* kQuietLevel = R"({"3":20,"6":"1=30","4":[1,2,3,4,5,6],"5":[{"1":"0,0",
 "2":{"0":"1,1,1,1,1,1,1","1":"3,3,3,3,3,3,3","2":"3,3,3,3,3,3,3","3":"3,3,3,3,3,3,3","4":"3,3,3,3,3,3,3",
      "5":"3,3,3,3,3,3,3","6":"3,3,3,3,3,3,3"},
 "3":{"0":"-1,-1,-1,-1,-1,-1,-1","1":"-1,-1,-1,-1,-1,-1,-1","2":"-1,-1,-1,-1,-1,-1,-1","3":"-1,-1,-1,-1,-1,-1,-1",
      "4":"-1,-1,-1,-1,-1,-1,-1","5":"-1,-1,-1,-1,-1,-1,-1","6":"-1,-1,-1,-1,-1,-1,-1"}}]})";

using Sheet = ClipSheet;

// The table is built once, on the first call. A name starts the saved picture's name, so two rows
// must not share one. The cell size also limits how many moments fit: the default 1.25 leaves room
// for 6 by 6 copies, 1.9 for 4 by 4 and 2.5 for 3 by 3.
const std::vector<Sheet>& Sheets() {
    static const std::vector<Sheet> sheets = {
        // NOLINT: a constant table of the gallery
        {"cathouse", "GameScene/Elements/ElementCatHouse.skeleton"},
        {"yoyo", "GameScene/Elements/ElementYoYo.skeleton", "Purple_6"},
        {"kite", "GameScene/Elements/ElementKite.skeleton"},
        {"clouds", "GameScene/Elements/ElementClouds.skeleton"},
        {"rainbows", "GameScene/Elements/ElementRainbows.skeleton"},
        {"cakebox", "GameScene/Elements/ElementCakeBox.skeleton", "", 2.5f},
        {"cakeroll", "GameScene/Elements/ElementCakeRoll.skeleton", "", 1.9f},
        {"safe", "GameScene/Elements/ElementSafe.skeleton"},
        {"bullion", "GameScene/Elements/ElementBullion.skeleton"},
        {"jamjar", "GameScene/Elements/ElementJamJar.skeleton"},
        {"jigsaw", "GameScene/Elements/ElementJigsaw.skeleton"},
        {"scarf", "GameScene/Elements/Scarf.skeleton"},
        {"blinds", "GameScene/Elements/Blinds.skeleton", "", 1.9f},
        {"book", "GameScene/Elements/ElementBook.skeleton", "Lv3"},
        {"ringbox", "GameScene/Elements/ElementRingBox_1.skeleton"},
        {"chick", "GameScene/Elements/ElementChick.skeleton"},
        {"lollipop", "GameScene/Elements/ElementLollipop.skeleton"},
        {"hydrangea", "GameScene/Elements/ElementHydrangea.skeleton", "", 2.5f},
        {"carpetroll", "GameScene/Elements/ElementCarpetRoll.skeleton"},
        {"pinata", "GameScene/Elements/ElementPinata.skeleton"},
        {"poker", "GameScene/Elements/ElementPoker.skeleton"},
        {"buttons", "GameScene/Elements/ElementButtons.skeleton"},
        {"candle", "GameScene/Elements/ElementCandle.skeleton", "Red"},
        {"crystalball", "GameScene/Elements/ElementCrystalBall.skeleton", "Green"},
        {"juicer", "GameScene/Elements/ElementJuicer.skeleton", "Count_2", 1.6f},
        {"firetruck", "GameScene/Elements/ElementFireTruckNode.skeleton"},
        {"plasma", "GameScene/Elements/ElementPlasma.skeleton"},
        {"glass", "GameScene/Elements/ElementGlass.skeleton", "", 2.5f},
        {"glassshine", "GameScene/Elements/ElementGlassShine.skeleton", "", 2.5f},
        {"toaster", "GameScene/Elements/ElementToaster.skeleton"},
        {"snowman", "GameScene/Elements/ElementSnowman.skeleton"},
        {"jar", "GameScene/Elements/ElementJar.skeleton", "Red"},
        {"skirt", "GameScene/Elements/Skirt.skeleton", "Purple"},
        {"plane", "GameScene/Elements/ElementEffectPlane.skeleton"},
        {"row", "GameScene/Elements/ElementEffectRow.skeleton"},
        {"col", "GameScene/Elements/ElementEffectCol.skeleton"},
        {"bomb", "GameScene/Elements/ElementEffectBomb.skeleton", "", 1.6f},
        {"rainbow", "GameScene/Elements/ElementEffectRainbow.skeleton", "Normal"},
    };
    return sheets;
}

}  // namespace

// Makes a host and board for this sheet alone, asks one hidden skeleton for the clip names and
// lengths, then for each clip fills the grid with frozen copies, steps the host once and captures
// the picture. A failure is reported and ends this sheet only; pictures saved before it remain.
void DrawClipSheet(GalleryContext& context, const ClipSheet& sheet) {
    glm::vec2 screen(kPixels, kPixels);
    std::string error;
    std::unique_ptr<Host> host = MakeSceneHost(screen, &error);
    if (!host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery board_clips", "no offscreen drawing surface: " + error);
        return;
    }
    auto made = MakeBoardScene(*host->Services().textures, screen, kQuietLevel, 1, false, &error);
    if (!made) {
        Diagnostics::Report(ProblemKind::MissingAsset, "gallery board_clips", error);
        return;
    }
    for (const std::string& atlas : sheet.atlases) {
        Assets::Instance().Atlases().Load(atlas);  // held by the scene's host until it goes
    }
    // Taken before ownership moves into the host's app; the pointer is good for as long as the
    // host keeps that app.
    BoardScene* scene = made.get();
    host->Attach(std::make_unique<SceneApp>(std::move(made)));
    host->Step(kFrameSeconds);
    Object& board = scene->Board().GetObject();
    Object& holder = board.AddChild("Clips");
    auto& probe = holder.AddChild("Probe").Add<SkeletonAnimation>();
    probe.SetDataAddress(sheet.address);
    const std::vector<std::string> clips = probe.ClipNames();
    // The probe answers questions about the clips but must not show up in the pictures, so it is
    // switched off.
    probe.GetObject().SetActive(false);
    // Whole cells that fit side by side, for example 7.6 / 1.6 = 4.75 gives 4. A cell wider than
    // the room still gets one column, which also keeps the division and remainder by this number
    // below valid.
    const int across = std::max(1, static_cast<int>(kRoom / sheet.cell));
    for (const std::string& clip : clips) {
        // Child 0 is the probe, which later clips still need, so only the children after it go.
        // They have to leave at once: the loop counts on the child count falling, and copies of
        // the last clip would otherwise be drawn under the next.
        while (holder.ChildCount() > 1) {
            holder.Child(1).DestroyNow();
        }
        const float length = probe.Duration(clip).value_or(0.0f);
        // One copy per step plus one for the start: 0.30 s gives 6 + 1 = 7. The small addition
        // keeps a quotient such as 5.99999 from losing a step. A clip of no length, or one without
        // a duration, gets a single copy.
        int frames = std::min(kMostFrames, static_cast<int>(std::floor(length / kStep + 1e-4f)) + 1);
        // The grid is square, so large cells can hold fewer than the 20 allowed: at 2.5 units only
        // 9 copies are made.
        frames = std::min(frames, across * across);
        // Spreads the copies so that the last one lands on the clip's end. A 2 s clip in 20 copies
        // is sampled about every 0.105 s, and in 9 copies every 0.25 s. A single copy has no
        // spacing, which also avoids dividing by zero.
        const float step = frames > 1 ? std::max(kStep, length / static_cast<float>(frames - 1)) : 0.0f;
        // Centres the columns on the holder: six columns of 1.25 start at -3.125 and end at 3.125.
        // The same number negated is the height of the top row, so copy 7 stands in the second
        // column of the second row, at (-1.875, 1.875).
        const float left = -0.5f * sheet.cell * static_cast<float>(across - 1);
        for (int i = 0; i < frames; ++i) {
            Object& copy = holder.AddChild("Frame");
            copy.SetLocalPosition2D({left + sheet.cell * static_cast<float>(i % across),
                                     -left - sheet.cell * static_cast<float>(i / across)});
            auto& skeleton = copy.Add<SkeletonAnimation>();
            skeleton.SetDataAddress(sheet.address);
            // The skin is read through its pointer, so a sheet may leave it empty but must not set
            // it to null.
            if (*sheet.skin) {
                skeleton.SetSkin(sheet.skin);
            }
            skeleton.SetAnimation(clip, false);
            // The copy is moved to its moment first and frozen after, so that the host's step
            // below draws it without carrying it further. The minimum stops rounding from pushing
            // the last copy past the clip's end.
            skeleton.Advance(std::min(length, step * static_cast<float>(i)));
            skeleton.SetTimeScale(0.0f);
        }
        host->Step(kFrameSeconds);
        auto pixels = host->Capture();
        if (!pixels) {
            Diagnostics::Report(ProblemKind::Logic, "gallery board_clips", "the frame could not be read back");
            return;
        }
        char label[96];
        // The label is cut to 95 characters if a clip's name is very long; snprintf still ends it
        // properly.
        std::snprintf(label, sizeof label, "%s: %.2f s, every %.2f s", clip.c_str(), length, step);
        context.save(
            std::string(sheet.name) + "_" + clip,
            ContactSheet(label, {{"", Image{pixels->width, pixels->height, std::move(pixels->rgba)}}}, kPixels));
    }
}

namespace {

// Every sheet gets a fresh host, so one that fails does not keep the following ones from being
// drawn.
void DrawClips(GalleryContext& context) {
    for (const Sheet& sheet : Sheets()) {
        DrawClipSheet(context, sheet);
    }
}

// Constructed during static initialisation, which is what ties the name to the function; nothing
// in this file calls DrawClips directly.
const GalleryRegistrar kBoardClips("board_clips", DrawClips);

}  // namespace
}  // namespace lb::dev
