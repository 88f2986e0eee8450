/*
 * Asks the shared atlas catalogue for a sprite, naming the board view as asker.
 */
#include "puzzle/play/view/elements/ElementSprites.h"

#include "engine/assets/Assets.h"

namespace lb {

SpritePtr ElementSprites::Find(std::string_view name) {
    if (!Assets::HasInstance()) {
        return nullptr;
    }
    return Assets::Instance().Atlases().Find(name, "board view");
}

}  // namespace lb
