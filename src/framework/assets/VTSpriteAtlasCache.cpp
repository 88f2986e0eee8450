/*
 * Loads a fixed set of common atlases once and passes other atlas requests on to the engine's
 * SpriteAtlases. PrefetchCommonSpriteAtlasAssets can first request the common pages
 * asynchronously; when the last one finishes, LoadCommonSpriteAtlasAssets loads the atlases and
 * drops the prefetch state. Loading an atlas or looking up a sprite through the cache forces that
 * same step if it has not happened yet. RetainSpriteAtlas and ReleaseSpriteAtlas also work without
 * a cache instance.
 */
#include "framework/assets/VTSpriteAtlasCache.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"

namespace lb {
namespace {

constinit VTSpriteAtlasCache* g_cache = nullptr;

SpriteAtlases* Catalogue() {
    return Assets::HasInstance() ? &Assets::Instance().Atlases() : nullptr;
}

// The picture addresses of an atlas's pages, as its index names them; none when the index cannot be read (the
// atlas's load reports that).
std::vector<std::string> PageAddresses(Assets& assets, std::string_view atlasAddress) {
    const std::string index = AtlasIndexAddress(atlasAddress);
    std::vector<std::string> pages;
    auto text = assets.Exists(index) ? assets.LoadText(index) : std::nullopt;
    if (!text) {
        return pages;
    }
    // With exceptions turned off, bad JSON yields a discarded value, which fails the is_object
    // test below.
    const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("pages") || !parsed["pages"].is_array()) {
        return pages;
    }
    // Page names are relative to the index: "ui/a.json" gives "ui/". Without a slash, npos + 1
    // wraps to 0 and the folder is empty.
    const std::string folder = index.substr(0, index.rfind('/') + 1);
    for (const auto& page : parsed["pages"]) {
        if (page.is_string()) {
            pages.push_back(folder + page.get<std::string>());
        }
    }
    return pages;
}

}  // namespace

VTSpriteAtlasCache* VTSpriteAtlasCache::Instance() {
    return g_cache;
}

void VTSpriteAtlasCache::SetInstance(VTSpriteAtlasCache* cache) {
    g_cache = cache;
}

VTSpriteAtlasCache::VTSpriteAtlasCache() = default;

VTSpriteAtlasCache::~VTSpriteAtlasCache() {
    CancelPrefetch();
}

void VTSpriteAtlasCache::LoadCommonSpriteAtlasAssets() {
    SpriteAtlases* atlases = Catalogue();
    if (_didLoadedCommAssets || !atlases) {
        return;
    }
    // Set only once the catalogue is available, so an earlier call without Assets leaves the work
    // for a later one.
    _didLoadedCommAssets = true;
    for (const char* address : kCommonAtlases) {
        if (Assets::Instance().Exists(AtlasIndexAddress(address))) {
            atlases->Load(address);
        }
    }
    // Pages still on their way are decoded here instead; the atlases hold what arrived.
    CancelPrefetch();
}

void VTSpriteAtlasCache::PrefetchCommonSpriteAtlasAssets() {
    if (_didLoadedCommAssets || IsPrefetching() || !Assets::HasInstance()) {
        return;
    }
    Assets& assets = Assets::Instance();
    std::vector<std::string> pages;
    for (const char* address : kCommonAtlases) {
        for (std::string& page : PageAddresses(assets, address)) {
            pages.push_back(std::move(page));
        }
    }
    if (pages.empty()) {
        LoadCommonSpriteAtlasAssets();
        return;
    }
    // The full count is set before the first request: with three pages, a completion during the
    // loop leaves two, not zero.
    _prefetchPending = static_cast<int>(pages.size());
    for (const std::string& page : pages) {
        // The loads are cancelled before this cache goes, so the completion never outlives it.
        _prefetchLoads.push_back(assets.LoadTextureAsync(page, [this](TexturePtr texture) {
            if (texture) {
                _prefetched.push_back(std::move(texture));
            }
            // A page that arrived as null counts as finished too; otherwise the count would never
            // reach zero.
            if (--_prefetchPending == 0) {
                LoadCommonSpriteAtlasAssets();
            }
        }));
    }
}

void VTSpriteAtlasCache::CancelPrefetch() {
    // Cancelled before the list is cleared, since the completions use this cache.
    for (const auto& load : _prefetchLoads) {
        load->Cancel();
    }
    _prefetchLoads.clear();
    _prefetched.clear();
    _prefetchPending = 0;
}

bool VTSpriteAtlasCache::LoadSpriteAtlasAsset(std::string_view assetAddress) {
    LoadCommonSpriteAtlasAssets();
    SpriteAtlases* atlases = Catalogue();
    return atlases && atlases->Load(assetAddress);
}

void VTSpriteAtlasCache::UnloadSpriteAtlasAsset(std::string_view assetAddress) {
    if (SpriteAtlases* atlases = Catalogue()) {
        atlases->Unload(assetAddress);
    }
}

SpritePtr VTSpriteAtlasCache::GetSpriteAtlas(std::string_view spriteName) {
    LoadCommonSpriteAtlasAssets();
    SpriteAtlases* atlases = Catalogue();
    return atlases ? atlases->Find(spriteName) : nullptr;
}

int VTSpriteAtlasCache::References(std::string_view assetAddress) const {
    SpriteAtlases* atlases = Catalogue();
    return atlases ? atlases->References(assetAddress) : 0;
}

bool RetainSpriteAtlas(std::string_view address) {
    if (VTSpriteAtlasCache* cache = VTSpriteAtlasCache::Instance()) {
        return cache->LoadSpriteAtlasAsset(address);
    }
    // Without a cache the common atlases are not loaded first.
    SpriteAtlases* atlases = Catalogue();
    return atlases && atlases->Load(address);
}

void ReleaseSpriteAtlas(std::string_view address) {
    // Goes to the catalogue directly, so references can be given back when no cache is set.
    if (SpriteAtlases* atlases = Catalogue()) {
        atlases->Unload(address);
    }
}

}  // namespace lb
