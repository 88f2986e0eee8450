#pragma once
// The count-down text of events, sales and offers: it picks a layout by the time left (days with hours,
// days, hours with minutes, hours with seconds, or minutes:seconds), writes unit words as per-language
// pictures beside the numbers, mirrors for Arabic, fits a maximum width and shows a finished text at zero.
// It ticks once a second in game time. The owner supplies the seconds left.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"
#include "framework/localization/VTLanguage.h"

namespace lb {

// The layouts; the misspelling is the templates'.
enum class TimerFromat : int {
    None = 0,
    Fromat_1 = 1,
    Fromat_2 = 2,
    Fromat_3 = 3,
    Fromat_4 = 4,
    Fromat_5 = 5,
    Fromat_6 = 6,
    Fromat_7 = 7
};

// The label's children as the interface kit shows them ("FromatNode" with its nine children, "Finished").
class TimerLabelView {
  public:
    // The children's names in the templates, misspellings included.
    static constexpr const char* kFormatNode = "FromatNode";
    static constexpr const char* kFinished = "Finished";
    static constexpr const char* kChildNames[9] = {"DayLabel",     "HourLabel",   "MiniuteLabel",
                                                   "SecondLabel",  "DayImage",    "HourImage",
                                                   "MiniuteImage", "SecondImage", "TimeLabel"};

    enum class Child {
        DayLabel,
        HourLabel,
        MiniuteLabel,
        SecondLabel,
        DayImage,
        HourImage,
        MiniuteImage,
        SecondImage,
        TimeLabel
    };

    virtual ~TimerLabelView() = default;
    virtual void SetFormatNodeVisible(bool visible) = 0;
    virtual void SetFinishedVisible(bool visible) = 0;
    virtual void SetChildVisible(Child child, bool visible) = 0;
    virtual void SetText(Child label, std::string_view text) = 0;
    // A new picture key, loaded at once for the current language.
    virtual void SetPictureKey(Child image, std::string_view key) = 0;
    // The template's picture again, in the current language.
    virtual void ReloadPicture(Child image) = 0;
    virtual float ContentWidth(Child child) const = 0;
    virtual float LayoutWidth(Child child) const = 0;
    virtual void SetX(Child child, float x) = 0;
    virtual void SetFormatWidth(float width) = 0;
    virtual void SetFormatScale(float scale) = 0;
};

class TimerLabel : public Component {
  public:
    static constexpr float kTickSeconds = 1.0f;

    TimerLabel() = default;
    TimerLabel(const TimerLabel&) = delete;

    // The view of the label's children; the kit binds it in Init.
    void SetView(std::unique_ptr<TimerLabelView> view) { _view = std::move(view); }
    TimerLabelView* View() const { return _view.get(); }

    virtual int GetRemainSeconds();
    void UpdateTimeLabel(int seconds, bool showFinished);
    void StartUpdateTime(bool showFinished);
    void StopUpdateTime();
    bool IsUpdating() const { return _timer.IsRunning(); }
    void UpdatePerfectWidth(float width);

    TimerFromat Format() const { return _timerFromat; }
    float PerfectWidth() const { return _perfectWidth; }
    void SetPerfectWidth(float width) { _perfectWidth = width; }
    float Offset() const { return _offset; }
    void SetOffset(float offset) { _offset = offset; }
    const std::string& Prefix() const { return _prefix; }
    void SetPrefix(std::string prefix) { _prefix = std::move(prefix); }

    std::function<int()> OnGetRemainSeconds;
    Event<> OnTimerDidFinished;

  private:
    using Child = TimerLabelView::Child;

    void BuildLayout(TimerFromat format, int first, int second);
    void PlaceOne(Child label, Child image, bool withOffset);
    void PlaceTwo(Child label1, Child image1, Child label2, Child image2, bool imageByLayoutWidth);
    void ShowMinutesAndSeconds(int minutes, int seconds);

    std::unique_ptr<TimerLabelView> _view;
    TimerFromat _timerFromat = TimerFromat::None;
    int _tempFirst = -1;
    int _tempSecond = -1;
    std::string _dayKey;
    TimerHandle _timer;
    VTLanguageType _languageType = VTLanguageType::None;
    float _perfectWidth = 0.0f;
    float _offset = 2.0f;
    std::string _prefix = "Common-Number-";
};

// What the plain count-downs show: one text.
class CountDownView {
  public:
    virtual ~CountDownView() = default;
    virtual void SetTimeText(std::string_view text) = 0;
};

// Minutes and seconds (hours from an hour on) with a time-out event, once a second in real time.
class CountDown : public Component {
  public:
    CountDown() = default;
    CountDown(const CountDown&) = delete;

    void SetView(std::unique_ptr<CountDownView> view) { _timeLabel = std::move(view); }
    virtual int GetRemainSeconds() { return 0; }
    // Ignored while running. After a time-out it may start again.
    virtual void StartUpdateTime();
    void StopUpdateTime();
    bool IsUpdating() const { return _updateingTime; }
    void OnDisable() override { StopUpdateTime(); }

    Event<> OnTimeOut;

  private:
    void Step();

    std::unique_ptr<CountDownView> _timeLabel;
    bool _updateingTime = false;
    TimerHandle _routine;
};

}  // namespace lb
