#pragma once
// Jigsaw frames over groups of cells: a pale background with seams between the cells, a wooden outline
// round the group (outer and inner corners, straight bars between them), and a picture piece on every
// cell that has one, shaped by which neighbours belong to the jigsaw. A landing piece pops into place and
// a finished frame swells and fades away.

#include <map>
#include <string>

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
    // The picture piece of a cell, by its neighbours in the jigsaw; empty for a cell with none.
    static std::string PieceSprite(const JigsawData& jigsaw, int row, int col);

  private:
    void CreateJigsawNode(const JigsawData& jigsaw);
    void CreateBg(Object& parent, const JigsawData& jigsaw, int row, int col);
    void CreateBorder(Object& parent, const JigsawData& jigsaw, int row, int col);

    glm::vec2 _contentSize{0.0f};
    std::map<const JigsawData*, Handle<Object>> _nodes;  // the page's records, which outlive the board's views
};

}  // namespace lb
