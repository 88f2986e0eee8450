// Content check "effects": every effect template builds, with every field, curve and sprite it names.

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/TemplateLoader.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr const char* kKit = "ui/Kit.png";  // the effects draw with the kit's glow, sparkle and ring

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
    assets.Atlases().Unload(kKit);
}

const CheckRegistrar kEffectChecks("effects", CheckEffects);

}  // namespace
}  // namespace lb::dev
