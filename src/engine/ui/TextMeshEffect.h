#pragma once
// A component that rewrites the glyph quads of the label on its object each time that label is laid out
// (a gradient, an arc). Effects run in component order; inactive or disabled ones are skipped.

#include "engine/scene/Component.h"
#include "engine/text/TextShaper.h"

namespace lb {

class TextMeshEffect : public Component {
  public:
    virtual void ModifyMesh(TextLayout& layout) = 0;
};

}  // namespace lb
