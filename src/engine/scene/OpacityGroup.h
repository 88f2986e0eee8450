#pragma once
// Multiplies the opacity of an object and everything under it, and can make the subtree ignore or pass
// through touches. Nested groups multiply, unless a group ignores its parents.

#include "engine/scene/Component.h"

namespace lb {

class OpacityGroup final : public Component {
  public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    // False: the subtree lets touches through to what lies below.
    bool BlocksInput() const { return _blocksInput; }
    void SetBlocksInput(bool blocks) { _blocksInput = blocks; }
    // False: controls in the subtree do not react.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IgnoresParentGroups() const { return _ignoreParents; }
    void SetIgnoresParentGroups(bool ignore) { _ignoreParents = ignore; }

    // What applies at an object: the product of the alphas of the enabled groups on it and above it, and
    // whether all of them block input and are interactable.
    struct Effect {
        float alpha = 1.0f;
        bool blocksInput = true;
        bool interactable = true;
    };
    static Effect At(const Object& object);

  private:
    float _alpha = 1.0f;
    bool _blocksInput = true;
    bool _interactable = true;
    bool _ignoreParents = false;
};

}  // namespace lb
