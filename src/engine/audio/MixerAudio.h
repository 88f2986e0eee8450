#pragma once
// Sound through SDL2_mixer on the default device: one channel per playing effect, the mixer's music stream
// for the track.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace lb {

class MixerAudio final : public Audio {
  public:
    // Nothing when no device can be opened; error then says why.
    static std::unique_ptr<MixerAudio> Open(std::string* error);
    ~MixerAudio() override;

    bool HasDevice() const override { return true; }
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
    bool MusicPlaying() const override;
    bool MusicPaused() const override;
    void SetMuted(bool muted) override;
    bool Muted() const override { return _muted; }

  private:
    MixerAudio() = default;
    int Channel(VoiceId voice) const;  // -1 when the voice is over
    void ApplyMusicVolume();

    std::unordered_map<ClipId, Mix_Chunk*> _clips;
    std::vector<std::int64_t> _channelVoice;  // the voice each channel plays, -1 when idle
    std::vector<ClipId> _channelClip;
    ClipId _nextClip = 1;
    VoiceId _nextVoice = 1;
    _Mix_Music* _music = nullptr;
    std::string _musicBytes;  // the stream reads from it while the track plays
    float _musicVolume = 1.0f;
    bool _muted = false;
    bool _ownsAudio = false;
};

}  // namespace lb
