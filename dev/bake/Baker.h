#pragma once
// The asset baker: turns the drawings under assets/ into what the game loads, under the build folder.
//  - a folder named NAME.atlas is one sprite atlas, address NAME.png: every drawing in it (*.svg) is a
//    sprite named after its file, every table (*.family.json) a family of sprites from one drawing;
//  - NAME.png.svg and NAME.bytes.svg elsewhere become a picture (PNG, or WebP for the .bytes pictures);
//  - NAME.ogg.abc and NAME.ogg.sox become the sound NAME.ogg (bake/Sounds.h);
//  - files and folders whose names start with '_' are parts that drawings include, never sprites.
// Every drawing is cached by the hash of its expanded source outside the build folder, so a fresh build
// folder or a second worktree rebakes nothing that was baked before.

#include <filesystem>
#include <string>
#include <vector>

#include "bake/Drawing.h"

namespace lb::dev {

struct BakeOptions {
    std::filesystem::path source;  // the assets folder
    std::filesystem::path out;     // where the baked files go
    std::filesystem::path cache;   // content-hash cache; empty bakes without one
    std::filesystem::path stock;   // the stock pictures' JSON file
    std::vector<std::filesystem::path> fonts;
    int maxPage = 2048;  // largest atlas page side, in pixels
    bool force = false;  // ignore the up-to-date stamp
    bool quiet = false;  // no progress line
};

struct BakeReport {
    bool upToDate = false;
    int sprites = 0;
    int atlases = 0;
    int pictures = 0;
    int sounds = 0;
    int rendered = 0;
    int cached = 0;
    int written = 0;
    std::vector<BakeProblem> problems;
};

BakeReport Bake(const BakeOptions& options);

// The defaults beside an assets folder: node_modules' stock pictures and fonts, $LOFTBOOK_BAKE_CACHE.
BakeOptions DefaultBakeOptions(const std::filesystem::path& source, const std::filesystem::path& out);

}  // namespace lb::dev
