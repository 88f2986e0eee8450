#pragma once
// The popups of the interface kit in a world of their own, for the gallery: kept apart from the host,
// since the engine's world and the platform's headers do not meet in one file.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "bench/FrameScene.h"

namespace lb::dev {

enum class GalleryPopup { Reconfirm, SystemDialog, Help, LoadingLevel, LoadingMerge };

// A kit popup (the confirmation, or the host's purchase dialog) over a dimmed room, its texts the game's own in
// `language` (a code, "En"); nothing (and `error`) without the baked kit.
std::unique_ptr<FrameScene> MakePopupScene(TextureStore& textures, glm::vec2 screen, std::string* error,
                                           GalleryPopup popup = GalleryPopup::Reconfirm,
                                           const std::string& language = "En");

}  // namespace lb::dev
