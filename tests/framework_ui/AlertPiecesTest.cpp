/*
 * Runs help pages and alert figures frame by frame in the UI fixture and checks their entrance,
 * fitting and exit. Help pages are assembled in code with the child names their component expects,
 * then initialised and shown in the fixture's layer. Most tests set the time scale to 0, so their
 * animations must advance on real time. Handles and positions are read after a set number of
 * frames, which makes the animation lengths part of what is tested.
 */
#include <string>

#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/HelpAlert.h"
#include "framework/ui/VTImage.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

class AlertPiecesTest : public test::UiFixture {
  protected:
    VTNode* Layer() { return ui.Get<VTNode>(); }
    // A help page with every part its template must have, its container `width` wide.
    HelpAlert& MakeHelpPage(float width) {
        // The whole tree is built before HelpAlert is added and Init is called, because the fit
        // scale is expected right after Init.
        Object& root = w.world.CreateObject("Help");
        Object& shadow = root.AddChild(VTAlertBase::kShadowLayer);
        shadow.Add<VTImage>();
        shadow.Stretch();
        Object& container = Box(root, VTAlertBase::kContainer, {width, 800});
        for (const char* name : {"Title", "Info", "TipTitle_1", "TipTitle_2", "TipTitle_3", "TapToContinue"}) {
            container.AddChild(name).Add<VTLocalizedText>();
        }
        for (const char* name : {"TipNode_1", "TipNode_2", "TipNode_3"}) {
            Box(container, name, {200, 200}).Add<VTNode>();
        }
        Box(container, "Arrow_1", {80, 60}, {-150, 0}).Add<VTImage>();
        Box(container, "Arrow_2", {80, 60}, {150, 0}).Add<VTImage>();
        auto& page = root.Add<HelpAlert>();
        page.Init();
        return page;
    }
};

TEST_F(AlertPiecesTest, AHelpPageTakesNoInputDuringItsEntranceThenAnyTapCloses) {
    w.world.SetTimeScale(0.0f);  // the entrance runs on real time
    // The page is closed once by a tap at its centre and once by a tap at x = 900, beyond the 600
    // half-width of its container.
    for (bool inside : {true, false}) {
        Handle<HelpAlert> page(&MakeHelpPage(1200));
        EXPECT_FLOAT_EQ(page->FitScale(), 1.0f);
        page->ShowInNode(Layer());
        Frames(60);  // 1 s
        // One second in, the entrance is still running, so back and both taps must have no effect.
        Back();
        Tap({0, 0});
        Tap({900, 500});
        EXPECT_TRUE(page->IsShowing()) << inside;
        Frames(13);
        ASSERT_TRUE(page->IsDidShow()) << inside;
        // The tips have popped into their places and the arrows slid back home.
        EXPECT_FLOAT_EQ(page->Container()->GetObject().Find("TipNode_2")->LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(page->Container()->GetObject().Find("Arrow_2")->LocalPosition2D().x, 150.0f);
        Tap(inside ? glm::vec2{0, 0} : glm::vec2{900, 500});
        EXPECT_TRUE(page->IsDismissing()) << inside;
        Frames(20);
        // The handle turns empty once the page is destroyed, so this checks that closing removes
        // the page and does not just hide it.
        EXPECT_FALSE(page) << inside;
    }
}

// The steps slide in along the way the page reads: from the left, and in Arabic from the right.
TEST_F(AlertPiecesTest, AHelpPagesTipsSlideInFromTheSideItReadsFrom) {
    w.world.SetTimeScale(0.0f);
    VTLanguageManager languages;
    VTLanguageManager::SetInstance(&languages);
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        Handle<HelpAlert> page(&MakeHelpPage(1200));
        page->ShowInNode(Layer());
        Frames(1);
        Object& arrow = *page->Container()->GetObject().Find("Arrow_2");
        // The arrow's home is x = 150, so `from` is its offset one frame into the entrance:
        // negative when it comes from the left, positive from the right.
        const float from = arrow.LocalPosition2D().x - 150.0f;
        EXPECT_EQ(from < 0.0f, language == VTLanguageType::English) << from;
        // The comparison above would accept 0 for Arabic, so an arrow that does not move at all
        // has to be ruled out separately.
        EXPECT_NE(from, 0.0f);
        Frames(80);
        EXPECT_FLOAT_EQ(arrow.LocalPosition2D().x, 150.0f);
        page->GetObject().Destroy();
        Frames(1);
    }
    VTLanguageManager::SetInstance(nullptr);
}

TEST_F(AlertPiecesTest, AWideHelpPageShrinksToTheScreenAndKeepsFillingItsHeight) {
    HelpAlert& page = MakeHelpPage(2400);
    // At 0.8 the 2400-wide container covers 1920 units. Its height is raised to 1350 to make up
    // for the scale, since 1350 x 0.8 = 1080.
    EXPECT_FLOAT_EQ(page.FitScale(), 0.8f);
    EXPECT_FLOAT_EQ(page.Container()->GetObject().LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(page.Container()->GetObject().SizeDelta().y, 1350.0f);
    page.ShowInNode(Layer());
    Frames(80);
    // The entrance animates the scale too, and must end at the fitted 0.8, not at 1.
    EXPECT_FLOAT_EQ(page.Container()->GetObject().LocalScale().x, 0.8f);
}

TEST_F(AlertPiecesTest, FiguresEnterFromBeyondTheirSideAndLeaveTheSameWay) {
    w.world.SetTimeScale(0.0f);
    for (RolePosition side : {RolePosition::Left, RolePosition::Right}) {
        Object& figure = Box(ui, "Figure", {200, 400}, {300, 0});
        auto& image = Box(figure, "Image", {200, 400}).Add<VTImage>();
        auto& role = figure.Add<AlertRoleImage>();
        role.SetRolePosition(side);
        role.Init();
        // The figure rests at x = 300 and starts 210 units to its own side, which is more than its
        // width of 200.
        EXPECT_FLOAT_EQ(role.MoveStartPositionX(), side == RolePosition::Left ? 90.0f : 510.0f);
        role.SetScale(0.8f, 0.9f);
        // The first scale applies to the position, 300 x 0.8 = 240, and the second to the figure's
        // size.
        EXPECT_FLOAT_EQ(role.MoveEndPositionX(), 240.0f);
        EXPECT_FLOAT_EQ(figure.LocalScale().x, 0.9f);

        role.ShowInAlert();
        EXPECT_FLOAT_EQ(image.Opacity(), 0.0f);
        Frames(35);
        EXPECT_NEAR(figure.LocalPosition2D().x, 240.0f, 0.01f);
        EXPECT_FLOAT_EQ(image.Opacity(), 1.0f);
        role.DismissInAlert();
        Frames(20);
        // The target is read from the role again, because 90 and 510 were checked before SetScale.
        EXPECT_NEAR(figure.LocalPosition2D().x, role.MoveStartPositionX(), 0.01f);
        EXPECT_FLOAT_EQ(image.Opacity(), 0.0f);
        figure.Destroy();
        Frames(1);
    }
    // Without its picture only the slide runs.
    Object& bare = Box(ui, "Bare", {100, 100});
    auto& role = bare.Add<AlertRoleNode>();
    role.Init();
    role.ShowInAlert();
    Frames(35);
    EXPECT_NEAR(bare.LocalPosition2D().x, 0.0f, 0.01f);
}

}  // namespace
}  // namespace lb
