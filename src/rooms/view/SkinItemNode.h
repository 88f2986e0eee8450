#pragma once
// One picture of a room item: one item of the skin a slot shows. It places itself from the item's
// configuration, pulses brighter while its slot is selected, and plays the item's build animation, answering
// how long that takes so that the building layer can wait for it. The broken room's item view derives from it
// and replaces the build animations.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTNode.h"
#include "rooms/model/StoryTypes.h"

namespace lb {

struct SkinItemCfg;
class VTRawImageWebp;

class SkinItemNode : public VTNode {
  public:
    static constexpr float BuildAnimationDuration_Jump = 0.8f;
    static constexpr float BuildAnimationDuration_Scale = 0.52f;
    static constexpr float BuildAnimationDuration_Drop = 0.55f;
    static constexpr float BuildAnimationDuration_Swing = 0.9f;
    static constexpr float BuildAnimationDuration_Grow = 0.66f;
    static constexpr float BuildAnimationDuration_Fade = 0.4f;
    static constexpr float SpineAnimationAdjustment = 1.0f;
    static constexpr const char* kImageChild = "Image";

    StoryBuildingType BuildingType = StoryBuildingType::Main;
    int BuildingID = 1;
    int RoomID = 1;

    int SlotID() const { return _slotID; }
    int SkinID() const { return _skinID; }
    const std::shared_ptr<lb::SkinItemCfg>& SkinItemCfg() const { return _skinItemCfg; }
    // The child that shows the picture; made when the template has none.
    VTRawImageWebp* Image() const;

    virtual void Init(StoryBuildingType buildingType, int buildingID, int roomID, int slotID, int skinID,
                      std::shared_ptr<lb::SkinItemCfg> skinItemCfg);
    virtual void Reload(int skinID, std::shared_ptr<lb::SkinItemCfg> skinItemCfg);

    float GetBrightValue() const { return _brightValue; }
    void SetBrightValue(float value);
    void SetBright(bool bright);
    bool IsBright() const { return _bright; }
    bool IsPulsing() const { return _brightTweener.IsActive(); }
    void OnSelected();
    void OnUnselected();

    // Each returns the time after which the animation has ended, in seconds: the wait plus the kind's nominal
    // length; 0 when nothing plays.
    virtual float PlayBuildAnimation();
    virtual float PlayJumpAnimation(float delayTime);
    virtual float PlayScaleAnimation(float delayTime);
    virtual float PlayDropAnimation(float delayTime);
    virtual float PlaySwingAnimation(float delayTime);
    virtual float PlayGrowAnimation(float delayTime);

    void StopAllActions() override;
    void OnCloned(const CloneMap& map) override;

  protected:
    // Hides the node and its picture before a build animation starts.
    void HideForBuild();
    void StopBuildSequence() { _buildSequence.Kill(); }
    TweenBuilder FadeImage(float alpha, float duration);
    // Sizes the node by its picture; runs again when a picture loaded in the background arrives.
    void FitToImage();

    Handle<VTRawImageWebp> _image;
    float _originalScale = 1.0f;

  private:
    int _slotID = 0;
    int _skinID = 0;
    std::shared_ptr<lb::SkinItemCfg> _skinItemCfg;
    bool _bright = false;
    float _brightValue = 0.0f;
    TweenRef _brightTweener;
    TweenRef _buildSequence;
    float _brightMax = 0.5f;
    float _brightMin = 0.5f;
    float _brightDuration = 1.0f;
};

}  // namespace lb
