#pragma once
// One picture of a broken room's item. Beside the room item view's pictures it can be a skeleton (a character,
// the extinguisher), play the room's opening entrance, float while idle, and leave the room with a
// disappear or fade-out animation that ends in its own destruction. Every sequence it runs is its own, so a
// rebuild can stop them all.
#include <memory>
#include <optional>
#include <string>

#include "rooms/view/SkinItemNode.h"

namespace lb {

class Skeleton;

class BrokenItemNode : public SkinItemNode {
  public:
    static constexpr const char* kTemplate = "BrokenRoom/BuildingLayer/BrokenItemNode.prefab";
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kFloatLoopSeconds = 4.0f;
    static constexpr const char* kReliefClip = "Relief";

    // A skeleton item's template: "Spine/Prefabs/BrokenRoom/Room_1_{room}/{skin}_{slot}.prefab".
    static std::string SkeletonAddress(int roomID, int skinID, int slotID);

    using SkinItemNode::Init;
    using SkinItemNode::Reload;
    void Init(StoryBuildingType buildingType, int buildingID, int roomID, int slotID, int skinID,
              std::shared_ptr<lb::SkinItemCfg> cfg, bool showBeginAnimation, bool playBuildAnimation);
    void Reload(int skinID, std::shared_ptr<lb::SkinItemCfg> cfg, bool showBeginAnimation, bool playBuildAnimation);

    float PlayBeginAnimation();
    float PlayBuildAnimation() override;
    float PlaySwingAnimation(float delayTime) override;
    float PlayFadeInAnimation(float delay);
    void ReloadIdleAnimation(float phase);
    float PlayDisappearAnimation();
    float PlayFadeOutAnimation();
    // Fades the item up and away after its clean delay, then destroys it; its length in seconds.
    float PlayClearAnimation();
    float PlayReliefAnimation(float delay);
    void ClearSequence();
    lb::Skeleton* Animation() const;
    bool IsFloating() const { return _imageIdleSequence.IsActive(); }
    int ZOrder() const;

  private:
    void DestroySelf();
    // The skeleton's show clip with the idle loop queued behind it (the idle alone without a show clip).
    void PlayShowClip();
    void SetSkeletonAlpha(float alpha);
    TweenBuilder FadeSkeleton(float alpha, float duration);
    float ClipLength(const std::optional<std::string>& clip) const;

    Handle<lb::Skeleton> _animation;
    Handle<Object> _skeletonObject;
    TweenRef _animationSequence;
    TweenRef _imageSequence;
    TweenRef _imageIdleSequence;
    TweenRef _idleStart;
};

}  // namespace lb
