#pragma once
// The mystery gift's screens: the popup of the box ladder (six boxes on a winding path, the window's count-down,
// the box of the current rank bought or claimed, a later box only hinting), one box and its button, the hint
// bubble, the lobby button; and MGRewardAlert, which hands over rewards owed without a purchase (the mystery
// gift's leftovers, the holiday sales' free rewards).

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "events/EventServices.h"
#include "events/challenges/offers/lobby/OfferPurchaseAlert.h"
#include "framework/assets/AddressableRes.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/ui/VTButton.h"
#include "lobby/MainButtons.h"

namespace lb {

class BaseUIPanel;
class CoinPanel;
class RewardNode;
class TimePanel;
class VTRawImageWebp;
class VTText;
class World;
namespace events {
class MysterGiftData;
struct MysterGiftCfg;
}  // namespace events

// Where reward i of n lies in MGRewardAlert, in steps of a node's width plus 50: one row up to four, two rows
// (the upper one first, ±125) from five on; from 13 the lower row starts three steps left and grows right.
glm::vec2 MGRewardSlot(int i, int n);

class MGRewardAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_MGReward;
    static constexpr float kNodeScale = 0.9f;
    static constexpr float kGap = 50.0f;

    // The list is the popup's own copy; a missing one counts as empty.
    static MGRewardAlert* Create(std::vector<RewardPtr> rewards);
    static MGRewardAlert* Create(World& world, std::vector<RewardPtr> rewards);

    void SetMessage(const char* key, LocalizedFileTag file, bool show);
    float AlertContainerScale() const override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;

    const std::vector<Handle<RewardNode>>& RewardNodes() const { return _rewardNodes; }
    // The nodes and twice the container's scale; raised once, by the tap that closes it.
    Event<std::vector<Handle<RewardNode>>, float> OnClaimRewards;

  private:
    void Init(std::vector<RewardPtr> rewards);

    std::vector<RewardPtr> _rewards;
    std::vector<Handle<RewardNode>> _rewardNodes;
    Handle<Object> _shine;
    Handle<Object> _title;
    Handle<Object> _message;
    Handle<Object> _tapToContinue;
    Handle<Object> _rewardContainer;
    bool _claimed = false;
};

class GiftButton final : public VTButton {
  public:
    void Init(bool locked, const IAPProductPtr& product);
    void PriceReload();
    bool IsLockShown() const;
    bool IsPriceShown() const;
    void HideLock();
    Object* LockImage() const { return _lockImage.Get(); }

  private:
    Handle<Object> _lockImage;
    Handle<VTText> _priceLabel;
    Handle<VTText> _freeLabel;
    IAPProductPtr _product;
};

class MysterGiftBox final : public VTNode {
  public:
    static constexpr float kMoveDelay = 0.8f;
    static constexpr float kMoveSeconds = 0.35f;
    static constexpr const char* kAddress = AddressableRes::Prefab_MysterGiftBox;
    // An opened box to buy is wrapped in purple, one to take for free in red; later boxes wait in blue.
    static constexpr const char* kPaidGiftSprite = "MysterGiftAlert-GiftPaid";

    static glm::vec2 SlotPosition(int slot);

    void Init(events::MysterGiftData& record, const events::MysterGiftCfg& row, int slot);
    void ButtonAction();
    void PriceReload();
    void PlayClaimAnimation();
    // The box becomes the current one: it opens up; one that may now be claimed keeps its lock on show until
    // the popup bursts it off (ShowUnlocked).
    void PlayUnlockAnimation();
    void ShowUnlocked();
    void PlayMoveAnimation();

    int Rank() const { return _rank; }
    int Slot() const { return _slot; }
    bool IsLocked() const { return _isLocked; }
    const std::vector<RewardPtr>& Rewards() const { return _rewards; }
    std::vector<RewardNode*> RewardNodes() const;
    GiftButton* Button() const { return _button.Get(); }

    Event<const IAPProductPtr&> OnPurchaseProduct;
    Event<> OnClaimReward;
    Event<float> OnShowHint;

  private:
    events::MysterGiftData* _record = nullptr;
    int _slot = 0;
    int _rank = 0;
    bool _isLocked = true;
    std::vector<RewardPtr> _rewards;
    IAPProductPtr _product;
    Handle<Object> _bg1;
    Handle<Object> _bg2;
    Handle<Object> _rewardNodes;
    Handle<Object> _check;
    Handle<GiftButton> _button;
};

class MysterGiftTip final : public VTNode {
  public:
    void ShowAction(float y);
    void KillSequence();
};

class MysterGiftAlert final : public OfferPurchaseAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_MysterGift;
    static constexpr const char* kAtlas = AddressableRes::SpriteAtlas_MysterGift;
    static constexpr const char* kCommonAtlas = AddressableRes::CommonSpriteAtlas_Common;
    static constexpr float kClaimLockSeconds = 1.5f;
    static constexpr float kUnlockEffectAt = 1.2f;
    static constexpr const char* kTitleBgPicture = "Webp/MysterGift/TitleBg.bytes";
    static constexpr const char* kBeltPicture = "Webp/MysterGift/Belt.bytes";

    static MysterGiftAlert* Create();
    static MysterGiftAlert* Create(World& world);

    void LoadResources() override;
    void AlertDidShow() override;
    void Dismiss(AlertAnimation animation) override;
    using VTAlertBase::Dismiss;
    // The top bar with the player's coins slides in and out with the popup.
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;

    const std::vector<Handle<MysterGiftBox>>& Boxes() const { return _giftBoxesList; }
    CoinPanel* Coins() const;
    MysterGiftBox* BoxOfRank(int rank) const;

  protected:
    void HandlePurchaseCompleted(const IAPTransactionPtr& transaction) override;
    void HandlePricesCompleted() override;

  private:
    void Init();
    MysterGiftBox* CreateGiftBox(int rank, int slot);
    void OnClaimRewards(MysterGiftBox& box);
    void ShowBoughtBox();
    void PlayRewards(MysterGiftBox& box);
    void UnlockEffect(MysterGiftBox& box);

    events::MysterGiftData* _record = nullptr;
    Handle<Object> _giftBoxGroup;
    Handle<VTRawImageWebp> _titleBg;
    Handle<VTRawImageWebp> _belt;
    Handle<MysterGiftTip> _tip;
    Handle<TimePanel> _timePanel;
    Handle<BaseUIPanel> _topUIPanel;
    Handle<CoinPanel> _coinPanel;
    std::vector<Handle<MysterGiftBox>> _giftBoxesList;
};

class MysterGiftButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = AddressableRes::Prefab_MysterGiftButton;
    static MysterGiftButton* Create(World& world);
    void UpdateMenuItem() override;
    int GetRemainSeconds() override;
};

}  // namespace lb
