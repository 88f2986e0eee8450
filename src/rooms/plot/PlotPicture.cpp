/*
 * Builds each story picture's asset address from its ids alone; role 3 with face 2 gives
 * Webp/PlotRole/3_2.bytes, without checking that it exists.
 */
#include "rooms/plot/PlotPicture.h"

#include <fmt/format.h>

namespace lb {

std::string PlotPicture::RoleAddress(int roleID, int faceID) {
    return fmt::format("Webp/PlotRole/{}_{}.bytes", roleID, faceID);
}

std::string PlotPicture::CallAddress(int avatarID) {
    return fmt::format("Webp/PlotCall/{}.bytes", avatarID);
}

std::string PlotPicture::ItemAddress(int itemID) {
    return fmt::format("Webp/PlotItem/{}.bytes", itemID);
}

}  // namespace lb
