/*
 * Draws twenty localized strings in a real window and checks the result by glyph count, draw calls
 * and captured pixels. Each string is shaped into one reused layout, appended to a shared draw
 * list, and the list is drawn once. The captured frame is also written as a PNG to the test temp
 * directory for viewing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/gl/GlRenderer.h"
#include "engine/text/TextDraw.h"
#include "engine/text/pango/PangoTextShaper.h"
#include "platform/desktop/DesktopWindow.h"

namespace lb {
namespace {

DesktopWindow* g_window = nullptr;  // kept open to the end of the process: see the render fixture

// Every language the game offers, drawn on one screen through the real glyph atlas and renderer.
TEST(TextRender, AllLanguagesOnOneScreenWithOutlineAndShadow) {
    std::string error;
    WindowOptions options;
    options.size = {900, 1000};
    options.vsync = false;
    // release() hands the window to the raw global, so it outlives this test's renderer and
    // shaper; a failed open gives null, caught by the next line.
    g_window = DesktopWindow::Open(options, &error).release();
    ASSERT_NE(g_window, nullptr) << error;
    DesktopWindow* window = g_window;
    auto renderer = GlRenderer::Create(&error);
    ASSERT_NE(renderer, nullptr) << error;
    Letterbox area = window->Area();
    renderer->SetTarget(window->Drawable(), area.origin, area.size);
    TextShaperOptions shaperOptions;
    shaperOptions.fontFiles = DefaultFontFiles();
    auto shaper = PangoTextShaper::Create(*renderer, shaperOptions, &error);
    ASSERT_NE(shaper, nullptr) << error;

    const char* lines[][2] = {
        {"en", "Level complete!"},       {"zh-Hans", "关卡完成！简体中文"}, {"zh-Hant", "關卡完成！繁體中文"},
        {"ja", "レベルクリア！日本語"},  {"ko", "레벨 완료! 한국어"},       {"th", "ผ่านด่านแล้ว! ภาษาไทย"},
        {"ar", "اكتمل المستوى! 123"},    {"ru", "Уровень пройден!"},        {"uk", "Рівень пройдено! Ґ ї є"},
        {"de", "Level geschafft! ÄÖÜß"}, {"fr", "Niveau terminé ! Œ ç"},    {"es", "¡Nivel completado! ñ"},
        {"pt", "Nível concluído! ã õ"},  {"it", "Livello completato! è"},   {"tr", "Bölüm tamamlandı! ğ ş İ"},
        {"id", "Level selesai!"},        {"vi", "Hoàn thành màn chơi!"},    {"fil", "Tapos na ang antas!"},
        {"pl", "Poziom ukończony! ą ł"}, {"nl", "Level voltooid!"},
    };
    DrawList list;
    list.clearColor = {0.16f, 0.55f, 0.94f, 1.0f};
    TextLayout layout;
    TextStyle style;
    style.size = 36.0f;
    style.box = {860.0f, 48.0f};
    style.anchor = TextAnchor::MiddleLeft;
    style.outline = {true, {0.09f, 0.37f, 0.72f, 1.0f}, {0.0f, 0.0f}, 3.0f};
    style.shadow = {true, {0.0f, 0.0f, 0.0f, 0.45f}, {0.0f, -4.0f}, 0.0f};
    float y = 30.0f;
    int missing = 0;
    for (const auto& line : lines) {
        style.language = line[0];
        shaper->Shape(line[1], style, 1.0f, layout);
        missing += layout.missingGlyphs;
        TextDrawParams params;
        // glm takes columns: x moves by 450, half the 900 width, and y is flipped, so a layout
        // point (10, 5) on the first line lands at (460, 25).
        params.toScreen = glm::mat3(1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 450.0f, y, 1.0f);
        AppendText(layout, params, list);
        // The step equals the box height, so rows do not overlap; the twentieth is centred at 30 +
        // 19 * 48 = 942, inside the 1000 high window.
        y += 48.0f;
    }
    EXPECT_EQ(missing, 0);
    renderer->Draw(list);
    // Twenty texts with outline and shadow from one glyph page.
    EXPECT_LE(renderer->LastStats().drawCalls, 2);
    auto frame = renderer->Capture();
    ASSERT_TRUE(frame.has_value());

    // The first line's row holds white faces and dark outline pixels over the blue ground.
    int white = 0;
    int outline = 0;
    for (int py = 15; py < 45; ++py) {
        for (int px = 20; px < 400; ++px) {
            const std::uint8_t* p = &frame->rgba[(static_cast<std::size_t>(py) * frame->width + px) * 4];
            white += p[0] > 240 && p[1] > 240 && p[2] > 240 ? 1 : 0;
            // The outline colour times 255 is about (23, 94, 184), inside these bounds; the
            // ground, about (41, 140, 240), falls outside them, so it is not counted.
            outline += p[0] < 40 && p[1] > 80 && p[1] < 110 && p[2] > 170 && p[2] < 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 300);
    EXPECT_GT(outline, 100);
    std::ofstream(::testing::TempDir() + "languages.png", std::ios::binary) << EncodePng(*frame);
    // The shaper was created on the renderer, so it goes first.
    shaper.reset();
    renderer.reset();
}

}  // namespace
}  // namespace lb
