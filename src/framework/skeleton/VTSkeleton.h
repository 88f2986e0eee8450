#pragma once
// The nodes through which the game plays skeletal animations: one clip at a time with queued follow-ups,
// skins, mirroring, opacity and clip durations. VTSkeletonAnimation drives a world-space skeleton,
// VTSkeletonGraphic an interface one; a node whose object has no skeleton ignores every call.

#include <string_view>

#include "engine/skeleton/Skeleton.h"
#include "framework/ui/VTNode.h"

namespace lb {

class VTSkeletonNode : public VTNode {
  public:
    void SetAnimation(std::string_view name, bool loop);
    void Play(std::string_view name, bool loop) { SetAnimation(name, loop); }
    void SetToSetupPose();
    void AddAnimation(std::string_view name, bool loop, float delay);
    void SetSkin(std::string_view name);
    // Sets (does not toggle) the mirroring of each axis.
    void FlipX(bool flip);
    void FlipY(bool flip);
    // Seconds of the clip; 1 when there is no such clip or no skeleton.
    float GetAnimationDuration(std::string_view name);
    float Opacity() const override;

  protected:
    // The skeleton on the node's object, found on first use.
    virtual Skeleton* Found() const = 0;
};

class VTSkeletonAnimation : public VTSkeletonNode {
  public:
    lb::SkeletonAnimation* SkeletonAnimation() const;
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
