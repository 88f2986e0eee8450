#pragma once
// Pools of element views, one per element id, parked inactive under one object. The board view owns
// its pools, so idle views end with the board that made them.

#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "puzzle/model/elements/ElementData.h"

namespace lb {

class ElementNode;
class Object;

class ElementPools {
  public:
    static constexpr int kMaxIdle = 100;

    // `parking` holds the idle views; it belongs to the board view.
    void SetParking(Object* parking) { _parking = parking; }

    // A bound view for the element under `parent`, reused from the pool of its element id when one waits.
    ElementNode& Spawn(const ElementDataPtr& element, Object& parent);
    // Gives a view back: a second call, or a call for a view already gone, does nothing.
    void Recycle(ElementNode* node);
    int IdleCount(int elementId) const;

  private:
    Handle<Object> _parking;
    std::map<int, std::vector<Handle<ElementNode>>> _idle;
};

}  // namespace lb
