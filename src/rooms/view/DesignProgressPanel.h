#pragma once
// The design progress of a room: a bar and a counter of its built (and mini-game) tasks over their total,
// and the reward chest that previews what finishing the room pays. The broken room's stepped bar derives
// from it.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/tween/Tween.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/VTNode.h"

namespace lb {

class RewardNode;
class RoomData;
class Slider;
class VTButton;
class VTImage;
class VTText;

class DesignProgressPanel : public VTNode {
  public:
    static constexpr float kBarTweenSeconds = 0.3f;

    virtual void Init(std::shared_ptr<RoomData> roomData);
    virtual void UpdateProgressBar(bool animited);
    virtual void UpdateReward();
    virtual std::vector<RewardPtr> GetRewards() const;

    // The bar's value, or 1 without a bar.
    float ProgressValue() const;
    const std::string& ProgressText() const { return _progressText; }
    void RunShowAction();
    void RunHiddenAction();
    void HiddenReward();
    // The chest's place in the world, where the reward popup's chest starts.
    glm::vec2 GetRewardPosition() const;
    // The chest's tap: shows what finishing the room pays in a bubble by the chest, or hides it again.
    virtual void ShowPreviewReward();
    void HiddenPreviewReward();
    bool IsPreviewShown() const { return _showPreviewReward; }
    const std::vector<Handle<RewardNode>>& PreviewNodes() const { return _previewNodes; }
    // A touch anywhere but on the chest closes the preview.
    void Update(float deltaSeconds) override;
    void OnCloned(const CloneMap& map) override;

  protected:
    std::shared_ptr<RoomData> _roomData;
    Handle<Slider> _progress;
    Handle<VTText> _progressLabel;
    Handle<VTButton> _rewardButton;
    Handle<VTImage> _rewardClaimed;
    Handle<Object> _rewardContainer;
    std::vector<Handle<RewardNode>> _previewNodes;
    bool _showPreviewReward = false;
    std::string _progressText;
    TweenRef _barTween;
    TweenRef _popSequence;
};

}  // namespace lb
