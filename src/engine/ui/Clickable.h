#pragma once
// The plainest control: raises OnClick (and runs the operation a template bound to "onClick") when tapped,
// unless an opacity group above it is not interactable.

#include "engine/core/Event.h"
#include "engine/input/Pointer.h"
#include "engine/template/Operation.h"

namespace lb {

class Clickable : public PointerHandler {
  public:
    Event<> OnClick;
    void SetOperation(Operation operation) { _operation = std::move(operation); }
    const Operation& GetOperation() const { return _operation; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    void OnPointerClick(PointerEvent& event) override;
    // A copied control calls the copy of the component its template bound, not the original's.
    void OnCloned(const CloneMap& map) override { _operation.Remap(map); }

  private:
    Operation _operation;
    bool _interactable = true;
};

}  // namespace lb
