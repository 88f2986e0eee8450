#pragma once
// The sprite atlases one scene or one popup loaded, each taken once and given back together. A scene hands
// its loader to the next one inside the scene parameters; the next scene's loader takes the references over
// (DidLoad), so atlases that both scenes use are never unloaded and loaded again in between.

#include <string>
#include <string_view>
#include <vector>

namespace lb {

class VTResLoader {
  public:
    VTResLoader() = default;
    // Gives back what it still holds.
    ~VTResLoader();
    VTResLoader(const VTResLoader&) = delete;
    VTResLoader& operator=(const VTResLoader&) = delete;

    // Takes one reference unless this loader already lists the address. A missing atlas is still listed (and
    // reported), but holds no reference, so releasing it later gives back nothing it does not own.
    void LoadSpriteAtlasAsset(std::string_view assetAddress);
    // Gives back the address's reference and forgets it; an address this loader did not load is ignored.
    void UnloadSpriteAtlasAsset(std::string_view assetAddress);
    // Gives back every reference, in the order taken, and empties the list.
    void UnloadAllRes();
    // Takes over the other loader's references, which then holds none: an address both hold gives back the
    // other's. Nothing for a missing loader.
    void DidLoad(VTResLoader* other);

    const std::vector<std::string>& LoadedAtlas() const { return _loadedAtlas; }
    bool Contains(std::string_view address) const;

  private:
    struct Entry {
        std::string address;
        bool held = false;
    };
    std::vector<Entry>::iterator Find(std::string_view address);

    std::vector<Entry> _entries;
    std::vector<std::string> _loadedAtlas;  // the addresses of _entries, in order
};

}  // namespace lb
