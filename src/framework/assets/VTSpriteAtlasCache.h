#pragma once
// The framework's view of the loaded sprite atlases: a reference count per atlas over the engine's catalogue,
// and the common set that every screen draws from, taken once for the whole run. Sprites are found by name
// over every loaded atlas, the newest first.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture.h"

namespace lb {

class AssetLoad;

class VTSpriteAtlasCache {
  public:
    // Loaded on the first use of the cache and never given back while the game runs. Only those that the
    // catalogue has are taken; the kit is the game's shared one.
    static constexpr const char* kCommonAtlases[] = {
        "ui/Kit.png",       "Common/Common.png",       "Common/RewardNode.png", "Common/SmallRewardNode.png",
        "Common/Goals.png", "Common/TagRewardNode.png"};

    // The cache the running game registered; null when none (then callers go to the catalogue directly).
    static VTSpriteAtlasCache* Instance();
    static void SetInstance(VTSpriteAtlasCache* cache);

    VTSpriteAtlasCache();
    ~VTSpriteAtlasCache();
    VTSpriteAtlasCache(const VTSpriteAtlasCache&) = delete;
    VTSpriteAtlasCache& operator=(const VTSpriteAtlasCache&) = delete;

    void LoadCommonSpriteAtlasAssets();
    // Decodes the common atlases' pages in the background, so that the start's first frame does not wait for
    // them; the atlases are taken once the last page has arrived, or at once by the first use before that.
    void PrefetchCommonSpriteAtlasAssets();
    bool IsPrefetching() const { return !_prefetchLoads.empty(); }
    bool DidLoadCommonAssets() const { return _didLoadedCommAssets; }
    // One reference, loading the atlas on the first; a missing atlas is reported and gives false.
    bool LoadSpriteAtlasAsset(std::string_view assetAddress);
    // One reference back; the last one unloads the atlas, and sprites of the same name that an older
    // atlas holds show again. An address that is not loaded is ignored.
    void UnloadSpriteAtlasAsset(std::string_view assetAddress);
    // The sprite of that name from the newest loaded atlas that has it; a missing one is reported.
    SpritePtr GetSpriteAtlas(std::string_view spriteName);
    int References(std::string_view assetAddress) const;

  private:
    void CancelPrefetch();

    bool _didLoadedCommAssets = false;
    std::vector<std::shared_ptr<AssetLoad>> _prefetchLoads;
    std::vector<TexturePtr> _prefetched;  // held until the atlases take them
    int _prefetchPending = 0;
};

// Through the registered cache when there is one, else straight to the catalogue; false without one.
bool RetainSpriteAtlas(std::string_view address);
void ReleaseSpriteAtlas(std::string_view address);

}  // namespace lb
