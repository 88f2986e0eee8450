#pragma once
// Multicast events. A listener is known by (owner, method), so it is never added twice and can be removed;
// delivery runs over a snapshot of the list and skips listeners whose owner is gone. Main thread only.

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/CallbackScope.h"
#include "engine/core/Guard.h"
#include "engine/core/Owner.h"

namespace lb {

// Identifies a listener added with a function instead of a method, for removal.
using ListenerId = std::uint64_t;

template <class... Args>
class Event {
  public:
    Event() = default;
    // A copied object starts with no listeners of its own.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    ~Event() {
        for (RaiseMark* mark = _raising; mark; mark = mark->outer) {
            mark->gone = true;
        }
    }

    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<Tracked, T>, "an event listener's owner must be an engine object");
        static_assert(sizeof(method) <= kMethodBytes, "a listener method must fit its key");
        if (!owner || !method || Contains(owner, method)) {
            return;
        }
        Listener listener;
        listener.owner = OwnerRef(owner);
        std::memcpy(listener.method, &method, sizeof(method));
        listener.thunk = [](Tracked* target, const unsigned char* bytes, Args... args) {
            void (T::*m)(Args...);
            std::memcpy(&m, bytes, sizeof(m));
            (static_cast<T*>(target)->*m)(args...);
        };
        Append(std::move(listener));
    }

    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        if (!owner || !method || !_list) {
            return;
        }
        unsigned char bytes[kMethodBytes] = {};
        std::memcpy(bytes, &method, sizeof(method));
        RemoveWhere([&](const Listener& l) {
            return l.thunk && l.owner.Is(owner) && std::memcmp(l.method, bytes, kMethodBytes) == 0;
        });
    }

    template <class T>
    bool Contains(T* owner, void (T::*method)(Args...)) const {
        if (!owner || !method || !_list) {
            return false;
        }
        unsigned char bytes[kMethodBytes] = {};
        std::memcpy(bytes, &method, sizeof(method));
        for (const auto& l : *_list) {
            if (l.thunk && l.IsLive() && l.owner.Is(owner) && std::memcmp(l.method, bytes, kMethodBytes) == 0) {
                return true;
            }
        }
        return false;
    }

    // A function listener; it ends with its owner. The returned id removes it.
    ListenerId Add(const Tracked* owner, std::function<void(Args...)> callback) {
        if (!owner || !callback) {
            return 0;
        }
        Listener listener;
        listener.owner = OwnerRef(owner);
        listener.callback = std::move(callback);
        listener.id = ++_nextId;
        Append(std::move(listener));
        return _nextId;
    }
    // A function listener owned by a shared record; it ends when the record is released.
    ListenerId Add(std::weak_ptr<const void> owner, std::function<void(Args...)> callback) {
        if (owner.expired() || !callback) {
            return 0;
        }
        Listener listener;
        listener.record = std::move(owner);
        listener.callback = std::move(callback);
        listener.id = ++_nextId;
        Append(std::move(listener));
        return _nextId;
    }
    void Remove(ListenerId id) {
        if (id != 0) {
            RemoveWhere([&](const Listener& l) { return l.id == id; });
        }
    }
    void RemoveAll(const Tracked* owner) {
        RemoveWhere([&](const Listener& l) { return l.owner.Is(owner); });
    }
    void Clear() { _list.reset(); }

    // True when no listener with a live owner is held.
    bool IsEmpty() const {
        if (_list) {
            for (const auto& l : *_list) {
                if (l.IsLive()) {
                    return false;
                }
            }
        }
        return true;
    }

    // Calls every live listener in the order added. Listeners added or removed meanwhile do not change this
    // delivery; a listener whose owner died meanwhile is skipped. False when the raiser did not survive: the
    // event itself went, or the owner of the innermost open CallbackScope (the raiser's own, when it opened one)
    // began to be destroyed meanwhile. The raiser then touches nothing of itself.
    bool Raise(Args... args) const {
        auto snapshot = _list;
        if (!snapshot) {
            return true;
        }
        const CallbackScope* raiser = CallbackScope::Innermost();
        const bool raiserWasLive = raiser && raiser->OwnerLive();
        RaiseMark mark{_raising};
        _raising = &mark;
        for (const auto& l : *snapshot) {
            if (!l.IsLive()) {
                continue;
            }
            CallbackScope running(l.owner.Get());
            Guarded("event listener", [&] {
                if (l.thunk) {
                    l.thunk(l.owner.Get(), l.method, args...);
                } else {
                    l.callback(args...);
                }
            });
        }
        if (mark.gone) {
            return false;
        }
        _raising = mark.outer;
        return !raiserWasLive || raiser->OwnerLive();
    }

  private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

    // One delivery in progress, told when the event goes during it.
    struct RaiseMark {
        RaiseMark* outer = nullptr;
        bool gone = false;
    };

    struct Listener {
        OwnerRef owner;
        std::weak_ptr<const void> record;
        unsigned char method[kMethodBytes] = {};
        void (*thunk)(Tracked*, const unsigned char*, Args...) = nullptr;
        std::function<void(Args...)> callback;
        ListenerId id = 0;

        bool IsLive() const { return owner.IsEmpty() ? !record.expired() : owner.IsLive(); }
    };

    void Append(Listener listener) {
        auto next = std::make_shared<std::vector<Listener>>();
        if (_list) {
            next->reserve(_list->size() + 1);
            for (const auto& l : *_list) {
                if (l.IsLive()) {  // adding is a good moment to drop listeners of dead owners
                    next->push_back(l);
                }
            }
        }
        next->push_back(std::move(listener));
        _list = std::move(next);
    }

    template <class Pred>
    void RemoveWhere(Pred pred) {
        if (!_list) {
            return;
        }
        auto next = std::make_shared<std::vector<Listener>>();
        for (const auto& l : *_list) {
            if (!pred(l)) {
                next->push_back(l);
            }
        }
        if (next->empty()) {
            _list.reset();
        } else if (next->size() != _list->size()) {
            _list = std::move(next);
        }
    }

    std::shared_ptr<const std::vector<Listener>> _list;
    ListenerId _nextId = 0;
    mutable RaiseMark* _raising = nullptr;
};

}  // namespace lb
