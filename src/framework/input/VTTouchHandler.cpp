/*
 * Sorts each frame's touches by phase and calls the matching handler method. A finger that
 * OnTouchBegan accepts gets a record in a map keyed by finger id; later phases look it up, refresh
 * it and pass it on, and the end or cancel removes it. Touches without a record are passed over.
 */
#include "framework/input/VTTouchHandler.h"

#include <vector>

namespace lb {

std::optional<int> VTTouch::FingerId() const {
    if (!_touch) {
        return std::nullopt;
    }
    return _touch->id;
}

glm::vec3 VTTouch::Location() const {
    // The engine converts each touch with the scene's camera as it polls, so the record keeps no camera.
    if (!_touch) {
        return glm::vec3(0.0f);
    }
    return {_touch->world, 0.0f};
}

bool VTTouch::IsSameTouch(const VTTouch* other) const {
    if (!other) {
        return false;
    }
    if (_isMouse && other->_isMouse) {
        return true;
    }
    const std::optional<int> mine = FingerId();
    // The check on mine comes first because two empty ids would compare equal, and records without
    // touch data must not match.
    return mine && other->FingerId() == mine;
}

void VTTouchHandler::BeginTouch(const std::shared_ptr<VTTouch>& touch) {
    if (!touch) {
        return;
    }
    if (touch->IsMouse()) {
        _currentMouseTouch = touch;
    } else if (const std::optional<int> id = touch->FingerId()) {
        // A record already held under the same id is replaced.
        _currentTouches[*id] = touch;
    }
}

std::shared_ptr<VTTouch> VTTouchHandler::GetTouch(const lb::Touch& touch) const {
    const auto found = _currentTouches.find(touch.id);
    return found == _currentTouches.end() ? nullptr : found->second;
}

void VTTouchHandler::EndTouch(const VTTouch* touch) {
    if (!touch) {
        return;
    }
    if (touch->IsMouse()) {
        _currentMouseTouch.reset();
    } else if (const std::optional<int> id = touch->FingerId()) {
        _currentTouches.erase(*id);
    }
}

void VTTouchHandler::CancelAllTouches() {
    // Swapped out first: a handler may begin or end touches from inside its cancel call.
    std::map<int, std::shared_ptr<VTTouch>> cancelled;
    cancelled.swap(_currentTouches);
    for (auto& [id, touch] : cancelled) {
        OnTouchCancelled(*touch);
    }
}

void VTTouchHandler::UpdateInput() {
    const Input& input = GetWorld().GetInput();
    // A copy: a call below may end this handler's frame work or change the engine's list.
    const std::vector<lb::Touch> touches = input.Touches();
    // No touches are left but records remain, so their end was not handled here; cancelling keeps
    // them from lingering.
    if (touches.empty()) {
        if (!_currentTouches.empty()) {
            CancelAllTouches();
        }
        return;
    }
    Handle<VTTouchHandler> alive = this;
    for (const lb::Touch& t : touches) {
        // Asked before each touch, so the loop stops if this handler has gone since the previous
        // one.
        if (!alive.Get()) {
            return;
        }
        if (_swallowTouch && t.overUi) {
            continue;
        }
        if (t.phase == TouchPhase::Began) {
            auto touch = std::make_shared<VTTouch>(t, false);
            // Stored only once accepted, so during OnTouchBegan GetTouch does not yet find the new
            // record.
            if (OnTouchBegan(*touch)) {
                BeginTouch(touch);
            }
            continue;
        }
        // This shared pointer keeps the record alive even if a callback ends the touch itself.
        const std::shared_ptr<VTTouch> tracked = GetTouch(t);
        if (!tracked) {
            continue;
        }
        // Refreshed before the callbacks, so Location gives them this frame's position.
        tracked->UpdateTouch(t);
        if (t.IsMove()) {
            OnTouchMoved(*tracked);
        } else if (t.phase == TouchPhase::Ended) {
            OnTouchEnded(*tracked);
            EndTouch(tracked.get());
        } else if (t.phase == TouchPhase::Cancelled) {
            OnTouchCancelled(*tracked);
            EndTouch(tracked.get());
        }
    }
}

}  // namespace lb
