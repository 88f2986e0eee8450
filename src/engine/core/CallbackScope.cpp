#include "engine/core/CallbackScope.h"

namespace lb {

namespace {
thread_local const CallbackScope* t_innermost = nullptr;
}

CallbackScope::CallbackScope(Tracked* owner) : _owner(owner), _outer(t_innermost) {
    if (_owner) {
        _owner->EnterCallback();
    }
    t_innermost = this;
}

CallbackScope::~CallbackScope() {
    t_innermost = _outer;
    if (_owner) {
        // Last: leaving may end the owner, if its destruction was asked for meanwhile.
        _owner->LeaveCallback();
    }
}

bool CallbackScope::OwnerLive() const {
    return _owner && !_owner->IsDying();
}

const CallbackScope* CallbackScope::Innermost() {
    return t_innermost;
}

}  // namespace lb
