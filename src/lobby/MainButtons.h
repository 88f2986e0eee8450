#pragma once
// The buttons of the lobby's side columns: MainButtonBase with its optional title, count-down and reminder,
// refreshed by one operation that reads the feature's state; the daily-bonus, lucky-wheel and message buttons
// of the lobby itself; and the two small settings buttons (the HUD's, with its reminder dot, and the on/off
// row of the settings popup).

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AddressableRes.h"
#include "framework/timers/TimerLabel.h"
#include "framework/ui/VTButton.h"

namespace lb {

class DailyBonusData;
class SpinVideoAdData;
class World;

class MainButtonBase : public VTButton {
  public:
    static constexpr const char* kTimerLabel = "TimerLabel";
    static constexpr const char* kTitleLabel = "TitleLabel";
    static constexpr const char* kReminder = "Reminder";
    static constexpr float kReminderBounceScale = 1.18f;
    static constexpr float kReminderBounceSeconds = 0.45f;

    void OnEnable() override;
    void OnDisable() override;
    // Finds the decorations once, then refreshes.
    virtual void Init();
    virtual void UpdateMenuItem() {}
    // Stops the count-down before the scene is left.
    virtual void OnPrepareReplaceScene();
    virtual glm::vec2 GetBadgePosition() const { return {0.0f, 0.0f}; }
    virtual glm::vec2 GetTitlePosition() const { return {0.0f, 0.0f}; }
    virtual int GetRemainSeconds() { return 0; }
    // The count-down reached zero: refresh, then tell the subscribers.
    virtual void TimerDidFinished();

    void ShowTimeLabel();
    void HiddenTimeLabel();
    void ShowTitleLabel();
    void HiddenTitleLabel();
    virtual void ShowReminder();
    virtual void HiddenReminder();
    bool IsTimeLabelShown() const;
    bool IsTitleShown() const;
    bool IsReminderShown() const;
    bool IsCountingDown() const { return _timerLabel && _timerLabel->IsUpdating(); }
    // The count-down in the kit's day layout ("2 days", "3 d 14 h", "5 h 20 m", "59:59"), "Finished" at zero.
    TimerLabel* TimeLabel() const { return _timerLabel.Get(); }
    // The title's text key, in the common texts.
    void SetTitleKey(std::string_view key) { _titleKey = key; }

    Event<> OnTimeOut;

  protected:
    virtual void OnButtonEnabled() {}
    virtual void OnButtonDisabled() {}

  private:
    // The title in the game's language.
    void UpdateTitleText();

    Handle<TimerLabel> _timerLabel;
    Handle<VTText> _tileLabel;
    Handle<Object> _reminder;
    TweenRef _reminderBounce;
    std::string _titleKey;
    bool _didInit = false;
};

class DailyBonusButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = AddressableRes::Prefab_DailyBonusButton;
    static DailyBonusButton* Create(World& world);
    void UpdateMenuItem() override;
    int GetRemainSeconds() override;

  private:
    std::shared_ptr<DailyBonusData> _dailyBonusData;
};

class VideoSpinButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = AddressableRes::Prefab_VideoSpinButton;
    static constexpr float kSpinDegrees = 720.0f;
    static constexpr float kSpinSeconds = 5.0f;
    static constexpr float kSpinPauseSeconds = 0.5f;
    static VideoSpinButton* Create(World& world);
    void Init() override;
    void UpdateMenuItem() override;
    void OnPrepareReplaceScene() override;
    int GetRemainSeconds() override;
    bool IsSpinning() const { return _sequence.IsActive(); }

  protected:
    void OnButtonEnabled() override;
    void OnButtonDisabled() override;

  private:
    void AddAdListener();
    void RemoveAdListener();

    std::shared_ptr<SpinVideoAdData> _spinVideoAdData;
    TweenRef _sequence;
};

class MessageButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = AddressableRes::Prefab_MessageButton;
    static MessageButton* Create(World& world);
};

// The HUD's settings button; its dot tells of new avatars or frames not yet looked at.
class SettingButton final : public VTButton {
  public:
    void Init();
    Handle<Object> _reminder;
};

// An on/off row of the settings popup.
class SettingsButton final : public VTButton {
  public:
    VTText* ButtonTitle();
    Object* OnIcon();
    Object* OffIcon();
    void UpdateIcon(bool on);
    void UpdateTitle(std::string_view key);

  private:
    Handle<VTText> _buttonTitle;
    Handle<Object> _onIcon;
    Handle<Object> _offIcon;
};

}  // namespace lb
