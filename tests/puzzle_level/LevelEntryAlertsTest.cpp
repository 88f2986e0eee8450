/*
 * Checks the start, fail and give-up popups by running them in a real level scene and reading
 * their objects back. A test first sets the player's state through User(), since records and
 * popups are built from it. It then either loses a level with Lose and follows the choice through
 * NextAttempt or the scene's ReturnSource, or calls OpenBackdrop and shows a popup over that
 * level. Both paths leave the opened scene in the shared `scene` pointer, which Show needs. Popup
 * animations and scene switches advance as frames are run, while countdowns also need the platform
 * clock moved.
 */
#include <gtest/gtest.h>
#include "engine/core/SourceTree.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/DoubleRewardData.h"
#include "economy/LivesData.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/LifeShopAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "engine/input/Input.h"
#include "events/collect/CERetentionIcon.h"
#include "events/collect/CollectEventData.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/text/CommonUtil.h"
#include "framework/time/VTDate.h"
#include "framework/tips/Bubble.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/OneShotData.h"
#include "puzzle/level/PreBooster.h"
#include "puzzle/level/alerts/BonusLevelFailAlert.h"
#include "puzzle/level/alerts/BonusLevelStartAlert.h"
#include "puzzle/level/alerts/GameFailAlert.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/level/alerts/GameStartAlertOneShot.h"
#include "puzzle/level/alerts/LevelFailAlertOneShot.h"
#include "puzzle/level/alerts/LevelPopupPanels.h"
#include "puzzle/level/alerts/LevelTag.h"
#include "puzzle/level/alerts/OneShotRetentionBubble.h"
#include "puzzle/level/alerts/RetentionSteps.h"
#include "puzzle/level/guide/GuideWidgets.h"
#include "puzzle/level/hud/BoosterButton.h"
#include "puzzle/level/hud/BoosterLockedTip.h"
#include "puzzle/level/hud/GoalNode.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/Goal.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle_level/LevelSceneFixture.h"
#include "support/LayoutBoxes.h"

namespace lb {
namespace {

// A level lost in the real level scene, and what its fail popup does with each choice.
class LevelEntryAlerts : public test::LevelSceneFixture {
  protected:
    // The plain test board as a level of `type`; `goals` replaces its goals (type=count joined by #).
    static std::shared_ptr<GameData> MakeLevel(int levelId, LevelType type = LevelType::Main,
                                               const std::string& goals = "",
                                               LevelDifficulty difficulty = LevelDifficulty::Normal) {
        // Found from the source tree's directory, so the tests don't depend on the working
        // directory they are started in.
        std::ifstream in(std::filesystem::path(::lb::SourceTreeDir()) /
                         "tests/data/puzzle_controller/plain_board.json");
        std::stringstream read;
        read << in.rdbuf();
        std::string text = read.str();
        if (!goals.empty()) {
            // Must match the board file's goals entry character for character. If that entry
            // changes, find answers npos and replace throws std::out_of_range. With goals "26=1"
            // the entry becomes "6":"26=1" and the rest of the board stays as it is.
            const std::string old = "\"6\":\"1=12#3=12\"";
            text.replace(text.find(old), old.size(), "\"6\":\"" + goals + "\"");
        }
        auto cfg = std::make_shared<LevelCfg>(levelId, text, type);
        // Set before the record is made, so that whatever MakeGameData works out from the
        // difficulty sees the right one.
        cfg->LevelDifficulty = difficulty;
        return LevelLauncher::MakeGameData(cfg);
    }

    // Opens the level and runs until its scene takes touches.
    GameScene* Open(const std::shared_ptr<GameData>& gameData) {
        EXPECT_TRUE(LevelLauncher::ReplaceGameScene(gameData));
        // The scene that was open before can still be the current one while the switch runs, so
        // the record is compared too, by pointer. Touches come last: a scene can be current and
        // not take them yet.
        auto ready = [&] {
            GameScene* current = GameScene::Current();
            return current && current->GameData() == gameData && current->IsTouchEnabled();
        };
        RunUntil(ready);
        // RunUntil can also end on its time limit, so the condition is asked again, and a level
        // that never got ready gives null.
        return ready() ? GameScene::Current() : nullptr;
    }

    // Opens the level, loses it at once and waits for the fail popup to have shown.
    template <class Alert>
    Alert* Lose(std::shared_ptr<GameData> gameData) {
        // Kept in the fixture, not in a local, because tests ask this scene for its ReturnSource
        // after the popup's choice.
        scene = Open(gameData);
        if (!scene) {
            return nullptr;
        }
        scene->GameFail(LevelEndStatus::Fail);
        // The cast is part of the test: if another kind of popup opens, the answer is null and the
        // caller's ASSERT_NE fails.
        auto* alert = dynamic_cast<Alert*>(scene->OpenAlert());
        if (alert) {
            RunUntil([&] { return alert->IsDidShow(); });
        }
        return alert;
    }

    // The record the next level scene plays, once the switch has run.
    std::shared_ptr<GameData> NextAttempt(const std::shared_ptr<GameData>& lost) {
        // Records are told apart by pointer, so a new attempt at the same level counts as another
        // one. This waits for the new scene to be current, not for it to take touches. If no other
        // level opens before the limit, the answer is null.
        RunUntil([&] { return GameScene::Current() && GameScene::Current()->GameData() != lost; });
        GameScene* next = GameScene::Current();
        return next && next->GameData() != lost ? next->GameData() : nullptr;
    }

    // Popups shown over a level, as the gallery does: the level opens before they are made, since its scene
    // switch takes away whatever stands in the world.
    void OpenBackdrop() { scene = Open(MakeLevel(1)); }
    void Show(VTAlertBase* alert) {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(scene, nullptr);
        alert->ShowInNode(scene->GameAlertContainer());
        RunUntil([&] { return alert->IsDidShow(); });
    }

    // Shows the popup and answers its multiplier tag.
    LevelTag* TagOf(LevelEntryAlert* alert) {
        // EXPECT with a return by hand, because the ASSERT macros return without a value and so
        // don't compile in a function that answers a pointer.
        EXPECT_NE(alert, nullptr);
        if (!alert) {
            return nullptr;
        }
        Show(alert);
        return alert->GetLevelTag();
    }
    // MakeLevel for a main level with the difficulty ahead of the goals. Call it after the collect
    // event and the double period are set up: the record takes CollectionType and CollectionDouble
    // when it is made and isn't brought up to date by a later change to the player.
    static std::shared_ptr<GameData> Tagged(int levelId, LevelDifficulty difficulty, const std::string& goals = "") {
        return MakeLevel(levelId, LevelType::Main, goals, difficulty);
    }
    // A popup without a tag counts as one whose tag is hidden. The helpers below dereference the
    // tag, so tests assert Shown before using them.
    static bool Shown(LevelTag* tag) { return tag && tag->GetObject().ActiveSelf(); }
    static bool ClockShown(LevelTag* tag) { return tag->GetObject().Find("Clock")->ActiveSelf(); }
    static std::string MultiplyText(LevelTag* tag) {
        return tag->GetObject().Find("Multiply")->Get<VTUILabel>()->Text();
    }
    static void StartCollectEvent(events::CollectEventType type) {
        const double now = VTDate::Timestamp();
        // The event runs from now for six days, 518400 seconds, far longer than the clock is moved
        // in these tests.
        User().CollectEventData()->ActiveNewCollectEvent(type, now, now + 6 * 86400.0);
    }

    static UserData& User() { return *DataManager::CurrentUser(); }
    static void SpendAllLives() {
        // Ends once Use answers false. The test with unlimited lives therefore grants them after
        // this call, not before.
        while (User().LivesData()->Use()) {
        }
    }

    // Not owned. Null until Lose or OpenBackdrop has run, and not to be used once a retry has
    // switched to the next level's scene.
    GameScene* scene = nullptr;
};

TEST_F(LevelEntryAlerts, AMainLevelFailsIntoItsStartPopupWhoseRetryPlaysAFreshAttemptWithTheChosenBoosters) {
    User().SetUnlockedLevelID(30);
    // Unlocking also puts some in stock, which the count check further down relies on: without
    // stock there would be nothing to choose.
    User().GetBoosterWithType(BoosterType::Bomb)->Unlock();
    auto lost = MakeLevel(30);
    auto* fail = Lose<GameFailAlert>(lost);
    ASSERT_NE(fail, nullptr);
    // The start popup's parts: the boosters to choose, and retry in place of play.
    EXPECT_NE(fail->GetObject().Find("Container/GoalsPanel"), nullptr);
    EXPECT_NE(fail->GetObject().Find("Container/RetryButton"), nullptr);
    // Looked up by existence, not by visibility: a hidden play button would fail here too.
    EXPECT_EQ(fail->GetObject().Find("Container/PlayButton"), nullptr);
    BoosterButton* bomb = fail->GetBoosterButton(BoosterType::Bomb);
    ASSERT_NE(bomb, nullptr);
    ASSERT_GT(bomb->GetBooster()->Count(), 0);
    fail->BoosterButtonAction(bomb);
    EXPECT_TRUE(bomb->IsBoosterSelected());
    auto attempt = fail->GetGameData();
    // The popup holds a new record for the retry. The boosters chosen on it go there and leave the
    // lost level's record alone.
    ASSERT_NE(attempt, lost);

    fail->RetryAction();
    // A second tap before the scene has switched must not start another attempt or add the bomb
    // twice.
    fail->RetryAction();
    w.world.GetInput().KeyDown(Key::Back);  // nothing after the choice
    // The very object the popup held, so the next scene plays the choice made on it and not a copy
    // rebuilt from the level.
    ASSERT_EQ(NextAttempt(lost), attempt);
    ASSERT_EQ(attempt->PreBoosters().size(), 1u);
    EXPECT_EQ(KindOf(attempt->PreBoosters()[0]), BoosterType::Bomb);
    // Had the retry taken a life as well, 3 would be left here.
    EXPECT_EQ(User().LivesData()->Lives(), 4);  // the lost level's life only
}

TEST_F(LevelEntryAlerts, ClosingReportsOnceAndGoesBackToTheLobbyAsFailed) {
    auto* fail = Lose<GameFailAlert>(MakeLevel(30));
    ASSERT_NE(fail, nullptr);
    int closes = 0;
    // Counts the reports, so that the second close and the Back key below show up if they get
    // through.
    fail->OnGameFailAlertDidDismiss.Add(&fail->GetObject(), [&] { ++closes; });
    fail->CloseButtonAction();
    fail->CloseButtonAction();
    w.world.GetInput().KeyDown(Key::Back);
    // One frame, so that a Back press handled during an update has had its chance.
    w.Run(1.0f / 60.0f);
    // Retry after closing must lose: the scene keeps PuzzleFailed as its way out and the count
    // stays at one.
    fail->RetryAction();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(scene->ReturnSource(), MainSource::PuzzleFailed);
    // It stays on screen, disabled, until the switch takes it away.
    EXPECT_FALSE(fail->IsEnabled());
    EXPECT_FALSE(fail->IsDismissing());
}

TEST_F(LevelEntryAlerts, RetryWithoutALifeOpensTheLifeShopAndWithUnlimitedLivesRetriesAtOnce) {
    // The unlimited pass comes last, because the lives it grants belong to the same player and
    // would still be running in a pass after it.
    for (bool unlimited : {false, true}) {
        SCOPED_TRACE(unlimited);
        SpendAllLives();
        if (unlimited) {
            User().LivesData()->AddUnlimited(30, false);
        }
        auto lost = MakeLevel(30);
        auto* fail = Lose<GameFailAlert>(lost);
        ASSERT_NE(fail, nullptr);
        fail->RetryAction();
        if (unlimited) {
            EXPECT_NE(NextAttempt(lost), nullptr);
        } else {
            // The popup is pushed back once the shop opens over it, so that state is waited for
            // instead of looking for the shop itself.
            RunUntil([&] { return fail->IsPushBack(); }, 2.0f);
            EXPECT_TRUE(fail->IsPushBack());  // the life shop stands over it
            // No way out has been set and the lost level's scene is still the current one, so the
            // player can go on from the fail popup once the shop is closed.
            EXPECT_EQ(scene->ReturnSource(), MainSource::None);
            EXPECT_EQ(GameScene::Current(), scene);
        }
    }
}

TEST_F(LevelEntryAlerts, ABoosterDueToBeTaughtIsChosenOnTheFailPopupWithoutItsTutorial) {
    // The player's level and the level played are both 9, which makes the row and column booster
    // the one to teach.
    User().SetUnlockedLevelID(9);
    auto* fail = Lose<GameFailAlert>(MakeLevel(9));  // the row and column booster's unlock level
    ASSERT_NE(fail, nullptr);
    BoosterButton* rowCol = fail->GetBoosterButton(BoosterType::RowCol);
    ASSERT_NE(rowCol, nullptr);
    EXPECT_TRUE(rowCol->IsGuide());
    EXPECT_TRUE(rowCol->IsBoosterSelected());
    // The start popup on the same level does build this layer and lifts the button into it; the
    // fail popup marks and chooses the booster but leaves it in its row.
    EXPECT_EQ(fail->GetObject().Find("GuideLayer"), nullptr);
    fail->BoosterButtonAction(rowCol);
    EXPECT_TRUE(rowCol->IsBoosterSelected());  // a taught booster cannot be put back
}

TEST_F(LevelEntryAlerts, ABonusLevelFailsIntoItsOwnPopupAndRetriesWithTheUnlimitedBoostersOnly) {
    User().SetUnlockedLevelID(40);
    User().GetBoosterWithType(BoosterType::Bomb)->AddUnlimitedTime(30);
    // Here to be left out: if stock were used as well, the attempt would carry two boosters
    // instead of one.
    User().GetBoosterWithType(BoosterType::RowCol)->Unlock();  // in stock, never chosen here
    // The goal makes this a bonus level, not the type, which stays Main.
    auto lost = MakeLevel(36, LevelType::Main, "26=1");
    ASSERT_TRUE(lost->Goal->IsBonusLevel());
    auto* fail = Lose<BonusLevelFailAlert>(lost);
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->GetObject().Find("Container/Boosters"), nullptr);
    // Read before the retry, since the popup goes away with the scene.
    auto attempt = fail->GetGameData();
    fail->RetryAction();
    ASSERT_EQ(NextAttempt(lost), attempt);
    ASSERT_EQ(attempt->PreBoosters().size(), 1u);
    const PreBooster& bomb = attempt->PreBoosters()[0];
    EXPECT_EQ(KindOf(bomb), BoosterType::Bomb);
    EXPECT_TRUE(bomb.IsUnlimited);
    // Unlimited time pays for this booster, so it must not be counted as one to take from stock
    // when the attempt starts.
    EXPECT_FALSE(IsChargedFromStock(bomb));
}

TEST_F(LevelEntryAlerts, AOneShotLevelFailsIntoAPopupWithoutRetryThatGoesBackToTheLobby) {
    auto* fail = Lose<LevelFailAlertOneShot>(MakeLevel(120, LevelType::OneShot));
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->GetObject().Find("Container/RetryButton"), nullptr);
    // Back stands in for the close button here and has to leave by the same way, as failed.
    w.world.GetInput().KeyDown(Key::Back);
    w.Run(1.0f / 60.0f);
    EXPECT_EQ(scene->ReturnSource(), MainSource::PuzzleFailed);
}

TEST_F(LevelEntryAlerts, TheLobbyOpensTheBonusStartPopupForABonusLevelWhichStartsOnceWithTheUnlimitedBoosters) {
    User().GetBoosterWithType(BoosterType::Rainbow)->AddUnlimitedTime(30);
    OpenBackdrop();
    auto bonus = MakeLevel(36, LevelType::Main, "26=1");
    // Create picks the popup class from the record, so the cast shows which one it picked.
    auto* start = dynamic_cast<BonusLevelStartAlert*>(LevelEntryAlert::Create(bonus));
    ASSERT_NE(start, nullptr);
    // The cast above would also accept a class derived from the start popup, so the fail popup is
    // ruled out by itself.
    EXPECT_EQ(dynamic_cast<BonusLevelFailAlert*>(start), nullptr);
    EXPECT_NE(dynamic_cast<GameStartAlert*>(LevelEntryAlert::Create(MakeLevel(30))), nullptr);
    int plays = 0;
    start->OnGameStartAlertDidPlay.Add(&start->GetObject(), [&](std::shared_ptr<GameData> data) {
        ++plays;
        // A start popup hands on the record it was made with, unlike a fail popup, which makes a
        // new one.
        EXPECT_EQ(data, bonus);
    });
    Show(start);
    start->PlayAction();
    // A second tap must neither report again nor add the boosters again: one report and one
    // pre-booster are expected after both.
    start->PlayAction();
    EXPECT_EQ(plays, 1);
    ASSERT_EQ(bonus->PreBoosters().size(), 1u);
    EXPECT_EQ(KindOf(bonus->PreBoosters()[0]), BoosterType::Rainbow);
    EXPECT_TRUE(bonus->PreBoosters()[0].IsUnlimited);
}

TEST_F(LevelEntryAlerts, OnAPreLevelBoostersUnlockLevelTheStartPopupTeachesItUntilTheFirstTapAndAgainAfterAPush) {
    User().SetUnlockedLevelID(9);
    // Unlocked so that a tap could choose it. Otherwise the check that the first tap chooses
    // nothing would pass just because the booster is locked.
    User().GetBoosterWithType(BoosterType::Bomb)->Unlock();
    OpenBackdrop();
    // The second argument offers the free booster video; false leaves its button out.
    auto* start = GameStartAlert::Create(MakeLevel(9), false);
    ASSERT_NE(start, nullptr);
    Show(start);
    ASSERT_TRUE(start->IsGuideShowing());
    BoosterButton* rowCol = start->GetBoosterButton(BoosterType::RowCol);
    BoosterButton* bomb = start->GetBoosterButton(BoosterType::Bomb);
    EXPECT_TRUE(rowCol->IsBoosterSelected());
    // The taught button is moved out of its row into the lesson's layer while the lesson runs, and
    // must be back under "Boosters" once it ends.
    EXPECT_EQ(rowCol->GetObject().Parent()->Name(), "GuideLayer");
    w.world.GetInput().KeyDown(Key::Back);  // ignored while taught
    w.Run(1.0f / 60.0f);
    EXPECT_FALSE(start->IsDismissing());
    // The first tap, on a booster too, only ends the lesson: nothing is chosen or put back.
    start->BoosterButtonAction(bomb);
    EXPECT_FALSE(start->IsGuideShowing());
    EXPECT_FALSE(bomb->IsBoosterSelected());
    EXPECT_TRUE(rowCol->IsBoosterSelected());
    EXPECT_EQ(rowCol->GetObject().Parent()->Name(), "Boosters");
    // A condition that is never true runs the frames for the whole time given. The lesson ends at
    // the tap, but its layer is removed a little later.
    RunUntil([] { return false; }, 0.2f);
    EXPECT_EQ(start->GetObject().Find("GuideLayer"), nullptr);

    // Back from a popup it pushed (the life shop, for want of a life): the lesson again.
    SpendAllLives();
    start->PlayAction();
    ASSERT_TRUE(start->IsPushBack());
    LifeShopAlert* shop = nullptr;
    // Searched for again in each frame, because the shop may not exist yet when the popup is first
    // pushed back.
    RunUntil([&] {
        shop = scene->GameAlertContainer()->GetObject().GetInChildren<LifeShopAlert>();
        return shop && shop->IsDidShow();
    });
    ASSERT_NE(shop, nullptr);
    // The lesson doesn't start while the shop stands over the popup. It comes back after the shop
    // is closed, which is waited for and not expected at once.
    EXPECT_FALSE(start->IsGuideShowing());
    shop->CloseButtonAction();
    RunUntil([&] { return start->IsGuideShowing(); });
    EXPECT_TRUE(start->IsGuideShowing());
}

// A locked booster's tip names the level at which it opens, stands at its button and pops in; a second tap on
// the same booster hides it, a tap on another locked one puts that one's tip in its place.
TEST_F(LevelEntryAlerts, ATapOnALockedBoosterShowsTheLevelItOpensAtUntilTappedAgain) {
    // At level 1 both boosters used below are still locked, which is asserted before either is
    // tapped.
    User().SetUnlockedLevelID(1);
    OpenBackdrop();
    auto* start = GameStartAlert::Create(MakeLevel(1), false);
    ASSERT_NE(start, nullptr);
    Show(start);
    BoosterButton* bomb = start->GetBoosterButton(BoosterType::Bomb);
    BoosterButton* rainbow = start->GetBoosterButton(BoosterType::Rainbow);
    ASSERT_TRUE(bomb->IsLocked() && rainbow->IsLocked());
    // The text the tip should have, built from the same key and the booster's configured level, so
    // the test holds when the wording or the level changes.
    auto opensAt = [](BoosterType type) {
        return VTLocalizedText::GetLocalizedStringFormat(BoosterLockedTip::kInfoKey, LocalizedFileTag::Game,
                                                         DataConfig::Instance()->GetBoosterCfg(type)->UnlockLevelID);
    };
    start->BoosterButtonAction(bomb);
    BoosterLockedTip* tip = start->LockedTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Type(), BoosterType::Bomb);
    EXPECT_EQ(tip->TipLabel()->TextValue(), opensAt(BoosterType::Bomb));
    // If the key had no text or no place for the number, the expected and the shown text could
    // still be equal. This makes sure the level can be read in it.
    EXPECT_NE(opensAt(BoosterType::Bomb)
                  .find(std::to_string(DataConfig::Instance()->GetBoosterCfg(BoosterType::Bomb)->UnlockLevelID)),
              std::string::npos);
    // One frame lets the layout settle before positions are compared.
    RunUntil([] { return false; }, 1.0f / 60.0f);
    // Both boxes are taken in the sheet's coordinates, so the popup's own scale and place on
    // screen drop out.
    EXPECT_NEAR(test::BoxIn(tip->GetObject(), *start->GetObject().Find("Container")).Center().x,
                test::BoxIn(bomb->GetObject(), *start->GetObject().Find("Container")).Center().x, 0.01f);
    EXPECT_FALSE(bomb->IsBoosterSelected());
    // Long enough for the pop-in to end, after which the tip stands at full size and full opacity.
    RunUntil([] { return false; }, 0.35f);
    EXPECT_NEAR(tip->GetObject().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(tip->Opacity(), 1.0f, 1e-3f);

    // A handle and not a pointer: the object is destroyed during the test, and the handle then
    // tests false where a pointer would dangle.
    Handle<Object> first(&tip->GetObject());
    start->BoosterButtonAction(rainbow);
    ASSERT_NE(start->LockedTip(), nullptr);
    EXPECT_EQ(start->LockedTip()->Type(), BoosterType::Rainbow);
    EXPECT_EQ(start->LockedTip()->TipLabel()->TextValue(), opensAt(BoosterType::Rainbow));
    // The right-hand booster's tip moves in from the button to keep inside the sheet with a margin.
    RunUntil([] { return false; }, 0.35f);
    Object& sheet = *start->GetObject().Find("Container");
    const Rect rainbowTip = test::BoxIn(start->LockedTip()->GetObject(), sheet);
    // The tip's right edge keeps at least 39 units from the sheet's right edge.
    EXPECT_LE(rainbowTip.max.x, sheet.LocalRect().max.x - 39.0f);
    // Its centre lies left of the button's centre, which shows it was really moved; the bomb's tip
    // had room and stood exactly over its button.
    EXPECT_LT(rainbowTip.Center().x, test::BoxIn(rainbow->GetObject(), sheet).Center().x);
    Handle<Object> second(&start->LockedTip()->GetObject());
    start->BoosterButtonAction(rainbow);
    // The popup lets go of the tip at once, although the object lives on until its fade is over.
    EXPECT_EQ(start->LockedTip(), nullptr);
    ASSERT_TRUE(second);  // fading out first
    RunUntil([&] { return !first && !second; }, 0.5f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(LevelEntryAlerts, AChosenBoosterFromStockShowsATickAndAnUnlimitedOneCountsDownAndStaysChosenAtZero) {
    User().SetUnlockedLevelID(30);
    User().GetBoosterWithType(BoosterType::Bomb)->Unlock();
    // One minute, which the label below shows as 60 seconds.
    User().GetBoosterWithType(BoosterType::Rainbow)->AddUnlimitedTime(1);
    OpenBackdrop();
    auto* start = GameStartAlert::Create(MakeLevel(30), false);
    ASSERT_NE(start, nullptr);
    Show(start);
    // A part's own active flag. The parts are always there, and the button's state decides which
    // of them are on.
    auto shown = [](BoosterButton* b, const char* part) { return b->GetObject().Find(part)->ActiveSelf(); };
    BoosterButton* bomb = start->GetBoosterButton(BoosterType::Bomb);
    start->BoosterButtonAction(bomb);
    EXPECT_TRUE(shown(bomb, "Selected"));
    EXPECT_FALSE(shown(bomb, "Badge"));
    start->BoosterButtonAction(bomb);
    EXPECT_FALSE(shown(bomb, "Selected"));
    EXPECT_TRUE(shown(bomb, "Badge"));
    // Stock that changes while the popup is open shows at once, and chooses nothing.
    User().CostBooster(BoosterType::Bomb, bomb->GetBooster()->Count());
    // The label isn't read straight after the stock changes; the open popup gets up to half a
    // second to notice it.
    RunUntil([&] { return shown(bomb, "Plus"); }, 0.5f);
    EXPECT_TRUE(shown(bomb, "Plus"));
    User().AddBooster(BoosterType::Bomb, 3);
    RunUntil([&] { return shown(bomb, "Badge"); }, 0.5f);
    EXPECT_EQ(bomb->GetObject().Find("Badge/Count")->Get<VTText>()->TextString(), "3");
    // The bomb had been chosen and put back before its stock ran out, and new stock must not bring
    // that choice back.
    EXPECT_FALSE(bomb->IsBoosterSelected());

    BoosterButton* rainbow = start->GetBoosterButton(BoosterType::Rainbow);
    auto time = [&] { return rainbow->GetObject().Find("Unlimited/TimeLabel")->Get<VTText>()->TextString(); };
    // Chosen without a tap, because unlimited time is running. It shows its countdown where a
    // booster from stock shows the tick.
    EXPECT_TRUE(rainbow->IsBoosterSelected());
    EXPECT_TRUE(shown(rainbow, "Unlimited"));
    EXPECT_FALSE(shown(rainbow, "Selected"));
    EXPECT_EQ(time(), CommonUtil::TimeFormatting(60, true));
    // One second past the end of the minute, so the remaining time would be -1 and has to be shown
    // as 0.
    platform.Clock().Advance(61.0);
    // The label is refreshed once a second, so a little more than a second is run to be sure of
    // one refresh at the new time.
    RunUntil([] { return false; }, 1.1f);
    EXPECT_EQ(time(), CommonUtil::TimeFormatting(0, true));
    EXPECT_FALSE(rainbow->IsCountingDown());
    start->BoosterButtonAction(rainbow);
    // Still chosen after its time ran out, and a tap doesn't put it back either.
    EXPECT_TRUE(rainbow->IsBoosterSelected());
}

// Another feature's panel, made under the popup for the attempt.
Object* RacePanel(LevelAlert& popup, GameData& game) {
    // Null means no panel for this attempt. Level 31's fail popup below gets that answer and must
    // come out without one.
    return game.LevelID() == 30 ? &popup.GetObject().AddChild("RacePanel") : nullptr;
}

TEST_F(LevelEntryAlerts, AFeaturesPanelJoinsItsKindOfPopupForItsAttemptAndGoesWhenThePopupIsRecycled) {
    // Registered before the popups are made, because the panels are looked for right after Create,
    // without showing anything. It names the fail kind, so the start popup at level 30 must stay
    // without the panel.
    const LevelPopupPanel race(LevelPopupKind::Fail, "race", RacePanel);
    auto* start = GameStartAlert::Create(MakeLevel(30), false);
    auto* fail = GameFailAlert::Create(MakeLevel(30), false);
    auto* other = GameFailAlert::Create(MakeLevel(31), false);
    ASSERT_TRUE(start && fail && other);
    EXPECT_EQ(start->GetObject().Find("RacePanel"), nullptr);
    EXPECT_EQ(other->GetObject().Find("RacePanel"), nullptr);
    Object* panel = fail->GetObject().Find("RacePanel");
    ASSERT_NE(panel, nullptr);
    const Handle<Object> kept(panel);
    // Called directly, as the popup is never shown here. The panel is destroyed over the next
    // frames, so the handle is checked after a short run.
    fail->OnRecycle();
    RunUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(kept);
}

TEST_F(LevelEntryAlerts, AFirstTryStartPopupShowsTheTulipsAWinPaysAndTheFailPopupNever) {
    auto attempt = MakeLevel(30);
    // Set before Create, since the popup is checked without being shown. Both popups get this same
    // record, so what differs between them comes from the kind of popup.
    attempt->IsFirstTry = true;
    auto* start = GameStartAlert::Create(attempt, false);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsFirstTryShown());
    EXPECT_TRUE(start->GetObject().Find("Container/FirstTryBadge")->ActiveSelf());
    EXPECT_FALSE(start->GetObject().Find("Container/GoalsPanel")->ActiveSelf());
    // The expected count comes from the record, so the test holds if the level's tulips change.
    EXPECT_EQ(start->GetObject().Find("Container/FirstTryGoalSet/Tulips/Count")->Get<VTText>()->TextString(),
              "+" + std::to_string(attempt->GetLevelTulips()));
    auto* fail = GameFailAlert::Create(attempt, false);
    ASSERT_NE(fail, nullptr);
    EXPECT_FALSE(fail->IsFirstTryShown());
    EXPECT_FALSE(fail->GetObject().Find("Container/FirstTryBadge")->ActiveSelf());
    EXPECT_TRUE(fail->GetObject().Find("Container/GoalsPanel")->ActiveSelf());
}

// Three goals at the popups' scale are wider than the goals strip: the row shrinks until each goal's picture and
// count lie inside the strip; two goals keep their size.
TEST_F(LevelEntryAlerts, TheGoalsRowStaysInsideItsStrip) {
    using test::BoxIn;
    using test::Inside;
    User().SetUnlockedLevelID(30);
    OpenBackdrop();
    GameStartAlert* alert = GameStartAlert::Create(MakeLevel(30), false);
    ASSERT_NE(alert, nullptr);
    Show(alert);
    Object& strip = *alert->GetObject().Find("Container/GoalsPanel");
    // The goals component sits on the strip itself; the row it scales is the strip's child
    // "Goals".
    auto* row = strip.Get<LevelGoalsNode>();
    ASSERT_NE(row, nullptr);
    // Three goals first, then two on the same row. The second pass also shows that Init replaces
    // the old goals and takes the shrink back to 1.
    for (const char* goals : {"1=5#2=3#7=2", "1=5#7=2"}) {
        SCOPED_TRACE(goals);
        Goal goal;
        goal.Init(std::make_shared<GoalCfg>(goals));
        row->Init(&goal);
        RunUntil([] { return false; }, 1.0f / 60.0f);
        ASSERT_EQ(row->GoalNodes().size(), goal.GoalItems().size());
        const Rect inside = BoxIn(strip, strip);
        for (const Handle<GoalNode>& node : row->GoalNodes()) {
            // Picture and count are measured one by one, because a long count can stick out of the
            // strip while its picture is inside.
            for (const char* part : {"Icon", "CountLabel"}) {
                EXPECT_TRUE(Inside(BoxIn(*node->GetObject().Find(part), strip), inside)) << part;
            }
        }
        // The scale of the row within the strip, so the popup's own scale doesn't enter into it.
        const float shrink = strip.Find("Goals")->LocalScale().x;
        if (goal.GoalItems().size() == 2) {
            EXPECT_FLOAT_EQ(shrink, 1.0f);
        } else {
            EXPECT_LT(shrink, 1.0f);
        }
    }
}

// The sheet reads top to bottom without a part on another: the goals (or the first try's goals and tulips),
// the boosters' caption, the boosters, and the play or retry button (beside the free booster video when it is
// offered), with room between the boosters' badges and the buttons below them.
TEST_F(LevelEntryAlerts, TheStartAndFailSheetsKeepTheBoosterBadgesClearOfTheButtonsBelow) {
    // The least gap, in the sheet's units, between a booster's badge, tick or plus and a button
    // below.
    constexpr float kBadgeRoom = 24.0f;
    using test::BoxIn;
    using test::GapAbove;
    User().SetUnlockedLevelID(30);
    OpenBackdrop();
    struct Case {
        const char* name;
        bool fail;
        bool firstTry;
        bool video;
    };
    // Six of the eight combinations: a fail popup ignores the first try, so those two would repeat
    // the plain fail cases.
    for (const Case& c :
         {Case{"start", false, false, false}, Case{"start first try", false, true, false},
          Case{"start with video", false, false, true}, Case{"start first try with video", false, true, true},
          Case{"fail", true, false, false}, Case{"fail with video", true, false, true}}) {
        SCOPED_TRACE(c.name);
        auto attempt = MakeLevel(30);
        attempt->IsFirstTry = c.firstTry;
        // Both branches of the conditional need one type, so one is cast to the shared base and
        // the other converts to it.
        VTAlertBase* alert = c.fail ? static_cast<VTAlertBase*>(GameFailAlert::Create(attempt, c.video))
                                    : GameStartAlert::Create(attempt, c.video);
        ASSERT_NE(alert, nullptr);
        Show(alert);
        Object& container = *alert->GetObject().Find("Container");
        const Object* goals = container.Find(c.firstTry ? "FirstTryGoalSet" : "GoalsPanel");
        ASSERT_TRUE(goals && goals->ActiveSelf());
        const Rect title = BoxIn(*container.Find("BoosterTitle"), container);
        // GapAbove takes the lower box first and the upper one second. Zero means the two touch,
        // and a negative gap means they overlap.
        EXPECT_GE(GapAbove(title, BoxIn(*goals, container)), 0.0f);
        // The buttons under the boosters: retry or play, and the video's button when it is
        // offered. Each check below runs against every one of them.
        std::vector<Rect> below{BoxIn(*container.Find(c.fail ? "RetryButton" : "PlayButton"), container)};
        if (c.video) {
            below.push_back(BoxIn(*container.Find("VideoButton"), container));
        }
        // The locked-booster tip takes the line between the boosters and the buttons.
        BoosterLockedTip* tip =
            BoosterLockedTip::Create(GameStartAlert::kLockedTip, BoosterType::Bomb, container.Find("Boosters"));
        ASSERT_NE(tip, nullptr);
        RunUntil([] { return false; }, 1.0f / 60.0f);
        // Measured after a frame has run, since the tip has only just been put in place.
        const Rect noteBox = BoxIn(tip->GetObject(), container);
        for (const Rect& under : below) {
            EXPECT_GE(GapAbove(under, noteBox), 0.0f) << "note";
        }
        Object& boosters = *container.Find("Boosters");
        for (std::size_t i = 0; i < boosters.ChildCount(); ++i) {
            const Object& button = boosters.Child(i);
            // The tip was made as a child of the boosters' row, so it has to be passed over here
            // or it would be measured against itself.
            if (&button == &tip->GetObject()) {
                continue;
            }
            EXPECT_GE(GapAbove(BoxIn(button, container), title), 0.0f) << button.Name();
            EXPECT_GE(GapAbove(noteBox, BoxIn(button, container)), 0.0f) << button.Name() << " over the note";
            // Measured whether they are on or not. Badge and tick replace each other as the player
            // taps, so each needs the room even when it is hidden now.
            for (const char* part : {"Badge", "Selected", "Plus"}) {
                for (const Rect& under : below) {
                    EXPECT_GE(GapAbove(under, BoxIn(*button.Find(part), container)), kBadgeRoom)
                        << button.Name() << "/" << part;
                }
            }
        }
        // The next case shows its popup in the same scene, so this one is destroyed first and
        // given time to go.
        alert->GetObject().Destroy();
        RunUntil([] { return false; }, 0.1f);
    }
}

// Needs no scene or player: the scale is worked out from the width alone.
TEST(LevelEntryFit, TheSheetAndItsFigureShrinkBelowTheirWidth) {
    struct Case {
        float width;
        float scale;
    };
    // At 1880 and above the scale is 1. Below that the expected values match the width over 1880,
    // given to two decimals: 1600 / 1880 = 0.851 gives 0.85, and 1440 / 1880 = 0.766 gives 0.77.
    // The comparison allows for float rounding only, so the unrounded ratio would fail.
    for (const Case& c : {Case{2520.0f, 1.0f}, Case{1880.0f, 1.0f}, Case{1600.0f, 0.85f}, Case{1440.0f, 0.77f}}) {
        EXPECT_FLOAT_EQ(LevelEntryAlert::FitScaleFor(c.width), c.scale) << c.width;
    }
}

TEST_F(LevelEntryAlerts, AHardBowknotLevelShowsX4WithItsCountdownInADoublePeriodAndX2WithoutIt) {
    User().SetUnlockedLevelID(30);
    OpenBackdrop();
    // The event and the double period both start before the record is made, which is when it takes
    // them up.
    StartCollectEvent(events::CollectEventType::Bowknot);
    User().AddDoubleReward(30);

    auto doubled = Tagged(30, LevelDifficulty::Hard);
    EXPECT_EQ(doubled->CollectionType, static_cast<int>(events::CollectEventType::Bowknot));
    EXPECT_TRUE(doubled->CollectionDouble);
    LevelTag* tag = TagOf(GameStartAlert::Create(doubled, false));
    ASSERT_TRUE(Shown(tag));
    EXPECT_EQ(tag->GetLevelTagType(), LevelTagType::TimeLimited);
    // A Hard level pays x2 and the period doubles that, so 2 * 2 = 4.
    EXPECT_EQ(MultiplyText(tag), "x4");
    EXPECT_TRUE(ClockShown(tag));
    // The 30 given to AddDoubleReward are minutes: 30 * 60 = 1800 seconds.
    EXPECT_EQ(tag->TimeText(), CommonUtil::TimeFormatting(1800, true));
    // The countdown follows the period each second of real time, and stops at its end on "00:00".
    platform.Clock().Advance(600.0);
    RunUntil([] { return false; }, 1.1f);
    // 1800 - 600 = 1200 seconds are left.
    EXPECT_EQ(tag->TimeText(), CommonUtil::TimeFormatting(1200, true));
    EXPECT_TRUE(tag->IsCountingDown());
    // Uses up exactly the rest: 600 + 1200 = 1800.
    platform.Clock().Advance(1200.0);
    RunUntil([] { return false; }, 1.1f);
    EXPECT_EQ(tag->TimeText(), "00:00");
    EXPECT_FALSE(tag->IsCountingDown());

    // The period is over: the same level pays x2, without a clock.
    auto plain = Tagged(30, LevelDifficulty::Hard);
    // Made after the clock passed the period's end, so the flag is off although the player and the
    // level are the same.
    EXPECT_FALSE(plain->CollectionDouble);
    LevelTag* plainTag = TagOf(GameStartAlert::Create(plain, false));
    ASSERT_TRUE(Shown(plainTag));
    EXPECT_EQ(plainTag->GetLevelTagType(), LevelTagType::Normal);
    EXPECT_EQ(MultiplyText(plainTag), "x2");
    EXPECT_FALSE(ClockShown(plainTag));
    EXPECT_FALSE(plainTag->IsCountingDown());
}

TEST_F(LevelEntryAlerts, NoTagWithoutACollectEventOrOnANormalLevelWithoutADoublePeriod) {
    User().SetUnlockedLevelID(30);
    OpenBackdrop();
    User().AddDoubleReward(30);
    // A double period is running and the level is SuperHard, and still there is no tag, because no
    // collect event is there to multiply.
    EXPECT_FALSE(Shown(TagOf(GameStartAlert::Create(Tagged(30, LevelDifficulty::SuperHard), false))));
    EXPECT_FALSE(Shown(TagOf(BonusLevelStartAlert::Create(Tagged(36, LevelDifficulty::Hard, "26=1")))));

    StartCollectEvent(events::CollectEventType::Airplane);
    auto normal = Tagged(30, LevelDifficulty::Normal);
    // The period started above is still running and would set this flag, so it is cleared by hand
    // to get a normal level outside a double period.
    normal->CollectionDouble = false;
    EXPECT_FALSE(Shown(TagOf(GameStartAlert::Create(normal, false))));
    // This record keeps its flag, so x6 is x3 doubled, as x4 is x2 doubled on a Hard level.
    LevelTag* superHard = TagOf(GameStartAlert::Create(Tagged(30, LevelDifficulty::SuperHard), false));
    ASSERT_TRUE(Shown(superHard));
    EXPECT_EQ(MultiplyText(superHard), "x6");
}

TEST_F(LevelEntryAlerts, ABonusLevelShowsX2WithTheCountdownOnlyDuringADoublePeriod) {
    User().SetUnlockedLevelID(30);
    OpenBackdrop();
    StartCollectEvent(events::CollectEventType::Bowknot);
    // SuperHard on purpose: a main level of that difficulty would have a tag, but for a bonus
    // level the difficulty doesn't count.
    auto plain = Tagged(36, LevelDifficulty::SuperHard, "26=1");
    ASSERT_TRUE(plain->Goal->IsBonusLevel());
    EXPECT_FALSE(Shown(TagOf(BonusLevelStartAlert::Create(plain))));

    User().AddDoubleReward(30);
    LevelTag* tag = TagOf(BonusLevelStartAlert::Create(Tagged(36, LevelDifficulty::SuperHard, "26=1")));
    ASSERT_TRUE(Shown(tag));
    EXPECT_EQ(tag->GetLevelTagType(), LevelTagType::TimeLimited);
    // From the period alone. With the difficulty counted as well it would be x6.
    EXPECT_EQ(MultiplyText(tag), "x2");
    EXPECT_TRUE(tag->IsCountingDown());
}

TEST_F(LevelEntryAlerts, TheFirstStartPopupOfAPeriodExplainsTheTagByItselfAndATapTogglesTheExplanation) {
    User().SetUnlockedLevelID(30);
    OpenBackdrop();
    StartCollectEvent(events::CollectEventType::Bowknot);
    User().AddDoubleReward(30);
    // The flag that lets a popup open the explanation without a tap. It lives in the player's
    // data, so every popup shares it.
    ASSERT_TRUE(User().DoubleRewardData()->AutoShow());
    auto* first = GameStartAlert::Create(Tagged(30, LevelDifficulty::Hard), false);
    // Called to show the popup; the tag it answers isn't needed here.
    TagOf(first);
    Bubble* bubble = first->GetLevelTagBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->GetObject().ActiveSelf());
    // Used up by this popup, so the second one below opens without the explanation.
    EXPECT_FALSE(User().DoubleRewardData()->AutoShow());
    // The bowknot, and the merge board's energy once that is open, each at the tag's multiple.
    Object& row = bubble->RewardsFrame()->GetObject();
    // Stops the test before Child(0) is read from an empty row.
    ASSERT_GE(row.ChildCount(), 1u);
    EXPECT_EQ(row.Child(0).Find("Icon")->Get<VTImage>()->AtlasName(), "LevelTag-MultiplyTarget-Icon1");
    // Written with a space here, unlike the tag's own "x4".
    EXPECT_EQ(row.Child(0).Find("Label")->Get<VTUILabel>()->Text(), "x 4");
    EXPECT_EQ(row.ChildCount(), User().IsMergeUnlocked() ? 2u : 1u);

    first->LevelTagAction();
    // Hidden after an animation, so the end of it is waited for. The next tap shows it again at
    // once.
    RunUntil([&] { return !bubble->GetObject().ActiveSelf(); }, 1.0f);
    EXPECT_FALSE(bubble->GetObject().ActiveSelf());
    first->LevelTagAction();
    // The same bubble is switched back on, not a second one made over it.
    EXPECT_EQ(first->GetLevelTagBubble(), bubble);
    EXPECT_TRUE(bubble->GetObject().ActiveSelf());

    // Once per period: the next popup waits for a tap.
    auto* second = GameStartAlert::Create(Tagged(30, LevelDifficulty::Hard), false);
    TagOf(second);
    // Null and not merely hidden: the bubble isn't made until it is first needed.
    EXPECT_EQ(second->GetLevelTagBubble(), nullptr);
    // Play takes the explanation away and stops the clock.
    first->PlayAction();
    EXPECT_EQ(first->GetLevelTagBubble(), nullptr);
    EXPECT_FALSE(first->GetLevelTag()->IsCountingDown());
}

// A single-attempt level opens its own start popup. The first one a player meets teaches it in two steps,
// ribbon and stars, then the multiplier tag with its explanation open, instead of a booster's lesson even on
// that booster's unlock level; each part goes back to its place on the sheet, and the lesson never returns.
TEST_F(LevelEntryAlerts, TheFirstOneShotStartPopupTeachesTheRibbonThenTheTagOnceAndPutsEachPartBack) {
    User().SetUnlockedLevelID(9);
    OpenBackdrop();
    StartCollectEvent(events::CollectEventType::Bowknot);
    // The lesson depends on this flag, so a player who already had it would fail later for no
    // clear reason.
    ASSERT_FALSE(User().OneShotData()->IsGuided());
    // The level type alone leads Create to the single-attempt popup.
    auto* start = dynamic_cast<GameStartAlertOneShot*>(LevelEntryAlert::Create(MakeLevel(9, LevelType::OneShot)));
    ASSERT_NE(start, nullptr);
    Object& sheet = start->Container()->GetObject();
    Object* title = sheet.Find("OneShotTitle");
    Object* stars = sheet.Find("OneShotStars");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(stars, nullptr);
    // Each part's place among the sheet's children, by its neighbour drawn after it.
    auto after = [&](Object* part) {
        // A part that is drawn last has no neighbour and gives an empty name. Names are compared
        // instead of indices, because the indices shift while other parts are lifted out.
        const auto next = static_cast<std::size_t>(part->SiblingIndex() + 1);
        return next < sheet.ChildCount() ? sheet.Child(next).Name() : std::string();
    };
    // Both neighbours are noted before the popup is shown, since showing it starts the lesson and
    // lifts the two parts off the sheet.
    const std::string afterTitle = after(title);
    const std::string afterStars = after(stars);
    EXPECT_EQ(title->Find("Label")->Get<VTText>()->TextString(), level_ui::Text("GameStart.oneShotTitle"));
    Show(start);

    ASSERT_EQ(start->GuideStep(), 1);
    // Set as soon as the lesson starts, not when it ends, so a player who leaves halfway doesn't
    // get it again.
    EXPECT_TRUE(User().OneShotData()->IsGuided());
    EXPECT_EQ(title->Parent()->Name(), "GuideLayer");
    EXPECT_EQ(stars->Parent()->Name(), "GuideLayer");
    ASSERT_NE(start->GuideText(), nullptr);
    EXPECT_EQ(start->GuideText()->ContentKey(), "Level_OneShot_1");
    // Level 9 would teach this booster on a main level's popup; here its button stays in the row.
    EXPECT_EQ(start->GetBoosterButton(BoosterType::RowCol)->GetObject().Parent()->Name(), "Boosters");
    LevelTag* tag = start->GetLevelTag();
    ASSERT_TRUE(Shown(tag));
    // A single-attempt level of normal difficulty, with no double period running.
    EXPECT_EQ(MultiplyText(tag), "x5");
    // Taken while the tag still stands on the sheet, because the second step lifts it.
    const std::string afterTag = after(&tag->GetObject());

    // A tap anywhere, here on a booster, takes the lesson on to the tag.
    start->BoosterButtonAction(start->GetBoosterButton(BoosterType::Bomb));
    ASSERT_EQ(start->GuideStep(), 2);
    EXPECT_EQ(start->GuideText()->ContentKey(), "Level_OneShot_2");
    // The ribbon and the stars are put back when the second step begins, not at the end of the
    // lesson.
    EXPECT_EQ(title->Parent(), &sheet);
    EXPECT_EQ(after(title), afterTitle);
    EXPECT_EQ(after(stars), afterStars);
    EXPECT_EQ(tag->GetObject().Parent()->Name(), "GuideLayer");
    ASSERT_NE(start->GetLevelTagBubble(), nullptr);
    EXPECT_TRUE(start->GetLevelTagBubble()->GetObject().ActiveSelf());

    // During the lesson a tap on the tag ends it and closes the explanation as well.
    start->LevelTagAction();
    EXPECT_EQ(start->GuideStep(), 0);
    EXPECT_EQ(tag->GetObject().Parent(), &sheet);
    EXPECT_EQ(after(&tag->GetObject()), afterTag);
    RunUntil([&] { return !start->GetLevelTagBubble()->GetObject().ActiveSelf(); }, 1.0f);
    EXPECT_FALSE(start->GetLevelTagBubble()->GetObject().ActiveSelf());
    RunUntil([] { return false; }, 0.2f);
    EXPECT_EQ(start->GetObject().Find("GuideLayer"), nullptr);

    // The next level of the same type for the same player: the flag is set, so the popup opens
    // without the lesson.
    auto* again = dynamic_cast<GameStartAlertOneShot*>(LevelEntryAlert::Create(MakeLevel(10, LevelType::OneShot)));
    ASSERT_NE(again, nullptr);
    Show(again);
    EXPECT_EQ(again->GuideStep(), 0);
}

// Without a tag to explain, the lesson ends after its first step.
TEST_F(LevelEntryAlerts, TheOneShotLessonWithoutATagEndsAfterOneTap) {
    OpenBackdrop();
    // No collect event has been started, so the popup has no tag to show and the lesson has no
    // second step.
    auto* start = GameStartAlertOneShot::Create(MakeLevel(120, LevelType::OneShot));
    ASSERT_NE(start, nullptr);
    Show(start);
    ASSERT_EQ(start->GuideStep(), 1);
    EXPECT_FALSE(Shown(start->GetLevelTag()));
    start->LevelTagAction();
    EXPECT_EQ(start->GuideStep(), 0);
    EXPECT_EQ(start->Container()->GetObject().Find("OneShotStars")->Parent(), &start->Container()->GetObject());
}

// A popup closed during the lesson takes the lifted parts back to the sheet before it goes.
TEST_F(LevelEntryAlerts, ClosingTheOneShotPopupMidLessonPutsThePartsBack) {
    OpenBackdrop();
    auto* start = GameStartAlertOneShot::Create(MakeLevel(120, LevelType::OneShot));
    ASSERT_NE(start, nullptr);
    Show(start);
    ASSERT_EQ(start->GuideStep(), 1);
    // Found through the lesson's layer, which proves the ribbon is lifted. The pointer is kept to
    // see where it ends up.
    Object* title = start->GetObject().Find("GuideLayer/OneShotTitle");
    ASSERT_NE(title, nullptr);
    start->DismissAlert();
    // No frame is run after the dismissal: the parts must be back as part of the call itself,
    // before the popup starts to go.
    EXPECT_EQ(start->GuideStep(), 0);
    EXPECT_EQ(title->Parent(), &start->Container()->GetObject());
}

// Giving up a single-attempt level warns with the stars and coins a win pays and the one-chance line; with
// nothing else running there is no second warning.
TEST_F(LevelEntryAlerts, GivingUpAOneShotLevelWarnsWithItsStarsAndCoins) {
    OpenBackdrop();
    auto gameData = MakeLevel(120, LevelType::OneShot);
    // Holds how far the warnings have come. Each ShowNext shows the next one that applies and
    // answers false when none is left.
    RetentionSteps steps;
    Object& parent = scene->GameAlertContainer()->GetObject();
    ASSERT_TRUE(steps.ShowNext(gameData, false, &parent, {0.0f, 0.0f}));
    auto* bubble = dynamic_cast<OneShotRetentionBubble*>(steps.First());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->TextKey(), "RetentionBubble.Info_10");
    // The order is checked too, coins before stars.
    EXPECT_EQ(bubble->ShownIcons(), (std::vector<std::string>{"CoinIcon", "StarsIcon"}));
    auto count = [&](const char* icon) {
        return bubble->GetObject().Find(std::string("Icons/") + icon + "/Count")->Get<VTText>()->TextString();
    };
    EXPECT_EQ(count("StarsIcon"), "3");
    EXPECT_EQ(count("CoinIcon"), std::to_string(gameData->CoinReward().Count()));
    // Without this, a level that pays nothing would pass the line above with "0" on both sides.
    EXPECT_GT(gameData->CoinReward().Count(), 0);
    // Nothing else runs: no second warning.
    EXPECT_FALSE(steps.ShowNext(gameData, false, &parent, {0.0f, 0.0f}));
}

// A given-up level's items of the collect event: the theme's item with the count (doubled in a double period)
// and its own line; items that alone complete the event's rank show its bar full instead, with the line saying
// so; beside a running race both share the bubble.
TEST_F(LevelEntryAlerts, GivingUpALevelWithCollectEventItemsWarnsOfThemOrOfTheRankTheyComplete) {
    OpenBackdrop();
    StartCollectEvent(events::CollectEventType::Airplane);
    // The number of items that completes the rank. The cases are built around it, so they hold
    // whatever the event's first rank asks for.
    const int target = User().CollectEventData()->NextCollect();
    // The first case is one item doubled, which makes 2 and must stay short of the rank, so the
    // rank has to ask for more than 2.
    ASSERT_GT(target, 2);
    struct Case {
        int items;
        bool isDouble;
        const char* key;
        bool bar;
    };
    // With a target of 5, the cases count 1 * 2 = 2 and 4, which fall short, then 5 and 3 * 2 = 6,
    // which complete the rank. The + 1 rounds the half up: for an odd target 5 / 2 would be 2, and
    // 2 * 2 = 4 would miss it.
    for (const Case& c :
         {Case{1, true, "RetentionBubble.Info_43", false}, Case{target - 1, false, "RetentionBubble.Info_43", false},
          Case{target, false, "RetentionBubble.Info_44", true},
          Case{(target + 1) / 2, true, "RetentionBubble.Info_44", true}}) {
        SCOPED_TRACE(testing::Message() << c.items << " items, doubled " << c.isDouble);
        events::CollectionData items(events::CollectEventType::Airplane, c.isDouble, 1);
        items.Report(events::CollectEventType::Airplane, c.items);
        RetentionSteps steps;
        // Handed over before the first ShowNext, which decides from these items whether there is
        // anything to warn of.
        steps.SetCollection(items);
        Object& parent = scene->GameAlertContainer()->GetObject();
        ASSERT_TRUE(steps.ShowNext(MakeLevel(30), false, &parent, {0.0f, 0.0f}));
        RetentionBubble* bubble = steps.First();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->TextKey(), c.key);
        Object* bar = bubble->CollectProgress();
        EXPECT_EQ(bar != nullptr, c.bar);
        Object* icon = bubble->GetObject().Find("Icons/CollectIcon");
        // The item's icon is still in the bubble when the bar is shown, but switched off.
        if (bar) {
            EXPECT_FALSE(icon->ActiveSelf());
            // Both numbers are the target, even when the items go past it: 6 of 5 still reads
            // "5|5".
            EXPECT_EQ(bar->Find("ProgressLabel")->Get<VTText>()->TextString(),
                      std::to_string(target) + "|" + std::to_string(target));
        } else {
            EXPECT_TRUE(icon->ActiveSelf());
            // The doubled count is shown, not the number collected: 1 item in a double period
            // reads "2".
            EXPECT_EQ(icon->Get<CERetentionIcon>()->LabelText(), std::to_string(c.items * (c.isDouble ? 2 : 1)));
            EXPECT_EQ(icon->Find("Icon")->Get<VTImage>()->Sprite()->name, "Retention-CollectEvent-Icon2");
        }
        // Nothing else runs: no second warning.
        EXPECT_FALSE(steps.ShowNext(MakeLevel(30), false, &parent, {0.0f, 0.0f}));
        steps.Reset();
    }
    // No items: no warning at all.
    RetentionSteps none;
    // A collection of the right event that nothing was reported to, so the very first ShowNext
    // answers false.
    none.SetCollection(events::CollectionData(events::CollectEventType::Airplane, false, 1));
    EXPECT_FALSE(none.ShowNext(MakeLevel(30), false, &scene->GameAlertContainer()->GetObject(), {0.0f, 0.0f}));
}

}  // namespace
}  // namespace lb
