#pragma once
// The lucky wheel popup: a wheel of ten prizes between two curtains, a spin paid for by a rewarded video, the
// prize shown over the wheel and claimed, the rim lights taking turns, the day's time left, and the jackpot
// beside it (JackpotNode: five progress slots and the gift, which pays the cycle's prizes in JackpotRewardAlert
// when the fifth prize of a cycle is claimed). SpinNode is the wheel, LightNode one rim light.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "economy/views/RewardViews.h"
#include "economy/wheel/LuckyWheel.h"
#include "engine/core/Event.h"
#include "engine/time/Scheduler.h"
#include "framework/assets/AddressableRes.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class AdRewardItem;
class AlertButton;
class SpinVideoAdData;
class VTButton;
class VideoSpinCfg;
class World;

class SpinNode final : public VTNode {
  public:
    static constexpr float kRewardRadius = 370.0f;
    static constexpr float kSpinSoundVolume = 0.5f;

    void Init(const VideoSpinCfg* cfg);
    using VTNode::SetActive;
    // Chooses the prize (slot 0 on the very first spin, else a draw among the slots that may be won now) and
    // starts the turn; false, and nothing turns, when no slot can be won.
    bool StartSpinAction(bool firstSpin, const SpinPrizeFilter& filter);
    void Update(float deltaSeconds) override;

    bool Spinning() const { return _spinning; }
    RewardPtr SpinReward() const { return _spinReward; }
    int SpinIndex() const { return _spinIndex; }
    float SpinDuration() const { return _motion ? _motion->Duration() : 0.0f; }

    // With the prize's node at the wheel's centre, or null without a prize.
    Event<RewardNode*> OnSpinActionDone;

  private:
    void SpinActionDone();
    // Turns every prize against the wheel, so that its picture and count stand upright wherever it is.
    void KeepPrizesUpright();

    const VideoSpinCfg* _videoSpinCfg = nullptr;
    Handle<Object> _rewardNode;
    std::vector<Handle<RewardNode>> RewardNodes;
    int _spinIndex = -1;
    RewardPtr _spinReward;
    std::optional<SpinMotion> _motion;
    bool _spinning = false;
};

class LightNode final : public VTNode {
  public:
    void Init(int index);
    void SwitchLight(bool isOn);
    int Index() const { return _index; }
    bool IsOn() const { return _isOn; }

  private:
    int _index = 0;
    bool _isOn = false;
    Handle<Object> _light1;
    Handle<Object> _light2;
};

class JackpotProgressNode final : public VTNode {
  public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kCurrentSeconds = 1.0f;
    static constexpr float kNextSeconds = 1.1f;
    void Init();
    void ShowOnStatus(bool animated);
    void ShowOffStatus(bool animated);
    bool IsOn() const;

  private:
    Handle<Object> _onImage;
    Handle<Object> _offImage;
    bool _found = false;
};

class JackpotNode final : public VTNode {
  public:
    static constexpr float kArrowSeconds = 0.5f;
    static constexpr float kPreviewStep = 112.0f;
    static constexpr float kPreviewPad = 60.0f;

    void Init(std::shared_ptr<SpinVideoAdData> record);
    void UpdateJackpotProgress(bool animated);
    // The display of a given progress (the claim of a cycle's fifth prize shows 5 while the record starts anew).
    void ShowProgress(int progress, bool animated);
    void SetJackpotCollected(bool collected);
    bool IsJackpotCollected() const { return _collected; }
    glm::vec2 GetJackpotPosition() const;
    glm::vec2 GetProgressPosition() const;
    glm::vec2 GetProgressPosition(int progress) const;
    // Toggles the bubble with the cycle's prizes (drawn and kept on first use).
    void ShowPreviewReward();
    void HiddenPreviewReward();
    void ClearPreviewReward();
    bool IsPreviewShown() const { return _showPreviewReward; }
    std::vector<RewardNode*> PreviewNodes() const;
    JackpotProgressNode* Progress(int slot) const;

  private:
    std::shared_ptr<SpinVideoAdData> _spinVideoAdData;
    std::map<int, Handle<JackpotProgressNode>> _jackpotProgressNodes;
    Handle<Object> _progressArrow_1;
    Handle<Object> _progressArrow_2;
    Handle<VTButton> _jackpotButton;
    Handle<Object> _previewReward;
    std::vector<Handle<RewardNode>> _previewNodes;
    bool _showPreviewReward = false;
    bool _collected = false;
};

class JackpotRewardAlert final : public RewardAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_JackpotReward;
    static JackpotRewardAlert* Create(World& world, std::vector<RewardPtr> rewards, glm::vec2 position);
    void Init(std::vector<RewardPtr> rewards, glm::vec2 position) override;
    using RewardAlert::Init;
    std::vector<glm::vec2> GetShowPaths() const override;
    float AnimationOriginalSale() const override { return 0.43f; }
};

class VideoSpinHelpAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_VideoSpinHelp;
    static VideoSpinHelpAlert* Create(World& world);
    void Init() override;
};

class VideoSpinAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_VideoSpin;
    static constexpr const char* kAtlas = AddressableRes::SpriteAtlas_VideoSpinAlert;
    static constexpr float kDesignWidth = 1920.0f;
    static constexpr float kLightSeconds = 0.7f;
    static constexpr float kClaimScale = 2.0f;
    static constexpr float kConsentCheckSeconds = 1.0f;
    static constexpr float kConsentEventSeconds = 0.1f;

    static VideoSpinAlert* Create(World& world);

    void Init() override;
    void LoadResources() override;
    void OnEnable() override;
    void OnDisable() override;
    float AlertContainerScale() const override;
    bool OnKeyBackClicked() override;
    void CloseButtonAction() override;
    void AlertDidShow() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;

    void VideoButtonAction();
    void ClaimButtonAction();
    void InfoButtonAction();
    void UpdateConsentsAction();
    void JackpotButtonAction();
    void UpdateVideoButton(bool autoCacheVideo);
    // The video this popup started has been watched: the wheel turns.
    void ClaimVideoAdReward();
    void ShowJackpotReward();

    // State, for the lobby's tests and the gallery.
    SpinNode* Wheel() const { return _spinNode.Get(); }
    JackpotNode* Jackpot() const { return _jackpotNode.Get(); }
    bool IsShowingSpinReward() const { return _showingSpinReward; }
    bool IsShowingJackpotReward() const { return _showingJackpotReward; }
    bool IsBusy() const;
    VTAlertBase* JackpotAlert() const { return _jackpotAlert.Get(); }
    std::vector<LightNode*> Lights() const;
    std::string InfoKey() const { return _infoKey; }
    bool IsSpinEnabled() const;
    bool IsShowingConsentBubble() const { return _showingConsentBubble; }
    // Shows the bubble when a player who refused ads that fit them may be asked again, the wheel could spin
    // now and no video is ready; the form's answer hides it.
    void CheckConsentBubble();

    // The claimed prize (or the jackpot's) as nodes holding the granted rewards, and the scale to fly them at.
    Event<std::vector<Handle<RewardNode>>, float> OnClaimRewards;

  private:
    void UpdateTimeLabel();
    void UpdateLights();
    void OnSpinActionDone(RewardNode* node);
    void OnVideoCompleted(std::shared_ptr<AdRewardItem> item);
    void OnVideoEvent();
    void FitResolution();
    void ProgressFlight(int progress);
    void SetInfo(const char* key);
    void StartRoutines();
    void StopRoutines();
    void OnConsentObtained();
    void OnConsentUpdateReady();
    void ShowConsentBubble(bool shown);

    std::shared_ptr<SpinVideoAdData> _spinVideoAdData;
    Handle<Object> _spinContainer;
    Handle<SpinNode> _spinNode;
    Handle<AlertButton> _videoButton;
    Handle<VTText> _infoLabel;
    Handle<Object> _curtainLeft;
    Handle<Object> _curtainRight;
    Handle<Object> _topUIPanel;
    Handle<VTText> _timeLabel;
    Handle<JackpotNode> _jackpotNode;
    Handle<Object> _roleAnimation;
    Handle<Object> _rewardLayer;
    Handle<Object> _rewardShadow;
    Handle<Object> _rewardTitle;
    Handle<Object> _rewardContainer;
    Handle<AlertButton> _claimButton;
    Handle<RewardNode> _rewardNodes;
    std::vector<Handle<LightNode>> _lightNodes;
    int _lightIndex = 0;
    TimerHandle _updateTimeCoroutine;
    TimerHandle _updateLightCoroutine;
    Handle<VTAlertBase> _jackpotAlert;
    std::vector<RewardPtr> _pendingJackpot;
    std::string _infoKey;
    bool _showingSpinReward = false;
    bool _showingJackpotReward = false;
    bool _videoPlaying = false;
    bool _claimable = false;
    bool _listening = false;
    bool _showingConsentBubble = false;
    Handle<Object> _consentBubble;
    int _ticket = 0;
};

}  // namespace lb
