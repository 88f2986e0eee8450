#include "engine/text/pango/PangoTextShaper.h"
#include "engine/core/DataFolders.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <hb.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>
#include <pango/pangoft2.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Diagnostics.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RichText.h"

namespace lb {

struct PangoTextShaper::Impl {
    TextShaperOptions options;
    FcConfig* config = nullptr;
    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    std::unique_ptr<GlyphAtlas> atlas;
    // A number for each face the atlas holds glyphs of, by FaceIdentity, and that face opened once for every size.
    // Pango makes a font for each size a text is laid out at and lets it go when it falls out of its caches;
    // holding the fonts, or rasterising through each one's own FreeType face, would keep every size of every
    // face ever shown for as long as the game runs.
    std::unordered_map<std::string, std::uint32_t> faceIds;
    std::vector<FT_Face> faces;                                     // by face number; null where it cannot open
    GQuark faceIdQuark = g_quark_from_static_string("lb-face-id");  // where a font keeps its face's number
    // The sizes (Pango units) laid out since Pango's font caches were last emptied: Pango keeps the fonts and font
    // sets of every size it is asked for (tags can still ask for sizes of their own).
    std::unordered_set<int> cachedSizes;
    // Pixels of the text on screen per pixel of the layout. Every text is laid out at one font size and its
    // geometry scaled: the first layout at a pixel size new to Pango matches and prepares its fonts through
    // fontconfig (2 to 10 ms), and texts on screen take ever new sizes (each scale of a node, each size best fit
    // tries). The outlines scale without hinting, so the geometry is the same to a thousandth of a pixel; glyphs
    // are still rasterised at their size on screen.
    float layoutScale = 1.0f;
    std::vector<std::uint32_t> charOfByte;                 // code point index of each byte of the plain text
    std::vector<std::pair<char, PangoGlyph>> shownDigits;  // a number's digits and their glyphs, as laid out
    std::vector<GlyphQuad> shadows;
    std::vector<GlyphQuad> outlines;
    std::vector<InlineSprite> sprites;  // the pictures of the text being laid out, by RichText::sprites
    // The best-fit size last found for a text in its box and style; a scale tween lays the same text out again
    // at each new size on screen, and the size found before is confirmed in two layouts where the search
    // takes several.
    std::unordered_map<std::string, int> fitHints;
    const TextFace* face = nullptr;  // the owner's default face
    // The fonts, sizes and outlines whose ten digits are all in the atlas (keys as of glyph 0).
    std::unordered_set<std::uint64_t> readyDigits;

    ~Impl() {
        if (layout != nullptr) {
            g_object_unref(layout);
        }
        if (context != nullptr) {
            g_object_unref(context);
        }
        if (fontMap != nullptr) {
            // The font map keeps its reference to the configuration past its own end unless it is taken back
            // here; every game started in the process would otherwise leave its whole font set behind.
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), nullptr);
            g_object_unref(fontMap);
        }
        if (config != nullptr) {
            FcConfigDestroy(config);
        }
        if (stroker != nullptr) {
            FT_Stroker_Done(stroker);
        }
        for (FT_Face opened : faces) {
            if (opened != nullptr) {
                FT_Done_Face(opened);
            }
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    struct Sizing {
        float sizePx = 0.0f;
        float spanScale = 1.0f;  // best fit scales <size> tags too
    };

    void Configure(const RichText& rich, const TextStyle& style, Sizing sizing, float ppu);
    bool Fits(const TextStyle& style, float ppu) const;
    // Past options.fontCacheSizes sizes, Pango's font caches start over; the fonts on screen load again.
    void TrimFontCaches();
    std::string FitKey(const RichText& rich, const TextStyle& style) const;
    Sizing ChooseSize(const RichText& rich, const TextStyle& style, float ppu);
    // Where the atlas keeps a glyph of a font at its size with an outline; the size in pixels goes to sizeOut.
    std::uint64_t GlyphKey(PangoFont* font, PangoGlyph glyph, float outlinePx, double* sizeOut = nullptr);
    // The number of the font's face, remembered on the font so that each font asks once; the face is opened then.
    std::uint32_t FaceId(PangoFont* font);
    const AtlasGlyph* Glyph(PangoFont* font, PangoGlyph glyph, float outlinePx);
    // Rasterises a glyph into the atlas, or (ahead) keeps its pixels aside for its first use.
    const AtlasGlyph* Rasterise(PangoFont* font, PangoGlyph glyph, float outlinePx, double sizePx, std::uint64_t key,
                                bool ahead);
    // A number's text changes digit by digit (a counter), and the first showing of each digit at a size would
    // rasterise it in that frame: once a number is shown, its font's other digits go into the atlas with it.
    // `shown` pairs the digits of the text with the glyphs shaping gave them, all in `font`.
    void ReadyDigits(const std::vector<std::pair<char, PangoGlyph>>& shown, PangoFont* font, float outlinePx);
};

namespace {

std::string ValidUtf8(std::string_view text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        return std::string(text);
    }
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(fixed);
    g_free(fixed);
    return out;
}

PangoAlignment AlignmentFor(TextAnchor anchor, bool rightToLeft) {
    int column = static_cast<int>(anchor) % 3;
    if (column == 1) {
        return PANGO_ALIGN_CENTER;
    }
    // Pango mirrors left and right for a right-to-left paragraph; the anchor is a place on the screen.
    bool left = column == 0;
    if (rightToLeft) {
        left = !left;
    }
    return left ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
}

constexpr float kPango = static_cast<float>(PANGO_SCALE);
constexpr float kLayoutPx = 64.0f;          // the font size every text is laid out at
constexpr std::size_t kMaxFitHints = 1024;  // texts remembered for best fit; a full table starts over

// A picture in a line is this tall (of the font size) and reaches this far below the baseline.
constexpr float kSpriteHeight = 0.92f;
constexpr float kSpriteDrop = 0.14f;

struct SpriteBox {
    float width = 0.0f;
    float height = 0.0f;
    float drop = 0.0f;
};

// Digits with the signs and separators a number is written with ("1,250", "-3", "12:05", "x2"), at least one digit.
bool IsNumber(std::string_view text) {
    bool digit = false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= '0' && u <= '9') {
            digit = true;
        } else if (u >= 0x80 || !(std::ispunct(u) || u == ' ' || u == 'x')) {
            return false;
        }
    }
    return digit;
}

SpriteBox BoxFor(const InlineSprite& sprite, float sizePx) {
    const float aspect = sprite.size.y > 0.0f ? sprite.size.x / sprite.size.y : 1.0f;
    const float height = kSpriteHeight * sizePx;
    return {height * aspect, height, kSpriteDrop * sizePx};
}

bool IsHangul(gunichar c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

// The words (runs between spaces, as byte ranges) that hold Hangul.
std::vector<std::pair<int, int>> KoreanWords(const std::string& text) {
    std::vector<std::pair<int, int>> words;
    int wordStart = 0;
    bool hangul = false;
    auto close = [&](int end) {
        if (hangul && end > wordStart) {
            words.emplace_back(wordStart, end);
        }
        hangul = false;
    };
    for (const char* p = text.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        const auto at = static_cast<int>(p - text.c_str());
        if (g_unichar_isspace(c) && c != 0x00A0) {
            close(at);
            wordStart = static_cast<int>(g_utf8_next_char(p) - text.c_str());
        } else if (IsHangul(c)) {
            hangul = true;
        }
    }
    close(static_cast<int>(text.size()));
    return words;
}

bool IsKatakana(gunichar c) {
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

// The runs of two or more katakana (a word borrowed from another language, as a booster's name), as byte ranges.
std::vector<std::pair<int, int>> KatakanaWords(const std::string& text) {
    std::vector<std::pair<int, int>> words;
    int start = -1;
    int count = 0;
    for (const char* p = text.c_str();; p = g_utf8_next_char(p)) {
        const gunichar c = *p != '\0' ? g_utf8_get_char(p) : 0;
        const auto at = static_cast<int>(p - text.c_str());
        if (c != 0 && IsKatakana(c)) {
            if (count++ == 0) {
                start = at;
            }
            continue;
        }
        if (count >= 2) {
            words.emplace_back(start, at);
        }
        count = 0;
        if (c == 0) {
            break;
        }
    }
    return words;
}

bool IsHan(gunichar c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           c == 0x3005 || (c >= 0x20000 && c <= 0x2FA1F);
}

bool IsHiragana(gunichar c) {
    return c >= 0x3041 && c <= 0x309F;
}

bool IsDigitChar(gunichar c) {
    return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19);
}

// A mark after which a Chinese or Japanese line reads well broken: the commas, stops, colons and closing marks.
bool EndsAPhrase(gunichar c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF01:
        case 0xFF1F:
        case 0x300D:
        case 0x300F:
        case 0xFF09:
        case 0x3011:
        case ',':
        case '.':
        case ':':
        case ';':
        case '!':
        case '?':
        case ')':
        case ' ':
        case 0x00A0:
        case 0x3000:
            return true;
        default:
            return false;
    }
}

// The Japanese particles that close a noun's phrase.
bool IsParticle(gunichar c) {
    switch (c) {
        case 0x306F:
        case 0x304C:
        case 0x3092:
        case 0x306B:
        case 0x3067:
        case 0x3068:
        case 0x3082:
        case 0x3078:
        case 0x306E:
        case 0x3084:  // は が を に で と も へ の や
            return true;
        default:
            return false;
    }
}

struct CodePoint {
    gunichar c;
    int at;   // byte offset
    int end;  // byte offset after it
};

std::vector<CodePoint> CodePoints(const std::string& text) {
    std::vector<CodePoint> points;
    for (const char* p = text.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
        const char* next = g_utf8_next_char(p);
        points.push_back(
            {g_utf8_get_char(p), static_cast<int>(p - text.c_str()), static_cast<int>(next - text.c_str())});
    }
    return points;
}

// Chinese and Japanese phrases a line should not break inside (byte ranges): a number with the counter or
// unit after it ("3つ", "10個"), and in Japanese each run of kanji or katakana with the kana that follow it
// (its endings and particles: "宝箱も", "なくなります"), the honorific お or ご staying with its word.
std::vector<std::pair<int, int>> CjkPhrases(const std::vector<CodePoint>& points, bool japanese) {
    std::vector<std::pair<int, int>> phrases;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n;) {
        if (!IsDigitChar(points[i].c)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && (IsDigitChar(points[j].c) ||
                         ((points[j].c == ',' || points[j].c == '.') && j + 1 < n && IsDigitChar(points[j + 1].c)))) {
            ++j;
        }
        if (j < n && (IsHan(points[j].c) || IsHiragana(points[j].c) || IsKatakana(points[j].c))) {
            phrases.emplace_back(points[i].at, points[j].end);
        }
        i = j;
    }
    if (!japanese) {
        return phrases;
    }
    // What starts a phrase after kana: kanji, katakana, a number or a Latin word.
    auto word = [](gunichar c) {
        return IsHan(c) || IsKatakana(c) || IsDigitChar(c) || (c < 0x2E80 && g_unichar_isalpha(c));
    };
    auto honorific = [](gunichar c) { return c == 0x304A || c == 0x3054; };  // お, ご
    // A phrase starts where a word follows kana or a mark, and after a mark.
    std::size_t start = 0;
    auto close = [&](std::size_t end) {
        if (end >= start + 2) {
            phrases.emplace_back(points[start].at, points[end - 1].end);
        }
        start = end;
    };
    // A verb made of two ("吹き飛ばす", "取り除く", "入れ替える"): its first kanji's one-kana stem ending runs on into
    // the second kanji.
    auto stemEnding = [](gunichar c) {
        switch (c) {
            case 0x304D:
            case 0x304E:
            case 0x3057:
            case 0x3058:
            case 0x3061:
            case 0x308A:
            case 0x3044:
            case 0x307F:
            case 0x3073:
            case 0x3048:
            case 0x3051:
            case 0x305B:
            case 0x306D:
            case 0x3079:
            case 0x3081:
            case 0x308C:  // き ぎ し じ ち り い み び え け せ ね べ め れ
                return true;
            default:
                return false;
        }
    };
    for (std::size_t i = 1; i < n; ++i) {
        const gunichar before = points[i - 1].c;
        const gunichar c = points[i].c;
        const gunichar after = i + 1 < n ? points[i + 1].c : 0;
        const bool compound = i >= 2 && IsHan(points[i - 2].c) && stemEnding(before) && IsHan(c);
        const bool afterKana = IsHiragana(before) && !(honorific(before) && IsHan(c)) && !compound;
        if (EndsAPhrase(before) || (afterKana && word(c)) || (IsHiragana(before) && honorific(c) && IsHan(after))) {
            close(i);
        }
    }
    close(n);
    return phrases;
}

// Each space, ordinary or no-break, with the characters either side of it (byte ranges), for a line not to break
// there: the Thai word breaker breaks after a no-break space too.
std::vector<std::pair<int, int>> JoinedAtSpaces(const std::string& text) {
    std::vector<std::pair<int, int>> joined;
    const std::vector<CodePoint> points = CodePoints(text);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        if (points[i].c == ' ' || points[i].c == 0x00A0) {
            joined.emplace_back(points[i - 1].at, points[i + 1].end);
        }
    }
    return joined;
}

// A copy of the attributes under which lines do not break inside the given words.
// The numbers written in groups of three with spaces ("1 200", "12 000 000"), as byte ranges: one word in every
// language, never split at a group's space.
std::vector<std::pair<int, int>> GroupedNumbers(const std::string& text) {
    std::vector<std::pair<int, int>> numbers;
    auto digit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    std::size_t at = 0;
    while (at < text.size()) {
        if (!digit(at) || (at > 0 && digit(at - 1))) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (digit(at)) {
            ++at;
        }
        bool grouped = false;
        while (at + 3 < text.size() && text[at] == ' ' && digit(at + 1) && digit(at + 2) && digit(at + 3) &&
               !digit(at + 4)) {
            at += 4;
            grouped = true;
        }
        if (grouped) {
            numbers.emplace_back(static_cast<int>(start), static_cast<int>(at));
        }
    }
    return numbers;
}

PangoAttrList* KeepingWords(PangoAttrList* attrs, const std::vector<std::pair<int, int>>& words) {
    PangoAttrList* kept = pango_attr_list_copy(attrs);
    for (const auto& [begin, end] : words) {
        PangoAttribute* a = pango_attr_allow_breaks_new(FALSE);
        a->start_index = static_cast<guint>(begin);
        a->end_index = static_cast<guint>(end);
        pango_attr_list_insert(kept, a);
    }
    return kept;
}

// Lays a wrapped Chinese or Japanese text out again with its phrases whole, a break that falls a few characters
// after a comma or stop moved back to it (in a text of two lines, to the last mark before it, where that takes
// no more lines), and a last line of one character given the one before it; each only
// where the lines still fit the box's height (`height` in Pango units; 0: any height) or take no more lines
// than before. `base` holds the text's other attributes.
void KeepPhrasesWhole(PangoLayout* layout, PangoAttrList* base, const std::string& text, bool japanese, int width,
                      int height, const std::vector<std::pair<int, int>>& highlighted) {
    const int lines = pango_layout_get_line_count(layout);
    if (lines < 2) {
        return;
    }
    const std::vector<CodePoint> points = CodePoints(text);
    const auto index = [&](int byte) {
        return static_cast<std::size_t>(
            std::lower_bound(points.begin(), points.end(), byte, [](const CodePoint& p, int b) { return p.at < b; }) -
            points.begin());
    };
    const auto layOut = [&](const std::vector<std::pair<int, int>>& ranges) {
        PangoAttrList* attrs = KeepingWords(base, ranges);
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        if (pango_layout_get_line_count(layout) <= lines || height <= 0) {
            return true;
        }
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        return logical.height <= height;
    };
    // A phrase wider than the whole line is left to break where it must.
    const double em = static_cast<double>(kLayoutPx) * PANGO_SCALE;
    const auto tooWide = [&](const std::pair<int, int>& r) {
        return static_cast<double>(index(r.second) - index(r.first)) * em > static_cast<double>(width);
    };
    // The words a text highlights ("#3颗星星#") read as one.
    std::vector<std::pair<int, int>> phrases = highlighted;
    for (const auto& r : CjkPhrases(points, japanese)) {
        // A long Japanese phrase may still part after the particle that follows its word ("アイテムは|なくなります").
        const std::size_t end = index(r.second);
        std::size_t cut = index(r.first) + 1;
        while (japanese && tooWide(r) && cut < end &&
               !(IsParticle(points[cut].c) && !IsHiragana(points[cut - 1].c) && cut + 1 < end)) {
            ++cut;
        }
        if (japanese && tooWide(r) && cut < end) {
            phrases.emplace_back(r.first, points[cut].end);
            phrases.emplace_back(points[cut].end, r.second);
        } else {
            phrases.push_back(r);
        }
    }
    std::erase_if(phrases, tooWide);
    // Numbers with their counters first, then the rest: what takes too many lines is given up alone.
    std::vector<std::pair<int, int>> kept;
    for (const bool counters : {true, false}) {
        std::vector<std::pair<int, int>> tried = kept;
        for (const auto& r : phrases) {
            const bool counter = IsDigitChar(points[index(r.first)].c);
            if (counter == counters) {
                tried.push_back(r);
            }
        }
        if (tried.size() > kept.size()) {
            if (layOut(tried)) {
                kept = std::move(tried);
            } else {
                layOut(kept);
            }
        }
    }
    const std::size_t n = points.size();
    const auto lineStarts = [&] {
        std::vector<std::size_t> starts;
        for (GSList* l = pango_layout_get_lines_readonly(layout); l != nullptr; l = l->next) {
            starts.push_back(index(static_cast<PangoLayoutLine*>(l->data)->start_index));
        }
        return starts;
    };
    // Each move is tried alone; one that does not fit is given up.
    const auto tryMove = [&](std::pair<int, int> range, bool sameLines) {
        std::vector<std::pair<int, int>> tried = kept;
        tried.push_back(range);
        if (layOut(tried) && (!sameLines || pango_layout_get_line_count(layout) <= lines)) {
            kept = std::move(tried);
        } else {
            layOut(kept);
        }
    };
    // A break a few characters after a comma or stop goes back to it; in a text of two lines, to the first
    // line's last mark wherever it is, if the rest still fits the second.
    for (std::size_t k = 0;; ++k) {
        const std::vector<std::size_t> starts = lineStarts();
        if (k + 1 >= starts.size()) {
            break;
        }
        const std::size_t first = starts[k];
        const std::size_t next = starts[k + 1];
        if (next == 0 || next >= n || next <= first || EndsAPhrase(points[next - 1].c)) {
            continue;
        }
        std::size_t mark = next - 1;
        while (mark > first && !EndsAPhrase(points[mark].c)) {
            --mark;
        }
        if (!EndsAPhrase(points[mark].c) || mark == first) {
            continue;
        }
        const bool near = next - 1 - mark <= std::max<std::size_t>(2, (next - first) / 4);
        if (near || starts.size() == 2) {
            tryMove({points[mark].end, points[next].end}, !near);
        }
    }
    // A last line of one character takes the one before it.
    if (const std::vector<std::size_t> starts = lineStarts(); starts.back() >= 2 && starts.back() < n) {
        const std::size_t last = starts.back();
        std::size_t shown = 0;
        for (std::size_t i = last; i < n; ++i) {
            shown += EndsAPhrase(points[i].c) ? 0 : 1;
        }
        if (shown == 1) {
            tryMove({points[last - 1].at, points[last].end}, false);
        }
    }
}

// Thai words and names that the Thai word breaker parts (it knows the language's common words, not the game's
// names and terms): the characters, the rooms, the boosters and the game's things as the Thai glossary names
// them, and compounds whose parts are words of their own. Each stays on one line as a word does.
constexpr std::string_view kThaiWords[] = {
    "กระปุกหมู",
    "กล่องริบบิ้น",
    "ของขวัญปริศนา",
    "ข้อเสนอพิเศษ",
    "คุณตำรวจรีด",
    "คุณยาย",
    "คุณเฮล",
    "ค้อนกากบาท",
    "คืบหน้า",
    "จับคู่",
    "ชิ้นพิเศษ",
    "ชีวิตไม่จำกัด",
    "ช่างประปา",
    "ซูเปอร์สายรุ้ง",
    "ตาเดิน",
    "ติดหิมะ",
    "บทที่",
    "บ้านเฮล",
    "ป้าดอต",
    "ภารกิจล่าสมบัติ",
    "ภารกิจเวทมนตร์",
    "มิแรนดา",
    "รวมร่าง",
    "ระเบียงดาดฟ้า",
    "รางวัลโอกาสเดียว",
    "ร้านค้า",
    "ร้านเบเกอรี่หัวมุม",
    "ล่าสมบัติ",
    "วงล้อนำโชค",
    "สวนรวมร่าง",
    "สวนร้านเบเกอรี่",
    "สุ่มใหม่",
    "ห้องดนตรี",
    "ห้องทำงานกลางพายุ",
    "ห้องที่พัง",
    "ห้องนอนแขก",
    "ห้องใต้ดินน้ำท่วม",
    "ห้องใต้หลังคา",
    "ห้องใต้หลังคาของจูน",
    "อัลบั้มสติกเกอร์",
    "อีโว",
    "เครื่องบินกระดาษ",
    "เซลเทศกาล",
    "เดวิส",
    "เทส",
    "เป็นส่วนตัว",
    "แบรม",
    "โบนัสผ่านครั้งแรก",
    "โบนัสรายวัน",
    "โรงเก็บเครื่องบิน",
    "ไฟไหม้ครัว",
    "ไอเทมช่วยเล่น",
    // compounds of two words, whose parts read wrong alone at a line's end
    "ท้องฟ้า",
    "ฤดูหนาว",
    "ฤดูร้อน",
    "ฤดูใบไม้ผลิ",
    "ฤดูใบไม้ร่วง",
    "อีกครั้ง",
    "ขึ้นไป",
    "เย็บผ้า",
    "อ่านหนังสือ",
    // names in the story
    "คาซู",
    "คาร์ดิแกน",
    "ซินนามอน",
    "ฮิลดา",
    "วอลเตอร์",
    "เวร่า",
    "แพทริก",
    "เซล",
};

// The Thai prefixes that make a noun of the word after them ("ความสุข", "การแข่ง"); the two read as one word.
constexpr std::string_view kThaiPrefixes[] = {"ความ", "การ"};

bool IsThai(gunichar c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}

// Marks that open what follows them, and marks that close what comes before.
bool OpensAPhrase(gunichar c) {
    return c == 0x201C || c == 0x2018 || c == '(' || c == '[' || c == 0x00AB;
}

bool ClosesAPhrase(gunichar c) {
    return c == 0x201D || c == 0x2019 || c == ')' || c == ']' || c == 0x00BB || c == '!' || c == '?' || c == 0x2026 ||
           c == 0x0E46 || c == 0x0E2F;
}

// Where a Thai line may break by the word breaker alone (byte offsets of the characters a break goes before).
std::vector<int> ThaiBreaks(const std::vector<CodePoint>& points, const std::string& text) {
    std::vector<PangoLogAttr> attrs(points.size() + 1);
    pango_get_log_attrs(text.c_str(), static_cast<int>(text.size()), -1, pango_language_from_string("th"), attrs.data(),
                        static_cast<int>(attrs.size()));
    std::vector<int> breaks;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (attrs[i].is_line_break) {
            breaks.push_back(points[i].at);
        }
    }
    return breaks;
}

// The Thai phrases a line should not break inside (byte ranges): the game's words and names, a prefix with the
// word after it, and a mark with the word it opens or closes.
std::vector<std::pair<int, int>> ThaiPhrases(const std::string& text, const std::vector<CodePoint>& points,
                                             const std::vector<int>& breaks) {
    const auto isBreak = [&](int at) { return std::binary_search(breaks.begin(), breaks.end(), at); };
    std::vector<std::pair<int, int>> phrases;
    std::vector<std::pair<int, int>> words;
    for (std::string_view word : kThaiWords) {
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) {
            words.emplace_back(static_cast<int>(at), static_cast<int>(at + word.size()));
        }
    }
    phrases = words;
    for (std::string_view prefix : kThaiPrefixes) {
        for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + prefix.size())) {
            const int start = static_cast<int>(at);
            const int after = static_cast<int>(at + prefix.size());
            if ((start != 0 && !isBreak(start)) || !isBreak(after)) {
                continue;  // inside another word
            }
            // The word after: a word of the game's starting there, else up to the word breaker's next break.
            int end = 0;
            for (const auto& [from, to] : words) {
                end = from == after ? std::max(end, to) : end;
            }
            if (end == 0) {
                const auto next = std::upper_bound(breaks.begin(), breaks.end(), after);
                end = next != breaks.end() ? *next : static_cast<int>(text.size());
            }
            if (end > after) {
                phrases.emplace_back(start, end);
            }
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (OpensAPhrase(points[i].c) && i + 1 < points.size()) {
            phrases.emplace_back(points[i].at, points[i + 1].end);
        } else if (ClosesAPhrase(points[i].c) && i > 0 && IsThai(points[i - 1].c)) {
            phrases.emplace_back(points[i - 1].at, points[i].end);
        }
    }
    return phrases;
}

// Lays a wrapped Thai text out again with its phrases whole (ThaiPhrases): all of them where the lines still fit
// the box (`height` in Pango units; 0: any height) or take no more lines than before, else each one that does.
void KeepThaiPhrasesWhole(PangoLayout* layout, PangoAttrList* base, const std::string& text, int width, int height) {
    const int lines = pango_layout_get_line_count(layout);
    if (lines < 2) {
        return;
    }
    const std::vector<CodePoint> points = CodePoints(text);
    const std::vector<int> breaks = ThaiBreaks(points, text);
    const std::vector<std::pair<int, int>> phrases = ThaiPhrases(text, points, breaks);
    // The lines that start inside a word: where nothing on the line could break, Pango breaks between letters.
    const auto insideWords = [&] {
        int inside = 0;
        for (GSList* l = pango_layout_get_lines_readonly(layout); l != nullptr; l = l->next) {
            const int start = static_cast<PangoLayoutLine*>(l->data)->start_index;
            inside += start > 0 && !std::binary_search(breaks.begin(), breaks.end(), start) ? 1 : 0;
        }
        return inside;
    };
    PangoRectangle before;
    pango_layout_get_extents(layout, nullptr, &before);
    const int split = insideWords();
    const auto layOut = [&](const std::vector<std::pair<int, int>>& ranges) {
        PangoAttrList* attrs = KeepingWords(base, ranges);
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        // A phrase wider than the line is never kept: it would run past the box or part a word elsewhere.
        if (logical.width > std::max(width, before.width) || insideWords() > split) {
            return false;
        }
        return pango_layout_get_line_count(layout) <= lines || height <= 0 || logical.height <= height;
    };
    std::vector<std::pair<int, int>> kept = phrases;
    if (!kept.empty() && !layOut(kept)) {
        kept.clear();
        for (const auto& phrase : phrases) {
            kept.push_back(phrase);
            if (!layOut(kept)) {
                kept.pop_back();
            }
        }
        layOut(kept);
    }
    // A last line of one short word takes the word before it, as a last line of one character does in Chinese.
    const GSList* last = g_slist_last(pango_layout_get_lines_readonly(layout));
    const int lastStart = last != nullptr ? static_cast<PangoLayoutLine*>(last->data)->start_index : 0;
    // One short word (under a quarter of the line): no break left inside it, the kept words counted whole.
    PangoRectangle lastExtent{};
    if (last != nullptr) {
        pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(last->data), nullptr, &lastExtent);
    }
    bool oneWord = lastStart > 0 && lastExtent.width * 4 < width;
    for (const int b : breaks) {
        oneWord = oneWord && (b <= lastStart || std::any_of(kept.begin(), kept.end(), [&](const auto& r) {
                                  return r.first < b && b < r.second;
                              }));
    }
    if (oneWord) {
        const auto first =
            std::find_if(points.begin(), points.end(), [&](const CodePoint& p) { return p.at == lastStart; });
        if (first != points.end() && first != points.begin()) {
            kept.emplace_back(std::prev(first)->at, first->end);
            if (!layOut(kept)) {
                kept.pop_back();
                layOut(kept);
            }
        }
    }
}

// The width of a word laid out on one line, in Pango units.
int WordWidth(PangoLayout* layout, const std::string& text, const std::pair<int, int>& word) {
    const char* last = g_utf8_find_prev_char(text.c_str(), text.c_str() + word.second);
    PangoRectangle first;
    PangoRectangle end;
    pango_layout_index_to_pos(layout, word.first, &first);
    pango_layout_index_to_pos(layout, static_cast<int>(last - text.c_str()), &end);
    const int left = std::min({first.x, first.x + first.width, end.x, end.x + end.width});
    const int right = std::max({first.x, first.x + first.width, end.x, end.x + end.width});
    return right - left;
}

// What the glyphs of a font are drawn from, its size apart: the file, the face in it and the slant fontconfig
// puts over it. All sizes of one face share it.
std::string FaceIdentity(FcPattern* pattern) {
    FcObjectSet* shape = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_MATRIX, nullptr);
    FcPattern* kept = FcPatternFilter(pattern, shape);
    FcObjectSetDestroy(shape);
    FcChar8* name = kept != nullptr ? FcNameUnparse(kept) : nullptr;
    std::string identity = name != nullptr ? reinterpret_cast<const char*>(name) : "";
    FcStrFree(name);
    if (kept != nullptr) {
        FcPatternDestroy(kept);
    }
    return identity;
}

// The face a font's pattern names, in the shaper's own FreeType library; null when the file cannot be read.
FT_Face OpenFace(FT_Library library, FcPattern* pattern) {
    FcChar8* file = nullptr;
    int index = 0;
    FT_Face face = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch ||
        FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0) {
        return nullptr;
    }
    if (FcMatrix* slant = nullptr; FcPatternGetMatrix(pattern, FC_MATRIX, 0, &slant) == FcResultMatch) {
        FT_Matrix matrix{static_cast<FT_Fixed>(0x10000L * slant->xx), static_cast<FT_Fixed>(0x10000L * slant->xy),
                         static_cast<FT_Fixed>(0x10000L * slant->yx), static_cast<FT_Fixed>(0x10000L * slant->yy)};
        FT_Set_Transform(face, &matrix, nullptr);
    }
    return face;
}

}  // namespace

void PangoTextShaper::Impl::Configure(const RichText& rich, const TextStyle& style, Sizing sizing, float ppu) {
    PangoFontDescription* desc = pango_font_description_new();
    // The style's font, else the language's face, then the shaper's own default (which covers the Latin,
    // Cyrillic and Vietnamese alphabets), then the installed fonts of the other scripts.
    const bool languageFace = style.font.empty() && face != nullptr && !face->family.empty();
    const std::string& first = !style.font.empty() ? style.font : languageFace ? face->family : options.defaultFamily;
    std::string family = first;
    if (first != options.defaultFamily) {
        family += ", " + options.defaultFamily;
    }
    family += ", " + options.fallbackFamilies;
    pango_font_description_set_family(desc, family.c_str());
    int weight = languageFace ? face->weight : style.font.empty() ? options.defaultWeight : PANGO_WEIGHT_NORMAL;
    if (style.bold) {
        weight = std::max(weight, static_cast<int>(PANGO_WEIGHT_BOLD));
    }
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(weight));
    layoutScale = std::max(sizing.sizePx, 1.0f / kPango) / kLayoutPx;
    const float toLayout = 1.0f / layoutScale;  // pixels on screen to pixels of the layout
    const double size = static_cast<double>(kLayoutPx) * PANGO_SCALE;
    cachedSizes.insert(static_cast<int>(size));
    pango_font_description_set_absolute_size(desc, size);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);

    PangoAttrList* attrs = pango_attr_list_new();
    const std::string& language = !style.language.empty() || face == nullptr ? style.language : face->language;
    if (!language.empty()) {
        pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(language.c_str())));
    }
    for (const RichSpan& span : rich.spans) {
        if (span.size > 0.0f) {
            const int size = static_cast<int>(std::max(1.0f, span.size * sizing.spanScale * ppu) * toLayout * kPango);
            cachedSizes.insert(size);
            PangoAttribute* a = pango_attr_size_new_absolute(size);
            a->start_index = static_cast<guint>(span.begin);
            a->end_index = static_cast<guint>(span.end);
            pango_attr_list_insert(attrs, a);
        }
        if (span.bold) {
            PangoAttribute* a = pango_attr_weight_new(
                static_cast<PangoWeight>(std::max(weight + 200, static_cast<int>(PANGO_WEIGHT_BOLD))));
            a->start_index = static_cast<guint>(span.begin);
            a->end_index = static_cast<guint>(span.end);
            pango_attr_list_insert(attrs, a);
        }
    }
    for (std::size_t i = 0; i < rich.sprites.size() && i < sprites.size(); ++i) {
        const SpriteBox box = BoxFor(sprites[i], kLayoutPx);
        PangoRectangle rect{0, static_cast<int>(-(box.height - box.drop) * kPango),
                            static_cast<int>(box.width * kPango), static_cast<int>(box.height * kPango)};
        PangoAttribute* a = pango_attr_shape_new(&rect, &rect);
        a->start_index = static_cast<guint>(rich.sprites[i].at);
        a->end_index = static_cast<guint>(rich.sprites[i].at + kObjectReplacement.size());
        pango_attr_list_insert(attrs, a);
    }
    bool wraps = style.horizontal == HorizontalWrap::Wrap && style.box.x > 0.0f;
    // Korean breaks lines between words, at its spaces, not between any two syllables, and Japanese keeps a
    // katakana word on one line; a number keeps its groups together in every language. A word wider than the
    // whole line is still broken inside, as any script's is.
    std::vector<std::pair<int, int>> words;
    if (wraps && language.starts_with("ko")) {
        words = KoreanWords(rich.plain);
    } else if (wraps && language.starts_with("ja")) {
        words = KatakanaWords(rich.plain);
    }
    if (wraps && language.starts_with("th")) {
        // Thai breaks between words, and a space in its texts never breaks a line: the language's texts have their
        // spaces made no-break ones, which the Thai word breaker still breaks after, and some reach their label as
        // written, with ordinary ones.
        const std::vector<std::pair<int, int>> spaces = JoinedAtSpaces(rich.plain);
        words.insert(words.end(), spaces.begin(), spaces.end());
    }
    if (wraps) {
        const std::vector<std::pair<int, int>> numbers = GroupedNumbers(rich.plain);
        words.insert(words.end(), numbers.begin(), numbers.end());
    }
    PangoAttrList* kept = words.empty() ? nullptr : KeepingWords(attrs, words);
    pango_layout_set_attributes(layout, kept != nullptr ? kept : attrs);
    pango_layout_set_text(layout, rich.plain.data(), static_cast<int>(rich.plain.size()));
    const int width = static_cast<int>(style.box.x * ppu * toLayout * kPango);
    pango_layout_set_width(layout, wraps ? width : -1);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (kept != nullptr) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        if (static_cast<float>(logical.width) * layoutScale > style.box.x * ppu * kPango + kPango / 2.0f) {
            std::erase_if(words, [&](const auto& word) { return WordWidth(layout, rich.plain, word) > width; });
            pango_attr_list_unref(kept);
            kept = KeepingWords(attrs, words);
            pango_layout_set_attributes(layout, kept);
        }
    }
    if (wraps && (language.starts_with("ja") || language.starts_with("zh"))) {
        const int height = style.box.y > 0.0f ? static_cast<int>(style.box.y * ppu * toLayout * kPango) : 0;
        std::vector<std::pair<int, int>> highlighted;
        for (const RichSpan& span : rich.spans) {
            if (span.hasColor && span.end > span.begin && span.end <= rich.plain.size()) {
                highlighted.emplace_back(static_cast<int>(span.begin), static_cast<int>(span.end));
            }
        }
        KeepPhrasesWhole(layout, kept != nullptr ? kept : attrs, rich.plain, language.starts_with("ja"), width, height,
                         highlighted);
    } else if (wraps && language.starts_with("th")) {
        const int height = style.box.y > 0.0f ? static_cast<int>(style.box.y * ppu * toLayout * kPango) : 0;
        KeepThaiPhrasesWhole(layout, kept != nullptr ? kept : attrs, rich.plain, width, height);
    }
    if (kept != nullptr) {
        pango_attr_list_unref(kept);
    }
    pango_attr_list_unref(attrs);
    pango_layout_set_auto_dir(layout, TRUE);
    bool rtl = !rich.plain.empty() && pango_layout_get_direction(layout, 0) == PANGO_DIRECTION_RTL;
    pango_layout_set_alignment(layout, AlignmentFor(style.anchor, rtl));
    pango_layout_set_line_spacing(layout, style.lineSpacing == 1.0f ? 0.0f : std::max(0.01f, style.lineSpacing));
}

bool PangoTextShaper::Impl::Fits(const TextStyle& style, float ppu) const {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    float w = static_cast<float>(logical.width) * layoutScale / kPango / ppu;
    float h = static_cast<float>(logical.height) * layoutScale / kPango / ppu;
    constexpr float kSlack = 0.5f;  // rounding of the metrics
    bool fitsHeight = style.box.y <= 0.0f || h <= style.box.y + kSlack;
    bool fitsWidth = style.box.x <= 0.0f || w <= style.box.x + kSlack;
    return fitsHeight && fitsWidth;
}

std::string PangoTextShaper::Impl::FitKey(const RichText& rich, const TextStyle& style) const {
    std::string key = rich.plain;
    const float numbers[] = {style.box.x,      style.box.y,      style.size,
                             style.bestFitMin, style.bestFitMax, style.lineSpacing};
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key += static_cast<char>(style.horizontal);
    key += static_cast<char>(style.bold);
    key += style.font;
    key += '\0';
    key += style.language;
    if (style.font.empty() && face != nullptr) {
        // A text that names no font is laid out in the language's face.
        key += '\0';
        key += face->family;
    }
    for (const RichSpan& span : rich.spans) {
        key.append(reinterpret_cast<const char*>(&span.begin), sizeof span.begin);
        key.append(reinterpret_cast<const char*>(&span.size), sizeof span.size);
        key += static_cast<char>(span.bold);
    }
    return key;
}

void PangoTextShaper::Impl::TrimFontCaches() {
    if (cachedSizes.size() > static_cast<std::size_t>(options.fontCacheSizes)) {
        pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(fontMap));
        cachedSizes.clear();
    }
}

PangoTextShaper::Impl::Sizing PangoTextShaper::Impl::ChooseSize(const RichText& rich, const TextStyle& style,
                                                                float ppu) {
    TrimFontCaches();
    float base = std::max(style.size, 0.01f);
    if (!style.bestFit || (style.box.x <= 0.0f && style.box.y <= 0.0f)) {
        Sizing sizing{base * ppu, 1.0f};
        Configure(rich, style, sizing, ppu);
        return sizing;
    }
    // Whole sizes between the bounds; the largest that fits wins, the smallest when none does.
    int lo = static_cast<int>(std::ceil(std::min(style.bestFitMin, style.bestFitMax)));
    int hi = static_cast<int>(std::floor(std::max(style.bestFitMin, style.bestFitMax)));
    lo = std::max(lo, 1);
    hi = std::max(hi, lo);
    auto sizingFor = [&](int size) { return Sizing{static_cast<float>(size) * ppu, static_cast<float>(size) / base}; };
    std::string key = FitKey(rich, style);
    if (auto found = fitHints.find(key); found != fitHints.end() && found->second >= lo && found->second <= hi) {
        // The size before still wins when it fits and the next one up does not.
        const int hint = found->second;
        bool nextFits = false;
        if (hint < hi) {
            Configure(rich, style, sizingFor(hint + 1), ppu);
            nextFits = Fits(style, ppu);
        }
        if (!nextFits) {
            Sizing sizing = sizingFor(hint);
            Configure(rich, style, sizing, ppu);
            if (hint == lo || Fits(style, ppu)) {
                return sizing;
            }
        }
    }
    // Each size tried is a layout, and the first of a pixel size loads its fonts: try the largest first (most
    // texts fit there), then the size the overflow at the largest points to, then halve what is left.
    int configured = 0;
    auto fitsAt = [&](int size) {
        Configure(rich, style, sizingFor(size), ppu);
        configured = size;
        return Fits(style, ppu);
    };
    if (fitsAt(hi)) {
        lo = hi;
    } else if (lo < hi) {
        // Extents grow about in step with the size: the box over the extent at the largest size is a guess
        // at the answer, confirmed by the guess fitting and the size above it not.
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        const float w = static_cast<float>(logical.width) * layoutScale / kPango / ppu;
        const float h = static_cast<float>(logical.height) * layoutScale / kPango / ppu;
        float shrink = 1.0f;
        if (style.box.x > 0.0f && w > 0.0f) {
            shrink = std::min(shrink, style.box.x / w);
        }
        if (style.box.y > 0.0f && h > 0.0f) {
            shrink = std::min(shrink, style.box.y / h);
        }
        const int top = hi;
        hi = top - 1;
        const int guess = std::clamp(static_cast<int>(std::floor(static_cast<float>(top) * shrink)), lo, hi);
        if (fitsAt(guess)) {
            lo = guess;
            if (guess < hi) {
                if (fitsAt(guess + 1)) {
                    lo = guess + 1;
                } else {
                    hi = guess;
                }
            }
        } else {
            hi = std::max(lo, guess - 1);
        }
        while (lo < hi) {
            int mid = (lo + hi + 1) / 2;
            if (fitsAt(mid)) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
    }
    if (fitHints.size() >= kMaxFitHints) {
        fitHints.clear();
    }
    fitHints[std::move(key)] = lo;
    Sizing sizing = sizingFor(lo);
    if (configured != lo) {
        Configure(rich, style, sizing, ppu);
    }
    return sizing;
}

std::uint32_t PangoTextShaper::Impl::FaceId(PangoFont* font) {
    if (gpointer known = g_object_get_qdata(G_OBJECT(font), faceIdQuark)) {
        return GPOINTER_TO_UINT(known) - 1;
    }
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
    const auto found = faceIds.try_emplace(FaceIdentity(pattern), static_cast<std::uint32_t>(faces.size())).first;
    if (found->second == faces.size()) {
        faces.push_back(OpenFace(library, pattern));
    }
    g_object_set_qdata(G_OBJECT(font), faceIdQuark, GUINT_TO_POINTER(found->second + 1));
    return found->second;
}

std::uint64_t PangoTextShaper::Impl::GlyphKey(PangoFont* font, PangoGlyph glyph, float outlinePx, double* sizeOut) {
    PangoFontDescription* desc = pango_font_describe_with_absolute_size(font);
    const double sizePx =
        static_cast<double>(pango_font_description_get_size(desc)) / PANGO_SCALE * static_cast<double>(layoutScale);
    pango_font_description_free(desc);
    if (sizeOut != nullptr) {
        *sizeOut = sizePx;
    }
    const std::uint32_t faceId = FaceId(font);
    auto size8 = static_cast<std::uint64_t>(std::lround(sizePx * 8.0)) & 0xFFFF;
    auto outline8 = static_cast<std::uint64_t>(std::lround(outlinePx * 8.0)) & 0xFFF;
    return (static_cast<std::uint64_t>(faceId) & 0xFFF) | (static_cast<std::uint64_t>(glyph) & 0xFFFFF) << 12 |
           size8 << 32 | outline8 << 48;
}

const AtlasGlyph* PangoTextShaper::Impl::Glyph(PangoFont* font, PangoGlyph glyph, float outlinePx) {
    if ((glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 || glyph == PANGO_GLYPH_EMPTY || !PANGO_IS_FC_FONT(font)) {
        return nullptr;
    }
    double sizePx = 0.0;
    const std::uint64_t key = GlyphKey(font, glyph, outlinePx, &sizePx);
    if (const AtlasGlyph* found = atlas->Find(key)) {
        return found;
    }
    if (const AtlasGlyph* kept = atlas->Take(key)) {
        return kept;
    }
    return Rasterise(font, glyph, outlinePx, sizePx, key, false);
}

const AtlasGlyph* PangoTextShaper::Impl::Rasterise(PangoFont* font, PangoGlyph glyph, float outlinePx, double sizePx,
                                                   std::uint64_t key, bool ahead) {
    FT_Face face = faces[FaceId(font)];
    if (face == nullptr) {
        return nullptr;
    }
    const AtlasGlyph* result = nullptr;
    FT_Glyph image = nullptr;
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(sizePx * 64.0)), 72, 72) == 0 &&
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0 &&
        FT_Get_Glyph(face->glyph, &image) == 0) {
        if (outlinePx > 0.0f && image->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(outlinePx * 64.0)), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_StrokeBorder(&image, stroker, 0, 1);
        }
        if (FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(image);
            const bool gray = bitmap->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
            const int width = gray ? static_cast<int>(bitmap->bitmap.width) : 0;
            const int height = gray ? static_cast<int>(bitmap->bitmap.rows) : 0;
            const glm::ivec2 bearing{bitmap->left, bitmap->top};
            if (ahead) {
                atlas->Keep(key, width, height, bitmap->bitmap.pitch, bitmap->bitmap.buffer, bearing);
            } else {
                result = &atlas->Add(key, width, height, bitmap->bitmap.pitch, bitmap->bitmap.buffer, bearing);
            }
        }
        FT_Done_Glyph(image);
    }
    return result;
}

void PangoTextShaper::Impl::ReadyDigits(const std::vector<std::pair<char, PangoGlyph>>& shown, PangoFont* font,
                                        float outlinePx) {
    if (font == nullptr || shown.empty() || !PANGO_IS_FC_FONT(font)) {
        return;
    }
    const std::uint64_t set = GlyphKey(font, 0, outlinePx);
    if (readyDigits.contains(set)) {
        return;
    }
    hb_font_t* hb = pango_font_get_hb_font(font);
    PangoGlyph digits[10];
    for (int d = 0; d < 10; ++d) {
        hb_codepoint_t glyph = 0;
        if (hb == nullptr || !hb_font_get_nominal_glyph(hb, static_cast<hb_codepoint_t>('0' + d), &glyph)) {
            return;
        }
        digits[d] = glyph;
    }
    // A font whose shaping puts other glyphs in place of its digits (old-style figures, say) keeps to them.
    for (const auto& [digit, glyph] : shown) {
        if (digits[digit - '0'] != glyph) {
            return;
        }
    }
    auto ready = [&](PangoGlyph glyph, float outline) {
        double sizePx = 0.0;
        const std::uint64_t key = GlyphKey(font, glyph, outline, &sizePx);
        if (!atlas->Has(key)) {
            Rasterise(font, glyph, outline, sizePx, key, true);
        }
    };
    for (const PangoGlyph glyph : digits) {
        ready(glyph, 0.0f);
        if (outlinePx > 0.0f) {
            ready(glyph, outlinePx);
        }
    }
    readyDigits.insert(set);
}

std::unique_ptr<PangoTextShaper> PangoTextShaper::Create(TextureStore& store, const TextShaperOptions& options,
                                                         std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->config = FcInitLoadConfigAndFonts();
    if (impl->config == nullptr) {
        if (error != nullptr) {
            *error = "fontconfig could not be set up";
        }
        return nullptr;
    }
    for (const std::string& file : options.fontFiles) {
        if (!FcConfigAppFontAddFile(impl->config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
            Diagnostics::Report(ProblemKind::MissingAsset, file, "font file cannot be loaded");
        }
    }
    if (FT_Init_FreeType(&impl->library) != 0 || FT_Stroker_New(impl->library, &impl->stroker) != 0) {
        if (error != nullptr) {
            *error = "FreeType could not be set up";
        }
        return nullptr;
    }
    impl->fontMap = pango_ft2_font_map_new();
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(impl->fontMap), impl->config);
    pango_ft2_font_map_set_resolution(PANGO_FT2_FONT_MAP(impl->fontMap), 72.0, 72.0);
    impl->context = pango_font_map_create_context(impl->fontMap);
    pango_context_set_round_glyph_positions(impl->context, FALSE);
    impl->layout = pango_layout_new(impl->context);
    impl->atlas = std::make_unique<GlyphAtlas>(store, options.atlasPageSize);
    return std::unique_ptr<PangoTextShaper>(new PangoTextShaper(std::move(impl)));
}

PangoTextShaper::PangoTextShaper(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
    _impl->face = &DefaultFace();
}

PangoTextShaper::~PangoTextShaper() = default;

int PangoTextShaper::AtlasPages() const {
    return _impl->atlas->PageCount();
}

std::size_t PangoTextShaper::AtlasGlyphs() const {
    return _impl->atlas->GlyphCount();
}

std::size_t PangoTextShaper::ReadyGlyphs() const {
    return _impl->atlas->KeptCount();
}

std::size_t PangoTextShaper::FontSizes() const {
    return _impl->cachedSizes.size();
}

void PangoTextShaper::Shape(std::string_view text, const TextStyle& style, float pixelsPerUnit, TextLayout& out) {
    Impl& s = *_impl;
    out.Clear();
    s.shadows.clear();
    s.outlines.clear();
    float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    std::string valid = ValidUtf8(text);
    RichText rich = style.richText ? ParseRichText(valid) : RichText{valid, {}, {}};
    ResolveSprites(rich);
    for (const InlineSprite& sprite : s.sprites) {
        if (sprite.hold) {
            out.holds.push_back(sprite.hold);
        }
    }

    // Code point index of every byte, for colours by span and the visible prefix.
    s.charOfByte.assign(rich.plain.size() + 1, 0);
    std::uint32_t chars = 0;
    for (std::size_t i = 0; i < rich.plain.size(); ++i) {
        if ((static_cast<unsigned char>(rich.plain[i]) & 0xC0) != 0x80 && i > 0) {
            ++chars;
        }
        s.charOfByte[i] = chars;
    }
    s.charOfByte[rich.plain.size()] = rich.plain.empty() ? 0 : chars + 1;
    {
        glong count = 0;
        gunichar* ucs = g_utf8_to_ucs4_fast(rich.plain.data(), static_cast<glong>(rich.plain.size()), &count);
        out.plain.assign(reinterpret_cast<const char32_t*>(ucs), static_cast<std::size_t>(count));
        g_free(ucs);
    }

    Impl::Sizing sizing = s.ChooseSize(rich, style, ppu);
    out.fontSize = sizing.sizePx / ppu;
    if (rich.plain.empty()) {
        return;
    }

    // Pango units of the layout to units of the box, and to pixels on screen.
    const float toUnits = s.layoutScale / (ppu * kPango);
    const float toPixels = s.layoutScale / kPango;
    PangoRectangle logical;
    pango_layout_get_extents(s.layout, nullptr, &logical);
    out.size = {static_cast<float>(logical.width) * toUnits, static_cast<float>(logical.height) * toUnits};

    // Lines that fit the box (at least the first, so the text never vanishes entirely).
    int lineCount = pango_layout_get_line_count(s.layout);
    int shown = lineCount;
    int visibleBottom = logical.y + logical.height;
    if (style.vertical == VerticalWrap::Truncate && style.box.y > 0.0f) {
        const int limit = logical.y + static_cast<int>((style.box.y + 0.5f) * ppu * kPango / s.layoutScale);
        PangoLayoutIter* iter = pango_layout_get_iter(s.layout);
        int index = 0;
        do {
            PangoRectangle line;
            pango_layout_iter_get_line_extents(iter, nullptr, &line);
            if (index > 0 && line.y + line.height > limit) {
                shown = index;
                break;
            }
            visibleBottom = line.y + line.height;
            ++index;
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
    }
    out.truncated = shown < lineCount;
    out.lineCount = shown;

    // Where layout coordinates land in the box (units, y up, origin at the box centre).
    const glm::vec2 box = style.box;
    const int column = static_cast<int>(style.anchor) % 3;
    const int row = static_cast<int>(style.anchor) / 3;
    const bool wraps = style.horizontal == HorizontalWrap::Wrap && box.x > 0.0f;
    const float width = static_cast<float>(logical.width) * toUnits;
    float x0 = 0.0f;
    if (wraps) {
        x0 = -box.x / 2.0f;
    } else {
        float left = column == 0 ? -box.x / 2.0f : column == 1 ? -width / 2.0f : box.x / 2.0f - width;
        x0 = left - static_cast<float>(logical.x) * toUnits;
    }
    const float visibleHeight = static_cast<float>(visibleBottom - logical.y) * toUnits;
    const float top = row == 0 ? box.y / 2.0f : row == 1 ? visibleHeight / 2.0f : -box.y / 2.0f + visibleHeight;
    out.offset = {x0 + static_cast<float>(logical.x) * toUnits, top - static_cast<float>(logical.height) * toUnits};
    auto toBox = [&](float px, float py) {  // pixels on screen from the layout's corner, y down
        return glm::vec2{x0 + px / ppu, top - (py - static_cast<float>(logical.y) * toPixels) / ppu};
    };

    const float outlinePx = style.outline.enabled ? std::max(0.0f, style.outline.width) * ppu : 0.0f;
    const bool drawOutline = style.outline.enabled && outlinePx > 0.0f;
    const bool drawShadow = style.shadow.enabled;
    auto emit = [&](std::vector<GlyphQuad>& into, const AtlasGlyph& g, float penX, float penY, glm::vec2 offset,
                    glm::vec4 color, GlyphLayer layer, std::uint32_t character) {
        if (g.texture == 0) {
            return;
        }
        float left = penX + static_cast<float>(g.bearing.x);
        float topPx = penY - static_cast<float>(g.bearing.y);
        glm::vec2 a = toBox(left, topPx) + offset;
        glm::vec2 b = toBox(left + static_cast<float>(g.size.x), topPx + static_cast<float>(g.size.y)) + offset;
        GlyphQuad& q = into.emplace_back();
        q.corners[0] = {a.x, a.y};
        q.corners[1] = {b.x, a.y};
        q.corners[2] = {b.x, b.y};
        q.corners[3] = {a.x, b.y};
        q.uvs[0] = g.uvMin;
        q.uvs[1] = {g.uvMax.x, g.uvMin.y};
        q.uvs[2] = g.uvMax;
        q.uvs[3] = {g.uvMin.x, g.uvMax.y};
        for (auto& c : q.colors) {
            c = color;
        }
        q.texture = g.texture;
        q.layer = layer;
        q.character = character;
    };

    const bool number = rich.sprites.empty() && IsNumber(rich.plain);
    std::vector<std::pair<char, PangoGlyph>>& digits = s.shownDigits;
    digits.clear();
    PangoFont* digitFont = nullptr;
    bool oneDigitFont = true;

    PangoLayoutIter* iter = pango_layout_get_iter(s.layout);
    int line = 0;
    PangoLayoutLine* current = pango_layout_iter_get_line_readonly(iter);
    do {
        PangoLayoutLine* thisLine = pango_layout_iter_get_line_readonly(iter);
        if (thisLine != current) {
            current = thisLine;
            ++line;
        }
        if (line >= shown) {
            break;
        }
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (run == nullptr) {
            continue;
        }
        PangoRectangle runLogical;
        pango_layout_iter_get_run_extents(iter, nullptr, &runLogical);
        const float baseline = static_cast<float>(pango_layout_iter_get_baseline(iter)) * toPixels;
        int x = runLogical.x;
        PangoFont* font = run->item->analysis.font;
        PangoGlyphString* glyphs = run->glyphs;
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& info = glyphs->glyphs[i];
            const float penX = static_cast<float>(x + info.geometry.x_offset) * toPixels;
            const float penY = baseline + static_cast<float>(info.geometry.y_offset) * toPixels;
            x += info.geometry.width;
            std::size_t byte = static_cast<std::size_t>(run->item->offset + glyphs->log_clusters[i]);
            std::uint32_t character = s.charOfByte[std::min(byte, rich.plain.size())];
            if (style.visibleCharacters >= 0 && character >= static_cast<std::uint32_t>(style.visibleCharacters)) {
                continue;
            }
            glm::vec4 color = style.color;
            for (const RichSpan& span : rich.spans) {
                if (byte >= span.begin && byte < span.end && span.hasColor) {
                    color = span.color;
                    break;
                }
            }
            if (auto sprite = std::find_if(rich.sprites.begin(), rich.sprites.end(),
                                           [byte](const RichSprite& r) { return r.at == byte; });
                sprite != rich.sprites.end()) {
                const InlineSprite& picture = s.sprites[static_cast<std::size_t>(sprite - rich.sprites.begin())];
                if (picture.texture != 0) {
                    const SpriteBox box = BoxFor(picture, sizing.sizePx);
                    const glm::vec2 a = toBox(penX, penY - (box.height - box.drop));
                    const glm::vec2 b = toBox(penX + box.width, penY + box.drop);
                    GlyphQuad& q = out.quads.emplace_back();
                    q.corners[0] = {a.x, a.y};
                    q.corners[1] = {b.x, a.y};
                    q.corners[2] = {b.x, b.y};
                    q.corners[3] = {a.x, b.y};
                    q.uvs[0] = picture.uvMin;
                    q.uvs[1] = {picture.uvMax.x, picture.uvMin.y};
                    q.uvs[2] = picture.uvMax;
                    q.uvs[3] = {picture.uvMin.x, picture.uvMax.y};
                    for (auto& c : q.colors) {
                        c = {1.0f, 1.0f, 1.0f, color.a};  // the picture's own colours, faded with the text
                    }
                    q.texture = picture.texture;
                    q.layer = GlyphLayer::Face;
                    q.character = character;
                }
                continue;
            }
            if ((info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) {
                ++out.missingGlyphs;
                continue;
            }
            const AtlasGlyph* face = s.Glyph(font, info.glyph, 0.0f);
            if (face == nullptr) {
                continue;
            }
            if (const char c = rich.plain[std::min(byte, rich.plain.size() - 1)]; number && c >= '0' && c <= '9') {
                oneDigitFont = oneDigitFont && (digitFont == nullptr || digitFont == font);
                digitFont = font;
                digits.emplace_back(c, info.glyph);
            }
            const AtlasGlyph* outline = drawOutline ? s.Glyph(font, info.glyph, outlinePx) : nullptr;
            if (drawShadow) {
                const AtlasGlyph& body = outline != nullptr ? *outline : *face;
                emit(s.shadows, body, penX, penY, style.shadow.offset, style.shadow.color, GlyphLayer::Shadow,
                     character);
            }
            if (outline != nullptr) {
                emit(s.outlines, *outline, penX, penY, style.outline.offset, style.outline.color, GlyphLayer::Outline,
                     character);
            }
            emit(out.quads, *face, penX, penY, glm::vec2{0.0f}, color, GlyphLayer::Face, character);
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    if (number && oneDigitFont) {
        s.ReadyDigits(digits, digitFont, drawOutline ? outlinePx : 0.0f);
    }

    if (!s.shadows.empty() || !s.outlines.empty()) {
        out.quads.insert(out.quads.begin(), s.outlines.begin(), s.outlines.end());
        out.quads.insert(out.quads.begin(), s.shadows.begin(), s.shadows.end());
    }
}

void PangoTextShaper::ResolveSprites(const RichText& rich) {
    _impl->sprites.assign(rich.sprites.size(), InlineSprite{});
    for (std::size_t i = 0; i < rich.sprites.size(); ++i) {
        FindSprite(rich.sprites[i].name, _impl->sprites[i]);
    }
}

glm::vec2 PangoTextShaper::Measure(std::string_view text, const TextStyle& style) {
    std::string valid = ValidUtf8(text);
    RichText rich = style.richText ? ParseRichText(valid) : RichText{valid, {}, {}};
    ResolveSprites(rich);
    _impl->ChooseSize(rich, style, 1.0f);
    if (rich.plain.empty()) {
        return {0.0f, 0.0f};
    }
    PangoRectangle logical;
    pango_layout_get_extents(_impl->layout, nullptr, &logical);
    const float toPixels = _impl->layoutScale / kPango;
    return {static_cast<float>(logical.width) * toPixels, static_cast<float>(logical.height) * toPixels};
}

std::string PangoTextShaper::FamilyFor(std::string_view text, const TextStyle& style) {
    std::string valid = ValidUtf8(text);
    RichText rich = style.richText ? ParseRichText(valid) : RichText{valid, {}, {}};
    ResolveSprites(rich);
    _impl->ChooseSize(rich, style, 1.0f);
    PangoLayoutIter* iter = pango_layout_get_iter(_impl->layout);
    std::string family;
    if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter); run != nullptr) {
        PangoFontDescription* desc = pango_font_describe(run->item->analysis.font);
        family = pango_font_description_get_family(desc);
        pango_font_description_free(desc);
    }
    pango_layout_iter_free(iter);
    return family;
}

std::vector<std::string> DefaultFontFiles(std::vector<std::string>* missing) {
    const char* const names[] = {"Nunito_900Black.ttf", "PoetsenOne_400Regular.ttf", "Itim_400Regular.ttf"};
    const std::vector<std::filesystem::path> folders = DefaultDataFolders().fonts;
    std::vector<std::string> files;
    std::error_code ec;
    for (const char* name : names) {
        const std::size_t before = files.size();
        for (const std::filesystem::path& folder : folders) {
            if (std::filesystem::is_regular_file(folder / name, ec)) {
                files.push_back((folder / name).string());
                break;
            }
        }
        if (files.size() == before && missing != nullptr) {
            missing->push_back(name);
        }
    }
    return files;
}

}  // namespace lb
