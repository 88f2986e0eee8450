#include "framework/assets/VTSpriteAtlasCache.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"

namespace lb {
namespace {

constinit VTSpriteAtlasCache* g_cache = nullptr;

SpriteAtlases* Catalogue() {
    return Assets::HasInstance() ? &Assets::Instance().Atlases() : nullptr;
}

}  // namespace

VTSpriteAtlasCache* VTSpriteAtlasCache::Instance() {
    return g_cache;
}

void VTSpriteAtlasCache::SetInstance(VTSpriteAtlasCache* cache) {
    g_cache = cache;
}

void VTSpriteAtlasCache::LoadCommonSpriteAtlasAssets() {
    SpriteAtlases* atlases = Catalogue();
    if (_didLoadedCommAssets || !atlases) {
        return;
    }
    _didLoadedCommAssets = true;
    for (const char* address : kCommonAtlases) {
        if (Assets::Instance().Exists(AtlasIndexAddress(address))) {
            atlases->Load(address);
        }
    }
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
    SpriteAtlases* atlases = Catalogue();
    return atlases && atlases->Load(address);
}

void ReleaseSpriteAtlas(std::string_view address) {
    if (SpriteAtlases* atlases = Catalogue()) {
        atlases->Unload(address);
    }
}

}  // namespace lb
