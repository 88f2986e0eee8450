#pragma once
// Thick polylines as quads for the batcher: a quad per segment and a soft disc at every point, so that ends
// and joints are round. Width and colour run from the first point to the last (trails narrow and fade).

#include <span>

#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"

namespace lb {

struct LineStyle {
    float startWidth = 4.0f;  // pixels
    float endWidth = 4.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    bool roundCaps = true;  // discs at the ends and joints; square ends otherwise
    BlendMode blend = BlendMode::Alpha;
    std::uint16_t clip = 0;
    std::uint16_t stencil = 0;
};

// The soft white disc that rounds the lines; made once per texture store and released with it.
class LineTextures {
  public:
    explicit LineTextures(TextureStore& store);
    ~LineTextures();
    LineTextures(const LineTextures&) = delete;
    LineTextures& operator=(const LineTextures&) = delete;
    TextureId Disc() const { return _disc; }

  private:
    TextureStore* _store;
    TextureId _disc = 0;
};

// points are screen pixels (y down). Fewer than two points draw nothing.
void AppendLine(std::span<const glm::vec2> points, const LineStyle& style, TextureId disc, DrawList& list);

}  // namespace lb
