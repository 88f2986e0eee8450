#pragma once
// The owner named by a timer, tween, routine, thread post or listener: the work ends when the owner is destroyed
// or recycled. Work always names one; a literal null does not compile, and work given an owner that is already
// gone never runs. Jobs that must outlive every scene name a `NamedOwner`.

#include <cstddef>
#include <cstdint>

#include "engine/core/Handle.h"

namespace lb {

class OwnerRef {
  public:
    OwnerRef() = default;
    OwnerRef(std::nullptr_t) = delete;
    OwnerRef(const Tracked* owner)  // NOLINT: implicit, so that `this` names the owner
        : _owner(owner), _epoch(owner ? owner->WorkEpoch() : 0) {}
    OwnerRef(const Tracked& owner) : OwnerRef(&owner) {}

    bool IsLive() const {
        Tracked* owner = _owner.Get();
        return owner && !owner->IsDying() && owner->WorkEpoch() == _epoch;
    }
    Tracked* Get() const { return _owner.Get(); }
    bool Is(const Tracked* other) const { return other && _owner == Handle<Tracked>(other); }
    bool IsEmpty() const { return _owner.Gen() == 0; }

  private:
    Handle<Tracked> _owner;
    std::uint32_t _epoch = 0;
};

}  // namespace lb
