#pragma once
// The components that templates can name, with their fields and operations. Each component type registers
// itself from its own file with a registrar at namespace scope:
//
//   // in RewardNode.cpp
//   const ComponentRegistrar<RewardNode> kRewardNode("RewardNode", [](ComponentFields<RewardNode>& f) {
//       f.Field("count", &RewardNode::SetCount)      // a setter ...
//        .Field("icon", &RewardNode::_icon)          // ... or a member (then make the registrar a friend
//        .Operation("Collect", &RewardNode::Collect);  //     or describe the fields in a static member)
//   });
//
// Field types: bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4 (colours "#rrggbb[aa]"),
// enums (with a name table), SpritePtr, TexturePtr, CurvePtr, Handle<Object>, Handle<SomeComponent>,
// TemplateRef and Operation.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/SpriteFrame.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/template/Operation.h"
#include "engine/tween/Ease.h"

namespace lb {

class Object;

// What a field setter may ask of the template being read.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    // Reports a problem at the attribute being read (file and line).
    virtual void Problem(const std::string& message) = 0;
    virtual SpritePtr FindSprite(std::string_view name) = 0;
    virtual TexturePtr FindTexture(std::string_view address) = 0;
    virtual CurvePtr FindCurve(std::string_view name) = 0;
    virtual bool TemplateExists(std::string_view address) = 0;
    // Runs once the whole tree is built: links to nodes and operations.
    virtual void Later(std::function<void()> step) = 0;
    // The node at a path from the template's root ("Frame/Title"; "" or "." is the root); reports when missing.
    virtual Object* Resolve(std::string_view path) = 0;
    // Binds an operation by name to the nearest component above `from` that offers it; reports when none.
    virtual Operation Bind(Object& from, std::string_view name) = 0;
};

namespace detail {

bool Parse(std::string_view text, bool& out);
bool Parse(std::string_view text, int& out);
bool Parse(std::string_view text, float& out);
bool Parse(std::string_view text, std::string& out);
bool Parse(std::string_view text, glm::vec2& out);
bool Parse(std::string_view text, glm::vec3& out);
bool Parse(std::string_view text, glm::vec4& out);

template <class V>
bool Read(std::string_view text, Component& self, FieldContext& context, std::function<void(V)> assign);

}  // namespace detail

struct FieldInfo {
    std::string name;
    std::function<void(Component&, std::string_view, FieldContext&)> set;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component&)> run;
};

struct ComponentInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    ComponentTraits traits;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    bool (*isType)(const Component&) = nullptr;
    const std::type_info* type = nullptr;

    const FieldInfo* FindField(std::string_view field) const;
    const OperationInfo* FindOperation(std::string_view operation) const;
};

template <class T>
class ComponentFields {
  public:
    explicit ComponentFields(ComponentInfo& info) : _info(info) {}

    template <class V, class B, class = std::enable_if_t<std::is_base_of_v<B, T> && !std::is_function_v<V>>>
    ComponentFields& Field(const char* name, V B::*member) {
        Add<V>(name, [member](T& self, V value) { self.*member = std::move(value); });
        return *this;
    }
    template <class V, class R, class B, class = std::enable_if_t<std::is_base_of_v<B, T>>>
    ComponentFields& Field(const char* name, R (B::*setter)(V)) {
        using Plain = std::remove_cvref_t<V>;
        if constexpr (std::is_same_v<Plain, std::string_view>) {
            Add<std::string>(name, [setter](T& self, std::string value) { (self.*setter)(value); });
        } else {
            Add<Plain>(name, [setter](T& self, Plain value) { (self.*setter)(std::move(value)); });
        }
        return *this;
    }
    // An enum through a setter, by name.
    template <class E, class R, class B, class = std::enable_if_t<std::is_base_of_v<B, T>>>
    ComponentFields& Enum(const char* name, R (B::*setter)(E), std::vector<std::pair<const char*, E>> names) {
        FieldInfo field;
        field.name = name;
        field.set = [setter, names](Component& self, std::string_view text, FieldContext& context) {
            for (const auto& [n, v] : names) {
                if (text == n) {
                    (static_cast<T&>(self).*setter)(v);
                    return;
                }
            }
            context.Problem("unknown value '" + std::string(text) + "'");
        };
        _info.fields.push_back(std::move(field));
        return *this;
    }
    // Any field with its own reader.
    ComponentFields& Custom(const char* name, std::function<void(T&, std::string_view, FieldContext&)> read) {
        FieldInfo field;
        field.name = name;
        field.set = [read](Component& self, std::string_view text, FieldContext& context) {
            read(static_cast<T&>(self), text, context);
        };
        _info.fields.push_back(std::move(field));
        return *this;
    }
    template <class B, class = std::enable_if_t<std::is_base_of_v<B, T>>>
    ComponentFields& Operation(const char* name, void (B::*method)()) {
        _info.operations.push_back(
            OperationInfo{name, [method](Component& self) { (static_cast<T&>(self).*method)(); }});
        return *this;
    }

  private:
    template <class V>
    void Add(const char* name, std::function<void(T&, V)> assign) {
        FieldInfo field;
        field.name = name;
        field.set = [assign](Component& self, std::string_view text, FieldContext& context) {
            T& typed = static_cast<T&>(self);
            detail::Read<V>(text, self, context, [&typed, assign](V value) { assign(typed, std::move(value)); });
        };
        _info.fields.push_back(std::move(field));
    }
    ComponentInfo& _info;
};

// Links the component types of the program into one list at start-up.
class ComponentRegistrarBase {
  public:
    using Describe = ComponentInfo (*)(const ComponentRegistrarBase&);
    explicit ComponentRegistrarBase(Describe describe);
    Describe describe;
    const ComponentRegistrarBase* next = nullptr;
};

template <class T>
class ComponentRegistrar : public ComponentRegistrarBase {
  public:
    using Describe = void (*)(ComponentFields<T>&);
    ComponentRegistrar(const char* name, Describe describe = nullptr)
        : ComponentRegistrarBase(&Make), _name(name), _describe(describe) {}

  private:
    static ComponentInfo Make(const ComponentRegistrarBase& base) {
        const auto* r = static_cast<const ComponentRegistrar*>(&base);
        ComponentInfo info;
        info.name = r->_name;
        if constexpr (std::is_default_constructible_v<T>) {
            info.make = [] { return std::make_unique<T>(); };
        }
        info.traits = ComponentTraits::Of<T>();
        info.isType = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        info.type = &typeid(T);
        if (r->_describe) {
            ComponentFields<T> fields(info);
            r->_describe(fields);
        }
        return info;
    }
    const char* _name;
    Describe _describe;
};

// The registered component types by name, read from the registrars.
class ComponentRegistry {
  public:
    ComponentRegistry();
    const ComponentInfo* Find(std::string_view name) const;
    // The registered type of a live component (the most derived one registered).
    const ComponentInfo* TypeOf(const Component& component) const;
    std::vector<std::string> Names() const;
    // The operation of that name of the first registered type (by name) that the component is, or null.
    const OperationInfo* FindOperation(const Component& component, std::string_view operation) const;

  private:
    std::map<std::string, ComponentInfo, std::less<>> _types;
    // The types that offer operations, by name: binding asks only these, not every registered type.
    std::vector<const ComponentInfo*> _withOperations;
};

namespace detail {

template <class V>
bool Read(std::string_view text, Component& self, FieldContext& context, std::function<void(V)> assign) {
    if constexpr (std::is_same_v<V, SpritePtr>) {
        SpritePtr sprite = text.empty() ? nullptr : context.FindSprite(text);
        assign(sprite);
        return sprite || text.empty();
    } else if constexpr (std::is_same_v<V, TexturePtr>) {
        TexturePtr texture = text.empty() ? nullptr : context.FindTexture(text);
        assign(texture);
        return texture || text.empty();
    } else if constexpr (std::is_same_v<V, CurvePtr>) {
        CurvePtr curve = context.FindCurve(text);
        if (curve) {
            assign(curve);
        }
        return static_cast<bool>(curve);
    } else if constexpr (std::is_same_v<V, TemplateRef>) {
        if (!context.TemplateExists(text)) {
            context.Problem("no template at " + std::string(text));
            return false;
        }
        assign(TemplateRef{std::string(text)});
        return true;
    } else if constexpr (std::is_same_v<V, lb::Operation>) {
        Handle<Component> target(&self);
        std::string name(text);
        context.Later([&context, target, name, assign] {
            if (Component* c = target.Get()) {
                assign(context.Bind(c->GetObject(), name));
            }
        });
        return true;
    } else if constexpr (std::is_same_v<V, Handle<Object>>) {
        std::string path(text);
        context.Later([&context, path, assign] {
            if (Object* o = context.Resolve(path)) {
                assign(Handle<Object>(o));
            }
        });
        return true;
    } else if constexpr (requires(V h) {
                             h.template As<Component>();
                             h.Get();
                         }) {
        // A link to a component: "path" or "path:Type" pick the first component of the field's type there.
        using C = std::remove_pointer_t<decltype(std::declval<V>().Get())>;
        std::string path(text.substr(0, text.find(':')));
        context.Later([&context, path, assign] {
            if (Object* o = context.Resolve(path)) {
                if (C* c = o->template Get<C>()) {
                    assign(V(c));
                } else {
                    context.Problem("no matching component at " + path);
                }
            }
        });
        return true;
    } else {
        V value{};
        if (!Parse(text, value)) {
            context.Problem("cannot read '" + std::string(text) + "'");
            return false;
        }
        assign(std::move(value));
        return true;
    }
}

}  // namespace detail
}  // namespace lb
