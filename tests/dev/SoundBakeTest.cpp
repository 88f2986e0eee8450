/*
 * Bakes sound recipes (.sox) and scores (.abc) from a temporary asset tree with BakeSounds and
 * checks its report against the files it leaves. The first test runs one tree through a full
 * render, an idle bake, a bake from the cache and a removed source, so its steps depend on their
 * order. The second expects faulty sources to come back as problems.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bake/Sounds.h"

namespace lb::dev {
namespace {

namespace fs = std::filesystem;

class SoundBakeTest : public ::testing::Test {
  protected:
    // Clears what an earlier run with the same process id may have left.
    SoundBakeTest() {
        fs::remove_all(root);
        fs::create_directories(root / "assets/Audio/Sounds");
    }
    ~SoundBakeTest() override { fs::remove_all(root); }
    void Write(const std::string& address, const std::string& text) {
        fs::create_directories((root / "assets" / address).parent_path());
        std::ofstream(root / "assets" / address) << text;
    }
    SoundBakeReport Bake() { return BakeSounds(root / "assets", root / "out", root / "cache", true); }

    // Initialised before the constructor's body runs, which already uses it. The process id keeps
    // test processes running side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("lb-sound-bake-" + std::to_string(::getpid()));
};

TEST_F(SoundBakeTest, RecipesAndScoresBecomeOggFilesOnceAndStaleOnesGo) {
    Write("Audio/Sounds/tap.ogg.sox",
          "# two voices\nsynth 0.1 sine 600 fade q 0.002 0.1 0.05\n"
          "synth 0.05 pinknoise fade q 0.001 0.05 0.04 gain -10\n");
    Write("Audio/Sounds/jingle.ogg.abc", "X:1\nT:Jingle\nM:4/4\nL:1/8\nQ:1/4=160\nK:C\nCEGc\n");
    SoundBakeReport first = Bake();
    ASSERT_TRUE(first.problems.empty()) << first.problems[0].Text();
    EXPECT_EQ(first.sounds, 2);
    EXPECT_EQ(first.rendered, 2);
    // An Ogg file starts with OggS; for a missing file the zeroed buffer fails the comparison.
    for (const char* file : {"out/Audio/Sounds/tap.ogg", "out/Audio/Sounds/jingle.ogg"}) {
        std::ifstream in(root / file, std::ios::binary);
        char magic[4] = {};
        in.read(magic, 4);
        EXPECT_EQ(std::string(magic, 4), "OggS") << file;
    }
    // With sources and outputs unchanged, the second bake neither renders, copies from the cache
    // nor writes.
    SoundBakeReport again = Bake();
    EXPECT_EQ(again.rendered + again.cached + again.written, 0);

    // A fresh build folder takes the renders from the cache.
    fs::remove_all(root / "out");
    EXPECT_EQ(Bake().cached, 2);

    fs::remove(root / "assets/Audio/Sounds/jingle.ogg.abc");
    Bake();
    EXPECT_FALSE(fs::exists(root / "out/Audio/Sounds/jingle.ogg"));
    EXPECT_TRUE(fs::exists(root / "out/Audio/Sounds/tap.ogg"));
}

TEST_F(SoundBakeTest, ABrokenRecipeOrAShortLoopIsAProblemWithItsFile) {
    Write("Audio/Sounds/bad.ogg.sox", "synth 0.1 nosuchwave 600\n");
    // Eight eighth notes at 120 quarter notes a minute last only two seconds.
    Write("Audio/Bgm/short.ogg.abc", "% loop: 40\nX:1\nT:Short\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\nCDEF GABc|\n");
    SoundBakeReport report = Bake();
    ASSERT_EQ(report.problems.size(), 2u);
    for (const auto& problem : report.problems) {
        EXPECT_NE(problem.file.find(".ogg."), std::string::npos) << problem.Text();
    }
    EXPECT_FALSE(fs::exists(root / "out/Audio/Sounds/bad.ogg"));
}

}  // namespace
}  // namespace lb::dev
