#pragma once
// Effect animations (explosions, flights, titles, tips) played from persistent pools by type, and the
// shared easing curves of popups, panels and effects.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Ease.h"
#include "framework/animation/AnimationType.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/skeleton/VTSkeleton.h"

namespace lb {
class World;
}

namespace lb {

// A pooled effect animation; its skeleton sits in the child "Animation".
class AnimationNode final : public Component {
  public:
    static constexpr const char* kAnimationChild = "Animation";

    AnimationType Type() const { return _type; }
    void SetType(AnimationType type) { _type = type; }

    IAnimationSkeleton* SkeletonAnimation();
    IAnimationSkeleton* SkeletonGraphic();
    // Plays on the world or interface skeleton; with recycle set, returns to its pool after the animation.
    void PlaySpineAnimation(std::string_view animationName, std::string_view skinName, bool loop, bool recycle);
    void PlaySpineGraphic(std::string_view animationName, std::string_view skinName, bool loop, bool recycle);
    // 1 for an empty name or without a skeleton.
    float GetAnimationDuration(std::string_view animationName);

  private:
    IAnimationSkeleton* Find(bool interface, Handle<Component>& cache, const char* kindName);
    void Play(IAnimationSkeleton* skeleton, std::string_view animationName, std::string_view skinName, bool loop,
              bool recycle);

    AnimationType _type = AnimationType::None;
    Handle<Component> _skeletonAnimation;
    Handle<Component> _skeletonGraphic;
};

class AnimationPools final : public Component {
  public:
    static constexpr const char* kObjectName = "AnimationPools";
    // Where the loaded templates wait, inactive, to be copied.
    static constexpr const char* kTemplatesChild = "Templates";
    // Loads an object template by address; the loader keeps it alive. Without one, the registered
    // template loader builds each template once under the pools' object.
    using TemplateSource = std::function<Object*(const std::string& address)>;

    static AnimationPools* Instance();

    AnimationPools() = default;
    AnimationPools(const AnimationPools&) = delete;  // one per world, never copied with its object

    void SetTemplateLoader(TemplateSource loader) { _loader = std::move(loader); }

    // A node of the type, parked inactive under the type's container; none for None or a missing template.
    AnimationNode* Spawn(AnimationType type);
    // Back to its type's pool (destroyed when the pool is full or the type has none).
    void Recycle(AnimationNode* node);
    // Recycle after delay seconds of game time, unless that use of the node ended earlier.
    void DelayRecycle(AnimationNode* node, float delay);
    PrefabObjectPool* PoolOf(AnimationType type) const;
    // Loads the templates of these types now (a board's effects while its level loads), so that no first
    // use stops to build one; a type without a template is left to its first use, which reports it.
    void Preload(std::span<const AnimationType> types);

  private:
    PrefabObjectPool* InitAnimationPool(AnimationType type, bool reportMissing);
    Object* LoadTemplate(const std::string& address);

    TemplateSource _loader;
    std::map<std::string, Handle<Object>> _templates;
    std::map<AnimationType, std::unique_ptr<PrefabObjectPool>> _animationPools;
    std::map<AnimationType, Handle<Object>> _poolContainers;
};

// The easing curves that designers set once for the whole game; each maps progress 0..1 to 0..1 and may
// overshoot.
class AnimationCurvePools final : public Component {
  public:
    static constexpr const char* kObjectName = "AnimationCurvePools";
    // Where designers set the curves; without it the built-in shapes serve.
    static constexpr const char* kTemplateAddress = "Animations/AnimationCurvePools.prefab";

    static AnimationCurvePools* Instance();

    AnimationCurvePools();
    // Start-up calls it to make the instance early.
    void Init() {}

    CurvePtr AlertShowScale;
    CurvePtr AlertShowOpacity;
    CurvePtr AlertDismissScale;
    CurvePtr AlertDismissOpacity;
    CurvePtr UIPanelShow;
    CurvePtr UIPanelDismiss;
    CurvePtr BonusCoinsCurve;
    CurvePtr CollectGoalCurve;
    CurvePtr CollectRewardCurve;
    CurvePtr SlotBuildScale;
    CurvePtr CostStarAnimationCurve;
    CurvePtr ElementReboundMove;
    CurvePtr ElementCombineEffect;
    CurvePtr ElementPlaneFly;
    CurvePtr ElementBilliardMove;
    CurvePtr ItemMergeScale;
    CurvePtr MergeNodeShow;
    CurvePtr MergeNodeSelectShow;
    CurvePtr MergeTipMove;
};

}  // namespace lb
