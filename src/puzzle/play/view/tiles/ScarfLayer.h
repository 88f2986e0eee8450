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
    // A pulled-back fringe ends this long after its clip.
    static constexpr float kFrontEndDelay = 0.1f;
    static constexpr const char* kSkeleton = "GameScene/Elements/Scarf.skeleton";

    // What a cell piece of a scarf is: its fringed end, its knotted start, or a piece between.
    enum class CellID { None = 0, Front = 1, Ending = 2, Loop = 3 };

    ScarfLayer() = default;
    ScarfLayer(const ScarfLayer&) = delete;

    void Init(const TilePage& page, glm::vec2 contentSize);
    // The scarf has lost its end cell in the model (`gone` when it had only one).
    void PlayHit(const ScarfData& scarf, bool gone);

    // The view of a scarf and the cell pieces it still shows, start first; none once it has gone.
    Object* GetScarfNode(const ScarfData& scarf) const;
    int CellCount(const ScarfData& scarf) const;
    // The piece at `index` from the start: its part and the object drawing it; none past the end.
    CellID CellAt(const ScarfData& scarf, int index) const;
    Object* CellObject(const ScarfData& scarf, int index) const;

  private:
    struct CellView {
        Handle<Object> Node;
        CellID ID = CellID::None;
    };
    struct ScarfView {
        Handle<Object> Node;
        std::vector<CellView> Cells;
    };

    static void ShowCell(CellView& cell, CellID id);
    static void Play(const CellView& cell, const char* clip, const char* then = nullptr);

    void CreateScarfNode(const ScarfData& scarf);
    glm::vec2 Cell(int row, int col) const;

    glm::vec2 _contentSize{0.0f};
    std::map<const ScarfData*, ScarfView> _scarfs;  // the page's records, which outlive the board's views
};

}  // namespace lb
