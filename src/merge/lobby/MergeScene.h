#pragma once
// The merge mode's scene: the board in the middle, the HUD sides around it, tips over it. It routes one touch
// at a time to the board, answers the board's events with HUD refreshes and tips, fits the layout to the
// screen width and returns, by its back button, to the scene the player came from.

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "data/app/IAPTransaction.h"
#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "framework/scenes/SceneParam.h"
#include "lobby/MainScene.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/config/MergeReward.h"
#include "merge/scene/MergeHud.h"

namespace lb {
class VTRawImageWebp;
class VTTouch;
}  // namespace lb

namespace lb::merge {

class EnergyShopAlert;
class InventoryButton;
class ItemInfoPanel;
class IMergeCurrencyTarget;
class MergeCoinShopButton;
class MergeClaimAllAlert;
class MergeGuideLayer;
class MergeHint;
class MergeRewardNode;
class ProgressAlbumAlert;
class MergeOrder;
class MergeOrderItem;

class MergeScene : public MainScene {
  public:
    static constexpr const char* kSceneName = "MergeScene";
    static constexpr const char* kTemplate = "MergeScene/MergeScene.prefab";
    static constexpr const char* kBackground = "Webp/GameLayerBg/3.bytes";
    static constexpr const char* kAtlases[] = {"MergeScene/Tile.png", "MergeScene/Items.png",
                                               "MergeScene/MergeUI/RightMergeUI.png",
                                               "MergeScene/MergeUI/LeftMergeUI.png"};
    static constexpr float kDesignWidthThreshold = 2100.0f;
    static constexpr float kBoardWidth = 1233.3334f;
    static constexpr float kLeftWidth = 400.0f;
    static constexpr float kRightWidth = 333.33334f;
    static constexpr float kBoardOffset = 616.6667f;
    static constexpr float kUnitsPerWorld = 100.0f;
    static constexpr float kBoardShift = 0.33f;
    static constexpr float kOrderFlightSeconds = 0.7f;
    static constexpr float kHintSeconds = 2.0f;
    static constexpr float kOrderCashDelay = 0.4f;
    static constexpr float kOrderCashInterval = 0.05f;
    static constexpr float kFlightIconSize = 120.0f;
    static constexpr float kCashIconSize = 96.0f;
    static constexpr const char* kOrderTrail = "Merge/Animation/OrderFinishTrail.prefab";

    // The scene's world: the backdrop, the board in the world plane, the tips' canvas and the interface.
    static void Build(World& world);

    MergeScene() = default;

    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void TransitionDidFinish() override;
    bool OnKeyBackClicked() override;
    void FitResolution() override;
    void LoadResources() override;
    void UnloadResources() override;
    void OnPrepareReplaceScene() override;
    void CheckAutoPopup() override;
    void AutoPopupDidFinished() override;
    void EnableUI() override;
    void DisableUI() override;
    void ShowUI() override {}
    void HiddenUI() override {}
    glm::vec2 GetCoinPanelPos() const override;
    glm::vec2 GetLifePanelPos() const override;
    glm::vec2 GetCollectBoosterPos() const override;
    void UpdateLifePanel() override {}
    void UpdateCoinPanel() override;
    float TopUIScale() const override { return _tilePageLayerScale; }
    void Update(float deltaSeconds) override;

    bool OnTouchBegan(VTTouch& touch) override;
    void OnTouchMoved(VTTouch& touch) override;
    void OnTouchEnded(VTTouch& touch) override;
    void OnTouchCancelled(VTTouch& touch) override;

    void CheckGuide();
    void SetGameStatus(bool isRunning);
    void ReplaceScene();
    void EnableTouch();
    void DisableTouch();
    void MoveItemBack();
    void ShowMergeTip(MergeTipType type, glm::vec2 worldPosition);
    void ShowMergeTip(MergeTipType type, int32_t row, int32_t col);
    bool IsOtherBoxUnlocking(const ItemPtr& item) const;

    // Orders: a card's claim takes its items from the board (or, when asked, from the bag), flies them into
    // the card, pays the cash into the album and flies it to the album button.
    void CheckClaimOrder(MergeOrder* order);
    void ClaimOrderAction(MergeOrder* order, ItemNode* node1, ItemNode* node2);
    float SubmitOrderAction(ItemNode* node, MergeOrderItem* slot);
    void CollectOrderAction(MergeOrder* order);
    static int OrderCashIconCount(int reward);
    // Flying currency: icons spread from `start` (world) and land one by one on the target, a HUD counter
    // (`IMergeCurrencyTarget`), which is then given the whole amount.
    void PlayCollectCurrencyAnimation(glm::vec2 start, Handle<VTNode> target, ItemID item, int totalValue,
                                      int iconCount, float interval, std::function<void()> onComplete);
    static IMergeCurrencyTarget* AsCurrencyTarget(VTNode* node);

    // Energy: the shop opens from the energy panel and from a source tapped without energy; the choose-one
    // offer opens by itself when the energy runs out, once a day from the entry popups, and from the shop.
    void ShowEnergyShopAlert();
    void CheckAutoShowEnergyChooseOneAlert();
    void ShowEnergyChooseOneAlert(std::function<void()> onExitNoPurchase);
    bool CheckAutoPopUpChooseOneAlert();
    // The claim popup of a bought choose-one pack (the first bought one when `productID` is not among them).
    bool CheckEnergyChooseOne(int productID, std::function<void()> completion);
    bool CheckEnergyChooseOne(int productID) override { return CheckEnergyChooseOne(productID, nullptr); }
    // Hands out the oldest queued merge purchase, one claim popup at a time.
    void CheckPendingTransaction();
    void OnMergePurchaseCompleted(const IAPTransactionPtr& transaction);
    void ShowGameStartAlert() override;
    // Rewards of a claim popup fly to their counters: energy to the energy panel, the rest as in the lobby.
    void CollectMergeRewardsAction(const std::vector<Handle<MergeRewardNode>>& nodes, float scale);
    EnergyShopAlert* GetEnergyShopAlert() const;
    // Albums: the album button opens the album popup, whose claims pay into the storage, the coins and the
    // energy; a full album's rest is claimed at once, and a full album opens the next.
    // Idle hints: two seconds of real time without a touch, a board change, a popup or a tutorial step, and
    // the board suggests a move.
    void CheckStartHint();
    void CheckStopHint();
    void OnValidClick();
    MergeHint* GetMergeHint() const;
    bool IsHintArmed() const { return _hintArmed; }

    void AlbumButtonAction();
    void ShowProgressAlbumAlert();
    void ShowClaimAllRewardAlert();
    ProgressAlbumAlert* GetProgressAlbumAlert() const;
    MergeClaimAllAlert* GetClaimAllAlert() const;

    // The coin shop: its button opens it once album 1 rank 5 is claimed; items bought for coins fly into the
    // storage when it closes; a bought flash sale is handed out by a claim popup, on entry or at once.
    void MergeCoinShopButtonAction();
    void ShowMergeCoinShopAlert();
    bool CheckFlashSale() override;
    void CheckMergeFlashSale(const IAPTransactionPtr& transaction);
    void CheckClaimShopRewards();
    MergeCoinShopButton* GetCoinShopButton() const;

    // The item information panel: what it shows follows the board's selection; its actions sell and buy
    // back, start a box, finish a cool-down and free or cash in a bubble.
    void UpdateInfoPanel(const ItemPtr& item);
    void OnBoxUnlocked();
    void SellItem(const ItemPtr& item);
    void RedoItem(const ItemPtr& item);
    void UnlockBoxItem(const ItemPtr& item);
    void AccelerateItem(const ItemPtr& item, bool isVideo);
    void BuyBubble(const ItemPtr& item, int price);
    void ShowBubbleReconfirm(const ItemPtr& item);
    // The information popup of a chain level: plain items with their sources, sources and boxes with their drops.
    void ShowItemInfoAlert(const ItemCfg& row);
    ItemInfoPanel* GetItemInfoPanel() const;
    // The bag: opened by its button once album 1 rank 3 is claimed; an item dropped on the button goes in, a
    // stored one tapped in the bag comes back to the first empty tile.
    void ShowInventoryAlert();
    bool TryGetFromInventory(const ItemPtr& item);
    void TryAddToInventory();
    void OnClaimReward();
    bool IsOnInventory() const { return _isOnInventory; }

    MergeTilePageLayer* GetMergeTilePageLayer() const { return _mergeTilePageLayer.Get(); }
    MergeLeftUI* GetMergeLeftUI() const { return _mergeLeftUI.Get(); }
    MergeRightUI* GetMergeRightUI() const { return _mergeRightUI.Get(); }
    float TilePageLayerScale() const { return _tilePageLayerScale; }
    bool IsTouchRouted() const { return (_isGuiding || _autoPopupFinished) && _enableTouch; }
    bool IsTouchEnabled() const { return _enableTouch; }
    bool IsGuiding() const { return _isGuiding; }
    MergeGuideLayer* GetGuideLayer() const;
    // The tutorial's own touch filter stands in for the scene's while a step holds the board.
    bool IsGuideReadingTouches() const;
    const std::shared_ptr<SceneParamMerge>& Param() const { return _sceneParamMerge; }

  private:
    void HoldPopupPictures(const std::shared_ptr<MergeData>& merge);
    // The HUD's texts that change with play, laid out where they stand once the scene has its size.
    void LayOutTextsAhead(const std::shared_ptr<MergeData>& merge);
    void OnDidSpawnItem(ItemPtr item);
    void CollectCurrencyAction(Handle<ItemNode> view);
    void WireOrders();
    void WireGuide();
    void OnGuideEnded();
    void WireEnergy();
    void WireCoinShop();
    void WireItemInfo();
    // The item stands on its tile of the board now.
    bool IsOnBoard(const ItemPtr& item) const;
    std::shared_ptr<MergeData> CurrentMergeRecord() const;
    // The main coin shop, when coins are short; touches wait for it to close.
    void OpenMainCoinShop(int payScene);
    InventoryButton* GetInventoryButton() const;
    // The dragged item may go into the bag: not the storage, not a locked item.
    bool CanDragToInventory() const;
    void UpdateInventoryHover(glm::vec2 at);
    // A bought sale's rewards, each item unit into the storage and the rest to its record, saved before the
    // sale is marked claimed; what was granted (nothing when no purchase waited).
    std::vector<MergeReward> GrantSaleRewards(int productID);
    bool ShowFlashSaleClaim(int productID, std::function<void()> dismissed);
    // A reward view flies into the storage item, shrinking, and goes.
    void FlyToStorage(Object& node, float scale);
    // The HUD's energy and coin panels stand above the open energy shop, or back in their sides.
    void MoveHudPanelsIntoShop(bool into);
    void ShowHudCoinPanel(bool show);
    // The order is still open: its card is listed and the generator still holds it.
    bool IsOrderOpen(const MergeOrder* order) const;
    Object* EffectLayer() const { return _animationLayer.Get(); }

    std::shared_ptr<SceneParamMerge> _sceneParamMerge;
    Handle<MergeTilePageLayer> _mergeTilePageLayer;
    Handle<VTRawImageWebp> _gameLayerBg;
    Handle<Object> _animationLayer;
    Handle<MergeLeftUI> _mergeLeftUI;
    Handle<MergeRightUI> _mergeRightUI;
    float _tilePageLayerScale = 1.0f;
    bool _enableTouch = false;
    std::shared_ptr<VTTouch> _currentTouch;
    bool _isGuiding = false;
    bool _isOnInventory = false;
    bool _guideTouch = false;
    Handle<MergeGuideLayer> _guideLayer;
    glm::vec2 _boardRest{0.0f};
    Handle<EnergyShopAlert> _energyShopAlert;
    Handle<MergeCoinShopButton> _coinShopButton;
    bool _showingCoinShopRewardAlert = false;
    void OnHintTimer();
    TimerHandle _hintTimer;
    bool _hintArmed = false;
    Handle<MergeHint> _mergeHint;
    Handle<ProgressAlbumAlert> _albumAlert;
    Handle<MergeClaimAllAlert> _claimAllAlert;
};

}  // namespace lb::merge
