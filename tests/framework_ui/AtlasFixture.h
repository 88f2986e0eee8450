/*
 * Writes a PNG page and its JSON description into a folder of the test's own and loads them
 * through the ordinary asset code. That folder is searched along with the default roots, so real
 * and made-up assets can be used together. The asset catalogue and the template loader are
 * installed as the shared instances while the fixture lives, and derived fixtures call LoadSprites
 * or WriteWebp once it is built.
 */
#pragma once
// An interface test world whose asset catalogue holds one small atlas of named sprites of chosen sizes,
// written to a temporary folder, next to the real assets.

#include <unistd.h>
#include <webp/encode.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/render/Renderer.h"
#include "engine/template/TemplateLoader.h"
#include "framework_ui/UiFixture.h"

namespace lb::test {

// The sizes are cut to whole pixels in the description, and the name goes into the JSON as it is,
// so it must need no escaping.
struct TestSpriteSpec {
    std::string name;
    float width;
    float height;
};

class AtlasFixture : public UiFixture {
  protected:
    static constexpr const char* kAtlas = "TestAtlas/Test.png";

    AtlasFixture() {
        std::filesystem::create_directories(root / "TestAtlas");
        Assets::SetInstance(&assets);
        TemplateLoader::SetInstance(&loader);
    }
    ~AtlasFixture() override {
        // Objects go first, while the instances they may use are still installed; the folder goes
        // last.
        w.world.DestroyAll();
        TemplateLoader::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
        std::filesystem::remove_all(root);
    }

    // Sprites side by side on one page; loads the atlas.
    void LoadSprites(const std::vector<TestSpriteSpec>& sprites) {
        // One opaque white page for all sprites. Their widths may add up to 512 and none may be
        // higher than 128; five sprites of 40 start at x 0, 40, 80, 120 and 160.
        FramePixels page{512, 128, std::vector<std::uint8_t>(512 * 128 * 4, 255)};
        // The stream is a temporary, so the file is closed at the end of this statement and
        // complete before the load.
        std::ofstream(root / "TestAtlas/Test.png", std::ios::binary) << EncodePng(page);
        std::string json = R"({"pages":["Test.png"],"sprites":[)";
        float x = 0;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const auto& s = sprites[i];
            json += (i ? "," : "") + std::string(R"({"name":")") + s.name + R"(","rect":[)" +
                    std::to_string(static_cast<int>(x)) + ",0," + std::to_string(static_cast<int>(s.width)) + "," +
                    std::to_string(static_cast<int>(s.height)) + R"(],"pivot":[0.5,0.5]})";
            x += s.width;
        }
        std::ofstream(root / "TestAtlas/Test.atlas.json") << json + "]}";
        ASSERT_TRUE(assets.Atlases().Load(kAtlas));
    }

    // A small WebP picture at the address, of one grey.
    void WriteWebp(const std::string& address, std::uint8_t grey = 90) {
        // The value fills all four channels, alpha included.
        std::vector<std::uint8_t> rgba(32 * 32 * 4, grey);
        std::uint8_t* out = nullptr;
        const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), 32, 32, 32 * 4, &out);
        ASSERT_GT(size, 0u);
        std::filesystem::create_directories((root / address).parent_path());
        std::ofstream(root / address, std::ios::binary).write(reinterpret_cast<const char*>(out), size);
        // The encoder allocated this buffer, so its own function has to release it.
        WebPFree(out);
    }

    static std::vector<std::filesystem::path> Roots(const std::filesystem::path& first) {
        std::vector<std::filesystem::path> roots{first};
        for (auto& r : Assets::DefaultRoots()) {
            roots.push_back(r);
        }
        return roots;
    }

    // The process id and the test's name keep tests that run side by side out of each other's
    // folders. Must stay declared before assets, whose initialiser reads it.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("lb-ui-atlas-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Assets assets{AssetsSettings{Roots(root), nullptr}};
    TemplateLoader loader;
};

}  // namespace lb::test
