#pragma once
// Weak, generation-checked references to engine objects. The scene tree owns objects and components;
// everything else holds a Handle, which turns false once its target is destroyed and throws when used empty.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace lb {

class Object;

// Thrown when code uses a handle whose target is gone; the frame loop catches it around each callback.
class EmptyHandleError : public std::logic_error {
  public:
    explicit EmptyHandleError(const std::string& what) : std::logic_error(what) {}
};

// Base of everything a handle can point at: it holds a slot in the table of live engine objects.
class Tracked {
  public:
    Tracked();
    Tracked(const Tracked&);  // a copy is a new object with its own slot
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    std::uint32_t SlotIndex() const { return _slot; }
    std::uint32_t Generation() const { return _generation; }

    // The scene object this belongs to (itself for an object, none for free-standing work such as a tween).
    virtual Object* OwnerObject() { return nullptr; }
    // True once destruction was asked for; work owned by a dying owner no longer runs.
    virtual bool IsDying() const { return false; }
    // Changes when the owner is recycled, which ends everything it owned before.
    virtual std::uint32_t WorkEpoch() const { return 0; }
    // A callback of this owner starts or ends (see CallbackScope): a scene object stays while one runs.
    virtual void EnterCallback() {}
    virtual void LeaveCallback() {}

  private:
    std::uint32_t _slot;
    std::uint32_t _generation;
};

namespace detail {
Tracked* ResolveSlot(std::uint32_t slot, std::uint32_t generation);
[[noreturn]] void ThrowEmptyHandle(const char* typeName);
}  // namespace detail

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) {  // NOLINT: implicit, so that `Handle<Node> h = this;` reads naturally
        if (target) {
            _slot = target->SlotIndex();
            _generation = target->Generation();
        }
    }
    Handle(const T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    // The target, or null when it is gone; never throws.
    T* Get() const {
        if (_generation == 0) {
            return nullptr;
        }
        return static_cast<T*>(detail::ResolveSlot(_slot, _generation));
    }
    // The target; throws EmptyHandleError when it is gone.
    T& operator*() const { return Ref(); }
    T* operator->() const { return &Ref(); }
    T& Ref() const {
        T* target = Get();
        if (!target) {
            detail::ThrowEmptyHandle(typeid(T).name());
        }
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the target exists and is not being destroyed.
    bool IsLive() const {
        T* target = Get();
        return target && !target->IsDying();
    }
    void Reset() { *this = Handle(); }

    // Downcast to a derived type; empty when the target is not one.
    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    bool operator==(const Handle& other) const { return _slot == other._slot && _generation == other._generation; }
    std::uint32_t Slot() const { return _slot; }
    std::uint32_t Gen() const { return _generation; }

  private:
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;  // 0 is never a live generation
};

}  // namespace lb
