// What the treasure quest plugs into the lobby: its button in the left column (never beside the sticker album's),
// the tap on it, the entry chain's two quest steps, and the popups' order: the invitation, the matching, the
// stage view and the reward, each handing over to the next.

#include "events/quest/lobby/QuestLobby.h"

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "events/quest/TreasureQuestData.h"
#include "events/quest/lobby/TQAlerts.h"
#include "events/quest/lobby/TQMainAlert.h"
#include "events/quest/lobby/TreasureQuestButton.h"
#include "events/sticker/StickerEventData.h"
#include "framework/rewards/Reward.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainLayer.h"
#include "lobby/MainScene.h"

namespace lb::quest_lobby {

namespace {

constexpr float kResume = MainScene::kChainSlowResumeSeconds;
constexpr float kNextPopup = 0.1f;
// The coins are collected in the same step, so the next popup check waits a full second.
constexpr float kAfterClaim = 1.0f;

// Schedules the lobby's next popup check. A path that ends the quest's run of popups has to come
// through here, also when a popup could not be created, or the quest leaves that check
// unscheduled.
void Resume(MainScene& scene, float seconds) {
    scene.DelayCheckAutoPopup(seconds);
}

// The timer can fire when the scene is gone or on its way out, so the callback holds a handle and
// tests both before it runs the step. The step is a plain function pointer, so a lambda passed
// here must not capture anything.
void Later(MainScene& scene, float seconds, void (*step)(MainScene&)) {
    Handle<MainScene> lobby(&scene);
    scene.GetWorld().Timers().After(&scene, seconds, [lobby, step] {
        if (lobby && !lobby->IsLeaving()) {
            step(*lobby);
        }
    });
}

// Null without a HUD, without the button, or when the button is of another type, so callers test
// the result.
TreasureQuestButton* Button(MainScene& scene) {
    MainLayer* hud = scene.GetMainLayer();
    return hud ? dynamic_cast<TreasureQuestButton*>(hud->FeatureButton(MainButtonTag::TreasureQuest)) : nullptr;
}

void HideButton(MainScene& scene) {
    if (MainLayer* hud = scene.GetMainLayer()) {
        hud->HideFeatureButton(MainButtonTag::TreasureQuest);
    }
}

void UpdateButton(MainScene& scene) {
    if (TreasureQuestButton* button = Button(scene)) {
        button->UpdateMenuItem();
    }
}

// More than a query: if the entrance is hidden, the album is asked to check its opening and then
// asked again. An album that opens at this moment already takes the place.
bool StickerEntranceShows() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    events::StickerEventData* sticker = user ? user->StickerEventData() : nullptr;
    if (!sticker) {
        return false;
    }
    if (!sticker->ShouldShowEntrance()) {
        sticker->CheckOpen();
    }
    return sticker->ShouldShowEntrance();
}

}  // namespace

// Null while there is no data manager or no user. The popup callbacks call this again and do not
// capture the pointer, because the state may have changed while the popup was up.
events::TreasureQuestData* PlayerQuest() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->TreasureQuestData() : nullptr;
}

bool RunsIn(const MainScene& scene) {
    return scene.GetSceneType() == SceneType::Room || scene.GetSceneType() == SceneType::BrokenRoom;
}

// The last popup of a run: its dismissal refreshes the button and resumes the chain. If it cannot
// be created, the chain resumes at once.
void ShowMainAlert(MainScene& scene, bool isAutoPop, bool isJustMatched) {
    TQMainAlert* alert = TQMainAlert::Create(isAutoPop, isJustMatched);
    if (!alert) {
        Resume(scene, kResume);
        return;
    }
    alert->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase*) {
        UpdateButton(scene);
        Resume(scene, kResume);
    });
    scene.ShowGameAlert(alert, true);
}

// Shown with the HUD hidden; a popup that hands over to the next one leaves it hidden for that one.
void ShowHidingHud(MainScene& scene, VTAlertBase& alert) {
    alert.OnAlertWillShow.Add(&scene, [&scene](VTAlertBase* shown) { scene.HiddenUIWhenAlertShow(shown); });
    scene.ShowGameAlert(&alert, false);
}

void ShowInfoAlert(MainScene& scene) {
    TQInfoAlert* alert = TQInfoAlert::Create();
    if (!alert) {
        Resume(scene, kResume);
        return;
    }
    alert->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase* closed) {
        events::TreasureQuestData* quest = PlayerQuest();
        const bool play = static_cast<TQInfoAlert*>(closed)->DidClickPlay();
        auto user = DataManager::CurrentUser();
        // StartChallenge stands last because it acts and does not just test. It is reached after a
        // tap on play, with the quest open, not due to close, and a user present.
        if (quest && quest->IsOpen() && !quest->IsReadyToClose() && play && user &&
            quest->StartChallenge(user->CurrentLevelID())) {
            UpdateButton(scene);
            // Returns before the HUD is brought back, since the matching popup follows after 0.1
            // seconds.
            Later(scene, kNextPopup, &ShowMatchAlert);
            return;
        }
        scene.ShowUIWhenAlertDismiss(closed);
        // The quest may have run out while the popup was up. Its button then goes away, while a
        // plain dismissal just refreshes it.
        if (!quest || !quest->IsOpen() || quest->IsReadyToClose()) {
            if (quest) {
                quest->CheckClose();
            }
            HideButton(scene);
        } else {
            UpdateButton(scene);
        }
        Resume(scene, kResume);
    });
    ShowHidingHud(scene, *alert);
}

void ShowMatchAlert(MainScene& scene) {
    TQMatchAlert* alert = TQMatchAlert::Create();
    if (!alert) {
        // The round has already started, so a missing matching popup is skipped and the stage view
        // opens as just matched.
        ShowMainAlert(scene, false, true);
        return;
    }
    alert->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase*) {
        Later(scene, kNextPopup, [](MainScene& lobby) { ShowMainAlert(lobby, false, true); });
    });
    ShowHidingHud(scene, *alert);
}

void ShowRewardAlert(MainScene& scene) {
    events::TreasureQuestData* quest = PlayerQuest();
    // Returns without resuming the chain. CheckTreasureQuest1 tests the same conditions before it
    // calls this and reports the turn as taken.
    if (!quest || !quest->CanClaimReward() || scene.IsShowingGameAlert()) {
        return;
    }
    TQRewardAlert* alert = TQRewardAlert::Create();
    if (!alert) {
        Resume(scene, kResume);
        return;
    }
    alert->OnClaimCoins.Add(&scene, [&scene](int coins, glm::vec2 position, float scale) {
        events::TreasureQuestData* q = PlayerQuest();
        // Tested again at the moment of the claim, so a repeated signal collects nothing once the
        // round counts as claimed. For this to hold, DidClaimed must come before the coins are
        // collected.
        if (!q || !q->CanClaimReward()) {
            return;
        }
        q->DidClaimed();
        scene.CollectCoinAction(std::make_shared<Reward>(RewardType::Coins, coins), position, scale);
        HideButton(scene);
        Resume(scene, kAfterClaim);
    });
    // The HUD stays, so the coins fly to a counter in sight.
    scene.ShowGameAlert(alert, false);
}

void ShowTreasureQuestAlert(MainScene& scene) {
    events::TreasureQuestData* quest = PlayerQuest();
    if (!quest || !RunsIn(scene)) {
        return;
    }
    // A running round leads to the stage view. The other states, such as the cool time or an open
    // quest with no round, lead to the invitation.
    if (quest->IsOpenAndChallenging()) {
        ShowMainAlert(scene, false, false);
    } else {
        ShowInfoAlert(scene);
    }
}

// Returns true when a popup takes the chain's turn. A won round passes here in two stages: with
// its result unseen it gets the stage view, and once seen but unclaimed it gets the reward. An
// unseen loss returns false.
bool CheckTreasureQuest1(MainScene& scene) {
    events::TreasureQuestData* quest = PlayerQuest();
    if (!quest || !RunsIn(scene) || !quest->IsOpen()) {
        return false;
    }
    events::TreasureQuestRound* round = quest->QuestRound();
    if (quest->IsOpenAndChallenging() && !quest->IsSyned() && round && round->HasRewardsToClaim()) {
        ShowMainAlert(scene, true, false);
        return true;
    }
    if (quest->CanClaimReward()) {
        // ShowRewardAlert would do nothing under another alert, so the turn must not be reported
        // as taken.
        if (scene.IsShowingGameAlert()) {
            return false;
        }
        ShowRewardAlert(scene);
        return true;
    }
    return false;
}

bool CheckTreasureQuest2(MainScene& scene) {
    events::TreasureQuestData* quest = PlayerQuest();
    if (!quest || !RunsIn(scene) || !quest->IsOpen() || !quest->ShouldAutoPopup()) {
        return false;
    }
    // Noted before the popup is made, so the attempt counts even if TQInfoAlert cannot be created.
    quest->DidAutoPopup();
    ShowInfoAlert(scene);
    return true;
}

namespace {

VTButton* BuildQuestButton(MainLayer& hud, World& world) {
    events::TreasureQuestData* quest = PlayerQuest();
    if (!quest || hud.GetSceneType() == SceneType::Merge || hud.GetSceneType() == SceneType::TreasureChallenge) {
        return nullptr;
    }
    // The album's entrance takes the place; the quest waits for a lobby without it.
    if (StickerEntranceShows()) {
        return nullptr;
    }
    // From here on the quest's state may change. The scene and album tests come first, so a lobby
    // that cannot show the button neither counts as a display nor opens the quest.
    quest->AddDisplayNumToClose();
    if (quest->IsOpen()) {
        quest->CheckLevelFailed();
        // A claimable win is left out and stays unseen, so CheckTreasureQuest1 can still show it
        // before the reward.
        if (quest->IsOpenAndChallenging() && !quest->IsSyned() && !quest->CanClaimReward()) {
            // A result the player was not shown (the game ended during the level) counts as seen.
            quest->Syned();
        }
        quest->UpdateStatus();
    } else {
        quest->CheckActive();
    }
    // Asked afresh, because both branches above may have opened or closed the quest.
    return quest->IsOpen() ? TreasureQuestButton::Create(world) : nullptr;
}

// Tells the HUD whether the button has had its day; a missing quest counts as ended, and both
// arguments are ignored.
bool QuestEnded(VTButton&, const IAPTransaction*) {
    events::TreasureQuestData* quest = PlayerQuest();
    return !quest || !quest->IsOpen();
}

// Nothing here refers to these four objects again: constructing them at static initialisation is
// what hands the functions over. No user need exist by then, as just function pointers are passed.
const LobbyChainCheck kQuestResult(ChainSlot::TreasureQuest1, &CheckTreasureQuest1);
const LobbyChainCheck kQuestInfo(ChainSlot::TreasureQuest2, &CheckTreasureQuest2);
const LobbyHudButton kQuestButton(MainButtonTag::TreasureQuest, &BuildQuestButton, &QuestEnded);
const LobbyTapHandler kQuestTap(MainButtonTag::TreasureQuest, &ShowTreasureQuestAlert);

}  // namespace
}  // namespace lb::quest_lobby
