#pragma once
// The special offer's popup (the offered product's coins, its other rewards, its discount and a buy button
// with the store price) and its lobby button with the offer's count-down.

#include <memory>

#include "events/challenges/offers/lobby/OfferPurchaseAlert.h"
#include "framework/pools/PrefabFile.h"
#include "lobby/MainButtons.h"

namespace lb {

class DiscountNode;
class RewardNode;
class VTText;
class World;

class SpecialOfferAlert final : public OfferPurchaseAlert {
  public:
    static constexpr const char* kAddress = AlertPrefabAddress(AlertType::SpecialOffer);
    static constexpr const char* kAtlas = AddressableRes::SpriteAtlas_Offers;
    static constexpr float kRewardGap = 30.0f;
    static constexpr float kRewardY = 24.0f;

    // Null when the template does not build.
    static SpecialOfferAlert* Create();
    static SpecialOfferAlert* Create(World& world);

    void BuyAction();
    void LoadResources() override;

    const IAPProductPtr& Product() const { return _product; }
    RewardNode* RewardCopy(std::size_t i) const;
    std::size_t RewardCopyCount() const { return _rewardCopies.size(); }

  protected:
    bool ForwardsPending(int32_t productId) const override;
    void HandlePricesCompleted() override { PriceReload(); }

  private:
    void Init();
    void InitDiscount();
    void CoinsReload();
    void InitRewards();
    void PriceReload();

    IAPProductPtr _product;
    Handle<VTText> _coinsLabel;
    Handle<VTText> _priceLabel;
    Handle<Object> _rewardContainer;
    Handle<RewardNode> _rewardNode;
    std::vector<Handle<RewardNode>> _rewardCopies;
};

class SpecialOfferButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = AddressableRes::Prefab_SpecialOfferButton;
    static SpecialOfferButton* Create(World& world);
    void UpdateMenuItem() override;
    int GetRemainSeconds() override;
};

}  // namespace lb
