// Check "sounds": every sound source is the file of an effect or a music track (addresses are
// case-sensitive and some are irregular), is baked, and the three tracks and the kit's effects exist.

#include <filesystem>
#include <set>
#include "engine/core/SourceTree.h"

#include "bake/Sounds.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "framework/sound/SoundManager.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// Compares the sound files in the source tree with the addresses SoundManager gives for effects
// and tracks, in both directions. It first collects the known addresses, then walks the source
// files against that set and the baked assets, and last asks for a short list of required sounds.
void CheckSounds(CheckContext& context) {
    std::set<std::string> known;
    // The cast relies on the effects being numbered from 1 to kSoundEffectCount; a file whose
    // effect lies outside that range would be reported as played by nothing.
    for (int value = 1; value <= kSoundEffectCount; ++value) {
        known.insert(SoundManager::FileWithSoundEffect(static_cast<SoundEffect>(value)));
    }
    for (auto track : {SoundBackground::Main, SoundBackground::Game, SoundBackground::Broken}) {
        known.insert(SoundManager::FileWithSoundBackground(track));
    }
    auto source = std::filesystem::path(::lb::SourceTreeDir()) / "assets";
    for (const SoundSource& sound : DiscoverSounds(source)) {
        ++context.files;
        // An unknown address is reported first and its baking is not looked at, so a source file
        // gets at most one report here.
        if (!known.contains(sound.address)) {
            Diagnostics::Report(ProblemKind::BadContent, sound.file.string(),
                                "no effect or track plays " + sound.address);
        } else if (!context.assets.Exists(sound.address)) {
            Diagnostics::Report(ProblemKind::MissingAsset, sound.file.string(),
                                sound.address + " is not baked (build the assets target)");
        }
    }
    // Starts from the required names, so it also catches a sound with no source file, which the
    // loop above never visits.
    for (const std::string& needed : {SoundManager::FileWithSoundBackground(SoundBackground::Main),
                                      SoundManager::FileWithSoundBackground(SoundBackground::Game),
                                      SoundManager::FileWithSoundBackground(SoundBackground::Broken),
                                      SoundManager::FileWithSoundEffect(SoundEffect::Button),
                                      SoundManager::FileWithSoundEffect(SoundEffect::AlertShow)}) {
        if (!context.assets.Exists(needed)) {
            Diagnostics::Report(ProblemKind::MissingAsset, needed, "the game needs this sound");
        }
    }
}

const CheckRegistrar kSounds("sounds", CheckSounds);

}  // namespace
}  // namespace lb::dev
