#pragma once
// The addresses of the story's pictures: portraits, callers and found items.
#include <string>

namespace lb {

class PlotPicture {
  public:
    static std::string RoleAddress(int roleID, int faceID);
    static std::string CallAddress(int avatarID);
    static std::string ItemAddress(int itemID);
};

}  // namespace lb
