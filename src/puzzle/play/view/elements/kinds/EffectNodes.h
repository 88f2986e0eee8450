#pragma once
// The five specials' views: each plays its own clips of the shared pattern (idle, wait to go off,
// explode) and a few more of its own (the plane's take-off, the bombs' bigger blasts, the rainbow's
// launch and its super skin).

#include <string_view>

#include "puzzle/play/view/elements/ElementNode.h"

namespace lb {

class ElementPlaneNode : public ElementEffectNode {
  public:
    // Takes off, then hovers while it flies.
    void Launch();
    void Launch2();
    // Taking off or flying ("Launch", then "Launch2").
    bool IsLaunched() const;
};

class ElementRowNode : public ElementEffectNode {
  protected:
    const char* IdleClip() const override { return "IdleRow"; }
    const char* ExplodeClip() const override { return "ExplodeRow"; }
    const char* WaitExplodeClip() const override { return "WaitExplodeRow"; }
};

class ElementColNode : public ElementEffectNode {
  protected:
    const char* IdleClip() const override { return "IdleCol"; }
    const char* ExplodeClip() const override { return "ExplodeCol"; }
    const char* WaitExplodeClip() const override { return "WaitExplodeCol"; }
};

class ElementBombNode : public ElementEffectNode {
  public:
    // From the fourth bomb going off at once, each goes off lightly ("Explode2").
    void PlayExplode(bool light) override {
        if (light) {
            Explode2();
        } else {
            Explode();
        }
    }
    void Explode2() { PlayAnimation("Explode2"); }
    // Two bombs swapped together.
    void SuperExplode() { PlayAnimation("SuperExplode"); }
};

class ElementRainbowNode : public ElementEffectNode {
  public:
    void InitElementNode() override;
    // The rainbow sends its beams: it winds up, then rocks while they fly, until it goes off ("Explode").
    void Launch();
    // "Super" while the level's super rainbow is on, else "Normal".
    void SetSkin(std::string_view skin) { SetAnimationSkin(skin); }
};

}  // namespace lb
