#pragma once
// What the race's screens share: the player's race record, the portraits of its racers, its rewards as the
// reward views take them, and the race's flow through the lobby's popups, which the lobby and the merge scene
// both run (the merge scene without the button and without resuming a chain).

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"
#include "framework/rewards/Reward.h"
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
const events::EventConfigs& Configs();
AvatarID RacerAvatar(const events::RacePlayer& racer);
FrameID RacerFrame(const events::RacePlayer& racer);
// The rewards of the box that the player's place in the current round wins; empty without one.
std::vector<RewardPtr> BoxRewards(const events::RaceBoxCfg* box);
const events::RaceBoxCfg* PlayerBox();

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
