#pragma once
// The daily bonus popup: the seven days of the running cycle, today's reward revealed with a star that flies
// into the monthly bar, the monthly gift when the bar reaches a gift day, and the claim; otherwise a count-down
// to the next day, which reveals that day while the popup stays open. DailyCellNode is one day,
// DailyRewardNode a reward of a day with its shine, DailyRewardAlert the popup of a monthly gift.

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "economy/views/RewardViews.h"
#include "engine/core/Event.h"
#include "engine/time/Scheduler.h"
#include "framework/assets/AddressableRes.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class AnimationNode;
class AlertButton;
class DailyBonusData;
class Slider;
class VTButton;
class World;

class DailyRewardNode final : public RewardNode {
  public:
    static constexpr float kRevealScale = 1.1f;
    void ShowReward(bool animated);
    void HiddenRewardShine();
    // Back to the template's size and without its shine, as before a reveal.
    void ResetReveal();
    void OnDestroy() override;

  private:
    Handle<AnimationNode> _rewardShine;
    float _restScale = 0.0f;  // the template's, taken at the first reveal
};

class DailyCellNode final : public VTNode {
  public:
    static constexpr float kShowSeconds = 1.3f;
    // The rewards of a day taken on an earlier visit stand faded, so that today's, revealed and waiting for its
    // claim, stands out from them.
    static constexpr float kTakenRewardAlpha = 0.45f;
    int Day() const { return _day; }
    void SetDay(int day) { _day = day; }
    void Init(int signedDays, const std::vector<RewardPtr>& rewards);
    // Today's day, revealed and waiting for its claim: its band and rewards stay, shining, in a warm glow; the tick
    // comes only with the claim.
    void ShowReward(bool animated);
    // The claim taken: the glow goes and the band gives way to the tick, which pops in, while the rewards fly off
    // to the counters.
    void MarkClaimed();
    void HiddenRewardShine();
    // The nodes of the rewards shown; the claim hands them to the lobby.
    std::vector<Handle<RewardNode>> RewardNodes() const;
    bool IsCollectedShown() const;
    // The glow of a day revealed and waiting for its claim.
    bool IsClaimableShown() const;
    // The opacity the rewards stand at (1 unless taken on an earlier visit).
    float RewardAlpha() const;

  private:
    void FindChildren();
    void SetRewardAlpha(float alpha);

    int _day = 1;
    bool _found = false;
    Handle<Object> _dayBg;
    Handle<VTText> _dayLabel;
    Handle<DailyRewardNode> _rewardNode1;
    Handle<DailyRewardNode> _rewardNode2;
    Handle<Object> _collected;
    Handle<Object> _today;
    float _node1Y = 0.0f;
    std::vector<Handle<DailyRewardNode>> _rewardNodes;
};

class DailyRewardAlert final : public RewardAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_DailyReward;
    static DailyRewardAlert* Create(World& world, std::vector<RewardPtr> rewards, glm::vec2 position, int index);
    void Init(std::vector<RewardPtr> rewards, glm::vec2 position, int index);
    using RewardAlert::Init;
    std::vector<glm::vec2> GetShowPaths() const override;
    int BoxIndex() const { return _index; }

  private:
    int _index = 2;
};

class DailyBonusAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_DailyBonus;
    static constexpr const char* kAtlas = AddressableRes::SpriteAtlas_DailyBonusAlert;
    static constexpr int kMonthlyDays = 30;
    static constexpr float kBarWidth = 790.0f;
    static constexpr float kPadScale = 0.75f;
    static constexpr float kClaimScale = 1.5f;
    static constexpr float kRevealToStar = 1.0f;
    static constexpr float kStarSeconds = 0.6f;
    static constexpr float kStarWait = 0.9f;
    static constexpr float kNoStarWait = 0.6f;
    static constexpr float kBarSeconds = 0.3f;
    static constexpr float kGiftCheckDelay = 0.5f;
    // A claimed day's tick pops in before the popup goes: long enough for its bounce to be seen.
    static constexpr float kDismissDelay = 0.8f;
    static constexpr float kPreviewGap = 115.0f;
    static constexpr float kPreviewY = -105.0f;

    static DailyBonusAlert* Create(World& world);

    void Init() override;
    void LoadResources() override;
    float AlertContainerScale() const override;
    void DismissAlert() override;
    void AlertDidShow() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    // A tap anywhere in the popup but on a gift closes the preview.
    void OnAlertClickedInside() override { HiddenPreviewReward(); }

    void ClaimAction();
    void ShowPreviewReward(int day, glm::vec2 position);
    void HiddenPreviewReward();
    static int GetMonthlyDay(int index);
    // The monthly gift's box skin for a gift day (2 for day 8 ... 5 for day 30).
    static int GiftBoxIndex(int day);

    // The shown state, for the lobby's tests and the gallery.
    bool DidSigned() const { return _didSigned; }
    bool IsCountingDown() const { return _updateTimeCoroutine.IsRunning(); }
    int MonthlyDays() const { return _monthlyDays; }
    bool IsPreviewShown() const { return _showPreviewReward; }
    int PreviewDay() const { return _previewDay; }
    DailyCellNode* Cell(int day) const;
    VTAlertBase* GiftAlert() const { return _giftAlert.Get(); }

    // Raised once per claim with the claimed day's reward nodes (holding the granted rewards).
    Event<std::vector<Handle<RewardNode>>, float> OnClaimRewards;

  private:
    void UpdateDailyStatus();
    void StartCountDown();
    void StopUpdateTime();
    void UpdateTime();
    void ShowTodayReward();
    void UpdateProgress(glm::vec2 starPosition);
    void UpdateProgressDone();
    void GiftButtonAction(int day);
    void RevealDone();

    std::shared_ptr<DailyBonusData> _dailyBonusData;
    std::map<int, Handle<DailyCellNode>> _dailyCellNodes;
    Handle<Object> _dogAnimation;
    Handle<Slider> _progress;
    Handle<VTText> _progressLabel;
    std::map<int, Handle<VTButton>> _giftButtons;
    std::map<int, Handle<Object>> _giftCollecteds;
    Handle<Object> _rewardContainer;
    Handle<VTText> _previewRewardLabel;
    std::vector<Handle<Object>> _previewRewards;
    bool _showPreviewReward = false;
    int _previewDay = 0;
    int _monthlyDays = 0;
    Handle<AlertButton> _claimButton;
    Handle<VTButton> _timeButton;
    Handle<VTText> _timeLabel;
    TimerHandle _updateTimeCoroutine;
    Handle<VTAlertBase> _giftAlert;
    bool _didShow = false;
    bool _autoSigned = false;
    bool _didSigned = false;
    bool _claimed = false;
};

}  // namespace lb
