#pragma once
// A picture of the story (portrait, caller, item) loaded by address into a raw image that takes the
// picture's own size; loading the picture the image already shows costs nothing.
#include <string>
#include <string_view>

#include "engine/ui/SpriteImage.h"

namespace lb {

class PlotPicture {
  public:
    // False when the picture is missing (reported by the catalogue); the image keeps what it showed.
    static bool Load(RawImage& image, std::string_view address);
    static std::string RoleAddress(int roleID, int faceID);
    static std::string CallAddress(int avatarID);
    static std::string ItemAddress(int itemID);
};

}  // namespace lb
