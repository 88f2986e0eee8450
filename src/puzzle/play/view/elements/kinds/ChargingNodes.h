#pragma once
// Skeleton views of the kinds that charge, fire, collect or change colour: crystal ball, juicer, fire
// truck, plasma ball, glass, toaster, snowman and colour jar. The rules change the record and name the
// step ("Charge", "Explode", "Reset" ...); the view plays the step's clip from the record's state.

#include <string>

#include "engine/core/Handle.h"
#include "puzzle/play/view/elements/ElementNode.h"

namespace lb {

class SkeletonAnimation;

class ElementCrystalBallNode : public ElementSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementCrystalBall"; }
    std::string PictureFor(int level) const override;
    void InitElementNode() override;
    void Idle() override;
    void PlayHit(int, bool, bool) override {}
    void PlayClip(std::string_view clip) override;
    glm::vec4 HitColor() const override;
    // The charges taken, 0 to 3 (the record keeps them).
    int ProgressIndex() const;
    // One more charge: "Explode_{n}", then the idle of that charge (of none after the third).
    void Explode();
};

class ElementJuicerNode : public ElementSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementJuicer"; }
    std::string PictureFor(int level) const override;
    void InitElementNode() override;
    void Idle() override { PlayAnimation(IdleAnimationName(), true); }
    void PlayHit(int, bool, bool) override {}
    void PlayClip(std::string_view clip) override;
    glm::vec4 HitColor() const override { return {1.0f, 0.75f, 0.4f, 1.0f}; }
    // The counter shows the pours left: "Count_1" to "Count_3", "default" at none.
    void UpdateSkin();
    std::string IdleAnimationName() const;
    void Charge();
    void Reset();
    void Disappear() { PlayAnimation("Disappear"); }

  private:
    int Progress() const;
};

class ElementFireTruckNode : public ElementSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementFireTruckNode"; }
    std::string PictureFor(int level) const override;
    void InitElementNode() override;
    void Idle() override;
    void PlayHit(int, bool, bool) override {}
    void PlayClip(std::string_view clip) override;
    glm::vec4 HitColor() const override { return {1.0f, 0.4f, 0.35f, 1.0f}; }
    // 1 sideways (mirrored facing left), 2 up, 3 down.
    int AnimationIndex() const { return _animationIndex; }
    void Charge();
    void Explode();

  private:
    int _animationIndex = 1;
};

class ElementPlasmaNode : public ElementSkeletonNode {
  public:
    static constexpr int MAX_PROGRESS_INDEX = 3;

    const char* SkeletonName() const override { return "ElementPlasma"; }
    std::string PictureFor(int level) const override;
    void Idle() override;
    void PlayHit(int, bool, bool) override {}
    void PlayClip(std::string_view clip) override;
    glm::vec4 HitColor() const override { return {0.45f, 0.9f, 1.0f, 1.0f}; }
    int ProgressIndex() const;
    void OnExplode();
    void Reset();
};

class ElementGlassNode : public ElementSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementGlass"; }
    std::string PictureFor(int level) const override;
    void InitElementNode() override;
    void OnRecycle() override;
    void Idle() override;
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    void PlayClip(std::string_view clip) override;
    glm::vec4 HitColor() const override { return {0.85f, 0.95f, 1.0f, 1.0f}; }
    // 1, 2, 3 for a glass of 4, 6, 8 hits; 0 for any other.
    int SetIndex() const;
    int Hits() const;
    void StartIdleShine();
    void StopIdleShine();
    bool IsShining() const;
    void DidComplete();

  private:
    Handle<SkeletonAnimation> _idleShine;
};

class ElementToasterNode : public ElementSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementToaster"; }
    std::string PictureFor(int level) const override;
    void Idle() override;
    void PlayHit(int, bool, bool) override {}
    void PlayClip(std::string_view clip) override;
    glm::vec4 HitColor() const override { return {1.0f, 0.8f, 0.5f, 1.0f}; }
    bool Finished() const;
};

class ElementSnowmanNode : public ElementSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementSnowman"; }
    std::string PictureFor(int) const override { return "Elements-Snowman"; }
    void Idle() override { PlayAnimation("Idle", true); }
    void PlayHit(int, bool, bool) override {}
    void PlayClip(std::string_view clip) override;
    glm::vec4 HitColor() const override { return {0.85f, 0.95f, 1.0f, 1.0f}; }
    // A shiver, then it sways again.
    void OnExplode();
    // It melts away.
    void OnFinish() { PlayAnimation("Explode"); }
};

class ElementJarNode : public ElementSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementJar"; }
    std::string PictureFor(int level) const override;
    void InitElementNode() override;
    void Idle() override { PlayAnimation("Idle", true); }
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    void PlayClip(std::string_view clip) override;
    glm::vec4 HitColor() const override;
    void UpdateSkin();
    // It takes the colour it was given ("Coloring"), then idles in it.
    void Coloring();
};

}  // namespace lb
