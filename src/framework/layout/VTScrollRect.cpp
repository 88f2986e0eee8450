/*
 * Adds sizing, drag callbacks and centred scrolling on top of ScrollView. The size helpers act on
 * the object set as the layout rect, or on the component's own object while none is set.
 * ScrollToPosition turns a content position into an anchored position, moves the content there at
 * once or by tween, and then raises OnValueChanged; a drag that begins meanwhile kills that tween.
 */
#include "framework/layout/VTScrollRect.h"

#include <algorithm>
#include <string>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace lb {

VTScrollRect& VTScrollRect::Create(std::string_view name, Object* parent) {
    Object& o = World::Instance().CreateObject(std::string(name.empty() ? "VTScrollRect" : name), parent);
    o.EnsureRect();
    return o.Add<VTScrollRect>();
}

Object& VTScrollRect::LayoutRect() const {
    Object* rect = _rectTransform.Get();
    return rect ? *rect : GetObject();
}

float VTScrollRect::Width() const {
    return LayoutRect().SizeDelta().x;
}

void VTScrollRect::SetWidth(float width) {
    Object& rect = LayoutRect();
    if (rect.HasRect()) {
        rect.SetSizeDelta({width, rect.SizeDelta().y});
    }
}

float VTScrollRect::Height() const {
    return LayoutRect().SizeDelta().y;
}

void VTScrollRect::SetHeight(float height) {
    Object& rect = LayoutRect();
    if (rect.HasRect()) {
        rect.SetSizeDelta({rect.SizeDelta().x, height});
    }
}

bool VTScrollRect::Active() const {
    return GetObject().ActiveSelf();
}

void VTScrollRect::SetActive(bool active) {
    GetObject().SetActive(active);
}

void VTScrollRect::ScrollToPosition(glm::vec2 target, bool animated, float seconds, Ease ease) {
    Object* content = Content();
    if (!content) {
        return;
    }
    const bool vertical = Vertical();
    const bool horizontal = !vertical && Horizontal();
    const glm::vec2 view = Viewport().SizeDelta();
    const glm::vec2 size = content->SizeDelta();
    // Distance from the content's start to the view's start, clamped at both ends. With a view of
    // 600 and content of 2000, a target of 900 gives 600, a target of 200 gives 0 and one of 1900
    // gives 1400. Content shorter than the view gives 0.
    const auto distance = [](float t, float v, float c) {
        const float h = v / 2.0f;
        if (t <= h) {
            return 0.0f;
        }
        if (c - t <= h) {
            return std::max(0.0f, c - v);
        }
        return t - h;
    };
    glm::vec2 position = target;
    const glm::vec2 current = content->AnchoredPosition();
    if (vertical) {
        const float d = distance(target.y, view.y, size.y);
        // Converts the distance to the anchored position for the content's pivot and anchor. With
        // both at 1 the two corrections vanish and y equals the distance.
        position = {current.x, d - (1.0f - content->Pivot().y) * size.y + (1.0f - content->AnchorMax().y) * view.y};
    } else if (horizontal) {
        const float d = distance(target.x, view.x, size.x);
        position = {-(d - content->Pivot().x * size.x + content->AnchorMax().x * view.x), current.y};
    }
    // Listeners get the normalized position of the end value, also when it is tweened there.
    KillTweens(content);
    // The content is put at its end position first because NormalizedPosition is read from where
    // it stands; an animated scroll then returns it to its start before the tween begins.
    content->SetAnchoredPosition(position);
    const glm::vec2 normalized = NormalizedPosition();
    if (animated) {
        content->SetAnchoredPosition(current);
        MoveAnchoredTo(content, position, seconds).Ease(ease);
    }
    OnValueChanged.Raise(normalized);
}

// The engine reports only the primary button to pointer handlers, so every drag here is a primary one.
void VTScrollRect::OnBeginDrag(PointerEvent& event) {
    ScrollView::OnBeginDrag(event);
    if (Object* content = Content()) {
        KillTweens(content);
    }
    if (OnBeginDragCallback) {
        OnBeginDragCallback();
    }
}

void VTScrollRect::OnEndDrag(PointerEvent& event) {
    ScrollView::OnEndDrag(event);
    if (OnEndDragCallback) {
        OnEndDragCallback();
    }
}

}  // namespace lb
