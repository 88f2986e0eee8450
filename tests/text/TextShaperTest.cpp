#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SourceTree.h"
#include "engine/render/TextureStore.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/pango/PangoTextShaper.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace lb {
namespace {

// Bytes the process holds on its heap, whichever allocator serves it.
long HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long>(mallinfo2().uordblks);
#endif
}

struct Bounds {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

Bounds Ink(const TextLayout& layout, GlyphLayer layer = GlyphLayer::Face) {
    Bounds b;
    for (const GlyphQuad& q : layout.quads) {
        if (q.layer != layer) {
            continue;
        }
        for (const glm::vec2& c : q.corners) {
            b.min = glm::min(b.min, c);
            b.max = glm::max(b.max, c);
        }
    }
    return b;
}

float CentreX(const TextLayout& layout, std::uint32_t character) {
    float sum = 0.0f;
    int n = 0;
    for (const GlyphQuad& q : layout.quads) {
        if (q.layer == GlyphLayer::Face && q.character == character) {
            sum += (q.corners[0].x + q.corners[1].x) / 2.0f;
            ++n;
        }
    }
    return n > 0 ? sum / static_cast<float>(n) : -1e9f;
}

// One shaper for the suite: loading the system's fonts is the slow part.
class Text : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_store = new HeadlessTextureStore();
        TextShaperOptions options;
        options.fontFiles = DefaultFontFiles();
        std::string error;
        s_shaper = PangoTextShaper::Create(*s_store, options, &error).release();
        ASSERT_NE(s_shaper, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete s_shaper;
        delete s_store;
    }

    static TextStyle Style(glm::vec2 box = {0, 0}, TextAnchor anchor = TextAnchor::UpperLeft) {
        TextStyle style;
        style.size = 40.0f;
        style.box = box;
        style.anchor = anchor;
        return style;
    }

    static inline HeadlessTextureStore* s_store = nullptr;
    static inline PangoTextShaper* s_shaper = nullptr;
};

TEST_F(Text, TheGameFontIsUsedAndEveryScriptFindsAFont) {
    EXPECT_FALSE(DefaultFontFiles().empty());
    EXPECT_EQ(s_shaper->FamilyFor("Play", Style()), "Nunito");
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"en", "Level complete!"},
        {"zh-Hans", "关卡完成！"},
        {"zh-Hant", "關卡完成！"},
        {"ja", "レベルクリア！"},
        {"ko", "레벨 완료!"},
        {"th", "ผ่านด่านแล้ว!"},
        {"ar", "اكتمل المستوى!"},
        {"ru", "Уровень пройден!"},
        {"uk", "Рівень пройдено! Ґ ї є"},
        {"de", "Level geschafft! ÄÖÜß"},
        {"fr", "Niveau terminé ! Œ ç"},
        {"es", "¡Nivel completado! ñ"},
        {"pt", "Nível concluído! ã õ"},
        {"it", "Livello completato! è"},
        {"tr", "Bölüm tamamlandı! ğ ş İ ı"},
        {"id", "Level selesai!"},
        {"vi", "Hoàn thành màn chơi! ệ ữ ặ"},
        {"pl", "Poziom ukończony! ą ł ż"},
        {"nl", "Level voltooid! ĳ"},
        {"fil", "Tapos na ang antas! ñ"},
    };
    TextLayout layout;
    for (const Case& c : cases) {
        TextStyle style = Style();
        style.language = c.language;
        s_shaper->Shape(c.text, style, 1.0f, layout);
        EXPECT_EQ(layout.missingGlyphs, 0) << c.language;
        EXPECT_GT(layout.quads.size(), 3u) << c.language;
        EXPECT_EQ(layout.lineCount, 1) << c.language;
    }
    EXPECT_NE(s_shaper->FamilyFor("关卡", Style()).find("CJK"), std::string::npos);
    EXPECT_NE(s_shaper->FamilyFor("ผ่าน", Style()).find("Thai"), std::string::npos);
    EXPECT_NE(s_shaper->FamilyFor("اكتمل", Style()).find("Arabic"), std::string::npos);
}

TEST_F(Text, ArabicIsShapedRightToLeftFromLogicalOrder) {
    TextLayout layout;
    s_shaper->Shape("سلام", Style(), 1.0f, layout);  // four letters, joined
    EXPECT_GT(CentreX(layout, 0), CentreX(layout, 3));
    // Latin stays left to right.
    s_shaper->Shape("abcd", Style(), 1.0f, layout);
    EXPECT_LT(CentreX(layout, 0), CentreX(layout, 3));
}

// The first character of each line, top to bottom: a glyph's line follows from its centre's depth below the top
// of the laid-out lines.
std::vector<std::uint32_t> LineStarts(const TextLayout& layout) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(std::max(layout.lineCount, 0)), UINT32_MAX);
    const float top = layout.offset.y + layout.size.y;
    const float lineHeight = layout.lineCount > 0 ? layout.size.y / static_cast<float>(layout.lineCount) : 1.0f;
    for (const GlyphQuad& q : layout.quads) {
        if (q.layer != GlyphLayer::Face || out.empty()) {
            continue;
        }
        const float centre = (q.corners[0].y + q.corners[2].y) / 2.0f;
        const int line = std::clamp(static_cast<int>((top - centre) / lineHeight), 0, layout.lineCount - 1);
        out[static_cast<std::size_t>(line)] = std::min(out[static_cast<std::size_t>(line)], q.character);
    }
    return out;
}

// Scripts without spaces still wrap in a narrow box, at the places their rules allow: Thai between words
// (never before a vowel or tone mark), Chinese and Japanese between characters but never before a closing mark.
// Korean keeps its words whole and breaks at spaces, and Japanese its katakana words, unless one word is wider
// than the line.
TEST_F(Text, ThaiChineseJapaneseAndKoreanBreakLinesWhereTheirRulesAllow) {
    struct Case {
        const char* language;
        const char* text;
        float width;
        std::vector<std::uint32_t> allowed;  // characters a line may start with; empty: any but a closing mark
    } cases[] = {
        {"th", "สวัสดีครับยินดีต้อนรับ", 200, {0, 6, 10, 15}},  // สวัสดี ครับ ยินดี ต้อนรับ
        {"zh", "欢迎来到阁楼，每个房间都有故事。", 200, {}},
        {"ja", "ロフトへようこそ。どの部屋にも物語があります。", 200, {}},
        // Katakana words (ライフ, クリアボーナス) stay whole on their lines.
        {"ja",
         "ライフが1つ減り、一発クリアボーナスも失われます。",
         480,
         {0, 3, 4, 5, 6, 7, 9, 10, 11, 18, 19, 20, 21, 22, 23}},
        {"ko", "다락방에 오신 것을 환영합니다", 220, {0, 5, 8, 11}},  // 다락방에 오신 것을 환영합니다
        {"ko", "3개를 모아요", 130, {0, 4}},                          // a number stays with its counter
        // A word wider than the line breaks inside; the words beside it stay whole.
        {"ko", "다락방에 축하합니다축하합니다", 180, {0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    const std::u32string closing = U"，。、！？）」』";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TextStyle style = Style({c.width, 0});
        style.language = c.language;
        TextLayout layout;
        s_shaper->Shape(c.text, style, 1.0f, layout);
        EXPECT_EQ(layout.missingGlyphs, 0);
        EXPECT_GE(layout.lineCount, 2);
        EXPECT_LE(layout.size.x, c.width + 1.0f);
        const auto starts = LineStarts(layout);
        for (std::uint32_t start : starts) {
            if (!c.allowed.empty()) {
                EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), start), c.allowed.end()) << start;
            } else {
                ASSERT_LT(start, layout.plain.size());
                EXPECT_EQ(closing.find(layout.plain[start]), std::u32string::npos) << start;
            }
        }
    }
}

// The lines as they read, split where they break.
std::vector<std::u32string> Lines(const TextLayout& layout) {
    std::vector<std::u32string> lines;
    const auto starts = LineStarts(layout);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : layout.plain.size();
        lines.push_back(layout.plain.substr(starts[i], end - starts[i]));
    }
    return lines;
}

std::string Utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Chinese and Japanese lines break where a reader pauses: never between a number and its counter, in Japanese
// not inside a word with its kana, and at a comma or colon a few characters before the line would end; a last
// line is not left one character. None of it when it would take another line.
TEST_F(Text, ChineseAndJapaneseLinesBreakBetweenPhrases) {
    struct Case {
        const char* language;
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"ja", "宝箱も3つ", 150, {"宝箱も", "3つ"}},
        {"ja",
         "魔法のレベル8つ、専用の帽子3つ、宝箱も3つ。お花を咲かせられるかな？",
         630,
         {"魔法のレベル8つ、", "専用の帽子3つ、宝箱も3つ。", "お花を咲かせられるかな？"}},
        {"ja",
         "泡はお金に変わり、中のアイテムはなくなります。",
         470,
         {"泡はお金に変わり、", "中のアイテムは", "なくなります。"}},
        {"zh",
         "来自LoftBook的原班好友：一个温馨的新故事正在等你！",
         550,
         {"来自LoftBook的原班好友：", "一个温馨的新故事正在等你！"}},
        // A verb of two kanji words stays whole (吹き|飛ばす).
        {"ja", "周りをまとめて吹き飛ばすよ。", 400, {"周りをまとめて", "吹き飛ばすよ。"}},
        // The words a text highlights stay together.
        {"zh", "过关就能拿到<color=#e0457b>3颗星星</color>和金币。", 380, {"过关就能拿到", "3颗星星和金币。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style = Style({c.width, 0});
        style.language = c.language;
        TextLayout layout;
        s_shaper->Shape(c.text, style, 1.0f, layout);
        std::vector<std::string> lines;
        for (const auto& line : Lines(layout)) {
            lines.push_back(Utf8(line));
        }
        EXPECT_EQ(lines, c.lines);
    }
    // In a box with room for no more lines than the plain breaks take, the text keeps to those rather than lose
    // a line: at a width where its phrases take a line more, the box is made as high as the plain lines.
    const char* text = "魔法のレベル8つ、専用の帽子3つ、宝箱も3つ。お花を咲かせられるかな？";
    int tried = 0;
    for (float width = 300; width < 1300; width += 10) {  // narrower, its katakana word alone takes a line more
        TextStyle plain = Style({width, 0});
        plain.language = "en";
        TextStyle style = plain;
        style.language = "ja";
        TextLayout plainLayout;
        TextLayout layout;
        s_shaper->Shape(text, plain, 1.0f, plainLayout);
        s_shaper->Shape(text, style, 1.0f, layout);
        if (layout.lineCount <= plainLayout.lineCount) {
            continue;
        }
        ++tried;
        style.box.y = plainLayout.size.y + 1.0f;
        s_shaper->Shape(text, style, 1.0f, layout);
        EXPECT_EQ(layout.lineCount, plainLayout.lineCount) << width;
        EXPECT_FALSE(layout.truncated) << width;
    }
    EXPECT_GT(tried, 0);
}

TEST_F(Text, ANumberKeepsItsGroupsOnOneLine) {
    // Where the plain breaks would leave "1" at a line's end and "200" on the next.
    struct Case {
        const char* language;
        const char* text;
        const char* number;
    } cases[] = {
        {"ja", "お金はかかりません。コイン1 200枚を購入しますか？", "1 200"},
        {"en", "Buy the bundle of 12 000 000 coins today", "12 000 000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int split = 0;
        for (float width = 320; width < 900; width += 10) {  // from where the number fits a line
            TextStyle style = Style({width, 0});
            style.language = c.language;
            TextLayout layout;
            s_shaper->Shape(c.text, style, 1.0f, layout);
            bool whole = false;
            for (const auto& line : Lines(layout)) {
                whole = whole || Utf8(line).find(c.number) != std::string::npos;
            }
            split += whole ? 0 : 1;
            EXPECT_TRUE(whole) << width;
        }
        EXPECT_EQ(split, 0);
    }
}

TEST_F(Text, NineAnchorsPlaceTheBlockInTheBox) {
    const glm::vec2 box{600, 300};
    TextLayout layout;
    for (int a = 0; a < 9; ++a) {
        s_shaper->Shape("Hello", Style(box, static_cast<TextAnchor>(a)), 1.0f, layout);
        Bounds ink = Ink(layout);
        float cx = (ink.min.x + ink.max.x) / 2.0f;
        float cy = (ink.min.y + ink.max.y) / 2.0f;
        int column = a % 3;
        int row = a / 3;
        SCOPED_TRACE(a);
        EXPECT_GE(ink.min.x, -box.x / 2 - 1);
        EXPECT_LE(ink.max.x, box.x / 2 + 1);
        EXPECT_GE(ink.min.y, -box.y / 2 - 1);
        EXPECT_LE(ink.max.y, box.y / 2 + 1);
        if (column == 0) {
            EXPECT_LT(cx, -150);
        } else if (column == 1) {
            EXPECT_NEAR(cx, 0, 10);
        } else {
            EXPECT_GT(cx, 150);
        }
        if (row == 0) {
            EXPECT_GT(cy, 75);
        } else if (row == 1) {
            EXPECT_NEAR(cy, 0, 12);
        } else {
            EXPECT_LT(cy, -75);
        }
    }
    // Right-to-left text on a left anchor still sits on the left.
    s_shaper->Shape("اكتمل المستوى", Style(box, TextAnchor::MiddleLeft), 1.0f, layout);
    EXPECT_LT(Ink(layout).min.x, -box.x / 2 + 20);
}

TEST_F(Text, WrapTruncateAndOverflow) {
    const std::string text = "A warm welcome to the loft, where every room has a story to tell";
    TextStyle style = Style({300, 100});
    glm::vec2 measured = s_shaper->Measure(text, style);
    EXPECT_LE(measured.x, 300.5f);
    EXPECT_GT(measured.y, 100.0f);  // wraps to more lines than fit

    TextLayout layout;
    s_shaper->Shape(text, style, 2.0f, layout);  // a high-DPI screen lays out the same
    EXPECT_TRUE(layout.truncated);
    EXPECT_GE(layout.lineCount, 1);
    EXPECT_LE(Ink(layout).min.y, 50.0f);
    EXPECT_GE(Ink(layout).min.y, -50.0f - 12.0f);  // descenders of the last shown line

    style.vertical = VerticalWrap::Overflow;
    s_shaper->Shape(text, style, 1.0f, layout);
    EXPECT_FALSE(layout.truncated);
    EXPECT_LT(Ink(layout).min.y, -100.0f);

    style.horizontal = HorizontalWrap::Overflow;
    s_shaper->Shape(text, style, 1.0f, layout);
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_GT(layout.size.x, 300.0f);

    // Line spacing spreads the lines.
    style = Style({300, 0});
    style.lineSpacing = 1.0f;
    float normal = s_shaper->Measure(text, style).y;
    style.lineSpacing = 1.5f;
    EXPECT_GT(s_shaper->Measure(text, style).y, normal * 1.3f);
}

TEST_F(Text, BestFitPicksTheLargestSizeThatFits) {
    TextStyle style = Style({400, 60});
    style.bestFit = true;
    style.bestFitMin = 10;
    style.bestFitMax = 60;
    TextLayout layout;
    s_shaper->Shape("A rather long title that must shrink", style, 1.0f, layout);
    EXPECT_LT(layout.fontSize, 40.0f);
    EXPECT_GE(layout.fontSize, 10.0f);
    EXPECT_FALSE(layout.truncated);
    TextStyle bigger = style;
    bigger.bestFit = false;
    bigger.size = layout.fontSize + 1.0f;
    bigger.vertical = VerticalWrap::Overflow;
    glm::vec2 next = s_shaper->Measure("A rather long title that must shrink", bigger);
    EXPECT_GT(next.y, 60.0f);  // one size up would not fit
    style.box = {400, 100};    // a short word grows to the upper bound
    s_shaper->Shape("Hi", style, 1.0f, layout);
    EXPECT_EQ(layout.fontSize, 60.0f);
}

// Best fit tries few sizes, and what it finds is what trying every size from the largest down would find: the
// largest that fits, or the smallest when none does.
TEST_F(Text, BestFitFindsWhatTryingEverySizeFinds) {
    struct Case {
        const char* text;
        glm::vec2 box;
        int min;
        int max;
        HorizontalWrap wrap;
        float ppu;
    };
    const Case cases[] = {
        {"Play", {400, 100}, 10, 60, HorizontalWrap::Wrap, 1.0f},
        {"One line far too wide for its box", {420, 80}, 12, 72, HorizontalWrap::Overflow, 1.0f},
        {"One line far too wide for its box", {420, 80}, 12, 72, HorizontalWrap::Overflow, 0.8f},
        {"Words that wrap onto a few lines inside a narrow box", {300, 160}, 20, 48, HorizontalWrap::Wrap, 1.0f},
        {"Nothing fits in here at all", {40, 10}, 30, 40, HorizontalWrap::Wrap, 1.0f},
        {"Sound", {200, 40}, 30, 30, HorizontalWrap::Wrap, 1.0f},
        {"Notifications", {250, 60}, 30, 48, HorizontalWrap::Wrap, 1.5f},
    };
    for (const Case& c : cases) {
        TextStyle fixed = Style(c.box);
        fixed.horizontal = c.wrap;
        fixed.vertical = VerticalWrap::Overflow;
        int expected = c.min;
        for (int size = c.max; size >= c.min; --size) {
            fixed.size = static_cast<float>(size);
            TextLayout layout;
            s_shaper->Shape(c.text, fixed, c.ppu, layout);
            if (layout.size.x <= c.box.x + 0.5f && layout.size.y <= c.box.y + 0.5f) {
                expected = size;
                break;
            }
        }
        TextStyle fit = Style(c.box);
        fit.horizontal = c.wrap;
        fit.bestFit = true;
        fit.bestFitMin = static_cast<float>(c.min);
        fit.bestFitMax = static_cast<float>(c.max);
        TextLayout layout;
        s_shaper->Shape(c.text, fit, c.ppu, layout);
        EXPECT_EQ(layout.fontSize, static_cast<float>(expected)) << c.text << " at " << c.ppu;
    }
}

// A label growing with a popup's show is laid out again at each new size on screen; the size found at one scale
// must not carry over to another where it no longer is the largest that fits.
TEST_F(Text, BestFitHoldsAtEveryScaleOfAGrowingLabel) {
    struct Case {
        const char* text;
        glm::vec2 box;
    };
    const Case cases[] = {{"A rather long title that must shrink", {400, 60}},
                          {"Two lines of words that wrap inside the box", {300, 130}},
                          {"Hi", {400, 100}}};
    for (const Case& c : cases) {
        TextStyle style = Style(c.box);
        style.bestFit = true;
        style.bestFitMin = 10;
        style.bestFitMax = 60;
        for (float ppu : {0.5f, 0.62f, 0.78f, 0.97f, 1.0f, 1.6f, 0.55f}) {
            TextLayout layout;
            s_shaper->Shape(c.text, style, ppu, layout);
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(ppu));
            EXPECT_LE(layout.size.y, c.box.y + 0.5f);
            EXPECT_LE(layout.size.x, c.box.x + 0.5f);
            if (layout.fontSize < style.bestFitMax) {
                TextStyle next = style;
                next.bestFit = false;
                next.size = layout.fontSize + 1.0f;
                next.vertical = VerticalWrap::Overflow;
                TextLayout larger;
                s_shaper->Shape(c.text, next, ppu, larger);
                EXPECT_TRUE(larger.size.y > c.box.y + 0.5f || larger.size.x > c.box.x + 0.5f)
                    << "size " << next.size << " fits too";
            }
        }
    }
}

TEST_F(Text, TagsOutlineShadowAndTyping) {
    TextStyle style = Style();
    style.color = {1, 1, 1, 1};
    style.outline = {true, {0.1f, 0.2f, 0.3f, 1.0f}, {0, 0}, 3.0f};
    style.shadow = {true, {0, 0, 0, 0.5f}, {4, -4}, 0.0f};
    TextLayout layout;
    s_shaper->Shape("a<color=#ff0000>b</color><size=80>c</size>", style, 1.0f, layout);
    ASSERT_EQ(layout.plain, U"abc");
    // Layers in draw order: shadows, outlines, faces.
    ASSERT_EQ(layout.quads.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(static_cast<int>(layout.quads[i].layer), i / 3) << i;
    }
    const GlyphQuad& faceB = layout.quads[7];
    EXPECT_EQ(faceB.character, 1u);
    EXPECT_EQ(faceB.colors[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(layout.quads[4].colors[0], style.outline.color);
    // The outline is wider than the face, the shadow sits at its offset.
    EXPECT_LT(layout.quads[3].corners[0].x, layout.quads[6].corners[0].x);
    EXPECT_NEAR(layout.quads[0].corners[0].x - layout.quads[3].corners[0].x, 4.0f, 0.01f);
    EXPECT_NEAR(layout.quads[0].corners[0].y - layout.quads[3].corners[0].y, -4.0f, 0.01f);
    // The sized tag makes its glyph taller.
    float heightC = layout.quads[8].corners[0].y - layout.quads[8].corners[3].y;
    float heightA = layout.quads[6].corners[0].y - layout.quads[6].corners[3].y;
    EXPECT_GT(heightC, heightA * 1.5f);

    // Typing shows a prefix without moving what is shown.
    TextLayout typed;
    style.visibleCharacters = 2;
    s_shaper->Shape("a<color=#ff0000>b</color><size=80>c</size>", style, 1.0f, typed);
    ASSERT_EQ(typed.quads.size(), 6u);
    EXPECT_EQ(typed.quads[5].corners[0], faceB.corners[0]);

    // Plain mode shows the tags as text.
    style.richText = false;
    style.visibleCharacters = -1;
    s_shaper->Shape("<b>x</b>", style, 1.0f, layout);
    EXPECT_EQ(layout.plain, U"<b>x</b>");
}

TEST_F(Text, APictureInTheLineTakesRoomByItsAspectAndDrawsFromItsOwnPage) {
    const TextureId page = s_store->Create(4, 4, {}, TextureFilter::Linear);
    auto hold = std::make_shared<int>(1);
    s_shaper->SetSpriteLookup([&](std::string_view name, InlineSprite& sprite) {
        if (name != "Coin") {
            return false;
        }
        sprite.texture = page;
        sprite.uvMin = {0.25f, 0.5f};
        sprite.uvMax = {0.5f, 0.75f};
        sprite.size = {200.0f, 100.0f};  // twice as wide as high
        sprite.hold = hold;
        return true;
    });
    TextLayout plain;
    TextLayout priced;
    TextLayout unknown;
    s_shaper->Shape("900", Style(), 1.0f, plain);
    s_shaper->Shape("<sprite=Coin>900", Style(), 1.0f, priced);
    s_shaper->Shape("<sprite=Nothing>900", Style(), 1.0f, unknown);
    s_shaper->SetSpriteLookup({});

    std::vector<GlyphQuad> pictures;
    for (const GlyphQuad& q : priced.quads) {
        if (q.texture == page) {
            pictures.push_back(q);
        }
    }
    ASSERT_EQ(pictures.size(), 1u);
    const GlyphQuad& coin = pictures.front();
    EXPECT_EQ(coin.layer, GlyphLayer::Face);
    EXPECT_EQ(coin.uvs[0], glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(coin.colors[0], glm::vec4(1.0f));  // its own colours, not the text's
    const float width = coin.corners[1].x - coin.corners[0].x;
    const float height = coin.corners[0].y - coin.corners[3].y;
    EXPECT_NEAR(width, 2.0f * height, 0.5f);
    EXPECT_GT(height, 0.8f * 40.0f);
    // The digits move right by the picture's width; an unknown picture keeps a square room and draws nothing.
    EXPECT_NEAR(priced.size.x - plain.size.x, width, 1.0f);
    EXPECT_NEAR(unknown.size.x - plain.size.x, height, 1.0f);
    EXPECT_EQ(unknown.quads.size(), plain.quads.size());
    EXPECT_EQ(unknown.missingGlyphs, 0);
    EXPECT_EQ(priced.holds.size(), 1u);
}

TEST_F(Text, GlyphsAreRasterisedOncePerSizeAndBrokenTextIsSafe) {
    TextLayout layout;
    s_shaper->Shape("Cached glyphs", Style(), 1.0f, layout);
    int textures = s_store->Count();
    for (int i = 0; i < 10; ++i) {
        s_shaper->Shape("Cached glyphs", Style(), 1.0f, layout);
    }
    EXPECT_EQ(s_store->Count(), textures);
    s_shaper->Shape(std::string("ok\xff\xfe bad", 9), Style(), 1.0f, layout);
    EXPECT_GT(layout.quads.size(), 3u);
    s_shaper->Shape("", Style({100, 100}), 1.0f, layout);
    EXPECT_TRUE(layout.quads.empty());
    EXPECT_EQ(s_shaper->Measure("", Style()), glm::vec2(0.0f));
}

// A text takes ever new pixel sizes on screen (each scale of a node, each size best fit tries), and the font
// library's first layout at a new size costs milliseconds: every size is laid out with the fonts of one, and
// its glyphs are still rasterised at their own size, so that the text keeps its size in the box and stays sharp.
TEST_F(Text, NewSizesOnScreenLoadNoFontsAndGlyphsKeepTheirOwnPixels) {
    TextStyle fitted = Style({300, 60});
    fitted.bestFit = true;
    fitted.bestFitMin = 12;
    fitted.bestFitMax = 50;
    TextLayout first;
    s_shaper->Shape("Done +4", Style(), 1.0f, first);
    s_shaper->Shape("Out of energy? Pick a way to fill up!", fitted, 1.0f, first);
    const std::size_t sizes = s_shaper->FontSizes();
    TextLayout base;
    s_shaper->Shape("Done +4", Style(), 1.0f, base);
    const float baseHeight = Ink(base).max.y - Ink(base).min.y;
    auto glyphPixels = [](const GlyphQuad& q) { return (q.uvs[2] - q.uvs[0]) * glm::vec2(s_store->Size(q.texture)); };
    for (float ppu : {0.37f, 0.61f, 1.13f, 1.9f, 2.5f}) {
        SCOPED_TRACE(ppu);
        TextLayout layout;
        s_shaper->Shape("Done +4", Style(), ppu, layout);
        EXPECT_NEAR(layout.size.x, base.size.x, 0.01f);
        EXPECT_NEAR(layout.size.y, base.size.y, 0.01f);
        const Bounds ink = Ink(layout);
        EXPECT_NEAR(ink.max.y - ink.min.y, baseHeight, 1.0f + 1.0f / ppu);  // a pixel of hinting at each size
        ASSERT_EQ(layout.quads.size(), base.quads.size());
        for (const GlyphQuad& q : layout.quads) {
            const glm::vec2 drawn = (q.corners[2] - q.corners[0]) * ppu;
            EXPECT_NEAR(std::abs(drawn.x), glyphPixels(q).x, 0.01f);
            EXPECT_NEAR(std::abs(drawn.y), glyphPixels(q).y, 0.01f);
        }
        s_shaper->Shape("Out of energy? Pick a way to fill up!", fitted, ppu, layout);
        EXPECT_LE(layout.size.x, 300.5f);
        EXPECT_GT(layout.fontSize, 12.0f);
    }
    EXPECT_EQ(s_shaper->FontSizes(), sizes);
}

// A counter going down from 60 shows a digit it has not shown before every few steps. The other digits of its font
// at its size are rasterised when a number is first shown, and go onto a page only when they are shown, so the
// pages fill as they would without them.
TEST_F(Text, ANumberReadiesTheOtherDigitsOfItsFontSizeAndOutline) {
    struct Case {
        const char* first;
        float size;
        bool outline;
        std::size_t shown;  // glyphs the text itself puts on the page
        std::size_t ready;  // digits rasterised ahead
    };
    const Case cases[] = {
        {"60", 61.0f, false, 2, 8},     {"7", 62.0f, true, 2, 18},       {"1,250", 63.0f, false, 5, 6},
        {"12:05", 64.0f, true, 10, 12}, {"Level 7", 67.5f, false, 6, 0},
    };
    for (const Case& c : cases) {
        TextStyle style = Style();
        style.size = c.size;
        style.outline = TextEffect{c.outline, {0, 0, 0, 1}, {0, 0}, 3.0f};
        const std::size_t packed = s_shaper->AtlasGlyphs();
        const std::size_t ready = s_shaper->ReadyGlyphs();
        TextLayout layout;
        s_shaper->Shape(c.first, style, 1.0f, layout);
        EXPECT_EQ(s_shaper->AtlasGlyphs() - packed, c.shown) << c.first;
        EXPECT_EQ(s_shaper->ReadyGlyphs() - ready, c.ready) << c.first;
        s_shaper->Shape("0123456789", style, 1.0f, layout);
        EXPECT_EQ(s_shaper->ReadyGlyphs(), ready) << c.first;
        EXPECT_EQ(layout.quads.size(), c.outline ? 20u : 10u) << c.first;
    }
}

// A game started again in the same process sets its fonts up anew. Each shaper that ends hands its font
// configuration back, so that restarts do not pile up copies of the system's whole font set (some 200 KB each).
TEST(TextShaperLifetime, AShaperThatEndsHandsBackItsFontSet) {
    HeadlessTextureStore store;
    TextShaperOptions options;
    options.fontFiles = DefaultFontFiles();
    auto startShapeAndEnd = [&] {
        std::string error;
        std::unique_ptr<PangoTextShaper> shaper = PangoTextShaper::Create(store, options, &error);
        ASSERT_NE(shaper, nullptr) << error;
        TextStyle style;
        style.size = 40.0f;
        TextLayout layout;
        shaper->Shape("Level 12", style, 1.0f, layout);
        shaper->Shape("\u0627\u0644\u0645\u0633\u062a\u0648\u0649 \u7b2c12\u5173", style, 1.0f, layout);
        EXPECT_FALSE(layout.quads.empty());
    };
    startShapeAndEnd();  // the libraries' own set-up, done once for the process
    constexpr int kRestarts = 4;
    const long before = HeapInUse();
    for (int i = 0; i < kRestarts; ++i) {
        startShapeAndEnd();
    }
    EXPECT_LT(HeapInUse() - before, kRestarts * 40 * 1024);
}

// A text laid out at ever new sizes, as under scale tweens that stop somewhere new each time, for hours: the fonts
// of the sizes gone by are let go, so the heap stops growing once the font caches are full, and the game's own
// face still draws the text after the caches start over.
TEST(TextShaperLifetime, FontsOfSizesGoneByAreLetGo) {
    HeadlessTextureStore store;
    TextShaperOptions options;
    options.fontFiles = DefaultFontFiles();
    options.fontCacheSizes = 16;
    std::string error;
    std::unique_ptr<PangoTextShaper> shaper = PangoTextShaper::Create(store, options, &error);
    ASSERT_NE(shaper, nullptr) << error;
    TextStyle style;
    TextLayout layout;
    auto layOutAt = [&](int first, int count) {
        for (int i = first; i < first + count; ++i) {
            style.size = 20.0f + static_cast<float>(i) * 0.37f;
            shaper->Shape("Level", style, 1.0f, layout);
        }
    };
    layOutAt(0, 40);
    const long filled = HeapInUse();
    layOutAt(40, 400);  // some 10 MB when every size stays
    EXPECT_LT(HeapInUse() - filled, 3L * 1024 * 1024);
    EXPECT_EQ(shaper->FamilyFor("Play", style), "Nunito");
    EXPECT_EQ(layout.quads.size(), 5u);
    EXPECT_EQ(layout.missingGlyphs, 0);
}

// A glyph kept aside lands on the page where it would have, had it been rasterised when it was first taken.
TEST(GlyphAtlasTest, AKeptGlyphIsPackedInTheOrderGlyphsAreTaken) {
    const std::vector<std::uint8_t> coverage(30 * 40, 200);
    HeadlessTextureStore storeA;
    HeadlessTextureStore storeB;
    GlyphAtlas ahead(storeA, 64);
    GlyphAtlas when(storeB, 64);
    ahead.Add(1, 30, 40, 30, coverage.data(), {1, 2});
    ahead.Keep(2, 20, 30, 30, coverage.data(), {3, 4});
    ahead.Keep(3, 0, 0, 0, nullptr, {0, 0});  // a space: no pixels
    EXPECT_EQ(ahead.Find(2), nullptr);
    EXPECT_TRUE(ahead.Has(2));
    ahead.Add(4, 25, 10, 30, coverage.data(), {0, 0});
    const AtlasGlyph taken = *ahead.Take(2);
    EXPECT_EQ(ahead.Take(2), nullptr);
    EXPECT_EQ(ahead.Find(2)->uvMin, taken.uvMin);
    when.Add(1, 30, 40, 30, coverage.data(), {1, 2});
    when.Add(4, 25, 10, 30, coverage.data(), {0, 0});
    const AtlasGlyph shown = when.Add(2, 20, 30, 30, coverage.data(), {3, 4});
    EXPECT_EQ(taken.texture == 0, shown.texture == 0);
    EXPECT_EQ(taken.uvMin, shown.uvMin);
    EXPECT_EQ(taken.uvMax, shown.uvMax);
    EXPECT_EQ(taken.size, shown.size);
    EXPECT_EQ(taken.bearing, shown.bearing);
    EXPECT_EQ(ahead.PageCount(), when.PageCount());  // the third glyph did not fit the first page in either
    EXPECT_EQ(ahead.Take(3)->texture, 0u);
    EXPECT_EQ(ahead.KeptCount(), 0u);
}

// Thai lines break between words as its typesetting does: the game's names and terms, which the word breaker
// parts, stay whole (มิแรนดา, ไอเทมช่วยเล่น, เซล), a prefix keeps its word (ความคืบหน้า), a quote mark stays with
// its word, a last line is not one short word, and a space never breaks a line, written as an ordinary space or a
// no-break one.
TEST_F(Text, ThaiLinesKeepWordsNamesAndMarksWhole) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"บันทึกความคืบหน้าแล้ว", 250, {"บันทึก", "ความคืบหน้า", "แล้ว"}},
        {"มากับเซลฮาโลวีน", 250, {"มากับ", "เซลฮาโลวีน"}},
        {"ดาวไว้แต่งบ้าน เหรียญไว้ซื้อไอเทมช่วยเล่น!", 325, {"ดาวไว้แต่ง", "บ้าน เหรียญไว้ซื้อ", "ไอเทมช่วยเล่น!"}},
        {"เก็บซินนามอนโรลไว้ให้ฉันชิ้นนึงนะ", 225, {"เก็บ", "ซินนามอน", "โรลไว้ให้ฉัน", "ชิ้นนึงนะ"}},
        // A last line of one short word takes the word before it.
        {"ตอนหนุ่ม ๆ ฉันเป็นคนดูแลกระท่อมนี้ คุณยายของเธอมาเล่นสกีที่นี่ทุกฤดูหนาว",
         1260,
         {"ตอนหนุ่ม ๆ ฉันเป็นคนดูแลกระท่อมนี้ คุณยายของเธอมาเล่นสกีที่นี่", "ทุกฤดูหนาว"}},
        {"ใต้หลังคา: ห้องพักแขก เตียงเย็นเฉียบ หน้าต่างกลม และดวงดาวเต็มท้องฟ้า",
         1220,
         {"ใต้หลังคา: ห้องพักแขก เตียงเย็นเฉียบ หน้าต่างกลม และดวงดาว", "เต็มท้องฟ้า"}},
        {"สวยมาก! ชนะด่านเพื่อสะสมดาวเพิ่ม แตะปุ่ม “ด่าน” เลย!",
         350,
         {"สวยมาก! ชนะด่าน", "เพื่อสะสมดาว", "เพิ่ม แตะ", "ปุ่ม “ด่าน” เลย!"}},
    };
    for (const Case& c : cases) {
        for (const char* space : {" ", "\u00a0"}) {
            std::string text = c.text;
            for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
                text.replace(at, 1, space);
            }
            SCOPED_TRACE(text);
            TextStyle style = Style({c.width, 0});
            style.language = "th";
            TextLayout layout;
            s_shaper->Shape(text, style, 1.0f, layout);
            std::vector<std::string> lines;
            for (const auto& line : Lines(layout)) {
                std::string read = Utf8(line);
                for (std::size_t at = read.find("\u00a0"); at != std::string::npos; at = read.find("\u00a0")) {
                    read.replace(at, 2, " ");
                }
                lines.push_back(read);
            }
            EXPECT_EQ(lines, c.lines);
        }
    }
    // Every name and term of the Thai glossary stays whole on the line after a word it does not fit beside.
    std::ifstream glossary(std::filesystem::path(SourceTreeDir()) / "docs" / "glossary" / "Th.md");
    ASSERT_TRUE(glossary.good());
    constexpr const char* kLead = "แตะตรงนี้";
    TextStyle leadStyle = Style();
    leadStyle.language = "th";
    TextLayout lead;
    s_shaper->Shape(kLead, leadStyle, 1.0f, lead);
    int checked = 0;
    for (std::string row; std::getline(glossary, row);) {
        if (!row.starts_with("| ") || row.find("---") != std::string::npos) {
            continue;
        }
        const std::size_t from = row.find('|', 2);
        const std::size_t to = from == std::string::npos ? from : row.find('|', from + 1);
        if (to == std::string::npos) {
            continue;
        }
        std::string terms = row.substr(from + 1, to - from - 1);
        for (std::size_t start = 0; start < terms.size();) {
            std::size_t end = terms.find(',', start);
            end = end == std::string::npos ? terms.size() : end;
            std::string term = terms.substr(start, end - start);
            start = end + 1;
            term.erase(0, term.find_first_not_of(' '));
            term.erase(term.find_last_not_of(' ') + 1);
            if (term.empty() || term.find(' ') != std::string::npos || static_cast<unsigned char>(term[0]) != 0xE0 ||
                term.compare(0, 2, "\xE0\xB8") != 0) {
                continue;  // Thai terms only, one word each
            }
            TextStyle one = Style();
            one.language = "th";
            TextLayout alone;
            s_shaper->Shape(term, one, 1.0f, alone);
            TextStyle style = Style({std::max(alone.size.x, lead.size.x) + 4.0f, 0});
            style.language = "th";
            TextLayout layout;
            s_shaper->Shape(std::string(kLead) + term, style, 1.0f, layout);
            bool whole = false;
            for (const auto& line : Lines(layout)) {
                whole = whole || Utf8(line).find(term) != std::string::npos;
            }
            EXPECT_TRUE(whole) << term;
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace lb
