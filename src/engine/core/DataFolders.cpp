#include "engine/core/DataFolders.h"

#include "engine/core/SourceTree.h"

namespace lb {
namespace {

// The font packages of the node modules, each the folder of one font file.
constexpr const char* kFontPackages[] = {
    "node_modules/@expo-google-fonts/nunito/900Black",
    "node_modules/@expo-google-fonts/poetsen-one/400Regular",
    "node_modules/@expo-google-fonts/itim/400Regular",
};

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace

DataFolders FindDataFolders(const std::filesystem::path& executableDir, const std::filesystem::path& sourceTree,
                            const std::filesystem::path& installedData) {
    DataFolders folders;
    // A build folder: the baker's output is beside the program.
    const bool buildFolder = !executableDir.empty() && IsFolder(executableDir / "assets");
    if (!buildFolder) {
        const std::filesystem::path beside =
            executableDir.empty() ? std::filesystem::path() : executableDir.parent_path() / "share" / "loftbook";
        for (const std::filesystem::path& data : {beside, installedData}) {
            if (!data.empty() && IsFolder(data / "assets")) {
                folders.assets.push_back(data / "assets");
                folders.fonts.push_back(data / "fonts");
                folders.installed = true;
                return folders;
            }
        }
    }
    // The build folder's layout, also when nothing is found, so that a missing file is reported where it was sought.
    if (!executableDir.empty()) {
        folders.assets.push_back(executableDir / "assets");
    }
    folders.assets.push_back(sourceTree / "assets");
    for (const std::filesystem::path& root : {sourceTree, std::filesystem::path(".")}) {
        for (const char* package : kFontPackages) {
            folders.fonts.push_back(root / package);
        }
    }
    return folders;
}

DataFolders DefaultDataFolders() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return FindDataFolders(ec ? std::filesystem::path() : exe.parent_path(), SourceTreeDir(), InstalledDataDir());
}

}  // namespace lb
