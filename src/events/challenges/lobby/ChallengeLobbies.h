#pragma once
// What the lobbies of the magic and the treasure challenge do alike: the music of the rooms the player came from,
// the HUD's and the rewards' pictures loaded beside their own, and their level started from its start popup.

namespace lb {

class GameStartAlert;
class MainScene;
class VTResLoader;

class ChallengeLobbies {
  public:
    // The music of the lobby the player goes back to: the broken rooms' or the main story's.
    static void PlayMusicOfOrigin();
    // The challenge's own picture sheet, then the common, the HUD's and the rewards' sheets.
    static void LoadPictures(VTResLoader& loader, const char* ownAtlas);
    // Shows the start popup of the challenge's level over `lobby`: Play enters the level, and closing the popup
    // takes the lobby's chain on. Nothing without a popup.
    static void ShowLevelStart(MainScene& lobby, GameStartAlert* alert);
};

}  // namespace lb
