/*
 * Answers audio calls by changing maps and flags. LoadClip registers an id that Play requires, and
 * a looping voice stays until Stop or UnloadClip removes it. Music is separate state with no clip
 * id and no clock, so it changes only when called.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>

namespace lb {

// Nothing is decoded: any bytes that are not empty count as a clip.
ClipId SilentAudio::LoadClip(std::string bytes) {
    if (bytes.empty()) {
        return 0;
    }
    ClipId id = _nextClip++;
    _clips[id] = true;
    return id;
}

void SilentAudio::UnloadClip(ClipId clip) {
    _clips.erase(clip);
    // Voices go with their clip, so IsActive turns false for them.
    std::erase_if(_voices, [clip](const auto& entry) { return entry.second.clip == clip; });
}

VoiceId SilentAudio::Play(ClipId clip, float volume, bool loop) {
    if (!_clips.contains(clip)) {
        return kNoVoice;
    }
    VoiceId id = _nextVoice++;
    // A one-shot is over at once: nothing would be heard, and no voice piles up.
    if (loop) {
        _voices[id] = {clip, std::clamp(volume, 0.0f, 1.0f), loop, false};
    }
    // A one-shot also gets a fresh id, so the caller sees a successful start, though IsActive is
    // already false for it.
    return id;
}

void SilentAudio::Stop(VoiceId voice) {
    _voices.erase(voice);
}

void SilentAudio::Pause(VoiceId voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) {
        it->second.paused = true;
    }
}

void SilentAudio::Resume(VoiceId voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) {
        it->second.paused = false;
    }
}

void SilentAudio::SetVolume(VoiceId voice, float volume) {
    if (auto it = _voices.find(voice); it != _voices.end()) {
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

bool SilentAudio::IsActive(VoiceId voice) const {
    return _voices.contains(voice);
}

bool SilentAudio::IsPaused(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && it->second.paused;
}

float SilentAudio::Volume(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0.0f : it->second.volume;
}

void SilentAudio::PauseEffects() {
    for (auto& [id, voice] : _voices) {
        voice.paused = true;
    }
}

// Each voice has a single pause flag, so this also resumes those paused singly.
void SilentAudio::ResumeEffects() {
    for (auto& [id, voice] : _voices) {
        voice.paused = false;
    }
}

// Loop and fade have no effect: the volume is set at once, and even an unlooped track plays until
// StopMusic.
bool SilentAudio::PlayMusic(std::string bytes, bool loop, float volume, float fadeInSeconds) {
    if (bytes.empty()) {
        return false;
    }
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    _musicPlaying = true;
    _musicPaused = false;
    return true;
}

void SilentAudio::StopMusic(float fadeOutSeconds) {
    _musicPlaying = false;
    _musicPaused = false;
}

void SilentAudio::SetMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudio::PauseMusic() {
    // Without a track this stays false, so paused implies playing.
    _musicPaused = _musicPlaying;
}

void SilentAudio::ResumeMusic() {
    _musicPaused = false;
}

}  // namespace lb
