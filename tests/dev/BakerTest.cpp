/*
 * Checks the baker from the smallest step up: parameter expressions, then the expansion of one SVG
 * with its parts and stock pictures, then whole bakes whose output is loaded back through the
 * engine's own Assets. The expression test works on strings alone; the others write a small source
 * tree into a temporary folder and run on that. Bakes in one test are linked by the output and
 * cache folders the previous one left on disk, so their order matters. Failures are judged by the
 * file, line and wording of the reported problem as well as by the missing result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "bake/Baker.h"
#include "bake/Drawing.h"
#include "bake/Expression.h"
#include "engine/assets/Assets.h"

namespace lb::dev {
namespace {
namespace fs = std::filesystem;

// Parameters are text, and become numbers only where an operator needs them: "top" comes back as
// its colour unchanged, while "w - 2 * lip" gives 120 - 12 = 108. Results are text as well, whole
// numbers without a decimal point and conditions as "1" or "0". Arithmetic binds tighter than
// comparison: "w / 8 * 3 < 50" compares 45 with 50.
TEST(DrawingExpression, EvaluatesParametersArithmeticAndConditions) {
    Params params{{"w", "120"}, {"lip", "6"}, {"top", "#9be84a"}, {"layers", "2"}};
    struct Case {
        const char* expression;
        const char* value;
    } cases[] = {
        {"top", "#9be84a"},   {" w - 2 * lip ", "108"}, {"(w - lip) / 4", "28.5"}, {"-lip + 1", "-5"},
        {"layers >= 2", "1"}, {"layers == 3", "0"},     {"w / 8 * 3 < 50", "1"},   {"0.25 * 3", "0.75"},
    };
    for (const auto& c : cases) {
        std::string error;
        // A failed evaluation puts its error in angle brackets in place of the value, so the
        // mismatch printed by the test shows the reason.
        EXPECT_EQ(Evaluate(c.expression, params, &error).value_or("<" + error + ">"), c.value) << c.expression;
    }
    // In order: an unknown name, a colour used as a number, a division by zero, an unclosed
    // bracket, a missing operand and a character outside the grammar. Each must give no value and
    // also fill in the error.
    for (const char* bad : {"height", "top + 1", "w / 0", "(w", "w +", "3 $ 4"}) {
        std::string error;
        EXPECT_FALSE(Evaluate(bad, params, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    std::string error;
    int line = 0;
    EXPECT_EQ(Substitute("a{{w}}b{{lip*2}}", params, &error, &line), "a120b12");
    // The placeholder stands after one line break, so the reported line is 2: lines count from 1
    // within the substituted text.
    EXPECT_FALSE(Substitute("one\ntwo {{nothing}}", params, &error, &line));
    EXPECT_EQ(line, 2);
    EXPECT_NE(error.find("nothing"), std::string::npos);
}

// Gives each test its own source tree, output and cache under one base folder, with the stock file
// beside the source tree instead of inside it.
class BakeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests running at the same time in separate
        // folders; anything left under the same name is cleared before use.
        base = fs::temp_directory_path() / ("lb-bake-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        source = base / "assets";
        fs::create_directories(source);
        // A stock file in the same shape as the real one, with an alias that flips its parent.
        Write("stock.json",
              R"({"prefix":"x","icons":{"dot":{"body":"<defs><linearGradient id=\"g\"/></defs><circle cx=\"16\" )"
              R"(cy=\"16\" r=\"8\" fill=\"url(#g)\"/>"},"wide":{"body":"<rect width=\"64\" height=\"32\"/>",)"
              R"("width":64}},"aliases":{"dot-left":{"parent":"dot","hFlip":true}},"width":32,"height":32})");
    }
    void TearDown() override { fs::remove_all(base); }

    // Writing a path again replaces its whole content, which is how a test changes a source
    // between two bakes. Binary mode keeps the line breaks as given, so line numbers and bytes are
    // the same on every platform.
    void Write(const std::string& relative, std::string_view text) {
        auto path = relative == "stock.json" ? base / relative : source / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Each call names the same folders, so a second Bake(Options()) meets the output and cache of
    // the first. A test that wants another folder or page size changes its own copy.
    BakeOptions Options() {
        BakeOptions options;
        options.source = source;
        options.out = base / "out";
        options.cache = base / "cache";
        options.stock = base / "stock.json";
        options.quiet = true;
        return options;
    }
    // Stock and expander are built anew for each call, so no object carries over from one
    // expansion to the next.
    std::optional<Drawing> Expand(const std::string& relative, const Params& params, BakeProblem* problem) {
        StockPictures stock(base / "stock.json");
        DrawingExpander expander(source, stock);
        return expander.Expand(source / relative, params, problem);
    }

    fs::path base;
    fs::path source;
};

// The same part is used twice with different colours, so its gradient id would clash if it were
// copied as it stands. The number in the prefix runs on over parts and stock pictures alike: p0
// and p1 for the two chips, then s2 for the dot.
TEST_F(BakeFixture, PartsAndStockPicturesExpandWithTheirOwnIds) {
    // The part's text holds a bracket followed by a quote, which would end a plain raw string
    // early, hence the longer delimiter. Its "size" is not given where the part is used: it comes
    // from the parameters of the drawing around it.
    Write("_parts/chip.svg", R"(<svg><defs><linearGradient id="shine"/></defs>)"
                             R"~(<rect width="{{size}}" fill="{{colour}}" stroke="url(#shine)"/></svg>)~");
    Write("a.svg", R"(<svg xmlns:lb="loftbook" width="40" height="20" data-border="1 2 3 4" data-pivot="0.5 0">
  <lb:part href="_parts/chip.svg" colour="#ff0000"/>
  <lb:part href="/_parts/chip.svg" colour="#00ff00"/>
  <rect lb:if="{{layers >= 2}}" id="second" width="1"/>
  <rect lb:if="{{layers >= 3}}" id="third" width="1"/>
  <lb:stock name="dot-left" x="4" y="2" size="16" tint="#ffab1f"/>
</svg>)");
    BakeProblem problem;
    auto drawing = Expand("a.svg", {{"size", "10"}, {"layers", "2"}}, &problem);
    ASSERT_TRUE(drawing) << problem.Text();
    const std::string& svg = drawing->svg;
    EXPECT_EQ(drawing->width, 40);
    EXPECT_EQ(drawing->border, (std::array<double, 4>{1, 2, 3, 4}));
    EXPECT_EQ(drawing->pivot, (std::array<double, 2>{0.5, 0}));
    EXPECT_NE(svg.find(R"(id="p0-shine")"), std::string::npos) << svg;
    EXPECT_NE(svg.find("url(#p1-shine)"), std::string::npos) << svg;
    EXPECT_NE(svg.find("#ff0000"), std::string::npos);
    EXPECT_NE(svg.find("#00ff00"), std::string::npos);
    EXPECT_NE(svg.find("second"), std::string::npos);
    EXPECT_EQ(svg.find("third"), std::string::npos);
    // The namespace declaration on the root has to go too, not just the lb elements and
    // attributes.
    EXPECT_EQ(svg.find("lb:"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("data-border"), std::string::npos);
    EXPECT_NE(svg.find("scale(-1 1)"), std::string::npos) << "the alias flips its parent";
    EXPECT_NE(svg.find("feColorMatrix"), std::string::npos);
    EXPECT_NE(svg.find("url(#s2-g)"), std::string::npos) << svg;
}

TEST_F(BakeFixture, BadDrawingsNameTheirFileAndLine) {
    Write("_self.svg", R"(<svg width="1" height="1"><lb:part href="_self.svg"/></svg>)");
    Write("outside.svg", R"(<svg width="1" height="1"><lb:part href="../../etc/passwd"/></svg>)");
    struct Case {
        const char* file;
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"p.svg", "<svg width=\"1\" height=\"1\">\n<rect width=\"{{nope}}\"/></svg>", 2, "nope"},
        {"m.svg", "<svg width=\"1\" height=\"1\">\n\n<lb:part href=\"_missing.svg\"/></svg>", 3, "_missing.svg"},
        {"s.svg", "<svg width=\"1\" height=\"1\">\n<lb:stock name=\"no-such\"/></svg>", 2, "no-such"},
        {"u.svg", "<svg width=\"1\" height=\"1\"><lb:repeat/></svg>", 1, "lb:repeat"},
        {"x.svg", "<svg width=\"1\" height=\"1\">\n<rect></svg>", 2, "well-formed"},
        {"z.svg", "<svg width=\"0\" height=\"1\"/>", 1, "width"},
        {"b.svg", "<svg width=\"1\" height=\"1\" data-border=\"1 2\"/>", 1, "data-border"},
    };
    for (const auto& c : cases) {
        Write(c.file, c.text);
        BakeProblem problem;
        EXPECT_FALSE(Expand(c.file, {}, &problem)) << c.file;
        EXPECT_EQ(problem.line, c.line) << c.file << ": " << problem.Text();
        EXPECT_NE(problem.Text().find(c.says), std::string::npos) << problem.Text();
    }
    BakeProblem problem;
    EXPECT_FALSE(Expand("outside.svg", {}, &problem));
    EXPECT_NE(problem.message.find("outside"), std::string::npos) << problem.Text();
    // _self.svg includes itself without end, so the expansion has to stop at a nesting limit. The
    // problem object still holds the previous message, so this also needs the new one to replace
    // it.
    Write("loop.svg", R"(<svg width="1" height="1"><lb:part href="_self.svg"/></svg>)");
    EXPECT_FALSE(Expand("loop.svg", {}, &problem));
    EXPECT_NE(problem.message.find("deeply"), std::string::npos) << problem.Text();
}

TEST_F(BakeFixture, BakedAtlasesLoadWithTheirFramesAndRebakeOnlyWhatChanged) {
    // The border follows the width parameter: a quarter of 40 gives btn_green 10 on its sides, and
    // a quarter of 48 gives btn_red 12.
    Write("UI/Kit.atlas/_button.svg", R"(<svg width="{{w}}" height="20" data-border="{{w/4}} 5 {{w/4}} 5">)"
                                      R"(<rect width="{{w}}" height="20" rx="6" fill="{{top}}"/></svg>)");
    // The family's "params" are defaults that a sprite's own row may override, as btn_red does
    // with "w".
    Write("UI/Kit.atlas/buttons.family.json",
          R"({"drawing": "_button.svg", "params": {"w": 40},
              "sprites": {"btn_green": {"top": "#9be84a"}, "btn_red": {"top": "#ee4040", "w": 48}}})");
    Write("UI/Kit.atlas/dot.svg", R"(<svg width="16" height="16" data-pivot="0.5 0">)"
                                  R"(<lb:stock name="dot" size="16"/></svg>)");
    // The baked name is the source name without ".svg", so this one is loaded as
    // "Webp/Title/En.bytes". Outside an .atlas folder it counts as a picture, not a sprite.
    Write("Webp/Title/En.bytes.svg", R"(<svg width="30" height="10"><rect width="30" height="10" fill="red"/></svg>)");
    Write("_parts/unused.svg", "<svg/>");

    BakeReport first = Bake(Options());
    ASSERT_TRUE(first.problems.empty()) << first.problems[0].Text();
    EXPECT_EQ(first.atlases, 1);
    EXPECT_EQ(first.pictures, 1);
    EXPECT_EQ(first.sprites, 3);
    // Three sprites and one picture; the drawings whose names begin with an underscore are not
    // rendered for themselves.
    EXPECT_EQ(first.rendered, 4);

    auto uploader = std::make_shared<HeadlessTextureUploader>();
    {
        Assets assets(AssetsSettings{{base / "out"}, uploader});
        ASSERT_TRUE(assets.Atlases().Load("UI/Kit.png"));
        auto red = assets.Atlases().Find("btn_red");
        ASSERT_TRUE(red);
        EXPECT_EQ(red->Size(), glm::vec2(48, 20));
        EXPECT_FLOAT_EQ(red->border.left, 12);
        EXPECT_FLOAT_EQ(assets.Atlases().Find("btn_green")->border.right, 10);
        EXPECT_EQ(assets.Atlases().Find("dot")->pivot, glm::vec2(0.5f, 0.0f));
        EXPECT_FALSE(assets.Atlases().TryFind("_button"));
        auto title = assets.LoadTexture("Webp/Title/En.bytes");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->Width(), 30);
    }

    // Nothing has changed since the first bake, yet the report still carries the full sprite
    // count.
    BakeReport second = Bake(Options());
    EXPECT_TRUE(second.upToDate);
    EXPECT_EQ(second.sprites, 3);

    // A new output folder with the same cache renders nothing.
    auto options = Options();
    options.out = base / "out2";
    BakeReport elsewhere = Bake(options);
    EXPECT_EQ(elsewhere.rendered, 0);
    EXPECT_EQ(elsewhere.cached, 4);

    // One changed row renders one sprite; the removed picture's file goes.
    Write("UI/Kit.atlas/buttons.family.json",
          R"({"drawing": "_button.svg", "params": {"w": 40},
              "sprites": {"btn_green": {"top": "#9be84a"}, "btn_red": {"top": "#b01f28", "w": 48}}})");
    fs::remove(source / "Webp/Title/En.bytes.svg");
    // This goes to the first output folder again, where the title's file still lies from the first
    // bake, so its absence afterwards shows that it was deleted.
    BakeReport third = Bake(Options());
    ASSERT_TRUE(third.problems.empty()) << third.problems[0].Text();
    EXPECT_EQ(third.rendered, 1);
    // btn_green and dot; with the title gone there are three results in all, not four.
    EXPECT_EQ(third.cached, 2);
    EXPECT_FALSE(fs::exists(base / "out/Webp/Title/En.bytes"));
    EXPECT_TRUE(fs::exists(base / "out/UI/Kit.atlas.json"));
}

TEST_F(BakeFixture, ABakeWithProblemsSaysSoAndIsNotStamped) {
    Write("A.atlas/a.svg", R"(<svg width="4" height="4"><rect fill="{{colour}}"/></svg>)");
    Write("A.atlas/t.family.json", R"({"drawing": "_none.svg", "sprites": {"x": {}}, "extra": 1})");
    Write("A.atlas/u.family.json", "{\n  \"drawing\": \"a.svg\",\n  \"sprites\": {,}\n}");
    BakeReport report = Bake(Options());
    // One from a.svg, two from t.family.json (its missing drawing and its extra member) and one
    // from u.family.json: a problem does not end the bake, so a single run reports them all.
    ASSERT_EQ(report.problems.size(), 4u);
    std::string all;
    for (const auto& problem : report.problems) {
        all += problem.Text() + "\n";
    }
    for (const char* says : {"a.svg:1: unknown parameter 'colour'", "_none.svg", "unknown member \"extra\"",
                             "u.family.json:3: malformed"}) {
        EXPECT_NE(all.find(says), std::string::npos) << all;
    }
    // The sources are the same as a moment ago, but a bake with problems must not count as done.
    EXPECT_FALSE(Bake(Options()).upToDate);
}

TEST_F(BakeFixture, AtlasesTooBigForOnePageSpreadOverSeveral) {
    // Nine 110-pixel squares on pages of at most 256: four fit on a page, so three pages.
    std::string rows;
    const char* colours[] = {"#ff0000", "#00ff00", "#0000ff"};
    for (int i = 0; i < 9; ++i) {
        rows += std::string(i ? "," : "") + "\"sq" + std::to_string(i) + "\": {\"colour\": \"" + colours[i % 3] + "\"}";
    }
    Write("Big.atlas/_square.svg",
          R"(<svg width="110" height="110"><rect width="110" height="110" fill="{{colour}}"/></svg>)");
    Write("Big.atlas/squares.family.json", R"({"drawing": "_square.svg", "sprites": {)" + rows + "}}");
    auto options = Options();
    options.maxPage = 256;
    BakeReport report = Bake(options);
    ASSERT_TRUE(report.problems.empty()) << report.problems[0].Text();
    EXPECT_TRUE(fs::exists(base / "out/Big.png"));
    // The first page has no number in its name, so the third is Big_3.png.
    EXPECT_TRUE(fs::exists(base / "out/Big_3.png"));
    EXPECT_FALSE(fs::exists(base / "out/Big_4.png"));

    auto uploader = std::make_shared<HeadlessTextureUploader>();
    Assets assets(AssetsSettings{{base / "out"}, uploader});
    ASSERT_TRUE(assets.Atlases().Load("Big.png"));
    // Loading the atlas by its first page's name brings in the textures of all three pages.
    EXPECT_EQ(uploader->LiveCount(), 3);
    std::set<const Texture*> pages;
    std::map<std::string, Image> decoded;
    for (int i = 0; i < 9; ++i) {
        auto frame = assets.Atlases().Find("sq" + std::to_string(i));
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->Size(), glm::vec2(110, 110));
        pages.insert(frame->texture.get());
        // The sprite's own pixels sit at its rectangle: its centre has its colour.
        auto& page = decoded[frame->texture->Name()];
        if (page.Empty()) {
            page = DecodeImage(*assets.LoadBytes(frame->texture->Name())).value_or(Image{});
        }
        ASSERT_FALSE(page.Empty());
        // Four bytes a pixel, row by row; 55 is half of 110. On a page 256 wide, a sprite at x
        // 112, y 0 has its centre at (55 * 256 + 112 + 55) * 4 = 56988.
        auto at = (static_cast<std::size_t>(frame->pixelRect.y + 55) * page.width + frame->pixelRect.x + 55) * 4;
        // The colours are pure red, green and blue in channel order, so i % 3 is also the channel
        // that must be full: sq4 is green, with 255 at offset 1 and 0 at offset 2.
        EXPECT_EQ(page.rgba[at + i % 3], 255) << "sprite sq" << i;
        EXPECT_EQ(page.rgba[at + (i + 1) % 3], 0) << "sprite sq" << i;
    }
    EXPECT_EQ(pages.size(), 3u);
}

}  // namespace
}  // namespace lb::dev
