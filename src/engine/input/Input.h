#pragma once
// Touches and keys. The platform feeds raw pointer and key events; each frame the loop turns them into a
// polled touch list with phases (the mouse is one more finger, while a button is held), sends pointer
// events to the user interface under each finger, and offers the back key (Escape) to its listeners.
//
// A held finger reports a move (Moved or Stationary) every frame, and at least once even when its press
// and release arrive in the same frame: Began, then a move, then Ended, on three frames.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Owner.h"
#include "engine/input/Pointer.h"

namespace lb {

class World;
class Object;

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 screen{0.0f};  // pixels, y down
    glm::vec2 world{0.0f};
    glm::vec2 screenDelta{0.0f};
    bool overUi = false;  // a user-interface graphic that takes touches lies under it
    bool IsMove() const { return phase == TouchPhase::Moved || phase == TouchPhase::Stationary; }
    bool IsEnd() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

enum class Key : std::uint8_t { Back, Backspace, Delete, Enter, Left, Right, Home, End };

inline constexpr int kMouseFinger = -1;

// Offers the back key to listeners, the last registered first, until one takes it.
class BackKeyDispatcher {
  public:
    // One listener per owner; adding it again keeps its place.
    void Add(const Tracked* owner, std::function<bool()> onBack);
    void Remove(const Tracked* owner);
    bool Contains(const Tracked* owner) const;
    std::size_t Count() const { return _listeners.size(); }
    // True when a listener took the key.
    bool Dispatch();

  private:
    struct Listener {
        OwnerRef owner;
        std::function<bool()> onBack;
    };
    std::vector<Listener> _listeners;
};

class Input {
  public:
    explicit Input(World& world);
    ~Input();

    // Raw events from the platform, in screen pixels (y down).
    void PointerDown(int finger, glm::vec2 screen);
    void PointerMove(int finger, glm::vec2 screen);
    void PointerUp(int finger, glm::vec2 screen);
    void PointerCancel(int finger);
    void KeyDown(Key key);
    // The mouse wheel at a screen point; delta in canvas units (y up: content moves up).
    void Wheel(glm::vec2 screen, glm::vec2 delta);
    void TextTyped(std::string utf8);

    // This frame's touches, in the order the fingers went down.
    const std::vector<Touch>& Touches() const { return _touches; }
    const Touch* Find(int finger) const;
    bool IsOverUi(int finger) const;
    bool KeyPressed(Key key) const;  // went down this frame
    int KeyPresses(Key key) const;   // how often
    const std::string& TypedText() const { return _typed; }
    BackKeyDispatcher& BackKey() { return _backKey; }

    // The object whose graphic is topmost at a screen point and takes touches; none when there is none.
    Object* Pick(glm::vec2 screen, bool* overUi = nullptr, bool* interactable = nullptr);

    // Keyboard focus for text input (a widget sets it; none when cleared).
    void SetFocus(const Tracked* owner) { _focus = owner; }
    bool HasFocus(const Tracked* owner) const { return _focus.Is(owner) && _focus.IsLive(); }

    // Run by the frame loop.
    void Dispatch();

  private:
    struct RawEvent {
        enum Kind : std::uint8_t { Down, Move, Up, Cancel } kind;
        int finger;
        glm::vec2 screen;
    };
    struct Finger {
        int id = 0;
        glm::vec2 screen{0.0f};
        glm::vec2 lastScreen{0.0f};
        glm::vec2 pressScreen{0.0f};
        TouchPhase phase = TouchPhase::Began;
        bool fresh = true;
        bool moved = false;  // has reported a move since it began
        bool releasePending = false;
        bool cancelPending = false;
        PointerState pointer;
    };

    void DispatchPointer(Finger& finger, Touch& touch);

    World* _world;
    std::vector<RawEvent> _events;
    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;
    std::vector<Handle<Object>> _hoverScratch;
    std::vector<Key> _keys;
    std::vector<Key> _pendingKeys;
    struct WheelEvent {
        glm::vec2 screen;
        glm::vec2 delta;
    };
    std::vector<WheelEvent> _wheel;
    std::string _typed;
    std::string _pendingTyped;
    BackKeyDispatcher _backKey;
    OwnerRef _focus;
};

}  // namespace lb
