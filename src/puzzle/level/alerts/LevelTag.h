#pragma once
// The reward multiplier of a level on the popups before it: "x" and the multiple on a rosette, and while a
// double period runs a clock with its time left, counted down each second of real time.

#include "engine/time/Scheduler.h"
#include "framework/ui/VTButton.h"

namespace lb {

class VTImage;
class VTUILabel;
class VTSkeletonNode;

enum class LevelTagType : int { None = 0, Normal = 1, OnEvent = 2, TimeLimited = 3 };

class LevelTag : public VTButton {
  public:
    static constexpr const char* kTemplate = "Alert/LevelTag/LevelTag.prefab";
    static constexpr const char* kNormalBg = "LevelTag-bg2";
    static constexpr const char* kTimedBg = "LevelTag-bg1";
    static constexpr float kNormalMultiplyY = 25.0f;
    static constexpr float kNormalRewardBgY = -40.0f;
    static constexpr float kTimedMultiplyY = 38.0f;
    static constexpr float kTimedRewardBgY = -20.0f;

    LevelTagType GetLevelTagType() const { return _levelTagType; }
    int Multiply() const { return _multiply; }

    void Reload(LevelTagType type, int multiply);
    // The double period's seconds left, 0 when none runs.
    int GetRemainSeconds() const;
    // Only a time-limited tag counts down; it stops by itself under one second.
    void StartUpdateTime();
    void UpdateTimeLabel(int seconds);
    void StopUpdateTime();
    bool IsCountingDown() const { return _timer.IsRunning(); }
    const std::string& TimeText() const { return _timeText; }

    void OnCloned(const CloneMap& map) override;

  private:
    void Bind();
    void Tick();
    VTSkeletonNode* ClockSkeleton() const;

    Handle<VTImage> _bg;
    Handle<VTUILabel> _multiplyLabel;
    Handle<VTUILabel> _timeLabel;
    Handle<Object> _rewardBg;
    Handle<Object> _clock;
    LevelTagType _levelTagType = LevelTagType::None;
    int _multiply = 1;
    std::string _timeText;
    TimerHandle _timer;
};

}  // namespace lb
