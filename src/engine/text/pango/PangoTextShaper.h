#pragma once
// The text shaper over Pango and FreeType: Pango lays out, shapes and picks fallback fonts through a
// private fontconfig set (the game's own font files plus the system's); FreeType rasterises each glyph
// once per size into the glyph atlas.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextureStore.h"
#include "engine/text/TextShaper.h"

namespace lb {

struct TextShaperOptions {
    std::vector<std::string> fontFiles;  // the game's own fonts, loaded for this process only
    std::string defaultFamily = "Nunito";
    int defaultWeight = 900;  // CSS weight of the default face (Black)
    // Families tried after the style's own before fontconfig's general fallback.
    std::string fallbackFamilies = "Noto Sans, Noto Sans CJK SC, Noto Sans Thai, Noto Sans Arabic";
    int atlasPageSize = 2048;
    // Sizes of text laid out before the font library's caches, which keep every size, start over.
    int fontCacheSizes = 256;
};

struct RichText;

class PangoTextShaper final : public TextShaper {
  public:
    // Nothing when fontconfig cannot be set up; error then says why. A font file that cannot be loaded is
    // reported and left out.
    static std::unique_ptr<PangoTextShaper> Create(TextureStore& store, const TextShaperOptions& options,
                                                   std::string* error);
    ~PangoTextShaper() override;

    void Shape(std::string_view text, const TextStyle& style, float pixelsPerUnit, TextLayout& out) override;
    glm::vec2 Measure(std::string_view text, const TextStyle& style) override;

    // The family fontconfig settled on for the first character of a text (tests: fallback works).
    std::string FamilyFor(std::string_view text, const TextStyle& style);
    int AtlasPages() const;
    std::size_t AtlasGlyphs() const;  // glyphs on the atlas's pages, spaces included
    std::size_t ReadyGlyphs() const;  // glyphs rasterised ahead of their first showing, on no page yet
    // The font sizes the font library was asked for since its caches last started over.
    std::size_t FontSizes() const;

    struct Impl;

  private:
    explicit PangoTextShaper(std::unique_ptr<Impl> impl);
    void ResolveSprites(const RichText& rich);
    std::unique_ptr<Impl> _impl;
};

// The font files the game ships, from its data folders (engine/core/DataFolders.h).
// Names of files not found go to `missing`.
std::vector<std::string> DefaultFontFiles(std::vector<std::string>* missing = nullptr);

}  // namespace lb
