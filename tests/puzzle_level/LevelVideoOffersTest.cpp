#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/feature/PlayerEventRecords.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "economy/shop/IAPPromotionLayer.h"
#include "economy/shop/OfferRows.h"
#include "economy_shop/ShopFixture.h"
#include "events/EventRecord.h"
#include "events/EventRecords.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/PreBooster.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/level/alerts/GameSuccessAlert.h"
#include "puzzle/level/alerts/PlayOnAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/GameData.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdVideoScreen.h"
#include "services/ads/VideoAdData.h"
#include "services_ads/AdFixture.h"

namespace lb {
namespace {

// The level popups' video and purchase offers over the shop fixture, with an ad network the test plays.
class LevelOffers : public test::ShopFixture {
  protected:
    void SetUp() override {
        test::ShopFixture::SetUp();
        for (const char* atlas : {"Common/BoosterButton.png", AdVideoScreen::kAtlas}) {
            assets.Atlases().Load(atlas);
        }
        AdManager::SetInstance(rig.ads.get());
        RegisterFeatureRecords(User(), Config());  // the offers' clock, as start-up connects it
        User().SetUnlockedLevelID(kLevel);         // videos are offered from here on
        rig.ads->PrepareVideo();
        Run(2.0);
    }
    void TearDown() override {
        w.world.DestroyAll();
        AdManager::SetInstance(nullptr);
        test::ShopFixture::TearDown();
    }
    // Game frames and the ad side's queue advance together.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) {
            rig.queue.Run(0.05);
            w.world.Tick(0.05f);
        }
    }
    void Show(VTAlertBase* alert) {
        ASSERT_NE(alert, nullptr);
        alert->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
        Run(1.0);
    }
    // A won level whose coins (granted with a delayed display, as a win grants them) are `coins`.
    std::shared_ptr<GameData> Won(int coins, std::vector<RewardPtr>& granted) {
        auto gameData = LevelLauncher::MakeGameData(kLevel);
        gameData->AddBonusCoins(coins - gameData->CoinReward().Count());
        granted.push_back(User().AddReward(std::make_shared<Reward>(RewardType::Coins, coins), true));
        return gameData;
    }
    static std::string Text(Object& root, const char* path) {
        Object* o = root.Find(path);
        return o && o->Get<VTText>() ? o->Get<VTText>()->TextString() : "";
    }

    // Starts the special offer and a full piggy bank, as the lobby would.
    void RunOffers(bool special, bool piggy) {
        const events::EventContext* context = offer_rows::Context(User());
        ASSERT_NE(context, nullptr);
        if (special) {
            User().PayData()->SpecialOfferData()->ActiveOffer(*context, kLevel);
        }
        if (piggy) {
            auto bank = User().PayData()->PiggyBankData();
            bank->ActivePiggyBank(DataConfig::Instance()->GetEventConfigs());
            bank->AddCurrentCoins(bank->MaxCoins());
        }
    }
    static std::vector<IAPProductID> Ids(const std::vector<ProductPanel*>& rows) {
        std::vector<IAPProductID> ids;
        for (ProductPanel* row : rows) {
            ids.push_back(row->Product() ? row->Product()->ID() : IAPProductID::None);
        }
        return ids;
    }

    static constexpr int kLevel = 30;
    test::AdRig rig;
};

TEST_F(LevelOffers, TheDoubleCoinsVideoIsOfferedOnlyForAMainLevelThatPaidCoins) {
    std::vector<RewardPtr> granted;
    auto gameData = Won(40, granted);
    EXPECT_TRUE(GameSuccessAlert::OfferDoubleCoins(gameData.get()));
    auto none = LevelLauncher::MakeGameData(kLevel);
    none->AddBonusCoins(-none->CoinReward().Count());
    EXPECT_FALSE(GameSuccessAlert::OfferDoubleCoins(none.get()));
    User().SetUnlockedLevelID(1);
    EXPECT_FALSE(GameSuccessAlert::OfferDoubleCoins(gameData.get()));
}

TEST_F(LevelOffers, TheDoubleCoinsVideoPaysTheLevelsCoinsOnceAndTheCounterCountsBothShares) {
    std::vector<RewardPtr> granted;
    auto gameData = Won(40, granted);
    const int before = User().CoinData()->Coins();
    const int shown = User().CoinData()->DisplayCount();
    auto* alert = GameSuccessAlert::Create(gameData, granted, true);
    Show(alert);
    Object& root = alert->GetObject();
    EXPECT_TRUE(root.Find("Container/VideoButton")->ActiveSelf());
    EXPECT_TRUE(root.Find("Container/Info")->ActiveSelf());  // the day's first offer explains itself

    alert->VideoButtonAction();
    ASSERT_TRUE(alert->VideoPlaying());
    alert->OnAlertClicked();  // a tap under the video does not leave
    rig.network->Finish(true);
    Run(1.5);
    EXPECT_TRUE(alert->DidDoubleCoins());
    EXPECT_EQ(User().CoinData()->Coins(), before + 40);
    EXPECT_EQ(User().CoinData()->DisplayCount(), shown);  // still waiting for the flight
    EXPECT_EQ(Text(root, "Container/Bonus/Coin/Count"), "80");
    EXPECT_FALSE(root.Find("Container/VideoButton")->ActiveSelf());
    EXPECT_EQ(User().AdData()->LevelCoinsAdData()->WatchedCount(), 1);
    alert->VideoButtonAction();  // one doubling per win
    EXPECT_FALSE(alert->VideoPlaying());

    alert->OnAlertClicked();
    Run(2.0);
    EXPECT_EQ(User().CoinData()->Coins(), before + 40);
    EXPECT_EQ(User().CoinData()->DisplayCount(), User().CoinData()->Coins());
    EXPECT_EQ(User().CoinData()->WaitingRewards(), 0u);

    // The next win the same day offers the video without its hint.
    std::vector<RewardPtr> again;
    auto* second = GameSuccessAlert::Create(Won(10, again), again, true);
    Show(second);
    EXPECT_FALSE(second->GetObject().Find("Container/Info")->ActiveSelf());
    rig.network->Finish(false);
}

TEST_F(LevelOffers, ASkippedDoubleCoinsVideoPaysNothingAndKeepsTheOffer) {
    std::vector<RewardPtr> granted;
    auto gameData = Won(40, granted);
    const int before = User().CoinData()->Coins();
    auto* alert = GameSuccessAlert::Create(gameData, granted, true);
    Show(alert);
    alert->VideoButtonAction();
    rig.network->Finish(false);
    Run(1.0);
    EXPECT_FALSE(alert->DidDoubleCoins());
    EXPECT_EQ(User().CoinData()->Coins(), before);
    EXPECT_EQ(Text(alert->GetObject(), "Container/Bonus/Coin/Count"), "40");
    EXPECT_TRUE(alert->GetObject().Find("Container/VideoButton")->ActiveSelf());
    EXPECT_TRUE(alert->IsEnabled());
}

TEST_F(LevelOffers, AFreeBoosterVideoStartsTheLevelOnceWithOneVideoBoosterAndHoldsTheControlsMeanwhile) {
    auto gameData = LevelLauncher::MakeGameData(kLevel);
    auto* alert = GameStartAlert::Create(gameData);
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->IsVideoOffered());
    int plays = 0;
    Object& listener = w.world.CreateObject("Listener");
    alert->OnGameStartAlertDidPlay.Add(&listener, [&](std::shared_ptr<GameData>) { ++plays; });
    Show(alert);
    alert->VideoAction();
    rig.network->Finish(true);
    Run(1.0);
    ASSERT_TRUE(alert->IsShowingVideoReward());
    EXPECT_FALSE(alert->IsEnabled());  // the video's close does not hand the controls back
    alert->PlayAction();
    Back();
    EXPECT_EQ(plays, 0);
    Run(3.0);
    EXPECT_EQ(plays, 1);
    ASSERT_EQ(gameData->PreBoosters().size(), 1u);
    const PreBooster& won = gameData->PreBoosters().front();
    EXPECT_TRUE(won.IsVideo);
    EXPECT_FALSE(IsChargedFromStock(won));
    EXPECT_EQ(User().AdData()->BoosterVideoAdData()->WatchedCount(), 1);
    Run(4.0);
    EXPECT_EQ(plays, 1);
}

TEST_F(LevelOffers, WithoutLivesTheFreeBoosterVideoOpensTheLifeShopInstead) {
    while (User().LivesData()->Use()) {
    }
    ASSERT_FALSE(User().LivesData()->CanStartLevel());
    auto* alert = GameStartAlert::Create(LevelLauncher::MakeGameData(kLevel), true);
    Show(alert);
    alert->VideoAction();
    Run(1.0);
    EXPECT_FALSE(alert->VideoPlaying());
    EXPECT_NE(One<LifeShopAlert>(), nullptr);
}

TEST_F(LevelOffers, NoFreeBoosterIsOfferedBelowTheVideoLevelOrAfterTheDaysVideos) {
    auto gameData = LevelLauncher::MakeGameData(kLevel);
    VideoAdData& record = *User().AdData()->BoosterVideoAdData();
    for (int i = 0; i < record.WatchLimited() && i < 100; ++i) {
        record.DidWatchCompleted();
    }
    EXPECT_FALSE(GameStartAlert::OfferBoosterVideo(gameData.get()));
    auto* alert = GameStartAlert::Create(gameData);
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(alert->IsVideoOffered());
    EXPECT_FALSE(alert->GetObject().Find("Container/VideoButton")->ActiveSelf());
}

TEST_F(LevelOffers, TheContinueCarouselShowsTheRunningOffersAndPagesBetweenThem) {
    using P = IAPProductID;
    auto* bare = PlayOnAlert::Create(LevelLauncher::MakeGameData(kLevel), 1);
    ASSERT_NE(bare->PromotionLayer(), nullptr);
    EXPECT_EQ(bare->PromotionLayer()->NumberOfProduct(), 0);
    EXPECT_FALSE(bare->PromotionLayer()->GetObject().ActiveSelf());
    bare->GetObject().Destroy();

    RunOffers(true, true);
    auto* alert = PlayOnAlert::Create(LevelLauncher::MakeGameData(kLevel), 1);
    Show(alert);
    IAPPromotionLayer& carousel = *alert->PromotionLayer();
    EXPECT_EQ(Ids(carousel.ProductPanels()), (std::vector<P>{P::SpecialOffer_1, static_cast<P>(41)}));
    EXPECT_EQ(carousel.DotCount(), 2);
    EXPECT_EQ(carousel.CurrentProduct(), 0);
    Run(5.2);  // a page every 5 s after the rows came back
    EXPECT_EQ(carousel.CurrentProduct(), 1);
    Run(5.7);
    EXPECT_EQ(carousel.CurrentProduct(), 0);
    carousel.ScrollToProduct(-1, true);  // out of range on either side: nothing
    carousel.ScrollToProduct(2, true);
    EXPECT_EQ(carousel.CurrentProduct(), 0);
}

TEST_F(LevelOffers, APiggyBoughtInTheCarouselPaysItsCoinsOnceAndLeavesTheCarousel) {
    RunOffers(true, true);
    auto gameData = LevelLauncher::MakeGameData(kLevel);
    auto* alert = PlayOnAlert::Create(gameData, 1);
    Show(alert);
    IAPPromotionLayer& carousel = *alert->PromotionLayer();
    ProductPanel* piggyRow = carousel.ProductPanels().back();
    const int saved = User().PayData()->PiggyBankData()->CurrentCoins();
    const int before = User().CoinData()->Coins();
    carousel.OnPurchaseProduct(piggyRow->Product());
    EXPECT_TRUE(carousel.IsPurchasing());
    Run(6.0);  // neither paging nor the 0.7 s timers hand the rows back while the store answers
    EXPECT_TRUE(carousel.IsPurchasing());
    EXPECT_FALSE(piggyRow->BuyButton()->IsEnabled());

    Deliver("loftbook.piggybank_1");
    Run(1.0);
    ASSERT_NE(alert->OpenPurchaseAlert(), nullptr);
    EXPECT_FALSE(carousel.IsPurchasing());
    EXPECT_EQ(User().CoinData()->Coins(), before + saved);
    EXPECT_FALSE(User().PayData()->PiggyBankData()->IsActive());
    EXPECT_EQ(carousel.NumberOfProduct(), 1);  // the special offer alone
    EXPECT_EQ(carousel.DotCount(), 0);
    EXPECT_GT(gameData->PaidInUSD, 0.0f);
    alert->OpenPurchaseAlert()->CloseButtonAction();
    Run(1.0);
    EXPECT_EQ(User().CoinData()->DisplayCount(), User().CoinData()->Coins());
    // Delivered again, the order pays nothing more.
    Deliver("loftbook.piggybank_1");
    Run(1.0);
    EXPECT_EQ(User().CoinData()->Coins(), before + saved);
}

TEST_F(LevelOffers, ACancelledCarouselPurchaseShowsTheCancelAndHandsTheRowsBack) {
    RunOffers(true, false);
    auto* alert = PlayOnAlert::Create(LevelLauncher::MakeGameData(kLevel), 1);
    Show(alert);
    IAPPromotionLayer& carousel = *alert->PromotionLayer();
    ASSERT_EQ(carousel.NumberOfProduct(), 1);
    EXPECT_EQ(carousel.DotCount(), 0);
    carousel.OnPurchaseProduct(carousel.ProductPanels().front()->Product());
    Cancel("loftbook.specialoffer_1");
    Run(1.0);
    ASSERT_NE(alert->OpenPurchaseAlert(), nullptr);
    EXPECT_FALSE(alert->OpenPurchaseAlert()->PurchaseResult());
    EXPECT_FALSE(carousel.IsPurchasing());
    EXPECT_TRUE(carousel.ProductPanels().front()->BuyButton()->IsEnabled());
    EXPECT_FALSE(carousel.IsAutoScrolling());  // one offer never pages
}

TEST_F(LevelOffers, TheCoinShopPutsTheRunningOfferFirstAndTheSpecialOfferBeforeThePiggy) {
    using P = IAPProductID;
    RunOffers(false, true);
    auto* shop = CoinShopAlert::Create(TAPayScene::MainCoinStore, nullptr, false);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->OfferPanel(), nullptr);
    EXPECT_EQ(shop->OfferPanel()->PanelType(), ProductPanelType::PiggyBank);
    EXPECT_EQ(Ids(shop->ActiveBundlePanels()), (std::vector<P>{P::Package_1}));
    shop->GetObject().Destroy();
    Frames(1);

    RunOffers(true, false);
    shop = CoinShopAlert::Create(TAPayScene::MainCoinStore, nullptr, false);
    ASSERT_NE(shop->OfferPanel(), nullptr);
    EXPECT_EQ(shop->OfferPanel()->PanelType(), ProductPanelType::SpecialOffer);
    EXPECT_EQ(shop->OfferPanel()->GetObject().SiblingIndex(), 0);
    shop->MorePanelAction();
    Seconds(2.0f);
    EXPECT_EQ(shop->ActiveBundlePanels().size(), 6u);
    EXPECT_EQ(shop->OfferPanel()->GetObject().SiblingIndex(), 0);  // still in front of the bundles
}

}  // namespace
}  // namespace lb
