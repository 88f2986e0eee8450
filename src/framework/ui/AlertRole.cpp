/*
 * Slides and fades the figure beside a popup. Init has to run first: it binds the picture and
 * derives two x places, resting and waiting, which SetScale adjusts and the entrance and exit
 * tween between. The slide runs on the scene object and the fade on the component, through the
 * opacity methods that each kind routes to its own picture or opacity group.
 */
#include "framework/ui/AlertRole.h"

#include "engine/scene/Object.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

template <class T>
T* ChildPicture(const Component& owner, const char* name) {
    Object* child = owner.GetObject().Find(name);
    return child != nullptr ? child->Get<T>() : nullptr;
}

}  // namespace

// The current x becomes the resting place, so call this while the figure is at rest, not during a
// slide. With x = -200, width 300, scale 1 and the gap of 10, reach is 310: a Left figure waits at
// -510. A Right figure resting at 200 waits at 510.
void AlertRole::Init() {
    BindPicture();
    const float x = PositionX();
    const float reach = Width() * ScaleX() + kEntryGap;
    _moveEndPositionX = x;
    _moveStartPositionX = _rolePosition == RolePosition::Left ? x - reach : x + reach;
}

void AlertRole::SetScale(float alertScale, float roleScale) {
    _moveStartPositionX *= alertScale;
    _moveEndPositionX *= alertScale;
    VTNode::SetScale(roleScale);
}

// The callbacks hold a handle instead of a bare pointer, so a tick after the figure is gone does
// nothing.
void AlertRole::FadePicture(float to, float seconds, float delay) {
    Handle<AlertRole> self(this);
    FloatTo(
        this, [self] { return self ? self->PictureOpacity() : 0.0f; },
        [self](const float& v) {
            if (self) {
                self->SetPictureOpacity(v);
            }
        },
        to, seconds)
        .Ease(Ease::Linear)
        .Delay(delay)
        .RealTime();
}

void AlertRole::ShowInAlert() {
    // Two kills are needed, as the fade is registered on the component and the slide on its
    // object.
    KillTweens(this);
    Handle<Object> self(&GetObject());
    KillTweens(self.Get());
    SetPositionX(_moveStartPositionX);
    MoveXTo(self, _moveEndPositionX, _showDuration).Ease(Ease::OutBack).RealTime();
    SetPictureOpacity(0.0f);
    // With the default 0.5 s the fade takes 0.1 s, so the figure is opaque long before the slide
    // settles.
    FadePicture(1.0f, _showDuration * kFadeInShare, 0.0f);
}

void AlertRole::DismissInAlert() {
    KillTweens(this);
    Handle<Object> self(&GetObject());
    KillTweens(self.Get());
    // No start place is set here, so an exit that interrupts the entrance leaves from where the
    // figure stands.
    MoveXTo(self, _moveStartPositionX, VTAlertBase::DismissActionDuration).Ease(Ease::InBack).RealTime();
    // The fade fills the last 30% of _dismissDuration: at 0.25 s it waits 0.175 s and then runs
    // 0.075 s.
    FadePicture(0.0f, _dismissDuration * kFadeOutShare, _dismissDuration * (1.0f - kFadeOutShare));
}

void AlertRoleImage::BindPicture() {
    if (!_roleImage) {
        _roleImage = Handle<VTImage>(ChildPicture<VTImage>(*this, "Image"));
    }
}

float AlertRoleImage::PictureOpacity() const {
    return _roleImage ? _roleImage->Opacity() : 0.0f;
}

void AlertRoleImage::SetPictureOpacity(float opacity) {
    if (_roleImage) {
        _roleImage->SetOpacity(opacity);
    }
}

VTSkeletonGraphic* AlertRoleNode::RoleAnimation() const {
    return _roleAnimation.Get();
}

// Init may run again after a layout change; the early return keeps the textures from being
// prepared twice. A skeleton of another type casts to null, leaving the handle empty and the
// opacity calls without effect.
void AlertRoleNode::BindPicture() {
    if (_roleAnimation) {
        return;
    }
    if (Object* child = GetObject().Find("Animation")) {
        // A template may carry the engine's skeleton only; the node that plays it is added over it.
        auto* node = dynamic_cast<VTSkeletonGraphic*>(IAnimationSkeleton::OnObject(*child, true));
        _roleAnimation = Handle<VTSkeletonGraphic>(node);
        if (node != nullptr) {
            node->PrepareTextures();
        }
    }
}

float AlertRoleNode::PictureOpacity() const {
    return _roleAnimation ? _roleAnimation->Opacity() : 0.0f;
}

void AlertRoleNode::SetPictureOpacity(float opacity) {
    if (_roleAnimation) {
        _roleAnimation->SetOpacity(opacity);
    }
}

void AlertRoleWebp::BindPicture() {
    if (_roleImage) {
        return;
    }
    // _picture is read only on this first successful bind, so SetPicture has to come before Init.
    _roleImage = Handle<VTRawImageWebp>(ChildPicture<VTRawImageWebp>(*this, "Image"));
    if (_roleImage && !_picture.empty()) {
        _roleImage->ReloadWebpTexture(_picture);
    }
}

float AlertRoleWebp::PictureOpacity() const {
    return GetOpacityGroup().Alpha();
}

void AlertRoleWebp::SetPictureOpacity(float opacity) {
    GetOpacityGroup().SetAlpha(opacity);
}

namespace {

// Shared by the three kinds, so a field added here reaches them all.
template <class T>
void RoleFields(ComponentFields<T>& f) {
    f.Enum("rolePosition", &T::SetRolePosition, {{"Left", RolePosition::Left}, {"Right", RolePosition::Right}})
        .Field("showDuration", &T::SetShowDuration)
        .Field("dismissDuration", &T::SetDismissDuration);
}

const ComponentRegistrar<AlertRoleImage> kAlertRoleImage("AlertRoleImage", RoleFields<AlertRoleImage>);
const ComponentRegistrar<AlertRoleNode> kAlertRoleNode("AlertRoleNode", RoleFields<AlertRoleNode>);
const ComponentRegistrar<AlertRoleWebp> kAlertRoleWebp("AlertRoleWebp", [](ComponentFields<AlertRoleWebp>& f) {
    RoleFields(f);
    f.Field("picture", &AlertRoleWebp::SetPicture);
});

}  // namespace
}  // namespace lb
