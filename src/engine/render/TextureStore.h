#pragma once
// Where pixels become textures that the draw list can name. The asset loader and the glyph atlas upload
// through it; the GL back end makes real textures, the headless one hands out ids and remembers sizes.

#include <cstdint>
#include <span>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"

namespace lb {

enum class TextureFilter : std::uint8_t { Linear, Nearest };

class TextureStore {
  public:
    virtual ~TextureStore() = default;

    // rgba: width * height * 4 bytes, rows top to bottom, straight (not premultiplied) alpha; the store
    // premultiplies. Empty pixels make a transparent texture. Returns 0 when the texture cannot be made.
    virtual TextureId Create(int width, int height, std::span<const std::uint8_t> rgba,
                             TextureFilter filter = TextureFilter::Linear) = 0;
    // Replaces a rectangle of an existing texture (same pixel layout as Create).
    virtual void Update(TextureId id, int x, int y, int width, int height, std::span<const std::uint8_t> rgba) = 0;
    // Destroying 0 or an unknown id does nothing.
    virtual void Destroy(TextureId id) = 0;
    // {0, 0} for an unknown id.
    virtual glm::ivec2 Size(TextureId id) const = 0;
    virtual int Count() const = 0;
    // Gives back at once the room kept for textures to come (a texture array left empty waits a moment in case
    // its scene comes back). A scene switch calls it once the last scene's pictures are gone and before the
    // next scene's arrive, so that the two are never held side by side.
    virtual void ReleaseUnused() {}

    static TextureStore& Instance();
    static bool HasInstance();
    static void Install(TextureStore* store);
};

// Ids without pixels: drawing is skipped, sizes and counts are kept (tests, headless runs).
class HeadlessTextureStore final : public TextureStore {
  public:
    TextureId Create(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter) override;
    void Update(TextureId id, int x, int y, int width, int height, std::span<const std::uint8_t> rgba) override;
    void Destroy(TextureId id) override;
    glm::ivec2 Size(TextureId id) const override;
    int Count() const override;

  private:
    struct Entry {
        TextureId id;
        glm::ivec2 size;
    };
    std::vector<Entry> _live;
    TextureId _next = 1;
};

}  // namespace lb
