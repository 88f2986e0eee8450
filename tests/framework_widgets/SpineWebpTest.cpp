/*
 * Checks that SpineWebp makes a skeleton draw its atlas pages from packaged WebP pictures, which
 * skeletons share through VTWebpTextureCache. The fixture writes the atlas, its PNG pages and the
 * pictures to disk, then Hero builds a skeleton and prepares its textures. The tests compare the
 * name of the texture drawn for each page and the cache's reference counts, and delete picture
 * files to tell a cached picture from one read again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/skeleton/SpineWebp.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/ui/VTRawImageWebp.h"
#include "framework_ui/AtlasFixture.h"
#include "support/ProblemCounter.h"

namespace lb {
namespace {

// A hero skeleton on a two-page atlas ("Anim/Hero.png", "Anim/Hero_2.png"), whose pages are also packaged
// as WebP pictures beside each other.
class SpineWebpTest : public test::AtlasFixture {
  protected:
    static constexpr const char* kMain = "Spine/Webp/Hero.webp.bytes";
    static constexpr const char* kSecond = "Spine/Webp/Hero_2.webp.bytes";

    SpineWebpTest() {
        std::filesystem::create_directories(root / "Anim");
        for (const char* page : {"Anim/Hero.png", "Anim/Hero_2.png"}) {
            FramePixels pixels{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 200)};
            std::ofstream(root / page, std::ios::binary) << EncodePng(pixels);
        }
        // The two sprites lie on different pages, so the sprites given to Hero decide which pages
        // its skeleton uses.
        std::ofstream(root / "Anim/Hero.atlas.json") << R"({"pages":["Hero.png","Hero_2.png"],"sprites":[
            {"name":"Hero-Body","page":0,"rect":[0,0,16,16]},{"name":"Hero-Hat","page":1,"rect":[0,0,16,16]}]})";
        WriteWebp(kMain);
        WriteWebp(kSecond);
    }

    // A skeleton whose bones show the given sprites, with a packaged-page component over it.
    SkeletonGraphic& Hero(const std::vector<const char*>& sprites, bool keep = false) {
        // The atlas has to be loaded first, because the bones below look their sprites up by name.
        EXPECT_TRUE(assets.Atlases().Load("Anim/Hero.png"));
        auto data = std::make_shared<SkeletonData>();
        for (const char* sprite : sprites) {
            BoneData bone;
            bone.name = sprite;
            bone.sprite = assets.Atlases().Find(sprite);
            data->bones.push_back(bone);
        }
        Object& o = w.world.CreateObject("Hero");
        o.SetParent(&ui, false);
        auto& skeleton = o.Add<SkeletonGraphic>();
        skeleton.SetData(data);
        auto& pages = o.Add<SpineWebp>();
        // The address and the keep flag must be in place before PrepareTextures, which takes the
        // pictures. Auto init is switched off so that this explicit call is the one that does it.
        pages.SetMainTexAddr(kMain);
        pages.SetCache(keep);
        pages.SetAutoInit(false);
        o.Add<VTSkeletonGraphic>().PrepareTextures();
        return skeleton;
    }

    static std::string Drawn(const SkeletonGraphic& skeleton, std::size_t page) {
        // The index counts the pages this skeleton uses, not those of the atlas: for a skeleton
        // showing only the hat, page 0 is Hero_2.png. An index past the end throws, and a page
        // with no texture gives an empty name.
        const Texture* texture = skeleton.DrawnTexture(skeleton.Pages().at(page).get());
        return texture ? texture->Name() : "";
    }
};

TEST_F(SpineWebpTest, EachPageDrawsFromItsPictureSharedAndGivenBackWithTheLastSkeleton) {
    auto* cache = VTWebpTextureCache::Instance();
    SkeletonGraphic& first = Hero({"Hero-Body", "Hero-Hat"});
    EXPECT_EQ(Drawn(first, 0), kMain);
    EXPECT_EQ(Drawn(first, 1), kSecond);
    EXPECT_TRUE(first.GetObject().Get<SpineWebp>()->LoadCompleted());
    first.GetObject().Get<VTSkeletonGraphic>()->PrepareTextures();  // a re-skinned skeleton takes nothing new

    SkeletonGraphic& second = Hero({"Hero-Body", "Hero-Hat"});
    Object& copy = second.GetObject().Clone(&ui);
    EXPECT_EQ(Drawn(*copy.Get<SkeletonGraphic>(), 1), kSecond);
    // One reference each for the first, the second and the copy. The clone counts as a user of its
    // own, while the repeated PrepareTextures on the first added none.
    EXPECT_EQ(cache->References(kMain), 3);
    EXPECT_EQ(cache->References(kSecond), 3);

    first.GetObject().Destroy();
    copy.Destroy();
    // The counts are read after a frame, once the destroyed objects have given their pictures
    // back: 3 - 2 = 1.
    Frames(1);
    EXPECT_EQ(cache->References(kMain), 1);
    second.GetObject().Destroy();
    Frames(1);
    EXPECT_FALSE(cache->Contains(kMain));
    EXPECT_FALSE(cache->Contains(kSecond));
}

TEST_F(SpineWebpTest, OnePageTakesTheMainPictureAndPagesWithoutOneKeepTheirAtlas) {
    SkeletonGraphic& hatOnly = Hero({"Hero-Hat"});  // its only page is the atlas's second
    EXPECT_EQ(Drawn(hatOnly, 0), kMain);

    // The hat-only skeleton took just the main picture, so the second is not cached yet. With its
    // file gone, the second page has to fall back to the atlas texture.
    std::filesystem::remove(root / kSecond);
    SkeletonGraphic& both = Hero({"Hero-Body", "Hero-Hat"});
    EXPECT_EQ(Drawn(both, 0), kMain);
    EXPECT_EQ(Drawn(both, 1), "Anim/Hero_2.png");

    // Living skeletons still hold the main picture, so a new one must get it without the file and
    // without a reported problem.
    std::filesystem::remove(root / kMain);
    EXPECT_EQ(test::CountProblems([&] { EXPECT_EQ(Drawn(Hero({"Hero-Body"}), 0), kMain); }), 0)
        << "a cached picture is read again";
}

TEST_F(SpineWebpTest, KeptPicturesOutliveTheSkeletonForTheNextOne) {
    auto* cache = VTWebpTextureCache::Instance();
    SkeletonGraphic& kept = Hero({"Hero-Body", "Hero-Hat"}, true);
    kept.GetObject().Destroy();
    Frames(1);
    // The skeleton is gone, so the one reference left is the one kept by SetCache(true).
    EXPECT_EQ(cache->References(kMain), 1);
    std::filesystem::remove(root / kMain);  // the next skeleton takes the cached picture without reading
    EXPECT_EQ(Drawn(Hero({"Hero-Body", "Hero-Hat"}), 0), kMain);
}

// A new skeleton set on the object (a re-skinned pooled effect) gets its pages when the check runs.
TEST_F(SpineWebpTest, TheLoopingCheckAppliesThePagesOfANewSkeleton) {
    SkeletonGraphic& skeleton = Hero({"Hero-Body"});
    auto* pages = skeleton.GetObject().Get<SpineWebp>();
    pages->StartLoopCheckMaterials();
    Frames(1);
    // The change is made on a copy, so the skeleton is handed new data and the data it already
    // holds stays as it was.
    auto data = std::make_shared<SkeletonData>(*skeleton.Data());
    data->bones.front().sprite = assets.Atlases().Find("Hero-Hat");
    // The hat bone now comes first and the body second, which also reverses the order of the
    // skeleton's pages.
    data->bones.push_back(data->bones.front());
    data->bones.back().name = "Body";
    data->bones.back().sprite = assets.Atlases().Find("Hero-Body");
    skeleton.SetData(data);
    Frames(1);
    // Pictures follow the atlas page and not the position in the list: with both pages in use, the
    // hat's page gets the second picture although it is listed first.
    EXPECT_EQ(Drawn(skeleton, 0), kSecond);
    EXPECT_EQ(Drawn(skeleton, 1), kMain);
}

}  // namespace
}  // namespace lb
