/*
 * Builds the holiday sale popup for a given holiday and runs it, from filling its panels with
 * store products to passing purchases and free claims on. Creation picks a popup class per
 * holiday; its Init fetches the user's sale data, starts the countdown, then reloads the panels
 * from product ids held in that data. Taps travel upward: a panel raises an event, the popup
 * checks that it is in a state to act, then it buys or dismisses itself and raises a claim event
 * for its owner. Derived Init methods call their base first, because they read the sale data it
 * stores.
 */
#include "events/challenges/holiday/lobby/HolidaySalesAlert.h"

#include "data/DataManager.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "engine/core/Diagnostics.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/rewards/Reward.h"
#include "framework/timers/TimePanel.h"
#include "framework/tips/TextTips.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"
#include "services/store/IAPManager.h"
#include "services/store/IAPProduct.h"

namespace lb {

using events::HolidayType;

namespace {

using holiday_sale::CatalogueProduct;
using holiday_sale::Find;

bool IsPiggy(int32_t id) {
    return IAPProductRanges::IsPiggyBank(id);
}

// A null sale matches no holiday, so a popup without sale data accepts only piggy bank ids in its
// purchase check.
bool SaleIs(const events::HolidaySaleData* sale, HolidayType holiday) {
    return sale && sale->GetHolidayType() == holiday;
}

// Shared by the paid and the free panels, so their reward lines are built at the same sizes.
constexpr RewardLineScales kLineScales{HolidaySalesProductPanel::kIconScale, HolidaySalesProductPanel::kLabelScale,
                                       HolidaySalesProductPanel::kLivesIconScale,
                                       HolidaySalesProductPanel::kLivesLabelScale};

// Looks at direct children only and skips inactive ones. The result holds raw pointers to
// components the children own, so use it at once and collect it again after the lines are rebuilt.
// Null content gives an empty list, which turns the two reload helpers below into no-ops.
std::vector<BundleRewardNode*> ShownLines(const Object* content) {
    std::vector<BundleRewardNode*> shown;
    if (content) {
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            Object& child = content->Child(i);
            if (auto* node = child.Get<BundleRewardNode>(); node && child.ActiveSelf()) {
                shown.push_back(node);
            }
        }
    }
    return shown;
}

void ReloadIcons(const Object* content, float scale, glm::vec2 position) {
    for (BundleRewardNode* line : ShownLines(content)) {
        line->ReloadIcon(scale, position);
    }
}

void ReloadCounts(const Object* content, float scale, glm::vec2 position) {
    for (BundleRewardNode* line : ShownLines(content)) {
        line->ReloadCountLabel(scale, position);
    }
}

}  // namespace

namespace holiday_sale {

// Looked up afresh on each call and null whenever the data manager, the user or the pay data is
// absent, so callers have to test the result. The caller does not own the pointer.
events::HolidaySaleData* Sale() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user && user->PayData() ? user->PayData()->HolidaySaleData() : nullptr;
}

// Id 0 means no product here. Callers pass 0 when they have no sale data, and get null back just
// as they do when the store itself is absent.
IAPProductPtr CatalogueProduct(int productId) {
    IAPManager* store = IAPManager::Instance();
    return store && productId != 0 ? store->GetProduct(static_cast<IAPProductID>(productId)) : nullptr;
}

// Makes new Reward objects from type and count, so whoever receives the list does not share the
// catalogue's own objects. Null entries are dropped, and an unknown product gives an empty list.
std::vector<RewardPtr> ProductRewards(int productId) {
    std::vector<RewardPtr> rewards;
    if (IAPProductPtr product = CatalogueProduct(productId)) {
        for (const RewardPtr& reward : product->Rewards()) {
            if (reward) {
                rewards.push_back(std::make_shared<Reward>(reward->Type(), reward->Count()));
            }
        }
    }
    return rewards;
}

std::string BuyAllText(int discount) {
    const std::string lead = VTLocalizedText::GetLocalizedString("HarvestSale.info_1", LocalizedFileTag::Game);
    const auto save = [](int value) {
        return VTLocalizedText::GetLocalizedStringFormat("HarvestSale.info_2", LocalizedFileTag::Game, value);
    };
    // Chinese states a discount as the tenths of the price still to pay, so a discount of 30
    // becomes 10 - 30 / 10 = 7, while the other languages show 30 itself. Arabic also puts the
    // coloured saving ahead of the lead text.
    switch (VTLanguageManager::CurrentGameLanguage()) {
        case VTLanguageType::SimpleChinese:
        case VTLanguageType::TraditionalChinese:
            return lead + " <color=#FFFD45>" + save(10 - discount / 10) + "</color>";
        case VTLanguageType::Arabic:
            return "<color=#FFFD45>" + save(discount) + "</color> " + lead;
        default:
            return lead + " <color=#FFFD45>" + save(discount) + "</color>";
    }
}

}  // namespace holiday_sale

// ---- HolidaySalesProductPanel

void HolidaySalesProductPanel::Init() {
    // The base Init runs on each call, but the child lookups stop once the rewards container has
    // been found. That lets Reload, ShowPurchased and ShowPurchasedMask call Init first without
    // caring about order.
    ProductPanel::Init();
    Object& self = GetObject();
    if (!_rewardsContainer) {
        _discountNode = Find<DiscountNode>(&self, "DiscountNode");
        _rewardsContainer = Handle<Object>(self.Find("Rewards"));
        _purchasedButton = Find<VTButton>(&self, "PurchasedButton");
        _panelMask = Handle<Object>(self.Find("PanelMask"));
    }
}

void HolidaySalesProductPanel::Reload(IAPProductID id) {
    Init();
    ProductPanel::Reload(id);
    // Without a product the discount badge and the reward lines keep whatever they showed before.
    if (!_product) {
        return;
    }
    ReloadDiscount();
    ReloadProductRewards();
}

void HolidaySalesProductPanel::UpdateCoinsLabel() {
    if (CoinsLabel() && _product) {
        CoinsLabel()->SetTextString(std::to_string(_product->GetRewardCount(RewardType::Coins)));
    }
}

void HolidaySalesProductPanel::ReloadDiscount() {
    if (_product && _discountNode) {
        _discountNode->Reload(_product->Discount());
    }
}

void HolidaySalesProductPanel::ReloadProductRewards() {
    // The line prototype comes from the template field bundleRewardNode; if the template leaves it
    // unset, no lines are built.
    if (!_bundleRewardNode.IsSet() || !_product) {
        return;
    }
    ReloadRewardLines(_rewardsContainer.Get(), _bundleRewardNode, _product.get(), kLineScales);
}

std::vector<BundleRewardNode*> HolidaySalesProductPanel::RewardLines() const {
    return ShownLines(_rewardsContainer.Get());
}

void HolidaySalesProductPanel::ReloadRewardIcon(float scale, glm::vec2 position) {
    ReloadIcons(_rewardsContainer.Get(), scale, position);
}

void HolidaySalesProductPanel::ReloadRewardCountLabel(float scale, glm::vec2 position) {
    ReloadCounts(_rewardsContainer.Get(), scale, position);
}

void HolidaySalesProductPanel::ShowPurchased() {
    Init();
    // The buy button goes away even when the template has no purchased button to put in its place.
    if (BuyButton()) {
        BuyButton()->GetObject().SetActive(false);
    }
    if (!_purchasedButton) {
        return;
    }
    Object& bought = _purchasedButton->GetObject();
    bought.SetActive(true);
    // In this mode the purchased button is reduced to its check mark: the image and the text are
    // hidden, and the check is switched on explicitly in case the template keeps it off.
    if (_onlyShowCheck) {
        for (const char* name : {"NormalImage", "Text"}) {
            if (Object* part = bought.Find(name)) {
                part->SetActive(false);
            }
        }
        if (Object* check = bought.Find("Check")) {
            check->SetActive(true);
        }
    }
}

void HolidaySalesProductPanel::ShowPurchasedMask() {
    Init();
    if (_panelMask) {
        _panelMask->SetActive(true);
    }
}

// ---- HolidaySalesFreePanel

void HolidaySalesFreePanel::Init() {
    // Reload, UnlockPanel and SetClaimed all call Init, so this guard matters: without it the
    // click handler would be added again each time, and one tap would raise the claim or lock
    // event several times.
    if (_didInit) {
        return;
    }
    _didInit = true;
    Object& self = GetObject();
    _lockImage = Handle<Object>(self.Find("FreeButton/Lock"));
    _rewardsContainer = Handle<Object>(self.Find("Rewards"));
    _coinsLabel = Find<VTText>(&self, "Coins");
    _freeText = Find<VTText>(&self, "FreeButton/Text");
    _freeButton = Find<VTButton>(&self, "FreeButton");
    _claimedButton = Handle<Object>(self.Find("ClaimedButton"));
    _panelMask = Handle<Object>(self.Find("PanelMask"));
    if (_freeButton) {
        _freeButton->OnClickedEvent.Add(this, &HolidaySalesFreePanel::FreeButtonAction);
    }
}

// Init comes before the product check, so the button is wired even when there is nothing to show.
// A missing product or an empty reward list leaves the coins and the lines untouched.
void HolidaySalesFreePanel::Reload(int productId) {
    Init();
    IAPProductPtr product = CatalogueProduct(productId);
    if (!_bundleRewardNode.IsSet() || !product || product->Rewards().empty()) {
        return;
    }
    if (_coinsLabel) {
        _coinsLabel->SetTextString(std::to_string(product->GetRewardCount(RewardType::Coins)));
    }
    ReloadRewardLines(_rewardsContainer.Get(), _bundleRewardNode, product.get(), kLineScales);
}

std::vector<BundleRewardNode*> HolidaySalesFreePanel::RewardLines() const {
    return ShownLines(_rewardsContainer.Get());
}

void HolidaySalesFreePanel::ReloadRewardIcon(float scale, glm::vec2 position) {
    ReloadIcons(_rewardsContainer.Get(), scale, position);
}

void HolidaySalesFreePanel::ReloadRewardCountLabel(float scale, glm::vec2 position) {
    ReloadCounts(_rewardsContainer.Get(), scale, position);
}

// The panel never claims anything itself; it only reports the tap. The locked event carries the
// world position of the lock, or of the panel if there is no lock image, so that a listener can
// place a tip there.
void HolidaySalesFreePanel::FreeButtonAction() {
    if (_isLocked) {
        const glm::vec2 at = _lockImage ? _lockImage->WorldPosition() : GetObject().WorldPosition();
        OnClickOnLocked.Raise(at);
    } else {
        OnClaimRewards.Raise();
    }
}

void HolidaySalesFreePanel::UnlockPanel() {
    Init();
    if (_lockImage) {
        _lockImage->SetActive(false);
    }
    // Set whether or not a lock image exists, since this flag alone decides which event a tap
    // raises.
    _isLocked = false;
    if (_freeText) {
        glm::vec2 at = _freeText->GetObject().AnchoredPosition();
        // Only x is reset; the label keeps the height given by the template.
        _freeText->GetObject().SetAnchoredPosition({0.0f, at.y});
        // A localized label is given the key, while a plain label can only take the string already
        // looked up.
        if (auto* localized = dynamic_cast<VTLocalizedText*>(_freeText.Get())) {
            localized->SetLocalized("Common.Claim", LocalizedFileTag::Common);
        } else {
            _freeText->SetTextString(VTLocalizedText::GetLocalizedString("Common.Claim", LocalizedFileTag::Common));
        }
    }
}

void HolidaySalesFreePanel::SetClaimed(bool value) {
    Init();
    // Claiming is one-way: passing false changes nothing and does not bring the free button back.
    if (!value) {
        return;
    }
    // The swap needs both buttons, so the free button is not hidden when nothing can replace it.
    // The mask is handled separately.
    if (_freeButton && _claimedButton) {
        _freeButton->GetObject().SetActive(false);
        _claimedButton->SetActive(true);
    }
    if (_panelMask) {
        _panelMask->SetActive(true);
    }
}

bool HolidaySalesFreePanel::IsClaimedShown() const {
    return _claimedButton && _claimedButton->ActiveSelf();
}

// ---- HolidaySalesAlert

namespace {

// Up to two names from own are held, and further entries would be ignored. The hold is a local, so
// it covers the whole BuildAlert call and ends when this function returns. T must provide InitSale
// and convert to HolidaySalesAlert.
template <class T>
HolidaySalesAlert* Build(World* world, const char* address, std::vector<const char*> own) {
    const auto init = [](T& alert) { alert.InitSale(); };
    // The template's sprites come from the base's atlases and the popup's own.
    AtlasHold hold({own.empty() ? "" : own[0], own.size() > 1 ? own[1] : ""});
    // A null world selects the BuildAlert overload that takes no world.
    if (world) {
        return BuildAlert<T>(*world, address,
                             {holiday_sale::kCoinShopAtlas, holiday_sale::kAutumnAtlas, holiday_sale::kRewardAtlas,
                              holiday_sale::kCountDownAtlas},
                             init);
    }
    return BuildAlert<T>(address,
                         {holiday_sale::kCoinShopAtlas, holiday_sale::kAutumnAtlas, holiday_sale::kRewardAtlas,
                          holiday_sale::kCountDownAtlas},
                         init);
}

// Returns null for a holiday that has no popup here, so callers of Create must check the result. A
// new holiday needs a case here, a component registration at the end of the file and its own
// purchase check, or it inherits a wider one.
HolidaySalesAlert* CreateFor(World* world, HolidayType holiday) {
    switch (holiday) {
        case HolidayType::Halloween:
            return Build<HalloweenSalesAlert>(world, holiday_sale::kHalloweenAddress, {holiday_sale::kHalloweenAtlas});
        case HolidayType::BlackFriday:
            return Build<BlackFridaySalesAlert>(world, holiday_sale::kBlackFridayAddress,
                                                {holiday_sale::kBlackFridayAtlas});
        case HolidayType::NewYear:
            return Build<NewYearSalesAlert>(world, holiday_sale::kNewYearAddress,
                                            {"Common/TagRewardNode.png", holiday_sale::kChristmasAtlas});
        case HolidayType::Spring:
            return Build<SpringSalesAlert>(world, holiday_sale::kSpringAddress, {});
        case HolidayType::StPatrick:
            return Build<StPatrickSalesAlert>(world, holiday_sale::kStPatrickAddress, {});
        default:
            return nullptr;
    }
}

}  // namespace

HolidaySalesAlert* HolidaySalesAlert::Create(HolidayType holiday) {
    return CreateFor(nullptr, holiday);
}

HolidaySalesAlert* HolidaySalesAlert::Create(World& world, HolidayType holiday) {
    return CreateFor(&world, holiday);
}

// Loads the atlases common to the sale popups first, then the caller's own.
void HolidaySaleAlertBase::LoadSaleAtlases(std::initializer_list<const char*> own) {
    for (const char* atlas :
         {holiday_sale::kCoinShopAtlas, holiday_sale::kRewardAtlas, holiday_sale::kCountDownAtlas}) {
        LoadSpriteAtlas(atlas);
    }
    for (const char* atlas : own) {
        LoadSpriteAtlas(atlas);
    }
}

void HolidaySaleAlertBase::InitCountDown() {
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    _timePanel = Find<TimePanel>(c, "TimePanel");
    // The countdown stays unstarted when there is no time panel or no sale, and the later
    // animation calls then depend only on whether the panel was found.
    if (!_timePanel || !holiday_sale::Sale()) {
        return;
    }
    _timePanel->Init();
    // Captures nothing and asks for the sale on each tick, so it holds no pointer that could
    // outlive the data; a sale that has gone reads as 0 seconds. It is assigned before
    // StartUpdateTime so that the first update already has a source.
    _timePanel->OnGetRemainSeconds = [] {
        events::HolidaySaleData* sale = holiday_sale::Sale();
        return sale ? sale->GetRemainSeconds() : 0;
    };
    _timePanel->StartUpdateTime();
}

void HolidaySaleAlertBase::PlayShowAnimation(AlertAnimation animation) {
    OfferPurchaseAlert::PlayShowAnimation(animation);
    // The time panel is animated separately from the alert, after the base animation has been
    // started.
    if (_timePanel) {
        _timePanel->ShowInAlert();
    }
}

void HolidaySaleAlertBase::PlayDismissAnimation(AlertAnimation animation) {
    OfferPurchaseAlert::PlayDismissAnimation(animation);
    if (_timePanel) {
        _timePanel->DismissInAlert(0.7f);
    }
}

void HolidaySaleAlertBase::OnPurchaseProduct(const IAPProductPtr& product) {
    // Taps are ignored until the popup has finished showing and again once it starts to close, so
    // a purchase cannot begin in the middle of either animation.
    if (product && IsDidShow() && !IsDismissing()) {
        Buy(product, GetTAPayScene());
    }
}

void HolidaySalesAlert::LoadResources() {
    LoadSaleAtlases({holiday_sale::kAutumnAtlas});
    for (const char* atlas : OwnAtlases()) {
        LoadSpriteAtlas(atlas);
    }
}

void HolidaySalesAlert::Init() {
    // Names VTAlertBase directly, so an Init in a class between the two is not run from here.
    VTAlertBase::Init();
    // Stored once for the popup's lifetime and possibly null; the code below therefore tests it
    // and falls back to product id 0.
    _holidaySaleData = holiday_sale::Sale();
    LoadWebpTexture("Bg");
    InitCountDown();
}

// The base accepts any product id; the holiday classes narrow this to piggy banks and their own
// sale's products.
bool HolidaySalesAlert::ShouldCompletePurchase(int32_t) const {
    return true;
}

// ---- ChooseOneSalesAlert

void ChooseOneSalesAlert::Init() {
    HolidaySalesAlert::Init();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    const char* names[] = {"SalePanel1", "SalePanel2", "SalePanel3"};
    // Sale product indices start at 1: SalePanel1 takes index 1, SalePanel3 takes index 3, and
    // index 4 is the buy-all product used below.
    for (int k = 0; k < 3; ++k) {
        _salePanels[k] = Find<HolidaySalesProductPanel>(c, names[k]);
        if (HolidaySalesProductPanel* panel = _salePanels[k].Get()) {
            panel->Init();
            panel->Reload(static_cast<IAPProductID>(_holidaySaleData ? _holidaySaleData->GetIAPProductID(k + 1) : 0));
            panel->OnPurchaseProduct.Add(this, [this](const IAPProductPtr& p) { OnPurchaseProduct(p); });
        }
    }
    _buyAllText = Find<VTText>(c, "BuyAllText");
    _buyAllPrice = Find<VTText>(c, "BuyAllButton/PriceLabel");
    if (VTButton* buyAll = Find<VTButton>(c, "BuyAllButton").Get()) {
        buyAll->OnClickedEvent.Add(this, &ChooseOneSalesAlert::BuyAllAction);
    }
    // Called once by hand so that the labels are filled from what the store knows now, rather than
    // waiting for a later price update.
    HandlePricesCompleted();
    InitBuyAllText();
}

HolidaySalesProductPanel* ChooseOneSalesAlert::SalePanel(int index) const {
    // Takes the same 1-based index as the sale data: 3 reads slot 2 of the array, while 0 and 4
    // give null.
    return index >= 1 && index <= 3 ? _salePanels[index - 1].Get() : nullptr;
}

// The three bundles and the buy-all price follow the store's prices once they arrive.
void ChooseOneSalesAlert::HandlePricesCompleted() {
    for (const Handle<HolidaySalesProductPanel>& panel : _salePanels) {
        if (panel) {
            panel->UpdatePriceLabel();
        }
    }
    IAPProductPtr all = CatalogueProduct(_holidaySaleData ? _holidaySaleData->GetIAPProductID(4) : 0);
    // With no buy-all product the label keeps its template text.
    if (_buyAllPrice && all) {
        _buyAllPrice->SetTextString(all->Price());
    }
}

void ChooseOneSalesAlert::InitBuyAllText() {
    if (!_buyAllText) {
        return;
    }
    IAPProductPtr all = CatalogueProduct(_holidaySaleData ? _holidaySaleData->GetIAPProductID(4) : 0);
    _buyAllText->SetTextString(holiday_sale::BuyAllText(all ? all->Discount() : 0));
}

void ChooseOneSalesAlert::BuyAllAction() {
    if (IAPProductPtr all = CatalogueProduct(_holidaySaleData ? _holidaySaleData->GetIAPProductID(4) : 0)) {
        // Goes through the same entry as the single panels, so the shown and dismissing checks
        // apply here as well.
        OnPurchaseProduct(all);
    }
}

// ---- the choose-one holidays

bool HalloweenSalesAlert::ShouldCompletePurchase(int32_t id) const {
    // Decided by the product id alone, without looking at which sale is running, unlike the other
    // holidays.
    return IsPiggy(id) || IAPProduct::IsHalloweenSale(static_cast<IAPProductID>(id));
}

void HalloweenSalesAlert::Init() {
    ChooseOneSalesAlert::Init();
    _skeletonGraphic =
        holiday_sale::Find<SkeletonGraphic>(Container() ? &Container()->GetObject() : nullptr, "SkeletonGraphic");
}

SkeletonGraphic* HalloweenSalesAlert::Figure() const {
    return _skeletonGraphic.Get();
}

// The ghost's own drawing fades out with the popup.
void HalloweenSalesAlert::PlayDismissAnimation(AlertAnimation animation) {
    ChooseOneSalesAlert::PlayDismissAnimation(animation);
    if (SkeletonGraphic* figure = _skeletonGraphic.Get()) {
        // Copies the current colour and changes only alpha, so the figure keeps its tint while it
        // fades.
        glm::vec4 faded = figure->Color();
        faded.a = 0.0f;
        ColorTo(Handle<Graphic>(figure), faded, DismissActionDuration).RealTime();
    }
}

bool NewYearSalesAlert::ShouldCompletePurchase(int32_t id) const {
    // The Spring popup uses the same choose-one id test, so the running holiday is what tells the
    // two apart.
    return IsPiggy(id) || (SaleIs(_holidaySaleData, HolidayType::NewYear) &&
                           IAPProduct::IsChooseOneSale(static_cast<IAPProductID>(id)));
}

bool SpringSalesAlert::ShouldCompletePurchase(int32_t id) const {
    return IsPiggy(id) || (SaleIs(_holidaySaleData, HolidayType::Spring) &&
                           IAPProduct::IsChooseOneSale(static_cast<IAPProductID>(id)));
}

// ---- PlusOneSalesAlert

void PlusOneSalesAlert::Init() {
    HolidaySalesAlert::Init();
    // One flag drives both panels: once the free reward can be claimed, the paid panel shows as
    // purchased and the free one opens.
    const bool unlocked = _holidaySaleData && _holidaySaleData->CanClaimFree();
    const int product = _holidaySaleData ? _holidaySaleData->GetIAPProductID(1) : 0;
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    _salePanel = Find<HolidaySalesProductPanel>(c, "SalePanel");
    if (HolidaySalesProductPanel* panel = _salePanel.Get()) {
        panel->Init();
        panel->Reload(static_cast<IAPProductID>(product));
        panel->OnPurchaseProduct.Add(this, [this](const IAPProductPtr& p) { OnPurchaseProduct(p); });
        if (unlocked) {
            panel->ShowPurchased();
        }
    }
    _freePanel = Find<HolidaySalesFreePanel>(c, "FreePanel");
    if (HolidaySalesFreePanel* free = _freePanel.Get()) {
        // Reloaded with the paid panel's product, so the free panel lists that same product's
        // rewards.
        free->Reload(product);
        free->OnClickOnLocked.Add(this, &PlusOneSalesAlert::OnClickOnLockedButton);
        free->OnClaimRewards.Add(this, &PlusOneSalesAlert::OnClaimFreeReward);
        if (unlocked) {
            free->UnlockPanel();
        }
    }
}

void PlusOneSalesAlert::HandlePricesCompleted() {
    if (_salePanel) {
        _salePanel->UpdatePriceLabel();
    }
}

// The tip explains the lock at the middle of the screen, whichever part of the panel was tapped.
void PlusOneSalesAlert::OnClickOnLockedButton(glm::vec2) {
    TextTip* tip = TextTip::Create(holiday_sale::kTextTipAddress, &GetObject());
    if (!tip) {
        return;
    }
    tip->Reload("BlackFriday.lock", Container() ? Container()->Width() : 0.0f);
    // Remembered so that Dismiss can stop tips still on screen; several may be open after repeated
    // taps.
    _tips.emplace_back(tip);
    Handle<TextTip> handle(tip);
    tip->ShowAction({0.0f, 0.0f}, [this, handle] {
        // Runs when the tip's action ends. It drops this tip together with entries whose tip has
        // already gone, and the handle is tested before the object is destroyed.
        std::erase_if(_tips, [&](const Handle<TextTip>& t) { return !t || t == handle; });
        if (handle) {
            handle->GetObject().Destroy();
        }
    });
}

void PlusOneSalesAlert::OnClaimFreeReward() {
    // Dismiss starts the closing, so a second tap during the animation stops here and cannot claim
    // twice.
    if (IsDismissing()) {
        return;
    }
    std::vector<RewardPtr> rewards =
        holiday_sale::ProductRewards(_holidaySaleData ? _holidaySaleData->GetIAPProductID(1) : 0);
    // Dismiss may end this popup's life, so the rewards are gathered beforehand and the event is
    // raised only through the handle. Do not touch members after Dismiss without that check.
    Handle<PlusOneSalesAlert> self(this);
    Dismiss();
    if (self) {
        self->OnClaimReward.Raise(std::move(rewards), false);
    }
}

void PlusOneSalesAlert::Dismiss(AlertAnimation animation) {
    HolidaySalesAlert::Dismiss(animation);
    // Tips run their own action, so they are stopped and hidden at once instead of lingering while
    // the popup closes.
    for (const Handle<TextTip>& tip : _tips) {
        if (tip) {
            tip->Kill();
            tip->GetObject().SetActive(false);
        }
    }
}

void PlusOneSalesAlert::OnRecycle() {
    HolidaySalesAlert::OnRecycle();
    // Listeners belong to one showing; if they stayed, a reused popup would also report its claim
    // to the previous owner.
    OnClaimReward.Clear();
    _tips.clear();
}

bool BlackFridaySalesAlert::ShouldCompletePurchase(int32_t id) const {
    return IsPiggy(id) || (SaleIs(_holidaySaleData, HolidayType::BlackFriday) &&
                           IAPProduct::IsBuyOneGetOneSale(static_cast<IAPProductID>(id)));
}

void BlackFridaySalesAlert::Init() {
    PlusOneSalesAlert::Init();
    LoadWebpTexture("Character");
}

// ---- PlusTwoSalesAlert

void PlusTwoSalesAlert::Init() {
    HolidaySalesAlert::Init();
    const bool unlocked = _holidaySaleData && _holidaySaleData->CanClaimFree();
    const int product = _holidaySaleData ? _holidaySaleData->GetIAPProductID(1) : 0;
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    _salePanel = Find<HolidaySalesProductPanel>(c, "SalePanel");
    if (HolidaySalesProductPanel* panel = _salePanel.Get()) {
        panel->Init();
        panel->Reload(static_cast<IAPProductID>(product));
        panel->OnPurchaseProduct.Add(this, [this](const IAPProductPtr& p) { OnPurchaseProduct(p); });
        if (unlocked) {
            panel->ShowPurchased();
            panel->ShowPurchasedMask();
        }
    }
    _freePanel1 = Find<HolidaySalesFreePanel>(c, "FreePanel1");
    _freePanel2 = Find<HolidaySalesFreePanel>(c, "FreePanel2");
    // Both free panels offer the same product's rewards and share the locked tip; only the claim
    // handler differs, so that the owner can tell which one was taken.
    for (int index : {1, 2}) {
        HolidaySalesFreePanel* free = FreePanel(index);
        if (!free) {
            continue;
        }
        free->Reload(product);
        free->OnClickOnLocked.Add(this, &PlusTwoSalesAlert::ShowLockedTip);
        if (index == 1) {
            free->OnClaimRewards.Add(this, &PlusTwoSalesAlert::OnClaimFirstFreeReward);
        } else {
            free->OnClaimRewards.Add(this, &PlusTwoSalesAlert::OnClaimSecondFreeReward);
        }
        if (unlocked) {
            free->UnlockPanel();
            // The sale data is not null here, because unlocked can only be true when it exists.
            // Each panel has its own claimed flag: with the first taken and the second not, panel
            // 1 is masked and panel 2 can still be claimed.
            free->SetClaimed(index == 1 ? _holidaySaleData->HasClaimedFree() : _holidaySaleData->HasClaimedFree2());
        }
    }
    _lockedTip = Handle<Object>(c ? c->Find("LockedTip") : nullptr);
    _lockedText = Find<VTText>(c, "LockedTip/Text");
    if (_lockedTip) {
        _lockedTip->SetActive(false);
    }
}

void PlusTwoSalesAlert::HandlePricesCompleted() {
    if (_salePanel) {
        _salePanel->UpdatePriceLabel();
    }
}

void PlusTwoSalesAlert::ShowLockedTip(glm::vec2 world) {
    if (!_lockedText || !_lockedTip || IsDismissing()) {
        return;
    }
    if (auto* localized = dynamic_cast<VTLocalizedText*>(_lockedText.Get())) {
        localized->SetLocalized("St.Patrick.info_2", LocalizedFileTag::Game);
        // The size of the text is read below to fit the tip around it, so the layout has to be
        // rebuilt for the new string first.
        localized->RebuildLayout();
    } else {
        _lockedText->SetTextString(VTLocalizedText::GetLocalizedString("St.Patrick.info_2", LocalizedFileTag::Game));
    }
    Object& tip = *_lockedTip;
    const glm::vec2 text = _lockedText->GetObject().SizeDelta();
    tip.SetSizeDelta({text.x + kTipMargin, text.y + kTipMargin});
    // The tap arrives in world space but the tip is placed in its parent's space; without a parent
    // the two are taken as equal.
    const glm::vec2 local = tip.Parent() ? tip.Parent()->WorldToLocal(world) : world;
    tip.SetLocalPosition2D(local + kTipOffset);
    // A tip that is still hiding has fade and shrink tweens running, which would pull against the
    // new ones.
    KillTweens(&tip);
    tip.SetActive(true);
    tip.SetLocalScale2D({0.0f, 0.0f});
    if (auto* node = tip.Get<VTNode>()) {
        node->SetOpacity(0.0f);
    }
    Handle<Object> handle(&tip);
    // Grows from zero with a slight overshoot. At a container scale of 1 it ends at 0.8 after 0.3
    // seconds, while the fade is complete after 0.2.
    ScaleTo(handle, 0.8f * AlertContainerScale(), 0.3f).Ease(Ease::OutBack).RealTime();
    FadeTo(handle, 1.0f, 0.2f).Ease(Ease::OutSine).RealTime();
    _showLockedTip = true;
}

void PlusTwoSalesAlert::HideLockedTip() {
    // The flag makes a repeated call harmless: it is cleared as soon as hiding starts, so further
    // touches do not restart the animation. The object stays active, shrunk to nothing and
    // transparent.
    if (!_lockedTip || !_showLockedTip) {
        return;
    }
    KillTweens(_lockedTip.Get());
    FadeTo(_lockedTip, 0.0f, 0.15f).Ease(Ease::OutSine).RealTime();
    ScaleTo(_lockedTip, 0.0f, 0.25f).Ease(Ease::OutSine).RealTime();
    _showLockedTip = false;
}

bool PlusTwoSalesAlert::IsInsideTip(glm::vec2 world) const {
    if (!_lockedTip) {
        return false;
    }
    // The tip stands on its bottom centre; measured in its parent's space, so that a tip still growing from
    // nothing has no inside rather than an undefined one.
    const Object* parent = _lockedTip->Parent();
    const glm::vec2 p = (parent ? parent->WorldToLocal(world) : world) - _lockedTip->LocalPosition2D();
    // The current scale counts: a 200 by 100 tip at scale 0.8 covers 160 by 80, so x runs from -80
    // to 80 and y from 0 to 80 around its position.
    const glm::vec2 size = _lockedTip->SizeDelta() * glm::vec2(_lockedTip->LocalScale());
    return p.x >= -size.x / 2 && p.x <= size.x / 2 && p.y >= 0.0f && p.y <= size.y;
}

void PlusTwoSalesAlert::DidTouchBegin(glm::vec2 world) {
    // A touch on the tip leaves it open; one anywhere else closes it.
    if (_showLockedTip && !IsInsideTip(world)) {
        HideLockedTip();
    }
}

void PlusTwoSalesAlert::OnPointerDown(PointerEvent& event) {
    HolidaySalesAlert::OnPointerDown(event);
    DidTouchBegin(event.world);
}

void PlusTwoSalesAlert::OnClaimFirstFreeReward() {
    if (IsDismissing()) {
        return;
    }
    std::vector<RewardPtr> rewards =
        holiday_sale::ProductRewards(_holidaySaleData ? _holidaySaleData->GetIAPProductID(1) : 0);
    // Same order as in the plus-one popup: collect the rewards, dismiss, then raise through the
    // handle, since the popup may be gone by then.
    Handle<PlusTwoSalesAlert> self(this);
    Dismiss();
    if (self) {
        self->OnClaimFirstReward.Raise(std::move(rewards));
    }
}

void PlusTwoSalesAlert::OnClaimSecondFreeReward() {
    if (IsDismissing()) {
        return;
    }
    std::vector<RewardPtr> rewards =
        holiday_sale::ProductRewards(_holidaySaleData ? _holidaySaleData->GetIAPProductID(1) : 0);
    Handle<PlusTwoSalesAlert> self(this);
    Dismiss();
    if (self) {
        self->OnClaimSecondReward.Raise(std::move(rewards));
    }
}

void PlusTwoSalesAlert::PlayDismissAnimation(AlertAnimation animation) {
    HolidaySalesAlert::PlayDismissAnimation(animation);
    // Closes an open tip along with the popup; does nothing when none is showing.
    HideLockedTip();
}

void PlusTwoSalesAlert::OnRecycle() {
    HolidaySalesAlert::OnRecycle();
    OnClaimFirstReward.Clear();
    OnClaimSecondReward.Clear();
    // Reset so that a reused popup does not take the tip for open and answer its first touch with
    // a hide animation.
    _showLockedTip = false;
}

bool StPatrickSalesAlert::ShouldCompletePurchase(int32_t id) const {
    return IsPiggy(id) || (SaleIs(_holidaySaleData, HolidayType::StPatrick) &&
                           IAPProduct::IsBuyOneGetTwoSale(static_cast<IAPProductID>(id)));
}

void StPatrickSalesAlert::Init() {
    // The base Init builds the reward lines, and the adjustments below only reach lines that
    // already exist and are active. A later panel Reload passes the default scales again, so these
    // calls would have to be repeated after it.
    PlusTwoSalesAlert::Init();
    if (HolidaySalesProductPanel* panel = SalePanel()) {
        panel->ReloadRewardIcon(kRewardIconScale, kRewardIconPosition);
        panel->ReloadRewardCountLabel(kRewardCountScale, kRewardCountPosition);
    }
    for (int index : {1, 2}) {
        if (HolidaySalesFreePanel* free = FreePanel(index)) {
            free->ReloadRewardIcon(kRewardIconScale, kRewardIconPosition);
            free->ReloadRewardCountLabel(kRewardCountScale, kRewardCountPosition);
        }
    }
}

// ---- template components

namespace {

// Exposes the close action by name to templates, with one function serving the five popups.
template <class T>
void PopupFields(ComponentFields<T>& f) {
    f.Operation("CloseButtonAction", &T::CloseButtonAction);
}

// These constants register the components while static objects are initialised, before any popup
// can be built. The quoted names are lookup keys, so renaming a class does not require changing
// them, but changing a key means changing the templates that use it.
const ComponentRegistrar<HalloweenSalesAlert> kHalloween("HalloweenSalesAlert", PopupFields<HalloweenSalesAlert>);
const ComponentRegistrar<NewYearSalesAlert> kNewYear("NewYearSalesAlert", PopupFields<NewYearSalesAlert>);
const ComponentRegistrar<SpringSalesAlert> kSpring("SpringSalesAlert", PopupFields<SpringSalesAlert>);
const ComponentRegistrar<BlackFridaySalesAlert> kBlackFriday("BlackFridaySalesAlert",
                                                             PopupFields<BlackFridaySalesAlert>);
const ComponentRegistrar<StPatrickSalesAlert> kStPatrick("StPatrickSalesAlert", PopupFields<StPatrickSalesAlert>);
const ComponentRegistrar<HolidaySalesProductPanel> kProductPanel(
    "HolidaySalesProductPanel", [](ComponentFields<HolidaySalesProductPanel>& f) {
        f.Field("bundleRewardNode", &HolidaySalesProductPanel::SetBundleRewardNode)
            .Field("onlyShowCheck", &HolidaySalesProductPanel::SetOnlyShowCheck);
    });
const ComponentRegistrar<HolidaySalesFreePanel> kFreePanel("HolidaySalesFreePanel",
                                                           [](ComponentFields<HolidaySalesFreePanel>& f) {
                                                               f.Field("bundleRewardNode",
                                                                       &HolidaySalesFreePanel::SetBundleRewardNode);
                                                           });

}  // namespace
}  // namespace lb
