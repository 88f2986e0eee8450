#pragma once
// Where the program finds its read-only data.
//  - Run from a build folder, the baked pictures and sounds sit beside the program (`assets/`), everything else
//    (templates, texts, levels, configuration) is read from the source tree's `assets/`, and the fonts come from
//    the source tree's `node_modules/`.
//  - Installed, the program lives in PREFIX/bin and its data, baked and read-in-place files together, in
//    PREFIX/share/loftbook/assets with the fonts in PREFIX/share/loftbook/fonts. The folder is found from the
//    program's own place first, so that a moved or unpacked installation finds its own data, then at the folder
//    compiled in. An installed game never reads a source tree.

#include <filesystem>
#include <vector>

namespace lb {

struct DataFolders {
    std::vector<std::filesystem::path> assets;  // asset roots, searched in this order
    std::vector<std::filesystem::path> fonts;   // folders that may hold the game's font files, in this order
    bool installed = false;
};

// `executableDir` is the folder of the running program; `sourceTree` and `installedData` as compiled in.
DataFolders FindDataFolders(const std::filesystem::path& executableDir, const std::filesystem::path& sourceTree,
                            const std::filesystem::path& installedData);

// The folders of this process (its executable, the source tree and the install folder it was built for).
DataFolders DefaultDataFolders();

}  // namespace lb
