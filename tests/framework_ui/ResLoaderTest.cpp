/*
 * Checks who owns sprite atlases and templates, mostly by counting references. Atlas tests write
 * small real atlases into a temporary folder and load them through VTResLoader, which holds at
 * most one reference for each address, while the installed VTSpriteAtlasCache finds sprites by
 * name and holds the common set. Loaders hand their holdings from scene to scene or give them back
 * when they end. The last tests cover cached templates, their instances and the packaged
 * catalogue.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/template/TemplateLoader.h"
#include "framework/assets/AddressableRes.h"
#include "framework/assets/VTAddressableUtil.h"
#include "framework/assets/VTResLoader.h"
#include "framework/assets/VTSpriteAtlasCache.h"
#include "framework/scenes/SceneParam.h"
#include "framework/ui/VTAlertBase.h"
#include "support/ProblemCounter.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

// A catalogue of its own, in a temporary folder: atlases X, Y, Z and a common kit, each of named sprites.
class ResLoaderFixture : public ::testing::Test {
  protected:
    static constexpr const char* X = "Res/X.png";
    static constexpr const char* Y = "Res/Y.png";
    static constexpr const char* Z = "Res/Z.png";
    static constexpr const char* kKit = "ui/Kit.png";

    // The members are already built when this body runs, so the assets start over a folder that is
    // still empty; the atlases are found because they are written before the first load.
    ResLoaderFixture() {
        // X and Y both contain a sprite named "icon", which the test of older and newer atlases
        // relies on.
        WriteAtlas(X, {"x", "icon"});
        WriteAtlas(Y, {"y", "icon"});
        WriteAtlas(Z, {"z"});
        WriteAtlas(kKit, {"kit"});
        Assets::SetInstance(&assets);
        VTSpriteAtlasCache::SetInstance(&cache);
    }
    ~ResLoaderFixture() override {
        // The instances are cleared while the members they point to still exist; the folder goes
        // last.
        VTSpriteAtlasCache::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
        std::filesystem::remove_all(root);
    }

    // Writes an opaque white page and the JSON index beside it. Sprites are 8 by 8 and stand side
    // by side, so {"x", "icon"} gives the rectangles [0,0,8,8] and [8,0,8,8]. The page is 64 wide,
    // which leaves room for eight names.
    void WriteAtlas(const std::string& address, const std::vector<std::string>& names) {
        const std::filesystem::path png = root / address;
        std::filesystem::create_directories(png.parent_path());
        FramePixels page{64, 16, std::vector<std::uint8_t>(64 * 16 * 4, 255)};
        std::ofstream(png, std::ios::binary) << EncodePng(page);
        std::string json = R"({"pages":[")" + png.filename().string() + R"("],"sprites":[)";
        for (std::size_t i = 0; i < names.size(); ++i) {
            json += (i ? "," : "") + std::string(R"({"name":")") + names[i] + R"(","rect":[)" + std::to_string(i * 8) +
                    ",0,8,8]}";
        }
        std::ofstream(root / AtlasIndexAddress(address)) << json + "]}";
    }
    int Refs(const char* address) const { return assets.Atlases().References(address); }

    // Process id and test name keep parallel runs apart. Declared before the assets, whose
    // initialiser reads it.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("lb-resloader-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Assets assets{AssetsSettings{{root}, nullptr}};
    VTSpriteAtlasCache cache;
};

TEST_F(ResLoaderFixture, LoadersCountOneReferenceEachAndTheCommonSetStays) {
    VTResLoader popup;
    popup.LoadSpriteAtlasAsset(kKit);  // also in the common set, taken on the cache's first use
    popup.LoadSpriteAtlasAsset(X);
    popup.LoadSpriteAtlasAsset(X);
    // One reference is the loader's and one the cache's; loading X twice still counts once.
    EXPECT_EQ(Refs(kKit), 2);
    EXPECT_EQ(Refs(X), 1);
    EXPECT_EQ(popup.LoadedAtlas(), (std::vector<std::string>{kKit, X}));

    popup.UnloadSpriteAtlasAsset(Y);  // not this loader's: nothing to give back
    EXPECT_EQ(Refs(X), 1);
    popup.UnloadAllRes();
    // The cache's own reference remains, so the kit's sprite can still be found below.
    EXPECT_EQ(Refs(kKit), 1);
    EXPECT_EQ(Refs(X), 0);
    EXPECT_TRUE(popup.LoadedAtlas().empty());
    EXPECT_NE(cache.GetSpriteAtlas("kit"), nullptr);
    popup.UnloadAllRes();  // twice gives nothing back twice
    EXPECT_EQ(Refs(kKit), 1);
}

TEST_F(ResLoaderFixture, TheNextSceneTakesTheAtlasesOverWithoutReloadingThem) {
    auto leaving = std::make_shared<VTResLoader>();
    leaving->LoadSpriteAtlasAsset(X);
    leaving->LoadSpriteAtlasAsset(Y);
    SceneParamRoom param(MainSource::Room, leaving);

    VTResLoader next;
    // Takes over the addresses with their references, so no count passes through zero and nothing
    // is reloaded. Loading Y afterwards finds it held already and adds no reference.
    next.DidLoad(param.ResLoader.get());
    next.LoadSpriteAtlasAsset(Y);
    next.LoadSpriteAtlasAsset(Z);
    EXPECT_EQ(Refs(X), 1);
    EXPECT_EQ(Refs(Y), 1);
    EXPECT_EQ(Refs(Z), 1);
    EXPECT_EQ(next.LoadedAtlas(), (std::vector<std::string>{X, Y, Z}));
    // The leaving scene holds nothing any more, so its end cannot release what the next scene uses.
    EXPECT_TRUE(leaving->LoadedAtlas().empty());
    leaving->UnloadAllRes();
    EXPECT_EQ(Refs(Y), 1);

    VTResLoader both;  // an address both hold: one reference each, the surplus given back
    both.LoadSpriteAtlasAsset(X);
    // Here both loaders hold X. Merging them gives one of the two references back, and passing
    // null changes nothing.
    EXPECT_EQ(Refs(X), 2);
    both.DidLoad(&next);
    both.DidLoad(nullptr);
    EXPECT_EQ(Refs(X), 1);
    both.UnloadAllRes();
    EXPECT_EQ(Refs(X) + Refs(Y) + Refs(Z), 0);
}

TEST_F(ResLoaderFixture, TheCommonSetDecodesInTheBackgroundAndIsTakenOnce) {
    cache.PrefetchCommonSpriteAtlasAssets();
    EXPECT_TRUE(cache.IsPrefetching());
    // Prefetching alone takes no reference; that happens when the last page is in.
    EXPECT_EQ(Refs(kKit), 0);
    assets.Finish();  // the last page arrives
    EXPECT_FALSE(cache.IsPrefetching());
    EXPECT_TRUE(cache.DidLoadCommonAssets());
    EXPECT_EQ(Refs(kKit), 1);

    // Used before its pages arrived: taken at once, and not a second time when they come.
    VTSpriteAtlasCache early;
    // A second cache over the same assets takes its own reference to the kit, hence 2 from here
    // on.
    VTSpriteAtlasCache::SetInstance(&early);
    early.PrefetchCommonSpriteAtlasAssets();
    EXPECT_NE(early.GetSpriteAtlas("kit"), nullptr);
    EXPECT_EQ(Refs(kKit), 2);
    assets.Finish();
    EXPECT_EQ(Refs(kKit), 2);
    // The local cache dies with this test, so the fixture's is installed again before that.
    VTSpriteAtlasCache::SetInstance(&cache);

    {
        // This cache would have added a third reference had its pending load still reached it.
        VTSpriteAtlasCache leaving;  // gone before its pages arrive: they find no one
        leaving.PrefetchCommonSpriteAtlasAssets();
    }
    assets.Finish();
    EXPECT_EQ(Refs(kKit), 2);
}

TEST_F(ResLoaderFixture, AMissingAtlasIsListedButNeverReleasesAnotherHoldersReference) {
    VTResLoader loader;
    EXPECT_EQ(test::CountProblems([&] { loader.LoadSpriteAtlasAsset("Res/Missing.png"); }), 1);
    // The address is listed even though the load failed, so being listed does not mean holding a
    // reference.
    EXPECT_EQ(loader.LoadedAtlas(), std::vector<std::string>{"Res/Missing.png"});
    loader.UnloadAllRes();

    // Listed after a failed load, then loaded by someone else: the loader still owns nothing of it.
    VTResLoader early;
    test::CountProblems([&] { early.LoadSpriteAtlasAsset("Res/Late.png"); });
    WriteAtlas("Res/Late.png", {"late"});
    VTResLoader other;
    other.LoadSpriteAtlasAsset("Res/Late.png");
    // Were this to release by the list alone, the count would fall to 0 and take the atlas from
    // the other loader.
    early.UnloadAllRes();
    EXPECT_EQ(assets.Atlases().References("Res/Late.png"), 1);
    EXPECT_EQ(test::CountProblems([&] { EXPECT_EQ(cache.GetSpriteAtlas("nothing"), nullptr); }), 1);
}

TEST_F(ResLoaderFixture, UnloadingTheNewerAtlasShowsTheOlderSpriteAgain) {
    VTResLoader a;
    VTResLoader b;
    a.LoadSpriteAtlasAsset(X);
    b.LoadSpriteAtlasAsset(Y);
    // When two loaded atlases share a sprite name, the one loaded later wins; the earlier one must
    // stay known so that it can come back.
    EXPECT_EQ(cache.GetSpriteAtlas("icon")->atlas, Y);
    b.UnloadAllRes();
    ASSERT_NE(cache.GetSpriteAtlas("icon"), nullptr);
    EXPECT_EQ(cache.GetSpriteAtlas("icon")->atlas, X);
    {
        VTResLoader scoped;  // a loader that goes gives back what it holds
        scoped.LoadSpriteAtlasAsset(Z);
    }
    EXPECT_EQ(Refs(Z), 0);
}

TEST_F(ResLoaderFixture, APopupReleasesItsAtlasesWhenItEnds) {
    test::ScopedWorld w;
    auto& popup = w.world.CreateObject("Popup").Add<VTAlertBase>();
    popup.LoadSpriteAtlas(X);
    popup.LoadSpriteAtlas(X);
    EXPECT_EQ(Refs(X), 1);
    popup.GetObject().Destroy();
    // A tick of zero seconds is enough to end the destroyed popup and, with it, its hold on the
    // atlas.
    w.world.Tick(0.0f);
    EXPECT_EQ(Refs(X), 0);
}

TEST(AddressableUtilTest, CachedTemplatesAreBuiltOnceAndInstancesEndOneWay) {
    test::ScopedWorld w;
    // The loader reads its templates from this function, so no files are needed; an address it
    // does not know yields no text.
    TemplateLoader loader([](std::string_view address) -> std::optional<std::string> {
        if (address == "Kit/Coin.prefab") {
            return R"(<node name="Coin"><node name="Icon"/></node>)";
        }
        return std::nullopt;
    });
    TemplateLoader::SetInstance(&loader);
    // Without caching, each call builds a new object and leaves nothing behind in the cache.
    Object* once = VTAddressableUtil::LoadPrefab("Kit/Coin.prefab", false);
    Object* again = VTAddressableUtil::LoadPrefab("Kit/Coin.prefab", false);
    ASSERT_NE(once, nullptr);
    EXPECT_NE(once, again);
    EXPECT_FALSE(VTAddressableUtil::IsPrefabCached("Kit/Coin.prefab"));
    Object* cached = VTAddressableUtil::LoadPrefab("Kit/Coin.prefab", true);
    EXPECT_EQ(VTAddressableUtil::LoadPrefab("Kit/Coin.prefab", true), cached);
    EXPECT_FALSE(cached->ActiveInHierarchy());  // a template kept for copying never runs
    VTAddressableUtil::UnloadPrefab("Kit/Coin.prefab");
    EXPECT_FALSE(VTAddressableUtil::IsPrefabCached("Kit/Coin.prefab"));
    EXPECT_EQ(test::CountProblems([] { EXPECT_EQ(VTAddressableUtil::LoadPrefab("Kit/None.prefab", true), nullptr); }),
              1);

    Object* coin = VTAddressableUtil::InstantiatePrefab("Kit/Coin.prefab");
    ASSERT_NE(coin, nullptr);
    // An instance carries a component with the address it was made from; the plain object below
    // has none and is released the same way.
    EXPECT_EQ(coin->Get<AddressableInstance>()->Address(), "Kit/Coin.prefab");
    VTAddressableUtil::ReleasePrefab(coin);
    Object& plain = w.world.CreateObject("Plain");
    VTAddressableUtil::ReleasePrefab(&plain);  // not made from a template: ended all the same
    VTAddressableUtil::ReleasePrefab(nullptr);
    // Release marks the objects as dying but does not free them on the spot, so the pointers can
    // still be read here.
    EXPECT_TRUE(coin->IsDying());
    EXPECT_TRUE(plain.IsDying());
    TemplateLoader::SetInstance(nullptr);
}

TEST(AddressableResTest, EveryCataloguedTemplateIsPackaged) {
    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    Assets::SetInstance(&assets);
    for (const char* address : AddressableRes::kTemplates) {
        EXPECT_TRUE(VTAddressableUtil::IsExist(address)) << address;
    }
    // An empty address counts as missing instead of matching the root folder.
    EXPECT_FALSE(VTAddressableUtil::IsExist(""));
    EXPECT_FALSE(VTAddressableUtil::LoadText("Alert/None.prefab"));  // silently nothing
    Assets::SetInstance(nullptr);
}

}  // namespace
}  // namespace lb
