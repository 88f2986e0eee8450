#pragma once
// The sticker album's button in the lobby's left column. Locked below the unlock level it shows the level that
// opens the album (or "Finished" once the calendar window is over); unlocked it counts down the player's run.

#include "engine/core/Handle.h"
#include "events/sticker/lobby/StickerAddresses.h"
#include "framework/assets/AddressableRes.h"
#include "lobby/MainButtons.h"

namespace lb {

class VTLocalizedText;
class VTSkeletonGraphic;
class World;

namespace events {
class StickerEventData;
}

class StickerEventButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = StickerAddresses::Prefab_StickerEventButton;
    static constexpr const char* kLocked = "Locked";
    static constexpr const char* kUnlock = "Unlock";
    static constexpr const char* kUnlocked = "Unlocked";
    static constexpr float kCountDownShowDelay = 0.3f;
    static constexpr int kFinishedTextWidth = 120;

    static StickerEventButton* Create(World& world);

    void Init() override;
    void UpdateMenuItem() override;
    int GetRemainSeconds() override;
    void TimerDidFinished() override;
    // Plays the unlock and shows the run's count-down; the seconds the lobby waits before its next popup.
    float PlayUnlock();

    bool IsLockedTextShown() const;
    bool IsFinishedTextShown() const;

  private:
    events::StickerEventData* Data() const;
    void ShowLockedText(bool finished);

    Handle<VTSkeletonGraphic> _animation;
    Handle<VTLocalizedText> _text;
    Handle<VTLocalizedText> _finishedText;
    bool _found = false;
};

}  // namespace lb
