/*
 * Checks the lobby scene's own machinery: how popups are listed and hide the HUD, how the chain of
 * automatic popups waits and resumes, and how the scene is left for another. The chain is steered
 * through the test lobby's roomGuide hook, and roomGuideAsked counts how often it got that far.
 * Leaving is checked through the parameter object cached in VTSceneManager, which carries data to
 * the next scene. Popups and the chain move only as simulated time runs, so the waits between
 * steps are part of what is tested.
 */
#include <gtest/gtest.h>

#include "economy/DelayedBalance.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/BaseUIPanel.h"
#include "lobby/LobbyFixture.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "services/ads/LobbyAds.h"

namespace lb {
namespace {

using test::TestLobby;

// Uses ReconfirmAlert as a plain popup. Popup() only creates one, and the test decides how it is
// shown; Close() also waits half a second, because a dismissed popup stays listed until it has
// left.
class LobbyScene : public test::LobbyFixture {
  protected:
    ReconfirmAlert* Popup() { return ReconfirmAlert::Create(w.world); }
    void Close(VTAlertBase* alert) {
        alert->DismissAlert();
        Seconds(0.5f);
    }
};

TEST_F(LobbyScene, APopupHidesTheHudOnlyWhenAskedAndStaysListedUntilItHasGone) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    BaseUIPanel* top = scene.GetMainLayer()->TopUI();

    // A null popup is ignored altogether: nothing is listed, although hiding the HUD was asked
    // for.
    scene.ShowGameAlert(nullptr, true);
    EXPECT_FALSE(scene.IsShowingGameAlert());

    ReconfirmAlert* plain = Popup();
    scene.ShowGameAlert(plain, false);
    Seconds(0.5f);
    EXPECT_TRUE(scene.IsShowingGameAlert());
    EXPECT_EQ(top->Status(), UIStatus::Show);
    // Taps on the HUD under a popup do nothing.
    scene.GetMainLayer()->MainButtonAction(MainLayer::ButtonTag::CoinPanel);
    plain->DismissAlert();
    // Dismissal only starts the popup's way out, so right after the call it still counts as
    // showing.
    EXPECT_TRUE(scene.IsShowingGameAlert());
    Seconds(0.5f);
    EXPECT_FALSE(scene.IsShowingGameAlert());

    ReconfirmAlert* hiding = Popup();
    scene.ShowGameAlert(hiding, true);
    Seconds(0.1f);
    EXPECT_EQ(top->Status(), UIStatus::Hidden);
    Seconds(0.5f);
    Close(hiding);
    EXPECT_EQ(top->Status(), UIStatus::Show);
}

TEST_F(LobbyScene, TheChainResumesOnceAfterEachPopupAndNeverAfterItEnds) {
    TestLobby& scene = Enter();
    ReconfirmAlert* guide = nullptr;
    // The first call makes the popup and stops the chain at it; later calls return false, which
    // lets the chain go on to its end.
    scene.roomGuide = [&] {
        if (guide) {
            return false;
        }
        guide = Popup();
        return scene.ShowChainAlert(guide, true);
    };
    Seconds(0.8f);
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(scene.IsAutoPopupFinished());
    EXPECT_FALSE(scene.GetMainLayer()->IsInputEnabled());

    // Consent arriving under the popup starts nothing; the popup's dismissal resumes once, 0.2 s later.
    scene.OnATTConsentDidObtain();
    EXPECT_FALSE(scene.HasPendingAutoPopup());
    // Remembered as a base, so the checks below count only the runs after the popup closes:
    // exactly one more.
    const int asked = scene.roomGuideAsked;
    Close(guide);
    EXPECT_TRUE(scene.IsAutoPopupFinished());
    EXPECT_EQ(scene.roomGuideAsked, asked + 1);

    // The chain has ended, so this request must start nothing; the half second outlasts its 0.2 s
    // delay.
    scene.DelayCheckAutoPopup(0.2f);
    Seconds(0.5f);
    EXPECT_EQ(scene.roomGuideAsked, asked + 1);
}

TEST_F(LobbyScene, ACheckWhosePopupCannotBeMadePassesOn) {
    TestLobby& scene = Enter();
    // A check that has no popup to show must not hold the chain, or the input disabled while it
    // runs would never come back.
    scene.roomGuide = [&] { return scene.ShowChainAlert(nullptr, true); };
    Seconds(0.3f);
    EXPECT_TRUE(scene.IsAutoPopupFinished());
    EXPECT_TRUE(scene.GetMainLayer()->IsInputEnabled());
}

TEST_F(LobbyScene, TwoResumeRequestsRunTheChainOnce) {
    TestLobby& scene = Enter();
    // Both requests arrive before any time has passed and merge with the check that entering
    // starts, so the guide is asked once and not two or three times.
    scene.OnATTConsentDidObtain();
    scene.OnATTConsentDidObtain();
    Seconds(0.3f);
    EXPECT_EQ(scene.roomGuideAsked, 1);
}

TEST_F(LobbyScene, LeavingHandsOnTheSourceOfItsTypeAndLandsWaitingRewards) {
    const std::pair<SceneType, MainSource> cases[] = {{SceneType::Room, MainSource::Room},
                                                      {SceneType::TreasureChallenge, MainSource::TreasureChallenge},
                                                      {SceneType::BrokenRoom, MainSource::NightMare}};
    // A small substitute for the target scene; its one named object proves below that the switch
    // was completed.
    w.world.RegisterScene("BrokenRoomScene", [](World& world) { world.CreateObject("BrokenRoom"); });
    for (const auto& [from, passed] : cases) {
        // The treasure challenge here has no HUD: a scene without one leaves as well.
        TestLobby& scene = Enter(from);
        Seconds(0.5f);
        auto reward = std::make_shared<Reward>(RewardType::Coins, 100);
        User().CoinData()->Add(100, false);
        // Puts the coin counter into its holding state with a reward of 100 waiting. Leaving must
        // end that state, or the counter would go on holding back coins already in the balance.
        User().CoinData()->ChangeToDisplayTemp();
        User().CoinData()->AddDisplayTempReward(reward);
        scene.ReplaceBrokenScene();
        // Read before time runs on, while the parameter is still cached; the cast gives null if
        // another kind of parameter was left there.
        auto* param = dynamic_cast<SceneParamBroken*>(VTSceneManager::CachedParamObject().get());
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->Source(), passed);
        EXPECT_FALSE(scene.IsKeyboardEnabled());
        EXPECT_TRUE(!scene.GetMainLayer() || !scene.GetMainLayer()->IsInputEnabled());
        EXPECT_FALSE(User().CoinData()->IsDisplayTemp());
        // A late resumption of the chain does nothing in a scene being left.
        scene.DelayCheckAutoPopup(0.0f);
        EXPECT_FALSE(scene.HasPendingAutoPopup());
        Seconds(3.0f);
        EXPECT_NE(w.world.Find("BrokenRoom"), nullptr);
        // The registered scene makes no canvas, so one is set up for the next round's Enter.
        SetUpCanvas();
    }
}

TEST_F(LobbyScene, StartingALevelPreparesTheSceneAndHandsTheAttemptOver) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    auto attempt = LevelLauncher::MakeGameData(User().CurrentLevelID());
    ASSERT_NE(attempt, nullptr);
    EXPECT_TRUE(scene.ReplaceGameScene(attempt));
    auto* param = dynamic_cast<SceneParamPuzzle*>(VTSceneManager::CachedParamObject().get());
    ASSERT_NE(param, nullptr);
    // The next scene must get this very attempt and not a new one made for the same level.
    EXPECT_EQ(param->GameData, attempt);
    EXPECT_TRUE(scene.IsLeaving());
    EXPECT_FALSE(scene.GetMainLayer()->IsInputEnabled());
    // A second press during the switch changes nothing.
    EXPECT_FALSE(scene.ReplaceGameScene(attempt));
    // No time has run since the switch was requested, so the parameter is still cached and would
    // otherwise reach the next test.
    VTSceneManager::ClearCachedParamObject();
}

}  // namespace
}  // namespace lb
