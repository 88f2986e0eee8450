/*
 * Registers a view for each of the five effect types and defines the extra clips of the plane and
 * the rainbow. Both launches start an opening clip and queue a looping one behind it.
 */
#include "puzzle/play/view/elements/kinds/EffectNodes.h"

namespace lb {

namespace {

const ElementViewRegistrar<ElementPlaneNode> kPlaneView(ElementType::Effect, EffectType::Single);
const ElementViewRegistrar<ElementRowNode> kRowView(ElementType::Effect, EffectType::Row);
const ElementViewRegistrar<ElementColNode> kColView(ElementType::Effect, EffectType::Col);
const ElementViewRegistrar<ElementBombNode> kBombView(ElementType::Effect, EffectType::Bomb);
const ElementViewRegistrar<ElementRainbowNode> kRainbowView(ElementType::Effect, EffectType::Rainbow);

}  // namespace

void ElementPlaneNode::Launch() {
    PlayAnimation("Launch");
    QueueAnimation("Launch2", true);
}

void ElementPlaneNode::Launch2() {
    PlayAnimation("Launch2", true);
}

bool ElementPlaneNode::IsLaunched() const {
    // The clip now on the track is the only record of a launch, so starting another clip ends it.
    const std::string clip = CurrentAnimation();
    return clip == "Launch" || clip == "Launch2";
}

void ElementRainbowNode::InitElementNode() {
    EnsureSkeleton(SkeletonName());
    // Put back on every init, so a reused view does not keep "Super".
    SetSkin("Normal");
    ElementEffectNode::InitElementNode();
}

void ElementRainbowNode::Launch() {
    PlayAnimation("PreLaunch");
    QueueAnimation("Launch", true);
}

}  // namespace lb
