/*
 * Keeps the scene tree consistent while game code changes it: placement is worked out from parent
 * links, and activity, destruction and copying spread from an object to its subtree. Activation
 * compares a cached effective flag and tells components only about changes. Destruction first
 * marks the subtree as dying, then runs disable hooks, destroy hooks and finally destructors, and
 * waits while a callback within the subtree is on the stack. The world holds the shared callback
 * count and the deferred list, and moves ownership through Release and Adopt. Matrices are not
 * cached here; they are composed on request by walking up to the root.
 */
#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>

#include "engine/core/Diagnostics.h"
#include "engine/core/Guard.h"
#include "engine/scene/World.h"

namespace lb {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Scales first, then rotates, then translates. The arguments fill the matrix column by column: x
// axis, y axis, position. With 90 degrees and scale (2, 1), the x axis becomes (0, 2) and the y
// axis (-1, 0).
glm::mat3 Compose(glm::vec2 position, float degrees, glm::vec2 scale) {
    // Most objects stand upright, and every object's matrix is composed again each frame.
    const float c = degrees == 0.0f ? 1.0f : std::cos(degrees * kDegToRad);
    const float s = degrees == 0.0f ? 0.0f : std::sin(degrees * kDegToRad);
    return glm::mat3(c * scale.x, s * scale.x, 0.0f, -s * scale.y, c * scale.y, 0.0f, position.x, position.y, 1.0f);
}

}  // namespace

Object::Object(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

Object::~Object() {
    if (_runningCallbacks > 0) {
        --_world->_objectsInCallback;  // the world itself is going
    }
    // Children first, so that none outlives its parent's pointer.
    _children.clear();
    // Cleared by hand so that components go while the name, rectangle and other members still
    // exist.
    _components.clear();
}

std::string Object::Path() const {
    std::string path = _name;
    for (const Object* o = _parent; o; o = o->_parent) {
        path = o->_name + "/" + path;
    }
    return path;
}

// A root counts as having an active parent. Under an inactive parent only the own flag changes,
// and the hooks wait until the ancestor becomes active.
void Object::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    // An unchanged effective state means that nothing below can change either, so the walk stops
    // here and no hook hears the same state twice.
    if (now == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = now;
    NotifyActivation(now);
    // Hooks may add children, which can reallocate the vector, so the loop goes by index and reads
    // the size again. Passing on the member rather than the local lets children follow a hook that
    // has switched this object in the meantime.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->UpdateActiveInHierarchy(_activeInHierarchy);
    }
}

void Object::NotifyActivation(bool active) {
    // By index for the same reason: a hook may add components while the loop runs.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        c.SetRunning(active && c._enabled && !c._removed);
    }
}

int Object::SiblingIndex() const {
    const auto& siblings = _world->SiblingsOf(*this);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& siblings = _world->SiblingsOf(*this);
    const int count = static_cast<int>(siblings.size());
    // With 5 siblings, -1 becomes 4, the last place, and -9 becomes -4, which the clamp raises to
    // 0.
    if (index < 0) {
        index = count + index;
    }
    index = std::clamp(index, 0, count - 1);
    const int current = SiblingIndex();
    if (current < 0 || current == index) {
        return;
    }
    // The index means the final place, after the object has been taken out. Moving A to 2 in A B C
    // D leaves B C D, and inserting at 2 gives B C A D.
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(self));
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->_parent) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == _parent) {
        return;
    }
    // Without this check the subtree would own itself in a cycle, and the loops that walk up
    // parent links would not end.
    if (parent && parent->IsChildOf(*this)) {
        Diagnostics::Report(ProblemKind::Logic, Path(), "an object cannot become a child of its own subtree");
        return;
    }
    if (parent && &parent->GetWorld() != _world) {
        Diagnostics::Report(ProblemKind::Logic, Path(), "an object cannot move to another world");
        return;
    }
    // Must be read before Release, while the old parent chain still defines the placement.
    const glm::mat3 world = WorldMatrix();
    auto self = _world->Release(*this);
    _world->Adopt(std::move(self), parent);
    if (keepWorld) {
        const glm::mat3 local = parent ? glm::inverse(parent->WorldMatrix()) * world : world;
        const glm::vec2 x(local[0]);
        const glm::vec2 y(local[1]);
        // The new local matrix is split back into rotation and scale. A negative determinant means
        // mirroring, which is put on y: a scale of (-1, 1) comes back as 180 degrees with scale
        // (1, -1), the same matrix. Skew between the axes cannot be stored and is lost, and the
        // angle returns within -180 to 180, so 450 becomes 90.
        const float det = x.x * y.y - x.y * y.x;
        const float sx = glm::length(x);
        const float sy = det < 0.0f ? -glm::length(y) : glm::length(y);
        _rotation = std::atan2(x.y, x.x) / kDegToRad;
        _localScale = {sx, sy, _localScale.z};
        // Comes after Adopt, so that the anchored position is worked out against the new parent's
        // rectangle.
        SetLocalPosition({local[2].x, local[2].y, _localPosition.z});
    }
    Touch();
    UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
}

Object& Object::AddChild(std::string name) {
    return _world->CreateObject(std::move(name), this);
}

// Empty parts are skipped, so an empty path gives this object and a leading slash does not mean
// the root. ".." above a root gives null. Inactive children are found too, and among equal names
// the first sibling wins.
Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            current = current->_parent;
            continue;
        }
        const Object* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<Object*>(current);
}

// Looks at the direct children before going deeper, then searches each child's subtree in turn, so
// a deep match under the first child comes before a shallower one under the second. This object
// itself is not tested. An inactive child, when left out, hides its whole subtree.
Object* Object::FindDeep(std::string_view name, bool includeInactive) const {
    for (const auto& child : _children) {
        if (!includeInactive && !child->_activeInHierarchy) {
            continue;
        }
        if (child->_name == name) {
            return child.get();
        }
    }
    for (const auto& child : _children) {
        if (!includeInactive && !child->_activeInHierarchy) {
            continue;
        }
        if (Object* found = child->FindDeep(name, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

Component& Object::AddComponent(std::unique_ptr<Component> component, const ComponentTraits& traits) {
    return Attach(std::move(component), traits);
}

Component& Object::Attach(std::unique_ptr<Component> component, const ComponentTraits& traits) {
    Component& c = *component;
    c._object = this;
    c._traits = traits;
    _components.push_back(std::move(component));
    // The create hook may end this very component or its object, so the handle is asked before the
    // component is touched again to start it.
    Handle<Component> alive(&c);
    Guarded("create hook", [&] { c.OnCreate(); });
    if (alive && _activeInHierarchy && c._enabled && !c._removed) {
        c.SetRunning(true);
    }
    return c;
}

void Object::Destroy(float delaySeconds) {
    if (_destroyRequested) {
        return;
    }
    // A delayed request marks nothing as dying yet, so an immediate Destroy can still overtake it.
    // The timer holds a handle because the object may be gone when it fires.
    if (delaySeconds > 0.0f) {
        Handle<Object> self(this);
        _world->Timers().After(this, delaySeconds, [self] {
            if (Object* o = self.Get()) {
                o->Destroy();
            }
        });
        return;
    }
    // The flag precedes RefreshDying, which reads it, and also turns repeated calls away so that
    // the object is queued once.
    _destroyRequested = true;
    RefreshDying();
    _world->QueueDestroy(*this);
}

bool Object::IsDying() const {
    return _dyingInHierarchy;
}

// Each object takes its state from its parent's cached flag, so the flag is stored before the
// children are visited. The result can also return to false, as when an object moves out from
// under a dying parent.
void Object::RefreshDying() {
    const bool dying = _destroyRequested || _destroying || (_parent && _parent->_dyingInHierarchy);
    if (dying == _dyingInHierarchy) {
        return;  // the subtree agrees with this object already
    }
    _dyingInHierarchy = dying;
    for (auto& child : _children) {
        child->RefreshDying();
    }
}

// Callbacks can nest, so the world's counter rises only on an object's first one. It counts
// objects with a callback on the stack, not callbacks.
void Object::EnterCallback() {
    if (_runningCallbacks++ == 0) {
        ++_world->_objectsInCallback;
    }
}

void Object::LeaveCallback() {
    if (_runningCallbacks == 0 || --_runningCallbacks > 0) {
        return;
    }
    --_world->_objectsInCallback;
    // The deferred destroys may include this object, so no member may be used after this call.
    if (!_world->_deferredDestroys.empty()) {
        _world->RunDeferredDestroys();
    }
}

bool Object::SubtreeInCallback() const {
    // The world's count spares the walk through the subtree in the usual case where no callback is
    // running.
    if (_world->_objectsInCallback == 0) {
        return false;
    }
    std::vector<const Object*> stack{this};
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        if (o->_runningCallbacks > 0) {
            return true;
        }
        for (const auto& child : o->_children) {
            stack.push_back(child.get());
        }
    }
    return false;
}

void Object::DestroyNow() {
    if (_destroying) {
        return;
    }
    if (SubtreeInCallback()) {
        // A callback of this subtree is still on the stack: it goes when the last one returns, dying meanwhile.
        if (!_destroyDeferred) {
            // Remembers that the object is already on the deferred list, so further calls during
            // the callback do not add it twice.
            _destroyDeferred = true;
            _destroyRequested = true;
            RefreshDying();
            _world->_deferredDestroys.emplace_back(this);
        }
        return;
    }
    _destroying = true;
    _destroyRequested = true;
    RefreshDying();
    if (_activeInHierarchy) {
        // Cleared before the hooks run, so that a disable hook asking for the state sees the
        // object as inactive.
        _activeInHierarchy = false;
        NotifyActivation(false);
        // Children still marked active hear their disable hook too.
        std::vector<Object*> stack;
        for (auto& child : _children) {
            stack.push_back(child.get());
        }
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if (o->_activeInHierarchy) {
                o->_activeInHierarchy = false;
                o->NotifyActivation(false);
            }
            for (auto& child : o->_children) {
                stack.push_back(child.get());
            }
        }
    }
    // Destroy hooks, this object first, then its subtree; each runs before any destructor.
    std::vector<Object*> order{this};
    // The list grows while it is read, giving breadth-first order with parents before their
    // children. Marking the entire subtree before the first destroy hook makes DestroyNow on any
    // of these objects return at once, so a hook cannot free an object still waiting in the list.
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->_destroying = true;
        for (auto& child : order[i]->_children) {
            order.push_back(child.get());
        }
    }
    for (Object* o : order) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            // The flag is set before the hook, so a component hears its destroy hook at most once,
            // even if the hook leads back here.
            if (!c._destroyed) {
                c._destroyed = true;
                Guarded("destroy hook", [&] { c.OnDestroy(); });
            }
        }
    }
    // Release takes the object out of the tree and hands over its ownership; the reset then runs
    // the destructor. Nothing may touch this object afterwards.
    auto self = _world->Release(*this);
    self.reset();
}

// The copy takes names, own active flags, placement and components. Persistence, the work epoch
// and the destruction flags start fresh. Removed components are left out, and those without a
// clone function are reported and skipped while the rest of the copy goes on.
Object& Object::Clone(Object* parent) const {
    CloneMap map;
    std::vector<std::pair<const Object*, Object*>> pairs;
    // Copy the structure first, quietly, then relink, then run the hooks as for new objects.
    std::function<std::unique_ptr<Object>(const Object&)> copy = [&](const Object& from) {
        auto to = std::make_unique<Object>(*_world, from._name);
        to->_activeSelf = from._activeSelf;
        // Starts inactive whatever the source is, so that the activation at the end is a real
        // change and the enable hooks run.
        to->_activeInHierarchy = false;
        to->_localPosition = from._localPosition;
        to->_localScale = from._localScale;
        to->_rotation = from._rotation;
        if (from._rect) {
            to->_rect = std::make_unique<LayoutRect>(*from._rect);
        }
        map.Add(&from, to.get());
        pairs.emplace_back(&from, to.get());
        for (const auto& c : from._components) {
            if (c->_removed) {
                continue;
            }
            if (!c->_traits.clone) {
                Diagnostics::Report(ProblemKind::Logic, from.Path(),
                                    std::string("component cannot be copied: ") + typeid(*c).name());
                continue;
            }
            auto copyOfComponent = c->_traits.clone(*c);
            copyOfComponent->_object = to.get();
            copyOfComponent->_traits = c->_traits;
            map.Add(c.get(), copyOfComponent.get());
            to->_components.push_back(std::move(copyOfComponent));
        }
        for (const auto& child : from._children) {
            auto childCopy = copy(*child);
            childCopy->_parent = to.get();
            to->_children.push_back(std::move(childCopy));
        }
        return to;
    };
    auto root = copy(*this);
    Object& result = *root;
    _world->Adopt(std::move(root), parent);
    // The map is complete only once the whole subtree has been copied, since a link may point to a
    // later sibling. All components relink before the first create hook runs, so that hook does
    // not meet links still waiting to be moved to the copy.
    for (auto& [from, to] : pairs) {
        for (auto& c : to->_components) {
            Guarded("clone hook", [&] { c->OnCloned(map); });
        }
    }
    for (auto& [from, to] : pairs) {
        for (std::size_t i = 0; i < to->_components.size(); ++i) {
            Component& c = *to->_components[i];
            Guarded("create hook", [&] { c.OnCreate(); });
        }
    }
    result.UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    return result;
}

// Placement.

glm::vec2 Object::ParentRectSize() const {
    return _parent && _parent->_rect ? _parent->Size() : glm::vec2(0.0f);
}

// The anchor span's pivot point, measured from the parent's pivot. For a parent of 200 by 100 with
// a centred pivot, the lower-left corner is (-100, -50); both anchors at (1, 1) give (100, 50),
// the upper-right corner. Callers must make sure this object has a rectangle.
glm::vec2 Object::AnchorReference() const {
    if (!_parent || !_parent->_rect) {
        return glm::vec2(0.0f);
    }
    const glm::vec2 parentSize = _parent->Size();
    const glm::vec2 parentMin = -_parent->_rect->pivot * parentSize;
    const LayoutRect& r = *_rect;
    return parentMin + parentSize * (r.anchorMin + (r.anchorMax - r.anchorMin) * r.pivot);
}

// With a rectangle, x and y are derived anew, so a change of the parent's size moves the object
// without any setter being called. Only z comes from the stored position.
glm::vec3 Object::LocalPosition() const {
    if (_rect) {
        return {AnchorReference() + _rect->anchoredPosition, _localPosition.z};
    }
    return _localPosition;
}

void Object::SetLocalPosition(glm::vec3 position) {
    _localPosition = position;
    if (_rect) {
        _rect->anchoredPosition = glm::vec2(position) - AnchorReference();
    }
    Touch();
}

glm::mat3 Object::LocalMatrix() const {
    return Compose(LocalPosition2D(), _rotation, glm::vec2(_localScale));
}

glm::mat3 Object::WorldMatrix() const {
    glm::mat3 m = LocalMatrix();
    for (const Object* o = _parent; o; o = o->_parent) {
        // Parents multiply from the left, so a point passes through this object's own matrix first
        // and the root's last.
        m = o->LocalMatrix() * m;
    }
    return m;
}

glm::vec2 Object::WorldPosition() const {
    return glm::vec2(WorldMatrix()[2]);
}

void Object::SetWorldPosition(glm::vec2 position) {
    const glm::vec2 local = _parent ? _parent->WorldToLocal(position) : position;
    SetLocalPosition({local, _localPosition.z});
}

glm::vec2 Object::WorldScale() const {
    glm::vec2 scale(_localScale);
    for (const Object* o = _parent; o; o = o->_parent) {
        scale *= glm::vec2(o->_localScale);
    }
    return scale;
}

// A plain sum that is not wrapped: 200 degrees under a parent at 200 gives 400.
float Object::WorldRotation() const {
    float degrees = _rotation;
    for (const Object* o = _parent; o; o = o->_parent) {
        degrees += o->_rotation;
    }
    return degrees;
}

glm::vec2 Object::LocalToWorld(glm::vec2 point) const {
    return glm::vec2(WorldMatrix() * glm::vec3(point, 1.0f));
}

// Needs an invertible matrix, so no scale on the way up to the root may be zero.
glm::vec2 Object::WorldToLocal(glm::vec2 point) const {
    return glm::vec2(glm::inverse(WorldMatrix()) * glm::vec3(point, 1.0f));
}

glm::vec2 Object::LocalToWorldDirection(glm::vec2 direction) const {
    // The zero as third coordinate leaves out the translation, so a direction is turned and scaled
    // but not moved.
    return glm::vec2(WorldMatrix() * glm::vec3(direction, 0.0f));
}

glm::vec2 Object::WorldToLocalDirection(glm::vec2 direction) const {
    return glm::vec2(glm::inverse(WorldMatrix()) * glm::vec3(direction, 0.0f));
}

LayoutRect& Object::EnsureRect() {
    if (!_rect) {
        // Taken before the rectangle exists, because afterwards LocalPosition would answer from
        // the new default anchors.
        const glm::vec3 position = _localPosition;
        _rect = std::make_unique<LayoutRect>();
        SetLocalPosition(position);  // the object stays where it was
    }
    return *_rect;
}

void Object::SetAnchorMin(glm::vec2 value) {
    if (_rect) {
        _rect->anchorMin = value;
        Touch();
    }
}

void Object::SetAnchorMax(glm::vec2 value) {
    if (_rect) {
        _rect->anchorMax = value;
        Touch();
    }
}

void Object::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void Object::SetPivot(glm::vec2 value) {
    if (_rect) {
        _rect->pivot = value;
        Touch();
    }
}

void Object::SetAnchoredPosition(glm::vec2 value) {
    if (_rect) {
        _rect->anchoredPosition = value;
        Touch();
    }
}

void Object::SetSizeDelta(glm::vec2 value) {
    if (_rect) {
        _rect->sizeDelta = value;
        Touch();
    }
}

// With a parent 200 wide, anchors from 0 to 1 and a size delta of -20, the width is 180. When both
// anchors coincide, the delta alone is the size.
glm::vec2 Object::Size() const {
    if (!_rect) {
        return glm::vec2(0.0f);
    }
    return ParentRectSize() * (_rect->anchorMax - _rect->anchorMin) + _rect->sizeDelta;
}

void Object::SetSize(glm::vec2 size) {
    if (_rect) {
        SetSizeDelta(size - ParentRectSize() * (_rect->anchorMax - _rect->anchorMin));
    }
}

// The offsets run from the anchors to the rectangle's corners. On one axis, position 10, delta 100
// and pivot 0.5 give -40 here and 60 in OffsetMax.
glm::vec2 Object::OffsetMin() const {
    return _rect ? _rect->anchoredPosition - _rect->sizeDelta * _rect->pivot : glm::vec2(0.0f);
}

glm::vec2 Object::OffsetMax() const {
    return _rect ? _rect->anchoredPosition + _rect->sizeDelta * (glm::vec2(1.0f) - _rect->pivot) : glm::vec2(0.0f);
}

void Object::SetOffsetMin(glm::vec2 value) {
    if (!_rect) {
        return;
    }
    // The opposite corner is read before anything changes, so that it stays in place. From offsets
    // -40 and 60, a new minimum of -20 gives delta 80 and position 20, and the maximum remains 60.
    const glm::vec2 max = OffsetMax();
    _rect->sizeDelta = max - value;
    _rect->anchoredPosition = value + _rect->sizeDelta * _rect->pivot;
    Touch();
}

void Object::SetOffsetMax(glm::vec2 value) {
    if (!_rect) {
        return;
    }
    const glm::vec2 min = OffsetMin();
    _rect->sizeDelta = value - min;
    _rect->anchoredPosition = min + _rect->sizeDelta * _rect->pivot;
    Touch();
}

// A size of 100 by 40 with pivot (0, 0.5) runs from (0, -20) to (100, 20). Without a rectangle
// both corners lie at the origin.
Rect Object::LocalRect() const {
    const glm::vec2 size = Size();
    const glm::vec2 pivot = Pivot();
    return Rect{-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

// The pivot is kept, as it does not affect the area covered: a zero delta over the full anchor
// span makes the size equal to the parent's.
void Object::Stretch() {
    if (_rect) {
        _rect->anchorMin = glm::vec2(0.0f);
        _rect->anchorMax = glm::vec2(1.0f);
        _rect->anchoredPosition = glm::vec2(0.0f);
        _rect->sizeDelta = glm::vec2(0.0f);
        Touch();
    }
}

}  // namespace lb
