/*
 * Lays a pulsing glow over a hinted piece, on top of the hint that ElementNode runs. The glow
 * child is made once and reused: stopping the hint ends its endless loop and hides it.
 */
#include "puzzle/play/view/elements/kinds/NormalNodes.h"

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

const ElementViewRegistrar<ElementNormalNode> kNormalView(ElementType::Normal);

constexpr int kGlowOrder = 10;

}  // namespace

void ElementNormalNode::RunHintAction(TileDirection direction) {
    // The state is read before the base call, so a repeated hint does not restart the pulse. If
    // the base call leaves the piece unhinted, no glow is shown either.
    bool was = IsHinting();
    ElementNode::RunHintAction(direction);
    if (was || !IsHinting() || !_elementData) {
        return;
    }
    int color = static_cast<int>(_elementData->ElementColor());
    if (color < 1 || color > 6) {
        return;
    }
    if (!_hintGlowSprite) {
        Object& glow = Container().AddChild("Glow");
        auto& sprite = glow.Add<SpriteRenderer>();
        sprite.SetBlend(BlendMode::Additive);
        sprite.SetOrder(kGlowOrder);
        _hintGlowSprite = &glow;
    }
    Object& glow = *_hintGlowSprite;
    // A pooled view keeps its colour, but the sprite follows the element it is bound to now.
    glow.Get<SpriteRenderer>()->SetSprite(ElementSprites::Find(fmt::format("Elements-NormalGlow_{}", color)));
    glow.SetActive(true);
    glow.SetAsLastSibling();
    // Starting from zero lets the first fade-in begin dark, as later rounds do. One round lasts
    // 1.5 seconds: 0.5 up, 0.5 down and 0.5 at rest.
    glow.GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    _hintGlowAction.Kill();
    _hintGlowAction = Sequence(&GetObject())
                          .Append(FadeTo(&glow, 1.0f, kGlowFadeSeconds).Ease(Ease::Linear))
                          .Append(FadeTo(&glow, 0.0f, kGlowFadeSeconds).Ease(Ease::Linear))
                          .AppendInterval(kGlowRestSeconds)
                          .Loops(-1);
}

void ElementNormalNode::StopHintAction() {
    ElementNode::StopHintAction();
    _hintGlowAction.Kill();
    if (Object* glow = _hintGlowSprite.Get()) {
        glow->SetActive(false);
    }
}

}  // namespace lb
