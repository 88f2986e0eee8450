/*
 * Drives the timer components in a test world and checks what they tell their views. Recording
 * views keep the last state they were given, and the tests read it back after passing in a number
 * of seconds or running the world. While a timer runs, the time left comes from a callback or an
 * override, which most often just returns a variable the test changes between runs. The label
 * counts in game time, whereas the countdown and the button go on at time scale 0. The language
 * manager and template loader are reached through global pointers, set before the components use
 * them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DataConstant.h"
#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "framework/animation/AnimationPools.h"
#include "framework/localization/VTLanguage.h"
#include "framework/timers/CountDownButton.h"
#include "framework/timers/TimePanel.h"
#include "framework/timers/TimerLabel.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

using Child = TimerLabelView::Child;

// Labels are 10 units per character, pictures 20 wide (24 by layout).
struct RecordingView final : TimerLabelView {
    // Format row and finished text are two separate switches, so a test can tell a hidden row from
    // one that was merely left empty.
    bool formatVisible = false;
    bool finishedVisible = false;
    // Hiding a child removes it from here but leaves its entry in `texts`, so the old text of a
    // hidden label stays stored and must be filtered out by this set.
    std::set<Child> visible;
    std::map<Child, std::string> texts;
    std::map<Child, std::string> keys;
    std::map<Child, float> x;
    int reloads = 0;
    float width = 0.0f;
    float scale = 1.0f;

    void SetFormatNodeVisible(bool v) override { formatVisible = v; }
    void SetFinishedVisible(bool v) override { finishedVisible = v; }
    // Both branches are cast to void because `insert` and `erase` return different types, which
    // the conditional operator could not combine.
    void SetChildVisible(Child c, bool v) override { v ? (void)visible.insert(c) : (void)visible.erase(c); }
    void SetText(Child c, std::string_view t) override { texts[c] = t; }
    void SetPictureKey(Child c, std::string_view k) override { keys[c] = k; }
    void ReloadPicture(Child) override { ++reloads; }
    // A const method cannot use `operator[]` on the map, hence the `find`. A label that never got
    // a text measures 0, "11" measures 20, and the four unit pictures measure 20 whatever their
    // key.
    float ContentWidth(Child c) const override {
        const auto found = texts.find(c);
        const bool image =
            c == Child::DayImage || c == Child::HourImage || c == Child::MiniuteImage || c == Child::SecondImage;
        return image ? 20.0f : (found != texts.end() ? 10.0f * static_cast<float>(found->second.size()) : 0.0f);
    }
    float LayoutWidth(Child c) const override { return ContentWidth(c) + 4.0f; }
    void SetX(Child c, float value) override { x[c] = value; }
    void SetFormatWidth(float w) override { width = w; }
    void SetFormatScale(float s) override { scale = s; }

    // What the player reads: the shown numbers in order, or the finished text.
    std::string Shown() const {
        // The finished text counts as shown only while the format row is hidden. If both are
        // visible the numbers are returned, so a check for "Finished" also proves that the row
        // went away.
        if (finishedVisible && !formatVisible) {
            return "Finished";
        }
        std::string out;
        // The order runs from days down to the combined time text, with one space between entries:
        // hours "2" and seconds "5" give "2 5". A visible label that was never given a text makes
        // `at` throw, which fails the test.
        for (const Child c :
             {Child::DayLabel, Child::HourLabel, Child::MiniuteLabel, Child::SecondLabel, Child::TimeLabel}) {
            if (visible.contains(c)) {
                out += (out.empty() ? "" : " ") + texts.at(c);
            }
        }
        return out;
    }
};

class TimerFixture : public ::testing::Test {
  protected:
    TimerFixture() {
        // The instance is set before the label is created, so the label finds a language manager
        // from the start.
        VTLanguageManager::SetInstance(&languages);
        label = &w.world.CreateObject("TimerLabel").Add<TimerLabel>();
        auto owned = std::make_unique<RecordingView>();
        // The raw pointer is taken before the move, because afterwards the label owns the view and
        // `owned` is empty.
        view = owned.get();
        label->SetView(std::move(owned));
    }
    // A destructor body runs before the members are destroyed, so the global pointer is cleared
    // while `languages` still exists.
    ~TimerFixture() override { VTLanguageManager::SetInstance(nullptr); }

    test::ScopedWorld w;
    VTLanguageManager languages;
    TimerLabel* label = nullptr;
    RecordingView* view = nullptr;
};

TEST_F(TimerFixture, LayoutsByTimeLeft) {
    struct Case {
        int seconds;
        bool showFinished;
        TimerFromat format;
        std::string shown;
        std::string dayKey;
    };
    // At most two units are shown. 90061 s is 1 day, 1 h, 1 min and 1 s, and reads "1 1" for days
    // and hours. 7205 s is 2 h, 0 min and 5 s, so the empty minutes are skipped and it reads "2
    // 5". A day count standing alone has singular and plural picture keys, while days beside hours
    // use the short one. Zero gives "00:00" or the finished text depending on the flag, and -5 is
    // shown as zero.
    const Case cases[] = {
        {90061, true, TimerFromat::Fromat_2, "1 1", "Common-Number-D"},
        {86400, true, TimerFromat::Fromat_1, "1", "Common-Number-Day"},
        {172800, true, TimerFromat::Fromat_1, "2", "Common-Number-Days"},
        {7205, true, TimerFromat::Fromat_5, "2 5", ""},
        // A whole hour shows its minutes, not "14 h 0 s"; a day's whole hours keep days and hours.
        {14 * 3600, true, TimerFromat::Fromat_4, "14 0", ""},
        {3600, true, TimerFromat::Fromat_4, "1 0", ""},
        {86400 + 3600, true, TimerFromat::Fromat_2, "1 1", "Common-Number-D"},
        {3661, true, TimerFromat::Fromat_4, "1 1", ""},
        {3599, true, TimerFromat::Fromat_3, "59:59", ""},
        {0, false, TimerFromat::Fromat_3, "00:00", ""},
        {-5, false, TimerFromat::Fromat_3, "00:00", ""},
        {0, true, TimerFromat::None, "Finished", ""},
    };
    for (const Case& c : cases) {
        // One label serves all the cases, so a key left by an earlier case could satisfy a later
        // check. Clearing makes each expected key come from its own update.
        view->keys.clear();
        label->UpdateTimeLabel(c.seconds, c.showFinished);
        EXPECT_EQ(label->Format(), c.format) << c.seconds;
        EXPECT_EQ(view->Shown(), c.shown) << c.seconds;
        if (!c.dayKey.empty()) {
            EXPECT_EQ(view->keys[Child::DayImage], c.dayKey) << c.seconds;
        }
    }
}

TEST_F(TimerFixture, NewTimeAfterTheFinishedTextShowsAgainInTheSameLayout) {
    label->UpdateTimeLabel(100, true);
    label->UpdateTimeLabel(0, true);
    EXPECT_EQ(view->Shown(), "Finished");
    // The finished text has replaced the row by now, and 50 s uses the same layout as the 100 s
    // before it. The row must come back even though the layout itself has no reason to change.
    label->UpdateTimeLabel(50, true);
    EXPECT_EQ(view->Shown(), "00:50");
    EXPECT_FALSE(view->finishedVisible);
}

TEST_F(TimerFixture, RowsAreCentredMirroredForArabicAndFitted) {
    label->UpdateTimeLabel(3661 + 600, true);  // "1" hour, "11" minutes
    // T = 10 + 20 + 20 + 20 + 2 x 2 = 74: the hours flush left, the minutes flush right.
    EXPECT_FLOAT_EQ(view->x[Child::HourLabel], -37.0f + 5.0f);
    // Each x is a centre. The 10-wide hour text ends at -27, so its 20-wide picture sits at -17
    // and ends at -7. The minutes start at -3, which leaves the gap of 4 counted in the total.
    EXPECT_FLOAT_EQ(view->x[Child::HourImage], -37.0f + 10.0f + 10.0f);
    EXPECT_FLOAT_EQ(view->x[Child::MiniuteLabel], 37.0f - 20.0f - 10.0f);
    EXPECT_FLOAT_EQ(view->x[Child::MiniuteImage], 37.0f - 10.0f);
    EXPECT_FLOAT_EQ(view->width, 74.0f);
    EXPECT_EQ(view->scale, 1.0f);  // no limit given

    // The same 4261 s are passed again, so the language is the only thing that differs. Every
    // expected x below is the earlier one with its sign turned.
    languages.SetGameLangauge(VTLanguageType::Arabic);
    const int reloads = view->reloads;
    label->UpdateTimeLabel(3661 + 600, true);
    EXPECT_GT(view->reloads, reloads);  // a new language rebuilds the row and its pictures
    EXPECT_FLOAT_EQ(view->x[Child::HourLabel], 37.0f - 5.0f);
    EXPECT_FLOAT_EQ(view->x[Child::HourImage], 37.0f - 10.0f - 10.0f);
    EXPECT_FLOAT_EQ(view->x[Child::MiniuteLabel], -37.0f + 20.0f + 10.0f);
    EXPECT_FLOAT_EQ(view->x[Child::MiniuteImage], -37.0f + 10.0f);

    // The row is 74 wide and may take 59.2, so the scale becomes 59.2 / 74 = 0.8.
    label->SetPerfectWidth(59.2f);
    label->UpdatePerfectWidth(74.0f);
    EXPECT_FLOAT_EQ(view->scale, 0.8f);
}

TEST_F(TimerFixture, CountsDownOnceASecondInGameTimeAndFinishesOnce) {
    const double start = w.world.Time().seconds;
    // The elapsed time is a sum of many small steps and may end just under a whole second. Without
    // the added 1e-6 the cast would cut 1.9999999 down to 1 and leave the label a second behind.
    label->OnGetRemainSeconds = [&] { return 3661 - static_cast<int>(w.world.Time().seconds - start + 1e-6); };
    Object& owner = w.world.CreateObject("Owner");
    int finished = 0;
    label->OnTimerDidFinished.Add(&owner, [&] { ++finished; });
    label->StartUpdateTime(true);
    label->StartUpdateTime(true);  // no second timer
    EXPECT_EQ(view->Shown(), "1 1");
    // Two seconds on, 3659 s are left: 1 h, 0 min and 59 s. The minutes are now empty, so the
    // layout changes from hours and minutes to hours and seconds.
    w.Run(2.0f, 0.1f);
    EXPECT_EQ(label->Format(), TimerFromat::Fromat_5);
    EXPECT_EQ(view->Shown(), "1 59");
    // At scale 0 game time stands still, so five seconds of running must leave 3659 s on the
    // label.
    w.world.SetTimeScale(0.0f);
    w.Run(5.0f, 0.1f);
    EXPECT_EQ(view->Shown(), "1 59");
    w.world.SetTimeScale(1.0f);
    w.Run(60.0f, 0.25f);
    EXPECT_EQ(view->Shown(), "59:59");
    // This run ends at 3662 s of game time, one second past the end. Going beyond zero shows that
    // the finish is reported once and that the timer has stopped itself.
    w.Run(3600.0f, 0.25f);
    EXPECT_EQ(view->Shown(), "Finished");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(label->IsUpdating());
}

// Stands in for the clock's animation and records the names played, in order. Skins are ignored.
struct ClockSkeleton final : Component, IAnimationSkeleton {
    std::vector<std::string> played;
    bool IsInterfaceSkeleton() const override { return true; }
    void SetSkin(std::string_view) override {}
    void PlayAnimation(std::string_view name, bool) override { played.emplace_back(name); }
    float GetAnimationDuration(std::string_view) const override { return 1.0f; }
};

TEST(TimePanelTest, TheClockTicksWhileTimeRunsAndStopsAtTheEnd) {
    test::ScopedWorld w;
    VTLanguageManager languages;
    VTLanguageManager::SetInstance(&languages);
    Object& object = w.world.CreateObject("TimePanel");
    ClockSkeleton& clock = object.AddChild(TimePanel::kClockChild).Add<ClockSkeleton>();
    TimerLabel& label = object.AddChild(TimePanel::kTimerLabelChild).Add<TimerLabel>();
    auto owned = std::make_unique<RecordingView>();
    RecordingView* view = owned.get();
    label.SetView(std::move(owned));
    TimePanel& panel = object.Add<TimePanel>();
    panel.Init();
    // Before any source of time is set, Init alone already leaves the label on its finished text.
    EXPECT_EQ(view->Shown(), "Finished");

    int left = 3;
    panel.OnGetRemainSeconds = [&] { return left; };
    int finished = 0;
    panel.OnUpdateTimeFinished.Add(&object, [&] { ++finished; });
    panel.StartUpdateTime();
    // Comparing the whole list, not just its last entry, proves that "Idle" was played once and
    // that Init played nothing.
    EXPECT_EQ(clock.played, std::vector<std::string>{"Idle"});
    // `left` is lowered before each second is run, so the ticks read 2, 1 and 0, and the last one
    // ends the count.
    for (int i = 0; i < 3; ++i) {
        --left;
        w.Run(1.0f, 0.25f);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(clock.played.back(), "Stop");
    EXPECT_EQ(view->Shown(), "Finished");

    panel.ShowInAlert();
    OpacityGroup& fade = *clock.GetObject().Get<OpacityGroup>();
    // The clock is fully transparent as soon as ShowInAlert returns, before a frame has run, so it
    // cannot flash up ahead of its fade.
    EXPECT_EQ(fade.Alpha(), 0.0f);
    w.Run(0.45f, 0.05f);
    EXPECT_FLOAT_EQ(fade.Alpha(), 1.0f);
    panel.DismissInAlert(1.0f);
    w.Run(0.3f, 0.05f);
    EXPECT_FLOAT_EQ(fade.Alpha(), 0.0f);
    VTLanguageManager::SetInstance(nullptr);
}

TEST(TimePanelTest, CreateBuildsTheSharedTemplate) {
    test::ScopedWorld w;
    // The loader gets its text from this function instead of from disk. It answers one address and
    // returns nullopt for others, so Create succeeds only if it asks for exactly the shared one.
    TemplateLoader loader([](std::string_view address) -> std::optional<std::string> {
        if (address == TimePanel::kTemplateAddress) {
            return R"(<node name="TimePanel"><TimePanel/><node name="Clock"/>
                <node name="TimerLabel"><TimerLabel perfectWidth="240" prefix="Sale-Number-"/></node></node>)";
        }
        return std::nullopt;
    });
    TemplateLoader::SetInstance(&loader);
    Object& popup = w.world.CreateObject("Popup");
    TimePanel* panel = TimePanel::Create(&popup);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Label(), nullptr);
    // The width and prefix come from the template's attributes, so these checks show that the
    // label was read from the markup and not built with defaults.
    EXPECT_EQ(panel->Label()->PerfectWidth(), 240.0f);
    EXPECT_EQ(panel->Label()->Prefix(), "Sale-Number-");
    EXPECT_EQ(panel->GetObject().Parent(), &popup);
    TemplateLoader::SetInstance(nullptr);
}

// The countdown takes ownership of its view, so the text goes into a string that belongs to the
// test and can be read there directly.
struct TextView final : CountDownView {
    std::string* text;
    explicit TextView(std::string* t) : text(t) {}
    void SetTimeText(std::string_view t) override { *text = t; }
};

// The time left is supplied by overriding a method here, where the label, panel and button take a
// callback.
struct OfferCountDown final : CountDown {
    int left = 0;
    int GetRemainSeconds() override { return left; }
};

TEST(CountDownTest, CountsInRealTimeAndStartsAgainAfterItsTimeOut) {
    test::ScopedWorld w;
    Object& object = w.world.CreateObject("CountDown");
    OfferCountDown& countDown = object.Add<OfferCountDown>();
    std::string text;
    countDown.SetView(std::make_unique<TextView>(&text));
    int timeOuts = 0;
    countDown.OnTimeOut.Add(&object, [&] { ++timeOuts; });

    countDown.left = 3700;
    countDown.StartUpdateTime();
    // 3700 s is 1 h, 1 min and 40 s. The hours appear here, while the shorter times below have
    // minutes and seconds alone.
    EXPECT_EQ(text, "01:01:40");
    countDown.left = 2;
    w.world.SetTimeScale(0.0f);
    // The extra 0.05 s carries the run past the one-second mark, so rounding in the 0.05 steps
    // cannot hide the tick that reads the new value.
    w.Run(1.05f, 0.05f);
    EXPECT_EQ(text, "00:02");  // real time runs on while the game is paused
    countDown.left = 0;
    w.Run(1.0f, 0.05f);
    EXPECT_EQ(text, "00:00");
    EXPECT_EQ(timeOuts, 1);
    EXPECT_FALSE(countDown.IsUpdating());

    countDown.left = 65;
    countDown.StartUpdateTime();  // a restart after the time-out is not ignored
    EXPECT_EQ(text, "01:05");
    EXPECT_TRUE(countDown.IsUpdating());
    object.SetActive(false);  // disabling stops it
    EXPECT_FALSE(countDown.IsUpdating());
}

struct ButtonView final : CountDownButtonView {
    bool enabled = true;
    glm::vec4 outline{0.0f};
    bool titleVisible = true;
    bool timeVisible = false;
    std::string text;
    void SetButtonEnabled(bool e) override { enabled = e; }
    // Just the first of the two colours is kept, which is enough to tell the button's states
    // apart.
    void SetTitleColors(const glm::vec4& o, const glm::vec4&) override { outline = o; }
    void SetTitle(std::string_view, LocalizedFileTag) override {}
    void SetTitleVisible(bool v) override { titleVisible = v; }
    void SetTimeIconVisible(bool) override {}
    void SetTimeLabelVisible(bool v) override { timeVisible = v; }
    void SetTimeText(std::string_view t) override { text = t; }
};

TEST(CountDownButtonTest, CountsInRealTimeAndColoursItsTitleByState) {
    test::ScopedWorld w;
    Object& object = w.world.CreateObject("VideoButton");
    CountDownButton& button = object.Add<CountDownButton>();
    auto owned = std::make_unique<ButtonView>();
    ButtonView* view = owned.get();
    button.SetView(std::move(owned));
    int finished = 0;
    button.OnUpdateTimeFinished.Add(&object, [&] { ++finished; });

    button.StartUpdateTime();  // nobody says how long: 00:00 and done at once
    EXPECT_EQ(view->text, "00:00");
    EXPECT_EQ(finished, 1);

    int left = 2;
    button.OnGetRemainSeconds = [&] { return left; };
    button.ShowTimeLabel();
    button.StartUpdateTime();
    EXPECT_TRUE(view->timeVisible);
    EXPECT_FALSE(view->titleVisible);
    EXPECT_EQ(view->text, "00:02");
    w.world.SetTimeScale(0.0f);
    left = 1;
    w.Run(1.05f, 0.05f);
    EXPECT_EQ(view->text, "00:01");
    // A negative time left counts as zero: the text stops at "00:00" and the finish is reported,
    // the second one after that of the immediate start above.
    left = -3;
    w.Run(1.0f, 0.05f);
    EXPECT_EQ(view->text, "00:00");
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(button.IsUpdating());

    button.SetButtonStyle(VideoButtonStyle::Blue);
    // The outline follows the style only while the button is enabled. Disabling it turns the title
    // gray whatever the style.
    button.SetEnabled(true);
    EXPECT_EQ(view->outline, DataConstant::BlueOutlineColor);
    button.SetEnabled(false);
    EXPECT_FALSE(view->enabled);
    EXPECT_EQ(view->outline, DataConstant::GrayOutlineColor);
}

}  // namespace
}  // namespace lb
