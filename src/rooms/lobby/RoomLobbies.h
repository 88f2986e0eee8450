#pragma once
// What the lobbies of the main story's rooms and of the broken rooms do alike: the challenges they open on entry,
// and the level start behind their Play button.

namespace lb {

class LevelEntryAlert;
class MainScene;
class UserData;

class RoomLobbies {
  public:
    // On entering, before the HUD is built: the challenges open (or, for the treasure challenge, turn limited).
    static void OpenChallenges(UserData& user);
    // The player's next level's start popup, made for `lobby` to show; none past the last level, where the lobby's
    // chain shows that more levels are coming instead, and none when the level cannot be made.
    static LevelEntryAlert* LevelStart(MainScene& lobby, const UserData& user);
};

}  // namespace lb
