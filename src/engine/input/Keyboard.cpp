#include "engine/input/Keyboard.h"

#include "engine/core/Owner.h"

namespace lb {
namespace {

// The engine runs on the main thread only.
OwnerRef& Holder() {
    static OwnerRef holder;
    return holder;
}

}  // namespace

void Keyboard::Take(const Tracked* field) {
    Holder() = field ? OwnerRef(field) : OwnerRef();
}

void Keyboard::Release(const Tracked* field) {
    if (Holder().Is(field)) {
        Holder() = OwnerRef();
    }
}

void Keyboard::Reset() {
    Holder() = OwnerRef();
}

bool Keyboard::Wanted() {
    return Holder().IsLive();
}

}  // namespace lb
