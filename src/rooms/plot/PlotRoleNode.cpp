/*
 * Positions, scales, tints and slides one portrait, using the placement and fit scale stored on
 * the node. Init has to run before UpdateStatus, because it computes the resting scale that every
 * status scale is taken from. Status changes animate the picture object while the slides move the
 * node itself, so the two can run together.
 */
#include "rooms/plot/PlotRoleNode.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTDeviceUtil.h"
#include "rooms/plot/PlotPicture.h"
#include "rooms/plot/PlotScreen.h"

namespace lb {
namespace {

constexpr glm::vec4 kLit{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGrey{0.6f, 0.6f, 0.6f, 1.0f};

}  // namespace

// Looks the child up on first use and caches it; without a RoleImage child it returns null and the
// callers skip their picture work.
VTRawImageWebp* PlotRoleNode::RoleImage() const {
    if (!_roleImage) {
        if (Object* child = GetObject().Find("RoleImage")) {
            _roleImage = Handle<VTRawImageWebp>(&child->GetOrAdd<VTRawImageWebp>());
        }
    }
    return _roleImage.Get();
}

void PlotRoleNode::Init(float fitScale) {
    _fitScale = fitScale;
    if (VTRawImageWebp* image = RoleImage()) {
        image->GetObject().SetAnchoredPosition({0.0f, 0.0f});
    }
    _restingScale = fitScale * kRestingScaleFactor;
}

void PlotRoleNode::ReloadRoleImage() {
    VTRawImageWebp* image = RoleImage();
    if (!_placement || !image) {
        return;
    }
    image->ReloadWebpTextureSync(PlotPicture::RoleAddress(_placement->RoleID, _placement->FaceID));
}

void PlotRoleNode::UpdateStatus(RoleStatus status, bool animated) {
    _status = status;
    VTRawImageWebp* image = RoleImage();
    if (!image || status == RoleStatus::None) {
        return;
    }
    Object& object = image->GetObject();
    // Ends a status change still in progress, so that old and new tweens do not pull on the same
    // picture.
    KillTweens(&object);
    // With a fit scale of 1 the resting scale is 1.65, so a listener shrinks to 1.485.
    const float scale = status == RoleStatus::Talking ? _restingScale : _restingScale * kListeningScale;
    // Portraits on the right look back across the screen.
    const glm::vec2 scale2D{_direction == RoleDirection::Right ? -scale : scale, scale};
    const glm::vec4 tint = status == RoleStatus::Talking ? kLit : kGrey;
    if (!animated) {
        object.SetLocalScale2D(scale2D);
        image->Image().SetColor(tint);
        return;
    }
    ScaleTo(&object, scale2D, kStatusSeconds).Ease(Ease::InOutSine);
    // The tween callbacks hold a handle instead of a pointer and test it on each call, since the
    // image may be gone before the tween ends.
    Handle<SpriteImage> target(&image->Image());
    To<glm::vec4>(
        image, [target] { return target ? target->Color() : kLit; },
        [target](const glm::vec4& c) {
            if (target) {
                target->SetColor(c);
            }
        },
        tint, kStatusSeconds);
}

float PlotRoleNode::EntryX() const {
    const float w = VTDeviceUtil::DesignWinWidth;
    if (PlotScreen::IsNarrow()) {
        return _fitScale * (-w / 2.0f - kOffScreen) * Sign();
    }
    return (-kOffScreen - PlotScreen::FitWidth() / 2.0f) * Sign();
}

// In the wide case, a fit width of 1200, a safe edge of 40 and index 1 give 40 - 600 + 250 = -310,
// then multiplied by the sign.
float PlotRoleNode::RestX() const {
    const float w = VTDeviceUtil::DesignWinWidth;
    if (PlotScreen::IsNarrow()) {
        return _fitScale * (-w / 2.0f + Inset()) * Sign();
    }
    return (PlotScreen::SafeEdge() - PlotScreen::FitWidth() / 2.0f + Inset()) * Sign();
}

void PlotRoleNode::MoveInAction(float delay) {
    // Placed at the entry point before the delay starts, so the portrait waits off screen and not
    // at its old position.
    SetPositionX(EntryX());
    _moveIn.Kill();
    _moveIn = Sequence(this)
                  .AppendInterval(delay)
                  .Append(MoveXTo(&GetObject(), RestX(), PlotConstant::RoleMoveInOutTime).Ease(Ease::OutSine))
                  .Then([this] { _moveIn = TweenRef(); });
}

void PlotRoleNode::MoveOutAction(float delay) {
    _moveOut.Kill();
    // Leaving is the way it came in.
    _moveOut = Sequence(this)
                   .AppendInterval(delay)
                   .Append(MoveXTo(&GetObject(), EntryX(), PlotConstant::RoleMoveInOutTime).Ease(Ease::OutSine))
                   .Then([this] { _moveOut = TweenRef(); });
}

void PlotRoleNode::StopAllActions() {
    VTNode::StopAllActions();
    _moveIn.Kill();
    _moveOut.Kill();
    _moveIn = TweenRef();
    _moveOut = TweenRef();
}

namespace {

const ComponentRegistrar<PlotRoleNode> kPlotRoleNode("PlotRoleNode", [](ComponentFields<PlotRoleNode>& f) {
    f.Enum("direction", &PlotRoleNode::SetDirection, {{"Left", RoleDirection::Left}, {"Right", RoleDirection::Right}})
        .Field("index", &PlotRoleNode::SetRoleIndex);
});

}  // namespace
}  // namespace lb
