/*
 * Turns a number of seconds into a row of numbers and unit pictures, or into one mm:ss text, and
 * keeps it current with a repeating timer. On a tick the seconds left are fetched, UpdateTimeLabel
 * splits them and picks a layout, BuildLayout rewrites what has changed, and the Place functions
 * centre the row around x = 0 and pass its width on for scaling. The remembered layout and the
 * last two numbers decide how much a tick has to redo; setting the layout to None forces a full
 * rebuild. CountDown is the plainer sibling, with one formatted text and its own real-time
 * routine.
 */
#include "framework/timers/TimerLabel.h"

#include <algorithm>
#include <array>

#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "framework/random/VTRandom.h"
#include "framework/text/CommonUtil.h"
#include "framework/text/VTString.h"

namespace lb {

namespace {

using Child = TimerLabelView::Child;

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;

// A layout change walks this list to set every child on or off. A child missing here would keep
// the visibility of the previous layout.
constexpr std::array<Child, 9> kAllChildren = {Child::DayLabel,     Child::HourLabel,   Child::MiniuteLabel,
                                               Child::SecondLabel,  Child::DayImage,    Child::HourImage,
                                               Child::MiniuteImage, Child::SecondImage, Child::TimeLabel};

struct Row {
    Child label1;
    Child image1;
    Child label2;  // TimeLabel when the layout has one unit
    Child image2;
    bool twoUnits;
};

// In one-unit rows the TimeLabel entries are fillers: twoUnits is false, and callers must check it
// before using label2 or image2. Fromat_3 has no row, since ShowMinutesAndSeconds draws it.
Row RowOf(TimerFromat format) {
    switch (format) {
        case TimerFromat::Fromat_1:
            return {Child::DayLabel, Child::DayImage, Child::TimeLabel, Child::TimeLabel, false};
        case TimerFromat::Fromat_2:
            return {Child::DayLabel, Child::DayImage, Child::HourLabel, Child::HourImage, true};
        case TimerFromat::Fromat_4:
            return {Child::HourLabel, Child::HourImage, Child::MiniuteLabel, Child::MiniuteImage, true};
        case TimerFromat::Fromat_5:
            return {Child::HourLabel, Child::HourImage, Child::SecondLabel, Child::SecondImage, true};
        case TimerFromat::Fromat_6:
            return {Child::MiniuteLabel, Child::MiniuteImage, Child::SecondLabel, Child::SecondImage, true};
        default:
            return {Child::SecondLabel, Child::SecondImage, Child::TimeLabel, Child::TimeLabel, false};
    }
}

bool IsArabic() {
    return VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic;
}

// Pads a single digit: 7 becomes "07", 12 stays "12".
std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

// Without a supplier the answer is 0, which the callers take as time being up.
int TimerLabel::GetRemainSeconds() {
    return OnGetRemainSeconds ? OnGetRemainSeconds() : 0;
}

void TimerLabel::UpdateTimeLabel(int seconds, bool showFinished) {
    const VTLanguageType language = VTLanguageManager::CurrentGameLanguage();
    // The unit pictures depend on the language, so a change of language drops the layout and
    // BuildLayout loads them again.
    if (_languageType == VTLanguageType::None || _languageType != language) {
        _timerFromat = TimerFromat::None;
        _languageType = language;
    }
    // Without showFinished, a time of zero or less runs on and shows 00:00.
    if (seconds < 1 && showFinished) {
        if (_view) {
            _view->SetFormatNodeVisible(false);
            _view->SetFinishedVisible(true);
        }
        // The next time left builds its layout afresh, so it replaces the finished text.
        _timerFromat = TimerFromat::None;
        return;
    }
    const std::int64_t s = std::max(seconds, 0);
    const CommonUtil::TimeParts parts = CommonUtil::TimerNormalize(s);
    const int days = static_cast<int>(parts.days);
    const int hours = static_cast<int>(parts.hours);
    const int minutes = static_cast<int>(parts.minutes);
    const int rest = static_cast<int>(parts.seconds);
    // From a day on, minutes and seconds are dropped: 90000 s shows 1 day and 1 hour, while 86400
    // s has no hours and shows the day alone.
    if (s >= kSecondsPerDay) {
        if (hours != 0) {
            BuildLayout(TimerFromat::Fromat_2, days, hours);
        } else {
            BuildLayout(TimerFromat::Fromat_1, days, -1);
        }
    } else if (s < kSecondsPerHour) {
        // 3599 s reads 59:59 here. From 3600 s the hour rows take over, so 3605 s shows 1 hour and
        // 5 seconds.
        ShowMinutesAndSeconds(minutes, rest);
    } else if (minutes != 0 || rest == 0) {
        // A whole hour reads "14 h 0 min", not "14 h 0 s".
        BuildLayout(TimerFromat::Fromat_4, hours, minutes);
    } else {
        // Hours and seconds when the minutes are 0.
        BuildLayout(TimerFromat::Fromat_5, hours, rest);
    }
}

// Works in two stages: a new layout switches the children and resets the remembered numbers, then
// a changed number rewrites texts and positions. With the same layout and numbers it returns
// before any call to the view.
void TimerLabel::BuildLayout(TimerFromat format, int first, int second) {
    const Row row = RowOf(format);
    if (_timerFromat != format) {
        _timerFromat = format;
        // The numbers passed as first are never negative, so -1 cannot match and the new layout is
        // sure to get its texts.
        _tempFirst = -1;
        _tempSecond = -1;
        // ReloadPicture puts the template's picture back, so the day key has to be sent again. A
        // cleared key differs from any key built below.
        _dayKey.clear();
        if (_view) {
            _view->SetFormatNodeVisible(true);
            _view->SetFinishedVisible(false);
            for (const Child child : kAllChildren) {
                const bool shown =
                    child != Child::TimeLabel && (child == row.label1 || child == row.image1 ||
                                                  (row.twoUnits && (child == row.label2 || child == row.image2)));
                _view->SetChildVisible(child, shown);
            }
            _view->ReloadPicture(row.image1);
            if (row.twoUnits) {
                _view->ReloadPicture(row.image2);
            }
        }
    }
    if (first == _tempFirst && second == _tempSecond) {
        return;
    }
    _tempFirst = first;
    _tempSecond = second;
    if (!_view) {
        return;
    }
    _view->SetText(row.label1, VTString::ToString(first));
    if (row.twoUnits) {
        _view->SetText(row.label2, VTString::ToString(second));
    }
    // Beside hours the day picture is the short D; alone it is Day for 1 and Days otherwise. This
    // comes before the placing, which measures the picture.
    if (format == TimerFromat::Fromat_1 || format == TimerFromat::Fromat_2) {
        const std::string key = _prefix + (format == TimerFromat::Fromat_2 ? "D" : (first == 1 ? "Day" : "Days"));
        if (key != _dayKey) {
            _dayKey = key;
            _view->SetPictureKey(Child::DayImage, key);
        }
    }
    if (row.twoUnits) {
        PlaceTwo(row.label1, row.image1, row.label2, row.image2,
                 format == TimerFromat::Fromat_5 || format == TimerFromat::Fromat_6);
    } else {
        PlaceOne(row.label1, row.image1, format == TimerFromat::Fromat_1);
    }
}

// Takes x as a child's middle. Widths 30 and 50 with an offset of 2 give a total of 82 and c = 41:
// the label goes to -26 and the picture to 16, which leaves a gap of 2 between them. Arabic flips
// both signs.
void TimerLabel::PlaceOne(Child label, Child image, bool withOffset) {
    const float l = _view->ContentWidth(label);
    const float i = _view->ContentWidth(image);
    const float total = l + i + (withOffset ? _offset : 0.0f);
    const float c = total / 2.0f;
    if (IsArabic()) {
        _view->SetX(label, c - l / 2.0f);
        _view->SetX(image, i / 2.0f - c);
    } else {
        _view->SetX(label, l / 2.0f - c);
        _view->SetX(image, c - i / 2.0f);
    }
    UpdatePerfectWidth(total);
}

// Lays the first pair from one edge and the second from the other, so the spare 2 * _offset falls
// in the middle. With widths 20, 10, 20, 10 and an offset of 2, c is 32 and the centres are -22,
// -7, 12 and 27; Arabic negates them.
void TimerLabel::PlaceTwo(Child label1, Child image1, Child label2, Child image2, bool imageByLayoutWidth) {
    const float l1 = _view->ContentWidth(label1);
    const float i1 = _view->ContentWidth(image1);
    const float l2 = _view->ContentWidth(label2);
    const float i2 = _view->ContentWidth(image2);
    // The first picture of hours-and-seconds and minutes-and-seconds stands by its layout width.
    const float halfImage1 = (imageByLayoutWidth ? _view->LayoutWidth(image1) : i1) / 2.0f;
    const float total = l1 + i1 + l2 + i2 + 2.0f * _offset;
    const float c = total / 2.0f;
    if (IsArabic()) {
        _view->SetX(label1, c - l1 / 2.0f);
        _view->SetX(image1, c - l1 - halfImage1);
        _view->SetX(label2, -c + i2 + l2 / 2.0f);
        _view->SetX(image2, -c + i2 / 2.0f);
    } else {
        _view->SetX(label1, -c + l1 / 2.0f);
        _view->SetX(image1, -c + l1 + halfImage1);
        _view->SetX(label2, c - i2 - l2 / 2.0f);
        _view->SetX(image2, c - i2 / 2.0f);
    }
    UpdatePerfectWidth(total);
}

// The children switch only on entering this layout, while text and width are set on each call.
// _tempFirst and _tempSecond stay untouched, as BuildLayout resets them when it takes over again.
void TimerLabel::ShowMinutesAndSeconds(int minutes, int seconds) {
    if (_timerFromat != TimerFromat::Fromat_3) {
        _timerFromat = TimerFromat::Fromat_3;
        if (_view) {
            _view->SetFormatNodeVisible(true);
            _view->SetFinishedVisible(false);
            for (const Child child : kAllChildren) {
                _view->SetChildVisible(child, child == Child::TimeLabel);
            }
        }
    }
    if (_view) {
        _view->SetText(Child::TimeLabel, TwoDigits(minutes) + ":" + TwoDigits(seconds));
        UpdatePerfectWidth(_view->ContentWidth(Child::TimeLabel));
    }
}

// Shrinks a row that is too wide: 200 against a maximum of 150 gives scale 0.75, and a narrower
// row goes back to 1. A maximum of 0 means no limit and leaves the scale alone.
void TimerLabel::UpdatePerfectWidth(float width) {
    if (!_view) {
        return;
    }
    _view->SetFormatWidth(width);
    if (_perfectWidth > 0.0f && !VTMath::NearlyEqual(_perfectWidth, 0.0f)) {
        _view->SetFormatScale(width > _perfectWidth ? _perfectWidth / width : 1.0f);
    }
}

// Draws at once instead of waiting for the first tick. If no time is left it stops without raising
// OnTimerDidFinished, which comes only from a tick.
void TimerLabel::StartUpdateTime(bool showFinished) {
    if (_view) {
        _view->SetFormatNodeVisible(true);
        _view->SetFinishedVisible(false);
    }
    const int seconds = GetRemainSeconds();
    UpdateTimeLabel(seconds, showFinished);
    if (seconds < 1) {
        StopUpdateTime();
        return;
    }
    // A running timer is kept, so a second start adds no second tick; it goes on with the
    // showFinished it was created with.
    if (_timer.IsRunning()) {
        _timer.Resume();
        return;
    }
    _timer = GetWorld().Timers().Every(
        this, kTickSeconds,
        [this, showFinished] {
            const int left = GetRemainSeconds();
            UpdateTimeLabel(left, showFinished);
            if (left <= 0) {
                // Stopped before the event, so that a handler which starts the label again does
                // not have its new timer stopped here.
                StopUpdateTime();
                OnTimerDidFinished.Raise();
            }
        },
        kRepeatForever, Clock::Scaled);
}

void TimerLabel::StopUpdateTime() {
    _timer.Stop();
    _timer = {};
}

void CountDown::StartUpdateTime() {
    if (_updateingTime) {
        return;
    }
    // Set before the first Step, because Step clears it when the time is already up; the check
    // after it then keeps a finished count from starting a routine.
    _updateingTime = true;
    Step();
    if (_updateingTime) {
        _routine = GetWorld().Timers().Every(
            this, 1.0f, [this] { Step(); }, kRepeatForever, Clock::Real);
    }
}

void CountDown::Step() {
    const int seconds = GetRemainSeconds();
    if (_timeLabel) {
        _timeLabel->SetTimeText(CommonUtil::TimeFormatting(std::max(seconds, 0), true));
    }
    if (seconds > 0) {
        return;
    }
    // The routine ends by itself: a later start is a new one.
    _routine.Stop();
    _routine = {};
    _updateingTime = false;
    // Raised last, so handlers find IsUpdating already false.
    OnTimeOut.Raise();
}

// Ends the count without raising OnTimeOut. OnDisable comes here too, so a disabled count-down has
// to be started again.
void CountDown::StopUpdateTime() {
    _routine.Stop();
    _routine = {};
    _updateingTime = false;
}

}  // namespace lb
