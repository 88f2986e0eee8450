#pragma once
// Named events (the game's names are DataConstant's): listeners by name, with or without one parameter, posted at once or after a delay in real
// time. Posts with and without a parameter are separate channels of one name. A listener is known by
// (owner, method), ends with its owner, and is skipped once its owner is gone.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace lb {

class VTEventCenter {
  public:
    using Param = std::any;

    static VTEventCenter* Instance();
    static void SetInstance(VTEventCenter* instance);

    // Posts through the registered hub; nothing without one.
    static void Post(std::string_view eventName, float delay = 0.0f);
    static void Post(std::string_view eventName, Param param, float delay = 0.0f);

    template <class T>
    void AddListener(std::string_view eventName, T* owner, void (T::*method)()) {
        if (Channel* channel = Find(eventName, true)) {
            channel->plain.Add(owner, method);
        }
    }
    template <class T>
    void AddListener(std::string_view eventName, T* owner, void (T::*method)(const Param&)) {
        if (Channel* channel = Find(eventName, true)) {
            channel->withParam.Add(owner, method);
        }
    }
    template <class T>
    void RemoveListener(std::string_view eventName, T* owner, void (T::*method)()) {
        if (Channel* channel = Find(eventName, false)) {
            channel->plain.Remove(owner, method);
            DropIfEmpty(eventName);
        }
    }
    template <class T>
    void RemoveListener(std::string_view eventName, T* owner, void (T::*method)(const Param&)) {
        if (Channel* channel = Find(eventName, false)) {
            channel->withParam.Remove(owner, method);
            DropIfEmpty(eventName);
        }
    }

    // Function listeners of an engine object or of a shared record; the id removes them.
    ListenerId AddListener(std::string_view eventName, const Tracked* owner, std::function<void()> action);
    ListenerId AddListener(std::string_view eventName, std::weak_ptr<const void> owner, std::function<void()> action);
    ListenerId AddParamListener(std::string_view eventName, const Tracked* owner,
                                std::function<void(const Param&)> action);
    ListenerId AddParamListener(std::string_view eventName, std::weak_ptr<const void> owner,
                                std::function<void(const Param&)> action);
    void RemoveListener(std::string_view eventName, ListenerId id);
    // Every listener of the owner, under every name (an object being destroyed).
    void RemoveAll(const Tracked* owner);

    // A delay of 0 or less delivers before this returns; a later delivery finds the listeners of then.
    void PostEvent(std::string_view eventName, float delay = 0.0f);
    void PostEvent(std::string_view eventName, Param param, float delay = 0.0f);
    void DoCallEvent(std::string_view eventName);
    void DoCallEvent(std::string_view eventName, const Param& param);

    bool HasListeners(std::string_view eventName) const { return _listeners.find(eventName) != _listeners.end(); }

  private:
    struct Channel {
        Event<> plain;
        Event<const Param&> withParam;
        bool IsEmpty() const { return plain.IsEmpty() && withParam.IsEmpty(); }
    };

    Channel* Find(std::string_view eventName, bool create);
    void DropIfEmpty(std::string_view eventName);

    // Shared so that a delivery keeps its channel even when the name is dropped meanwhile.
    std::map<std::string, std::shared_ptr<Channel>, std::less<>> _listeners;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace lb
