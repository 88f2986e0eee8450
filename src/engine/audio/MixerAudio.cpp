/*
 * Plays effects and music through SDL_mixer and holds the process-wide Audio pointer. OpenAudio
 * tries the mixer first and falls back to the silent back end. An effect goes from LoadClip, which
 * decodes it, to Play, which picks a channel and records a new voice id for it; later calls
 * translate the id back through Channel and do nothing once the voice is over. Music bypasses
 * channels: one stream, with its bytes kept in the object while it plays.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/SilentAudio.h"
#include "engine/core/Diagnostics.h"

namespace lb {
namespace {

// Sizes the mixer's channels and both per-channel tables, which must stay equal in length.
constexpr int kChannels = 32;
Audio* g_installed = nullptr;  // set by the running application for its lifetime

// Maps 0..1 to the mixer's 0..128, clamping first: 0.5 gives 64, and 1.7 gives 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Negative times become 0; 0.25 gives 250.
int Milliseconds(float seconds) {
    return static_cast<int>(std::lround(std::max(seconds, 0.0f) * 1000.0f));
}

}  // namespace

Audio& Audio::Instance() {
    if (g_installed == nullptr) {
        throw std::logic_error("no audio installed");
    }
    return *g_installed;
}

bool Audio::HasInstance() {
    return g_installed != nullptr;
}

// Stores the pointer without taking ownership; null uninstalls, after which Instance throws.
void Audio::Install(Audio* audio) {
    g_installed = audio;
}

// The result is never null, so callers need no separate path for a machine without sound.
std::unique_ptr<Audio> OpenAudio() {
    std::string error;
    if (auto mixer = MixerAudio::Open(&error)) {
        return mixer;
    }
    Diagnostics::Log(LogLevel::Warning, "no sound device, the game runs silent: " + error);
    return std::make_unique<SilentAudio>();
}

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error != nullptr) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error != nullptr) {
            *error = Mix_GetError();
        }
        // Undo the subsystem start, so a failed open leaves no audio reference held.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    audio->_ownsAudio = true;
    Mix_AllocateChannels(kChannels);
    audio->_channelVoice.assign(kChannels, kNoVoice);
    audio->_channelClip.assign(kChannels, 0);
    return audio;
}

MixerAudio::~MixerAudio() {
    // Playback stops before the chunks and music are freed, and the device closes last.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music != nullptr) {
        Mix_FreeMusic(_music);
    }
    for (auto& [id, chunk] : _clips) {
        Mix_FreeChunk(chunk);
    }
    if (_ownsAudio) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

ClipId MixerAudio::LoadClip(std::string bytes) {
    if (bytes.empty()) {
        return 0;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close rw, on failure too. Since nothing reads the bytes after
    // decoding, they may go when this call returns.
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // decodes the whole clip now
    if (chunk == nullptr) {
        return 0;
    }
    ClipId id = _nextClip++;
    _clips[id] = chunk;
    return id;
}

void MixerAudio::UnloadClip(ClipId clip) {
    auto it = _clips.find(clip);
    if (it == _clips.end()) {
        return;
    }
    // One clip may sound on several channels. Each is halted before the chunk is freed, and
    // clearing the voice makes its id stale.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (_channelClip[channel] == clip) {
            Mix_HaltChannel(channel);
            _channelVoice[channel] = kNoVoice;
            _channelClip[channel] = 0;
        }
    }
    Mix_FreeChunk(it->second);
    _clips.erase(it);
}

// A voice that ended by itself leaves its id in the table until the channel is reused, so a match
// counts only while the mixer still plays that channel. Paused channels count as playing.
int MixerAudio::Channel(VoiceId voice) const {
    if (voice < 0) {
        return -1;
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        if (_channelVoice[channel] == voice) {
            return Mix_Playing(channel) != 0 ? channel : -1;
        }
    }
    return -1;
}

VoiceId MixerAudio::Play(ClipId clip, float volume, bool loop) {
    auto it = _clips.find(clip);
    if (it == _clips.end()) {
        return kNoVoice;
    }
    // The first -1 asks for any free channel; the last argument counts extra repeats, so 0 plays
    // once and -1 repeats without end.
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return kNoVoice;
    }
    Mix_Volume(channel, MixVolume(volume));
    VoiceId id = _nextVoice++;
    // Overwriting the entry retires the id of the effect that used this channel before.
    _channelVoice[channel] = id;
    _channelClip[channel] = clip;
    return id;
}

void MixerAudio::Stop(VoiceId voice) {
    if (int channel = Channel(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        _channelVoice[channel] = kNoVoice;
    }
}

void MixerAudio::Pause(VoiceId voice) {
    if (int channel = Channel(voice); channel >= 0) {
        Mix_Pause(channel);
    }
}

void MixerAudio::Resume(VoiceId voice) {
    if (int channel = Channel(voice); channel >= 0) {
        Mix_Resume(channel);
    }
}

void MixerAudio::SetVolume(VoiceId voice, float volume) {
    if (int channel = Channel(voice); channel >= 0) {
        Mix_Volume(channel, MixVolume(volume));
    }
}

bool MixerAudio::IsActive(VoiceId voice) const {
    return Channel(voice) >= 0;
}

bool MixerAudio::IsPaused(VoiceId voice) const {
    int channel = Channel(voice);
    return channel >= 0 && Mix_Paused(channel) != 0;
}

void MixerAudio::PauseEffects() {
    Mix_Pause(-1);
}

// Resumes every paused channel, including voices paused singly through Pause.
void MixerAudio::ResumeEffects() {
    Mix_Resume(-1);
}

// Empty bytes leave the current track playing, while bytes that fail to load have already ended
// it.
bool MixerAudio::PlayMusic(std::string bytes, bool loop, float volume, float fadeInSeconds) {
    if (bytes.empty()) {
        return false;
    }
    // Halting first matters: freeing music during a fade-out would block until the fade ends.
    Mix_HaltMusic();
    if (_music != nullptr) {
        Mix_FreeMusic(_music);
        _music = nullptr;
    }
    // The old music had to be freed before this, because it streams from the buffer replaced here.
    _musicBytes = std::move(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(_musicBytes.data(), static_cast<int>(_musicBytes.size()));
    _music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (_music == nullptr) {
        _musicBytes.clear();
        return false;
    }
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
    // For music the count is the number of plays, so 1 plays once, unlike the 0 used for effects.
    int loops = loop ? -1 : 1;
    int result = fadeInSeconds > 0.0f ? Mix_FadeInMusic(_music, loops, Milliseconds(fadeInSeconds))
                                      : Mix_PlayMusic(_music, loops);
    return result == 0;
}

void MixerAudio::StopMusic(float fadeOutSeconds) {
    // A paused track is halted at once, since its fade would not advance.
    if (fadeOutSeconds > 0.0f && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0) {
        Mix_FadeOutMusic(Milliseconds(fadeOutSeconds));
    } else {
        Mix_HaltMusic();
    }
}

void MixerAudio::SetMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void MixerAudio::ApplyMusicVolume() {
    // While muted, the wanted volume stays in _musicVolume and takes effect on unmuting.
    Mix_VolumeMusic(_muted ? 0 : MixVolume(_musicVolume));
}

void MixerAudio::PauseMusic() {
    Mix_PauseMusic();
}

void MixerAudio::ResumeMusic() {
    Mix_ResumeMusic();
}

bool MixerAudio::MusicPlaying() const {
    // A track fading out already counts as stopped, although it can still be heard.
    return Mix_PlayingMusic() != 0 && Mix_FadingMusic() != MIX_FADING_OUT;
}

bool MixerAudio::MusicPaused() const {
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() != 0;
}

void MixerAudio::SetMuted(bool muted) {
    _muted = muted;
    // The master volume scales effects without touching channel volumes, but does not reach music,
    // which is therefore set separately below.
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
    ApplyMusicVolume();
}

}  // namespace lb
