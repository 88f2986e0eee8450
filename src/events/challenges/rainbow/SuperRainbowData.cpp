/*
 * Keeps the saved state of a timed win streak: its window, its steps and whether a level is being
 * played with the reward. CheckActive opens a window, level results and videos move the steps, and
 * DidFinished closes it. The real count and the displayed count are kept apart, so a view can show
 * the old value and then call SynProgress to catch up. Changes are saved as they happen, which
 * lets InitWithCoder detect a level that was never finished.
 */
#include "events/challenges/rainbow/SuperRainbowData.h"

#include <algorithm>

#include "events/calendar/LocalTime.h"

namespace lb::events {

SuperRainbowData::SuperRainbowData(const EventContext& context, const EventConfigs&) : _context(context) {}

void SuperRainbowData::CheckActive() {
    if (IsActive() || _context.Player->CurrentLevelID() < _context.Unlock.SuperRainbow) {
        return;
    }
    // The pause runs from the window's end date even if the event was finished early: a window
    // ending at 1,000,000 blocks a new one until 1,086,400. An end date of -1 means there was no
    // window yet, so nothing is waited for.
    if (_activeEndDate > 0 && _context.Now() < _activeEndDate + EventCD) {
        return;
    }
    ActiveNewSuperRainbow();
}

// Not a pure query: it can move the window and save.
bool SuperRainbowData::IsActive() {
    if (_isFinished || _activeBeginDate <= 0 || _activeEndDate <= 0) {
        return false;
    }
    const double now = _context.Now();
    if (ClampToInt(_activeEndDate - now) <= 0) {
        return false;
    }
    // The clock was set back to before the start. The window restarts at the present time, so the
    // remaining time cannot exceed EventDuration.
    if (now < _activeBeginDate) {
        _activeBeginDate = now;
        _activeEndDate = now + EventDuration;
        MarkDirtyAndSave();
    }
    return true;
}

void SuperRainbowData::ActiveNewSuperRainbow() {
    _isFinished = false;
    _progressCount = 0;
    _progressCountDisplay = 0;
    _activeBeginDate = _context.Now();
    _activeEndDate = _activeBeginDate + EventDuration;
    _canAutoShow = true;
    MarkDirtyAndSave();
}

int SuperRainbowData::GetRemainSeconds() {
    if (!IsActive()) {
        return 0;
    }
    return std::max(0, ClampToInt(_activeEndDate - _context.Now()));
}

void SuperRainbowData::DidAutoShow() {
    _canAutoShow = false;
    MarkDirtyAndSave();
}

// Both counts move together here, so a video step leaves nothing for SynProgress to do.
void SuperRainbowData::VideoAdCompleted() {
    if (_progressCount < MaxProgressCount) {
        _progressCount += 1;
        _progressCountDisplay = _progressCount;
        MarkDirtyAndSave();
    }
}

void SuperRainbowData::SynProgress() {
    if (!IsProgressSyned()) {
        _progressCountDisplay = _progressCount;
        MarkDirtyAndSave();
    }
}

void SuperRainbowData::NeedResetProgress() {
    if (IsSuperRainbowActivated()) {
        _needResetProgress = true;
        MarkDirtyAndSave();
    }
}

// A loss costs the streak only once it is complete: at 6 steps it stays 6, at 10 it drops to 0.
// The displayed count is left alone and still reads 10 until it is synchronised.
void SuperRainbowData::LevelFail() {
    if (!IsActive()) {
        return;
    }
    _needResetProgress = false;
    if (IsSuperRainbowActivated()) {
        _progressCount = 0;
    }
    MarkDirtyAndSave();
}

void SuperRainbowData::LevelCompleted() {
    if (!IsActive()) {
        return;
    }
    _needResetProgress = false;
    // Brings a displayed count left over from a loss down first: 10 shown with 0 real becomes 0
    // shown and 1 real after this win.
    _progressCountDisplay = std::min(_progressCountDisplay, _progressCount);
    if (!IsSuperRainbowActivated()) {
        _progressCount += 1;
    }
    MarkDirtyAndSave();
}

// True from the window's end until DidFinished is called; a record that had no window is not
// expired.
bool SuperRainbowData::IsExpired() {
    return !_isFinished && _activeEndDate > 0 && GetRemainSeconds() < 1;
}

void SuperRainbowData::DidFinished() {
    _isFinished = true;
    MarkDirtyAndSave();
}

// Values equal to a fresh record's defaults are left out, and InitWithCoder keeps the member's
// current value for an absent key. Key 1 is thus written only for false, as _isFinished starts out
// true. Changing a member's initial value would change how existing saves are read.
void SuperRainbowData::EncodeWithCoder(VTEncoder& encoder) const {
    if (!_isFinished) {
        encoder.EncodeBoolForKey(false, "1");
    }
    if (_progressCount != 0) {
        encoder.EncodeIntForKey(_progressCount, "2");
    }
    if (_progressCountDisplay != 0) {
        encoder.EncodeIntForKey(_progressCountDisplay, "3");
    }
    if (_activeBeginDate > 0) {
        encoder.EncodeDoubleForKey(_activeBeginDate, "4");
    }
    if (_activeEndDate > 0) {
        encoder.EncodeDoubleForKey(_activeEndDate, "5");
    }
    if (_canAutoShow) {
        encoder.EncodeBoolForKey(true, "6");
    }
    if (_needResetProgress) {
        encoder.EncodeBoolForKey(true, "8");
    }
}

void SuperRainbowData::InitWithCoder(const VTDecoder& decoder) {
    _isFinished = decoder.DecodeBoolForKey("1", _isFinished);
    _progressCount = decoder.DecodeIntForKey("2", _progressCount);
    _progressCountDisplay = decoder.DecodeIntForKey("3", _progressCountDisplay);
    _activeBeginDate = decoder.DecodeDoubleForKey("4", _activeBeginDate);
    _activeEndDate = decoder.DecodeDoubleForKey("5", _activeEndDate);
    _canAutoShow = decoder.DecodeBoolForKey("6", _canAutoShow);
    _needResetProgress = decoder.DecodeBoolForKey("8", _needResetProgress);
    // A level begun with the super rainbow never ended: that counts as a loss.
    if (_needResetProgress) {
        _needResetProgress = false;
        _progressCount = 0;
        _progressCountDisplay = 0;
        MarkDirty();
    } else if (_progressCount < _progressCountDisplay) {
        // A saved loss can hold 0 real and 10 displayed steps; the display may not run ahead after
        // loading.
        _progressCountDisplay = _progressCount;
    }
}

}  // namespace lb::events
