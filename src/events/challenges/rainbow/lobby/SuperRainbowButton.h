#pragma once
// The super rainbow's button in the lobby's left column: the rainbow ball over the steps won so far out of ten
// ("4|10") and the window's count-down. New steps rise as "+N" over a burst while the button bounces; a lost
// streak shrinks the button and counts its steps down.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AddressableRes.h"
#include "lobby/MainButtons.h"

namespace lb {

class VTLabel;
class VTSkeletonGraphic;
class World;

namespace events {
class SuperRainbowData;
}

class SuperRainbowButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = AddressableRes::Prefab_SuperRainbowButton;
    static constexpr float kEffectAt = 0.1f;
    static constexpr float kEffectHideAfter = 1.5f;
    static constexpr float kLabelAt = 0.05f;        // after the effect starts
    static constexpr float kLabelRiseAfter = 0.1f;  // after the label has grown
    static constexpr float kLabelRise = 200.0f;
    static constexpr float kCatchUpAt = 1.1f;
    static constexpr float kSynSeconds = 1.8f;
    static constexpr float kResetAt = 0.1f;
    static constexpr float kResetSeconds = 0.65f;
    static constexpr float kCountDownSeconds = 0.5f;

    static SuperRainbowButton* Create(World& world);
    void Init() override;
    void UpdateMenuItem() override;
    int GetRemainSeconds() override;

    // Where the reward popup's ball starts: the icon's world position (zero without an icon).
    glm::vec2 GetIconAnimationPos() const;
    // Plays the steps won since the button last showed them; how long the caller waits (0 without new steps).
    float SynProgress();
    // Plays a streak that went back: the button shrinks and grows again while its count runs down.
    void ResetProgress();

    std::string ProgressText() const;
    std::string ProgressAddText() const;
    bool IsAnimating() const { return _sequence.IsActive(); }

    void SetProgressResetScale(CurvePtr curve) { _progressResetScale = std::move(curve); }

  private:
    events::SuperRainbowData* Record();
    void FindChildren();
    void SetProgress(int steps);

    events::SuperRainbowData* _superRainbowData = nullptr;
    Handle<VTLabel> _progressLabel;
    Handle<VTSkeletonGraphic> _progressAnimation;
    Handle<VTLabel> _progressAddLabel;
    Handle<Object> _iconAnimation;
    CurvePtr _progressResetScale;
    TweenRef _sequence;
    TweenRef _bounce;
    bool _childrenFound = false;
};

}  // namespace lb
