#include <gtest/gtest.h>
#include "engine/core/SourceTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <glm/geometric.hpp>

#include "data/DataManager.h"
#include "data/app/AppSettings.h"
#include "data/config/DataConfig.h"
#include "data/user/ABTestData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "engine/input/Input.h"
#include "engine/scene/ScreenSpace.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/collect/CERetentionIcon.h"
#include "events/collect/CollectEventCfg.h"
#include "events/collect/CollectEventData.h"
#include "events/quest/TreasureQuestCfg.h"
#include "events/quest/TreasureQuestData.h"
#include "events/quest/lobby/TQMainAlert.h"
#include "framework/animation/AnimationPools.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/system/VTInAppReview.h"
#include "framework/time/VTDate.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/PreBooster.h"
#include "puzzle/level/alerts/BuyBoosterAlert.h"
#include "puzzle/level/alerts/GameFailAlert.h"
#include "puzzle/level/alerts/GameSuccessAlert.h"
#include "puzzle/level/alerts/PlayOnAlert.h"
#include "puzzle/level/alerts/QuitLevelAlert.h"
#include "puzzle/level/alerts/RetentionBubble.h"
#include "puzzle/level/hud/BoosterButton.h"
#include "puzzle/level/hud/BoosterLockedTip.h"
#include "puzzle/level/hud/GameLeftUI.h"
#include "puzzle/level/hud/GameRightUI.h"
#include "puzzle/level/hud/UseBoosterLayer.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/level/scene/LevelBoard.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/board/MatchMatrixHint.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/view/BoardView.h"
#include "puzzle/play/view/BonusEffectTrail.h"
#include "puzzle_level/LevelSceneFixture.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/analytics/TAManager.h"
#include "services_ads/AdFixture.h"

namespace lb {
namespace {

std::string ReadLevel(const char* name) {
    std::ifstream in(std::filesystem::path(::lb::SourceTreeDir()) / "tests/data/puzzle_controller" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the level ends the game reports, each as its properties by key.
class LevelEndRecorder final : public AnalyticsBackend {
  public:
    explicit LevelEndRecorder(std::vector<std::map<std::string, AnalyticsValue>>& ends) : _ends(ends) {}
    void Track(const std::string& eventName, const AnalyticsProperties& properties) override {
        if (eventName == TAManager::TA_EVENT_LEVEL_END) {
            _ends.emplace_back(properties.begin(), properties.end());
        }
    }
    void SetUserProperties(const AnalyticsProperties&) override {}
    void SetOnceUserProperties(const AnalyticsProperties&) override {}
    void AddUserProperties(const AnalyticsProperties&) override {}
    std::string DistinctId() const override { return "test"; }

  private:
    std::vector<std::map<std::string, AnalyticsValue>>& _ends;
};

// The game's records and services over a test world, with the level scene registered and a test level
// opened through the same switch the lobby's play button uses.
class LevelSceneTest : public test::LevelSceneFixture {
  protected:
    LevelSceneTest() {
        TAManager::SetInstance(&analytics);
        TAManager::AppLaunch(false, 1, 1, 0);
    }
    ~LevelSceneTest() override { TAManager::SetInstance(nullptr); }

    // One reported level end's figure, or -1 when it was left out.
    int64_t Reported(std::size_t end, const char* key) const {
        if (end >= levelEnds.size() || !levelEnds[end].contains(key)) {
            return -1;
        }
        const AnalyticsValue& value = levelEnds[end].at(key);
        return std::holds_alternative<bool>(value) ? std::get<bool>(value) : std::get<int64_t>(value);
    }

    std::vector<std::map<std::string, AnalyticsValue>> levelEnds;
    TAManager analytics{std::make_unique<LevelEndRecorder>(levelEnds)};

    // The plain test board; `goals` replaces its goals (type=count joined by #).
    std::shared_ptr<GameData> MakeLevel(const std::string& goals = "", int levelId = 1) {
        std::string text = ReadLevel("plain_board.json");
        if (!goals.empty()) {
            const std::string old = "\"6\":\"1=12#3=12\"";
            text.replace(text.find(old), old.size(), "\"6\":\"" + goals + "\"");
        }
        auto cfg = std::make_shared<LevelCfg>(levelId, text, LevelType::Main);
        return LevelLauncher::MakeGameData(cfg);
    }

    // Plays moves until the level leaves play (won, out of moves or failed).
    void PlayUntilTheEnd(GameScene& scene) {
        for (int move = 0; move < 60 && scene.GameData()->Status == GameStatus::Playing; ++move) {
            RunUntil([&] { return scene.IsTouchEnabled() && !scene.GetTilePageLayer()->IsRepairingElements(); });
            if (scene.GameData()->Status != GameStatus::Playing || !PlayOneMove(scene)) {
                break;
            }
            w.Run(0.3f);
        }
    }

    // Opens the level and runs until play starts.
    GameScene* Open(std::shared_ptr<GameData> gameData) {
        EXPECT_TRUE(LevelLauncher::ReplaceGameScene(gameData));
        for (int frame = 0; frame < 600; ++frame) {
            w.Run(1.0f / 60.0f);
            if (GameScene* scene = GameScene::Current(); scene && scene->IsTouchEnabled()) {
                return scene;
            }
        }
        return nullptr;
    }

    // The first object in the board's flight layer that `is` picks, or none.
    static Object* InFlight(GameScene& scene, const std::function<bool(Object&)>& is) {
        Object& flights = scene.GetTilePageLayer()->GetObject().Get<BoardView>()->FlightLayerObject();
        for (std::size_t i = 0; i < flights.ChildCount(); ++i) {
            if (is(flights.Child(i))) {
                return &flights.Child(i);
            }
        }
        return nullptr;
    }

    // The bonus phase turns the moves left into specials, one after another.
    static void StartBonusMoves(GameScene& scene, int moves) {
        scene.GameData()->Moves = moves;
        scene.GameData()->Status = GameStatus::BonusEffect;
        ASSERT_TRUE(scene.BonusRemainMoves());
    }

    // One move the board offers, played through the scene's touch handling.
    static bool PlayOneMove(GameScene& scene) {
        TilePageLayer& board = *scene.GetTilePageLayer();
        TilePage& page = *board.TilePage();
        page.CheckMovable();
        MatchHintPtr hint = page.GetMatchHintsCount() > 0 ? page.GetMatchHint() : nullptr;
        if (!hint || !hint->ExchangeElement) {
            return false;
        }
        const glm::vec2 from = board.GetTilePositionToWorldSpace(hint->MatchElement->Row(), hint->MatchElement->Col());
        const glm::vec2 to =
            board.GetTilePositionToWorldSpace(hint->ExchangeElement->Row(), hint->ExchangeElement->Col());
        scene.BoardTouchBegan(from);
        scene.BoardTouchMoved(to);
        scene.BoardTouchEnded(to);
        return true;
    }
};

// A single goal sits on a card cut to it, not on a tall card left mostly empty; two goals and the bonus coins
// take the whole card.
TEST_F(LevelSceneTest, TheGoalsCardFitsASingleGoalAndTheBonusCoinsTakeTheWholeCard) {
    GameScene* scene = Open(LevelLauncher::MakeGameData(17));  // books alone
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GameData()->Goal->GoalItems().size(), 1u);
    const Object* card = scene->GetGameLeftUI()->GetObject().Find("LeftPanel/GoalBg");
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->Size().y, GameLeftUI::kOneGoalCardHeight);
    scene->GetGameLeftUI()->ShowBonusCoinsInfo(0);
    EXPECT_GT(card->Size().y, GameLeftUI::kOneGoalCardHeight + 100.0f) << "the template's whole card";
}

TEST_F(LevelSceneTest, QuittingBeforeTheFirstMoveGivesThePlacedBoosterBackAndCostsNoLife) {
    auto user = DataManager::CurrentUser();
    user->AddBooster(BoosterType::Bomb, 3);
    auto gameData = MakeLevel();
    gameData->PreBoosters().push_back(MakePreBooster(BoosterType::Bomb));
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(gameData->PreBoosters()[0].HasBeenUsed);
    EXPECT_EQ(user->GetBoosterWithType(BoosterType::Bomb)->Count(), 2);

    w.world.GetInput().KeyDown(Key::Back);
    w.Run(1.0f / 60.0f);
    EXPECT_EQ(scene->ReturnSource(), MainSource::PuzzleQuit);
    EXPECT_EQ(scene->RecordedResults(), 0);
    EXPECT_EQ(user->GetBoosterWithType(BoosterType::Bomb)->Count(), 3);
    EXPECT_EQ(user->LivesData()->Lives(), 5);
    EXPECT_FALSE(user->LivesData()->NeedCostLife());
}

TEST_F(LevelSceneTest, TwoFreeMoveBoostersFlyASecondApartAndEachAddsThreeMovesWhenItLands) {
    auto gameData = MakeLevel();
    const int moves = gameData->Moves;
    gameData->PreBoosters().push_back(MakePreBooster(BoosterType::Add3Moves));
    gameData->PreBoosters().push_back(MakePreBooster(BoosterType::Add3Moves));
    // Play starts 2 s after the placement begins: the first icon (1.1 s) has landed, the second flies.
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(gameData->Moves, moves + GameScene::kAddMovesCount);
    // The second is on its way, in full view.
    Object* flying = scene->GameUIContainer()->GetObject().Find("AddMoves");
    ASSERT_NE(flying, nullptr);
    EXPECT_FLOAT_EQ(flying->Get<VTImage>()->Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(flying->Get<VTImage>()->GetOpacityGroup().Alpha(), 1.0f);
    RunUntil([&] { return gameData->Moves > moves + GameScene::kAddMovesCount; }, 0.5f);
    EXPECT_EQ(gameData->Moves, moves + 2 * GameScene::kAddMovesCount);
    RunUntil([&] { return !scene->GameUIContainer()->GetObject().Find("AddMoves"); }, 1.0f);
    EXPECT_EQ(scene->GameUIContainer()->GetObject().Find("AddMoves"), nullptr);
}

TEST_F(LevelSceneTest, TheLastMoveOpensOneOfferAndGivingUpRecordsOneLoss) {
    auto user = DataManager::CurrentUser();
    auto gameData = MakeLevel();
    gameData->Moves = 1;
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(PlayOneMove(*scene));
    // The first move puts a life at stake until the level ends.
    RunUntil([&] { return gameData->NeedCostLife; }, 2.0f);
    EXPECT_TRUE(gameData->NeedCostLife);
    EXPECT_TRUE(user->LivesData()->NeedCostLife());
    RunUntil([&] { return scene->OpenAlert() != nullptr; });
    auto* offer = dynamic_cast<PlayOnAlert*>(scene->OpenAlert());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(gameData->Status, GameStatus::Fail);
    EXPECT_EQ(offer->Index(), 1);
    // Further checks of the goals while the offer is open make no second one.
    scene->CheckLevelGoals();
    EXPECT_EQ(scene->OpenAlert(), offer);
    // The side panels make way for June beside the offer, and stay away for the fail popup.
    EXPECT_FALSE(scene->GetGameLeftUI()->IsShown());
    EXPECT_FALSE(scene->GetGameRightUI()->IsShown());

    RunUntil([&] { return offer->IsDidShow(); });
    offer->CloseButtonAction();
    offer->CloseButtonAction();
    RunUntil([&] { return dynamic_cast<GameFailAlert*>(scene->OpenAlert()) != nullptr; });
    ASSERT_NE(dynamic_cast<GameFailAlert*>(scene->OpenAlert()), nullptr);
    EXPECT_FALSE(scene->GetGameLeftUI()->IsShown());
    EXPECT_EQ(scene->RecordedResults(), 1);
    EXPECT_EQ(user->LivesData()->Lives(), 4);
    EXPECT_EQ(gameData->LevelEndStatus, LevelEndStatus::Fail);
    // The loss is reported once, with the offer it saw.
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_EQ(Reported(0, "end_status"), static_cast<int>(LevelEndStatus::Fail));
    EXPECT_EQ(Reported(0, "playon_display"), 1);
    EXPECT_EQ(Reported(0, "playon_num"), -1);
    // A late win check after the recorded loss changes nothing.
    scene->LevelCompleted();
    EXPECT_EQ(scene->RecordedResults(), 1);
    EXPECT_NE(gameData->Status, GameStatus::LevelCompleted);
    EXPECT_EQ(levelEnds.size(), 1u);
}

// A lost level's offer opens without reading a picture atlas: the board brought them, and the offer's atlases
// leave with the level.
TEST_F(LevelSceneTest, TheContinueOffersAtlasesComeWithTheBoardAndLeaveWithTheLevel) {
    std::map<std::string, int> before;
    for (const char* atlas : PlayOnAlert::Atlases()) {
        before[atlas] = assets.Atlases().References(atlas);
    }
    auto gameData = MakeLevel();
    gameData->Moves = 1;
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    const auto loaded = assets.Atlases().LoadedAddresses();
    for (const char* atlas : PlayOnAlert::Atlases()) {
        EXPECT_EQ(assets.Atlases().References(atlas), before[atlas] + 1) << atlas;
    }
    ASSERT_TRUE(PlayOneMove(*scene));
    RunUntil([&] { return scene->OpenAlert() != nullptr; });
    ASSERT_NE(dynamic_cast<PlayOnAlert*>(scene->OpenAlert()), nullptr);
    EXPECT_EQ(assets.Atlases().LoadedAddresses(), loaded);

    scene->GetObject().Destroy();
    w.Run(1.0f / 60.0f);
    for (const char* atlas : PlayOnAlert::Atlases()) {
        EXPECT_EQ(assets.Atlases().References(atlas), before[atlas]) << atlas;
    }
}

TEST_F(LevelSceneTest, AWinIsRecordedOnceAndItsRewardsLandBeforeTheWayBack) {
    auto user = DataManager::CurrentUser();
    const int coinsBefore = user->CoinData()->Coins();
    auto gameData = MakeLevel("1=3");
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    PlayUntilTheEnd(*scene);
    RunUntil([&] { return dynamic_cast<GameSuccessAlert*>(scene->OpenAlert()) != nullptr; }, 30.0f);
    auto* success = dynamic_cast<GameSuccessAlert*>(scene->OpenAlert());
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(scene->RecordedResults(), 1);
    EXPECT_EQ(gameData->Status, GameStatus::Success);
    EXPECT_EQ(gameData->Moves, 0);  // every move left became a bonus special
    EXPECT_EQ(user->UnlockedLevelID(), 2);
    EXPECT_FALSE(user->LivesData()->NeedCostLife());
    // The bonus coins are in the balance at once; the counter waits for the popup.
    EXPECT_EQ(user->CoinData()->Coins(), coinsBefore + gameData->CoinReward().Count());
    EXPECT_TRUE(user->CoinData()->IsDisplayTemp());
    // A loss reported after the win changes nothing.
    scene->GameFail(LevelEndStatus::Fail);
    EXPECT_EQ(scene->RecordedResults(), 1);
    EXPECT_EQ(user->LivesData()->Lives(), 5);

    RunUntil([&] { return success->IsDidShow(); });
    w.Run(GameSuccessAlert::kReadSeconds);
    success->OnAlertClicked();
    RunUntil([&] { return scene->ReturnSource() != MainSource::None; });
    EXPECT_EQ(scene->ReturnSource(), MainSource::PuzzleComplete);
    EXPECT_EQ(user->CoinData()->DisplayCount(), user->CoinData()->Coins());
    EXPECT_EQ(w.world.TimeScale(), 1.0f);
    // One level end, the win, with the coins the level paid, bonus coins included.
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_EQ(Reported(0, "end_status"), static_cast<int>(LevelEndStatus::Success));
    EXPECT_EQ(Reported(0, "coins"), gameData->CoinReward().Count());
    EXPECT_EQ(Reported(0, "level_id"), 1);
}

TEST_F(LevelSceneTest, QuittingAfterAMoveAsksThenCostsALifeAndReturnsAsQuit) {
    auto user = DataManager::CurrentUser();
    auto gameData = MakeLevel();
    gameData->IsFirstTry = true;
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(PlayOneMove(*scene));
    RunUntil([&] { return scene->GameData()->NeedCostLife && scene->IsTouchEnabled(); });
    scene->OnGameSettingsDidQuit();
    auto* quit = dynamic_cast<QuitLevelAlert*>(scene->OpenAlert());
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(scene->GameData()->Status, GameStatus::Paused);
    EXPECT_EQ(w.world.TimeScale(), 0.0f);
    RunUntil([&] { return quit->IsDidShow(); });
    // A first try warns of its tulips and coins first; with no event running the next tap quits.
    ASSERT_TRUE(quit->IsFirstTry());
    quit->QuitAction();
    ASSERT_NE(quit->FirstRetention(), nullptr);
    EXPECT_EQ(quit->FirstRetention()->TextKey(), "RetentionBubble.Info_11");
    EXPECT_EQ(scene->OpenAlert(), quit);
    EXPECT_EQ(scene->RecordedResults(), 0);
    quit->QuitAction();
    auto* fail = dynamic_cast<GameFailAlert*>(scene->OpenAlert());
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(user->LivesData()->Lives(), 4);
    EXPECT_EQ(scene->GameData()->LevelEndStatus, LevelEndStatus::Exit);
    // The popups after a quit run on real time while the level stays frozen.
    EXPECT_EQ(w.world.TimeScale(), 0.0f);
    RunUntil([&] { return fail->IsDidShow(); });
    fail->CloseButtonAction();
    EXPECT_EQ(scene->ReturnSource(), MainSource::PuzzleQuit);
    EXPECT_EQ(scene->RecordedResults(), 1);
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_EQ(Reported(0, "end_status"), static_cast<int>(LevelEndStatus::Exit));
}

// The finger that taps a booster button lifts over the button, not the board: the booster stays chosen
// until a tap on the board uses it.
TEST_F(LevelSceneTest, ATapOnABoosterButtonChoosesItAndATapOnTheBoardUsesIt) {
    auto user = DataManager::CurrentUser();
    user->SetUnlockedLevelID(20);
    user->GetBoosterWithType(BoosterType::Hammer)->Unlock();
    GameScene* scene = Open(MakeLevel("", 20));
    ASSERT_NE(scene, nullptr);
    BoosterButton* hammer = scene->GetGameRightUI()->GetBoosterButton(BoosterType::Hammer);
    ASSERT_NE(hammer, nullptr);
    const int stock = hammer->GetBooster()->Count();
    TilePageLayer& board = *scene->GetTilePageLayer();
    auto tap = [&](glm::vec2 world) {
        Input& input = w.world.GetInput();
        const glm::vec2 at = w.world.Screen().WorldToScreen(world);
        input.PointerDown(0, at);
        w.Run(1.0f / 60.0f);
        input.PointerUp(0, at);
        w.Run(1.0f / 60.0f);
        w.Run(1.0f / 60.0f);
    };
    tap(hammer->GetObject().WorldPosition());
    EXPECT_TRUE(hammer->IsBoosterSelected());
    tap(board.GetTilePositionToWorldSpace(3, 3));
    EXPECT_FALSE(hammer->IsBoosterSelected());
    EXPECT_EQ(hammer->GetBooster()->Count(), stock - 1);
}

// A locked in-level booster shows its tip, 75 to the left of the button, with the level at which it opens; a
// second tap hides it, and a tap on the board closes it too.
TEST_F(LevelSceneTest, ALockedBoosterShowsWhereItOpensBesideItsButtonUntilTappedAgain) {
    DataManager::CurrentUser()->SetUnlockedLevelID(1);
    GameScene* scene = Open(MakeLevel("", 1));
    ASSERT_NE(scene, nullptr);
    GameRightUI& right = *scene->GetGameRightUI();
    BoosterButton* hammer = right.GetBoosterButton(BoosterType::Hammer);
    ASSERT_TRUE(hammer && hammer->IsLocked());
    right.BoosterButtonAction(hammer);
    BoosterLockedTip* tip = right.LockedTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Type(), BoosterType::Hammer);
    const int opens = DataConfig::Instance()->GetBoosterCfg(BoosterType::Hammer)->UnlockLevelID;
    EXPECT_EQ(tip->TipLabel()->TextValue(),
              VTLocalizedText::GetLocalizedStringFormat(BoosterLockedTip::kInfoKey, LocalizedFileTag::Game, opens));
    const glm::vec2 button = right.GetObject().WorldToLocal(hammer->GetObject().WorldPosition());
    EXPECT_NEAR(tip->GetObject().LocalPosition2D().x, button.x - 75.0f, 0.01f);
    EXPECT_FALSE(hammer->IsBoosterSelected());
    Handle<Object> shown(&tip->GetObject());
    right.BoosterButtonAction(hammer);
    EXPECT_EQ(right.LockedTip(), nullptr);
    RunUntil([&] { return !shown; }, 0.5f);
    EXPECT_FALSE(shown);

    right.BoosterButtonAction(hammer);
    ASSERT_NE(right.LockedTip(), nullptr);
    Handle<Object> again(&right.LockedTip()->GetObject());
    const glm::vec2 cell = scene->GetTilePageLayer()->GetTilePositionToWorldSpace(3, 3);
    scene->BoardTouchBegan(cell);
    scene->BoardTouchEnded(cell);
    EXPECT_EQ(right.LockedTip(), nullptr);
    RunUntil([&] { return !again; }, 0.5f);
    EXPECT_FALSE(again);
}

TEST_F(LevelSceneTest, TheHammerHitsACellWithoutSpendingAMoveAndATapOffTheBoardCancelsFree) {
    auto user = DataManager::CurrentUser();
    user->SetUnlockedLevelID(20);
    user->GetBoosterWithType(BoosterType::Hammer)->Unlock();
    auto gameData = MakeLevel("", 20);
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    BoosterButton* hammer = scene->GetGameRightUI()->GetBoosterButton(BoosterType::Hammer);
    ASSERT_NE(hammer, nullptr);
    ASSERT_FALSE(hammer->IsLocked());
    const int stock = hammer->GetBooster()->Count();
    const int moves = gameData->Moves;
    TilePageLayer& board = *scene->GetTilePageLayer();

    Object* column = hammer->GetObject().Parent();
    scene->OnClickBooster(hammer);
    EXPECT_TRUE(hammer->IsBoosterSelected());
    // The HUD darkens, the button stands above the shade and the sheet tells the hammer's use.
    UseBoosterLayer* layer = scene->GetUseBoosterLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->ShownType(), BoosterType::Hammer);
    EXPECT_EQ(hammer->GetObject().Parent(), &layer->RightUI()->GetObject());
    EXPECT_FALSE(scene->GetGameRightUI()->IsEnabled());
    RunUntil([&] { return layer->ShadowOpacity() >= UseBoosterLayer::kShadowOpacity; }, 1.0f);
    EXPECT_FLOAT_EQ(layer->ShadowOpacity(), UseBoosterLayer::kShadowOpacity);
    scene->BoardTouchEnded(board.GetTilePositionToWorldSpace(0, 0) + glm::vec2{-30.0f, 0.0f});
    EXPECT_FALSE(hammer->IsBoosterSelected());
    EXPECT_EQ(hammer->GetBooster()->Count(), stock);
    EXPECT_EQ(hammer->GetObject().Parent(), column);
    EXPECT_TRUE(scene->GetGameRightUI()->IsEnabled());
    RunUntil([&] { return layer->ShadowOpacity() <= 0.0f; }, 1.0f);
    EXPECT_FLOAT_EQ(layer->ShadowOpacity(), 0.0f);

    scene->OnClickBooster(hammer);
    scene->BoardTouchEnded(board.GetTilePositionToWorldSpace(3, 3));
    EXPECT_FALSE(hammer->IsBoosterSelected());
    EXPECT_EQ(hammer->GetBooster()->Count(), stock - 1);
    RunUntil([&] { return !board.IsRepairingElements(); });
    EXPECT_EQ(gameData->Moves, moves);
    EXPECT_FALSE(gameData->NeedCostLife);
}

TEST_F(LevelSceneTest, AnEmptyBoosterOpensTheShopWhichPausesTheLevelAndSellsThree) {
    auto user = DataManager::CurrentUser();
    user->SetUnlockedLevelID(20);
    user->GetBoosterWithType(BoosterType::Hammer)->Unlock();
    user->CostBooster(BoosterType::Hammer, user->GetBoosterWithType(BoosterType::Hammer)->Count());
    user->CoinData()->Add(1000, true);
    auto gameData = MakeLevel("", 20);
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    BoosterButton* hammer = scene->GetGameRightUI()->GetBoosterButton(BoosterType::Hammer);
    scene->OnClickBooster(hammer);
    auto* buy = dynamic_cast<BuyBoosterAlert*>(scene->OpenAlert());
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(hammer->IsBoosterSelected());
    EXPECT_EQ(gameData->Status, GameStatus::Paused);
    RunUntil([&] { return buy->IsDidShow(); });
    const int price = buy->Price();
    buy->BuyAction();
    buy->BuyAction();  // one purchase per opening
    RunUntil([&] { return gameData->Status == GameStatus::Playing; });
    EXPECT_EQ(user->GetBoosterWithType(BoosterType::Hammer)->Count(), BuyBoosterAlert::kBoostersPerPurchase);
    EXPECT_EQ(user->CoinData()->Coins(), 1000 - price);
    EXPECT_EQ(gameData->UsedCoins, price);
    EXPECT_EQ(w.world.TimeScale(), 1.0f);
}

TEST_F(LevelSceneTest, ALevelOfARunningTreasureRoundIsPlayedInTheEveningAndCountsForTheRound) {
    auto user = DataManager::CurrentUser();
    user->ABTestData()->ResetTag1(static_cast<ABTestTag>(events::TreasureQuestData::kABTestTreasureQuestB_Have));
    user->SetUnlockedLevelID(events::TreasureQuestCfg::kUnlockLevelID);
    events::TreasureQuestData* quest = user->TreasureQuestData();
    quest->SetSwitchForTests(true);
    quest->CheckActive();
    ASSERT_TRUE(quest->StartChallenge(user->CurrentLevelID()));
    auto gameData = MakeLevel();
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(gameData->TAEventLevel->TreasureQuest);
    Object* mask = nullptr;
    for (std::size_t i = 0; i < w.world.RootCount(); ++i) {
        if (w.world.Root(i).Name() == "GameLayerBg") {
            mask = w.world.Root(i).Find("Mask");
        }
    }
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_FALSE(quest->QuestRound()->IsLevelPlaying());
    ASSERT_TRUE(PlayOneMove(*scene));
    RunUntil([&] { return gameData->NeedCostLife; }, 2.0f);
    EXPECT_TRUE(quest->QuestRound()->IsLevelPlaying());
}

// A loss in a running quest round plays on the quest's screen first; the fail popup follows once it has gone.
TEST_F(LevelSceneTest, ALostQuestLevelShowsTheFallBeforeTheFailPopup) {
    auto user = DataManager::CurrentUser();
    user->ABTestData()->ResetTag1(static_cast<ABTestTag>(events::TreasureQuestData::kABTestTreasureQuestB_Have));
    user->SetUnlockedLevelID(events::TreasureQuestCfg::kUnlockLevelID);
    events::TreasureQuestData* quest = user->TreasureQuestData();
    quest->SetSwitchForTests(true);
    quest->CheckActive();
    quest->DidGuide();
    ASSERT_TRUE(quest->StartChallenge(user->CurrentLevelID()));
    GameScene* scene = Open(MakeLevel());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(PlayOneMove(*scene));
    w.Run(1.0f);
    scene->GameFail(LevelEndStatus::Fail);
    auto* fall = dynamic_cast<TQMainAlert*>(scene->OpenAlert());
    ASSERT_NE(fall, nullptr);
    EXPECT_TRUE(fall->IsAutoPop());
    EXPECT_TRUE(quest->QuestRound()->IsLevelFailed());
    RunUntil([&] { return fall->IsDidShow(); });
    EXPECT_TRUE(quest->IsSyned());
    fall->OnAlertClicked();
    RunUntil([&] { return dynamic_cast<GameFailAlert*>(scene->OpenAlert()) != nullptr; });
    EXPECT_NE(dynamic_cast<GameFailAlert*>(scene->OpenAlert()), nullptr);
}

// A won quest level: after the success popup the quest's screen plays the jump, then the lobby takes over.
TEST_F(LevelSceneTest, AWonQuestLevelShowsTheJumpBeforeReturningToTheLobby) {
    auto user = DataManager::CurrentUser();
    user->ABTestData()->ResetTag1(static_cast<ABTestTag>(events::TreasureQuestData::kABTestTreasureQuestB_Have));
    user->SetUnlockedLevelID(events::TreasureQuestCfg::kUnlockLevelID);
    events::TreasureQuestData* quest = user->TreasureQuestData();
    quest->SetSwitchForTests(true);
    quest->CheckActive();
    quest->DidGuide();
    ASSERT_TRUE(quest->StartChallenge(user->CurrentLevelID()));
    GameScene* scene = Open(MakeLevel());
    ASSERT_NE(scene, nullptr);
    quest->LevelStart();
    quest->LevelCompleted();
    scene->GameSuccess();
    auto* success = dynamic_cast<GameSuccessAlert*>(scene->OpenAlert());
    ASSERT_NE(success, nullptr);
    RunUntil([&] { return success->IsDidShow(); });
    w.Run(GameSuccessAlert::kReadSeconds);
    success->OnAlertClicked();
    RunUntil([&] { return dynamic_cast<TQMainAlert*>(scene->OpenAlert()) != nullptr; });
    auto* jump = dynamic_cast<TQMainAlert*>(scene->OpenAlert());
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(scene->ReturnSource(), MainSource::None);
    RunUntil([&] { return jump->IsDidShow(); });
    EXPECT_TRUE(quest->IsSyned());
    jump->OnAlertClicked();
    RunUntil([&] { return scene->ReturnSource() != MainSource::None; });
    EXPECT_EQ(scene->ReturnSource(), MainSource::PuzzleComplete);
}

TEST_F(LevelSceneTest, TheLevelBeforeARatingPointShowsNoInterstitialAndAWinReadiesTheReviewSheet) {
    int prepared = 0;
    VTInAppReview::SetHost({[] { return true; }, [&] { ++prepared; }, [] { return false; }});
    const int rateLevel = DataConfig::Instance()->GetGameCfg().RateLevel1;
    GameScene* scene = Open(MakeLevel("", rateLevel - 1));
    ASSERT_NE(scene, nullptr);
    scene->ShowInterstitialAds(false);
    EXPECT_EQ(prepared, 0);
    scene->ShowInterstitialAds(true);
    EXPECT_EQ(prepared, 1);
    VTInAppReview::SetHost({});
}

TEST_F(LevelSceneTest, AWinsInterstitialPointsComeAfterItsBonusMovesAndItsAdIsAskedForBeforeThePopup) {
    // The level before a rating point readies the review sheet where another would ask for an interstitial.
    GameScene* scene = nullptr;
    int asked = 0;
    bool popupMadeFirst = false;
    VTInAppReview::SetHost({[] { return true; },
                            [&] {
                                ++asked;
                                popupMadeFirst = dynamic_cast<GameSuccessAlert*>(scene->OpenAlert()) != nullptr;
                            },
                            [] { return false; }});
    auto gameData = MakeLevel("1=3", DataConfig::Instance()->GetGameCfg().RateLevel2 - 1);
    scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    auto ads = DataManager::CurrentUser()->AdData();
    const int before = ads->InterstitialValue();
    PlayUntilTheEnd(*scene);
    RunUntil([&] { return gameData->Status == GameStatus::BonusEffect; });
    EXPECT_EQ(ads->InterstitialValue(), before);  // won, but the bonus moves still run
    RunUntil([&] { return dynamic_cast<GameSuccessAlert*>(scene->OpenAlert()) != nullptr; }, 30.0f);
    EXPECT_EQ(ads->InterstitialValue(), before + ads->GetInterstitialValue(LevelType::Main, gameData->LevelID(), true));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(popupMadeFirst);
    VTInAppReview::SetHost({});
}

// Level 3 won with three moves left, as the bonus phase's steps time it.
TEST_F(LevelSceneTest, ABonusPhaseTakesTheTimeOfItsSteps) {
    auto gameData = LevelLauncher::MakeGameData(3);
    ASSERT_TRUE(LevelLauncher::ReplaceGameScene(gameData));
    RunUntil([] { return GameScene::Current() != nullptr; });
    GameScene* scene = GameScene::Current();
    ASSERT_NE(scene, nullptr);
    w.Run(3.0f);
    gameData->Moves = 3;
    scene->LevelCompleted();
    float t = 0.0f;
    float bonusAt = -1.0f, movesGoneAt = -1.0f, firedAt = -1.0f, successAt = -1.0f, popupAt = -1.0f;
    for (; t < 30.0f && popupAt < 0.0f; t += 1.0f / 60.0f) {
        w.Run(1.0f / 60.0f);
        if (bonusAt < 0.0f && gameData->Status == GameStatus::BonusEffect) {
            bonusAt = t;
        }
        // The specials are handed to the board to go off one by one: it is busy from then on.
        if (firedAt < 0.0f && bonusAt >= 0.0f && scene->GetTilePageLayer()->IsRepairingElements()) {
            firedAt = t;
        }
        if (movesGoneAt < 0.0f && bonusAt >= 0.0f && gameData->Moves == 0) {
            movesGoneAt = t;
        }
        if (successAt < 0.0f && gameData->Status == GameStatus::Success) {
            successAt = t;
        }
        if (popupAt < 0.0f && dynamic_cast<GameSuccessAlert*>(scene->OpenAlert())) {
            popupAt = t;
        }
    }
    // The banner's 2.5 s, a move turned every 0.15 s, the specials fired 1 s after the last step (1.45 s for
    // three moves) and going off 0.15 s apart with the falls after them, then 0.35 s to the popup.
    EXPECT_NEAR(bonusAt, 2.5f, 0.1f);
    EXPECT_LT(movesGoneAt - bonusAt, 3 * 0.15f + 0.05f);
    EXPECT_NEAR(firedAt - bonusAt, 3 * 0.15f + 1.0f, 0.05f);
    EXPECT_LT(successAt - movesGoneAt, 5.0f);
    EXPECT_NEAR(popupAt - successAt, 0.35f, 0.05f);
}

TEST_F(LevelSceneTest, BonusMovesOfABowknotEventTurnRedPiecesFirst) {
    auto gameData = MakeLevel();
    gameData->CollectionType = static_cast<int>(events::CollectEventType::Bowknot);
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    TilePageLayer& board = *scene->GetTilePageLayer();
    RunUntil([&] { return !board.IsRepairingElements(); });
    ASSERT_TRUE(LevelBoard::GetEffectElements(board).empty());
    std::set<std::pair<int, int>> red;
    for (const ElementDataPtr& piece : LevelBoard::GetNormalElements(board)) {
        if (piece->ElementColor() == ElementColor::Red) {
            red.insert({piece->Row(), piece->Col()});
        }
    }
    ASSERT_GE(red.size(), 3u);
    gameData->Moves = 3;
    gameData->Status = GameStatus::BonusEffect;
    ASSERT_TRUE(scene->BonusRemainMoves());
    RunUntil([&] { return gameData->Moves == 0; }, 0.5f);
    const auto specials = LevelBoard::GetEffectElements(board);
    ASSERT_FALSE(specials.empty());
    for (const ElementDataPtr& special : specials) {
        EXPECT_TRUE(red.contains({special->Row(), special->Col()})) << special->Row() << "," << special->Col();
    }
    // Each move earned five bowknots, times the level's multiple; a skip counts the moves still left the same.
    const events::CollectionData& items = scene->CollectionData();
    w.Run(0.3f);
    EXPECT_EQ(gameData->Moves, 0);
    EXPECT_EQ(LevelBoard::GetEffectElements(board).size(), 3u);
    EXPECT_EQ(items.GetCollectionCount(events::CollectEventType::Bowknot), 3 * 5 * items.Multiple);
    gameData->Moves = 2;
    scene->SkipBonusMovesAction();
    EXPECT_EQ(items.GetCollectionCount(events::CollectEventType::Bowknot), 5 * 5 * items.Multiple);
}

// The last flask's landing sends the snowmen still standing away; the level is won only once they have gone,
// not at the landing while they still stand.
TEST_F(LevelSceneTest, TheLastFlasksLandingWinsTheLevelOnlyAfterTheSnowmenItSendsAwayHaveGone) {
    std::ifstream in(std::filesystem::path(::lb::SourceTreeDir()) / "tests/data/kinds/snowman.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::string goals = "\"6\": \"33=3\"";
    ASSERT_NE(json.find(goals), std::string::npos);
    json.replace(json.find(goals), goals.size(), "\"6\": \"33=1\"");
    GameScene* scene = Open(LevelLauncher::MakeGameData(std::make_shared<LevelCfg>(1, json, LevelType::Main)));
    ASSERT_NE(scene, nullptr);
    TilePageLayer& board = *scene->GetTilePageLayer();
    auto snowmen = [&] {
        int n = 0;
        for (const auto& [key, e] : board.TilePage()->ElementDatas()) {
            n += e && e->ElementType() == ElementType::Snowman && e->Key() == key ? 1 : 0;
        }
        return n;
    };
    ASSERT_EQ(snowmen(), 3);
    ASSERT_TRUE(LevelBoard::UseGameBooster(board, 2, 1, BoosterType::Hammer));  // one flask, all the goal wants
    const GameData& data = *scene->GameData();
    RunUntil([&] { return data.Status != GameStatus::Playing && data.Status != GameStatus::Completed; }, 8.0f);
    EXPECT_EQ(data.Status, GameStatus::LevelCompleted);
    EXPECT_EQ(snowmen(), 0);
}

// A bonus move's trail leaves the moves counter among the panels, over them (with the goal items' flights, not
// under the board's effects), and ends on the piece it turns into a special.
TEST_F(LevelSceneTest, ABonusMovesTrailLeavesTheMovesCounterOverThePanelsAndEndsOnItsPiece) {
    auto gameData = MakeLevel();
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    TilePageLayer& board = *scene->GetTilePageLayer();
    RunUntil([&] { return !board.IsRepairingElements(); });
    Object& flights = board.GetObject().Get<BoardView>()->FlightLayerObject();
    auto trail = [&] { return InFlight(*scene, [](Object& o) { return o.Get<BonusEffectTrail>() != nullptr; }); };
    StartBonusMoves(*scene, 1);
    RunUntil([&] { return trail() != nullptr; }, 0.1f);
    ASSERT_NE(trail(), nullptr);
    EXPECT_EQ(flights.Parent(), scene->GetObject().Find("GameFlights"));  // drawn after the HUD
    Handle<Object> comet = trail();
    const glm::vec2 firstSeen(comet->WorldPosition());
    const glm::vec2 counter = scene->GetGameLeftUI()->GetMoveLabelPosition();
    w.Run(0.3f);
    ASSERT_TRUE(comet);
    const auto specials = LevelBoard::GetEffectElements(board);
    ASSERT_EQ(specials.size(), 1u);
    const glm::vec2 cell = board.GetTilePositionToWorldSpace(specials[0]->Row(), specials[0]->Col());
    EXPECT_LT(glm::distance(glm::vec2(comet->WorldPosition()), cell), 0.01f);
    // It left from the counter: at most one frame's way off it when first seen.
    EXPECT_LT(glm::distance(firstSeen, counter), glm::distance(cell, counter) * 0.2f);
}

// The bonus phase's specials pay as they go off, each into the level's reward and the player's coins at once;
// a coin flies from the special's cell to the coin counter, which counts it when it lands; a skip takes the
// coins still in the air back to their pool.
TEST_F(LevelSceneTest, ABonusSpecialPaysAsItGoesOffAndItsCoinFliesToTheCounter) {
    auto user = DataManager::CurrentUser();
    auto gameData = MakeLevel();
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    TilePageLayer& board = *scene->GetTilePageLayer();
    RunUntil([&] { return !board.IsRepairingElements(); });
    GameLeftUI& left = *scene->GetGameLeftUI();
    left.ShowBonusCoinsInfo(0);
    // Coins fly with the goal items, over the HUD.
    Object& flights = board.GetObject().Get<BoardView>()->FlightLayerObject();
    EXPECT_EQ(flights.Parent(), scene->GetObject().Find("GameFlights"));
    auto coinsInFlight = [&] {
        Object* container = &flights;
        int n = 0;
        for (std::size_t i = 0; container && i < container->ChildCount(); ++i) {
            auto* node = container->Child(i).Get<AnimationNode>();
            n += node && node->Type() == AnimationType::BonusCoins ? 1 : 0;
        }
        return n;
    };
    gameData->Moves = 2;
    gameData->Status = GameStatus::BonusEffect;
    ASSERT_TRUE(scene->BonusRemainMoves());
    RunUntil([&] { return gameData->Moves == 0 && LevelBoard::GetEffectElements(board).size() == 2; }, 0.6f);
    const int reward = gameData->CoinReward().Count();
    const int wallet = user->CoinData()->Coins();
    RunUntil([&] { return coinsInFlight() > 0; }, 1.5f);  // fired 1 s after the last move, one every 0.15 s
    ASSERT_EQ(coinsInFlight(), 1);
    const int paid = gameData->CoinReward().Count() - reward;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(user->CoinData()->Coins() - wallet, paid);
    EXPECT_EQ(left.BonusCoinsCount(), 0);  // not before it lands
    RunUntil([&] { return left.BonusCoinsCount() > 0; }, 1.3f);
    EXPECT_GE(left.BonusCoinsCount(), paid);
    RunUntil([&] { return coinsInFlight() > 0; }, 1.0f);  // the second special's coin
    ASSERT_GT(coinsInFlight(), 0);
    scene->SkipBonusMovesAction();
    EXPECT_EQ(coinsInFlight(), 0);
    w.Run(0.5f);
}

// A bonus coin lands at the panels' scale, a little smaller than it stands on a board of scale 1, whatever
// the board's own scale on that screen.
TEST_F(LevelSceneTest, ABonusCoinLandsAtThePanelsScaleWhateverTheBoardsScale) {
    w.world.Screen().SetScreenSize({1440, 1080});  // panels at 0.8, the board at 0.69 or less
    auto gameData = MakeLevel();
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    ASSERT_FLOAT_EQ(scene->GameUIScale(), 0.8f);
    TilePageLayer& board = *scene->GetTilePageLayer();
    RunUntil([&] { return !board.IsRepairingElements(); });
    GameLeftUI& left = *scene->GetGameLeftUI();
    left.ShowBonusCoinsInfo(0);
    auto coin = [&] {
        return InFlight(*scene, [](Object& o) {
            auto* node = o.Get<AnimationNode>();
            return node && node->Type() == AnimationType::BonusCoins && o.ActiveSelf();
        });
    };
    StartBonusMoves(*scene, 1);
    RunUntil([&] { return coin() != nullptr; }, 2.5f);
    ASSERT_NE(coin(), nullptr);
    float lastSeen = 0.0f;
    RunUntil(
        [&] {
            if (left.BonusCoinsCount() > 0) {
                return true;
            }
            if (Object* o = coin()) {
                lastSeen = o->WorldScale().x;
            }
            return false;
        },
        1.5f);
    ASSERT_GT(left.BonusCoinsCount(), 0);
    EXPECT_NEAR(lastSeen, 0.85f * 0.8f, 0.03f);
}

TEST_F(LevelSceneTest, TheBoardAndPanelsShrinkOnNarrowScreens) {
    GameScene* scene = Open(MakeLevel());
    ASSERT_NE(scene, nullptr);
    struct Case {
        glm::vec2 screen;
        float boardScale;
        float uiScale;
    };
    // Canvas widths 2520, 1920 and 1440 at a height of 1080.
    for (const Case& c :
         {Case{{2520, 1080}, 1.0f, 1.0f}, Case{{1920, 1080}, 0.94f, 1.0f}, Case{{1440, 1080}, 0.69f, 0.8f}}) {
        w.world.Screen().SetScreenSize(c.screen);
        scene->FitResolution();
        EXPECT_FLOAT_EQ(scene->TilePageLayerScale(), c.boardScale) << c.screen.x;
        EXPECT_FLOAT_EQ(scene->GameUIScale(), c.uiScale) << c.screen.x;
    }
}

// However many goals a level has, they stand one under another on the goal sheet, below its title and
// inside its frame; only a column too tall for the sheet is made smaller.
TEST_F(LevelSceneTest, EveryGoalFitsOnTheGoalSheet) {
    auto worldRect = [](const Object& o) {
        const Rect local = o.LocalRect();
        const glm::vec2 a = o.LocalToWorld(local.min), b = o.LocalToWorld(local.max);
        return Rect{glm::min(a, b), glm::max(a, b)};
    };
    float fullIcon = 0.0f;
    for (const char* goals : {"1=12", "1=12#3=12", "1=12#2=12#3=12", "1=9#2=9#3=9#4=9", "1=9#2=9#3=9#4=9#5=9"}) {
        GameScene* scene = Open(MakeLevel(goals));
        ASSERT_NE(scene, nullptr);
        w.Run(1.0f / 60.0f);
        GameLeftUI& left = *scene->GetGameLeftUI();
        const Object& sheet = *left.GetObject().Find("LeftPanel/GoalBg");
        const Rect frame = worldRect(sheet);
        const Rect title = worldRect(*sheet.Find("Title"));
        float above = title.min.y;
        const GameData& data = *scene->GameData();
        for (const GoalItem& item : data.Goal->GoalItems()) {
            GoalNode* node = left.GetGoalNode(item.Type);
            ASSERT_NE(node, nullptr) << goals;
            const Rect r = worldRect(node->GetObject());
            EXPECT_LE(r.max.y, above + 0.01f) << goals << " goal " << static_cast<int>(item.Type);
            EXPECT_GE(r.min.y, frame.min.y) << goals;
            EXPECT_GE(r.min.x, frame.min.x) << goals;
            EXPECT_LE(r.max.x, frame.max.x) << goals;
            above = r.min.y;
        }
        const float icon = left.GetGoalIconSize(data.Goal->GoalItems().front().Type);
        if (fullIcon == 0.0f) {
            fullIcon = icon;
        }
        if (data.Goal->GoalItems().size() <= 2) {
            EXPECT_FLOAT_EQ(icon, fullIcon) << goals;
        } else {
            EXPECT_GT(icon, fullIcon * 0.5f) << goals;  // still a picture one can tell at a glance
        }
        w.world.GetInput().KeyDown(Key::Back);
        RunUntil([] { return GameScene::Current() == nullptr && !LoadingScene::Instance().IsTransitioning(); });
    }
}

// The level's own music switch: stored, and passed to the ads' mute flag as the lobby's settings do.
TEST_F(LevelSceneTest, TheHudMusicSwitchIsStoredAndSetsTheAdsMuteFlag) {
    test::AdRig rig;
    AdManager::SetInstance(rig.ads.get());
    struct Unset {
        ~Unset() { AdManager::SetInstance(nullptr); }
    } unset;
    GameScene* scene = Open(MakeLevel());
    ASSERT_NE(scene, nullptr);
    auto app = DataManager::SharedAppSettings();
    ASSERT_TRUE(app->IsBackgroundSoundOn());
    rig.ads->SetIsMute(true);
    scene->GetGameRightUI()->SettingsAction();
    Object* music = scene->GetGameRightUI()->GetObject().Find("RightPanel/GameSettings/MusicButton");
    ASSERT_NE(music, nullptr);
    for (bool on : {false, true}) {
        music->Get<VTButton>()->OnClickedEvent.Raise();
        EXPECT_EQ(app->IsBackgroundSoundOn(), on);
        EXPECT_EQ(rig.ads->IsMute(), on);
        EXPECT_EQ(music->Find("Off")->ActiveSelf(), !on);
    }
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

// The counters of the collect event shown under the HUD, with their texts.
std::vector<std::string> CollectionCounters(GameScene& scene) {
    std::vector<std::string> shown;
    Object* ui = scene.GetObject().Find("GameUI");
    for (std::size_t i = 0; ui && i < ui->ChildCount(); ++i) {
        Object& child = ui->Child(i);
        auto* node = child.Get<AnimationNode>();
        if (!node || !child.ActiveSelf() ||
            (node->Type() != AnimationType::CollectionBowknot && node->Type() != AnimationType::CollectionAirplane)) {
            continue;
        }
        Object* count = child.Find("Count");
        shown.push_back(count && count->Get<VTText>() ? count->Get<VTText>()->TextString() : "");
    }
    return shown;
}

// Items of the level's theme count at once times the level's multiple (2 on a hard level); their counter rises
// from the cell once the step shows and goes back to its pool 1.5 s later. Items of another theme count nothing.
TEST_F(LevelSceneTest, CollectEventItemsCountTimesTheMultipleAndRiseFromTheirCell) {
    auto gameData = MakeLevel();
    gameData->Level->LevelDifficulty = LevelDifficulty::Hard;
    gameData->CollectionType = static_cast<int>(events::CollectEventType::Bowknot);
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    TilePageLayer& board = *scene->GetTilePageLayer();
    const events::CollectionData& items = scene->CollectionData();
    ASSERT_EQ(items.Multiple, 2);
    board.RunCollectionAction(TilePageLayer::kBowknotCollection, 3, 4, 3, 0.2f);
    board.RunCollectionAction(TilePageLayer::kAirplaneCollection, 3, 4, 1, 0.0f);
    EXPECT_EQ(items.GetCollectionCount(events::CollectEventType::Bowknot), 6);
    EXPECT_EQ(items.GetCollectionCount(events::CollectEventType::Airplane), 0);
    w.Run(0.1f);
    EXPECT_TRUE(CollectionCounters(*scene).empty());
    w.Run(0.15f);
    ASSERT_EQ(CollectionCounters(*scene), std::vector<std::string>{"+6"});
    w.Run(1.6f);
    EXPECT_TRUE(CollectionCounters(*scene).empty());
    // A skip of the bonus moves takes the counters still rising back at once.
    board.RunCollectionAction(TilePageLayer::kBowknotCollection, 3, 4, 1, 0.0f);
    w.Run(0.1f);
    ASSERT_EQ(CollectionCounters(*scene).size(), 1u);
    gameData->Moves = 0;
    gameData->Status = GameStatus::BonusEffect;
    scene->SkipBonusMovesAction();
    EXPECT_TRUE(CollectionCounters(*scene).empty());
    EXPECT_EQ(items.GetCollectionCount(events::CollectEventType::Bowknot), 8);
}

// Quitting a level that gathered collect-event items warns that they would be lost: a first try lists the theme's
// item with the level's count (twice on a hard level, again in a double period) beside its tulips and coins.
TEST_F(LevelSceneTest, QuittingALevelWithCollectEventItemsWarnsOfThem) {
    events::CollectEventData* record = DataManager::CurrentUser()->CollectEventData();
    const double now = VTDate::Timestamp();
    record->ActiveNewCollectEvent(events::CollectEventType::Bowknot, now, now + 3 * 86400.0);
    auto gameData = MakeLevel();
    gameData->IsFirstTry = true;
    gameData->Level->LevelDifficulty = LevelDifficulty::Hard;
    gameData->CollectionType = static_cast<int>(events::CollectEventType::Bowknot);
    gameData->CollectionDouble = true;
    GameScene* scene = Open(gameData);
    ASSERT_NE(scene, nullptr);
    scene->GetTilePageLayer()->RunCollectionAction(TilePageLayer::kBowknotCollection, 3, 4, 3, 0.0f);
    ASSERT_TRUE(PlayOneMove(*scene));
    RunUntil([&] { return scene->GameData()->NeedCostLife && scene->IsTouchEnabled(); });
    scene->OnGameSettingsDidQuit();
    auto* quit = dynamic_cast<QuitLevelAlert*>(scene->OpenAlert());
    ASSERT_NE(quit, nullptr);
    RunUntil([&] { return quit->IsDidShow(); });
    quit->QuitAction();
    RetentionBubble* bubble = quit->FirstRetention();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->TextKey(), "RetentionBubble.Info_11");
    const std::vector<std::string> icons = bubble->ShownIcons();
    EXPECT_NE(std::find(icons.begin(), icons.end(), "CollectIcon"), icons.end());
    Object* item = bubble->GetObject().Find("Icons/CollectIcon");
    EXPECT_EQ(item->Get<CERetentionIcon>()->LabelText(), "12");
    EXPECT_EQ(item->Find("Icon")->Get<VTImage>()->Sprite()->name, "Retention-CollectEvent-Icon1");
}

// A level prepared while the super rainbow runs with its streak full plays its rainbows with a second colour.
TEST_F(LevelSceneTest, ALevelPreparedWhileTheSuperRainbowIsOnPlaysIt) {
    events::SuperRainbowData* rainbow = DataManager::CurrentUser()->SuperRainbowData();
    ASSERT_NE(rainbow, nullptr);
    EXPECT_FALSE(MakeLevel()->IsSuperRainbowActivated);
    rainbow->ActiveNewSuperRainbow();
    EXPECT_FALSE(MakeLevel()->IsSuperRainbowActivated);
    for (int win = 0; win < events::SuperRainbowData::MaxProgressCount; ++win) {
        rainbow->VideoAdCompleted();
    }
    ASSERT_TRUE(rainbow->IsActive() && rainbow->IsSuperRainbowActivated());
    EXPECT_TRUE(MakeLevel()->IsSuperRainbowActivated);
}

}  // namespace
}  // namespace lb
