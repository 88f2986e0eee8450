#pragma once
// The nodes through which the game plays skeletal animations: one clip at a time with queued follow-ups,
// skins, mirroring, opacity and clip durations. VTSkeletonAnimation drives a world-space skeleton,
// VTSkeletonGraphic an interface one; a node whose object has no skeleton ignores every call.

#include <string_view>

#include "engine/skeleton/Skeleton.h"
#include "framework/ui/VTNode.h"

namespace lb {

class Object;

// What an effect animation or a clock needs of a skeleton: the skeleton nodes below implement it.
class IAnimationSkeleton {
  public:
    virtual ~IAnimationSkeleton() = default;
    // A skeleton drawn on the interface canvas rather than in the world.
    virtual bool IsInterfaceSkeleton() const = 0;
    virtual void SetSkin(std::string_view skin) = 0;
    virtual void PlayAnimation(std::string_view name, bool loop) = 0;
    // Seconds; 1 for an animation it does not have.
    virtual float GetAnimationDuration(std::string_view name) const = 0;
    // Applies its packaged textures before it is first drawn.
    virtual void PrepareTextures() {}

    // The object's skeleton of that kind as a node: a component that offers this interface, else a node added
    // over the engine skeleton that the template put there; null when the object has neither.
    static IAnimationSkeleton* OnObject(Object& object, bool interface);
};

class VTSkeletonNode : public VTNode, public IAnimationSkeleton {
  public:
    void SetAnimation(std::string_view name, bool loop);
    void Play(std::string_view name, bool loop) { SetAnimation(name, loop); }
    void SetToSetupPose();
    void AddAnimation(std::string_view name, bool loop, float delay);
    void SetSkin(std::string_view name) override;
    void PlayAnimation(std::string_view name, bool loop) override { SetAnimation(name, loop); }
    // Sets (does not toggle) the mirroring of each axis.
    void FlipX(bool flip);
    void FlipY(bool flip);
    // Seconds of the clip; 1 when there is no such clip or no skeleton.
    float GetAnimationDuration(std::string_view name) const override;
    float Opacity() const override;
    // The object's packaged page pictures (SpineWebp), when it has any.
    void PrepareTextures() override;

  protected:
    // The skeleton on the node's object, found on first use.
    virtual Skeleton* Found() const = 0;
};

class VTSkeletonAnimation : public VTSkeletonNode {
  public:
    lb::SkeletonAnimation* SkeletonAnimation() const;
    bool IsInterfaceSkeleton() const override { return false; }
    // The skeleton's alpha; its colour stays.
    void SetOpacity(float opacity) override;

  protected:
    Skeleton* Found() const override { return SkeletonAnimation(); }

  private:
    mutable Handle<lb::SkeletonAnimation> _skeletonAnimation;
};

class VTSkeletonGraphic : public VTSkeletonNode {
  public:
    lb::SkeletonGraphic* SkeletonGraphic() const;
    bool IsInterfaceSkeleton() const override { return true; }
    // White at that alpha: a tint is replaced.
    void SetOpacity(float opacity) override;

  protected:
    Skeleton* Found() const override { return SkeletonGraphic(); }

  private:
    mutable Handle<lb::SkeletonGraphic> _skeletonGraphic;
};

// Keeps the world-space skeleton on its object running in real time while the game's time scale is 0.
class SkeletonAnimationUnscaled : public Component {
  public:
    void OnCreate() override { Apply(); }
    void OnEnable() override { Apply(); }

  private:
    void Apply();
};

}  // namespace lb
