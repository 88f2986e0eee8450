#pragma once
// Turns UTF-8 text and a style into glyph quads from a glyph atlas, ready to be placed into the draw list.
// Text stays in logical order; shaping, direction (Arabic right to left), line breaks and font fallback
// are the shaper's. The layout is in the style's units (canvas units for UI text), y up, with its origin
// at the centre of the layout box, so the caller only applies the node's transform.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"

namespace lb {

// Where the text block sits in its box. The values are those that templates and saved layouts use.
enum class TextAnchor : std::uint8_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

enum class HorizontalWrap : std::uint8_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrap : std::uint8_t { Truncate = 0, Overflow = 1 };

// An outline (width > 0) or a shadow (offset) drawn behind the text in its own colour.
struct TextEffect {
    bool enabled = false;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};  // straight alpha
    glm::vec2 offset{0.0f};                   // style units, y up (shadows; an outline may have one too)
    float width = 0.0f;                       // outline thickness in style units
};

struct TextStyle {
    std::string font;      // font family; empty is the game's font. Missing glyphs fall back to other fonts.
    std::string language;  // BCP 47 tag ("ja", "zh-Hant") that picks the right regional glyph forms
    float size = 40.0f;    // em size in style units
    glm::vec2 box{0.0f};   // layout box; a zero width never wraps, a zero height never truncates
    TextAnchor anchor = TextAnchor::UpperLeft;
    HorizontalWrap horizontal = HorizontalWrap::Wrap;
    VerticalWrap vertical = VerticalWrap::Truncate;
    float lineSpacing = 1.0f;  // factor of the natural line height
    bool richText = true;      // <color=#rrggbb[aa]>, <color=name>, <size=N>, <b> with their closing tags
    bool bold = false;
    // Best fit shrinks (or grows) the size between the two bounds to the largest that fits the box.
    bool bestFit = false;
    float bestFitMin = 10.0f;
    float bestFitMax = 40.0f;
    glm::vec4 color{1.0f};  // straight alpha
    TextEffect outline;
    TextEffect shadow;
    // Characters (code points of the text without tags) shown from the start; -1 shows all. The layout does
    // not change with it, so a typing effect never re-wraps.
    int visibleCharacters = -1;

    bool operator==(const TextStyle&) const = default;
};

enum class GlyphLayer : std::uint8_t { Shadow, Outline, Face };

// One glyph (or one band of a glyph, once a mesh hook has cut it) as a textured quad.
struct GlyphQuad {
    glm::vec2 corners[4];  // upper left, upper right, lower right, lower left; style units, y up
    glm::vec2 uvs[4];
    glm::vec4 colors[4];  // straight alpha; the layer's fade is applied by whoever draws
    TextureId texture = 0;
    GlyphLayer layer = GlyphLayer::Face;
    std::uint32_t character = 0;  // index of the code point in the text without tags
};

struct TextLayout {
    // Draw order: every shadow quad, then every outline quad, then the faces.
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.0f};    // extent of the laid-out lines (logical, before truncation drops any)
    glm::vec2 offset{0.0f};  // lower left of that extent relative to the box centre
    float fontSize = 0.0f;   // the size used, after best fit
    int lineCount = 0;       // lines shown
    bool truncated = false;  // lines were dropped because they did not fit the box
    int missingGlyphs = 0;   // characters no font could draw (they show as nothing)
    std::u32string plain;    // the text without tags, as code points
    std::vector<std::shared_ptr<const void>> holds;  // pages of the pictures in the text

    void Clear() {
        holds.clear();
        quads.clear();
        size = {0.0f, 0.0f};
        offset = {0.0f, 0.0f};
        fontSize = 0.0f;
        lineCount = 0;
        truncated = false;
        missingGlyphs = 0;
        plain.clear();
    }
};

// A picture placed in a line of text by <sprite=NAME>: its page, where on it, and its size (for the aspect).
// `hold` keeps the page alive while a layout shows it.
struct InlineSprite {
    TextureId texture = 0;
    glm::vec2 uvMin{0.0f};  // upper left
    glm::vec2 uvMax{1.0f};
    glm::vec2 size{1.0f};
    std::shared_ptr<const void> hold;
};
// Finds a picture by name; false when there is none (the line keeps its place empty).
using SpriteLookup = std::function<bool(std::string_view name, InlineSprite& sprite)>;

// Rewrites the face quads after shaping (a gradient, an arc). It may add, remove or move quads.
using GlyphMeshHook = std::function<void(TextLayout&)>;

// The face of texts whose style names no font; the game sets it for the language it speaks. Characters the
// face lacks still fall back to the shaper's own default and then to the other installed fonts.
struct TextFace {
    std::string family;    // empty: the shaper's own default face
    int weight = 400;      // CSS weight
    std::string language;  // BCP 47 tag for texts whose style carries none

    bool operator==(const TextFace&) const = default;
};

class TextShaper {
  public:
    virtual ~TextShaper() = default;

    // Lays out and rasterises. pixelsPerUnit is how many screen pixels one style unit covers, so glyphs are
    // rasterised sharp; the quads stay in style units. The previous content of out is replaced.
    virtual void Shape(std::string_view text, const TextStyle& style, float pixelsPerUnit, TextLayout& out) = 0;
    // The size the text wants: wrapped at the box width when it wraps, never truncated; no rasterising.
    virtual glm::vec2 Measure(std::string_view text, const TextStyle& style) = 0;

    static TextShaper& Instance();
    static bool HasInstance();
    static void Install(TextShaper* shaper);

    // Where pictures in text come from; none draws them as empty room.
    void SetSpriteLookup(SpriteLookup lookup) { _spriteLookup = std::move(lookup); }

    void SetDefaultFace(TextFace face) {
        if (face != _defaultFace) {
            _defaultFace = std::move(face);
            ++_faceGeneration;
        }
    }
    const TextFace& DefaultFace() const { return _defaultFace; }
    // Grows with every change of the default face, so that laid-out texts know to lay out again.
    std::uint64_t FaceGeneration() const { return _faceGeneration; }

  protected:
    bool FindSprite(std::string_view name, InlineSprite& sprite) const {
        return _spriteLookup && _spriteLookup(name, sprite);
    }

  private:
    SpriteLookup _spriteLookup;
    TextFace _defaultFace;
    std::uint64_t _faceGeneration = 0;
};

// The text without rich-text tags (tags the shaper does not know stay as text).
std::string StripTags(std::string_view text);

}  // namespace lb
