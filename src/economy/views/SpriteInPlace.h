#pragma once
// Shows another sprite of the loaded atlases in an image, keeping the image's rectangle (VTImage::SetAtlasName
// takes the sprite's own size, which undoes a stretched rectangle).

#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTImage.h"

namespace lb {

inline void SetSpriteInPlace(VTImage& image, std::string_view sprite) {
    if (!Assets::HasInstance()) {
        return;
    }
    if (SpritePtr found = Assets::Instance().Atlases().Find(sprite, image.GetObject().Path())) {
        image.Image().SetSprite(std::move(found));
    }
}

}  // namespace lb
