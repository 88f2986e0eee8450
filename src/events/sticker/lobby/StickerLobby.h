#pragma once
// The sticker event in the lobby: its button in the left column, its step of the entry chain and its tap.
// Every step of the event's life that the lobby drives has its one place here.

namespace lb {

class MainScene;
class VTAlertBase;

namespace sticker_lobby {

// The chain's sticker step: a claimable set opens the album, a run waiting to start is announced (or the
// button unlocks first), a run that has ended is announced as over. True when it showed something.
bool CheckStickerEvent(MainScene& scene);
// The tap on the button: the album while the run is on, the locked notice before it, the end otherwise.
void StickerEventAction(MainScene& scene);
// The end announcement; its dismissal closes the event and hides the button. Resumes the chain when asked.
bool ShowEndAlert(MainScene& scene, bool resumeChain);
// The album; in the chain it resumes the chain when it has gone.
bool ShowAlbum(MainScene& scene, bool chain);
// A tap on the sticker tag of a level popup in the lobby: the popup goes and the album (or the end) shows.
void StickerTagAction(MainScene& scene, VTAlertBase* host);

}  // namespace sticker_lobby
}  // namespace lb
