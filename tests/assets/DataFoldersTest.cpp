#include "engine/core/DataFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestFolder.h"

namespace lb {
namespace {

namespace fs = std::filesystem;

// A temporary tree standing for a build folder, a source tree and installations.
class DataFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _root = test::TestFolder("lb-data-folders");
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    fs::path Folder(const std::string& relative) {
        fs::create_directories(_root / relative);
        return _root / relative;
    }

    fs::path _root;
};

TEST_F(DataFoldersTest, BuildFolderReadsBakedBesideTheProgramThenTheSourceTree) {
    fs::path build = Folder("src/build/release");
    Folder("src/build/release/assets");
    // An installation elsewhere on the machine must not shadow the build folder being worked in.
    Folder("usr/share/loftbook/assets");
    DataFolders folders = FindDataFolders(build, _root / "src", _root / "usr/share/loftbook");
    EXPECT_FALSE(folders.installed);
    ASSERT_EQ(folders.assets.size(), 2u);
    EXPECT_EQ(folders.assets[0], build / "assets");
    EXPECT_EQ(folders.assets[1], _root / "src/assets");
    ASSERT_FALSE(folders.fonts.empty());
    EXPECT_EQ(folders.fonts[0], _root / "src/node_modules/@expo-google-fonts/nunito/900Black");
}

TEST_F(DataFoldersTest, InstalledFindsItsDataBesideItsOwnFolderBeforeTheCompiledIn) {
    struct Case {
        const char* name;
        bool beside;    // PREFIX/share/loftbook/assets next to PREFIX/bin
        bool compiled;  // the folder compiled in exists
        const char* expect;
    };
    const Case cases[] = {
        {"moved installation", true, true, "opt/game/share/loftbook"},
        {"beside only", true, false, "opt/game/share/loftbook"},
        {"program alone, data in the compiled-in folder", false, true, "usr/share/loftbook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_root);
        fs::path bin = Folder("opt/game/bin");
        if (c.beside) {
            Folder("opt/game/share/loftbook/assets");
        }
        if (c.compiled) {
            Folder("usr/share/loftbook/assets");
        }
        Folder("src/assets");  // a source tree on the same machine is never read by an installed game
        DataFolders folders = FindDataFolders(bin, _root / "src", _root / "usr/share/loftbook");
        EXPECT_TRUE(folders.installed);
        EXPECT_EQ(folders.assets, std::vector<fs::path>{_root / c.expect / "assets"});
        EXPECT_EQ(folders.fonts, std::vector<fs::path>{_root / c.expect / "fonts"});
    }
}

TEST_F(DataFoldersTest, NothingFoundKeepsTheBuildLayoutSoMissingFilesAreReportedThere) {
    fs::path bin = Folder("bin");
    DataFolders folders = FindDataFolders(bin, _root / "src", _root / "nowhere");
    EXPECT_FALSE(folders.installed);
    EXPECT_EQ(folders.assets, (std::vector<fs::path>{bin / "assets", _root / "src/assets"}));
    // No executable folder known (no /proc): the source tree alone.
    EXPECT_EQ(FindDataFolders({}, _root / "src", _root / "nowhere").assets,
              std::vector<fs::path>{_root / "src/assets"});
}

}  // namespace
}  // namespace lb
