#pragma once
// The running scene: its objects, its clocks and the frame loop. Each frame runs, in this order: the
// main-thread queue, input, first-frame hooks, timers and routines, tweens, updates, late updates,
// end-of-frame callbacks, then destruction and a scene swap. Every callback is guarded: a fault is reported
// to Diagnostics and the frame goes on.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/NamedOwner.h"
#include "engine/scene/Object.h"
#include "engine/time/FrameTime.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Scheduler.h"

namespace lb {

class TweenRunner;
class Input;
class ScreenSpace;
class SortingLayers;
class DrawOrder;
struct DrawList;

class World {
  public:
    using SceneFactory = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the application registered; throws EmptyHandleError when there is none.
    static World& Instance();
    static World* InstanceOrNull();
    static void SetInstance(World* world);

    // Objects. A new object is a root unless a parent is given.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    std::size_t RootCount() const { return _roots.size(); }
    Object& Root(std::size_t index) const { return *_roots.at(index); }
    // By name among the roots, or by path "root/child/...".
    Object* Find(std::string_view path, bool includeInactive = false) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const;
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const;

    // Time.
    const FrameTime& Time() const { return _time; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    float TimeScale() const { return _timeScale; }
    Scheduler& Timers() { return _scheduler; }
    // The owner of jobs that must outlive every scene, one per name (made on first use, main thread only).
    const NamedOwner& LongLived(std::string_view name);
    MainThreadQueue& MainThread() { return _mainThread; }
    TweenRunner& Tweens() { return *_tweens; }
    Input& GetInput() { return *_input; }
    ScreenSpace& Screen() { return *_screen; }
    SortingLayers& Layers() { return *_layers; }
    // The scene in drawing order as of the last Draw (or input pass).
    DrawOrder& Order() { return *_drawOrder; }
    // Walks the scene into the draw list (after clearing it); only reads the scene.
    void Draw(DrawList& list);

    // Runs one frame of the given real length.
    void Tick(float realSeconds);

    // Scenes: a factory builds a scene's objects. A load takes effect at the end of the frame; objects not
    // marked persistent are destroyed first. Loading the scene that is open opens it again.
    void RegisterScene(std::string name, SceneFactory factory);
    bool HasScene(std::string_view name) const;
    void LoadScene(std::string name);
    const std::string& SceneName() const { return _sceneName; }
    const std::string& PendingScene() const { return _pendingScene; }
    // Hooks run around a scene swap (the framework clears its pools and tells listeners).
    Event<const std::string&>& SceneLoaded() { return _sceneLoaded; }

    // Destroys everything now (closing the game).
    void DestroyAll();

  private:
    friend class Object;
    friend class Component;
    friend class TemplateBuild;

    void RegisterRunning(Component& component, bool running);
    // Destroys the objects whose DestroyNow waited for callbacks that have all returned.
    void RunDeferredDestroys();
    void QueueDestroy(Object& object);
    void QueueDestroy(Component& component);
    void RunStarts();
    void RunUpdates(bool late);
    void FinishFrame();
    void SwapScene();
    std::unique_ptr<Object> Release(Object& object);
    void Adopt(std::unique_ptr<Object> object, Object* parent, int index = -1);
    std::vector<std::unique_ptr<Object>>& SiblingsOf(const Object& object);

    std::vector<std::unique_ptr<Object>> _roots;
    std::vector<Component*> _updates;
    std::vector<Component*> _lateUpdates;
    bool _updatesDirty = false;
    std::vector<Handle<Component>> _starting;
    std::vector<Handle<Component>> _startScratch;
    std::vector<Handle<Object>> _destroyQueue;
    std::vector<Handle<Object>> _deferredDestroys;
    std::uint32_t _objectsInCallback = 0;
    std::vector<Handle<Component>> _componentDestroyQueue;
    std::map<std::string, std::unique_ptr<NamedOwner>, std::less<>> _longLived;
    Scheduler _scheduler;
    MainThreadQueue _mainThread;
    std::unique_ptr<TweenRunner> _tweens;
    std::unique_ptr<Input> _input;
    std::unique_ptr<ScreenSpace> _screen;
    std::unique_ptr<SortingLayers> _layers;
    std::unique_ptr<DrawOrder> _drawOrder;
    FrameTime _time;
    float _timeScale = 1.0f;
    std::map<std::string, SceneFactory, std::less<>> _scenes;
    std::string _sceneName;
    std::string _pendingScene;
    bool _scenePending = false;
    Event<const std::string&> _sceneLoaded;
};

template <class T>
T* World::FindComponent(bool includeInactive) const {
    for (const auto& root : _roots) {
        if (T* found = root->GetInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void World::FindComponents(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& root : _roots) {
        root->GetAllInChildren<T>(out, includeInactive);
    }
}

}  // namespace lb
