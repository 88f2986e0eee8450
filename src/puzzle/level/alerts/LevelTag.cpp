/*
 * Draws the multiplier tag in a plain or a timed layout and keeps its countdown going. Reload is
 * the entry point: it binds the children, stores type and multiple, places the parts and then
 * starts or stops the timer. Each tick reads the seconds left afresh from the user's double period
 * instead of counting down a number of its own, so a late tick causes no drift.
 */
#include "puzzle/level/alerts/LevelTag.h"

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DoubleRewardData.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/labels/VTLabel.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/VTImage.h"

namespace lb {
namespace {

template <class T>
Handle<T> BindChild(Object& root, const char* name) {
    Object* child = root.Find(name);
    return Handle<T>(child ? child->Get<T>() : nullptr);
}

void PlaceY(Object* object, float y) {
    if (object) {
        object->SetAnchoredPosition({object->AnchoredPosition().x, y});
    }
}

}  // namespace

void LevelTag::Bind() {
    Object& root = GetObject();
    // Only empty handles are looked up, so Bind can run on each Reload, and handles remapped by
    // OnCloned are kept.
    if (!_bg) {
        _bg = BindChild<VTImage>(root, "Bg");
    }
    if (!_multiplyLabel) {
        _multiplyLabel = BindChild<VTUILabel>(root, "Multiply");
    }
    if (!_timeLabel) {
        _timeLabel = BindChild<VTUILabel>(root, "TimeLabel");
    }
    if (!_rewardBg) {
        _rewardBg = Handle<Object>(root.Find("RewardBg"));
    }
    if (!_clock) {
        _clock = Handle<Object>(root.Find("Clock"));
    }
}

VTSkeletonNode* LevelTag::ClockSkeleton() const {
    Object* clock = _clock.Get();
    return clock ? dynamic_cast<VTSkeletonNode*>(IAnimationSkeleton::OnObject(*clock, true)) : nullptr;
}

void LevelTag::Reload(LevelTagType type, int multiply) {
    Bind();
    _levelTagType = type;
    _multiply = multiply;
    if (_multiplyLabel) {
        _multiplyLabel->SetText("x" + std::to_string(multiply));
    }
    // Each type but Normal gets the clock layout, yet StartUpdateTime counts down only for
    // TimeLimited.
    const bool timed = type != LevelTagType::Normal;
    if (_bg) {
        _bg->SetAtlasName(timed ? kTimedBg : kNormalBg);
    }
    PlaceY(_multiplyLabel ? &_multiplyLabel->GetObject() : nullptr, timed ? kTimedMultiplyY : kNormalMultiplyY);
    PlaceY(_rewardBg.Get(), timed ? kTimedRewardBgY : kNormalRewardBgY);
    if (_clock) {
        _clock->SetActive(timed);
    }
    if (_timeLabel) {
        _timeLabel->GetObject().SetActive(timed);
    }
    if (!timed) {
        StopUpdateTime();
        return;
    }
    UpdateTimeLabel(GetRemainSeconds());
    StartUpdateTime();
}

int LevelTag::GetRemainSeconds() const {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    const std::shared_ptr<DoubleRewardData>& period = user ? user->DoubleRewardData() : nullptr;
    // A negative rest is raised to 0, and a missing manager, user or period also gives 0, which
    // callers treat as run out.
    return period ? std::max(period->GetRemainSeconds(), 0) : 0;
}

void LevelTag::StartUpdateTime() {
    if (_levelTagType != LevelTagType::TimeLimited) {
        return;
    }
    const int seconds = GetRemainSeconds();
    UpdateTimeLabel(seconds);
    if (seconds < 1) {
        StopUpdateTime();
        return;
    }
    // A paused timer is resumed and a running one left alone, so repeated calls never stack a
    // second countdown.
    if (_timer.IsPaused()) {
        _timer.Resume();
    } else if (!_timer.IsRunning()) {
        _timer = GetWorld().Timers().Every(
            this, 1.0f, [this] { Tick(); }, kRepeatForever, Clock::Real);
    }
    if (VTSkeletonNode* clock = ClockSkeleton()) {
        clock->Play("Idle", true);
    }
}

void LevelTag::Tick() {
    const int seconds = GetRemainSeconds();
    UpdateTimeLabel(seconds);
    if (seconds < 1) {
        StopUpdateTime();
    }
}

void LevelTag::UpdateTimeLabel(int seconds) {
    // The text is stored even when the tag has no time label, so TimeText stays current.
    _timeText = seconds < 1 ? std::string("00:00") : CommonUtil::TimeFormatting(seconds, true);
    if (_timeLabel) {
        _timeLabel->SetText(_timeText);
    }
}

void LevelTag::StopUpdateTime() {
    // The Stop animation plays only if a countdown was running, so a second call does not replay
    // it. When Reload turns a timed tag to Normal, the type has already changed, and the clock is
    // hidden without it.
    if (_timer.IsRunning() && _levelTagType == LevelTagType::TimeLimited) {
        if (VTSkeletonNode* clock = ClockSkeleton()) {
            clock->Play("Stop", false);
        }
    }
    _timer.Stop();
    _timer = {};
}

// Each handle that Bind fills needs a line here: Bind skips filled handles, so one left out would
// not be looked up again in the copy.
void LevelTag::OnCloned(const CloneMap& map) {
    VTButton::OnCloned(map);
    map.Remap(_bg);
    map.Remap(_multiplyLabel);
    map.Remap(_timeLabel);
    map.Remap(_rewardBg);
    map.Remap(_clock);
}

namespace {
const ComponentRegistrar<LevelTag> kLevelTag("LevelTag", [](ComponentFields<LevelTag>& f) {
    f.Field("mute", &LevelTag::SetMute).Field("onClick", &LevelTag::SetOperation);
});
}  // namespace

}  // namespace lb
