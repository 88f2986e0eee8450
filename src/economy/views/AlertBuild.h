#pragma once
// Helpers of the popups' views. BuildAlertTemplate builds a popup from its template while its own atlases are held,
// so that the template finds its sprites before the popup loads the atlases itself; null, and a report naming the
// address, when nothing of that kind is there.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTImage.h"

namespace lb {

template <class T>
T* BuildAlertTemplate(World& world, std::string_view address, std::initializer_list<std::string_view> atlases) {
    std::vector<std::string_view> held;
    for (std::string_view atlas : atlases) {
        if (!atlas.empty() && Assets::HasInstance() && Assets::Instance().Atlases().Load(atlas)) {
            held.push_back(atlas);
        }
    }
    Object* built = TemplateLoader::HasInstance() ? TemplateLoader::Instance().Instantiate(address, world) : nullptr;
    for (std::string_view atlas : held) {
        Assets::Instance().Atlases().Unload(atlas);
    }
    T* alert = built ? built->Get<T>() : nullptr;
    if (!alert) {
        Diagnostics::Report(ProblemKind::MissingAsset, std::string(address), "no such popup is built there");
        if (built) {
            built->Destroy();
        }
    }
    return alert;
}

template <class T>
T* BuildAlertTemplate(World& world, std::string_view address, std::string_view atlas) {
    return BuildAlertTemplate<T>(world, address, {atlas});
}

// Shows another sprite of the loaded atlases in an image, keeping the image's rectangle (VTImage::SetAtlasName
// takes the sprite's own size, which undoes a stretched rectangle).
inline void SetSpriteInPlace(VTImage& image, std::string_view sprite) {
    if (!Assets::HasInstance()) {
        return;
    }
    if (SpritePtr found = Assets::Instance().Atlases().Find(sprite, image.GetObject().Path())) {
        image.Image().SetSprite(std::move(found));
    }
}

}  // namespace lb
