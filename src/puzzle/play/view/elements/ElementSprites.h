#pragma once
// Looks up board sprites in the loaded atlases; a missing one is reported with the view that asked.

#include <string_view>

#include "engine/assets/SpriteFrame.h"

namespace lb {

struct ElementSprites {
    // None when no asset catalogue is registered (a headless board draws nothing).
    static SpritePtr Find(std::string_view name);
};

}  // namespace lb
