/*
 * Covers a scene switch with an object that outlives it: the fade hangs under a persistent overlay
 * canvas, and its routine loads the scene while the colour hides the screen. Create builds and
 * initialises a fade, and StartTransition then runs its DoTransition. LoadSceneNow records whether
 * a new scene is coming, and Finish reads that record to decide whether a scene root is told
 * before the object destroys itself. A transition runs once; after Finish it cannot be started
 * again.
 */
#include "framework/scenes/VTTransition.h"

#include <algorithm>

#include "engine/scene/Graphic.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/SpriteImage.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"

namespace lb {

VTTransitionCanvas& VTTransitionCanvas::Instance() {
    World& world = World::Instance();
    Object* canvas = world.Find(kName, true);
    if (canvas == nullptr || canvas->IsDying()) {
        canvas = &world.CreateObject(kName);
        canvas->SetPersistent(true);
        canvas->Add<Canvas>().SetOverlay(true);
    }
    // The canvas is looked up by name, so one that was made elsewhere under that name may lack
    // this component and gets it here.
    return canvas->GetOrAdd<VTTransitionCanvas>();
}

void VTTransitionBase::StartTransition() {
    if (_transitioning || _finished) {
        return;
    }
    _transitioning = true;
    GetWorld().Timers().StartRoutine(this, DoTransition());
}

VTSceneBase* VTTransitionBase::SceneRoot(World& world) {
    for (std::size_t i = 0; i < world.RootCount(); ++i) {
        Object& root = world.Root(i);
        // Persistent roots outlive the switch and dying ones are on their way out, so neither
        // counts as the root of the scene shown now.
        if (root.IsPersistent() || root.IsDying()) {
            continue;
        }
        if (auto* scene = root.GetInChildren<VTSceneBase>(true)) {
            return scene;
        }
    }
    return nullptr;
}

Routine VTTransitionBase::DoTransition() {
    co_await EndOfFrame();
    Finish();
}

bool VTTransitionBase::LoadSceneNow() {
    World& world = GetWorld();
    // An unknown name is reported by the world; the transition still ends, and the scene shown hears nothing.
    _sceneLoaded = world.HasScene(SceneName);
    world.LoadScene(SceneName);
    if (!_sceneLoaded) {
        VTSceneManager::ClearCachedParamObject();  // no scene root will wake to take it
    }
    return _sceneLoaded;
}

void VTTransitionBase::Finish() {
    if (_finished) {
        return;
    }
    // Set before the scene is told, so that a Finish called again from within TransitionDidFinish
    // returns at the top.
    _finished = true;
    _transitioning = false;
    if (_sceneLoaded) {
        if (VTSceneBase* scene = SceneRoot(GetWorld())) {
            scene->TransitionDidFinish();
        }
    }
    GetObject().Destroy();
}

VTTransitionFade& VTTransitionFade::Create(std::string_view sceneName, float duration, glm::vec4 fadeColor) {
    Object& canvas = VTTransitionCanvas::Instance().GetObject();
    Object& object = canvas.AddChild(kName);
    object.EnsureRect();
    object.Stretch();
    object.SetAsLastSibling();
    auto& fade = object.Add<VTTransitionFade>();
    fade.Init(sceneName, duration, fadeColor);
    return fade;
}

void VTTransitionFade::Init(std::string_view sceneName, float duration, glm::vec4 fadeColor) {
    SceneName = std::string(sceneName);
    // A negative duration becomes 0. Both loops of DoTransition are then skipped, which also keeps
    // them from dividing by a half of 0.
    _duration = std::max(0.0f, duration);
    _fadeColor = fadeColor;
    // A repeated Init keeps the overlay it has and only sizes and clears it again.
    if (!_overlayImage) {
        VTImage& overlay = VTImage::Create(kOverlayName, &GetObject());
        overlay.GetObject().SetAsFirstSibling();
        _overlayImage = Handle<VTImage>(&overlay);
    }
    _overlayImage->SetScale2D(1.0f);
    _overlayImage->GetObject().SetSize({VTDeviceUtil::GetFitWinWidth(), VTDeviceUtil::DesignWinHeight});
    SetOverlayAlpha(0.0f);
}

void VTTransitionFade::SetOverlayAlpha(float alpha) {
    if (_overlayImage) {
        glm::vec4 color = _fadeColor;
        // The given alpha replaces that of _fadeColor, so a colour passed with alpha 0.5 still
        // covers the screen fully at the peak.
        color.a = std::clamp(alpha, 0.0f, 1.0f);
        _overlayImage->Image().SetColor(color);
    }
}

Routine VTTransitionFade::DoTransition() {
    const float half = _duration / 2.0f;
    // The colour comes over the old scene on game time...
    for (float elapsed = 0.0f; elapsed < half;) {
        co_await EndOfFrame();
        elapsed += GetWorld().Time().deltaSeconds;
        SetOverlayAlpha(elapsed / half);
    }
    // Needed when the loop did not run at all: the scene must not change under a clear overlay.
    SetOverlayAlpha(1.0f);
    if (!SceneName.empty()) {
        LoadSceneNow();
        co_await NextFrame();  // the swap happens at the end of the frame that asked for it
    }
    // ...and leaves the new one the same way.
    for (float elapsed = 0.0f; elapsed < half;) {
        co_await EndOfFrame();
        elapsed += GetWorld().Time().deltaSeconds;
        SetOverlayAlpha(1.0f - elapsed / half);
    }
    SetOverlayAlpha(0.0f);
    Finish();
}

}  // namespace lb
