/*
 * Calls either a function on a receiver component, skipped once the handle no longer finds it, or
 * a plain function; an unbound operation does nothing when called.
 */
#include "engine/template/Operation.h"

#include "engine/scene/Component.h"

namespace lb {

Operation::Operation(std::string name, const Component& receiver, std::function<void(Component&)> run)
    : _name(std::move(name)), _receiver(&receiver), _run(std::move(run)) {}

void Operation::operator()() const {
    if (_run) {
        if (Component* target = _receiver.Get()) {
            _run(*target);
        }
        return;
    }
    if (_call) {
        _call();
    }
}

void Operation::Remap(const CloneMap& map) {
    map.Remap(_receiver);
}

}  // namespace lb
