#pragma once
// The floor the renderer is measured against: the same quads, all textured from one plain 2D texture (the
// picture the first quad shows, handed over by the caller) by the plainest shader in one draw call, with no
// tints, clipping or masks. The benchmark runs both in one process on one context.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/render/DrawList.h"

namespace lb {

class GlBaseline {
  public:
    // `picture` is straight RGBA, rows top first, as the renderer takes it.
    static std::unique_ptr<GlBaseline> Create(const Image& picture, std::string* error);
    ~GlBaseline();

    // Fills the quads' pixels over the given drawing area (pixels), blending as the renderer does.
    void Draw(const DrawList& list, glm::ivec2 area);

  private:
    GlBaseline() = default;
    std::uint32_t _program = 0;
    std::uint32_t _vao = 0;
    std::uint32_t _vbo = 0;
    std::uint32_t _texture = 0;
    int _viewportUniform = -1;
    std::vector<float> _vertices;
};

}  // namespace lb
