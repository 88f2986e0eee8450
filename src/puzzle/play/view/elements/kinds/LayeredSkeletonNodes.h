#pragma once
// Obstacles made of layers that their skeletons animate: books, ring boxes, chicks, lollipops,
// hydrangeas, carpet rolls, pinatas, pokers and buttons lose a layer per hit (the clip squashes the
// picture, draws the level left and lets the lost layer peel off), and candles light and blow out.
// The rules lower the record's level before they ask for the hit, so "the old level" is the level at
// the hit.

#include <string>

#include <glm/vec2.hpp>

#include "puzzle/play/view/elements/ElementNode.h"

namespace lb {

// One idle per level, one explode clip per level at the hit, one clear-all clip per level at the hit.
class ElementLayeredSkeletonNode : public ElementSkeletonNode {
  public:
    void Idle() override { PlayAnimation(IdleName(Level()), true); }
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    // A layer goes: the clip of the old level, then (for kinds that do) the idle of the level left.
    void Explode(int oldLevel);
    // Every layer goes at once.
    void ExplodeAll(int oldLevel);

    // Clip names; empty where the kind has none.
    virtual std::string IdleName(int level) const = 0;
    virtual std::string ExplodeName(int oldLevel) const = 0;
    virtual std::string ExplodeAllName(int oldLevel) const { return ExplodeName(oldLevel); }

  protected:
    // Whether the idle of the level left follows a hit.
    virtual bool QueuesIdle() const { return true; }
    // The last layer goes to the goal.
    virtual void OnCollect(int oldLevel) { ExplodeAll(oldLevel); }
};

class ElementBookNode : public ElementSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementBook"; }
    std::string PictureFor(int level) const override;
    void InitElementNode() override;
    void Idle() override { PlayAnimation("Idle", true); }
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    glm::vec4 HitColor() const override { return {1.0f, 0.85f, 0.85f, 1.0f}; }
    // The skin draws the record's level ("Lv1" to "Lv5"; "Lv0" once the last book is gone).
    void UpdateAnimationSkin();
    void Explode();
    void ExplodeAll();
    void Collect() { PlayAnimation("Collect"); }
};

// Both ring boxes look alike; their clips differ at levels 1 and 2.
class ElementRingBoxNode : public ElementLayeredSkeletonNode {
  public:
    const char* SkeletonName() const override;
    std::string PictureFor(int level) const override;
    glm::vec4 HitColor() const override { return {1.0f, 0.55f, 0.8f, 1.0f}; }
    std::string IdleName(int level) const override;
    std::string ExplodeName(int oldLevel) const override;
    std::string ExplodeAllName(int oldLevel) const override;

  private:
    int Variant() const;
};

// Egg, hatching chick, chick: the chick hops while it waits.
// A kind whose layers number 1..layers, whose clear-all clip numbers run against the levels (from firstClearAll
// at level 2 downwards), and which shows its first layer on its way to the goal: chick and lollipop.
class ElementCountedLayersNode : public ElementLayeredSkeletonNode {
  public:
    ElementCountedLayersNode(const char* picturePrefix, int layers, int firstClearAll)
        : _picturePrefix(picturePrefix), _layers(layers), _firstClearAll(firstClearAll) {}
    std::string PictureFor(int level) const override;
    std::string IdleName(int level) const override;
    std::string ExplodeName(int oldLevel) const override;
    std::string ExplodeAllName(int oldLevel) const override;

  protected:
    void OnCollect(int oldLevel) override;

  private:
    const char* _picturePrefix;
    int _layers;
    int _firstClearAll;
};

class ElementChickNode : public ElementCountedLayersNode {
  public:
    ElementChickNode() : ElementCountedLayersNode("Elements-Chick_", 3, 3) {}
    const char* SkeletonName() const override { return "ElementChick"; }
    glm::vec4 HitColor() const override { return {1.0f, 0.9f, 0.45f, 1.0f}; }
};

class ElementLollipopNode : public ElementCountedLayersNode {
  public:
    ElementLollipopNode() : ElementCountedLayersNode("Elements-Lollipop_", 4, 5) {}
    const char* SkeletonName() const override { return "ElementLollipop"; }
    glm::vec4 HitColor() const override { return {1.0f, 0.6f, 0.85f, 1.0f}; }

  protected:
    bool QueuesIdle() const override { return false; }
};

class ElementHydrangeaNode : public ElementLayeredSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementHydrangea"; }
    std::string PictureFor(int level) const override;
    glm::vec4 HitColor() const override { return {0.75f, 0.6f, 1.0f, 1.0f}; }
    std::string IdleName(int level) const override;
    std::string ExplodeName(int oldLevel) const override;

  protected:
    bool QueuesIdle() const override { return false; }
};

// A column roll (facing up or down) or a row roll. Its last layer unrolls along its line: the roll parts
// into two half rolls that run out to either end of the line, one cell at a time, shrinking as they lay
// their carpet, and flatten into the last cell they reach.
class ElementCarpetRollNode : public ElementLayeredSkeletonNode {
  public:
    // One way the roll runs out: to `To` (from the roll's cell, in the view's units) over `Cells` cells.
    struct Run {
        glm::vec2 To{0.0f, 0.0f};
        int Cells = 0;
    };
    static constexpr int kHalfRolls = 2;
    // What is left of a half roll when it reaches the end of its run, across its width.
    static constexpr float kSpentThickness = 0.55f;

    const char* SkeletonName() const override { return "ElementCarpetRoll"; }
    void InitElementNode() override;
    void OnRecycle() override;
    // Both half rolls set off from the roll's cell at `start` seconds and pass a cell every `cellSeconds`;
    // a way without cells has none.
    void RollOut(const Run& before, const Run& after, float start, float cellSeconds);
    // The half roll running towards the line's start (0) or end (1); none before the roll parts.
    Object* HalfRoll(int side) const;
    std::string PictureFor(int level) const override;
    glm::vec4 HitColor() const override { return {0.9f, 0.4f, 0.35f, 1.0f}; }
    std::string IdleName(int level) const override;
    std::string ExplodeName(int oldLevel) const override;
    std::string ExplodeAllName(int oldLevel) const override;
    bool IsColumnRoll() const;

    // The half rolls follow the game clock, the one the carpet is laid by, so that each is over a cell in
    // the frame that cell's carpet appears.
    void Update(float deltaSeconds) override;

  private:
    // One half roll on its way: it sets off from `From` at `SetOff` and arrives at `To` at `Arrive` (game
    // clock seconds).
    struct HalfRollRun {
        Handle<Object> Node;
        glm::vec2 From{0.0f, 0.0f};
        glm::vec2 To{0.0f, 0.0f};
        double SetOff = 0.0;
        double Arrive = 0.0;
        bool Running = false;
    };

    Object* EnsureHalfRoll(int side);
    void HideHalfRolls();
    void StepHalfRoll(HalfRollRun& run, double now);

    HalfRollRun _halfRolls[kHalfRolls];
};

class ElementPinataNode : public ElementLayeredSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementPinata"; }
    std::string PictureFor(int level) const override;
    glm::vec4 HitColor() const override { return {1.0f, 0.5f, 0.75f, 1.0f}; }
    std::string IdleName(int level) const override;
    std::string ExplodeName(int oldLevel) const override;
    std::string ExplodeAllName(int oldLevel) const override;
};

class ElementPokerNode : public ElementLayeredSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementPoker"; }
    std::string PictureFor(int level) const override;
    std::string IdleName(int level) const override;
    std::string ExplodeName(int oldLevel) const override;
    std::string ExplodeAllName(int oldLevel) const override;

  protected:
    bool QueuesIdle() const override { return false; }
};

class ElementButtonsNode : public ElementLayeredSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementButtons"; }
    std::string PictureFor(int level) const override;
    std::string IdleName(int level) const override;
    std::string ExplodeName(int oldLevel) const override;
    void PlayClip(std::string_view clip) override;
};

// A candle: unlit, lit (its flame flickers), and blown out when every candle of its colour is lit.
class ElementCandleNode : public ElementSkeletonNode {
  public:
    const char* SkeletonName() const override { return "ElementCandle"; }
    std::string PictureFor(int level) const override;
    void InitElementNode() override;
    void Idle() override;
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    glm::vec4 HitColor() const override { return {1.0f, 0.8f, 0.35f, 1.0f}; }
    bool IsLit() const { return Level() >= 2; }
    void Light();
    void Disappear() { PlayAnimation("Disappear"); }
};

}  // namespace lb
