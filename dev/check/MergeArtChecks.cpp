// Check "merge_art": the merge board's atlases hold a picture for every level of every chain of the item
// configuration and every sprite its views name, and each effect skeleton has the clips and skins the board
// plays, none longer than the timer that waits for it.

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "merge/board/ItemRes.h"
#include "merge/core/config/MergeConfig.h"
#include "mergeart/MergeArt.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// Loads the board's atlases, checks pictures and skeletons against them, then unloads them.
// CheckMergeArt sets that order: both helpers resolve sprite names through the shared
// context.assets.Atlases(), so the atlases must be loaded before either runs and stay loaded until
// both are done. The item configuration drives the picture check, while the lists in mergeart
// drive the fixed sprites and the skeletons. A finding goes to Diagnostics and the loops carry on,
// so one run can list many problems.
void CheckItemPictures(CheckContext& context, const merge::MergeConfig& config) {
    auto& atlases = context.assets.Atlases();
    for (const auto& [id, group] : config.ItemGroups()) {
        const std::string chain = merge::ItemRes::ItemIDName(id);
        // One report stands for the whole chain; its levels are skipped rather than each being
        // reported without a usable name.
        if (chain.empty()) {
            Diagnostics::Report(ProblemKind::BadContent, merge::MergeConfig::ConfigsKey_MergeItemGroupCfg,
                                "chain " + std::to_string(merge::ToInt(id)) + " has no name for its pictures");
            continue;
        }
        for (merge::ItemLevel level = 1; level <= group.MaxLevel; ++level) {
            // Levels start at 1 and include MaxLevel. A level with no configuration needs no
            // picture, so a gap in the numbering is passed over.
            if (!config.GetItemCfg(id, level)) {
                continue;
            }
            const std::string sprite = merge::ItemRes::GetItemAtlasName(id, level);
            if (!atlases.TryFind(sprite)) {
                Diagnostics::Report(ProblemKind::MissingAsset, mergeart::kItemsAtlas,
                                    "no picture " + sprite + " for " + chain + " level " + std::to_string(level));
            }
        }
    }
    for (const auto& fixed : mergeart::FixedSprites()) {
        // The lookup takes the name alone; fixed.atlas only tells the reader of the report where
        // the sprite belongs.
        if (!atlases.TryFind(fixed.name)) {
            Diagnostics::Report(ProblemKind::MissingAsset, fixed.atlas, "no sprite " + fixed.name);
        }
    }
}

void CheckSkeletons(CheckContext& context) {
    Assets& assets = context.assets;
    auto sprites = [&assets](std::string_view name, std::string_view where) {
        return assets.Atlases().Find(name, where);
    };
    SkeletonLibrary skeletons([&assets](std::string_view address) { return assets.LoadText(address); }, sprites);
    // The templates' skeleton components load through the registered library.
    SkeletonLibrary* before = SkeletonLibrary::HasInstance() ? &SkeletonLibrary::Instance() : nullptr;
    // The registered pointer now refers to a local object, so every path out of this function has
    // to reach the restore at the end. Inside the loop, use continue and not return.
    SkeletonLibrary::SetInstance(&skeletons);
    TemplateLoader loader([&assets](std::string_view address) { return assets.LoadText(address); }, sprites);
    for (const auto& need : mergeart::Skeletons()) {
        if (!need.prefab.empty()) {
            ++context.files;
            loader.Check(need.prefab);
        }
        // A need with a prefab adds two to the file count, one without adds one.
        ++context.files;
        SkeletonDataPtr data = skeletons.Load(need.skeleton, "merge_art");
        if (!data) {
            continue;  // reported by the library
        }
        // The limit has a tolerance of 0.0001 s for float rounding: with maxSeconds 0.5, a clip of
        // 0.50005 s passes and one of 0.501 s is reported.
        for (const auto& clip : need.clips) {
            const ClipData* found = data->FindClip(clip.name);
            if (!found) {
                Diagnostics::Report(ProblemKind::MissingAsset, need.skeleton, "no clip \"" + clip.name + "\"");
            } else if (found->duration > clip.maxSeconds + 1e-4f) {
                Diagnostics::Report(ProblemKind::BadContent, need.skeleton,
                                    "clip \"" + clip.name + "\" runs " + std::to_string(found->duration) +
                                        " s, longer than the " + std::to_string(clip.maxSeconds) +
                                        " s the board waits for it");
            }
        }
        for (const auto& skin : need.skins) {
            if (!data->skins.contains(skin)) {
                Diagnostics::Report(ProblemKind::MissingAsset, need.skeleton, "no skin \"" + skin + "\"");
            }
        }
    }
    // Passes null when no library was registered before; otherwise the pointer would outlive the
    // local library.
    SkeletonLibrary::SetInstance(before);
}

void CheckMergeArt(CheckContext& context) {
    const merge::MergeConfig config(
        [&context](const std::string& address) { return context.assets.LoadText(address); });
    auto& atlases = context.assets.Atlases();
    const char* kAtlases[] = {mergeart::kTileAtlas,  mergeart::kItemsAtlas, mergeart::kLeftAtlas,
                              mergeart::kLobbyAtlas, mergeart::kAlbumAtlas, mergeart::kKitAtlas};
    for (const char* atlas : kAtlases) {
        atlases.Load(atlas);
    }
    CheckItemPictures(context, config);
    CheckSkeletons(context);
    // No guard object does this, so an early return above would leave the atlases loaded.
    for (const char* atlas : kAtlases) {
        atlases.Unload(atlas);
    }
}

const CheckRegistrar kMergeArt("merge_art", CheckMergeArt);

}  // namespace
}  // namespace lb::dev
