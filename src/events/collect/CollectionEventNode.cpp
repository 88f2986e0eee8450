/*
 * Plays the short "+N" effect on a reusable node: it resets the node's look, then runs one tween
 * sequence that grows, lifts and fades it.
 */
#include "events/collect/CollectionEventNode.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/VTImage.h"

namespace lb {

void CollectionEventNode::CollectAction(int count, float fitScale) {
    // The node is reused, so an earlier run is stopped first; otherwise two sequences would drive
    // the same scale and alpha.
    OnRecycle();
    Object& self = GetObject();
    if (!_countLabel) {
        if (Object* label = self.Find(kCountChild)) {
            _countLabel = Handle<VTText>(label->Get<VTText>());
        }
    }
    if (VTText* label = _countLabel.Get()) {
        label->SetTextString("+" + std::to_string(count));
    }
    // The last run ended transparent and at full scale, so both are reset. Position is not: the
    // rise is relative, and the caller places the node.
    self.GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    self.SetLocalScale({fitScale * kStartScale, fitScale * kStartScale, 1.0f});
    Handle<Object> node(&self);
    // Growth takes 0 to 0.3 s, the rise 0.2 to 1.2 s and the fade-out 0.7 to 1.2 s, so rise and
    // fade end together.
    _sequence = Sequence(this)
                    .Append(ScaleTo(node, fitScale, kGrowSeconds).Ease(Ease::Linear))
                    .Join(FadeTo(node, 1.0f, kFadeInSeconds).Ease(Ease::Linear))
                    .Insert(kRiseStart, MoveBy(node, {0.0f, fitScale * kRiseUnits}, kRiseSeconds).Ease(Ease::InOutSine))
                    .Insert(kFadeOutStart, FadeTo(node, 0.0f, kFadeOutSeconds).Ease(Ease::OutSine))
                    .Then([this] { _sequence = TweenRef(); })
                    .RealTime();
}

void CollectionEventNode::OnRecycle() {
    _sequence.Kill();
    _sequence = TweenRef();
}

namespace {
const ComponentRegistrar<CollectionEventNode> kCollectionEventNode("CollectionEventNode");
}  // namespace

}  // namespace lb
