#pragma once
// The small views of the continue popup: one reward of a continuation (moves with their count, or a special's
// picture) with the tick of a collected video reward, and the track of the three chained video rewards with
// its arrows, the shine behind the next one and the burst over a collected one.

#include <vector>

#include "engine/core/Handle.h"
#include "framework/ui/VTNode.h"
#include "puzzle/model/level/PlayOnCfg.h"

namespace lb {

class VTImage;
class VTText;

class PlayOnReward final : public VTNode {
  public:
    static constexpr const char* kSpritePrefix = "PlayOnAlert-Boosters-";

    // The picture by the type's number (moves are 10), and "+n" beside it for moves only.
    void Reload(PlayOnType type, int count);
    // A pop with the tick growing in after it.
    void CollectedAnimation();
    // A slow breathing pulse until stopped.
    void WaitingAnimation();
    void DismissInAlert();
    PlayOnType Type() const { return _playOnType; }
    int Count() const { return _count; }
    bool Check() const;

  private:
    void Bind();

    PlayOnType _playOnType = PlayOnType::None;
    int _count = 0;
    Handle<VTImage> _icon;
    Handle<VTText> _movesLabel;
    Handle<Object> _check;
};

class PlayOnVideoRewards final : public VTNode {
  public:
    static constexpr int kRewards = 3;

    // Ticks the rewards already collected and lights the next one.
    void Init(int videoCount);
    // The next reward is collected: answers the seconds until its animation has settled.
    float ClaimRewardAnimation();
    void DismissInAlert();
    int Count() const { return _multiVideoCount; }
    PlayOnReward* Reward(int index) const;

  private:
    void Bind();
    void PulseArrow(int index);

    bool _didInit = false;
    std::vector<Handle<PlayOnReward>> _playOnRewards;
    std::vector<Handle<Object>> _arrows;
    Handle<Object> _shineAnimation;
    Handle<Object> _rewardAnimation;
    int _multiVideoCount = 0;
};

}  // namespace lb
