#pragma once
// The plain piece: its picture, and a glow of its colour that breathes while the piece is hinted.

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "puzzle/play/view/elements/ElementNode.h"

namespace lb {

class ElementNormalNode : public ElementNode {
  public:
    static constexpr float kGlowFadeSeconds = 0.5f;
    static constexpr float kGlowRestSeconds = 0.5f;

    void RunHintAction(TileDirection direction) override;
    void StopHintAction() override;
    // The hint glow ("Glow" in the container), made on the first hint; none before.
    Object* HintGlow() const { return _hintGlowSprite.Get(); }

  private:
    Handle<Object> _hintGlowSprite;
    TweenRef _hintGlowAction;
};

}  // namespace lb
