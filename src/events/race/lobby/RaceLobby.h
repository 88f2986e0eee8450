#pragma once
// What the race's screens share: the player's race record, the portraits of its racers, its rewards as the
// reward views take them, and the race's flow through the lobby's popups, which the lobby and the merge scene
// both run (the merge scene without the button and without resuming a chain).

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/rewards/Reward.h"
#include "framework/scenes/SceneType.h"
#include "lobby/profile/ProfileViews.h"

namespace lb {

class MainScene;

namespace events {
struct EventConfigs;
class RaceChallengeData;
class RacePlayer;
struct RaceBoxCfg;
}  // namespace events

namespace race_lobby {

events::RaceChallengeData* PlayerRace();
// The component T of the object at `path` under `root`; none when either is missing.
template <class T>
Handle<T> Child(Object* root, const char* path) {
    Object* found = root ? root->Find(path) : nullptr;
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

// An opacity at once, before the tweens that start from it.
void SetAlpha(const Handle<Object>& object, float alpha);
// A part of a race popup fading with its popup: over the popups' show or dismiss time, on their own curve.
TweenBuilder AlertFade(Handle<Object> target, float alpha, bool showing);
const events::EventConfigs& Configs();
AvatarID RacerAvatar(const events::RacePlayer& racer);
FrameID RacerFrame(const events::RacePlayer& racer);
// The rewards of the box that the player's place in the current round wins; empty without one.
std::vector<RewardPtr> BoxRewards(const events::RaceBoxCfg* box);
const events::RaceBoxCfg* PlayerBox();

// What a lobby-type scene other than the lobby does around the race's popups: the merge scene holds its board's
// touches while one is open and gives them back when it closes. One per scene type, registered as a static
// object in that scene's own folder.
class RaceSceneHooks {
  public:
    using Step = void (*)(MainScene&);
    RaceSceneHooks(SceneType type, Step hold, Step release);
    static const RaceSceneHooks* For(SceneType type);

    const SceneType type;
    const Step hold;
    const Step release;
};

// Where the reward chest of a won round starts in a scene without the race button: above the middle of the
// popup container, 75 units (times the reward scale) under the top of the design screen, as a world point.
glm::vec2 GetRCBoxPos(MainScene& scene, float rewardScale);

// The race's popups in a lobby scene, in the order the lobby opens them. `chain` says whether the scene's entry
// chain resumes when they close (the merge scene has none).
void ShowStartAlert(MainScene& scene);
void ShowFinishedAlert(MainScene& scene);
void ShowMainAlert(MainScene& scene, bool isNewRound);
void ShowRewardAlert(MainScene& scene);
// A tap on the race panel of a level start popup, and its Claim.
void LevelBoardDidClick(MainScene& scene);
void LevelBoardDidClaim(MainScene& scene);
// The button's tap.
void ShowRaceChallengeAlert(MainScene& scene);
// The entry chain's race step; true when it showed something.
bool CheckRaceChallenge(MainScene& scene);

}  // namespace race_lobby
}  // namespace lb
