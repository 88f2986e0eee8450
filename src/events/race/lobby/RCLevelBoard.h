#pragma once
// The race's panel beside the popups that start a level, behind their sheet: the round's title and time left
// and, by the race's state, the start picture with Play (before a round, after a lost one), the five racers
// in their places with their won levels (during a round), or the won box with Claim. Play enters the next
// round right here; Claim and a tap on the panel are handed to the lobby through the start popup.

#include <array>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTNode.h"

namespace lb {

class FrameNode;
class GameData;
class LevelAlert;
class Object;
class TimePanel;
class VTButton;
class VTImage;
class VTLocalizedText;
class VTRawImageWebp;
class VTUILabel;
class World;

// One racer's row in the panel's ranked list.
class RCRankFrame final : public VTNode {
  public:
    static constexpr float kFirstPos = 195.0f;
    static constexpr float kRowStep = 100.0f;

    void Init(int trackID);
    void Dismiss(float seconds);
    void DelayRunShowAction(float delay);
    int Ranking() const { return _ranking; }
    bool IsBadgeShown() const;
    std::string RankText() const;

  private:
    void FindChildren();

    Handle<VTImage> _avatar;
    Handle<FrameNode> _frame;
    Handle<VTImage> _badge;
    Handle<VTUILabel> _rankLabel;
    Handle<VTUILabel> _progressLabel;
    int _ranking = 0;
    bool _childrenFound = false;
};

class RCLevelBoard final : public VTNode {
  public:
    static constexpr const char* kAddress = "Alert/RaceChallenge/RCLevelBoard1.prefab";
    static constexpr const char* kAtlas = "Alert/RaceChallenge/RCMainAlert/RCMainAlert.png";
    static constexpr const char* kProfileAtlas = "Alert/Settings/Profile.png";
    static constexpr float kRacingTimeY = -370.0f;
    static constexpr float kTimeY = 200.0f;
    static constexpr float kHiddenY = 550.0f;
    static constexpr float kRestY = 10.0f;

    static RCLevelBoard* Create(World& world, Object* parent);
    // Whether a start popup shows the panel for this attempt: not on a magic-challenge level, and only while
    // the race runs (a won round waits past the end of the week).
    static bool ShowsFor(const GameData& gameData);
    // The panel on a start popup: behind its sheet, following its show and dismissal; its taps close the
    // popup and hand over to the lobby.
    static Object* AttachTo(LevelAlert& popup, GameData& gameData);

    void Init();
    void ShowInAlert();
    void DismissInAlert();
    void PlayAction();
    void ClaimAction();
    void BoardAction();
    int GetRemainSeconds() const;

    bool IsStartShown() const;
    bool IsRanksShown() const;
    bool IsClaimShown() const;
    bool IsTappable() const;
    float TimePanelY() const;
    VTLocalizedText* Title() const { return _titleText.Get(); }
    const std::array<Handle<RCRankFrame>, 5>& RankFrames() const { return _frames; }

    Event<> OnDidClick;
    Event<> OnDidClaim;

  private:
    void FindChildren();

    Handle<Object> _container;
    Handle<VTButton> _containerButton;
    Handle<VTLocalizedText> _titleText;
    Handle<Object> _startBg;
    Handle<Object> _rankBg;
    Handle<Object> _claimBg;
    Handle<Object> _playButton;
    Handle<Object> _claimButton;
    Handle<VTRawImageWebp> _box;
    Handle<VTUILabel> _boxLabel;
    Handle<Object> _rankFrames;
    Handle<TimePanel> _timePanel;
    std::array<Handle<RCRankFrame>, 5> _frames;
    TweenRef _showSequence;
    bool _childrenFound = false;
};

}  // namespace lb
