#include <gtest/gtest.h>

#include "drive/DriveHooks.h"
#include "engine/input/Pointer.h"
#include "framework_ui/UiFixture.h"

namespace lb::dev {
namespace {

class Tappable final : public PointerHandler {};

// Two popups of one template under the same parent, so their buttons share a path; the second covers the
// screen with its shade, as a start popup shown over its twin (one closing, or held back by the lobby) does.
class TwinPopups : public test::UiFixture {
  protected:
    // A popup with a full-screen shade when `shaded`, and its play button at x (canvas units from the middle).
    void Popup(float x, bool shaded) {
        Object& popup = alerts.AddChild("GameStartAlert");
        if (shaded) {
            Box(popup, "Shade", {1920, 1080}).Add<Tappable>();
        }
        Object& container = popup.AddChild("Container");
        Box(container, "PlayButton", {200, 100}, {x, 0}).Add<Tappable>();
    }

    Object& alerts = ui.AddChild("GameAlert");
    std::unique_ptr<DriveHooks> hooks = MakeEngineDriveHooks();
};

TEST_F(TwinPopups, TapByNameFindsTheButtonATouchReachesNotItsCoveredTwin) {
    Popup(-300, false);
    Popup(300, true);
    Frames(2);

    for (const char* name : {"ui/GameAlert/GameStartAlert/Container/PlayButton", "PlayButton"}) {
        auto at = hooks->FindControl(name);
        ASSERT_TRUE(at) << name;
        EXPECT_NEAR(at->x, Px({300, 0}).x, 1) << name;
        EXPECT_NEAR(at->y, Px({300, 0}).y, 1) << name;
    }
}

TEST_F(TwinPopups, ACoveredControlWithNoReachableTwinIsStillFound) {
    Popup(-300, false);
    Box(alerts, "Cover", {1920, 1080}).Add<Tappable>();
    Frames(2);

    auto at = hooks->FindControl("PlayButton");
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, Px({-300, 0}).x, 1);
}

}  // namespace
}  // namespace lb::dev
