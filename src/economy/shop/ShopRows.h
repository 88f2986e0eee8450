#pragma once
// The rows that shops list store products in: a shared base with staggered pop-in and pop-out on real time,
// the row of one product (coins and a buy button with the store price), the coin pack and bundle rows, one
// reward line of a bundle, the row that expands the coin shop, and the discount badge of offer rows.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/template/Operation.h"
#include "framework/localization/VTLanguage.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTNode.h"
#include "services/ads/AlertVideoButton.h"

namespace lb {

class IAPProduct;
class VTButton;
enum class IAPProductID : int32_t;
using IAPProductPtr = std::shared_ptr<IAPProduct>;

class CoinShopPanel : public VTNode {
  public:
    static constexpr float kShowStartScale = 0.5f;
    static constexpr float kOvershootScale = 1.05f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr float kDismissSeconds = 0.2f;

    float OriginalScale() const { return _originalScale; }
    // Applies the scale at once.
    void SetOriginalScale(float scale);

    virtual void Init() {}
    virtual void SetEnabled(bool) {}
    virtual void RunShowAction(float delay);
    virtual void RunDismissAction(float delay);
    virtual void RestoreToDefault();

  protected:
    // The row's own tweens: a new animation ends the one under way.
    void KillRowTweens();

  private:
    float _originalScale = 1.0f;
};

enum class ProductPanelType : int { None = 0, SpecialOffer = 10, PiggyBank = 11 };

class ProductPanel : public CoinShopPanel {
  public:
    void Init() override;
    void SetEnabled(bool enabled) override;
    // Binds the catalogue's product of that id; without one the row keeps its texts and sells nothing.
    virtual void Reload(IAPProductID id);
    void BuyAction();
    virtual void UpdateCoinsLabel();
    void UpdatePriceLabel();

    const IAPProductPtr& Product() const { return _product; }
    ProductPanelType PanelType() const { return _panelType; }
    void SetPanelType(ProductPanelType type) { _panelType = type; }
    VTText* CoinsLabel() const { return _coinsLabel.Get(); }
    VTText* PriceLabel() const { return _priceLabel.Get(); }
    VTButton* BuyButton() const { return _buyButton.Get(); }

    Event<const IAPProductPtr&> OnPurchaseProduct;

  protected:
    IAPProductPtr _product;

  private:
    ProductPanelType _panelType = ProductPanelType::None;
    Handle<VTText> _coinsLabel;
    Handle<VTButton> _buyButton;
    Handle<VTText> _priceLabel;
    bool _didInit = false;
};

class CoinsProductPanel final : public ProductPanel {
  public:
    static constexpr const char* kIconPrefix = "CoinShopAlert-Coins-";
    void Reload(IAPProductID id) override;
};

// One non-coin reward of a bundle: its icon and "x3", or for unlimited lives the hours beside an hour mark.
class BundleRewardNode final : public VTNode {
  public:
    static constexpr const char* kDefaultIconPrefix = "CoinShopAlert-Reward-";
    static constexpr float kLabelX = 85.0f;
    static constexpr float kPairGap = 2.0f;
    static constexpr float kCompactShift = 10.0f;
    static constexpr float kCompactY = -10.0f;
    static constexpr float kLongMarkIconScale = 0.8f;  // the icon beside an hour mark too long for the line

    void Reload(RewardType type, int count, float iconScale = 1.0f, float lifeLabelScale = 1.0f);
    void ReloadIcon(float scale, glm::vec2 position);
    void ReloadCountLabel(float scale, glm::vec2 position);
    void SetIconAtlasName(std::string prefix) { _iconAtlasName = std::move(prefix); }
    VTText* CountLabel() const { return _countLabel.Get(); }
    Object* Hour() const { return _hour.Get(); }

    // The count text: whole hours for unlimited lives, else "x" and the count.
    static std::string CountText(RewardType type, int count);

  private:
    void FindChildren();
    void LayOut(RewardType type, int count, float iconScale, float lifeLabelScale);
    // In Arabic the line reads from the right: the icon at the right end, the count and the hour mark at its left.
    void ReadFromTheRight();
    // Moves a part to the same distance from the line's other end, by the width it shows from its left edge.
    void MirrorAlongLine(Object& part, float shownWidth) const;
    float IconWidth() const;

    std::string _iconAtlasName;
    Handle<VTImage> _icon;
    Handle<VTText> _countLabel;
    Handle<Object> _hour;
    // Where the icon stood, and its scale, before a long hour mark moved it to the line's start.
    std::optional<glm::vec2> _iconHome;
    float _iconHomeScale = 1.0f;
    bool _iconMirrored = false;
};

class BundleProductPanel final : public ProductPanel {
  public:
    static constexpr const char* kIconPrefix = "CoinShopAlert-BundleIcon-";
    static constexpr const char* kPopularKey = "CoinsStore.popular";
    static constexpr const char* kBestValueKey = "CoinsStore.bestValue";

    void Init() override;
    void Reload(IAPProductID id) override;
    // The template of reward lines; the first line under "ProductRewards" serves when none is set.
    void SetBundleRewardNode(TemplateRef address) { _bundleRewardNode = std::move(address); }
    std::vector<BundleRewardNode*> ShownRewardNodes() const;
    Object* Recommend() const { return _recommend.Get(); }
    VTText* RecommendLabel() const { return _recommendLabel.Get(); }
    VTText* BundleName() const { return _bundleName.Get(); }

    // The name key of a bundle ("CoinsStore.specialOffer_1" for Package_1 ...), empty for other products.
    static std::string BundleNameKey(IAPProductID id);

  private:
    void ReloadProductRewards();

    Handle<VTImage> _icon;
    Handle<VTText> _bundleName;
    Handle<Object> _recommend;
    Handle<VTText> _recommendLabel;
    Handle<Object> _productRewardContent;
    TemplateRef _bundleRewardNode;
    IAPProductID _boundId{};
};

class MoreOfferPanel final : public CoinShopPanel {
  public:
    static constexpr const char* kMoreOffersKey = "CoinsStore.moreOffers";
    void Init() override;
    void SetEnabled(bool enabled) override;
    VTButton* MoreButton() const { return _moreButton.Get(); }

    Event<> OnMoreOffers;

  private:
    Handle<VTText> _moreOffers;
    Handle<VTButton> _moreButton;
    bool _didInit = false;
};

class AlertVideoButton;

// The coin shop's video row: the coins one video pays and the button that starts it (with the clock to the
// next allowed video).
// The free-coins row's video button, with a badge while its video can be watched.
class FreeCoinsVideoButton final : public AlertVideoButton {
  public:
    static constexpr const char* kReminder = "Reminder";
    static constexpr float kReminderFadeInSeconds = 0.15f;
    static constexpr float kReminderFadeOutSeconds = 0.2f;

    // Looked up on first use; null without the child.
    Object* Reminder();
    bool IsReminderShown() { return Reminder() && Reminder()->ActiveSelf(); }
    void ShowVideoReminder();
    void HiddenVideoReminder();
    // The badge fades with the row.
    void RunShowAction(float delay);
    void RunDismissAction(float delay);

  private:
    Handle<Object> _reminder;
};

class FreeCoinsPanel final : public CoinShopPanel {
  public:
    void Init() override;
    void RunShowAction(float delay) override;
    void RunDismissAction(float delay) override;
    FreeCoinsVideoButton* FreeButton() const { return _freeButton.Get(); }

    // The "Free" tag's widest and its word's smallest size, when the language's word is long.
    static constexpr float kFreeTagMaxWidth = 200.0f;
    static constexpr float kFreeTagMinFontSize = 24.0f;
    // Widens the tag for its word from its left end, and sets a word too long for the widest tag smaller.
    static void FitFreeTag(Object* tag, VTText& label);

  private:
    Handle<FreeCoinsVideoButton> _freeButton;
    bool _didInit = false;
};

// The badge on offer rows: "30%" and "OFF" (the Arabic percent sign before the number in Arabic, the two
// swapped in Thai), or in Chinese the localized tenths form ("7" for 30 % off). The word lies on a band of its
// own ("OffPlate"), which goes where the word goes and shows with it.
class DiscountNode final : public VTNode {
  public:
    static constexpr const char* kChineseFormKey = "SpecialOffer.off";
    static constexpr float kThaiRaise = 5.0f;

    void Reload(int discount);
    void SetLocalizedPosition1(VTLanguageType language, float y) { _localizedPosition1[language] = y; }
    void SetLocalizedPosition2(VTLanguageType language, float y) { _localizedPosition2[language] = y; }

  private:
    Handle<VTText> _discountLabel1;
    Handle<VTText> _discountLabel2;
    Handle<VTText> _offLabel;
    Handle<Object> _offPlate;
    glm::vec2 _plateOffset{0.0f};  // from the word to its band
    VTLanguageType _languageType = VTLanguageType::None;
    glm::vec2 _position1{0.0f};
    glm::vec2 _position2{0.0f};
    std::map<VTLanguageType, float> _localizedPosition1;
    std::map<VTLanguageType, float> _localizedPosition2;
    bool _didFind = false;
};

// One reward line (from the `line` template) per reward of the product other than its coins, reusing the
// lines already under `content`.
// The scales of a reward line's icon and count label: unlimited lives' own, and every other reward's.
struct RewardLineScales {
    float icon = 1.0f;
    float label = 1.0f;
    float livesIcon = 1.0f;
    float livesLabel = 1.0f;
};
void ReloadRewardLines(Object* content, const TemplateRef& line, const IAPProduct* product,
                       RewardLineScales scales = {});

// The coin drawn in a line of text where an amount of coins is meant (bitmap digit fonts draw "$" as a coin).
inline constexpr const char* kCoinSign = "<sprite=Kit-Icon-Coin>";
// "(coin) 1 200": coin amounts with a blank between thousands.
std::string CoinsText(int coins);
// A product as the shop names it, in plain text for a store's own purchase question: a bundle by its shop name,
// a coin pack by its coins ("1 200 coins"); its catalogue name only for a product the shop does not show.
std::string ShopProductName(const IAPProduct& product);

// A shop's top bar slides down into place as the shop opens, and back up as it closes, on real time.
inline constexpr float kTopBarSlideSeconds = 0.3f;
void SlideTopBar(Object* bar, bool in);

}  // namespace lb
