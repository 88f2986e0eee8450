#pragma once
// The scene of the frame benchmark, apart from the host: the engine's world and the platform's headers
// cannot meet in one file.

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Image.h"

namespace lb {
struct DrawList;
class TextureStore;
class TextShaper;
}  // namespace lb

namespace lb::dev {

class FrameScene {
  public:
    virtual ~FrameScene() = default;
    // One frame: tick the world, then walk it and the texts into the list. Answers the processor seconds it took.
    virtual double Frame(double realSeconds, DrawList& list) = 0;
};

// 300 tweened kit sprites, 30 skeletons and 20 texts over a background; nothing (and `error`) without the baked kit.
std::unique_ptr<FrameScene> MakeFrameScene(TextureStore& textures, TextShaper& text, std::string* error);
// The picture under the scene's first quad (the background's atlas page), for the bare loop to sample.
std::optional<Image> FrameScenePicture(std::string* error);

}  // namespace lb::dev
