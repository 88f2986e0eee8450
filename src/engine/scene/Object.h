#pragma once
// A node of the scene tree: a name, an active flag, a placement (transform and, for user interface, a layout
// rectangle), children and components. The tree owns objects and their components; everything else holds
// a Handle.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace lb {

class World;

// The layout rectangle of a user-interface object, in the parent's rectangle (fractions) and canvas units.
struct LayoutRect {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
};

// An axis-aligned rectangle in some space.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Object final : public Tracked {
  public:
    Object(World& world, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& GetWorld() const { return *_world; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string Path() const;  // names from the root, joined by '/'

    // Activity: the own flag, and the effective one (this and every ancestor active).
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Tree.
    Object* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    Object& Child(std::size_t index) const { return *_children.at(index); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped; a negative index counts from the end
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Object& ancestor) const;  // also true for the object itself
    // Moves under a new parent (none: a root). keepWorld keeps the world placement, else the local one.
    void SetParent(Object* parent, bool keepWorld = true);
    Object& AddChild(std::string name);

    // Finding. A path is names separated by '/', relative to this object.
    Object* Find(std::string_view path) const;
    Object* FindDeep(std::string_view name, bool includeInactive = true) const;
    template <class T>
    T* Get() const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;  // this object first, then depth first
    template <class T>
    T* GetInParent() const;  // this object first, then upward
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T, class... A>
    T& Add(A&&... args);
    template <class T>
    T& GetOrAdd();
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components.at(index); }
    // Adds a component made elsewhere (the template loader uses it).
    Component& AddComponent(std::unique_ptr<Component> component, const ComponentTraits& traits);

    // Destruction: at the end of the frame, after a delay, or at once. Children go with their parent. At once
    // waits while a callback of the object or of one below it runs (a listener ending the popup that raised its
    // event, a click ending its own button): the object is dying from the call and goes when they return.
    void Destroy(float delaySeconds = 0.0f);
    void DestroyNow();
    bool IsDestroyRequested() const { return _destroyRequested; }
    bool IsDying() const override;
    // Ends every timer, tween, routine and listener this object and its components own (a pooled object
    // being recycled).
    void EndOwnedWork() { ++_epoch; }
    std::uint32_t WorkEpoch() const override { return _epoch; }
    Object* OwnerObject() override { return this; }
    void EnterCallback() override;
    void LeaveCallback() override;
    // Keeps a root object alive across scene loads.
    void SetPersistent(bool persistent) { _persistent = persistent; }
    bool IsPersistent() const { return _persistent; }

    // Copies this subtree with its components; links between nodes inside it point into the copy.
    Object& Clone(Object* parent = nullptr) const;

    // Placement. Positions are in the parent's space; for an object with a layout rectangle x and y follow
    // from the anchors and the anchored position.
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(glm::vec3 position);
    glm::vec2 LocalPosition2D() const { return glm::vec2(LocalPosition()); }
    void SetLocalPosition2D(glm::vec2 position) { SetLocalPosition({position, _localPosition.z}); }
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale) { _localScale = scale; }
    void SetLocalScale2D(glm::vec2 scale) { _localScale = {scale, _localScale.z}; }
    float Rotation() const { return _rotation; }  // degrees about z, as set (not wrapped)
    void SetRotation(float degrees) { _rotation = degrees; }
    glm::mat3 LocalMatrix() const;
    glm::mat3 WorldMatrix() const;
    glm::vec2 WorldPosition() const;
    void SetWorldPosition(glm::vec2 position);
    glm::vec2 WorldScale() const;  // lossy for skewed chains; the product of the scales
    float WorldRotation() const;
    glm::vec2 LocalToWorld(glm::vec2 point) const;
    glm::vec2 WorldToLocal(glm::vec2 point) const;
    glm::vec2 LocalToWorldDirection(glm::vec2 direction) const;
    glm::vec2 WorldToLocalDirection(glm::vec2 direction) const;

    // Layout rectangle (user interface). Reads without one give zeros; writes without one are ignored.
    bool HasRect() const { return _rect != nullptr; }
    LayoutRect& EnsureRect();
    const LayoutRect* RectData() const { return _rect.get(); }
    glm::vec2 AnchorMin() const { return _rect ? _rect->anchorMin : glm::vec2(0.0f); }
    glm::vec2 AnchorMax() const { return _rect ? _rect->anchorMax : glm::vec2(0.0f); }
    glm::vec2 Pivot() const { return _rect ? _rect->pivot : glm::vec2(0.0f); }
    glm::vec2 AnchoredPosition() const { return _rect ? _rect->anchoredPosition : glm::vec2(0.0f); }
    glm::vec2 SizeDelta() const { return _rect ? _rect->sizeDelta : glm::vec2(0.0f); }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    glm::vec2 Size() const;        // the rectangle's size: the anchors' span in the parent plus the size delta
    void SetSize(glm::vec2 size);  // keeps the anchors, changes the size delta
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    Rect LocalRect() const;  // the rectangle in this object's own space (the pivot at the origin)
    // Fills the parent: anchors at the corners, no offsets.
    void Stretch();

    // Counts changes of placement made through this object's setters, for caches that follow them.
    std::uint32_t PlacementVersion() const { return _placementVersion; }

  private:
    friend class World;
    friend class Component;
    friend class TemplateBuild;

    void UpdateActiveInHierarchy(bool parentActive);
    // Follows a destruction asked of this object or an ancestor, and a move under another parent, into the
    // subtree: whether work owned here still runs is asked for every tween and timer each frame.
    void RefreshDying();
    void NotifyActivation(bool active);
    void Detach();
    bool SubtreeInCallback() const;
    glm::vec2 ParentRectSize() const;
    glm::vec2 AnchorReference() const;  // where the anchored position is measured from, in the parent's space
    void Touch() { ++_placementVersion; }
    Component& Attach(std::unique_ptr<Component> component, const ComponentTraits& traits);

    World* _world;
    std::string _name;
    Object* _parent = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::unique_ptr<LayoutRect> _rect;
    glm::vec3 _localPosition{0.0f};
    glm::vec3 _localScale{1.0f};
    float _rotation = 0.0f;
    std::uint32_t _epoch = 0;
    std::uint32_t _placementVersion = 0;
    std::uint32_t _runningCallbacks = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _destroying = false;
    bool _destroyDeferred = false;  // DestroyNow while a callback ran
    bool _persistent = false;
    bool _dyingInHierarchy = false;  // destruction asked of this object or an ancestor
};

template <class T>
T* Object::Get() const {
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_removed) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* Object::GetInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return nullptr;
    }
    if (T* here = Get<T>()) {
        return here;
    }
    for (const auto& child : _children) {
        if (T* found = child->GetInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Object::GetInParent() const {
    for (const Object* o = this; o; o = o->_parent) {
        if (T* found = o->Get<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void Object::GetAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_removed) {
            out.push_back(t);
        }
    }
    for (const auto& child : _children) {
        child->GetAllInChildren<T>(out, includeInactive);
    }
}

template <class T, class... A>
T& Object::Add(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be added to an object");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<A>(args)...), ComponentTraits::Of<T>()));
}

template <class T>
T& Object::GetOrAdd() {
    if (T* existing = Get<T>()) {
        return *existing;
    }
    return Add<T>();
}

}  // namespace lb
