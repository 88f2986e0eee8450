/*
 * Loads sprite atlases by address, counts their users, and finds sprites by name across the loaded
 * ones. Load parses the index and its page textures into frames, then lists each frame in `_index`
 * under its name, tagged with the atlas's serial. Unload uses that serial to take out just its own
 * entries once the last reference is gone. Each successful Load therefore needs one matching
 * Unload.
 */
#include "engine/assets/SpriteAtlases.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"

namespace lb {
namespace {

// Keeps the slash, so a page name can be appended directly: "Common/Common.atlas.json" gives
// "Common/". Without a slash the result is empty.
std::string FolderOf(std::string_view address) {
    auto slash = address.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(address.substr(0, slash + 1));
}

float Number(const nlohmann::json& array, std::size_t i, float fallback) {
    return array.is_array() && i < array.size() && array[i].is_number() ? array[i].get<float>() : fallback;
}

// Reads a baked index and its pages; every fault is reported against the index's address.
std::optional<std::vector<SpritePtr>> ReadAtlas(Assets& assets, std::string_view address) {
    std::string indexAddress = AtlasIndexAddress(address);
    // Checked up front so that the report carries the atlas address the caller used, not the
    // derived index address.
    if (!assets.Exists(indexAddress)) {
        Diagnostics::Report(ProblemKind::MissingAsset, std::string(address), "no sprite atlas at this address");
        return std::nullopt;
    }
    auto text = assets.LoadText(indexAddress);
    if (!text) {
        return std::nullopt;
    }
    auto bad = [&](const std::string& why) {
        Diagnostics::Report(ProblemKind::BadContent, indexAddress, why);
        return std::nullopt;
    };
    nlohmann::json index = nlohmann::json::parse(*text, nullptr, false);
    // Parsing is told not to throw and marks bad text as discarded. On this non-const object a
    // missing key reads as null, which fails the array test.
    if (index.is_discarded() || !index.is_object() || !index["pages"].is_array() || !index["sprites"].is_array()) {
        return bad("not a sprite atlas index");
    }
    std::vector<TexturePtr> pages;
    for (const auto& page : index["pages"]) {
        if (!page.is_string()) {
            return bad("a page is not a file name");
        }
        auto texture = assets.LoadTexture(FolderOf(indexAddress) + page.get<std::string>());
        // LoadTexture has already reported the failure. One bad page refuses the whole atlas, so
        // no partial atlas is ever registered.
        if (!texture) {
            return std::nullopt;
        }
        pages.push_back(std::move(texture));
    }
    std::vector<SpritePtr> frames;
    for (const auto& sprite : index["sprites"]) {
        if (!sprite.is_object() || !sprite["name"].is_string() || !sprite["rect"].is_array() ||
            sprite["rect"].size() != 4) {
            return bad("a sprite lacks its name or rectangle");
        }
        // Atlases with a single page can leave the number out.
        std::size_t page = sprite.value("page", 0u);
        if (page >= pages.size()) {
            return bad("sprite '" + sprite["name"].get<std::string>() + "' names a missing page");
        }
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = sprite["name"].get<std::string>();
        frame->atlas = std::string(address);
        frame->texture = pages[page];
        const auto& r = sprite["rect"];
        frame->pixelRect = {Number(r, 0, 0), Number(r, 1, 0), Number(r, 2, 0), Number(r, 3, 0)};
        auto w = static_cast<float>(frame->texture->Width());
        auto h = static_cast<float>(frame->texture->Height());
        // Left, top, right and bottom as fractions of the page: the rectangle {64, 32, 128, 64} on
        // a 256x128 page gives {0.25, 0.25, 0.75, 0.75}.
        frame->uv = {frame->pixelRect.x / w, frame->pixelRect.y / h, (frame->pixelRect.x + frame->pixelRect.z) / w,
                     (frame->pixelRect.y + frame->pixelRect.w) / h};
        // Without a pivot the frame keeps the default of its type; a pivot with a missing or
        // non-numeric part uses 0.5 for that part.
        if (sprite.contains("pivot")) {
            frame->pivot = {Number(sprite["pivot"], 0, 0.5f), Number(sprite["pivot"], 1, 0.5f)};
        }
        if (sprite.contains("border")) {
            const auto& b = sprite["border"];
            frame->border = {Number(b, 0, 0), Number(b, 1, 0), Number(b, 2, 0), Number(b, 3, 0)};
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace

// "Common/Common.png" gives "Common/Common.atlas.json"; an address without the .png ending just
// gets the suffix added.
std::string AtlasIndexAddress(std::string_view atlasAddress) {
    std::string base(atlasAddress);
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) {
        base.resize(base.size() - 4);
    }
    return base + ".atlas.json";
}

bool SpriteAtlases::Load(std::string_view address) {
    if (address.empty()) {
        return false;
    }
    // A repeated load only adds a reference. The atlas keeps its serial and its place in the name
    // lists, so it does not move ahead of atlases loaded after it.
    if (auto it = _atlases.find(address); it != _atlases.end()) {
        ++it->second.references;
        return true;
    }
    auto frames = ReadAtlas(_assets, address);
    if (!frames) {
        return false;
    }
    Atlas atlas;
    atlas.references = 1;
    atlas.serial = _nextSerial++;
    atlas.frames = std::move(*frames);
    for (const auto& frame : atlas.frames) {
        // Appended at the end, so the atlas loaded last comes first in TryFind when several have a
        // sprite of this name.
        _index[frame->name].push_back(Entry{atlas.serial, frame});
    }
    _atlases.emplace(std::string(address), std::move(atlas));
    return true;
}

void SpriteAtlases::Unload(std::string_view address) {
    auto it = _atlases.find(address);
    // An unknown address is ignored, and the count drops as part of this test, so only the last
    // Unload goes on.
    if (it == _atlases.end() || --it->second.references > 0) {
        return;
    }
    std::uint64_t serial = it->second.serial;
    for (const auto& frame : it->second.frames) {
        auto entry = _index.find(frame->name);
        // An atlas may hold one name twice: the first pass then removes both entries and perhaps
        // the list, and the second finds nothing left.
        if (entry == _index.end()) {
            continue;
        }
        std::erase_if(entry->second, [serial](const Entry& e) { return e.serial == serial; });
        if (entry->second.empty()) {
            _index.erase(entry);
        }
    }
    _atlases.erase(it);
}

int SpriteAtlases::References(std::string_view address) const {
    auto it = _atlases.find(address);
    return it == _atlases.end() ? 0 : it->second.references;
}

SpritePtr SpriteAtlases::TryFind(std::string_view name) const {
    auto it = _index.find(name);
    // Takes the newest entry; after that atlas is unloaded, the same name leads to the older
    // atlas's frame again.
    return it == _index.end() || it->second.empty() ? nullptr : it->second.back().frame;
}

SpritePtr SpriteAtlases::Find(std::string_view name, std::string_view context) const {
    auto frame = TryFind(name);
    if (!frame) {
        Diagnostics::Report(ProblemKind::MissingAsset, context.empty() ? std::string(name) : std::string(context),
                            "no loaded atlas has the sprite '" + std::string(name) + "'");
    }
    return frame;
}

// Returns a copy of the list, so the caller's frames stay valid after the atlas is unloaded.
std::vector<SpritePtr> SpriteAtlases::Frames(std::string_view address) const {
    auto it = _atlases.find(address);
    return it == _atlases.end() ? std::vector<SpritePtr>{} : it->second.frames;
}

std::vector<std::string> SpriteAtlases::LoadedAddresses() const {
    std::vector<std::string> addresses;
    for (const auto& [address, atlas] : _atlases) {
        addresses.push_back(address);
    }
    return addresses;
}

}  // namespace lb
