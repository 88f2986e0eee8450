#pragma once
// Clip sheets: every clip of a skeleton frame by frame over a quiet board, one picture per clip
// ("{name}_{clip}"), each frozen copy at its own moment, so a clip is seen whole at once.

#include <string>
#include <vector>

#include "tool/Registry.h"

namespace lb::dev {

struct ClipSheet {
    const char* name;
    const char* address;
    const char* skin = "";
    float cell = 1.25f;                  // world units each copy needs
    std::vector<std::string> atlases{};  // loaded beside the board's own for the skeleton's sprites
};

void DrawClipSheet(GalleryContext& context, const ClipSheet& sheet);

}  // namespace lb::dev
