// What the race plugs into the lobby: its button in the left column, what a tap on it does, the entry chain's
// race step, and the order in which the race's popups follow each other in the lobby and the merge scene.

#include "events/race/lobby/RaceLobby.h"

#include <functional>
#include <memory>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "events/EventConfigs.h"
#include "events/PlayerEventRecords.h"
#include "events/collect/lobby/CERewardAlert3.h"
#include "events/race/RaceChallengeData.h"
#include "events/race/lobby/RCInfoAlert.h"
#include "events/race/lobby/RCMainAlert1.h"
#include "events/race/lobby/RaceChallengeButton.h"
#include "framework/animation/AnimationPools.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainLayer.h"
#include "lobby/MainScene.h"

namespace lb::race_lobby {

using events::RCStaus;

namespace {

constexpr float kResume = MainScene::kChainResumeSeconds;
constexpr float kSlowResume = MainScene::kChainSlowResumeSeconds;
constexpr float kPlayDelay = 0.1f;
constexpr float kAfterClaim = 1.0f;
constexpr float kRCBoxBelowTop = 75.0f;

bool InMerge(const MainScene& scene) {
    return scene.GetSceneType() == SceneType::Merge;
}

// Gives null without a HUD or when the tag holds no race button, so callers treat the button as
// optional.
RaceChallengeButton* Button(MainScene& scene) {
    MainLayer* hud = scene.GetMainLayer();
    return hud ? dynamic_cast<RaceChallengeButton*>(hud->FeatureButton(MainButtonTag::RaceChallenge)) : nullptr;
}

void UpdateButton(MainScene& scene) {
    if (RaceChallengeButton* button = Button(scene)) {
        button->UpdateMenuItem();
    }
}

// Does nothing in the merge scene, so the flow below can call it without asking which scene it
// runs in.
void HideButton(MainScene& scene) {
    if (MainLayer* hud = scene.GetMainLayer(); hud && !InMerge(scene)) {
        hud->HideFeatureButton(MainButtonTag::RaceChallenge);
    }
}

// The chain resumes after the race's popups in a lobby; the merge scene has no chain to resume.
void Resume(MainScene& scene, float seconds) {
    if (!InMerge(scene)) {
        scene.DelayCheckAutoPopup(seconds);
    }
}

// Runs a step of the flow after a delay, unless the scene is gone or leaving by then. The step is
// a plain function pointer and so cannot capture anything: it gets the scene as its argument and
// has to read the race again.
void Later(MainScene& scene, float seconds, void (*step)(MainScene&)) {
    // The callback keeps a handle and tests it, because the scene may be destroyed before the
    // timer fires.
    Handle<MainScene> lobby(&scene);
    scene.GetWorld().Timers().After(&scene, seconds, [lobby, step] {
        if (lobby && !lobby->IsLeaving()) {
            step(*lobby);
        }
    });
}

// Where the reward chest starts: the race button in a lobby, the top of the popup container elsewhere.
glm::vec2 RCBoxPosition(MainScene& scene, float rewardScale) {
    if (RaceChallengeButton* button = Button(scene)) {
        return button->GetObject().WorldPosition();
    }
    return GetRCBoxPos(scene, rewardScale);
}

// A function-local static is built on first use, so hooks registered by static objects in other
// source files find the list ready whatever the order of static initialisation.
std::vector<const RaceSceneHooks*>& SceneHooks() {
    static std::vector<const RaceSceneHooks*> hooks;
    return hooks;
}

// The scene's hold on its own touches for one popup of the race: taken now, given back once, by whichever
// comes first of the popup's own events and its dismissal.
std::function<void()> Hold(MainScene& scene, VTAlertBase& alert) {
    // A scene type without registered hooks gets an empty release, so callers can call the result
    // without testing it.
    const RaceSceneHooks* hooks = RaceSceneHooks::For(scene.GetSceneType());
    if (!hooks) {
        return [] {};
    }
    hooks->hold(scene);
    // The flag is shared by all copies of `release`, the one on the dismissal and those in the
    // popup's event handlers. When a claim releases first and the dismissal follows, the second
    // call finds false and leaves alone a hold that the next popup may have taken meanwhile.
    auto held = std::make_shared<bool>(true);
    Handle<MainScene> owner(&scene);
    auto release = [owner, held, step = hooks->release] {
        if (*held && owner) {
            *held = false;
            step(*owner);
        }
    };
    // Registered before the flow's own handlers, so that the next popup of the flow takes its own hold after.
    alert.OnAlertDidDismiss.Add(&scene, [release](VTAlertBase*) { release(); });
    return release;
}

}  // namespace

RaceSceneHooks::RaceSceneHooks(SceneType type, Step hold, Step release) : type(type), hold(hold), release(release) {
    // The list keeps the bare pointer, so the object must live as long as lookups can happen,
    // which a static object does.
    SceneHooks().push_back(this);
}

// The first hooks registered for a type win; a second registration for the same type would not be
// reached.
const RaceSceneHooks* RaceSceneHooks::For(SceneType type) {
    for (const RaceSceneHooks* hooks : SceneHooks()) {
        if (hooks->type == type) {
            return hooks;
        }
    }
    return nullptr;
}

glm::vec2 GetRCBoxPos(MainScene& scene, float rewardScale) {
    VTNode* container = scene.GameAlertContainer();
    if (!container) {
        return {0.0f, kViewHeight * 0.5f};
    }
    const Object& space = container->GetObject();
    const float x = space.WorldToLocal({0.0f, 0.0f}).x;
    const float y = kCanvasHeight * 0.5f - kRCBoxBelowTop * rewardScale;
    return space.LocalToWorldDirection({x, y});
}

void SetAlpha(const Handle<Object>& object, float alpha) {
    if (object) {
        object->GetOrAdd<OpacityGroup>().SetAlpha(alpha);
    }
}

// Without the curve pools the fade still runs for the same time, on the tween's default easing.
TweenBuilder AlertFade(Handle<Object> target, float alpha, bool showing) {
    TweenBuilder fade = FadeTo(std::move(target), alpha,
                               showing ? VTAlertBase::ShowActionDuration : VTAlertBase::DismissActionDuration);
    const AnimationCurvePools* curves = AnimationCurvePools::Instance();
    const CurvePtr curve = curves ? (showing ? curves->AlertShowOpacity : curves->AlertDismissOpacity) : nullptr;
    return curve ? fade.Ease(curve) : fade;
}

// Null before the data manager exists or without a current user. The flow below asks again in its
// callbacks rather than keep the pointer while a popup is open.
events::RaceChallengeData* PlayerRace() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->RaceChallengeData() : nullptr;
}

const events::EventConfigs& Configs() {
    // An empty configuration stands in until DataConfig exists, so callers can hold a reference;
    // it is static so that the reference stays valid.
    static const events::EventConfigs kNone;
    DataConfig* config = DataConfig::Instance();
    return config ? config->GetEventConfigs() : kNone;
}

namespace {

const events::EventPlayer* EventPlayer() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // The cast yields null when the user's feature links are of another type, and the portrait
    // helpers below then fall back to id 1.
    auto* records = user ? dynamic_cast<PlayerEventRecords*>(&user->FeatureLinks()) : nullptr;
    return records ? records->Context().Player : nullptr;
}

}  // namespace

AvatarID RacerAvatar(const events::RacePlayer& racer) {
    const events::EventPlayer* player = EventPlayer();
    return static_cast<AvatarID>(player ? racer.AvatarID(*player) : 1);
}

FrameID RacerFrame(const events::RacePlayer& racer) {
    const events::EventPlayer* player = EventPlayer();
    return static_cast<FrameID>(player ? racer.FrameID(*player) : 1);
}

std::vector<RewardPtr> BoxRewards(const events::RaceBoxCfg* box) {
    std::vector<RewardPtr> rewards;
    if (box) {
        for (const events::Reward& reward : box->Rewards) {
            // The event's reward type is carried over by its number, so the two enums must keep
            // matching values.
            rewards.push_back(std::make_shared<Reward>(static_cast<RewardType>(reward.Type), reward.Count));
        }
    }
    return rewards;
}

// Any missing link, from the race record through its round to the player in it, gives null. The
// box is looked up by the player's present ranking, so the result can change as the round goes on.
const events::RaceBoxCfg* PlayerBox() {
    events::RaceChallengeData* race = PlayerRace();
    const events::RaceRound* round = race ? race->GetRaceRound() : nullptr;
    const events::RaceRoundCfg* cfg = round ? round->GetRaceRoundCfg(Configs()) : nullptr;
    const events::RacePlayer* you = round ? round->GetRacePlayerYou() : nullptr;
    return cfg && you ? cfg->GetRewardBox(you->Ranking()) : nullptr;
}

// Offers a round. The player can play, which joins the next race and opens the main popup, or
// close, which resumes the chain. Without a race or a popup the chain is resumed here, as no
// dismissal will come to do it.
void ShowStartAlert(MainScene& scene) {
    events::RaceChallengeData* race = PlayerRace();
    RCInfoAlert* alert =
        race ? RCInfoAlert::Create(race->GetRaceType(), race->InfoStaus(), race->DisplayRoundID()) : nullptr;
    if (!alert) {
        Resume(scene, kResume);
        return;
    }
    Hold(scene, *alert);
    alert->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase* closed) {
        // The race is read again because time has passed with the popup open: it can have expired
        // meanwhile, and that is tested before the click on play, so no round is joined after the
        // end.
        events::RaceChallengeData* r = PlayerRace();
        // The cast holds because this handler is registered on an RCInfoAlert alone.
        const bool play = static_cast<RCInfoAlert*>(closed)->DidClickPlay();
        if (!r || r->IsExpired()) {
            if (r) {
                r->DidFinished();
            }
            HideButton(scene);
            Resume(scene, kResume);
        } else if (play) {
            // Joining comes first, so that the button and the main popup are built from the new
            // round.
            r->JoinNextRace();
            UpdateButton(scene);
            ShowMainAlert(scene, true);
        } else {
            Resume(scene, kResume);
        }
    });
    scene.ShowGameAlert(alert, true);
}

void ShowFinishedAlert(MainScene& scene) {
    events::RaceChallengeData* race = PlayerRace();
    // The popup takes its race type and round from the record before DidFinished is called on it.
    // The race is then finished and the button hidden even when no popup could be made.
    RCInfoAlert* alert =
        race ? RCInfoAlert::Create(race->GetRaceType(), RCStaus::Finished, race->DisplayRoundID()) : nullptr;
    if (race) {
        race->DidFinished();
    }
    HideButton(scene);
    if (!alert) {
        Resume(scene, kResume);
        return;
    }
    Hold(scene, *alert);
    alert->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase*) { Resume(scene, kResume); });
    scene.ShowGameAlert(alert, true);
}

// Shows the round itself. Its exits lead on to a level, another round, the finished popup or the
// reward, and the handlers below choose between them by the race's state at the moment of the
// click.
void ShowMainAlert(MainScene& scene, bool isNewRound) {
    RCMainAlert1* alert = RCMainAlert1::Create(isNewRound);
    UpdateButton(scene);
    if (!alert) {
        Resume(scene, kResume);
        return;
    }
    // The screen's four ways out give the scene its touches back at once, before the next popup takes them.
    auto release = Hold(scene, *alert);
    alert->OnDidPlay.Add(&scene, [&scene, release] {
        release();
        // Play ends the entry chain, whether it leads to a level or, the week being over, to the finished popup.
        Later(scene, kPlayDelay, [](MainScene& s) {
            events::RaceChallengeData* r = PlayerRace();
            // A won round is kept out of the expiry test, so its reward can still be claimed after
            // the race's time is up.
            const bool over = r && r->InfoStaus() != RCStaus::Win && r->IsExpired();
            // The merge scene has no entry chain, and in a lobby the chain may have ended already,
            // for example when the player opened the race by a tap.
            if (!InMerge(s) && !s.IsAutoPopupFinished()) {
                s.AutoPopupDidFinished();
            }
            if (over) {
                ShowFinishedAlert(s);
            } else {
                s.ShowGameStartAlert();
            }
        });
    });
    alert->OnDidRetry.Add(&scene, [&scene, release] {
        release();
        events::RaceChallengeData* r = PlayerRace();
        if (r && r->IsExpired()) {
            ShowFinishedAlert(scene);
        } else {
            ShowStartAlert(scene);
        }
    });
    alert->OnDidClose.Add(&scene, [&scene, release] {
        release();
        events::RaceChallengeData* r = PlayerRace();
        if (r && r->InfoStaus() != RCStaus::Win && r->IsExpired()) {
            ShowFinishedAlert(scene);
        } else {
            // Closing the main popup uses the slow delay, unlike the other exits to the chain.
            Resume(scene, kSlowResume);
        }
    });
    alert->OnDidClaim.Add(&scene, [&scene, release] {
        release();
        ShowRewardAlert(scene);
    });
    // The HUD stays around the race, as the chest's rewards fly to it.
    scene.ShowGameAlert(alert, false);
}

// Pays a won round through the chest popup. It needs both the race and the box for the player's
// ranking; without them it just resumes the chain.
void ShowRewardAlert(MainScene& scene) {
    events::RaceChallengeData* race = PlayerRace();
    const events::RaceBoxCfg* box = PlayerBox();
    if (!race || !box) {
        Resume(scene, kResume);
        return;
    }
    // The chest leaves the button at the size it has on screen: the HUD's scale (the board's in the merge scene).
    const float scale = scene.TopUIScale();
    // The third argument turns the ranking round: first place passes 4, second 3 and third 2.
    CERewardAlert3* alert =
        CERewardAlert3::Create(BoxRewards(box), RCBoxPosition(scene, scale), 5 - box->Ranking, scale);
    if (!alert) {
        // Without the popup the round still pays.
        race->ClaimReward(true);
        UpdateButton(scene);
        Resume(scene, kResume);
        return;
    }
    auto release = Hold(scene, *alert);
    alert->OnClaimRewards.Add(&scene, [&scene, release](std::vector<Handle<RewardNode>> nodes, float s) {
        release();
        events::RaceChallengeData* r = PlayerRace();
        // The state is tested again at the claim itself, so the reward is granted only while the
        // round still counts as won.
        if (!r || r->InfoStaus() != RCStaus::Win) {
            return;
        }
        // Granted straight to the counters: the flights show them, nothing waits for them.
        r->ClaimReward(false);
        scene.CollectRewardsAction(std::move(nodes), s);
        // ClaimReward has moved the state on by now: Finished means that no further round follows,
        // and the button goes; otherwise it is redrawn.
        if (r->InfoStaus() == RCStaus::Finished) {
            HideButton(scene);
        } else {
            UpdateButton(scene);
        }
        Later(scene, kAfterClaim, [](MainScene& lobby) {
            // Another popup may have opened during the wait of one second; the race then leaves it
            // alone instead of stacking its own on top.
            if (lobby.IsShowingGameAlert()) {
                return;
            }
            events::RaceChallengeData* after = PlayerRace();
            if (after && after->InfoStaus() == RCStaus::Finished) {
                ShowFinishedAlert(lobby);
            } else {
                ShowStartAlert(lobby);
            }
        });
    });
    scene.ShowGameAlert(alert, false);
}

// An expired race goes to the finished popup, except when its round is won: the main popup is then
// the way to the reward.
void LevelBoardDidClick(MainScene& scene) {
    events::RaceChallengeData* race = PlayerRace();
    if (race && race->InfoStaus() != RCStaus::Win && race->IsExpired()) {
        ShowFinishedAlert(scene);
    } else {
        ShowMainAlert(scene, false);
    }
}

void LevelBoardDidClaim(MainScene& scene) {
    ShowRewardAlert(scene);
}

void ShowRaceChallengeAlert(MainScene& scene) {
    events::RaceChallengeData* race = PlayerRace();
    if (!race) {
        return;
    }
    // Expiry is tested for a round that is ready, lost or running, but not for a won one. For
    // other states the tap does nothing.
    switch (race->InfoStaus()) {
        case RCStaus::Ready:
        case RCStaus::Lose:
            race->IsExpired() ? ShowFinishedAlert(scene) : ShowStartAlert(scene);
            break;
        case RCStaus::Racing:
            race->IsExpired() ? ShowFinishedAlert(scene) : ShowMainAlert(scene, false);
            break;
        case RCStaus::Win:
            ShowMainAlert(scene, false);
            break;
        default:
            break;
    }
}

// Returns true when it has taken over the chain: a popup of the race will resume or end it, or the
// delayed check at the end will. False lets the chain go on, so a path that returns true must not
// leave it without either.
bool CheckRaceChallenge(MainScene& scene) {
    events::RaceChallengeData* race = PlayerRace();
    if (!race || !race->IsActive()) {
        return false;
    }
    if (race->InfoStaus() == RCStaus::Ready && race->CanAutoShow() && !race->IsExpired()) {
        // Marked as shown before the popup opens, since CanAutoShow is what decides on the next
        // pass through the chain.
        race->DidAutoShow();
        ShowStartAlert(scene);
        return true;
    }
    // Level progress is brought up to date before the race's status, and both before the round is
    // read, so the tests below see the present result.
    race->CheckLevelProgress();
    race->CheckRaceStatus();
    events::RaceRound* round = race->GetRaceRound();
    events::RacePlayer* you = round ? round->GetRacePlayerYou() : nullptr;
    // With no player in a round, or no fresh progress to show, the step looks for a result popup.
    // Otherwise it skips to the button's animation, and the result waits for the next pass of the
    // chain.
    if (!you || you->IsSynedItem()) {
        const RCStaus status = race->InfoStaus();
        // A lost round is announced only while the race still runs, as the popup offers a retry; a
        // won one is announced even after the end because of its reward.
        if ((status == RCStaus::Lose && race->CanAutoShow() && !race->IsExpired()) ||
            (status == RCStaus::Win && race->CanAutoShow())) {
            race->DidAutoShow();
            ShowMainAlert(scene, false);
            return true;
        }
        // Reached when no result is to be shown. An expired race is closed here, unless a won
        // round still waits for its claim.
        if (!race->IsExpired() || status == RCStaus::Win) {
            return false;
        }
        ShowFinishedAlert(scene);
        return true;
    }
    RaceChallengeButton* button = Button(scene);
    const float t = button ? button->SynProgress() : 0.0f;
    // The progress is marked as seen after the button has played it, and saved so that it does not
    // replay.
    you->SynItem();
    race->Save();
    // The chain waits for the animation but no less than the usual delay: with no button t is 0
    // and kResume applies.
    scene.DelayCheckAutoPopup(std::max(t, kResume));
    return true;
}

namespace {

VTButton* BuildRaceButton(MainLayer&, World& world) {
    events::RaceChallengeData* race = PlayerRace();
    if (!race) {
        return nullptr;
    }
    // The activity is refreshed before it is read, so the button is built from the race's present
    // state and not from the saved one.
    race->CheckActive();
    RaceChallengeButton* button = race->IsActive() ? RaceChallengeButton::Create(world) : nullptr;
    if (button) {
        // The main popup's pictures are tied to the button's object once the button exists.
        RCMainAlert1::HoldPictures(button->GetObject());
    }
    return button;
}

bool RaceEnded(VTButton&, const IAPTransaction*) {
    events::RaceChallengeData* race = PlayerRace();
    return !race || !race->IsActive();
}

// These three static objects register the race with the lobby: its step in the entry chain, its
// button with the builder and the test for its end, and the tap.
const LobbyChainCheck kRaceCheck(ChainSlot::RaceChallenge, &CheckRaceChallenge);
const LobbyHudButton kRaceButton(MainButtonTag::RaceChallenge, &BuildRaceButton, &RaceEnded);
const LobbyTapHandler kRaceTap(MainButtonTag::RaceChallenge, &ShowRaceChallengeAlert);

}  // namespace
}  // namespace lb::race_lobby
