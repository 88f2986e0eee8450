#pragma once
// A polygon, in its object's local units, that replaces the graphic's rectangle for touches.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace lb {

class HitShape final : public Component {
  public:
    const std::vector<glm::vec2>& Points() const { return _points; }
    void SetPoints(std::vector<glm::vec2> points) { _points = std::move(points); }
    // Even-odd rule; points on an edge may go either way.
    bool Contains(glm::vec2 local) const;

  private:
    std::vector<glm::vec2> _points;
};

}  // namespace lb
