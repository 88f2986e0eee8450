/*
 * Cuts a frame out of its atlas page, decoding the page on first use and keeping it for later
 * frames.
 */
#include "tool/SpriteImages.h"

#include "tool/ContactSheet.h"

namespace lb::dev {

Image SpriteImages::Get(const SpriteFrame& frame) {
    const std::string& page = frame.texture->Name();
    auto it = _pages.find(page);
    if (it == _pages.end()) {
        auto bytes = _assets.LoadBytes(page);
        // A page that cannot be loaded or decoded is kept as an empty image, so it is not tried
        // again.
        it = _pages.emplace(page, bytes ? DecodeImage(*bytes).value_or(Image{}) : Image{}).first;
    }
    if (it->second.Empty()) {
        return {};
    }
    auto r = frame.pixelRect;
    return Crop(it->second, static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.z), static_cast<int>(r.w));
}

}  // namespace lb::dev
