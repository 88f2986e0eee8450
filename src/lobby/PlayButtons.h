/*
 * Declares the play buttons and the count-down tip they carry. The base class holds the level, the
 * label and the tip, and the final classes add their template and, for one of them, its own
 * wording. Instances come from the static Create functions, which run Init; the tip tells its
 * button through an event when the time is up.
 */
#pragma once
// The big button at the bottom of the lobby that starts the next level: the level's number and, while a
// double-reward period runs, a small count-down tip under it. One template per kind of level.

#include <memory>

#include "engine/core/Event.h"
#include "engine/time/Scheduler.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTButton.h"

namespace lb {

class DoubleRewardData;
class Level;
class World;

class DoubleRewardTip final : public VTNode {
  public:
    static constexpr const char* kAddress = AddressableRes::Prefab_DoubleRewardTip;
    // A path, not a plain name: the label sits one level down, inside the background.
    static constexpr const char* kTimerLabel = "CountDownBg/TimerLabel";
    static DoubleRewardTip* Create(World& world);
    void Init();
    void StartUpdateTime();
    void StopUpdateTime();
    int GetRemainSeconds() const;
    // False before the first start, after a stop and once the count has reached zero.
    bool IsCounting() const { return _timer.IsRunning(); }
    VTText* TimerText() const { return _timerLabel.Get(); }

    // Can be raised from within StartUpdateTime when no time is left, so subscribe before
    // starting.
    Event<> OnTimerDidFinished;

  private:
    void Tick();

    Handle<VTText> _timerLabel;
    std::shared_ptr<DoubleRewardData> _doubleRewardData;
    TimerHandle _timer;
};

class PlayButtonBase : public VTButton {
  public:
    static constexpr const char* kLevelLabel = "LevelLabel";
    // Relative to the button, since the tip becomes its child: 6 units to the left and 80 down.
    static constexpr glm::vec2 kTipPosition{-6.0f, -80.0f};

    void Init(std::shared_ptr<Level> level);
    // Called through Init, OnEnable and the language event, so an override must cope with a label
    // or level that is not set yet.
    virtual void UpdateLevelLabel();
    virtual void ShowDoubleRewardTip();
    virtual void OnTimerDidFinish();
    void OnEnable() override;
    void OnDisable() override;
    const std::shared_ptr<Level>& GetLevel() const { return _level; }
    DoubleRewardTip* Tip() const { return _doubleRewardTip.Get(); }
    VTText* LevelLabel() const { return _levelLabel.Get(); }

  protected:
    std::shared_ptr<Level> _level;
    Handle<VTText> _levelLabel;
    // A handle and not ownership: the tip lives as the button's child, and an emptied handle makes
    // the next showing build a new one.
    Handle<DoubleRewardTip> _doubleRewardTip;
    // Used by Init to decide whether to show the tip; the tip looks up the record for itself.
    std::shared_ptr<DoubleRewardData> _doubleRewardData;
};

class PlayButtonMain final : public PlayButtonBase {
  public:
    static constexpr const char* kNormal = AddressableRes::PlayButton_Normal;
    static constexpr const char* kHard = AddressableRes::PlayButton_Hard;
    static constexpr const char* kSuperHard = AddressableRes::PlayButton_SuperHard;
    static constexpr const char* kOneShot = AddressableRes::PlayButton_OneShot;
    // Reads only the level's type and difficulty and returns one of the constants above, so the
    // caller has nothing to free.
    static const char* AddressFor(const Level& level);
    static PlayButtonMain* Create(World& world, std::shared_ptr<Level> level);
};

class PlayButtonMC final : public PlayButtonBase {
  public:
    static constexpr const char* kAddress = AddressableRes::PlayButton_MC;
    static PlayButtonMC* Create(World& world, std::shared_ptr<Level> level);
};

class PlayButtonTC final : public PlayButtonBase {
  public:
    static constexpr const char* kAddress = AddressableRes::PlayButton_TC;
    static PlayButtonTC* Create(World& world, std::shared_ptr<Level> level);
    // Replaces only the wording, showing the level's round instead of its ID; when the label is
    // refreshed stays with the base class.
    void UpdateLevelLabel() override;
};

}  // namespace lb
