#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "economy/TulipData.h"
#include "economy/shop/IAPPromotionLayer.h"
#include "economy/shop/OfferRows.h"
#include "economy/views/CurrencyPanels.h"
#include "economy/views/TulipPanel.h"
#include "economy_shop/ShopFixture.h"
#include "engine/render/TextureStore.h"
#include "engine/text/TextShaper.h"
#include "engine/text/pango/PangoTextShaper.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "events/EventRecord.h"
#include "events/EventRecords.h"
#include "events/PlayerEventRecords.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "events/challenges/offers/lobby/PiggyBankAlerts.h"
#include "events/collect/CollectEventData.h"
#include "events/sticker/StickerEventData.h"
#include "framework/animation/CollectAnimation.h"
#include "framework/labels/VTLabel.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/PreBooster.h"
#include "puzzle/level/alerts/GameFailAlert.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/level/alerts/GameSuccessAlert.h"
#include "puzzle/level/alerts/PlayOnAlert.h"
#include "puzzle/level/alerts/PlayOnReward.h"
#include "puzzle/level/alerts/RetentionBubble.h"
#include "puzzle/level/hud/BoosterButton.h"
#include "puzzle/level/hud/LevelUi.h"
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

// The first win is where the first rewards are earned: its praise says what they are for where the player goes
// back to (the attic a new player starts in takes tulips, the home takes stars); later wins praise.
TEST_F(LevelOffers, TheFirstWinSaysWhatItsRewardsAreForWhereThePlayerGoesBack) {
    struct Case {
        int level;
        SceneType goBack;
        const char* text;
    };
    for (const Case& c :
         {Case{1, SceneType::BrokenRoom, "Tulips mend the attic, coins buy boosters!"},
          Case{1, SceneType::Room, "Stars build your home, coins buy boosters!"},
          Case{kLevel, SceneType::BrokenRoom, "Lovely work!"}, Case{kLevel, SceneType::Room, "Lovely work!"}}) {
        User().SetGoBackScene(c.goBack);
        auto* alert = GameSuccessAlert::Create(LevelLauncher::MakeGameData(c.level), {}, false);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(Text(alert->GetObject(), "Container/InfoLabel"), c.text)
            << "level " << c.level << " going back to " << static_cast<int>(c.goBack);
        alert->GetObject().Destroy();
        w.Run(1.0f / 60.0f);
    }
}

// A praise too long for one line takes two of about one length, in the game's own fonts: no word is left alone on
// the last line (Russian "бонусов!"), and a praise that fits one line stays on it.
TEST_F(LevelOffers, TheFirstWinsPraiseWrapsIntoEvenLines) {
    HeadlessTextureStore store;
    TextShaperOptions options;
    options.fontFiles = DefaultFontFiles();
    std::string error;
    auto shaper = PangoTextShaper::Create(store, options, &error);
    ASSERT_NE(shaper, nullptr) << error;
    TextShaper::Install(shaper.get());
    // The width of each laid-out line of faces, top to bottom: a line starts where a glyph's middle stands more
    // than half the size below the last.
    const auto lineWidths = [](const TextLayout& layout) {
        std::vector<const GlyphQuad*> faces;
        for (const GlyphQuad& q : layout.quads) {
            if (q.layer == GlyphLayer::Face) {
                faces.push_back(&q);
            }
        }
        const auto middle = [](const GlyphQuad* q) { return (q->corners[0].y + q->corners[3].y) / 2.0f; };
        std::stable_sort(faces.begin(), faces.end(),
                         [&](const GlyphQuad* a, const GlyphQuad* b) { return middle(a) > middle(b) + 1e-3f; });
        std::vector<std::pair<float, float>> spans;
        float last = 0.0f;
        for (const GlyphQuad* q : faces) {
            if (spans.empty() || last - middle(q) > layout.fontSize / 2.0f) {
                spans.emplace_back(q->corners[0].x, q->corners[1].x);
            }
            last = middle(q);
            spans.back() = {std::min(spans.back().first, q->corners[0].x),
                            std::max(spans.back().second, q->corners[1].x)};
        }
        std::vector<float> widths;
        for (const auto& [from, to] : spans) {
            widths.push_back(to - from);
        }
        return widths;
    };
    struct Case {
        VTLanguageType language;
        int level;
        int lines;
    };
    for (const Case& c : {Case{VTLanguageType::Russian, 1, 2}, Case{VTLanguageType::German, 1, 2},
                          Case{VTLanguageType::English, 1, 2}, Case{VTLanguageType::English, kLevel, 1}}) {
        const int lines = c.lines;
        SCOPED_TRACE(VTLanguage::GetCode(c.language) + " level " + std::to_string(c.level));
        languages.SetGameLangauge(c.language);
        auto* alert = GameSuccessAlert::Create(LevelLauncher::MakeGameData(c.level), {}, false);
        ASSERT_NE(alert, nullptr);
        Object* text = alert->GetObject().Find("Container/InfoLabel");
        ASSERT_NE(text, nullptr);
        const TextLayout& layout = text->Get<Label>()->Layout();
        const std::vector<float> widths = lineWidths(layout);
        ASSERT_EQ(static_cast<int>(widths.size()), lines);
        EXPECT_EQ(layout.lineCount, lines);
        EXPECT_FALSE(layout.truncated);
        EXPECT_GE(layout.fontSize, 30.0f);  // the design's floor
        if (lines == 2) {
            EXPECT_GT(widths[1], 0.6f * widths[0]) << widths[0] << " then " << widths[1];
        }
        alert->GetObject().Destroy();
        w.Run(1.0f / 60.0f);
    }
    languages.SetGameLangauge(VTLanguageType::English);
    TextShaper::Install(nullptr);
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
    EXPECT_EQ(Text(root, "Container/Bonus/BonusCoin/Count"), "80");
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
    EXPECT_EQ(Text(alert->GetObject(), "Container/Bonus/BonusCoin/Count"), "40");
    EXPECT_TRUE(alert->GetObject().Find("Container/VideoButton")->ActiveSelf());
    EXPECT_TRUE(alert->IsEnabled());
}

// A room holds no booster pictures when its play button opens the start popup.
TEST_F(LevelOffers, TheLevelPopupsBuildInALobbyThatHoldsNoBoosterPictures) {
    assets.Atlases().Unload(LevelAlert::kBoosterAtlas);
    auto* start = GameStartAlert::Create(LevelLauncher::MakeGameData(kLevel));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsVideoOffered());
    auto* playOn = PlayOnAlert::Create(LevelLauncher::MakeGameData(kLevel), 1);
    ASSERT_NE(playOn, nullptr);
}

// The desktop's stand-in ad speaks the player's language, as the platform's own screen would: its title, note
// and button in every offered language, none left in English.
TEST_F(LevelOffers, TheStandInAdReadsInThePlayersLanguage) {
    const auto words = [this](AdFormat format) {
        AdVideoScreen screen(w.world);
        EXPECT_TRUE(screen.Present(format, {}));
        Object* view = w.world.Find(std::string(AdVideoScreen::kCanvasName) + "/VideoAdScreen", true);
        EXPECT_NE(view, nullptr);
        std::vector<std::string> out;
        for (const char* path : {"Screen/TitleLabel", "NoteLabel", "Skip/ButtonTitle"}) {
            out.push_back(view ? Text(*view, path) : "");
        }
        screen.Skip();
        Run(0.1);
        return out;
    };
    languages.SetGameLangauge(VTLanguageType::French);
    EXPECT_EQ(words(AdFormat::Video),
              (std::vector<std::string>{"Ta récompense arrive\u00a0!",
                                        "Publicité simulée\u00a0: aucune régie publicitaire n’est utilisée, rien ne "
                                        "quitte cet ordinateur.",
                                        "Passer"}));
    EXPECT_EQ(words(AdFormat::Interstitial)[0], "Une petite pause");
    EXPECT_EQ(words(AdFormat::Interstitial)[2], "Fermer");
    languages.SetGameLangauge(VTLanguageType::English);
    const std::vector<std::string> english = words(AdFormat::Video);
    EXPECT_EQ(english[2], "Skip");
    for (VTLanguageType language : VTLanguage::DefaultSupportLanguages()) {
        if (language == VTLanguageType::English) {
            continue;
        }
        languages.SetGameLangauge(language);
        const std::vector<std::string> shown = words(AdFormat::Video);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NE(shown[i], english[i]) << static_cast<int>(language);
            EXPECT_EQ(shown[i].rfind("VideoAd.", 0), std::string::npos) << shown[i];
        }
    }
    languages.SetGameLangauge(VTLanguageType::English);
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

TEST_F(LevelOffers, TheFailPopupsFreeBoosterVideoRetriesOnceWithTheWonBoosterAndTheChosenOnes) {
    User().GetBoosterWithType(BoosterType::RowCol)->Unlock();
    auto gameData = LevelLauncher::MakeGameData(kLevel);
    auto* alert = GameFailAlert::Create(gameData);
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(alert->IsVideoOffered());
    int retries = 0;
    int closes = 0;
    Object& listener = w.world.CreateObject("Listener");
    alert->OnGameFailAlertDidRetry.Add(&listener, [&](std::shared_ptr<GameData> next) {
        ++retries;
        EXPECT_EQ(next, gameData);
    });
    alert->OnGameFailAlertDidDismiss.Add(&listener, [&] { ++closes; });
    Show(alert);
    alert->BoosterButtonAction(alert->GetBoosterButton(BoosterType::RowCol));
    alert->VideoAction();
    rig.network->Finish(true);
    Run(1.0);
    ASSERT_TRUE(alert->IsShowingVideoReward());
    alert->RetryAction();
    alert->CloseButtonAction();
    Back();
    Run(3.0);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(closes, 0);
    const auto& chosen = gameData->PreBoosters();
    EXPECT_EQ(std::count_if(chosen.begin(), chosen.end(), [](const PreBooster& b) { return b.IsVideo; }), 1);
    EXPECT_EQ(std::count_if(chosen.begin(), chosen.end(),
                            [](const PreBooster& b) { return KindOf(b) == BoosterType::RowCol && !b.IsVideo; }),
              1);
    Run(4.0);
    EXPECT_EQ(retries, 1);
}

TEST_F(LevelOffers, WhileTheStickerEventRunsTheStartPopupsDrawTheStickerAWinPaysOnceAndTheFailPopupKeepsIt) {
    Clock().SetUtc(1796896800.0);  // 2026-12-10 10:00, inside the album's calendar window
    events::StickerEventData& sticker = *User().StickerEventData();
    sticker.ActiveNewEvent(1);
    ASSERT_TRUE(sticker.IsActive());
    ASSERT_FALSE(sticker.HasCurrentSticker());
    auto first = LevelLauncher::MakeGameData(kLevel);
    ASSERT_NE(GameStartAlert::Create(first, false), nullptr);
    ASSERT_TRUE(sticker.HasCurrentSticker());
    EXPECT_EQ(first->StickerID, sticker.CurrentStickerID());
    const int drawn = sticker.CurrentStickerID();
    auto again = LevelLauncher::MakeGameData(kLevel);
    ASSERT_NE(GameStartAlert::Create(again, false), nullptr);
    EXPECT_EQ(again->StickerID, drawn);  // not drawn anew while one waits
    auto retry = LevelLauncher::MakeGameData(kLevel);
    ASSERT_NE(GameFailAlert::Create(retry, false), nullptr);
    EXPECT_EQ(retry->StickerID, 0);
    EXPECT_EQ(sticker.CurrentStickerID(), drawn);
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

// Bought in the carousel: the piggy breaks open over the popup instead of the ordinary result, and its tap pays
// the saved coins once.
TEST_F(LevelOffers, APiggyBoughtInTheCarouselBreaksOpenPaysItsCoinsOnceAndLeavesTheCarousel) {
    assets.Atlases().Load(PBRewardAlert::kAtlas);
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
    auto* payout = dynamic_cast<PBRewardAlert*>(alert->OpenResultAlert());
    ASSERT_NE(payout, nullptr);
    EXPECT_EQ(alert->OpenPurchaseAlert(), nullptr);
    EXPECT_FALSE(carousel.IsPurchasing());
    EXPECT_EQ(User().CoinData()->Coins(), before);  // paid by the tap, not by the purchase
    EXPECT_EQ(carousel.NumberOfProduct(), 1);       // the special offer alone
    EXPECT_EQ(carousel.DotCount(), 0);
    EXPECT_GT(gameData->PaidInUSD, 0.0f);
    Run(3.0);
    payout->OnAlertClicked();
    Run(1.0);
    EXPECT_EQ(User().CoinData()->Coins(), before + saved);
    EXPECT_FALSE(User().PayData()->PiggyBankData()->IsActive());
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

// The continue popup's video chain: one popup holds the three videos; each adds its reward on the track.
TEST_F(LevelOffers, TheVideoChainAddsUpInOnePopupAndContinuesWithWhatWasWon) {
    User().AdData()->SetPlayOnVideoType(PlayOnVideoType::Multiple);
    auto gameData = LevelLauncher::MakeGameData(kLevel);
    ASSERT_EQ(PlayOnAlert::VideoTypeFor(gameData.get()), PlayOnVideoType::Multiple);
    auto* alert = PlayOnAlert::Create(gameData, 1, PlayOnVideoType::Multiple);
    std::vector<std::pair<int, std::vector<PlayOnType>>> continued;
    Object& listener = w.world.CreateObject("Listener");
    alert->OnPlayOnAlertDidWatchAd.Add(
        &listener, [&](int moves, std::vector<PlayOnType> fx) { continued.emplace_back(moves, fx); });
    Show(alert);
    Object& root = alert->GetObject();
    EXPECT_TRUE(root.Find("Container/DefaultSet/MultiVideoReward")->ActiveSelf());
    EXPECT_FALSE(root.Find("Container/DefaultSet/SingleVideoReward")->ActiveSelf());
    auto watch = [&] {
        alert->VideoAction();
        ASSERT_TRUE(alert->VideoPlaying());
        rig.network->Finish(true);
        Run(2.0);
    };
    watch();
    EXPECT_TRUE(alert->IsShowingMultiVideoSet());
    EXPECT_EQ(alert->VideoMoves(), 3);
    EXPECT_TRUE(continued.empty());  // the chain stays open for the next video
    Back();
    EXPECT_TRUE(alert->IsShowingMultiVideoSet());  // nor does the back key give up under it
    watch();
    EXPECT_EQ(alert->VideoMoves(), 5);
    EXPECT_TRUE(alert->VideoRewards().empty());
    EXPECT_TRUE(root.Find("Container/MultiVideoSet/MultiVideoButton")->ActiveSelf());
    watch();
    EXPECT_EQ(alert->VideoRewards(), std::vector<PlayOnType>{PlayOnType::Rainbow});
    EXPECT_FALSE(root.Find("Container/MultiVideoSet/MultiVideoButton")->ActiveSelf());
    EXPECT_EQ(root.Find("Container/MultiVideoSet/MultiPlayOnButton")->LocalPosition2D().x, 0.0f);
    alert->MultiPlayOnAction();
    alert->MultiPlayOnAction();
    ASSERT_EQ(continued.size(), 1u);
    EXPECT_EQ(continued[0].first, 5);
    EXPECT_EQ(continued[0].second, std::vector<PlayOnType>{PlayOnType::Rainbow});
    // The chain was the level's one video continue: the next offer has none.
    gameData->PlayOnVideo();
    EXPECT_EQ(PlayOnAlert::VideoTypeFor(gameData.get()), PlayOnVideoType::None);
}

TEST_F(LevelOffers, TheSingleVideoContinuesAtOnceWithTheConfiguredMoves) {
    User().AdData()->SetPlayOnVideoType(PlayOnVideoType::Single);
    auto gameData = LevelLauncher::MakeGameData(kLevel);
    auto* alert = PlayOnAlert::Create(gameData, 1, PlayOnAlert::VideoTypeFor(gameData.get()));
    ASSERT_EQ(alert->VideoType(), PlayOnVideoType::Single);
    int moves = -1;
    Object& listener = w.world.CreateObject("Listener");
    alert->OnPlayOnAlertDidWatchAd.Add(&listener, [&](int m, std::vector<PlayOnType>) { moves = m; });
    Show(alert);
    EXPECT_TRUE(alert->GetObject().Find("Container/DefaultSet/SingleVideoReward")->ActiveSelf());
    alert->VideoAction();
    rig.network->Finish(true);
    Run(1.0);
    EXPECT_EQ(moves, DataConfig::Instance()->GetGameCfg().PlayOnVideoMoves);  // and the popup has gone
}

// Beside a video the coin offer draws its moves only; alone it draws every special of its row.
TEST_F(LevelOffers, TheCoinOfferDrawsItsSpecialsOnlyWhenItStandsAlone) {
    auto gameData = LevelLauncher::MakeGameData(kLevel);
    auto* alone = PlayOnAlert::Create(gameData, PlayOnCfg::kLastID);
    ASSERT_FALSE(alone->Offer().Effects.empty());
    Object& root = alone->GetObject();
    EXPECT_FALSE(root.Find("Container/DefaultSet/VideoButton_1")->ActiveSelf());
    std::vector<PlayOnReward*> drawn;
    root.Find("Container/DefaultSet/PlayOnReward_2")->GetAllInChildren(drawn);
    ASSERT_EQ(drawn.size(), alone->Offer().Effects.size() + 1);
    EXPECT_EQ(drawn[0]->Type(), PlayOnType::Moves);
    EXPECT_EQ(drawn[0]->Count(), alone->Offer().Moves);
    EXPECT_EQ(drawn[1]->Type(), alone->Offer().Effects[0]);
    EXPECT_TRUE(root.Find("Container/DefaultSet/PlayOnReward_2/Plus")->ActiveSelf());

    auto* beside = PlayOnAlert::Create(LevelLauncher::MakeGameData(kLevel), 1, PlayOnVideoType::Single);
    Object& second = beside->GetObject();
    EXPECT_FALSE(second.Find("Container/DefaultSet/PlayOnReward_2")->ActiveSelf());
    auto* coins = second.Find("Container/DefaultSet/PlayOnReward_1")->Get<PlayOnReward>();
    EXPECT_EQ(coins->Type(), PlayOnType::Moves);
    EXPECT_EQ(coins->Count(), beside->Offer().Moves);
}

// Giving up a first try shows what it costs, once more, before the level is lost.
TEST_F(LevelOffers, GivingUpAFirstTryFirstShowsItsBubbleThenGivesUpOnce) {
    auto gameData = LevelLauncher::MakeGameData(kLevel);
    gameData->IsFirstTry = true;
    auto* alert = PlayOnAlert::Create(gameData, 1);
    ASSERT_TRUE(alert->IsFirstTry());
    Object& root = alert->GetObject();
    EXPECT_TRUE(root.Find("AlertRoleNodeFirstTry")->ActiveSelf());
    EXPECT_FALSE(root.Find("AlertRoleNode")->ActiveSelf());
    EXPECT_TRUE(root.Find("Container/OneShotIcon")->ActiveSelf());
    int gaveUp = 0;
    Object& listener = w.world.CreateObject("Listener");
    alert->OnPlayOnAlertDidGiveUp.Add(&listener, [&] { ++gaveUp; });
    Show(alert);
    alert->CloseButtonAction();
    ASSERT_NE(alert->FirstRetention(), nullptr);
    EXPECT_EQ(gaveUp, 0);
    EXPECT_EQ(alert->FirstRetention()->TextKey(), "RetentionBubble.Info_11");
    EXPECT_EQ(alert->FirstRetention()->ShownIcons(), (std::vector<std::string>{"CoinIcon", "TulipIcon"}));
    EXPECT_TRUE(alert->FirstRetention()->GetObject().ActiveSelf());
    alert->CloseButtonAction();  // no quest or race round: nothing more to show
    alert->CloseButtonAction();
    EXPECT_EQ(alert->SecondRetention(), nullptr);
    EXPECT_EQ(gaveUp, 1);

    // A later try with no event running gives up at the first tap.
    auto later = LevelLauncher::MakeGameData(kLevel);
    later->IsFirstTry = false;
    auto* plain = PlayOnAlert::Create(later, 2);
    int plainGaveUp = 0;
    plain->OnPlayOnAlertDidGiveUp.Add(&listener, [&] { ++plainGaveUp; });
    EXPECT_FALSE(plain->GetObject().Find("Container/OneShotIcon")->ActiveSelf());
    Show(plain);
    plain->CloseButtonAction();
    EXPECT_EQ(plain->FirstRetention(), nullptr);
    EXPECT_EQ(plainGaveUp, 1);
}

// The texts of the bubbles: one entry alone or the first two, collected items by their theme.
TEST_F(LevelOffers, ABubbleChoosesItsTextByItsFirstTwoEntries) {
    using R = RentionType;
    events::CollectionData bowknot(events::CollectEventType::Bowknot, false, 1);
    events::CollectionData airplane(events::CollectEventType::Airplane, false, 1);
    struct Case {
        std::vector<RentionType> types;
        const events::CollectionData* collection;
        bool full;
        std::string key;
    };
    const Case cases[] = {
        {{R::Collection}, &bowknot, true, "RetentionBubble.Info_42"},
        {{R::Collection}, &bowknot, false, "RetentionBubble.Info_41"},
        {{R::TreasureQuest, R::Collection}, &bowknot, true, "RetentionBubble.Info_20_41"},
        {{R::Collection, R::RaceChallenge}, &airplane, false, "RetentionBubble.Info_43_50"},
        {{R::TreasureQuest, R::SuperRainbow, R::RaceChallenge}, nullptr, false, "RetentionBubble.Info_20_30"},
    };
    Object& parent = w.world.CreateObject("Parent");
    for (const Case& c : cases) {
        RetentionBubble* bubble = RetentionBubble::Create(c.types, c.collection, c.full, &parent);
        ASSERT_NE(bubble, nullptr);
        bubble->ShowBubble();
        EXPECT_EQ(bubble->TextKey(), c.key);
        EXPECT_LE(bubble->ShownIcons().size(), 2u);  // a third entry shows no icon
        EXPECT_NE(level_ui::Text(c.key), c.key) << "no text for " << c.key;
    }
    auto gameData = LevelLauncher::MakeGameData(kLevel);
    auto* second = FirstTryRetentionBubble::Create({R::TreasureQuest, R::RaceChallenge}, nullptr, gameData, &parent);
    second->ShowBubble();
    EXPECT_EQ(second->TextKey(), "RetentionBubble.Info_20_50");
    auto* race = FirstTryRetentionBubble::Create({R::RaceChallenge}, nullptr, gameData, &parent);
    race->ShowBubble();
    EXPECT_EQ(race->TextKey(), "RetentionBubble.Info_50");
}

// A first try's win offers the video beside its tulips: the tulips show their count, and only the video's
// badge says "x2", beside the coin it doubles, as the day's hint says.
TEST_F(LevelOffers, TheSuccessPopupDoublesOnlyTheCoinsAndTheTulipsShowTheirCount) {
    std::vector<RewardPtr> granted;
    auto gameData = Won(40, granted);
    gameData->IsFirstTry = true;
    const int tulips = gameData->GetLevelTulips();
    ASSERT_GT(tulips, 0);
    auto* alert = GameSuccessAlert::Create(gameData, granted, true);
    Show(alert);
    Object& root = alert->GetObject();
    ASSERT_TRUE(root.Find("Container/RewardAnimationTulip")->ActiveSelf());
    ASSERT_TRUE(root.Find("Container/Info")->ActiveSelf());
    EXPECT_EQ(Text(root, "Container/Info"), level_ui::Text("Success.doubleInfo"));
    EXPECT_EQ(root.Find("Container/RewardAnimationTulip/Count")->Get<VTUILabel>()->Text(), std::to_string(tulips));
    EXPECT_EQ(Text(root, "Container/VideoButton/Badge/Label"), "x2");
    const Object* icon = root.Find("Container/VideoButton/Badge/Icon");
    ASSERT_NE(icon, nullptr);
    const auto* sprite = icon->Get<SpriteImage>();
    ASSERT_TRUE(sprite && sprite->Sprite());
    EXPECT_EQ(sprite->Sprite()->name, root.Find("Container/Bonus/BonusCoin/Icon")->Get<SpriteImage>()->Sprite()->name);
}

// A tap flies the star, the tulips and five coins into the popup's own counters; they count up before the
// popup reports that it has gone. On a first try the tulips are the main reward and the star joins the coins.
TEST_F(LevelOffers, TheSuccessTapFliesEveryRewardToItsCounterBeforeThePopupReports) {
    for (bool firstTry : {true, false}) {
        SCOPED_TRACE(firstTry ? "first try" : "later try");
        std::vector<RewardPtr> granted;
        auto gameData = Won(40, granted);
        gameData->IsFirstTry = firstTry;
        granted.push_back(User().AddReward(std::make_shared<Reward>(RewardType::Star, 1), true));
        granted.push_back(User().AddReward(std::make_shared<Reward>(RewardType::Tulip, 2), true));
        auto* alert = GameSuccessAlert::Create(gameData, granted, false);
        ASSERT_NE(alert, nullptr);
        int dismissed = 0;
        Object& listener = w.world.CreateObject("Listener");
        alert->OnGameSuccessAlertDidDismiss.Add(&listener, [&] { ++dismissed; });
        Show(alert);
        Object& root = alert->GetObject();
        EXPECT_EQ(root.Find("Container/RewardAnimationTulip")->ActiveSelf(), firstTry);
        EXPECT_EQ(root.Find("Container/RewardAnimation")->ActiveSelf(), !firstTry);
        EXPECT_EQ(root.Find("Container/Bonus/BonusStar")->ActiveSelf(), firstTry);
        EXPECT_EQ(root.Find("Container/Bonus/BonusTulip")->ActiveSelf(), !firstTry);
        auto* coins = root.Find("TopUI/CoinPanel")->Get<CoinPanel>();
        const int coinsBefore = coins->ShownCount();
        EXPECT_EQ(coinsBefore, User().CoinData()->DisplayCount());
        // A tap carried over from the board or the skip button, as the summary opens, leaves it on screen.
        alert->OnAlertClicked();
        Run(0.3);
        EXPECT_EQ(dismissed, 0);
        EXPECT_TRUE(alert->IsEnabled());
        Run(GameSuccessAlert::kReadSeconds);

        alert->OnAlertClicked();
        alert->OnAlertClicked();  // a second tap during the dismissal is nothing
        Run(0.3);
        std::vector<CollectAnimation*> flying;
        root.GetAllInChildren(flying);
        EXPECT_EQ(flying.size(), 7u);                 // a star, a tulip and five coins
        EXPECT_EQ(coins->ShownCount(), coinsBefore);  // the counter waits for the landings
        Run(0.9);
        EXPECT_EQ(coins->ShownCount(), User().CoinData()->Coins());
        EXPECT_EQ(root.Find("TopUI/StarPanel")->Get<StarPanel>()->ShownCount(), User().StarData()->Stars());
        EXPECT_EQ(root.Find("TopUI/TulipPanel")->Get<TulipPanel>()->ShownCount(), User().TulipData()->Tulips());
        EXPECT_EQ(dismissed, 0);
        Run(0.3);
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(User().CoinData()->WaitingRewards(), 0u);
        Run(0.5);
    }
}

// A player who reaches the first level with videos can continue with one, however few coins they hold.
TEST_F(LevelOffers, TheContinueVideoIsOfferedFromTheFirstLevelWithVideos) {
    const int first = Config().GetAdCfg().VideoAdsUnlockLevel;
    User().SetUnlockedLevelID(first);
    EXPECT_NE(PlayOnAlert::VideoTypeFor(LevelLauncher::MakeGameData(first).get()), PlayOnVideoType::None);
}

// "So close" is said only when little is left to collect: a share of a long goal counts only while it is a handful.
TEST(PlayOnInfo, SaysSoCloseOnlyWhenLittleIsLeft) {
    struct Case {
        int start;
        int collected;
        const char* key;
    };
    for (const Case& c : {Case{40, 38, "PlayOn.info"}, Case{40, 32, "PlayOn.info"}, Case{40, 31, "PlayOn.infoFar"},
                          Case{50, 19, "PlayOn.infoFar"}, Case{6, 0, "PlayOn.infoFar"}, Case{6, 3, "PlayOn.info"},
                          Case{200, 169, "PlayOn.infoFar"}, Case{200, 190, "PlayOn.info"}}) {
        auto cfg = std::make_shared<GoalCfg>();
        cfg->MutableGoalItemCfgs().push_back({GoalType::Normal_1, c.start});
        Goal goal;
        goal.Init(cfg);
        goal.CollectGoal(GoalType::Normal_1, c.collected);
        EXPECT_STREQ(PlayOnAlert::InfoKeyFor(goal), c.key) << c.start << " less " << c.collected;
    }
}

// In Arabic a won level's popup reads from the right: its strip of counters (stars, tulips, then the coins at the
// left end), each with its picture at its right end, and its row of rewards, each picture right of its count.
TEST_F(LevelOffers, InArabicTheSuccessPopupReadsFromTheRight) {
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        std::vector<RewardPtr> granted;
        auto* alert = GameSuccessAlert::Create(Won(40, granted), granted, false);
        ASSERT_NE(alert, nullptr);
        Show(alert);
        Object& root = alert->GetObject();
        const auto x = [&root](const char* path) {
            const Object* o = root.Find(path);
            EXPECT_NE(o, nullptr) << path;
            return o ? o->WorldPosition().x : 0.0f;
        };
        const char* where = arabic ? "Ar" : "En";
        EXPECT_EQ(x("TopUI/StarPanel") > x("TopUI/CoinPanel"), arabic) << where;
        EXPECT_EQ(x("TopUI/StarPanel") > x("TopUI/TulipPanel"), arabic) << where;
        for (const char* counter : {"TopUI/StarPanel", "TopUI/TulipPanel", "TopUI/CoinPanel"}) {
            EXPECT_EQ(x((std::string(counter) + "/Icon").c_str()) > x((std::string(counter) + "/CountLabel").c_str()),
                      arabic)
                << where << " " << counter;
        }
        const char* other = root.Find("Container/Bonus/BonusStar")->ActiveSelf() ? "Container/Bonus/BonusStar"
                                                                                 : "Container/Bonus/BonusTulip";
        EXPECT_EQ(x("Container/Bonus/BonusCoin") > x(other), arabic) << where;
        EXPECT_EQ(x("Container/Bonus/BonusCoin/Icon") > x("Container/Bonus/BonusCoin/Count"), arabic) << where;
        alert->GetObject().Destroy();
        Run(0.1);
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

// In Arabic the out-of-moves popup reads from the right too: its coin counter's picture at its right end, and the
// offer's moves, plus and specials from the right.
TEST_F(LevelOffers, InArabicThePlayOnPopupReadsFromTheRight) {
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        auto* alert = PlayOnAlert::Create(LevelLauncher::MakeGameData(kLevel), 2);
        ASSERT_NE(alert, nullptr);
        Show(alert);
        Object& root = alert->GetObject();
        const auto x = [&root](const char* path) {
            const Object* o = root.Find(path);
            EXPECT_NE(o, nullptr) << path;
            return o ? o->WorldPosition().x : 0.0f;
        };
        const char* where = arabic ? "Ar" : "En";
        EXPECT_EQ(x("TopUI/CoinPanel/Icon") > x("TopUI/CoinPanel/CountLabel"), arabic) << where;
        ASSERT_TRUE(root.Find("Container/DefaultSet/PlayOnReward_2/Plus")->ActiveSelf()) << where;
        EXPECT_EQ(x("Container/DefaultSet/PlayOnReward_2/Reward_1") > x("Container/DefaultSet/PlayOnReward_2/Plus"),
                  arabic)
            << where;
        EXPECT_EQ(x("Container/DefaultSet/PlayOnReward_2/Plus") > x("Container/DefaultSet/PlayOnReward_2/Reward_2"),
                  arabic)
            << where;
        alert->GetObject().Destroy();
        Run(0.1);
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

}  // namespace
}  // namespace lb
