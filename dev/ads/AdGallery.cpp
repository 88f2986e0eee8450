// Gallery entry "ads": the popups and screens around rewarded videos over a level of the running game: the
// continue offer with its video, the success popup's double-coins video, the start popup's free booster, the running
// offers in the continue popup's carousel and the coin shop, the stand-in
// video and interstitial, both personalised-ads variants, the privacy popup and the coin shop's no-ads strip.

#include <memory>
#include <string>

#include "app/Host.h"
#include "bake/Raster.h"
#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/OfferRows.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "framework/localization/LanguageManager.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/ui/SystemDialogLayer.h"
#include "framework/ui/VTButton.h"
#include "gallery/SceneHost.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/level/alerts/GameSuccessAlert.h"
#include "puzzle/level/alerts/PlayOnAlert.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "services/ads/AdData.h"
#include "services/ads/AdVideoScreen.h"
#include "services/ads/AlertVideoButton.h"
#include "services/ads/PersonalizedAdsAlert.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel = 30;

void Run(Host& host, double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) {
        host.Step(kFrame);
    }
}

void Save(GalleryContext& context, Host& host, const std::string& name) {
    auto pixels = host.Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, "gallery ads", "the frame could not be read back");
        return;
    }
    context.save(name, Image{pixels->width, pixels->height, std::move(pixels->rgba)});
}

void DrawAds(GalleryContext& context) {
    std::string error;
    auto host = MakeSceneHost(glm::vec2(context.screenWidth, context.screenHeight), &error);
    if (!host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery ads", "no offscreen drawing surface: " + error);
        return;
    }
    host->Attach(CreateGameApp(*host));
    Run(*host, 3.0);
    for (double t = 0.0; LoadingScene::Instance().IsTransitioning() && t < 10.0; t += kFrame) {
        host->Step(kFrame);
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!user) {
        Diagnostics::Report(ProblemKind::Logic, "gallery ads", "the game did not load its records");
        return;
    }
    LanguageManager::ChangeGameLanguage(GalleryLanguage(context.language));
    user->SetUnlockedLevelID(kLevel);  // videos are offered from here on
    auto gameData = LevelLauncher::MakeGameData(kLevel);
    if (!gameData || !LevelLauncher::ReplaceGameScene(gameData)) {
        Diagnostics::Report(ProblemKind::Logic, "gallery ads", "the level scene did not open");
        return;
    }
    Run(*host, 4.5);
    if (!GameScene::Current()) {
        Diagnostics::Report(ProblemKind::Logic, "gallery ads", "the level scene did not open");
        return;
    }
    auto shoot = [&](const char* name, VTAlertBase* alert, double seconds) {
        if (!alert) {
            Diagnostics::Report(ProblemKind::MissingAsset, "gallery ads", std::string("no popup for ") + name);
            return;
        }
        alert->ShowInNode(GameScene::Current()->GameAlertContainer());
        Run(*host, seconds);
        Save(context, *host, name);
        alert->GetObject().Destroy();
        Run(*host, kFrame);
    };
    // Out of moves, as the scene shows it: the side panels make way for June beside the popups.
    GameScene::Current()->ShowSidePanels(false);
    Run(*host, 0.5);
    // The first video of a fresh install is the consent question; a second run has a video ready.
    shoot("play-on-video", PlayOnAlert::Create(gameData, 1, PlayOnVideoType::Single), 2.0);
    shoot("play-on-video-chain", PlayOnAlert::Create(gameData, 1, PlayOnVideoType::Multiple), 2.0);
    // The chain after its first video: the track with the first reward ticked and the next one lit.
    user->AdData()->SetPlayOnVideoType(PlayOnVideoType::Multiple);
    if (PlayOnAlert* chain = PlayOnAlert::Create(gameData, 1, PlayOnVideoType::Multiple)) {
        chain->ShowInNode(GameScene::Current()->GameAlertContainer());
        Run(*host, 2.0);
        chain->VideoAction();
        Run(*host, 0.5);
        if (auto* dialogs = dynamic_cast<SystemDialogLayer*>(SystemDialogHost::Instance());
            dialogs && dialogs->Current()) {
            dialogs->Answer(1);
        }
        Run(*host, 2.5);
        if (!chain->IsShowingMultiVideoSet()) {
            Diagnostics::Report(ProblemKind::Logic, "gallery ads", "the first chain video did not open the track");
        }
        Save(context, *host, "play-on-video-chain-watched");
        chain->GetObject().Destroy();
        Run(*host, kFrame);
    }
    gameData->AddBonusCoins(40);
    shoot("success-double-coins", GameSuccessAlert::Create(gameData, {}, true), 1.0);
    // The start popup's free booster: the offer, then the booster a watched video won.
    if (GameStartAlert* start = GameStartAlert::Create(LevelLauncher::MakeGameData(kLevel), true)) {
        start->ShowInNode(GameScene::Current()->GameAlertContainer());
        Run(*host, 1.0);
        Save(context, *host, "start-free-booster");
        start->VideoAction();
        Run(*host, 0.5);
        // A fresh install asks for consent in the video's place; the answer pays as a video would.
        if (auto* dialogs = dynamic_cast<SystemDialogLayer*>(SystemDialogHost::Instance());
            dialogs && dialogs->Current()) {
            dialogs->Answer(1);
        }
        // The video plays to its end before it pays; the won booster then pops in.
        for (double t = 0.0; t < AdVideoScreen::kVideoSeconds + 1.0 && !start->IsShowingVideoReward(); t += kFrame) {
            host->Step(kFrame);
        }
        Run(*host, 0.8);
        if (!start->IsShowingVideoReward()) {
            Diagnostics::Report(ProblemKind::Logic, "gallery ads", "the free-booster video paid nothing");
        }
        Save(context, *host, "start-free-booster-won");
        start->GetObject().Destroy();
        Run(*host, kFrame);
    }
    // The running offers: the continue popup's carousel and the coin shop's first row.
    if (const events::EventContext* offers = offer_rows::Context(*user); offers && DataConfig::Instance()) {
        user->PayData()->SpecialOfferData()->ActiveOffer(*offers, kLevel);
        auto piggy = user->PayData()->PiggyBankData();
        piggy->ActivePiggyBank(DataConfig::Instance()->GetEventConfigs());
        piggy->AddCurrentCoins(piggy->MaxCoins());
        shoot("play-on-offers", PlayOnAlert::Create(LevelLauncher::MakeGameData(kLevel), 1), 1.5);
        shoot("coin-shop-special-offer", CoinShopAlert::Create(TAPayScene::PlayOn, gameData, false), 1.5);
        user->PayData()->SetSpecialOfferData(std::make_shared<events::SpecialOfferData>());
        shoot("coin-shop-piggy-bank", CoinShopAlert::Create(TAPayScene::PlayOn, gameData, false), 1.5);
    }
    using Type = PersonalizedAdsAlert::PersonalizedAdsType;
    shoot("personalised-ads-update", PersonalizedAdsAlert::Create(World::Instance(), Type::Update), 0.6);
    shoot("personalised-ads-ok", PersonalizedAdsAlert::Create(World::Instance(), Type::OK), 0.6);
    shoot("privacy", PrivacyAlert::Create(World::Instance()), 0.6);

    if (Object* banner = TemplateLoader::Instance().Instantiate(
            NoAdsBanner::kAddress, World::Instance(), &GameScene::Current()->GameAlertContainer()->GetObject())) {
        if (auto* strip = banner->Get<NoAdsBanner>()) {
            strip->Init();
        }
        Run(*host, 0.1);
        Save(context, *host, "no-ads-banner");
        banner->Destroy();
        Run(*host, kFrame);
    }

    for (auto [format, name] :
         {std::pair{AdFormat::Video, "video"}, std::pair{AdFormat::Interstitial, "interstitial"}}) {
        AdVideoScreen screen(World::Instance());
        if (!screen.Present(format, {})) {
            Diagnostics::Report(ProblemKind::MissingAsset, "gallery ads", "the stand-in ad did not play");
            continue;
        }
        Run(*host, 1.2);
        Save(context, *host, name);
        screen.Skip();
        Run(*host, kFrame);
    }
}

const GalleryRegistrar kAdGallery("ads", DrawAds);

}  // namespace
}  // namespace lb::dev
