/*
 * Connects two countdown views to their time sources and checks the minutes and seconds they show.
 * The label reads a CountDown on the same object; the button asks a callback for its seconds.
 */
#include "framework/timers/CountDownButton.h"
#include "framework/timers/TimerLabel.h"
#include "framework/ui/CountDownViews.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

class NinetySeconds final : public CountDown {
  public:
    // A constant source: 90 seconds are one minute and thirty, shown as 01:30.
    int GetRemainSeconds() override { return 90; }
};

using CountDownViewTest = test::UiFixture;

TEST_F(CountDownViewTest, CountDownsShowTheirTimeInTheKitsTexts) {
    Object& offer = ui.AddChild("Offer");
    auto& text = offer.AddChild(CountDownLabel::kTimeLabel).Add<VTText>();
    auto& countDown = offer.Add<NinetySeconds>();
    offer.Add<CountDownLabel>();
    countDown.StartUpdateTime();
    EXPECT_EQ(text.TextString(), "01:30");

    Object& video = ui.AddChild("Video");
    auto& button = video.Add<VTButton>();
    auto& time = video.AddChild("TimeLabel").Add<VTText>();
    auto& countButton = video.Add<CountDownButton>();
    auto& face = video.Add<CountDownButtonFace>();
    // The face is wired by hand, so its handles are set before OnCreate is called.
    face._button = Handle<VTButton>(&button);
    face._timeLabel = Handle<VTText>(&time);
    face.OnCreate();
    // 65 seconds give 01:05, which shows the padding of single digits.
    countButton.OnGetRemainSeconds = [] { return 65; };
    countButton.ShowTimeLabel();
    countButton.StartUpdateTime();
    EXPECT_TRUE(time.GetObject().ActiveSelf());
    EXPECT_EQ(time.TextString(), "01:05");
}

}  // namespace
}  // namespace lb
