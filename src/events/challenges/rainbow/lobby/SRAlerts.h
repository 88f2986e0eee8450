#pragma once
// The super rainbow's popups: the event popup with its ten-step bar, the time left, what the next step asks, a
// play button and, while the daily views last, a video that adds a step; the reward popup in which the rainbow
// ball flies in and bobs once the tenth step is won; the end popup; and the help page.

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/HelpAlert.h"
#include "services/ads/VideoAdAlert.h"

namespace lb {

class AlertVideoButton;
class Slider;
class TimePanel;
class VTLocalizedText;
class VTSkeletonGraphic;
class VideoAdData;

namespace events {
class SuperRainbowData;
}

class SRMainAlert final : public VideoAdAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_SRMain;
    static constexpr const char* kAtlas = AddressableRes::SpriteAtlas_SuperRainbow;
    static constexpr float kMarkStep = 65.0f;
    static constexpr float kBarSeconds = 0.5f;
    static constexpr float kActivateDelay = 0.5f;
    static constexpr int kVideoScene = 9;

    static SRMainAlert* Create(World& world);
    // Loads the popup's pictures and holds them while `holder` lives (the event's button, built under the lobby's
    // loading screen), so that opening the popup neither decodes nor uploads them.
    static void HoldPictures(Object& holder);

    bool OnKeyBackClicked() override;
    void CloseButtonAction() override;
    void DismissAlert() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;

    void VideoButtonAction();
    void PlayButtonAction();
    void HelpButtonAction();

    bool IsVideoOffered() const { return _showVideoButton; }
    bool IsActivating() const { return _activeSuperRainbow; }
    int MarkCount() const;
    // The x of each division mark shown, from the template mark's x, left to right.
    std::vector<float> MarkOffsets() const;
    float BarValue() const;

    Event<> OnDidPlay;
    Event<> OnDidClose;

  protected:
    void LoadResources() override;
    void ClaimVideoAdReward() override;
    void UpdateVideoButton(bool autoCacheVideo) override;

  private:
    void Init();
    void UpdateInfo();
    void UpdateAlertButton();
    void AddMark(int index);
    void ActivateSuperRainbow();
    int64_t OnGetRemainSeconds() const;

    events::SuperRainbowData* _superRainbowData = nullptr;
    std::shared_ptr<VideoAdData> _videoAdData;
    bool _showVideoButton = false;
    bool _activeSuperRainbow = false;
    Handle<VTSkeletonGraphic> _superRainbowAnimation;
    Handle<TimePanel> _timePanel;
    Handle<Slider> _progressSlider;
    Handle<Object> _progressScale;
    Handle<Object> _progressEnd;
    Handle<VTLocalizedText> _info;
    Handle<AlertVideoButton> _videoButton;
    Handle<Object> _playButton1;
    Handle<Object> _playButton2;
    std::vector<Handle<Object>> _marks;
    TweenRef _barTween;
    TimerHandle _activateTimer;
};

class SRRewardAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_SRReward;
    static constexpr const char* kAtlas = SRMainAlert::kAtlas;
    static constexpr float kPadScale = 0.85f;
    static constexpr float kBallStart = 0.43f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kSquashSeconds = 0.334f;
    static constexpr float kBobAt = 0.834f;
    static constexpr float kBobSeconds = 1.667f;
    static constexpr float kBobHeight = 20.0f;
    static constexpr float kShownAfter = 1.2f;
    static constexpr float kDismissSeconds = 0.35f;

    // `position` is where the ball starts (world), `fitScale` the scale of what it comes from.
    static SRRewardAlert* Create(World& world, glm::vec2 position, float fitScale);

    float AlertContainerScale() const override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;

    bool IsBobbing() const { return _rainbowMoveTween.IsActive(); }
    Object* Ball() const { return _superRainbow.Get(); }

    void SetFlyCurve(CurvePtr c) { _flyCurve = std::move(c); }
    void SetRainbowScaleX(CurvePtr c) { _rainbowScaleX = std::move(c); }
    void SetRainbowScaleY(CurvePtr c) { _rainbowScaleY = std::move(c); }
    void SetRainbowMoveCurve(CurvePtr c) { _rainbowMoveCurve = std::move(c); }

  protected:
    void LoadResources() override;

  private:
    void Init(glm::vec2 position, float fitScale);

    glm::vec2 _position{0.0f};
    float _fitScale = 1.0f;
    TweenRef _rainbowMoveTween;
    Handle<VTSkeletonGraphic> _shineAniamtion;
    Handle<Object> _superRainbow;
    Handle<Object> _title;
    Handle<Object> _info;
    Handle<Object> _tapToContinue;
    CurvePtr _flyCurve;
    CurvePtr _rainbowScaleX;
    CurvePtr _rainbowScaleY;
    CurvePtr _rainbowMoveCurve;
};

class SREndAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_SREnd;
    static SREndAlert* Create(World& world);

  protected:
    void LoadResources() override;

  private:
    void Init();
};

class SRHelpAlert final : public HelpAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_SRHelp;
    static SRHelpAlert* Create(World& world);
    void Init() override;

  protected:
    void LoadResources() override;
};

}  // namespace lb
