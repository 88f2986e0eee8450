/*
 * Checks loading of atlases, textures and raw files against a temporary folder filled by each
 * test. The fixture's helpers write real PNG, WebP and atlas files there, the assets read them
 * back, and a headless uploader counts the textures still alive, which shows when a page or
 * picture is let go. Cases that expect a problem put a ProblemCapture in place first and then look
 * at its kind and address. Background loads are driven to their end with Finish before their
 * results are read.
 */
#include <gtest/gtest.h>
#include <malloc.h>
#include <webp/encode.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#if defined(__SANITIZE_ADDRESS__)
// Served by the address sanitizer's runtime; the compiler installs no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace lb {
namespace {

// Heap memory in use in blocks of this size class and above: the C library maps each block over 32 MB on its own,
// the sanitizer counts every block it serves.
std::size_t LargeBlockBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // The bytes in blocks that malloc mapped separately; small allocations from the heap do not
    // show up in it.
    return mallinfo2().hblkhd;
#endif
}

// Collects reported problems instead of failing the test, for cases that expect them.
class ProblemCapture {
  public:
    ProblemCapture() {
        // The sink holds this object's address, so the capture has to stay where it was built
        // until it is destroyed.
        Diagnostics::SetProblemSink([this](const Problem& p) { problems.push_back(p); });
    }
    ~ProblemCapture() {
        // Puts in a sink that fails the running test, not whichever sink was there before. An
        // outer capture would therefore stop collecting once an inner one ends, so they are used
        // one after another.
        Diagnostics::SetProblemSink(
            [](const Problem& p) { ADD_FAILURE() << "reported problem at " << p.where << ": " << p.message; });
    }
    std::vector<Problem> problems;
};

class AssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process number and test name keep tests running side by side out of each other's
        // folders.
        root =
            std::filesystem::temp_directory_path() / ("lb-assets-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process number may have left.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        uploader = std::make_shared<HeadlessTextureUploader>();
        // The uploader is shared, so a test can still count live textures through its own pointer.
        assets = std::make_unique<Assets>(AssetsSettings{{root}, uploader});
    }
    void TearDown() override {
        // The assets go before the folder they read from.
        assets.reset();
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& address, std::string_view text) {
        auto path = root / address;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when the helper returns. Binary mode keeps picture bytes unchanged.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::vector<std::uint8_t> Pixels(int w, int h) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            // Bytes run 0, 7, 14 and wrap at 256, so index 37 gives 259 - 256 = 3. Alpha sits at
            // odd indexes, and an odd number times 7 stays odd, so no pixel is fully transparent.
            // That matters because lossless WebP encoding may alter the colour of fully
            // transparent pixels, and the decoding test compares every byte.
            rgba[i] = static_cast<std::uint8_t>(i * 7);
        }
        return rgba;
    }
    void WritePng(const std::string& address, int w, int h) {
        auto path = root / address;
        std::filesystem::create_directories(path.parent_path());
        auto rgba = Pixels(w, h);
        // A failed assertion here leaves just this helper; the test itself goes on with the
        // failure recorded.
        ASSERT_TRUE(stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4));
    }
    void WriteWebp(const std::string& address, int w, int h) {
        auto rgba = Pixels(w, h);
        std::uint8_t* out = nullptr;
        std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out);
        ASSERT_GT(size, 0u);
        Write(address, std::string_view(reinterpret_cast<const char*>(out), size));
        // The encoder allocated the buffer, so it is released with the library's own function,
        // after the bytes are written out.
        WebPFree(out);
    }
    // An atlas with one 64x32 page and the given sprites, each a 16x16 cell.
    void WriteAtlas(const std::string& address, const std::vector<std::string>& names) {
        // Cuts the four characters of ".png": "Common/Common.png" gives "Common/Common", and the
        // description goes to "Common/Common.atlas.json". Addresses passed in must have a
        // four-character ending.
        std::string stem = address.substr(0, address.size() - 4);
        WritePng(address, 64, 32);
        std::string sprites;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Sprite i starts at x = 16 * i, so the 64 pixel page has room for four names.
            sprites += (i ? "," : "") + std::string(R"({"name":")") + names[i] + R"(","rect":[)" +
                       std::to_string(16 * i) + R"(,0,16,16],"pivot":[0.5,0],"border":[4,5,6,7]})";
        }
        // The page is listed by file name alone; it is found beside its description, not from the
        // root.
        auto page = std::filesystem::path(address).filename().string();
        Write(stem + ".atlas.json", R"({"pages":[")" + page + R"("],"sprites":[)" + sprites + "]}");
    }

    std::filesystem::path root;
    std::shared_ptr<HeadlessTextureUploader> uploader;
    std::unique_ptr<Assets> assets;
};

TEST_F(AssetsTest, AtlasFramesCarryPlacementPivotAndBorder) {
    WriteAtlas("Common/Common.png", {"a", "b"});
    ASSERT_TRUE(assets->Atlases().Load("Common/Common.png"));
    auto b = assets->Atlases().Find("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->atlas, "Common/Common.png");
    EXPECT_EQ(b->Size(), glm::vec2(16, 16));
    // Sprite "b" covers x from 16 to 32 on a page 64 wide: 16 / 64 = 0.25 is its left edge and 32
    // / 64 = 0.5 its right edge, so z is an edge and not a width.
    EXPECT_FLOAT_EQ(b->uv.x, 0.25f);
    EXPECT_FLOAT_EQ(b->uv.z, 0.5f);
    EXPECT_FLOAT_EQ(b->uv.w, 0.5f);
    EXPECT_EQ(b->pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(b->border.left, 4);
    // The border is written as 4, 5, 6, 7 with left first and top last.
    EXPECT_FLOAT_EQ(b->border.top, 7);
    // Both sprites point to one page texture, hence the single live upload.
    EXPECT_EQ(assets->Atlases().Find("a")->texture, b->texture);
    EXPECT_EQ(uploader->LiveCount(), 1);
}

TEST_F(AssetsTest, AtlasesAreCountedAndTheLastUnloadDropsTheirNames) {
    WriteAtlas("Common/Common.png", {"a"});
    auto& atlases = assets->Atlases();
    ASSERT_TRUE(atlases.Load("Common/Common.png"));
    // The second load raises the count without uploading the page again.
    ASSERT_TRUE(atlases.Load("Common/Common.png"));
    EXPECT_EQ(atlases.References("Common/Common.png"), 2);
    EXPECT_EQ(uploader->LiveCount(), 1);
    atlases.Unload("Common/Common.png");
    // One reference is left, so the names must still resolve.
    EXPECT_TRUE(atlases.TryFind("a"));
    atlases.Unload("Common/Common.png");
    atlases.Unload("Common/Common.png");  // one too many is ignored
    EXPECT_FALSE(atlases.TryFind("a"));
    EXPECT_EQ(atlases.References("Common/Common.png"), 0);
    EXPECT_EQ(uploader->LiveCount(), 0);
}

TEST_F(AssetsTest, UnloadingANewerAtlasRestoresTheShadowedName) {
    WriteAtlas("Old.png", {"icon", "old"});
    WriteAtlas("New.png", {"icon"});
    auto& atlases = assets->Atlases();
    ASSERT_TRUE(atlases.Load("Old.png"));
    ASSERT_TRUE(atlases.Load("New.png"));
    // When two atlases share a sprite name, the one loaded last answers for it; the older entry
    // stays underneath and comes back when the newer atlas goes.
    EXPECT_EQ(atlases.Find("icon")->atlas, "New.png");
    atlases.Unload("New.png");
    ASSERT_TRUE(atlases.TryFind("icon"));
    EXPECT_EQ(atlases.Find("icon")->atlas, "Old.png");
    // Unloading the older one first leaves the newer one in charge.
    ASSERT_TRUE(atlases.Load("New.png"));
    atlases.Unload("Old.png");
    EXPECT_EQ(atlases.Find("icon")->atlas, "New.png");
    EXPECT_FALSE(atlases.TryFind("old"));
}

TEST_F(AssetsTest, AShownSpriteKeepsItsPageAliveAfterTheAtlasIsGone) {
    WriteAtlas("Common/Common.png", {"a"});
    ASSERT_TRUE(assets->Atlases().Load("Common/Common.png"));
    SpritePtr shown = assets->Atlases().Find("a");
    assets->Atlases().Unload("Common/Common.png");
    EXPECT_EQ(uploader->LiveCount(), 1);
    EXPECT_GT(shown->texture->Id(), 0u);
    // The sprite was the last holder of the page, so dropping it frees the texture at once.
    shown.reset();
    EXPECT_EQ(uploader->LiveCount(), 0);
}

TEST_F(AssetsTest, MissingAndBrokenContentIsReportedWithItsAddress) {
    Write("Broken.atlas.json", "{ not json");
    // A readable description whose page does not exist: the problem must name the page, not the
    // description.
    Write("NoPage.atlas.json", R"({"pages":["NoPage.png"],"sprites":[]})");
    Write("BadPage.png", "\x89PNG broken");
    Write("BadPage.atlas.json", R"({"pages":["BadPage.png"],"sprites":[]})");
    struct Case {
        std::string address;
        ProblemKind kind;
        std::string where;
    } cases[] = {
        {"Missing.png", ProblemKind::MissingAsset, "Missing.png"},
        {"Broken.png", ProblemKind::BadContent, "Broken.atlas.json"},
        {"NoPage.png", ProblemKind::MissingAsset, "NoPage.png"},
        {"BadPage.png", ProblemKind::BadContent, "BadPage.png"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the count of one shows that a failed load reports once
        // and not again at a later stage.
        ProblemCapture capture;
        EXPECT_FALSE(assets->Atlases().Load(c.address)) << c.address;
        ASSERT_EQ(capture.problems.size(), 1u) << c.address;
        EXPECT_EQ(capture.problems[0].kind, c.kind) << c.address;
        EXPECT_EQ(capture.problems[0].where, c.where) << c.address;
        // A failed load must leave no reference behind, or a later load could take the atlas for
        // present.
        EXPECT_EQ(assets->Atlases().References(c.address), 0);
    }
    ProblemCapture capture;
    // The second argument says where the sprite was asked for, and the report carries it as its
    // place.
    EXPECT_FALSE(assets->Atlases().Find("nothing", "Alert/Popup.xml:12"));
    ASSERT_EQ(capture.problems.size(), 1u);
    EXPECT_EQ(capture.problems[0].where, "Alert/Popup.xml:12");
    EXPECT_NE(capture.problems[0].message.find("'nothing'"), std::string::npos);
    // TryFind is the quiet lookup: the problem count stays at 1 after it.
    EXPECT_FALSE(assets->Atlases().TryFind("nothing"));
    EXPECT_EQ(capture.problems.size(), 1u);
}

TEST_F(AssetsTest, AddressesNeverLeaveTheirRoot) {
    Write("Configs/Game/GameCfg.json", "{}");
    EXPECT_TRUE(assets->Exists("Configs/Game/GameCfg.json"));
    // Some of these would lead to the file that exists, such as the one going up and back into
    // Configs, the one with a doubled slash and the one starting with "./". They are refused all
    // the same: a file has one accepted spelling.
    for (const char* bad : {"", "/etc/passwd", "../x", "Configs/../Configs/Game/GameCfg.json",
                            "Configs//Game/GameCfg.json", "Configs\\Game", "./Configs/Game/GameCfg.json"}) {
        EXPECT_FALSE(assets->Exists(bad)) << bad;
    }
    EXPECT_EQ(assets->List("Configs"), std::vector<std::string>{"Configs/Game/GameCfg.json"});
    EXPECT_TRUE(assets->List("..").empty());
}

TEST_F(AssetsTest, LaterRootsFillInWhatEarlierOnesLack) {
    // This folder lies inside the first root, but "only.txt" is not at the first root's top level,
    // so it can be found by that address through the second root alone.
    auto second = root / "second";
    std::filesystem::create_directories(second);
    std::ofstream(second / "only.txt") << "second";
    Write("both.txt", "first");
    std::ofstream(second / "both.txt") << "second";
    Assets two(AssetsSettings{{root, second}, uploader});
    // Both roots hold this file, and the earlier root wins.
    EXPECT_EQ(two.LoadText("both.txt"), "first");
    EXPECT_EQ(two.LoadText("only.txt"), "second");
}

TEST_F(AssetsTest, WebpPicturesDecodeOnceWhileHeld) {
    WriteWebp("Webp/Title/En.bytes", 5, 3);
    auto first = assets->LoadTexture("Webp/Title/En.bytes");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 5);
    EXPECT_EQ(first->Height(), 3);
    // The same texture object comes back, not an equal copy, as long as someone holds it.
    EXPECT_EQ(assets->LoadTexture("Webp/Title/En.bytes"), first);
    EXPECT_EQ(uploader->LiveCount(), 1);
    first.reset();
    // The assets remember the texture without keeping it alive, so the caller's release is enough
    // to free it.
    EXPECT_EQ(uploader->LiveCount(), 0);

    Write("Webp/Bad.bytes", "RIFF\x10\0\0\0WEBPVP8 garbage");
    ProblemCapture capture;
    EXPECT_FALSE(assets->LoadTexture("Webp/Bad.bytes"));
    ASSERT_EQ(capture.problems.size(), 1u);
    EXPECT_EQ(capture.problems[0].kind, ProblemKind::BadContent);
}

TEST_F(AssetsTest, DecodedPixelsMatchTheSource) {
    WriteWebp("a.bytes", 4, 2);
    WritePng("a.png", 4, 2);
    // The decoder gets bytes and no file name, so it tells WebP from PNG by the content.
    auto webp = DecodeImage(*assets->LoadBytes("a.bytes"));
    auto png = DecodeImage(*assets->LoadBytes("a.png"));
    ASSERT_TRUE(webp && png);
    EXPECT_EQ(webp->rgba, Pixels(4, 2));
    EXPECT_EQ(png->rgba, Pixels(4, 2));
    std::string error;
    // The length of 6 leaves out the closing zero of the literal.
    EXPECT_FALSE(DecodeImage(std::as_bytes(std::span("GIF89a", 6)), &error));
    EXPECT_FALSE(error.empty());
}

// A room keeps the handles of its picture loads until the last picture is in, and a decoded picture of a room's
// size takes 48 MB: once its texture is made, nothing of the load may hold the pixels, uploaded or cancelled.
TEST_F(AssetsTest, ALoadHeldAfterItsUploadKeepsNoDecodedPixels) {
    constexpr int kWidth = 4096, kHeight = 3072;
    constexpr std::size_t kDecoded = std::size_t{kWidth} * kHeight * 4;
    {
        // One flat value makes the encoded file tiny, and the block frees this 48 MB source before
        // the first measurement, so neither blurs the comparison.
        const std::vector<std::uint8_t> flat(kDecoded, 200);
        std::uint8_t* out = nullptr;
        const std::size_t size = WebPEncodeLosslessRGBA(flat.data(), kWidth, kHeight, kWidth * 4, &out);
        ASSERT_GT(size, 0u);
        Write("Webp/Room/Bg.bytes", std::string_view(reinterpret_cast<const char*>(out), size));
        WebPFree(out);
    }
    const std::size_t before = LargeBlockBytes();
    TexturePtr picture;
    // Both handles stay in variables past the measurement on purpose: the check is about what a
    // held load still keeps.
    auto uploaded = assets->LoadTextureAsync("Webp/Room/Bg.bytes", [&](TexturePtr t) { picture = std::move(t); });
    auto cancelled = assets->LoadTextureAsync("Webp/Room/Bg.bytes", [](TexturePtr) {});
    cancelled->Cancel();
    assets->Finish();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), kWidth);
    EXPECT_TRUE(uploaded->IsDone());
    // A cancelled load also counts as done once Finish has returned.
    EXPECT_TRUE(cancelled->IsDone());
    // The limit is 12 MB over the start: one kept copy would add 48 MB and fail, while small
    // unrelated allocations pass.
    EXPECT_LT(LargeBlockBytes(), before + kDecoded / 4) << "a decoded copy is still held";
}

TEST_F(AssetsTest, BackgroundLoadsCompleteOnUpdateAndCancelledOnesNever) {
    Write("a.txt", "alpha");
    WriteWebp("p.bytes", 2, 2);
    std::optional<std::vector<std::byte>> got;
    TexturePtr picture;
    bool cancelledRan = false;
    auto a = assets->LoadBytesAsync("a.txt", [&](auto bytes) { got = std::move(bytes); });
    auto p = assets->LoadTextureAsync("p.bytes", [&](TexturePtr t) { picture = std::move(t); });
    auto c = assets->LoadBytesAsync("a.txt", [&](auto) { cancelledRan = true; });
    // Cancelled before Finish, which is where the callbacks run, so this one must never be called.
    c->Cancel();
    assets->Finish();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->size(), 5u);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 2);
    EXPECT_TRUE(a->IsDone());
    EXPECT_FALSE(cancelledRan);
    EXPECT_TRUE(c->IsCancelled());

    ProblemCapture capture;
    bool missingRan = false;
    // The returned handle is dropped at once, yet the callback still runs. For a missing file it
    // receives an empty optional, and the flag is set just in that case.
    assets->LoadBytesAsync("none.txt", [&](auto bytes) { missingRan = !bytes.has_value(); });
    assets->Finish();
    EXPECT_TRUE(missingRan);
    ASSERT_EQ(capture.problems.size(), 1u);
    EXPECT_EQ(capture.problems[0].where, "none.txt");
}

}  // namespace
}  // namespace lb
