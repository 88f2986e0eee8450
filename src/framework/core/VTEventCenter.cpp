/*
 * Delivers named events to the listeners stored under each name. Adding a listener makes the
 * name's channel on demand, and removing the last one drops it. A post either calls the listeners
 * at once or hands a closure to the main-thread scheduler, which looks the name up again when it
 * runs. Two guards hold this together: a token tells late closures whether the centre still
 * exists, and a shared channel pointer keeps a running delivery's listeners in memory.
 */
#include "framework/core/VTEventCenter.h"

#include "engine/scene/World.h"
#include "framework/core/VTScheduler.h"
#include "framework/random/VTRandom.h"

namespace lb {

namespace {
// Not owned: nothing here deletes it or resets it, so whoever registers a centre must set null
// before destroying it.
VTEventCenter* registeredCenter = nullptr;

// Tiny positive delays count as none, so rounding leftovers from a computed delay do not send a
// post through the scheduler.
bool IsImmediate(float delay) {
    return delay <= 0.0f || VTMath::NearlyEqual(delay, 0.0f);
}
}  // namespace

VTEventCenter* VTEventCenter::Instance() {
    return registeredCenter;
}

void VTEventCenter::SetInstance(VTEventCenter* instance) {
    registeredCenter = instance;
}

void VTEventCenter::Post(std::string_view eventName, float delay) {
    if (registeredCenter != nullptr) {
        registeredCenter->PostEvent(eventName, delay);
    }
}

void VTEventCenter::Post(std::string_view eventName, Param param, float delay) {
    if (registeredCenter != nullptr) {
        registeredCenter->PostEvent(eventName, std::move(param), delay);
    }
}

// An empty name has no channel, so nothing can be registered under it. The returned pointer is
// borrowed from the map and is good only until the entry is dropped.
VTEventCenter::Channel* VTEventCenter::Find(std::string_view eventName, bool create) {
    if (eventName.empty()) {
        return nullptr;
    }
    const auto found = _listeners.find(eventName);
    if (found != _listeners.end()) {
        return found->second.get();
    }
    if (!create) {
        return nullptr;
    }
    return _listeners.emplace(std::string(eventName), std::make_shared<Channel>()).first->second.get();
}

// Keeps the map free of idle names, on which HasListeners depends, as it only asks whether an
// entry exists.
void VTEventCenter::DropIfEmpty(std::string_view eventName) {
    const auto found = _listeners.find(eventName);
    if (found != _listeners.end() && found->second->IsEmpty()) {
        _listeners.erase(found);
    }
}

ListenerId VTEventCenter::AddListener(std::string_view eventName, const Tracked* owner, std::function<void()> action) {
    // An empty function is refused before a channel is made, and the caller gets id 0.
    Channel* channel = action ? Find(eventName, true) : nullptr;
    const ListenerId id = channel != nullptr ? channel->plain.Add(owner, std::move(action)) : 0;
    // Find may have just made the channel; if the add left nothing in it, the entry goes away
    // again.
    DropIfEmpty(eventName);
    return id;
}

ListenerId VTEventCenter::AddListener(std::string_view eventName, std::weak_ptr<const void> owner,
                                      std::function<void()> action) {
    Channel* channel = action ? Find(eventName, true) : nullptr;
    const ListenerId id = channel != nullptr ? channel->plain.Add(std::move(owner), std::move(action)) : 0;
    DropIfEmpty(eventName);
    return id;
}

ListenerId VTEventCenter::AddParamListener(std::string_view eventName, const Tracked* owner,
                                           std::function<void(const Param&)> action) {
    Channel* channel = action ? Find(eventName, true) : nullptr;
    // Goes to the parameter list, so a post without a parameter does not reach this listener.
    const ListenerId id = channel != nullptr ? channel->withParam.Add(owner, std::move(action)) : 0;
    DropIfEmpty(eventName);
    return id;
}

ListenerId VTEventCenter::AddParamListener(std::string_view eventName, std::weak_ptr<const void> owner,
                                           std::function<void(const Param&)> action) {
    Channel* channel = action ? Find(eventName, true) : nullptr;
    const ListenerId id = channel != nullptr ? channel->withParam.Add(std::move(owner), std::move(action)) : 0;
    DropIfEmpty(eventName);
    return id;
}

void VTEventCenter::RemoveListener(std::string_view eventName, ListenerId id) {
    if (Channel* channel = Find(eventName, false)) {
        channel->plain.Remove(id);
        channel->withParam.Remove(id);
        // Has to come last, because it may destroy the channel that the pointer above refers to.
        DropIfEmpty(eventName);
    }
}

void VTEventCenter::RemoveAll(const Tracked* owner) {
    for (auto it = _listeners.begin(); it != _listeners.end();) {
        it->second->plain.RemoveAll(owner);
        it->second->withParam.RemoveAll(owner);
        // Erasing invalidates the current iterator, so the loop goes on from the one that erase
        // returns.
        it = it->second->IsEmpty() ? _listeners.erase(it) : std::next(it);
    }
}

void VTEventCenter::PostEvent(std::string_view eventName, float delay) {
    if (IsImmediate(delay)) {
        DoCallEvent(eventName);
        return;
    }
    // The closure holds a bare pointer to this centre, and the weak token lets it find out whether
    // that pointer is still good.
    std::weak_ptr<int> alive = _alive;
    World* world = World::InstanceOrNull();
    // A delayed post needs a world to run in and is dropped without one; an immediate post does
    // not.
    if (world == nullptr) {
        return;
    }
    // The centre lives as long as the application: its posts belong to no scene.
    VTThread::RunOnMainThread(
        world->LongLived("EventCenter"),
        [this, alive, name = std::string(eventName)] {
            // Checked before any member is touched: if the centre is destroyed during a two-second
            // delay, the token has expired and nothing is called. The name was copied into the
            // closure because the caller's view may not last that long.
            if (alive.lock()) {
                DoCallEvent(name);
            }
        },
        delay);
}

void VTEventCenter::PostEvent(std::string_view eventName, Param param, float delay) {
    if (IsImmediate(delay)) {
        DoCallEvent(eventName, param);
        return;
    }
    std::weak_ptr<int> alive = _alive;
    World* world = World::InstanceOrNull();
    if (world == nullptr) {
        return;
    }
    // The centre lives as long as the application: its posts belong to no scene.
    VTThread::RunOnMainThread(
        world->LongLived("EventCenter"),
        [this, alive, name = std::string(eventName), param = std::move(param)] {
            // The parameter was moved into the closure and lives there until delivery; an object
            // that it merely points to is not kept alive by it.
            if (alive.lock()) {
                DoCallEvent(name, param);
            }
        },
        delay);
}

void VTEventCenter::DoCallEvent(std::string_view eventName) {
    const auto found = _listeners.find(eventName);
    if (found == _listeners.end()) {
        return;
    }
    // Holds the channel through the call. A listener that removes itself as the last one erases
    // the map entry, and without this copy the event would be destroyed while it is still raising.
    const std::shared_ptr<Channel> channel = found->second;
    channel->plain.Raise();
}

void VTEventCenter::DoCallEvent(std::string_view eventName, const Param& param) {
    const auto found = _listeners.find(eventName);
    if (found == _listeners.end()) {
        return;
    }
    const std::shared_ptr<Channel> channel = found->second;
    // Listeners get the parameter by const reference, valid for the call; one that needs it later
    // must copy it.
    channel->withParam.Raise(param);
}

}  // namespace lb
