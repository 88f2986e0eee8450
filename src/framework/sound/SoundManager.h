#pragma once
// The game's sound: SoundManager is what features call (music per scene with cross-fades, effects with a
// repeat guard, delayed effects, the combo steps of matches); SoundEngine is the one player behind it, on a
// persistent object, over the engine's audio. Both honour the player's music and effects switches, read at
// every call. Effects and tracks map to packaged files under "Audio/".

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"
#include "framework/sound/SoundTypes.h"
#include "framework/ui/UiSound.h"

namespace lb {

class SoundManager {
  public:
    static constexpr float kMainVolume = 0.9f;
    static constexpr float kGameVolume = 0.75f;
    static constexpr float kBrokenVolume = 0.9f;
    // The same effect started again sooner than this is dropped.
    static constexpr float kRepeatSeconds = 0.08f;
    static constexpr SoundBackground BackgroundMain = SoundBackground::Main;
    static constexpr SoundBackground BackgroundGame = SoundBackground::Game;
    static constexpr SoundBackground BackgroundBroken = SoundBackground::Broken;

    static void PlayMainBackground(bool fading = true);
    static void PlayGameBackground(bool fading = true);
    static void PlayBrokenBackground(bool fading = true);
    static void StopBackground();
    static void PlayEffect(SoundEffect effect, bool loop = false, bool ignoreEffectTime = false, float volume = 1.0f);
    static void DelayPlayEffect(SoundEffect effect, float delay, bool loop = false, bool ignoreEffectTime = false,
                                float volume = 1.0f, bool isRealTime = false);
    static void StopEffect(SoundEffect effect);
    // 0 is silent, 1 to 5 their step, anything else the top step.
    static void PlayMatchSoundEffect(int matchIndex);

    static std::string FileWithSoundBackground(SoundBackground background);
    static std::string FileWithSoundEffect(SoundEffect effect);
    // The enumeration's name ("CoinsFly"); "" outside 1 to 203.
    static std::string EffectName(SoundEffect effect);
};

class SoundEngine final : public Component {
  public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr const char* kObjectName = "SoundEngine";

    // Made on first use on a persistent object of the running world; null without a world.
    static SoundEngine* Instance();
    static void End();

    SoundEngine() = default;
    SoundEngine(const SoundEngine&) = delete;  // one per world, never copied with its object
    ~SoundEngine() override;

    float BackgroundVolume() const;
    void SetBackgroundVolume(float volume);
    SoundBackground CurrentBackground() const { return _currentBackground; }
    bool IsFadingSound() const { return _isFadingSound; }
    void PlayBackground(SoundBackground background, bool isLoop, float volume);
    void StopBackground();
    void FadeToBackground(SoundBackground background, float volume);
    void StartFadingSound() { _isFadingSound = true; }
    void StopFadingSound() { _isFadingSound = false; }
    void PauseBackground();
    void ResumeBackground();

    int PlayEffect(SoundEffect effect, bool loop, float volume);
    void StopLoopedEffect(SoundEffect effect);
    void PauseLoopEffects();
    void ResumeLoopEffects();
    void ResignActive();
    void ResumeActive();
    static void AppResignActive();
    static void AppResumeActive();
    void PreloadBackground() {}
    void UnloadBackground() {}
    // Reads and decodes an effect's file now, whatever the switches say, so that its first play does not:
    // scenes call it under their loading screen for the sounds their first moves make.
    void PreloadEffect(SoundEffect effect);
    void UnloadEffect() {}
    bool IsPlayingBackground() const { return false; }
    bool IsOtherAudioPlaying() const { return false; }
    TimerHandle PerformCallback(std::function<void()> callback, float delayTime, bool realtime);

    // The repeat guard's memory: when each effect was last started (Unix seconds).
    std::map<SoundEffect, double>& SoundEffectTimes() { return _soundEffectTime; }
    // A looping effect's voice, for tests and the settings popup.
    VoiceId LoopedVoice(SoundEffect effect) const;

    void Update(float deltaSeconds) override;
    void OnDestroy() override;

  private:
    static bool MusicOn();
    static bool EffectsOn();
    ClipId ClipOf(SoundEffect effect);
    bool PlayFadingSound();

    SoundBackground _currentBackground = SoundBackground::None;
    SoundBackground _fadeToBackground = SoundBackground::None;
    float _fadeToVolume = 1.0f;
    bool _isFadingSound = false;
    bool _backgroundSound = false;  // the music source exists
    std::vector<VoiceId> _effectSound;
    struct LoopedSource {
        VoiceId voice = kNoVoice;
        float volume = 1.0f;
    };
    std::map<SoundEffect, LoopedSource> _loopedEffectSound;
    std::map<SoundEffect, ClipId> _soundEffectAudioClips;
    std::map<SoundEffect, double> _soundEffectTime;
};

// The interface kit's sound hook, played through SoundManager; start-up registers it.
class SoundManagerUiSound final : public UiSound {
  protected:
    void Start(SoundEffect effect, bool loop, float volume) override;
};

}  // namespace lb
