#pragma once
// Views of the travelling, releasing and collecting kinds drawn by a skeleton of their own
// ("GameScene/Elements/Element{Kind}.skeleton"), whose named clips the rules' steps play, and the rabbits
// box and cake, which are pictures.

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/play/view/elements/kinds/PictureNodes.h"

namespace lb {

class ElementCatHouse;

class ElementAnimatedNode : public ElementSkeletonNode {
  public:
    // The skeleton shows the record's state by itself: nothing to redraw.
    void UpdateElementSprite() override {}
    // Steps the kind has no clip for squash the skeleton; those that take the element away shrink it.
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    void PlayClip(std::string_view clip) override;
    bool HasSkeleton() const { return GetSkeletonAnimation() != nullptr; }
    void Idle() override {}
    // "Element{Kind}".
    const char* SkeletonName() const override;
    // The kind's picture as its record stands (`ElementPictureNode::PictureOf`), which flies when it goes.
    std::string PictureFor(int level) const override;
    // How long the clip of the last hit plays; 0 when no clip of the kind's own showed it.
    float HitClipSeconds() const { return _hitClipSeconds; }

  protected:
    void Squash();
    void Vanish();

    float _hitClipSeconds = 0.0f;
};

// The cat house: a chest of planks, and a cat that may sit on its roof. Which clip a hit plays follows
// from what the house showed before the hit and what the record holds after it.
class ElementCatHouseNode : public ElementAnimatedNode {
  public:
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    void PlayClip(std::string_view clip) override;
    glm::vec4 HitColor() const override { return {0.85f, 0.6f, 0.35f, 1.0f}; }

    // The clip of a hit on a house that had `levelAtHit` planks, the cat out or not, as the record
    // `after` now stands (its level and hide state changed, its plan still set).
    static std::string HitClip(int levelAtHit, bool clearAll, bool catWasOut, const ElementCatHouse& after);
    static std::string ChestIdleName(int level);
    // The cat's idle at `level`, in one of its two ways.
    static std::string CatIdleName(int level, bool other);
    bool IsCatShown() const { return _catShown; }

  protected:
    void Idle() override;

  private:
    bool _catShown = false;
    std::minstd_rand _random{1};
};

// Released kinds that pop as they land from their releaser.
class SpawnPop {
  public:
    virtual ~SpawnPop() = default;
    // Starts the pop on the view; returns how long it lasts.
    virtual float OnSpawn() = 0;
};

// Cake box and cake roll: a hit plays "Explode_{level hit}" and then idles at the level left.
class ElementCakeReleaserNode : public ElementAnimatedNode {
  public:
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    glm::vec4 HitColor() const override { return {1.0f, 0.75f, 0.85f, 1.0f}; }

  protected:
    void Idle() override;
};

class ElementCakeBoxNode : public ElementCakeReleaserNode {};

class ElementCakeRollNode : public ElementCakeReleaserNode, public SpawnPop {
  public:
    static constexpr float kPopTurn = 10.0f;
    static constexpr float kPopScale = 1.2f;
    float OnSpawn() override;
};

// The cake is a picture; it pops as it lands.
class ElementCakeNode : public ElementPictureNode, public SpawnPop {
  public:
    float OnSpawn() override;
};

// The safe counts its hits on its lights: "Explode_{hits left}" and "Idle_{hits left}"; the hit that
// opens it locks it again for three more, and "Close" shuts it for good.
class ElementSafeNode : public ElementAnimatedNode {
  public:
    void PlayClip(std::string_view clip) override;
    // The closing clip of a safe with `progress` hits left.
    static std::string CloseName(int progress);
    // How long the hit it shows still plays before it can close; 0 when none does.
    float SecondsBeforeClose() const;
    glm::vec4 HitColor() const override { return {0.85f, 0.88f, 0.95f, 1.0f}; }

  protected:
    void Idle() override;
};

// A gold bullion: on its plate ("Idle2") until a hit cracks it ("Explode_2"), then bare ("Idle1").
class ElementBullionNode : public ElementAnimatedNode {
  public:
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    glm::vec4 HitColor() const override { return {1.0f, 0.85f, 0.3f, 1.0f}; }

  protected:
    void Idle() override;
};

// Jam jar and jigsaw box: a hit plays "Explode_{level hit}" and idles at the level left; a clear-all
// hit takes every layer at once.
class ElementJarLikeNode : public ElementAnimatedNode {
  public:
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    // The clip of a hit on `levelAtHit` layers.
    virtual std::string ExplodeName(int levelAtHit, bool clearAll) const;

  protected:
    void Idle() override;
    virtual int MostLevel() const = 0;
};

class ElementJamJarNode : public ElementJarLikeNode {
  public:
    std::string ExplodeName(int levelAtHit, bool clearAll) const override;
    glm::vec4 HitColor() const override { return {0.95f, 0.3f, 0.4f, 1.0f}; }

  protected:
    int MostLevel() const override { return 3; }
};

class ElementJigsawNode : public ElementJarLikeNode {
  public:
    glm::vec4 HitColor() const override { return {0.85f, 0.6f, 0.35f, 1.0f}; }

  protected:
    int MostLevel() const override { return 2; }
};

// The rabbits box: four rabbits in its hutches, caught one per hit (the first free one), and let go from
// the last caught when a move passes without a hit.
class ElementRabbitsNode : public ElementPictureNode {
  public:
    static constexpr int kRabbits = 4;

    void InitElementNode() override;
    void PlayHit(int levelAtHit, bool clearAll, bool collected) override;
    void PlayClip(std::string_view clip) override;
    glm::vec4 HitColor() const override { return {0.85f, 0.65f, 0.4f, 1.0f}; }
    // Rabbits shown caught.
    int CaughtShown() const;

  protected:
    std::string SpriteForLevel(int level) const override;

  private:
    struct Rabbit {
        Handle<Object> On;
        Handle<Object> Off;
    };
    void ShowRabbit(int index, bool caught, bool pop);

    std::vector<Rabbit> _rabbits;
};

}  // namespace lb
