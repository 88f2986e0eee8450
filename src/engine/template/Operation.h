#pragma once
// A named operation that a template binds to a control ("onClick='Play'"): the loader finds a component
// above the control whose type offers an operation of that name and binds it; it ends with that component.

#include <functional>
#include <string>

namespace lb {

class Operation {
  public:
    Operation() = default;
    Operation(std::string name, std::function<void()> call) : _name(std::move(name)), _call(std::move(call)) {}
    const std::string& Name() const { return _name; }
    bool IsBound() const { return static_cast<bool>(_call); }
    void operator()() const {
        if (_call) {
            _call();
        }
    }

  private:
    std::string _name;
    std::function<void()> _call;
};

// A template that a component makes on demand (a list's row, a popup's page).
struct TemplateRef {
    std::string address;
    bool IsSet() const { return !address.empty(); }
};

}  // namespace lb
