// `loftbook-dev icons`: the game's icon for the desktop's icon theme, drawn from one drawing like every sprite.
// Writes OUT/scalable/apps/NAME.svg (the expanded drawing) and OUT/SIZExSIZE/apps/NAME.png for each size.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bake/Baker.h"
#include "bake/Drawing.h"
#include "bake/Raster.h"
#include "engine/core/SourceTree.h"
#include "tool/Options.h"
#include "tool/Registry.h"
#include "tool/Work.h"

namespace lb::dev {
namespace {

// Expands the drawing once and renders each PNG from that same vector text at its own size,
// instead of scaling one bitmap down. Problems are counted rather than ending the run, so one bad
// size leaves the others to be written, and the exit code is 0 only when nothing was counted.
int RunIcons(std::vector<std::string> args) {
    CLI::App app("Renders the game's icon at the sizes of the desktop's icon theme", "loftbook-dev icons");
    std::string source = std::string(::lb::SourceTreeDir()) + "/assets";
    std::string drawing = std::string(::lb::SourceTreeDir()) + "/dist/icon.svg";
    std::string out;
    std::string name = "loftbook";
    std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    app.add_option("--source", source, "the assets folder its parts come from")->capture_default_str();
    app.add_option("--drawing", drawing, "the icon's drawing")->capture_default_str();
    app.add_option("--out", out, "the icon theme's folder (hicolor)")->required();
    app.add_option("--name", name, "the icon's file name, without extension")->capture_default_str();
    app.add_option("--sizes", sizes, "the square sizes in pixels")->capture_default_str();
    // A value here is the exit code to leave with, before any drawing work starts.
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    BakeOptions options = DefaultBakeOptions(source, out);
    // The fonts have to be registered before the first Render below, or text in the drawing would
    // be laid out without them.
    AddFonts(options.fonts);
    StockPictures stock(options.stock);
    DrawingExpander expander(source, stock);
    BakeProblem problem;
    auto expanded = expander.Expand(drawing, {}, &problem);
    int problems = 0;
    int written = 0;
    // Counts each file as either written or a problem. The folder error is not looked at, as the
    // write that follows reports its own failure.
    auto write = [&](const std::filesystem::path& path, const std::string& bytes) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::string error;
        if (!WriteFileAtomically(path.string(), bytes, &error)) {
            std::fprintf(stderr, "%s: %s\n", path.string().c_str(), error.c_str());
            ++problems;
            return;
        }
        ++written;
    };
    if (!expanded) {
        std::fprintf(stderr, "%s\n", problem.Text().c_str());
        ++problems;
    } else if (expanded->width != expanded->height) {
        // Every PNG is size by size, so a drawing of another shape is turned away before even the
        // SVG is written.
        std::fprintf(stderr, "%s: an icon must be square\n", drawing.c_str());
        ++problems;
    } else {
        write(std::filesystem::path(out) / "scalable" / "apps" / (name + ".svg"), expanded->svg);
        for (int size : sizes) {
            std::string error;
            // Zero and negative sizes never reach the renderer; they take the same path as a
            // failed render.
            auto image = size > 0 ? Render(expanded->svg, size, size, &error) : std::nullopt;
            if (!image) {
                std::fprintf(stderr, "%s: size %d: %s\n", drawing.c_str(), size, error.c_str());
                ++problems;
                continue;
            }
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            write(std::filesystem::path(out) / folder / "apps" / (name + ".png"), EncodePng(*image));
        }
    }
    // The SVG counts too: with the nine default sizes and no trouble this prints icons=10
    // problems=0.
    std::printf("icons=%d problems=%d\n", written, problems);
    return problems == 0 ? 0 : 1;
}

const CommandRegistrar kIcons("icons", "render the game's icon for the desktop's icon theme", RunIcons);

}  // namespace
}  // namespace lb::dev
