/*
 * Moves a content object under a viewport in response to drags, the wheel and its own momentum.
 * Pointer handlers set the position directly, while LateUpdate runs the glide and the elastic
 * return, samples the drag speed and reports changes. Offset is the shared rule for the edges: it
 * tells how far content must shift to cover the view again, and each movement type decides how to
 * apply that. Moves made here go through SetContentPosition, which holds an axis that may not
 * scroll.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace lb {
namespace {

// How hard the edge pulls back on content dragged past it.
float EdgeResistance(float overStretch, float viewSize) {
    // Guards the division below; a view without size gives no stretch.
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The visible stretch grows ever more slowly and stays below the view's size: 100 past the
    // edge of a 200 view shows about 43. The sign follows the input.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards the target, as used for the elastic return.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smoothing time is zero. The caller must still pass a dt above
    // zero, as it is a divisor further down.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has passed the target; it then lands exactly there and the velocity
    // becomes zero.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

// Below this speed (canvas units a second) the content is taken to be at rest.
constexpr float kRestSpeed = 1.0f;

}  // namespace

Object& ScrollView::Viewport() const {
    Object* v = _viewport.Get();
    return v ? *v : GetObject();
}

// Measured in the viewport, which stays put while the content moves, so the content's own motion
// does not feed back into the drag.
glm::vec2 ScrollView::PointerInViewport(const PointerEvent& event) const {
    return Viewport().WorldToLocal(event.world);
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    const Rect r = Viewport().LocalRect();
    return {r.min, r.max};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
    Object* content = _content.Get();
    if (!content) {
        return ViewBounds();
    }
    const Rect local = content->LocalRect();
    const glm::vec2 scale(content->LocalScale());
    const glm::vec2 at = content->LocalPosition2D();
    // Brings the content's rectangle into its parent's space by scale and position; rotation plays
    // no part.
    Bounds b{at + local.min * scale, at + local.max * scale};
    // A content smaller than the view is treated as the view's size, around its pivot.
    const Bounds view = ViewBounds();
    const glm::vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float missing = (view.max[axis] - view.min[axis]) - (b.max[axis] - b.min[axis]);
        if (missing > 0.0f) {
            // The missing size is shared out by the pivot: content 100 tall in a 400 view with its
            // pivot at the top gains all 300 below, so it rests against the top edge.
            b.min[axis] -= missing * pivot[axis];
            b.max[axis] += missing * (1.0f - pivot[axis]);
        }
    }
    return b;
}

// The correction needed after the content has moved by delta, zero on an axis that is covered or
// locked. Content bounds are at least as large as the view, so a gap can open at only one end of
// an axis.
glm::vec2 ScrollView::Offset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (_movement == MovementType::Unrestricted) {
        return offset;
    }
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    const bool axes[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) {
            continue;
        }
        const float min = content.min[axis] + delta[axis];
        const float max = content.max[axis] + delta[axis];
        if (min > view.min[axis] + 0.001f) {
            offset[axis] = view.min[axis] - min;
        } else if (max < view.max[axis] - 0.001f) {
            offset[axis] = view.max[axis] - max;
        }
    }
    return offset;
}

void ScrollView::KillTweensOfContent() {
    if (Object* content = _content.Get()) {
        KillTweens(content);  // a running scroll-to stops under the finger
    }
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    Object* content = _content.Get();
    if (!content) {
        return;
    }
    // Without content the drag never starts, so the later drag and end events are ignored and no
    // end is raised without a begin.
    _velocity = glm::vec2(0.0f);
    _dragging = true;
    _pointerStart = PointerInViewport(event);
    _contentStart = content->AnchoredPosition();
    KillTweensOfContent();
    OnBeginDragged.Raise();
}

void ScrollView::OnDrag(PointerEvent& event) {
    Object* content = _content.Get();
    if (!_dragging || !content) {
        return;
    }
    const glm::vec2 delta = PointerInViewport(event) - _pointerStart;
    // Worked out from the start of the drag rather than step by step, so resistance does not build
    // up and the content returns with the finger.
    glm::vec2 position = _contentStart + delta;
    const glm::vec2 offset = Offset(position - content->AnchoredPosition());
    position += offset;
    if (_movement == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // Adding the offset has put the content back at the edge; this lets it out again
                // by the damped amount.
                position[axis] -= EdgeResistance(offset[axis], view.max[axis] - view.min[axis]);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEvent&) {
    if (!_dragging) {
        return;
    }
    _dragging = false;
    OnEndDragged.Raise();
}

void ScrollView::OnScroll(PointerEvent&, glm::vec2 delta) {
    Object* content = _content.Get();
    if (!content || _dragging) {
        return;
    }
    // A wheel on a list that only scrolls one way moves it that way.
    if (_vertical && !_horizontal && delta.y == 0.0f) {
        delta = {0.0f, delta.x};
    } else if (_horizontal && !_vertical && delta.x == 0.0f) {
        delta = {delta.y, 0.0f};
    }
    KillTweensOfContent();
    _velocity = glm::vec2(0.0f);
    glm::vec2 position = content->AnchoredPosition() + delta * _wheelSensitivity;
    if (_movement != MovementType::Unrestricted) {
        position += Offset(position - content->AnchoredPosition());  // the wheel never stretches the edge
    }
    SetContentPosition(position);
}

void ScrollView::SetContentPosition(glm::vec2 position) {
    Object* content = _content.Get();
    if (!content) {
        return;
    }
    const glm::vec2 current = content->AnchoredPosition();
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
    }
}

void ScrollView::LateUpdate(float) {
    Object* content = _content.Get();
    if (!content) {
        return;
    }
    const float dt = GetWorld().Time().realDeltaSeconds;
    // The gap at the current position, which can also appear when the content or view changes size
    // while at rest.
    const glm::vec2 offset = Offset(glm::vec2(0.0f));
    if (!_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (_movement == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                // The glide's velocity is handed to the spring, so content thrown past the edge
                // runs on a little before it returns.
                position[axis] = SpringTowards(position[axis], position[axis] + offset[axis], speed, _elasticity, dt);
                if (std::abs(speed) < kRestSpeed) {
                    speed = 0.0f;
                }
                _velocity[axis] = speed;
            } else if (_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135.
                _velocity[axis] *= std::pow(_deceleration, dt);
                if (std::abs(_velocity[axis]) < kRestSpeed) {
                    _velocity[axis] = 0.0f;
                }
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (_movement == MovementType::Clamped) {
            position += Offset(position - content->AnchoredPosition());
        }
        SetContentPosition(position);
    }
    const glm::vec2 now = content->AnchoredPosition();
    if (_dragging && _inertia && dt > 0.0f && _hasPrevious) {
        const glm::vec2 fresh = (now - _previous) / dt;
        // Blends towards the newest speed, about a sixth of the way in a 1/60 s frame, so one
        // jerky frame does not decide the throw after release.
        _velocity += (fresh - _velocity) * std::min(1.0f, dt * 10.0f);
    }
    // Compares positions between frames, so moves by tweens or other code are reported too, at
    // most once per call. The first call only records where the content is.
    if (!_hasPrevious || now != _previous) {
        const bool notify = _hasPrevious;
        _previous = now;
        _hasPrevious = true;
        if (notify) {
            OnValueChanged.Raise(NormalizedPosition());
        }
    }
}

glm::vec2 ScrollView::NormalizedPosition() const {
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
        // Content no larger than the view has no range and reports 0.
        result[axis] = range > 0.0f ? (view.min[axis] - content.min[axis]) / range : 0.0f;
    }
    return result;
}

void ScrollView::SetNormalizedPosition(glm::vec2 normalized) {
    Object* content = _content.Get();
    if (!content) {
        return;
    }
    const Bounds contentBounds = ContentBounds();
    const Bounds view = ViewBounds();
    glm::vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (contentBounds.max[axis] - contentBounds.min[axis]) - (view.max[axis] - view.min[axis]);
        // With content 1000 tall in a 400 view the range is 600, so 1 puts the content's bottom
        // 600 below the view's and its top edges meet. Values outside 0..1 are not limited here.
        const float wantedMin = view.min[axis] - normalized[axis] * std::max(0.0f, range);
        position[axis] += wantedMin - contentBounds.min[axis];
    }
    _velocity = glm::vec2(0.0f);
    SetContentPosition(position);
}

}  // namespace lb
