#include "puzzle/play/view/tiles/PortalNodes.h"

#include "engine/scene/Object.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/animation/AnimationPools.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/tiles/TileCfg.h"

namespace lb {

void PortalNode::Init(const TilePortal& portal, TileGravity gravity) {
    _row = IsEnter() ? portal.EnterRow() : portal.ExitRow();
    _col = IsEnter() ? portal.EnterCol() : portal.ExitCol();
    GetObject().SetRotation(TileConvert::GetTiGravityRotation(gravity));
    AnimationPools* pools = AnimationPools::Instance();
    AnimationNode* animation = pools ? pools->Spawn(AnimationType::Portal) : nullptr;
    if (!animation) {
        return;
    }
    Object& o = animation->GetObject();
    o.SetParent(&GetObject(), false);
    o.SetLocalPosition2D({0.0f, IsEnter() ? -kEdge : kEdge});
    _portalAnimation = animation;
    if (Object* child = o.Find(AnimationNode::kAnimationChild)) {
        if (auto* skeleton = child->Get<Skeleton>()) {
            skeleton->OnComplete.Add(skeleton, [self = Handle<Component>(this)](const std::string& clip) {
                if (auto* node = dynamic_cast<PortalNode*>(self.Get())) {
                    node->OnAnimationComplete(clip);
                }
            });
        }
    }
    Idle();
}

AnimationNode* PortalNode::PortalAnimation() const {
    return dynamic_cast<AnimationNode*>(_portalAnimation.Get());
}

void PortalNode::Idle() {
    if (AnimationNode* animation = PortalAnimation()) {
        animation->PlaySpineAnimation(IdleName(), {}, true, false);
    }
}

void PortalNode::Transport() {
    AnimationNode* animation = PortalAnimation();
    if (!animation || _transporting) {
        return;
    }
    _transporting = true;
    animation->PlaySpineAnimation(TransportName(), {}, false, false);
}

void PortalNode::OnAnimationComplete(const std::string& clip) {
    if (clip == TransportName()) {
        _transporting = false;
        Idle();
    }
}

PortalEnterNode& PortalEnterNode::Create(Object& parent, const TilePortal& portal, TileGravity gravity) {
    auto& node = parent.AddChild("PortalEnterNode").Add<PortalEnterNode>();
    node.Init(portal, gravity);
    return node;
}

PortalExitNode& PortalExitNode::Create(Object& parent, const TilePortal& portal, TileGravity gravity) {
    auto& node = parent.AddChild("PortalExitNode").Add<PortalExitNode>();
    node.Init(portal, gravity);
    return node;
}

}  // namespace lb
