#pragma once
// The sound step of the baker. Under assets/, NAME.ogg.abc is an ABC score played through the General MIDI
// sound font and NAME.ogg.sox a recipe of sox voices mixed together; each becomes the Ogg Vorbis file NAME.ogg
// in the build folder, levelled to one loudness. A score with a "% loop: SECONDS" line is music: it is played
// twice and the second pass cut out, so its end runs into its start without a seam or a lost reverb tail.

#include <filesystem>
#include <string>
#include <vector>

#include "bake/Drawing.h"

namespace lb::dev {

struct SoundSource {
    std::filesystem::path file;
    std::string address;  // "Audio/Sounds/button_click.ogg"
    bool score = false;   // ABC, else a sox recipe
};

struct SoundBakeReport {
    int sounds = 0;
    int rendered = 0;
    int cached = 0;
    int written = 0;
    std::vector<BakeProblem> problems;
};

// The levels every sound is brought to: RMS in dBFS, held under the peak ceiling.
inline constexpr double kSoundTargetRms = -18.0;
inline constexpr double kSoundPeakCeiling = -1.0;
inline constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

std::vector<SoundSource> DiscoverSounds(const std::filesystem::path& source);
// Bakes every sound source into out, taking renders from the cache folder when their inputs are unchanged.
SoundBakeReport BakeSounds(const std::filesystem::path& source, const std::filesystem::path& out,
                           const std::filesystem::path& cache, bool quiet);

}  // namespace lb::dev
