#pragma once
// The popups of a finished design: the design picture uncovered by a sweeping light (from the design
// button), the room's completion chest, and the moment of the finished design after the reward, which
// wipes itself away.
#include <memory>
#include <vector>

#include "economy/views/RewardViews.h"
#include "framework/assets/AddressableRes.h"
#include "framework/localization/VTLanguage.h"
#include "framework/ui/VTAlertBase.h"
#include "rooms/alerts/RoomAlerts.h"

namespace lb {

class RoomData;
enum class AnimationType : int;

// The light's sweep over a design picture: v runs from 0 to 1 over the sweep's time; the picture shows the
// part left of the light (uncovering) or right of it (covering).
class DesignSweep {
  public:
    static constexpr float kWidth = 2600.0f;
    static constexpr float kPictureShrink = 1.5f;

    DesignSweep(float seconds, bool covering) : _seconds(seconds), _covering(covering) {}
    void Bind(Object* picture, Object* light);
    void Start() { _running = true; }
    bool IsRunning() const { return _running; }
    // Advances by a frame; true on the frame it ends.
    bool Advance(float dt);
    void Apply(float v) const;
    float Progress() const;

  private:
    float _seconds;
    bool _covering;
    bool _running = false;
    float _time = 0.0f;
    Handle<Object> _picture;
    Handle<Object> _light;
};

// The current room's design picture, uncovered from the left; a tap after the sweep closes it.
class DesignAlert : public RoomAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_RoomDesign;
    static constexpr float kSweepSeconds = 1.0f;
    static constexpr float kTapTextAt = 0.8f;
    static constexpr float kUsableAt = 1.2f;

    static DesignAlert* Create(std::shared_ptr<RoomData> roomData);
    using VTAlertBase::Init;
    virtual void Init(std::shared_ptr<RoomData> roomData);
    float AlertShadowOpacity() const override { return 0.0f; }
    float AlertContainerScale() const override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;
    void Update(float dt) override;
    const DesignSweep& Sweep() const { return _sweep; }

  private:
    std::shared_ptr<RoomData> _roomData;
    Handle<Object> _designImage;
    Handle<Object> _tapToContinue;
    DesignSweep _sweep{kSweepSeconds, false};
};

// The finished design: the picture fades in under its title, stays a moment, then the light covers it and
// the popup closes by itself.
class DesignCompletedAlert : public RoomAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_DesignCompleted;
    static constexpr float kSweepSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kShownAt = 1.0f;
    static constexpr float kCloseAfter = 0.5f;
    static constexpr float kReleaseTail = 0.1f;

    static DesignCompletedAlert* Create(std::shared_ptr<RoomData> roomData);
    // The title animation of a game language; English for every language without its own.
    static AnimationType TitleAnimationFor(VTLanguageType language);
    using VTAlertBase::Init;
    virtual void Init(std::shared_ptr<RoomData> roomData);
    float AlertShadowOpacity() const override { return 0.0f; }
    float AlertContainerScale() const override;
    void AlertDidShow() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void Update(float dt) override;
    const DesignSweep& Sweep() const { return _sweep; }

  private:
    std::shared_ptr<RoomData> _roomData;
    Handle<Object> _designImage;
    Handle<Object> _transitionLight;
    Handle<Object> _title;
    DesignSweep _sweep{kSweepSeconds, true};
};

// The room's completion chest: it flies from the progress bar's chest to the middle and opens; a tap
// anywhere claims. Neither the back key nor a tap outside closes it unpaid.
class DesignRewardAlert : public RewardAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_DesignReward;
    static DesignRewardAlert* Create(std::vector<RewardPtr> rewards, glm::vec2 position);
    void Init(std::vector<RewardPtr> rewards, glm::vec2 position) override;
    using RewardAlert::Init;
    void LoadResources() override;
    std::vector<glm::vec2> GetShowPaths() const override;
};

}  // namespace lb
