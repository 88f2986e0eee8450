/*
 * Keeps a list of atlas addresses, each with a flag for whether a reference was really obtained,
 * and a parallel list of the bare addresses for readers. Loading and unloading go through
 * RetainSpriteAtlas and ReleaseSpriteAtlas, and DidLoad moves entries between loaders. A change to
 * one list must be made at the same position in the other.
 */
#include "framework/assets/VTResLoader.h"

#include <algorithm>

#include "framework/assets/VTSpriteAtlasCache.h"

namespace lb {

VTResLoader::~VTResLoader() {
    UnloadAllRes();
}

std::vector<VTResLoader::Entry>::iterator VTResLoader::Find(std::string_view address) {
    return std::find_if(_entries.begin(), _entries.end(), [address](const Entry& e) { return e.address == address; });
}

bool VTResLoader::Contains(std::string_view address) const {
    return std::find(_loadedAtlas.begin(), _loadedAtlas.end(), address) != _loadedAtlas.end();
}

void VTResLoader::LoadSpriteAtlasAsset(std::string_view assetAddress) {
    if (assetAddress.empty() || Find(assetAddress) != _entries.end()) {
        return;
    }
    const bool held = RetainSpriteAtlas(assetAddress);
    _entries.push_back(Entry{std::string(assetAddress), held});
    _loadedAtlas.emplace_back(assetAddress);
}

void VTResLoader::UnloadSpriteAtlasAsset(std::string_view assetAddress) {
    auto it = Find(assetAddress);
    if (it == _entries.end()) {
        return;
    }
    if (it->held) {
        ReleaseSpriteAtlas(it->address);
    }
    // Both lists share positions, so the entry at offset 2 has its address at offset 2. This must
    // come before the next erase, which invalidates the iterator.
    _loadedAtlas.erase(_loadedAtlas.begin() + (it - _entries.begin()));
    _entries.erase(it);
}

void VTResLoader::UnloadAllRes() {
    // Emptied first, so that a release that reaches back into this loader finds nothing to give twice.
    std::vector<Entry> entries = std::move(_entries);
    _entries.clear();
    _loadedAtlas.clear();
    for (const Entry& entry : entries) {
        if (entry.held) {
            ReleaseSpriteAtlas(entry.address);
        }
    }
}

void VTResLoader::DidLoad(VTResLoader* other) {
    if (other == nullptr || other == this) {
        return;
    }
    std::vector<Entry> taken = std::move(other->_entries);
    other->_entries.clear();
    other->_loadedAtlas.clear();
    for (Entry& entry : taken) {
        auto mine = Find(entry.address);
        if (mine == _entries.end()) {
            // The address is copied before the entry is moved from.
            _loadedAtlas.push_back(entry.address);
            _entries.push_back(std::move(entry));
        } else if (entry.held && mine->held) {
            // Two references were counted for one address; giving back one leaves this loader's.
            ReleaseSpriteAtlas(entry.address);
        } else if (entry.held) {
            // This loader listed the address without a reference, so it adopts the other's with no
            // new load.
            mine->held = true;
        }
    }
}

}  // namespace lb
