/*
 * Runs the audio interface against the real SDL_mixer backend and against the silent fallback. The
 * mixer tests open the backend in a fixture and feed it sine tones built in memory, so they need
 * no sound files, though they do need an audio driver that opens. Effects are followed through the
 * voice ids that Play returns, while music has its own set of calls and no id. The fallback test
 * forces a bad driver name and checks that the same interface still keeps its state.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"

namespace lb {
namespace {

// A mono 16-bit WAV of a sine tone.
std::string Tone(float seconds, int rate = 22050) {
    // The fraction is dropped: 0.05 s at 22050 gives 1102 samples, so the data chunk holds 2204
    // bytes and the RIFF size is 2240.
    auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::string wav;
    // WAV numbers are little-endian; shifting the bytes out gives the same file on any host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xFF));
        wav.push_back(static_cast<char>(v >> 8));
    };
    wav += "RIFF";
    u32(36 + samples * 2);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Goes through the signed type first, because converting a negative double straight to an
        // unsigned integer is undefined.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * std::sin(i * 0.1))));
    }
    return wav;
}

class Mixer : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // A failed open is a fatal failure here, so GoogleTest skips the test body and no test
        // uses a null pointer.
        _audio = MixerAudio::Open(&error);
        ASSERT_NE(_audio, nullptr) << error;
    }
    std::unique_ptr<Audio> _audio;  // through the interface, as the game uses it
};

TEST_F(Mixer, OneShotsEndLoopsLastAndStaleVoicesAreIgnored) {
    EXPECT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << "Ogg Vorbis decoding";
    EXPECT_EQ(_audio->LoadClip("not a sound"), 0u);
    ClipId clip = _audio->LoadClip(Tone(0.05f));
    ASSERT_NE(clip, 0u);
    EXPECT_EQ(_audio->Play(clip + 100, 1.0f, false), kNoVoice);

    VoiceId shot = _audio->Play(clip, 1.0f, false);
    VoiceId loop = _audio->Play(clip, 0.5f, true);
    EXPECT_TRUE(_audio->IsActive(shot));
    EXPECT_TRUE(_audio->IsActive(loop));
    // Eight times the length of the 50 ms clip, since playback runs in real time on the mixer's
    // side.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(_audio->IsActive(shot));
    EXPECT_TRUE(_audio->IsActive(loop));

    // A new effect may take the finished one's channel; the old id must not reach it.
    VoiceId next = _audio->Play(clip, 1.0f, true);
    _audio->Stop(shot);
    EXPECT_TRUE(_audio->IsActive(next));

    _audio->Pause(loop);
    EXPECT_TRUE(_audio->IsPaused(loop));
    _audio->Resume(loop);
    EXPECT_FALSE(_audio->IsPaused(loop));
    _audio->PauseEffects();
    EXPECT_TRUE(_audio->IsPaused(loop) && _audio->IsPaused(next));
    _audio->ResumeEffects();
    _audio->Stop(loop);
    EXPECT_FALSE(_audio->IsActive(loop));
    // The voice still loops, so only the unloading of its clip can end it here.
    _audio->UnloadClip(clip);
    EXPECT_FALSE(_audio->IsActive(next));
}

TEST_F(Mixer, MusicPlaysPausesFadesAndMutes) {
    EXPECT_FALSE(_audio->PlayMusic("junk", true, 1.0f));
    EXPECT_FALSE(_audio->MusicPlaying());
    ASSERT_TRUE(_audio->PlayMusic(Tone(1.0f), true, 0.75f));
    EXPECT_TRUE(_audio->MusicPlaying());
    EXPECT_FLOAT_EQ(_audio->MusicVolume(), 0.75f);
    _audio->PauseMusic();
    EXPECT_TRUE(_audio->MusicPaused());
    _audio->ResumeMusic();
    EXPECT_FALSE(_audio->MusicPaused());
    _audio->SetMuted(true);
    EXPECT_TRUE(_audio->Muted());
    EXPECT_FLOAT_EQ(_audio->MusicVolume(), 0.75f);  // muting keeps the volume for later
    // A volume of -1 asks SDL_mixer for the current value without changing it, which shows that
    // muting reaches the mixer itself.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    _audio->SetMuted(false);
    EXPECT_GT(Mix_VolumeMusic(-1), 0);
    _audio->StopMusic(0.2f);
    EXPECT_FALSE(_audio->MusicPlaying());  // fading out counts as stopped
    ASSERT_TRUE(_audio->PlayMusic(Tone(1.0f), false, 1.0f, 0.3f));
    EXPECT_TRUE(_audio->MusicPlaying());
    _audio->StopMusic();
    EXPECT_FALSE(_audio->MusicPlaying());
}

TEST(AudioFallback, WithoutADeviceTheGameRunsSilent) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer from getenv. The variable is put back
    // before the first assertion, so a failure can't leave the bad driver to later tests.
    std::string previous = saved != nullptr ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<Audio> audio = OpenAudio();
    if (saved != nullptr) {
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->HasDevice());

    ClipId clip = audio->LoadClip("bytes");
    VoiceId loop = audio->Play(clip, 2.0f, true);
    EXPECT_TRUE(audio->IsActive(loop));
    // A request for 2.0 is held at 1.0. The cast relies on the fallback being the object that was
    // opened.
    EXPECT_FLOAT_EQ(static_cast<SilentAudio&>(*audio).Volume(loop), 1.0f);
    // With no device a one-shot is over at once, while a loop stays active until it is stopped or
    // its clip unloaded.
    EXPECT_FALSE(audio->IsActive(audio->Play(clip, 1.0f, false)));
    audio->PauseEffects();
    EXPECT_TRUE(audio->IsPaused(loop));
    EXPECT_TRUE(audio->PlayMusic("bytes", true, 0.9f));
    audio->PauseMusic();
    EXPECT_TRUE(audio->MusicPaused());
    audio->StopMusic();
    EXPECT_FALSE(audio->MusicPlaying() || audio->MusicPaused());
    audio->UnloadClip(clip);
    EXPECT_FALSE(audio->IsActive(loop));
}

}  // namespace
}  // namespace lb
