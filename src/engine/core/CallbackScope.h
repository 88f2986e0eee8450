#pragma once
// Marks a callback of an owner as running. The frame loop opens one around every timer, tween callback, event
// listener and pointer event it delivers, for the owner of that work; code that raises events its listeners may
// answer by destroying it opens one for itself. While one is open, `DestroyNow()` of the owner's object (or of an
// object above it) only marks it dying; it goes when the last such callback returns. `Event::Raise` reports
// whether the owner of the innermost open scope survived the delivery.
//
//   CallbackScope running(this);
//   if (!OnWillClose.Raise(this)) {
//       return;  // a listener ended this popup: touch nothing of it
//   }

#include "engine/core/Handle.h"

namespace lb {

class CallbackScope {
  public:
    explicit CallbackScope(Tracked* owner);
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

    // True while the owner is not being destroyed.
    bool OwnerLive() const;
    // The innermost open scope on this thread, or null.
    static const CallbackScope* Innermost();

  private:
    Tracked* _owner;
    const CallbackScope* _outer;
};

}  // namespace lb
