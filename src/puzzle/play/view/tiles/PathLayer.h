#pragma once
// What the travelling kinds draw across cells: each kite's line along its path (under the pieces) and a
// marker on the cell each uncovered yo-yo flies to next (over the pieces, on `markers`). The kite lines
// are drawn from the page once and then follow the flying kite's steps, one cell piece at a time; the
// markers follow the page as it stands and are made again only when something changed.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "puzzle/model/core/BoardTypes.h"

namespace lb {

class ElementData;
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
    // Draws every kite's line along its whole path, in place of what was drawn.
    void InitKiteLines(const TilePage& page, glm::vec2 contentSize);
    // A flying kite's end piece on a cell, pointing the way it flies next (nothing for `None`), in place of
    // the cell's piece; and the cell's piece taken away.
    void CreateKiteLine(int row, int col, TileDirection direction, glm::vec2 contentSize);
    void RemoveKiteLine(int row, int col);
    // Brings the yo-yo markers in line with the page.
    void Sync(const TilePage& page, glm::vec2 contentSize);
    // A yo-yo that has landed on its last stop shows no marker while it leaves, though it stands on the page a
    // moment longer.
    void DropMarker(const std::shared_ptr<const ElementData>& yoyo);

    // What the page asks for: the kite lines along each kite's path with each piece's cell key, and the
    // markers, in drawing order.
    static std::vector<std::pair<int, Piece>> KiteLinePiecesOf(const TilePage& page, glm::vec2 contentSize);
    static std::vector<Piece> MarkersOf(const TilePage& page, glm::vec2 contentSize,
                                        const std::vector<std::weak_ptr<const ElementData>>& leaving = {});
    // What is drawn: the kite lines by cell, then the markers.
    std::vector<Piece> Shown() const;

  private:
    struct Drawn {
        Piece Shape;
        Handle<Object> Sprite;
    };
    Object& Draw(const Piece& piece);
    void Drop(Drawn& drawn);

    Handle<Object> _markers;
    std::map<int, Drawn> _kiteLines;  // by cell key
    std::vector<Piece> _markerShapes;
    std::vector<Handle<Object>> _markerSprites;
    std::vector<std::weak_ptr<const ElementData>> _leaving;  // yo-yos whose marker went with their exit
};

}  // namespace lb
