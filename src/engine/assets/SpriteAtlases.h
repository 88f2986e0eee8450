#pragma once
// The loaded sprite atlases and one index from sprite name to frame over all of them. Atlases are counted:
// each Load takes a reference and each Unload gives one back; the last one removes the atlas's names. A name
// held by several loaded atlases resolves to the newest, and resolves to the older one again once the newer
// is unloaded.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/SpriteFrame.h"

namespace lb {

class Assets;

// Address of an atlas ("Common/Common.png") to the address of its baked index ("Common/Common.atlas.json").
std::string AtlasIndexAddress(std::string_view atlasAddress);

class SpriteAtlases {
  public:
    explicit SpriteAtlases(Assets& assets) : _assets(assets) {}

    // Takes one reference, loading the atlas on the first; a missing or malformed atlas is reported and
    // gives false (and no reference).
    bool Load(std::string_view address);
    // Gives one reference back; an address that is not loaded is ignored.
    void Unload(std::string_view address);
    int References(std::string_view address) const;
    bool IsLoaded(std::string_view address) const { return References(address) > 0; }

    // The frame of that name from the newest loaded atlas that has it; a missing name is reported with
    // `context` (who asked: a template's file and line, a node's path) and gives nothing.
    SpritePtr Find(std::string_view name, std::string_view context = {}) const;
    // As Find, but silent: for callers that probe.
    SpritePtr TryFind(std::string_view name) const;

    // Frames of one loaded atlas in index order (the gallery and the checks walk them).
    std::vector<SpritePtr> Frames(std::string_view address) const;
    std::vector<std::string> LoadedAddresses() const;

  private:
    struct Atlas {
        int references = 0;
        std::uint64_t serial = 0;
        std::vector<SpritePtr> frames;
    };
    struct Entry {
        std::uint64_t serial;
        SpritePtr frame;
    };

    Assets& _assets;
    std::map<std::string, Atlas, std::less<>> _atlases;
    std::map<std::string, std::vector<Entry>, std::less<>> _index;  // newest last
    std::uint64_t _nextSerial = 1;
};

}  // namespace lb
