#pragma once
// The game's sound: one music track (with fades), any number of effects, each either a one-shot or a loop
// of its own, pause and mute. Clips come as bytes (Ogg Vorbis; WAV works too) from the asset loader.
// Without a sound device the silent back end keeps the same state and plays nothing, so the game and its
// tests run the same.

#include <cstdint>
#include <memory>
#include <string>

namespace lb {

using ClipId = std::uint32_t;  // 0 is no clip
using VoiceId = std::int64_t;  // a playing effect; -1 is none. Stale ids are ignored, never reused.

inline constexpr VoiceId kNoVoice = -1;

class Audio {
  public:
    virtual ~Audio() = default;

    // False for the silent back end.
    virtual bool HasDevice() const = 0;

    // Decodes a clip for effects; 0 when the bytes are not a sound.
    virtual ClipId LoadClip(std::string bytes) = 0;
    virtual void UnloadClip(ClipId clip) = 0;

    // Starts an effect at volume 0 to 1; kNoVoice when the clip is unknown or no channel is free.
    virtual VoiceId Play(ClipId clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Playing or paused, and not finished.
    virtual bool IsActive(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Every effect at once (the effects setting, the game going to the background).
    virtual void PauseEffects() = 0;
    virtual void ResumeEffects() = 0;

    // Starts a track from the beginning, replacing the current one; false when the bytes are not a sound.
    // With a fade-in the volume rises from 0 over that time.
    virtual bool PlayMusic(std::string bytes, bool loop, float volume, float fadeInSeconds = 0.0f) = 0;
    // With a fade-out the track ends after that time.
    virtual void StopMusic(float fadeOutSeconds = 0.0f) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual bool MusicPlaying() const = 0;  // playing or paused, not stopped or faded out
    virtual bool MusicPaused() const = 0;

    // Silences everything without changing any volume or state.
    virtual void SetMuted(bool muted) = 0;
    virtual bool Muted() const = 0;

    static Audio& Instance();
    static bool HasInstance();
    static void Install(Audio* audio);
};

// The mixer on the default sound device, or the silent back end when there is none (logged once).
std::unique_ptr<Audio> OpenAudio();

}  // namespace lb
