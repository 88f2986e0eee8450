#pragma once
// The race's button in the lobby's left column: the time left, the player's place during a round, a claim
// mark while a won round's reward waits, and a rising "+N" for the levels won since the button last looked.

#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "lobby/MainButtons.h"

namespace lb {

class VTSkeletonGraphic;
class VTUILabel;
class World;

namespace events {
class RaceChallengeData;
enum class RCStaus;
}  // namespace events

class RaceChallengeButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = "MainScene/MainLayer/RaceChallengeButton1.prefab";
    static constexpr const char* kAtlas = "Alert/RaceChallenge/RCMainAlert/RCMainAlert.png";
    static constexpr float kPlusShowAt = 0.1f;
    static constexpr float kPlusHideAfter = 1.5f;
    static constexpr float kCatchUpAt = 1.1f;
    static constexpr float kSynSeconds = 1.8f;
    static constexpr float kPlusRise = 200.0f;

    static RaceChallengeButton* Create(World& world);
    void Init() override;
    void UpdateMenuItem() override;
    int GetRemainSeconds() override;
    // Plays the "+N" of the levels won since the button last looked; how long the caller waits, 0 without news.
    float SynProgress();

    events::RCStaus ShownStaus() const { return _staus; }
    bool IsRankShown() const;
    bool IsClaimShown() const;
    std::string RankText() const;
    std::string ProgressText() const;
    bool IsBouncing() const { return _scaleSequence.IsActive(); }

  private:
    events::RaceChallengeData* Race() const;
    void FindChildren();
    void RefreshRank();
    void Bounce();

    events::RCStaus _staus{};
    Handle<Object> _rankNode;
    Handle<Object> _claimNode;
    Handle<VTUILabel> _rankLabel;
    Handle<VTSkeletonGraphic> _iconAnimation;
    Handle<VTSkeletonGraphic> _progressAnimation;
    Handle<VTUILabel> _progressLabel;
    Handle<Object> _timeBg;
    TweenRef _scaleSequence;
    bool _childrenFound = false;
};

}  // namespace lb
