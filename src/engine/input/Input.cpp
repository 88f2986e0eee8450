/*
 * Turns queued pointer, wheel, key and text input into per-frame touches and calls on the scene's
 * pointer handlers. The entry points only store what arrives; Dispatch folds it into one state per
 * finger, builds the draw order and hands each finger to DispatchPointer. That picks the topmost
 * object under the finger and keeps the pressed, dragged and hovered objects in the finger's
 * PointerState, so later phases reach the objects chosen at the press. Wheel events share the same
 * picking, and the back key is offered last.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/CallbackScope.h"
#include "engine/core/Guard.h"
#include "engine/input/HitShape.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"

namespace lb {
namespace {

// How far a finger travels, in canvas units, before a press becomes a drag.
constexpr float kDragThreshold = 12.0f;

// Climbs from the given object, itself included, to the nearest one with an active handler, or one
// that wants drags when asked. A null start gives null, which lets callers pass a missed pick or
// the parent of a root.
Object* HandlerObject(Object* from, bool wantsDrag) {
    for (Object* o = from; o; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* h = dynamic_cast<PointerHandler*>(&o->ComponentAt(i));
            if (h && h->IsActiveAndEnabled() && (!wantsDrag || h->WantsDrag())) {
                return o;
            }
        }
    }
    return nullptr;
}

// Calls every active handler on one object, each under its own guard, so an exception in one is
// reported and the next still runs.
template <class F>
void Send(Object* target, bool dragOnly, F&& call) {
    if (!target) {
        return;
    }
    Handle<Object> alive(target);
    // A handler may destroy the object or change its components, so liveness and the component
    // count are checked again before each step.
    for (std::size_t i = 0; alive.IsLive() && i < target->ComponentCount(); ++i) {
        auto* h = dynamic_cast<PointerHandler*>(&target->ComponentAt(i));
        if (h && h->IsActiveAndEnabled() && (!dragOnly || h->WantsDrag())) {
            CallbackScope running(h);
            Guarded("pointer event", [&] { call(*h); });
        }
    }
}

}  // namespace

// Casts a ray from the point towards positive x and flips the result at each edge it crosses. In
// the square (0,0) (2,0) (2,2) (0,2), the point (1,1) crosses only the edge at x = 2 and is
// inside; (3,1) crosses none. With no points the loop never runs and the answer is false.
bool HitShape::Contains(glm::vec2 p) const {
    bool inside = false;
    for (std::size_t i = 0, j = _points.size() - 1; i < _points.size(); j = i++) {
        const glm::vec2 a = _points[i];
        const glm::vec2 b = _points[j];
        // The first test passes only when the ends lie on different sides of p.y, so b.y - a.y is
        // never zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Back key.

void BackKeyDispatcher::Add(const Tracked* owner, std::function<bool()> onBack) {
    // Adding a live owner again changes nothing: it keeps its first callback and its place in the
    // order.
    if (!owner || !onBack || Contains(owner)) {
        return;
    }
    _listeners.push_back(Listener{OwnerRef(owner), std::move(onBack)});
}

void BackKeyDispatcher::Remove(const Tracked* owner) {
    // Entries of dead or recycled owners are dropped here too, whoever is being removed.
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                    [&](const Listener& l) { return l.owner.Is(owner) || !l.owner.IsLive(); }),
                     _listeners.end());
}

bool BackKeyDispatcher::Contains(const Tracked* owner) const {
    return std::any_of(_listeners.begin(), _listeners.end(),
                       [&](const Listener& l) { return l.owner.Is(owner) && l.owner.IsLive(); });
}

// Asks listeners from the newest to the oldest until one returns true.
bool BackKeyDispatcher::Dispatch() {
    // The list is read afresh at each step: a listener may register or leave while it is asked.
    for (std::size_t step = _listeners.size(); step-- > 0;) {
        // The list may have shrunk during the previous callback, leaving this index past its end.
        if (step >= _listeners.size()) {
            continue;
        }
        if (!_listeners[step].owner.IsLive()) {
            continue;
        }
        // Called through a copy, because the listener may remove itself and so destroy the stored
        // function while it runs.
        const std::function<bool()> onBack = _listeners[step].onBack;
        // Stays false when the callback throws, so the next older listener is asked.
        bool taken = false;
        Guarded("back key", [&] { taken = onBack(); });
        if (taken) {
            return true;
        }
    }
    return false;
}

// Input.

Input::Input(World& world) : _world(&world) {}
Input::~Input() = default;

void Input::PointerDown(int finger, glm::vec2 screen) {
    _events.push_back({RawEvent::Down, finger, screen});
}
void Input::PointerMove(int finger, glm::vec2 screen) {
    _events.push_back({RawEvent::Move, finger, screen});
}
void Input::PointerUp(int finger, glm::vec2 screen) {
    _events.push_back({RawEvent::Up, finger, screen});
}
void Input::PointerCancel(int finger) {
    _events.push_back({RawEvent::Cancel, finger, {}});
}
void Input::KeyDown(Key key) {
    _pendingKeys.push_back(key);
}
void Input::Wheel(glm::vec2 screen, glm::vec2 delta) {
    _wheel.push_back({screen, delta});
}

void Input::TextTyped(std::string utf8) {
    _pendingTyped += utf8;
}

// The pointer leads into the touch list, which Dispatch clears and refills, so it must not be kept
// across frames.
const Touch* Input::Find(int finger) const {
    for (const auto& t : _touches) {
        if (t.id == finger) {
            return &t;
        }
    }
    return nullptr;
}

bool Input::IsOverUi(int finger) const {
    const Touch* t = Find(finger);
    return t && t->overUi;
}

bool Input::KeyPressed(Key key) const {
    return std::find(_keys.begin(), _keys.end(), key) != _keys.end();
}

// Counts repeats, so two presses queued between dispatches give 2 where KeyPressed just gives
// true.
int Input::KeyPresses(Key key) const {
    return static_cast<int>(std::count(_keys.begin(), _keys.end(), key));
}

// Walks the draw order backwards, so what is drawn last is hit first. An item that is not
// interactable still takes the hit and hides what lies below; the flag only tells the caller. On a
// miss that flag is left untouched, so callers set it beforehand.
Object* Input::Pick(glm::vec2 screen, bool* overUi, bool* interactable) {
    const DrawOrder& order = _world->Order();
    const auto& items = order.Items();
    for (std::size_t i = items.size(); i-- > 0;) {
        const DrawItem& item = items[i];
        const Graphic* g = item.graphic;
        if (!g->RaycastTarget() || !item.blocksInput) {
            continue;
        }
        // Clip 0 means unclipped; otherwise a point outside the clip rectangle cannot hit, though
        // its edges count as inside.
        if (item.clip != 0) {
            const ClipRect& c = order.Clip(item.clip);
            if (screen.x < c.min.x || screen.x > c.max.x || screen.y < c.min.y || screen.y > c.max.y) {
                continue;
            }
        }
        // Undoes the item's screen transform so the shape is tested in local units; the third
        // coordinate of 1 makes the translation apply.
        const glm::vec2 local(glm::inverse(item.toScreen) * glm::vec3(screen, 1.0f));
        Object& object = g->GetObject();
        const auto* shape = object.Get<HitShape>();
        const bool hit = shape && shape->Enabled() ? shape->Contains(local) : g->HitTest(local);
        if (!hit) {
            continue;
        }
        if (overUi) {
            *overUi = object.GetInParent<Canvas>() != nullptr;
        }
        if (interactable) {
            *interactable = item.interactable;
        }
        return &object;
    }
    if (overUi) {
        *overUi = false;
    }
    return nullptr;
}

void Input::Dispatch() {
    // The swap takes what was queued since the last call; keys and text that arrive during the
    // callbacks below wait for the next one.
    _keys.clear();
    std::swap(_keys, _pendingKeys);
    _typed.clear();
    std::swap(_typed, _pendingTyped);

    // A finished finger stays through the frame that reports its end and goes here, before new
    // events are read, so a later press with the same id starts afresh.
    _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(),
                                  [](const Finger& f) {
                                      return !f.fresh &&
                                             (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Cancelled);
                                  }),
                   _fingers.end());
    for (const RawEvent& e : _events) {
        auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == e.finger; });
        switch (e.kind) {
            case RawEvent::Down:
                if (it == _fingers.end()) {
                    Finger f;
                    f.id = e.finger;
                    f.screen = f.lastScreen = f.pressScreen = e.screen;
                    _fingers.push_back(f);
                } else {
                    it->screen = e.screen;
                }
                break;
            case RawEvent::Move:
                // Moves, lifts and cancels of a finger that never went down are ignored.
                if (it != _fingers.end()) {
                    it->screen = e.screen;
                }
                break;
            case RawEvent::Up:
                if (it != _fingers.end()) {
                    it->screen = e.screen;
                    // Only noted here, since the phase is chosen below and a lift may have to wait
                    // behind Began.
                    it->releasePending = true;
                }
                break;
            case RawEvent::Cancel:
                if (it != _fingers.end()) {
                    it->cancelPending = true;
                }
                break;
        }
    }
    _events.clear();

    _touches.clear();
    for (Finger& f : _fingers) {
        // A finger begins where it went down, even when it moved (or lifted) within the same frame: a quick drag
        // on a slow frame must pick up what lies under the press, then move on the next frame.
        glm::vec2 at = f.screen;
        if (f.fresh) {
            f.phase = TouchPhase::Began;
            f.fresh = false;
            at = f.pressScreen;
        } else if (f.cancelPending) {
            f.phase = TouchPhase::Cancelled;
        } else if (f.releasePending && f.moved) {
            f.phase = TouchPhase::Ended;
        } else {
            f.phase = f.screen != f.lastScreen ? TouchPhase::Moved : TouchPhase::Stationary;
            // Set after any frame between press and lift, moving or not, and Ended requires it. A
            // finger pressed at x = 100 and lifted at x = 160 within one frame thus reports Began
            // at 100, Moved at 160 with a delta of 60, then Ended. A cancel does not wait for this
            // middle frame.
            f.moved = true;
        }
        Touch t;
        t.id = f.id;
        t.phase = f.phase;
        t.screen = at;
        t.screenDelta = at - f.lastScreen;
        t.world = _world->Screen().ScreenToWorld(at);
        f.lastScreen = at;
        _touches.push_back(t);
    }
    if (!_touches.empty()) {
        _world->Order().Build(*_world);
        // Touches were added in finger order, so one index names the same finger in both lists.
        for (std::size_t i = 0; i < _fingers.size() && i < _touches.size(); ++i) {
            DispatchPointer(_fingers[i], _touches[i]);
        }
    }
    if (!_wheel.empty()) {
        // With touches present the order was already built above and is reused.
        if (_touches.empty()) {
            _world->Order().Build(*_world);
        }
        for (const WheelEvent& w : _wheel) {
            bool interactable = true;
            Object* hit = Pick(w.screen, nullptr, &interactable);
            // The nearest ancestor with a handler that wants scrolling takes the event, and the
            // climb stops there.
            for (Object* o = hit; o; o = o->Parent()) {
                PointerHandler* taker = nullptr;
                for (std::size_t i = 0; i < o->ComponentCount() && !taker; ++i) {
                    auto* h = dynamic_cast<PointerHandler*>(&o->ComponentAt(i));
                    if (h && h->IsActiveAndEnabled() && h->WantsScroll()) {
                        taker = h;
                    }
                }
                if (taker) {
                    PointerEvent e;
                    e.finger = kMouseFinger;
                    e.screen = w.screen;
                    e.world = _world->Screen().ScreenToWorld(w.screen);
                    e.interactable = interactable;
                    Guarded("wheel", [&] { taker->OnScroll(e, w.delta); });
                    break;
                }
            }
        }
        _wheel.clear();
    }
    if (KeyPressed(Key::Back)) {
        _backKey.Dispatch();
    }
}

void Input::DispatchPointer(Finger& finger, Touch& touch) {
    PointerState& s = finger.pointer;
    bool interactable = true;
    Object* hit = Pick(touch.screen, &touch.overUi, &interactable);
    // Held as a handle because the callbacks below may destroy the object before the click test.
    const Handle<Object> hitHandle(hit);

    PointerEvent e;
    e.finger = touch.id;
    e.screen = touch.screen;
    e.world = touch.world;
    // On Began the stored position does not belong to this press, so the delta is forced to zero.
    e.worldDelta = touch.phase == TouchPhase::Began ? glm::vec2(0.0f) : touch.world - s.lastWorld;
    e.interactable = interactable;
    s.lastWorld = touch.world;

    // Enter and exit follow the handlers under the finger while it is down; on release they come last.
    auto hover = [&] {
        // The scratch list trades buffers with the hovered list, which avoids a new allocation on
        // each call.
        std::vector<Handle<Object>>& now = _hoverScratch;
        now.clear();
        if (!touch.IsEnd()) {
            for (Object* o = HandlerObject(hit, false); o; o = HandlerObject(o->Parent(), false)) {
                now.emplace_back(o);
            }
        }
        for (const auto& old : s.hovered) {
            if (old && std::find(now.begin(), now.end(), old) == now.end()) {
                Send(old.Get(), false, [&](PointerHandler& h) { h.OnPointerExit(e); });
            }
        }
        for (const auto& fresh : now) {
            if (fresh && std::find(s.hovered.begin(), s.hovered.end(), fresh) == s.hovered.end()) {
                Send(fresh.Get(), false, [&](PointerHandler& h) { h.OnPointerEnter(e); });
            }
        }
        std::swap(s.hovered, now);
    };
    if (!touch.IsEnd()) {
        hover();
    }
    switch (touch.phase) {
        case TouchPhase::Began:
            // Clears the previous press but keeps the hovered list, which hover() has just filled
            // for this touch.
            s = PointerState{{}, {}, std::move(s.hovered), false, touch.world, touch.world};
            s.pressed = HandlerObject(hit, false);
            // May be a different object from the pressed one: a button inside a draggable list
            // gets the press while the list gets the drag.
            s.dragTarget = HandlerObject(hit, true);
            e.pressed = s.pressed;
            e.pressWorld = s.pressWorld;
            e.pressScreen = finger.pressScreen;
            Send(s.pressed.Get(), false, [&](PointerHandler& h) { h.OnPointerDown(e); });
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            e.pressed = s.pressed;
            e.pressWorld = s.pressWorld;
            e.pressScreen = finger.pressScreen;
            // Makes the threshold independent of resolution. On a screen half the canvas height a
            // pixel is 2 units, so 6 pixels (12 units) is still a press and 7 (14 units) starts a
            // drag.
            const float unitsPerPixel = kCanvasHeight / _world->Screen().ScreenSize().y;
            if (!s.dragging && s.dragTarget &&
                glm::length(touch.screen - finger.pressScreen) * unitsPerPixel > kDragThreshold) {
                s.dragging = true;
                e.dragging = true;
                Send(s.dragTarget.Get(), true, [&](PointerHandler& h) { h.OnBeginDrag(e); });
            }
            e.dragging = s.dragging;
            if (s.dragging && touch.phase == TouchPhase::Moved) {
                Send(s.dragTarget.Get(), true, [&](PointerHandler& h) { h.OnDrag(e); });
            }
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            e.pressed = s.pressed;
            e.pressWorld = s.pressWorld;
            e.pressScreen = finger.pressScreen;
            e.dragging = s.dragging;
            Send(s.pressed.Get(), false, [&](PointerHandler& h) { h.OnPointerUp(e); });
            Object* still = hitHandle.Get();  // the up may have destroyed it
            // A click needs a real lift, no drag since the press, and a hit that still belongs to
            // the pressed object; a cancel gives only the up.
            if (touch.phase == TouchPhase::Ended && !s.dragging && still && s.pressed && still->IsChildOf(*s.pressed)) {
                Send(s.pressed.Get(), false, [&](PointerHandler& h) { h.OnPointerClick(e); });
            }
            if (s.dragging) {
                Send(s.dragTarget.Get(), true, [&](PointerHandler& h) { h.OnEndDrag(e); });
            }
            // The touch has ended, so the new list is empty and every object still hovered gets
            // its exit, before the state is wiped.
            hover();
            s = PointerState{};
            break;
        }
    }
}

}  // namespace lb
