#pragma once
// The sticker album: a row per reward set, a bar of the stickers won with the run's count-down, and Play. Each
// time it opens, the stickers won since the last visit arrive one after another, every set they completed
// opens its box of rewards, the whole album its grand reward, and the first visit of a run explains the rules.
// The record grants; the album raises OnClaimRewards so that the lobby flies what was won to its counters.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "events/sticker/lobby/StickerAddresses.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class Bubble;
class RewardNode;
class SEStickerCollector;
class SESticker;
class Slider;
class TextTip;
class TimePanel;
class VTButton;
class VTRawImageWebp;
class VTUILabel;
class World;

namespace events {
class StickerEventData;
}

class SEMainAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = StickerAddresses::AlertPrefab_SEMainAlert1;
    static constexpr const char* kAtlas = AddressableRes::SpriteAtlas_SEMainAlert1;
    static constexpr float kNewStickerStep = 0.767f;
    static constexpr float kRepeatStickerStep = 0.4f;
    static constexpr float kFlySeconds = 0.6f;
    static constexpr float kShownPause = 0.1f;
    static constexpr float kPreviewRise = 40.0f;
    static constexpr float kPreviewNodeGap = 120.0f;
    static constexpr float kPreviewScale = 0.8f;
    static constexpr int kStickerTotal = 13;

    static SEMainAlert* Create(World& world, events::StickerEventData* data);
    void Init(events::StickerEventData* data);

    // The arrivals of the stickers won since the last visit; the total wait before the boxes open.
    float CheckStickers();
    // Opens the next complete set, then the grand reward, then (once a run) the rules; input comes back at the end.
    void CheckReward();
    void ShowPreviewReward(int setID);
    void HiddenPreviewRewardAndBubble();
    void ShowLockedTip();
    void StickerAction(bool isUnlocked);
    void ShowHelpAlert();
    void ShowCompletedProgress(bool isAnimated);

    // Bound in the template.
    void PlayAction();
    void HelpAction();
    void InfoButtonAction();

    void LoadResources() override;
    void CloseButtonAction() override;
    void AlertDidShow() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    bool IsTouchInside(glm::vec2 world) const override;
    void OnPointerClick(PointerEvent& event) override;

    const std::vector<Handle<SEStickerCollector>>& Collectors() const { return _collectors; }
    SEStickerCollector* Collector(int setID) const;
    float ProgressValue() const;
    bool IsCompletedShown() const;
    bool IsPreviewShown() const { return _showPreviewReward; }
    int PreviewRewardIndex() const { return _previewRewardIndex; }
    int PreviewRewardCount() const;
    bool IsBubbleShown() const { return _showBubble; }
    int LockedStickerCount() const { return _lockedStickerCount; }
    bool DidPlay() const { return _didPlay; }
    std::string ProgressText() const;

    Event<> OnDidPlay;
    Event<std::vector<Handle<RewardNode>>, float> OnClaimRewards;

  private:
    std::vector<glm::vec2> GetStickerUnlockPaths(const Object& icon) const;
    std::vector<glm::vec2> GetShowBoxPaths(const Object& node) const;
    void FlyNewSticker(SESticker& slot, VTRawImageWebp& copy);
    void ShowNewUnlockShine(const SESticker& slot);
    void ClaimReward(std::vector<Handle<RewardNode>> nodes, float scale);
    glm::vec2 InContainer(const Object& object) const;
    void CloseBubblesAwayFrom(glm::vec2 world);
    void UpdateProgressLabel();

    std::vector<Handle<SEStickerCollector>> _collectors;
    Handle<TimePanel> _timePanel;
    Handle<Object> _boardBg;
    Handle<Object> _previewReward;
    Handle<VTButton> _infoButton;
    Handle<Slider> _stickerProgress;
    Handle<Object> _completedProgress;
    Handle<VTUILabel> _progressLabel;
    events::StickerEventData* _stickerEventData = nullptr;
    Handle<Bubble> _bubble;
    std::vector<Handle<TextTip>> _tips;
    Handle<RewardNode> _rewardNode;
    bool _showPreviewReward = false;
    bool _showBubble = false;
    int _previewRewardIndex = 0;
    int _lockedStickerCount = 0;
    bool _didPlay = false;
};

}  // namespace lb
