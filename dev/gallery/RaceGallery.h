#pragma once
// The race as the gallery's pictures set it up, in the lobby and in the merge scene: a week's race open with two
// days and a few hours left, and the players of a round in their saved form.

namespace lb {
class UserData;
namespace events {
class RaceChallengeData;
}
}  // namespace lb

namespace lb::dev {

// The player on track 1, four opponents after: halfway through a round, and second at its end.
extern const char* const kRaceMidRound;
extern const char* const kRaceWonSecond;

// The player's race, opened for the week when it was not; null without a player's records.
events::RaceChallengeData* OpenGalleryRace(UserData& user);
// The current round's racers replaced by `players`, each with the round's goal.
void SetGalleryRacers(events::RaceChallengeData& race, const char* players);

}  // namespace lb::dev
