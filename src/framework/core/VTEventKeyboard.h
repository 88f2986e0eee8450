#pragma once
// The back key (Escape on the desktop): each press is offered to the most recently registered listener
// first, until one consumes it. Listeners are popups and scenes; a destroyed one is skipped.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace lb {

class World;

class IKeyboardEvent {
  public:
    virtual ~IKeyboardEvent() = default;
    // True when the listener consumed the key.
    virtual bool OnKeyBackClicked() = 0;
};

class VTEventKeyboard final : public Component {
  public:
    static constexpr const char* kObjectName = "VTEventKeyboard";

    // On a persistent object of the registered world, made on first use; null without a world.
    static VTEventKeyboard* Instance();
    static VTEventKeyboard* InstanceIn(World& world);

    // The listener must be an engine object or component, so that its end is noticed.
    void AddListener(IKeyboardEvent* listener);
    void RemoveListener(IKeyboardEvent* listener);
    bool Contains(IKeyboardEvent* listener) const;
    std::size_t ListenerCount() const;

    // One press of the back key; true when a listener consumed it. The input layer calls it.
    bool DispatchBackKey();

  private:
    struct Entry {
        IKeyboardEvent* listener = nullptr;
        Handle<Tracked> alive;
    };

    void DropDead();

    std::vector<Entry> _listeners;
};

}  // namespace lb
