#pragma once
// The race screen: five tracks, one per racer, each with its runner, the racer's portrait at the start and
// the reward box of its place; the round's title, goal and time left. What changed since the screen was last
// seen is animated once as it opens and then written back to the record; input waits for those animations.
// Play (Retry after a lost round), Claim after a won one, Help and Close; a tap on a box previews its rewards.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "events/race/RaceRound.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/ui/HelpAlert.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTNode.h"

namespace lb {

class AlertRole;
class FrameNode;
class RewardNode;
class TimePanel;
class VTButton;
class VTImage;
class VTRawImageWebp;
class VTUILabel;
class World;

// One racer's track. It keeps its own copy of the racer as last shown, so a round replaced meanwhile never
// leaves it reading a racer that is gone.
class RCTrack final : public VTNode {
  public:
    static constexpr const char* kAddress = "Alert/RaceChallenge/RaceTrack1.prefab";
    static constexpr const char* kAtlas = "Alert/RaceChallenge/RCMainAlert/RCMainAlert.png";
    static constexpr const char* kProfileAtlas = "Alert/Settings/Profile.png";
    static constexpr float kStartX = -385.0f;
    static constexpr float kLength = 680.0f;
    static constexpr float kSpeed = 280.0f;
    static constexpr float kFinishRun = 180.0f;
    static constexpr float kMinFinishSeconds = 0.8f;
    static constexpr float kBoxSwapSeconds = 0.4f;

    static RCTrack* Create(World& world, Object* parent, const events::RacePlayer& racer);
    void Init(const events::RacePlayer& racer);
    void RunStartAnimation(float delay);
    // Moves the runner from its shown levels to the racer's; the seconds the move (and a finish) take.
    float RunMoveAnimation();
    void ShowInAlert();
    void DismissInAlert();
    // The runner's x after `levels` won levels: from the start at the left, or at the right in Arabic.
    float GetPlayerEndPosX(int levels) const;
    float GetMoveTime() const;
    // +1 where the lane runs to the right, -1 in Arabic, where it runs to the left.
    static float Along();

    const events::RacePlayer& RacePlayer() const { return _racePlayer; }
    VTSkeletonGraphic* Player() const { return _player.Get(); }
    VTButton* Box() const { return _box.Get(); }
    VTSkeletonGraphic* BoxAnimation() const { return _boxAnimation.Get(); }
    float RunnerX() const;
    std::string ProgressText() const;
    bool IsBoxShown() const;
    std::string BoxSkin() const { return _boxSkin; }

  private:
    void InitPlayer();
    void InitBox();
    void InitProfile();
    void FindChildren();
    void ShowBox(int ranking, bool animate);

    events::RacePlayer _racePlayer;
    Handle<VTSkeletonGraphic> _player;
    Handle<Object> _progress;
    Handle<VTUILabel> _progressLabel;
    Handle<VTButton> _box;
    Handle<VTSkeletonGraphic> _boxAnimation;
    Handle<Object> _profile;
    Handle<VTImage> _avatar;
    Handle<FrameNode> _frame;
    Handle<VTLocalizedText> _youText;
    std::string _boxSkin;
    bool _childrenFound = false;
};

class RCHelpAlert final : public HelpAlert {
  public:
    static constexpr const char* kAddress = "Alert/RaceChallenge/RCHelpAlert.prefab";
    static RCHelpAlert* Create();
    void Init() override;
};

class RCMainAlert1 final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Alert/RaceChallenge/RCMainAlert1.prefab";
    static constexpr const char* kAtlas = RCTrack::kAtlas;
    static constexpr const char* kProfileAtlas = RCTrack::kProfileAtlas;
    static constexpr float kBaseWidth = 1850.0f;
    static constexpr float kStartStagger = 0.1f;
    static constexpr float kNewRoundWait = 1.0f;
    static constexpr float kClaimBgAt = 0.8f;
    static constexpr float kClaimButtonAt = 1.0f;
    static constexpr float kWinWait = 1.5f;
    static constexpr float kFinishWait = 1.0f;
    static constexpr float kMoveWait = 0.2f;
    static constexpr float kPreviewRise = 40.0f;
    static constexpr float kPreviewStep = 120.0f;

    static RCMainAlert1* Create(bool isNewRound);
    // Loads the screen's pictures and holds them while `holder` lives (the race's button, built under the
    // lobby's loading screen), so that opening the screen neither decodes nor uploads them.
    static void HoldPictures(Object& holder);
    void Init(bool isNewRound);
    void LoadResources() override;
    float AlertShadowOpacity() const override { return 0.0f; }
    float AlertContainerScale() const override { return _fitScale; }
    void DismissAlert() override;
    void AlertDidShow() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;

    void PlayAticon();
    void ClaimAticon();
    void ShowHelpAlert();
    void ShowPreviewReward(int rank, int trackID);
    void HiddenPreviewReward();

    // Seconds from the show's end until input returns (what the opening animates).
    float InputWait() const { return _inputWait; }
    float FitScale() const { return _fitScale; }
    const std::vector<Handle<RCTrack>>& Tracks() const { return _trackList; }
    bool IsClaimShown() const;
    bool IsPreviewShown() const { return _showPreviewReward; }
    int PreviewRank() const { return _previewRewardRank; }
    int PreviewTrack() const { return _previewRewardTrackID; }
    std::size_t PreviewRewardCount() const;
    VTLocalizedText* Title() const { return _titleText.Get(); }
    VTLocalizedText* Info() const { return _infoText.Get(); }
    VTLocalizedText* PlayTitle() const { return _playTitle.Get(); }

    Event<> OnDidClaim;
    Event<> OnDidPlay;
    Event<> OnDidRetry;
    Event<> OnDidClose;

  private:
    void FitResolution();

    float _fitScale = 1.0f;
    Handle<AlertRole> _roleNode;
    Handle<VTRawImageWebp> _bg;
    Handle<VTRawImageWebp> _trophy;
    Handle<TimePanel> _timerLabel;
    Handle<VTLocalizedText> _titleText;
    Handle<VTLocalizedText> _infoText;
    Handle<VTLocalizedText> _playTitle;
    Handle<VTUILabel> _goalLabel;
    Handle<Object> _trackNode;
    std::vector<Handle<RCTrack>> _trackList;
    Handle<Object> _claimBg;
    Handle<Object> _claimButton;
    Handle<Object> _playButton;
    Handle<Object> _previewReward;
    bool _showPreviewReward = false;
    int _previewRewardRank = 0;
    int _previewRewardTrackID = 1;
    int _shownPreviewRank = 0;
    bool _isNewRound = false;
    bool _hasRound = false;
    float _inputWait = 0.0f;
    bool _closing = false;
    bool _didOpen = false;
};

}  // namespace lb
