#pragma once
// Rasterised glyphs packed into shared texture pages, so that a screen full of text draws from a few
// textures. Pages are white with the glyph's coverage as alpha, so a quad's colour tints them.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/TextureStore.h"

namespace lb {

struct AtlasGlyph {
    TextureId texture = 0;  // 0: the glyph has no pixels (a space)
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::ivec2 size{0};     // pixels
    glm::ivec2 bearing{0};  // from the pen position to the bitmap's upper left: x right, y up
};

class GlyphAtlas {
  public:
    explicit GlyphAtlas(TextureStore& store, int pageSize = 2048);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const AtlasGlyph* Find(std::uint64_t key) const;
    // Packs an 8-bit coverage bitmap (rows top to bottom) and remembers it under the key.
    const AtlasGlyph& Add(std::uint64_t key, int width, int height, int pitch, const std::uint8_t* coverage,
                          glm::ivec2 bearing);
    // A glyph rasterised ahead of its first use keeps its pixels aside and is packed when first taken, so the
    // pages fill in the order glyphs are shown, as if it had been rasterised then.
    void Keep(std::uint64_t key, int width, int height, int pitch, const std::uint8_t* coverage, glm::ivec2 bearing);
    const AtlasGlyph* Take(std::uint64_t key);
    bool Has(std::uint64_t key) const { return _glyphs.contains(key) || _kept.contains(key); }

    int PageCount() const { return static_cast<int>(_pages.size()); }
    std::size_t GlyphCount() const { return _glyphs.size(); }
    std::size_t KeptCount() const { return _kept.size(); }

  private:
    // A glyph's pixels as a page takes them: white, with the coverage as alpha, cut to what a page holds.
    struct Pixels {
        glm::ivec2 size{0};  // as rasterised
        glm::ivec2 packed{0};
        glm::ivec2 bearing{0};
        std::vector<std::uint8_t> rgba;
    };
    void Prepare(int width, int height, int pitch, const std::uint8_t* coverage, glm::ivec2 bearing,
                 Pixels& into) const;
    const AtlasGlyph& Pack(std::uint64_t key, const Pixels& pixels);

    struct Page {
        TextureId texture = 0;
        int shelfY = 0;  // top of the current shelf
        int shelfHeight = 0;
        int cursorX = 0;
    };
    bool Place(Page& page, int width, int height, glm::ivec2& at);

    TextureStore* _store;
    int _pageSize;
    std::vector<Page> _pages;
    std::unordered_map<std::uint64_t, AtlasGlyph> _glyphs;
    std::unordered_map<std::uint64_t, Pixels> _kept;
    Pixels _scratch;
};

}  // namespace lb
