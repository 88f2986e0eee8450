/*
 * Turns SVG drawings, parameter tables and alias tables into atlas pages with JSON indexes and
 * into single pictures, and has the sounds baked alongside. Bake first compares a stamp of the
 * sources and stops early if nothing changed. Otherwise Discover lists targets and jobs, BakeJob
 * fills in the pixels of one job from the cache or by rendering, and targets whose hash differs
 * from the old manifest are written. Jobs and targets refer to each other by index, so neither
 * list may be reordered after discovery. Parallel steps share the report and manifest under one
 * mutex.
 */
#include "bake/Baker.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_rect_pack.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "bake/Hash.h"
#include "bake/Raster.h"
#include "bake/Sounds.h"
#include "tool/Work.h"

namespace lb::dev {
namespace fs = std::filesystem;
namespace {

// Bump when the baker's output for the same sources changes, so cached pixels and stamps are not reused.
// (The tool relinks whenever the game does, so its own file time would rebake for nothing.)
constexpr const char* kBakeVersion = "bake-4";
constexpr int kPadding = 2;  // each sprite's edge pixels repeated this far, so filtering never bleeds
constexpr float kWebpQuality = 90.0f;
// Holds the SourceStamp of the last bake without problems. It lies in the output folder, so
// deleting that folder also forces a new bake.
constexpr const char* kStampFile = ".bake-stamp";
// Maps an output address to its content hash and its files. Bake uses it to skip unchanged targets
// and to find outputs that no longer have a source.
constexpr const char* kManifestFile = ".bake-manifest.json";

// One output the game loads by address: an atlas, which may spread over several pages, or a single
// picture.
struct Target {
    std::string address;  // "Common/Common.png" or "Webp/Title/En.bytes"
    bool atlas = false;
    // Indexes into the job list, filled at the end of Discover once the alias jobs exist. A
    // picture has one; an atlas may have none, and Bake then skips it.
    std::vector<std::size_t> jobs;
};

// One drawing with one set of parameters. Discover fills the fields down to picture; BakeJob fills
// the rest.
struct Job {
    std::size_t target = 0;
    std::string name;
    fs::path drawing;
    // Text values handed to the drawing when it is expanded, including "name".
    Params params;
    std::string where;     // the file that asked for this sprite (a table or the drawing)
    bool picture = false;  // a picture of its own, not packed into an atlas page
    // Kept after rendering because the atlas index needs its pivot and border.
    std::optional<Drawing> expanded;
    // Hash of what decides the pixels; it names the cache file and goes into the target's hash.
    std::string key;
    // Stays empty when expanding or rendering failed, which makes Bake leave out the whole target.
    std::optional<Image> image;
};

// True if a folder or file name in the path starts with an underscore, as in
// "Common.atlas/_parts/edge.svg". Such files are not outputs themselves, though tables may still
// use them. Pass a path relative to the assets, or an underscore in a folder above them would hide
// everything.
bool IsPartPath(const fs::path& relative) {
    return std::any_of(relative.begin(), relative.end(),
                       [](const fs::path& part) { return !part.empty() && part.string()[0] == '_'; });
}

// Reads size and time but not the contents, which keeps the up-to-date check quick.
void AddFileState(ContentHash& hash, const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        hash.Add(path.string()).Add(static_cast<std::uint64_t>(st.st_size));
        // Seconds and nanoseconds become one number: 5 s and 7 ns give 5000000007. Two edits
        // within the same second therefore still differ where the file system keeps fine times.
        hash.Add(static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000ull +
                 static_cast<std::uint64_t>(st.st_mtim.tv_nsec));
    } else {
        // A marker instead of an error, so the stamp changes when the file appears later.
        hash.Add(path.string()).Add("missing");
    }
}

// What the stamp covers: every drawing's and table's name, size and time, the stock pictures, the fonts and
// the baker's version. Equal stamps mean nothing to do.
std::string SourceStamp(const BakeOptions& options) {
    ContentHash hash;
    // The output folder is part of the stamp, so a stamp copied along to another folder does not
    // match there.
    hash.Add(kBakeVersion).Add(options.out.string());
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(options.source, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Only what the baker reads counts: a changed text or level file is no reason to look again.
        std::string name = it->path().filename().string();
        if (name.ends_with(".svg") || name.ends_with(".family.json") || name.ends_with(".ogg.abc") ||
            name.ends_with(".ogg.sox")) {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no fixed order; without sorting, the same files could give different
    // stamps.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        AddFileState(hash, file);
    }
    AddFileState(hash, options.stock);
    for (const auto& font : options.fonts) {
        AddFileState(hash, font);
    }
    return hash.Hex();
}

// Turns a JSON value into the text a drawing's parameter takes. Strings are handled first because
// dump() would keep their quotes: "red" must arrive as red. Booleans become 1 or 0, and null,
// arrays and objects fall through to their JSON text.
std::string ParamText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number()) {
        return FormatNumber(value.get<double>());
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "1" : "0";
    }
    return value.dump();
}

// A leading slash means the assets folder, anything else the folder of the asking file. From
// assets/A.atlas/b.family.json, "/x/c.svg" gives assets/x/c.svg and "../c.svg" gives assets/c.svg.
// The slash is cut off because joining an absolute path would discard the source folder.
fs::path ResolveIn(const fs::path& source, const fs::path& from, const std::string& href) {
    return (href.empty() || href[0] != '/' ? from.parent_path() / href : source / href.substr(1)).lexically_normal();
}

// A family table: {"drawing": "_button.svg", "params": {defaults}, "sprites": {"name": {params}}}.
void ReadFamily(const BakeOptions& options, const fs::path& file, std::size_t target, std::vector<Job>& jobs,
                std::vector<BakeProblem>& problems) {
    // Reads one table and adds a job for each valid row. Faults in the table's structure drop the
    // whole file; an unknown member or a bad row is reported and the rest is still read.
    auto text = ReadWholeFile(file);
    auto bad = [&](std::string message) { problems.push_back({file.string(), 0, std::move(message)}); };
    nlohmann::json table;
    try {
        table = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        auto at = std::min<std::size_t>(e.byte, text.size());
        int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        problems.push_back({file.string(), line, "malformed JSON"});
        return;
    }
    if (!table.is_object()) {
        bad("not a JSON object");
        return;
    }
    // On a non-const object, operator[] adds a null for a missing key, so an absent member fails
    // these type checks like one of the wrong type.
    if (!table["drawing"].is_string() || !table["sprites"].is_object()) {
        bad("a family needs \"drawing\" (a file) and \"sprites\" (name to parameters)");
        return;
    }
    for (const auto& [key, value] : table.items()) {
        if (key != "drawing" && key != "params" && key != "sprites") {
            bad("unknown member \"" + key + "\"");
        }
    }
    Params defaults;
    if (table.contains("params")) {
        if (!table["params"].is_object()) {
            bad("\"params\" must be an object");
            return;
        }
        for (const auto& [name, value] : table["params"].items()) {
            defaults[name] = ParamText(value);
        }
    }
    fs::path drawing = ResolveIn(options.source, file, table["drawing"].get<std::string>());
    for (const auto& [name, row] : table["sprites"].items()) {
        if (!row.is_object()) {
            bad("sprite \"" + name + "\" needs an object of parameters");
            continue;
        }
        Job job;
        job.target = target;
        job.name = name;
        job.drawing = drawing;
        // Later writes win: table defaults, then the sprite's name, then the row. With a default
        // color "red" and a row color "blue" the drawing gets "blue". A row may even replace the
        // "name" parameter, while job.name keeps the row's key.
        job.params = defaults;
        job.params["name"] = name;
        for (const auto& [param, value] : row.items()) {
            job.params[param] = ParamText(value);
        }
        job.where = file.string();
        jobs.push_back(std::move(job));
    }
}

// Sprites that show another atlas's pictures under names of their own: {"sprites": {"name": "other name"}}.
struct Alias {
    // Index of the atlas that gets the extra sprite, not of the one that owns the original.
    std::size_t target = 0;
    std::string name;
    std::string of;
    std::string where;
};

void ReadAliases(const fs::path& file, std::size_t target, std::vector<Alias>& aliases,
                 std::vector<BakeProblem>& problems) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the same message as a wrong shape.
    auto table = nlohmann::json::parse(ReadWholeFile(file), nullptr, false);
    // The size is tested after "sprites" is known to exist, so a size of 1 means nothing else is
    // in the table. One extra member rejects the whole file.
    if (!table.is_object() || !table["sprites"].is_object() || table.size() != 1) {
        problems.push_back({file.string(), 0, "an alias table is {\"sprites\": {\"name\": \"other sprite's name\"}}"});
        return;
    }
    for (const auto& [name, of] : table["sprites"].items()) {
        if (!of.is_string()) {
            problems.push_back({file.string(), 0, "sprite \"" + name + "\" needs the name of the sprite it shows"});
            continue;
        }
        aliases.push_back({target, name, of.get<std::string>(), file.string()});
    }
}

// Each alias draws its sprite's drawing with that sprite's parameters, so the two pictures are the same.
void ResolveAliases(const std::vector<Alias>& aliases, std::vector<Job>& jobs, std::vector<BakeProblem>& problems) {
    // Built before any alias job is added, so an alias of an alias is not found and is reported.
    // Pictures are left out because aliases name atlas sprites. emplace keeps the first job if two
    // atlases share a sprite name.
    std::map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!jobs[i].picture) {
            byName.emplace(jobs[i].name, i);
        }
    }
    for (const Alias& alias : aliases) {
        auto it = byName.find(alias.of);
        if (it == byName.end()) {
            problems.push_back(
                {alias.where, 0, "sprite \"" + alias.name + "\" shows \"" + alias.of + "\", which no atlas has"});
            continue;
        }
        Job job;
        job.target = alias.target;
        job.name = alias.name;
        job.drawing = jobs[it->second].drawing;
        // This includes the original's "name" parameter, so a drawing that uses it still gives the
        // same picture under the alias.
        job.params = jobs[it->second].params;
        job.where = alias.where;
        jobs.push_back(std::move(job));
    }
}

// Works in two passes over one sorted listing: atlas folders first, then files, since a file's
// meaning depends on whether an atlas holds it. The sorting keeps job order, and with it atlas
// layout and hashes, the same from run to run.
void Discover(const BakeOptions& options, std::vector<Target>& targets, std::vector<Job>& jobs,
              std::vector<BakeProblem>& problems) {
    std::vector<Alias> aliases;
    std::vector<fs::path> entries;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(options.source, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end());
    std::vector<fs::path> atlasFolders;
    for (const auto& path : entries) {
        auto relative = path.lexically_relative(options.source);
        if (IsPartPath(relative)) {
            continue;
        }
        std::string name = path.filename().string();
        if (fs::is_directory(path) && name.ends_with(".atlas")) {
            std::string address = relative.generic_string();
            // Cuts the six characters of ".atlas": "Common/Common.atlas" becomes the address
            // "Common/Common.png".
            address.resize(address.size() - 6);
            targets.push_back({address + ".png", true, {}});
            // Pushed together with the target, and pictures join the targets only in the second
            // pass, so an index into atlasFolders is also the index of that atlas's target. Adding
            // other targets before this loop ends would break that.
            atlasFolders.push_back(path);
        }
    }
    auto atlasOf = [&](const fs::path& path) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < atlasFolders.size(); ++i) {
            auto relative = path.lexically_relative(atlasFolders[i]);
            // For a file outside the folder the relative path begins with "..", as in
            // "../Other/a.svg".
            if (!relative.empty() && *relative.begin() != "..") {
                return i;  // atlas folders do not nest, so the first match is the one
            }
        }
        return std::nullopt;
    };
    for (const auto& path : entries) {
        if (!fs::is_regular_file(path)) {
            continue;
        }
        auto relative = path.lexically_relative(options.source);
        std::string name = path.filename().string();
        auto atlas = atlasOf(path);
        if (atlas) {
            // Tested relative to the atlas folder, so private pieces may sit inside an atlas
            // without becoming sprites.
            if (IsPartPath(path.lexically_relative(atlasFolders[*atlas]))) {
                continue;
            }
            if (name.ends_with(".family.json")) {
                ReadFamily(options, path, *atlas, jobs, problems);
            } else if (name.ends_with(".alias.json")) {
                ReadAliases(path, *atlas, aliases, problems);
            } else if (name.ends_with(".svg")) {
                Job job;
                job.target = *atlas;
                // stem() drops just the last extension: "button.svg" becomes sprite "button".
                job.name = path.stem().string();
                job.drawing = path;
                job.params["name"] = job.name;
                job.where = path.string();
                jobs.push_back(std::move(job));
            }
            continue;
        }
        if (IsPartPath(relative)) {
            continue;
        }
        // Outside an atlas the double extension makes a drawing an output. A plain .svg there is
        // passed over, but a family table can still draw from it.
        if (name.ends_with(".png.svg") || name.ends_with(".bytes.svg")) {
            std::string address = relative.generic_string();
            // Cuts ".svg": "Webp/Title/En.bytes.svg" gives the address "Webp/Title/En.bytes" and
            // the name "En".
            address.resize(address.size() - 4);
            targets.push_back({address, false, {}});
            Job job;
            job.target = targets.size() - 1;
            job.name = fs::path(address).stem().string();
            job.drawing = path;
            job.params["name"] = job.name;
            job.where = path.string();
            job.picture = true;
            jobs.push_back(std::move(job));
        }
    }
    // Has to wait until the files are all read, as an alias may name a sprite of an atlas that
    // sorts later.
    ResolveAliases(aliases, jobs, problems);
    // Comes last so that alias jobs reach their atlas too.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        targets[jobs[i].target].jobs.push_back(i);
    }
}

// What else decides the pixels of the same drawing: the renderer's version and the fonts' files (by name and
// size, which stay the same from one install to the next, unlike their times).
std::string RendererIdentity(const BakeOptions& options) {
    ContentHash hash;
    hash.Add(LIBRSVG_VERSION).Add(std::to_string(CAIRO_VERSION));
    std::error_code ec;
    for (const auto& font : options.fonts) {
        hash.Add(font.filename().string()).Add(static_cast<std::uint64_t>(fs::file_size(font, ec)));
    }
    return hash.Hex();
}

fs::path CachePath(const BakeOptions& options, const std::string& key) {
    // The first two characters of the key become a folder, so no single folder holds the whole
    // cache: a key starting with "ab" lies under ab/.
    return options.cache / key.substr(0, 2) / (key + ".px");
}

// Anything unexpected counts as a miss: no cache folder, no file, a wrong header, another size or
// too few bytes. The caller then renders and writes the entry anew.
std::optional<Image> ReadCached(const BakeOptions& options, const std::string& key, int width, int height) {
    if (options.cache.empty()) {
        return std::nullopt;
    }
    std::ifstream in(CachePath(options, key), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    char magic[4];
    std::uint32_t size[2];
    // The file is "LBPX", width and height as 32-bit numbers in the machine's own byte order, then
    // raw RGBA. WriteCached must keep the same layout. Checking the size first means the buffer
    // below matches the header.
    if (!in.read(magic, 4) || std::memcmp(magic, "LBPX", 4) != 0 ||
        !in.read(reinterpret_cast<char*>(size), sizeof size) || size[0] != static_cast<std::uint32_t>(width) ||
        size[1] != static_cast<std::uint32_t>(height)) {
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    // Four bytes a pixel, so 100 by 50 needs 20000. The cast comes first so that the product is
    // not computed as int.
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    if (!in.read(reinterpret_cast<char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()))) {
        return std::nullopt;
    }
    return image;
}

void WriteCached(const BakeOptions& options, const std::string& key, const Image& image) {
    if (options.cache.empty()) {
        return;
    }
    std::string bytes = "LBPX";
    std::uint32_t size[2] = {static_cast<std::uint32_t>(image.width), static_cast<std::uint32_t>(image.height)};
    bytes.append(reinterpret_cast<const char*>(size), sizeof size);
    bytes.append(reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size());
    WriteFileAtomically(CachePath(options, key).string(), bytes);  // a failed cache write only costs time
}

// Takes one job from drawing to pixels. Several may run at once: each changes its own job, and the
// shared report is touched under the mutex alone. On failure job.image stays empty and the problem
// is recorded.
void BakeJob(const BakeOptions& options, const std::string& renderer, DrawingExpander& expander, Job& job,
             BakeReport& report, std::mutex& mutex) {
    BakeProblem problem;
    auto fail = [&](BakeProblem p) {
        std::lock_guard lock(mutex);
        report.problems.push_back(std::move(p));
    };
    job.expanded = expander.Expand(job.drawing, job.params, &problem);
    if (!job.expanded) {
        // For a plain drawing both paths are the same. For a table row or an alias the drawing
        // alone would not show which sprite asked for it, so the message names it.
        if (job.where != job.drawing.string()) {
            problem.message += " (sprite '" + job.name + "' of " + job.where + ")";
        }
        fail(std::move(problem));
        return;
    }
    // Drawings may have fractional sizes; pixels are whole, so 48.5 becomes 49.
    int width = static_cast<int>(std::lround(job.expanded->width));
    int height = static_cast<int>(std::lround(job.expanded->height));
    // Only atlas sprites must fit a page; a room's background is a picture wider than one.
    if (!job.picture && (width > options.maxPage - 2 * kPadding || height > options.maxPage - 2 * kPadding)) {
        // Padding takes two pixels on either side, so a page limit of 1024 leaves 1020 for the
        // sprite. Pack relies on this check to place every sprite.
        fail({job.drawing.string(), 0, "sprite '" + job.name + "' is larger than an atlas page"});
        return;
    }
    // Keyed on the expanded SVG rather than on parameters, so a parameter that does not alter the
    // drawing's text does not cause a new render.
    job.key = ContentHash().Add(kBakeVersion).Add(renderer).Add(job.expanded->svg).Add(width).Add(height).Hex();
    if ((job.image = ReadCached(options, job.key, width, height))) {
        std::lock_guard lock(mutex);
        ++report.cached;
        return;
    }
    std::string error;
    job.image = Render(job.expanded->svg, width, height, &error);
    if (!job.image) {
        fail({job.drawing.string(), 0, error + " (sprite '" + job.name + "')"});
        return;
    }
    WriteCached(options, job.key, *job.image);
    std::lock_guard lock(mutex);
    ++report.rendered;
}

struct Page {
    int width = 0;
    int height = 0;
};

// Packs rectangles onto as few pages as it can, each the smallest power-of-two size that holds its share.
std::vector<Page> Pack(const std::vector<std::pair<int, int>>& sizes, int maxPage,
                       std::vector<std::array<int, 3>>& placed) {
    // Runs parallel to sizes and holds page index, x and y; -1 means not placed yet.
    placed.assign(sizes.size(), {-1, 0, 0});
    std::vector<std::size_t> left(sizes.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = i;
    }
    std::vector<Page> pages;
    // The packer needs at least as many nodes as the page is wide to work at full precision. The
    // largest page's width covers the smaller tries, and each try sets the nodes up afresh.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(maxPage));
    auto attempt = [&](int w, int h, std::vector<stbrp_rect>& rects) {
        stbrp_context context;
        stbrp_init_target(&context, w, h, nodes.data(), static_cast<int>(nodes.size()));
        // Returns 1 when everything fitted. Even otherwise it fills in x, y and was_packed for
        // each rectangle, which the fallback below uses.
        return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
    };
    while (!left.empty()) {
        std::vector<stbrp_rect> rects;
        for (std::size_t i : left) {
            stbrp_rect r{};
            // Carries the index into sizes, since from the second page on a rectangle's position
            // in this list no longer equals it.
            r.id = static_cast<int>(i);
            r.w = sizes[i].first + 2 * kPadding;
            r.h = sizes[i].second + 2 * kPadding;
            rects.push_back(r);
        }
        Page page{maxPage, maxPage};
        bool all = false;
        // Tries 64x32, 64x64, 128x64, 128x128 and so on, and stops at the first size that takes
        // all remaining sprites.
        for (int side = 64; side <= maxPage && !all; side *= 2) {
            for (int h : {side / 2, side}) {
                if (h >= 32 && attempt(side, h, rects)) {
                    page = {side, h};
                    all = true;
                    break;
                }
            }
        }
        if (!all) {
            // Not everything fits, so fill a full-size page and leave the rest for the next round.
            // Packing again makes the positions belong to the page size recorded above.
            attempt(maxPage, maxPage, rects);
        }
        std::vector<std::size_t> rest;
        for (const auto& r : rects) {
            if (r.was_packed) {
                // The page is pushed after this loop, so pages.size() is already its index.
                // Positions skip the padding: a rectangle at 0,0 puts its sprite at 2,2.
                placed[static_cast<std::size_t>(r.id)] = {static_cast<int>(pages.size()), r.x + kPadding,
                                                          r.y + kPadding};
            } else {
                rest.push_back(static_cast<std::size_t>(r.id));
            }
        }
        if (rest.size() == left.size()) {
            break;  // nothing fits: cannot happen for sprites within the page size, checked before
        }
        pages.push_back(page);
        left = std::move(rest);
    }
    return pages;
}

// Copies a sprite onto its page and repeats its edge pixels into the padding.
void Blit(Image& page, const Image& sprite, int x0, int y0) {
    // Runs past the sprite on all sides and clamps back to it. With a width of 10, columns -2 and
    // -1 repeat column 0, and 10 and 11 repeat column 9. x0 and y0 are the sprite's own corner, so
    // the page needs kPadding pixels free around it.
    for (int y = -kPadding; y < sprite.height + kPadding; ++y) {
        int sy = std::clamp(y, 0, sprite.height - 1);
        for (int x = -kPadding; x < sprite.width + kPadding; ++x) {
            int sx = std::clamp(x, 0, sprite.width - 1);
            std::memcpy(&page.rgba[(static_cast<std::size_t>(y0 + y) * page.width + x0 + x) * 4],
                        &sprite.rgba[(static_cast<std::size_t>(sy) * sprite.width + sx) * 4], 4);
        }
    }
}

// The first page keeps the plain name and numbering starts at 2: Common.png, Common_2.png,
// Common_3.png.
std::string PageName(const std::string& stem, std::size_t index) {
    return index == 0 ? stem + ".png" : stem + "_" + std::to_string(index + 1) + ".png";
}

// Writes one atlas: pages and the index the game reads. Answers the files written, relative to out.
std::vector<std::string> WriteAtlas(const BakeOptions& options, const Target& target, std::vector<Job>& jobs,
                                    const std::string& hash, BakeReport& report, std::mutex& mutex) {
    // The images must all be present; Bake skips targets with a missing one. Sizes follow the
    // order of target.jobs, so placed[i] belongs to target.jobs[i].
    std::vector<std::pair<int, int>> sizes;
    for (std::size_t j : target.jobs) {
        sizes.emplace_back(jobs[j].image->width, jobs[j].image->height);
    }
    std::vector<std::array<int, 3>> placed;
    auto pages = Pack(sizes, options.maxPage, placed);
    std::vector<Image> images;
    for (const auto& page : pages) {
        Image image;
        image.width = page.width;
        image.height = page.height;
        // Zeroed pixels leave the gaps between sprites fully transparent.
        image.rgba.assign(static_cast<std::size_t>(page.width) * page.height * 4, 0);
        images.push_back(std::move(image));
    }
    std::string address = target.address;
    // Cuts ".png", so "Common/Common.png" serves as the base for both the pages and the index
    // file.
    std::string folderAndStem = address.substr(0, address.size() - 4);
    std::string stem = fs::path(folderAndStem).filename().string();
    nlohmann::ordered_json index;
    index["source"] = hash;
    index["pages"] = nlohmann::ordered_json::array();
    for (std::size_t p = 0; p < pages.size(); ++p) {
        index["pages"].push_back(PageName(stem, p));
    }
    index["sprites"] = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < target.jobs.size(); ++i) {
        const Job& job = jobs[target.jobs[i]];
        const auto& [page, x, y] = placed[i];
        Blit(images[static_cast<std::size_t>(page)], *job.image, x, y);
        nlohmann::ordered_json sprite;
        sprite["name"] = job.name;
        sprite["page"] = page;
        // The rectangle leaves out the padding, which exists for filtering and is not part of the
        // sprite.
        sprite["rect"] = {x, y, job.image->width, job.image->height};
        const auto& d = *job.expanded;
        // A centred pivot is left out of the index, and so is a border without a positive side,
        // which keeps entries short.
        if (d.pivot[0] != 0.5 || d.pivot[1] != 0.5) {
            sprite["pivot"] = {d.pivot[0], d.pivot[1]};
        }
        if (d.border[0] > 0 || d.border[1] > 0 || d.border[2] > 0 || d.border[3] > 0) {
            sprite["border"] = {d.border[0], d.border[1], d.border[2], d.border[3]};
        }
        index["sprites"].push_back(std::move(sprite));
    }
    std::vector<std::string> files;
    std::string folder = fs::path(folderAndStem).parent_path().generic_string();
    auto write = [&](const std::string& relative, const std::string& bytes) {
        std::string error;
        if (!WriteFileAtomically((options.out / relative).string(), bytes, &error)) {
            std::lock_guard lock(mutex);
            report.problems.push_back({(options.out / relative).string(), 0, error});
        }
        files.push_back(relative);
    };
    for (std::size_t p = 0; p < images.size(); ++p) {
        // An atlas at the top of the assets has no folder. A bare "/" in front would make the path
        // absolute and lead out of the output folder.
        write((folder.empty() ? "" : folder + "/") + PageName(stem, p), EncodePng(images[p]));
    }
    // The index is written after the pages it names.
    write(folderAndStem + ".atlas.json", index.dump(1));
    return files;
}

}  // namespace

BakeOptions DefaultBakeOptions(const fs::path& source, const fs::path& out) {
    BakeOptions options;
    options.source = source;
    options.out = out;
    // An unset or empty variable leaves options.cache untouched; an empty cache path turns reading
    // and writing of cached pixels off.
    if (const char* cache = std::getenv("LOFTBOOK_BAKE_CACHE"); cache && *cache) {
        options.cache = cache;
    }
    auto modules = source.parent_path() / "node_modules";
    options.stock = modules / "@iconify-json/fluent-emoji/icons.json";
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(modules / "@expo-google-fonts/nunito", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".ttf") {
            options.fonts.push_back(it->path());
        }
    }
    // Font order goes into both the stamp and the renderer's identity, so it must not depend on
    // how the folder is listed.
    std::sort(options.fonts.begin(), options.fonts.end());
    return options;
}

BakeReport Bake(const BakeOptions& options) {
    BakeReport report;
    std::error_code ec;
    if (!fs::is_directory(options.source, ec)) {
        report.problems.push_back({options.source.string(), 0, "no assets folder here"});
        return report;
    }
    // Taken before any drawing is read, so an edit made during the bake shows up as a different
    // stamp next time.
    std::string stamp = SourceStamp(options);
    auto stampPath = options.out / kStampFile;
    // A missing or damaged manifest is no error: it is replaced by an empty object, and the
    // targets then count as changed.
    nlohmann::json oldManifest = nlohmann::json::parse(ReadWholeFile(options.out / kManifestFile), nullptr, false);
    if (!oldManifest.is_object()) {
        oldManifest = nlohmann::json::object();
    }
    if (!options.force && ReadWholeFile(stampPath) == stamp && oldManifest.contains("outputs")) {
        // An equal stamp says nothing about the output folder, so a listed file that was deleted
        // there still leads to a bake.
        bool present = true;
        for (const auto& [address, entry] : oldManifest["outputs"].items()) {
            for (const auto& file : entry["files"]) {
                present = present && fs::exists(options.out / file.get<std::string>(), ec);
            }
        }
        if (present) {
            report.upToDate = true;
            // Nothing was baked, so the totals for the summary come from the sources and the old
            // manifest.
            report.sounds = static_cast<int>(DiscoverSounds(options.source).size());
            for (const auto& [address, entry] : oldManifest["outputs"].items()) {
                entry.value("atlas", false) ? ++report.atlases : ++report.pictures;
                report.sprites += entry.value("sprites", 0);
            }
            return report;
        }
    }

    // Fonts are added before any rendering starts, as text in the drawings may need them.
    AddFonts(options.fonts);
    std::vector<Target> targets;
    std::vector<Job> jobs;
    Discover(options, targets, jobs, report.problems);
    std::string renderer = RendererIdentity(options);
    StockPictures stock(options.stock);
    DrawingExpander expander(options.source, stock);
    std::mutex mutex;
    {
        // Lives in its own block so that the progress line is finished before the writing starts.
        std::optional<Progress> progress;
        if (!options.quiet) {
            progress.emplace("bake", jobs.size());
        }
        ParallelFor(jobs.size(), [&](std::size_t i) {
            BakeJob(options, renderer, expander, jobs[i], report, mutex);
            if (progress) {
                progress->Step(jobs[i].name);
            }
        });
    }

    nlohmann::json manifest;
    manifest["outputs"] = nlohmann::json::object();
    std::vector<std::size_t> toWrite;
    std::vector<std::string> hashes(targets.size());
    for (std::size_t t = 0; t < targets.size(); ++t) {
        Target& target = targets[t];
        ContentHash hash;
        // The target's hash covers what ends up in its files, in job order: version, address,
        // names, pixels, borders and pivots.
        hash.Add(kBakeVersion).Add(target.address);
        bool complete = true;
        std::set<std::string> names;
        for (std::size_t j : target.jobs) {
            const Job& job = jobs[j];
            complete = complete && job.image.has_value();
            // insert reports false for a name already seen. Two sprites of one name would make the
            // index ambiguous, so the atlas is not written.
            if (!names.insert(job.name).second) {
                report.problems.push_back({job.where, 0, "a second sprite '" + job.name + "' in " + target.address});
                complete = false;
            }
            if (job.image) {
                const auto& d = *job.expanded;
                hash.Add(job.name).Add(job.key);
                // Border and pivot go into the index as values of their own, so they are hashed
                // beside the pixel key.
                for (double v : d.border) {
                    hash.Add(FormatNumber(v));
                }
                hash.Add(FormatNumber(d.pivot[0])).Add(FormatNumber(d.pivot[1]));
            }
        }
        if (!complete || target.jobs.empty()) {
            // The target gets no manifest entry either, so files from an earlier bake are removed
            // further down.
            continue;
        }
        hashes[t] = hash.Hex();
        target.atlas ? ++report.atlases : ++report.pictures;
        report.sprites += target.atlas ? static_cast<int>(target.jobs.size()) : 0;
        auto old = oldManifest["outputs"].find(target.address);
        // An old entry is kept when its hash matches and its files still exist; otherwise the
        // target is written again.
        bool same = old != oldManifest["outputs"].end() && old->value("hash", "") == hashes[t];
        if (same) {
            for (const auto& file : (*old)["files"]) {
                same = same && fs::exists(options.out / file.get<std::string>(), ec);
            }
        }
        if (same) {
            manifest["outputs"][target.address] = *old;
        } else {
            toWrite.push_back(t);
        }
    }
    ParallelFor(toWrite.size(), [&](std::size_t i) {
        const Target& target = targets[toWrite[i]];
        std::vector<std::string> files;
        if (target.atlas) {
            files = WriteAtlas(options, target, jobs, hashes[toWrite[i]], report, mutex);
        } else {
            const Image& image = *jobs[target.jobs[0]].image;
            // A ".bytes" address holds WebP data, other pictures are PNG.
            bool webp = target.address.ends_with(".bytes");
            std::string error;
            if (!WriteFileAtomically((options.out / target.address).string(),
                                     webp ? EncodeWebp(image, kWebpQuality) : EncodePng(image), &error)) {
                std::lock_guard lock(mutex);
                report.problems.push_back({(options.out / target.address).string(), 0, error});
            }
            files.push_back(target.address);
        }
        // Taken after WriteAtlas has returned, because it locks the same mutex to report problems
        // and a std::mutex cannot be locked twice by one thread.
        std::lock_guard lock(mutex);
        ++report.written;
        manifest["outputs"][target.address] = {{"hash", hashes[toWrite[i]]},
                                               {"atlas", target.atlas},
                                               {"sprites", target.atlas ? target.jobs.size() : 0},
                                               {"files", files}};
    });
    // Outputs whose sources are gone would otherwise still load.
    const nlohmann::json oldOutputs = oldManifest.value("outputs", nlohmann::json::object());
    for (const auto& [address, entry] : oldOutputs.items()) {
        if (!manifest["outputs"].contains(address)) {
            for (const auto& file : entry["files"]) {
                fs::remove(options.out / file.get<std::string>(), ec);
            }
        }
    }
    std::string error;
    if (!WriteFileAtomically((options.out / kManifestFile).string(), manifest.dump(1), &error)) {
        report.problems.push_back({(options.out / kManifestFile).string(), 0, error});
    }
    SoundBakeReport sounds = BakeSounds(options.source, options.out, options.cache, options.quiet);
    report.sounds = sounds.sounds;
    report.rendered += sounds.rendered;
    report.cached += sounds.cached;
    report.written += sounds.written;
    report.problems.insert(report.problems.end(), sounds.problems.begin(), sounds.problems.end());
    // Parallel jobs add problems in whatever order they finish; sorting makes the output
    // repeatable.
    std::sort(report.problems.begin(), report.problems.end(),
              [](const BakeProblem& a, const BakeProblem& b) { return a.Text() < b.Text(); });
    // A bake with problems leaves no stamp, so the next one tries again and shows them again.
    if (report.problems.empty()) {
        // Written after the other outputs, so a bake that is cut short does not leave a stamp
        // claiming it finished.
        if (!WriteFileAtomically(stampPath.string(), stamp, &error)) {
            report.problems.push_back({stampPath.string(), 0, error});
        }
    } else {
        // An earlier stamp could still match, for instance after a forced bake of unchanged
        // sources, and would then hide the problems.
        fs::remove(stampPath, ec);
    }
    return report;
}

}  // namespace lb::dev
