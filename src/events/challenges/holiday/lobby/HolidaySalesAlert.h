#pragma once
// The popups of the dated holiday sales. One base shows the sale's count-down and sells its products through
// the store's purchase path (shared with the other offers); on it stand the choose-one sales (Halloween, New
// Year, spring: three bundles side by side and one that buys them all), and the sales whose purchase unlocks
// free rewards (Black Friday: one, St Patrick's: two), with the panels they show. Christmas and autumn have
// popups of their own (ChristmasSaleAlert.h).

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "economy/shop/ShopRows.h"
#include "engine/template/Operation.h"
#include "events/challenges/offers/OfferCfgs.h"
#include "events/challenges/offers/lobby/OfferPurchaseAlert.h"
#include "framework/timers/TimePanel.h"
#include "framework/tips/TextTips.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"

namespace lb {

class BundleRewardNode;
class DiscountNode;
class SkeletonGraphic;
class TextTip;
class TimePanel;
class VTButton;
class VTImage;
class VTText;
class World;
namespace events {
class HolidaySaleData;
}

namespace holiday_sale {

inline constexpr const char* kHalloweenAddress = "Alert/HolidaySalesAlert/HalloweenSalesAlert.prefab";
inline constexpr const char* kBlackFridayAddress = "Alert/HolidaySalesAlert/BlackFridaySalesAlert.prefab";
inline constexpr const char* kNewYearAddress = "Alert/HolidaySalesAlert/NewYearSalesAlert.prefab";
inline constexpr const char* kSpringAddress = "Alert/HolidaySalesAlert/SpringSalesAlert.prefab";
inline constexpr const char* kStPatrickAddress = "Alert/HolidaySalesAlert/StPatrickSalesAlert.prefab";
inline constexpr const char* kTextTipAddress = "Alert/HolidaySalesAlert/HolidaySalesTip.prefab";

inline constexpr const char* kCoinShopAtlas = "Alert/CoinShopAlert/CoinShopAlert.png";
inline constexpr const char* kAutumnAtlas = "Alert/HolidaySalesAlert/AutumnSaleAlert.png";
inline constexpr const char* kChristmasAtlas = "Alert/HolidaySalesAlert/ChristmasSaleAlert.png";
inline constexpr const char* kHalloweenAtlas = "Alert/HolidaySalesAlert/HalloweenSalesAlert.png";
inline constexpr const char* kBlackFridayAtlas = "Alert/HolidaySalesAlert/BlackFridaySalesAlert.png";
inline constexpr const char* kRewardAtlas = "Common/Reward.png";
inline constexpr const char* kCountDownAtlas = "Common/Common.png";

// The player's holiday-sale record; null before the records are connected.
events::HolidaySaleData* Sale();
// The store catalogue's product; null for 0 or a product the catalogue lacks.
IAPProductPtr CatalogueProduct(int productId);
// The component of the node at the path under the root, when both are there.
template <class T>
Handle<T> Find(Object* root, const char* path) {
    Object* o = root ? root->Find(path) : nullptr;
    return Handle<T>(o ? o->Get<T>() : nullptr);
}
// The rewards of a catalogue product as fresh records the caller owns; empty without the product.
std::vector<RewardPtr> ProductRewards(int productId);
// The buy-all line: "save d%" after the text, before it in Arabic; Chinese counts the price in tenths.
std::string BuyAllText(int discount);

}  // namespace holiday_sale

// One product of a sale: its coins, a line per other reward, the discount badge and the buy button; once bought
// a bought button (or only its check mark) and a cover in place of the buy button.
class HolidaySalesProductPanel final : public ProductPanel {
  public:
    static constexpr float kLivesIconScale = 1.0f;
    static constexpr float kLivesLabelScale = 0.636f;
    static constexpr float kIconScale = 1.1f;
    static constexpr float kLabelScale = 1.0f;

    void Init() override;
    void Reload(IAPProductID id) override;
    void UpdateCoinsLabel() override;
    void ReloadDiscount();
    void ReloadProductRewards();
    void ReloadRewardIcon(float scale, glm::vec2 position);
    void ReloadRewardCountLabel(float scale, glm::vec2 position);
    void ShowPurchased();
    void ShowPurchasedMask();

    void SetOnlyShowCheck(bool value) { _onlyShowCheck = value; }
    void SetBundleRewardNode(TemplateRef line) { _bundleRewardNode = std::move(line); }
    std::vector<BundleRewardNode*> RewardLines() const;

  private:
    bool _onlyShowCheck = false;
    TemplateRef _bundleRewardNode;
    Handle<DiscountNode> _discountNode;
    Handle<Object> _rewardsContainer;
    Handle<VTButton> _purchasedButton;
    Handle<Object> _panelMask;
};

// The free reward a sale's purchase unlocks: the product's rewards again, a padlock until the purchase, then a
// claim button, and a cover once claimed.
class HolidaySalesFreePanel final : public VTNode {
  public:
    void Init();
    void Reload(int productId);
    void ReloadRewardIcon(float scale, glm::vec2 position);
    void ReloadRewardCountLabel(float scale, glm::vec2 position);
    void FreeButtonAction();
    void UnlockPanel();
    void SetClaimed(bool value);

    bool IsLocked() const { return _isLocked; }
    bool IsClaimedShown() const;
    void SetBundleRewardNode(TemplateRef line) { _bundleRewardNode = std::move(line); }
    std::vector<BundleRewardNode*> RewardLines() const;
    VTText* CoinsLabel() const { return _coinsLabel.Get(); }
    Object* LockImage() const { return _lockImage.Get(); }

    Event<glm::vec2> OnClickOnLocked;
    Event<> OnClaimRewards;

  private:
    TemplateRef _bundleRewardNode;
    Handle<Object> _lockImage;
    Handle<Object> _rewardsContainer;
    Handle<VTText> _coinsLabel;
    Handle<VTText> _freeText;
    Handle<VTButton> _freeButton;
    Handle<Object> _claimedButton;
    Handle<Object> _panelMask;
    bool _isLocked = true;
    bool _didInit = false;
};

// What every holiday sale's popup shares: the week's count-down, which comes and goes with the popup, and the
// store purchase of the sale's products under the popup's analytics scene.
class HolidaySaleAlertBase : public OfferPurchaseAlert {
  public:
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    // Starts the store's purchase of a product of this sale, once the popup is up.
    void OnPurchaseProduct(const IAPProductPtr& product);
    virtual TAPayScene GetTAPayScene() const { return TAPayScene::HolidaySale; }
    TimePanel* GetTimePanel() const { return _timePanel.Get(); }

  protected:
    // Binds the container's "TimePanel" to the sale's remaining time and starts it.
    void InitCountDown();
    // The atlases every sale's popup draws from, then the popup's own.
    void LoadSaleAtlases(std::initializer_list<const char*> own);

  private:
    Handle<TimePanel> _timePanel;
};

class HolidaySalesAlert : public HolidaySaleAlertBase {
  public:
    // The popup of a Halloween, Black Friday, New Year, spring or St Patrick's sale; null for another holiday or
    // when the template does not build.
    static HolidaySalesAlert* Create(events::HolidayType holiday);
    static HolidaySalesAlert* Create(World& world, events::HolidayType holiday);

    void LoadResources() override;
    virtual events::HolidayType Holiday() const = 0;
    // Init of the holiday's popup, once, by Create.
    void InitSale() { Init(); }

  protected:
    virtual void Init();
    // Whether a waiting purchase of the product completes this popup, rather than showing its own result.
    virtual bool ShouldCompletePurchase(int32_t productId) const;
    bool ForwardsPending(int32_t productId) const final { return ShouldCompletePurchase(productId); }
    // This popup's own atlases, loaded after the base's.
    virtual std::vector<const char*> OwnAtlases() const = 0;

    events::HolidaySaleData* _holidaySaleData = nullptr;
};

// Three bundles and the buy-all offer; the first purchase ends the sale, so nothing here shows a bought state.
class ChooseOneSalesAlert : public HolidaySalesAlert {
  public:
    void InitBuyAllText();
    void BuyAllAction();
    HolidaySalesProductPanel* SalePanel(int index) const;
    VTText* BuyAllPrice() const { return _buyAllPrice.Get(); }
    VTText* BuyAllLine() const { return _buyAllText.Get(); }

  protected:
    void Init() override;
    void HandlePricesCompleted() override;

  private:
    Handle<HolidaySalesProductPanel> _salePanels[3];
    Handle<VTText> _buyAllText;
    Handle<VTText> _buyAllPrice;
};

class HalloweenSalesAlert final : public ChooseOneSalesAlert {
  public:
    events::HolidayType Holiday() const override { return events::HolidayType::Halloween; }
    void PlayDismissAnimation(AlertAnimation animation) override;
    // The ghost floating in front of the moon; null when the template has none.
    SkeletonGraphic* Figure() const;

  protected:
    void Init() override;
    bool ShouldCompletePurchase(int32_t productId) const override;
    std::vector<const char*> OwnAtlases() const override { return {holiday_sale::kHalloweenAtlas}; }

  private:
    Handle<SkeletonGraphic> _skeletonGraphic;
};

class NewYearSalesAlert final : public ChooseOneSalesAlert {
  public:
    events::HolidayType Holiday() const override { return events::HolidayType::NewYear; }
    TAPayScene GetTAPayScene() const override { return TAPayScene::NewYear; }

  protected:
    bool ShouldCompletePurchase(int32_t productId) const override;
    std::vector<const char*> OwnAtlases() const override {
        return {"Common/TagRewardNode.png", holiday_sale::kChristmasAtlas};
    }
};

class SpringSalesAlert final : public ChooseOneSalesAlert {
  public:
    events::HolidayType Holiday() const override { return events::HolidayType::Spring; }
    TAPayScene GetTAPayScene() const override { return TAPayScene::Spring; }

  protected:
    bool ShouldCompletePurchase(int32_t productId) const override;
    std::vector<const char*> OwnAtlases() const override { return {holiday_sale::kAutumnAtlas}; }
};

// The product beside one free panel. A tap on the locked panel explains the lock in a tip; on the unlocked one
// it closes the popup and hands the product's rewards to the owner.
class PlusOneSalesAlert : public HolidaySalesAlert {
  public:
    using HolidaySalesAlert::Dismiss;
    void Dismiss(AlertAnimation animation) override;
    void OnClickOnLockedButton(glm::vec2 position);
    void OnClaimFreeReward();

    HolidaySalesProductPanel* SalePanel() const { return _salePanel.Get(); }
    HolidaySalesFreePanel* FreePanel() const { return _freePanel.Get(); }
    std::size_t TipCount() const { return _tips.size(); }

    // The rewards and false (the claim is made in the running sale).
    Event<std::vector<RewardPtr>, bool> OnClaimReward;

  protected:
    void Init() override;
    void HandlePricesCompleted() override;
    void OnRecycle() override;

  private:
    Handle<HolidaySalesProductPanel> _salePanel;
    Handle<HolidaySalesFreePanel> _freePanel;
    std::vector<Handle<TextTip>> _tips;
};

class BlackFridaySalesAlert final : public PlusOneSalesAlert {
  public:
    events::HolidayType Holiday() const override { return events::HolidayType::BlackFriday; }
    TAPayScene GetTAPayScene() const override { return TAPayScene::BlackFriday; }

  protected:
    void Init() override;
    bool ShouldCompletePurchase(int32_t productId) const override;
    std::vector<const char*> OwnAtlases() const override { return {holiday_sale::kBlackFridayAtlas}; }
};

// The product beside two free panels; the tip over a locked panel's padlock stays until a touch outside it.
class PlusTwoSalesAlert : public HolidaySalesAlert {
  public:
    static constexpr float kTipMargin = 70.0f;
    static constexpr glm::vec2 kTipOffset{6.0f, 20.0f};

    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnPointerDown(PointerEvent& event) override;
    void ShowLockedTip(glm::vec2 world);
    void HideLockedTip();
    // A touch that begins at the world point: outside the shown tip it hides the tip.
    void DidTouchBegin(glm::vec2 world);
    void OnClaimFirstFreeReward();
    void OnClaimSecondFreeReward();

    bool IsLockedTipShown() const { return _showLockedTip; }
    Object* LockedTip() const { return _lockedTip.Get(); }
    HolidaySalesProductPanel* SalePanel() const { return _salePanel.Get(); }
    HolidaySalesFreePanel* FreePanel(int index) const { return index == 1 ? _freePanel1.Get() : _freePanel2.Get(); }

    Event<std::vector<RewardPtr>> OnClaimFirstReward;
    Event<std::vector<RewardPtr>> OnClaimSecondReward;

  protected:
    void Init() override;
    void HandlePricesCompleted() override;
    void OnRecycle() override;

  private:
    bool IsInsideTip(glm::vec2 world) const;

    Handle<HolidaySalesProductPanel> _salePanel;
    Handle<HolidaySalesFreePanel> _freePanel1;
    Handle<HolidaySalesFreePanel> _freePanel2;
    Handle<Object> _lockedTip;
    Handle<VTText> _lockedText;
    bool _showLockedTip = false;
};

class StPatrickSalesAlert final : public PlusTwoSalesAlert {
  public:
    static constexpr float kRewardIconScale = 0.8f;
    static constexpr glm::vec2 kRewardIconPosition{-134.0f, 0.0f};
    static constexpr float kRewardCountScale = 1.8f;
    static constexpr glm::vec2 kRewardCountPosition{14.0f, 0.0f};

    events::HolidayType Holiday() const override { return events::HolidayType::StPatrick; }
    TAPayScene GetTAPayScene() const override { return TAPayScene::StPatrick; }

  protected:
    void Init() override;
    bool ShouldCompletePurchase(int32_t productId) const override;
    std::vector<const char*> OwnAtlases() const override { return {holiday_sale::kAutumnAtlas}; }
};

}  // namespace lb
