/*
 * Passes a node's placement, opacity and sorting on to the object that carries it. The layout
 * setters check HasLayoutRect() first, and those that change one axis read the other back and
 * write the pair. Opacity and sorting go through two components that are added on demand and kept
 * in mutable handles. Float comparison and the pausing of scaled time use no node state.
 */
#include "framework/ui/VTNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace lb {

void VTNode::SetWidth(float width) {
    if (HasLayoutRect()) {
        GetObject().SetSizeDelta({width, GetObject().SizeDelta().y});
    }
}

void VTNode::SetHeight(float height) {
    if (HasLayoutRect()) {
        GetObject().SetSizeDelta({GetObject().SizeDelta().x, height});
    }
}

void VTNode::SetAnchoredPosition(glm::vec2 position) {
    if (HasLayoutRect()) {
        GetObject().SetAnchoredPosition(position);
    }
}

void VTNode::SetAnchorMin(glm::vec2 anchor) {
    if (HasLayoutRect()) {
        GetObject().SetAnchorMin(anchor);
    }
}

void VTNode::SetAnchorMax(glm::vec2 anchor) {
    if (HasLayoutRect()) {
        GetObject().SetAnchorMax(anchor);
    }
}

void VTNode::SetPivot(glm::vec2 pivot) {
    if (HasLayoutRect()) {
        // The anchored position stays: the rectangle moves about its new pivot.
        glm::vec2 anchored = GetObject().AnchoredPosition();
        GetObject().SetPivot(pivot);
        GetObject().SetAnchoredPosition(anchored);
    }
}

float VTNode::OffsetLeft() const {
    return HasLayoutRect() ? GetObject().OffsetMin().x : 0.0f;
}

void VTNode::SetOffsetLeft(float value) {
    if (HasLayoutRect()) {
        GetObject().SetOffsetMin({value, GetObject().OffsetMin().y});
    }
}

float VTNode::OffsetBottom() const {
    return HasLayoutRect() ? GetObject().OffsetMin().y : 0.0f;
}

void VTNode::SetOffsetBottom(float value) {
    if (HasLayoutRect()) {
        GetObject().SetOffsetMin({GetObject().OffsetMin().x, value});
    }
}

float VTNode::OffsetRight() const {
    // The sign flips on both read and write so that the pair round-trips: SetOffsetRight(12)
    // stores an offset max x of -12, which reads back as 12.
    return HasLayoutRect() ? -GetObject().OffsetMax().x : 0.0f;
}

void VTNode::SetOffsetRight(float value) {
    if (HasLayoutRect()) {
        GetObject().SetOffsetMax({-value, GetObject().OffsetMax().y});
    }
}

float VTNode::OffsetTop() const {
    return HasLayoutRect() ? -GetObject().OffsetMax().y : 0.0f;
}

void VTNode::SetOffsetTop(float value) {
    if (HasLayoutRect()) {
        GetObject().SetOffsetMax({GetObject().OffsetMax().x, -value});
    }
}

void VTNode::SetScaleX(float x) {
    // Goes through the virtual SetScale2D, so an override there also sees single-axis changes.
    SetScale2D(glm::vec2(x, ScaleY()));
}

void VTNode::SetScaleY(float y) {
    SetScale2D(glm::vec2(ScaleX(), y));
}

void VTNode::SetScale(float scale) {
    // Writes x, y and z alike, and does not pass through SetScale2D.
    GetObject().SetLocalScale(glm::vec3(scale));
}

float VTNode::Rotation2D() const {
    float degrees = std::fmod(GetObject().Rotation(), 360.0f);
    // fmod keeps the sign of its input, so negative angles need a turn added: 725 gives 5, while
    // -450 gives -90 and then 270.
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

OpacityGroup& VTNode::GetOpacityGroup() const {
    // Even a plain Opacity() read gets here and attaches the group, despite being const.
    if (!_opacityGroup) {
        _opacityGroup = Handle<OpacityGroup>(&GetObject().GetOrAdd<OpacityGroup>());
    }
    return *_opacityGroup;
}

float VTNode::Opacity() const {
    return GetOpacityGroup().Alpha();
}

void VTNode::SetOpacity(float opacity) {
    GetOpacityGroup().SetAlpha(opacity);
}

lb::SortGroup& VTNode::GetSortGroup() const {
    if (!_sortGroup) {
        _sortGroup = Handle<lb::SortGroup>(&GetObject().GetOrAdd<lb::SortGroup>());
    }
    return *_sortGroup;
}

void VTNode::SetSortingLayerName(std::string_view layer) {
    GetSortGroup().SetSortingLayer(layer);
}

void VTNode::SetOrder(int order) {
    GetSortGroup().SetOrder(order);
}

void VTNode::RemoveAllChildren() {
    Object& object = GetObject();
    // Counting upwards relies on Destroy() leaving the child in the tree until the frame ends; if
    // it shrank the list at once, every second child would be skipped.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        object.Child(i).Destroy();
    }
}

void VTNode::StopAllActions() {
    // Tweens are owned by the object they move; the group's fades by the object too.
    KillTweens(&GetObject());
}

bool VTNumber::IsFloatEqual(float a, float b) {
    float larger = std::max(std::fabs(a), std::fabs(b));
    // The tolerance is relative: 1000 and 1000.0005 are equal (0.001 allowed), 1 and 1.00001 are
    // not. The tiny floor makes 0 equal 0, since the comparison below is strict.
    float tolerance = std::max(1e-6f * larger, std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(a - b) < tolerance;
}

void VTAnimationUtil::PauseAnimtion() {
    World::Instance().SetTimeScale(0.0f);
}

void VTAnimationUtil::ResumeAnimation() {
    // Sets exactly 1, whatever the scale was before the pause.
    World::Instance().SetTimeScale(1.0f);
}

}  // namespace lb
