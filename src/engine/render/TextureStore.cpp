/*
 * Holds the one installed texture store that the rest of the program reaches through Instance, and
 * the headless store, which keeps an id and a size for each live texture. Install has to come
 * before Instance, which throws otherwise.
 */
#include "engine/render/TextureStore.h"

#include <algorithm>
#include <stdexcept>

namespace lb {
namespace {
TextureStore* g_installed = nullptr;  // set by the running application for its lifetime
}

TextureStore& TextureStore::Instance() {
    if (g_installed == nullptr) {
        throw std::logic_error("no texture store installed");
    }
    return *g_installed;
}

bool TextureStore::HasInstance() {
    return g_installed != nullptr;
}

// Ownership stays with the caller; installing null makes HasInstance false again.
void TextureStore::Install(TextureStore* store) {
    g_installed = store;
}

TextureId HeadlessTextureStore::Create(int width, int height, std::span<const std::uint8_t> rgba,
                                       TextureFilter filter) {
    // Empty pixels are allowed, but a buffer too short for the size is refused.
    if (width <= 0 || height <= 0 ||
        (!rgba.empty() && rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)) {
        return 0;
    }
    // Ids count up from 1, leaving 0 to mean no texture, and a destroyed id is not handed back for
    // reuse.
    TextureId id = _next++;
    _live.push_back({id, {width, height}});
    return id;
}

void HeadlessTextureStore::Update(TextureId id, int x, int y, int width, int height,
                                  std::span<const std::uint8_t> rgba) {}

void HeadlessTextureStore::Destroy(TextureId id) {
    std::erase_if(_live, [id](const Entry& e) { return e.id == id; });
}

glm::ivec2 HeadlessTextureStore::Size(TextureId id) const {
    auto it = std::find_if(_live.begin(), _live.end(), [id](const Entry& e) { return e.id == id; });
    return it == _live.end() ? glm::ivec2{0} : it->size;
}

int HeadlessTextureStore::Count() const {
    return static_cast<int>(_live.size());
}

}  // namespace lb
