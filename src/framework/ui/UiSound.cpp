/*
 * Holds the registered player and drops crowded repeats. The static Play passes the world's real
 * time to PlayEffect, which hands what it lets through to Start.
 */
#include "framework/ui/UiSound.h"

#include "engine/scene/World.h"

namespace lb {
namespace {

// The player the running application registered; cleared by the application when it ends.
constinit UiSound* g_sound = nullptr;

}  // namespace

UiSound* UiSound::Instance() {
    return g_sound;
}

void UiSound::SetInstance(UiSound* sound) {
    g_sound = sound;
}

void UiSound::PlayEffect(SoundEffect effect, bool loop, bool ignoreRepeat, float volume, double now) {
    if (!ignoreRepeat) {
        auto last = _lastPlayed.find(effect);
        if (last != _lastPlayed.end() && now - last->second < kMinimumSpacing) {
            return;
        }
    }
    // Dropped repeats never reach this, so they don't extend the wait: of plays at 0.00, 0.06 and
    // 0.11 only the second is dropped.
    _lastPlayed[effect] = now;
    Start(effect, loop, volume);
}

void UiSound::Play(SoundEffect effect, bool ignoreRepeat) {
    World* world = World::InstanceOrNull();
    if (g_sound && world) {
        g_sound->PlayEffect(effect, false, ignoreRepeat, 1.0f, world->Time().realSeconds);
    }
}

}  // namespace lb
