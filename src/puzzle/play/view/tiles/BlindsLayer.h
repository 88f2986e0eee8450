#pragma once
// Blinds hung over rectangles of cells: slats stretched over the rectangle with a plate showing what they
// collect and how many are still wanted. A landing lowers the shown count and shakes the plate; once
// complete the blinds roll up and go.

#include <map>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace lb {

class BlindsData;
class Object;
class TilePage;

class BlindsLayer : public Component {
  public:
    static constexpr float kDismissSeconds = 0.7f;

    BlindsLayer() = default;
    BlindsLayer(const BlindsLayer&) = delete;

    void Init(const TilePage& page, glm::vec2 contentSize);
    Object* GetBlindsNode(const BlindsData& blinds) const;
    // The count shown now, from the record's `DisplayCount`.
    void DidCollect(const BlindsData& blinds);
    // The blinds roll up and the node ends itself.
    void PlayDismiss(const BlindsData& blinds);

  private:
    void CreateBlindsNode(const BlindsData& blinds);
    void ShowCount(Object& node, int count);

    glm::vec2 _contentSize{0.0f};
    std::map<const BlindsData*, Handle<Object>> _nodes;  // the page's records, which outlive the board's views
};

}  // namespace lb
