/*
 * Fills the popup from a single store product that Init picks, and feeds the lobby button's
 * count-down. Init caches the label handles and settles the product first, then runs the discount,
 * coins, rewards and price steps, which do nothing when the product or their node is absent. The
 * price step runs again through HandlePricesCompleted, so a price that arrives late still reaches
 * the label. The button keeps no time of its own and asks the offer record on each call.
 */
#include "events/challenges/offers/lobby/SpecialOfferAlert.h"

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "economy/shop/ShopRows.h"
#include "economy/views/RewardViews.h"
#include "engine/template/ComponentRegistry.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "events/challenges/offers/lobby/OfferLobby.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTImage.h"
#include "services/store/IAPManager.h"

namespace lb {

SpecialOfferAlert* SpecialOfferAlert::Create() {
    return BuildAlert<SpecialOfferAlert>(kAddress, {kAtlas}, [](SpecialOfferAlert& alert) { alert.Init(); });
}

SpecialOfferAlert* SpecialOfferAlert::Create(World& world) {
    return BuildAlert<SpecialOfferAlert>(world, kAddress, {kAtlas}, [](SpecialOfferAlert& alert) { alert.Init(); });
}

void SpecialOfferAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
}

void SpecialOfferAlert::Init() {
    VTAlertBase::Init();
    LoadWebpTexture("AlertBg");
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    if (c) {
        Object* coins = c->Find("Coins");
        _coinsLabel = Handle<VTText>(coins ? coins->Get<VTText>() : nullptr);
        Object* price = c->Find("BuyButton/PriceLabel");
        _priceLabel = Handle<VTText>(price ? price->Get<VTText>() : nullptr);
    }
    IAPManager* store = IAPManager::Instance();
    events::SpecialOfferData* offer = offer_lobby::SpecialOffer();
    // Id 0 counts as no product chosen and falls back to SpecialOffer_1, as does an absent offer
    // record.
    const int id = offer && offer->GetActiveProductID() != 0 ? offer->GetActiveProductID()
                                                             : static_cast<int>(IAPProductID::SpecialOffer_1);
    _product = store ? store->GetProduct(static_cast<IAPProductID>(id)) : nullptr;
    // Second try for an id the store returns nothing for; without it the four fill steps below
    // would all be skipped.
    if (!_product && store) {
        _product = store->GetProduct(IAPProductID::SpecialOffer_1);
    }
    auto appInfo = DataManager::Instance() ? DataManager::SharedAppInfo() : nullptr;
    // Without app info the node stays visible; it is hidden only when ad removal is known.
    if (Object* ads = c ? c->Find("BuyButton/ADS") : nullptr) {
        ads->SetActive(!(appInfo && appInfo->IsAdRemoved()));
    }
    InitDiscount();
    CoinsReload();
    InitRewards();
    PriceReload();
}

void SpecialOfferAlert::InitDiscount() {
    Object* badge = Container() ? Container()->GetObject().Find("DiscountNode") : nullptr;
    if (DiscountNode* node = badge ? badge->Get<DiscountNode>() : nullptr; node && _product) {
        node->Reload(_product->Discount());
    }
}

void SpecialOfferAlert::CoinsReload() {
    if (_coinsLabel && _product) {
        _coinsLabel->SetTextString(CoinsText(_product->GetRewardCount(RewardType::Coins)));
    }
}

void SpecialOfferAlert::InitRewards() {
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    // The template node is looked up once; a later run keeps these handles and rebuilds just the
    // copies.
    if (c && !_rewardContainer) {
        _rewardContainer = Handle<Object>(c->Find("RewardContainer"));
        Object* node = _rewardContainer ? _rewardContainer->Find("RewardNode") : nullptr;
        _rewardNode = Handle<RewardNode>(node ? node->Get<RewardNode>() : nullptr);
    }
    if (!_rewardContainer || !_rewardNode || !_product) {
        return;
    }
    _rewardNode->GetObject().SetActive(false);
    // Copies from an earlier run go first, or a second run would stack new nodes over them.
    for (const Handle<RewardNode>& copy : _rewardCopies) {
        if (copy) {
            copy->GetObject().Destroy();
        }
    }
    _rewardCopies.clear();
    const auto& rewards = _product->Rewards();
    // The count includes the coins entry that the loop skips, and the 0.5 in the position formula
    // makes up for that one entry. With coins plus two rewards, n is 3 and w is, say, 100: the
    // copies land at 130 * (0 + 0.5 - 1) = -65 and 130 * (1 + 0.5 - 1) = 65, centred on zero. The
    // centring therefore relies on exactly one skipped entry.
    const float n = static_cast<float>(rewards.size());
    const float w = _rewardNode->GetObject().SizeDelta().x;
    int i = 0;
    for (const RewardPtr& reward : rewards) {
        if (!reward || reward->Type() == RewardType::Coins) {
            continue;
        }
        Object& copy = _rewardNode->GetObject().Clone(_rewardContainer.Get());
        auto* node = copy.Get<RewardNode>();
        // A clone without the component is dropped before i advances, so it leaves no gap in the
        // row.
        if (!node) {
            copy.Destroy();
            continue;
        }
        copy.SetActive(true);
        node->Reload(reward, true);
        node->SetPosition2D({(w + kRewardGap) * (static_cast<float>(i) + 0.5f - (n - 1.0f) * 0.5f), kRewardY});
        _rewardCopies.emplace_back(node);
        ++i;
    }
}

// Null for an index past the end, so callers can probe without checking the count first.
RewardNode* SpecialOfferAlert::RewardCopy(std::size_t i) const {
    return i < _rewardCopies.size() ? _rewardCopies[i].Get() : nullptr;
}

void SpecialOfferAlert::PriceReload() {
    if (_priceLabel && _product) {
        _priceLabel->SetTextString(_product->Price());
    }
}

// Taps during the show or dismiss animation are ignored, so a purchase starts only from a fully
// open popup.
void SpecialOfferAlert::BuyAction() {
    if (IsEnabled() && IsDidShow() && !IsDismissing()) {
        Buy(_product, TAPayScene::SpecialOffer);
    }
}

// Accepts the whole special offer family rather than just the product on display, and piggy bank
// ids as well.
bool SpecialOfferAlert::ForwardsPending(int32_t productId) const {
    return IAPProduct::IsSpecialOffer(static_cast<IAPProductID>(productId)) || IAPProductRanges::IsPiggyBank(productId);
}

SpecialOfferButton* SpecialOfferButton::Create(World& world) {
    return BuildFromTemplate<SpecialOfferButton>(world, nullptr, kAddress, {},
                                                 [](SpecialOfferButton& button) { button.Init(); });
}

void SpecialOfferButton::UpdateMenuItem() {
    ShowTimeLabel();
    HiddenTitleLabel();
}

// Zero without a record or context, the same answer as for an offer that has run out.
int SpecialOfferButton::GetRemainSeconds() {
    events::SpecialOfferData* offer = offer_lobby::SpecialOffer();
    const events::EventContext* context = offer_lobby::Context();
    return offer && context ? offer->GetRemainSeconds(*context) : 0;
}

namespace {

const ComponentRegistrar<SpecialOfferAlert> kSpecialOfferAlert(
    "SpecialOfferAlert", [](ComponentFields<SpecialOfferAlert>& f) {
        f.Operation("BuyAction", &SpecialOfferAlert::BuyAction)
            .Operation("CloseButtonAction", &SpecialOfferAlert::CloseButtonAction);
    });
const ComponentRegistrar<SpecialOfferButton> kSpecialOfferButton("SpecialOfferButton",
                                                                 offer_lobby::ButtonFields<SpecialOfferButton>);

}  // namespace
}  // namespace lb
