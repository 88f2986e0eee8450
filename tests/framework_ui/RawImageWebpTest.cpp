/*
 * Checks how WebP pictures are loaded, replaced and reference-counted across picture nodes, popups
 * and a button that holds pictures ahead of its popup. Loads requested through the fixture stay
 * pending until Finish runs them to their end, which lets a test replace one under way. The shared
 * texture cache's reference counts then show who still holds what.
 */
#include "framework/ui/PopupPictures.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTRawImageWebp.h"
#include "framework_ui/AtlasFixture.h"
#include "support/ProblemCounter.h"

namespace lb {
namespace {

class RawImageWebpTest : public test::AtlasFixture {
  protected:
    static constexpr const char* kFirst = "Webp/LoadingSceneBg/1.bytes";
    static constexpr const char* kSecond = "Webp/LoadingSceneBg/2.bytes";
    static constexpr const char* kThird = "Webp/LoadingSceneBg/3.bytes";
};

TEST_F(RawImageWebpTest, AFailedLoadNeverHidesTheNextPictureAndEveryReloadDropsTheLoadUnderWay) {
    // This second holder keeps the first picture cached throughout, so reloading it on the other
    // node needs no load.
    auto& keeper = VTRawImageWebp::Create("Keeper", &ui);
    keeper.ReloadWebpTextureSync(kFirst);
    auto& node = VTRawImageWebp::Create("Picture", &ui);
    node.SetLocalOpacity(0.8f);

    // The missing address reports a problem; CountProblems takes it in, and its count is not
    // checked here.
    test::CountProblems([&] {
        node.ReloadWebpTexture("Webp/Missing.bytes");
        assets.Finish();
    });
    // A failed load hides the node through its opacity, while the local value of 0.8 is remembered
    // for the next picture that arrives.
    EXPECT_FLOAT_EQ(node.Opacity(), 0.0f);
    node.ReloadWebpTexture(kFirst);  // cached: shows at once, at its own opacity
    EXPECT_NE(node.Texture(), nullptr);
    EXPECT_FLOAT_EQ(node.Opacity(), 0.8f);

    auto* cache = VTWebpTextureCache::Instance();
    // The first pass replaces the pending load by a cached picture, the second by a synchronous
    // load. In both, Finish gives the dropped load its chance to arrive late.
    for (bool synchronous : {false, true}) {
        node.ReloadWebpTexture(kSecond);  // under way ...
        if (synchronous) {
            node.ReloadWebpTextureSync(kThird);
        } else {
            node.ReloadWebpTexture(kFirst);  // ... and replaced by a cached picture
        }
        assets.Finish();
        Frames(1);
        EXPECT_EQ(node.WebpAssetKey(), synchronous ? kThird : kFirst);
        EXPECT_FALSE(cache->Contains(kSecond)) << "the old address's picture arrived late";
        EXPECT_FLOAT_EQ(node.Opacity(), 0.8f);
    }
    EXPECT_EQ(cache->References(kThird), 1);
    EXPECT_EQ(cache->References(kFirst), 1);  // the keeper's
}

TEST_F(RawImageWebpTest, APopupShowsTheTemplatesPictureAtTheNodesOwnSize) {
    auto& popup = ui.AddChild("Popup").Add<VTAlertBase>();
    // The shadow layer is added before Init, and the container is asked for only afterwards.
    popup.GetObject().AddChild(VTAlertBase::kShadowLayer).Add<VTImage>();
    popup.Init();
    auto& picture = VTRawImageWebp::Create("Title", &popup.Container()->GetObject());
    picture.GetObject().SetSizeDelta({300, 100});
    picture.SetWebpAsset(kFirst);
    popup.LoadWebpTexture("Missing");  // no such child: nothing
    popup.LoadWebpTexture("Title");
    ASSERT_NE(picture.Texture(), nullptr);
    // The picture's pixel size must not replace the size set on the node.
    EXPECT_EQ(picture.GetObject().SizeDelta(), glm::vec2(300, 100));
    auto* cache = VTWebpTextureCache::Instance();
    popup.LoadWebpTexture("Title");  // already shown: no second reference
    EXPECT_EQ(cache->References(kFirst), 1);
    picture.GetObject().Destroy();
    Frames(1);
    EXPECT_EQ(cache->References(kFirst), 0);
}

TEST_F(RawImageWebpTest, AButtonHoldsItsPopupsPicturesOnceAndGivesBackOnlyWhatItTookWhenItEnds) {
    LoadSprites({{"Dot", 8, 8}});  // the catalogue's own reference
    auto* cache = VTWebpTextureCache::Instance();
    auto& button = ui.AddChild("Button");
    test::CountProblems([&] { button.Add<PopupPictures>().Hold({kAtlas}, {kFirst, "Webp/Missing.bytes"}); });
    button.GetOrAdd<PopupPictures>().Hold({kAtlas}, {kFirst});  // held already: no second reference
    EXPECT_EQ(cache->References(kFirst), 1);
    // One reference is from LoadSprites, the other from the button, which counts once although
    // Hold ran twice.
    EXPECT_EQ(assets.Atlases().References(kAtlas), 2);

    // The popup finds the picture in memory, the very texture, without a load of its own.
    auto& picture = VTRawImageWebp::Create("Picture", &ui);
    const TexturePtr held = cache->GetWebpTexture(kFirst);
    // Gives back the reference taken by the line above, leaving the button's; the pointer is kept
    // for comparing the texture's identity.
    cache->UnloadWebpTexture(kFirst);
    picture.ReloadWebpTexture(kFirst);
    EXPECT_EQ(picture.Texture(), held);
    EXPECT_EQ(cache->References(kFirst), 2);

    button.Destroy();
    // Destroyed objects give back their references when the frame runs, not inside Destroy.
    Frames(1);
    EXPECT_EQ(cache->References(kFirst), 1) << "the popup's own reference outlives the button";
    EXPECT_EQ(assets.Atlases().References(kAtlas), 1);
    picture.GetObject().Destroy();
    Frames(1);
    EXPECT_FALSE(cache->Contains(kFirst));
}

}  // namespace
}  // namespace lb
