#pragma once
// Views of the obstacles made of layers (books, statues, ring boxes, coloured boxes, cookies, chicks,
// lollipops) and of candles: one drawn picture per level; a hit squashes the picture, draws the level
// left and lifts it back, while the lost layer peels off over the cell (BoardView plays the peel).

#include <string>

#include "engine/tween/Tween.h"
#include "puzzle/play/view/elements/ElementNode.h"

namespace lb {

class ElementLayeredNode : public ElementNode {
  public:
    static constexpr float kSquashSeconds = 0.07f;
    static constexpr float kLiftSeconds = 0.06f;
    static constexpr float kSettleSeconds = 0.14f;
    static constexpr float kLift = 0.15f;

    void InitElementNode() override;
    void UpdateElementSprite() override;
    void OnRecycle() override;
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    std::string FlightSprite() const override { return CollectedSprite(1, false); }
    bool IsBreaking() const { return _break.IsActive(); }

  protected:
    int Level() const;
    // The picture of the element at `level`; empty for none.
    virtual std::string SpriteForLevel(int level) const = 0;
    // What the last layer looks like as it flies to its goal.
    virtual std::string CollectedSprite(int levelAtHit, bool clearAll) const;
    // Squash, draw `next`, lift and settle; a shake still running is cut and the picture put straight.
    void RunBreak(const std::string& next);
    // The last layer goes without counting: the picture pops and shrinks away.
    void RunVanish();

  private:
    void StopBreak();

    TweenRef _break;
};

class ElementBookNode : public ElementLayeredNode {
  public:
    glm::vec4 HitColor() const override { return {1.0f, 0.85f, 0.85f, 1.0f}; }

  protected:
    std::string SpriteForLevel(int level) const override;
};

class ElementStatueNode : public ElementLayeredNode {
  public:
    glm::vec4 HitColor() const override { return {0.78f, 0.8f, 0.85f, 1.0f}; }

  protected:
    std::string SpriteForLevel(int level) const override;
    std::string CollectedSprite(int levelAtHit, bool clearAll) const override;
};

// Both ring boxes look alike; the rules tell them apart.
class ElementRingBoxNode : public ElementLayeredNode {
  public:
    glm::vec4 HitColor() const override { return {1.0f, 0.55f, 0.8f, 1.0f}; }

  protected:
    std::string SpriteForLevel(int level) const override;
};

class ElementColoredBoxNode : public ElementLayeredNode {
  public:
    glm::vec4 HitColor() const override;

  protected:
    std::string SpriteForLevel(int level) const override;
    std::string CollectedSprite(int levelAtHit, bool clearAll) const override;
};

class ElementCookieNode : public ElementLayeredNode {
  public:
    glm::vec4 HitColor() const override { return {0.85f, 0.6f, 0.35f, 1.0f}; }
    std::string FlightSprite() const override { return SpriteForLevel(1); }

  protected:
    std::string SpriteForLevel(int level) const override;
    std::string CollectedSprite(int levelAtHit, bool clearAll) const override;
};

// Egg, hatching chick, chick: the chick hops while it waits.
class ElementChickNode : public ElementLayeredNode {
  public:
    void InitElementNode() override;
    void OnRecycle() override;
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    glm::vec4 HitColor() const override { return {1.0f, 0.9f, 0.45f, 1.0f}; }

  protected:
    std::string SpriteForLevel(int level) const override;

  private:
    void Idle();

    TweenRef _idle;
};

class ElementLollipopNode : public ElementLayeredNode {
  public:
    glm::vec4 HitColor() const override { return {1.0f, 0.6f, 0.85f, 1.0f}; }

  protected:
    std::string SpriteForLevel(int level) const override;
};

// A candle: unlit, lit (a flame with a flickering glow), and blown out when every candle of its colour
// is lit.
class ElementCandleNode : public ElementNode {
  public:
    static constexpr float kOutSeconds = 0.5f;

    void InitElementNode() override;
    void OnRecycle() override;
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    glm::vec4 HitColor() const override { return {1.0f, 0.8f, 0.35f, 1.0f}; }
    bool IsLit() const;

  private:
    void ShowFlame(bool lit);

    Handle<Object> _glow;
    TweenRef _flicker;
};

}  // namespace lb
