#pragma once
// The right HUD side's description of the item picked on the board: its picture, chain name, level and a
// line of text, a countdown for cool-downs, boxes and bubbles, and the actions that apply to it (sell or
// delete, undo the last sale, the chain's information, start a box, finish a cool-down for coins or a video,
// free an item from its bubble for coins or a video, or turn the bubble into cash). The panel changes nothing
// itself: each action is an event that the merge scene carries out. It runs the board's two videos itself;
// their reward goes to the item the video was started for, and only while that item still needs it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTNode.h"
#include "merge/core/config/ItemCfg.h"
#include "merge/core/items/ItemData.h"

namespace lb {
class AdRewardItem;
class VideoAdData;
}  // namespace lb

namespace lb::merge {

class BoxUnlockButton;
class ItemPriceButton;
class MergeData;
class MergeInfoBubbleVideoButton;
class MergeInfoVideoButton;

class ItemInfoPanel : public VTNode {
  public:
    static constexpr const char* kTemplate = "Merge/GameUI/ItemInfoPanel.prefab";
    static constexpr int MaxAccelerateLimit = 600;
    static constexpr int MaxBubbleVideoPrice = 400;
    static constexpr int kVideoSceneBubble = 44;      // MergeFreeBubble
    static constexpr int kVideoSceneAccelerate = 45;  // MergeItemCD
    static constexpr float kClaimDelay = 0.1f;
    static constexpr float kCloseDelay = 0.2f;
    static constexpr float kEnableMenuDelay = 5.0f;
    static constexpr float kBubbleScale = 0.9f;
    // The line's lowest edge above the panel's foot when no button stands there.
    static constexpr float kPanelFoot = 30.0f;
    // A short line stays near the plate on a panel with room to spare.
    static constexpr float kInfoMaxHeight = 160.0f;

    void Init();
    // The current player's records, or the given ones.
    void UpdatePanel(ItemPtr item, bool isOtherBoxUnlocking, bool isUndeletableSourceItem);
    void UpdatePanel(ItemPtr item, bool isOtherBoxUnlocking, bool isUndeletableSourceItem,
                     std::shared_ptr<MergeData> merge);
    void UpdateSelectedStatus(bool selected);
    void UpdateUnselectedText();
    // Lays out ahead, under the scene's loading screen, the chain names, levels and lines that picking each of
    // `items` would show, so that the frame of a first pick finds their glyphs rasterised and their sizes found.
    void LayOutAhead(const std::vector<ItemPtr>& items, std::shared_ptr<MergeData> merge);
    void CheckRedo();
    void OnBoxUnlocked();
    void SetEnabled(bool enabled);
    void AddAdListener();
    void RemoveAdListener();
    bool IsListeningToAds() const { return _adListener; }
    void TestChangedLanguageType() {}

    // Bound by the template.
    void SellAction();
    void RedoAction();
    void UnlockAction();
    void InfoAction();
    void StickButtonAction();
    void BubbleBuyAction();
    void CoinAccelerateAction();
    void VideoAccelerateAction();
    void VideoBubbleAction();

    // The countdown's query: seconds left of the bubble or the cool-down; also keeps the price current.
    int64_t GetRemainSeconds();

    const ItemPtr& Item() const { return _itemData; }
    VTNode* Container() const { return _container.Get(); }
    bool VideoDidCompleted() const { return _videoDidCompleted; }
    void SetVideoDidCompleted(bool value) { _videoDidCompleted = value; }
    bool VideoPlaying() const { return _videoPlaying; }
    void SetVideoPlaying(bool value) { _videoPlaying = value; }
    bool IsMenuEnabled() const { return _menuEnabled; }
    int AccelerateCost() const { return _accelerateCost; }
    const std::string& TitleText() const;
    const std::string& InfoText() const;
    const std::string& UnselectedText() const;
    const std::string& TimeText() const;
    bool IsSelectedShown() const;
    bool IsTimerShown() const;
    // Whether a control of the template is on show.
    bool IsShown(const char* path) const;

    Event<ItemPtr> OnDidSellItem;
    Event<ItemPtr> OnDidRedoItem;
    Event<ItemPtr> OnDidUnlockBox;
    Event<ItemCfgPtr> OnDidClickInfo;
    Event<ItemPtr> OnDidClickStick;
    Event<ItemPtr, int> OnDidBuyStick;
    Event<ItemPtr> OnDidWatchBubbleVideo;
    Event<ItemPtr, bool> OnDidAccelerate;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    virtual void OnVideoDidCache();
    virtual void OnVideoCacheFailed() {}
    virtual void OnVideoShowFailed();
    virtual void OnVideoCompleted(std::shared_ptr<AdRewardItem> reward);
    virtual void OnVideoClosed();
    virtual void ClaimVideoAdReward();
    virtual void UpdateVideoButton(bool autoCache);
    virtual void EnableMenuForVideoAd();
    virtual void DisableMenuForVideoAd();

  private:
    void FindParts();
    void UpdateText();
    void UpdateTopButtons();
    void UpdateBottomButtons();
    void ShowBottomAccelerateButtons();
    void HideBottomButtons();
    void UpdateItemTimer();
    // Places the line and the countdown by what shows: the line takes the room between the plate and the
    // countdown (or the bottom buttons, or the panel's foot), and the countdown sits just above the buttons.
    void Reflow(bool timerShown, bool bottomRowShown);
    void Reflow();
    bool IsBottomRowShown() const;
    // What picking the item shows, from its record alone.
    bool ShowsTimer() const;
    bool ShowsBottomRow() const;
    void StartCountdown();
    void StopCountdown();
    void Tick();
    void UpdateVideoBubbleButton(bool autoCache);
    void UpdateVideoAccelerateButton(bool autoCache);
    bool ShowVideoAd();
    bool CanOfferVideo() const;
    bool RequestVideo();
    ItemHost* Host() const;
    std::string ItemInfoText();
    bool IsBoxLocked() const;
    int StorePrice() const;
    int SellPrice() const;
    // The item a finished video was started for still needs what the video gives.
    bool IsVideoItemValid() const;

    ItemPtr _itemData;
    std::shared_ptr<MergeData> _merge;
    std::shared_ptr<VideoAdData> _bubbleVideoAdData;
    std::shared_ptr<VideoAdData> _accelerateVideoAdData;
    bool _isOtherBoxUnlocking = false;
    bool _isUndeletableSourceItem = false;
    bool _showAccelerateVideo = false;
    bool _showBubbleVideo = false;
    bool _isWatchingAccelerateVideo = false;
    bool _isWatchingBubbleVideo = false;
    int _accelerateCost = 0;

    Handle<Object> _selectNode;
    Handle<Object> _unselectNode;
    Handle<VTButton> _stickButton;
    Handle<ItemPriceButton> _sellButton;
    Handle<ItemPriceButton> _redoButton;
    Handle<VTButton> _deleteButton;
    Handle<VTButton> _infoButton;
    Handle<VTImage> _itemImage;
    Handle<Object> _itemBubble;
    Handle<Object> _timer;
    Handle<VTUILabel> _timeCount;
    Handle<VTLocalizedText> _title;
    Handle<VTLocalizedText> _info;
    Handle<VTLocalizedText> _unselectedInfo;
    Handle<MergeInfoVideoButton> _accelerateVideoButton;
    Handle<VTButton> _accelerateButton;
    Handle<VTUILabel> _acceleratePrice;
    Handle<VTText> _itemLevel;
    Handle<BoxUnlockButton> _unlockButton;
    Handle<MergeInfoBubbleVideoButton> _videoBubbleButton;
    Handle<VTButton> _bubbleBuyButton;
    Handle<VTUILabel> _bubblePrice;
    Handle<VTNode> _container;
    Handle<Object> _maskLayer;
    float _infoWidth = 0.0f;

    bool _adListener = false;
    bool _loadingVideoAd = false;
    bool _videoDidCompleted = false;
    bool _videoPlaying = false;
    bool _menuEnabled = true;
    // The video on screen was started here, for this item, with this serial.
    bool _startedVideo = false;
    std::uint64_t _videoSerial = 0;
    ItemPtr _videoItem;
    bool _videoForBubble = false;
    TimerHandle _delayEnbaleMenuSequence;
    TimerHandle _claimTimer;
    TimerHandle _closeTimer;
    TimerHandle _countdown;
};

}  // namespace lb::merge
