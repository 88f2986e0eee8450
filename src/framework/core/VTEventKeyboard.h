#pragma once
// The back key (Escape on the desktop): each press goes to the most recently registered listener first,
// until one consumes it. Listeners are popups and scenes, registered with the input of the running world,
// which offers the key as it arrives; a destroyed listener is skipped.

#include <cstddef>

namespace lb {

class World;

class IKeyboardEvent {
  public:
    virtual ~IKeyboardEvent() = default;
    // True when the listener consumed the key.
    virtual bool OnKeyBackClicked() = 0;
};

class VTEventKeyboard {
  public:
    // The listener must be an engine object or component, so that its end is noticed.
    static void AddListener(IKeyboardEvent* listener);
    static void RemoveListener(IKeyboardEvent* listener);
    static bool Contains(IKeyboardEvent* listener);
    static std::size_t ListenerCount();
    // One press of the back key, as the input gives it; true when a listener consumed it.
    static bool DispatchBackKey();
};

}  // namespace lb
