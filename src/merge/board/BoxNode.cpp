/*
 * Shows a chest in one of four looks (buried, locked, counting down, open) by switching its mark,
 * dial and shimmer together. InitItemNode picks the look from the box data; Unlock starts the
 * countdown, and a one-second timer then drives Tick, which polls the data until the box is no
 * longer locked and raises OnClockFinished. The remaining time is kept by the box data, so the
 * timer here just asks for it.
 */
#include "merge/board/BoxNode.h"

#include "engine/scene/World.h"
#include "framework/sound/SoundManager.h"
#include "merge/board/MergeClock.h"
#include "merge/core/items/BoxItemData.h"

namespace lb::merge {

namespace {
constexpr float kMarkInset = 0.45f;
}  // namespace

BoxItemData* BoxNode::Box() const {
    return dynamic_cast<BoxItemData*>(_item.get());
}

void BoxNode::InitItemNode() {
    SetUpProducerParts(*this, _idle, _clock);
    if (BoxItemData* box = Box(); box && _host) {
        // The data is brought up to date before it is asked for its state. The checks run in
        // order: a buried box shows neither mark, dial nor shimmer, whatever its own lock says.
        box->UpdateCounting(*_host);
        if (box->IsLocked()) {
            IndicateBurried();
        } else if (!box->IsBoxLocked(*_host)) {
            IndicateUnlocked();
        } else if (box->IsUnlocking(*_host)) {
            IndicateCounting(false);
        } else {
            IndicateLocked();
        }
    }
    CheckUpdateTime();
    ItemNode::InitItemNode();
}

void BoxNode::ShowMark() {
    if (Container()) {
        EnsureSprite(_mark, *Container(), "HelpMark", "Items-Indicator-Help", {kMarkInset, kMarkInset}, IndicatorOrder);
    }
}

void BoxNode::HideMark() {
    HideSprite(_mark);
}

bool BoxNode::IsMarkShown() const {
    return _mark && _mark->GetObject().ActiveSelf();
}

void BoxNode::ShowClock(bool animated) {
    if (_clock && Box()) {
        _clock->Show(static_cast<float>(Box()->UnlockCD()), animated);
    }
}

void BoxNode::HideClock() {
    if (_clock) {
        _clock->Dismiss();
    }
}

void BoxNode::IndicateBurried() {
    HideMark();
    _idle.Hide();
    HideClock();
}

void BoxNode::IndicateUnlocked() {
    HideMark();
    _idle.Show();
    HideClock();
    _timer.Stop();
    _timer = {};
}

void BoxNode::IndicateCounting(bool animated) {
    HideMark();
    ShowClock(animated);
    _idle.Hide();
}

void BoxNode::IndicateLocked() {
    ShowMark();
    _idle.Hide();
    HideClock();
}

// Keeps at most one timer: a running one is resumed, otherwise one is started while time remains.
// With none left, or without a box or host, it is dropped.
void BoxNode::CheckUpdateTime() {
    BoxItemData* box = Box();
    if (box && _host && box->CoolRemainTime(*_host) > 0) {
        if (_timer.IsRunning()) {
            _timer.Resume();
        } else {
            _timer = GetWorld().Timers().Every(
                this, 1.0f, [this] { Tick(); }, kRepeatForever, Clock::Real);
        }
    } else {
        _timer.Stop();
        _timer = {};
    }
}

void BoxNode::Unlock() {
    BoxItemData* box = Box();
    if (!box || !_host) {
        return;
    }
    // The data must start first, since CheckUpdateTime reads the remaining time from it to decide
    // whether to tick.
    box->Unlock(*_host);
    HideMark();
    ShowClock(true);
    _idle.Hide();
    CheckUpdateTime();
}

void BoxNode::Tick() {
    BoxItemData* box = Box();
    if (!box || !_host) {
        _timer.Stop();
        return;
    }
    box->UpdateCounting(*_host);
    if (!box->IsBoxLocked(*_host)) {
        SoundManager::PlayEffect(SoundEffect::MergeSourceAvailable);
        HideMark();
        _idle.Show();
        HideClock();
        _timer.Stop();
        _timer = {};
        // Raised last, so listeners find the box already shown as open and the timer gone.
        OnClockFinished.Raise();
    }
}

void BoxNode::DidSpawnItem() {
    if (BoxItemData* box = Box(); box && _host) {
        box->DidSpawnItem(*_host);
    }
}

void BoxNode::OnRecycle() {
    ItemNode::OnRecycle();
    _idle.Hide();
    HideClock();
    _timer.Stop();
    _timer = {};
    // The next box shown here answers to its own unlock.
    OnClockFinished.Clear();
    if (_clock) {
        _clock->OnRecycle();
    }
}

}  // namespace lb::merge
