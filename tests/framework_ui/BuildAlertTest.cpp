/*
 * Builds popups from templates through BuildAlert and checks how long the named atlases are held
 * and what a failed build leaves behind. The fixture installs its own Assets and TemplateLoader as
 * the global instances, and the tests read the atlas reference count during and after the build. A
 * failed build has to return null, report a problem, drop its atlas hold and leave no root in the
 * world.
 */
#include "framework/ui/BuildAlert.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/template/TemplateLoader.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/HelpAlert.h"
#include "framework_ui/UiFixture.h"
#include "support/ProblemCounter.h"

namespace lb {
namespace {

constexpr const char* kKit = "ui/Kit.png";

class BuildAlertTest : public test::UiFixture {
  protected:
    BuildAlertTest() {
        Assets::SetInstance(&assets);
        TemplateLoader::SetInstance(&loader);
    }
    ~BuildAlertTest() override {
        // The world is emptied while the loader and assets are still installed, and both pointers
        // are cleared before the members behind them are destroyed.
        w.world.DestroyAll();
        TemplateLoader::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
    }
    bool RootLeft() {
        // A root ended with Destroy can be found until its frame ends, so one frame passes before
        // the search.
        Frames(1);
        return w.world.Find("ReconfirmAlert", true) != nullptr;
    }

    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    TemplateLoader loader;
};

// The template finds its sprites because the atlas is held for the build, and only for the build.
TEST_F(BuildAlertTest, HoldsThePopupsAtlasesWhileItsTemplateBuilds) {
    int heldDuringInit = 0;
    ReconfirmAlert* alert = BuildAlert<ReconfirmAlert>(w.world, ReconfirmAlert::kAddress, {kKit}, [&](ReconfirmAlert&) {
        heldDuringInit = assets.Atlases().References(kKit);
    });
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(heldDuringInit, 1);
    EXPECT_EQ(assets.Atlases().References(kKit), 0);

    // Without the hold the same template misses its sprites.
    EXPECT_GT(test::CountProblems([&] { BuildAlert<ReconfirmAlert>(w.world, ReconfirmAlert::kAddress); }), 0);
}

TEST_F(BuildAlertTest, AnAddressThatBuildsNoSuchPopupGivesNullReportsAndLeavesNothing) {
    struct Case {
        const char* what;
        std::function<VTAlertBase*()> build;
    };
    // The first row uses a template that exists but holds another popup type; the second has no
    // template at its address.
    const Case cases[] = {
        {"another popup's template", [&] { return BuildAlert<HelpAlert>(w.world, ReconfirmAlert::kAddress, {kKit}); }},
        {"no template", [&] { return BuildAlert<ReconfirmAlert>(w.world, "Alert/NoSuchAlert.prefab", {kKit}); }},
    };
    for (const auto& c : cases) {
        VTAlertBase* built = nullptr;
        EXPECT_GT(test::CountProblems([&] { built = c.build(); }), 0) << c.what;
        EXPECT_EQ(built, nullptr) << c.what;
        EXPECT_FALSE(RootLeft()) << c.what;
        EXPECT_EQ(assets.Atlases().References(kKit), 0) << c.what;
    }
}

}  // namespace
}  // namespace lb
