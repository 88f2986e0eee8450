/*
 * Decides whether a player's special offer or piggy bank qualifies for a row, and builds and fills
 * those rows. Create instantiates the template under a parent and runs Init, which finds the child
 * nodes; Reload comes after that, since it fills the row through those handles. Reload reads the
 * current user's pay data afresh and rebinds only when the product ID has changed, while the
 * discount badge is refreshed on every pass that gets that far. With no user or no offer it
 * returns early and leaves the row as it was.
 */
#include "economy/shop/OfferRows.h"

#include <string>

#include "data/DataManager.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "events/PlayerEventRecords.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "framework/ui/VTButton.h"
#include "services/ads/AlertVideoButton.h"
#include "services/store/IAPManager.h"

namespace lb {
namespace offer_rows {

// Null when the user's feature links are not PlayerEventRecords. The context is borrowed from the
// records; the caller does not own it.
const events::EventContext* Context(UserData& user) {
    auto* records = dynamic_cast<PlayerEventRecords*>(&user.FeatureLinks());
    return records ? &records->Context() : nullptr;
}

bool SpecialOfferShown(UserData& user) {
    const events::EventContext* context = Context(user);
    auto offer = user.PayData() ? user.PayData()->SpecialOfferData() : nullptr;
    // Being active is not enough: an active offer with 0 seconds left stays hidden, one with 1
    // second left is shown.
    return context && offer && offer->IsActive(*context) && offer->GetRemainSeconds(*context) > 0;
}

bool PiggyBankShown(UserData& user) {
    auto piggy = user.PayData() ? user.PayData()->PiggyBankData() : nullptr;
    return piggy && piggy->IsActive() && !piggy->IsPurchased() && piggy->IsFull();
}

}  // namespace offer_rows

namespace {

// T must sit on the template's root object. A missing loader, a template that does not build and a
// root without T all give null.
template <class T>
T* BuildRow(World& world, Object* parent, const char* address) {
    Object* built =
        TemplateLoader::HasInstance() ? TemplateLoader::Instance().Instantiate(address, world, parent) : nullptr;
    T* row = built ? built->Get<T>() : nullptr;
    if (!row) {
        // Without this the built object would stay under the parent with no row to drive it.
        if (built) {
            built->Destroy();
        }
        return nullptr;
    }
    row->Init();
    return row;
}

template <class T>
Handle<T> Find(Object& root, const char* path) {
    Object* o = root.Find(path);
    return Handle<T>(o ? o->Get<T>() : nullptr);
}

UserData* CurrentUser() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user.get();
}

// The badge says nothing for an offer without a discount.
void ShowDiscount(DiscountNode* badge, const IAPProduct* product) {
    if (!badge) {
        return;
    }
    // A null product counts as discount 0, which hides the badge. It is switched both ways because
    // a row can be rebound from a product without a discount to one that has it.
    const int discount = product ? product->Discount() : 0;
    badge->GetObject().SetActive(discount > 0);
    if (discount > 0) {
        badge->Reload(discount);
    }
}

}  // namespace

SpecialOfferProductPanel* SpecialOfferProductPanel::Create(World& world, Object* parent) {
    return BuildRow<SpecialOfferProductPanel>(world, parent, kAddress);
}

void SpecialOfferProductPanel::Init() {
    ProductPanel::Init();
    SetPanelType(ProductPanelType::SpecialOffer);
    // A repeated Init keeps the handles found the first time.
    if (!_didFind) {
        _didFind = true;
        _discountNode = Find<DiscountNode>(GetObject(), "DiscountNode");
        _productRewardContent = Handle<Object>(GetObject().Find("ProductRewards"));
    }
}

void SpecialOfferProductPanel::Reload() {
    UserData* user = CurrentUser();
    auto offer = user && user->PayData() ? user->PayData()->SpecialOfferData() : nullptr;
    if (!user || !offer || !offer_rows::SpecialOfferShown(*user)) {
        return;
    }
    const auto id = static_cast<IAPProductID>(offer->GetActiveProductID());
    // A row bound to 31 whose offer moves on to 32 is rebound and gets new reward lines; the next
    // Reload with 32 skips both. While _product is null, each Reload tries again.
    if (!_product || _product->ID() != id) {
        ProductPanel::Reload(id);
        ReloadRewardLines(_productRewardContent.Get(), _rewardLine, _product.get());
    }
    ShowDiscount(_discountNode.Get(), _product.get());
}

PiggyBankProductPanel* PiggyBankProductPanel::Create(World& world, Object* parent) {
    return BuildRow<PiggyBankProductPanel>(world, parent, kAddress);
}

void PiggyBankProductPanel::Init() {
    ProductPanel::Init();
    SetPanelType(ProductPanelType::PiggyBank);
    if (!_didFind) {
        _didFind = true;
        _discountNode = Find<DiscountNode>(GetObject(), "Pig/DiscountNode");
        _piggy = Find<VTImage>(GetObject(), "Pig");
    }
}

void PiggyBankProductPanel::Reload() {
    UserData* user = CurrentUser();
    auto piggy = user && user->PayData() ? user->PayData()->PiggyBankData() : nullptr;
    // ID 0 means there is no product to bind. Fullness and purchase are not checked here;
    // PiggyBankShown answers whether the row belongs on screen.
    if (!piggy || piggy->GetActiveProductID() == 0) {
        return;
    }
    const auto id = static_cast<IAPProductID>(piggy->GetActiveProductID());
    if (!_product || _product->ID() != id) {
        ProductPanel::Reload(id);
        if (_piggy) {
            // The size is read before the picture changes and put back afterwards, so the node
            // keeps its laid-out size whichever piggy is loaded. PiggyID 2 gives
            // "CoinShopAlert-Piggy-2".
            const glm::vec2 size = _piggy->GetObject().SizeDelta();
            _piggy->SetAtlasName(kPiggyIconPrefix + std::to_string(piggy->PiggyID()));
            _piggy->GetObject().SetSizeDelta(size);
        }
    }
    // Outside the ID check, because the saved coins can change while the product stays the same.
    UpdateCoinsLabel();
    if (DiscountNode* badge = _discountNode.Get()) {
        badge->GetObject().SetAnchoredPosition(BadgePosition(static_cast<int>(id)));
    }
    ShowDiscount(_discountNode.Get(), _product.get());
}

glm::vec2 PiggyBankProductPanel::BadgePosition(int productID) {
    switch (productID) {
        case 41:
            return {40.0f, 55.0f};
        case 42:
            return {31.0f, 59.0f};
        case 43:
            return {39.0f, 64.0f};
        default:  // 44 and anything else
            return {35.0f, 42.0f};
    }
}

// Looks the piggy up itself instead of relying on Reload, so it also works when called through
// ProductPanel.
void PiggyBankProductPanel::UpdateCoinsLabel() {
    UserData* user = CurrentUser();
    auto piggy = user && user->PayData() ? user->PayData()->PiggyBankData() : nullptr;
    if (CoinsLabel() && piggy) {
        CoinsLabel()->SetTextString(CoinsText(piggy->CurrentCoins()));
    }
}

namespace {
const ComponentRegistrar<SpecialOfferProductPanel> kSpecialOfferProductPanel(
    "SpecialOfferProductPanel", [](ComponentFields<SpecialOfferProductPanel>& f) {
        // Supplies _rewardLine, the template from which Reload builds the reward lines.
        f.Field("bundleRewardNode", &SpecialOfferProductPanel::SetBundleRewardNode);
    });
const ComponentRegistrar<PiggyBankProductPanel> kPiggyBankProductPanel("PiggyBankProductPanel",
                                                                       [](ComponentFields<PiggyBankProductPanel>&) {});
}  // namespace

}  // namespace lb
