/*
 * Fills and animates the cards of the shop popups: coin packs, bundles with their reward lines,
 * the free coins video, the row for more offers and the discount badge. A product card's Reload
 * fetches the product from the store and writes its labels; a bundle also lays out one line for
 * each reward other than coins, reusing the lines it has. A press on a buy button only raises the
 * product to whoever listens, and nothing is bought here. Children are found by their path in the
 * template and kept in handles that may be empty, so they are tested before use.
 */
#include "economy/shop/ShopRows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/config/DataConfig.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/VTButton.h"
#include "services/ads/AlertVideoButton.h"
#include "services/store/IAPManager.h"

namespace lb {
namespace {

// Gives an empty handle both when the path leads nowhere and when the object there lacks the
// component, so a template may leave parts out.
template <class T>
Handle<T> Child(Object& root, const char* path) {
    Object* o = root.Find(path);
    return Handle<T>(o ? o->Get<T>() : nullptr);
}

// The width of the words, not of the label's box, and before the label's own scale: callers that
// place a scaled label multiply it themselves.
float TextWidth(const VTText* text) {
    return text ? text->Text().PreferredSize().x : 0.0f;
}

// Languages whose hour mark and number fit side by side at full size.
bool KeepsLifeLabelSize(VTLanguageType language) {
    switch (language) {
        case VTLanguageType::English:
        case VTLanguageType::French:
        case VTLanguageType::Italian:
        case VTLanguageType::German:
        case VTLanguageType::Spanish:
        case VTLanguageType::Russian:
        case VTLanguageType::Portuguese:
        case VTLanguageType::Indonesian:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string CoinsText(int coins) {
    // The coin stands at the start of the count as read: at its right end in Arabic, as on the lobby's counters.
    if (VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic) {
        return CommonUtil::NumberFormatting(coins) + " " + kCoinSign;
    }
    return std::string(kCoinSign) + " " + CommonUtil::NumberFormatting(coins);
}

// The bundle name is tried first, so a bundle that also holds coins is called by its name and not
// by its coin count. The store's own name is the last resort.
std::string ShopProductName(const IAPProduct& product) {
    const std::string key = BundleProductPanel::BundleNameKey(product.ID());
    if (!key.empty()) {
        return VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Game);
    }
    if (const int coins = product.GetRewardCount(RewardType::Coins); coins > 0) {
        return VTLocalizedText::GetLocalizedStringFormat("CoinsStore.coinsProduct", LocalizedFileTag::Game,
                                                         CommonUtil::NumberFormatting(coins));
    }
    return product.ProductName();
}

void SlideTopBar(Object* bar, bool in) {
    if (!bar) {
        return;
    }
    // A slide still running the other way would go on moving the bar against the new one.
    KillTweens(bar);
    // Anchored at the popup's top edge: at rest at 0, hidden its own height above.
    const float rest = 0.0f;
    // The scaled height is what shows: a bar 200 high at scale 0.5 hides at 100. Only the slide in
    // sets a starting point; the slide out leaves from wherever the bar stands.
    const float above = bar->SizeDelta().y * bar->LocalScale().y;
    if (in) {
        bar->SetAnchoredPosition({0.0f, above});
    }
    MoveAnchoredTo(Handle<Object>(bar), {0.0f, in ? rest : above}, kTopBarSlideSeconds)
        .Ease(in ? Ease::OutBack : Ease::InSine)
        .RealTime();
}

// ---- CoinShopPanel

void CoinShopPanel::SetOriginalScale(float scale) {
    // The show and dismiss animations multiply their scales by this one, so a row set to 0.8 grows
    // past 0.8 and settles back on it, not on 1.
    _originalScale = scale;
    SetScale2D(scale);
}

// The sequences are made on the component while the scale and fade steps act on the object, so
// tweens are killed under both.
void CoinShopPanel::KillRowTweens() {
    KillTweens(&GetObject());
    KillTweens(this);
}

void CoinShopPanel::RunShowAction(float delay) {
    KillRowTweens();
    Object& o = GetObject();
    o.SetActive(true);
    // Small, transparent and disabled at once, before the delay begins, so that a row waiting for
    // its turn does not stand there in full.
    SetScale2D(kShowStartScale * _originalScale);
    SetOpacity(0.0f);
    SetEnabled(false);
    Handle<Object> h(&o);
    Sequence(this)
        .AppendInterval(delay)
        .Append(ScaleTo(h, kOvershootScale * _originalScale, kGrowSeconds).Ease(Ease::OutSine))
        .Join(FadeTo(h, 1.0f, kFadeInSeconds).Ease(Ease::Linear))
        .Append(ScaleTo(h, _originalScale, kSettleSeconds).Ease(Ease::InSine))
        .Then([this] { SetEnabled(true); })
        .RealTime();
}

// The row ends transparent but still active, and its button stays disabled until RunShowAction
// finishes or RestoreToDefault runs.
void CoinShopPanel::RunDismissAction(float delay) {
    KillRowTweens();
    SetEnabled(false);
    Handle<Object> h(&GetObject());
    Sequence(this)
        .AppendInterval(delay)
        .Append(ScaleTo(h, kShowStartScale * _originalScale, kDismissSeconds).Ease(Ease::InSine))
        .Join(FadeTo(h, 0.0f, kDismissSeconds).Ease(Ease::Linear))
        .RealTime();
}

// Puts the row where a finished RunShowAction would leave it, without the wait. It does not
// activate an inactive object.
void CoinShopPanel::RestoreToDefault() {
    KillRowTweens();
    SetEnabled(true);
    SetScale2D(_originalScale);
    SetOpacity(1.0f);
}

// ---- ProductPanel

void ProductPanel::Init() {
    // Reload calls this each time. A second pass would add the click handler again, and one press
    // would then raise the purchase twice.
    if (_didInit) {
        return;
    }
    _didInit = true;
    Object& self = GetObject();
    _coinsLabel = Child<VTText>(self, "Coins");
    _buyButton = Child<VTButton>(self, "BuyButton");
    _priceLabel = Child<VTText>(self, "BuyButton/PriceLabel");
    if (_buyButton) {
        _buyButton->OnClickedEvent.Add(this, &ProductPanel::BuyAction);
    }
}

void ProductPanel::SetEnabled(bool enabled) {
    if (_buyButton) {
        _buyButton->SetEnabled(enabled);
    }
}

void ProductPanel::Reload(IAPProductID id) {
    Init();
    IAPManager* store = IAPManager::Instance();
    IAPProductPtr product = store ? store->GetProduct(id) : nullptr;
    // Without a store or a product the labels keep their former text, but the cleared product
    // makes BuyAction do nothing, so the old product cannot be bought from this card.
    if (!product) {
        _product = nullptr;
        return;
    }
    _product = std::move(product);
    UpdateCoinsLabel();
    UpdatePriceLabel();
}

void ProductPanel::BuyAction() {
    if (_product) {
        OnPurchaseProduct.Raise(_product);
    }
}

void ProductPanel::UpdateCoinsLabel() {
    if (_coinsLabel && _product) {
        _coinsLabel->SetTextString(CoinsText(_product->GetRewardCount(RewardType::Coins)));
    }
}

void ProductPanel::UpdatePriceLabel() {
    if (_priceLabel && _product) {
        _priceLabel->SetTextString(_product->Price());
    }
}

void CoinsProductPanel::Reload(IAPProductID id) {
    ProductPanel::Reload(id);
    // The pile grows with the pack.
    Object* icon = GetObject().Find("Icon");
    // The picture is named by the product's numeric id, so a new coin product needs a sprite with
    // its number. With no product the icon stays as it was.
    if (VTImage* image = icon ? icon->Get<VTImage>() : nullptr; image && _product) {
        image->SetAtlasName(kIconPrefix + std::to_string(static_cast<int>(id)));
    }
}

// ---- BundleRewardNode

std::string BundleRewardNode::CountText(RewardType type, int count) {
    // Unlimited lives are counted in minutes and shown in whole hours next to the hour mark: 120
    // reads "2", and 150 reads "2" as well. Other rewards read like "x3".
    if (type == RewardType::UnlimitedLives) {
        return std::to_string(count / 60);
    }
    return "x" + std::to_string(count);
}

// Each part is looked up only while its handle is empty, so every entry point may call this first
// at little cost.
void BundleRewardNode::FindChildren() {
    Object& self = GetObject();
    if (!_icon) {
        _icon = Child<VTImage>(self, "Icon");
    }
    if (!_countLabel) {
        _countLabel = Child<VTText>(self, "Count");
    }
    if (!_hour) {
        _hour = Handle<Object>(self.Find("Hour"));
    }
}

void BundleRewardNode::Reload(RewardType type, int count, float iconScale, float lifeLabelScale) {
    FindChildren();
    // A reused line may still have its icon mirrored. Mirroring it again brings it back, but only
    // with the width it was mirrored with, so this comes before LayOut can change the scale. The
    // label and the hour mark need no undoing, as LayOut sets their x afresh.
    if (_iconMirrored && _icon) {
        MirrorAlongLine(_icon->GetObject(), IconWidth());
        _iconMirrored = false;
    }
    LayOut(type, count, iconScale, lifeLabelScale);
    if (VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic) {
        ReadFromTheRight();
    }
}

// Needs the icon to be there; the callers test it first.
float BundleRewardNode::IconWidth() const {
    const Object& icon = _icon->GetObject();
    return icon.SizeDelta().x * icon.LocalScale().x;
}

void BundleRewardNode::MirrorAlongLine(Object& part, float shownWidth) const {
    const float lineWidth = GetObject().SizeDelta().x;
    const float anchor = part.AnchorMin().x * lineWidth;
    const float pivot = part.Pivot().x * part.SizeDelta().x * part.LocalScale().x;
    const float left = anchor + part.AnchoredPosition().x - pivot;
    part.SetAnchoredPosition({lineWidth - left - shownWidth - anchor + pivot, part.AnchoredPosition().y});
}

// Works on the finished left-to-right layout, so it has to follow LayOut. Only the icon is flagged
// as mirrored, for the undoing in Reload.
void BundleRewardNode::ReadFromTheRight() {
    if (_icon) {
        MirrorAlongLine(_icon->GetObject(), IconWidth());
        _iconMirrored = true;
    }
    if (_countLabel) {
        Object& count = _countLabel->GetObject();
        MirrorAlongLine(count, TextWidth(_countLabel.Get()) * count.LocalScale().x);
    }
    // A hidden mark belongs to a reward without hours and is placed anew when it is next shown.
    if (_hour && _hour->ActiveSelf()) {
        MirrorAlongLine(*_hour, _hour->SizeDelta().x * _hour->LocalScale().x);
    }
}

void BundleRewardNode::LayOut(RewardType type, int count, float iconScale, float lifeLabelScale) {
    // The branch for long hour marks below moves and shrinks the icon. A line reused for another
    // reward has to start from the icon's earlier place and scale again.
    if (_iconHome && _icon) {
        _icon->SetAnchoredPosition(*_iconHome);
        _icon->SetScale2D(_iconHomeScale);
        _iconHome.reset();
    }
    if (_icon) {
        // The conditional yields a temporary string, which the const reference keeps alive to the
        // end of the block.
        const std::string& prefix = _iconAtlasName.empty() ? std::string(kDefaultIconPrefix) : _iconAtlasName;
        _icon->SetAtlasName(prefix + std::to_string(static_cast<int>(type)));
        // A scale of 1 means no change: the icon keeps the scale it has.
        if (iconScale != 1.0f) {
            _icon->SetScale2D(iconScale);
        }
    }
    if (!_countLabel) {
        return;
    }
    _countLabel->SetTextString(CountText(type, count));
    // The hour mark may have been left on by a former reward, so it is switched off and the count
    // stands alone.
    if (type != RewardType::UnlimitedLives) {
        if (_hour) {
            _hour->SetActive(false);
        }
        _countLabel->SetAnchoredPositionX(kLabelX);
        return;
    }
    if (!_hour) {
        _countLabel->SetAnchoredPositionX(kLabelX);
        return;
    }
    _hour->SetActive(true);
    VTText* hourText = _hour->Get<VTText>();
    if (hourText) {
        // The empty argument takes the number's place in the format, so only the language's word
        // for the hour is left; the number is a label of its own.
        hourText->SetTextString(VTLocalizedText::GetLocalizedStringFormat("VTDate.h", LocalizedFileTag::VTDate, ""));
    }
    auto* hourNode = _hour->Get<VTNode>();
    const VTLanguageType language = VTLanguageManager::CurrentGameLanguage();
    const bool arabic = language == VTLanguageType::Arabic;
    // Without a text on the mark, its box stands in for the width.
    const float markWidth = hourText ? TextWidth(hourText) : _hour->SizeDelta().x;
    if (markWidth > 0.0f) {
        // The mark's box holds its word, however long the language's word is.
        _hour->SetSizeDelta({markWidth, _hour->SizeDelta().y});
    }
    const float numberWidth = TextWidth(_countLabel.Get());
    // Laid out as read from the left, number then mark; a line read from the right turns it all over afterwards.
    VTNode* first = _countLabel.Get();
    VTNode* second = hourNode;
    const float firstWidth = numberWidth;
    if (!first || !second) {
        return;
    }
    first->SetAnchoredPositionX(kLabelX);
    // The mark starts where the number ends, plus a gap, so it shifts right as the number gains
    // digits.
    second->SetAnchoredPositionX(firstWidth + kLabelX + kPairGap);
    // The compact form needs both a caller that asks for a scale below 1 and a language outside
    // the list above: with 0.8, Japanese is compact and English is not.
    const bool compact = lifeLabelScale < 1.0f && (arabic || !KeepsLifeLabelSize(language));
    // The number and the hour mark stay inside their line ("1 Std", "1時間"): where they would run past its end, the
    // icon, a little smaller, moves to the line's start and they follow right after it, and the mark shrinks only as
    // far as it still must.
    const float lineWidth = GetObject().SizeDelta().x;
    // An earlier pass may have shrunk the mark to fit a longer word, so it is measured against the
    // line at full size again.
    if (!compact && hourNode) {
        hourNode->SetScale2D(1.0f);
    }
    // Suppose the label starts at 50, the gap is 4, the number is 12 wide and the mark 40: they
    // end at 106 and overrun a line of 100. A line with no width of its own is not fitted at all.
    if (!compact && hourNode && lineWidth > 0.0f && kLabelX + numberWidth + kPairGap + markWidth > lineWidth) {
        float start = kLabelX;
        if (_icon) {
            Object& icon = _icon->GetObject();
            // Remembered before the icon is touched, so that the next LayOut can put it back.
            _iconHome = icon.AnchoredPosition();
            _iconHomeScale = icon.LocalScale().x;
            const float scale = _iconHomeScale * kLongMarkIconScale;
            const float half = icon.SizeDelta().x * scale / 2.0f;
            _icon->SetScale2D(scale);
            // For an icon placed by its centre this leaves one gap at the line's start; the other
            // gap in the sum below separates it from the number.
            _icon->SetAnchoredPosition({half + kPairGap, _iconHome->y});
            // The smaller value wins, so that the number moves only to the left, never further
            // towards the end it already overruns.
            start = std::min(start, 2.0f * half + 2.0f * kPairGap);
        }
        // Continuing the numbers above with an icon now 40 wide: the number starts at 48, which
        // leaves 100 - 48 - 12 - 4 = 36 for a mark of 40, so its scale is 0.9. A mark that fits
        // keeps scale 1 and is not enlarged.
        const float markScale = std::min(1.0f, (lineWidth - start - numberWidth - kPairGap) / markWidth);
        hourNode->SetScale2D(markScale);
        first->SetAnchoredPositionX(start);
        second->SetAnchoredPositionX(start + firstWidth + kPairGap);
        return;
    }
    if (compact) {
        const float x = kLabelX - kCompactShift;
        first->SetAnchoredPosition({x, kCompactY});
        first->SetScale2D(lifeLabelScale);
        second->SetScale2D(lifeLabelScale);
        // The number and the gap shrink too, so the offset is scaled as a whole: a number 20 wide
        // with a gap of 5 at scale 0.8 puts the mark 20 further on, not 25.
        second->SetAnchoredPosition({x + (firstWidth + kPairGap) * lifeLabelScale, kCompactY});
    }
}

// Takes a position as read from the left and mirrors it in Arabic. The flag is set anew rather
// than toggled, since the given position has just replaced a mirrored one.
void BundleRewardNode::ReloadIcon(float scale, glm::vec2 position) {
    FindChildren();
    if (_icon) {
        _icon->SetScale2D(scale);
        _icon->SetAnchoredPosition(position);
        _iconMirrored = VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic;
        if (_iconMirrored) {
            MirrorAlongLine(_icon->GetObject(), IconWidth());
        }
    }
}

// Call it after Reload, which places the label itself and sets the text whose width the mirroring
// measures here.
void BundleRewardNode::ReloadCountLabel(float scale, glm::vec2 position) {
    FindChildren();
    if (_countLabel) {
        _countLabel->SetScale2D(scale);
        _countLabel->SetAnchoredPosition(position);
        if (VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic) {
            MirrorAlongLine(_countLabel->GetObject(), TextWidth(_countLabel.Get()) * scale);
        }
    }
}

// ---- BundleProductPanel

std::string BundleProductPanel::BundleNameKey(IAPProductID id) {
    // Relies on the ids from Package_1 to Package_6 being consecutive: Package_3 gives
    // "CoinsStore.specialOffer_3". Callers take the empty string to mean that the product has no
    // bundle name.
    const int v = static_cast<int>(id);
    const int first = static_cast<int>(IAPProductID::Package_1);
    const int last = static_cast<int>(IAPProductID::Package_6);
    return v >= first && v <= last ? "CoinsStore.specialOffer_" + std::to_string(v - first + 1) : std::string();
}

void BundleProductPanel::Init() {
    ProductPanel::Init();
    Object& self = GetObject();
    // The base class guards its own click handler. What follows are plain lookups, so repeating
    // them for a template without an icon changes nothing.
    if (!_icon) {
        _icon = Child<VTImage>(self, "Icon");
        _bundleName = Child<VTText>(self, "BundleName/Label");
        _recommend = Handle<Object>(self.Find("Recommend"));
        _recommendLabel = Child<VTText>(self, "Recommend/Label");
        _productRewardContent = Handle<Object>(self.Find("ProductRewards"));
    }
}

void BundleProductPanel::Reload(IAPProductID id) {
    Init();
    // A card already showing this product is left alone, lines included. After a failed load the
    // product is null, so the next call with the same id tries again.
    if (_product && _boundId == id) {
        return;
    }
    ProductPanel::Reload(id);
    _boundId = id;
    if (_bundleName) {
        const std::string key = BundleNameKey(id);
        _bundleName->SetTextString(key.empty() ? std::string()
                                               : VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Game));
    }
    if (_icon) {
        _icon->SetAtlasName(kIconPrefix + std::to_string(static_cast<int>(id)));
    }
    const char* badge = id == IAPProductID::Package_3   ? kPopularKey
                        : id == IAPProductID::Package_6 ? kBestValueKey
                                                        : nullptr;
    // The badge is switched both ways, because the same card may be reloaded from a recommended
    // bundle to a plain one.
    if (_recommend) {
        _recommend->SetActive(badge != nullptr);
    }
    if (badge && _recommendLabel) {
        _recommendLabel->SetTextString(VTLocalizedText::GetLocalizedString(badge, LocalizedFileTag::Game));
    }
    ReloadProductRewards();
}

// Inactive lines are spares left from a product with more rewards, so they are not counted as
// shown.
std::vector<BundleRewardNode*> BundleProductPanel::ShownRewardNodes() const {
    std::vector<BundleRewardNode*> shown;
    if (Object* content = _productRewardContent.Get()) {
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            Object& child = content->Child(i);
            if (auto* node = child.Get<BundleRewardNode>(); node && child.ActiveSelf()) {
                shown.push_back(node);
            }
        }
    }
    return shown;
}

void BundleProductPanel::ReloadProductRewards() {
    ReloadRewardLines(_productRewardContent.Get(), _bundleRewardNode, _product.get());
}

void ReloadRewardLines(Object* content, const TemplateRef& line, const IAPProduct* product, RewardLineScales scales) {
    if (!content) {
        return;
    }
    std::vector<BundleRewardNode*> existing;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        if (auto* node = content->Child(i).Get<BundleRewardNode>()) {
            existing.push_back(node);
            // Every line is hidden first and only those needed are shown again, so a product with
            // fewer rewards leaves no stale lines, and a null product leaves none at all.
            node->GetObject().SetActive(false);
        }
    }
    if (!product) {
        return;
    }
    std::size_t next = 0;
    for (const RewardPtr& reward : product->Rewards()) {
        // Coins get no line; a product card has its own label for them. With coins, lives and a
        // bomb, and three lines in place, two are filled and the third stays hidden.
        if (!reward || reward->Type() == RewardType::Coins) {
            continue;
        }
        BundleRewardNode* node = next < existing.size() ? existing[next] : nullptr;
        if (!node) {
            if (!line.IsSet() || !TemplateLoader::HasInstance()) {
                Diagnostics::Log(LogLevel::Warning, "ReloadProductRewards, but _bundleRewardNode is null");
                return;
            }
            // Built as a child of the content, so the next reload finds the line among the
            // existing ones and does not build it again.
            Object* built = TemplateLoader::Instance().Instantiate(line.address, content->GetWorld(), content);
            node = built ? built->Get<BundleRewardNode>() : nullptr;
            if (!node) {
                return;
            }
            existing.push_back(node);
        }
        ++next;
        node->GetObject().SetActive(true);
        // A grid turned over in Arabic puts its first line at the right; each line turns back so that its
        // pictures and texts read as drawn.
        if (const auto* grid = content->Get<VTMirrorForArabic>(); grid && grid->Flip()) {
            node->GetObject().GetOrAdd<VTMirrorForArabic>().SetFlip(true);
        }
        // Unlimited lives carry the extra hour mark and so have their own pair of scales. The
        // label scale takes effect only for them, in the compact form.
        const bool lives = reward->Type() == RewardType::UnlimitedLives;
        node->Reload(reward->Type(), reward->Count(), lives ? scales.livesIcon : scales.icon,
                     lives ? scales.livesLabel : scales.label);
    }
    // Last, once it is settled which lines are active and what they hold.
    if (auto* layout = content->Get<LayoutGroup>()) {
        layout->Rebuild();
    }
}

// ---- MoreOfferPanel

void MoreOfferPanel::Init() {
    // As on the product cards, a second pass would subscribe the button twice.
    if (_didInit) {
        return;
    }
    _didInit = true;
    Object& self = GetObject();
    _moreOffers = Child<VTText>(self, "MoreOffers");
    _moreButton = Child<VTButton>(self, "MoreButton");
    if (_moreOffers) {
        _moreOffers->SetTextString(VTLocalizedText::GetLocalizedString(kMoreOffersKey, LocalizedFileTag::Game));
    }
    if (_moreButton) {
        _moreButton->OnClickedEvent.Add(this, [this] { OnMoreOffers.Raise(); });
    }
}

void MoreOfferPanel::SetEnabled(bool enabled) {
    if (_moreButton) {
        _moreButton->SetEnabled(enabled);
    }
}

// ---- FreeCoinsPanel

void FreeCoinsPanel::Init() {
    if (_didInit) {
        return;
    }
    _didInit = true;
    Object& self = GetObject();
    _freeButton = Child<FreeCoinsVideoButton>(self, "FreeButton");
    if (VTText* coins = Child<VTText>(self, "Coins").Get()) {
        DataConfig* config = DataConfig::Instance();
        // The amount shown comes from the game's configuration, and reads as 0 when there is none.
        coins->SetTextString(CoinsText(config ? config->GetGameCfg().VideoFreeCoins : 0));
    }
    if (VTText* free = Child<VTText>(self, "FreeText/Label").Get()) {
        free->SetTextString(VTLocalizedText::GetLocalizedString("FreeCoins.free", LocalizedFileTag::Game));
        // The tag is fitted to the measured word, so the text has to be set before this.
        FitFreeTag(self.Find("FreeText"), *free);
    }
}

void FreeCoinsPanel::FitFreeTag(Object* tag, VTText& label) {
    if (!tag) {
        return;
    }
    // The tag keeps its left end over the card's corner and grows to the right with its word; a word longer
    // than the widest tag is set smaller, down to the smallest legible size. The label stretches over the tag
    // inside its insets, so its size delta is minus their sum.
    const glm::vec2 size = tag->SizeDelta();
    // A label with a size delta of -20 is 20 narrower than the tag, which gives insets of 20.
    const float insets = -label.GetObject().SizeDelta().x;
    const float text = TextWidth(&label);
    // With a tag of 80, a word of 90 and insets of 20, the tag becomes 110 if the maximum allows.
    // The tag is never made narrower than drawn, and its drawn width must not exceed the maximum,
    // as std::clamp requires ordered bounds.
    const float width = std::clamp(text + insets, size.x, kFreeTagMaxWidth);
    const float left = tag->AnchoredPosition().x - size.x * 0.5f;
    tag->SetSizeDelta({width, size.y});
    // The tag is placed by its centre, so the centre moves by half the growth: from x 50 at width
    // 80 to x 65 at width 110, with the left end at 10 both times.
    tag->SetAnchoredPosition({left + width * 0.5f, tag->AnchoredPosition().y});
    if (text > width - insets) {
        // With a maximum of 120 and insets of 20, a word 150 wide at size 30 gets 30 * 100 / 150 =
        // 20. Rounding down keeps it inside, unless the smallest size takes over.
        const float shrunk = static_cast<float>(label.FontSize()) * (width - insets) / text;
        label.SetFontSize(static_cast<int>(std::max(std::floor(shrunk), kFreeTagMinFontSize)));
    }
}

void FreeCoinsPanel::RunShowAction(float delay) {
    CoinShopPanel::RunShowAction(delay);
    // The reminder badge on the button has its own fade, started with the same delay as the card.
    if (_freeButton) {
        _freeButton->RunShowAction(delay);
    }
}

void FreeCoinsPanel::RunDismissAction(float delay) {
    CoinShopPanel::RunDismissAction(delay);
    if (_freeButton) {
        _freeButton->RunDismissAction(delay);
    }
}

// ---- FreeCoinsVideoButton

Object* FreeCoinsVideoButton::Reminder() {
    if (!_reminder) {
        _reminder = Handle<Object>(GetObject().Find(kReminder));
    }
    return _reminder.Get();
}

void FreeCoinsVideoButton::ShowVideoReminder() {
    if (Object* badge = Reminder()) {
        KillTweens(badge);
        // A fade of no length sets full opacity at once; a badge that was faded out by a dismissal
        // would otherwise be active but invisible.
        FadeTo(_reminder, 1.0f, 0.0f).RealTime();
        badge->SetActive(true);
    }
}

void FreeCoinsVideoButton::HiddenVideoReminder() {
    if (Object* badge = Reminder()) {
        badge->SetActive(false);
    }
}

void FreeCoinsVideoButton::RunShowAction(float delay) {
    // Only a badge that is already on takes part, so showing the card does not bring up a reminder
    // that was hidden. It turns transparent first and fades in after the delay.
    if (Object* badge = Reminder(); badge && badge->ActiveSelf()) {
        KillTweens(badge);
        FadeTo(_reminder, 0.0f, 0.0f).RealTime();
        Sequence(this).AppendInterval(delay).Append(FadeTo(_reminder, 1.0f, kReminderFadeInSeconds)).RealTime();
    }
}

// Fades the badge out but leaves it active, so a later RunShowAction still finds it on and fades
// it back in.
void FreeCoinsVideoButton::RunDismissAction(float delay) {
    if (Object* badge = Reminder(); badge && badge->ActiveSelf()) {
        KillTweens(badge);
        Sequence(this).AppendInterval(delay).Append(FadeTo(_reminder, 0.0f, kReminderFadeOutSeconds)).RealTime();
    }
}

// ---- DiscountNode

void DiscountNode::Reload(int discount) {
    Object& self = GetObject();
    const VTLanguageType language = VTLanguageManager::CurrentGameLanguage();
    // The places are read once, before any label is moved; read later, they could already be the
    // Thai ones, swapped and raised.
    if (!_didFind) {
        _didFind = true;
        _discountLabel1 = Child<VTText>(self, "Discount_1");
        _offLabel = Child<VTText>(self, "OFF");
        _discountLabel2 = Child<VTText>(self, "Discount_2");
        if (_discountLabel1) {
            _position1 = _discountLabel1->AnchoredPosition();
            // A language may have its own height for a label; the x stays as drawn.
            if (auto it = _localizedPosition1.find(language); it != _localizedPosition1.end()) {
                _position1.y = it->second;
            }
        }
        if (_offLabel) {
            _position2 = _offLabel->AnchoredPosition();
            if (auto it = _localizedPosition2.find(language); it != _localizedPosition2.end()) {
                _position2.y = it->second;
            }
        }
        _offPlate = Handle<Object>(self.Find("OffPlate"));
        if (_offPlate && _offLabel) {
            // The plate's distance from the "off" label is taken while both stand as drawn, so
            // that the plate can follow the label wherever a language puts it.
            _plateOffset = _offPlate->AnchoredPosition() - _offLabel->AnchoredPosition();
        }
    }
    auto show = [](const Handle<VTText>& label, bool shown) {
        if (label) {
            label->GetObject().SetActive(shown);
        }
    };
    const bool chinese = language == VTLanguageType::SimpleChinese || language == VTLanguageType::TraditionalChinese;
    // Reads the label's visibility and position, so it has to run after both have been set.
    auto placePlate = [this] {
        if (!_offPlate) {
            return;
        }
        const bool shown = _offLabel && _offLabel->GetObject().ActiveSelf();
        _offPlate->SetActive(shown);
        if (shown) {
            _offPlate->SetAnchoredPosition(_offLabel->AnchoredPosition() + _plateOffset);
        }
    };
    // Chinese states the part of the price still paid, in tenths, and uses a single label: a
    // discount of 30 passes 10 - 3 = 7 to the text. The division drops the remainder, so 25 gives
    // 8.
    if (chinese) {
        show(_discountLabel1, false);
        show(_offLabel, false);
        placePlate();
        show(_discountLabel2, true);
        if (_discountLabel2) {
            _discountLabel2->SetTextString(
                VTLocalizedText::GetLocalizedStringFormat(kChineseFormKey, LocalizedFileTag::Game, 10 - discount / 10));
        }
        // Recorded here too, so that a change from Chinese to another language enters the branch
        // below and brings the two labels back.
        _languageType = language;
        return;
    }
    // Visibility and places depend on the language alone, so a reload with only a new discount
    // goes straight to the number.
    if (language != _languageType) {
        show(_discountLabel1, true);
        show(_offLabel, true);
        show(_discountLabel2, false);
        // In Thai the number and the "off" word trade places, both raised by the same amount.
        const bool thai = language == VTLanguageType::Thai;
        if (_discountLabel1) {
            _discountLabel1->SetAnchoredPosition(thai ? _position2 + glm::vec2(0.0f, kThaiRaise) : _position1);
        }
        if (_offLabel) {
            _offLabel->SetAnchoredPosition(thai ? _position1 + glm::vec2(0.0f, kThaiRaise) : _position2);
        }
        placePlate();
        _languageType = language;
    }
    if (_discountLabel1) {
        const std::string number = std::to_string(discount);
        // Arabic uses its own percent sign, U+066A, put before the digits in the string; other
        // languages read like "30%".
        _discountLabel1->SetTextString(language == VTLanguageType::Arabic ? "\u066A" + number : number + "%");
    }
}

namespace {

// The registrars are constants at namespace scope, so constructing them registers the components.
// The quoted names are those templates refer to, and renaming one breaks the templates that use
// it.
const ComponentRegistrar<CoinsProductPanel> kCoinsProductPanel("CoinsProductPanel",
                                                               [](ComponentFields<CoinsProductPanel>& f) {
                                                                   f.Operation("BuyAction", &ProductPanel::BuyAction);
                                                               });
const ComponentRegistrar<BundleProductPanel> kBundleProductPanel(
    "BundleProductPanel", [](ComponentFields<BundleProductPanel>& f) {
        // This field names the template from which ReloadRewardLines builds missing lines; without
        // it only the lines already in the card can be filled.
        f.Field("bundleRewardNode", &BundleProductPanel::SetBundleRewardNode)
            .Operation("BuyAction", &ProductPanel::BuyAction);
    });
const ComponentRegistrar<BundleRewardNode> kBundleRewardNode("BundleRewardNode",
                                                             [](ComponentFields<BundleRewardNode>& f) {
                                                                 f.Field("iconAtlasName",
                                                                         &BundleRewardNode::SetIconAtlasName);
                                                             });
const ComponentRegistrar<FreeCoinsVideoButton> kFreeCoinsVideoButton(
    "FreeCoinsVideoButton", [](ComponentFields<FreeCoinsVideoButton>& f) {
        // The quoted style names are the values a template may give, matched here to the enum.
        f.Field("onClick", &FreeCoinsVideoButton::SetOperation)
            .Enum("buttonStyle", &FreeCoinsVideoButton::SetButtonStyle,
                  {{"Blue", VideoButtonStyle::Blue}, {"Green", VideoButtonStyle::Green}});
    });
// The last three take no fields of their own from a template; they find their children by path.
const ComponentRegistrar<FreeCoinsPanel> kFreeCoinsPanel("FreeCoinsPanel", [](ComponentFields<FreeCoinsPanel>&) {});
const ComponentRegistrar<MoreOfferPanel> kMoreOfferPanel("MoreOfferPanel", [](ComponentFields<MoreOfferPanel>&) {});
const ComponentRegistrar<DiscountNode> kDiscountNode("DiscountNode", [](ComponentFields<DiscountNode>&) {});

}  // namespace
}  // namespace lb
