#pragma once
// Draws a frame's draw list. The GL back end batches it into few draw calls; the headless one only counts,
// so the game runs as fast as the CPU allows without a GPU.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"

namespace lb {

struct RenderStats {
    int drawCalls = 0;  // including the stencil writes of masks
    int quads = 0;
    int batches = 0;
};

// A captured frame: straight RGBA, rows top to bottom.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Draws and presents nothing: the host swaps buffers. The list's coordinates are pixels of the drawing area.
    virtual void Draw(const DrawList& list) = 0;
    virtual RenderStats LastStats() const = 0;
    // The drawing area of the last frame as pixels; nothing when the back end has no pixels.
    virtual std::optional<FramePixels> Capture() = 0;
};

// Encoded pictures of a frame, ready for the file system's atomic write; empty when encoding failed.
std::string EncodePng(const FramePixels& frame);
std::string EncodeJpeg(const FramePixels& frame, int quality = 90);

}  // namespace lb
