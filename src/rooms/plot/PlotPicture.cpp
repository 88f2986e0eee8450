#include "rooms/plot/PlotPicture.h"

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/scene/Object.h"

namespace lb {

bool PlotPicture::Load(RawImage& image, std::string_view address) {
    const TexturePtr& shown = image.Texture();
    if (shown && shown->Name() == address) {
        return true;
    }
    if (!Assets::HasInstance()) {
        return false;
    }
    TexturePtr texture = Assets::Instance().LoadTexture(address);
    if (!texture) {
        return false;
    }
    image.GetObject().SetSizeDelta({static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
    image.SetTexture(std::move(texture));
    return true;
}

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
