// Gallery entry "atlases": one contact sheet per baked atlas, with every nine-slice sprite also shown
// stretched, so a border that tears or a corner that smears is seen at once.

#include <algorithm>

#include "engine/assets/Assets.h"
#include "tool/ContactSheet.h"
#include "tool/Registry.h"
#include "tool/SpriteImages.h"

namespace lb::dev {
namespace {

constexpr int kStretch = 3;  // nine-slice sprites are shown this many times wider, and twice as high

void DrawAtlasSheets(GalleryContext& context) {
    for (const auto& address : context.assets.List("")) {
        if (address.size() < 11 || address.compare(address.size() - 11, 11, ".atlas.json") != 0) {
            continue;
        }
        std::string atlas = address.substr(0, address.size() - 11) + ".png";
        if (!context.assets.Atlases().Load(atlas)) {
            continue;
        }
        SpriteImages images(context.assets);
        std::vector<SheetItem> items;
        for (const auto& frame : context.assets.Atlases().Frames(atlas)) {
            Image image = images.Get(*frame);
            if (image.Empty()) {
                continue;
            }
            const auto& b = frame->border;
            if (b.Any()) {
                items.push_back({frame->name, image});
                items.push_back({frame->name + " stretched",
                                 StretchNineSlice(image, b.left, b.bottom, b.right, b.top,
                                                  std::min(image.width * kStretch, 900), image.height * 2)});
            } else {
                items.push_back({frame->name, std::move(image)});
            }
        }
        context.assets.Atlases().Unload(atlas);
        std::string name = atlas.substr(0, atlas.size() - 4);
        std::replace(name.begin(), name.end(), '/', '_');
        context.save(name, ContactSheet(atlas, items, context.screenWidth));
    }
}

const GalleryRegistrar kAtlases("atlases", DrawAtlasSheets);

}  // namespace
}  // namespace lb::dev
