#pragma once
// The HUD's currency counters: coins (with a badge while a free-coins video waits), stars, and lives (count,
// full sign, count-down to the next life or to the end of an unlimited window). Each shows the shown amount
// of its record, which waits for rewards still flying towards it.

#include <memory>

#include "engine/time/Scheduler.h"
#include "framework/ui/BaseUIPanel.h"

namespace lb {

class LivesData;

class CoinPanel final : public BasePanel {
  public:
    static constexpr float kReminderPollSeconds = 3.0f;

    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdatedCoins();
    void UpdatedCoinsImmediately();
    void UpdateVideoReminder();
    bool IsDisplayReminder() const { return _isDisplayReminder; }
    bool IsPollingReminder() const { return _updateVideoReminder.IsRunning(); }

  private:
    void ShowVideoReminder();
    void HiddenVideoReminder();
    void StartUpdateVideoReminder();
    void StopUpdateVideoReminder();

    Handle<Object> _reminder;
    Handle<Object> _addIcon;
    bool _isDisplayReminder = false;
    TimerHandle _updateVideoReminder;
};

class StarPanel final : public BasePanel {
  public:
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdatedStars();
    void UpdatedStarsImmediately();
};

class LifePanel final : public BasePanel {
  public:
    static constexpr const char* kFullKey = "Common.Full";
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdatedLives();
    // "Full" in the game's language.
    void UpdateFullText();
    void StartUpdateLifeTime();
    void StopUpdateLifeTime();
    bool IsUnlimitedLife() const { return _isUnlimitedLife; }
    bool IsRefillLife() const { return _isRefillLife; }
    bool IsCountingDown() const { return _updateTimeCoroutine.IsRunning(); }
    VTText* TimeLabel() const { return _timeLabel.Get(); }
    VTText* LifeLabel() const { return _lifeLabel.Get(); }
    Object* FullSprite() const { return _fullSprite.Get(); }

  private:
    void UpdateTime();

    std::shared_ptr<LivesData> _livesData;
    Handle<VTText> _lifeLabel;
    Handle<Object> _unlimitedLifeLabel;
    Handle<VTText> _timeLabel;
    Handle<Object> _fullSprite;
    Handle<Object> _addIcon;
    bool _isUnlimitedLife = false;
    bool _isRefillLife = false;
    int _curentLives = 0;
    TimerHandle _updateTimeCoroutine;
};

}  // namespace lb
