#pragma once
// The view of one board element: a scene object with a "Container" child that carries everything
// visible, so that the bounce, hint wobble and clear shrink move the picture while the object stays on
// its cell. Every kind's view derives from `ElementNode` and registers itself with
// `ElementViewRegistrar`; views are pooled, bound by `Init` and reset by `OnRecycle`.

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "puzzle/model/elements/ElementData.h"

namespace lb {

class SkeletonAnimation;
class SpriteRenderer;

class ElementNode : public Component {
  public:
    static constexpr float kReboundOffset = 0.05f;
    static constexpr float kReboundStep = 0.12f;
    static constexpr float kHintDistance = 0.171f;
    static constexpr float kClearShrinkSeconds = 0.2f;
    static constexpr float kShowStep = 0.15f;

    // Binds the view to its element and resets everything a previous use left behind.
    void Init(ElementDataPtr element);
    // Back to the pool: drops running animations; the element stays until the pool has filed it.
    virtual void OnRecycle();

    const ElementDataPtr& GetElementData() const { return _elementData; }
    Object& Container() const;

    // Builds the picture for the bound element; kinds override it (the base shows the kind's sprite).
    virtual void InitElementNode();
    // Redraws the sprite from the element's record (level changes and the like).
    virtual void UpdateElementSprite();
    // Redraws the rope or ice over the piece from its lock.
    void UpdateLockSprite();
    virtual void SetElementOpacity(float opacity);

    // The view's own sorting order among the pieces of the element layer: a piece playing its hit is
    // drawn over its neighbours (1, or 2 for one that must also pass over a raised neighbour) and goes back
    // among them (0) when the step ends. `ReOrder` keeps the order a view was bound with.
    virtual void ReOrder() {}
    virtual void ReOrderNormal() { SetSortOrder(0); }
    virtual void ReOrderActioning() { SetSortOrder(1); }
    virtual void ReOrderActioning2() { SetSortOrder(2); }
    int SortOrder() const;

    void Select();
    void Unselect();
    bool IsSelected() const { return _selected; }
    bool IsCollecting() const { return _collecting; }
    // The pool this view belongs to, fixed when it was made; -1 for none.
    int PoolId() const { return _poolId; }
    void SetPoolId(int id) { _poolId = id; }
    bool IsPooled() const { return _pooled; }
    void SetPooled(bool pooled) { _pooled = pooled; }
    void SetCollecting(bool collecting) { _collecting = collecting; }

    // Shared animations.
    void RunReboundAction(TileDirection moveDirection);
    void StopReboundAction();
    bool IsRebounding() const { return _rebounding; }
    virtual void RunHintAction(TileDirection direction);
    virtual void StopHintAction();
    bool IsHinting() const { return _hinting; }
    void RunShowAction();
    void RunNormalClearAction();
    void RunCombineEffectAction();

    // Clearing steps that a kind shows in its own way; the defaults fit a plain piece.
    virtual void PlayExplode(bool light);
    virtual void PlayHit(int levelAtHit, bool clearAll, bool collected);
    // Seconds the kind's hit shows before the next step may read the view again.
    virtual float HitSeconds() const { return 0.3f; }
    // A named step of the kind's own (the rules' clip names: "Charge", "Explode", "Reset" ...); the
    // default gives the picture a small squash so that every step shows.
    virtual void PlayClip(std::string_view clip);
    // The colour of the bits a hit throws up.
    virtual glm::vec4 HitColor() const { return {1.0f, 0.95f, 0.85f, 1.0f}; }
    // The sprite the view shows now; empty for none.
    std::string SpriteName() const;
    // The picture leaves the view: its object is the caller's from now on, and the view draws a new one
    // when it next needs one (a pooled view never points at a picture that left). None while it shows none.
    Object* TakeElementSprite();
    // The picture that flies to the goal when the element is collected.
    virtual std::string FlightSprite() const { return SpriteName(); }

    // The kind's skeleton (the container's child "Animation"); none for a kind drawn by sprites, or
    // while no skeleton library is registered (a headless board).
    SkeletonAnimation* GetSkeletonAnimation() const;
    // The clip showing now (playing, looping or held on its last frame); empty for none.
    std::string CurrentAnimation() const;
    // Where the skeleton named `name` lives: "GameScene/Elements/{name}.skeleton".
    static std::string SkeletonAddress(std::string_view name);

  protected:
    SpriteRenderer* ElementSprite() const;
    // Puts `sprite` on the element sprite child (made on first need); empty hides it.
    void SetElementSprite(const std::string& sprite);
    // Makes the "Animation" child with the skeleton `name` (once per view: pools are per element id, so
    // a view keeps its kind) and puts it in its setup pose without a clip; null without a library.
    SkeletonAnimation* EnsureSkeleton(std::string_view name);
    // Plays `clip` now from the setup pose; nothing without a skeleton.
    void PlayAnimation(std::string_view clip, bool loop = false);
    // Plays `clip` after the current one ends (or completes a loop), after `delay`.
    void QueueAnimation(std::string_view clip, bool loop = false, float delay = 0.0f);
    void SetAnimationSkin(std::string_view skin);
    // Length of a clip of the skeleton; 0 for none.
    float AnimationDuration(std::string_view clip) const;

    ElementDataPtr _elementData;

  private:
    Object& EnsureContainer();
    void ResetContainer();
    void SetSortOrder(int order);

    Handle<Object> _container;
    Handle<Object> _sprite;
    Handle<Object> _selectedFrame;
    Handle<Object> _lock;
    Handle<SkeletonAnimation> _skeletonAnimation;
    TweenRef _rebound;
    TweenRef _hint;
    TweenRef _show;
    int _poolId = -1;
    bool _pooled = false;
    bool _selected = false;
    bool _collecting = false;
    bool _rebounding = false;
    bool _hinting = false;
};

// A kind drawn by its skeleton: the container's child "Animation" plays the clips the rules' steps name.
// The skeleton stands over the middle of the element's cells.
class ElementSkeletonNode : public ElementNode {
  public:
    void InitElementNode() override;
    // Shows the record's state again: the idle of its level.
    void UpdateElementSprite() override { Idle(); }
    // The picture of the last layer, which flies to the goal.
    std::string FlightSprite() const override { return PictureFor(1); }
    // The clip of the kind's resting state.
    virtual void Idle() = 0;
    // The skeleton's name (GameScene/Elements/{name}.skeleton).
    virtual const char* SkeletonName() const = 0;
    // The kind's picture at `level`; empty for none.
    virtual std::string PictureFor(int level) const = 0;

  protected:
    int Level() const;
    // Where the middle of the element's cells lies from its anchor cell.
    glm::vec2 CentreOffset() const;
};

// A special's view (plane, row, column, bomb, rainbow): a skeleton that idles, waits to go off and
// explodes; each kind names its own clips.
class ElementEffectNode : public ElementSkeletonNode {
  public:
    void InitElementNode() override;
    void PlayExplode(bool light) override;
    void PlayHit(int, bool, bool) override {}
    // "Explode" and "WaitExplode" name the special's own clips of that step.
    void PlayClip(std::string_view clip) override;
    std::string FlightSprite() const override { return PictureFor(1); }
    std::string PictureFor(int level) const override;
    const char* SkeletonName() const override;
    static const char* SkeletonNameOf(EffectType kind);
    // Reads every special's skeleton into the library: the first special a cascade makes would otherwise parse
    // its file in the frame it appears.
    static void LoadSkeletonsAhead();
    void Idle() override { PlayAnimation(IdleClip(), true); }
    virtual void Explode() { PlayAnimation(ExplodeClip()); }
    // Shakes, then idles: a special about to go off, or just made.
    virtual void WaitExplode();
    // The pop when a match turns a piece into this special: the skeleton grows from nothing.
    void TintEffect();

  protected:
    virtual const char* IdleClip() const { return "Idle"; }
    virtual const char* ExplodeClip() const { return "Explode"; }
    virtual const char* WaitExplodeClip() const { return "WaitExplode"; }
};

// Which view class shows an element kind. Kinds register their own class with `ElementViewRegistrar`
// (specials one per effect type); a kind without one gets `ElementNode` (specials `ElementEffectNode`).
class ElementViewRegistry {
  public:
    using Factory = ElementNode& (*)(Object&);
    // Adds the kind's view component to `object`.
    static ElementNode& AddView(Object& object, const ElementData& element);
};

// One registered view class; registrars at namespace scope chain themselves at start-up.
class ElementViewRegistrarBase {
  public:
    // `effect` narrows the class to one effect type of `type` (the specials' views).
    ElementViewRegistrarBase(ElementType type, ElementViewRegistry::Factory factory,
                             lb::EffectType effect = lb::EffectType::None);
    ElementViewRegistrarBase(const ElementViewRegistrarBase&) = delete;
    ElementViewRegistrarBase& operator=(const ElementViewRegistrarBase&) = delete;

    ElementType Type() const { return _type; }
    lb::EffectType EffectType() const { return _effect; }
    ElementViewRegistry::Factory Make() const { return _factory; }
    const ElementViewRegistrarBase* Next() const { return _next; }

  private:
    ElementType _type;
    lb::EffectType _effect;
    ElementViewRegistry::Factory _factory;
    const ElementViewRegistrarBase* _next;
};

template <class T>
class ElementViewRegistrar : public ElementViewRegistrarBase {
  public:
    explicit ElementViewRegistrar(ElementType type, lb::EffectType effect = lb::EffectType::None)
        : ElementViewRegistrarBase(
              type, [](Object& o) -> ElementNode& { return o.Add<T>(); }, effect) {}
};

}  // namespace lb
