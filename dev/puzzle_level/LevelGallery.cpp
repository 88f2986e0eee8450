// Gallery entry "level": the level scene of the running game with its HUD, and every popup of a level
// over it (start, banner, quit, continue, fail, success) with lifelike figures, at the gallery's screen.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "app/Host.h"
#include "bake/Raster.h"
#include "data/DataManager.h"
#include "data/user/ABTestData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/collect/CollectEventData.h"
#include "events/quest/TreasureQuestData.h"
#include "events/race/RaceChallengeData.h"
#include "framework/localization/LanguageManager.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/time/VTDate.h"
#include "gallery/RaceGallery.h"
#include "gallery/SceneHost.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/alerts/BonusLevelFailAlert.h"
#include "puzzle/level/alerts/BonusLevelStartAlert.h"
#include "puzzle/level/alerts/BuyBoosterAlert.h"
#include "puzzle/level/alerts/GameFailAlert.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/level/alerts/GameStartAlertOneShot.h"
#include "puzzle/level/alerts/GameSuccessAlert.h"
#include "puzzle/level/alerts/LevelCompletedAlert.h"
#include "puzzle/level/alerts/LevelFailAlertOneShot.h"
#include "puzzle/level/alerts/PlayOnAlert.h"
#include "puzzle/level/alerts/QuitLevelAlert.h"
#include "puzzle/level/alerts/UnlockBoosterAlert.h"
#include "puzzle/level/guide/GuideWidgets.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "puzzle/level/hud/BoosterButton.h"
#include "puzzle/level/hud/GameRightUI.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/GuideCfg.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel = 30;
constexpr int kRowColLevel = 9;
constexpr int kBombLevel = 16;
constexpr int kRainbowLevel = 28;

void Run(Host& host, double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) {
        host.Step(kFrame);
    }
}

bool Save(GalleryContext& context, Host& host, const std::string& name) {
    auto pixels = host.Capture();
    if (!pixels) {
        Diagnostics::Report(ProblemKind::Logic, "gallery level", "the frame could not be read back");
        return false;
    }
    context.save(name, Image{pixels->width, pixels->height, std::move(pixels->rgba)});
    return true;
}

// The first main level that `wanted` accepts, as a fresh attempt.
std::shared_ptr<GameData> FirstLevelWhere(const std::function<bool(const GameData&)>& wanted) {
    for (int id = 1; id <= GameScene::kLastMainLevel; ++id) {
        auto gameData = LevelLauncher::MakeGameData(id);
        if (gameData && gameData->Level && gameData->Goal && wanted(*gameData)) {
            return gameData;
        }
    }
    return nullptr;
}

// A single-attempt copy of the main level, carrying the running bowknot event's items.
std::shared_ptr<GameData> OneShotLevel() {
    auto main = LevelLauncher::MakeGameData(kLevel);
    auto level = std::make_shared<Level>(LevelType::OneShot, main->Level->LevelCfg());
    auto data = LevelLauncher::MakeGameData(level);
    data->CollectionType = 1;
    data->CollectionDouble = false;
    return data;
}

// The popup shown over the level, its give-up button tapped `taps` times, each tap bringing the next warning bubble.
template <class Alert>
void ShootBubble(GalleryContext& context, Host& host, const std::string& name, Alert* alert, int taps) {
    if (!alert) {
        Diagnostics::Report(ProblemKind::MissingAsset, "gallery level", "no popup for " + name);
        return;
    }
    alert->ShowInNode(GameScene::Current()->GameAlertContainer());
    Run(host, 0.6);
    for (int tap = 0; tap < taps; ++tap) {
        if constexpr (std::is_same_v<Alert, QuitLevelAlert>) {
            alert->QuitAction();
        } else {
            alert->CloseButtonAction();
        }
        Run(host, 0.8);
    }
    Save(context, host, name);
    alert->GetObject().Destroy();
    Run(host, kFrame);
}

// The main level, not on its first try.
std::shared_ptr<GameData> LaterTry() {
    auto level = LevelLauncher::MakeGameData(kLevel);
    level->IsFirstTry = false;
    return level;
}

// The continue popup of a level that holds `items` of the collect event's theme.
PlayOnAlert* Holding(const std::shared_ptr<GameData>& level, events::CollectEventType theme, int items) {
    PlayOnAlert* alert = PlayOnAlert::Create(level, 2);
    if (alert) {
        events::CollectionData collection(theme, false, 1);
        collection.Report(theme, items);
        alert->SetCollection(collection);
    }
    return alert;
}

// What else a give-up loses with no race round running: the super rainbow alone and beside the collect event's
// items, the paper planes alone, and, in the planes' days, the hangar that the level's planes alone would fill.
void ShootEventBubbles(GalleryContext& context, Host& host, UserData& user) {
    if (events::SuperRainbowData* rainbow = user.SuperRainbowData(); rainbow && !rainbow->IsActive()) {
        rainbow->ActiveNewSuperRainbow();
    }
    auto lit = [] {
        auto level = LaterTry();
        level->IsSuperRainbowActivated = true;
        return level;
    };
    ShootBubble(context, host, "play-on-rainbow-bubble", PlayOnAlert::Create(lit(), 2), 1);
    ShootBubble(context, host, "play-on-rainbow-collect-bubble", Holding(lit(), events::CollectEventType::Bowknot, 3),
                1);
    ShootBubble(context, host, "play-on-rainbow-airplane-bubble", Holding(lit(), events::CollectEventType::Airplane, 3),
                1);
    ShootBubble(context, host, "play-on-airplane-bubble", Holding(LaterTry(), events::CollectEventType::Airplane, 3),
                1);
    if (events::CollectEventData* collect = user.CollectEventData()) {
        const double now = VTDate::Timestamp();
        collect->ActiveNewCollectEvent(events::CollectEventType::Airplane, now, now + 3 * 86400.0);
        if (collect->EventType() == events::CollectEventType::Airplane) {
            ShootBubble(context, host, "play-on-airplane-full-bubble",
                        Holding(LaterTry(), events::CollectEventType::Airplane, collect->NextCollect()), 1);
        }
    }
}

// A race round running, as the level reads it: the warning bubbles that say the player falls behind in the race,
// alone and beside each other thing a give-up loses, on the continue and quit popups.
void ShootRaceBubbles(GalleryContext& context, Host& host, UserData& user) {
    events::RaceChallengeData* race = OpenGalleryRace(user);
    if (race && !race->IsInRaceRound()) {
        race->DidAutoShow();
        race->JoinNextRace();
        race->DidAutoShow();
    }
    if (!race || !race->IsInRaceRound()) {
        Diagnostics::Report(ProblemKind::Logic, "gallery level", "no race round for the warning bubbles");
        return;
    }
    ShootBubble(context, host, "play-on-race-bubble", PlayOnAlert::Create(LaterTry(), 2), 1);
    ShootBubble(context, host, "quit-race-bubble", QuitLevelAlert::Create(LaterTry()), 1);
    ShootBubble(context, host, "play-on-race-collect-bubble", Holding(LaterTry(), events::CollectEventType::Bowknot, 3),
                1);
    ShootBubble(context, host, "play-on-race-airplane-bubble",
                Holding(LaterTry(), events::CollectEventType::Airplane, 3), 1);
    if (events::SuperRainbowData* rainbow = user.SuperRainbowData()) {
        if (!rainbow->IsActive()) {
            rainbow->ActiveNewSuperRainbow();
        }
        auto lit = LaterTry();
        lit->IsSuperRainbowActivated = true;
        ShootBubble(context, host, "play-on-race-rainbow-bubble", PlayOnAlert::Create(lit, 2), 1);
    }
    // A first try's second bubble, after the tulips and coins; a single-attempt level's, after its prize.
    auto firstTry = LevelLauncher::MakeGameData(kLevel);
    firstTry->IsFirstTry = true;
    ShootBubble(context, host, "play-on-first-try-race-bubble", PlayOnAlert::Create(firstTry, 1), 2);
    ShootBubble(context, host, "quit-one-shot-race-bubble", QuitLevelAlert::Create(OneShotLevel()), 2);
    // The treasure quest switched on, as tests and drive do, with a round under way: both at stake at once.
    events::TreasureQuestData* quest = user.TreasureQuestData();
    if (!quest) {
        return;
    }
    user.SetUnlockedLevelID(events::TreasureQuestCfg::kUnlockLevelID);
    if (user.ABTestData()) {
        user.ABTestData()->ResetTag1(ABTestTag::TreasureQuestB_Have);
    }
    quest->SetSwitchForTests(true);
    quest->CheckActive();
    quest->StartChallenge(events::TreasureQuestCfg::kUnlockLevelID);
    if (!quest->IsOpenAndChallenging()) {
        Diagnostics::Report(ProblemKind::Logic, "gallery level", "no treasure quest round for the warning bubbles");
        return;
    }
    ShootBubble(context, host, "play-on-race-quest-bubble", PlayOnAlert::Create(LaterTry(), 2), 1);
    ShootBubble(context, host, "play-on-first-try-race-quest-bubble", PlayOnAlert::Create(firstTry, 1), 2);
    quest->SetSwitchForTests(false);
}

// A finger down at one point of the world and up at another, a frame apart, as on a touch screen.
void Touch(Host& host, glm::vec2 fromWorld, glm::vec2 toWorld) {
    const glm::vec2 from = World::Instance().Screen().WorldToScreen(fromWorld);
    const glm::vec2 to = World::Instance().Screen().WorldToScreen(toWorld);
    host.Step(kFrame, std::vector<HostEvent>{HostEvent{HostEventKind::PointerDown, 0, from, {}}});
    host.Step(kFrame, std::vector<HostEvent>{HostEvent{HostEventKind::PointerMove, 0, to, {}}});
    host.Step(kFrame, std::vector<HostEvent>{HostEvent{HostEventKind::PointerUp, 0, to, {}}});
    host.Step(kFrame);
}

// Does what the tutorial's step on screen asks, where its hand points: a swipe or a tap on the lit cells, a tap on
// the lit booster and then on the board it is used on, or a tap anywhere to read on. False when it waits for the
// board.
bool DoGuidedStep(Host& host, GameScene& scene, LevelGuideLayer& guide) {
    const TilePageLayer& board = *scene.GetTilePageLayer();
    auto cell = [&board](TilePos at) { return board.GetTilePositionToWorldSpace(at.Row, at.Col); };
    if (guide.WaitsForSwap()) {
        const std::vector<TilePos>& tiles = guide.TouchTiles();
        Touch(host, cell(tiles[0]), cell(tiles.size() > 1 ? tiles[1] : tiles[0]));
        return true;
    }
    if (guide.WaitsForTap()) {
        const TilePage& page = *board.TilePage();
        const TilePos middle((page.CurrentRowBegin() + page.CurrentRowEnd()) / 2,
                             (page.CurrentColBegin() + page.CurrentColEnd()) / 2);
        Touch(host, cell(middle), cell(middle));
        return true;
    }
    const GuideStepCfg* step = guide.CurrentStep();
    if (step && step->MaskBooster != 0 && guide.SelectedBoosterType() == BoosterType::None) {
        BoosterButton* button =
            scene.GetGameRightUI()
                ? scene.GetGameRightUI()->GetBoosterButton(static_cast<BoosterType>(step->MaskBooster))
                : nullptr;
        if (!button) {
            return false;
        }
        Touch(host, button->GetObject().WorldPosition(), button->GetObject().WorldPosition());
        return true;
    }
    if (guide.SelectedBoosterType() == BoosterType::Shuffle) {
        Touch(host, board.GetObject().WorldPosition(), board.GetObject().WorldPosition());
        return true;
    }
    return false;
}

// Every level's tutorial, followed as a player does it: each step's words in their bubble beside what it lights,
// once they have printed ("tutorial-15-2": level 15's second step).
void ShootTutorials(GalleryContext& context, Host& host, UserData& user) {
    for (int id = 1; id <= GameScene::kLastMainLevel; ++id) {
        auto gameData = LevelLauncher::MakeGameData(id);
        const LevelCfgPtr cfg = gameData ? gameData->LevelCfg() : nullptr;
        const std::shared_ptr<GuideCfg> guideCfg = cfg ? cfg->GuideCfg() : nullptr;
        if (!guideCfg || !guideCfg->GetGuideStepCfg(1)) {
            continue;
        }
        const std::string prefix = "tutorial-" + std::to_string(id) + "-";
        bool wanted = false;
        for (std::size_t step = 1; step <= guideCfg->GuideStepCfgs.size(); ++step) {
            wanted = wanted || context.Wants(prefix + std::to_string(step));
        }
        if (!wanted) {
            continue;
        }
        user.SetUnlockedLevelID(id);
        if (!LevelLauncher::ReplaceGameScene(gameData)) {
            Diagnostics::Report(ProblemKind::Logic, "gallery level", "level " + std::to_string(id) + " did not open");
            continue;
        }
        double waited = 0.0;
        for (; waited < 10.0 && !(GameScene::Current() && GameScene::Current()->GetGuideLayer()); waited += kFrame) {
            host.Step(kFrame);
        }
        GameScene* scene = GameScene::Current();
        int shown = 0;
        waited = 0.0;
        while (LevelGuideLayer* guide = scene && scene->IsGuiding() ? scene->GetGuideLayer() : nullptr) {
            if (waited > 60.0) {
                Diagnostics::Report(ProblemKind::Logic, "gallery level",
                                    "the tutorial of level " + std::to_string(id) + " does not move on");
                break;
            }
            const GuideContent* content = guide->GetGuideContent();
            const bool showing = !guide->WaitsForSettling() && content && !content->TextPrinting();
            if (showing && guide->Step() != shown) {
                // The shade and the bubble fade in, then the words print.
                shown = guide->Step();
                Run(host, 0.5);
                for (double t = 0.0; content->TextPrinting() && t < 8.0; t += kFrame) {
                    host.Step(kFrame);
                }
                Run(host, 0.3);
                Save(context, host, prefix + std::to_string(shown));
            }
            if (showing && DoGuidedStep(host, *scene, *guide)) {
                waited += 4 * kFrame;
                continue;
            }
            host.Step(kFrame);
            waited += kFrame;
        }
        if (shown == 0) {
            Diagnostics::Report(ProblemKind::Logic, "gallery level",
                                "level " + std::to_string(id) + " showed no tutorial");
        }
    }
}

void DrawLevel(GalleryContext& context) {
    std::string error;
    auto host = MakeSceneHost(glm::vec2(context.screenWidth, context.screenHeight), &error);
    if (!host) {
        Diagnostics::Report(ProblemKind::Logic, "gallery level", "no offscreen drawing surface: " + error);
        return;
    }
    host->Attach(CreateGameApp(*host));
    Run(*host, 3.0);
    // The first scene's switch runs out before the level's starts.
    for (double t = 0.0; LoadingScene::Instance().IsTransitioning() && t < 10.0; t += kFrame) {
        host->Step(kFrame);
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!user) {
        Diagnostics::Report(ProblemKind::Logic, "gallery level", "the game did not load its records");
        return;
    }
    // The popups in the gallery's language.
    LanguageManager::ChangeGameLanguage(GalleryLanguage(context.language));
    // A player well into the game: every booster unlocked, a few in stock, coins for a continue.
    user->SetUnlockedLevelID(kLevel);
    for (BoosterType type : {BoosterType::RowCol, BoosterType::Bomb, BoosterType::Rainbow, BoosterType::Hammer,
                             BoosterType::HammerCross, BoosterType::Shuffle}) {
        user->GetBoosterWithType(type)->Unlock();
    }
    user->CoinData()->Add(1250, true);
    auto gameData = LevelLauncher::MakeGameData(kLevel);
    if (!gameData || !LevelLauncher::ReplaceGameScene(gameData)) {
        Diagnostics::Report(ProblemKind::Logic, "gallery level", "the level scene did not open");
        return;
    }
    Run(*host, 4.5);
    GameScene* scene = GameScene::Current();
    if (!scene) {
        Diagnostics::Report(ProblemKind::Logic, "gallery level", "the level scene did not open");
        return;
    }
    Save(context, *host, "hud");
    // A booster chosen: the shade around the board, the button above it and the sheet with its use, for each of
    // the three, so every booster's use is read in every language.
    const std::pair<BoosterType, const char*> chosen[] = {{BoosterType::Hammer, "booster-chosen"},
                                                          {BoosterType::HammerCross, "booster-chosen-cross-hammer"},
                                                          {BoosterType::Shuffle, "booster-chosen-shuffle"}};
    for (const auto& [type, name] : chosen) {
        BoosterButton* button = scene->GetGameRightUI() ? scene->GetGameRightUI()->GetBoosterButton(type) : nullptr;
        if (!button) {
            continue;
        }
        scene->OnClickBooster(button);
        Run(*host, 0.5);
        Save(context, *host, name);
        scene->CancelSelectedBoosterButton();
        Run(*host, 0.5);
    }
    // A booster not yet open: its tip beside the button says at which level it opens.
    if (GameRightUI* right = scene->GetGameRightUI()) {
        if (BoosterButton* cross = right->GetBoosterButton(BoosterType::HammerCross)) {
            cross->UpdatedBooster(false, true);
            right->BoosterButtonAction(cross);
            Run(*host, 0.5);
            Save(context, *host, "hud-locked-tip");
            right->DismissBoosterLockedTip();
            cross->UpdatedBooster(false, false);
            Run(*host, 0.5);
        }
        // A tap on a booster with none left: the same tip says so.
        right->ShowEmptyTip(BoosterType::Hammer);
        Run(*host, 0.5);
        Save(context, *host, "hud-empty-tip");
        right->DismissBoosterLockedTip();
        Run(*host, 0.5);
    }
    LevelLauncher::ShowNoMoreMatches(*scene);
    Run(*host, 0.5);
    Save(context, *host, "no-more-matches");
    Run(*host, 1.5);

    auto shoot = [&](const char* name, VTAlertBase* alert, double seconds) {
        if (!alert) {
            Diagnostics::Report(ProblemKind::MissingAsset, "gallery level", std::string("no popup for ") + name);
            return;
        }
        alert->ShowInNode(GameScene::Current()->GameAlertContainer());
        Run(*host, seconds);
        Save(context, *host, name);
        alert->GetObject().Destroy();
        Run(*host, kFrame);
    };
    shoot("start", GameStartAlert::Create(LevelLauncher::MakeGameData(kLevel)), 0.6);
    shoot("start-video", GameStartAlert::Create(LevelLauncher::MakeGameData(kLevel), true), 0.6);
    auto firstTryStart = LevelLauncher::MakeGameData(kLevel);
    firstTryStart->IsFirstTry = true;
    shoot("start-first-try", GameStartAlert::Create(firstTryStart, false), 0.6);
    // An early level: its boosters are not open yet, and a tap on one says where it opens (the right-hand one,
    // whose tip would reach the panel's edge).
    if (auto* early = GameStartAlert::Create(LevelLauncher::MakeGameData(2), false)) {
        early->ShowInNode(GameScene::Current()->GameAlertContainer());
        Run(*host, 0.6);
        early->BoosterButtonAction(early->GetBoosterButton(BoosterType::Rainbow));
        Run(*host, 0.5);
        Save(context, *host, "start-locked-tip");
        early->GetObject().Destroy();
        Run(*host, kFrame);
    }
    // The unlock levels of the boosters chosen before a level (rockets, bomb, rainbow): each one's lesson over the
    // darkened popup.
    shoot("start-booster-lesson", GameStartAlert::Create(LevelLauncher::MakeGameData(kRowColLevel), false), 1.2);
    for (int level : {kBombLevel, kRainbowLevel}) {
        shoot(("start-booster-lesson-" + std::to_string(level)).c_str(),
              GameStartAlert::Create(LevelLauncher::MakeGameData(level), false), 1.2);
    }
    // A hard level of the bowknot event in a double period: "x4" with its clock, explained by itself.
    user->AddDoubleReward(30);
    auto tagged = LevelLauncher::MakeGameData(kLevel);
    tagged->Level->LevelDifficulty = LevelDifficulty::Hard;
    tagged->CollectionType = 1;
    tagged->CollectionDouble = true;
    shoot("start-level-tag", GameStartAlert::Create(tagged, false), 1.0);
    // Once explained in the period, the tag shows alone: its clock and time left.
    shoot("start-level-tag-alone", GameStartAlert::Create(tagged, false), 1.0);
    if (auto bonus = FirstLevelWhere([](const GameData& d) { return d.Goal->IsBonusLevel(); })) {
        bonus->CollectionType = 2;
        bonus->CollectionDouble = true;
        shoot("bonus-start-level-tag", BonusLevelStartAlert::Create(bonus), 0.6);
    }
    // A single-attempt level: the first one teaches the ribbon and stars, then the tag of the running event's
    // items; later ones open plainly.
    {
        const double now = VTDate::Timestamp();
        user->CollectEventData()->ActiveNewCollectEvent(events::CollectEventType::Bowknot, now, now + 6 * 86400.0);
        if (auto* lesson = GameStartAlertOneShot::Create(OneShotLevel())) {
            lesson->ShowInNode(GameScene::Current()->GameAlertContainer());
            Run(*host, 1.2);
            Save(context, *host, "start-one-shot-lesson");
            lesson->LevelTagAction();
            Run(*host, 1.0);
            Save(context, *host, "start-one-shot-lesson-tag");
            lesson->GetObject().Destroy();
            Run(*host, kFrame);
        }
        shoot("start-one-shot", GameStartAlertOneShot::Create(OneShotLevel()), 0.8);
        ShootBubble(context, *host, "quit-one-shot-bubble", QuitLevelAlert::Create(OneShotLevel()), 1);
    }
    shoot("buy-booster", BuyBoosterAlert::Create(BoosterType::HammerCross, gameData), 0.6);
    shoot("unlock-booster", UnlockBoosterAlert::Create(BoosterType::Hammer), 0.6);
    for (auto [type, name] :
         {std::pair{BoosterType::RowCol, "unlock-booster-rockets"}, std::pair{BoosterType::Bomb, "unlock-booster-bomb"},
          std::pair{BoosterType::Rainbow, "unlock-booster-rainbow"},
          std::pair{BoosterType::Shuffle, "unlock-booster-shuffle"}}) {
        shoot(name, UnlockBoosterAlert::Create(type), 0.6);
    }
    shoot("banner", LevelCompletedAlert::Create(*gameData), 0.8);
    shoot("quit", QuitLevelAlert::Create(gameData), 0.6);
    // A first try's quit: its badge and words, and the bubble its first quit tap shows.
    auto quitFirstTry = LevelLauncher::MakeGameData(kLevel);
    quitFirstTry->IsFirstTry = true;
    if (QuitLevelAlert* warned = QuitLevelAlert::Create(quitFirstTry)) {
        warned->ShowInNode(GameScene::Current()->GameAlertContainer());
        Run(*host, 0.6);
        Save(context, *host, "quit-first-try");
        warned->QuitAction();
        Run(*host, 0.6);
        Save(context, *host, "quit-first-try-bubble");
        warned->GetObject().Destroy();
        Run(*host, kFrame);
    }
    gameData->IsFirstTry = false;
    // From here on the level is over, as the scene shows it: the side panels out, June beside the popups.
    GameScene::Current()->ShowSidePanels(false);
    Run(*host, 0.5);
    shoot("play-on", PlayOnAlert::Create(gameData, 2), 0.6);
    // One piece of each goal left: the popup says how close it is.
    auto close = LevelLauncher::MakeGameData(kLevel);
    close->IsFirstTry = false;
    for (const GoalItem& item : std::vector<GoalItem>(close->Goal->GoalItems())) {
        close->Goal->CollectGoal(item.Type, item.Count() - 1);
        if (GoalItem* left = close->Goal->GetGoalItem(item.Type)) {
            left->DidCollect(item.Count() - 1);
        }
    }
    shoot("play-on-close", PlayOnAlert::Create(close, 2), 0.6);
    shoot("fail", GameFailAlert::Create(LevelLauncher::MakeGameData(kLevel), false), 0.6);
    shoot("fail-video", GameFailAlert::Create(LevelLauncher::MakeGameData(kLevel), true), 0.6);
    if (auto bonus = FirstLevelWhere([](const GameData& d) { return d.Goal->IsBonusLevel(); })) {
        shoot("bonus-start", BonusLevelStartAlert::Create(bonus), 0.6);
        shoot("bonus-fail", BonusLevelFailAlert::Create(LevelLauncher::MakeGameData(bonus->LevelID())), 0.6);
    } else {
        Diagnostics::Report(ProblemKind::Logic, "gallery level", "no bonus level");
    }
    shoot("fail-one-shot", LevelFailAlertOneShot::Create(kLevel), 0.6);
    // The hard and super hard looks, on the first levels of those kinds.
    for (auto [difficulty, name] :
         {std::pair{LevelDifficulty::Hard, "hard"}, std::pair{LevelDifficulty::SuperHard, "super-hard"}}) {
        auto kind = FirstLevelWhere([d = difficulty](const GameData& g) { return g.Level->LevelDifficulty == d; });
        if (!kind) {
            Diagnostics::Report(ProblemKind::Logic, "gallery level", std::string("no level of kind ") + name);
            continue;
        }
        kind->IsFirstTry = false;
        shoot((std::string("play-on-") + name).c_str(), PlayOnAlert::Create(kind, 3), 0.6);
        shoot((std::string("fail-") + name).c_str(), GameFailAlert::Create(kind, false), 0.6);
    }
    // A first try: its own look, and the bubble its close button shows before the level is lost.
    auto firstTry = LevelLauncher::MakeGameData(kLevel);
    firstTry->IsFirstTry = true;
    shoot("play-on-first-try", PlayOnAlert::Create(firstTry, 1), 0.6);
    ShootBubble(context, *host, "play-on-first-try-bubble", PlayOnAlert::Create(firstTry, 1), 1);
    // The collect event's items on the warning bubble: the theme's item with the level's count, and the event's bar
    // full where they alone would complete its rank.
    if (events::CollectEventData* collect = DataManager::CurrentUser()->CollectEventData(); collect->IsActive()) {
        for (auto [items, name] : {std::pair{3, "play-on-collect-bubble"},
                                   std::pair{collect->NextCollect(), "play-on-collect-full-bubble"}}) {
            auto level = LevelLauncher::MakeGameData(kLevel);
            level->IsFirstTry = false;
            PlayOnAlert* warned = PlayOnAlert::Create(level, 2);
            if (!warned) {
                continue;
            }
            events::CollectionData collection(collect->EventType(), false, 1);
            collection.Report(collect->EventType(), items);
            warned->SetCollection(collection);
            warned->ShowInNode(GameScene::Current()->GameAlertContainer());
            Run(*host, 0.6);
            warned->CloseButtonAction();
            Run(*host, 1.0);
            Save(context, *host, name);
            warned->GetObject().Destroy();
            Run(*host, kFrame);
        }
    } else {
        Diagnostics::Report(ProblemKind::Logic, "gallery level", "no collect event for the warning bubble");
    }
    gameData->AddBonusCoins(24);
    shoot("success", GameSuccessAlert::Create(gameData, {}), 0.8);
    firstTry->AddBonusCoins(24);
    shoot("success-first-try", GameSuccessAlert::Create(firstTry, {}), 0.8);
    // A player's first win, which says what its rewards are for: in the attic every player starts in, tulips;
    // for a player whose way back is the home, stars.
    auto firstWin = LevelLauncher::MakeGameData(1);
    firstWin->IsFirstTry = true;
    if (auto user = DataManager::CurrentUser()) {
        const SceneType wasGoingBack = user->GoBackScene();
        user->SetGoBackScene(SceneType::BrokenRoom);
        shoot("success-first-win", GameSuccessAlert::Create(firstWin, {}), 0.8);
        user->SetGoBackScene(SceneType::Room);
        shoot("success-first-win-home", GameSuccessAlert::Create(firstWin, {}), 0.8);
        user->SetGoBackScene(wasGoingBack);
    }
    // With the double-coins video on offer: its button, and its hint on the day's first win.
    shoot("success-video", GameSuccessAlert::Create(gameData, {}, true), 0.8);
    shoot("success-first-try-video", GameSuccessAlert::Create(firstTry, {}, true), 0.8);
    // The success popup's dismissal, frame by frame: the flights leave, land and the counters count.
    if (GameSuccessAlert* flying = GameSuccessAlert::Create(firstTry, {})) {
        flying->ShowInNode(GameScene::Current()->GameAlertContainer());
        Run(*host, GameSuccessAlert::kReadSeconds);
        flying->OnAlertClicked();
        for (int frame = 1; frame <= 6; ++frame) {
            Run(*host, 0.2);
            Save(context, *host, "success-flight-" + std::to_string(frame));
        }
        Run(*host, 1.0);
    }
    // A player with the merge board open: the level's energy in the row and its counter under the coins, which
    // shows the energy from before the level until the icons land and then counts up.
    if (auto merge = user->MergeData()) {
        merge->SetIsUnlocked(true);
        merge::EnergyData& energy = merge->GetEnergyData();
        energy.Use(energy.RealEnergy() - 57);
        auto won = LevelLauncher::MakeGameData(kLevel);
        won->AddBonusCoins(24);
        energy.Gain(won->EnergyReward().Count());
        shoot("success-energy", GameSuccessAlert::Create(won, {}), 0.8);
        energy.Gain(won->EnergyReward().Count());
        if (GameSuccessAlert* flying = GameSuccessAlert::Create(won, {})) {
            flying->ShowInNode(GameScene::Current()->GameAlertContainer());
            Run(*host, GameSuccessAlert::kReadSeconds);
            flying->OnAlertClicked();
            for (int frame = 1; frame <= 4; ++frame) {
                Run(*host, 0.2);
                Save(context, *host, "success-energy-flight-" + std::to_string(frame));
            }
            Run(*host, 1.0);
        }
    }
    ShootEventBubbles(context, *host, *user);
    ShootRaceBubbles(context, *host, *user);
    ShootTutorials(context, *host, *user);
}

const GalleryRegistrar kLevelGallery("level", DrawLevel);

}  // namespace
}  // namespace lb::dev
