/*
 * Drives the sound code against a back end that makes no noise, then checks which voices, loads
 * and volumes each request leaves behind. Most tests go through SoundManager's static calls or the
 * SoundEngine instance and read the outcome from the counting back end or the engine's own state.
 * The fixture installs that back end, starts the data manager whose settings turn effects and
 * music on or off, and writes the few sound files the tests may play. Time moves only when a test
 * advances the platform clock or runs the world.
 */
#include <filesystem>
#include <fstream>

#include "data/DataManager.h"
#include "data/app/AppSettings.h"
#include "engine/audio/SilentAudio.h"
#include "framework/sound/SoundManager.h"
#include "framework_ui/AtlasFixture.h"
#include "support/FrameworkFakes.h"

namespace lb {
namespace {

// The silent back end, counting the one-shots it was asked to play (they end at once there).
class CountingAudio final : public Audio {
  public:
    bool HasDevice() const override { return false; }
    ClipId LoadClip(std::string bytes) override {
        ++loads;
        return silent.LoadClip(std::move(bytes));
    }
    void UnloadClip(ClipId clip) override { silent.UnloadClip(clip); }
    // A looped play adds nothing to the count here, because it stays a live voice in the silent
    // back end and is counted there.
    VoiceId Play(ClipId clip, float volume, bool loop) override {
        plays += loop ? 0 : 1;
        return silent.Play(clip, volume, loop);
    }
    void Stop(VoiceId voice) override { silent.Stop(voice); }
    void Pause(VoiceId voice) override { silent.Pause(voice); }
    void Resume(VoiceId voice) override { silent.Resume(voice); }
    void SetVolume(VoiceId voice, float volume) override { silent.SetVolume(voice, volume); }
    bool IsActive(VoiceId voice) const override { return silent.IsActive(voice); }
    bool IsPaused(VoiceId voice) const override { return silent.IsPaused(voice); }
    void PauseEffects() override { silent.PauseEffects(); }
    void ResumeEffects() override { silent.ResumeEffects(); }
    bool PlayMusic(std::string bytes, bool loop, float volume, float fadeIn) override {
        return silent.PlayMusic(std::move(bytes), loop, volume, fadeIn);
    }
    void StopMusic(float fadeOut) override { silent.StopMusic(fadeOut); }
    void SetMusicVolume(float volume) override { silent.SetMusicVolume(volume); }
    float MusicVolume() const override { return silent.MusicVolume(); }
    void PauseMusic() override { silent.PauseMusic(); }
    void ResumeMusic() override { silent.ResumeMusic(); }
    bool MusicPlaying() const override { return silent.MusicPlaying(); }
    bool MusicPaused() const override { return silent.MusicPaused(); }
    void SetMuted(bool muted) override { silent.SetMuted(muted); }
    bool Muted() const override { return silent.Muted(); }
    // The one-shot part is a running total that never falls, while the loop part drops when a loop
    // stops. After two one-shots and one running loop this gives 3, and 2 once the loop is
    // stopped.
    int ActiveVoices() const { return plays + silent.ActiveVoices(); }
    float Volume(VoiceId voice) const { return silent.Volume(voice); }

    SilentAudio silent;
    int plays = 0;
    int loads = 0;
};

class SoundTest : public test::AtlasFixture {
  protected:
    // A sound counts as packaged in these tests only if its file is in this list, so a test that
    // plays another effect must add its file here. The back end is installed as a pointer to a
    // member, which the destructor has to take back.
    SoundTest() {
        Audio::Install(&audio);
        manager = DataManager::Start();
        for (const char* file :
             {"Audio/Sounds/coins.ogg", "Audio/Sounds/swap.ogg", "Audio/Sounds/spin.ogg", "Audio/Sounds/match_3.ogg",
              "Audio/Sounds/match_6.ogg", "Audio/Bgm/main.ogg", "Audio/Bgm/game.ogg"}) {
            std::filesystem::create_directories((root / file).parent_path());
            std::ofstream(root / file) << "OggS stand-in";
        }
    }
    // The order matters: world objects go while the settings and the back end still exist, then
    // the manager, and last the installed pointer, because the audio member is destroyed right
    // after this body.
    ~SoundTest() override {
        w.world.DestroyAll();
        manager.reset();
        Audio::Install(nullptr);
    }
    SoundEngine& Engine() { return *SoundEngine::Instance(); }
    void EffectsOn(bool on) { DataManager::SharedAppSettings()->SetIsEffectSoundOn(on); }
    void MusicOn(bool on) { DataManager::SharedAppSettings()->SetIsBackgroundSoundOn(on); }

    test::ScopedPlatform platform{1'700'000'000.0};
    CountingAudio audio;
    std::unique_ptr<DataManager> manager;
};

TEST(SoundFilesTest, EffectsAndTracksMapToTheirFiles) {
    // The rows mix regular names with ones that no single rule yields: Button becomes
    // button_click, ElementSafe1to3 ends in 1-3, and ElementChickExplode23 has no underscore
    // before its number though ElementHydrangeaExplode1 has one. None and the raw value 205 must
    // give an empty path.
    struct Case {
        SoundEffect effect;
        const char* file;
    } cases[] = {
        {SoundEffect::Button, "Audio/Sounds/button_click.ogg"},
        {SoundEffect::CoinsFly, "Audio/Sounds/coins_fly.ogg"},
        {SoundEffect::Match_1, "Audio/Sounds/match_1.ogg"},
        {SoundEffect::EffectSuperBombReady, "Audio/Sounds/effect_super_bomb_ready.ogg"},
        {SoundEffect::ElementHydrangeaExplode1, "Audio/Sounds/element_hydrangea_explode_1.ogg"},
        {SoundEffect::MergeMerge10, "Audio/Sounds/Merge/merge_merge_10.ogg"},
        {SoundEffect::MergeOrderFullfill, "Audio/Sounds/Merge/merge_order_fullfill.ogg"},
        {SoundEffect::SEStickerFlip, "Audio/Sounds/StickerEvent/se_sticker_flip.ogg"},
        {SoundEffect::NightmareBegin, "Audio/Sounds/Broken/broken_nightmare_begin.ogg"},
        {SoundEffect::RetentionBubbleShow, "Audio/Sounds/RetentionBubble_Show.ogg"},
        {SoundEffect::TQWin, "Audio/Sounds/TreasureQuest/TQMain_Win.ogg"},
        {SoundEffect::ElementChickExplode23, "Audio/Sounds/element_chick_explode23.ogg"},
        {SoundEffect::ElementSafe1to3, "Audio/Sounds/element_safe_1-3.ogg"},
        {SoundEffect::ElementSnowmanHit, "Audio/Sounds/element_snowman_hit.ogg"},
        {SoundEffect::PlotCallRing, "Audio/Sounds/plot_call_ring.ogg"},
        {SoundEffect::None, ""},
        {static_cast<SoundEffect>(205), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SoundManager::FileWithSoundEffect(c.effect), c.file) << static_cast<int>(c.effect);
    }
    EXPECT_EQ(SoundManager::FileWithSoundBackground(SoundBackground::Broken), "Audio/Bgm/broken.ogg");
    EXPECT_EQ(SoundManager::FileWithSoundBackground(SoundBackground::None), "");
}

TEST_F(SoundTest, TheRepeatGuardDropsCloseRepeatsWithoutMovingItsTime) {
    struct Case {
        double at;
        bool ignore;
        int voices;
    } steps[] = {{0.0, false, 1}, {0.05, false, 1}, {0.09, false, 2}, {0.12, false, 2}, {0.13, true, 3}};
    double last = 0.0;
    for (const auto& s : steps) {
        // The table holds absolute times while the clock takes steps, so the previous time is
        // subtracted: 0.09 after 0.05 advances by 0.04.
        platform.Clock().Advance(s.at - last);
        last = s.at;
        SoundManager::PlayEffect(SoundEffect::Coins, false, s.ignore);
        EXPECT_EQ(audio.ActiveVoices(), s.voices) << s.at;
    }
    // A clock that went backwards never silences an effect.
    platform.Clock().Advance(-10);
    // The gap since the last play is now negative, which a plain "smaller than the window" test
    // would take for a close repeat.
    SoundManager::PlayEffect(SoundEffect::Coins);
    EXPECT_EQ(audio.ActiveVoices(), 4);
}

TEST_F(SoundTest, EffectsOffSilenceOneShotsAndHoldLoopsPaused) {
    EffectsOn(false);
    EXPECT_EQ(Engine().PlayEffect(SoundEffect::Coins, false, 1.0f), SoundEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(audio.ActiveVoices(), 0);
    // Unlike a one-shot, a loop gets its voice even with effects off and is merely held paused, so
    // it can be resumed later without a new play.
    EXPECT_EQ(Engine().PlayEffect(SoundEffect::Spin, true, 0.5f), 0);
    VoiceId loop = Engine().LoopedVoice(SoundEffect::Spin);
    EXPECT_TRUE(audio.IsPaused(loop));
    // The setting is still off at this point, so resuming lifts the pause without asking it.
    Engine().ResumeLoopEffects();
    EXPECT_FALSE(audio.IsPaused(loop));
    // A second looped play restarts it on its own source, at the volume it keeps.
    EffectsOn(true);
    Engine().PlayEffect(SoundEffect::Spin, true, 1.0f);
    // No one-shot has been accepted so far, so the count is loops alone; a second source for Spin
    // would make it 2.
    EXPECT_EQ(audio.ActiveVoices(), 1);
    EXPECT_FLOAT_EQ(audio.Volume(Engine().LoopedVoice(SoundEffect::Spin)), 0.5f);
    SoundManager::StopEffect(SoundEffect::Spin);
    EXPECT_EQ(audio.ActiveVoices(), 0);
    // A sound not packaged is silent, and no error.
    EXPECT_EQ(Engine().PlayEffect(SoundEffect::SRRewardShow, false, 1.0f), SoundEngine::INVALID_AUDIO_ID);
}

TEST_F(SoundTest, APreloadedEffectIsReadOnceAndPlaysFromMemory) {
    // Preloading reads the file even with effects off, and only once; a sound not packaged stays silent.
    EffectsOn(false);
    Engine().PreloadEffect(SoundEffect::Coins);
    Engine().PreloadEffect(SoundEffect::Coins);
    Engine().PreloadEffect(SoundEffect::SRRewardShow);
    // Three calls give one load: the second Coins call finds the clip already held, and the effect
    // without a file never reaches LoadClip.
    EXPECT_EQ(audio.loads, 1);
    EffectsOn(true);
    SoundManager::PlayEffect(SoundEffect::Coins);
    EXPECT_EQ(audio.loads, 1);
    EXPECT_EQ(audio.ActiveVoices(), 1);
}

TEST_F(SoundTest, MatchStepsPickTheirSound) {
    SoundManager::PlayMatchSoundEffect(0);
    EXPECT_EQ(audio.ActiveVoices(), 0);
    SoundManager::PlayMatchSoundEffect(3);
    SoundManager::PlayMatchSoundEffect(9);
    // Moves well past the repeat window, so the next play counts even if it picks a sound that was
    // just heard.
    platform.Clock().Advance(1);
    SoundManager::PlayMatchSoundEffect(-1);
    EXPECT_EQ(audio.ActiveVoices(), 3);
    // The engine's times are keyed by effect, so an entry shows which sound a step chose; step 9
    // lies beyond the highest one and ends at Match_6.
    EXPECT_EQ(Engine().SoundEffectTimes().count(SoundEffect::Match_3), 1u);
    EXPECT_EQ(Engine().SoundEffectTimes().count(SoundEffect::Match_6), 1u);
}

TEST_F(SoundTest, MusicCrossFadesOnRealTime) {
    SoundManager::PlayMainBackground(false);
    EXPECT_TRUE(audio.MusicPlaying());
    EXPECT_FLOAT_EQ(Engine().BackgroundVolume(), 0.9f);
    EXPECT_EQ(Engine().CurrentBackground(), SoundBackground::Main);
    SoundManager::PlayMainBackground(false);  // the same track does not restart
    EXPECT_FLOAT_EQ(Engine().BackgroundVolume(), 0.9f);

    // With scaled time stopped, the volume can only move if the fade runs on real time.
    w.world.SetTimeScale(0.0f);
    SoundManager::PlayGameBackground();
    w.Run(0.5f);
    // The old track loses 1.0 of volume per second: 0.9 less 0.5 leaves 0.4. It stays the current
    // one until it reaches silence at about 0.9 s, so the switch shows only after the next run, at
    // 0.95 s.
    EXPECT_NEAR(Engine().BackgroundVolume(), 0.4f, 0.03f);
    EXPECT_EQ(Engine().CurrentBackground(), SoundBackground::Main);
    w.Run(0.45f);
    EXPECT_EQ(Engine().CurrentBackground(), SoundBackground::Game);
    // The new track climbs from 0 to 0.75 at the same rate and is done at about 1.65 s; this run
    // ends at 1.75 s.
    w.Run(0.8f);
    EXPECT_FLOAT_EQ(Engine().BackgroundVolume(), 0.75f);
    EXPECT_FALSE(Engine().IsFadingSound());

    // The same track at another volume only moves the volume.
    Engine().FadeToBackground(SoundBackground::Game, 0.25f);
    w.Run(0.25f);
    EXPECT_NEAR(Engine().BackgroundVolume(), 0.5f, 0.03f);
    // The target equals the present volume, so nothing is left to fade and the running fade ends
    // too.
    Engine().FadeToBackground(SoundBackground::Game, Engine().BackgroundVolume());
    EXPECT_FALSE(Engine().IsFadingSound());

    SoundManager::StopBackground();
    EXPECT_FALSE(audio.MusicPlaying());
    MusicOn(false);
    SoundManager::PlayMainBackground(false);
    EXPECT_FALSE(audio.MusicPlaying());
    // With music off, neither value of the flag may start a track or leave a fade running.
    SoundManager::PlayMainBackground(true);
    EXPECT_FALSE(Engine().IsFadingSound());
}

TEST_F(SoundTest, DelayedEffectsWaitOnTheChosenClockAndEndWithTheEngine) {
    w.world.SetTimeScale(0.0f);
    SoundManager::DelayPlayEffect(SoundEffect::Swap, 0.2f, false, false, 1.0f, /*isRealTime=*/true);
    SoundManager::DelayPlayEffect(SoundEffect::Coins, 0.2f);
    w.Run(0.3f);
    EXPECT_EQ(audio.ActiveVoices(), 1);
    // The delays are timers owned by the engine, so stopping its timers cancels Coins, which is
    // still pending because its scaled clock stood still.
    w.world.Timers().StopAll(&Engine());
    w.world.SetTimeScale(1.0f);
    // Longer than the 0.2 s delay at normal speed, so a surviving timer would have raised the
    // count to 2.
    w.Run(0.3f);
    EXPECT_EQ(audio.ActiveVoices(), 1);
}

}  // namespace
}  // namespace lb
