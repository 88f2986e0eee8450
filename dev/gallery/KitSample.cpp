// Gallery entry "kit": a level-start popup put together from the shared kit alone, in its three
// difficulty colours, to be looked at beside the reference pictures of the look.

#include <cstdio>
#include <filesystem>
#include "engine/core/SourceTree.h"

#include "bake/Baker.h"
#include "bake/Drawing.h"
#include "bake/Raster.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "tool/Canvas.h"
#include "tool/ContactSheet.h"
#include "tool/Registry.h"
#include "tool/SpriteImages.h"

namespace lb::dev {
namespace {

// Paints mock screens from the kit's sprites, its digit fonts and stock pictures: one popup for
// each difficulty, and the sides of the level screen. DrawKit loads the atlas, hands each variant
// to DrawPopup, calls DrawLevelSide and unloads the atlas. Each of these two makes its own canvas
// with a Composer over it and passes the finished image to the context's save callback. Later
// calls paint over earlier ones, so the order of the calls is the stacking order.
constexpr const char* kKit = "ui/Kit.png";
constexpr double kShadeAlpha = 0.55;  // the popup shade's opacity in the game

// Keeps references to the assets and the canvas, so both must outlive it. Sprite and Stock place
// by the upper left corner, Digits by its centre.
class Composer {
  public:
    Composer(Assets& assets, Canvas& canvas) : _assets(assets), _canvas(canvas), _images(assets) {
        auto source = std::filesystem::path(::lb::SourceTreeDir()) / "assets";
        auto options = DefaultBakeOptions(source, {});
        AddFonts(options.fonts);
        _stock = std::make_unique<StockPictures>(options.stock);
        _expander = std::make_unique<DrawingExpander>(source, *_stock);
    }

    // A kit sprite into a rectangle: nine-slice sprites stretch by their borders, others scale.
    void Sprite(const std::string& name, double x, double y, double w, double h, double alpha = 1.0) {
        auto frame = _assets.Atlases().Find(name, "gallery kit");
        if (!frame) {
            return;
        }
        Image image = _images.Get(*frame);
        const auto& b = frame->border;
        // A bordered sprite is first stretched to the target size in whole pixels, so that its
        // corners keep their shape. Scaling it in Picture alone would distort the corners along
        // with the middle.
        if (b.Any()) {
            image = StretchNineSlice(image, b.left, b.bottom, b.right, b.top, static_cast<int>(w), static_cast<int>(h));
        }
        _canvas.Picture(image, x, y, w, h, alpha);
    }

    // A number in one of the bitmap digit fonts, centred on cx.
    void Digits(const std::string& style, const std::string& text, double cx, double cy, double height) {
        // Two passes: the first collects the glyphs and the total width, because the left edge of
        // a centred row is known only after the last glyph.
        std::vector<std::pair<Image, double>> glyphs;
        double total = 0;
        for (char c : text) {
            auto frame = _assets.Atlases().Find("Kit-Digit-" + style + "-" + std::string(1, c), "gallery kit");
            // A character without a sprite is left out and takes up no room.
            if (!frame) {
                continue;
            }
            // The scale is worked out for each glyph, so all get the same height while each keeps
            // its own proportions.
            double scale = height / frame->Size().y;
            glyphs.emplace_back(_images.Get(*frame), frame->Size().x * scale);
            // Neighbours overlap by 8% of the height: at height 50 a glyph 40 wide advances by 36.
            // The drawing loop below must use the same step, or the row moves off its centre.
            total += frame->Size().x * scale - height * 0.08;
        }
        double x = cx - total / 2;
        for (const auto& [image, w] : glyphs) {
            _canvas.Picture(image, x, cy - height / 2, w, height);
            x += w - height * 0.08;
        }
    }

    // A stock picture by name, drawn the way the baker draws it.
    void Stock(const std::string& name, double x, double y, double size) {
        // The expander reads from a path, so the drawing goes through a temporary file. The
        // process number keeps two runs at the same time apart. Within one process every call uses
        // the same name, so calls must not overlap.
        auto file =
            std::filesystem::temp_directory_path() / ("lb-gallery-stock-" + std::to_string(::getpid()) + ".svg");
        {
            std::FILE* out = std::fopen(file.c_str(), "w");
            if (!out) {
                return;
            }
            std::fprintf(out, "<svg width=\"%d\" height=\"%d\"><lb:stock name=\"%s\" size=\"%d\"/></svg>",
                         static_cast<int>(size), static_cast<int>(size), name.c_str(), static_cast<int>(size));
            // Closing writes out the buffered text, which has to happen before Expand opens the
            // file.
            std::fclose(out);
        }
        BakeProblem problem;
        auto drawing = _expander->Expand(file, {}, &problem);
        // Removed before the result is looked at, so a failed expansion leaves no file behind
        // either.
        std::filesystem::remove(file);
        std::string error;
        auto image =
            drawing ? Render(drawing->svg, static_cast<int>(size), static_cast<int>(size), &error) : std::nullopt;
        if (!image) {
            // The message comes from the step that failed: the expansion fills problem, the
            // rendering fills error.
            Diagnostics::Report(ProblemKind::MissingAsset, "gallery kit", drawing ? error : problem.message);
            return;
        }
        _canvas.Picture(*image, x, y, size, size);
    }

  private:
    Assets& _assets;
    Canvas& _canvas;
    SpriteImages _images;
    // Declared before the expander, which is built on it, so that the expander is destroyed first.
    std::unique_ptr<StockPictures> _stock;
    std::unique_ptr<DrawingExpander> _expander;
};

// What differs between the popups: the end of the picture's name ("normal" gives "popup_normal"),
// the frame and title sprites, and the outline colour that goes with the title.
struct Variant {
    const char* name;
    const char* frame;
    const char* title;
    std::uint32_t titleOutline;
};

void DrawPopup(GalleryContext& context, const Variant& variant) {
    // The layout is in fixed pixels, so the picture has this size whatever screen the context asks
    // for.
    Canvas canvas(1920, 1080);
    Composer kit(context.assets, canvas);
    // A warm room behind, dimmed as it is behind every popup.
    canvas.VerticalGradient(0xfde9cfff, 0xe9c08cff);
    canvas.Rect(0, 760, 1920, 320, 0xc9925aff);
    kit.Sprite("Kit-Shade", 0, 0, 1920, 1080, kShadeAlpha);
    // The top bar.
    kit.Sprite("Kit-Counter", 70, 24, 290, 96);
    kit.Stock("red-heart", 40, 22, 96);
    canvas.Text("Full", 230, 90, 46, 0x7a4a22ff, 0, 0);
    kit.Sprite("Kit-Counter", 400, 24, 290, 96);
    kit.Stock("coin", 370, 22, 96);
    kit.Digits("White", "1250", 560, 66, 58);
    kit.Sprite("Kit-Plus", 650, 36, 66, 72);
    kit.Sprite("Kit-Counter", 1480, 24, 250, 96);
    kit.Stock("star", 1450, 20, 100);
    kit.Digits("Gold", "3", 1620, 66, 58);
    kit.Sprite("Kit-SquareButton-Blue", 1770, 16, 120, 120);
    kit.Stock("gear", 1797, 38, 66);

    // The popup.
    kit.Sprite(variant.frame, 500, 170, 920, 800);
    // Drawn after the frame because it overlaps the frame's top: it covers 95 to 265 downwards and
    // the frame begins at 170. Both are centred on 960, as 500 + 920 / 2 and 670 + 580 / 2.
    kit.Sprite(variant.title, 670, 95, 580, 170);
    canvas.Text("Level 12", 960, 206, 88, 0xffffffff, variant.titleOutline, 7, 6);
    kit.Sprite("Kit-Close", 1330, 148, 128, 138);
    kit.Sprite("Kit-Panel-Inset", 590, 300, 740, 210);
    kit.Stock("closed-book", 770, 318, 150);
    kit.Digits("White", "15", 905, 455, 72);
    kit.Stock("red-apple", 1000, 318, 150);
    kit.Digits("White", "24", 1140, 455, 72);
    canvas.Text("Select boosters", 960, 590, 50, 0x7a4a22ff, 0, 0);
    const char* boosters[] = {"rocket", "bomb", "rainbow"};
    const char* colours[] = {"Kit-RoundButton-Blue", "Kit-RoundButton-Green", "Kit-RoundButton-Blue"};
    for (int i = 0; i < 3; ++i) {
        // Buttons start at 700, 900 and 1100 and are 170 wide, which leaves gaps of 30. The
        // picture, 90 wide, is centred by the offset (170 - 90) / 2 = 40, and the badge's number
        // by 112 + 68 / 2 = 146.
        double x = 700 + i * 200;
        kit.Sprite(colours[i], x, 620, 170, 181);
        kit.Stock(boosters[i], x + 40, 655, 90);
        kit.Sprite("Kit-Badge-Red", x + 112, 730, 68, 72);
        kit.Digits("White", "3", x + 146, 764, 40);
    }
    kit.Sprite("Kit-Button-Green", 745, 815, 430, 150);
    canvas.Text("Play", 960, 905, 80, 0xffffffff, 0x2f8a10ff, 7, 6);
    context.save(std::string("popup_") + variant.name, canvas.Finish());
}

// The side panels and booster buttons of the level screen, around an empty board.
void DrawLevelSide(GalleryContext& context) {
    Canvas canvas(1920, 1080);
    Composer kit(context.assets, canvas);
    canvas.VerticalGradient(0xf3d9b8ff, 0xc9925aff);
    kit.Sprite("Kit-Shade", 0, 0, 1920, 1080, 0.25);
    // Goals.
    kit.Sprite("Kit-Panel-Blue", 66, 150, 310, 490);
    kit.Sprite("Kit-Title-Gold", 92, 100, 258, 104);
    canvas.Text("Goals", 221, 167, 44, 0xffffffff, 0xc96f08ff, 5, 4);
    kit.Stock("closed-book", 120, 240, 110);
    canvas.Text("15", 300, 322, 64, 0x7a4a22ff, 0, 0);
    kit.Stock("red-apple", 120, 410, 110);
    canvas.Text("24", 300, 492, 64, 0x7a4a22ff, 0, 0);
    // Moves.
    kit.Sprite("Kit-Panel-Blue", 66, 720, 310, 260);
    kit.Sprite("Kit-Title-Gold", 92, 670, 258, 104);
    canvas.Text("Moves", 221, 737, 44, 0xffffffff, 0xc96f08ff, 5, 4);
    kit.Digits("Blue", "22", 221, 880, 110);
    // The board's place.
    kit.Sprite("Kit-Panel-Inset", 460, 40, 1000, 1000, 0.35);
    // Boosters and settings.
    const char* boosters[] = {"hammer", "hammer-and-wrench", "gloves"};
    for (int i = 0; i < 3; ++i) {
        // Buttons stand at 220, 420 and 620 and are 181 high, so 19 pixels stay free between them.
        // The badge has the same offset from its button as in the popup: 1732 - 1620 = 112.
        double y = 220 + i * 200;
        kit.Sprite("Kit-RoundButton-Blue", 1620, y, 170, 181);
        kit.Stock(boosters[i], 1660, y + 35, 90);
        kit.Sprite("Kit-Badge-Red", 1732, y + 110, 68, 72);
        kit.Digits("White", "3", 1766, y + 144, 40);
    }
    kit.Sprite("Kit-SquareButton-Gold", 1640, 880, 130, 130);
    kit.Stock("gear", 1670, 905, 70);
    context.save("level_side", canvas.Finish());
}

void DrawKit(GalleryContext& context) {
    // Every picture here is built on kit sprites, so without the atlas the entry saves none at
    // all.
    if (!context.assets.Atlases().Load(kKit)) {
        return;
    }
    const Variant variants[] = {{"normal", "Kit-Frame-Blue", "Kit-Title-Gold", 0xc96f08ff},
                                {"hard", "Kit-Frame-Purple", "Kit-Title-Purple", 0x5f2bb5ff},
                                {"superhard", "Kit-Frame-Crimson", "Kit-Title-Crimson", 0x98102fff}};
    for (const auto& variant : variants) {
        DrawPopup(context, variant);
    }
    DrawLevelSide(context);
    // Comes last: each Composer takes images from the atlas and lives only inside its drawing
    // function, so none is left by now.
    context.assets.Atlases().Unload(kKit);
}

const GalleryRegistrar kKitSample("kit", DrawKit);

}  // namespace
}  // namespace lb::dev
