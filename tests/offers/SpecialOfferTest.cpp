#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "data/app/AppInfo.h"
#include "economy/views/RewardViews.h"
#include "engine/render/DrawList.h"
#include "engine/text/TextShaper.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "events/challenges/offers/lobby/SpecialOfferAlert.h"
#include "offers/OffersFixture.h"

namespace lb {
namespace {

using test::TestLobby;
using Tag = MainLayer::ButtonTag;

// While it lives, the shaper: it notes the texts laid out, with their size and pixels per unit.
class RecordingShaper final : public TextShaper {
  public:
    RecordingShaper() { TextShaper::Install(this); }
    ~RecordingShaper() override { TextShaper::Install(nullptr); }
    RecordingShaper(const RecordingShaper&) = delete;
    RecordingShaper& operator=(const RecordingShaper&) = delete;
    void Shape(std::string_view text, const TextStyle& style, float pixelsPerUnit, TextLayout& out) override {
        shaped.emplace(std::string(text), style.size, pixelsPerUnit);
        out.Clear();
        out.fontSize = style.size;
    }
    glm::vec2 Measure(std::string_view text, const TextStyle& style) override {
        return {static_cast<float>(text.size()) * style.size * 0.5f, style.size};
    }

    std::set<std::tuple<std::string, float, float>> shaped;
};

class SpecialOffer : public test::OffersFixture {
  protected:
    events::SpecialOfferData& Offer() { return *User().PayData()->SpecialOfferData(); }
    // The popup the lobby opened by itself at level 12, fully shown.
    SpecialOfferAlert& AutoOpened() {
        EnterAt(12);
        SpecialOfferAlert* alert = ChainUntil<SpecialOfferAlert>();
        EXPECT_NE(alert, nullptr);
        EXPECT_TRUE(alert && alert->IsDidShow());
        return *alert;
    }
};

TEST_F(SpecialOffer, TemplatesBuildCleanly) {
    for (const char* address : {SpecialOfferAlert::kAddress, SpecialOfferButton::kAddress}) {
        EXPECT_EQ(loader.Check(address), 0) << address;
    }
}

// Level 12 starts the first product for a day; the lobby shows its count-down and opens the popup once.
TEST_F(SpecialOffer, LevelTwelveStartsTheOfferWithItsButtonAndOpensItOnce) {
    TestLobby& scene = EnterAt(12);
    EXPECT_TRUE(Offer().IsActive(Context()));
    EXPECT_EQ(Offer().GetActiveProductID(), 31);
    auto* button = dynamic_cast<SpecialOfferButton*>(scene.GetMainLayer()->FeatureButton(Tag::SpecialOffer));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetRemainSeconds(), 86400);
    EXPECT_TRUE(button->IsTimeLabelShown());
    EXPECT_FALSE(button->IsTitleShown());
    SpecialOfferAlert* alert = ChainUntil<SpecialOfferAlert>();
    ASSERT_NE(alert, nullptr);
    alert->CloseButtonAction();
    Seconds(1.0f);
    EXPECT_EQ(One<SpecialOfferAlert>(), nullptr);
    ChainToEnd(scene);
    EXPECT_TRUE(scene.IsAutoPopupFinished());  // the chain went on past it

    w.world.DestroyAll();
    SetUpCanvas();
    EnterAt(12);
    EXPECT_EQ(ChainUntil<SpecialOfferAlert>(), nullptr);  // once per offer
    EXPECT_EQ(Offer().GetActiveProductID(), 31);
}

// The first tap on the offer's button of a visit lays out no text of its popup that the lobby has not laid out
// ahead over its first frames, where the popup's opening would lay it out.
TEST_F(SpecialOffer, TheFirstTapFindsThePopupsTextsLaidOutAhead) {
    AutoOpened().CloseButtonAction();  // the visit that starts the offer opens it by itself
    Seconds(1.0f);
    ASSERT_FALSE(TextShaper::HasInstance());
    RecordingShaper shaper;
    w.world.DestroyAll();
    SetUpCanvas();
    TestLobby& scene = EnterAt(12);
    ChainToEnd(scene);
    DrawList list;
    const auto draw = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            w.world.Draw(list);
        }
    };
    draw(60);  // the lobby at rest, drawn
    const auto ahead = shaper.shaped;
    shaper.shaped.clear();
    VTButton* button = scene.GetMainLayer()->FeatureButton(Tag::SpecialOffer);
    ASSERT_NE(button, nullptr);
    Tap(button->GetObject());
    draw(40);  // the popup's show
    SpecialOfferAlert* alert = One<SpecialOfferAlert>();
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(shaper.shaped.empty());
    for (const auto& text : shaper.shaped) {
        EXPECT_TRUE(ahead.contains(text)) << std::get<0>(text) << " at " << std::get<1>(text);
    }
}

// SpecialOffer_1: 3000 coins with three boosters and an hour of lives: the coins grouped by a space, the four
// other rewards in a row centred on the popup, the discount and the store price.
TEST_F(SpecialOffer, ShowsTheCoinsTheOtherRewardsInARowTheDiscountAndThePrice) {
    SpecialOfferAlert& alert = AutoOpened();
    Object& c = alert.Container()->GetObject();
    EXPECT_EQ(Text(c, "Coins"), CoinsText(3000));
    EXPECT_EQ(Text(c, "BuyButton/PriceLabel"), "$1.99");
    ASSERT_EQ(alert.RewardCopyCount(), 4u);
    const float step = alert.RewardCopy(0)->Width() + SpecialOfferAlert::kRewardGap;
    const float expected[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(alert.RewardCopy(i)->Position2D().x, expected[i] * step) << i;
        EXPECT_FLOAT_EQ(alert.RewardCopy(i)->Position2D().y, SpecialOfferAlert::kRewardY);
        EXPECT_NE(alert.RewardCopy(i)->Type(), RewardType::Coins);
    }
    EXPECT_TRUE(c.Find("BuyButton/ADS")->ActiveSelf());
    EXPECT_EQ(Text(c, "DiscountNode/Discount_1"), "50%");
}

TEST_F(SpecialOffer, WithTheAdsRemovedTheBuyButtonPromisesNothingAboutThem) {
    DataManager::SharedAppInfo()->SetIsAdRemoved(true);
    SpecialOfferAlert& alert = AutoOpened();
    EXPECT_FALSE(alert.Container()->GetObject().Find("BuyButton/ADS")->ActiveSelf());
}

// Bought through the popup: it hands the purchase to the lobby, which shows the result; the chain ends there,
// the offer is over and its button goes when the HUD shows again.
TEST_F(SpecialOffer, ABuyClosesThePopupShowsTheResultEndsTheChainAndRetiresTheButton) {
    SpecialOfferAlert& alert = AutoOpened();
    Tap(alert.Container()->GetObject().Find("BuyButton")->Get<VTButton>()->GetObject());
    Deliver("loftbook.specialoffer_1");
    Seconds(1.0f);
    EXPECT_EQ(One<SpecialOfferAlert>(), nullptr);
    PurchaseAlert* result = One<PurchaseAlert>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->PurchaseResult());
    EXPECT_EQ(result->ProductID(), IAPProductID::SpecialOffer_1);
    auto* scene = One<TestLobby>();
    EXPECT_TRUE(scene->IsAutoPopupFinished());
    EXPECT_TRUE(Offer().IsPurchased());
    EXPECT_EQ(Offer().LastPaidProductID(), 31);
    scene->ShowUI();
    Seconds(0.5f);
    VTButton* button = scene->GetMainLayer()->FeatureButton(Tag::SpecialOffer);
    EXPECT_TRUE(!button || !button->GetObject().ActiveSelf());
}

TEST_F(SpecialOffer, ACancelledStoreDialogShowsTheCancelledResultInsideThePopup) {
    SpecialOfferAlert& alert = AutoOpened();
    Cancel("loftbook.specialoffer_1");
    ASSERT_NE(alert.OpenPurchaseAlert(), nullptr);
    EXPECT_FALSE(alert.OpenPurchaseAlert()->PurchaseResult());
    EXPECT_EQ(alert.OpenPurchaseAlert()->GetObject().Parent(), &alert.GetObject());
    _store->Fail("loftbook.specialoffer_1", VTIAPErrorCode::ConnectionFailed);
    Drain();
    EXPECT_EQ(All<PurchaseAlert>().size(), 1u);  // other errors show nothing
}

// A purchase completing while the popup still grows in waits in the pending list, off it before the lobby
// reacts, and is handed over once the popup has shown; a merge purchase is never this popup's.
TEST_F(SpecialOffer, APurchaseDuringTheShowIsHandedOverOnceShownAndAMergeOneIsLeftAlone) {
    TestLobby& scene = EnterAt(12);
    ChainToEnd(scene);
    scene.OnClickMainButton(Tag::SpecialOffer);
    Seconds(0.1f);  // on its way in
    SpecialOfferAlert* alert = One<SpecialOfferAlert>();
    ASSERT_NE(alert, nullptr);
    ASSERT_FALSE(alert->IsDidShow());
    Deliver("loftbook.flashsale1");
    Deliver("loftbook.specialoffer_1");
    EXPECT_EQ(Pending(), 1u);
    EXPECT_EQ(DataManager::SharedAppPurchase()->PendingMergeTransactions().size(), 1u);
    Seconds(1.0f);
    EXPECT_EQ(One<SpecialOfferAlert>(), nullptr);
    EXPECT_EQ(Pending(), 0u);
    EXPECT_EQ(DataManager::SharedAppPurchase()->PendingMergeTransactions().size(), 1u);
    ASSERT_NE(One<PurchaseAlert>(), nullptr);
    EXPECT_EQ(One<PurchaseAlert>()->ProductID(), IAPProductID::SpecialOffer_1);
}

// A popup that goes without its dismissal stops listening all the same: nothing else holds the store.
TEST_F(SpecialOffer, ADestroyedPopupStopsListeningToTheStore) {
    SpecialOfferAlert& alert = AutoOpened();
    EXPECT_TRUE(alert.IsListeningToStore());
    EXPECT_TRUE(_manager->IsRegistered());
    alert.GetObject().Destroy();
    Frames(1);
    EXPECT_FALSE(_manager->IsRegistered());
    Deliver("loftbook.coins_1");  // reaches nobody that is gone
}

}  // namespace
}  // namespace lb
