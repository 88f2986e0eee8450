/*
 * Hands out effect animations by type from pools that live on one object, and supplies the shared
 * easing curves. Spawn makes a type's pool on first use from its template and tags the node with
 * its type; later that tag leads Recycle and DelayRecycle back to the right pool. A node plays
 * through the skeleton in its Animation child and can book its own return for when the animation
 * ends. The curves are found by object name, else built from the designers' template, else given
 * built-in shapes.
 */
#include "framework/animation/AnimationPools.h"

#include "engine/core/Diagnostics.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "engine/time/Scheduler.h"
#include "framework/core/PersistentService.h"

namespace lb {

namespace {

// In seconds. It is also how long a node played with recycle set and an empty animation name stays
// out.
constexpr float kDefaultDuration = 1.0f;

// Curve shapes: progress in, progress out.
CurvePtr Linear() {
    // Each of these functions makes a new Curve, so two fields with the same shape still hold
    // separate objects.
    return std::make_shared<Curve>(std::vector<Curve::Key>{{0, 0, 1, 1}, {1, 1, 1, 1}});
}
CurvePtr EaseIn() {
    return std::make_shared<Curve>(std::vector<Curve::Key>{{0, 0, 0, 0}, {1, 1, 2, 2}});
}
CurvePtr EaseOut() {
    return std::make_shared<Curve>(std::vector<Curve::Key>{{0, 0, 2, 2}, {1, 1, 0, 0}});
}
CurvePtr EaseInOut() {
    return std::make_shared<Curve>(std::vector<Curve::Key>{{0, 0, 0, 0}, {1, 1, 0, 0}});
}
// Rises past 1 at peakTime, then settles on 1.
CurvePtr Overshoot(float peakTime, float peak) {
    // With 0.6 and 1.08 the curve reaches 1.08 at 60% of the progress and comes back to 1 at the
    // end. peakTime must lie strictly between 0 and 1 to keep the keys in order.
    return std::make_shared<Curve>(std::vector<Curve::Key>{{0, 0, 3, 3}, {peakTime, peak, 0, 0}, {1, 1, 0, 0}});
}

constexpr float kPopPeakTime = 0.6f;
constexpr float kPopPeak = 1.08f;
constexpr float kBuildPeak = 1.15f;
constexpr float kSelectPeak = 1.05f;

}  // namespace

// Looks in the cache first and searches the child only when the cached component is absent or
// gone. Only a hit is cached, so a node without the skeleton searches and reports again at each
// call.
IAnimationSkeleton* AnimationNode::Find(bool interface, Handle<Component>& cache, const char* kindName) {
    if (auto* cached = dynamic_cast<IAnimationSkeleton*>(cache.Get())) {
        return cached;
    }
    if (Object* child = GetObject().Find(kAnimationChild)) {
        if (IAnimationSkeleton* skeleton = IAnimationSkeleton::OnObject(*child, interface)) {
            // The handle holds a Component, so the interface is cast across to it here and back
            // again when the cache is read.
            cache = Handle<Component>(dynamic_cast<Component*>(skeleton));
            return skeleton;
        }
    }
    Diagnostics::Report(ProblemKind::MissingAsset, GetObject().Path(),
                        std::string("did not find ") + kindName + " in " + AnimationRes::GetName(_type));
    return nullptr;
}

IAnimationSkeleton* AnimationNode::SkeletonAnimation() {
    return Find(false, _skeletonAnimation, "VTSkeletonAnimation");
}

IAnimationSkeleton* AnimationNode::SkeletonGraphic() {
    return Find(true, _skeletonGraphic, "VTSkeletonGraphic");
}

void AnimationNode::PlaySpineAnimation(std::string_view animationName, std::string_view skinName, bool loop,
                                       bool recycle) {
    Play(SkeletonAnimation(), animationName, skinName, loop, recycle);
}

void AnimationNode::PlaySpineGraphic(std::string_view animationName, std::string_view skinName, bool loop,
                                     bool recycle) {
    Play(SkeletonGraphic(), animationName, skinName, loop, recycle);
}

// The accessor in the caller has bound the skeleton before this runs, which GetAnimationDuration
// relies on. Without a skeleton no return is booked, so the node stays out until it is recycled by
// other means. An empty skin or animation name skips that step.
void AnimationNode::Play(IAnimationSkeleton* skeleton, std::string_view animationName, std::string_view skinName,
                         bool loop, bool recycle) {
    if (skeleton == nullptr) {
        return;
    }
    if (!skinName.empty()) {
        skeleton->SetSkin(skinName);
    }
    if (!animationName.empty()) {
        skeleton->PlayAnimation(animationName, loop);
    }
    skeleton->PrepareTextures();
    if (recycle) {
        if (AnimationPools* pools = AnimationPools::Instance()) {
            // The delay is the animation's duration whether or not it loops, so a looping one goes
            // back after a single pass.
            pools->DelayRecycle(this, GetAnimationDuration(animationName));
        }
    }
}

float AnimationNode::GetAnimationDuration(std::string_view animationName) {
    if (animationName.empty()) {
        return kDefaultDuration;
    }
    // The world skeleton's answer wins over the interface one's, as each is bound.
    float duration = kDefaultDuration;
    // Only skeletons already found by SkeletonAnimation or SkeletonGraphic count; before either
    // has succeeded the answer is the default.
    if (auto* graphic = dynamic_cast<IAnimationSkeleton*>(_skeletonGraphic.Get())) {
        duration = graphic->GetAnimationDuration(animationName);
    }
    if (auto* world = dynamic_cast<IAnimationSkeleton*>(_skeletonAnimation.Get())) {
        duration = world->GetAnimationDuration(animationName);
    }
    return duration;
}

AnimationPools* AnimationPools::Instance() {
    return PersistentInstance<AnimationPools>(kObjectName);
}

PrefabObjectPool* AnimationPools::PoolOf(AnimationType type) const {
    const auto found = _animationPools.find(type);
    return found != _animationPools.end() ? found->second.get() : nullptr;
}

// Also runs when a pool exists but its prefab is gone: the new pool replaces the old one in the
// map, which destroys the old one, and takes over the type's container if that is still alive.
PrefabObjectPool* AnimationPools::InitAnimationPool(AnimationType type, bool reportMissing) {
    const std::string address = AnimationRes::GetAnimationPrefabFile(type);
    Object* prefab = address.empty() ? nullptr : LoadTemplate(address);
    if (prefab == nullptr) {
        // Not made, so the next Spawn tries again.
        if (!reportMissing) {
            return nullptr;
        }
        Diagnostics::Report(ProblemKind::MissingAsset, address.empty() ? kObjectName : address,
                            "AnimationPools, did not find animation prefab file => " + AnimationRes::GetName(type));
        return nullptr;
    }
    Handle<Object>& container = _poolContainers[type];
    if (!container) {
        container = Handle<Object>(&GetObject().AddChild(AnimationRes::GetName(type)));
    }
    auto pool =
        std::make_unique<PrefabObjectPool>(prefab, container.Get(), AnimationRes::GetAnimationPoolMaxSize(type));
    return (_animationPools[type] = std::move(pool)).get();
}

void AnimationPools::Preload(std::span<const AnimationType> types) {
    for (AnimationType type : types) {
        const PrefabObjectPool* pool = PoolOf(type);
        // A type whose pool still has its prefab is skipped, so calling this again does not
        // rebuild it.
        if (type != AnimationType::None && (pool == nullptr || pool->Prefab() == nullptr)) {
            InitAnimationPool(type, false);
        }
    }
}

Object* AnimationPools::LoadTemplate(const std::string& address) {
    // A loader that was set replaces the whole path below, and its results are not cached here.
    if (_loader) {
        return _loader(address);
    }
    if (Object* cached = _templates[address].Get()) {
        return cached;
    }
    if (!TemplateLoader::HasInstance() || !TemplateLoader::Instance().Exists(address)) {
        return nullptr;
    }
    Object* templates = GetObject().Find(kTemplatesChild);
    if (templates == nullptr) {
        templates = &GetObject().AddChild(kTemplatesChild);
        // Switched off before the template is built under it, so that the template itself does not
        // play in the scene.
        templates->SetActive(false);
    }
    Object* built = TemplateLoader::Instance().Instantiate(address, GetWorld(), templates);
    // A failed build stores an empty handle, which reads as not cached, so the next call tries
    // again.
    _templates[address] = Handle<Object>(built);
    return built;
}

AnimationNode* AnimationPools::Spawn(AnimationType type) {
    if (type == AnimationType::None) {
        return nullptr;
    }
    PrefabObjectPool* pool = PoolOf(type);
    if (pool == nullptr || pool->Prefab() == nullptr) {
        pool = InitAnimationPool(type, true);
    }
    if (pool == nullptr) {
        return nullptr;
    }
    Object* object = pool->Spawn(PoolParams{});
    if (object == nullptr) {
        return nullptr;
    }
    auto* node = object->Get<AnimationNode>();
    if (node == nullptr) {
        node = &object->Add<AnimationNode>();
    }
    // Recycle finds the pool by this type. Scale and rotation are reset because a reused object
    // may carry what its last user set.
    node->SetType(type);
    object->SetLocalScale({1.0f, 1.0f, 1.0f});
    object->SetRotation(0.0f);
    return node;
}

void AnimationPools::Recycle(AnimationNode* node) {
    if (node == nullptr) {
        return;
    }
    PrefabObjectPool* pool = PoolOf(node->Type());
    // A node the pool never gave out (made elsewhere) is not taken in.
    if (pool != nullptr && pool->SpawnGeneration(node->GetObject()) > 0) {
        pool->Recycle(&node->GetObject());
    } else {
        node->GetObject().Destroy();
    }
}

void AnimationPools::DelayRecycle(AnimationNode* node, float delay) {
    if (node == nullptr) {
        return;
    }
    if (PrefabObjectPool* pool = PoolOf(node->Type())) {
        pool->DelayRecycle(&node->GetObject(), delay);
        return;
    }
    // With no pool to return to, the node is destroyed instead; the handle covers a node that dies
    // during the delay.
    Handle<Object> target(&node->GetObject());
    node->GetWorld().Timers().After(target.Get(), delay, [target] {
        if (Object* object = target.Get()) {
            object->Destroy();
        }
    });
}

AnimationCurvePools* AnimationCurvePools::Instance() {
    World* world = World::InstanceOrNull();
    if (world == nullptr) {
        return nullptr;
    }
    if (Object* object = world->Find(kObjectName, true); object != nullptr && !object->IsDying()) {
        if (auto* curves = object->Get<AnimationCurvePools>()) {
            return curves;
        }
    }
    // The designers' template when there is one: a copy that survives scene loads.
    if (TemplateLoader::HasInstance() && TemplateLoader::Instance().Exists(kTemplateAddress)) {
        if (Object* built = TemplateLoader::Instance().Instantiate(kTemplateAddress, *world)) {
            // The search above goes by this name; without it the next call would not find this
            // copy and would build another.
            built->SetName(kObjectName);
            built->SetPersistent(true);
            if (auto* curves = built->Get<AnimationCurvePools>()) {
                return curves;
            }
            // A template without the component cannot serve, so its copy is removed and the
            // built-in shapes are used.
            built->Destroy();
        }
    }
    return &FindOrCreatePersistent<AnimationCurvePools>(*world, kObjectName);
}

// Gives every curve field a built-in shape, so none starts out null. Members are initialised in
// the order the class declares them, which this list follows.
AnimationCurvePools::AnimationCurvePools()
    : AlertShowScale(Overshoot(kPopPeakTime, kPopPeak)),
      AlertShowOpacity(EaseOut()),
      AlertDismissScale(EaseIn()),
      AlertDismissOpacity(Linear()),
      UIPanelShow(Overshoot(kPopPeakTime, kPopPeak)),
      UIPanelDismiss(EaseIn()),
      BonusCoinsCurve(Linear()),
      CollectGoalCurve(EaseInOut()),
      CollectRewardCurve(EaseInOut()),
      SlotBuildScale(Overshoot(kPopPeakTime, kBuildPeak)),
      CostStarAnimationCurve(EaseInOut()),
      ElementReboundMove(Overshoot(kPopPeakTime, kPopPeak)),
      ElementCombineEffect(EaseInOut()),
      ElementPlaneFly(EaseIn()),
      ElementBilliardMove(EaseOut()),
      ItemMergeScale(Overshoot(kPopPeakTime, kBuildPeak)),
      MergeNodeShow(Overshoot(kPopPeakTime, kSelectPeak)),
      MergeNodeSelectShow(Overshoot(kPopPeakTime, kSelectPeak)),
      MergeTipMove(EaseInOut()) {}

}  // namespace lb
