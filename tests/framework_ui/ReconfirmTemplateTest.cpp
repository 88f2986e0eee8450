/*
 * Builds the confirmation alert from its real template, shows it, taps its Yes button and reads
 * the answer from the dismissal callback.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/template/TemplateLoader.h"
#include "framework/ui/AlertPieces.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

class ReconfirmTemplateTest : public test::UiFixture {
  protected:
    ReconfirmTemplateTest() {
        Assets::SetInstance(&assets);
        TemplateLoader::SetInstance(&loader);
        assets.Atlases().Load("ui/Kit.png");
    }
    ~ReconfirmTemplateTest() override {
        // The world's objects end while the loader and assets are still installed. Both instances
        // are then cleared before the members they point to are destroyed, which happens after
        // this body.
        w.world.DestroyAll();
        TemplateLoader::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
    }

    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    TemplateLoader loader;
};

TEST_F(ReconfirmTemplateTest, TheYesButtonAnswersAndCloses) {
    EXPECT_EQ(loader.Check(ReconfirmAlert::kAddress), 0);
    ReconfirmAlert* alert = ReconfirmAlert::Create(w.world);
    ASSERT_NE(alert, nullptr);
    alert->SetTexts("Sell it?", "The sofa goes back to the shop.", "Yes", "No");
    // Starts as false, so the test passes only if the callback has run and found the alert
    // confirmed.
    bool answered = false;
    alert->OnAlertDidDismiss.Add(&ui,
                                 [&](VTAlertBase* a) { answered = static_cast<ReconfirmAlert*>(a)->IsConfirmed(); });
    alert->ShowInNode(ui.Get<VTNode>());
    Frames(30);
    ASSERT_TRUE(alert->IsDidShow());
    Tap({200, -280});
    Frames(30);
    EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace lb
