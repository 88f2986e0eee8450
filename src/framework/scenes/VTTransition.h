#pragma once
// The transitions that cover a scene switch. They live under the persistent overlay canvas and so outlast the
// scene load they drive. A transition loads its scene, then tells the new scene's root once, through
// TransitionDidFinish, that it is fully shown, and goes. VTTransitionFade is the plain colour fade the
// designers' tools switch with: the screen fades to the colour over half the time, the scene loads under it,
// and the colour fades away over the other half.

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace lb {

class Object;
class VTImage;
class VTSceneBase;
class World;

// The overlay canvas of the switches, 1080 units high like every canvas; made on first use, kept for the run.
class VTTransitionCanvas final : public Component {
  public:
    static constexpr const char* kName = "TransitionCanvas";
    static VTTransitionCanvas& Instance();
};

class VTTransitionBase : public Component {
  public:
    // Starts DoTransition on this object; a transition already under way is not started again.
    virtual void StartTransition();
    bool IsTransitioning() const { return _transitioning; }

    // The root of the scene shown now, outside the persistent objects; null when the scene has none.
    static VTSceneBase* SceneRoot(World& world);

    std::string SceneName;

  protected:
    // Base: waits for the end of the frame, then finishes.
    virtual Routine DoTransition();
    // Tells the loaded scene's root that the transition is over (once), then destroys this object.
    virtual void Finish();
    // Loads SceneName (at the end of the frame that asks); false for a name this build has no scene for.
    bool LoadSceneNow();

  private:
    bool _transitioning = false;
    bool _finished = false;
    bool _sceneLoaded = false;
};

class VTTransitionFade final : public VTTransitionBase {
  public:
    static constexpr const char* kName = "TransitionFade";
    static constexpr const char* kOverlayName = "Overlay";

    // A new fade as the last child of the transition canvas, initialised, not yet started.
    static VTTransitionFade& Create(std::string_view sceneName, float duration, glm::vec4 fadeColor);
    virtual void Init(std::string_view sceneName, float duration, glm::vec4 fadeColor);

    float _duration = 1.0f;
    glm::vec4 _fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    Handle<VTImage> _overlayImage;

  protected:
    Routine DoTransition() override;

  private:
    void SetOverlayAlpha(float alpha);
};

}  // namespace lb
