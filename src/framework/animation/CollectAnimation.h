#pragma once
// The flying icon of an earned or spent currency: the feature spawns it from the animation pools, places
// it, calls Reload, moves it, calls StopParticle when it lands and recycles it. Its template holds an
// "Icon" image and a "Particle" node with the trail emitters "Lizi1" and "Lizi2" (either may be missing).

#include "engine/core/Handle.h"
#include "framework/ui/VTImage.h"

namespace lb {

class ParticleSystem;
class SkeletonGraphic;
class VTUILabel;

class CollectAnimation : public VTNode {
  public:
    static constexpr const char* kParticle = "Particle";
    static constexpr const char* kIcon = "Icon";

    // Binds the parts once; the icon's template scale is taken then.
    virtual void Init();
    // A recycled node looks as new: trails restarted, icon at its template scale, upright and shown.
    void Reload();
    // Trails stop emitting; what is already out lives out its time.
    void StopParticle();
    VTNode* Particle() const { return _particle.Get(); }
    VTImage* Icon() const { return _icon.Get(); }
    float IconScale() const { return _iconScale; }

    void OnCloned(const CloneMap& map) override;

  protected:
    void RestartParticles();

  private:
    Handle<VTNode> _particle;
    Handle<ParticleSystem> _particleSystem1;
    Handle<ParticleSystem> _particleSystem2;
    Handle<VTImage> _icon;
    float _iconScale = 1.0f;
    bool _boundParticle = false;
    bool _boundIcon = false;
};

// A tulip reward's flight: it also shows the count and ends with its light's "LightDismiss".
class CollectAnimationTulip : public CollectAnimation {
  public:
    static constexpr const char* kLightDismiss = "LightDismiss";
    static constexpr float kCountFadeSeconds = 0.1f;

    void Reload(int count);
    // On real time, so a paused game still finishes the flight.
    void Dismiss();
    SkeletonGraphic* Animation() const;
    VTUILabel* CountLabel() const;

    void OnCloned(const CloneMap& map) override;

  private:
    friend struct CollectAnimationTulipFields;
    Handle<SkeletonGraphic> _animation;
    Handle<VTUILabel> _countLabel;
};

}  // namespace lb
