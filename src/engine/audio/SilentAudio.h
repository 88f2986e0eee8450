/*
 * Implements the Audio interface on plain members, with no sound library behind it. Clip and voice
 * ids count up from 1, and calls on a voice look it up by id, changing nothing when it is not
 * held. Volume, pause and mute are stored apart, so changing one leaves the others as they were.
 */
#pragma once
// Sound without a device: clips, voices, music and volumes are kept as state, nothing is heard. Voices
// never finish by themselves; music plays until stopped.

#include <map>

#include "engine/audio/Audio.h"

namespace lb {

class SilentAudio final : public Audio {
  public:
    bool HasDevice() const override { return false; }
    ClipId LoadClip(std::string bytes) override;
    void UnloadClip(ClipId clip) override;
    VoiceId Play(ClipId clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsActive(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void PauseEffects() override;
    void ResumeEffects() override;
    bool PlayMusic(std::string bytes, bool loop, float volume, float fadeInSeconds) override;
    void StopMusic(float fadeOutSeconds) override;
    void SetMusicVolume(float volume) override;
    float MusicVolume() const override { return _musicVolume; }
    void PauseMusic() override;
    void ResumeMusic() override;
    bool MusicPlaying() const override { return _musicPlaying; }
    bool MusicPaused() const override { return _musicPaused; }
    void SetMuted(bool muted) override { _muted = muted; }
    bool Muted() const override { return _muted; }

    // The stored volume, regardless of pause or mute; 0 for a voice that is not held.
    float Volume(VoiceId voice) const;
    // Counts held loops, paused ones included; one-shots never appear.
    int ActiveVoices() const { return static_cast<int>(_voices.size()); }

  private:
    struct Voice {
        ClipId clip;
        float volume;
        bool loop;
        bool paused;
    };
    // Serves as a set: the stored value is always true.
    std::map<ClipId, bool> _clips;
    std::map<VoiceId, Voice> _voices;
    ClipId _nextClip = 1;
    VoiceId _nextVoice = 1;
    float _musicVolume = 1.0f;
    bool _musicPlaying = false;
    bool _musicPaused = false;
    bool _muted = false;
};

}  // namespace lb
