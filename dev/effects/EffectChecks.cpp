// Content check "effects": every effect template builds, with every field, curve and sprite it names, and so does
// each pooled effect of the live events, whose skeleton has the clip the game plays.

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr const char* kKit = "ui/Kit.png";  // the effects draw with the kit's glow, sparkle and ring

// The pooled effects of the live events: template, skeleton, the clip played ("" for a counter that tweens).
struct PooledEffect {
    const char* prefab;
    const char* skeleton;
    const char* clip;
};
constexpr PooledEffect kPooledEvents[] = {
    {"GameScene/CollectionBowknot.prefab", "", ""},
    {"GameScene/CollectionAirplane.prefab", "", ""},
    {"Animations/MysterGift/MGUnlocked.prefab", "Animations/MysterGift/MGUnlocked.skeleton", "Unlocked"},
    {"Animations/MysterGift/MGCollected.prefab", "Animations/MysterGift/MGCollected.skeleton", "Collected"},
    {"Alert/StickerEvent/Animation/StickerShine.prefab", "Alert/StickerEvent/Animation/StickerShine.skeleton",
     "StickerCollect"},
};
// Beside the kit: the board's spark, the event items and the gift popup's padlocks.
constexpr const char* kPooledAtlases[] = {"GameScene/Elements.png", "Common/BoosterButton.png",
                                          "Alert/MysterGiftAlert/MysterGiftAlert.png"};

void CheckPooledEvents(CheckContext& context, TemplateLoader& loader) {
    Assets& assets = context.assets;
    for (const char* atlas : kPooledAtlases) {
        assets.Atlases().Load(atlas);
    }
    SkeletonLibrary skeletons(
        [&assets](std::string_view address) { return assets.LoadText(address); },
        [&assets](std::string_view name, std::string_view where) { return assets.Atlases().Find(name, where); });
    SkeletonLibrary* before = SkeletonLibrary::HasInstance() ? &SkeletonLibrary::Instance() : nullptr;
    SkeletonLibrary::SetInstance(&skeletons);
    for (const PooledEffect& effect : kPooledEvents) {
        ++context.files;
        loader.Check(effect.prefab);
        if (!*effect.skeleton) {
            continue;
        }
        ++context.files;
        SkeletonDataPtr data = skeletons.Load(effect.skeleton, "effects");
        if (data && !data->FindClip(effect.clip)) {
            Diagnostics::Report(ProblemKind::MissingAsset, effect.skeleton,
                                std::string("no clip \"") + effect.clip + "\"");
        }
    }
    SkeletonLibrary::SetInstance(before);
    for (const char* atlas : kPooledAtlases) {
        assets.Atlases().Unload(atlas);
    }
}

void CheckEffects(CheckContext& context) {
    Assets& assets = context.assets;
    if (!assets.Atlases().Load(kKit)) {
        return;  // reported by the loader
    }
    TemplateLoader loader(
        [&assets](std::string_view address) { return assets.LoadText(address); },
        [&assets](std::string_view name, std::string_view where) { return assets.Atlases().Find(name, where); });
    for (const auto& address : assets.List("Effects")) {
        if (address.size() > 7 && address.compare(address.size() - 7, 7, ".prefab") == 0) {
            ++context.files;
            loader.Check(address);
        }
    }
    CheckPooledEvents(context, loader);
    assets.Atlases().Unload(kKit);
}

const CheckRegistrar kEffectChecks("effects", CheckEffects);

}  // namespace
}  // namespace lb::dev
