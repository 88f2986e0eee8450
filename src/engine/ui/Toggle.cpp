/*
 * Keeps the state of toggles, their groups and sliders, and the objects that display it. Taps and
 * code both end in a private Set, which changes the value, updates the display and then raises the
 * event if asked to. A toggle and its group call each other: the toggle reports that it is coming
 * on, and the group switches the others off through their own Set.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"

namespace lb {

void Toggle::SetGroup(Handle<ToggleGroup> group) {
    if (ToggleGroup* old = _group.Get()) {
        old->Leave(*this);
    }
    _group = group;
    if (ToggleGroup* g = _group.Get()) {
        g->Join(*this);
        // A toggle that joins while on displaces the group's current one, without raising events.
        if (_on) {
            g->TurnedOn(*this, false);
        }
    }
}

void Toggle::SetMark(Handle<Object> mark) {
    _mark = mark;
    ShowMark();
}

void Toggle::OnEnable() {
    ShowMark();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get()) {
        g->Leave(*this);
    }
}

void Toggle::OnPointerClick(PointerEvent& event) {
    if (!_interactable || !event.interactable) {
        return;
    }
    ToggleGroup* g = _group.Get();
    // This rule holds for taps only; SetIsOn from code can still leave the group with none on.
    if (_on && g && !g->AllowsSwitchOff()) {
        return;  // a group keeps one on
    }
    SetIsOn(!_on);
}

void Toggle::Set(bool on, bool notify) {
    if (_on == on) {
        return;
    }
    if (on) {
        if (ToggleGroup* g = _group.Get()) {
            // Runs while _on is still false, so listeners of the old toggle do not yet see two on.
            // Switching the old one off does not come back to the group, as only turning on does.
            g->TurnedOn(*this, notify);  // the old one goes off first
        }
    }
    _on = on;
    ShowMark();
    if (notify) {
        OnValueChanged.Raise(_on);
    }
}

void Toggle::ShowMark() {
    if (Object* mark = _mark.Get()) {
        mark->SetActive(_on);
    }
}

// The first one on in joining order, or null when none is.
Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : _toggles) {
        if (t && t->IsOn()) {
            return t.Get();
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllOff(bool notify) {
    // Goes by index and reads the size anew at each step, because a listener may make toggles join
    // or leave, which would invalidate iterators.
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        if (Toggle* t = _toggles[i].Get()) {
            t->Set(false, notify);
        }
    }
}

void ToggleGroup::Join(Toggle& toggle) {
    Handle<Toggle> h(&toggle);
    if (std::find(_toggles.begin(), _toggles.end(), h) == _toggles.end()) {
        _toggles.push_back(h);
    }
}

void ToggleGroup::Leave(Toggle& toggle) {
    const Handle<Toggle> h(&toggle);
    // Handles whose toggle is gone are dropped along the way.
    _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(), [&](const auto& t) { return !t || t == h; }),
                   _toggles.end());
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify) {
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        Toggle* other = _toggles[i].Get();
        if (other && other != &toggle && other->IsOn()) {
            other->Set(false, notify);
        }
    }
}

void Slider::SetRange(float min, float max) {
    // Accepts the ends in either order; std::clamp in Set needs _min not above _max.
    _min = std::min(min, max);
    _max = std::max(min, max);
    Set(_value, false);
}

void Slider::Set(float value, bool notify) {
    value = std::clamp(value, _min, _max);
    if (_whole) {
        value = std::round(value);
    }
    const bool changed = value != _value;
    _value = value;
    // Runs even for an unchanged value, since the range may have moved: 5 in 0 to 10 stands at
    // 0.5, in 0 to 20 at 0.25.
    Show();
    if (changed && notify) {
        OnValueChanged.Raise(_value);
    }
}

void Slider::FollowPointer(const PointerEvent& event) {
    if (!_interactable || !event.interactable) {
        return;
    }
    Object& o = GetObject();
    const Rect r = o.LocalRect();
    const glm::vec2 local = o.WorldToLocal(event.world);
    const int axis = _vertical ? 1 : 0;
    const float span = r.max[axis] - r.min[axis];
    // A rectangle without length gives the minimum. Otherwise, 50 along a length of 200 is 0.25,
    // which in a range of 10 to 20 sets 12.5.
    const float t = span > 0.0f ? std::clamp((local[axis] - r.min[axis]) / span, 0.0f, 1.0f) : 0.0f;
    SetValue(_min + (_max - _min) * t);
}

void Slider::OnPointerDown(PointerEvent& event) {
    FollowPointer(event);
}

void Slider::OnDrag(PointerEvent& event) {
    FollowPointer(event);
}

void Slider::Show() {
    const float t = Normalized();
    const int axis = _vertical ? 1 : 0;
    if (Object* fill = _fill.Get()) {
        glm::vec2 max = fill->AnchorMax();
        max[axis] = t;
        fill->SetAnchorMax(max);
    }
    if (Object* handle = _handle.Get()) {
        glm::vec2 min = handle->AnchorMin();
        glm::vec2 max = handle->AnchorMax();
        // Both anchors go to the same fraction, so the handle sits at a point, while the fill
        // above moves only its far end.
        min[axis] = t;
        max[axis] = t;
        handle->SetAnchors(min, max);
    }
}

}  // namespace lb
