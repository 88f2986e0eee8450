#pragma once
// What the travelling kinds draw across cells: each kite's line along the rest of its path (under the
// pieces) and a marker on the cell each uncovered yo-yo flies to next (over the pieces, on `markers`).
// Drawn from the page as it stands, so a step of the rules needs no call of its own here; pieces are made
// again only when something changed.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace lb {

class Object;
class TilePage;

class PathLayer : public Component {
  public:
    static constexpr float kMarkerPulse = 1.12f;
    static constexpr float kMarkerPulseSeconds = 0.45f;

    // One piece as drawn: the sprite, the cell centre it stands on and its turn in degrees.
    struct Piece {
        std::string Sprite;
        glm::vec2 At{0.0f, 0.0f};
        float Rotation = 0.0f;
        bool Marker = false;
        bool operator==(const Piece&) const = default;
    };

    PathLayer() = default;
    PathLayer(const PathLayer&) = delete;

    void SetMarkerParent(Object* markers) { _markers = markers; }
    // Brings the pieces in line with the page.
    void Sync(const TilePage& page, glm::vec2 contentSize);
    // What the page asks for, in drawing order.
    static std::vector<Piece> PiecesOf(const TilePage& page, glm::vec2 contentSize);
    const std::vector<Piece>& Shown() const { return _shown; }

  private:
    Handle<Object> _markers;
    std::vector<Piece> _shown;
    std::vector<Handle<Object>> _objects;
};

}  // namespace lb
