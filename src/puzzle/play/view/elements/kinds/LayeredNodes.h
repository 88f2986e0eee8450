#pragma once
// Views of the obstacles made of layers that show one picture per level (statues, coloured boxes,
// cookies): a hit squashes the picture, draws the level left and lifts it back, while the lost layer
// peels off over the cell (BoardView plays the peel). The kinds that skeletons animate are in
// LayeredSkeletonNodes.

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

class ElementStatueNode : public ElementLayeredNode {
  public:
    glm::vec4 HitColor() const override { return {0.78f, 0.8f, 0.85f, 1.0f}; }

  protected:
    std::string SpriteForLevel(int level) const override;
    std::string CollectedSprite(int levelAtHit, bool clearAll) const override;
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

}  // namespace lb
