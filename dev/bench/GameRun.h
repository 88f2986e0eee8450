#pragma once
// The real game in this process at 1920x1080 through the real renderer offscreen, stepped frame by frame with
// each frame timed (the whole frame with the GPU's work, and the game's own update and draw-list building), and
// the figures of a stretch of frames beside the bare GL loop over the very same draw lists.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/Host.h"
#include "drive/DriveHooks.h"
#include "engine/render/DrawList.h"
#include "tool/Registry.h"

namespace lb {
class Object;
class SceneParam;
}  // namespace lb

namespace lb::dev {

inline constexpr glm::ivec2 kBenchScreen{1920, 1080};
inline constexpr double kBenchFrame = 1.0 / 60.0;
// A popup's show animation is over within half a second.
inline constexpr int kOpenFrames = 30;
// A touch is down, move, up: a button acts on the release.
inline constexpr std::size_t kTapFrame = 2;
// Floors: the whole frame against the bare loop, the 99th percentile of update and draw-list building in a
// 60 Hz frame, draw calls in the busiest frame, and an opening's frames.
inline constexpr double kMaxFrameRatio = 1.2;
inline constexpr double kMaxCpuShare = 0.04;
inline constexpr double kMaxDrawCalls = 30;
inline constexpr double kMaxOpenFrames = 2;

class TimedApp;
class BareLoop;

// Frames as measured: the whole frame (the GPU's work included), the game's own part, and the lists drawn. With a
// bare loop, each frame is followed at once by the bare loop over its list (`bare`, seconds), so that both are
// timed under the same load of the machine.
struct Frames {
    std::vector<double> whole;
    std::vector<double> cpu;
    std::vector<double> starts;  // on the monotonic clock, to find a frame in a profiler's record
    std::vector<DrawList> lists;
    int mostDrawCalls = 0;
    std::shared_ptr<BareLoop> bareLoop;
    std::vector<double> bare;
};

// Frames of a scene to be reported beside the bare loop, which samples `picture` (a full-screen picture of the
// scene) as its one texture: each frame is followed by the loop over its list. Without a loop (the picture does
// not decode, the loop cannot start) ReportScene times the loop over the lists afterwards, or reports why not.
Frames SceneFrames(const std::string& picture);

class GameRun {
  public:
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Starts the game and lets its loading play out; `pixels` false runs it without drawing. `utc`: the device
    // clock at the start, seconds since 1970 (0: the headless host's own). `app`: the designers' tools with
    // ToolsAppOptions().
    bool Start(std::string* error, bool pixels = true, double utc = 0.0, GameAppOptions app = {});
    void Step(std::vector<HostEvent> events = {}, Frames* record = nullptr);
    void Wait(double seconds, Frames* record = nullptr);
    // A touch from `from` to `to` as a finger makes it: down, one move, up.
    void Touch(glm::vec2 from, glm::vec2 to, Frames* record = nullptr);
    void Press(glm::vec2 from, glm::vec2 to, Frames* record = nullptr);
    void Release(glm::vec2 at, Frames* record = nullptr);
    // A drag as a finger makes it, over `steps` frames of moves.
    void Drag(glm::vec2 from, glm::vec2 to, int steps, Frames* record = nullptr);
    void Back();
    std::string Tree();
    std::optional<glm::vec2> Control(const std::string& name);
    bool Shot(const std::filesystem::path& file);
    void WaitForTransition();
    // Loads the scene and waits until the loading screen has gone, then `settle` seconds more.
    void EnterScene(std::shared_ptr<SceneParam> param, double settle = 3.0);
    // Taps the skip button while a story plays, `steps` times at most.
    void SkipPlots(int steps);
    // Closes the popups a scene opens by itself on entering (an event's start, a sale, a daily bonus) with the
    // back key, as a player would, until none has come up for a while.
    void CloseEntryPopups();

  private:
    std::unique_ptr<Host> _host;
    TimedApp* _app = nullptr;
    std::unique_ptr<DriveHooks> _hooks;
};

void BenchFail(const std::string& where, const std::string& message);

// The figures of one scene: its frames beside the bare loop over the same lists (the one that followed each frame,
// or else the loop run over the lists now), which samples `picture` (a full-screen picture of the scene) as its
// one texture.
void ReportScene(BenchContext& context, const std::string& name, const Frames& frames, const std::string& picture);
// The frames that make the 99th percentile, on standard error.
void PrintWorst(const std::string& name, const Frames& frames);
double Median(std::vector<double> values);
// The longest frame of a stretch in frames of the scene at rest, and the game's own part in 60 Hz frames.
void ReportLongest(BenchContext& context, const std::string& name, const Frames& frames, std::size_t from,
                   double restingFrame);
bool PopupShowing();
// An opening: from the frame that takes the tap to the end of the first frame that draws the popup, in frames of
// the popup at rest, and the game's own part of it in 60 Hz frames; then the longest frame of the rest of its
// show.
void ReportOpening(BenchContext& context, const std::string& name, const Frames& frames, std::size_t shown,
                   double restingFrame);
// The release of the tap and the frames up to the first that shows the popup (at most kOpenFrames): a function of
// its own so that a profiler can count these frames alone (callgrind's --toggle-collect). The frame that shows
// it, or SIZE_MAX.
std::size_t TapUntilPopupShows(GameRun& run, glm::vec2 button, Frames& open);
// Opens a popup by a tap and lets its show play out; the frame that first showed it, or SIZE_MAX.
std::size_t OpenPopup(GameRun& run, glm::vec2 button, Frames& open);
// Opens a popup by a tap on `button`, lets it rest, takes its picture and closes it with the back key: the
// opening's figures under `name`. False when none came up.
bool MeasureOpening(BenchContext& context, GameRun& run, const std::string& name, glm::vec2 button,
                    const std::filesystem::path& picture);

// The screen point of a world point of the game's world.
glm::vec2 ScreenOf(glm::vec2 world);
// The middle of an object's rectangle on screen (its position when it has none).
glm::vec2 ScreenOf(const Object& object);

}  // namespace lb::dev
