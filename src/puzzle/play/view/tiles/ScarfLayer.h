#pragma once
// Scarfs lying over runs of cells: each is one view of knitted cell pieces, its knotted end on the start
// cell and its fringe on the end cell. A hit pulls the fringe back by one cell; the last hit takes the
// whole scarf away.

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace lb {

class Object;
class ScarfData;
class TilePage;

class ScarfLayer : public Component {
  public:
    static constexpr float kPullSeconds = 0.3f;

    ScarfLayer() = default;
    ScarfLayer(const ScarfLayer&) = delete;

    void Init(const TilePage& page, glm::vec2 contentSize);
    // The scarf has lost its end cell in the model (`gone` when it had only one).
    void PlayHit(const ScarfData& scarf, bool gone);

    // The view of a scarf and the cell pieces it still shows, start first; none once it has gone.
    Object* GetScarfNode(const ScarfData& scarf) const;
    int CellCount(const ScarfData& scarf) const;

  private:
    struct ScarfView {
        Handle<Object> Node;
        std::vector<Handle<Object>> Cells;
    };

    void CreateScarfNode(const ScarfData& scarf);
    glm::vec2 Cell(int row, int col) const;

    glm::vec2 _contentSize{0.0f};
    std::map<const ScarfData*, ScarfView> _scarfs;  // the page's records, which outlive the board's views
};

}  // namespace lb
