#pragma once
// Timing frames with the GPU's work counted: the host's frames and the bare GL loop over the same draw lists.
// Kept apart so that the GL header meets no game header.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Image.h"
#include "engine/render/DrawList.h"

namespace lb {
class GlBaseline;
}  // namespace lb

namespace lb::dev {

// The processor time of the calling thread, in seconds: on a machine shared with other work a wall clock would also
// count the moments the thread waits for a core.
double ThreadSeconds();

// Waits until the GPU has drawn everything handed to it.
void FinishGpu();

// The bare loop kept open beside the game, so that each of the game's frames can be followed at once by the bare
// loop over the same list: both are timed under the same load of the machine.
class BareLoop {
  public:
    // Nothing (and `error`) when the loop cannot start.
    static std::unique_ptr<BareLoop> Open(const Image& picture, std::string* error);
    ~BareLoop();
    // Seconds the bare loop takes to fill the list's quads (textured from the picture), the GPU's work included.
    double Time(const DrawList& list, glm::ivec2 screen);

  private:
    explicit BareLoop(std::unique_ptr<GlBaseline> baseline);
    std::unique_ptr<GlBaseline> _baseline;
    bool _uploaded = false;
};

// Seconds the bare loop takes to fill each list's quads (textured from `picture`), waiting for the GPU after each;
// nothing (and `error`) when the loop cannot start.
std::optional<std::vector<double>> TimeBareLoop(const Image& picture, std::span<const DrawList> lists,
                                                glm::ivec2 screen, std::string* error);

}  // namespace lb::dev
