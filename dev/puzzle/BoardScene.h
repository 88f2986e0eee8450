#pragma once
// A level's board with its views for the gallery and the benchmarks: its own world and assets, the board
// fitted to the screen over a warm backdrop. Kept apart from the host, since the engine's world and the
// platform's headers do not meet in one file.

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "bench/FrameScene.h"

namespace lb {
class TilePageLayer;
class BoardView;
class World;
}  // namespace lb

namespace lb::dev {

class BoardScene : public FrameScene {
  public:
    virtual TilePageLayer& Board() = 0;
    virtual BoardView& View() = 0;
    virtual World& GetWorld() = 0;
};

// Nothing (and `error`) when the level does not read or the board art is not baked. `seed` fixes the
// colours drawn; `start` runs the board's first cascades.
std::unique_ptr<BoardScene> MakeBoardScene(TextureStore& textures, glm::vec2 screen, const std::string& levelJson,
                                           unsigned seed, bool start, std::string* error);

}  // namespace lb::dev
