#pragma once
// What the interface kit asks of the game's sound: one effect by its kind. The application registers the
// player; without one the kit is silent. Repeats of one effect closer than its spacing are dropped here,
// so that two clicks in a blink make two events and one sound.

#include <map>

#include "framework/sound/SoundTypes.h"

namespace lb {

class UiSound {
  public:
    // The shortest time between two plays of one effect that honours the spacing, in real seconds.
    static constexpr double kMinimumSpacing = 0.1;

    virtual ~UiSound() = default;
    static UiSound* Instance();
    static void SetInstance(UiSound* sound);

    // Plays unless muted by the spacing; `now` is real time in seconds.
    void PlayEffect(SoundEffect effect, bool loop, bool ignoreRepeat, float volume, double now);
    // The registered player, with the running world's real time; nothing without one.
    static void Play(SoundEffect effect, bool ignoreRepeat = false);

  protected:
    virtual void Start(SoundEffect effect, bool loop, float volume) = 0;

  private:
    std::map<SoundEffect, double> _lastPlayed;
};

}  // namespace lb
