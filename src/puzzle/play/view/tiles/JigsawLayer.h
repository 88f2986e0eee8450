#pragma once
// Jigsaw frames over groups of cells: a dashed slot on every cell still waiting for its piece and the
// piece on every cell that has one; a landing piece pops into its slot and a finished frame fades away.

#include <map>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace lb {

class JigsawData;
class Object;
class TilePage;

class JigsawLayer : public Component {
  public:
    static constexpr float kDismissDelay = 0.15f;
    static constexpr float kDismissSeconds = 0.4f;

    JigsawLayer() = default;
    JigsawLayer(const JigsawLayer&) = delete;

    void Init(const TilePage& page, glm::vec2 contentSize);
    Object* GetJigsawNode(const JigsawData& jigsaw) const;
    // Redraws every cell from the record: cells still waiting (or with a piece on its way) show a slot.
    void UpdateJigsaw(const JigsawData& jigsaw);
    // A piece has landed on (row, col).
    void DidCollect(const JigsawData& jigsaw, int row, int col);
    void PlayDismiss(const JigsawData& jigsaw);
    int PlacedPieces(const JigsawData& jigsaw) const;

  private:
    void CreateJigsawNode(const JigsawData& jigsaw);

    glm::vec2 _contentSize{0.0f};
    std::map<const JigsawData*, Handle<Object>> _nodes;  // the page's records, which outlive the board's views
};

}  // namespace lb
