#pragma once
// The merge energy counter of the HUD: the count beside its maximum with a bar, the time to the next refill
// point and an offline marker while no online time is known (energy refills by server time only). The whole
// panel is a button (the scene opens the energy shop), and flying energy lands on its icon.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"

namespace lb::merge {

class EnergyData;
class MergeData;

// A HUD counter that flying merge currency lands on.
class IMergeCurrencyTarget {
  public:
    virtual ~IMergeCurrencyTarget() = default;
    virtual void AddDisplayCount(int count, float time) = 0;
    virtual void Animate() = 0;
    virtual glm::vec2 GetTargetPosition() const = 0;
};

class EnergyPanel : public VTButton, public IMergeCurrencyTarget {
  public:
    static constexpr const char* kCountFormat = "{0}|{1}";
    static constexpr float kMarkerMaxWidth = 180.0f;
    static constexpr float kMarkerY = -42.0f;
    static constexpr float kMarkerBaseHeight = 36.0f;

    // The current player's energy.
    void Init();
    void Init(std::shared_ptr<MergeData> merge);
    void UpdatePanel();
    void AddDisplayCount(int count, float time) override;
    void Animate() override;
    glm::vec2 GetTargetPosition() const override;
    void SetCanShowTime(bool value);
    void SetOfflineIconActive(bool value);
    VTImage* GetEnergyIcon() const { return _icon.Get(); }
    VTImage* PlusIcon() const { return _plusIcon.Get(); }
    void Reload();
    // Lays out ahead, under the scene's loading screen, the counts and times the panel goes on to show, so that
    // a tap's or a refill's frame finds their glyphs rasterised.
    void LayOutAhead();
    // The offline note is laid out again in each language chosen while the panel shows.
    void OnEnable() override;
    void OnDisable() override;

    // What the panel shows, for the tools and tests.
    int DisplayCount() const { return _displayCount; }
    int ShownCount() const { return _tmpDisplay; }
    bool IsTimeShown() const;
    bool IsOfflineShown() const;
    bool IsRefreshing() const { return _timerCoroutine.IsRunning(); }
    float ProgressValue() const;
    const std::string& EnergyText() const;  // the count and the maximum as the label reads them: "97|100"

  private:
    void FindParts();
    void UpdateDisplayCount();
    void UpdateProgress(float time);
    void UpdateTime();
    void UpdateEnergyLabel();
    void SwitchStatus(bool updateTime);
    void CheckOnlineStatus();
    void StartUpdateTime();
    void StopUpdateTime();
    void RefreshPass();
    void WriteLabel(int count);

    Handle<VTText> _timerLabel;
    Handle<VTText> _energyLabel;
    Handle<VTImage> _progress;
    Handle<Object> _timerBg;
    Handle<Object> _noTimerBg;
    Handle<VTImage> _icon;
    Handle<VTImage> _plusIcon;
    Handle<Object> _offline;
    Handle<VTText> _offlineText;
    TimerHandle _timerCoroutine;
    EnergyData* Energy() const;

    std::shared_ptr<MergeData> _merge;
    TweenRef _shakeSequence;
    // The running count-up of the bar and of the label; a newer count ends them, so none writes a stale count.
    TweenRef _barTween;
    TweenRef _labelTween;
    std::string _energyText;  // what the label reads, without its styling
    int _displayCount = 0;
    int _tmpDisplay = 0;
    bool _isOnline = false;
    bool _canShowTime = true;
    // The record's refills the shown count includes.
    uint32_t _seenRefills = 0;
};

}  // namespace lb::merge
