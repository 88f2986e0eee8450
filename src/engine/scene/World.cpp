/*
 * Owns the object tree and drives it one frame at a time through Tick. Running components sit in
 * update lists addressed by index; a component that stops leaves an empty slot, and FinishFrame
 * closes the gaps. Destruction goes through queues that FinishFrame works off until they are
 * empty, after which a requested scene is swapped in. The queues keep handles instead of pointers,
 * since a hook may destroy whatever comes next in them.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Diagnostics.h"
#include "engine/core/Guard.h"
#include "engine/input/Input.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/tween/TweenRunner.h"

namespace lb {
namespace {
World* gInstance = nullptr;  // NOLINT: the application's world, registered by the application
}

// Members are built in declaration order, so Input receives this world while the screen, layers
// and draw order are still null; its constructor cannot use them.
World::World()
    : _tweens(std::make_unique<TweenRunner>()),
      _input(std::make_unique<Input>(*this)),
      _screen(std::make_unique<ScreenSpace>()),
      _layers(std::make_unique<SortingLayers>()),
      _drawOrder(std::make_unique<DrawOrder>()) {}

World::~World() {
    // Runs first, while the members still exist and a registered world can still be reached
    // through Instance, so destroy hooks can use both.
    DestroyAll();
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

World& World::Instance() {
    if (!gInstance) {
        throw EmptyHandleError("no world is registered");
    }
    return *gInstance;
}

World* World::InstanceOrNull() {
    return gInstance;
}

void World::SetInstance(World* world) {
    gInstance = world;
}

const NamedOwner& World::LongLived(std::string_view name) {
    auto found = _longLived.find(name);
    if (found == _longLived.end()) {
        found = _longLived.emplace(std::string(name), std::make_unique<NamedOwner>(std::string(name))).first;
    }
    return *found->second;
}

Object& World::CreateObject(std::string name, Object* parent) {
    auto object = std::make_unique<Object>(*this, std::move(name));
    Object& result = *object;
    Adopt(std::move(object), parent);
    result._activeInHierarchy = parent ? parent->_activeInHierarchy : true;
    return result;
}

Object* World::Find(std::string_view path, bool includeInactive) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() == first && (includeInactive || root->ActiveInHierarchy())) {
            if (slash == std::string_view::npos) {
                return root.get();
            }
            if (Object* found = root->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

std::vector<std::unique_ptr<Object>>& World::SiblingsOf(const Object& object) {
    return object._parent ? object._parent->_children : _roots;
}

// Takes the object out of its parent's list, or out of the roots, and hands its ownership to the
// caller. The object has to be in that list, as the search result is used directly.
std::unique_ptr<Object> World::Release(Object& object) {
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<Object> owned = std::move(*it);
    siblings.erase(it);
    object._parent = nullptr;
    object.RefreshDying();
    return owned;
}

void World::Adopt(std::unique_ptr<Object> object, Object* parent, int index) {
    object->_parent = parent;
    object->RefreshDying();
    auto& siblings = parent ? parent->_children : _roots;
    if (index < 0 || index >= static_cast<int>(siblings.size())) {
        siblings.push_back(std::move(object));
    } else {
        siblings.insert(siblings.begin() + index, std::move(object));
    }
}

void World::RegisterRunning(Component& c, bool running) {
    if (running) {
        if (c._traits.updates && c._updateIndex < 0) {
            c._updateIndex = static_cast<int>(_updates.size());
            _updates.push_back(&c);
        }
        if (c._traits.lateUpdates && c._lateIndex < 0) {
            c._lateIndex = static_cast<int>(_lateUpdates.size());
            _lateUpdates.push_back(&c);
        }
        return;
    }
    if (c._updateIndex >= 0) {
        // The slot is emptied, not erased: RunUpdates may be walking this list by index, and the
        // other components' stored indices must stay valid until FinishFrame compacts it.
        _updates[c._updateIndex] = nullptr;
        c._updateIndex = -1;
        _updatesDirty = true;
    }
    if (c._lateIndex >= 0) {
        _lateUpdates[c._lateIndex] = nullptr;
        c._lateIndex = -1;
        _updatesDirty = true;
    }
}

void World::QueueDestroy(Object& object) {
    _destroyQueue.emplace_back(&object);
}

void World::QueueDestroy(Component& component) {
    _componentDestroyQueue.emplace_back(&component);
}

void World::RunStarts() {
    // Handles added while the hooks run land in the emptied _starting, not in the list being
    // walked, and get their turn in the next pass of the same frame.
    while (!_starting.empty()) {
        _startScratch.clear();
        std::swap(_startScratch, _starting);
        for (const auto& handle : _startScratch) {
            Component* c = handle.Get();
            if (c && c->_running && !c->_started) {
                c->_started = true;
                Guarded("start hook", [&] { c->OnStart(); });
            }
        }
    }
}

void World::RunUpdates(bool late) {
    auto& list = late ? _lateUpdates : _updates;
    const float dt = _time.deltaSeconds;
    const std::size_t count = list.size();  // components enabled meanwhile start next frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Empty slots belong to components that stopped. One that was enabled after RunStarts has
        // not had its start hook yet and waits for the next frame.
        if (!c || !c->_started) {
            continue;
        }
        if (late) {
            Guarded("late update", [&] { c->LateUpdate(dt); });
        } else {
            Guarded("update", [&] { c->Update(dt); });
        }
    }
}

void World::Tick(float realSeconds) {
    realSeconds = std::max(0.0f, realSeconds);
    ++_time.frame;
    _time.timeScale = _timeScale;
    _time.realDeltaSeconds = realSeconds;
    // The cap applies before the scale, and only here: realDeltaSeconds keeps the full length. At
    // time scale 0 this is 0 while real time goes on.
    _time.deltaSeconds = std::min(realSeconds, kMaxFrameSeconds) * _timeScale;
    _time.realSeconds += realSeconds;
    _time.seconds += _time.deltaSeconds;
    _scheduler.SetNow(_time);

    _mainThread.Drain(_time.realSeconds, realSeconds);
    _input->Dispatch();
    RunStarts();
    _scheduler.Advance(_time);
    _tweens->Advance(_time);
    RunUpdates(false);
    RunUpdates(true);
    _scheduler.RunEndOfFrame(_time);
    FinishFrame();
}

void World::RunDeferredDestroys() {
    // Over a copy: a destroy hook may defer more.
    std::vector<Handle<Object>> waiting;
    waiting.swap(_deferredDestroys);
    for (const Handle<Object>& handle : waiting) {
        Object* object = handle.Get();
        if (object == nullptr || object->_destroying) {
            continue;
        }
        // Still inside a callback, so it goes back on the list for a later call; the swap above
        // keeps this loop from meeting it again.
        if (object->SubtreeInCallback()) {
            _deferredDestroys.push_back(handle);
        } else {
            object->DestroyNow();
        }
    }
}

void World::FinishFrame() {
    // Destruction may queue more destruction (destroy hooks); run until none is left.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        // Taken out first, so that requests made by destroy hooks collect in the emptied queue and
        // are handled by the next round of the loop.
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (const auto& handle : components) {
            Component* c = handle.Get();
            if (!c) {
                continue;
            }
            c->SetRunning(false);
            if (!c->_destroyed) {
                c->_destroyed = true;
                Guarded("destroy hook", [&] { c->OnDestroy(); });
            }
            // Looked up again because the hook may already have destroyed the component.
            if (Component* still = handle.Get()) {
                auto& list = still->_object->_components;
                auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == still; });
                if (it != list.end()) {
                    list.erase(it);
                }
            }
        }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const auto& handle : objects) {
            if (Object* o = handle.Get()) {
                o->DestroyNow();
            }
        }
    }
    // Comes after the destruction above, which empties slots. A component in slot 2 behind one
    // empty slot moves to slot 1, and its stored index with it.
    if (_updatesDirty) {
        for (auto* list : {&_updates, &_lateUpdates}) {
            const bool late = list == &_lateUpdates;
            list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
            for (std::size_t i = 0; i < list->size(); ++i) {
                (late ? (*list)[i]->_lateIndex : (*list)[i]->_updateIndex) = static_cast<int>(i);
            }
        }
        _updatesDirty = false;
    }
    if (_scenePending) {
        SwapScene();
    }
}

void World::Draw(DrawList& list) {
    list.Clear();
    _drawOrder->Build(*this);
    _drawOrder->Emit(list);
}

void World::RegisterScene(std::string name, SceneFactory factory) {
    _scenes[std::move(name)] = std::move(factory);
}

bool World::HasScene(std::string_view name) const {
    return _scenes.find(name) != _scenes.end();
}

void World::LoadScene(std::string name) {
    // An unknown name leaves an earlier request standing; a known one replaces it, so the last
    // request of a frame wins.
    if (!HasScene(name)) {
        Diagnostics::Report(ProblemKind::MissingAsset, "scene " + name, "no scene is registered under this name");
        return;
    }
    _pendingScene = std::move(name);
    _scenePending = true;
}

void World::SwapScene() {
    // Cleared before the scene is built, so that a LoadScene call from the factory or a listener
    // counts as a new request.
    _scenePending = false;
    // Collected before destroying, since DestroyNow changes _roots and a hook may take another
    // doomed root with it; its handle is then empty.
    std::vector<Handle<Object>> doomed;
    for (const auto& root : _roots) {
        if (!root->IsPersistent()) {
            doomed.emplace_back(root.get());
        }
    }
    for (const auto& handle : doomed) {
        if (Object* o = handle.Get()) {
            o->DestroyNow();
        }
    }
    _sceneName = std::move(_pendingScene);
    _pendingScene.clear();
    auto it = _scenes.find(_sceneName);
    if (it != _scenes.end()) {
        // A copy, so that the running function stays intact if the factory registers this name
        // again.
        const SceneFactory factory = it->second;
        Guarded("scene factory", [&] { factory(*this); });
    }
    _sceneLoaded.Raise(_sceneName);
    // Destruction asked for while the scene was built still happens before the next frame.
    if (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        FinishFrame();
    }
}

void World::DestroyAll() {
    // Reads the last root afresh each time, which also covers roots that destroy hooks create.
    while (!_roots.empty()) {
        _roots.back()->DestroyNow();
    }
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    _scheduler.StopAll();
}

}  // namespace lb
