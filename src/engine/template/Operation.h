#pragma once
// A named operation that a template binds to a control ("onClick='Play'"): the loader finds a component
// above the control whose type offers an operation of that name and binds it; it ends with that component.
// A control copied together with that component calls the copy.

#include <functional>
#include <string>

#include "engine/core/Handle.h"

namespace lb {

class CloneMap;
class Component;

class Operation {
  public:
    Operation() = default;
    Operation(std::string name, std::function<void()> call) : _name(std::move(name)), _call(std::move(call)) {}
    // Runs on a component while it lives. A copy of the component's object, cloned with it, runs on the copy.
    Operation(std::string name, const Component& receiver, std::function<void(Component&)> run);
    const std::string& Name() const { return _name; }
    bool IsBound() const { return static_cast<bool>(_call) || static_cast<bool>(_run); }
    void operator()() const;
    // Points the operation at the copy of its receiver when the receiver was cloned along with the control.
    void Remap(const CloneMap& map);

  private:
    std::string _name;
    std::function<void()> _call;
    Handle<Component> _receiver;
    std::function<void(Component&)> _run;
};

// A template that a component makes on demand (a list's row, a popup's page).
struct TemplateRef {
    std::string address;
    bool IsSet() const { return !address.empty(); }
};

}  // namespace lb
