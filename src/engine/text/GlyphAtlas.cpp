/*
 * Packs glyph bitmaps onto square texture pages, shelf by shelf, and hands out the texture
 * coordinates. A bitmap comes in through Add, which prepares and packs it at once, or through
 * Keep, which only prepares it and leaves the packing to Take. Both routes end in Pack, which
 * tries the newest page and opens another when that is full. Entries are not evicted, and the map
 * does not move its elements, so returned glyphs stay valid as long as the atlas.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace lb {
namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding a neighbour in
}

GlyphAtlas::GlyphAtlas(TextureStore& store, int pageSize) : _store(&store), _pageSize(pageSize) {}

GlyphAtlas::~GlyphAtlas() {
    for (const Page& page : _pages) {
        _store->Destroy(page.texture);
    }
}

const AtlasGlyph* GlyphAtlas::Find(std::uint64_t key) const {
    auto it = _glyphs.find(key);
    return it == _glyphs.end() ? nullptr : &it->second;
}

// Puts the glyph on the current shelf or starts a new one below it. On an empty page a 10x12 glyph
// lands at (1, 1) and moves the cursor to 11, so the next one starts at x 12 with a free column
// between.
bool GlyphAtlas::Place(Page& page, int width, int height, glm::ivec2& at) {
    if (page.cursorX + width + kPadding > _pageSize) {
        page.shelfY += page.shelfHeight + kPadding;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + height + kPadding > _pageSize) {
        return false;
    }
    at = {page.cursorX + kPadding, page.shelfY + kPadding};
    page.cursorX += width + kPadding;
    page.shelfHeight = std::max(page.shelfHeight, height);
    return true;
}

void GlyphAtlas::Prepare(int width, int height, int pitch, const std::uint8_t* coverage, glm::ivec2 bearing,
                         Pixels& pixels) const {
    pixels.size = {width, height};
    // Pack looks at this size and not at rgba, so bytes left in the reused scratch by an earlier
    // glyph do no harm.
    pixels.packed = {0, 0};
    pixels.bearing = bearing;
    // Cropping to the page less both paddings (2046 of 2048) guarantees a fit on an empty page, so
    // Pack need not check its second Place.
    width = std::min(width, _pageSize - 2 * kPadding);
    height = std::min(height, _pageSize - 2 * kPadding);
    if (width <= 0 || height <= 0 || coverage == nullptr) {
        return;
    }
    pixels.packed = {width, height};
    pixels.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = coverage[y * pitch + x];
        }
    }
}

const AtlasGlyph& GlyphAtlas::Pack(std::uint64_t key, const Pixels& pixels) {
    AtlasGlyph glyph;
    glyph.size = pixels.size;
    glyph.bearing = pixels.bearing;
    const int width = pixels.packed.x;
    const int height = pixels.packed.y;
    if (width > 0 && height > 0) {
        glm::ivec2 at{0};
        if (_pages.empty() || !Place(_pages.back(), width, height, at)) {
            Page page;
            page.texture = _store->Create(_pageSize, _pageSize, {}, TextureFilter::Linear);
            _pages.push_back(page);
            Place(_pages.back(), width, height, at);
        }
        const Page& page = _pages.back();
        _store->Update(page.texture, at.x, at.y, width, height, pixels.rgba);
        auto size = static_cast<float>(_pageSize);
        glyph.texture = page.texture;
        glyph.uvMin = glm::vec2(at) / size;
        glyph.uvMax = glm::vec2(at + glm::ivec2(width, height)) / size;
        // The cropped size replaces the rasterised one, so the quad matches its texture area.
        glyph.size = {width, height};
    }
    return _glyphs.emplace(key, glyph).first->second;
}

const AtlasGlyph& GlyphAtlas::Add(std::uint64_t key, int width, int height, int pitch, const std::uint8_t* coverage,
                                  glm::ivec2 bearing) {
    Prepare(width, height, pitch, coverage, bearing, _scratch);
    return Pack(key, _scratch);
}

void GlyphAtlas::Keep(std::uint64_t key, int width, int height, int pitch, const std::uint8_t* coverage,
                      glm::ivec2 bearing) {
    if (!Has(key)) {
        Prepare(width, height, pitch, coverage, bearing, _kept[key]);
    }
}

const AtlasGlyph* GlyphAtlas::Take(std::uint64_t key) {
    auto kept = _kept.find(key);
    if (kept == _kept.end()) {
        return nullptr;
    }
    const AtlasGlyph& glyph = Pack(key, kept->second);
    // The returned glyph lives in _glyphs, so dropping the kept pixels leaves it valid.
    _kept.erase(kept);
    return &glyph;
}

}  // namespace lb
