#pragma once
// The collect event's progress bar: the theme's icon, a bar with "collected|target" and the next rank's reward.
// In the lobby it also runs the rank-up: it adds the items won in the last level, fills the bar, pays the rank
// when the target is reached, keeps ranking up while a run was found to complete several ranks, and ends the
// run with one OnCollectionDidFinished. The event's popups and the level's retention bubble show one too.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "events/collect/lobby/TagRewardNode.h"
#include "framework/ui/VTButton.h"

namespace lb {

class Slider;
class VTImage;
class VTSkeletonGraphic;
class VTText;
class World;

namespace events {
class CollectEventData;
}

class CEProgressButton final : public VTButton {
  public:
    static constexpr const char* kAddress = "Alert/CollectEvent/CEProgressButton.prefab";
    static constexpr const char* kAtlas = "Alert/CollectEvent/CEProgress/CEProgress.png";
    static constexpr const char* kCommonAtlas = "Common/Common.png";  // the count-down's clock and units
    static constexpr const char* kRewardAtlas = "Common/Reward.png";  // the next rank's reward
    static constexpr float kFillSeconds = 0.65f;
    static constexpr float kNextGap = 0.12f;
    static constexpr float kNextShowAfter = 0.18f;

    // The player's record when none is given.
    static events::CollectEventData* PlayerRecord();
    static CEProgressButton* Create(World& world, Object* parent = nullptr);

    void Init();
    void OnDestroy() override;
    void UpdateProgress();
    void UpdateTagRewardNode();
    void UpdateIcon();
    // One step of the lobby's rank-up run.
    void RunProgressAction();
    void ProgressActionDone();
    void UpgradeNext();
    void DismissRewardNode();
    void ResetProgress();
    void ShowNextRewardNode();
    // The retention bubble's promise: the current rank shown as completed by the level being played.
    void ProgressRetentionAnimation();

    TagRewardNode* RewardNode() const { return _tagRewardNode.Get(); }
    Object* StartIcon() const;
    int ShownCollect() const { return _collect; }
    int ShownTarget() const { return _targetCollect; }
    std::string LabelText() const;
    float SliderValue() const;
    bool IsRunning() const { return _running; }

    Event<> OnCollectionDidFinished;

  private:
    void ShowLabel(int count, int target);
    void SetSlider(float value);
    void Finish();

    Handle<VTImage> _icon;
    Handle<TagRewardNode> _tagRewardNode;
    Handle<Slider> _progress;
    Handle<VTText> _progressLabel;
    Handle<VTSkeletonGraphic> _rewardAnimation;
    int _collect = 0;
    int _targetCollect = 0;
    bool _bound = false;
    bool _holdsAtlases = false;  // the theme's icon and the count-down under the bar change while it stands
    bool _running = false;
    TweenRef _fill;
};

}  // namespace lb
