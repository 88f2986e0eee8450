/*
 * Drives a VTButton, and in the last test a VTToggleButton, with simulated pointer input and
 * checks pictures, scale, clicks and sounds. The fixture counts clicks through a listener, while
 * the sound count comes from the base fixture. Animations advance only when a test runs frames, so
 * each scale check follows enough frames for its animation to finish.
 */
#include "engine/ui/Toggle.h"
#include "framework/ui/VTButton.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

class ButtonTest : public test::UiFixture {
  protected:
    ButtonTest() {
        button.SetNormalImage(test::TestSprite({200, 140}));
        button.SetSelectedImage(test::TestSprite({200, 140}));
        button.OnClickedEvent.Add(&button, [this] { ++clicks; });
    }
    float Scale() const { return button.GetObject().LocalScale().x; }

    VTButton& button = VTButton::Create("Play", &ui);
    int clicks = 0;
};

TEST_F(ButtonTest, PressShrinksOnRealTimeAndSlidingOffIsNoClick) {
    // With the time scale at zero, the shrink to 0.92 can only finish if it runs on real time.
    w.world.SetTimeScale(0.0f);
    Down({0, 0});
    EXPECT_TRUE(button.IsSelected());
    EXPECT_TRUE(button.SelectedImage()->GetObject().ActiveSelf());
    EXPECT_FALSE(button.NormalImage()->GetObject().ActiveSelf());
    Frames(7);
    EXPECT_FLOAT_EQ(Scale(), 0.92f);

    // The first move stays on the 200 wide picture, which reaches 100 to each side; the second
    // leaves it. Leaving clears the selected state but keeps the pointer down until Up.
    Move({60, 0});
    Move({400, 300});
    EXPECT_FALSE(button.IsSelected());
    EXPECT_TRUE(button.IsPointerDown());
    Up({400, 300});
    EXPECT_FALSE(button.IsPointerDown());
    EXPECT_EQ(clicks, 0);
    Frames(7);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(button.NormalImage()->GetObject().ActiveSelf());
}

TEST_F(ButtonTest, TwoQuickClicksAreTwoEventsAndOneSound) {
    // Both taps count as clicks, but the second comes one frame after the first and adds no sound.
    // After ten more frames a tap is heard again.
    Tap({0, 0});
    Frames(1);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(sound.plays[SoundEffect::Button], 1);
    Frames(10);
    Tap({0, 0});
    EXPECT_EQ(sound.plays[SoundEffect::Button], 2);

    button.SetMute(true);
    Frames(10);
    Tap({0, 0});
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(sound.plays[SoundEffect::Button], 2);
}

TEST_F(ButtonTest, DisablingDuringAPressEndsThePress) {
    Down({0, 0});
    Frames(7);
    // Disabling ends the press at once, so the later Up finds none to complete and the scale
    // returns to 1.
    button.SetEnabled(false);
    EXPECT_FALSE(button.IsSelected());
    EXPECT_FALSE(button.IsPointerDown());
    Up({0, 0});
    Frames(7);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(clicks, 0);
    // No disabled picture: the normal one stays.
    EXPECT_TRUE(button.NormalImage()->GetObject().ActiveSelf());

    button.SetDisabledImage(test::TestSprite({200, 140}));
    // SetEnabled(false) runs again now that a disabled picture exists, and that picture then
    // replaces the normal one.
    button.SetEnabled(false);
    EXPECT_FALSE(button.NormalImage()->GetObject().ActiveSelf());
    EXPECT_TRUE(button.DisabledImage()->GetObject().ActiveSelf());
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, OriginalScaleAndNoScaleFeedback) {
    button.SetOriginalScale(1.2f);
    EXPECT_EQ(button.GetObject().LocalScale(), glm::vec3(1.2f));
    Down({0, 0});
    Frames(8);
    // The press factor multiplies the original scale: 1.2 * 0.92 = 1.104.
    EXPECT_NEAR(Scale(), 1.104f, 1e-5f);
    Up({0, 0});
    Frames(8);

    button.SetClickTransition(ClickTransition::None);
    Down({0, 0});
    Frames(8);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    EXPECT_TRUE(button.SelectedImage()->GetObject().ActiveSelf());
}

TEST_F(ButtonTest, PopInIgnoresClicksAndDestroyDuringPopOutEndsHidden) {
    button.ShowAction();
    EXPECT_FALSE(button.Interactable());
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    Frames(20);
    EXPECT_TRUE(button.Interactable());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    button.HiddenAction();
    Frames(3);
    // Stopping the hide after three frames jumps to its end state, inactive at scale 0, instead of
    // leaving the button half shrunk.
    button.StopAllActions();
    EXPECT_FALSE(button.GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(button.IsHiding());
    button.HiddenAction();  // inactive: nothing
    EXPECT_FALSE(button.IsHiding());

    button.ShowAction();
    // Destroying the button during its pop-in must take the running tween with it, so the world's
    // tween count drops to zero.
    button.GetObject().Destroy();
    Frames(2);
    EXPECT_EQ(w.world.Tweens().Count(), 0u);
}

TEST_F(ButtonTest, ToggleIsSilentFromCodeAndHeardOnEveryTap) {
    VTToggleButton& toggle = VTToggleButton::Create("Music", &ui);
    // The hit area sits 300 above the centre, clear of the fixture's button, whose picture reaches
    // only 70 up. Taps at {0, 300} therefore meet the toggle alone.
    test::UiFixture::Box(toggle.GetObject(), "Hit", {150, 86}, {0, 300});
    toggle.GetObject().SetAnchoredPosition({0, 0});
    int toggleClicks = 0;
    toggle.OnClickedEvent.Add(&toggle, [&] { ++toggleClicks; });
    toggle.SetMute(true);
    toggle.Init();
    EXPECT_FALSE(toggle.OnImage().GetObject().ActiveSelf());
    EXPECT_TRUE(toggle.OffImage().GetObject().ActiveSelf());

    toggle.SetIsOn(true);
    EXPECT_TRUE(toggle.OnImage().GetObject().ActiveSelf());
    EXPECT_EQ(toggleClicks, 0);
    // Unlike SetIsOn, Switch raises the click event even when called from code.
    toggle.Switch(false);
    EXPECT_EQ(toggleClicks, 1);

    Tap({0, 300});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(toggleClicks, 2);
    // One sound in total covers SetIsOn, Switch and the tap, although the toggle was muted at the
    // start.
    EXPECT_EQ(sound.plays[SoundEffect::Button], 1);
}

}  // namespace
}  // namespace lb
